// Numbers pass through one decimal form before they are written: the digits of the magnitude,
// without leading or trailing zeros, and the place of the decimal point, so that the value is
// 0.d1d2d3... x 10^scale. Integers give their digits exactly. A double gives its exact decimal
// expansion (every double is a finite decimal fraction) when a format rounds it at a fixed
// place, and its shortest round-trip digits for the plain form. Rounding works on the digit
// string, half away from zero, which is why 2.675 (really 2.67499999...) shows as 2.67 with
// two decimals and 0.125 as 0.13.

#include "engine/core/format.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <optional>

namespace Engine {

namespace {

// The exact expansion of a double has at most 767 significant digits.
constexpr int kMaxDigits = 800;
// The largest value of the two digits that ParseStandard accepts.
constexpr int kMaxPrecision = 99;
// Both limits are exclusive. They also keep ReadNumber's running value small enough for an int.
constexpr std::size_t kMaxIndex = 1'000'000;
constexpr int kMaxAlignment = 1'000'000;
constexpr int kDefaultDecimals = 2;
constexpr int kDefaultExponentDecimals = 6;
// Plain doubles stay in fixed notation up to this many integer digits: 1e14 shows as
// 100000000000000 and 1e15 as 1E+15.
constexpr int kShortestSwitchDigits = 15;
constexpr std::string_view kPerMille = "\u2030";

// The culture is immutable and replaced as a whole, so a formatting call that holds the old
// pointer finishes with consistent settings.
std::atomic<std::shared_ptr<const FormatCulture>>& CultureSlot() {
  static std::atomic<std::shared_ptr<const FormatCulture>> sSlot{
      std::make_shared<const FormatCulture>()};
  return sSlot;
}

std::string Quoted(std::string_view text) {
  return "\"" + std::string(text) + "\"";
}

// Throws the bare reason; AppendComposite and FormatValue catch it and throw again with the format
// text in front.
[[noreturn]] void Fail(std::string reason) {
  throw FormatError(std::move(reason));
}

// ---- decimal form ----

struct DecimalNumber {
  // Only the first `count` entries are set, so reads past them must go through At. 1234.5 is
  // "12345" with scale 4, and 0.005 rounded to one digit is "5" with scale -2. Zero is count 0
  // with scale 0.
  std::array<char, kMaxDigits> digits;
  int count = 0;
  int scale = 0;
  bool negative = false;

  bool IsZero() const { return count == 0; }
  // A value that rounds to zero loses its sign, so -0.001 with two decimals shows as 0.00. This
  // must be asked after rounding.
  bool ShowsMinus() const { return negative && !IsZero(); }
  // The digit at an index of the digit string; zeros on either side of it.
  char At(int index) const { return index >= 0 && index < count ? digits[index] : '0'; }

