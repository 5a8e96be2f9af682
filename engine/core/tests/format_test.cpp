/*
 * Runs the formatter over tables of format strings, arguments and expected text, covering standard
 * specifiers, custom patterns, alignment, cultures and errors. Most rows go through one helper
 * that formats and compares them. Apart from the culture test, the expected text assumes the
 * default culture: comma groups of three and a point for decimals. A test that changes the current
 * culture must therefore restore it before it ends.
 */
#include "engine/core/format.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

using Engine::Format;
using Engine::FormatCulture;
using Engine::FormatError;
using Engine::Value;

struct Case {
  std::string format;
  std::vector<Value> args;
  std::string expected;
};

void ExpectFormats(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    // All rows share one expectation line, so the trace is what tells which format failed.
    SCOPED_TRACE(c.format);
    EXPECT_EQ(Format(c.format, c.args), c.expected);
  }
}

// Replaces the current culture for one scope and puts the earlier one back on every way out,
// including an exception. Without that, later tests expecting text such as 1,234.5 would fail.
class CultureGuard {
 public:
  // The old culture is copied in the initializer, before the body replaces it, so the saved value
  // does not depend on what Current() points to afterwards.
  explicit CultureGuard(FormatCulture culture) : mSaved(*FormatCulture::Current()) {
    FormatCulture::SetCurrent(std::move(culture));
  }
  ~CultureGuard() { FormatCulture::SetCurrent(mSaved); }

 private:
  FormatCulture mSaved;
};

class Named : public Engine::Object {
 public:
  std::string ToString() const override { return "hero"; }
};

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// The big-number labels: each row is the pattern and the scaled number that the label
// algorithm hands to the formatter.
TEST(Format, NumberLabelRows) {
  // The divisors are doubles, so the fraction survives until the formatter rounds it: 1234567 /
  // 1000.0 is 1234.567, which N0 turns into 1,235. In custom patterns # drops digits that are not
  // needed, so 1.5 under ###.## stays 1.5 and 5000 shows no decimal point. The minus in
  // "-{0:N0}{1}" is literal text before a positive number.
  ExpectFormats({
      {"{0:N0}", {99999.0}, "99,999"},
      {"{0:N0}", {-500.0}, "-500"},
      {"{0:N0}{1}", {123456.0, " "}, "123,456 "},
      {"{0:N0}{1}", {1234567 / 1000.0, "k"}, "1,235k"},
      {"{0:N0}{1}", {99999999 / 1000.0, "k"}, "100,000k"},
      {"{0:N1}{1}", {123456789 / 1000.0 / 1000.0, "M"}, "123.5M"},
      {"-{0:N0}{1}", {2500000 / 1000.0, "k"}, "-2,500k"},
      {"{0}", {static_cast<std::int64_t>(std::floor(9999.9))}, "9999"},
      {"{0:###.##}万", {12345 / 10000.0}, "1.23万"},
      {"{0:####.#}万", {12345678 / 10000.0}, "1234.6万"},
      {"{0:###.##}{1}", {150000000 / 1e8, "亿"}, "1.5亿"},
      {"{0:####.#}{1}", {500000000000 / 1e8, "亿"}, "5000亿"},
      {"{0:######}{1}", {1234500000000 / 1e8, "亿"}, "12345亿"},
      {"{0:###.##}万", {1.2345}, "1.23万"},
      {"{0:####.#}", {1234.5678}, "1234.6"},
  });
}

