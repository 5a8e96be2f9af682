/*
 * Tests opening bundles, loading assets from them in both the direct and the asynchronous way, and
 * unloading. Well-formed bundles come from WriteBundle and OpenBundle; broken ones are archives
 * whose bytes are patched or cut afterwards. A direct call that fails gives null and a log line,
 * while a request carries its error itself. Requests complete only while StepUntil runs, so the
 * checks before it can rely on them being unfinished.
 */
#include <gtest/gtest.h>

#include <zip.h>

#include "assets_test_support.h"
#include "engine/io/package.h"

namespace AssetsTest {
namespace {

using Engine::AssetBundle;
using Engine::TextAsset;

// A zip written with libzip alone, so that it may break the rules a bundle keeps.
std::string RawZip(const std::vector<std::pair<std::string, std::string>>& entries) {
  // The archive is read back into a string on the last line, while dir is still in scope.
  TempDir dir;
  int error = 0;
  zip_t* archive = zip_open((dir / "raw.zip").c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  for (const auto& [name, data] : entries) {
    // The final 0 leaves the buffer with the caller. libzip neither copies nor frees it, so the
    // strings in entries must stay alive until zip_close, which is when the data is written.
    zip_source_t* source = zip_source_buffer(archive, data.data(), data.size(), 0);
    const zip_int64_t index = zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8);
    // Stored data appears in the archive byte for byte, which lets a test find a text in it and
    // change it in place.
    zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
  }
  zip_close(archive);
  return ReadFile(dir / "raw.zip");
}

// Both texts must have the same length, as they have in every call here; otherwise the offsets and
// sizes in the zip headers would no longer fit. A name is replaced in the local header and in the
// central directory alike, since each holds a copy.
void ReplaceAll(std::string& bytes, const std::string& from, const std::string& to) {
  for (std::size_t at = bytes.find(from); at != std::string::npos; at = bytes.find(from, at + 1)) {
    bytes.replace(at, from.size(), to);
  }
}

// Claims a larger inflated size for the only entry, in its local and its central header.
std::string WithClaimedSize(std::string zip, std::uint32_t size) {
  // The local header starts the file and has the inflated size at bytes 22 to 25. The central
  // header starts at its PK signature and has it at bytes 24 to 27. These places are right only
  // for an archive with a single entry, and both must be changed so that the headers still agree.
  zip.replace(22, 4, Le(size, 4));
  zip.replace(zip.find("PK\x01\x02") + 24, 4, Le(size, 4));
  return zip;
}

class AssetBundleTest : public AssetsFixture {};

TEST_F(AssetBundleTest, OpensAFileAndLoadsEachAssetOnce) {
  auto bundle = OpenBundle("text.bundle", {{"data/hello.txt", "hello"}, {"town.scene", "[]"}});
  ASSERT_TRUE(bundle);
  EXPECT_EQ(bundle->GetName(), "text.bundle");
  EXPECT_TRUE(bundle->Contains("data/hello.txt"));
  // Scenes are listed apart: the .scene entry shows up among the scene paths and not among the
  // asset names.
  EXPECT_EQ(bundle->GetAllAssetNames(), std::vector<std::string>{"data/hello.txt"});
  EXPECT_EQ(bundle->GetAllScenePaths(), std::vector<std::string>{"town.scene"});

  auto text = bundle->LoadAsset<TextAsset>("data/hello.txt");
  ASSERT_TRUE(text);
  EXPECT_EQ(text->GetText(), "hello");
  EXPECT_EQ(text->GetName(), "data/hello.txt");
  EXPECT_EQ(text->GetBundleName(), "text.bundle");
  EXPECT_EQ(text->GetBundle(), bundle);
  // Compares pointers, so the second load must return the very object that the first one made.
  EXPECT_EQ(bundle->LoadAsset("data/hello.txt"), text);
}

TEST_F(AssetBundleTest, OpensAndLoadsInTheBackgroundAndCompletesBetweenFrames) {
  const auto path = WriteBundle("async.bundle", {{"a.txt", "alpha"}});
  auto open = AssetBundle::LoadFromFileAsync(path);
  int opened = 0;
  open->AddCompleted([&](Engine::AsyncRequest& request) {
    ++opened;
    EXPECT_EQ(&request, open.get());
  });
  // No frame has been stepped yet, so the request must be unfinished even if the worker is already
  // through.
  EXPECT_FALSE(open->IsDone());
  StepUntil([&] { return open->IsDone(); });
  EXPECT_EQ(opened, 1);
  ASSERT_TRUE(open->Succeeded());
  EXPECT_FLOAT_EQ(open->Progress(), 1.0f);
  auto bundle = open->GetAssetBundle();
  EXPECT_EQ(AssetBundle::GetAllLoadedAssetBundles(), std::vector{bundle});

  auto load = bundle->LoadAssetAsync("a.txt");
  EXPECT_FALSE(load->IsDone());
  StepUntil([&] { return load->IsDone(); });
  ASSERT_TRUE(load->Succeeded());
  EXPECT_EQ(std::static_pointer_cast<TextAsset>(load->GetAsset())->GetText(), "alpha");
  // The direct load finds the asset that the request made, so both ways share one cache.
  EXPECT_EQ(bundle->LoadAsset("a.txt"), load->GetAsset());

  auto again = bundle->LoadAssetAsync("a.txt");
  EXPECT_FALSE(again->IsDone());  // a cached asset still arrives between frames
  StepUntil([&] { return again->IsDone(); });
  EXPECT_EQ(again->GetAsset(), load->GetAsset());
  int late = 0;
  // A callback added to a finished request runs at once, inside AddCompleted; no step follows
  // before the check.
  again->AddCompleted([&](Engine::AsyncRequest&) { ++late; });
  EXPECT_EQ(late, 1);
}

TEST_F(AssetBundleTest, LoadsAskedTogetherCompleteInTheOrderTheyWereAsked) {
  Entries entries;
  for (int index = 0; index < 6; ++index) {
    // Each text is one letter 300 times over: t0.txt is all a, t1.txt all b, up to t5.txt with f.
    entries.emplace("t" + std::to_string(index) + ".txt",
                    std::string(300, static_cast<char>('a' + index)));
  }
  auto first = OpenBundle("first.bundle", entries);
  auto second = OpenBundle("second.bundle", {{"s.txt", "second"}});
  std::vector<std::shared_ptr<Engine::AssetBundleRequest>> requests;
  // The missing name sits among good ones, and a request to another bundle follows. Neither a
  // quick failure nor a different bundle may overtake what was asked earlier.
  for (const char* name : {"t0.txt", "t1.txt", "missing.txt", "t2.txt"}) {
    requests.push_back(first->LoadAssetAsync(name));
  }
  requests.push_back(second->LoadAssetAsync("s.txt"));
  for (const char* name : {"t3.txt", "t4.txt", "t5.txt"}) {
    requests.push_back(first->LoadAssetAsync(name));
  }
  std::vector<std::string> completed;
  for (const auto& request : requests) {
    request->AddCompleted([&completed](Engine::AsyncRequest& done) {
      completed.push_back(static_cast<Engine::AssetBundleRequest&>(done).GetAssetName());
    });
  }
  // Waiting for the last request is enough, because the order under test puts the other seven
  // before it. If one of them came later, the list compared next would be short.
  StepUntil([&] { return requests.back()->IsDone(); });
  EXPECT_EQ(completed, (std::vector<std::string>{"t0.txt", "t1.txt", "missing.txt", "t2.txt",
                                                 "s.txt", "t3.txt", "t4.txt", "t5.txt"}));
  for (const auto& request : requests) {
    if (request->GetAssetName() == "missing.txt") {
      EXPECT_NE(request->GetError().find("is not in bundle first.bundle"), std::string::npos);
      continue;
    }
    ASSERT_TRUE(request->Succeeded()) << request->GetError();
    auto text = std::static_pointer_cast<TextAsset>(request->GetAsset());
    // Each asset is also cached in the bundle it came from, so a direct load gives the same
    // object.
    EXPECT_EQ(text, text->GetBundle()->LoadAsset(request->GetAssetName()));
  }
  // The missing name holds place 2, so place 3 is t2.txt, whose letter is c.
  EXPECT_EQ(std::static_pointer_cast<TextAsset>(requests[3]->GetAsset())->GetText(),
            std::string(300, 'c'));
}

// The stored stream of a deflated entry damaged in its middle: inflating, the length or the
// CRC-32 refuses it, and the error names the entry.
TEST_F(AssetBundleTest, ADamagedCompressedEntryIsRefusedWithItsName) {
  std::string text;
  // The numbers jump about (0, 856, 703 for the first three rows) while "row " repeats, so the
  // text deflates but still leaves a stream long enough to damage in its middle.
  for (int row = 0; row < 200; ++row) text += "row " + std::to_string(row * 7919 % 1009) + "\n";
  std::string bytes = ReadFile(WriteBundle("deflated.bundle", {{"rows.txt", text}}));
  // Reads two bytes, low byte first, as zip stores them. They pass through unsigned char because a
  // plain char may be signed, and a byte above 127 would then spread its sign over the high bits.
  const auto u16 = [&bytes](std::size_t at) {
    return static_cast<std::size_t>(static_cast<unsigned char>(bytes[at])) |
           static_cast<std::size_t>(static_cast<unsigned char>(bytes[at + 1])) << 8;
  };
  // A local header is 30 fixed bytes, then the name and an extra field, whose lengths stand at 26
  // and 28. With the 8 letters of rows.txt and no extra field the data would start at 38.
  const std::size_t data = 30 + u16(26) + u16(28);
  // Inverting all bits makes sure that each of the eight bytes really changes. The headers are
  // left alone, so the bundle still opens and the damage shows only on loading.
  for (std::size_t at = data + 4; at < data + 12; ++at) bytes[at] = static_cast<char>(~bytes[at]);
  WriteFile(mDir / "deflated.bundle", bytes);
  auto bundle = AssetBundle::LoadFromFile(mDir / "deflated.bundle");
  ASSERT_TRUE(bundle);
  EXPECT_FALSE(bundle->LoadAsset("rows.txt"));
  EXPECT_TRUE(Logged("deflated.bundle: entry \"rows.txt\""));
  auto request = bundle->LoadAssetAsync("rows.txt");
  StepUntil([&] { return request->IsDone(); });
  EXPECT_FALSE(request->Succeeded());
  EXPECT_NE(request->GetError().find("entry \"rows.txt\""), std::string::npos);
}

TEST_F(AssetBundleTest, AFileOpenOrOpeningIsRefusedAgainUntilUnloaded) {
  const auto path = WriteBundle("once.bundle", {{"a.txt", "a"}});
  auto first = AssetBundle::LoadFromFile(path);
  ASSERT_TRUE(first);
  // The path is spelled with an extra "." folder, so comparing the path texts as given would not
  // be enough to recognise the file.
  EXPECT_FALSE(AssetBundle::LoadFromFile(path.parent_path() / "." / "once.bundle"));
  EXPECT_TRUE(Logged("already open"));
  // Unloading releases the path, which the requests below need in order to open it again.
  first->Unload(false);

  // The first request claims the path as soon as it is made. Both the second request and the
  // direct load must be refused, although no bundle is open yet.
  auto pending = AssetBundle::LoadFromFileAsync(path);
  auto second = AssetBundle::LoadFromFileAsync(path);
  EXPECT_FALSE(AssetBundle::LoadFromFile(path));
  StepUntil([&] { return pending->IsDone() && second->IsDone(); });
  EXPECT_TRUE(pending->Succeeded());
  EXPECT_FALSE(second->Succeeded());
  EXPECT_NE(second->GetError().find("already open"), std::string::npos);
  EXPECT_EQ(AssetBundle::GetAllLoadedAssetBundles().size(), 1u);
}

TEST_F(AssetBundleTest, TheRegistryListsOpenBundlesInOpeningOrder) {
  auto first = OpenBundle("first.bundle", {{"a.txt", "a"}});
  auto second = OpenBundle("second.bundle", {{"b.txt", "b"}});
  auto third = OpenBundle("third.bundle", {{"c.txt", "c"}});
  EXPECT_EQ(AssetBundle::GetAllLoadedAssetBundles(), (std::vector{first, second, third}));
  second->Unload(true);
  EXPECT_FALSE(second->IsLoaded());
  // The bundle in the middle leaves the list and the others keep their order.
  EXPECT_EQ(AssetBundle::GetAllLoadedAssetBundles(), (std::vector{first, third}));
  second->Unload(true);  // a second unload changes nothing
  EXPECT_EQ(AssetBundle::GetAllLoadedAssetBundles(), (std::vector{first, third}));
}

TEST_F(AssetBundleTest, UnloadingKeepsOrDestroysTheAssetsStillHeld) {
  // Unload(false) leaves a held asset usable with its text, and Unload(true) destroys it and
  // empties the text. In both cases the asset loses its bundle and the bundle loads nothing more.
  for (const bool all : {false, true}) {
    auto bundle = OpenBundle(all ? "all.bundle" : "some.bundle", {{"a.txt", "kept"}});
    auto held = bundle->LoadAsset<TextAsset>("a.txt");
    bundle->Unload(all);
    EXPECT_EQ(held->IsDestroyed(), all);
    EXPECT_EQ(held->GetText(), all ? "" : "kept");
    EXPECT_FALSE(held->GetBundle());
    EXPECT_FALSE(bundle->LoadAsset("a.txt"));
  }
}

TEST_F(AssetBundleTest, RequestsStillRunningWhenTheBundleUnloadsFail) {
  auto bundle = OpenBundle("short.bundle", {{"a.txt", "a"}});
  auto load = bundle->LoadAssetAsync("a.txt");
  // No step comes between the request and this call, so the load cannot have completed. The
  // request must still finish, with an error, instead of waiting for ever.
  bundle->Unload(true);
  StepUntil([&] { return load->IsDone(); });
  EXPECT_FALSE(load->Succeeded());
  EXPECT_FALSE(load->GetAsset());
  EXPECT_NE(load->GetError().find("short.bundle is unloaded"), std::string::npos);
}

TEST_F(AssetBundleTest, UnloadingOneAssetDestroysItAndAFreshLoadMakesANewOne) {
  auto bundle = OpenBundle("one.bundle", {{"a.txt", "a"}, {"b.txt", "b"}});
  auto a = bundle->LoadAsset("a.txt");
  auto b = bundle->LoadAsset("b.txt");
  EXPECT_TRUE(bundle->UnloadAsset(a));
  // The asset is no longer one of the bundle's, so unloading it again reports false.
  EXPECT_FALSE(bundle->UnloadAsset(a));
  EXPECT_TRUE(a->IsDestroyed());
  EXPECT_FALSE(b->IsDestroyed());
  auto reloaded = bundle->LoadAsset("a.txt");
  ASSERT_TRUE(reloaded);
  // The old asset is still held by a, so its address cannot have been reused and different
  // pointers do mean a new object.
  EXPECT_NE(reloaded, a);
  EXPECT_TRUE(bundle->IsLoaded());
}

TEST_F(AssetBundleTest, OpensABundleFromAnyReadableFile) {
  const auto path = WriteBundle("inner.bundle", {{"a.txt", "inside"}});
  auto folder = Engine::Package::OpenDirectory(path.parent_path());
  ASSERT_TRUE(folder.Ok());
  // Here the bundle is read through a file handed out by a package, not through a path.
  auto file = folder->OpenFile(*Engine::RelativePath::Parse("inner.bundle"));
  ASSERT_TRUE(file.Ok());
  auto bundle = AssetBundle::LoadFromFile(*file);
  ASSERT_TRUE(bundle);
  EXPECT_EQ(bundle->LoadAsset<TextAsset>("a.txt")->GetText(), "inside");

  const std::string bytes = ReadFile(path);
  // Bytes in memory have no file name, so the bundle takes its name from the second argument.
  auto memory =
      AssetBundle::LoadFromMemory(Engine::Bytes(bytes.begin(), bytes.end()), "memory.bundle");
  ASSERT_TRUE(memory);
  EXPECT_EQ(memory->GetName(), "memory.bundle");
  EXPECT_TRUE(memory->Contains("a.txt"));
}

TEST_F(AssetBundleTest, MalformedBundlesAreRefusedWithTheEntryAtFault) {
  // libzip refuses to add a name twice, so the entry gets a different name of equal length first
  // and is renamed in the finished bytes.
  std::string duplicate = RawZip({{"a.txt", "1"}, {"b.txt", "2"}});
  ReplaceAll(duplicate, "b.txt", "a.txt");
  // The entry really holds one byte; only its claimed size is one above the limit, so the refusal
  // must come from the header.
  const std::string oversized =
      WithClaimedSize(RawZip({{"big.txt", "x"}}), Engine::BundleLimits::kMaxEntrySize + 1);
  // The bad names cover a step to the parent, an absolute path, an empty part and a backslash. The
  // last case keeps 40 bytes: the local header, name and data take at least 30 + 6 + 1 = 37, which
  // leaves no room for a central header of 46.
  const struct {
    std::string bytes;
    std::string message;
  } cases[] = {
      {"not a zip at all", "is not a valid zip archive"},
      {"", "is not a valid zip archive"},
      {RawZip({{"../evil.txt", "x"}}), "entry \"../evil.txt\""},
      {RawZip({{"/etc/evil.txt", "x"}}), "entry \"/etc/evil.txt\""},
      {RawZip({{"a//b.txt", "x"}}), "entry \"a//b.txt\""},
      {RawZip({{"a\\b.txt", "x"}}), "entry \"a\\b.txt\""},
      {duplicate, "two entries have the same name"},
      {oversized, "entry \"big.txt\": larger than"},
      {RawZip({{"ok.txt", "x"}}).substr(0, 40), "is not a valid zip archive"},
  };
  for (const auto& [bytes, message] : cases) {
    // Without this a message logged by an earlier case could satisfy the checks of a later one.
    mLog->Clear();
    const auto path = mDir / "bad.bundle";
    WriteFile(path, bytes);
    EXPECT_FALSE(AssetBundle::LoadFromFile(path)) << message;
    EXPECT_TRUE(Logged(message)) << message;
    EXPECT_TRUE(Logged(path.string())) << message;
    // A refused file must not stay registered. The next case writes to the same path and would
    // otherwise be turned away as already open.
    EXPECT_TRUE(AssetBundle::GetAllLoadedAssetBundles().empty());
  }
  auto missing = AssetBundle::LoadFromFileAsync(mDir / "missing.bundle");
  StepUntil([&] { return missing->IsDone(); });
  EXPECT_FALSE(missing->Succeeded());
  EXPECT_NE(missing->GetError().find("missing.bundle"), std::string::npos);
}

TEST_F(AssetBundleTest, AssetsThatCannotLoadAreNamedWithTheirBundle) {
  std::string corrupt = RawZip({{"broken.txt", "hello world"}});
  // Changes one letter of the stored data and leaves the headers as they are, so the CRC-32 no
  // longer matches. Opening still succeeds and the load fails.
  ReplaceAll(corrupt, "hello world", "hellO world");
  WriteFile(mDir / "corrupt.bundle", corrupt);
  auto damaged = AssetBundle::LoadFromFile(mDir / "corrupt.bundle");
  ASSERT_TRUE(damaged);
  EXPECT_FALSE(damaged->LoadAsset("broken.txt"));
  EXPECT_TRUE(Logged("corrupt.bundle: entry \"broken.txt\""));

  auto bundle =
      OpenBundle("kinds.bundle", {{"a.txt", "a"}, {"x.shader", "s"}, {"town.scene", "[]"}});
  // The double negation turns the returned pointer into a bool, which std::function<bool()> needs
  // because the conversion of a shared_ptr is explicit.
  const struct {
    std::function<bool()> load;
    std::string message;
  } cases[] = {
      {[&] { return !!bundle->LoadAsset("nope.txt"); },
       "asset \"nope.txt\" is not in bundle kinds.bundle"},
      {[&] { return !!bundle->LoadAsset("x.shader"); },
       "\"x.shader\" in bundle kinds.bundle: no asset kind reads \".shader\" entries"},
      {[&] { return !!bundle->LoadAsset("town.scene"); },
       "\"town.scene\" in bundle kinds.bundle is a scene"},
      {[&] { return !!bundle->LoadAsset<Engine::Texture>("a.txt"); },
       "\"a.txt\" in bundle kinds.bundle is a Engine.TextAsset, not a Engine.Texture"},
  };
  for (const auto& [load, message] : cases) {
    EXPECT_FALSE(load()) << message;
    EXPECT_TRUE(Logged(message)) << message;
  }
  // The request must carry the same reason that the direct load wrote to the log.
  auto request = bundle->LoadAssetAsync("x.shader");
  StepUntil([&] { return request->IsDone(); });
  EXPECT_NE(request->GetError().find("no asset kind reads"), std::string::npos);
}

}  // namespace
}  // namespace AssetsTest
