// Format and the collection formatters write into one builder kept across calls, so that steady
// use does not allocate beyond the returned string. An object's ToString may itself format while
// the builder is in use; such a nested call gets a builder of its own.
#include "framework/services/utility_text.h"

#include <charconv>
#include <exception>

#include "engine/core/format.h"
#include "framework/core/framework_exception.h"

ENGINE_REGISTER(Framework::Utility::Text, "Framework.Utility.Text", Framework, .AsStatic())

namespace Framework {

namespace {

// The first reservation of the shared builder, not a limit: longer text makes it grow.
constexpr std::size_t kBuilderCapacity = 1024;
// One tick is 100 nanoseconds. The constants are unsigned to match the magnitudes that AppendSign
// returns.
constexpr std::uint64_t kTicksPerMillisecond = 10'000;
constexpr std::uint64_t kTicksPerSecond = 1000 * kTicksPerMillisecond;
constexpr std::uint64_t kTicksPerMinute = 60 * kTicksPerSecond;
constexpr std::uint64_t kTicksPerHour = 60 * kTicksPerMinute;

// A scoped claim on a text builder. The outermost lease takes the shared one; a lease made while
// that is in use writes into its own string, so it cannot clear or extend text that the outer call
// is still building. The flag is a plain bool without locking, which ties all of this to one
// thread.
class BuilderLease {
 public:
  BuilderLease() : mShared(!sInUse), mText(mShared ? Shared() : mOwn) {
    // Raised only once the shared builder has been obtained: if making it throws, the destructor
    // does not run and the flag would stay set.
    if (mShared) sInUse = true;
    // The shared builder still holds the text of its last use; clearing it here also covers a use
    // that ended in an exception.
    mText.clear();
  }
  ~BuilderLease() {
    // Only the lease that raised the flag lowers it. If a nested one did, the next lease would
    // clear the outer call's unfinished text.
    if (mShared) sInUse = false;
  }
  // A copy would lower the flag a second time, and its reference could point into the original's
  // own string.
  BuilderLease(const BuilderLease&) = delete;
  BuilderLease& operator=(const BuilderLease&) = delete;

  std::string& Text() { return mText; }

 private:
  // Made on first use, so that formatting works during other libraries' static set-up too.
  static std::string& Shared() {
    static std::string sBuilder = [] {
      std::string builder;
      builder.reserve(kBuilderCapacity);
      return builder;
    }();
    return sBuilder;
  }