  void TrimTrailingZeros() {
    while (count > 0 && digits[count - 1] == '0') --count;
    // Keeps zero in its single form, whatever the scale was before the digits went.
    if (count == 0) scale = 0;
  }
};

DecimalNumber FromMagnitude(std::uint64_t magnitude, bool negative) {
  DecimalNumber number;
  // 20 characters hold the largest 64-bit value. 1200 becomes "12" with scale 4, and the lone "0"
  // written for zero is trimmed to no digits.
  char* end = std::to_chars(number.digits.data(), number.digits.data() + 20, magnitude).ptr;
  number.count = static_cast<int>(end - number.digits.data());
  number.scale = number.count;
  number.negative = negative;
  number.TrimTrailingZeros();
  return number;
}

DecimalNumber FromInteger(const Value& value) {
  if (value.GetKind() == Value::Kind::UInt) return FromMagnitude(value.AsUInt(), false);
  std::int64_t v = value.AsInt();
  auto magnitude = static_cast<std::uint64_t>(v);
  // Negating in unsigned arithmetic also gives the right magnitude for the smallest int64, where
  // -v would overflow.
  return FromMagnitude(v < 0 ? 0 - magnitude : magnitude, v < 0);
}

// Reads to_chars' scientific text "d[.ddd]e[+-]xx".
void ReadScientific(DecimalNumber& number, const char* first, const char* last) {
  const char* e = std::find(first, last, 'e');
  for (const char* p = first; p < e; ++p) {
    if (*p != '.') number.digits[number.count++] = *p;
  }
  // from_chars rejects a leading '+', so the sign is read by hand and the number parsed after it.
  bool negativeExponent = e[1] == '-';
  int exponent = 0;
  std::from_chars(e + 2, last, exponent);
  // The text has one digit before its point and this form has none, hence the + 1: "1.5e-07" gives
  // "15" with scale -6.
  number.scale = (negativeExponent ? -exponent : exponent) + 1;
  number.TrimTrailingZeros();
}

// An upper bound of the significant digits in the exact expansion of a positive double
// m * 2^e (m odd): those of an integer when e >= 0, otherwise those of m * 5^-e, because
// m * 2^e = m * 5^-e / 10^-e.
int ExactDigitBound(double magnitude) {
  int binaryExponent = 0;
  double fraction = std::frexp(magnitude, &binaryExponent);
  // frexp returns a fraction in [0.5, 1), so scaling by 2^53 makes the whole mantissa an integer.
  // Its trailing zero bits then move into the exponent: 0.125 ends as mantissa 1 and exponent -3.
  auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
  int zeros = std::countr_zero(mantissa);
  int exponent = binaryExponent - 53 + zeros;
  double digits = exponent >= 0 ? std::log10(magnitude)
                                : std::log10(static_cast<double>(mantissa >> zeros)) -
                                      exponent * std::log10(5.0);
  // One of the two extra digits turns the truncated logarithm into a digit count, the other covers
  // error in the logarithm. For 0.125 the logarithm is about 2.1, so the bound is 4 for the 3
  // digits of 125. The upper clamp leaves 784, still above the 767 a double can need.
  return std::clamp(static_cast<int>(digits) + 2, 1, kMaxDigits - 16);
}

// `value` must be finite: AppendNumber writes NaN and the infinities itself, as their text has no
// exponent for ReadScientific to find.
DecimalNumber FromDouble(double value, bool shortest) {
  DecimalNumber number;
  number.negative = std::signbit(value);
  double magnitude = std::fabs(value);
  // Zero leaves early, because the digit bound takes a logarithm.
  if (magnitude == 0) return number;
  std::array<char, kMaxDigits + 16> text;
  char* first = text.data();
  char* last = text.data() + text.size();
  // The precision counts digits after the point, so a bound of 4 asks for 3: 0.125 is written as
  // "1.250e-01" and the extra zero is trimmed on reading.
  auto result = shortest ? std::to_chars(first, last, magnitude, std::chars_format::scientific)
                         : std::to_chars(first, last, magnitude, std::chars_format::scientific,
                                         ExactDigitBound(magnitude) - 1);
  ReadScientific(number, first, result.ptr);
  return number;
}

DecimalNumber FromNumber(const Value& value) {
  return value.GetKind() == Value::Kind::Double ? FromDouble(value.AsDouble(), false)
                                                : FromInteger(value);
}

// Keeps the first `keep` digits, rounding half away from zero on what is dropped.
void RoundDigits(DecimalNumber& number, int keep) {
  // Nothing is dropped here; At supplies any zeros that the format still asks for.
  if (keep >= number.count) return;
  // The first dropped digit decides alone, since 5 or more means at least half. A negative `keep`
  // means the value lies more than one place below the last shown one, so it becomes zero: 0.001
  // to one decimal has scale -2 and `keep` -1.
  bool up = keep >= 0 && number.digits[keep] >= '5';
  number.count = std::max(keep, 0);
  if (!up) {
    number.TrimTrailingZeros();
    return;
  }
  while (number.count > 0 && number.digits[number.count - 1] == '9') --number.count;
  // Either all kept digits were 9 or none were kept, so the carry makes a new leading 1. 9.99 to
  // one decimal becomes "1" with scale 2, which is 10.0; 0.5 to no decimals becomes 1.
  if (number.count == 0) {
    number.digits[0] = '1';
    number.count = 1;
    ++number.scale;
  } else {
    // The nines were stripped above, so this digit is at most 8 and stays a digit. The stripped
    // places read as zeros through At.
    ++number.digits[number.count - 1];
  }
}

// ---- standard formats ----

struct StandardFormat {
  char letter;
  int precision;  // -1 when the format gives none
};

bool IsAsciiLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsAsciiDigit(char c) {
  return c >= '0' && c <= '9';
}
char ToUpper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// A letter with an optional precision is a standard format; anything else is a custom pattern.
std::optional<StandardFormat> ParseStandard(std::string_view itemFormat) {
  // An empty item format is the general one, so "{0}" and "{0:G}" give the same text.
  if (itemFormat.empty()) return StandardFormat{'G', -1};
  if (!IsAsciiLetter(itemFormat[0])) return std::nullopt;
  std::string_view digits = itemFormat.substr(1);
  // A letter followed by anything but digits, such as "abc", is left to the custom patterns.
  if (!std::all_of(digits.begin(), digits.end(), IsAsciiDigit)) return std::nullopt;
  if (digits.empty()) return StandardFormat{itemFormat[0], -1};
  // The length is tested before the conversion, so std::stoi gets at most two digits and cannot
  // overflow.
  if (digits.size() > 2) Fail("the precision is above " + std::to_string(kMaxPrecision));
  return StandardFormat{itemFormat[0], std::stoi(std::string(digits))};
}

void AppendSign(std::string& out, const DecimalNumber& number) {
  if (number.ShowsMinus()) out += '-';
}

void AppendIntegerPart(std::string& out, const DecimalNumber& number, const FormatCulture& culture,
                       bool grouped) {
  // The value is below 1 and has no integer digits, but fixed notation still shows one zero.
  if (number.scale <= 0) {
    out += '0';
    return;
  }
  for (int i = 0; i < number.scale; ++i) {
    out += number.At(i);
    // Integer digits still to come. With groups of 3, 1234567 gets a separator when 6 and 3
    // remain, giving 1,234,567, and none at the end. A group size of 0 turns grouping off before
    // the modulo.
    int remaining = number.scale - 1 - i;
    if (grouped && culture.groupSize > 0 && remaining > 0 &&
        remaining % static_cast<int>(culture.groupSize) == 0) {
      out += culture.groupSeparator;
    }
  }
}

void AppendFractionDigits(std::string& out, const DecimalNumber& number, int digits) {
  // A negative scale starts before the first digit, where At gives zeros: 0.005 has scale -2, so
  // the digits read are 0, 0, 5.
  for (int j = 0; j < digits; ++j) out += number.At(number.scale + j);
}

void AppendFixed(std::string& out, DecimalNumber number, int decimals, const FormatCulture& culture,
                 bool grouped) {
  // Rounding comes first because it can change both the sign shown and the scale: -0.001 loses its
  // minus, and 9.99 may gain an integer digit. The integer digits plus the decimals are kept.
  RoundDigits(number, number.scale + decimals);
  AppendSign(out, number);
  AppendIntegerPart(out, number, culture, grouped);
  if (decimals > 0) {
    out += culture.decimalSeparator;
    AppendFractionDigits(out, number, decimals);
  }
}

void AppendExponent(std::string& out, const DecimalNumber& number, char letter, int minDigits) {
  // Scientific notation has one digit before the point and the stored form has none, so the
  // exponent is one below the scale. Zero shows exponent 0.
  int exponent = number.IsZero() ? 0 : number.scale - 1;
  out += letter;
  out += exponent < 0 ? '-' : '+';
  std::string digits = std::to_string(std::abs(exponent));
  if (static_cast<int>(digits.size()) < minDigits) out.append(minDigits - digits.size(), '0');
  out += digits;
}

void AppendScientific(std::string& out, DecimalNumber number, int decimals, char letter,
                      const FormatCulture& culture) {
  // One digit stands before the point, so 1234.5 with two decimals keeps 3 digits and shows as
  // 1.23E+003.
  RoundDigits(number, decimals + 1);
  AppendSign(out, number);
  out += number.At(0);
  if (decimals > 0) {
    out += culture.decimalSeparator;
    for (int i = 1; i <= decimals; ++i) out += number.At(i);
  }
  AppendExponent(out, number, letter, 3);
}

// The general form of digits already rounded, with no trailing zeros: fixed notation unless
// the decimal exponent reaches `maxDigits` or is below -4.
void AppendGeneral(std::string& out, const DecimalNumber& number, int maxDigits, char letter,
                   const FormatCulture& culture) {
  AppendSign(out, number);
  // The scale is the exponent plus one, so 0.0001 (scale -3) stays fixed and 0.00001 (scale -4)
  // becomes 1E-05.
  if (!number.IsZero() && (number.scale > maxDigits || number.scale < -3)) {
    out += number.At(0);
    if (number.count > 1) {
      out += culture.decimalSeparator;
      out.append(number.digits.data() + 1, number.count - 1);
    }
    AppendExponent(out, number, letter, 2);
    return;
  }
  AppendIntegerPart(out, number, culture, false);
  // Digits right of the point: 1.5 has 2 digits and scale 1, so 1; 0.0001 has 1 digit and scale
  // -3, so 4. Whole numbers give zero or less and show no point.
  int fraction = number.count - number.scale;
  if (fraction > 0) {
    out += culture.decimalSeparator;
    AppendFractionDigits(out, number, fraction);
  }
}

void AppendGeneralFormat(std::string& out, const Value& value, int precision, char letter,
                         const FormatCulture& culture) {
  char exponentLetter = letter == 'g' ? 'e' : 'E';
  bool isDouble = value.GetKind() == Value::Kind::Double;
  // A precision of 0 counts as none given, so a double then shows its shortest digits that read
  // back as the same value.
  if (precision <= 0 && isDouble) {
    DecimalNumber number = FromDouble(value.AsDouble(), true);
    // The digit count raises the limit for long values, so 1234567890123456 with its 16 digits is
    // still written out in full.
    AppendGeneral(out, number, std::max(number.count, kShortestSwitchDigits), exponentLetter,
                  culture);
    return;
  }
  DecimalNumber number = FromNumber(value);
  if (precision <= 0) {
    // The limit equals the integer's own length, so an integer without a precision is not put in
    // scientific notation.
    AppendGeneral(out, number, std::max(number.scale, 1), exponentLetter, culture);
    return;
  }
  RoundDigits(number, precision);
  // The precision is also the switch point: 1234 with "G2" rounds to "12" with scale 4, above 2,
  // and shows as 1.2E+03.
  AppendGeneral(out, number, precision, exponentLetter, culture);
}

void RequireInteger(const Value& value, char letter) {
  if (value.GetKind() == Value::Kind::Double) {
    Fail(std::string("\"") + letter + "\" formats integers only, not the double " +
         value.ToString());
  }
}

void AppendPadded(std::string& out, std::string_view digits, int precision) {
  // The cast keeps the comparison signed; against an unsigned size, the -1 that means no precision
  // would turn into a huge width.
  if (static_cast<int>(digits.size()) < precision) out.append(precision - digits.size(), '0');
  out += digits;
}

void AppendDecimalInteger(std::string& out, const Value& value, int precision) {
  std::uint64_t magnitude = 0;
  if (value.GetKind() == Value::Kind::UInt) {
    magnitude = value.AsUInt();
  } else {
    std::int64_t v = value.AsInt();
    magnitude = static_cast<std::uint64_t>(v);
    if (v < 0) {
      magnitude = 0 - magnitude;
      // Written before the padding, so the sign does not count towards the precision: -5 with "D3"
      // is -005.
      out += '-';
    }
  }
  char text[20];
  char* end = std::to_chars(text, text + sizeof text, magnitude).ptr;
  AppendPadded(out, std::string_view(text, end - text), precision);
}

// Negative integers show their two's complement: 32 bits when the value fits an int32, as for
// an Int32 in .NET, and 64 bits otherwise.
void AppendHex(std::string& out, const Value& value, int precision, bool upper) {
  std::uint64_t bits = 0;
  if (value.GetKind() == Value::Kind::UInt) {
    bits = value.AsUInt();
  } else {
    std::int64_t v = value.AsInt();
    // The cast to 32 bits drops the upper ones, so -1 shows as ffffffff or FFFFFFFF, while
    // -2147483649 no longer fits an int32 and shows 16 digits.
    bits = v < 0 && v >= INT32_MIN ? static_cast<std::uint32_t>(v) : static_cast<std::uint64_t>(v);
  }
  char text[16];
  char* end = std::to_chars(text, text + sizeof text, bits, 16).ptr;
  if (upper) std::transform(text, end, text, ToUpper);
  AppendPadded(out, std::string_view(text, end - text), precision);
}

void AppendStandard(std::string& out, const Value& value, StandardFormat itemFormat,
                    const FormatCulture& culture) {
  int precision = itemFormat.precision;
  switch (ToUpper(itemFormat.letter)) {
    case 'D':
      RequireInteger(value, itemFormat.letter);
      AppendDecimalInteger(out, value, precision);
      return;
    case 'X':
      RequireInteger(value, itemFormat.letter);
      AppendHex(out, value, precision, itemFormat.letter == 'X');
      return;
    case 'F':
    case 'N':
      // These two differ in grouping alone: 1234.5 is 1234.50 with "F" and, with comma groups of
      // three, 1,234.50 with "N".
      AppendFixed(out, FromNumber(value), precision < 0 ? kDefaultDecimals : precision, culture,
                  ToUpper(itemFormat.letter) == 'N');
      return;
    case 'E':
      AppendScientific(out, FromNumber(value), precision < 0 ? kDefaultExponentDecimals : precision,
                       itemFormat.letter == 'e' ? 'e' : 'E', culture);
      return;
    case 'G': AppendGeneralFormat(out, value, precision, itemFormat.letter, culture); return;
    // Any precision given is dropped, and the output is that of a plain "G".
    case 'R': AppendGeneralFormat(out, value, -1, 'G', culture); return;
    default: Fail(std::string("unknown number format \"") + itemFormat.letter + "\"");
  }
}

// ---- custom patterns ----

enum class PatternToken { Placeholder, Point, Comma, Percent, PerMille, Literal };

// Calls `visit(token, character, literal)` for each element of one pattern section.
template <class Visit>
void WalkPattern(std::string_view section, Visit&& visit) {
  // ScanPattern and EmitPattern both walk a section through here, so they agree on what is a
  // placeholder and what is quoted text. The scan runs first, so a malformed section throws before
  // any of it is written.
  for (std::size_t i = 0; i < section.size(); ++i) {
    char c = section[i];
    if (c == '#' || c == '0') {
      visit(PatternToken::Placeholder, c, std::string_view());
    } else if (c == '.') {
      visit(PatternToken::Point, c, std::string_view());
    } else if (c == ',') {
      visit(PatternToken::Comma, c, std::string_view());
    } else if (c == '%') {
      // Percent and per mille signs pass their own text along, because they are printed as well as
      // scaling the number.
      visit(PatternToken::Percent, c, section.substr(i, 1));
    } else if (section.substr(i).starts_with(kPerMille)) {
      visit(PatternToken::PerMille, c, kPerMille);
      // The sign takes several bytes; the loop's own increment covers the last one.
      i += kPerMille.size() - 1;
    } else if (c == '\'' || c == '"') {
      std::size_t close = section.find(c, i + 1);
      if (close == std::string_view::npos) Fail("the pattern has an unterminated quote");
      visit(PatternToken::Literal, c, section.substr(i + 1, close - i - 1));
      i = close;
    } else if (c == '\\') {
      if (i + 1 == section.size()) Fail("the pattern ends with a lone backslash");
      std::size_t length = 1;
      // Takes the continuation bytes of a UTF-8 character too, so that an escaped character
      // outside ASCII stays whole.
      while (i + 1 + length < section.size() && (section[i + 1 + length] & 0xC0) == 0x80) {
        ++length;
      }
      visit(PatternToken::Literal, c, section.substr(i + 1, length));
      i += length;
    } else if ((c == 'E' || c == 'e') && i + 1 < section.size() &&
               (section[i + 1] == '0' || ((section[i + 1] == '+' || section[i + 1] == '-') &&
                                          i + 2 < section.size() && section[i + 2] == '0'))) {
      // Only an E followed by a zero, with or without a sign between, is refused; in "0 Eur" the
      // letter is plain text.
      Fail("exponents in custom patterns are not supported; use the \"E\" format");
    } else {
      visit(PatternToken::Literal, c, section.substr(i, 1));
    }
  }
}

// The sections of "positive;negative;zero", with ';' inside quotes or after '\' kept; text
// after a third ';' is ignored.
struct PatternSections {
  std::array<std::string_view, 3> sections;
  std::size_t count = 0;

