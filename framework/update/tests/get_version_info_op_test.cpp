// The version query against local servers: the question's parameter, the answer's rules, the
// address rotation and the skip without an address.
#include "framework/update/get_version_info_op.h"

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "framework/app/app_config.h"
#include "framework/app/app_entry.h"
#include "framework/app/version_config.h"
#include "framework/app/version_info_response.h"
#include "update_test_support.h"

namespace {

using Framework::AppEntry;
using Framework::AsyncOpRef;
using Framework::GetVersionInfoOp;
using Framework::VersionInfoResponse;

// One body covers two rules: it leaves out version_status and host_list, and it adds a key named
// unknown. It must end in its closing brace, because the size test inserts padding just before the
// last character.
constexpr const char* kPartialAnswer =
    R"({"error_code":200,"version_name":"1.1.0","version_code":31,"update_type":1,
        "update_url":"http://cdn.example.org/1.1.0","unknown":[1,2]})";

// The routes run on the server's side while the test steps frames, so answerBody, asked and params
// are touched only under the mutex once the server is started.
class GetVersionInfoOpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A one-word path is recorded under its own name together with its parameter p. "answer" then
    // gets the current body and any other name a 503, so "/first" and "/second" act as failing
    // addresses without routes of their own.
    server.Routes().Get("/(\\w+)",
                        [this](const httplib::Request& request, httplib::Response& response) {
                          const std::string name = request.matches[1].str();
                          {
                            // Held only for this inner block: the "answer" branch locks the same
                            // mutex again, and std::mutex must not be locked twice by one thread.
                            std::lock_guard lock(mutex);
                            asked.push_back(name);
                            params.push_back(request.get_param_value("p"));
                          }
                          if (name == "answer") {
                            std::lock_guard lock(mutex);
                            response.set_content(answerBody, "application/json");
                          } else {
                            response.status = 503;
                          }
                        });
    server.Start();

    auto version = std::make_shared<Framework::VersionConfig>();
    version->VersionName = "1.0.3";
    version->VersionCode = 12;
    AppEntry::SetVersionConfig(version);
    SetServers({server.Url("/answer")});
  }

  // Stopped first: its handlers use the members below.
  void TearDown() override { server.Stop(); }

  void SetAnswerBody(std::string body) {
    std::lock_guard lock(mutex);
    answerBody = std::move(body);
  }

  // Installs a fresh configuration each time instead of changing the one in use, so the two ids
  // have to be set again on every call; the parameter test expects exactly these values.
  void SetServers(std::vector<std::string> urls) {
    auto config = std::make_shared<Framework::AppConfig>();
    config->AppId = "idle";
    config->ChannelId = "google";
    config->VersionServerUrl = std::move(urls);
    AppEntry::SetAppConfig(config);
  }

  // Hands out a copy made under the lock, so that callers compare it without holding the mutex.
  std::vector<std::string> Asked() {
    std::lock_guard lock(mutex);
    return asked;
  }

  // Create, DoRequest, then the application pipeline, as the update driver does; steps frames
  // until the driver's callback has run, and returns the answer it would store.
  std::shared_ptr<VersionInfoResponse> Query() {
    auto op = GetVersionInfoOp::Create();
    op->DoRequest();
    bool answered = false;
    AsyncOpRef handle = AppEntry::ExecuteAsyncOp(op, [&answered] { answered = true; });
    // EXPECT rather than ASSERT, since GoogleTest's ASSERT macros cannot be used in a function
    // that returns a value; after a timeout the steps below still run.
    EXPECT_TRUE(app.StepUntil([&] { return answered; }));
    EXPECT_TRUE(op->Succeeded());
    // Taken before the handle is released, because an operation that loses its last reference
    // gives up its status and result.
    std::shared_ptr<VersionInfoResponse> answer = op->VersionInfo();
    handle.Release();
    return answer;
  }

  UpdateTest::UpdateTestApp app;
  Engine::Testing::LocalServer server;
  std::string answerBody = kPartialAnswer;
  std::mutex mutex;
  std::vector<std::string> asked;
  std::vector<std::string> params;
};

TEST_F(GetVersionInfoOpTest, AnAnswerWithSomeKeysKeepsTheDefaultsOfTheOthers) {
  const std::shared_ptr<VersionInfoResponse> answer = Query();
  ASSERT_NE(answer, nullptr);
  EXPECT_FALSE(answer->HasError());
  EXPECT_EQ(answer->version_status, 0);
  EXPECT_EQ(answer->update_type, 1);
  EXPECT_EQ(answer->update_url, "http://cdn.example.org/1.1.0");
  EXPECT_EQ(answer->host_list, "");
  EXPECT_EQ(answer->FullVersion(), "1.1.0.31");
}

// The comparison is made on the raw text, so a change in key order, spacing or number format fails
// it as much as a wrong value does.
TEST_F(GetVersionInfoOpTest, TheParameterPCarriesEveryKeyOfTheQuestionInOrder) {
  Query();

  const std::string expected =
      R"({"version_name":"1.0.3","version_code":12,"channel":"google","app_id":"idle",)"
      R"("package_name":"com.example.idle","platform":"android","system_version":"",)"
      R"("imei":"5f2c","security_code":"5f2c"})";
  std::lock_guard lock(mutex);
  ASSERT_EQ(params.size(), 1u);
  EXPECT_EQ(params[0], expected);
  // The console never shows the device identifier.
  EXPECT_TRUE(app.Logged(
      R"(VersionInfoRequestParam: {"version_name":"1.0.3","version_code":12,"channel":"google",)"
      R"("app_id":"idle","package_name":"com.example.idle","platform":"android",)"
      R"("system_version":"","imei":"***","security_code":"***"})"));
}

