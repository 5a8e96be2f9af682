/*
 * Answers version queries, hosted files and game envelopes over HTTP, each route through a free
 * function that turns the outcome of the rules, the folder or the endpoint into a status, a body
 * and a console line. Create loads the inputs before a server exists; the constructor then
 * configures the library and adds the routes. Bind has to succeed before Listen or Start, because
 * the port it settles is also part of the origin written into version answers. Requests run on
 * several pool threads at once and read the shared rules, folder and handlers without a lock here,
 * so these must be complete before serving begins.
 */
#include "tools/devserver/lib/server.h"

#include <httplib.h>
#include <sys/socket.h>

#include <chrono>

#include "engine/core/console.h"
#include "framework/net/message_limits.h"

namespace DevServer {

namespace {

using Engine::Console;

// The longest Start waits for the library to report that it is running.
constexpr std::chrono::seconds kStartPatience{10};
// A stop waits for idle kept-alive connections to time out; the shell's requests are few.
constexpr time_t kKeepAliveSeconds = 1;
constexpr std::size_t kKeptRequestsPerConnection = 1000;
// A kept-alive connection holds its pool thread while it stays open, so the pool has to exceed the
// 16 connections of an update, with room for queries beside it.
constexpr std::size_t kServerThreads = 64;
// A hot update opens 16 connections at once; the library's queue of 5 pending connections,
// fixed when it was built, makes some of them wait a second for the retry of their handshake.
constexpr int kListenBacklog = 256;

bool IsLoopback(const std::string& host) {
  return host == "localhost" || host == "::1" || host.rfind("127.", 0) == 0;
}

// The request fields that go into the log; the device identifiers stay out of it.
std::string Describe(const nlohmann::json& request) {
  std::string text;
  for (const char* key : {"version_name", "version_code", "channel", "app_id", "package_name"}) {
    const auto found = request.find(key);
    if (found == request.end()) continue;
    text += std::string(text.empty() ? "" : " ") + key + "=" + found->dump();
  }
  return text;
}

// "{origin}" in the answer's update_url stands for this server's own address, so that rules
// work with a port picked at start.
void FillOrigin(nlohmann::json& answer, const std::string& origin) {
  std::string url = answer.value("update_url", std::string());
  constexpr std::string_view kOrigin = "{origin}";
  for (auto at = url.find(kOrigin); at != std::string::npos; at = url.find(kOrigin, at)) {
    url.replace(at, kOrigin.size(), origin);
    // The search resumes behind the inserted text, so the origin itself is never scanned for the
    // placeholder.
    at += origin.size();
  }
  // Written back even when the answer had no update_url, which then becomes an empty string.
  answer["update_url"] = url;
}

// A device takes a hot update only when the signed list names the version of the answer; a
// hosted list of another version is a mistake of whoever publishes, worth a line at each answer.
void WarnOfAnotherHostedVersion(const ResourceHost& resources, const std::string& origin,
                                const nlohmann::json& answer) {
  constexpr int kHotUpdate = 1;
  const std::string prefix = origin + "/res/";
  const std::string url = answer.value("update_url", std::string());
  if (answer.value("update_type", 0) != kHotUpdate || !url.starts_with(prefix)) return;
  const std::string listPath = url.substr(prefix.size()) + "/res_list.txt";
  const HostedFile list = resources.Serve(listPath);
  if (list.status != 200) return;
  // Parsing without exceptions: a list that is no JSON object gives null for both fields, so it is
  // reported as version null null unless the answer holds nulls too.
  const nlohmann::json hosted = nlohmann::json::parse(list.data, nullptr, false);
  const nlohmann::json name = hosted.is_object() ? hosted.value("VersionName", nlohmann::json())
                                                 : nlohmann::json();
  const nlohmann::json code = hosted.is_object() ? hosted.value("VersionCode", nlohmann::json())
                                                 : nlohmann::json();
  // JSON values are compared with their types, so the code 5 does not equal the text "5".
  if (name == answer.value("version_name", nlohmann::json()) &&
      code == answer.value("version_code", nlohmann::json())) {
    return;
  }
  Console::LogWarning("the hosted " + listPath + " belongs to version " + name.dump() + " " +
                      code.dump() + ", the answer names " + answer["version_name"].dump() + " " +
                      answer["version_code"].dump() + ": devices will refuse the hot update");
}

void AnswerVersion(const VersionRules& rules, const ResourceHost& resources,
                   const std::string& origin, const httplib::Request& request,
                   httplib::Response& response) {
  // A missing p reads as empty text, which fails to parse like any broken JSON and ends in the 400
  // below instead of an exception.
  const nlohmann::json query = nlohmann::json::parse(request.get_param_value("p"), nullptr, false);
  if (!query.is_object()) {
    Console::LogWarning("version query refused: parameter p is not a JSON object");
    response.status = 400;
    response.set_content("parameter p must be a JSON object", "text/plain");
    return;
  }
  const int rule = rules.Match(query);
  nlohmann::json filled = rules.Answer(query);
  // The origin goes in before the answer is logged and compared with the hosted list, so both see
  // the URL the device gets.
  FillOrigin(filled, origin);
  const std::string answer = filled.dump();
  Console::Log("version " + Describe(query) + " -> " +
               (rule < 0 ? std::string("default") : "rule " + std::to_string(rule)) + " " + answer);
  WarnOfAnotherHostedVersion(resources, origin, filled);
  response.set_content(answer, "application/json");
}

void AnswerResource(const ResourceHost& resources, const httplib::Request& request,
                    httplib::Response& response) {
  // The part captured behind /res/, with its percent escapes already decoded by the library; Serve
  // judges this decoded form.
  const std::string path = request.matches[1].str();
  HostedFile file = resources.Serve(path);
  response.status = file.status;
  if (file.status != 200) {
    Console::LogWarning("resource refused (" + std::to_string(file.status) + "): " + file.error);
    // The client gets a fixed text; the detailed reason stays in the console.
    response.set_content(file.status == 400 ? "bad path" : "not found", "text/plain");
    return;
  }
  Console::Log("resource " + path + " -> " + std::to_string(file.data.size()) + " bytes");
  response.set_content(reinterpret_cast<const char*>(file.data.data()), file.data.size(),
                       "application/octet-stream");
}

void AnswerGame(const GameEndpoint& game, const httplib::Request& request,
                httplib::Response& response) {
  // A view of the request's own bytes, valid for the whole call because the request outlives it.
  const auto* data = reinterpret_cast<const std::uint8_t*>(request.body.data());
  GameAnswer answer = game.Answer({data, request.body.size()});
  response.status = answer.status;
  if (answer.status != 200) {
    Console::LogWarning(answer.log);
    response.set_content("malformed game request", "text/plain");
    return;
  }
  Console::Log(answer.log);
  response.set_content(reinterpret_cast<const char*>(answer.data.data()), answer.data.size(),
                       "application/octet-stream");
}

}  // namespace

// An input that is not named leaves its default object in place; a named one that fails to load
// ends the creation, with the error text set by its loader.
std::unique_ptr<Server> Server::Create(const ServerOptions& options, std::string& error) {
  VersionRules rules;
  if (options.versionAnswer) {
    auto loaded = VersionRules::Load(*options.versionAnswer, error);
    if (!loaded) return nullptr;
    rules = std::move(*loaded);
  }
  ResourceHost resources;
  if (options.resources) {
    auto opened = ResourceHost::Open(*options.resources, error);
    if (!opened) return nullptr;
    resources = std::move(*opened);
  }
  return std::unique_ptr<Server>(new Server(options, std::move(rules), std::move(resources)));
}

// The callbacks set here and in AddRoutes capture this, so the object must keep its address; it
// cannot be copied and lives behind the pointer Create returns.
Server::Server(ServerOptions options, VersionRules rules, ResourceHost resources)
    : mOptions(std::move(options)),
      mRules(std::move(rules)),
      mResources(std::move(resources)),
      mHttp(std::make_unique<httplib::Server>()) {
  mGame.AddDemoHandlers();
  // The library turns down a larger body itself, before a route sees it.
  mHttp->set_payload_max_length(Framework::MessageLimits::kMaxMessageBytes);
  mHttp->set_keep_alive_timeout(kKeepAliveSeconds);
  // Small answers go out at once instead of waiting for the client's delayed acknowledgement;
  // enough threads and kept connections for an update's parallel transfers.
  mHttp->set_tcp_nodelay(true);
  mHttp->set_keep_alive_max_count(kKeptRequestsPerConnection);
  // The library takes ownership of the pool.
  mHttp->new_task_queue = [] { return new httplib::ThreadPool(kServerThreads); };
  // This callback replaces the library's default one, hence the explicit call to it. It runs while
  // Bind creates the socket and keeps the descriptor that the second listen call needs.
  mHttp->set_socket_options([this](socket_t socket) {
    httplib::default_socket_options(socket);
    mListenSocket = socket;
  });
  AddRoutes();
}

Server::~Server() {
  // A joinable thread must not reach its destructor, which would end the process.
  Stop();
}

void Server::AddRoutes() {
  mHttp->Get("/version", [this](const httplib::Request& request, httplib::Response& response) {
    // The address is built per request, since the port is not known when the routes are added.
    AnswerVersion(mRules, mResources, BaseUrl(), request, response);
  });
  mHttp->Get("/res/(.*)", [this](const httplib::Request& request, httplib::Response& response) {
    AnswerResource(mResources, request, response);
  });
  mHttp->Post("/game", [this](const httplib::Request& request, httplib::Response& response) {
    AnswerGame(mGame, request, response);
  });
  mHttp->set_exception_handler(
      [](const httplib::Request& request, httplib::Response& response, std::exception_ptr error) {
        std::string what = "unknown exception";
        try {
          // Rethrowing is the way to reach the text of an exception_ptr; anything not derived from
          // std::exception keeps the default text.
          std::rethrow_exception(error);
        } catch (const std::exception& caught) {
          what = caught.what();
        } catch (...) {
        }
        Console::LogError(request.method + " " + request.path + " failed: " + what);
        response.status = 500;
        response.set_content("internal error", "text/plain");
      });
}

bool Server::Bind(std::string& error) {
  // Checked before a socket is made, so a refused address is never opened, even briefly.
  if (!IsLoopback(mOptions.host) && !mOptions.allowNonLoopback) {
    error = "refusing to listen on " + mOptions.host + ": only loopback unless asked for";
    return false;
  }
  // With port 0 the library returns the port it picked, or a negative number on failure.
  const bool bound = mOptions.port == 0 ? (mPort = mHttp->bind_to_any_port(mOptions.host)) > 0
                                        : mHttp->bind_to_port(mOptions.host, mOptions.port);
  if (!bound) {
    error = "cannot listen on " + mOptions.host + ":" + std::to_string(mOptions.port);
    return false;
  }
  if (mOptions.port != 0) mPort = mOptions.port;
  // Listening again only lengthens the queue of the socket that is already listening.
  if (::listen(mListenSocket, kListenBacklog) != 0) {
    Console::LogWarning("cannot lengthen the queue of pending connections; bursts may wait");
  }
  if (!IsLoopback(mOptions.host)) {
    Console::LogWarning("listening on " + mOptions.host +
                        ": the game endpoint answers anybody who can reach this address");
  }
  return true;
}

std::string Server::BaseUrl() const {
  const bool ipv6 = mOptions.host.find(':') != std::string::npos;
  return "http://" + (ipv6 ? "[" + mOptions.host + "]" : mOptions.host) + ":" +
         std::to_string(mPort);
}

void Server::Listen() {
  mHttp->listen_after_bind();
}

void Server::Start() {
  mThread = std::thread([this] { Listen(); });
  const auto deadline = std::chrono::steady_clock::now() + kStartPatience;
  // The wait is bounded, so a listener that never comes up cannot hold the caller forever.
  while (!mHttp->is_running() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::yield();
  }
}

void Server::Stop() {
  mHttp->stop();
  // Stopping the library makes Listen return, which lets the join finish. A thread cannot join
  // itself, so a call from the serving thread skips it; after a first join, or when Listen was
  // used directly, there is nothing to join.
  if (mThread.joinable() && mThread.get_id() != std::this_thread::get_id()) mThread.join();
}

}  // namespace DevServer
