// One request against local servers: query strings, address rotation, retries, time-outs and
// the POST of raw bytes.
#include "framework/net/http_request.h"

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "framework/async/app_loop.h"
#include "net_test_support.h"

namespace {

using Framework::AppLoop;
using Framework::AsyncOpRef;
using Framework::EAsyncOpStatus;
using Framework::HttpRequest;

// Counts the calls as well as keeping the last values, so that a missing or doubled completion is
// noticed.
struct Completion {
  int calls = 0;
  bool success = false;
  std::string text;
};

class HttpRequestTest : public ::testing::Test {
 protected:
  // All routes are in place before the server starts, so no request can arrive ahead of its
  // handler.
  void SetUp() override {
    server.Routes().Get("/ok",
                        [this](const httplib::Request& request, httplib::Response& response) {
                          Record(request);
                          response.set_content("fine", "text/plain");
                        });
    server.Routes().Post("/ok",
                         [this](const httplib::Request& request, httplib::Response& response) {
                           Record(request);
                           response.set_content("posted", "text/plain");
                         });
    server.Routes().Get(
        "/missing/(.*)", [this](const httplib::Request& request, httplib::Response& response) {
          // Puts the last part of the path into the error body, which lets a test tell which
          // address answered last.
          Record(request);
          response.status = 404;
          response.set_content("not here " + request.matches[1].str(), "text/plain");
        });
    server.Routes().Get("/slow",
                        [this](const httplib::Request& request, httplib::Response& response) {
                          // Recorded before the wait, so the attempt is visible even when the
                          // client gives up on the answer.
                          Record(request);
                          slowGate.Pass();
                          response.set_content("late", "text/plain");
                        });
    server.Start();
  }

  void TearDown() override {
    slowGate.OpenForGood();
    server.Stop();  // its handlers use the members below
  }

  // Handlers run on the server's threads while the tests read on their own, hence the lock. The
  // four lists grow together, so one index means the same request in each.
  void Record(const httplib::Request& request) {
    std::lock_guard lock(mutex);
    targets.push_back(request.target);
    bodies.push_back(request.body);
    contentTypes.push_back(request.get_header_value("Content-Type"));
    methods.push_back(request.method);
  }

  std::vector<std::string> Targets() {
    std::lock_guard lock(mutex);
    return targets;
  }
  std::vector<std::string> Methods() {
    std::lock_guard lock(mutex);
    return methods;
  }

  // Queues the request on the application pipeline and records its completions.
  AsyncOpRef Run(const std::shared_ptr<HttpRequest>& request) {
    // Subscribed before the request is queued, so even a completion in the first frame is counted.
    request->OnRequestComplete.Add(
        [this](const std::shared_ptr<HttpRequest::Response>& response, bool success) {
          ++completion.calls;
          completion.success = success;
          completion.text = response->Text();
        });
    return AppLoop::ExecuteAsyncOp(request);
  }