TEST(Format, IntegerFormats) {
  // The magnitude of this value does not fit in a signed 64-bit integer, so its digits cannot be
  // produced by simply negating it.
  constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
  constexpr std::uint64_t kMaxU = std::numeric_limits<std::uint64_t>::max();
  // Precision for D and X is a minimum digit count: 123 under D2 keeps all its digits, and the
  // sign is not counted, so -5 under D3 gives -005. Negative hex is two's complement, with a width
  // that depends on the value: -1 fits 32 bits and prints eight digits, while -(1 << 40) needs
  // sixteen. G writes at least two exponent digits and E at least three.
  ExpectFormats({
      {"{0:D2}:{1:D2}:{2:D2}", {25, 1, 1}, "25:01:01"},
      {"{0:D2}:{1:D2}:{2:D2}", {0, 1, 15}, "00:01:15"},
      {"{0}:{1:D2}:{2:D2}.{3:D3}", {1, 2, 3, 4}, "1:02:03.004"},
      {"{0:D3}", {-5}, "-005"},
      {"{0:D2}", {123}, "123"},
      {"{0:D}", {0}, "0"},
      {"{0:D}", {kMin}, "-9223372036854775808"},
      {"{0:d}", {kMaxU}, "18446744073709551615"},
      {"{0:x2}", {255}, "ff"},
      {"{0:X2}", {255}, "FF"},
      {"{0:x2}", {10}, "0a"},
      {"{0:X8}", {0xABC}, "00000ABC"},
      {"{0:X}", {-1}, "FFFFFFFF"},
      {"{0:x}", {std::numeric_limits<std::int32_t>::min()}, "80000000"},
      {"{0:x}", {-(std::int64_t{1} << 40)}, "ffffff0000000000"},
      {"{0:x}", {kMaxU}, "ffffffffffffffff"},
      {"{0:N0}", {1234567}, "1,234,567"},
      {"{0:N0}", {999}, "999"},
      {"{0:N}", {-1234}, "-1,234.00"},
      {"{0:F1}", {12}, "12.0"},
      {"{0:G}", {1000}, "1000"},
      {"{0:G2}", {12345}, "1.2E+04"},
      {"{0:E2}", {12345}, "1.23E+004"},
  });
}

// Rounding is half away from zero on the double's exact value.
TEST(Format, DoubleFormatsRoundTheExactValue) {
  // 0.125 is an exact tie and goes up to 0.13, but 2.675 is stored slightly below its written
  // value and gives 2.67. Grouping has to follow rounding, because 999.95 carries into a fourth
  // digit and becomes 1,000.0. A negative that rounds to zero loses its sign. G changes to
  // exponent form when the exponent is below -4 or reaches the precision: 123456 has exponent 5,
  // so G4 yields 1.235E+05.
  ExpectFormats({
      {"{0:N2}", {0.125}, "0.13"},
      {"{0:N2}", {2.675}, "2.67"},
      {"{0:F0}", {0.5}, "1"},
      {"{0:F0}", {1.5}, "2"},
      {"{0:F0}", {2.5}, "3"},
      {"{0:F0}", {-2.5}, "-3"},
      {"{0:F1}", {0.05}, "0.1"},
      {"{0:N1}", {999.95}, "1,000.0"},
      {"{0:N2}", {1234567.891}, "1,234,567.89"},
      {"{0:F2}", {-0.001}, "0.00"},
      {"{0:F20}", {0.1}, "0.10000000000000000555"},
      {"{0:N0}", {1e21}, "1,000,000,000,000,000,000,000"},
      {"{0:E}", {0.0}, "0.000000E+000"},
      {"{0:e3}", {-0.00012345}, "-1.234e-004"},
      {"{0:G3}", {0.000123456}, "0.000123"},
      {"{0:G3}", {0.0000123456}, "1.23E-05"},
      {"{0:G4}", {123456.0}, "1.235E+05"},
      {"{0:N2}", {kNaN}, "NaN"},
  });
}

