// The messaging front against a local game server: envelopes out, replies dispatched, the
// server clock, Success for every request, and the one-off GET.
#include "framework/net/network_manager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/console.h"
#include "framework/async/app_loop.h"
#include "framework/net/net.h"
#include "framework/services/utility_date_time.h"
#include "net_test_support.h"

namespace {

using Framework::AppLoop;
using Framework::MsgHelper;
using Framework::MsgUtil;
using Framework::NetworkManager;
using Framework::ServerTime;

using Bodies = std::vector<std::pair<std::int32_t, std::string>>;

Engine::Bytes BytesOf(const std::string& text) {
  return Engine::Bytes(text.begin(), text.end());
}

// An encoded server envelope, made here on the main thread, where the message pool lives.
std::string Reply(std::int64_t serverTime, const Bodies& bodies) {
  auto reply = MsgHelper::Acquire<Msg::NsMessage>();
  reply->SetServerTime(serverTime);
  for (const auto& [pid, bytes] : bodies) {
    auto body = MsgHelper::Acquire<Msg::PbBody>();
    body->SetPid(pid);
    body->SetBody(BytesOf(bytes));
    reply->AddBody(std::move(body));
  }
  const Engine::Bytes encoded = MsgHelper::Serialize(*reply);
  // The encoded bytes are an array of their own, so the envelope can go back to the pool before
  // they are copied out.
  MsgHelper::Release(std::move(reply));
  return std::string(encoded.begin(), encoded.end());
}

// The client clock's distance from the server clock estimate.
std::int64_t ClockOffset() {
  // The client clock is subtracted so that time passing between two calls cancels out. The two
  // readings are taken one after the other, so comparisons still need a small tolerance.
  return ServerTime::GetTimeStampMs() - Framework::Utility::DateTime::GetTimeStampMs();
}

// One request as the server saw it. The GET route stores the request target in body and leaves
// contentType empty.
struct Received {
  std::string body;
  std::string contentType;
};

class NetworkManagerTest : public ::testing::Test {
 protected:
  static constexpr std::int32_t kScriptId = 77;

  void SetUp() override {
    server.Routes().Post(
        "/game", [this](const httplib::Request& request, httplib::Response& response) {
          std::lock_guard lock(mutex);
          received.push_back({request.body, request.get_header_value("Content-Type")});
          // The current request is already in received, so the first request gets the first reply,
          // and the last reply repeats once the list runs out: with two replies, three requests
          // use indexes 0, 1 and 1. Replies must hold at least one entry, since 0 - 1 would wrap.
          const std::size_t index = std::min(received.size(), replies.size()) - 1;
          response.status = replyStatus;
          response.set_content(replies.at(index), "application/octet-stream");
        });
    server.Routes().Get("/query",
                        [this](const httplib::Request& request, httplib::Response& response) {
                          std::lock_guard lock(mutex);
                          received.push_back({request.target, ""});
                          response.set_content("answer", "text/plain");
                        });
    server.Start();
    NetworkManager::SetSuccess(
        [this](bool success) { events.push_back(success ? "success:true" : "success:false"); });
  }

  void TearDown() override {
    server.Stop();  // its handlers use the members below
    NetworkManager::Destroy();
    NetworkManager::SetSuccess(nullptr);
    Engine::Console::RemoveSink(capture);
  }

  void Open() { ASSERT_TRUE(NetworkManager::InitHttp(Urls())); }

  std::vector<std::string> Urls() const { return {server.Url("/game")}; }

  // The status applies to each reply in the list. Requests already received still count towards
  // the index, so call this before the first send.
  void Answer(std::vector<std::string> next, int status = 200) {
    std::lock_guard lock(mutex);
    replies = std::move(next);
    replyStatus = status;
  }

  // Returns a copy, so the caller can inspect it without holding the lock.
  std::vector<Received> Requests() {
    std::lock_guard lock(mutex);
    return received;
  }

