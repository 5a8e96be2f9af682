#pragma once
// The application root's tests: a TestApp whose root reads the version from the package, with
// the outside services simulated, and whose frame is the runtime's frame followed by the root's
// Update and LateUpdate, as the boot component forwards them. The root is put back to its first
// state with the rest of the framework.
//
//   Framework::Testing::RootTestApp app;
//   app.WriteStandardPackage();
//   app.Launch();
//   ASSERT_TRUE(Framework::AppEntry::Startup());

#include "framework/testing/test_app.h"

namespace Framework::Testing {

class RootTestApp : public TestApp {
 public:
  static TestAppOptions Defaults();

  explicit RootTestApp(TestAppOptions options = Defaults());
  ~RootTestApp() override;

  // Version 1.0.3 code 12, an app configuration, the settings asset and a string table.
  void WriteStandardPackage();

  // Every manager of the framework, the root's included, back to its state at process start.
  static void ResetFramework();

 protected:
  void StepLoop() override;
};

}  // namespace Framework::Testing
