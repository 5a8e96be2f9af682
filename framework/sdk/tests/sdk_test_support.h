#pragma once
// What the agent tests share: the console lines, a clock driven by hand, a scripted ad agent
// (a game-side class, as a game's own agent would be) and a frame loop with the simulated
// services for the tests that play the real agents.

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/console.h"
#include "engine/loop/runtime.h"
#include "framework/sdk/ad_agent.h"
#include "framework/sdk/sdk_clock.h"
#include "framework/sdk/service_simulator.h"

namespace SdkTest {

// An ad agent whose service answers as the test says.
class ScriptedAdAgent final : public Framework::Sdk::AdAgent {
  ENGINE_OBJECT(ScriptedAdAgent)

 public:
  bool initResult = true;
  bool loadResult = true;
  bool showResult = true;
  int loads = 0;
  int shows = 0;
  std::string lastPlacement;

 protected:
  bool InitImpl() override { return initResult; }
  void DestroyImpl() override {}
  void SetUserIdImpl(const std::string&) override {}
  bool LoadRewardAdImpl() override {
    ++loads;
    return loadResult;
  }
  bool ShowRewardAdImpl(const std::string& placement) override {
    ++shows;
    lastPlacement = placement;
    return showResult;
  }
};

// Console lines, and the agents' clock held still until a test moves it.
class SdkFixture {
 public:
  SdkFixture();
  ~SdkFixture();
  SdkFixture(const SdkFixture&) = delete;
  SdkFixture& operator=(const SdkFixture&) = delete;

  bool Logged(std::string_view fragment) const { return mLines->Contains(fragment); }
  std::vector<std::string> LinesWith(std::string_view fragment) const;
  void Advance(std::chrono::milliseconds by) { mNow += by; }

 private:
  std::shared_ptr<Engine::CaptureSink> mLines = std::make_shared<Engine::CaptureSink>();
  std::chrono::system_clock::time_point mNow = std::chrono::system_clock::now();
  Framework::Sdk::SdkClock::Source mPreviousClock;
};

// A frame loop with the simulated services; each frame runs `onFrame` after the simulator.
class SimulatedDevice {
 public:
  explicit SimulatedDevice(Framework::Sdk::ServiceProfile profile = {});
  ~SimulatedDevice();

  Framework::Sdk::ServiceSimulator& Services() { return *mServices; }
  Framework::Sdk::SdkCallRecord& Record() { return mServices->Record(); }
  // Runs `frames` frames of 1/30 s, calling `each` after the simulator in every one.
  void Frames(int frames, const std::function<void()>& each = {});

 private:
  std::unique_ptr<Engine::Runtime> mRuntime;
  std::shared_ptr<Framework::Sdk::ServiceSimulator> mServices;
};

}  // namespace SdkTest
