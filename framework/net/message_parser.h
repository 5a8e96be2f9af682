#pragma once
// The static `Parser` of a message class: parses into objects taken from the message pool, so
// that parsing reuses freed messages.
//
//   std::shared_ptr<Msg::NsMessage> reply = Msg::NsMessage::Parser.ParseFrom(bytes);
//   ...
//   Framework::MsgHelper::Release(std::move(reply));

#include <google/protobuf/io/coded_stream.h>

#include <cstdint>
#include <memory>
#include <span>

#include "framework/net/msg_helper.h"

namespace Framework {

template <class T>
class MessageParser {
 public:
  // A fresh object from the pool, empty.
  std::shared_ptr<T> CreateTemplate() const { return MsgHelper::Acquire<T>(); }

  // A pooled object filled from `data`. On MessageParseError the object goes back to the pool
  // and the error reaches the caller.
  std::shared_ptr<T> ParseFrom(std::span<const std::uint8_t> data) const {
    return Parse([data](T& message) { message.MergeFromBytes(data); });
  }
  // The same over the rest of `input`, under the stream's own limits.
  std::shared_ptr<T> ParseFrom(google::protobuf::io::CodedInputStream& input) const {
    return Parse([&input](T& message) { message.MergeFrom(input); });
  }

 private:
  template <class Read>
  std::shared_ptr<T> Parse(const Read& read) const {
    std::shared_ptr<T> message = CreateTemplate();
    try {
      read(*message);
    } catch (...) {
      MsgHelper::Release(std::move(message));
      throw;
    }
    return message;
  }
};

}  // namespace Framework
