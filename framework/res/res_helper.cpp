/*
 * Resolves bundle names to full paths and asset names to names with a type suffix. GetResPath asks
 * ResFileInfoCache which copy counts, then builds the path below the application's read-only
 * folder or below the version folder. The version code and the update address are shared by the
 * whole process, so each must be set before a path or address that uses it is formed.
 */
#include "framework/res/res_helper.h"

#include <array>

#include "engine/app/application.h"
#include "engine/core/console.h"
#include "engine/io/relative_path.h"
#include "framework/core/framework_exception.h"
#include "framework/res/res_define.h"
#include "framework/res/res_file_info_cache.h"

ENGINE_REGISTER(Framework::ResHelper, "Framework.ResHelper", Framework, .AsStatic())

namespace Framework {

namespace {

// Indexed by the numeric value of ResType, so the entries must stay in the order of that enum.
constexpr std::array<std::string_view, 14> kSuffixes = {
    "scene", "prefab", "shader", "model",  "mat", "tex", "sp",
    "atlas", "audio",  "anim",   "anim_c", "fnt", "txt", "sco"};

struct HelperState {
  std::int32_t builtInVersionCode = 0;
  std::string updateUrl;
};

HelperState& State() {
  static HelperState sState;
  return sState;
}

// The path functions throw through here when no application is current; the suffix, name and
// remote address functions work without one.
Engine::Application& CurrentApp() {
  Engine::Application* app = Engine::Application::Current();
  if (!app) throw FrameworkException("ResHelper: no Engine::Application is running");
  return *app;
}

// Code 12 gives "v12"; until SetBuiltInVersionCode is called the folder is "v0".
std::string VersionFolderName() {
  return "v" + std::to_string(State().builtInVersionCode);
}

void CreateVersionFolder() {
  // The text is "assets/v" and an integer, which holds nothing that could lead out of the folder,
  // so the parse result is dereferenced unchecked.
  const Engine::RelativePath folder = *Engine::RelativePath::Parse("assets/" + VersionFolderName());
  const Engine::IoResult<void> created = CurrentApp().GetDataFolder().CreateDirectory(folder);
  // A failure is only logged, and the caller still receives the path.
  if (!created) Engine::Console::LogWarning(created.Error().Message());
}

}  // namespace

std::optional<std::string> ResHelper::GetResPath(const std::string& resName) {
  std::string fileName;
  const bool shipped = ResFileInfoCache::IsResInShippedAssets(resName, fileName);
  if (fileName.empty()) return std::nullopt;
  // GetPersistentDataResPath puts "res/" in front itself, while the shipped path below has to add
  // it.
  if (!shipped) return GetPersistentDataResPath(fileName);
  return GetShippedAssetsPath() + "/" + std::string(ResDefine::ResFolderName) + "/" + fileName;
}

std::string ResHelper::GetShippedAssetsPath() {
  return CurrentApp().StreamingAssetsPath();
}

std::string ResHelper::PersistentDataAssetRootPath() {
  return CurrentApp().PersistentDataPath() + "/assets";
}

std::string ResHelper::GetPersistentDataAssetPath(std::string_view subPath) {
  CreateVersionFolder();
  return PersistentDataAssetRootPath() + "/" + VersionFolderName() + "/" + std::string(subPath);
}

std::string ResHelper::GetPersistentDataResPath(std::string_view resPath) {
  return GetPersistentDataAssetPath(std::string(ResDefine::ResFolderName) + "/" +
                                    std::string(resPath));
}

// While no update address is set, the result is just "/" and the sub-path.
std::string ResHelper::GetRemoteAssetUrl(std::string_view subPath) {
  return State().updateUrl + "/" + std::string(subPath);
}

std::string_view ResHelper::GetResTypeName(ResType t) {
  // Compared as a signed number, so that a negative value is caught by the range check instead of
  // turning into a huge index: -1 and 14 both give an empty suffix.
  const auto index = static_cast<std::int32_t>(t);
  if (index < 0 || index >= static_cast<std::int32_t>(kSuffixes.size())) return {};
  return kSuffixes[static_cast<std::size_t>(index)];
}

std::string ResHelper::GetResName(std::string_view assetName, ResType t) {
  const std::string_view suffix = GetResTypeName(t);
  std::string name(assetName);
  if (suffix.empty()) return name;
  name += '.';
  name += suffix;
  return name;
}

std::int32_t ResHelper::BuiltInVersionCode() {
  return State().builtInVersionCode;
}
void ResHelper::SetBuiltInVersionCode(std::int32_t code) {
  State().builtInVersionCode = code;
}
const std::string& ResHelper::UpdateUrl() {
  return State().updateUrl;
}
void ResHelper::SetUpdateUrl(std::string url) {
  State().updateUrl = std::move(url);
}

}  // namespace Framework
