#pragma once
// Lets classes of the script implement the game-server message interface, so that native code
// that works on messages (MsgHelper serialises and pools them, parsers fill them) handles
// script messages as if they were native ones. A script message class has the methods
// MergeFrom(input), WriteTo(output), CalculateSize(), Clear() and ToString(); each is looked up
// once per adaptor on first use, and one that is missing does nothing (sizes 0, text "").
//
//   local Login = {}; Login.__index = Login
//   function Login:WriteTo(output) output:WriteTag(1, 2); output:WriteString(self.name) end
//   ...
//   Framework.MsgHelper.Serialize(setmetatable({ name = "ann" }, Login))

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/script/adaptor_instance.h"
#include "engine/script/cross_binding_adaptor.h"
#include "framework/net/i_message.h"

namespace Framework {

class IMessageAdapter final : public Engine::Script::CrossBindingAdaptor {
 public:
  class Adaptor;

  const Engine::TypeInfo& BaseType() const override;
  const Engine::TypeInfo& AdaptorType() const override;
  std::shared_ptr<Engine::Script::AdaptorInstance> CreateInstance(
      Engine::Script::ScriptDomain& domain,
      Engine::Script::ScriptObjectPtr instance) const override;
};

class IMessageAdapter::Adaptor final : public Engine::Script::AdaptorInstance, public IMessage {
  ENGINE_OBJECT(Adaptor)

 public:
  explicit Adaptor(Engine::Script::ScriptObjectPtr instance)
      : AdaptorInstance(std::move(instance)) {}

  // A Lua error in MergeFrom, malformed input among them, becomes a MessageParseError.
  void MergeFrom(google::protobuf::io::CodedInputStream& input) override;
  void WriteTo(google::protobuf::io::CodedOutputStream& output) const override;
  // A negative size counts as 0.
  std::size_t CalculateSize() const override;
  void Clear() override;
  std::string ToString() const override;
  // Both are the script class's full name (ClassNameOf), so that a script message sent by
  // object goes out under the protocol id of its own class; the adaptor's own name for an
  // object of no named class.
  std::string_view TypeName() const override;
  std::string_view FullTypeName() const override;

 private:
  mutable std::optional<std::string> mClassName;
  // The caches are filled on first use, also from the const operations of the message.
  mutable CachedMethod mMergeFromMethod;
  mutable CachedMethod mWriteToMethod;
  mutable CachedMethod mCalculateSizeMethod;
  mutable CachedMethod mClearMethod;
  mutable CachedMethod mToStringMethod;
};

}  // namespace Framework
