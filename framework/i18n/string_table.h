#pragma once
// The localised strings of the current language, by id, from the text asset
// "data_table/strings.txt" (per language, under I18nManager::ResSubPath when the manifest lists
// it so): a JSON array of {"Id": ..., "String": ...}. A missing id reads as the id in angle
// brackets, so a gap in a translation shows instead of failing. Main thread only.
//
//   StringTable::Get("UI_update");                         // "Update" or "<UI_update>"
//   StringTable::GetWithFormat("UI_gold", {Value(1200)});  // "Gold: {0}" -> "Gold: 1200"

#include <span>
#include <string>
#include <string_view>

#include "engine/core/type_builder.h"
#include "engine/core/value.h"

namespace Framework {

class StringTable {
  ENGINE_TYPE(StringTable)

 public:
  // One entry of the table file.
  struct StringItem {
    std::string Id;
    std::string String;
  };

  StringTable() = delete;

  // Loads the table the first time; later calls do nothing.
  static void Init();
  // Lets go of the loaded table asset and loads the table of the current language. Text that
  // is not a JSON array leaves the table empty; malformed entries are skipped and, of entries
  // with the same id, the first counts (each logged with the asset's name).
  static void Load();
  static void Reload() { Load(); }
  // When initialised: lets go of the asset, empties the table and clears Inited.
  static void Destroy();
  static bool Inited();

  static std::string Get(std::string_view id);
  // The entry used as a composite format ("{0}") with `args`. An entry that is not a valid
  // format for them is logged with its id and shown unformatted.
  static std::string GetWithFormat(std::string_view id, std::span<const Engine::Value> args);
  // False for an empty id.
  static bool ContainsKey(std::string_view id);
};

}  // namespace Framework
