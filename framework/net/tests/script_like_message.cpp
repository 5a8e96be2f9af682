/*
 * Treats the payload as the entire encoding, with no tag or length around it, so reading replaces
 * the old payload with whatever the input holds.
 */
#include "script_like_message.h"

ENGINE_REGISTER(NetTests::ScriptLikeMessage, "NetTests.ScriptLikeMessage", Game,
                .Base<Engine::Object>().Implements<Framework::IMessage>())

namespace NetTests {

void ScriptLikeMessage::MergeFrom(google::protobuf::io::CodedInputStream& input) {
  Clear();
  std::string all;
  // Needs a limit set on the input; without one BytesUntilLimit gives -1 and nothing is read.
  input.ReadString(&all, input.BytesUntilLimit());
  payload.assign(all.begin(), all.end());
}

void ScriptLikeMessage::WriteTo(google::protobuf::io::CodedOutputStream& output) const {
  output.WriteRaw(payload.data(), static_cast<int>(payload.size()));
}

}  // namespace NetTests
