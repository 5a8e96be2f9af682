/*
 * Stages a host folder from the new file list, taking each file from one of two places. A file
 * that is new or has another hash than before comes from the staged package. An unchanged one is
 * carried over from the existing host folder if its content there still has the listed hash, and
 * is left out otherwise. On a failure the staged folder is dropped, and the existing one stays as
 * it is.
 */
#include "tools/packlib/host_folder.h"

#include "tools/packlib/content_hash.h"
#include "tools/packlib/file_bytes.h"

namespace Pack {
namespace {

bool Changed(const FileListItem& item, const FileList& previous) {
  const FileListItem* before = previous.Find(item.name);
  return !before || before->hash != item.hash;
}

// The existing host file still serves the new list when its content has the listed hash.
bool StillServed(const std::filesystem::path& file, const FileListItem& item) {
  std::optional<std::string> hash = ContentHash::OfFile(file);
  return hash && *hash == item.hash;
}

bool Copy(const std::filesystem::path& from, const std::string& relative, OutputFolder& host,
          ProblemList& problems) {
  std::optional<Engine::Bytes> bytes = FileBytes::Read(from);
  if (!bytes) {
    problems.Add(from.string(), "cannot read");
    return false;
  }
  return host.Write(relative, *bytes, problems);
}

}  // namespace

std::optional<OutputFolder> HostFolder::Stage(const std::filesystem::path& target,
                                              const FileList& list, const FileList& previous,
                                              const OutputFolder& package,
                                              const std::string& listText,
                                              const std::optional<std::string>& signature,
                                              ProblemList& problems) {
  std::optional<OutputFolder> host = OutputFolder::Begin(target, problems);
  if (!host) return std::nullopt;
  for (const FileListItem& item : list.Items()) {
    std::string relative = "res/" + item.filePath;
    // Commit replaces the host folder as a whole, so a file that is to stay must be copied into
    // the new one.
    std::filesystem::path kept = target / relative;
    std::error_code error;
    bool changed = Changed(item, previous);
    if (!changed && !(std::filesystem::is_regular_file(kept, error) && StillServed(kept, item))) {
      continue;
    }
    // Staged() leads into the package's staging folder, so this has to run before the package is
    // committed.
    if (!Copy(changed ? package.Staged(relative) : kept, relative, *host, problems)) {
      return std::nullopt;
    }
  }
  if (!host->Write("res/res_list.txt", listText, problems)) return std::nullopt;
  if (signature && !host->Write("res/res_list.txt.sig", *signature, problems)) return std::nullopt;
  return host;
}

}  // namespace Pack
