/*
 * Sends web requests to a local HTTP server and checks how each one ends, what it keeps of the
 * answer and when its callback runs. The fixture registers the routes and starts the server; a
 * test then builds a request, sends it through the client and drains the main-thread queue,
 * because a callback given to Send waits there until it is drained. Two gates hold back the /block
 * and /stream handlers, so a test decides when those answers move on. Body bytes can also go to a
 * recording sink, which is written on another thread and therefore locks its data.
 */
#include "engine/web/web_request.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/console.h"
#include "engine/core/main_thread_queue.h"
#include "engine/web/web_client.h"
#include "web_test_support.h"

namespace {

using Engine::Bytes;
using Engine::WebNetworkError;
using Engine::WebRequest;
using Engine::WebRequestResult;

// The /stream body is 4 * 65536 = 262144 bytes long, so each chunk that arrives moves the download
// progress by 0.25.
constexpr std::size_t kChunkSize = 64 * 1024;
constexpr std::size_t kChunkCount = 4;

// Keeps what it is given and lets a test wait until a given amount has arrived.
class RecordingSink : public Engine::WebBodySink {
 public:
  // With accept set to false the sink still records the bytes, but its Write returns false, which
  // ends the request as a BodyWrite error.
  explicit RecordingSink(bool accept = true) : mAccept(accept) {}

  bool Write(std::span<const std::uint8_t> bytes) override {
    {
      std::lock_guard lock(mMutex);
      mBytes.insert(mBytes.end(), bytes.begin(), bytes.end());
      mThreads.insert(std::this_thread::get_id());
    }
    // Notified after the inner scope has released the mutex, so a woken waiter can take it at
    // once.
    mGrew.notify_all();
    return mAccept;
  }

  // The predicate is tested under the lock before the first wait, so bytes that came before the
  // call count as well. Returns false if fewer than `size` bytes are there when the patience runs
  // out.
  bool WaitForSize(std::size_t size) {
    std::unique_lock lock(mMutex);
    return mGrew.wait_for(lock, WebTest::kPatience, [&] { return mBytes.size() >= size; });
  }

  // Returns a copy made under the lock, so the caller can compare it without holding up a writer.
  Bytes Received() {
    std::lock_guard lock(mMutex);
    return mBytes;
  }

  std::set<std::thread::id> Threads() {
    std::lock_guard lock(mMutex);
    return mThreads;
  }

 private:
  const bool mAccept;
  std::mutex mMutex;
  std::condition_variable mGrew;
  Bytes mBytes;
  // Ids of the threads that called Write; a test uses them to show that bodies are not written on
  // its own thread.
  std::set<std::thread::id> mThreads;
};

class WebRequestTest : public ::testing::Test {
 protected:
  // The routes capture the fixture and are all in place before the server starts to answer.
  void SetUp() override {
    AddRoutes(server.Routes());
    server.Start();
  }

  // A handler can still be waiting in Pass here, for example after its request timed out or was
  // disposed. Opening both gates lets it finish instead of staying blocked while the server is
  // taken down.
  void TearDown() override {
    blockGate.OpenForGood();
    streamGate.OpenForGood();
  }