// The plain form is the shortest text that reads back as the same double.
TEST(Format, PlainDoublesRoundTrip) {
  // Plain text changes to exponent form at 1E+15 and below 0.0001, so 1e14 is still written in
  // full while 0.00001 becomes 1E-05. The rows with 5e-324 and 1.7976931348623157e308 are the
  // smallest positive and the largest finite double. Negative zero prints without a sign.
  ExpectFormats({
      {"{0}", {0.1}, "0.1"},
      {"{0}", {1.0 / 3}, "0.3333333333333333"},
      {"{0}", {-2.5}, "-2.5"},
      {"{0}", {123.0}, "123"},
      {"{0}", {1e14}, "100000000000000"},
      {"{0}", {1e15}, "1E+15"},
      {"{0}", {1e20}, "1E+20"},
      {"{0}", {123456789012345680.0}, "1.2345678901234568E+17"},
      {"{0}", {0.0001}, "0.0001"},
      {"{0}", {0.00001}, "1E-05"},
      {"{0}", {5e-324}, "5E-324"},
      {"{0}", {1.7976931348623157e308}, "1.7976931348623157E+308"},
      {"{0}", {-0.0}, "0"},
      {"{0:R}", {0.1}, "0.1"},
      {"{0} {1} {2}", {kNaN, kInfinity, -kInfinity}, "NaN Infinity -Infinity"},
  });
}

TEST(Format, CustomPatterns) {
  // Sections are positive, negative and zero, and the choice depends on the rounded value: -0.04
  // at one decimal is zero, so it takes the third section, or the first when there are only two.
  // The negative section supplies its own sign, so -5 gives (5). Each comma after the last digit
  // place divides by 1000, so 1234567 becomes 1,235, and % multiplies by 100. Literals inside a
  // number split its digits from the right, so 1234 under ##-## is 12-34.
  ExpectFormats({
      {"{0:#,##0.00}", {1234.5}, "1,234.50"},
      {"{0:#,#}", {1234567}, "1,234,567"},
      {"{0:0.##}", {0.5}, "0.5"},
      {"{0:#.##}", {0.5}, ".5"},
      {"{0:###.##}", {2.0}, "2"},
      {"{0:###.##}", {1.2}, "1.2"},
      {"{0:###.##}", {1.005}, "1"},
      {"{0:000}", {7}, "007"},
      {"{0:#}", {0}, ""},
      {"{0:0.0}", {-1.25}, "-1.3"},
      {"{0:0.00}", {-0.001}, "0.00"},
      {"{0:0%}", {0.256}, "26%"},
      {"{0:0\u2030}", {0.0125}, "13\u2030"},
      {"{0:#,##0,}", {1234567}, "1,235"},
      {"{0:0,,}", {1500000000.0}, "1500"},
      {"{0:0;(0)}", {-5}, "(5)"},
      {"{0:0;(0);zero}", {0}, "zero"},
      {"{0:0.0;(0.0);zero}", {-0.04}, "zero"},
      {"{0:0.0;(0.0)}", {-0.04}, "0.0"},
      {"{0:0;(0);zero;ignored}", {0}, "zero"},
      {"{0:'a;b'0}", {5}, "a;b5"},
      {"{0:'#'0}", {5}, "#5"},
      {"{0:\\#0}", {5}, "#5"},
      {"{0:##-##}", {1234}, "12-34"},
      {"{0:(###) ###-####}", {5551234567}, "(555) 123-4567"},
      {"{0:$#,##0}", {-1234}, "-$1,234"},
  });
}

TEST(Format, ItemsBracesAndPlainValues) {
  // Null formats as empty text here, unlike Value::ToString, which writes "null". Width is a
  // minimum counted in characters, not bytes: 万 takes three bytes in UTF-8 yet still gets two
  // spaces in a field of 3, and 1,234.5 overflows a field of 6 uncut. A numeric specifier has no
  // effect on a string.
  ExpectFormats({
      {"", {}, ""},
      {"no items", {}, "no items"},
      {"{{0}}", {}, "{0}"},
      {"}}{{", {}, "}{"},
      {"{{{0}}}", {5}, "{5}"},
      {"{1}{0}{1}", {"a", "b"}, "bab"},
      {"{0} {1} [{2}]", {true, false, nullptr}, "True False []"},
      {"{0:D2}", {"ab"}, "ab"},
      {"{0}", {Value(std::make_shared<Named>())}, "hero"},
      {"{0}", {Engine::Bytes{0xab, 0x01}}, "ab01"},
      {"[{0,5}]", {42}, "[   42]"},
      {"[{0,-5}]", {42}, "[42   ]"},
      {"[{0,6:N1}]", {1234.5}, "[1,234.5]"},
      {"[{0,3}]", {"万"}, "[  万]"},
      {"[{0 , -4 :D2}]", {7}, "[07  ]"},
  });
  EXPECT_EQ(Format("{0}-{1}-{2}", 1, "two", 3.5), "1-two-3.5");
}

