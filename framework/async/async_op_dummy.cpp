/*
 * Builds a group operation whose progress is averaged over its dependency handles and which
 * completes itself, with a null result, as soon as it is allowed to execute.
 */
#include "framework/async/async_op_dummy.h"

ENGINE_REGISTER(Framework::AsyncOpDummy, "Framework.AsyncOpDummy", Framework,
                .Base<Framework::AsyncOpBase>())

namespace Framework {

std::shared_ptr<AsyncOpDummy> AsyncOpDummy::Create() {
  auto op = std::make_shared<AsyncOpDummy>();
  op->Init();
  return op;
}

float AsyncOpDummy::Progress() const {
  const auto& dependencies = Dependencies();
  if (dependencies.empty()) return Done() ? 1.0f : 0.0f;
  float sum = 0.0f;
  for (const AsyncOpRef& dependency : dependencies) sum += dependency.Progress();
  // Handles at 0.5, 1 and empty give 1.5 / 3 = 0.5.
  return sum / static_cast<float>(dependencies.size());
}

bool AsyncOpDummy::OnExecute() {
  Complete(nullptr, true);
  return true;
}

}  // namespace Framework
