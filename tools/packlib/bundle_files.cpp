#include "tools/packlib/bundle_files.h"

#include <map>
#include <vector>

#include "engine/assets/bundle_writer.h"
#include "tools/packlib/content_hash.h"
#include "tools/packlib/manifest.h"
#include "tools/packlib/parallel_jobs.h"

namespace Pack {
namespace {

std::optional<FileListItem> ItemFor(const std::string& name, const FileList* previous,
                                    std::int32_t versionCode, const OutputFolder& out,
                                    ProblemList& problems) {
  std::filesystem::path path = out.Staged("res/" + name);
  std::optional<std::string> hash = ContentHash::OfFile(path);
  std::error_code error;
  std::uintmax_t length = std::filesystem::file_size(path, error);
  if (!hash || error) {
    problems.Add((out.Target() / "res" / name).string(), "cannot read back the written bundle");
    return std::nullopt;
  }
  const FileListItem* before = previous ? previous->Find(name) : nullptr;
  std::int32_t code = before && before->hash == *hash ? before->versionCode : versionCode;
  return FileListItem{name, name, *hash, static_cast<std::int64_t>(length), code};
}

}  // namespace

bool BundleFiles::WriteBundle(const std::string& path, const Entries& entries,
                              const OutputFolder& out, ProblemList& problems) {
  Engine::BundleWriter writer;
  std::string target = (out.Target() / path).string();
  for (const auto& [entry, bytes] : entries) {
    if (Engine::IoResult<void> added = writer.Add(entry, bytes); !added) {
      problems.Add(target, added.Error().Message());
      return false;
    }
  }
  std::error_code error;
  std::filesystem::path staged = out.Staged(path);
  std::filesystem::create_directories(staged.parent_path(), error);
  if (Engine::IoResult<void> written = writer.WriteTo(staged); !written) {
    problems.Add(target, written.Error().Message());
    return false;
  }
  return true;
}

std::optional<FileList> BundleFiles::Write(const AssetCatalog& catalog, const std::string& manifest,
                                           const FileList* previous, const VersionFile& version,
                                           const OutputFolder& out,
                                           const std::function<void(const std::string&)>& progress,
                                           ProblemList& problems) {
  std::map<std::string, Entries> bundles;
  for (const auto& [name, asset] : catalog.Assets()) {
    bundles[asset.bundle].emplace_back(name, asset.source.bytes);
  }
  const auto* text = reinterpret_cast<const std::uint8_t*>(manifest.data());
  bundles[Manifest::kBundleName].emplace_back(Manifest::kAssetName,
                                              std::span(text, manifest.size()));
  std::vector<const std::pair<const std::string, Entries>*> order;
  order.reserve(bundles.size());
  for (const auto& bundle : bundles) order.push_back(&bundle);

  struct Outcome {
    std::optional<FileListItem> item;
    ProblemList problems;
  };
  std::vector<FileListItem> items;
  ParallelJobs::Run<Outcome>(
      order.size(),
      [&](std::size_t i) {
        const auto& [name, entries] = *order[i];
        Outcome outcome;
        if (WriteBundle("res/" + name, entries, out, outcome.problems)) {
          outcome.item = ItemFor(name, previous, version.code, out, outcome.problems);
        }
        return outcome;
      },
      [&](std::size_t i, Outcome& outcome) {
        if (progress) {
          progress("packing " + std::to_string(i + 1) + "/" + std::to_string(order.size()) +
                   " bundles");
        }
        problems.Append(outcome.problems);
        if (outcome.item) items.push_back(std::move(*outcome.item));
      });
  if (items.size() != order.size()) return std::nullopt;
  return FileList(std::move(items), version);
}

}  // namespace Pack
