// The hand-written envelope against protoc's classes of the same schema, both ways.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "envelope.pb.h"
#include "framework/net/net.h"
#include "wire_bytes.h"

namespace {

using Framework::MsgHelper;

// The minimums are sign-extended and take ten varint bytes; the int64 maximum takes nine and the
// int32 maximum five.
constexpr std::int64_t kInt64Min = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kInt64Max = std::numeric_limits<std::int64_t>::max();
constexpr std::int32_t kInt32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kInt32Max = std::numeric_limits<std::int32_t>::max();

// Both conversions go by iterator range, so zero bytes inside a payload survive.
std::string AsString(const Engine::Bytes& bytes) {
  return std::string(bytes.begin(), bytes.end());
}
Engine::Bytes AsBytes(const std::string& text) {
  return Engine::Bytes(text.begin(), text.end());
}

struct BodyValues {
  std::int32_t pid;
  std::string body;
};

// Bodies with ids across the whole int32 range (negative ones take ten bytes) and sizes that
// need one, two and no length bytes.
const BodyValues kBodies[] = {
    {0, ""},
    {1, "a"},
    {-1, ""},
    {kInt32Min, std::string(200, '\xff')},
    {kInt32Max, std::string("\0\x01", 2)},
    {-873187034, std::string(20000, 'x')},
};

// Starts from protoc's bytes, reads them with our classes, writes them again and lets protoc read
// the result, so an error in either direction shows up.
TEST(EnvelopeInterop, ServerEnvelopesReadBothWays) {
  for (const auto& [clientTime, serverTime] :
       {std::pair{0L, 0L}, {-1L, 1L}, {kInt64Min, kInt64Max}, {1700000000123L, 0L}}) {
    peer::NsMessage theirs;
    theirs.set_clienttime(clientTime);
    theirs.set_servertime(serverTime);
    for (const auto& values : kBodies) {
      peer::PbBody* body = theirs.add_bodies();
      // A pid of 0 and an empty body are defaults and leave no bytes, yet the first entry must
      // still come back as a body of its own.
      body->set_pid(values.pid);
      body->set_body(values.body);
    }
    const std::string theirBytes = theirs.SerializeAsString();

    const auto ours = Msg::NsMessage::Parser.ParseFrom(AsBytes(theirBytes));
    EXPECT_EQ(ours->ClientTime(), clientTime);
    EXPECT_EQ(ours->ServerTime(), serverTime);
    // An ASSERT, because the loop below indexes Bodies() by the positions of kBodies.
    ASSERT_EQ(ours->Bodies().size(), std::size(kBodies));
    for (std::size_t i = 0; i < std::size(kBodies); ++i) {
      EXPECT_EQ(ours->Bodies()[i]->Pid(), kBodies[i].pid);
      EXPECT_EQ(AsString(ours->Bodies()[i]->Body()), kBodies[i].body);
    }

    const std::string ourBytes = AsString(MsgHelper::Serialize(*ours));
    // Equal bytes need more than equal values: both sides must write fields in the same order and
    // leave out the same defaults.
    EXPECT_EQ(ourBytes, theirBytes);
    peer::NsMessage readBack;
    ASSERT_TRUE(readBack.ParseFromString(ourBytes));
    EXPECT_EQ(readBack.SerializeAsString(), theirBytes);
    // Hands the envelope back to the pool, so `ours` must not be used after this line.
    MsgHelper::Release(ours);
  }
}

// The opposite direction: our classes write first, and protoc has to find each value in the right
// field.
TEST(EnvelopeInterop, ClientEnvelopesReadBothWays) {
  auto ours = MsgHelper::Acquire<Msg::NcMessage>();
  auto head = MsgHelper::Acquire<Msg::PbHead>();
  // The length prefix counts bytes, not characters: in UTF-8 the two Chinese characters take three
  // each, so the text is 6 + 17 = 23 bytes long.
  head->SetSignature("签名-0123456789abcdef");
  head->SetClientTime(-5);
  head->SetVersionCode(kInt64Max);
  head->SetVersionName("1.2.3");
  ours->SetHead(head);
  auto body = MsgHelper::Acquire<Msg::PbBody>();
  body->SetPid(-2);
  body->SetBody(AsBytes("payload"));
  ours->SetBody(body);
  const std::string ourBytes = AsString(MsgHelper::Serialize(*ours));

  peer::NcMessage theirs;
  ASSERT_TRUE(theirs.ParseFromString(ourBytes));
  EXPECT_EQ(theirs.head().signature(), "签名-0123456789abcdef");
  EXPECT_EQ(theirs.head().clienttime(), -5);
  EXPECT_EQ(theirs.head().versioncode(), kInt64Max);
  EXPECT_EQ(theirs.head().versionname(), "1.2.3");
  EXPECT_EQ(theirs.body().pid(), -2);
  EXPECT_EQ(theirs.body().body(), "payload");
  EXPECT_EQ(theirs.SerializeAsString(), ourBytes);

  // Reads into the object that is already filled; the bytes match again only if the old content is
  // replaced and not added to.
  ours->MergeFromBytes(AsBytes(theirs.SerializeAsString()));
  EXPECT_EQ(AsString(MsgHelper::Serialize(*ours)), ourBytes);
}

// A sub-message that is present but empty differs from one that is absent: the first is written as
// a tag with length 0, the second not at all.
TEST(EnvelopeInterop, EmptyMessagesAndEmptyPartsAgree) {
  peer::NcMessage withEmptyHead;
  // Calling the mutable accessor is enough to mark the head as present in protoc's class.
  withEmptyHead.mutable_head();
  auto ours = MsgHelper::Acquire<Msg::NcMessage>();
  ours->SetHead(MsgHelper::Acquire<Msg::PbHead>());
  EXPECT_EQ(AsString(MsgHelper::Serialize(*ours)), withEmptyHead.SerializeAsString());

  // Empty input is a valid message with no fields, so the head set above has to disappear.
  ours->MergeFromBytes({});
  EXPECT_FALSE(ours->Head());
  EXPECT_EQ(peer::NcMessage().SerializeAsString(), AsString(MsgHelper::Serialize(*ours)));

  peer::NsMessage theirs;
  // One body without content is encoded as 1a 00 and must still count as one element.
  theirs.add_bodies();
  const auto server = Msg::NsMessage::Parser.ParseFrom(AsBytes(theirs.SerializeAsString()));
  ASSERT_EQ(server->Bodies().size(), 1u);
  EXPECT_EQ(server->Bodies()[0]->CalculateSize(), 0u);
  EXPECT_EQ(AsString(MsgHelper::Serialize(*server)), theirs.SerializeAsString());
}

// Protoc writes an envelope with extra fields at both levels, and our reader has to step over them
// without losing its place among the known ones.
TEST(EnvelopeInterop, FieldsOfALaterSchemaAreSkipped) {
  peer::NsMessageNext later;
  later.set_clienttime(1);
  later.set_servertime(2);
  later.set_region("eu-west");
  later.set_sequence(0xfedcba9876543210ULL);
  later.mutable_echo()->set_signature("s");
  for (int i = 0; i < 3; ++i) {
    peer::PbBodyNext* body = later.add_bodies();
    body->set_pid(-100 - i);
    // Lengths run 0, 1, 2, so the first body has no body field at all and its unknown fields
    // follow the pid directly.
    body->set_body(std::string(static_cast<std::size_t>(i), 'b'));
    body->set_priority(-7);
    body->set_checksum(0xdeadbeef);
    body->add_tags(1);
    body->add_tags(-1);
  }

  const auto ours = Msg::NsMessage::Parser.ParseFrom(AsBytes(later.SerializeAsString()));

  // What we write back is the same envelope without the fields we do not know.
  peer::NsMessage known;
  known.set_clienttime(1);
  known.set_servertime(2);
  for (int i = 0; i < 3; ++i) {
    peer::PbBody* body = known.add_bodies();
    body->set_pid(-100 - i);
    body->set_body(std::string(static_cast<std::size_t>(i), 'b'));
  }
  EXPECT_EQ(AsString(MsgHelper::Serialize(*ours)), known.SerializeAsString());
}

}  // namespace
