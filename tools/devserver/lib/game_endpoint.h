#pragma once
// The game endpoint of the development server: one client envelope in, one server envelope
// out. The request's body goes to the handler registered for its protocol id; the reply
// carries the server clock and whatever bodies the handler returns. An id without a handler
// is logged and answered with no bodies; a body that is no client envelope is answered 400.
//
//   endpoint.Register(MsgUtil::MsgId("LoginRequest"), [](const Engine::Bytes& body) {
//     return std::vector<ReplyBody>{{MsgUtil::MsgId("LoginReply"), Encode(...)}};
//   });
//
// Answer runs on the server's threads at once: handlers must be safe for that, and are all
// registered before the server starts. Envelopes are made here without the message pool,
// which belongs to the shell's main thread.

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/value.h"

namespace DevServer {

struct ReplyBody {
  std::int32_t pid = 0;
  Engine::Bytes body;
};

struct GameAnswer {
  int status = 200;
  Engine::Bytes data;  // the encoded server envelope when the status is 200
  std::string log;     // the exchange in readable form, the signature masked
};

class GameEndpoint {
 public:
  using Handler = std::function<std::vector<ReplyBody>(const Engine::Bytes& body)>;
  using Clock = std::function<std::int64_t()>;

  GameEndpoint();

  // The server time in milliseconds: Unix time unless replaced (before the server starts);
  // an empty clock puts Unix time back.
  void SetClock(Clock clock);

  // Replaces any handler of the id.
  void Register(std::int32_t pid, Handler handler);
  // "EchoRequest" answered by "EchoResponse" with the same bytes, and "ServerClockRequest" by
  // "ServerClockResponse" with the server clock as decimal text.
  void AddDemoHandlers();

  GameAnswer Answer(std::span<const std::uint8_t> request) const;

  std::int64_t Now() const { return mClock(); }

 private:
  Clock mClock;
  std::unordered_map<std::int32_t, Handler> mHandlers;
};

}  // namespace DevServer
