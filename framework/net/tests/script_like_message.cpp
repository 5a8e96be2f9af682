/*
 * Reading does not parse fields: it takes the bytes up to the current limit as payload, so a
 * nested prefix from WriteTo comes back inside payload.
 */
#include "script_like_message.h"

#include "framework/net/msg_helper.h"

ENGINE_REGISTER(NetTests::ScriptLikeMessage, "NetTests.ScriptLikeMessage", Game,
                .Base<Engine::Object>().Implements<Framework::IMessage>())

namespace NetTests {

void ScriptLikeMessage::MergeFrom(google::protobuf::io::CodedInputStream& input) {
  Clear();
  std::string all;
  // With no limit pushed, BytesUntilLimit gives -1, the read fails and payload stays empty.
  input.ReadString(&all, input.BytesUntilLimit());
  payload.assign(all.begin(), all.end());
}

void ScriptLikeMessage::WriteTo(google::protobuf::io::CodedOutputStream& output) const {
  if (nested) {
    const Engine::Bytes inner = Framework::MsgHelper::Serialize(*nested);
    output.WriteRaw(inner.data(), static_cast<int>(inner.size()));
  }
  output.WriteRaw(payload.data(), static_cast<int>(payload.size()));
}

}  // namespace NetTests
