/*
 * Puts the assets of the boot folder into a catalog of their own, checks them apart from the
 * package and writes them as one bundle. Read makes the object, Check compares it with the
 * package's catalog and decodes its assets, and Write packs the source bytes of every catalogued
 * asset. Write does not look at what Check reported.
 */
#include "tools/packlib/boot_bundle.h"

#include <cassert>

#include "tools/packlib/bundle_files.h"
#include "tools/packlib/bundle_graph.h"
#include "tools/packlib/bundle_rules.h"
#include "tools/packlib/reference_check.h"

namespace Pack {
namespace {

// Every asset of the folder goes into the one bundle.
constexpr std::string_view kRules = R"({"Bundles": [{"Name": "boot.bundle", "Assets": ["**"]}]})";

}  // namespace

// Gives nothing in two cases: without the folder no problem is added, while a folder that yields
// no asset adds one.
std::optional<BootBundle> BootBundle::Read(const SourceFolder& source, ProblemList& problems) {
  if (!source.Exists(kFolder)) return std::nullopt;
  std::vector<SourceFile> assets = source.ReadAll(kFolder, problems);
  if (assets.empty()) {
    problems.Add(source.Display(kFolder), "holds no asset; leave it out to ship no boot bundle");
    return std::nullopt;
  }
  // The catalog stores bundle names and not the rules, so this local need only last until it is
  // built.
  std::optional<BundleRules> rules = BundleRules::Parse(kRules, "boot rules", problems);
  assert(rules && "the boot bundle's rules are fixed");
  return BootBundle(AssetCatalog(std::move(assets), *rules, problems));
}

void BootBundle::Check(const AssetCatalog& package, ProblemList& problems) {
  for (const auto& [name, asset] : mCatalog.Assets()) {
    if (package.Assets().contains(name)) {
      problems.Add(asset.source.file, "\"" + name + "\" is also an asset of the package");
    }
  }
  // Decoding comes first because the sprites and the references below are both read from its
  // results.
  mCatalog.Inspect(problems);
  mCatalog.AddPackedSprites(problems);
  for (auto& [name, asset] : mCatalog.Assets()) {
    if (asset.inspected) RefuseReferencesInto(package, asset.inspected->references, problems);
  }
  BundleGraph graph;
  ReferenceCheck::Run(mCatalog, {}, graph, problems);
}

// The package's bundles open after the boot scene, so a reference into them could not resolve;
// such references are reported here and left out of the general check.
void BootBundle::RefuseReferencesInto(const AssetCatalog& package,
                                      std::vector<Engine::PendingReference>& references,
                                      ProblemList& problems) const {
  // The predicate also reports. erase_if applies it once to each element, so a reference gives one
  // problem.
  std::erase_if(references, [&](const Engine::PendingReference& reference) {
    // A name found in neither catalog is kept, and so is a reference to an object; both are left
    // to ReferenceCheck.
    const bool intoPackage = reference.target == Engine::PendingReference::Target::Asset &&
                             !mCatalog.Assets().contains(reference.name) &&
                             package.Assets().contains(reference.name);
    if (intoPackage) {
      problems.Add(reference.where, "\"" + reference.name +
                                        "\" is an asset of the package; boot assets refer only "
                                        "to assets below boot/");
    }
    return intoPackage;
  });
}

bool BootBundle::Write(const OutputFolder& out, ProblemList& problems) const {
  BundleFiles::Entries entries;
  // The map hands the entries over sorted by name, so their order does not depend on how the
  // folder was read.
  for (const auto& [name, asset] : mCatalog.Assets()) {
    entries.emplace_back(name, asset.source.bytes);
  }
  return BundleFiles::WriteBundle(std::string(kFileName), entries, out, problems).has_value();
}

}  // namespace Pack