  inline static bool sInUse = false;
  // Whether this lease holds the shared builder, fixed for its lifetime.
  bool mShared;
  // Stays empty unless the lease is nested.
  std::string mOwn;
  // Declared last because members are initialised in order of declaration, and its initialiser
  // reads `mShared` and may bind `mOwn`.
  std::string& mText;
};

// `width` is a minimum filled up with zeros; longer numbers are not cut. With width 2, 5 gives
// "05" and 123 gives "123".
void AppendNumber(std::string& out, std::uint64_t value, int width) {
  // The largest 64-bit value has 20 digits, so the conversion cannot run out of room.
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  const auto length = static_cast<int>(end - digits);
  if (length < width) out.append(static_cast<std::size_t>(width - length), '0');
  out.append(digits, end);
}

// The sign goes in front; the magnitude of the most negative value still fits the unsigned type.
std::uint64_t AppendSign(std::string& out, std::int64_t value) {
  if (value >= 0) return static_cast<std::uint64_t>(value);
  out.push_back('-');
  // Converting before negating keeps the arithmetic unsigned, where it wraps; negating the signed
  // value would overflow for the most negative one.
  return 0 - static_cast<std::uint64_t>(value);
}

// Goes through the composite formatter, so an element reads the same as "{0}" in Format.
void AppendValue(std::string& out, const Engine::Value& value) {
  Engine::FormatTo(out, "{0}", std::span<const Engine::Value>(&value, 1));
}

}  // namespace

std::string_view Utility::Text::Trim(std::string_view text) {
  constexpr std::string_view kWhiteSpace = " \t\n\v\f\r";
  const auto first = text.find_first_not_of(kWhiteSpace);
  // For blank text the search gives npos, and substr from there would throw.
  if (first == std::string_view::npos) return {};
  // A view into the caller's characters, valid only as long as they are.
  return text.substr(first, text.find_last_not_of(kWhiteSpace) - first + 1);
}

std::string Utility::Text::Format(std::optional<std::string_view> format,
                                  std::optional<std::span<const Engine::Value>> args) {
  if (!format) throw FrameworkException("Format is invalid.");
  if (!args) throw FrameworkException("Args is invalid.");
  BuilderLease builder;
  try {
    Engine::FormatTo(builder.Text(), *format, *args);
  } catch (const Engine::FormatError& error) {
    // Leaving by exception still ends the lease, so the shared builder is free again.
    throw FrameworkException(error.what(), std::current_exception());
  }
  // The builder is returned through a reference, so its text is copied and the shared buffer keeps
  // its capacity for the next call.
  return builder.Text();
}

std::string Utility::Text::FormatTime(std::int64_t seconds, bool forceEnableHours) {
  std::string text;
  // Splitting the magnitude rather than the signed value keeps the remainders non-negative: -75
  // gives "-01:15".
  const std::uint64_t magnitude = AppendSign(text, seconds);
  const std::uint64_t hours = magnitude / 3600;
  if (hours > 0 || forceEnableHours) {
    AppendNumber(text, hours, 2);
    text.push_back(':');
  }
  // For 3725 the hours are 1 and the rest is 125, which gives 2 minutes and 5 seconds: "01:02:05".
  AppendNumber(text, magnitude % 3600 / 60, 2);
  text.push_back(':');
  AppendNumber(text, magnitude % 60, 2);
  return text;
}

std::string Utility::Text::FormatTicks(std::int64_t ticks) {
  std::string text;
  const std::uint64_t magnitude = AppendSign(text, ticks);
  // Each field is the count of whole units modulo the next larger unit: 36,615,000,000 ticks give
  // "1:01:01.500". Ticks below a millisecond are cut off, not rounded, so -1 tick gives
  // "-0:00:00.000".
  AppendNumber(text, magnitude / kTicksPerHour % 24, 1);
  text.push_back(':');
  AppendNumber(text, magnitude / kTicksPerMinute % 60, 2);
  text.push_back(':');
  AppendNumber(text, magnitude / kTicksPerSecond % 60, 2);
  text.push_back('.');
  AppendNumber(text, magnitude / kTicksPerMillisecond % 1000, 3);
  return text;
}

std::string Utility::Text::FormatAppVersion(std::string_view versionName,
                                            std::int32_t versionCode) {
  std::string text(versionName);
  text.push_back('.');
  text.append(std::to_string(versionCode));
  return text;
}

std::string Utility::Text::GetFullName(const Engine::TypeInfo* type, std::string_view name) {
  if (!type) return "Null";
  std::string text = type->FullName();
  if (!name.empty()) text.append(".").append(name);
  return text;
}

std::string Utility::Text::FormatArray(std::span<const Engine::Value> arr) {
  // Held for the whole loop, since formatting an element may call back into these functions.
  BuilderLease builder;
  std::string& text = builder.Text();
  text.push_back('[');
  for (std::size_t i = 0; i < arr.size(); ++i) {
    if (i > 0) text.append(", ");
    AppendValue(text, arr[i]);
  }
  text.push_back(']');
  return text;
}

std::string Utility::Text::FormatDictionary(
    std::span<const std::pair<Engine::Value, Engine::Value>> dict) {
  BuilderLease builder;
  std::string& text = builder.Text();
  text.push_back('{');
  // Pairs appear in the order of the span; nothing is sorted.
  for (const auto& [key, value] : dict) {
    AppendValue(text, key);
    text.append(": ");
    AppendValue(text, value);
    text.push_back(',');
  }
  text.push_back('}');
  return text;
}

}  // namespace Framework
