// 10 000 running actions on 1 000 agents, ten each, advanced for one frame: each agent's own
// action manager runs its Update pass from the application's per-frame registry, and each
// action moves its agent by speed (ActionMoveBySpeed). The peer is a plain loop over 10 000
// movers doing the same arithmetic on the same agents through the same virtual agent calls,
// each mover reached through a virtual call of its own; the movers live in a library of their
// own, as the actions do, so those calls stay calls. A steady frame must allocate nothing.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/deps/bench_actions_movers.h"
#include "bench/support/allocation_counter.h"
#include "bench/support/peer_compare.h"
#include "engine/loop/runtime.h"
#include "framework/action/action_manager.h"
#include "framework/action/action_move_by_speed.h"
#include "framework/action/i_transform_agent.h"
#include "framework/async/app_loop.h"

namespace {

constexpr int kAgents = 1'000;
constexpr int kActionsPerAgent = 10;

class Agent final : public Engine::Object, public Framework::ITransformAgent {
 public:
  glm::vec3 Position() const override { return mPosition; }
  void SetPosition(const glm::vec3& position) override { mPosition = position; }
  glm::quat Rotation() const override { return mRotation; }
  void SetRotation(const glm::quat& rotation) override { mRotation = rotation; }
  glm::vec3 Scale() const override { return glm::vec3(1.0f); }
  void SetScale(const glm::vec3&) override {}
  glm::vec3 Forward() const override { return mRotation * glm::vec3(0, 0, 1); }

 private:
  glm::vec3 mPosition{0.0f};
  glm::quat mRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

glm::vec3 Direction(int i) {
  return {static_cast<float>(i % 3), 0.0f, 1.0f};
}

std::vector<std::shared_ptr<Agent>> MakeAgents() {
  std::vector<std::shared_ptr<Agent>> agents;
  for (int i = 0; i < kAgents; ++i) agents.push_back(std::make_shared<Agent>());
  return agents;
}

}  // namespace

static void BM_ActionManagersFrame(benchmark::State& state) {
  Engine::Runtime runtime{1};
  runtime.Frame(0.016);
  Framework::AppLoop::Reset();
  auto agents = MakeAgents();
  std::vector<std::unique_ptr<Framework::ActionManager>> managers;
  for (int a = 0; a < kAgents; ++a) {
    auto manager = std::make_unique<Framework::ActionManager>();
    manager->Init();
    for (int i = 0; i < kActionsPerAgent; ++i) {
      auto move = manager->CreateAction<Framework::ActionMoveBySpeed>(agents[a]);
      auto args = move.GetArgs<Framework::ActionMoveBySpeed::Args>();
      args->Speed = 1.0f + static_cast<float>(i);
      args->Dir = Direction(i);
      move.Start();
    }
    managers.push_back(std::move(manager));
  }
  Framework::AppLoop::InvokeUpdates();  // the starts
  const auto before = Bench::AllocationCount();
  for (auto _ : state) {
    Framework::AppLoop::InvokeUpdates();
    benchmark::ClobberMemory();
  }
  state.counters["allocs/frame"] =
      benchmark::Counter(static_cast<double>(Bench::AllocationCount() - before) /
                         static_cast<double>(state.iterations()));
  benchmark::DoNotOptimize(agents.front()->Position());
  managers.clear();
  Framework::AppLoop::Reset();
}
BENCHMARK(BM_ActionManagersFrame)->Unit(benchmark::kMicrosecond);

static void BM_PlainVirtualMoves(benchmark::State& state) {
  Engine::Runtime runtime{1};
  runtime.Frame(0.016);
  auto agents = MakeAgents();
  std::vector<std::unique_ptr<Bench::Mover>> movers;
  for (int a = 0; a < kAgents; ++a) {
    for (int i = 0; i < kActionsPerAgent; ++i) {
      movers.push_back(
          Bench::MakeMoveBySpeed(agents[a].get(), 1.0f + static_cast<float>(i), Direction(i)));
    }
  }
  for (auto _ : state) {
    const float dt = static_cast<float>(runtime.GetTime().DeltaTime());
    for (const auto& mover : movers) mover->Advance(dt);
    benchmark::ClobberMemory();
  }
  benchmark::DoNotOptimize(agents.front()->Position());
}
BENCHMARK(BM_PlainVirtualMoves)->Unit(benchmark::kMicrosecond);

BENCH_PEER(BM_ActionManagersFrame, BM_PlainVirtualMoves, 1.5);

BENCH_PEER_MAIN()
