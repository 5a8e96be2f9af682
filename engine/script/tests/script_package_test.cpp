/*
 * Checks the binary container for script modules: what survives a round trip, which damage is
 * refused and when a signature counts. Most tests build a good package, change one thing and
 * compare the exact reason that Refusal returns. Parse reports a single reason per package, so
 * each input has to pass every check that comes before the one under test.
 */
#include "engine/script/script_package.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "script_test_support.h"

using Engine::Bytes;
using Engine::Script::PackageFlavour;
using Engine::Script::PackageTrust;
using Engine::Script::ScriptPackage;

namespace {

// The byte offsets used below depend on "Game.A" being first and six characters long.
const ScriptTest::Sources kSources{ScriptTest::Module("Game.A", "return {}"),
                                   ScriptTest::Module("Game.B", "return 1")};

std::string Refusal(const Bytes& bytes, const PackageTrust& trust = {}) {
  std::string error;
  auto package = ScriptPackage::Parse(bytes, trust, error);
  return package ? "accepted" : error;
}

}  // namespace

TEST(ScriptPackage, RoundTripsModulesAndFlavour) {
  Bytes bytes = ScriptTest::Package(kSources, PackageFlavour::Debug);
  std::string error;
  auto package = ScriptPackage::Parse(bytes, {}, error);
  ASSERT_TRUE(package) << error;
  EXPECT_EQ(package->Flavour(), PackageFlavour::Debug);
  ASSERT_EQ(package->Modules().size(), 2u);
  EXPECT_EQ(package->Modules()[1].name, "Game.B");
  EXPECT_NE(package->Find("Game.A"), nullptr);
  EXPECT_EQ(package->Find("Game.C"), nullptr);
}

TEST(ScriptPackage, RefusesMalformedContainers) {
  const Bytes good = ScriptTest::Package(kSources, PackageFlavour::Stripped);
  // Each edit works on a fresh copy, so changes do not add up from row to row.
  auto edited = [&good](const std::function<void(Bytes&)>& edit) {
    Bytes copy = good;
    edit(copy);
    return copy;
  };
  // Offsets: magic 0-3, version 4-5, flavour 6, flags 7, count 8-11, first name length 12-13.
  struct Case {
    const char* what;
    Bytes bytes;
    const char* reason;
  };
  // Numbers are stored low byte first. Clearing byte 8 turns the count of 2 into 0, so the modules
  // become trailing bytes. Setting byte 13 to 0xff turns the name length 6 into 0xff06, or 65286,
  // far past the end. Byte 14 is the first letter of the name, so "Game.A" reads as "1ame.A". The
  // damaged chunk has one bit flipped ahead of the digest, which leaves the layout valid and only
  // the digest wrong.
  const Case cases[] = {
      {"empty", Bytes{}, "not a script package"},
      {"bad magic", edited([](Bytes& b) { b[0] = 'X'; }), "not a script package"},
      {"header cut", Bytes(good.begin(), good.begin() + 9), "truncated header"},
      {"future version", edited([](Bytes& b) { b[4] = 2; }), "unsupported package version 2"},
      {"unknown flavour", edited([](Bytes& b) { b[6] = 7; }), "bad package header"},
      {"unknown flag", edited([](Bytes& b) { b[7] = 0x80; }), "bad package header"},
      {"module count too low", edited([](Bytes& b) { b[8] = 0; }),
       "trailing bytes after the package"},
      {"name running off the end", edited([](Bytes& b) { b[13] = 0xff; }),
       "truncated module table"},
      {"bad module name", edited([](Bytes& b) { b[14] = '1'; }), "bad module name \"1ame.A\""},
      {"cut in the digest", Bytes(good.begin(), good.end() - 1), "truncated package"},
      {"trailing bytes", edited([](Bytes& b) { b.push_back(0); }),
       "trailing bytes after the package"},
      {"damaged chunk", edited([](Bytes& b) { b[b.size() - 40] ^= 1; }),
       "digest mismatch (damaged package)"},
  };
  for (const Case& c : cases) EXPECT_EQ(Refusal(c.bytes), c.reason) << c.what;
}

TEST(ScriptPackage, RefusesDuplicatesAndTextChunks) {
  // Five bytes, the Lua signature and 0x54 for version 5.4, are enough to pass as a binary chunk,
  // so the repeated name is what gets refused. The constructor and Serialize accept the duplicate;
  // Parse is where it is caught.
  std::vector<Engine::Script::ScriptModule> modules{{"Game.A", Bytes{0x1b, 'L', 'u', 'a', 0x54}},
                                                    {"Game.A", Bytes{0x1b, 'L', 'u', 'a', 0x54}}};
  EXPECT_EQ(Refusal(ScriptPackage(PackageFlavour::Stripped, modules).Serialize()),
            "duplicate module \"Game.A\"");
  std::string text = "return os.exit()";
  // Source text under a valid name: the container is well formed and only the chunk's opening
  // bytes are wrong.
  modules = {{"Game.A", Bytes(text.begin(), text.end())}};
  EXPECT_EQ(Refusal(ScriptPackage(PackageFlavour::Stripped, modules).Serialize()),
            "module \"Game.A\" is not a Lua 5.4 binary chunk");
}

TEST(ScriptPackage, ChecksTheSignatureWhenASignerIsTrusted) {
  auto keys = ScriptPackage::GenerateSigningKeys();
  auto other = ScriptPackage::GenerateSigningKeys();
  Bytes signedBytes = ScriptTest::Package(kSources, PackageFlavour::Stripped, &keys.secretKey);
  Bytes unsignedBytes = ScriptTest::Package(kSources, PackageFlavour::Stripped);
  PackageTrust trust{keys.publicKey};

  EXPECT_EQ(Refusal(signedBytes, trust), "accepted");
  // With no trusted key, a signed package is accepted without one to check it against.
  EXPECT_EQ(Refusal(signedBytes), "accepted");
  EXPECT_EQ(Refusal(unsignedBytes, trust), "package is not signed");
  // The signature is genuine but belongs to another key pair, so it must fail just as an altered
  // one does.
  EXPECT_EQ(Refusal(signedBytes, PackageTrust{other.publicKey}), "bad signature");
  Bytes forged = signedBytes;
  // The last byte belongs to the signature, so flipping a bit there gives "bad signature" and not
  // a digest mismatch.
  forged.back() ^= 1;
  EXPECT_EQ(Refusal(forged, trust), "bad signature");
}

TEST(ScriptPackage, ModuleNames) {
  // One segment is enough, an underscore may open a segment, and digits may follow the first
  // character.
  for (const char* good : {"A", "FrameworkHotfix.AppEntry", "_x.y_2"}) {
    EXPECT_TRUE(ScriptPackage::IsValidModuleName(good)) << good;
  }
  // Every segment between dots must be non-empty and start with a letter or underscore. That rules
  // out ".A", "A..B" and "A.2b", while slash, hyphen and space are not allowed anywhere.
  for (const char* bad : {"", ".A", "A.", "A..B", "2A", "A.2b", "a/b", "a-b", "a b"}) {
    EXPECT_FALSE(ScriptPackage::IsValidModuleName(bad)) << bad;
  }
}