  // An empty section counts as absent, so "0;;-" sends negative numbers to the first section.
  bool Usable(std::size_t i) const { return i < count && !sections[i].empty(); }
};

PatternSections SplitSections(std::string_view pattern) {
  PatternSections split;
  std::size_t start = 0;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    char c = pattern[i];
    if (c == '\\') {
      // Steps over the escaped character, which may itself be a ';' or a quote.
      ++i;
    } else if (c == '\'' || c == '"') {
      std::size_t close = pattern.find(c, i + 1);
      // An unterminated quote takes the rest of the pattern into this section, and WalkPattern
      // reports it when that section is used.
      i = close == std::string_view::npos ? pattern.size() : close;
    } else if (c == ';') {
      split.sections[split.count++] = pattern.substr(start, i - start);
      if (split.count == split.sections.size()) return split;
      start = i + 1;
    }
  }
  // Fewer than three sections are stored at this point, as the loop returns at the third, so the
  // index stays in range.
  split.sections[split.count++] = pattern.substr(start);
  return split;
}

struct PatternLayout {
  int placeholders = 0;     // '#' and '0'
  int decimalPos = -1;      // placeholders before the decimal point
  int firstZero = INT_MAX;  // placeholders before the first '0'
  int lastZero = 0;         // placeholders up to and including the last '0'
  int scaleAdjust = 0;      // powers of ten from '%', per mille and scaling commas
  bool grouped = false;

