/*
 * Walks a folder tree and turns its Lua files into module sources held in memory. Each file's path
 * is made relative to the folder, named by ModuleName and its text read whole; a file that fails
 * either step ends the walk without a result. The list is sorted at the end because directory
 * iteration has no fixed order.
 */
#include "engine/script/script_folder.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>

namespace Engine::Script {
namespace {

namespace fs = std::filesystem;

bool IsHidden(const fs::path& path) {
  const std::string name = path.filename().string();
  return !name.empty() && name.front() == '.';
}

std::optional<std::string> ReadText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A file that can't be opened sets the fail bit without the end bit and gives nothing, while an
  // empty file gives an empty string.
  if (!in.good() && !in.eof()) return std::nullopt;
  return text;
}

}  // namespace

std::optional<std::string> ScriptFolder::ModuleName(std::string_view path) {
  if (!path.ends_with(kLuaSuffix) || path.size() == kLuaSuffix.size()) return std::nullopt;
  std::string module(path.substr(0, path.size() - kLuaSuffix.size()));
  std::replace(module.begin(), module.end(), '/', '.');
  return module;
}

std::optional<std::vector<ScriptSource>> ScriptFolder::Read(const fs::path& folder,
                                                           std::string& error) {
  std::error_code fault;
  if (!fs::is_directory(folder, fault)) {
    error = folder.string() + ": not a folder";
    return std::nullopt;
  }
  std::vector<ScriptSource> sources;
  fs::recursive_directory_iterator entry(folder, fault);
  for (; !fault && entry != fs::recursive_directory_iterator(); entry.increment(fault)) {
    if (IsHidden(entry->path())) {
      // Without this the walk would still enter a hidden folder and pick up the files in it.
      if (entry->is_directory(fault)) entry.disable_recursion_pending();
      continue;
    }
    if (entry->is_directory(fault)) continue;
    // The generic form uses '/' on every platform, which ModuleName relies on.
    const std::string path = entry->path().lexically_relative(folder).generic_string();
    std::optional<std::string> module = ModuleName(path);
    std::optional<std::string> text = ReadText(entry->path());
    if (!module || !text) {
      error = (folder / path).string() + (module ? ": cannot be read" : ": not a Lua source (.lua)");
      return std::nullopt;
    }
    sources.push_back({std::move(*module), path, std::move(*text)});
  }
  // A fault while iterating also ends the loop, so the sources gathered so far are dropped and not
  // returned as if complete.
  if (fault) {
    error = folder.string() + ": " + fault.message();
    return std::nullopt;
  }
  std::sort(sources.begin(), sources.end(),
            [](const ScriptSource& a, const ScriptSource& b) { return a.path < b.path; });
  return sources;
}

}  // namespace Engine::Script