  void AddRoutes(httplib::Server& routes) {
    routes.Get("/hello", [](const httplib::Request&, httplib::Response& response) {
      response.set_header("X-Reply", "yes");
      response.set_content("hello world", "text/plain");
    });
    routes.Get("/missing", [](const httplib::Request&, httplib::Response& response) {
      response.status = 404;
      response.set_content("no such thing", "text/plain");
    });
    // Sends nothing before the gate opens, not even a status line, so a request to this route
    // stays running for as long as a test needs it to.
    routes.Get("/block", [this](const httplib::Request&, httplib::Response& response) {
      blockGate.Pass();
      response.set_content("late", "text/plain");
    });
    routes.Get("/redirect", [](const httplib::Request&, httplib::Response& response) {
      response.set_redirect("/hello");
    });
    // The target is a scheme that the client does not allow after a redirect, so the request has
    // to end at the 302 and not at the file.
    routes.Get("/redirect-to-file", [](const httplib::Request&, httplib::Response& response) {
      response.set_redirect("file:///etc/hostname");
    });
    routes.Get("/headers", [](const httplib::Request& request, httplib::Response& response) {
      response.set_content(request.get_header_value("X-Token"), "text/plain");
    });
    // Echoes the captured digits, so /count/7 answers "n=7" and a test can tell whether each
    // request got its own answer.
    routes.Get(R"(/count/(\d+))", [](const httplib::Request& request, httplib::Response& response) {
      response.set_content("n=" + request.matches[1].str(), "text/plain");
    });
    // Reports the received Content-Type back in a header of its own. The "(none)" text keeps an
    // absent header apart from one that was sent empty.
    routes.Post("/echo", [](const httplib::Request& request, httplib::Response& response) {
      response.set_header("X-Content-Type", request.has_header("Content-Type")
                                                ? request.get_header_value("Content-Type")
                                                : "(none)");
      response.set_content(request.body, "application/octet-stream");
    });
    routes.Get("/stream", [this](const httplib::Request&, httplib::Response& response) {
      response.set_content_provider(
          kChunkSize * kChunkCount, "application/octet-stream",
          [this](std::size_t offset, std::size_t, httplib::DataSink& sink) {
            // Each chunk has to pass the gate once. Returning false makes the server give up the
            // answer.
            if (!streamGate.Pass()) return false;
            // Each call writes one whole chunk, so the offset stays a multiple of kChunkSize and
            // picks the letter: offset 131072 / 65536 = 2 gives 'c'.
            const std::string chunk(kChunkSize, static_cast<char>('a' + offset / kChunkSize));
            sink.write(chunk.data(), chunk.size());
            return true;
          });
    });
  }

  // Drains completions until `done` holds; false when the patience runs out first.
  bool DrainUntil(const std::function<bool()>& done) {
    // The deadline is fixed once, so a stream of unrelated tasks cannot keep extending the wait.
    // `done` is tested before anything is drained; if it already holds, the queue is left
    // untouched.
    const auto deadline = std::chrono::steady_clock::now() + WebTest::kPatience;
    while (!done()) {
      // The cast drops fractions, so less than one millisecond left counts as no time left.
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) return false;
      if (queue.WaitForTask(left)) queue.Drain();
    }
    return true;
  }

  // Sends the request and drains until its completion has run.
  std::shared_ptr<WebRequest> Run(std::shared_ptr<WebRequest> request) {
    // The callback writes to this local by reference, so the function drains until it has run. The
    // checks are EXPECT and not ASSERT because ASSERT needs a function that returns void.
    bool completed = false;
    EXPECT_TRUE(request->Send(client, [&](WebRequest&) { completed = true; }));
    EXPECT_TRUE(DrainUntil([&] { return completed; })) << request->Url();
    return request;
  }

  // Members are destroyed in reverse order: the client goes first, then the server it talks to,
  // then the gates its handlers wait at, and last the queue the client was built with. Keep this
  // order when adding members.
  Engine::MainThreadQueue queue;
  WebTest::Gate blockGate;
  WebTest::Gate streamGate;
  WebTest::LocalServer server;
  Engine::WebClient client{queue};
};

TEST_F(WebRequestTest, GetDeliversBodyStatusAndHeaders) {
  auto request = Run(WebRequest::Get(server.Url("/hello")));
  EXPECT_TRUE(request->IsDone());
  EXPECT_EQ(request->Result(), WebRequestResult::Success);
  EXPECT_FALSE(request->IsNetworkError());
  EXPECT_FALSE(request->IsHttpError());
  EXPECT_EQ(request->ResponseCode(), 200);
  EXPECT_EQ(request->Text(), "hello world");
  const std::string expected = "hello world";
  EXPECT_EQ(request->Data(), Bytes(expected.begin(), expected.end()));
  // The server sent "X-Reply"; finding it as "x-REPLY" shows that the lookup ignores case.
  EXPECT_EQ(request->GetResponseHeader("x-REPLY"), "yes");
  EXPECT_EQ(request->ResponseHeaders().count("Content-Type"), 1u);
  EXPECT_FALSE(request->GetResponseHeader("X-Absent").has_value());
  EXPECT_TRUE(request->Error().empty());
  EXPECT_EQ(request->DownloadProgress(), 1.0f);
}

// The code and body are those of /hello, so the 302 on the way leaves no trace in the result.
TEST_F(WebRequestTest, RedirectsAreFollowed) {
  auto request = Run(WebRequest::Get(server.Url("/redirect")));
  EXPECT_EQ(request->Result(), WebRequestResult::Success);
  EXPECT_EQ(request->ResponseCode(), 200);
  EXPECT_EQ(request->Text(), "hello world");
}

