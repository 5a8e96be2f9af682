/*
 * Gives the agent tests their surroundings: captured console lines, a clock they control and a
 * frame loop with simulated services. The fixture installs its sink and clock source on
 * construction and puts the former state back on destruction, so it must outlive the code that
 * reads the clock. The scripted agent is registered by name, which lets it be created like a real
 * one.
 */
#include "sdk_test_support.h"

#include "framework/sdk/sdk_clock.h"

ENGINE_REGISTER(SdkTest::ScriptedAdAgent, "Game.ScriptedAdAgent", Game,
                .Base<Framework::Sdk::AdAgent>())

namespace SdkTest {

SdkFixture::SdkFixture() {
  Engine::Console::AddSink(mLines);
  mPreviousClock = Framework::Sdk::SdkClock::SetSource([this] { return mNow; });
}

SdkFixture::~SdkFixture() {
  Framework::Sdk::SdkClock::SetSource(std::move(mPreviousClock));
  Engine::Console::RemoveSink(mLines);
}

std::vector<std::string> SdkFixture::LinesWith(std::string_view fragment) const {
  std::vector<std::string> found;
  for (const Engine::CaptureSink::Line& line : mLines->Lines()) {
    if (line.text.find(fragment) != std::string::npos) found.push_back(line.text);
  }
  return found;
}

SimulatedDevice::SimulatedDevice(Framework::Sdk::ServiceProfile profile)
    : mRuntime(std::make_unique<Engine::Runtime>(1)),
      mServices(Framework::Sdk::ServiceSimulator::Create(*mRuntime, std::move(profile))) {}

// The services were created on the runtime, so they are released before it.
SimulatedDevice::~SimulatedDevice() {
  mServices.reset();
  mRuntime.reset();
}

void SimulatedDevice::Frames(int frames, const std::function<void()>& each) {
  for (int i = 0; i < frames; ++i) {
    mRuntime->Frame(1.0 / 30);
    if (each) each();
  }
}

}  // namespace SdkTest