  NetTests::Gate slowGate;  // outlives the server, whose handlers wait at it
  NetTests::TestApp app;
  NetTests::LoopbackServer server;
  std::mutex mutex;
  std::vector<std::string> targets;
  std::vector<std::string> bodies;
  std::vector<std::string> contentTypes;
  std::vector<std::string> methods;
  Completion completion;
};

// Values are escaped byte by byte with lower-case hex, so the two UTF-8 bytes of "é" become
// %c3%a9, and a space becomes a plus sign. The name "a b" keeps its space, so callers must pass
// names that are already fit for a query.
TEST(HttpRequestParams, ValuesAreEscapedAndNamesSentAsGiven) {
  struct Case {
    std::vector<HttpRequest::RequestParam> params;
    std::string query;
  };
  const std::vector<Case> cases = {
      {{}, ""},
      {{{"p", "a b&c"}}, "p=a+b%26c"},
      {{{"p", "@&;:<>=?\"'/\\!#%+$,{}|^[]`"}},
       "p=%40%26%3b%3a%3c%3e%3d%3f%22%27%2f%5c%21%23%25%2b%24%2c%7b%7d%7c%5e%5b%5d%60"},
      {{{"p", "az AZ09-_.~*()"}}, "p=az+AZ09-_.~*()"},
      {{{"p", "\t\n\x7f\xc3\xa9"}}, "p=%09%0a%7f%c3%a9"},
      {{{"a b", "1"}, {"c", ""}, {"d", "{\"k\":2}"}}, "a b=1&c=&d=%7b%22k%22%3a2%7d"},
  };
  for (const Case& c : cases) EXPECT_EQ(HttpRequest::BuildParams(c.params), c.query);
}

// SetUrls keeps what came before the first empty entry and reports false, so "u1", "", "u3" leaves
// only "u1". Of the two empty additions further down, exactly one leaves an entry in the list.
TEST(HttpRequestUrls, EmptyEntriesStopTheListAndAddressesAreTrimmed) {
  auto request = HttpRequest::Create();
  EXPECT_FALSE(request->SetUrls(std::vector<std::string>{"", "u2"}));
  EXPECT_TRUE(request->Urls().empty());
  EXPECT_FALSE(request->SetUrls(std::vector<std::string>{"u1", "", "u3"}));
  EXPECT_EQ(request->Urls(), std::vector<std::string>{"u1"});

  EXPECT_TRUE(request->SetUrl(" \tu4\n"));
  EXPECT_FALSE(request->AddUrl(""));
  request->AddBackupUrl("");
  request->AddBackupUrl("  u5 ");
  EXPECT_EQ(request->Urls(), (std::vector<std::string>{"u4", "", "u5"}));
  // A refused single address also discards the earlier list instead of leaving it in place.
  EXPECT_FALSE(request->SetUrl(""));
  EXPECT_TRUE(request->Urls().empty());
}

TEST_F(HttpRequestTest, WithoutAddressesItFailsAtOnceAndCallsNobody) {
  auto request = HttpRequest::Create();
  // The valid second address is never reached, because the empty first one ends the list.
  request->SetUrls(std::vector<std::string>{"", server.Url("/ok")});
  AsyncOpRef handle = Run(request);
  // A single frame is enough, as there is no network traffic to wait for.
  app.Frame();
  EXPECT_EQ(request->Status(), EAsyncOpStatus::Failed);
  EXPECT_TRUE(request->Result().IsNull());
  // Failing without an attempt raises no completion, so callers must look at the status in this
  // case.
  EXPECT_EQ(completion.calls, 0);
  EXPECT_TRUE(Targets().empty());
  handle.Release();
}

TEST_F(HttpRequestTest, TheQueryStringIsEscapedOntoTheAddress) {
  auto request = HttpRequest::Create();
  request->SetUrl(server.Url("/ok"));
  request->AddParam("p", "a b&c");
  AsyncOpRef handle = Run(request);
  ASSERT_TRUE(app.RunUntil([&] { return request->Done(); }));
  EXPECT_EQ(Targets(), std::vector<std::string>{"/ok?p=a+b%26c"});
  EXPECT_EQ(Methods(), std::vector<std::string>{"GET"});
  EXPECT_TRUE(request->Succeeded());
  EXPECT_EQ(completion.calls, 1);
  EXPECT_TRUE(completion.success);
  const auto response = request->Result().AsObjectOf<HttpRequest::Response>();
  ASSERT_NE(response, nullptr);
  EXPECT_EQ(response->Text(), "fine");
  EXPECT_EQ(response->Data(), (Engine::Bytes{'f', 'i', 'n', 'e'}));
  handle.Release();
}

TEST_F(HttpRequestTest, EveryPassGoesOverTheAddressesInOrderUntilTheRetriesRunOut) {
  struct Case {
    int retryCount;
    int passes;
  };
  for (const Case c : {Case{0, 1}, Case{2, 3}}) {
    SCOPED_TRACE(c.retryCount);
    {
      std::lock_guard lock(mutex);
      targets.clear();
    }
    completion = {};
    auto request = HttpRequest::Create();
    request->SetUrls(
        std::vector<std::string>{server.Url("/missing/u1"), server.Url("/missing/u2")});
    request->SetRetryCount(c.retryCount);
    AsyncOpRef handle = Run(request);
    ASSERT_TRUE(app.RunUntil([&] { return request->Done(); }));

    std::vector<std::string> expected;
    for (int pass = 0; pass < c.passes; ++pass) {
      expected.push_back("/missing/u1");
      expected.push_back("/missing/u2");
    }
    EXPECT_EQ(Targets(), expected);
    EXPECT_TRUE(request->Failed());
    EXPECT_EQ(completion.calls, 1);
    EXPECT_FALSE(completion.success);
    // The failure carries the error body of the last attempt.
    EXPECT_EQ(completion.text, "not here u2");
    handle.Release();
  }
}

TEST_F(HttpRequestTest, ARefusedOrTimedOutAttemptMovesOnToTheNextAddress) {
  auto request = HttpRequest::Create();
  request->SetUrls(
      std::vector<std::string>{NetTests::RefusingUrl(), server.Url("/slow"), server.Url("/ok")});
  request->SetTimeout(1);
  AsyncOpRef handle = Run(request);
  ASSERT_TRUE(app.RunUntil([&] { return request->Done(); }));
  EXPECT_EQ(Targets(), (std::vector<std::string>{"/slow", "/ok"}));
  EXPECT_TRUE(request->Succeeded());
  EXPECT_EQ(completion.calls, 1);
  EXPECT_EQ(completion.text, "fine");
  handle.Release();
}

TEST_F(HttpRequestTest, RetryingForEverNeverCompletesAndReleasingEndsTheAttempt) {
  auto request = HttpRequest::Create();
  request->SetUrls(std::vector<std::string>{server.Url("/missing/a"), server.Url("/missing/b")});
  request->SetRetryCount(-1);
  AsyncOpRef handle = Run(request);
  EXPECT_FALSE(app.RunUntil([&] { return request->Done(); }, 20));
  EXPECT_GT(Targets().size(), 4u);
  EXPECT_EQ(completion.calls, 0);

  // Dropping the pipeline and every holder frees the request, which ends its attempt: the
  // completion of that attempt never reaches freed memory.
  const std::weak_ptr<HttpRequest> watch = request;
  AppLoop::Reset();
  handle.Release();
  request.reset();
  EXPECT_TRUE(watch.expired());
  EXPECT_EQ(app.App().GetWebClient().RunningCount(), 0u);
  app.Frame();
  EXPECT_EQ(completion.calls, 0);
}

TEST_F(HttpRequestTest, BinaryDataIsPostedAsItIsWithoutAContentType) {
  const Engine::Bytes data = {0x0A, 0x00, 0xFF, 'x', 0x00};
  auto request = HttpRequest::Create();
  request->SetUrl(server.Url("/ok"));
  request->SetBinData(data);
  AsyncOpRef handle = Run(request);
  ASSERT_TRUE(app.RunUntil([&] { return request->Done(); }));
  ASSERT_EQ(Methods(), std::vector<std::string>{"POST"});
  std::lock_guard lock(mutex);
  EXPECT_EQ(bodies.front(), std::string(data.begin(), data.end()));
  EXPECT_EQ(contentTypes.front(), "");
  EXPECT_EQ(completion.text, "posted");
  handle.Release();
}

TEST_F(HttpRequestTest, DestroyingTheRequestEmptiesItsResponse) {
  auto request = HttpRequest::Create();
  request->SetUrl(server.Url("/ok"));
  EXPECT_EQ(request->Progress(), 0.0f);
  AsyncOpRef handle = Run(request);
  ASSERT_TRUE(app.RunUntil([&] { return request->Done(); }));
  const auto response = request->Result().AsObjectOf<HttpRequest::Response>();
  ASSERT_NE(response, nullptr);
  handle.Release();
  EXPECT_EQ(request->Status(), EAsyncOpStatus::None);
  EXPECT_TRUE(request->Result().IsNull());
  EXPECT_TRUE(response->Text().empty());
  EXPECT_TRUE(response->Data().empty());
}

}  // namespace