TEST(Format, CultureSetsSeparatorsAndGroupSize) {
  {
    // The fields are group separator, decimal separator and group size. Plain {0} output follows
    // the culture too, so 0.5 becomes 0,5.
    CultureGuard guard({".", ",", 3});
    ExpectFormats({
        {"{0:N2}", {1234.5}, "1.234,50"},
        {"{0}", {0.5}, "0,5"},
        {"{0:#,##0.0}", {1234.5}, "1.234,5"},
    });
  }
  {
    // A group size of 0 turns grouping off, even under N0.
    CultureGuard guard({",", ".", 0});
    ExpectFormats({{"{0:N0}", {1234567}, "1234567"}});
  }
  std::string out;
  Engine::FormatTo(out, "{0:N0}", std::vector<Value>{123456789}, FormatCulture{" ", ".", 4});
  EXPECT_EQ(out, "1 2345 6789");
  // The culture passed to FormatTo applied to that call alone, and both guards have restored
  // theirs, so the default separators are back.
  EXPECT_EQ(Format("{0:N1}", 1234.5), "1,234.5");
}

TEST(Format, MalformedFormatsThrowNamingTheFormat) {
  // The rows cover unbalanced braces, bad indexes and alignments, arguments that are absent, and
  // specifiers that are unknown, out of range or wrong for the type. Blanks are accepted around
  // the alignment comma but not before the index.
  const std::vector<std::pair<std::string, std::vector<Value>>> cases = {
      {"{0", {1}},
      {"{0:N0", {1}},
      {"0}", {1}},
      {"{", {}},
      {"}", {}},
      {"{x}", {1}},
      {"{-1}", {1}},
      {"{ 0}", {1}},
      {"{0 x}", {1}},
      {"{0,}", {1}},
      {"{0,x}", {1}},
      {"{0:{}", {1}},
      {"{1}", {1}},
      {"{0}", {}},
      {"{10000000}", {1}},
      {"{0,10000000}", {1}},
      {"{0:Q}", {1}},
      {"{0:D2}", {1.5}},
      {"{0:X}", {1.5}},
      {"{0:N100}", {1}},
      {"{0:0.00E+00}", {1.0}},
      {"{0:'abc}", {1}},
      {"{0:0\\}", {1}},
  };
  for (const auto& [format, args] : cases) {
    SCOPED_TRACE(format);
    try {
      Format(format, args);
      // Reached only when Format returned normally. It records the failure and lets the remaining
      // rows run.
      ADD_FAILURE() << "no error";
    } catch (const FormatError& error) {
      EXPECT_THAT(error.what(), testing::HasSubstr("\"" + format + "\""));
    }
  }
}

TEST(Format, FailedFormatToKeepsEarlierText) {
  std::string out = "kept: ";
  // The first item is valid and the second has no argument, so the error comes after part of the
  // text could have been produced. None of that part may remain in out.
  EXPECT_THROW(Engine::FormatTo(out, "{0} {1}", std::vector<Value>{1}), FormatError);
  EXPECT_EQ(out, "kept: ");
}

TEST(Format, FormatValueFormatsOneValue) {
  EXPECT_EQ(Engine::FormatValue(Value(171), "x2"), "ab");
  EXPECT_EQ(Engine::FormatValue(Value(2.5), ""), "2.5");
  try {
    Engine::FormatValue(Value(1.5), "D2");
    ADD_FAILURE() << "no error";
  } catch (const FormatError& error) {
    // With no surrounding format string, the error quotes the bare specifier.
    EXPECT_THAT(error.what(), testing::HasSubstr("\"D2\""));
  }
}

}  // namespace
