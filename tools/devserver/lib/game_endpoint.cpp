/*
 * Turns the bytes of one client envelope into the bytes of one server envelope and a text for the
 * log. Answer parses the request, looks up a handler by the body's pid, wraps what the handler
 * returns and encodes the reply. Input that does not parse or has no body ends early with status
 * 400, while a pid without a handler still gets a 200 reply. Answer reads the clock and the
 * handler map without a lock, so both must be settled before several threads call it.
 */
#include "tools/devserver/lib/game_endpoint.h"

#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/io/zero_copy_stream_impl_lite.h>

#include <chrono>
#include <memory>

#include "framework/net/message_limits.h"
#include "framework/net/message_parse_error.h"
#include "framework/net/message_wire.h"
#include "framework/net/msg_util.h"
#include "framework/net/nc_message.h"
#include "framework/net/ns_message.h"

namespace DevServer {

namespace {

using Framework::MessageWire;
using Framework::MsgUtil;

// Longer envelope texts are cut in the log: a body prints every byte.
constexpr std::size_t kLogTextLimit = 600;

std::int64_t UnixMilliseconds() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// The cut keeps the first 600 bytes and adds three dots, so a text of 1000 bytes becomes 603.
std::string Shortened(std::string text) {
  if (text.size() > kLogTextLimit) text = text.substr(0, kLogTextLimit) + "...";
  return text;
}

// Reads as NcMessage::MergeFrom does, but into parts made here rather than taken from the
// message pool.
void ReadClientEnvelope(std::span<const std::uint8_t> data, Msg::NcMessage& envelope) {
  // The limit is checked before the size is narrowed to int for the stream.
  if (data.size() > Framework::MessageLimits::kMaxMessageBytes) {
    throw Framework::MessageParseError(envelope.FullTypeName(),
                                       "input larger than the message size limit");
  }
  google::protobuf::io::CodedInputStream input(data.data(), static_cast<int>(data.size()));
  input.SetRecursionLimit(Framework::MessageLimits::kMaxNestingDepth);
  // A zero tag ends the loop, so a read that stops there at once leaves the envelope with neither
  // head nor body. Answer has to check for the body itself.
  while (const std::uint32_t tag = MessageWire::ReadTag(input, envelope)) {
    if (tag == MessageWire::LengthTag(1)) {
      // Made only at the first occurrence: a repeated field is read into the part already there
      // instead of replacing it.
      if (!envelope.Head()) envelope.SetHead(std::make_shared<Msg::PbHead>());
      MessageWire::ReadMessage(input, *envelope.Head(), envelope);
    } else if (tag == MessageWire::LengthTag(2)) {
      if (!envelope.Body()) envelope.SetBody(std::make_shared<Msg::PbBody>());
      MessageWire::ReadMessage(input, *envelope.Body(), envelope);
    } else {
      MessageWire::SkipField(input, tag, envelope);
    }
  }
}

Engine::Bytes Encode(const Msg::NsMessage& reply) {
  // The array stream cannot grow its buffer, so CalculateSize has to give exactly what WriteTo
  // writes.
  Engine::Bytes bytes(reply.CalculateSize());
  google::protobuf::io::ArrayOutputStream array(bytes.data(), static_cast<int>(bytes.size()));
  google::protobuf::io::CodedOutputStream output(&array);
  reply.WriteTo(output);
  return bytes;
}

}  // namespace

GameEndpoint::GameEndpoint() : mClock(&UnixMilliseconds) {}

void GameEndpoint::SetClock(Clock clock) {
  // Now calls mClock without a check, and calling an empty std::function throws, hence the
  // fallback.
  mClock = clock ? std::move(clock) : Clock(&UnixMilliseconds);
}

void GameEndpoint::Register(std::int32_t pid, Handler handler) {
  mHandlers[pid] = std::move(handler);
}

void GameEndpoint::AddDemoHandlers() {
  Register(MsgUtil::MsgId("EchoRequest"), [](const Engine::Bytes& body) {
    return std::vector<ReplyBody>{{MsgUtil::MsgId("EchoResponse"), body}};
  });
  // The handler keeps this pointer, so the endpoint must stay at its address while registered. Now
  // runs at request time, so a clock set after registration still counts.
  Register(MsgUtil::MsgId("ServerClockRequest"), [this](const Engine::Bytes&) {
    const std::string clock = std::to_string(Now());
    return std::vector<ReplyBody>{
        {MsgUtil::MsgId("ServerClockResponse"), Engine::Bytes(clock.begin(), clock.end())}};
  });
}

GameAnswer GameEndpoint::Answer(std::span<const std::uint8_t> request) const {
  GameAnswer answer;
  Msg::NcMessage envelope;
  // Only the parsing is guarded. An exception from a handler leaves Answer and is the caller's to
  // deal with.
  try {
    ReadClientEnvelope(request, envelope);
  } catch (const Framework::MessageParseError& error) {
    answer.status = 400;
    answer.log =
        "malformed game request (" + std::to_string(request.size()) + " bytes): " + error.what();
    return answer;
  }
  if (!envelope.Body()) {
    answer.status = 400;
    answer.log = "game request without a body: " + Shortened(envelope.ToString());
    return answer;
  }
  Msg::NsMessage reply;
  reply.SetServerTime(Now());
  if (envelope.Head()) reply.SetClientTime(envelope.Head()->ClientTime());
  const auto handler = mHandlers.find(envelope.Body()->Pid());
  std::string note;
  if (handler == mHandlers.end()) {
    note = " (no handler for pid " + std::to_string(envelope.Body()->Pid()) + ")";
  } else {
    // The bodies go into the reply in the order the handler returned them, and an empty vector
    // gives a reply without bodies.
    for (ReplyBody& made : handler->second(envelope.Body()->Body())) {
      auto body = std::make_shared<Msg::PbBody>();
      body->SetPid(made.pid);
      body->SetBody(std::move(made.body));
      reply.AddBody(std::move(body));
    }
  }
  answer.data = Encode(reply);
  answer.log =
      "game " + Shortened(envelope.ToString()) + " -> " + Shortened(reply.ToString()) + note;
  return answer;
}

}  // namespace DevServer
