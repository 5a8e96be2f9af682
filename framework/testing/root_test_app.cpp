#include "framework/testing/root_test_app.h"

#include "framework/app/app_entry.h"
#include "framework/app/common_alert.h"

namespace Framework::Testing {

namespace {

void ResetRoot() {
  AppEntry::Reset();
  CommonAlert::Instance.reset();
}

}  // namespace

TestAppOptions RootTestApp::Defaults() {
  TestAppOptions options;
  options.loop = FrameLoop::Root;
  options.supportLanguages = {14};
  options.services = true;
  return options;
}

RootTestApp::RootTestApp(TestAppOptions options) : TestApp(std::move(options)) {
  ResetRoot();
}

RootTestApp::~RootTestApp() {
  ResetRoot();
}

void RootTestApp::ResetFramework() {
  ResetRoot();
  TestApp::ResetFramework();
}

void RootTestApp::StepLoop() {
  if (Loop() != FrameLoop::Root) return TestApp::StepLoop();
  AppEntry::Update();
  AppEntry::LateUpdate();
}

}  // namespace Framework::Testing
