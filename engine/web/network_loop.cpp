#include "engine/web/detail/network_loop.h"

#include <new>

namespace Engine {

namespace {

// The longest the thread sleeps with nothing to do; curl shortens it to its own next timer,
// and a new command wakes it at once.
constexpr int kIdleWaitMs = 1000;

// Transfers beyond this many to one host wait inside curl for a free connection instead of
// opening more; over HTTP/2 they share fewer connections still. A hot update fetches all its
// files from one host with 16 transfers at once, so the cap must not be lower than that.
constexpr long kMaxConnectionsPerHost = 16;

void InitCurlOnce() {
  [[maybe_unused]] static const CURLcode sInit = curl_global_init(CURL_GLOBAL_DEFAULT);
}

}  // namespace

NetworkLoop::NetworkLoop() {
  InitCurlOnce();
  mMulti = curl_multi_init();
  if (mMulti == nullptr) throw std::bad_alloc();
  curl_multi_setopt(mMulti, CURLMOPT_MAX_HOST_CONNECTIONS, kMaxConnectionsPerHost);
  mThread = std::thread([this] { Run(); });
}

NetworkLoop::~NetworkLoop() {
  {
    std::lock_guard lock(mMutex);
    mStopping = true;
  }
  curl_multi_wakeup(mMulti);
  mThread.join();
  curl_multi_cleanup(mMulti);
}

void NetworkLoop::Start(std::shared_ptr<Transfer> transfer, Done onDone) {
  Push({std::move(transfer), std::move(onDone)});
}

void NetworkLoop::Cancel(std::shared_ptr<Transfer> transfer) {
  Push({std::move(transfer), {}});
}

void NetworkLoop::Push(Command command) {
  {
    std::lock_guard lock(mMutex);
    mCommands.push_back(std::move(command));
  }
  curl_multi_wakeup(mMulti);
}

void NetworkLoop::Run() {
  std::vector<Command> commands;
  for (;;) {
    {
      std::lock_guard lock(mMutex);
      commands.swap(mCommands);
      if (mStopping) break;
    }
    Apply(commands);
    int running = 0;
    curl_multi_perform(mMulti, &running);
    CollectFinished();
    curl_multi_poll(mMulti, nullptr, 0, kIdleWaitMs, nullptr);
  }
  AbortAll(commands);
}

// In arrival order, so that a cancel right after its start finds the transfer running.
void NetworkLoop::Apply(std::vector<Command>& commands) {
  for (Command& command : commands) {
    if (command.onDone) {
      Launch(std::move(command));
    } else {
      Remove(*command.transfer);
    }
  }
  commands.clear();
}

void NetworkLoop::Launch(Command command) {
  CURL* easy = command.transfer->Open();
  if (easy == nullptr) {
    command.onDone(std::move(command.transfer));
    return;
  }
  if (curl_multi_add_handle(mMulti, easy) != CURLM_OK) {
    command.transfer->Finish(CURLE_FAILED_INIT);
    command.onDone(std::move(command.transfer));
    return;
  }
  mRunning.emplace(easy, std::move(command));
}

void NetworkLoop::Remove(const Transfer& transfer) {
  CURL* easy = transfer.Handle();
  const auto it = easy != nullptr ? mRunning.find(easy) : mRunning.end();
  if (it == mRunning.end()) return;  // it ended before the cancel arrived
  curl_multi_remove_handle(mMulti, easy);
  it->second.transfer->Close();
  mRunning.erase(it);
}

void NetworkLoop::CollectFinished() {
  int left = 0;
  while (CURLMsg* message = curl_multi_info_read(mMulti, &left)) {
    if (message->msg != CURLMSG_DONE) continue;
    CURL* easy = message->easy_handle;
    const CURLcode code = message->data.result;
    const auto it = mRunning.find(easy);
    if (it == mRunning.end()) continue;
    Command command = std::move(it->second);
    mRunning.erase(it);
    curl_multi_remove_handle(mMulti, easy);
    command.transfer->Finish(code);
    command.onDone(std::move(command.transfer));
  }
}

void NetworkLoop::AbortAll(std::vector<Command>& unapplied) {
  for (auto& [easy, command] : mRunning) {
    curl_multi_remove_handle(mMulti, easy);
    command.transfer->Abort();
    command.onDone(std::move(command.transfer));
  }
  mRunning.clear();
  for (Command& command : unapplied) {
    if (!command.onDone) continue;
    command.transfer->Abort();
    command.onDone(std::move(command.transfer));
  }
}

}  // namespace Engine