// Query already expects success, so a null result here means "finished, nothing to report". The
// bodies are a code other than 200, no text, text that is not JSON, the code as a string, and a
// good object wrapped in an array.
TEST_F(GetVersionInfoOpTest, AnswersThatAreNoAnswerSucceedWithoutAResult) {
  for (const char* body : {R"({"error_code":500,"version_code":40})", "", "not json",
                           R"({"error_code":"200"})", R"([{"error_code":200}])"}) {
    SCOPED_TRACE(body);
    SetAnswerBody(body);
    EXPECT_EQ(Query(), nullptr);
  }
}

TEST_F(GetVersionInfoOpTest, ARefusingFirstAddressPassesTheQuestionToTheSecond) {
  // Nothing listens on this port, so the connection itself is refused and the server records no
  // "gone"; the single "answer" in the record shows that the second address was reached.
  const std::string refusing =
      "http://127.0.0.1:" + std::to_string(Engine::Testing::UnusedPort()) + "/gone";
  SetServers({refusing, server.Url("/answer")});

  EXPECT_NE(Query(), nullptr);
  EXPECT_EQ(Asked(), std::vector<std::string>{"answer"});
}

// Two addresses in three passes make six requests. Their alternating order shows that a pass goes
// through the whole list before an address is asked again.
TEST_F(GetVersionInfoOpTest, TwoFailingAddressesAreAskedSixTimesThenNoAnswer) {
  SetServers({server.Url("/first"), server.Url("/second")});

  EXPECT_EQ(Query(), nullptr);
  EXPECT_EQ(Asked(),
            (std::vector<std::string>{"first", "second", "first", "second", "first", "second"}));
}

TEST_F(GetVersionInfoOpTest, NoAddressSkipsTheQueryAndCompletesInItsTurn) {
  // An empty list and a list of blank strings both count as no address. Query still waits for the
  // driver's callback, so a skipped query has to complete through the pipeline like any other.
  for (const std::vector<std::string>& urls :
       {std::vector<std::string>{}, std::vector<std::string>{"", " \t"}}) {
    SetServers(urls);
    EXPECT_EQ(Query(), nullptr);
  }
  AppEntry::SetAppConfig(nullptr);
  EXPECT_EQ(Query(), nullptr);

  EXPECT_TRUE(Asked().empty());
  EXPECT_TRUE(app.Logged("Version query skipped: the configuration names no VersionServerUrl."));
}

TEST_F(GetVersionInfoOpTest, AnOperationDestroyedBeforeTheAnswerIsNotTouchedByIt) {
  auto op = GetVersionInfoOp::Create();
  op->DoRequest();
  AsyncOpRef(op).Release();  // the last reference: destroyed, request released

  // Waits until the server has seen the request and the client has nothing running, so a late
  // answer has had its chance to reach the operation before the checks.
  ASSERT_TRUE(app.StepUntil(
      [&] { return Asked().size() == 1 && app.App().GetWebClient().RunningCount() == 0; }));
  app.Frame();
  // The local pointer still keeps the object's memory, which is why its state can be read after
  // Release; an answer that had been applied would show here.
  EXPECT_EQ(op->Status(), Framework::EAsyncOpStatus::None);
  EXPECT_TRUE(op->Result().IsNull());
}

// Without DoRequest there is no request whose end could complete the operation, so it has to fail
// on its first frame or it would hold its place in the pipeline.
TEST_F(GetVersionInfoOpTest, QueuedWithoutDoRequestItFailsInsteadOfWaiting) {
  auto op = GetVersionInfoOp::Create();
  AsyncOpRef handle = AppEntry::ExecuteAsyncOp(op);
  app.Frame();
  EXPECT_TRUE(op->Failed());
  handle.Release();
}

TEST(VersionInfoResponseParse, KeepsOnlyValidAnswers) {
  struct Case {
    const char* text;
    bool answer;
  };
  // 31.0 passes as a whole number, while "31" is refused for its type and 4294967296, which is 2
  // to the power of 32, for not fitting in 32 bits.
  const Case cases[] = {
      {R"({"error_code":200})", true},
      {R"({"error_code":200,"version_code":31.0,"extra":{"deep":[1]}})", true},
      {R"({})", false},  // error_code 0
      {R"({"error_code":404})", false},
      {R"({"error_code":200,"version_code":"31"})", false},
      {R"({"error_code":200,"version_code":4294967296})", false},
      {R"({"error_code":200)", false},
      {"null", false},
      {"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(VersionInfoResponse::Parse(c.text) != nullptr, c.answer);
  }
}

TEST_F(GetVersionInfoOpTest, AnAnswerLargerThanItsLimitIsNoAnswer) {
  std::string padded = kPartialAnswer;
  // The padding goes in before the closing brace, so the body stays well-formed JSON and only its
  // size can be the reason for refusal.
  padded.insert(padded.size() - 1, ",\"pad\":\"" +
                                       std::string(GetVersionInfoOp::MaxAnswerBytes, 'x') + "\"");
  SetAnswerBody(padded);
  EXPECT_EQ(Query(), nullptr);
  EXPECT_TRUE(app.Logged("-byte limit"));
  EXPECT_EQ(Asked().size(), 3u);  // every pass was tried, each refused as it grew too long

  // A body of normal size is accepted right afterwards, so the refusal leaves nothing behind that
  // would spoil the next query.
  SetAnswerBody(kPartialAnswer);
  EXPECT_NE(Query(), nullptr);
}

}  // namespace