// A 404 is a complete exchange: the network error stays None, the body is kept, and the error text
// carries the status.
TEST_F(WebRequestTest, StatusFrom400IsAnHttpErrorWithItsCodeAndBody) {
  auto request = Run(WebRequest::Get(server.Url("/missing")));
  EXPECT_EQ(request->Result(), WebRequestResult::HttpError);
  EXPECT_TRUE(request->IsHttpError());
  EXPECT_FALSE(request->IsNetworkError());
  EXPECT_EQ(request->NetworkError(), WebNetworkError::None);
  EXPECT_EQ(request->ResponseCode(), 404);
  EXPECT_NE(request->Error().find("404"), std::string::npos) << request->Error();
  EXPECT_EQ(request->Text(), "no such thing");
}

// Run expects Send to return true for every row, so even an unusable URL is reported through the
// completion and not by a refused Send. The https row speaks TLS to a server that answers plain
// HTTP. A file address gives InvalidUrl when it is the request's own URL, but Redirect when a
// server sent the client there.
TEST_F(WebRequestTest, FailuresWithoutAUsableAnswerAreNetworkErrorsOfTheirKind) {
  struct Case {
    std::string url;
    WebNetworkError kind;
  };
  const int unused = WebTest::UnusedPort();
  const Case cases[] = {
      {"http://127.0.0.1:" + std::to_string(unused) + "/", WebNetworkError::CannotConnect},
      {server.Url("/hello", "https"), WebNetworkError::Tls},
      {"", WebNetworkError::InvalidUrl},
      {"not a url", WebNetworkError::InvalidUrl},
      {server.Url("/he llo"), WebNetworkError::InvalidUrl},
      {server.Url("/hello\r\nX-Injected: 1"), WebNetworkError::InvalidUrl},
      {"ftp://127.0.0.1/file", WebNetworkError::InvalidUrl},
      {"file:///etc/hostname", WebNetworkError::InvalidUrl},
      {server.Url("/redirect-to-file"), WebNetworkError::Redirect},
  };
  for (const Case& c : cases) {
    auto request = Run(WebRequest::Get(c.url));
    EXPECT_EQ(request->Result(), WebRequestResult::NetworkError) << c.url;
    EXPECT_TRUE(request->IsNetworkError()) << c.url;
    EXPECT_EQ(request->NetworkError(), c.kind) << c.url << ": " << request->Error();
    EXPECT_FALSE(request->Error().empty()) << c.url;
    EXPECT_TRUE(request->Data().empty()) << c.url;
  }
}

TEST_F(WebRequestTest, AnswerSlowerThanTheTimeOutIsATimeout) {
  auto request = WebRequest::Get(server.Url("/block"));
  // Has to be set before sending, as a sent request refuses it. The gate stays closed for the
  // whole test, so the one-second limit is what ends the request.
  ASSERT_TRUE(request->SetTimeout(1));
  Run(request);
  EXPECT_EQ(request->Result(), WebRequestResult::NetworkError);
  EXPECT_EQ(request->NetworkError(), WebNetworkError::Timeout) << request->Error();
}

TEST_F(WebRequestTest, PostBodyArrivesByteForByte) {
  Bytes small(512);
  // 512 bytes hold each value from 0 to 255 twice, including NUL, CR and LF, which a text-based
  // path could change or stop at.
  for (std::size_t i = 0; i < small.size(); ++i) small[i] = static_cast<std::uint8_t>(i % 256);
  // 3 MiB plus 17 is 3145745 bytes, too much for a single read and not a multiple of a usual
  // buffer size, so the last piece is a partial one.
  Bytes large(3 * 1024 * 1024 + 17);
  // A fixed seed makes the bytes the same in every run. The unsigned product wraps modulo 2^32 and
  // the shift takes the top byte: the first state is 3429651764, which gives 204.
  std::uint32_t state = 7;
  for (auto& byte : large)
    byte = static_cast<std::uint8_t>((state = state * 1103515245u + 12345u) >> 24);

  for (const Bytes& sent : {small, large, Bytes{}}) {
    auto request = Run(WebRequest::Post(server.Url("/echo"), sent, "application/x-protobuf"));
    ASSERT_EQ(request->Result(), WebRequestResult::Success) << request->Error();
    EXPECT_EQ(request->Data(), sent) << sent.size() << " bytes";
    EXPECT_EQ(request->GetResponseHeader("X-Content-Type"), "application/x-protobuf");
    EXPECT_EQ(request->UploadProgress(), 1.0f);
  }
}

