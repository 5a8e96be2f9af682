/*
 * Checks the number texts of Digital and the colour unpacking of ColorUtils. Tables pair an input
 * with its exact text, chosen where unit, rounding or sign handling changes; further tests switch
 * the language and go past the last unit.
 */
#include "game/ui/digital.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <vector>

#include "framework/i18n/i18n_manager.h"
#include "framework/testing/i18n_world.h"
#include "game/ui/color_utils.h"

using Game::Digital;

namespace {

struct Example {
  double input;
  const char* shown;
};

TEST(Digital, UnitLettersFromAMillionOnWithAtMostFiveIntegerDigits) {
  // The unit is chosen before rounding: 99999999 becomes 99999.999 thousand, which rounds to six
  // digits, 100,000k. The space after 123,456 is part of the expected text.
  const Example examples[] = {
      {99999, "99,999"},      {-500, "-500"},        {123456, "123,456 "},  {1234567, "1,235k"},
      {99999999, "100,000k"}, {123456789, "123.5M"}, {-2500000, "-2,500k"}, {0, "0"},
      {1e15, "1,000T"},
  };
  for (const Example& example : examples) {
    EXPECT_EQ(Digital::ToShow(example.input, false), example.shown) << example.input;
  }
}

TEST(Digital, ChineseMyriadUnits) {
  // Below the first unit the value is rounded down, so 9999.9 gives 9999 and -5.5 gives -6. With a
  // unit, trailing zeros are dropped.
  const Example examples[] = {
      {9999.9, "9999"},         {12345, "1.23万"},
      {12345678, "1234.6万"},   {150000000, "1.5亿"},
      {500000000000, "5000亿"}, {1234500000000, "12345亿"},
      {-150000000, "-1.5亿"},   {-5.5, "-6"},
  };
  for (const Example& example : examples) {
    EXPECT_EQ(Digital::FormatValueChineseSimplified(example.input, Digital::DIVISOR_CN,
                                                    Digital::HEX_CN, Digital::KEYS_CN),
              example.shown)
        << example.input;
  }
}

TEST(Digital, TheLanguageChoosesTheUnitsOnlyWhenAsked) {
  Framework::Testing::WorldSetup setup;
  setup.device = Engine::SystemLanguage::ChineseSimplified;
  setup.languages = std::vector<int>{14, 8};
  Framework::Testing::World world(setup);
  Framework::I18nManager::Init();
  // Stops the test if the start language is wrong, since the first comparison depends on it.
  ASSERT_EQ(Framework::I18nManager::CurLanguage(), Framework::ELanguage::ChineseSimplified);
  EXPECT_EQ(Digital::ToShow(150000000, true), "1.5亿");
  EXPECT_EQ(Digital::ToShow(150000000, false), "150.0M");
  Framework::I18nManager::SetLanguage(Framework::ELanguage::English);
  EXPECT_EQ(Digital::ToShow(150000000, true), "150.0M");
}

TEST(Digital, ANumberPastTheLastUnitIsAnArgumentError) {
  // The largest value tried that still has a unit; 1e80 in the loop is refused, so the limit lies
  // between them.
  EXPECT_NO_THROW(Digital::ToShow(9.9e79, false));
  for (const double tooBig : {1e80, 1e300, std::numeric_limits<double>::infinity()}) {
    try {
      Digital::ToShow(tooBig, false);
      // Reached only when nothing was thrown; the loop still goes on to the other values.
      ADD_FAILURE() << tooBig;
    } catch (const std::out_of_range& error) {
      EXPECT_STREQ(error.what(), "格式化参数数组未设置对应数制单位");
    }
  }
  EXPECT_THROW(Digital::FormatValueChineseSimplified(1e100, Digital::DIVISOR_CN, Digital::HEX_CN,
                                                     Digital::KEYS_CN),
               std::out_of_range);
  EXPECT_THROW(Digital::FormatValue(5e6, Digital::DIVISOR, Digital::HEX, ""), std::out_of_range);
}

TEST(ColorUtils, ChannelsComeFromTheBytesOfThePackedValue) {
  // Red comes from the highest byte and alpha from the lowest: 0x80 in the second byte is 128, so
  // green is 128 / 255.
  EXPECT_EQ(Game::ColorUtils::Parse(0xFF8000FF), glm::vec4(1, 128.0f / 255.0f, 0, 1));
  EXPECT_EQ(Game::ColorUtils::Parse(0x00000080), glm::vec4(0, 0, 0, 128.0f / 255.0f));
}

}  // namespace
