#pragma once
// The network thread (internal to the module): one curl multi handle runs every transfer. Other
// threads hand it commands under a lock and wake it from curl_multi_poll; the multi handle, the
// easy handles and the table of running transfers belong to the network thread alone.

#include <curl/curl.h>

#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/web/detail/transfer.h"

namespace Engine {

class NetworkLoop {
 public:
  // Runs on the network thread once the transfer has ended, with its outcome recorded.
  using Done = std::function<void(std::shared_ptr<Transfer>)>;

  NetworkLoop();
  ~NetworkLoop();  // ends every transfer as aborted, calling their Done, and joins
  NetworkLoop(const NetworkLoop&) = delete;
  NetworkLoop& operator=(const NetworkLoop&) = delete;

  // Both are safe from any thread. A cancelled transfer ends without calling its Done.
  void Start(std::shared_ptr<Transfer> transfer, Done onDone);
  void Cancel(std::shared_ptr<Transfer> transfer);

 private:
  struct Command {
    std::shared_ptr<Transfer> transfer;
    Done onDone;  // empty for a cancel
  };

  void Push(Command command);
  void Run();
  void Apply(std::vector<Command>& commands);
  void Launch(Command command);
  void Remove(const Transfer& transfer);
  void CollectFinished();
  void AbortAll(std::vector<Command>& unapplied);

  std::mutex mMutex;
  std::vector<Command> mCommands;
  bool mStopping = false;
  CURLM* mMulti = nullptr;
  std::unordered_map<CURL*, Command> mRunning;
  std::thread mThread;
};

}  // namespace Engine
