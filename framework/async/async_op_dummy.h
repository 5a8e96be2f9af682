#pragma once
// An operation without work of its own: it groups other operations (added with AddDependent or
// AddSubOp) and succeeds with a null result once all of them have succeeded.

#include <memory>
#include <string>

#include "framework/async/async_op_base.h"

namespace Framework {

class AsyncOpDummy : public AsyncOpBase {
  ENGINE_OBJECT(AsyncOpDummy)

 public:
  static std::shared_ptr<AsyncOpDummy> Create();

  AsyncOpDummy() = default;

  std::string Desc() const override { return "Dummy"; }
  // The mean over the dependency handles (an empty handle counts 0). Without dependencies: 1
  // once done, else 0.
  float Progress() const override;

 protected:
  void OnInit() override {}
  void OnDestroy() override {}
  bool OnExecute() override;
};

}  // namespace Framework
