/*
 * Checks the bundles that BundleWriter produces by reading them back, both as raw bytes and as zip
 * archives through libzip. The tests add entries to a writer, write it into a temporary folder,
 * then compare file contents, archive listings or the returned error. Inspect gives the view from
 * inside the archive, while ReadFile and Crc look at the file as a whole. SampleBundle supplies a
 * fixed set of contents, so tests that need a realistic bundle start from the same input. The
 * refusal tests also check what is left behind: entry count, folder and old file.
 */
#include <gtest/gtest.h>

#include <zip.h>

#include <ctime>

#include "assets_test_support.h"

namespace AssetsTest {
namespace {

// Parallel vectors: index i in each describes the same archive entry, in the order the archive
// stores them.
struct ZipFacts {
  std::vector<std::string> names;
  std::vector<std::time_t> times;
  std::vector<std::int32_t> methods;
};

// An archive that won't open gives empty facts instead of a failure here, so the caller's
// comparison with the expected names is what fails.
ZipFacts Inspect(const std::filesystem::path& path) {
  ZipFacts facts;
  int error = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY, &error);
  if (archive == nullptr) return facts;
  for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i) {
    zip_stat_t stat;
    zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &stat);
    facts.names.emplace_back(stat.name);
    facts.times.push_back(stat.mtime);
    facts.methods.push_back(stat.comp_method);
  }
  // Closes the archive without writing anything back, which suits a read-only look and frees the
  // handle.
  zip_discard(archive);
  return facts;
}

// Zip entries carry DOS timestamps, which begin in 1980 and have no time zone. libzip turns them
// into time_t as local time, so the expected value must be computed in local time too. A fixed UTC
// number would pass in one zone only.
std::time_t LocalStartOf1980() {
  std::tm start{};
  // tm_year counts from 1900, so 80 is 1980, and tm_mon counts from 0.
  start.tm_year = 80;
  start.tm_mon = 0;
  start.tm_mday = 1;
  // A negative value lets mktime work out whether daylight saving applies; 0 would force standard
  // time.
  start.tm_isdst = -1;
  return std::mktime(&start);
}

TEST(BundleWriterTest, TheSameEntriesGiveTheSameFileInAnyOrder) {
  TempDir dir;
  Engine::BundleWriter forward;
  Engine::BundleWriter backward;
  ASSERT_TRUE(forward.Add("b/two.txt", "second").Ok());
  ASSERT_TRUE(forward.Add("a.txt", "first").Ok());
  ASSERT_TRUE(backward.Add("a.txt", "first").Ok());
  ASSERT_TRUE(backward.Add("b/two.txt", "second").Ok());
  ASSERT_TRUE(forward.WriteTo(dir / "forward.bundle").Ok());
  ASSERT_TRUE(backward.WriteTo(dir / "backward.bundle").Ok());

  // Equal bytes need more than equal contents: entry order and timestamps must not depend on the
  // order of the Add calls or on the clock. The checks below look at those causes separately,
  // which makes a mismatch easier to trace.
  EXPECT_EQ(ReadFile(dir / "forward.bundle"), ReadFile(dir / "backward.bundle"));
  const ZipFacts facts = Inspect(dir / "forward.bundle");
  EXPECT_EQ(facts.names, (std::vector<std::string>{"a.txt", "b/two.txt"}));
  EXPECT_EQ(facts.times, (std::vector<std::time_t>(2, LocalStartOf1980())));
  // Even "first", five bytes that deflate can't shrink, is expected to be stored with the deflate
  // method.
  EXPECT_EQ(facts.methods, (std::vector<std::int32_t>(2, ZIP_CM_DEFLATE)));
}

// A bundle with an empty, a text, a repetitive and a barely compressible entry.
Engine::BundleWriter SampleBundle() {
  Engine::BundleWriter writer;
  std::string noise;
  // A fixed seed and wrapping 32-bit arithmetic give the same noise on every run and platform,
  // which the pinned checksum relies on. The first step takes 12345 to 3554416254, whose top byte
  // is 211. The top byte is used because the low bits of such a generator repeat after short
  // cycles.
  std::uint32_t state = 12345;
  for (int i = 0; i < 70000; ++i) {
    state = state * 1103515245u + 12345u;
    noise += static_cast<char>(state >> 24);
  }
  EXPECT_TRUE(writer.Add("tables/items.json", "{\"sword\": 3, \"shield\": 5}").Ok());
  EXPECT_TRUE(writer.Add("empty.txt", "").Ok());
  EXPECT_TRUE(writer.Add("art/noise.bin", noise).Ok());
  EXPECT_TRUE(writer.Add("text/long.txt", std::string(100000, 'z') + "end").Ok());
  return writer;
}

