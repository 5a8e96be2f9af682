// Dispatch of reply bodies to typed handlers and to the script's callback.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/framework_exception.h"
#include "framework/net/net.h"
#include "wire_bytes.h"

namespace {

using Framework::IMessage;
using Framework::MsgHelper;
using Framework::MsgUtil;
using Framework::NetMsgHandler;
using Msg::PbBody;
using NetTests::EmptyPool;
using NetTests::Hex;

// Typed handlers here decode bodies as Msg::PbBody, the one message class at hand.
const std::int32_t kTypedId = MsgUtil::MsgId("PbBody");

// The pooled object is handed to the caller and goes back to the pool only through an explicit
// Release, which the tests here do not call.
std::shared_ptr<PbBody> Body(std::int32_t pid, Engine::Bytes bytes) {
  auto body = MsgHelper::Acquire<PbBody>();
  body->SetPid(pid);
  body->SetBody(std::move(bytes));
  return body;
}

// Each test gets its own handler and so starts with no registrations on it, while the pool and the
// registry behind MsgHelper are shared by the whole process.
class NetMsgHandlerTest : public ::testing::Test {
 protected:
  // Records every call as "<who>:<text of what it got>".
  NetMsgHandler::MsgAction Typed(const std::string& who) {
    return [this, who](const std::shared_ptr<IMessage>& message) {
      calls.push_back(who + ":" + message->ToString());
      received.push_back(message);
    };
  }
  NetMsgHandler::HotfixAction Script(const std::string& who) {
    return [this, who](std::int32_t msgId, const Engine::Bytes& bytes) {
      calls.push_back(who + ":" + std::to_string(msgId) + ":" + std::to_string(bytes.size()));
    };
  }

  NetMsgHandler handler;
  std::vector<std::string> calls;
  std::vector<std::shared_ptr<IMessage>> received;
};

TEST_F(NetMsgHandlerTest, TypedHandlersGetADecodedMessageInRegistrationOrder) {
  EmptyPool<PbBody> empty;
  handler.RegisterAction<PbBody>(Typed("a"));
  handler.RegisterAction<PbBody>(Typed("b"));
  EXPECT_EQ(MsgHelper::GetMsgName(kTypedId), "Msg.PbBody");

  // 08 09 is field 1 with the value 9; 12 01 01 is field 2 with a length of one and the byte 1.
  EXPECT_TRUE(handler.Dispatch(kTypedId, Hex("08 09 12 01 01")));
  EXPECT_EQ(calls, (std::vector<std::string>{"a:{pid:9,body:[1]}", "b:{pid:9,body:[1]}"}));
  ASSERT_EQ(received.size(), 2u);
  // The bytes are decoded once and both handlers get the same object, so a change made by one
  // would be seen by the next.
  EXPECT_EQ(received[0], received[1]);
  // Handlers may keep the object: it does not go back to the pool.
  EXPECT_EQ(MsgHelper::FreeCount(PbBody::StaticType()), 0u);
}

TEST_F(NetMsgHandlerTest, UnregisteringRemovesTheLastOccurrenceAndThenTheId) {
  // Kept in variables because unregistering has to be given the action that was registered.
  const auto a = Typed("a");
  const auto b = Typed("b");
  handler.RegisterAction<PbBody>(a);
  handler.RegisterAction<PbBody>(b);
  handler.RegisterAction<PbBody>(a);
  // The list a, b, a becomes a, b. Taking out the first a instead would leave b, a and turn the
  // calls below round.
  handler.UnregisterAction<PbBody>(a);
  // Empty bytes are a valid message with every field at its default.
  handler.Dispatch(kTypedId, {});
  EXPECT_EQ(calls, (std::vector<std::string>{"a:{pid:0,body:[]}", "b:{pid:0,body:[]}"}));

  handler.UnregisterAction<PbBody>(a);
  handler.UnregisterAction<PbBody>(b);
  // Taking out an action that is no longer there does nothing.
  handler.UnregisterAction<PbBody>(b);
  EXPECT_FALSE(handler.Dispatch(kTypedId, {}));
  // The registry still knows the class after its last handler has gone.
  EXPECT_EQ(MsgHelper::GetMsgName(kTypedId), "Msg.PbBody");
}

TEST_F(NetMsgHandlerTest, EmptyActionsAndNonMessageClasses) {
  // An empty action is not added, so the dispatch finds nobody to call.
  handler.RegisterAction<PbBody>(NetMsgHandler::MsgAction());
  EXPECT_FALSE(handler.Dispatch(kTypedId, {}));
  EXPECT_THROW(handler.RegisterAction(Engine::Object::StaticType(), Typed("a")),
               Framework::FrameworkException);
}

TEST_F(NetMsgHandlerTest, HandlersChangingRegistrationsDuringADispatch) {
  const auto b = Typed("b");
  // The type is spelled out because the lambda refers to its own variable. It captures by
  // reference and reads a only when called, after the assignment is done.
  NetMsgHandler::MsgAction a = [&](const std::shared_ptr<IMessage>&) {
    calls.push_back("a");
    handler.UnregisterAction<PbBody>(a);
    handler.UnregisterAction<PbBody>(b);
  };
  handler.RegisterAction<PbBody>(a);
  handler.RegisterAction<PbBody>(b);
  EXPECT_TRUE(handler.Dispatch(kTypedId, {}));
  // b still runs although a has just removed it: a dispatch works through the handlers it started
  // with, and changes count from the next one.
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "b:{pid:0,body:[]}"}));
  EXPECT_FALSE(handler.Dispatch(kTypedId, {}));
}

