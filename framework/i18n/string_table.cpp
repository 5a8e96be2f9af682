// The table is one map from id to text, rebuilt from the asset's JSON on every load; the asset
// itself is kept until the next load or Destroy lets go of it.
#include "framework/i18n/string_table.h"

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/assets/text_asset.h"
#include "engine/core/console.h"
#include "framework/core/framework_exception.h"
#include "framework/res/res_define.h"
#include "framework/res/res_manager.h"
#include "framework/res/res_type.h"
#include "framework/services/utility_text.h"

ENGINE_REGISTER(Framework::StringTable, "Framework.StringTable", Framework, .AsStatic())

namespace Framework {

namespace {

// Finds std::string keys by string_view without a temporary.
struct TextHash {
  using is_transparent = void;
  // Stored keys and looked-up ids both hash as string views, so equal text gives equal hashes. The
  // lookup also needs the transparent std::equal_to<> in the map's type.
  std::size_t operator()(std::string_view text) const {
    return std::hash<std::string_view>{}(text);
  }
};

// Inited is kept apart from the contents: after a load that brought no usable JSON the table
// counts as initialised and is empty.
struct State {
  std::unordered_map<std::string, std::string, TextHash, std::equal_to<>> mStrings;
  std::shared_ptr<Engine::TextAsset> mAsset;
  bool Inited = false;
};

State& Table() {
  static State sState;
  return sState;
}

std::string Missing(std::string_view id) {
  std::string text;
  text.reserve(id.size() + 2);
  text.append("<").append(id).append(">");
  return text;
}

void Warn(const std::string& source, std::size_t index, std::string_view problem) {
  Engine::Console::LogWarning("StringTable: " + source + ": entry " + std::to_string(index) + " " +
                              std::string(problem) + "; skipped");
}

// The entry's id and text, or nothing when it is not {"Id": string, "String": string}.
std::optional<StringTable::StringItem> ReadItem(const nlohmann::json& entry) {
  if (!entry.is_object()) return std::nullopt;
  const auto id = entry.find("Id");
  const auto text = entry.find("String");
  if (id == entry.end() || !id->is_string()) return std::nullopt;
  // A missing or null String is accepted and gives an empty text; a number, for example, rejects
  // the entry.
  if (text != entry.end() && !text->is_string() && !text->is_null()) return std::nullopt;
  StringTable::StringItem item{id->get<std::string>(), {}};
  if (text != entry.end() && text->is_string()) item.String = text->get<std::string>();
  return item;
}

void Fill(std::string_view json, const std::string& source) {
  // With exceptions turned off, malformed JSON gives a discarded value, which is not an array, so
  // the check below covers it too.
  const nlohmann::json items = nlohmann::json::parse(json, nullptr, false);
  if (!items.is_array()) {
    Engine::Console::LogError("StringTable: " + source +
                              " is not a JSON array of {\"Id\", \"String\"}; the table is empty");
    return;
  }
  auto& strings = Table().mStrings;
  strings.reserve(items.size());
  for (std::size_t index = 0; index < items.size(); ++index) {
    std::optional<StringTable::StringItem> item = ReadItem(items[index]);
    if (!item) {
      Warn(source, index, "is not an object with a string \"Id\" and \"String\"");
    } else if (!strings.try_emplace(item->Id, std::move(item->String)).second) {
      Warn(source, index, "repeats the id \"" + item->Id + "\"");
    }
  }
}

}  // namespace

void StringTable::Init() {
  // A repeated Init does nothing; Load is the way to read the table again.
  if (Table().Inited) return;
  Load();
  Table().Inited = true;
}

void StringTable::Load() {
  State& state = Table();
  state.mAsset.reset();
  state.mAsset = ResManager::LoadRequiredAssetSync<Engine::TextAsset>(
      ResDefine::StringTableFileName, ResType::TextAsset, "the string table");
  // The old texts are cleared once the load has returned. Without an asset the table stays empty,
  // and Get answers with bracketed ids.
  state.mStrings.clear();
  if (state.mAsset) Fill(state.mAsset->GetText(), state.mAsset->GetName());
}

void StringTable::Destroy() {
  State& state = Table();
  if (!state.Inited) return;
  state.mAsset.reset();
  state.mStrings.clear();
  state.Inited = false;
}

bool StringTable::Inited() {
  return Table().Inited;
}

// Returns a copy, so the text stays valid when a language change rebuilds the map.
std::string StringTable::Get(std::string_view id) {
  const auto& strings = Table().mStrings;
  const auto found = strings.find(id);
  return found != strings.end() ? found->second : Missing(id);
}

std::string StringTable::GetWithFormat(std::string_view id, std::span<const Engine::Value> args) {
  const auto& strings = Table().mStrings;
  const auto found = strings.find(id);
  if (found == strings.end()) return Missing(id);
  // When the arguments do not fit, the error is logged and the unformatted entry is shown, such as
  // "You have {0}". Exceptions of other types go on to the caller.
  try {
    return Utility::Text::Format(found->second, args);
  } catch (const FrameworkException& error) {
    Engine::Console::LogError("StringTable: the entry \"" + std::string(id) +
                              "\" does not format with its arguments: " + error.what());
    return found->second;
  }
}

bool StringTable::ContainsKey(std::string_view id) {
  // The empty id counts as absent even if the asset holds an entry with an empty Id, which
  // ReadItem accepts.
  return !id.empty() && Table().mStrings.contains(id);
}

}  // namespace Framework
