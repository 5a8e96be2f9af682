#pragma once
// A test operation whose behaviour each test sets: how OnExecute answers, what it finishes with
// and what it reports; it counts its hook calls and can write them to a shared journal.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/async/async_op_base.h"

namespace AsyncTests {

class ProbeOp : public Framework::AsyncOpBase {
  ENGINE_OBJECT(ProbeOp)

 public:
  enum class OnStart { Succeed, Fail, KeepRunning, Refuse };
  using Journal = std::vector<std::string>;

  static std::shared_ptr<ProbeOp> Create(std::string name = "", OnStart onStart = OnStart::Succeed,
                                         Journal* journal = nullptr);

  std::string Desc() const override { return name; }
  float Progress() const override { return progress; }

  std::string name;
  OnStart onStart = OnStart::Succeed;
  Engine::Value value;  // the result it finishes with
  float progress = 0.0f;
  Journal* journal = nullptr;       // receives "execute <name>" and "destroy <name>"
  std::function<void()> onDestroy;  // runs inside OnDestroy
  int initCalls = 0;
  int executeCalls = 0;
  int destroyCalls = 0;

 protected:
  void OnInit() override { ++initCalls; }
  void OnDestroy() override;
  bool OnExecute() override;
};

}  // namespace AsyncTests
