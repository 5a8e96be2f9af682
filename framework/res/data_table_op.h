#pragma once
// Loads the game's data tables: the text of each table file, handed in order to the parser
// that the game gives for it. The files are text assets named without suffix
// ("data_table/items" is the asset "data_table/items.txt"). The operation runs in the
// application pipeline; it fails, logged, when the arrays are missing or of different lengths,
// when a table does not load, or when a parser throws.
//
//   DataTableOp::Load(std::vector<std::string>{"data_table/items"},
//                     std::vector<DataTableOp::Parser>{&Items::Parse}, [] { Start(); });

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/delegate.h"
#include "framework/async/async_op_base.h"
#include "framework/async/async_op_node.h"
#include "framework/async/async_op_ref.h"

namespace Framework {

class DataTableOp final : public AsyncOpBase {
  ENGINE_OBJECT(DataTableOp)

 public:
  using Parser = Engine::Delegate<void(const std::string&)>;
  // Either may be missing (a script passing nil); that fails the operation.
  using Files = std::optional<std::vector<std::string>>;
  using Parsers = std::optional<std::vector<Parser>>;

  // Queues a new operation in the application pipeline; `onComplete` runs once every parser
  // has run. The handle owns one reference.
  static AsyncOpRef Load(Files files, Parsers parsers, AsyncOpCallback onComplete = nullptr);
  static std::shared_ptr<DataTableOp> Create();

  DataTableOp() = default;

  void SetArgs(Files files, Parsers parsers);

  std::string Desc() const override { return {}; }
  // The grouped load's progress; 0 before it starts.
  float Progress() const override { return mRefAssets.Progress(); }
  // Ends the operation as failed once the grouped load has failed.
  bool Update() override;

 protected:
  void OnInit() override {}
  void OnDestroy() override;
  bool OnExecute() override;

 private:
  void OnAssetsLoaded();
  bool ParseAll();

  AsyncOpRef mRefAssets;
  Files mFiles;
  Parsers mParsers;
};

}  // namespace Framework
