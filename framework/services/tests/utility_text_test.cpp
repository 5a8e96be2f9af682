/*
 * Pins down the exact text that the formatting helpers produce: argument substitution, durations,
 * version strings, type names and collections. Failure cases check both the message of the
 * FrameworkException and, for a bad index, the engine error wrapped inside it. A helper class
 * whose ToString formats text of its own covers nested calls, where an inner result must not mix
 * with the outer one.
 */
#include "framework/services/utility_text.h"

#include <gtest/gtest.h>

#include <climits>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/format.h"
#include "engine/core/value.h"
#include "framework/core/framework_exception.h"
#include "framework/services/random.h"

using Engine::Value;
using Framework::FrameworkException;
using Text = Framework::Utility::Text;

namespace {

// Turns a thrown FrameworkException into its message so that it can be compared as text. A call
// that throws nothing yields "no exception", which fails the comparison visibly; an exception of
// another type passes through and fails the test.
std::string MessageOf(const std::function<void()>& call) {
  try {
    call();
  } catch (const FrameworkException& error) {
    return error.what();
  }
  return "no exception";
}

// Formats its own text while an outer Format is writing.
class SelfFormatting : public Engine::Object {
  ENGINE_OBJECT(SelfFormatting)
 public:
  std::string ToString() const override {
    const std::vector<Value> args{7};
    return Text::Format("inner {0:D3}", args);
  }
};

}  // namespace

ENGINE_REGISTER(SelfFormatting, "UtilityTextFixture.SelfFormatting", Framework,
                .Base<Engine::Object>())

TEST(UtilityText, FormatFillsTheArguments) {
  const std::vector<Value> args{5, "gold", 1.5};
  EXPECT_EQ(Text::Format("{0:D2} {1} x{2}", args), "05 gold x1.5");
  // Doubled braces are literal ones, so "{{0}}" asks for no argument and an empty list is enough.
  EXPECT_EQ(Text::Format("{{0}}", std::vector<Value>{}), "{0}");
}

TEST(UtilityText, FormatRefusesMissingOrMalformedInput) {
  const std::vector<Value> one{1};
  EXPECT_EQ(MessageOf([] { Text::Format(std::nullopt, std::vector<Value>{}); }),
            "Format is invalid.");
  EXPECT_EQ(MessageOf([] { Text::Format("{0}", std::nullopt); }), "Args is invalid.");
  // With both inputs missing the format is reported, which fixes the order of the two checks.
  EXPECT_EQ(MessageOf([] { Text::Format(std::nullopt, std::nullopt); }), "Format is invalid.");

  try {
    // Index 1 needs two arguments and there is one. The engine's FormatError must survive as the
    // inner exception, which is rethrown below to test its type.
    Text::Format("{1}", one);
    FAIL() << "index past the arguments";
  } catch (const FrameworkException& error) {
    EXPECT_THROW(std::rethrow_exception(error.InnerException()), Engine::FormatError);
  }
  EXPECT_EQ(Text::Format("after {0}", one), "after 1") << "no text of the failed call is left";
}

TEST(UtilityText, AnArgumentThatFormatsItselfDoesNotDisturbTheOuterText) {
  // Filling {0} calls ToString after the outer "[" is written, and that call runs Format again: 7
  // under D3 becomes "007".
  const std::vector<Value> args{std::make_shared<SelfFormatting>(), "end"};
  EXPECT_EQ(Text::Format("[{0}] {1}", args), "[inner 007] end");
  EXPECT_EQ(Text::FormatArray(args), "[inner 007, end]");
}

TEST(UtilityText, FormatTimeShowsHoursWhenThereAreAnyOrWhenForced) {
  // Hours are not folded into days: 90061 s is 25 * 3600 + 61, hence 25:01:01. A negative time
  // carries one sign in front, so -3661 gives -01:01:01.
  const struct {
    std::int64_t seconds;
    bool force;
    const char* expected;
  } cases[] = {
      {75, false, "01:15"},      {75, true, "00:01:15"},      {90061, false, "25:01:01"},
      {3600, false, "01:00:00"}, {59, false, "00:59"},        {86400 + 300, false, "24:05:00"},
      {0, false, "00:00"},       {0, true, "00:00:00"},       {360000, false, "100:00:00"},
      {-75, false, "-01:15"},    {-3661, false, "-01:01:01"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Text::FormatTime(c.seconds, c.force), c.expected) << c.seconds << " " << c.force;
  }
}

TEST(UtilityText, FormatTicksDropsTheDays) {
  // These ticks are 100 ns long, 10'000 to the millisecond, unlike the millisecond ticks of
  // TickManager.
  constexpr std::int64_t ms = 10'000;
  constexpr std::int64_t hour = 3600'000 * ms;
  // In the second case 62'004 ms is 1 min 2.004 s, and of the 25 hours only the one beyond the
  // full day shows. Parts of a millisecond are cut, not rounded: one tick short of a day stays at
  // 23:59:59.999.
  const struct {
    std::int64_t ticks;
    const char* expected;
  } cases[] = {
      {0, "0:00:00.000"},
      {24 * hour + hour + 62'004 * ms, "1:01:02.004"},
      {24 * hour - 1, "23:59:59.999"},
      {ms - 1, "0:00:00.000"},
      {-(hour + 62'004 * ms), "-1:01:02.004"},
  };
  for (const auto& c : cases) EXPECT_EQ(Text::FormatTicks(c.ticks), c.expected) << c.ticks;
  // The smallest int64 has no positive counterpart, so a plain negation would overflow; the check
  // asks only that some text comes back.
  EXPECT_FALSE(Text::FormatTicks(INT64_MIN).empty());
}

TEST(UtilityText, FixedForms) {
  EXPECT_EQ(Text::FormatAppVersion("1.2.0", 45), "1.2.0.45");
  EXPECT_EQ(Text::FormatAppVersion("1.0", 7), "1.0.7");

  EXPECT_EQ(Text::GetFullName(nullptr, "Seed"), "Null");
  EXPECT_EQ(Text::GetFullName(&Framework::Random::StaticType()), "Framework.Random");
  EXPECT_EQ(Text::GetFullName<Framework::Random>("Seed"), "Framework.Random.Seed");

  EXPECT_EQ(Text::FormatArray({}), "[]");
  // Booleans print as True and False, and a null value leaves an empty place between its
  // separators.
  const std::vector<Value> items{1, "a", true, nullptr, 2.5};
  EXPECT_EQ(Text::FormatArray(items), "[1, a, True, , 2.5]");

  EXPECT_EQ(Text::FormatDictionary({}), "{}");
  // Unlike the array form, each pair is followed by a comma, the last one included, and no space
  // comes after it.
  const std::vector<std::pair<Value, Value>> pairs{{"a", 1}, {"b", false}};
  EXPECT_EQ(Text::FormatDictionary(pairs), "{a: 1,b: False,}");
}
