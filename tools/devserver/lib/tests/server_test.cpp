// The development server over HTTP on loopback: version answers, resource files and the game
// endpoint, with what it refuses.
#include "tools/devserver/lib/server.h"

#include <gtest/gtest.h>

#include <httplib.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/console.h"
#include "framework/net/net.h"

namespace {

namespace fs = std::filesystem;
using DevServer::Server;
using DevServer::ServerOptions;
using Framework::MsgHelper;
using Framework::MsgUtil;

// A fixed time, so that server times and the clock's text can be compared exactly.
constexpr std::int64_t kClock = 1'700'000'000'123;

std::string Text(const Engine::Bytes& bytes) {
  return std::string(bytes.begin(), bytes.end());
}

// A client envelope, encoded on the test's thread, where the message pool lives.
std::string Envelope(std::int32_t pid, const std::string& body, const std::string& signature) {
  // The parts are acquired one by one and moved into the envelope, which is then released as a
  // whole. The bytes are copied into a string first, so the result does not depend on the released
  // message.
  auto head = MsgHelper::Acquire<Msg::PbHead>();
  head->SetSignature(signature);
  head->SetClientTime(55);
  auto part = MsgHelper::Acquire<Msg::PbBody>();
  part->SetPid(pid);
  part->SetBody(Engine::Bytes(body.begin(), body.end()));
  auto envelope = MsgHelper::Acquire<Msg::NcMessage>();
  envelope->SetHead(std::move(head));
  envelope->SetBody(std::move(part));
  const std::string encoded = Text(MsgHelper::Serialize(*envelope));
  MsgHelper::Release(std::move(envelope));
  return encoded;
}

// Each test works in a fresh folder: host is served, while secret.txt lies beside it as the thing
// no request may reach. The server is created only by Start, so a test can still change the
// options or the files before that.
class ServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "devserver_XXXXXX").string();
    // mkdtemp replaces the X characters in place, so the string holds the real path only after the
    // call.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    root = pattern;
    Write("host/res_list.txt", "list");
    // Five bytes including a null and one that is not valid text, to show that files are sent as
    // they are.
    Write("host/bundles/hero.bundle", std::string("\0zip\xff", 5));
    Write("secret.txt", "secret");
    // The link's name lies inside the served folder and its target outside.
    fs::create_symlink(root / "secret.txt", root / "host" / "link.txt");
    Write("rules.json", R"({"default": {"version_name": "2.0.0"},
                            "rules": [{"match": {"channel": "beta"},
                                       "answer": {"update_type": 1, "update_url": "{origin}/res"}}]})");
    options.resources = root / "host";
    options.versionAnswer = root / "rules.json";
    // The sink captures the console, where the server reports what it does not tell the client.
    Engine::Console::AddSink(capture);
  }

  void TearDown() override {
    // The server stops before its sink and files are removed, so no request is still using them. A
    // test that never called Start has no server here.
    if (server) server->Stop();
    Engine::Console::RemoveSink(capture);
    std::error_code error;
    fs::remove_all(root, error);
  }

  // Creates missing parent folders and replaces a file that exists, which lets a test rewrite the
  // rules or a list.
  void Write(const std::string& relative, const std::string& content) {
    fs::create_directories((root / relative).parent_path());
    std::ofstream(root / relative, std::ios::binary) << content;
  }

  // Uses EXPECT because ASSERT needs a function that returns nothing. The clock is set before the
  // server starts, as its threads read it without a lock.
  httplib::Client Start() {
    std::string error;
    server = Server::Create(options, error);
    EXPECT_TRUE(server) << error;
    server->Game().SetClock([] { return kClock; });
    EXPECT_TRUE(server->Bind(error)) << error;
    server->Start();
    return httplib::Client(server->BaseUrl());
  }

  // The reply envelope of a game request that was answered 200.
  static httplib::Result Version(httplib::Client& client, const std::string& p) {
    return client.Get("/version", httplib::Params{{"p", p}}, httplib::Headers{});
  }

  // Sends one envelope and decodes the reply; null when the request got no response at all. The
  // caller releases the returned message.
  std::shared_ptr<Msg::NsMessage> Exchange(httplib::Client& client, const std::string& request) {
    const auto result = client.Post("/game", request, "application/octet-stream");
    EXPECT_TRUE(result && result->status == 200);
    if (!result) return nullptr;
    return Msg::NsMessage::Parser.ParseFrom(
        Engine::Bytes(result->body.begin(), result->body.end()));
  }

  fs::path root;
  ServerOptions options;
  std::unique_ptr<Server> server;
  std::shared_ptr<Engine::CaptureSink> capture = std::make_shared<Engine::CaptureSink>();
};

