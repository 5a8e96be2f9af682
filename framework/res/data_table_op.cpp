/*
 * Loads a group of text files and hands each text to the parser at the same index. OnExecute
 * checks that files and parsers pair up and starts one grouped load; its callback runs the
 * parsers, while Update polls for a failed load. mRefAssets holds the group until OnDestroy
 * releases it.
 */
#include "framework/res/data_table_op.h"

#include <exception>

#include "engine/assets/text_asset.h"
#include "engine/core/console.h"
#include "framework/async/app_loop.h"
#include "framework/res/load_res_args.h"
#include "framework/res/res_manager.h"

ENGINE_REGISTER(Framework::DataTableOp, "Framework.DataTableOp", Framework,
                .Base<Framework::AsyncOpBase>())

namespace Framework {

AsyncOpRef DataTableOp::Load(Files files, Parsers parsers, AsyncOpCallback onComplete) {
  auto op = Create();
  op->SetArgs(std::move(files), std::move(parsers));
  return AppLoop::ExecuteAsyncOp(std::move(op), std::move(onComplete));
}

std::shared_ptr<DataTableOp> DataTableOp::Create() {
  auto op = std::make_shared<DataTableOp>();
  op->Init();
  return op;
}

void DataTableOp::SetArgs(Files files, Parsers parsers) {
  mFiles = std::move(files);
  mParsers = std::move(parsers);
}

bool DataTableOp::Update() {
  // Only a running operation is failed here, so one that has already ended is not completed again.
  if (Executing() && mRefAssets.Failed()) {
    Engine::Console::LogError("data tables: a table file did not load");
    Complete(nullptr, false);
  }
  return AsyncOpBase::Update();
}

bool DataTableOp::OnExecute() {
  if (!mFiles || !mParsers || mFiles->size() != mParsers->size()) {
    Engine::Console::LogError("data tables: the files and the parsers do not pair up");
    Complete(nullptr, false);
    return false;
  }
  // Two empty arrays do pair up: there is nothing to load, and the operation succeeds at once.
  if (mFiles->empty()) {
    Complete(nullptr, true);
    return true;
  }
  std::vector<LoadResArgs> args;
  args.reserve(mFiles->size());
  // The arguments keep the order of mFiles, because ParseAll uses one index for the file, its
  // sub-result and its parser.
  for (const std::string& file : *mFiles) args.emplace_back(file, ResType::TextAsset);
  auto self = std::static_pointer_cast<DataTableOp>(shared_from_this());
  mRefAssets =
      ResManager::LoadAssets(args, AsyncOpCallback::Bind(self, &DataTableOp::OnAssetsLoaded));
  return true;
}

void DataTableOp::OnAssetsLoaded() {
  // If the operation has already ended, a late report from the load is ignored and no parser runs.
  if (!Executing()) return;
  Complete(nullptr, ParseAll());
}

// Stops at the first failure. With three files whose second parser throws, the first table stays
// parsed, the third parser is not called and the operation fails.
bool DataTableOp::ParseAll() {
  for (std::size_t i = 0; i < mFiles->size(); ++i) {
    const auto table = mRefAssets.GetSubResult(static_cast<int>(i)).AsObjectOf<Engine::TextAsset>();
    const std::string& file = (*mFiles)[i];
    if (!table) {
      Engine::Console::LogError("data tables: \"" + file + "\" is not a text asset");
      return false;
    }
    try {
      (*mParsers)[i](std::string(table->GetText()));
    } catch (const std::exception& error) {
      Engine::Console::LogError("data tables: the parser of \"" + file +
                                "\" failed: " + error.what());
      return false;
    }
  }
  return true;
}

void DataTableOp::OnDestroy() {
  mRefAssets.Release();
}

}  // namespace Framework
