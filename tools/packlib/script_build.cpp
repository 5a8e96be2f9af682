/*
 * Turns a folder's Lua sources into two script packages, held in memory as assets. Compile first
 * converts the files to engine sources and stops if one has an unusable name, then runs the
 * engine's compiler over the same list once per flavour. Each step adds to the caller's problem
 * list and hands back nothing on failure, so the caller gets both packages or none.
 */
#include "tools/packlib/script_build.h"

#include "engine/script/script_compiler.h"
#include "engine/script/script_folder.h"

namespace Pack {
namespace {

std::optional<Engine::Script::ScriptSource> SourceOf(const SourceFile& file,
                                                     ProblemList& problems) {
  std::optional<std::string> module = Engine::Script::ScriptFolder::ModuleName(file.name);
  if (!module) {
    problems.Add(file.file, "not a Lua source (.lua)");
    return std::nullopt;
  }
  return Engine::Script::ScriptSource{
      std::move(*module), file.name,
      std::string(reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size())};
}

std::optional<SourceFile> Build(const std::vector<Engine::Script::ScriptSource>& sources,
                                Engine::Script::PackageFlavour flavour, const char* asset,
                                const SecretKey* signer, const std::string& folder,
                                ProblemList& problems) {
  std::string error;
  std::optional<Engine::Script::ScriptPackage> package =
      Engine::Script::ScriptCompiler::Compile(sources, flavour, error);
  if (!package) {
    // The compiler's errors start with the source's path below the folder.
    problems.AddLine(folder + "/" + error);
    return std::nullopt;
  }
  // No single source stands behind a package, so its problem name is the scripts folder.
  return SourceFile{asset, folder, package->Serialize(signer)};
}

}  // namespace

std::optional<std::vector<SourceFile>> ScriptBuild::Compile(const std::vector<SourceFile>& scripts,
                                                            const std::string& folder,
                                                            const SecretKey* signer,
                                                            ProblemList& problems) {
  std::vector<Engine::Script::ScriptSource> sources;
  bool ok = true;
  for (const SourceFile& file : scripts) {
    std::optional<Engine::Script::ScriptSource> source = SourceOf(file, problems);
    // A bad name does not end the loop, so that one run reports them all.
    ok = ok && source.has_value();
    if (source) sources.push_back(std::move(*source));
  }
  if (!ok) return std::nullopt;
  std::optional<SourceFile> stripped = Build(sources, Engine::Script::PackageFlavour::Stripped,
                                             kStrippedAsset, signer, folder, problems);
  // Both flavours compile the same sources, so going on after a failure here could report the same
  // error twice.
  if (!stripped) return std::nullopt;
  std::optional<SourceFile> debug =
      Build(sources, Engine::Script::PackageFlavour::Debug, kDebugAsset, signer, folder, problems);
  if (!debug) return std::nullopt;
  return std::vector<SourceFile>{std::move(*stripped), std::move(*debug)};
}

}  // namespace Pack
