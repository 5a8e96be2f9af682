/*
 * Checks the two mappings that language selection rests on: from a language number to its short
 * code, and from a device language to a framework language. The codes are sampled first and then
 * walked in full from 1 to 51. The device mapping is likewise sampled and then walked over all
 * device languages, to prove which results can never come from a device. The last test swaps in a
 * simulated device to check the path through the installed platform.
 */
#include "framework/i18n/language_helper.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "engine/platform/device_simulator.h"
#include "engine/platform/platform.h"

using Engine::SystemLanguage;
using Framework::ELanguage;
using Framework::LanguageHelper;

TEST(LanguageHelperTest, CodesFollowTheTableAndAnythingElseIsUnknown) {
  // The last four values lie outside 1 to 51, on both sides of the range, and must give "unknown"
  // instead of reading past the table.
  const std::pair<int, const char*> cases[] = {
      {1, "af"},   {2, "sq"},      {8, "zhs"},      {9, "zht"},      {14, "en"},      {33, "nb"},
      {36, "ptb"}, {37, "pt"},     {40, "shr"},     {41, "src"},     {42, "srl"},     {50, "vi"},
      {51, "hi"},  {0, "unknown"}, {52, "unknown"}, {99, "unknown"}, {-1, "unknown"},
  };
  for (const auto& [value, code] : cases) {
    EXPECT_EQ(LanguageHelper::GetLanguageCode(static_cast<ELanguage>(value)), code) << value;
  }
}

TEST(LanguageHelperTest, EveryCodeIsDistinct) {
  std::set<std::string> codes;
  for (int value = 1; value <= 51; ++value) {
    codes.insert(LanguageHelper::GetLanguageCode(static_cast<ELanguage>(value)));
  }
  // The set drops duplicates, so two languages sharing a code would leave 50.
  EXPECT_EQ(codes.size(), 51u);
  // Needed besides the count: a single language without a code would give "unknown", which is
  // still distinct and would keep the size at 51.
  EXPECT_FALSE(codes.contains("unknown"));
}

TEST(LanguageHelperTest, DeviceLanguagesMapByNameWithChineseAndPortugueseExceptions) {
  // Plain Chinese becomes the simplified form and Portuguese the European one, so a Portuguese
  // device does not match a build that offers only the Brazilian variant.
  const std::pair<SystemLanguage, ELanguage> cases[] = {
      {SystemLanguage::Afrikaans, ELanguage::Afrikaans},
      {SystemLanguage::Chinese, ELanguage::ChineseSimplified},
      {SystemLanguage::Czech, ELanguage::Czech},
      {SystemLanguage::English, ELanguage::English},
      {SystemLanguage::Greek, ELanguage::Greek},
      {SystemLanguage::Norwegian, ELanguage::Norwegian},
      {SystemLanguage::Portuguese, ELanguage::PortuguesePortugal},
      {SystemLanguage::SerboCroatian, ELanguage::SerboCroatian},
      {SystemLanguage::Vietnamese, ELanguage::Vietnamese},
      {SystemLanguage::ChineseSimplified, ELanguage::ChineseSimplified},
      {SystemLanguage::ChineseTraditional, ELanguage::ChineseTraditional},
      {SystemLanguage::Unknown, ELanguage::Unknown},
  };
  for (const auto& [device, expected] : cases) {
    EXPECT_EQ(LanguageHelper::FromSystemLanguage(device), expected)
        << Engine::SystemLanguageName(device);
  }
}

TEST(LanguageHelperTest, NoDeviceLanguageGivesTheLanguagesWithoutACounterpart) {
  const std::set<ELanguage> unreachable{ELanguage::Albanian,         ELanguage::Croatian,
                                        ELanguage::Georgian,         ELanguage::Macedonian,
                                        ELanguage::Malayalam,        ELanguage::Persian,
                                        ELanguage::PortugueseBrazil, ELanguage::SerbianCyrillic,
                                        ELanguage::SerbianLatin,     ELanguage::Hindi};
  std::set<ELanguage> reached;
  // The cast relies on the device languages being numbered from 0 without gaps.
  for (int index = 0; index < Engine::kSystemLanguageCount; ++index) {
    const auto device = static_cast<SystemLanguage>(index);
    const ELanguage lan = LanguageHelper::FromSystemLanguage(device);
    EXPECT_FALSE(unreachable.contains(lan)) << Engine::SystemLanguageName(device);
    reached.insert(lan);
  }
  // 43 device languages: plain Chinese shares ChineseSimplified, Unknown stays Unknown.
  EXPECT_EQ(reached.size(), 42u);
  // The loop has shown that the two sets share no member, so 42 + 10 = 52 accounts for the 51
  // languages plus Unknown. A new language has to be added to the device mapping or to the
  // unreachable set, and the totals here adjusted.
  EXPECT_EQ(reached.size() + unreachable.size(), 52u);
}

TEST(LanguageHelperTest, SystemLanguageIsTheInstalledDevicesLanguage) {
  Engine::DeviceProfile profile;
  profile.facts.systemLanguage = SystemLanguage::Chinese;
  // Install hands back the platform that was in place, which is kept so it can be restored.
  auto previous = Engine::Platform::Install(std::make_shared<Engine::DeviceSimulator>(profile));
  EXPECT_EQ(LanguageHelper::GetSystemLanguage(), ELanguage::ChineseSimplified);
  // Reached even when the check above fails, because EXPECT does not end the test; later tests get
  // their own platform back.
  Engine::Platform::Install(previous);
}
