// Calls across the script boundary against the raw Lua C API doing the same work in the same
// state: a bound static method called from Lua against a plain lua_CFunction, and a Lua callback
// invoked through an Engine::Delegate against a bare lua_pcall.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <lua.hpp>

#include "bench/support/allocation_counter.h"
#include "bench/support/peer_compare.h"
#include "engine/core/type_builder.h"
#include "engine/script/script_domain.h"

namespace {

// Compile prints this count into the loop sources and BM_BoundStaticFromLua divides by it, so
// "allocs/call" stays per call if it changes.
constexpr int kCallsPerRun = 1000;

struct Arithmetic {
  ENGINE_TYPE(Arithmetic)

 public:
  static std::int64_t Add(std::int64_t a, std::int64_t b) { return a + b; }
};

// Follows the lua_CFunction convention: arguments sit at stack slots 1 and 2, luaL_checkinteger
// raises a Lua error for a value that is not an integer, and the returned 1 tells Lua how many
// results were pushed.
int RawAdd(lua_State* state) {
  lua_Integer a = luaL_checkinteger(state, 1);
  lua_Integer b = luaL_checkinteger(state, 2);
  lua_pushinteger(state, a + b);
  return 1;
}

// The domain with Bench.Arithmetic.Add bound and Bench.Raw.Add registered by hand, and two Lua
// loops of kCallsPerRun calls that differ only in the table they call through.
class Fixture {
 public:
  // Install runs before the hand-made registration because "Bench" must already be a table when
  // "Raw" is set in it.
  Fixture() {
    Engine::Script::Bindings bindings;
    bindings.Class<Arithmetic>().StaticMethod("Add", &Arithmetic::Add);
    mDomain.Install(bindings);
    mDomain.RegisterFunctionDelegate<std::int64_t, std::int64_t>();
    lua_State* state = State();
    lua_getglobal(state, "Bench");
    lua_newtable(state);
    lua_pushcfunction(state, &RawAdd);
    // Pops the function into the new table. The next call pops that table into Bench, which leaves
    // only Bench for the final pop.
    lua_setfield(state, -2, "Add");
    lua_setfield(state, -2, "Raw");
    lua_pop(state, 1);
    mBoundLoop =
        Compile("local s = 0 for i = 1, %d do s = Bench.Arithmetic.Add(s, i) end return s");
    mRawLoop = Compile("local s = 0 for i = 1, %d do s = Bench.Raw.Add(s, i) end return s");
    mCallback = Compile("return function(x) return x + 1 end", true);
  }

  lua_State* State() const { return mDomain.State(); }

  // Runs a loop and returns its result.
  std::int64_t Run(int loop) const {
    // Pushes the compiled chunk, calls it for one result and pops that again, so the stack keeps
    // its height however often a loop runs. With 1000 calls the result is 1 + 2 + ... + 1000 =
    // 500500.
    lua_rawgeti(State(), LUA_REGISTRYINDEX, loop);
    lua_call(State(), 0, 1);
    std::int64_t result = lua_tointeger(State(), -1);
    lua_pop(State(), 1);
    return result;
  }

  int BoundLoop() const { return mBoundLoop; }
  int RawLoop() const { return mRawLoop; }
  int Callback() const { return mCallback; }

  Engine::Delegate<std::int64_t(std::int64_t)> CallbackDelegate() const {
    lua_rawgeti(State(), LUA_REGISTRYINDEX, mCallback);
    auto delegate =
        Engine::Script::Stack<Engine::Delegate<std::int64_t(std::int64_t)>>::Check(State(), -1);
    lua_pop(State(), 1);
    return delegate;
  }

 private:
  // Stores a chunk in the registry and returns its reference. With `evaluate` the chunk is run
  // first and its result is stored instead, so mCallback refers to the inner function and not to
  // the code that returns it. A format without %d ignores the count. Sources must fit in 255
  // characters, since snprintf cuts off the rest.
  int Compile(const char* format, bool evaluate = false) {
    char code[256];
    std::snprintf(code, sizeof code, format, kCallsPerRun);
    luaL_loadstring(State(), code);
    if (evaluate) lua_call(State(), 0, 1);
    return luaL_ref(State(), LUA_REGISTRYINDEX);
  }

  Engine::Script::ScriptDomain mDomain;
  int mBoundLoop = LUA_NOREF;
  int mRawLoop = LUA_NOREF;
  int mCallback = LUA_NOREF;
};

// Built on the first call, from a running benchmark and not during static initialization. The
// benchmarks then share one Lua state.
Fixture& Shared() {
  static Fixture sFixture;
  return sFixture;
}

// Divides the allocations since `before` by the calls made: 10 iterations of 1000 calls with 20000
// allocations give 2 per call.
void CountAllocations(benchmark::State& state, std::uint64_t before, double callsPerIteration) {
  double calls = static_cast<double>(state.iterations()) * callsPerIteration;
  state.counters["allocs/call"] =
      benchmark::Counter(static_cast<double>(Bench::AllocationCount() - before) / calls);
}

}  // namespace

ENGINE_REGISTER(Arithmetic, "Bench.Arithmetic", Game, .AsStatic())

static void BM_BoundStaticFromLua(benchmark::State& state) {
  const Fixture& fixture = Shared();
  // Read after Shared(), so that building the fixture is not counted.
  auto before = Bench::AllocationCount();
  for (auto _ : state) benchmark::DoNotOptimize(fixture.Run(fixture.BoundLoop()));
  CountAllocations(state, before, kCallsPerRun);
}
BENCHMARK(BM_BoundStaticFromLua);

static void BM_RawCFunctionFromLua(benchmark::State& state) {
  const Fixture& fixture = Shared();
  for (auto _ : state) benchmark::DoNotOptimize(fixture.Run(fixture.RawLoop()));
}
BENCHMARK(BM_RawCFunctionFromLua);

static void BM_DelegateToLua(benchmark::State& state) {
  auto callback = Shared().CallbackDelegate();
  std::int64_t value = 0;
  auto before = Bench::AllocationCount();
  for (auto _ : state) {
    // Each result is the next argument, as in the raw version, so the calls form a chain.
    value = callback(value);
    benchmark::DoNotOptimize(value);
  }
  CountAllocations(state, before, 1);
}
BENCHMARK(BM_DelegateToLua);

static void BM_RawPcallToLua(benchmark::State& state) {
  const Fixture& fixture = Shared();
  lua_State* lua = fixture.State();
  std::int64_t value = 0;
  for (auto _ : state) {
    // lua_pcall consumes the function and its argument and leaves one value, a result or an error
    // message, so a single pop balances each iteration.
    lua_rawgeti(lua, LUA_REGISTRYINDEX, fixture.Callback());
    lua_pushinteger(lua, value);
    if (lua_pcall(lua, 1, 1, 0) != LUA_OK) state.SkipWithError("callback failed");
    value = lua_tointeger(lua, -1);
    lua_pop(lua, 1);
    benchmark::DoNotOptimize(value);
  }
}
BENCHMARK(BM_RawPcallToLua);

BENCH_PEER(BM_BoundStaticFromLua, BM_RawCFunctionFromLua, 1.3);
BENCH_PEER(BM_DelegateToLua, BM_RawPcallToLua, 1.3);
BENCH_PEER_MAIN()
