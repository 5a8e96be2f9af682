/*
 * Lets scripts look up strings by id, check whether an id exists and format a string with
 * arguments.
 */
#include <string>
#include <string_view>
#include <vector>

#include "framework/host/bindings/binding_list.h"
#include "framework/i18n/string_table.h"

namespace Framework::HostBindings {

namespace {

// Fixes the signature for binding: the format arguments come as one list of engine values.
std::string GetWithFormat(std::string_view id, const std::vector<Engine::Value>& args) {
  return StringTable::GetWithFormat(id, args);
}

}  // namespace

void BindStringTable(Bindings& bindings) {
  bindings.Class<StringTable>()
      .StaticMethod("Get", &StringTable::Get, {"id"})
      .StaticMethod("GetWithFormat", &GetWithFormat, {"id", "args"})
      .StaticMethod("ContainsKey", &StringTable::ContainsKey, {"id"});
}

}  // namespace Framework::HostBindings