TEST_F(ServerTest, TheVersionQueryIsAnsweredByTheRulesForItsFields) {
  httplib::Client client = Start();
  const auto beta = Version(client, R"({"channel":"beta","version_code":3})");
  ASSERT_TRUE(beta);
  EXPECT_EQ(beta->status, 200);
  const auto answer = nlohmann::json::parse(beta->body);
  // The matching rule names no version, so this value comes from the default part: the two are
  // merged.
  EXPECT_EQ(answer["version_name"], "2.0.0");
  EXPECT_EQ(answer["update_type"], 1);
  EXPECT_EQ(answer["update_url"], server->BaseUrl() + "/res");

  const auto store = Version(client, R"({"channel":"store"})");
  ASSERT_TRUE(store);
  // No rule matches this channel and the default gives no update type, so the answer supplies 0.
  EXPECT_EQ(nlohmann::json::parse(store->body)["update_type"], 0);

  // Empty text, broken JSON, and valid JSON that is not an object.
  for (const char* bad : {"", "{", "[1]"}) {
    const auto refused = Version(client, bad);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 400) << bad;
  }
}

TEST_F(ServerTest, AHotUpdateAnswerForAnotherVersionThanTheHostedListIsWarnedOf) {
  // The rules are rewritten before Start, because they are read once, when the server is created.
  Write("rules.json", R"({"default": {"version_name": "2.0.0", "version_code": 5},
                          "rules": [{"match": {"channel": "beta"},
                                     "answer": {"update_type": 1, "update_url": "{origin}/res/v"}}]})");
  // The URL ends in /res/v, so the list is looked for at v/res_list.txt. Its name and code both
  // equal the answer's, which keeps the console quiet.
  Write("host/v/res_list.txt", R"({"VersionName": "2.0.0", "VersionCode": 5, "Items": []})");
  httplib::Client client = Start();
  ASSERT_TRUE(Version(client, R"({"channel":"beta"})"));
  EXPECT_FALSE(capture->Contains("devices will refuse the hot update"));

  // The same running server notices the new list, since the hosted file is read again for each
  // answer.
  Write("host/v/res_list.txt", R"({"VersionName": "1.9.0", "VersionCode": 4, "Items": []})");
  ASSERT_TRUE(Version(client, R"({"channel":"beta"})"));
  EXPECT_TRUE(capture->Contains(
      "the hosted v/res_list.txt belongs to version \"1.9.0\" 4, the answer names \"2.0.0\" 5: "
      "devices will refuse the hot update"));
}

TEST_F(ServerTest, ResourceFilesAreServedAndPathsOutOfTheFolderRefused) {
  httplib::Client client = Start();
  const auto list = client.Get("/res/res_list.txt");
  ASSERT_TRUE(list);
  EXPECT_EQ(list->status, 200);
  EXPECT_EQ(list->body, "list");
  const auto bundle = client.Get("/res/bundles/hero.bundle");
  ASSERT_TRUE(bundle);
  EXPECT_EQ(bundle->body, std::string("\0zip\xff", 5));

  struct Case {
    const char* path;
    int status;
  };
  // The cases climb out by an escaped dot pair, an escaped slash and a plain detour, then try an
  // absolute path (//etc/passwd leaves /etc/passwd behind the prefix), the link and a null byte.
  // These are refused with 400; a missing file and a folder are merely not found.
  for (const Case c : {Case{"/res/%2e%2e/secret.txt", 400}, Case{"/res/..%2fsecret.txt", 400},
                       Case{"/res/bundles/../../secret.txt", 400}, Case{"/res//etc/passwd", 400},
                       Case{"/res/link.txt", 400}, Case{"/res/a%00b", 400},
                       Case{"/res/missing.txt", 404}, Case{"/res/bundles", 404}}) {
    const auto refused = client.Get(c.path);
    ASSERT_TRUE(refused) << c.path;
    EXPECT_EQ(refused->status, c.status) << c.path;
    // Whatever the status, the file's content must not appear in the body.
    EXPECT_EQ(refused->body.find("secret"), std::string::npos) << c.path;
  }
}

