#pragma once
// Builds a read-only package from a source folder (see tools/pack/README.md):
//
//   OUT/res/<bundle>                  one zip per bundle rule, entries by full resource name
//   OUT/res/res_manifest.sco.bundle   the manifest record "res_manifest.sco"
//   OUT/res/res_list.txt              every bundle file with its BLAKE2b-256 hash and length
//   OUT/version.txt, OUT/config/app_config.txt
//
// The same input gives the same bytes. Nothing is written unless the whole source is sound, and
// OUT (and the host folder) change only once everything is in place. With a previous package,
// a file keeps the version code in which it last changed; with a host folder as well, the
// changed files and the new list are written for a resource host.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Pack {

struct BuildOptions {
  std::filesystem::path source;
  std::filesystem::path out;
  std::optional<std::filesystem::path> previous;  // an earlier OUT
  std::optional<std::filesystem::path> host;      // needs `previous`
  std::optional<std::filesystem::path> signKey;   // secret key from SigningKeys::Generate
  // Told "packing 3/12 bundles" as each bundle is written.
  std::function<void(const std::string&)> progress;
};

struct BuildResult {
  std::vector<std::string> problems;  // "<file>: <what is wrong>", one per line
  // What the assets' authors should look at, the same way; the package is built all the same.
  std::vector<std::string> warnings;
  bool Ok() const { return problems.empty(); }
};

class PackageBuilder {
 public:
  static BuildResult Build(const BuildOptions& options);
};

}  // namespace Pack
