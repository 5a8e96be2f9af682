// Encoding and decoding a server envelope of 16 bodies of 64 bytes: the hand-written Msg
// classes against protoc's generated classes of the same schema. Both decode into a message
// that is reused, as a reply envelope is; both encode into a fresh byte array each time.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>

#include "bench/support/allocation_counter.h"
#include "bench/support/peer_compare.h"
#include "envelope.pb.h"
#include "framework/net/net.h"

using Framework::MsgHelper;

namespace {

// Sixteen bodies of 64 bytes make 1024 bytes of payload, before ids, times and field headers.
constexpr int kBodies = 16;
constexpr std::size_t kBodyBytes = 64;
constexpr std::int64_t kClientTime = 1700000000123;
constexpr std::int64_t kServerTime = 1700000000456;

// Ids as the CRC-32 of names gives them: about half negative.
std::int32_t Pid(int index) {
  return Framework::MsgUtil::MsgId("Reply" + std::to_string(index));
}

// Body i holds 64 bytes of value i, so body 3 is 64 times the byte 3. PeerEnvelope fills in the
// same ids, times and bytes; a change to one must be made in the other, or the two sides no longer
// encode equal content.
std::shared_ptr<Msg::NsMessage> OurEnvelope() {
  auto message = MsgHelper::Acquire<Msg::NsMessage>();
  message->SetClientTime(kClientTime);
  message->SetServerTime(kServerTime);
  for (int i = 0; i < kBodies; ++i) {
    auto body = MsgHelper::Acquire<Msg::PbBody>();
    body->SetPid(Pid(i));
    body->SetBody(Engine::Bytes(kBodyBytes, static_cast<std::uint8_t>(i)));
    message->AddBody(std::move(body));
  }
  return message;
}

peer::NsMessage PeerEnvelope() {
  peer::NsMessage message;
  message.set_clienttime(kClientTime);
  message.set_servertime(kServerTime);
  for (int i = 0; i < kBodies; ++i) {
    peer::PbBody* body = message.add_bodies();
    body->set_pid(Pid(i));
    body->set_body(std::string(kBodyBytes, static_cast<char>(i)));
  }
  return message;
}

// Gives the average per iteration: 2000 allocations over 1000 iterations show as 2. The caller has
// to read the starting count after its setup and right before the loop, or the setup is averaged
// in as well.
void CountAllocations(benchmark::State& state, std::uint64_t before) {
  state.counters["allocs/op"] =
      benchmark::Counter(static_cast<double>(Bench::AllocationCount() - before) /
                         static_cast<double>(state.iterations()));
}

}  // namespace

static void BM_EnvelopeEncode(benchmark::State& state) {
  const auto message = OurEnvelope();
  // The message is already built here, so only what serializing allocates is counted.
  const auto before = Bench::AllocationCount();
  for (auto _ : state) {
    Engine::Bytes bytes = MsgHelper::Serialize(*message);
    benchmark::DoNotOptimize(bytes.data());
  }
  CountAllocations(state, before);
}
BENCHMARK(BM_EnvelopeEncode);

static void BM_PeerEncode(benchmark::State& state) {
  const peer::NsMessage message = PeerEnvelope();
  const auto before = Bench::AllocationCount();
  for (auto _ : state) {
    std::string bytes = message.SerializeAsString();
    benchmark::DoNotOptimize(bytes.data());
  }
  CountAllocations(state, before);
}
BENCHMARK(BM_PeerEncode);

static void BM_EnvelopeDecode(benchmark::State& state) {
  // The temporary envelope lives until the end of this statement, long enough for Serialize to
  // read it. The loop then works from the bytes alone.
  const Engine::Bytes bytes = MsgHelper::Serialize(*OurEnvelope());
  const auto message = MsgHelper::Acquire<Msg::NsMessage>();
  const auto before = Bench::AllocationCount();
  for (auto _ : state) {
    // The same message takes the bytes again in each iteration, so after the first round its
    // storage can be reused.
    message->MergeFromBytes(bytes);
    benchmark::DoNotOptimize(message->Bodies().data());
  }
  CountAllocations(state, before);
  // Checked once after the loop, outside the timing. It also covers the reuse: if decoding added
  // to the old bodies instead of replacing them, two iterations would already leave 32 instead of
  // 16.
  if (message->Bodies().size() != kBodies) state.SkipWithError("wrong decoding");
}
BENCHMARK(BM_EnvelopeDecode);

static void BM_PeerDecode(benchmark::State& state) {
  const std::string bytes = PeerEnvelope().SerializeAsString();
  peer::NsMessage message;
  const auto before = Bench::AllocationCount();
  for (auto _ : state) {
    // ParseFromArray clears the message before it reads, so the bodies do not pile up over the
    // iterations. It takes the size as an int, hence the cast.
    message.ParseFromArray(bytes.data(), static_cast<int>(bytes.size()));
    benchmark::DoNotOptimize(message.bodies().data());
  }
  CountAllocations(state, before);
  if (message.bodies_size() != kBodies) state.SkipWithError("wrong decoding");
}
BENCHMARK(BM_PeerDecode);

// A ratio below 1 asks for more than a tie: encoding must take at least 5 percent less time than
// the generated classes, while decoding may take just as long.
BENCH_PEER(BM_EnvelopeEncode, BM_PeerEncode, 0.95);
BENCH_PEER(BM_EnvelopeDecode, BM_PeerDecode, 1.0);
BENCH_PEER_MAIN()