std::uint32_t Crc(const std::string& bytes) {
  return static_cast<std::uint32_t>(
      crc32(0L, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
}

// Pins the exact output so a change in how the writer drives libzip cannot slip by; a new libzip
// or zlib may legitimately move these figures.
TEST(BundleWriterTest, WritesTheSameBytesAsEverBefore) {
  TempDir dir;
  ASSERT_TRUE(SampleBundle().WriteTo(dir / "sample.bundle").Ok());
  const std::string bytes = ReadFile(dir / "sample.bundle");
  // About 170,000 input bytes come down to this size, with the noise taking up nearly all of it.
  // Changing SampleBundle in any way moves both figures.
  EXPECT_EQ(bytes.size(), 70589u);
  EXPECT_EQ(Crc(bytes), 0x394ea33fu);
}

TEST(BundleWriterTest, WritesIntoAFreshFolderAndOverAReadOnlyBundle) {
  TempDir dir;
  std::filesystem::create_directory(dir / "fresh");
  const std::filesystem::path path = dir / "fresh/tables.bundle";
  ASSERT_TRUE(SampleBundle().WriteTo(path).Ok());
  const std::string first = ReadFile(path);
  // An ordinary user can't open a file of mode 0444 for writing, so plainly writing over the old
  // bundle would fail here.
  std::filesystem::permissions(path, std::filesystem::perms(0444));

  Engine::BundleWriter other;
  ASSERT_TRUE(other.Add("a.txt", "replacement").Ok());
  const Engine::IoResult<void> written = other.WriteTo(path);
  ASSERT_TRUE(written.Ok()) << written.Error().Message();
  EXPECT_EQ(Inspect(path).names, std::vector<std::string>{"a.txt"});
  // The folder was new, so listing it shows that the bundle is the sole file left and no temporary
  // file stays behind after two writes.
  std::vector<std::string> names;
  for (const auto& item : std::filesystem::directory_iterator(dir / "fresh")) {
    names.push_back(item.path().filename().string());
  }
  EXPECT_EQ(names, std::vector<std::string>{"tables.bundle"});
  EXPECT_NE(ReadFile(path), first);
}

TEST(BundleWriterTest, RefusesAMissingFolder) {
  TempDir dir;
  Engine::BundleWriter writer;
  ASSERT_TRUE(writer.Add("a.txt", "x").Ok());
  const Engine::IoResult<void> written = writer.WriteTo(dir / "absent/a.bundle");
  ASSERT_FALSE(written.Ok());
  EXPECT_EQ(written.Error().Code(), Engine::IoErrc::NotFound);
  // The writer must report the missing folder, not create it.
  EXPECT_FALSE(std::filesystem::exists(dir / "absent"));
}

TEST(BundleWriterTest, RefusesEntriesThatNoBundleMayHold) {
  // The explicit length 8 keeps the NUL inside the last name; built from a plain literal, the
  // string would end at "nul" and be an acceptable name.
  for (const std::string& name :
       std::vector<std::string>{"", "/abs.txt", "a/../b.txt", "./a.txt", "a//b.txt", "a\\b.txt",
                                "dir/", std::string(2000, 'n'), std::string("nul\0.txt", 8)}) {
    Engine::BundleWriter writer;
    const Engine::IoResult<void> added = writer.Add(name, "x");
    EXPECT_FALSE(added.Ok()) << name;
    // A refused entry must leave no trace, so the count stays at zero.
    EXPECT_EQ(writer.Count(), 0u) << name;
  }
  Engine::BundleWriter writer;
  ASSERT_TRUE(writer.Add("a.txt", "x").Ok());
  // The second Add differs only in its bytes, so it is the repeated name that gets refused.
  EXPECT_FALSE(writer.Add("a.txt", "y").Ok());
  // One byte over the limit, the smallest size that must fail.
  EXPECT_FALSE(
      writer.Add("big.txt", std::string(Engine::BundleLimits::kMaxEntrySize + 1, 'b')).Ok());
}

TEST(BundleWriterTest, WritesNothingForAnEmptyBundleAndLeavesTheOldFile) {
  TempDir dir;
  WriteFile(dir / "old.bundle", "old");
  EXPECT_FALSE(Engine::BundleWriter().WriteTo(dir / "old.bundle").Ok());
  EXPECT_EQ(ReadFile(dir / "old.bundle"), "old");
}

}  // namespace
}  // namespace AssetsTest