// An empty content type means that no such header is sent. Transfer has to suppress it explicitly,
// because curl adds a form type to a POST by itself.
TEST_F(WebRequestTest, PostWithoutContentTypeSendsNone) {
  auto request = Run(WebRequest::Post(server.Url("/echo"), Bytes{'a', '=', 'b'}, ""));
  ASSERT_EQ(request->Result(), WebRequestResult::Success) << request->Error();
  EXPECT_EQ(request->GetResponseHeader("X-Content-Type"), "(none)");
  EXPECT_EQ(request->Text(), "a=b");
}

TEST_F(WebRequestTest, RequestHeadersAreSentAndBadOnesRefused) {
  auto capture = std::make_shared<Engine::CaptureSink>();
  Engine::Console::AddSink(capture);
  auto request = WebRequest::Get(server.Url("/headers"));
  EXPECT_TRUE(request->SetRequestHeader("X-Token", "first"));
  // Same header in another case: the later value replaces the first, so the server sees "abc 123"
  // and not both.
  EXPECT_TRUE(request->SetRequestHeader("x-token", "abc 123"));
  // Names that are empty or hold a blank or a colon, and values with a line break or a NUL. The
  // last value needs its explicit length of 3, since a plain literal would end at the NUL.
  const std::pair<std::string, std::string> refused[] = {
      {"", "v"},           {"X Token", "v"},
      {"X-Token:", "v"},   {"X-Token", "a\r\nX-Evil: 1"},
      {"X-Token", "a\nb"}, {"X-Token", std::string("a\0b", 3)},
  };
  for (const auto& [name, value] : refused) {
    EXPECT_FALSE(request->SetRequestHeader(name, value)) << name;
  }
  EXPECT_TRUE(capture->Contains("refused the header"));
  Run(request);
  // The refused calls with the name X-Token must not have touched the value set before them.
  EXPECT_EQ(request->Text(), "abc 123");
  Engine::Console::RemoveSink(capture);
}

// A negative timeout is refused even before sending. Once the request has run, sending again and
// each setter tried here return false, and the answer already received stays readable.
TEST_F(WebRequestTest, SetUpAfterSendingIsRefused) {
  auto request = WebRequest::Get(server.Url("/hello"));
  EXPECT_FALSE(request->SetTimeout(-1));
  Run(request);
  EXPECT_FALSE(request->Send(client));
  EXPECT_FALSE(request->SendAndWait(client));
  EXPECT_FALSE(request->SetRequestHeader("X-Late", "1"));
  EXPECT_FALSE(request->SetTimeout(5));
  EXPECT_FALSE(request->SetBodySink(std::make_shared<RecordingSink>()));
  EXPECT_EQ(request->Text(), "hello world");
}

TEST_F(WebRequestTest, StreamedDownloadMovesProgressAsChunksArrive) {
  auto sink = std::make_shared<RecordingSink>();
  auto request = WebRequest::Get(server.Url("/stream"));
  ASSERT_TRUE(request->SetBodySink(sink));
  bool completed = false;
  ASSERT_TRUE(request->Send(client, [&](WebRequest&) { completed = true; }));
  // The gate is still closed, so no body byte can have arrived yet.
  EXPECT_EQ(request->DownloadProgress(), 0.0f);
  for (std::size_t chunk = 1; chunk <= kChunkCount; ++chunk) {
    streamGate.Open();
    // Waiting on the sink is enough to read the progress, since the transfer counts bytes before
    // it hands them over. The next chunk waits at the gate, so the value is exact: after chunk 3
    // it is 196608 / 262144 = 0.75.
    ASSERT_TRUE(sink->WaitForSize(chunk * kChunkSize));
    EXPECT_FLOAT_EQ(request->DownloadProgress(), static_cast<float>(chunk) / kChunkCount);
  }
  ASSERT_TRUE(DrainUntil([&] { return completed; }));
  EXPECT_EQ(request->Result(), WebRequestResult::Success) << request->Error();
  // With a sink set, the body goes there and the request keeps no copy.
  EXPECT_TRUE(request->Data().empty());
  const Bytes received = sink->Received();
  ASSERT_EQ(received.size(), kChunkSize * kChunkCount);
  EXPECT_EQ(received.front(), 'a');
  // The last of the four chunks is filled with 'a' + 3 = 'd'.
  EXPECT_EQ(received.back(), 'a' + kChunkCount - 1);
  EXPECT_EQ(sink->Threads().count(std::this_thread::get_id()), 0u);
}

