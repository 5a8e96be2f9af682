/*
 * Checks how the current language is chosen at start, switched at run time and forgotten, with a
 * World standing in for the device, the manifest and the stored choice. A test builds its World
 * first, since the manager, the storage, the event center and the string table are all reached
 * through static calls and share that state. Tests of the starting choice call I18nManager::Init
 * alone, while tests that switch languages call world.Start. Results are then read back from the
 * manager, from storage through Stored, and from an EventCount and a Probe that record what a
 * switch sets off.
 */
#include "framework/i18n/i18n_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "framework/i18n/string_table.h"
#include "framework/res/res_manager.h"
#include "framework/services/event_center.h"
#include "framework/services/local_storage.h"
#include "framework/testing/i18n_world.h"

using Engine::SystemLanguage;
using Framework::ELanguage;
using Framework::I18nManager;
using Framework::LocalStorage;
using Framework::Testing::World;
using Framework::Testing::WorldSetup;

namespace {

// The key the manager itself stores the choice under. Stored reads it directly, so a test sees
// what was persisted apart from what CurLanguage reports.
constexpr auto kKey = I18nManager::KeyLanguage;

// The key is looked for first, so that "nothing stored" and a stored 0 stay different results; the
// start table below has rows for both.
std::optional<int> Stored() {
  if (!LocalStorage::Contains(kKey)) return std::nullopt;
  return LocalStorage::GetInt(kKey);
}

// Counts LanguageChanged deliveries while it lives.
class EventCount {
 public:
  // mCallback is already built here, as members are initialised before the constructor body. Only
  // deliveries after this point count, so a test places its EventCount after the start-up it wants
  // left out.
  EventCount() {
    Framework::EventCenter::Subscribe<I18nManager::Event::LanguageChanged>(mCallback);
  }
  ~EventCount() {
    Framework::EventCenter::Unsubscribe<I18nManager::Event::LanguageChanged>(mCallback);
  }
  int count = 0;

 private:
  // Holds this, so the counter has to stay where it was built. The same member is passed to
  // Subscribe and Unsubscribe.
  Framework::EventCallback mCallback{[this](Framework::BaseEvent&) { ++count; }};
};

// A registered component that records its refreshes, and may fail one.
class Probe : public Framework::II18nComponent {
 public:
  // Counts before it throws, so a failed refresh is recorded too.
  void Refresh() override {
    ++refreshes;
    if (fail) throw std::runtime_error("refresh failed");
  }
  int refreshes = 0;
  bool fail = false;
};

}  // namespace

// With nothing stored, the device's language wins if the build supports it, then English, then a
// language the build does have, and storage stays empty. A stored choice wins over the device when
// it is supported; otherwise the start language is worked out afresh and written back. For
// example, a stored 20 with {14, 18} on a French device gives French and leaves 18 in storage.
TEST(I18nManagerTest, TheStartLanguageComesFromTheStoredChoiceTheDeviceAndTheBuild) {
  struct Case {
    const char* name;
    SystemLanguage device;
    std::vector<int> supported;
    std::optional<int> stored;
    ELanguage expected;
    // Empty where Init must not write a choice of its own making.
    std::optional<int> storedAfter;
  };
  // The numbers are ELanguage values, such as 14 for English and 18 for French. In the Brazilian
  // row the device's Portuguese is not matched to 36, so the result is English although a related
  // language is on the list.
  const Case cases[] = {
      {"plain Chinese device",
       SystemLanguage::Chinese,
       {14, 8},
       {},
       ELanguage::ChineseSimplified,
       {}},
      {"Portuguese device, Brazilian build",
       SystemLanguage::Portuguese,
       {36, 14},
       {},
       ELanguage::English,
       {}},
      {"unmapped device, no English",
       SystemLanguage::Unknown,
       {2, 21},
       {},
       ELanguage::Albanian,
       {}},
      {"stored out of range", SystemLanguage::English, {14, 18}, 99, ELanguage::English, 14},
      {"stored and supported", SystemLanguage::English, {14, 18}, 18, ELanguage::French, 18},
      {"stored but no longer supported",
       SystemLanguage::French,
       {14, 18},
       20,
       ELanguage::French,
       18},
      {"stored zero", SystemLanguage::German, {14, 18}, 0, ELanguage::English, 14},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Setup and World live inside the loop, so one row's World is gone before the next one is
    // built.
    WorldSetup setup;
    setup.device = c.device;
    setup.languages = c.supported;
    setup.stored = c.stored;
    World world(setup);
    I18nManager::Init();
    EXPECT_EQ(I18nManager::CurLanguage(), c.expected);
    EXPECT_EQ(Stored(), c.storedAfter);
  }
}

// The code "zhs" becomes the last part of the sub path, and Init hands the same path to
// ResManager. The supported list keeps the manifest's order: {14, 8} reads back as English, then
// ChineseSimplified.
TEST(I18nManagerTest, ChineseDeviceGivesItsCodeAndSubPathToTheResourceManager) {
  WorldSetup setup;
  setup.device = SystemLanguage::Chinese;
  setup.languages = std::vector<int>{14, 8};
  World world(setup);
  I18nManager::Init();
  EXPECT_EQ(I18nManager::CurLanguageCode(), "zhs");
  EXPECT_EQ(I18nManager::ResSubPath(), "i18n/zhs");
  EXPECT_EQ(Framework::ResManager::ResSubPath(), "i18n/zhs");
  // Asserted because the next statement dereferences the result.
  ASSERT_TRUE(I18nManager::SupportLanguages());
  EXPECT_EQ(*I18nManager::SupportLanguages(),
            (std::vector<ELanguage>{ELanguage::English, ELanguage::ChineseSimplified}));
}