  void HandleScriptId() {
    NetworkManager::RegisterHotfixAction(kScriptId, [this](std::int32_t pid, Engine::Bytes bytes) {
      events.push_back("script:" + std::to_string(pid) + ":" +
                       std::string(bytes.begin(), bytes.end()));
    });
  }

  // Both conditions are needed: nothing waiting on channel 0 and nothing in progress there.
  bool PipelineIdle() const {
    const auto& channel = AppLoop::Pipeline().Channel(0);
    return channel.OpsCount() == 0 && !channel.ExecutingOp().Valid();
  }

  bool StepUntilIdle() {
    return app.RunUntil([this] { return PipelineIdle(); });
  }

  NetTests::TestApp app;
  NetTests::LoopbackServer server;
  std::mutex mutex;
  // A single empty reply, so a test that never calls Answer still gets a valid index and status
  // 200.
  std::vector<std::string> replies{""};
  int replyStatus = 200;
  std::vector<Received> received;
  std::vector<std::string> events;
  std::shared_ptr<Engine::CaptureSink> capture = std::make_shared<Engine::CaptureSink>();
};

TEST_F(NetworkManagerTest, WithoutAClientSendsReportFailureAndNothingGoesOut) {
  const Engine::Bytes data = {1, 2};
  // Without a client the failure is reported inside the call; no frame has been stepped yet.
  NetworkManager::Send(5, data);
  EXPECT_EQ(events, std::vector<std::string>{"success:false"});

  // The message form reports nothing here: events still holds the single entry from the call
  // above.
  NetworkManager::Send(*MsgHelper::Acquire<Msg::PbHead>());
  // Registering a handler without a client is allowed and does not create one.
  HandleScriptId();
  EXPECT_EQ(NetworkManager::Client(), nullptr);
  EXPECT_TRUE(PipelineIdle());
  EXPECT_EQ(events.size(), 1u);

  // The empty callback is allowed.
  NetworkManager::SetSuccess(nullptr);
  NetworkManager::Send(5, data);
}

TEST_F(NetworkManagerTest, AnEmptyAddressListKeepsTheClientThereIs) {
  Engine::Console::AddSink(capture);
  EXPECT_FALSE(NetworkManager::InitHttp({}));
  EXPECT_EQ(NetworkManager::Client(), nullptr);
  Open();
  // Kept to compare identity: a refused list must leave this very object in place, not an equal
  // replacement.
  Framework::INetworkClient* const client = NetworkManager::Client();
  EXPECT_FALSE(NetworkManager::InitHttp({}));
  EXPECT_EQ(NetworkManager::Client(), client);
  // An empty address would leave requests that fail without telling Success.
  EXPECT_FALSE(NetworkManager::InitHttp(std::vector<std::string>{"http://other/", ""}));
  // Addresses are counted from 0, and one empty entry refuses the whole list, including the usable
  // address before it.
  EXPECT_TRUE(capture->Contains("address 1 is empty"));
  EXPECT_EQ(NetworkManager::Client(), client);

  NetworkManager::Send(5, BytesOf("x"));
  ASSERT_TRUE(StepUntilIdle());
  // The request reached the local server, so the refused list did not replace the addresses in use
  // either.
  EXPECT_EQ(Requests().size(), 1u);
  EXPECT_EQ(events, std::vector<std::string>{"success:true"});

  NetworkManager::Destroy();
  EXPECT_EQ(NetworkManager::Client(), nullptr);
}

TEST_F(NetworkManagerTest, TwoMessagesOfOneFrameGoOutInOrderAndEachReplyIsDispatchedOnItsOwn) {
  Framework::ServerInfo::SetSignature("secret-signature");
  Framework::ServerInfo::SetVersionName("1.2.3");
  Framework::ServerInfo::SetVersionCode(42);
  Open();
  HandleScriptId();
  Answer({Reply(0, {{kScriptId, "first"}}), Reply(0, {{kScriptId, "second"}})});

  const std::int64_t before = Framework::Utility::DateTime::GetTimeStampMs();
  NetworkManager::Send(11, BytesOf("one"));
  NetworkManager::Send(-12, BytesOf("two"));
  const std::int64_t after = Framework::Utility::DateTime::GetTimeStampMs();
  ASSERT_TRUE(app.RunUntil([this] { return events.size() >= 4; }));
  EXPECT_EQ(events, (std::vector<std::string>{"success:true", "script:77:first", "success:true",
                                              "script:77:second"}));

  const std::vector<Received> requests = Requests();
  ASSERT_EQ(requests.size(), 2u);
  const std::vector<std::pair<std::int32_t, std::string>> sent = {{11, "one"}, {-12, "two"}};
  for (std::size_t i = 0; i < requests.size(); ++i) {
    EXPECT_EQ(requests[i].contentType, "");
    auto envelope = Msg::NcMessage::Parser.ParseFrom(BytesOf(requests[i].body));
    ASSERT_TRUE(envelope->Head() && envelope->Body());
    EXPECT_EQ(envelope->Head()->Signature(), "secret-signature");
    EXPECT_EQ(envelope->Head()->VersionName(), "1.2.3");
    EXPECT_EQ(envelope->Head()->VersionCode(), 42);
    EXPECT_GE(envelope->Head()->ClientTime(), before);
    EXPECT_LE(envelope->Head()->ClientTime(), after);
    EXPECT_EQ(envelope->Body()->Pid(), sent[i].first);
    EXPECT_EQ(envelope->Body()->Body(), BytesOf(sent[i].second));
    MsgHelper::Release(std::move(envelope));
  }
  Framework::ServerInfo::SetSignature("");
  Framework::ServerInfo::SetVersionName("0.0.1");
  Framework::ServerInfo::SetVersionCode(1);
}

TEST_F(NetworkManagerTest, AnEmptyReplyDispatchesNothingAndLeavesTheServerClock) {
  Open();
  HandleScriptId();
  Answer({""});
  const std::int64_t offset = ClockOffset();
  NetworkManager::Send(kScriptId, BytesOf("ping"));
  ASSERT_TRUE(StepUntilIdle());
  // An empty reply is no error: the request still counts as a success.
  EXPECT_EQ(events, std::vector<std::string>{"success:true"});
  EXPECT_NEAR(ClockOffset(), offset, 2);
}

TEST_F(NetworkManagerTest, AReplySetsTheServerClockAndReachesTypedHandlers) {
  Open();
  std::vector<std::string> typed;
  NetworkManager::RegisterAction(Msg::PbBody::StaticType(),
                                 [&typed](const std::shared_ptr<Framework::IMessage>& message) {
                                   typed.push_back(message->ToString());
                                 });
  // Used twice: its encoding is the payload nested in the server's reply, and the object itself is
  // the message sent.
  auto inner = MsgHelper::Acquire<Msg::PbBody>();
  inner->SetPid(9);
  inner->SetBody({1});
  const Engine::Bytes innerBytes = MsgHelper::Serialize(*inner);
  // One day is 86,400,000 ms. The server clock accepts only times newer than the last one it took,
  // so the value is built from the current estimate.
  const std::int64_t dayAhead = ServerTime::GetTimeStampMs() + 86'400'000;
  Answer({Reply(dayAhead,
                {{MsgUtil::MsgId("PbBody"), std::string(innerBytes.begin(), innerBytes.end())}})});

  // The message form sends the encoding under the id of the class's short name.
  NetworkManager::Send(*inner);
  ASSERT_TRUE(StepUntilIdle());
  EXPECT_EQ(typed, std::vector<std::string>{"{pid:9,body:[1]}"});
  // The offset was fixed when the reply was handled, a little before this reading of the client
  // clock; the tolerance of one second covers that gap.
  EXPECT_NEAR(ClockOffset(), dayAhead - Framework::Utility::DateTime::GetTimeStampMs(), 1000);

  auto envelope = Msg::NcMessage::Parser.ParseFrom(BytesOf(Requests().at(0).body));
  EXPECT_EQ(envelope->Body()->Pid(), MsgUtil::MsgId("PbBody"));
  EXPECT_EQ(envelope->Body()->Body(), innerBytes);
  MsgHelper::Release(std::move(envelope));
  MsgHelper::Release(std::move(inner));
}

TEST_F(NetworkManagerTest, AFailedRequestReportsFalseAndItsReplyIsNotDispatched) {
  Open();
  HandleScriptId();
  // The reply is a valid envelope for a handled id, so only the status 500 can keep it from being
  // dispatched.
  Answer({Reply(0, {{kScriptId, "error page"}})}, 500);
  NetworkManager::Send(kScriptId, BytesOf("ping"));
  ASSERT_TRUE(StepUntilIdle());
  EXPECT_EQ(events, std::vector<std::string>{"success:false"});
}

TEST_F(NetworkManagerTest, MalformedRepliesAreLoggedAndTheRestStillDispatches) {
  Engine::Console::AddSink(capture);
  Open();
  HandleScriptId();
  // The handler does nothing but has to be there: without a typed handler the bad body would never
  // be decoded.
  NetworkManager::RegisterAction(Msg::PbBody::StaticType(),
                                 [](const std::shared_ptr<Framework::IMessage>&) {});
  // The first reply announces a field of five bytes and carries one, so the whole envelope fails.
  // The second is a valid envelope whose first body announces nine bytes and carries none; only
  // that body is lost and "ok" still arrives.
  Answer({"\x0a\x05\x01", Reply(0, {{MsgUtil::MsgId("PbBody"), "\x12\x09"}, {kScriptId, "ok"}})});

  NetworkManager::Send(kScriptId, BytesOf("a"));
  NetworkManager::Send(kScriptId, BytesOf("b"));
  ASSERT_TRUE(StepUntilIdle());
  // Success tells only how the request went, so it is true for both replies although one cannot be
  // parsed.
  EXPECT_EQ(events, (std::vector<std::string>{"success:true", "success:true", "script:77:ok"}));
  EXPECT_TRUE(capture->Contains("reply from " + server.Url("/game") + " is not a valid envelope"));
  EXPECT_TRUE(capture->Contains("does not decode"));
}

TEST_F(NetworkManagerTest, AReplyArrivingAfterDestroyIsReportedButNotDispatched) {
  Open();
  HandleScriptId();
  Answer({Reply(0, {{kScriptId, "late"}})});
  NetworkManager::Send(kScriptId, BytesOf("ping"));
  // Called before any frame has run. The request stays in the pipeline, finishes without the
  // client and still reaches the Success callback.
  NetworkManager::Destroy();
  ASSERT_TRUE(StepUntilIdle());
  EXPECT_EQ(events, std::vector<std::string>{"success:true"});
}

TEST_F(NetworkManagerTest, TheOneOffRequestGetsItsEscapedParameterAndAnswersOnlyOnSuccess) {
  std::vector<std::string> answers;
  const NetworkManager::ResponseCallback onAnswer =
      [&answers](const std::shared_ptr<Framework::HttpRequest::Response>& response) {
        answers.push_back(response->Text());
      };
  // No client was opened: the one-off request takes its own addresses.
  NetworkManager::HttpRequest(std::vector<std::string>{server.Url("/query")}, R"({"a":"b c"})",
                              onAnswer);
  ASSERT_TRUE(StepUntilIdle());
  EXPECT_EQ(answers, std::vector<std::string>{"answer"});
  // The target is compared undecoded: braces, quotes and the colon become lower-case percent
  // escapes and the space becomes a plus sign.
  EXPECT_EQ(Requests().at(0).body, "/query?p=%7b%22a%22%3a%22b+c%22%7d");

  // No route matches this path, so the server answers 404 and the callback is not called.
  NetworkManager::HttpRequest(std::vector<std::string>{server.Url("/missing")}, "{}", onAnswer);
  ASSERT_TRUE(StepUntilIdle());
  EXPECT_EQ(answers.size(), 1u);
  // Neither the good nor the failed one-off request is reported to Success.
  EXPECT_TRUE(events.empty());
}

}  // namespace