  // In "#,##0.0#" the point comes after 4 placeholders, the first '0' after 3, and the last '0' is
  // the fifth of 6. That makes at least 1 integer digit, at least 1 decimal and at most 2. Without
  // any '0' both minimums are 0.
  int MinIntegerDigits() const { return firstZero < decimalPos ? decimalPos - firstZero : 0; }
  int MinFractionDigits() const { return lastZero > decimalPos ? lastZero - decimalPos : 0; }
  int FractionPlaceholders() const { return placeholders - decimalPos; }
};

// A comma between placeholders turns grouping on; commas right before the decimal point (or
// the end of the integer placeholders) divide the number by 1000 each.
PatternLayout ScanPattern(std::string_view section) {
  PatternLayout layout;
  // The number of placeholders before the latest run of commas, or -1 before the first;
  // `commaCount` is the length of that run.
  int commaPos = -1;
  int commaCount = 0;
  WalkPattern(section, [&](PatternToken token, char c, std::string_view) {
    switch (token) {
      case PatternToken::Placeholder:
        if (c == '0') {
          layout.firstZero = std::min(layout.firstZero, layout.placeholders);
          layout.lastZero = layout.placeholders + 1;
        }
        ++layout.placeholders;
        break;
      case PatternToken::Point:
        // The first point counts; later ones change nothing.
        if (layout.decimalPos < 0) layout.decimalPos = layout.placeholders;
        break;
      case PatternToken::Comma:
        // Commas before the first placeholder or after the point have no effect.
        if (layout.placeholders == 0 || layout.decimalPos >= 0) break;
        if (commaPos == layout.placeholders) {
          ++commaCount;
          break;
        }
        // An earlier run of commas now has a placeholder after it, so that run meant grouping and
        // not scaling.
        if (commaPos >= 0) layout.grouped = true;
        commaPos = layout.placeholders;
        commaCount = 1;
        break;
      case PatternToken::Percent: layout.scaleAdjust += 2; break;
      case PatternToken::PerMille: layout.scaleAdjust += 3; break;
      case PatternToken::Literal: break;
    }
  });
  if (layout.decimalPos < 0) layout.decimalPos = layout.placeholders;
  if (commaPos >= 0) {
    // The last run is judged once the place of the point is known. "#,##0,," groups through its
    // first comma and divides by a million through its last two, so 1234567890 shows as 1,235 with
    // comma groups of three.
    if (commaPos == layout.decimalPos) {
      layout.scaleAdjust -= 3 * commaCount;
    } else {
      layout.grouped = true;
    }
  }
  return layout;
}

DecimalNumber ScaleAndRound(DecimalNumber number, const PatternLayout& layout) {
  // Scaling just moves the point: 0.125 with "0.0%" goes from scale 0 to 2 and shows as 12.5%.
  // Zero is left alone to keep its scale of 0.
  if (!number.IsZero()) number.scale += layout.scaleAdjust;
  RoundDigits(number, number.scale + layout.FractionPlaceholders());
  return number;
}

// Writes digits into the placeholders: the leftmost integer placeholder also takes every
// digit that has no placeholder of its own, '#' shows a digit only when there is one, '0'
// always does, and the decimal point shows when a fraction digit follows it.
void EmitPattern(std::string& out, std::string_view section, const PatternLayout& layout,
                 const DecimalNumber& number, bool minus, const FormatCulture& culture) {
  // A value below 1 has no integer digits of its own, so "#.##" shows 0.5 as .5. For 7.25 in
  // "000.0#" there is 1 own digit and a minimum of 3, hence 2 leading zeros, and the result is
  // 007.25.
  int ownDigits = std::max(number.scale, 0);
  int integerDigits = std::max(ownDigits, layout.MinIntegerDigits());
  int leadingZeros = integerDigits - ownDigits;
  // Rounding has already limited the decimals to the placeholders, and trailing zeros are gone, so
  // a '#' at the end shows nothing unless a digit is left for it.
  int fractionDigits = std::max(number.count - number.scale, layout.MinFractionDigits());
  int emitted = 0;
  int integerPlaceholders = 0;
  int fractionShown = 0;
  bool inFraction = false;
  // Writes the integer digits up to a position counted from the left, grouping separators
  // included. A position already reached, or a negative one, writes nothing, which is how a
  // surplus '#' stays empty.
  auto emitIntegerUpTo = [&](int upTo) {
    for (; emitted < upTo; ++emitted) {
      out += emitted < leadingZeros ? '0' : number.At(emitted - leadingZeros);
      int remaining = integerDigits - 1 - emitted;
      if (layout.grouped && culture.groupSize > 0 && remaining > 0 &&
          remaining % static_cast<int>(culture.groupSize) == 0) {
        out += culture.groupSeparator;
      }
    }
  };
  if (minus) out += '-';
  WalkPattern(section, [&](PatternToken token, char, std::string_view literal) {
    switch (token) {
      case PatternToken::Placeholder:
        if (!inFraction) {
          ++integerPlaceholders;
          // Leaves one digit for each integer placeholder still to come, so literals land between
          // the right digits. 12345 in "00-00" writes up to digit 2, then 3, 4 and 5, and gives
          // 123-45.
          emitIntegerUpTo(integerDigits - (layout.decimalPos - integerPlaceholders));
        } else if (fractionShown < fractionDigits) {
          out += number.At(number.scale + fractionShown++);
        }
        break;
      case PatternToken::Point:
        if (inFraction) break;
        // Writes what no placeholder has taken, as in ".00", which has none before the point: 12.5
        // gives 12.50.
        emitIntegerUpTo(integerDigits);
        inFraction = true;
        if (fractionDigits > 0) out += culture.decimalSeparator;
        break;
      case PatternToken::Comma: break;
      case PatternToken::Percent:
      case PatternToken::PerMille:
      case PatternToken::Literal: out += literal; break;
    }
  });
}

void AppendCustom(std::string& out, const DecimalNumber& number, std::string_view pattern,
                  const FormatCulture& culture) {
  PatternSections split = SplitSections(pattern);
  // The sign is taken from the number before rounding; the test below corrects the choice when
  // rounding leaves nothing.
  std::size_t index = number.ShowsMinus() && split.Usable(1) ? 1 : 0;
  PatternLayout layout = ScanPattern(split.sections[index]);
  DecimalNumber shown = ScaleAndRound(number, layout);
  std::size_t zeroIndex = split.Usable(2) ? 2 : 0;
  // The number is zero, or became zero under this section's rounding, so the zero section or else
  // the first one takes over: -0.2 with "0;(0)" shows as 0 and not (0). The original number is
  // scaled again, as the new section may have other decimals.
  if (shown.IsZero() && index != zeroIndex) {
    index = zeroIndex;
    layout = ScanPattern(split.sections[index]);
    shown = ScaleAndRound(number, layout);
  }
  // The minus is added for the first section alone; a negative section brings its own marks, so -5
  // with "0;(0)" shows as (5).
  EmitPattern(out, split.sections[index], layout, shown, index == 0 && shown.ShowsMinus(), culture);
}

// ---- values ----

void AppendNumber(std::string& out, const Value& value, std::string_view itemFormat,
                  const FormatCulture& culture) {
  // Handled before the item format is parsed, so these values print the same under any format.
  if (value.GetKind() == Value::Kind::Double && !std::isfinite(value.AsDouble())) {
    double d = value.AsDouble();
    out += std::isnan(d) ? "NaN" : d > 0 ? "Infinity" : "-Infinity";
    return;
  }
  if (std::optional<StandardFormat> standard = ParseStandard(itemFormat)) {
    AppendStandard(out, value, *standard, culture);
  } else {
    AppendCustom(out, FromNumber(value), itemFormat, culture);
  }
}

// Formats other than numbers ignore the item format, as non-formattable values do in .NET.
void AppendValue(std::string& out, const Value& value, std::string_view itemFormat,
                 const FormatCulture& culture) {
  switch (value.GetKind()) {
    // Null adds no text, yet the caller still pads it to the item's alignment.
    case Value::Kind::Null: return;
    case Value::Kind::String: out += value.AsString(); return;
    case Value::Kind::Int:
    case Value::Kind::UInt:
    case Value::Kind::Double: AppendNumber(out, value, itemFormat, culture); return;
    default: out += value.ToString(); return;
  }
}

// ---- composite formats ----

struct FormatItem {
  std::size_t index = 0;
  // A positive width aligns to the right, a negative one to the left, and 0 does nothing.
  int alignment = 0;
  // A view into the format string, valid as long as that string is.
  std::string_view itemFormat;
};

class CompositeParser {
 public:
  explicit CompositeParser(std::string_view format) : mFormat(format) {}