// The status decides before the sink does: the body of a 404 is kept in the request and the sink
// gets nothing. On a 200 the sink is asked, and its refusal turns the request into a network
// error.
TEST_F(WebRequestTest, ErrorBodiesStayInMemoryAndARefusingSinkFailsTheRequest) {
  auto errorSink = std::make_shared<RecordingSink>();
  auto missing = WebRequest::Get(server.Url("/missing"));
  missing->SetBodySink(errorSink);
  Run(missing);
  EXPECT_EQ(missing->Result(), WebRequestResult::HttpError);
  EXPECT_EQ(missing->Text(), "no such thing");
  EXPECT_TRUE(errorSink->Received().empty());

  auto refusing = WebRequest::Get(server.Url("/hello"));
  refusing->SetBodySink(std::make_shared<RecordingSink>(false));
  Run(refusing);
  EXPECT_EQ(refusing->Result(), WebRequestResult::NetworkError);
  EXPECT_EQ(refusing->NetworkError(), WebNetworkError::BodyWrite) << refusing->Error();
}

TEST_F(WebRequestTest, CompletionRunsOnlyOnTheThreadThatDrainsTheQueue) {
  std::vector<std::thread::id> threads;
  std::vector<std::shared_ptr<WebRequest>> requests;
  for (int i = 0; i < 4; ++i) {
    requests.push_back(WebRequest::Get(server.Url("/hello")));
    requests.back()->Send(client,
                          [&](WebRequest&) { threads.push_back(std::this_thread::get_id()); });
  }
  // Only waits until a completion is queued and runs nothing, so the list of threads must still be
  // empty after it.
  ASSERT_TRUE(queue.WaitForTask(WebTest::kPatience));
  EXPECT_TRUE(threads.empty()) << "a completion ran before the queue was drained";
  ASSERT_TRUE(DrainUntil([&] { return threads.size() == requests.size(); }));
  for (const auto& id : threads) EXPECT_EQ(id, std::this_thread::get_id());
}

// Dispose takes effect at once: the request is done and no longer counted as running while its
// handler still waits at the gate. The second call checks that disposing twice is harmless.
TEST_F(WebRequestTest, DisposedWhileRunningNeverCallsBack) {
  bool disposedCalled = false;
  auto blocked = WebRequest::Get(server.Url("/block"));
  blocked->Send(client, [&](WebRequest&) { disposedCalled = true; });
  blocked->Dispose();
  blocked->Dispose();
  EXPECT_TRUE(blocked->IsDone());
  EXPECT_EQ(blocked->NetworkError(), WebNetworkError::Aborted);
  EXPECT_EQ(client.RunningCount(), 0u);
  blockGate.OpenForGood();

  // A later request on the same thread passes the abort; by its completion the first is gone.
  Run(WebRequest::Get(server.Url("/block")));
  EXPECT_FALSE(disposedCalled);
  EXPECT_EQ(blocked->DownloadProgress(), 0.0f);
}

TEST_F(WebRequestTest, ARunningRequestOwesItsCompletionUntilItLandsOrIsDisposed) {
  // All three wait at the gate, so all three are owed until it opens.
  std::vector<std::string> order;
  std::string withUser = server.Url("/block");
  withUser.insert(withUser.find("//") + 2, "user:password@");
  auto first = WebRequest::Get(withUser);
  auto disposed = WebRequest::Get(server.Url("/block"));
  auto last = WebRequest::Get(server.Url("/block?id=secret#part"));
  first->Send(client, [&](WebRequest&) { order.push_back("first sent"); });
  disposed->Send(client);
  last->Send(client, [&](WebRequest&) { order.push_back("last sent"); });
  const auto owed = queue.Expected();
  ASSERT_EQ(owed.size(), 3u);
  // Named without the user part or the query, which may carry passwords and identifiers.
  for (const auto& work : owed) EXPECT_EQ(work.what, "web request GET " + server.Url("/block"));
  // Disposing withdraws the owed completion right away, without waiting for the gate.
  disposed->Dispose();
  EXPECT_EQ(queue.Expected().size(), 2u);
  blockGate.OpenForGood();
  // Returns what is still owed at the deadline, so an empty result means that both remaining
  // completions have reached the queue. Their callbacks run in the Drain that follows.
  EXPECT_TRUE(queue.AwaitExpected(Engine::MainThreadQueue::Clock::now() + WebTest::kPatience)
                  .empty());
  queue.Drain();
  EXPECT_EQ(order, (std::vector<std::string>{"first sent", "last sent"}));
}

