// The pool, the serialiser, the registry and protocol ids.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "framework/core/framework_exception.h"
#include "framework/net/detail/msg_parser.h"
#include "framework/net/net.h"
#include "script_like_message.h"
#include "wire_bytes.h"

namespace {

using Framework::MsgHelper;
using Framework::MsgUtil;
using Msg::PbBody;
using NetTests::EmptyPool;
using NetTests::ScriptLikeMessage;

TEST(MsgUtil, IdsAreTheCrc32OfTheNameAsSignedBits) {
  EXPECT_EQ(MsgUtil::MsgId(""), 0);
  // The checksum's top bit is set, so as a signed 32-bit value it reads 3421780262 - 4294967296 =
  // -873187034.
  EXPECT_EQ(MsgUtil::MsgId("123456789"), -873187034);  // the CRC-32 check value 0xCBF43926
  EXPECT_EQ(MsgUtil::MsgId("The quick brown fox jumps over the lazy dog"), 0x414FA339);
  // An instance is hashed by its short class name, without the "Msg." that its registry name
  // carries.
  EXPECT_EQ(MsgUtil::MsgId(*MsgHelper::Acquire<PbBody>()), MsgUtil::MsgId("PbBody"));
}

TEST(MsgPool, ReleasedObjectsComeBackClearedOldestFirst) {
  EmptyPool<PbBody> empty;
  auto first = MsgHelper::Acquire<PbBody>();
  auto second = MsgHelper::Acquire<PbBody>();
  first->SetPid(1);
  first->SetBody({1, 2});
  const PbBody* firstAddress = first.get();
  const PbBody* secondAddress = second.get();
  MsgHelper::Release(std::move(first));
  MsgHelper::Release(std::move(second));

  const auto again = MsgHelper::Acquire<PbBody>();
  EXPECT_EQ(again.get(), firstAddress);
  EXPECT_EQ(again->ToString(), "{pid:0,body:[]}");
  // Held while the fresh one is made: a freed object's memory may be handed out again.
  const auto againSecond = MsgHelper::Acquire<PbBody>();
  EXPECT_EQ(againSecond.get(), secondAddress);
  const auto fresh = MsgHelper::Acquire<PbBody>();
  EXPECT_NE(fresh.get(), firstAddress);
  EXPECT_NE(fresh.get(), secondAddress);
}

TEST(MsgPool, RefusesWhatIsNotAMessage) {
  EXPECT_THROW(MsgHelper::Release(nullptr), Framework::FrameworkException);
  EXPECT_THROW(MsgHelper::Acquire(Engine::Object::StaticType()), Framework::FrameworkException);
  EXPECT_THROW(MsgHelper::Register(1, Engine::Object::StaticType()), Framework::FrameworkException);
  // The interface itself is refused too, not only classes that do not implement it.
  EXPECT_THROW(MsgHelper::Register(1, Framework::IMessage::StaticType()),
               Framework::FrameworkException);
}

TEST(MsgParser, EachSerialisationIsAFreshArrayOfExactlyItsBytes) {
  auto body = MsgHelper::Acquire<PbBody>();
  // Pid stays 0 and is not written. 297 bytes need a tag, a two-byte length and the data, 300 in
  // all, so data starts at index 3; 38 bytes need a one-byte length, 40 in all.
  body->SetBody(Engine::Bytes(297, 1));
  const Engine::Bytes large = MsgHelper::Serialize(*body);
  body->SetBody(Engine::Bytes(38, 2));
  const Engine::Bytes small = MsgHelper::Serialize(*body);
  EXPECT_EQ(large.size(), 300u);
  EXPECT_EQ(small.size(), 40u);
  // Read after the second call: an array sharing the serialiser's buffer would hold a 2 here.
  EXPECT_EQ(large[3], 1);
  Engine::Bytes expected(small.size(), 2);
  expected[0] = 0x12;  // field 2, length-delimited
  expected[1] = 0x26;  // 38 bytes
  EXPECT_EQ(small, expected);
}

TEST(MsgParser, GrowsForMessagesLargerThanItsBuffer) {
  constexpr std::size_t kLarge = Framework::MsgParser::StreamSize * 3;
  auto body = MsgHelper::Acquire<PbBody>();
  body->SetBody(Engine::Bytes(kLarge, 3));
  EXPECT_EQ(MsgHelper::Serialize(*body).size(), body->CalculateSize());

  // A size that is wrong (0) does not cut the encoding short.
  ScriptLikeMessage script;
  script.payload = Engine::Bytes(kLarge * 2, 4);
  EXPECT_EQ(MsgHelper::Serialize(script), script.payload);
  // A short message after a long one must give just its own two bytes, with nothing left over from
  // the earlier encoding.
  script.payload = {5, 6};
  EXPECT_EQ(MsgHelper::Serialize(script), script.payload);
}

TEST(MsgParser, AMessageMaySerialiseAnotherWhileItIsBeingSerialised) {
  // Inner messages that fit the shared buffer and one that makes it grow; the outer one is
  // larger than the buffer too, so that it is written twice.
  for (const std::size_t innerSize : {std::size_t{3}, Framework::MsgParser::StreamSize + 10}) {
    ScriptLikeMessage inner;
    inner.payload = Engine::Bytes(innerSize, 7);
    ScriptLikeMessage outer;
    outer.payload = Engine::Bytes(Framework::MsgParser::StreamSize, 8);
    outer.nested = &inner;

    Engine::Bytes expected = inner.payload;
    expected.insert(expected.end(), outer.payload.begin(), outer.payload.end());
    EXPECT_EQ(MsgHelper::Serialize(outer), expected) << innerSize;
    EXPECT_EQ(MsgHelper::Serialize(inner), inner.payload);
  }
}

TEST(MsgDic, TheFirstClassRegisteredForAnIdStays) {
  // No class here has this name, so the id starts unregistered; looking it up gives an empty name
  // and null, not an exception.
  const std::int32_t id = MsgUtil::MsgId("MsgDic.TheFirstClassStays");
  EXPECT_EQ(MsgHelper::GetMsgName(id), "");
  EXPECT_EQ(MsgHelper::Acquire(id), nullptr);

  MsgHelper::Register(id, ScriptLikeMessage::StaticType());
  // A different class for a taken id is ignored without an exception.
  MsgHelper::Register(id, PbBody::StaticType());
  EXPECT_EQ(MsgHelper::GetMsgName(id), "NetTests.ScriptLikeMessage");
  EXPECT_EQ(MsgHelper::Acquire(id)->FullTypeName(), "NetTests.ScriptLikeMessage");
}

}  // namespace