  // Reads "{index[,alignment][:format]}" starting at the opening brace.
  FormatItem ReadItem(std::size_t& pos) {
    mPos = pos + 1;
    FormatItem item;
    // A digit must follow the brace directly; spaces are accepted after the index, around the
    // comma's number, but not here.
    item.index = ReadNumber(kMaxIndex, "an argument index");
    SkipSpaces();
    if (Peek() == ',') {
      ++mPos;
      SkipSpaces();
      bool left = Peek() == '-';
      if (left) ++mPos;
      int width = static_cast<int>(ReadNumber(kMaxAlignment, "an alignment"));
      item.alignment = left ? -width : width;
      SkipSpaces();
    }
    if (Peek() == ':') {
      std::size_t start = ++mPos;
      // The first brace ends the item format, so doubling is no escape inside an item: "{0:00}}}"
      // is the item "{0:00}" followed by "}}", which prints one brace.
      std::size_t end = mFormat.find_first_of("{}", start);
      if (end == std::string_view::npos) Error("the item has no closing brace");
      if (mFormat[end] == '{') Error("an item format holds an opening brace", end);
      item.itemFormat = mFormat.substr(start, end - start);
      mPos = end;
    }
    if (Peek() != '}')
      Error(mPos == mFormat.size() ? "the item has no closing brace"
                                   : "the item has an unexpected character");
    // Moves the caller past the closing brace, and only once the whole item has been read.
    pos = mPos + 1;
    return item;
  }

