#pragma once
// Protocol ids: the CRC-32 of a message name, as a signed 32-bit value with the same bits.
// Both ends of the wire derive ids from the same names; the framework's own classes use their
// short class name.
//
//   Framework::MsgUtil::MsgId("123456789") == -873187034  // 0xCBF43926

#include <cstdint>
#include <string_view>

#include "engine/core/type_builder.h"
#include "framework/net/i_message.h"

namespace Framework {

class MsgUtil {
  ENGINE_TYPE(MsgUtil)

 public:
  MsgUtil() = delete;

  // Over the UTF-8 bytes of the name; the empty name gives 0.
  static std::int32_t MsgId(std::string_view msgFullName);
  // Over the short class name of the message.
  static std::int32_t MsgId(const IMessage& message);
};

}  // namespace Framework
