// The shell's messaging front against the development server, both in this process: messages
// out through the application pipeline, replies dispatched to the script's handler.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "framework/net/net.h"
#include "framework/services/utility_date_time.h"
#include "framework/testing/test_app.h"
#include "tools/devserver/lib/server.h"

namespace {

namespace fs = std::filesystem;
using Framework::MsgUtil;
using Framework::NetworkManager;
using Framework::ServerTime;

// Takes the length from the string, so null bytes inside it survive.
Engine::Bytes BytesOf(const std::string& text) {
  return Engine::Bytes(text.begin(), text.end());
}

// Each test gets its own server on a free port and its own rules file, while NetworkManager and
// ServerTime are used through static calls. What SetUp hooks into the manager refers to this
// fixture, so TearDown has to detach it before the members go.
class NetworkManagerEndToEndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test's name keep parallel runs from writing the same file.
    rules = fs::temp_directory_path() /
            ("devserver_rules_" + std::to_string(::getpid()) + "_" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".json");
    // The channel holds spaces and an ampersand, which must be escaped to travel inside a URL
    // parameter.
    std::ofstream(rules) << R"({"rules": [{"match": {"channel": "beta & co"},
                                            "answer": {"update_type": 1}}]})";
    DevServer::ServerOptions options;
    options.versionAnswer = rules;
    std::string error;
    server = DevServer::Server::Create(options, error);
    ASSERT_TRUE(server) << error;
    // Ahead of any server time this process has seen, so that the reply moves the clock.
    server->Game().SetClock([this] { return serverClock; });
    // Binding comes before InitHttp, because BaseUrl needs the port that was picked.
    ASSERT_TRUE(server->Bind(error)) << error;
    server->Start();
    ASSERT_TRUE(NetworkManager::InitHttp(std::vector<std::string>{server->BaseUrl() + "/game"}));
    // The outcome of a send and the reply bodies arrive through separate callbacks and are
    // recorded separately, as a send can succeed without any body.
    NetworkManager::SetSuccess([this](bool success) { outcomes.push_back(success); });
    for (const char* reply : {"EchoResponse", "ServerClockResponse"}) {
      NetworkManager::RegisterHotfixAction(MsgUtil::MsgId(reply),
                                           [this](std::int32_t pid, Engine::Bytes body) {
                                             replies.push_back({pid, std::move(body)});
                                           });
    }
  }

  void TearDown() override {
    NetworkManager::Destroy();
    NetworkManager::SetSuccess(nullptr);
    // With an error code the removal does not throw, so a file that was never made causes no
    // second failure.
    std::error_code error;
    fs::remove(rules, error);
  }

  // Steps the app until both records hold at least count entries. It suits only messages that
  // bring back a body each; one without a body would run it into the time limit.
  bool StepUntilAnswered(std::size_t count) {
    return app.RunUntil(
        [this, count] { return outcomes.size() >= count && replies.size() >= count; });
  }

  struct Reply {
    std::int32_t pid;
    Engine::Bytes body;
  };

  fs::path rules;
  // The server goes last: the app closes its kept-alive connections first.
  std::unique_ptr<DevServer::Server> server;
  Framework::Testing::PipelineTestApp app;
  // One day, 86,400,000 ms, ahead of the current estimate. The estimate is read afresh for each
  // test, so a clock moved by an earlier test is still passed.
  const std::int64_t serverClock = ServerTime::GetTimeStampMs() + 86'400'000;
  std::vector<bool> outcomes;
  std::vector<Reply> replies;
};

TEST_F(NetworkManagerEndToEndTest, AnEchoComesBackToTheScriptHandler) {
  // The explicit length of 8 keeps the null byte and the text behind it; a plain literal would end
  // after "hi".
  NetworkManager::Send(MsgUtil::MsgId("EchoRequest"), BytesOf(std::string("hi\0there", 8)));
  ASSERT_TRUE(StepUntilAnswered(1));
  EXPECT_EQ(outcomes, std::vector<bool>{true});
  ASSERT_EQ(replies.size(), 1u);
  EXPECT_EQ(replies[0].pid, MsgUtil::MsgId("EchoResponse"));
  EXPECT_EQ(replies[0].body, BytesOf(std::string("hi\0there", 8)));
}

TEST_F(NetworkManagerEndToEndTest, TheClockReplySynchronisesTheServerClock) {
  // Local time is taken on both sides of the exchange to bound how far the server estimate may
  // have run on since the reply.
  const std::int64_t before = Framework::Utility::DateTime::GetTimeStampMs();
  NetworkManager::Send(MsgUtil::MsgId("ServerClockRequest"), {});
  NetworkManager::Send(MsgUtil::MsgId("EchoRequest"), BytesOf("second"));
  ASSERT_TRUE(StepUntilAnswered(2));
  const std::int64_t estimate = ServerTime::GetTimeStampMs();
  const std::int64_t after = Framework::Utility::DateTime::GetTimeStampMs();

  EXPECT_EQ(outcomes, (std::vector<bool>{true, true}));
  ASSERT_EQ(replies.size(), 2u);
  // The replies are expected in the order of sending, so the clock comes first and the echo
  // second.
  EXPECT_EQ(replies[0].pid, MsgUtil::MsgId("ServerClockResponse"));
  EXPECT_EQ(replies[0].body, BytesOf(std::to_string(serverClock)));
  EXPECT_EQ(replies[1].body, BytesOf("second"));
  // The estimate starts from the reply's time and advances with local time: if the whole exchange
  // took 40 ms, it lies between serverClock and serverClock + 40.
  EXPECT_GE(estimate, serverClock);
  EXPECT_LE(estimate, serverClock + (after - before));
}

TEST_F(NetworkManagerEndToEndTest, AnUnknownMessageSucceedsWithNothingToDispatch) {
  NetworkManager::Send(MsgUtil::MsgId("NobodyHandlesThis"), BytesOf("x"));
  // Waits for the outcome alone, since no reply body will ever arrive to be counted.
  ASSERT_TRUE(app.RunUntil([this] { return !outcomes.empty(); }));
  EXPECT_EQ(outcomes, std::vector<bool>{true});
  EXPECT_TRUE(replies.empty());
}

// Unescaped, the ampersand would end the parameter after {"channel":"beta and the query would be
// refused as broken JSON. Update type 1 therefore shows that the whole text arrived and matched
// the rule.
TEST_F(NetworkManagerEndToEndTest, TheVersionQueryReadsTheEscapedParameterOfTheShell) {
  std::vector<std::string> answers;
  const NetworkManager::ResponseCallback onAnswer =
      [&answers](const std::shared_ptr<Framework::HttpRequest::Response>& response) {
        answers.push_back(response->Text());
      };
  const std::vector<std::string> urls = {server->BaseUrl() + "/version"};
  NetworkManager::HttpRequest(urls, R"({"channel":"beta & co","version_code":3})", onAnswer);
  // A channel that is only the beginning of the rule's value must not match, so this query gets
  // the default type 0.
  NetworkManager::HttpRequest(urls, R"({"channel":"beta"})", onAnswer);
  ASSERT_TRUE(app.RunUntil([&answers] { return answers.size() == 2; }));
  EXPECT_EQ(nlohmann::json::parse(answers[0])["update_type"], 1);
  EXPECT_EQ(nlohmann::json::parse(answers[1])["update_type"], 0);
}

}  // namespace