TEST_F(WebRequestTest, DisposedAfterTheTransferEndedButBeforeDeliveryNeverCallsBack) {
  bool called = false;
  auto request = WebRequest::Get(server.Url("/hello"));
  request->Send(client, [&](WebRequest&) { called = true; });
  // Stops at the point where the completion is queued but has not run. Dispose must then silence a
  // callback that the queue already holds, and the result changes to Aborted.
  ASSERT_TRUE(queue.WaitForTask(WebTest::kPatience));
  request->Dispose();
  queue.Drain();
  EXPECT_FALSE(called);
  EXPECT_EQ(request->NetworkError(), WebNetworkError::Aborted);
}

// Disposing is final even for a request that was never sent: Send refuses it and the client does
// not count it.
TEST_F(WebRequestTest, DisposingBeforeSendingMakesTheRequestUnsendable) {
  auto request = WebRequest::Get(server.Url("/hello"));
  request->Dispose();
  EXPECT_FALSE(request->Send(client));
  EXPECT_EQ(client.RunningCount(), 0u);
}

TEST_F(WebRequestTest, ManyConcurrentRequestsCompleteAndTheDisposedStaySilent) {
  constexpr int kCount = 120;
  std::vector<std::shared_ptr<WebRequest>> requests;
  std::vector<int> calls(kCount, 0);
  for (int i = 0; i < kCount; ++i) {
    requests.push_back(WebRequest::Get(server.Url("/count/" + std::to_string(i))));
    // `i` is captured by value because the loop changes it; `calls` has its full size from the
    // start, so the references into it stay valid.
    requests.back()->Send(client, [&calls, i](WebRequest&) { ++calls[i]; });
    // Disposes 1, 4, 7 up to 118, which is 40 of the 120 requests, while others are in flight. The
    // other 80 must call back exactly once, each with its own number.
    if (i % 3 == 1) requests.back()->Dispose();
  }
  ASSERT_TRUE(DrainUntil([&] { return client.RunningCount() == 0; }));
  for (int i = 0; i < kCount; ++i) {
    if (i % 3 == 1) {
      EXPECT_EQ(calls[i], 0) << i;
      continue;
    }
    EXPECT_EQ(calls[i], 1) << i;
    EXPECT_EQ(requests[i]->Result(), WebRequestResult::Success) << requests[i]->Error();
    EXPECT_EQ(requests[i]->Text(), "n=" + std::to_string(i));
  }
}

TEST_F(WebRequestTest, FireAndForgetRequestIsKeptAliveUntilItCompletes) {
  std::string text;
  // The caller's pointer is gone at the end of this statement, so the request lives on only
  // because sending it keeps it alive. The text doubles as the completion flag, which works
  // because the body is not empty.
  WebRequest::Get(server.Url("/hello"))->Send(client, [&](WebRequest& done) {
    text = done.Text();
  });
  ASSERT_TRUE(DrainUntil([&] { return !text.empty(); }));
  EXPECT_EQ(text, "hello world");
}

TEST_F(WebRequestTest, SendAndWaitBlocksUntilDoneWithoutTheQueue) {
  auto request = WebRequest::Get(server.Url("/hello"));
  // The return value says that the request was sent and waited for, not that it succeeded: the 404
  // below returns true as well. No task is left in the queue.
  ASSERT_TRUE(request->SendAndWait(client));
  EXPECT_TRUE(request->IsDone());
  EXPECT_EQ(request->Text(), "hello world");
  EXPECT_EQ(queue.Pending(), 0u);

  auto missing = WebRequest::Get(server.Url("/missing"));
  ASSERT_TRUE(missing->SendAndWait(client));
  EXPECT_EQ(missing->ResponseCode(), 404);
}

TEST_F(WebRequestTest, DestroyingTheClientAbortsWhatRunsWithoutCallbacks) {
  bool called = false;
  auto blocked = WebRequest::Get(server.Url("/block"));
  auto pending = WebRequest::Get(server.Url("/hello"));
  {
    Engine::WebClient shortLived(queue);
    blocked->Send(shortLived, [&](WebRequest&) { called = true; });
    pending->Send(shortLived, [&](WebRequest&) { called = true; });
  }
  queue.Drain();
  EXPECT_FALSE(called);
  EXPECT_EQ(blocked->NetworkError(), WebNetworkError::Aborted);
  // The client is already gone, so disposing now must work without it.
  blocked->Dispose();
}

}  // namespace
