/*
 * Checks requests whose URL lies under a package folder mounted on the client, with no server
 * running. Each test gets a fresh temporary folder, opens part of it as a package and serves it
 * under its path and a slash. One test reads in a blocking way through a table of URLs; the other
 * sends and drains the queue to get its completion.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/main_thread_queue.h"
#include "engine/io/package.h"
#include "engine/web/web_client.h"
#include "engine/web/web_request.h"
#include "web_test_support.h"

namespace {

using Engine::WebNetworkError;
using Engine::WebRequest;
using Engine::WebRequestResult;

// The package folder sits beside a file that no package URL may reach.
class WebRequestPackageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder.Write("secret.txt", "outside");
    folder.Write("package/config/app_config.txt", R"({"AppId":"demo"})");
    folder.Write("package-sibling/file.txt", "sibling");
    auto package = Engine::Package::OpenDirectory(folder.Path() / "package");
    ASSERT_TRUE(package.Ok()) << package.Error().Message();
    // The generic form has forward slashes on every platform, as the URLs built from it do.
    root = (folder.Path() / "package").generic_string();
    client.ServePackage(root + "/", *package);
  }

  // Members are destroyed in reverse order, so the client goes before the queue it refers to.
  WebTest::TempDir folder;
  std::string root;
  Engine::MainThreadQueue queue;
  Engine::WebClient client{queue};
};

TEST_F(WebRequestPackageTest, BlockingReadAnswersLikeAServerOfThePackage) {
  struct Case {
    std::string url;
    WebRequestResult result;
    long code;
    WebNetworkError kind;
  };
  // A clean path that names no file, a folder included, is a 404. Paths with ".." or an empty
  // segment are invalid URLs with code 0, although secret.txt does exist. The last two miss the
  // served prefix: it ends in a slash, so neither the bare root nor "package-sibling" matches it.
  const Case cases[] = {
      {root + "/config/app_config.txt", WebRequestResult::Success, 200, WebNetworkError::None},
      {root + "/config/missing.txt", WebRequestResult::HttpError, 404, WebNetworkError::None},
      {root + "/config", WebRequestResult::HttpError, 404, WebNetworkError::None},
      {root + "/../secret.txt", WebRequestResult::NetworkError, 0, WebNetworkError::InvalidUrl},
      {root + "/config/../../secret.txt", WebRequestResult::NetworkError, 0,
       WebNetworkError::InvalidUrl},
      {root + "/config//app_config.txt", WebRequestResult::NetworkError, 0,
       WebNetworkError::InvalidUrl},
      {root, WebRequestResult::NetworkError, 0, WebNetworkError::InvalidUrl},
      {root + "-sibling/file.txt", WebRequestResult::NetworkError, 0, WebNetworkError::InvalidUrl},
  };
  for (const Case& c : cases) {
    auto request = WebRequest::Get(c.url);
    ASSERT_TRUE(request->SendAndWait(client));
    EXPECT_EQ(request->Result(), c.result) << c.url << ": " << request->Error();
    EXPECT_EQ(request->ResponseCode(), c.code) << c.url;
    EXPECT_EQ(request->NetworkError(), c.kind) << c.url;
    if (c.result == WebRequestResult::Success) {
      EXPECT_EQ(request->Text(), R"({"AppId":"demo"})");
    } else {
      EXPECT_TRUE(request->Data().empty()) << c.url;
    }
  }
  // Blocking reads leave no completion behind in the queue.
  EXPECT_EQ(queue.Pending(), 0u);
}

TEST_F(WebRequestPackageTest, SentReadCompletesThroughTheQueue) {
  std::string text;
  auto request = WebRequest::Get(root + "/config/app_config.txt");
  request->Send(client, [&](WebRequest& done) { text = done.Text(); });
  ASSERT_TRUE(queue.WaitForTask(WebTest::kPatience));
  // The completion is queued by now but must not run until this thread drains.
  EXPECT_TRUE(text.empty());
  queue.Drain();
  EXPECT_EQ(text, R"({"AppId":"demo"})");
  EXPECT_EQ(request->DownloadProgress(), 1.0f);
}

}  // namespace
