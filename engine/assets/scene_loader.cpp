/*
 * Opens a scene stored in a loaded bundle, either within the call or with reading and parsing
 * moved to a worker. Both ways find the entry, parse it into template nodes, then open a scene and
 * build one object tree per root. Parsing hands its failures back as text, and the scene manager
 * is used only once there are nodes to build.
 */
#include "engine/assets/scene_loader.h"

#include <filesystem>
#include <stdexcept>

#include "engine/assets/asset_bundle.h"
#include "engine/assets/asset_kinds.h"
#include "engine/assets/detail/asset_json.h"
#include "engine/assets/detail/bundle_archive.h"
#include "engine/assets/detail/template_builder.h"
#include "engine/assets/detail/template_reader.h"
#include "engine/core/console.h"
#include "engine/loop/runtime.h"

namespace Engine {
namespace {

// Reported when parsing ends, even if it failed; the remainder stands for building the scene.
constexpr float kParsedProgress = 0.9f;

std::string SceneNameOf(const std::string& entry) {
  return std::filesystem::path(entry).stem().string();
}

// An entry answers to its full path, its path without the suffix, or its bare stem: "levels/intro"
// and "intro" both find the scene intro in the folder levels. The extra 1 removes the separator
// before the suffix.
bool Matches(const std::string& entry, std::string_view name) {
  if (entry == name) return true;
  const std::string_view withoutSuffix =
      std::string_view(entry).substr(0, entry.size() - AssetKinds::kSceneSuffix.size() - 1);
  return withoutSuffix == name || SceneNameOf(entry) == name;
}

std::string NotFound(std::string_view name) {
  return "no open bundle has the scene \"" + std::string(name) + "\"";
}

}  // namespace

std::shared_ptr<Scene> SceneLoader::LoadScene(std::string_view name, SceneOpenMode mode) {
  SceneManager* scenes = SceneManager::Current();
  if (!scenes) throw std::logic_error("SceneLoader::LoadScene needs a scene manager");
  const Found found = Find(name);
  if (!found.bundle) {
    Console::LogError(NotFound(name));
    return nullptr;
  }
  const Parsed parsed = Parse(found);
  // Null roots mean failure; a file with no roots gives an empty list instead, and still opens a
  // scene.
  if (!parsed.roots) {
    Console::LogError(parsed.error);
    return nullptr;
  }
  return Open(*scenes, found, *parsed.roots, mode);
}

std::shared_ptr<SceneLoadRequest> SceneLoader::LoadSceneAsync(std::string_view name,
                                                              SceneOpenMode mode) {
  Runtime* runtime = Runtime::Current();
  if (!runtime)
    throw std::logic_error("SceneLoader::LoadSceneAsync needs a running Engine::Runtime");
  MainThreadQueue& queue = runtime->GetMainThreadQueue();
  SceneManager& scenes = runtime->GetSceneManager();
  auto request = std::make_shared<SceneLoadRequest>();
  request->mSceneName = std::string(name);
  const Found found = Find(name);
  if (!found.bundle) {
    std::string error = NotFound(name);
    Console::LogError(error);
    // Finishing goes through the queue here too, so a missing scene reaches the caller the same
    // way as one that fails to parse.
    queue.Post([request, error] { request->Finish(nullptr, error); });
    return request;
  }
  // The outer function runs on a worker and the one it returns runs from the queue. Both hold the
  // request, so it lives on if the caller drops it, but the scene manager is held by reference and
  // must outlast the queued task.
  runtime->GetWorkerPool().Submit(
      queue, "open scene " + found.entry + " of bundle " + found.bundle->GetName(),
      [request, found, mode, &scenes]() -> MainThreadQueue::Task {
        Parsed parsed = Parse(found);
        request->SetProgress(kParsedProgress);
        return [request, found, mode, parsed = std::move(parsed), &scenes] {
          if (!parsed.roots) {
            Console::LogError(parsed.error);
            request->Finish(nullptr, parsed.error);
            return;
          }
          request->Finish(Open(scenes, found, *parsed.roots, mode), {});
        };
      });
  return request;
}

SceneLoader::Found SceneLoader::Find(std::string_view name) {
  // The first match in bundle order wins, so a bare stem shared by two bundles opens the scene of
  // the earlier one.
  for (const auto& bundle : AssetBundle::GetAllLoadedAssetBundles()) {
    for (const std::string& entry : bundle->GetAllScenePaths()) {
      if (Matches(entry, name)) return {bundle, bundle->mArchive, entry};
    }
  }
  return {};
}

// Touches only the archive, not the bundle, so it is safe on a worker.
SceneLoader::Parsed SceneLoader::Parse(const Found& found) {
  IoResult<Bytes> bytes = found.archive->Read(found.entry);
  if (!bytes) return {nullptr, bytes.Error().Message()};
  const AssetEntry entry{found.entry, found.bundle->GetName(), *bytes};
  // Exceptions from parsing or reading nodes become an error text with null roots, the same result
  // as a failed archive read, so callers test one thing.
  try {
    FieldReadContext context(entry.Describe());
    return {std::make_shared<const std::vector<TemplateNode>>(
                TemplateReader::ReadRoots(AssetJson::Parse(entry), context)),
            {}};
  } catch (const std::exception& error) {
    return {nullptr, error.what()};
  }
}

std::shared_ptr<Scene> SceneLoader::Open(SceneManager& scenes, const Found& found,
                                         const std::vector<TemplateNode>& roots,
                                         SceneOpenMode mode) {
  // Comes after the whole entry has parsed, so malformed text fails without opening a scene.
  std::shared_ptr<Scene> scene = scenes.OpenScene(SceneNameOf(found.entry), mode);
  const std::string source = "\"" + found.entry + "\" in bundle " + found.bundle->GetName();
  // Each root's builder starts from its index in the file: the third root gets "/2".
  for (std::size_t i = 0; i < roots.size(); ++i) {
    TemplateBuilder(source, found.bundle, "/" + std::to_string(i))
        .Build(roots[i], roots[i].name, nullptr);
  }
  return scene;
}

}  // namespace Engine