TEST_F(ServerTest, TheDemoHandlersEchoAndTellTheClockUnderTheServerTime) {
  httplib::Client client = Start();
  const auto echo = Exchange(
      client, Envelope(MsgUtil::MsgId("EchoRequest"), std::string("\0hi", 3), "top-secret"));
  ASSERT_TRUE(echo);
  EXPECT_EQ(echo->ServerTime(), kClock);
  // The client time from the request's head comes back unchanged beside the server's own time.
  EXPECT_EQ(echo->ClientTime(), 55);
  ASSERT_EQ(echo->Bodies().size(), 1u);
  EXPECT_EQ(echo->Bodies()[0]->Pid(), MsgUtil::MsgId("EchoResponse"));
  EXPECT_EQ(Text(echo->Bodies()[0]->Body()), std::string("\0hi", 3));

  const auto clock = Exchange(client, Envelope(MsgUtil::MsgId("ServerClockRequest"), "", ""));
  ASSERT_TRUE(clock && clock->Bodies().size() == 1);
  EXPECT_EQ(clock->Bodies()[0]->Pid(), MsgUtil::MsgId("ServerClockResponse"));
  // The body carries the same clock as the envelope, as decimal text.
  EXPECT_EQ(Text(clock->Bodies()[0]->Body()), std::to_string(kClock));

  // Each exchange is logged in readable form, the signature masked.
  EXPECT_TRUE(capture->Contains("game {head:{signature:***"));
  // The signature sent with the echo must not appear anywhere in the captured console.
  EXPECT_FALSE(capture->Contains("top-secret"));
  // Released only after the last look at them, as the bodies belong to the reply.
  MsgHelper::Release(echo);
  MsgHelper::Release(clock);
}

TEST_F(ServerTest, AnUnknownIdIsLoggedAndAnsweredWithoutBodies) {
  httplib::Client client = Start();
  // An id that none of the registered handlers has; the exchange still counts as a success with
  // status 200.
  const auto reply = Exchange(client, Envelope(12345, "x", ""));
  ASSERT_TRUE(reply);
  EXPECT_TRUE(reply->Bodies().empty());
  EXPECT_EQ(reply->ServerTime(), kClock);
  EXPECT_TRUE(capture->Contains("no handler for pid 12345"));
  MsgHelper::Release(reply);
}

TEST_F(ServerTest, MalformedGameBodiesAreAnswered400AndTheServerGoesOn) {
  httplib::Client client = Start();
  const std::string valid = Envelope(MsgUtil::MsgId("EchoRequest"), "abc", "");
  // Includes an empty body and a valid envelope that lacks its last byte. The explicit lengths
  // keep null bytes in the literals.
  for (const std::string& bad :
       {std::string("garbage"), std::string(), valid.substr(0, valid.size() - 1),
        std::string("\x0a\x00", 2), std::string("\x12\xff\xff\xff\xff\x0f", 6)}) {
    const auto refused = client.Post("/game", bad, "application/octet-stream");
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 400);
  }
  // The two log texts show that different kinds of bad input are told apart, though the client
  // sees 400 for each.
  EXPECT_TRUE(capture->Contains("malformed game request"));
  EXPECT_TRUE(capture->Contains("game request without a body"));
  // The envelope whose shortened form was refused is accepted whole by the same server.
  const auto echo = Exchange(client, valid);
  ASSERT_TRUE(echo);
  EXPECT_EQ(echo->Bodies().size(), 1u);
  MsgHelper::Release(echo);
}

TEST_F(ServerTest, OnlyLoopbackUnlessAllowedAndUnusableInputsAreNamed) {
  std::string error;
  options.host = "0.0.0.0";
  // Creation does not look at the host; the refusal comes from Bind.
  auto open = Server::Create(options, error);
  ASSERT_TRUE(open);
  EXPECT_FALSE(open->Bind(error));
  EXPECT_NE(error.find("refusing to listen on 0.0.0.0"), std::string::npos);

  // The rules file is still valid here, so the folder is the only input that can fail.
  options.resources = root / "nowhere";
  EXPECT_FALSE(Server::Create(options, error));
  EXPECT_NE(error.find("nowhere"), std::string::npos);
  // With the folder taken out, the broken rules file alone decides which name the error holds.
  options.resources.reset();
  Write("rules.json", "{");
  EXPECT_FALSE(Server::Create(options, error));
  EXPECT_NE(error.find("rules.json"), std::string::npos);
}

}  // namespace
