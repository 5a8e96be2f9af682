/*
 * Chooses how to read an asset by the suffix of its name and returns a result only when all checks
 * pass. A scene is split into its root objects, each decoded as a template of its own. Other kinds
 * go through their decoder once; prefabs and models then have references collected from their JSON
 * tree, atlases list their sprites and string tables get a check of their content. Failures are
 * added to the problem list, and the steps report them upward as false.
 */
#include "tools/packlib/asset_inspector.h"

#include <set>

#include "engine/assets/asset_format_error.h"
#include "engine/assets/asset_kinds.h"
#include "engine/assets/object_template.h"
#include "engine/assets/sprite_atlas.h"
#include "tools/packlib/json_text.h"
#include "tools/packlib/template_references.h"

namespace Pack {
namespace {

constexpr std::string_view kStringTable = "data_table/strings.txt";

// The decoders name the entry their own way; problems name the source file instead.
std::string Reason(std::string_view message, const Engine::AssetEntry& entry) {
  std::string prefix = entry.Describe() + ": ";
  if (message.starts_with(prefix)) message.remove_prefix(prefix.size());
  return std::string(message);
}

// When this gives nothing the problem is already in the list, so callers just return false.
std::optional<nlohmann::json> ParseJson(std::span<const std::uint8_t> bytes,
                                        const std::string& file, ProblemList& problems) {
  try {
    return nlohmann::json::parse(bytes.begin(), bytes.end());
  } catch (const nlohmann::json::parse_error& error) {
    problems.Add(file, JsonText::Describe(error));
    return std::nullopt;
  }
}

// True for the plain name, or for that name with exactly one folder between it and "i18n/". The
// search starts at 5, after "i18n/". In "i18n/en/data_table/strings.txt", 30 characters long, the
// next slash is at 7, and 30 - 22 - 1 is 7 too. With a further folder after "en" the two differ.
bool IsStringTable(std::string_view name) {
  return name == kStringTable ||
         (name.starts_with("i18n/") && name.ends_with("/" + std::string(kStringTable)) &&
          name.find('/', 5) == name.size() - kStringTable.size() - 1);
}

// The string table is a text asset to the engine, but the shell reads it as a JSON array of
// {"Id", "String"} entries with unique ids.
bool CheckStringTable(std::span<const std::uint8_t> bytes, const std::string& file,
                      ProblemList& problems) {
  std::optional<nlohmann::json> json = ParseJson(bytes, file, problems);
  if (!json) return false;
  if (!json->is_array()) {
    problems.Add(file, "a string table is a JSON array of {\"Id\", \"String\"} objects");
    return false;
  }
  std::set<std::string> ids;
  // Checking goes on after a bad entry, so one run reports them all.
  bool ok = true;
  for (std::size_t i = 0; i < json->size(); ++i) {
    const nlohmann::json& item = (*json)[i];
    std::string where = "/" + std::to_string(i);
    // contains() must come before the lookup, since operator[] on a const object requires the key
    // to exist.
    if (!item.is_object() || !item.contains("Id") || !item["Id"].is_string() ||
        !item.contains("String") || !item["String"].is_string()) {
      problems.Add(file, where + ": expected an object with string Id and String");
      ok = false;
    } else if (!ids.insert(item["Id"].get<std::string>()).second) {
      problems.Add(file,
                   where + ": the id \"" + item["Id"].get<std::string>() + "\" is used twice");
      ok = false;
    }
  }
  return ok;
}

// Looks up object paths in one tree, for the references from index `from` on. The roots of a scene
// share one reference list: if root 0 added three, root 1 is checked from 3, as its paths mean
// nothing in root 0. `ok` is only ever set to false.
void CheckObjectPaths(const nlohmann::json& root,
                      const std::vector<Engine::PendingReference>& references, std::size_t from,
                      ProblemList& problems, bool& ok) {
  for (std::size_t i = from; i < references.size(); ++i) {
    const Engine::PendingReference& reference = references[i];
    // A reference to an asset cannot be judged from this tree; it stays in the list.
    if (reference.target != Engine::PendingReference::Target::SceneObject) continue;
    if (TemplateReferences::HasObject(root, reference.name)) continue;
    problems.Add(reference.where, "no object at the path \"" + reference.name + "\" in the tree");
    ok = false;
  }
}

// Reads one object tree's references after the engine accepted it.
bool CollectTree(const nlohmann::json& root, const std::string& source, InspectedAsset& asset,
                 ProblemList& problems) {
  Engine::FieldReadContext context(source);
  TemplateReferences::Collect(root, context, asset.scratch);
  // Must be taken before the loop appends, as it marks where this tree's references begin.
  std::size_t from = asset.references.size();
  for (Engine::PendingReference& reference : context.TakeReferences()) {
    asset.references.push_back(std::move(reference));
  }
  bool ok = true;
  CheckObjectPaths(root, asset.references, from, problems, ok);
  return ok;
}

// Turns whatever standard exception the decoder throws into a problem. The prefix tells the roots
// of a scene apart, as in "root 2: ", and is empty for other assets.
bool Decode(Engine::AssetDecoder decoder, const Engine::AssetEntry& entry,
            const std::string& prefix, const std::string& file, Engine::DecodedAsset& out,
            ProblemList& problems) {
  try {
    out = decoder(entry);
    return true;
  } catch (const std::exception& error) {
    problems.Add(file, prefix + Reason(error.what(), entry));
    return false;
  }
}

// References that the decoders collected name the entry their way; they are renamed after the
// file so that later problems read alike.
void AdoptDecodedReferences(const Engine::AssetEntry& entry, InspectedAsset& asset) {
  for (Engine::PendingReference& reference : asset.decoded.references) {
    Engine::PendingReference copy = reference;
    std::string reason = Reason(reference.where, entry);
    // A place that is only the entry's description has no ": " after it, so Reason returns it
    // whole and the file name alone is used. Otherwise the rest follows the file name.
    copy.where = reason == entry.Describe() ? asset.file : asset.file + ": " + reason;
    asset.references.push_back(std::move(copy));
  }
}

// Whether the value nests deeper than the engine reads; checked without recursion so that a
// hostile file cannot exhaust the stack before the engine's own limit applies.
bool TooDeep(const nlohmann::json& value) {
  std::vector<std::pair<const nlohmann::json*, std::size_t>> pending{{&value, 0}};
  while (!pending.empty()) {
    // Copies the pair, because pop_back destroys the element.
    auto [current, depth] = pending.back();
    pending.pop_back();
    // The outermost value has depth 0 and plain values count too: in [[1]] the number is at depth
    // 2. A value exactly at the limit still passes.
    if (depth > Engine::FieldReadContext::kMaxDepth) return true;
    if (!current->is_structured()) continue;
    for (const nlohmann::json& child : *current) pending.push_back({&child, depth + 1});
  }
  return false;
}

bool InspectScene(const Engine::AssetEntry& entry, InspectedAsset& asset, ProblemList& problems) {
  std::optional<nlohmann::json> json = ParseJson(entry.bytes, asset.file, problems);
  if (!json) return false;
  if (!json->is_array()) {
    problems.Add(asset.file, "a scene is a JSON array of root objects");
    return false;
  }
  // Has to come before dump() below, which recurses once per level.
  if (TooDeep(*json)) {
    problems.Add(asset.file, "nested deeper than " +
                                 std::to_string(Engine::FieldReadContext::kMaxDepth) + " levels");
    return false;
  }
  bool ok = true;
  for (std::size_t i = 0; i < json->size(); ++i) {
    std::string root = "root " + std::to_string(i);
    // The entry made next only views these bytes, so the string must live until the root is
    // decoded.
    std::string text = (*json)[i].dump();
    Engine::AssetEntry rootEntry{entry.name,
                                 entry.bundleName,
                                 {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}};
    // Used only to learn whether the root decodes; asset.decoded stays empty for a scene.
    Engine::DecodedAsset decoded;
    if (!Decode(&Engine::ObjectTemplate::Decode, rootEntry, root + ": ", asset.file, decoded,
                problems)) {
      ok = false;
      continue;
    }
    // CollectTree stands on the left of && so that it runs even when an earlier root has failed;
    // the other way round its problems would be lost.
    ok = CollectTree((*json)[i], asset.file + ": " + root, asset, problems) && ok;
  }
  return ok;
}

bool InspectAsset(Engine::AssetDecoder decoder, std::string_view suffix,
                  const Engine::AssetEntry& entry, InspectedAsset& asset, ProblemList& problems) {
  if (!Decode(decoder, entry, "", asset.file, asset.decoded, problems)) return false;
  AdoptDecodedReferences(entry, asset);
  // These two kinds are object trees. The decoder hands back an asset and not the JSON, so the
  // bytes are parsed again to walk the tree.
  if (suffix == "prefab" || suffix == "model") {
    return CollectTree(nlohmann::json::parse(entry.bytes.begin(), entry.bytes.end()), asset.file,
                       asset, problems);
  }
  if (auto atlas = std::dynamic_pointer_cast<Engine::SpriteAtlas>(asset.decoded.asset)) {
    for (const Engine::SpriteAtlasEntry& sprite : atlas->GetEntries()) {
      asset.sprites.push_back(sprite.name);
    }
  }
  // Passes every name that is not a string table without further checks.
  return !IsStringTable(asset.name) || CheckStringTable(entry.bytes, asset.file, problems);
}

}  // namespace

std::optional<InspectedAsset> AssetInspector::Inspect(const std::string& name,
                                                      const std::string& file,
                                                      const std::string& bundle,
                                                      std::span<const std::uint8_t> bytes,
                                                      ProblemList& problems) {
  InspectedAsset asset{name, file, {}, {}, {}, {}};
  Engine::AssetEntry entry{name, bundle, bytes};
  std::string_view suffix = Engine::AssetKinds::SuffixOf(name);
  bool ok = false;
  if (suffix == Engine::AssetKinds::kSceneSuffix) {
    ok = InspectScene(entry, asset, problems);
  } else if (Engine::AssetDecoder decoder = Engine::AssetKinds::Find(suffix)) {
    ok = InspectAsset(decoder, suffix, entry, asset, problems);
  } else if (suffix.empty()) {
    problems.Add(file, "the name has no suffix naming its kind (.prefab, .tex, .txt, ...)");
  } else {
    problems.Add(file, "no asset kind reads the suffix \"." + std::string(suffix) + "\"");
  }
  // Drops a partly filled asset along with the references gathered so far, so callers see those of
  // accepted assets only.
  if (!ok) return std::nullopt;
  return asset;
}

}  // namespace Pack
