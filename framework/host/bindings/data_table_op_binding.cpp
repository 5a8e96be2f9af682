#include <utility>

#include "framework/host/bindings/binding_list.h"
#include "framework/host/script_callback.h"
#include "framework/res/data_table_op.h"

namespace Framework::HostBindings {

namespace {

// A parser that fails is logged with its traceback; the other tables are parsed all the same.
AsyncOpRef Load(DataTableOp::Files files, DataTableOp::Parsers parsers,
                AsyncOpCallback onComplete) {
  if (parsers) {
    for (DataTableOp::Parser& parser : *parsers) {
      parser = ScriptCallback::Guard(std::move(parser), "DataTableOp parser");
    }
  }
  return DataTableOp::Load(std::move(files), std::move(parsers),
                           ScriptCallback::Guard(std::move(onComplete), "DataTableOp.Load"));
}

}  // namespace

void BindDataTableOp(Bindings& bindings) {
  bindings.Class<DataTableOp>().StaticMethod("Load", &Load,
                                             {"files", "parsers(text)", "onComplete"});
}

}  // namespace Framework::HostBindings
