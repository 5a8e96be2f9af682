#pragma once
// The development server that a game developer runs beside the shell, on cpp-httplib:
//
//   GET  /version?p=<json>  the version query, answered from the version rules
//   GET  /res/<path>        files of the resource-host folder
//   POST /game              one client envelope, answered with one server envelope
//
// It listens on loopback unless its options allow another address. Every exchange is logged
// on the console in readable form; bad requests are answered 400 and logged, never fatal.
//
//   auto server = DevServer::Server::Create(options, error);
//   if (server && server->Bind(error)) server->Start();  // or Listen() to block

#include <memory>
#include <string>
#include <thread>

#include "tools/devserver/lib/game_endpoint.h"
#include "tools/devserver/lib/resource_host.h"
#include "tools/devserver/lib/server_options.h"
#include "tools/devserver/lib/version_rules.h"

namespace httplib {
class Server;
}

namespace DevServer {

class Server {
 public:
  // Reads the version rules and opens the resource folder the options name; null, with
  // `error` naming the file or folder, when one cannot be used.
  static std::unique_ptr<Server> Create(const ServerOptions& options, std::string& error);
  ~Server();
  Server(const Server&) = delete;
  Server& operator=(const Server&) = delete;

  // Register game handlers here before the server starts; the demo handlers are there.
  GameEndpoint& Game() { return mGame; }

  // Binds the host and port of the options (port 0 picks a free one). False, with `error`,
  // for an address outside loopback that the options do not allow, or one that cannot be
  // bound.
  bool Bind(std::string& error);
  int Port() const { return mPort; }
  // "http://127.0.0.1:8080"
  std::string BaseUrl() const;

  // Serves on the calling thread until Stop.
  void Listen();
  // Serves on a thread of its own; returns once requests are being accepted.
  void Start();
  // Safe from any thread, and more than once.
  void Stop();

 private:
  Server(ServerOptions options, VersionRules rules, ResourceHost resources);
  void AddRoutes();

  ServerOptions mOptions;
  VersionRules mRules;
  ResourceHost mResources;
  GameEndpoint mGame;
  std::unique_ptr<httplib::Server> mHttp;
  int mPort = 0;
  int mListenSocket = -1;  // the socket Bind made, while the library owns it
  std::thread mThread;
};

}  // namespace DevServer