TEST_F(NetMsgHandlerTest, MalformedBytesOfATypedIdRaiseAndStopTheBody) {
  EmptyPool<PbBody> empty;
  handler.RegisterAction<PbBody>(Typed("a"));
  handler.RegisterHotfixAction(kTypedId, Script("s"));
  // Field 2 announces five bytes but only one follows. Decoding comes before the script's turn, so
  // the exception keeps the body from the script as well.
  EXPECT_THROW(handler.Dispatch(*Body(kTypedId, Hex("12 05 00"))), Framework::MessageParseError);
  EXPECT_TRUE(calls.empty());
  // The body built above was never released, so the one free object is the message whose decoding
  // failed: it is given back before the exception leaves.
  EXPECT_EQ(MsgHelper::FreeCount(PbBody::StaticType()), 1u);
}

TEST_F(NetMsgHandlerTest, TheFirstScriptCallbackServesEveryScriptId) {
  handler.RegisterHotfixAction(5, Script("A"));
  // This adds id 7 but not the callback: A, registered first, stays in use for both ids.
  handler.RegisterHotfixAction(7, Script("B"));
  handler.Dispatch(*Body(5, {1}));
  handler.Dispatch(*Body(7, {1, 2}));
  // Only id 5 goes. Its next body is dropped, while id 7 still reaches A.
  handler.UnregisterHotfixAction(5);
  handler.Dispatch(*Body(5, {1}));
  handler.Dispatch(*Body(7, {}));
  EXPECT_EQ(calls, (std::vector<std::string>{"A:5:1", "A:7:2", "A:7:0"}));
}

TEST_F(NetMsgHandlerTest, ScriptIdsAreCounted) {
  handler.RegisterHotfixAction(5, Script("A"));
  handler.RegisterHotfixAction(5, Script("A"));
  handler.UnregisterHotfixAction(5);
  EXPECT_TRUE(handler.DispatchHotfix(5, {}));
  // The count for id 5 goes 2, 1, 0, and the extra call leaves it at 0. Had it dropped to -1, the
  // registration below would only bring it back to 0 and the last dispatch would fail.
  handler.UnregisterHotfixAction(5);
  handler.UnregisterHotfixAction(5);
  EXPECT_FALSE(handler.DispatchHotfix(5, {}));
  handler.RegisterHotfixAction(5, Script("B"));
  EXPECT_TRUE(handler.DispatchHotfix(5, {}));
  // The second entry comes from the dispatch after B was registered: A stays the callback even
  // when no id is left.
  EXPECT_EQ(calls, (std::vector<std::string>{"A:5:0", "A:5:0"}));
}

TEST_F(NetMsgHandlerTest, TheScriptGetsItsOwnCopyOfTheBytes) {
  const auto body = Body(5, {1, 2, 3});
  // The callback takes the bytes by value, so it can overwrite them without touching the body,
  // which is compared again afterwards.
  handler.RegisterHotfixAction(5, [](std::int32_t, Engine::Bytes bytes) {
    EXPECT_EQ(bytes, (Engine::Bytes{1, 2, 3}));
    bytes[0] = 9;
  });
  handler.Dispatch(*body);
  EXPECT_EQ(body->Body(), (Engine::Bytes{1, 2, 3}));
}

TEST_F(NetMsgHandlerTest, BodiesOfAReplyGoOutInListOrderTypedBeforeScript) {
  handler.RegisterAction<PbBody>(Typed("typed"));
  handler.RegisterHotfixAction(kTypedId, Script("script"));
  handler.RegisterHotfixAction(5, Script("script"));

  auto sent = MsgHelper::Acquire<Msg::NsMessage>();
  sent->AddBody(Body(5, {1}));
  // 08 03 sets only pid. This id has both kinds of handler, so the typed one gets the decoded
  // message first and the script then gets the two raw bytes.
  sent->AddBody(Body(kTypedId, Hex("08 03")));
  sent->AddBody(Body(6, {1}));  // registered nowhere: dropped
  sent->AddBody(Body(5, {}));
  // Encoding and parsing give the bodies as a real reply would carry them.
  const auto reply = Msg::NsMessage::Parser.ParseFrom(MsgHelper::Serialize(*sent));
  for (const auto& body : reply->Bodies()) handler.Dispatch(*body);

  EXPECT_EQ(calls,
            (std::vector<std::string>{"script:5:1", "typed:{pid:3,body:[]}",
                                      "script:" + std::to_string(kTypedId) + ":2", "script:5:0"}));
}

}  // namespace
