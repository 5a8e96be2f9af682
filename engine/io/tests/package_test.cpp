/*
 * Checks that a package behaves the same whether it is a directory, a zip archive or one folder
 * inside a zip archive. The fixture writes one map of files in the form the parameter asks for,
 * opens it, and the tests compare what the package returns with that same map. The tests after the
 * fixture's cover what is special to one form: damaged archives, entry names that cannot be used,
 * and symbolic links that lead out of a directory.
 */
#include "engine/io/package.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/console.h"
#include "io_test_support.h"

using Engine::DirEntry;
using Engine::IoErrc;
using Engine::Package;
using Engine::RelativePath;
using IoTest::ZipEntry;

namespace {

// Takes the value without looking at Ok(), so pass only text that Parse accepts.
RelativePath Path(std::string_view text) {
  return RelativePath::Parse(text).Value();
}

// The byte at offset n is n % 256, over 10240 bytes, so a test can work out what it should find at
// an offset. The content includes NUL and line-break bytes, which would expose handling as C
// strings or translated text.
std::string BinaryContent() {
  std::string bytes;
  for (int i = 0; i < 40 * 256; ++i) bytes += static_cast<char>(i % 256);
  return bytes;
}

// The same files go into a directory, a zip archive and the "assets" folder of a zip archive.
std::map<std::string, std::string> PackageFiles() {
  std::map<std::string, std::string> files = {
      {"version.txt", R"({"VersionName":"1.0.3","VersionCode":12})"},
      {"config/app_config.txt", "{}"},
      {"res/res_list.txt", R"({"Items":[]})"},
      {"res/empty.txt", ""},
      {"res/binary.bin", BinaryContent()},
      {"res/ui/hero.bundle", IoTest::ZipBytes({{"hero.prefab", "{\"name\":\"hero\"}"},
                                               {"i18n/en/logo.sp", "logo", true}})},
  };
  // Sixteen files of 20000 to 20015 bytes, each filled with its own letter from 'a' to 'p'. No two
  // share a length or a letter, so data taken from the wrong entry shows up in a comparison.
  for (int i = 0; i < 16; ++i) {
    files["res/data/" + std::to_string(i) + ".txt"] =
        std::string(20000 + i, static_cast<char>('a' + i));
  }
  return files;
}

// The form in which SetUp stores the files and opens them again.
enum class Kind { Directory, Zip, ZipFolder };

class PackageTest : public testing::TestWithParam<Kind> {
 protected:
  // Writes mFiles in the form the parameter names and opens the result. The entry list is built
  // for each kind, but only the zip kinds write it out.
  void SetUp() override {
    std::vector<ZipEntry> entries;
    std::string prefix = GetParam() == Kind::ZipFolder ? "assets/" : "";
    for (const auto& [name, data] : mFiles) {
      if (GetParam() == Kind::Directory) IoTest::WriteFile(mTemp / ("pkg/" + name), data);
      // Bundles are zip archives themselves and go in stored; the other files are deflated, so
      // both ways of reading an entry are covered.
      entries.push_back({prefix + name, data, name.ends_with(".bundle")});
    }
    // By now the file names have already implied this directory, so the index must take the late
    // entry as the same directory and not as a clash.
    entries.push_back({prefix + "res/", ""});  // an explicit directory after its files
    // Lies beside the "assets" folder, so the opened package must not show it.
    if (GetParam() == Kind::ZipFolder) entries.push_back({"lib/libgame.so", "elf"});
    if (GetParam() != Kind::Directory) IoTest::WriteZip(mTemp / "app.zip", entries);
    // The directory and the plain archive go through the same Package::Open, which has to tell
    // them apart; only the folder kind names its inner path.
    auto package = GetParam() == Kind::Directory ? Package::Open(mTemp / "pkg")
                   : GetParam() == Kind::Zip     ? Package::Open(mTemp / "app.zip")
                                             : Package::OpenZip(mTemp / "app.zip", Path("assets"));
    ASSERT_TRUE(package.Ok()) << package.Error().Message();
    mPackage = std::make_unique<Package>(std::move(*package));
  }

