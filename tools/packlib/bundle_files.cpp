/*
 * Groups the catalog's assets by bundle name, adds the manifest text as one more bundle, and packs
 * the bundles as parallel jobs, one archive each. A job gives back a list item and its own
 * problems, which a second callback merges into the shared result. The finished list is returned
 * only when no bundle failed. Assets and manifest are passed along as spans, so the catalog and
 * the manifest string must stay unchanged until the jobs are done.
 */
#include "tools/packlib/bundle_files.h"

#include <map>
#include <vector>

#include "engine/assets/bundle_writer.h"
#include "tools/packlib/content_hash.h"
#include "tools/packlib/manifest.h"
#include "tools/packlib/parallel_jobs.h"

namespace Pack {
namespace {

// The list's line for a bundle written as `bytes`.
FileListItem ItemFor(const std::string& name, const Engine::Bytes& bytes, const FileList* previous,
                     std::int32_t versionCode) {
  std::string hash = ContentHash::Of(bytes);
  const FileListItem* before = previous ? previous->Find(name) : nullptr;
  // An unchanged file keeps its old code: with code 7 before and version code 9 now, an equal hash
  // gives 7. A different hash, a name that is new, or no previous list gives 9.
  std::int32_t code = before && before->hash == hash ? before->versionCode : versionCode;
  return FileListItem{name, name, std::move(hash), static_cast<std::int64_t>(bytes.size()), code};
}

}  // namespace

std::optional<Engine::Bytes> BundleFiles::WriteBundle(const std::string& path,
                                                      const Entries& entries,
                                                      const OutputFolder& out,
                                                      ProblemList& problems) {
  Engine::BundleWriter writer;
  std::string target = (out.Target() / path).string();
  for (const auto& [entry, bytes] : entries) {
    if (Engine::IoResult<void> added = writer.Add(entry, bytes); !added) {
      problems.Add(target, added.Error().Message());
      return std::nullopt;
    }
  }
  Engine::IoResult<Engine::Bytes> archive = writer.Build();
  if (!archive) {
    problems.Add(target, archive.Error().Message());
    return std::nullopt;
  }
  if (!out.Write(path, *archive, problems)) return std::nullopt;
  // The caller gets the same bytes that were handed to the output folder, so the hash and length
  // are taken from them without reading the file back.
  return std::move(*archive);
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
  // Jobs are addressed by number, which a map cannot do directly. The pointers stay valid because
  // nothing is added to the map after this point.
  std::vector<const std::pair<const std::string, Entries>*> order;
  order.reserve(bundles.size());
  for (const auto& bundle : bundles) order.push_back(&bundle);

  // Each job fills its own Outcome, so jobs running side by side share no problem list.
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
        if (std::optional<Engine::Bytes> bytes =
                WriteBundle("res/" + name, entries, out, outcome.problems)) {
          outcome.item = ItemFor(name, *bytes, previous, version.code);
        }
        return outcome;
      },
      [&](std::size_t i, Outcome& outcome) {
        // The lists below are changed without a lock, so this relies on no two calls overlapping.
        if (progress) {
          progress("packing " + std::to_string(i + 1) + "/" + std::to_string(order.size()) +
                   " bundles");
        }
        problems.Append(outcome.problems);
        if (outcome.item) items.push_back(std::move(*outcome.item));
      });
  // A failed job leaves no item, so a shortfall means at least one bundle is missing. Its problems
  // have been appended already, and the other bundles may already be in the output folder.
  if (items.size() != order.size()) return std::nullopt;
  return FileList(std::move(items), version);
}

}  // namespace Pack