TEST(I18nManagerTest, WithoutAManifestTheLanguageIsUnknownAndEveryChangeIsRefused) {
  WorldSetup setup;
  // Leaves the list absent, which is not the same as an empty list.
  setup.languages.reset();
  World world(setup);
  I18nManager::Init();
  EventCount events;
  EXPECT_EQ(I18nManager::CurLanguage(), ELanguage::Unknown);
  EXPECT_EQ(I18nManager::CurLanguageCode(), "unknown");
  EXPECT_EQ(I18nManager::ResSubPath(), "i18n/unknown");
  EXPECT_FALSE(I18nManager::SupportLanguages());
  I18nManager::SetLanguage(ELanguage::English);
  EXPECT_EQ(I18nManager::CurLanguage(), ELanguage::Unknown);
  EXPECT_EQ(events.count, 0);
}

// Of {0, 99, 18} only 18 survives. The device gives no match and English is not on the list, so
// the start falls to French, the one language left.
TEST(I18nManagerTest, ManifestValuesThatNameNoLanguageAreDropped) {
  WorldSetup setup;
  setup.device = SystemLanguage::Unknown;
  setup.languages = std::vector<int>{0, 99, 18};
  World world(setup);
  I18nManager::Init();
  EXPECT_EQ(*I18nManager::SupportLanguages(), std::vector<ELanguage>{ELanguage::French});
  EXPECT_EQ(I18nManager::CurLanguage(), ELanguage::French);
  EXPECT_FALSE(I18nManager::IsSupportLanguage(static_cast<ELanguage>(99)));
}

TEST(I18nManagerTest, SetLanguageStoresReloadsRefreshesAndAnnounces) {
  World world(Framework::Testing::EnglishAndFrench());
  world.Start();
  auto probe = std::make_shared<Probe>();
  I18nManager::RegisterComponent(probe);
  EventCount events;
  // Pins the English text first, so that "D'accord" further down proves the table was reloaded.
  ASSERT_EQ(Framework::StringTable::Get("UI_ok"), "OK");

  I18nManager::SetLanguage(ELanguage::French);
  EXPECT_EQ(I18nManager::CurLanguage(), ELanguage::French);
  EXPECT_EQ(I18nManager::ResSubPath(), "i18n/fr");
  EXPECT_EQ(Stored(), 18);
  EXPECT_EQ(Framework::StringTable::Get("UI_ok"), "D'accord");
  EXPECT_EQ(probe->refreshes, 1);
  EXPECT_EQ(events.count, 1);

  // The current language, an unsupported one and values outside 1 to 51 change nothing.
  for (int value : {18, 20, 0, 52, -3}) {
    I18nManager::SetLanguage(static_cast<ELanguage>(value));
  }
  EXPECT_EQ(I18nManager::CurLanguage(), ELanguage::French);
  EXPECT_EQ(probe->refreshes, 1);
  EXPECT_EQ(events.count, 1);

  // Once unregistered, the probe stays at one refresh, while the switch itself still stores 14 and
  // fires a second event.
  I18nManager::UnregisterComponent(*probe);
  I18nManager::SetLanguage(ELanguage::English);
  EXPECT_EQ(probe->refreshes, 1);
  EXPECT_EQ(events.count, 2);
  EXPECT_EQ(Stored(), 14);
}

// Shows the order inside SetLanguage: the language has already changed when components refresh,
// and the event comes after them. An exception from a refresh therefore leaves French in place
// with no event fired.
TEST(I18nManagerTest, AFailingRefreshReachesTheCallerAndNoEventIsFired) {
  World world(Framework::Testing::EnglishAndFrench());
  world.Start();
  auto probe = std::make_shared<Probe>();
  probe->fail = true;
  I18nManager::RegisterComponent(probe);
  EventCount events;
  EXPECT_THROW(I18nManager::SetLanguage(ELanguage::French), std::runtime_error);
  EXPECT_EQ(I18nManager::CurLanguage(), ELanguage::French);
  EXPECT_EQ(events.count, 0);
  I18nManager::UnregisterComponent(*probe);
}

TEST(I18nManagerTest, AComponentFreedWithoutUnregisteringIsSkipped) {
  World world(Framework::Testing::EnglishAndFrench());
  world.Start();
  auto kept = std::make_shared<Probe>();
  I18nManager::RegisterComponent(kept);
  // The test keeps no pointer to this second probe. The switch has to pass over its entry and
  // still reach the one that is kept.
  I18nManager::RegisterComponent(std::make_shared<Probe>());
  I18nManager::SetLanguage(ELanguage::French);
  EXPECT_EQ(kept->refreshes, 1);
  I18nManager::UnregisterComponent(*kept);
}

// The sub path outlives Destroy as "i18n/en", while the language, its code and the supported list
// are cleared.
TEST(I18nManagerTest, DestroyForgetsTheLanguagesButKeepsTheSubPath) {
  World world(Framework::Testing::EnglishAndFrench());
  world.Start();
  I18nManager::Destroy();
  EXPECT_EQ(I18nManager::CurLanguage(), ELanguage::Unknown);
  // Empty after Destroy, unlike the "unknown" that Init gives without a manifest.
  EXPECT_EQ(I18nManager::CurLanguageCode(), "");
  EXPECT_FALSE(I18nManager::SupportLanguages());
  EXPECT_FALSE(I18nManager::IsSupportLanguage(ELanguage::English));
  EXPECT_EQ(I18nManager::ResSubPath(), "i18n/en");
}
