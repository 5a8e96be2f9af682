/*
 * Pins down which kind a Value takes from its constructor argument, and how that kind governs
 * equality, text and numeric conversion. Values of different kinds are unequal even when their
 * numbers match, so the kind rules tested first underlie the later comparisons.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "engine/core/value.h"

namespace {

class Thing : public Engine::Object {
 public:
  std::string ToString() const override { return "thing"; }
};

}  // namespace

using Engine::Value;

TEST(Value, KindsFollowTheConstructedType) {
  EXPECT_EQ(Value().GetKind(), Value::Kind::Null);
  EXPECT_EQ(Value(nullptr).GetKind(), Value::Kind::Null);
  EXPECT_EQ(Value(true).GetKind(), Value::Kind::Bool);
  EXPECT_EQ(Value(3).GetKind(), Value::Kind::Int);
  EXPECT_EQ(Value(std::int64_t{-3}).GetKind(), Value::Kind::Int);
  EXPECT_EQ(Value(3u).GetKind(), Value::Kind::UInt);
  // Signedness picks the kind, not width: a one-byte unsigned value is UInt.
  EXPECT_EQ(Value(std::uint8_t{3}).GetKind(), Value::Kind::UInt);
  EXPECT_EQ(Value(1.5).GetKind(), Value::Kind::Double);
  EXPECT_EQ(Value(1.5f).GetKind(), Value::Kind::Double);
  // A literal must become text, although C++ would also convert its pointer to bool.
  EXPECT_EQ(Value("a").GetKind(), Value::Kind::String);
  EXPECT_EQ(Value(Engine::Bytes{1, 2}).GetKind(), Value::Kind::Bytes);
  EXPECT_EQ(Value(std::make_shared<Thing>()).GetKind(), Value::Kind::Object);
  // A null object pointer becomes Null and not an Object holding nothing.
  EXPECT_EQ(Value(std::shared_ptr<Thing>()).GetKind(), Value::Kind::Null);
}

TEST(Value, EqualityNeedsTheSameKindAndPayload) {
  auto thing = std::make_shared<Thing>();
  EXPECT_EQ(Value(), Value(nullptr));
  EXPECT_EQ(Value(3), Value(std::int64_t{3}));
  EXPECT_NE(Value(3), Value(3u));
  EXPECT_NE(Value(3), Value(3.0));
  EXPECT_EQ(Value("x"), Value(std::string("x")));
  EXPECT_EQ(Value(thing), Value(thing));
  // Both objects print "thing", but objects compare by identity and not by their text.
  EXPECT_NE(Value(thing), Value(std::make_shared<Thing>()));
  EXPECT_NE(Value(false), Value());
}

TEST(Value, TextFormIsReadable) {
  struct Case {
    Value value;
    const char* text;
  };
  const Case cases[] = {
      {Value(), "null"},
      {Value(true), "True"},
      {Value(false), "False"},
      {Value(-42), "-42"},
      {Value(std::numeric_limits<std::uint64_t>::max()), "18446744073709551615"},
      {Value(0.1), "0.1"},
      {Value(2.0), "2"},
      {Value(std::numeric_limits<double>::infinity()), "Infinity"},
      {Value("hello"), "hello"},
      {Value(Engine::Bytes{0x00, 0xab, 0x0f}), "00ab0f"},
      {Value(std::make_shared<Thing>()), "thing"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.value.ToString(), c.text);
}

TEST(Value, NumericConversionsRefuseWhatDoesNotFit) {
  EXPECT_EQ(Value(7u).ToInt64(), 7);
  // The fraction is cut off, not rounded: 2.9 gives 2.
  EXPECT_EQ(Value(2.9).ToInt64(), 2);
  // This number exceeds the signed range, so the result is empty and does not wrap to a negative.
  EXPECT_FALSE(Value(std::numeric_limits<std::uint64_t>::max()).ToInt64());
  EXPECT_FALSE(Value(1e300).ToInt64());
  // Text is not parsed, even when it holds digits.
  EXPECT_FALSE(Value("7").ToInt64());
  EXPECT_EQ(Value(-3).ToDouble(), -3.0);
  // The As accessor demands the exact kind and throws, where ToInt64 reports a mismatch as an
  // empty result.
  EXPECT_THROW(Value("x").AsInt(), std::bad_variant_access);
}
