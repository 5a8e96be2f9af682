/*
 * Runs one package build from source folder to finished output. BuildRun holds the state and Run
 * calls its steps in a fixed order: paths, key, previous package and source are read, Plan checks
 * them together, WritePackage and WriteHost fill staging folders, and Commit swaps those in. Steps
 * pass results on through optional members, which later steps dereference without a test, so a
 * step that leaves a needed one empty has to add a problem, which ends the run. The target folders
 * keep their old content until Commit.
 */
#include "tools/packlib/package_builder.h"

#include <cassert>

#include "tools/packlib/asset_catalog.h"
#include "tools/packlib/boot_bundle.h"
#include "tools/packlib/bundle_files.h"
#include "tools/packlib/bundle_graph.h"
#include "tools/packlib/bundle_rules.h"
#include "tools/packlib/file_bytes.h"
#include "tools/packlib/host_folder.h"
#include "tools/packlib/json_text.h"
#include "tools/packlib/manifest.h"
#include "tools/packlib/reference_check.h"
#include "tools/packlib/script_build.h"
#include "tools/packlib/signing_keys.h"
#include "tools/packlib/sodium_library.h"
#include "tools/packlib/source_folder.h"
#include "tools/packlib/version_file.h"

namespace Pack {
namespace {

constexpr const char* kListFile = "res/res_list.txt";
constexpr const char* kAppConfigFile = "config/app_config.txt";
constexpr const char* kBuildSettingsFile = "config/build_settings.txt";

// Absolute, without "." or ".." and without a trailing '/', links resolved where they exist.
std::filesystem::path Clean(const std::filesystem::path& path) {
  std::error_code error;
  std::filesystem::path clean =
      std::filesystem::weakly_canonical(std::filesystem::absolute(path), error);
  if (error) clean = std::filesystem::absolute(path).lexically_normal();
  return clean.has_filename() ? clean : clean.parent_path();
}

// True for equal paths too. "/a/b/c" against "/a/b" gives "c", which is inside; "/a/x" against
// "/a/b" gives "../x", which is not. Both paths need to come from Clean, since the comparison
// looks at the text only.
bool Within(const std::filesystem::path& inner, const std::filesystem::path& outer) {
  std::filesystem::path relative = inner.lexically_relative(outer);
  return !relative.empty() && *relative.begin() != "..";
}

std::optional<std::string> ReadTextFile(const std::filesystem::path& file, ProblemList& problems) {
  std::optional<Engine::Bytes> bytes = FileBytes::Read(file);
  if (!bytes) {
    problems.Add(file.string(), "missing or unreadable");
    return std::nullopt;
  }
  return std::string(bytes->begin(), bytes->end());
}

// One build: each step adds its problems and the build stops after the first step that had any,
// before anything is written.
class BuildRun {
 public:
  // Keeps a reference, so the options must outlive the run.
  explicit BuildRun(const BuildOptions& options) : mOptions(options) {}

  BuildResult Run() {
    // The && chain skips all steps after the first that fails. The order is needed: Plan uses the
    // catalog from ReadSource, and WriteHost takes its files from the staged package, so it must
    // run before Commit.
    bool built = CheckPaths() && ReadKey() && ReadPrevious() && ReadSource() && Plan() &&
                 WritePackage() && WriteHost() && Commit();
    assert(built == mProblems.Empty() && "a build step failed without saying why");
    (void)built;
    // Warnings go back even when the build failed; they never stop it.
    return {mProblems.Lines(), mWarnings.Lines()};
  }

 private:
  bool CheckPaths();
  bool ReadKey();
  bool ReadPrevious();
  bool ReadSource();
  std::optional<std::string> ReadConfig(const SourceFolder& source, const char* file);
  void ReadScripts(const SourceFolder& source, std::vector<SourceFile>& assets);
  bool Plan();
  bool WritePackage();
  bool CheckVersionCode();
  bool WriteHost();
  bool Commit();