  [[noreturn]] void Error(std::string_view reason, std::size_t at) const {
    throw FormatError("Invalid format " + Quoted(mFormat) + " at position " + std::to_string(at) +
                      ": " + std::string(reason));
  }
  [[noreturn]] void Error(std::string_view reason) const { Error(reason, mPos); }

 private:
  // The end reads as a null character, which matches none of the characters tested for, so the
  // callers need no bounds checks.
  char Peek() const { return mPos < mFormat.size() ? mFormat[mPos] : '\0'; }
  void SkipSpaces() {
    while (Peek() == ' ') ++mPos;
  }

  std::size_t ReadNumber(std::size_t limit, std::string_view what) {
    if (!IsAsciiDigit(Peek())) Error(std::string("expected ") + std::string(what));
    std::size_t number = 0;
    while (IsAsciiDigit(Peek())) {
      number = number * 10 + static_cast<std::size_t>(mFormat[mPos++] - '0');
      // Checked after each digit, so a long run of digits is refused before the value can
      // overflow.
      if (number >= limit) Error(std::string(what) + " is too large");
    }
    return number;
  }

  std::string_view mFormat;
  std::size_t mPos = 0;
};

std::size_t CountCharacters(std::string_view text) {
  // Counts the bytes that are not UTF-8 continuation bytes, so "é" stored in two bytes is one
  // character wide.
  return static_cast<std::size_t>(
      std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

void Align(std::string& out, std::size_t start, int alignment) {
  std::size_t width = static_cast<std::size_t>(std::abs(alignment));
  // Measures just the text from `start` on, which the current item wrote; longer text is kept
  // whole.
  std::size_t length = CountCharacters(std::string_view(out).substr(start));
  if (length >= width) return;
  if (alignment > 0) {
    out.insert(start, width - length, ' ');
  } else {
    out.append(width - length, ' ');
  }
}

void AppendComposite(std::string& out, std::string_view format, std::span<const Value> args,
                     const FormatCulture& culture) {
  CompositeParser parser(format);
  std::size_t pos = 0;
  while (pos < format.size()) {
    std::size_t brace = format.find_first_of("{}", pos);
    // With no brace left the length is huge, and substr cuts it to the rest of the string, which
    // finishes the output.
    out.append(format.substr(pos, brace - pos));
    if (brace == std::string_view::npos) return;
    // Doubled braces are tested before items, pairing from the left: "{{{0}}}" is a literal brace,
    // the item, then a literal brace.
    bool doubled = brace + 1 < format.size() && format[brace + 1] == format[brace];
    if (doubled) {
      out += format[brace];
      pos = brace + 2;
      continue;
    }
    if (format[brace] == '}') parser.Error("a closing brace has no opening one", brace);
    pos = brace;
    FormatItem item = parser.ReadItem(pos);
    if (item.index >= args.size()) {
      parser.Error("item {" + std::to_string(item.index) + "} needs " +
                       std::to_string(item.index + 1) + " arguments but " +
                       std::to_string(args.size()) + " were given",
                   brace);
    }
    std::size_t start = out.size();
    try {
      AppendValue(out, args[item.index], item.itemFormat, culture);
    } catch (const FormatError& error) {
      // Adds the item format, the argument's number and the position to a reason from deeper down
      // that knows none of them.
      parser.Error(Quoted(item.itemFormat) + " cannot format argument " +
                       std::to_string(item.index) + ": " + error.what(),
                   brace);
    }
    Align(out, start, item.alignment);
  }
}

}  // namespace

std::shared_ptr<const FormatCulture> FormatCulture::Current() {
  return CultureSlot().load();
}

void FormatCulture::SetCurrent(FormatCulture culture) {
  CultureSlot().store(std::make_shared<const FormatCulture>(std::move(culture)));
}

std::string Format(std::string_view format, std::span<const Value> args) {
  std::string out;
  // A rough guess of 8 characters per argument to save reallocations; longer output still grows
  // the string.
  out.reserve(format.size() + 8 * args.size());
  FormatTo(out, format, args);
  return out;
}

void FormatTo(std::string& out, std::string_view format, std::span<const Value> args,
              const FormatCulture& culture) {
  std::size_t start = out.size();
  try {
    AppendComposite(out, format, args, culture);
  } catch (...) {
    // Cuts off what was already written, so a caller appending to its own text gets it back
    // unchanged when formatting fails.
    out.resize(start);
    throw;
  }
}

std::string FormatValue(const Value& value, std::string_view format) {
  std::string out;
  try {
    // The temporary pointer lives until the call ends, which keeps the culture alive even if
    // SetCurrent replaces it meanwhile.
    AppendValue(out, value, format, *FormatCulture::Current());
  } catch (const FormatError& error) {
    throw FormatError("Invalid format " + Quoted(format) + ": " + error.what());
  }
  return out;
}

}  // namespace Engine