  // Declared before mPackage, so the package is destroyed first and the folder it was opened from
  // outlives it.
  IoTest::TempDir mTemp;
  std::map<std::string, std::string> mFiles = PackageFiles();
  std::unique_ptr<Package> mPackage;
};

INSTANTIATE_TEST_SUITE_P(Kinds, PackageTest,
                         testing::Values(Kind::Directory, Kind::Zip, Kind::ZipFolder));

TEST_P(PackageTest, ReadsWholeFiles) {
  for (const auto& [name, data] : mFiles) {
    // The map holds the binary and the empty file too, so ReadText must pass bytes through
    // unchanged and accept a length of zero.
    EXPECT_EQ(mPackage->ReadText(Path(name)).Value(), data) << name;
    EXPECT_EQ(mPackage->FileSize(Path(name)).Value(), data.size()) << name;
  }
  Engine::Bytes binary = mPackage->ReadBytes(Path("res/binary.bin")).Value();
  EXPECT_EQ(std::string(binary.begin(), binary.end()), BinaryContent());
}

// The expected listings are the same for the three kinds, although the zip kinds know "config",
// "res/data" and "res/ui" only from the names of the files below them.
TEST_P(PackageTest, ListsChildrenSortedWithTheirKind) {
  EXPECT_EQ(mPackage->List().Value(),
            (std::vector<DirEntry>{{"config", true}, {"res", true}, {"version.txt", false}}));
  auto res = mPackage->List(Path("res")).Value();
  EXPECT_EQ(res, (std::vector<DirEntry>{{"binary.bin", false},
                                        {"data", true},
                                        {"empty.txt", false},
                                        {"res_list.txt", false},
                                        {"ui", true}}));
  EXPECT_EQ(mPackage->List(Path("res/data"))->size(), 16u);
  EXPECT_TRUE(mPackage->IsDirectory(Path("res/ui")));
  EXPECT_TRUE(mPackage->Exists(Path("res/ui")));
  EXPECT_TRUE(mPackage->Exists(Path("res/ui/hero.bundle")));
  EXPECT_FALSE(mPackage->IsDirectory(Path("res/ui/hero.bundle")));
  EXPECT_FALSE(mPackage->Exists(Path("res/ui/villain.bundle")));
  // In the folder kind this file is in the archive but outside "assets"; in the other kinds it was
  // never written.
  EXPECT_FALSE(mPackage->Exists(Path("lib/libgame.so")));
}

// Collects one error per case while the vector is built, then checks code, path and package name
// in a single loop. NotFound means that nothing is at the path; WrongKind means that a file was
// asked for where a directory is, or the reverse.
TEST_P(PackageTest, FailuresNameThePathAndThePackage) {
  struct Case {
    Engine::IoError error;
    IoErrc code;
    const char* path;
  };
  for (const Case& c : std::vector<Case>{
           {mPackage->ReadBytes(Path("res/missing.bundle")).Error(), IoErrc::NotFound,
            "res/missing.bundle"},
           {mPackage->FileSize(Path("nope/x")).Error(), IoErrc::NotFound, "nope/x"},
           {mPackage->ReadText(Path("res")).Error(), IoErrc::WrongKind, "res"},
           {mPackage->FileSize(Path("res/ui")).Error(), IoErrc::WrongKind, "res/ui"},
           {mPackage->List(Path("version.txt")).Error(), IoErrc::WrongKind, "version.txt"},
           {mPackage->List(Path("nope")).Error(), IoErrc::NotFound, "nope"},
           {mPackage->OpenFile(Path("res/x")).Error(), IoErrc::NotFound, "res/x"},
       }) {
    EXPECT_EQ(c.error.Code(), c.code) << c.error.Message();
    // The quotes are part of the search, so a longer path that merely contains this one does not
    // pass.
    EXPECT_NE(c.error.Message().find(std::string("\"") + c.path + "\""), std::string::npos)
        << c.error.Message();
    // The temporary folder's name is part of the path of each kind of package, so one check serves
    // all three.
    EXPECT_NE(c.error.Message().find(mTemp.Path().filename().string()), std::string::npos)
        << c.error.Message();
  }
}

// Opens an archive that is itself a file of the package. It holds one deflated and one stored
// entry, and its directory "i18n/en" exists only through a file name.
TEST_P(PackageTest, ABundleInsideThePackageOpensAsAPackage) {
  auto file = mPackage->OpenFile(Path("res/ui/hero.bundle"));
  ASSERT_TRUE(file.Ok()) << file.Error().Message();
  auto bundle = Package::OpenZip(*file);
  ASSERT_TRUE(bundle.Ok()) << bundle.Error().Message();
  EXPECT_EQ(bundle->ReadText(Path("hero.prefab")).Value(), "{\"name\":\"hero\"}");
  EXPECT_EQ(bundle->ReadText(Path("i18n/en/logo.sp")).Value(), "logo");
  EXPECT_EQ(bundle->List(Path("i18n")).Value(), (std::vector<DirEntry>{{"en", true}}));
}

TEST_P(PackageTest, OpenFilesReadAtAnyOffset) {
  auto file = mPackage->OpenFile(Path("res/binary.bin")).Value();
  ASSERT_EQ(file->Size(), BinaryContent().size());
  std::array<std::uint8_t, 3> buffer{};
  // Offsets 255, 256 and 257 straddle the point where the pattern starts again, hence 255, 0, 1.
  ASSERT_EQ(file->ReadAt(255, buffer).Value(), 3u);
  EXPECT_EQ(buffer, (std::array<std::uint8_t, 3>{255, 0, 1}));
  // Three bytes are asked for but one is left, so the count is 1. Reading at the very end gives a
  // count of 0 and not an error.
  EXPECT_EQ(file->ReadAt(file->Size() - 1, buffer).Value(), 1u);
  EXPECT_EQ(file->ReadAt(file->Size(), buffer).Value(), 0u);
}

// Eight threads share one package for twenty rounds each, reading the files and opening the nested
// bundle. In the zip kinds this makes them compete for libzip handles.
TEST_P(PackageTest, ConcurrentReadersAllSeeTheRightBytes) {
  constexpr int kThreads = 8;
  constexpr int kRounds = 20;
  // Each thread counts in its own element, so the counters need no lock; they are read only after
  // the joins.
  std::vector<int> wrong(kThreads, 0);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    // t is captured by value because the loop changes it while the thread runs.
    threads.emplace_back([&, t] {
      for (int round = 0; round < kRounds; ++round) {
        for (const auto& [name, data] : mFiles) {
          auto text = mPackage->ReadText(Path(name));
          if (!text || *text != data) ++wrong[t];
        }
        auto bundle = mPackage->OpenFile(Path("res/ui/hero.bundle")).AndThen([](const auto& file) {
          return Package::OpenZip(file);
        });
        if (!bundle || bundle->ReadText(Path("i18n/en/logo.sp")).Value() != "logo") ++wrong[t];
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(wrong, std::vector<int>(kThreads, 0));
}

// Damage that touches the archive's directory must be reported at open as Corrupt, with the file's
// name in the message, while something absent is NotFound.
TEST(ZipPackage, DamagedArchivesAreRefused) {
  IoTest::TempDir temp;
  std::string valid = IoTest::ZipBytes({{"a.txt", std::string(5000, 'a')}});
  // The record that ends a zip archive takes 22 bytes when it has no comment, so this cuts off
  // exactly that record.
  std::string noDirectory = valid.substr(0, valid.size() - 22);
  std::string badDirectory = valid;
  // Overwrites the 30 bytes just before the end record. They belong to the directory entry of
  // "a.txt", which takes at least 46 + 5 = 51 bytes.
  badDirectory.replace(valid.size() - 22 - 30, 30, std::string(30, '\x7f'));
  for (const auto& [name, bytes] :
       std::map<std::string, std::string>{{"text", "not a zip archive at all"},
                                          {"empty", ""},
                                          {"half", valid.substr(0, valid.size() / 2)},
                                          {"no_directory", noDirectory},
                                          {"bad_directory", badDirectory}}) {
    IoTest::WriteFile(temp / name, bytes);
    auto package = Package::OpenZip(temp / name);
    ASSERT_FALSE(package.Ok()) << name;
    EXPECT_EQ(package.Error().Code(), IoErrc::Corrupt) << name << ": " << package.Error().Message();
    EXPECT_NE(package.Error().Message().find(name), std::string::npos) << package.Error().Message();
  }
  EXPECT_EQ(Package::OpenZip(temp / "missing.zip").Error().Code(), IoErrc::NotFound);
  IoTest::WriteFile(temp / "valid.zip", valid);
  // The archive is sound but has no such folder, which counts as absent and not as corrupt.
  EXPECT_EQ(Package::OpenZip(temp / "valid.zip", Path("assets")).Error().Code(), IoErrc::NotFound);
}

// Damage inside one entry must not stop the archive from opening, since only the directory is read
// then. It shows when that entry is read, and the other entry stays readable.
TEST(ZipPackage, DamagedEntryDataFailsTheRead) {
  for (bool stored : {true, false}) {
    std::string content;  // random-looking, so that deflating keeps it about as long
    // Takes the top byte of a 32-bit generator whose unsigned arithmetic wraps. Repetitive content
    // would deflate to a few bytes, and offset 535 would then miss the data of "a.txt".
    for (std::uint32_t i = 0, x = 1; i < 4000; ++i, x = x * 1103515245u + 12345u) {
      content += static_cast<char>(x >> 24);
    }
    std::string bytes = IoTest::ZipBytes({{"a.txt", content, stored}, {"b.txt", "intact"}});
    // Local header (30 bytes) and name (5) come first; damage the middle of the data.
    bytes[35 + 500] = static_cast<char>(bytes[35 + 500] ^ 0x5a);
    auto archive = std::make_shared<IoTest::BytesFile>(bytes);
    Package package = Package::OpenZip(archive).Value();
    auto read = package.ReadBytes(Path("a.txt"));
    ASSERT_FALSE(read.Ok()) << (stored ? "stored" : "deflated");
    EXPECT_EQ(read.Error().Code(), IoErrc::Corrupt) << read.Error().Message();
    EXPECT_NE(read.Error().Message().find("\"a.txt\""), std::string::npos);
    EXPECT_EQ(package.ReadText(Path("b.txt")).Value(), "intact");
  }
}

// Names that RelativePath refuses, and a file placed below another file, are left out with a
// warning while the rest of the archive stays usable.
TEST(ZipPackage, EntriesThatCannotBeAddressedAreSkippedWithAWarning) {
  auto capture = std::make_shared<Engine::CaptureSink>();
  Engine::Console::AddSink(capture);
  // The order matters for the last two: "ok.txt" comes first and stays a file, so "ok.txt/inside"
  // is the one skipped. The other way round "ok.txt" would become a directory and the file would
  // be skipped.
  std::string bytes = IoTest::ZipBytes({{"../evil.txt", "x"},
                                        {"/abs.txt", "x"},
                                        {"a/../../up.txt", "x"},
                                        {"back\\slash.txt", "x"},
                                        {"ok.txt", "ok"},
                                        {"ok.txt/inside", "clash"}});
  Package package = Package::OpenZip(std::make_shared<IoTest::BytesFile>(bytes)).Value();
  // The warnings come while the archive is opened, so the sink can go before the checks and does
  // not linger for later tests.
  Engine::Console::RemoveSink(capture);

  // "a" is missing too: a refused name leaves no parent directories behind.
  EXPECT_EQ(package.List().Value(), (std::vector<DirEntry>{{"ok.txt", false}}));
  EXPECT_EQ(package.ReadText(Path("ok.txt")).Value(), "ok");
  for (const char* name :
       {"../evil.txt", "/abs.txt", "a/../../up.txt", "back\\slash.txt", "ok.txt/inside"}) {
    EXPECT_TRUE(capture->Contains(name)) << name;
  }
}

// The path "escape/secret.txt" is valid as text, so the refusal has to come from where the link
// leads on disk. Reading and listing give InvalidPath, Exists answers false, and files beside the
// link stay readable.
TEST(DirectoryPackage, LinksOutOfThePackageAreRefused) {
  IoTest::TempDir temp;
  IoTest::WriteFile(temp / "outside/secret.txt", "secret");
  IoTest::WriteFile(temp / "pkg/inside.txt", "inside");
  std::filesystem::create_directory_symlink(temp / "outside", temp / "pkg/escape");
  Package package = Package::OpenDirectory(temp / "pkg").Value();

  auto read = package.ReadText(Path("escape/secret.txt"));
  ASSERT_FALSE(read.Ok());
  EXPECT_EQ(read.Error().Code(), IoErrc::InvalidPath);
  EXPECT_NE(read.Error().Message().find("\"escape/secret.txt\""), std::string::npos);
  EXPECT_EQ(package.List(Path("escape")).Error().Code(), IoErrc::InvalidPath);
  EXPECT_FALSE(package.Exists(Path("escape/secret.txt")));
  EXPECT_EQ(package.ReadText(Path("inside.txt")).Value(), "inside");
}

}  // namespace