  const BuildOptions& mOptions;
  ProblemList mProblems;
  ProblemList mWarnings;
  std::filesystem::path mSourceRoot, mOutRoot;
  std::optional<std::filesystem::path> mHostRoot;
  std::optional<SecretKey> mKey;
  std::optional<FileList> mPreviousList;
  std::optional<VersionFile> mPreviousVersion;
  std::string mVersionText, mAssetsFolder;
  std::optional<std::string> mAppConfigText, mBuildSettingsText;
  std::optional<VersionFile> mVersion;
  std::optional<BundleRules> mRules;
  std::optional<AssetCatalog> mCatalog;
  std::optional<BootBundle> mBoot;
  std::vector<std::string> mLocalized;
  BundleGraph mGraph;
  // If a later step fails, the destructors of these two remove their staging folders.
  std::optional<OutputFolder> mOut, mHost;
  std::optional<FileList> mList;
  std::string mListText;
  std::optional<std::string> mSignature;
};

bool BuildRun::CheckPaths() {
  mSourceRoot = Clean(mOptions.source);
  mOutRoot = Clean(mOptions.out);
  // Tested both ways round, because either folder may hold the other. The output is replaced as a
  // whole, so a source inside it would go with the old folder.
  if (Within(mOutRoot, mSourceRoot) || Within(mSourceRoot, mOutRoot)) {
    mProblems.Add(mOptions.out.string(), "the output folder and the source folder overlap");
  }
  if (mOptions.host) {
    mHostRoot = Clean(*mOptions.host);
    // WriteHost dereferences the previous list, which exists only with this option.
    if (!mOptions.previous)
      mProblems.Add(mOptions.host->string(), "a host folder needs --previous");
    if (Within(*mHostRoot, mSourceRoot) || Within(mSourceRoot, *mHostRoot) ||
        Within(*mHostRoot, mOutRoot) || Within(mOutRoot, *mHostRoot)) {
      mProblems.Add(mOptions.host->string(),
                    "the host folder overlaps the source or output folder");
    }
  }
  return mProblems.Empty();
}

bool BuildRun::ReadKey() {
  // Without a key option mKey stays empty, and WritePackage then writes no signature file.
  if (mOptions.signKey) mKey = SigningKeys::ReadSecret(*mOptions.signKey, mProblems);
  return mProblems.Empty();
}

bool BuildRun::ReadPrevious() {
  if (!mOptions.previous) return true;
  std::filesystem::path root = *mOptions.previous;
  // Both files are tried even if the first fails, so that one run reports the problems of both.
  if (std::optional<std::string> text = ReadTextFile(root / kListFile, mProblems)) {
    mPreviousList = FileList::Parse(*text, (root / kListFile).string(), mProblems);
  }
  if (std::optional<std::string> text = ReadTextFile(root / "version.txt", mProblems)) {
    mPreviousVersion = VersionFile::Parse(*text, (root / "version.txt").string(), mProblems);
  }
  return mProblems.Empty();
}

bool BuildRun::ReadSource() {
  std::optional<SourceFolder> source = SourceFolder::Open(mOptions.source, mProblems);
  // The only early return in this step: nothing can be read without the folder. The rest carries
  // on after a problem to collect as many as possible in one run.
  if (!source) return false;
  if (std::optional<std::string> text = source->ReadText("version.txt", mProblems)) {
    // The original text is kept because the package gets it unchanged; the parsed form serves the
    // checks.
    mVersionText = *text;
    mVersion = VersionFile::Parse(*text, source->Display("version.txt"), mProblems);
  }
  mAppConfigText = ReadConfig(*source, kAppConfigFile);
  // The build settings may be absent, and the package then has none. The application configuration
  // is read without asking, as WritePackage relies on its text.
  if (source->Exists(kBuildSettingsFile))
    mBuildSettingsText = ReadConfig(*source, kBuildSettingsFile);
  if (std::optional<std::string> text = source->ReadText("bundles.json", mProblems)) {
    mRules = BundleRules::Parse(*text, source->Display("bundles.json"), mProblems);
  }
  mAssetsFolder = source->Display("assets");
  if (!source->Exists("assets")) mProblems.Add(mAssetsFolder, "missing");
  std::vector<SourceFile> assets = source->ReadAll("assets", mProblems);
  // Has to come before the catalog is made, so that compiled scripts are sorted into bundles like
  // other assets.
  ReadScripts(*source, assets);
  if (mRules) mCatalog.emplace(std::move(assets), *mRules, mProblems);
  mBoot = BootBundle::Read(*source, mProblems);
  return mProblems.Empty();
}

// A configuration file is any JSON object, copied as it is.
std::optional<std::string> BuildRun::ReadConfig(const SourceFolder& source, const char* file) {
  std::optional<std::string> text = source.ReadText(file, mProblems);
  if (!text) return std::nullopt;
  // Parsed only as a check. The text returned is the original, so spacing and key order reach the
  // package untouched.
  std::optional<Json> config = JsonText::Parse(*text, source.Display(file), mProblems);
  if (config && !config->is_object()) mProblems.Add(source.Display(file), "expected a JSON object");
  return text;
}

void BuildRun::ReadScripts(const SourceFolder& source, std::vector<SourceFile>& assets) {
  std::vector<SourceFile> scripts = source.ReadAll("scripts", mProblems);
  if (scripts.empty()) return;
  // A null key tells the compile step that this build is unsigned.
  std::optional<std::vector<SourceFile>> compiled =
      ScriptBuild::Compile(scripts, source.Display("scripts"), mKey ? &*mKey : nullptr, mProblems);
  if (!compiled) return;
  for (SourceFile& file : *compiled) assets.push_back(std::move(file));
}

bool BuildRun::Plan() {
  mCatalog->Inspect(mProblems);
  mCatalog->CollectWarnings(mWarnings);
  // Comes before the next two calls so that they work on a catalog that already includes the
  // packed sprites.
  mCatalog->AddPackedSprites(mProblems);
  mLocalized = mCatalog->LocalizedNames(*mRules, mAssetsFolder, mProblems);
  ReferenceCheck::Run(*mCatalog, mLocalized, mGraph, mProblems);
  mGraph.CheckCycles(mProblems);
  if (mBoot) mBoot->Check(*mCatalog, mProblems);
  return mProblems.Empty();
}

bool BuildRun::WritePackage() {
  // Begun only now, so a source with problems never creates a staging folder.
  mOut = OutputFolder::Begin(mOutRoot, mProblems);
  if (!mOut) return false;
  std::string manifest = Manifest::Write(*mCatalog, mGraph, *mRules, mLocalized);
  mList = BundleFiles::Write(*mCatalog, manifest, mPreviousList ? &*mPreviousList : nullptr,
                             *mVersion, *mOut, mOptions.progress, mProblems);
  // The version check needs the hashes in the new list, so it can run only once the bundles are
  // staged.
  if (!mList || !CheckVersionCode()) return false;
  // This one string is signed, written to the package and handed to the host folder. Writing the
  // list out anew for any of them could break the signature, which covers these exact bytes.
  mListText = mList->Write();
  if (mKey) {
    mSignature = SigningKeys::Sign(
        *mKey,
        std::span(reinterpret_cast<const std::uint8_t*>(mListText.data()), mListText.size()));
  }
  return mOut->Write(kListFile, mListText, mProblems) &&
         (!mSignature || mOut->Write("res/res_list.txt.sig", *mSignature, mProblems)) &&
         mOut->Write("version.txt", mVersionText, mProblems) &&
         mOut->Write(kAppConfigFile, *mAppConfigText, mProblems) &&
         (!mBuildSettingsText || mOut->Write(kBuildSettingsFile, *mBuildSettingsText, mProblems)) &&
         (!mBoot || mBoot->Write(*mOut, mProblems));
}

// A device takes a downloaded file only when its version code is above the shipped one, so
// files that changed must come with a higher version code than the previous package's.
bool BuildRun::CheckVersionCode() {
  // With 7 before, 8 passes at once, while 7 passes only if no hash differs. ReadPrevious fills
  // list and version together or stops the build, so testing the list is enough.
  if (!mPreviousList || mVersion->code > mPreviousVersion->code) return true;
  for (const FileListItem& item : mList->Items()) {
    const FileListItem* before = mPreviousList->Find(item.name);
    // A file that the previous list lacks counts as changed. The first changed file is enough to
    // fail, so only that one is named.
    if (before && before->hash == item.hash) continue;
    mProblems.Add(
        (mSourceRoot / "version.txt").string(),
        "VersionCode " + std::to_string(mVersion->code) + " must be above the previous package's " +
            std::to_string(mPreviousVersion->code) + ", since \"" + item.name + "\" changed");
    return false;
  }
  return true;
}

bool BuildRun::WriteHost() {
  if (!mHostRoot) return true;
  mHost = HostFolder::Stage(*mHostRoot, *mList, *mPreviousList, *mOut, mListText, mSignature,
                            mProblems);
  return mHost.has_value();
}

bool BuildRun::Commit() {
  // The package goes first, so the host folder is never switched to files of a package that could
  // not be put in place.
  return mOut->Commit(mProblems) && (!mHost || mHost->Commit(mProblems));
}

}  // namespace

BuildResult PackageBuilder::Build(const BuildOptions& options) {
  SodiumLibrary::Ready();
  return BuildRun(options).Run();
}

}  // namespace Pack
