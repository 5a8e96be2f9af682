// The four envelope classes against hand-assembled bytes: encoding, replace-on-read, unknown
// fields, malformed input, pooling of sub-messages, Clone and the text forms.
#include <gtest/gtest.h>

#include <google/protobuf/io/zero_copy_stream_impl_lite.h>

#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/type_registry.h"
#include "framework/core/framework_exception.h"
#include "framework/net/net.h"
#include "wire_bytes.h"

namespace {

using Framework::IMessage;
using Framework::MessageParseError;
using Framework::MsgHelper;
using Msg::NcMessage;
using Msg::NsMessage;
using Msg::PbBody;
using Msg::PbHead;
using NetTests::EmptyPool;
using NetTests::Hex;

// The four builders below take their objects from the pool, as production reads do, so tests that
// count free objects must empty the pool before calling them.
std::shared_ptr<PbBody> Body(std::int32_t pid, Engine::Bytes bytes) {
  auto body = MsgHelper::Acquire<PbBody>();
  body->SetPid(pid);
  body->SetBody(std::move(bytes));
  return body;
}

std::shared_ptr<PbHead> Head(std::string signature, std::int64_t clientTime,
                             std::int64_t versionCode, std::string versionName) {
  auto head = MsgHelper::Acquire<PbHead>();
  head->SetSignature(std::move(signature));
  head->SetClientTime(clientTime);
  head->SetVersionCode(versionCode);
  head->SetVersionName(std::move(versionName));
  return head;
}

// Either part may be null, which leaves it absent; an empty but non-null part is written with
// length 0.
std::shared_ptr<NcMessage> Nc(std::shared_ptr<PbHead> head, std::shared_ptr<PbBody> body) {
  auto message = MsgHelper::Acquire<NcMessage>();
  message->SetHead(std::move(head));
  message->SetBody(std::move(body));
  return message;
}

std::shared_ptr<NsMessage> Ns(std::int64_t clientTime, std::int64_t serverTime,
                              std::vector<std::shared_ptr<PbBody>> bodies) {
  auto message = MsgHelper::Acquire<NsMessage>();
  message->SetClientTime(clientTime);
  message->SetServerTime(serverTime);
  // Moving each pointer leaves the envelope as the holder, so no spare reference stays in the
  // vector.
  for (auto& body : bodies) message->AddBody(std::move(body));
  return message;
}

// A fresh object of the same class, filled from `bytes`.
std::shared_ptr<IMessage> Decode(const IMessage& like, const Engine::Bytes& bytes) {
  // Goes by the runtime type of `like`, which lets one table hold cases of different message
  // classes.
  auto message = MsgHelper::Acquire(like.GetType());
  message->MergeFromBytes(bytes);
  return message;
}

// Holds a factory instead of an object, so each message is built inside the loop, under the trace
// that names its case.
struct EncodingCase {
  const char* name;
  std::function<std::shared_ptr<IMessage>()> make;
  const char* bytes;
};

// Checks three things for each case: the exact bytes, the computed size against them, and that
// decoding and encoding again changes nothing. In "full head", 300 becomes ac 02: the low seven
// bits 0x2c with the continuation bit set, then 2. In the last case the second body is all
// defaults, and its record shrinks to 1a 00 but is not dropped.
TEST(Envelope, EncodesExactlyAndDecodesBack) {
  const std::vector<EncodingCase> cases = {
      {"empty head, no body", [] { return Nc(Head("", 0, 0, ""), nullptr); }, "0a 00"},
      {"empty envelope", [] { return Nc(nullptr, nullptr); }, ""},
      {"negative pid takes ten bytes", [] { return Body(-1, {}); },
       "08 ff ff ff ff ff ff ff ff ff 01"},
      {"empty server envelope", [] { return Ns(0, 0, {}); }, ""},
      {"full head", [] { return Head("s", 1, 300, "v"); }, "0a 01 73 10 01 18 ac 02 22 01 76"},
      {"negative client time", [] { return Head("", -2, 0, ""); },
       "10 fe ff ff ff ff ff ff ff ff 01"},
      {"head and body", [] { return Nc(Head("", 0, 1, ""), Body(7, {})); },
       "0a 02 18 01 12 02 08 07"},
      {"bodies each a record, empty ones too",
       [] {
         return Ns(0, 2, {Body(5, {1, 2}), Body(0, {})});
       },
       "10 02 1a 06 08 05 12 02 01 02 1a 00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto message = c.make();
    const Engine::Bytes expected = Hex(c.bytes);
    EXPECT_EQ(MsgHelper::Serialize(*message), expected);
    EXPECT_EQ(message->CalculateSize(), expected.size());
    EXPECT_EQ(MsgHelper::Serialize(*Decode(*message, expected)), expected);
  }
}

// The record holds 2 bytes of pid, 3 of tag and length, and 300 of data, hence 305, written b1 02.
// The seven bytes compared stop after the first byte of the inner length, ac 02.
TEST(Envelope, LongFieldsTakeLongerLengthPrefixes) {
  const auto message = Ns(0, 0, {Body(1, Engine::Bytes(300, 7))});
  const Engine::Bytes bytes = MsgHelper::Serialize(*message);
  // Record length 305 and body length 300 are two-byte varints.
  EXPECT_EQ(Engine::Bytes(bytes.begin(), bytes.begin() + 7), Hex("1a b1 02 08 01 12 ac"));
  EXPECT_EQ(bytes.size(), message->CalculateSize());
  const auto decoded = NsMessage::Parser.ParseFrom(bytes);
  EXPECT_EQ(decoded->Bodies().at(0)->Body(), Engine::Bytes(300, 7));
}

// The input carries only the version code, so the other three fields must fall back to their
// defaults. For the body, input with no bytes at all has the same effect.
TEST(Envelope, ReadingReplacesTheContent) {
  const auto head = Head("old", 1, 2, "old");
  head->MergeFromBytes(Hex("18 05"));
  EXPECT_EQ(head->ToString(), "{signature:,clientTime:0,versionCode:5,versionName:}");

  const auto body = Body(3, {1, 2, 3});
  body->MergeFromBytes({});
  EXPECT_EQ(body->Pid(), 0);
  EXPECT_TRUE(body->Body().empty());
}

// The first record holds the signature "ab", the second only a client time of 5. Reading the
// second starts from a cleared head, so the signature is gone, whereas protobuf's own merge rule
// would keep it.
TEST(Envelope, OfRepeatedHeadRecordsTheLastWins) {
  const auto message = NcMessage::Parser.ParseFrom(Hex("0a 04 0a 02 61 62  0a 02 10 05"));
  ASSERT_TRUE(message->Head());
  EXPECT_EQ(message->Head()->Signature(), "");
  EXPECT_EQ(message->Head()->ClientTime(), 5);
  EXPECT_FALSE(message->Body());
}

TEST(Envelope, ReReadingGivesTheOldBodiesBackToThePoolFirst) {
  // Leftovers from other tests would upset both the pointer comparisons and the free counts.
  EmptyPool<PbBody> empty;
  const auto message = Ns(0, 0, {Body(1, {}), Body(2, {})});
  // Raw pointers, kept only to compare addresses, so that the test holds no reference to the
  // bodies.
  const PbBody* first = message->Bodies()[0].get();
  const PbBody* second = message->Bodies()[1].get();

  // Three records against two old bodies: both are taken from the pool again and one more is
  // created, which leaves nothing free.
  message->MergeFromBytes(Hex("1a 02 08 0a  1a 02 08 0b  1a 02 08 0c"));
  ASSERT_EQ(message->Bodies().size(), 3u);
  EXPECT_EQ(message->Bodies()[0]->Pid(), 10);
  EXPECT_EQ(message->Bodies()[1]->Pid(), 11);
  EXPECT_EQ(message->Bodies()[2]->Pid(), 12);
  // The freed bodies were taken again, oldest first.
  EXPECT_EQ(message->Bodies()[0].get(), first);
  EXPECT_EQ(message->Bodies()[1].get(), second);
  EXPECT_EQ(MsgHelper::FreeCount(PbBody::StaticType()), 0u);

  // Held by the test across the next read. Three bodies go back and one is taken, so two stay
  // free, and this one has been emptied although a reference to it still exists.
  const std::shared_ptr<PbBody> third = message->Bodies()[2];
  message->MergeFromBytes(Hex("1a 02 08 0d"));
  ASSERT_EQ(message->Bodies().size(), 1u);
  EXPECT_EQ(message->Bodies()[0]->Pid(), 13);
  EXPECT_EQ(MsgHelper::FreeCount(PbBody::StaticType()), 2u);
  EXPECT_EQ(third->ToString(), "{pid:0,body:[]}");
}

// The second record announces five bytes where none follow. Its body has already been added by
// then, so the envelope ends with pid 10 and an untouched body, and none of the three old ones.
TEST(Envelope, AFailedReadLeavesNoOldBodyBehindTheNewOnes) {
  const auto message = Ns(0, 0, {Body(1, {}), Body(2, {}), Body(3, {})});
  EXPECT_THROW(message->MergeFromBytes(Hex("1a 02 08 0a  1a 05")), MessageParseError);
  ASSERT_EQ(message->Bodies().size(), 2u);
  EXPECT_EQ(message->Bodies()[0]->Pid(), 10);
  EXPECT_EQ(message->Bodies()[1]->Pid(), 0);

  const auto client = Nc(Head("old", 1, 1, "old"), Body(1, {}));
  // The body record is complete and keeps pid 7; the head record breaks off, leaving a head that
  // is present but empty instead of the old one.
  EXPECT_THROW(client->MergeFromBytes(Hex("12 02 08 07  0a 05")), MessageParseError);
  EXPECT_EQ(client->Body()->Pid(), 7);
  ASSERT_TRUE(client->Head());
  EXPECT_EQ(client->Head()->CalculateSize(), 0u);
}

TEST(Envelope, ReReadingAClientEnvelopeReusesItsParts) {
  EmptyPool<PbHead> heads;
  EmptyPool<PbBody> bodies;
  const auto message = Nc(Head("a", 0, 0, ""), Body(1, {}));
  const PbHead* head = message->Head().get();
  // Repeated so that a part lost or piled up in the pool on each read would show in the address or
  // the free counts.
  for (int i = 0; i < 3; ++i) message->MergeFromBytes(Hex("0a 02 10 05 12 02 08 07"));
  EXPECT_EQ(message->Head().get(), head);
  EXPECT_EQ(message->Head()->ClientTime(), 5);
  EXPECT_EQ(message->Body()->Pid(), 7);
  EXPECT_EQ(MsgHelper::FreeCount(PbHead::StaticType()), 0u);
  EXPECT_EQ(MsgHelper::FreeCount(PbBody::StaticType()), 0u);
}

TEST(Envelope, SkipsUnknownFieldsAndDropsThem) {
  // Unknown fields of every wire type around the known ones: a two-byte tag, a group holding a
  // nested group, and a known number with the wrong wire type.
  const Engine::Bytes before = Hex("68 07  25 01 02 03 04  29 01 02 03 04 05 06 07 08");
  // Field 6 holds one byte, and fa 7f is field 2047 with length 0. Then 3b opens group 7, which
  // holds a varint and the empty group 8 (43 44), and 3c closes it; 0d is field 1 as fixed32.
  const Engine::Bytes after = Hex("32 01 ff  fa 7f 00  3b 08 01 43 44 3c  0d 01 02 03 04");
  struct Case {
    std::shared_ptr<IMessage> message;
    const char* known;
  };
  const std::vector<Case> cases = {
      {MsgHelper::Acquire<PbBody>(), "08 05 12 01 09"},
      {MsgHelper::Acquire<PbHead>(), "0a 01 73 22 01 76"},
      {MsgHelper::Acquire<NcMessage>(), "0a 02 10 01 12 00"},
      {MsgHelper::Acquire<NsMessage>(), "08 01 10 02 1a 02 08 03"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message->FullTypeName());
    const Engine::Bytes known = Hex(c.known);
    Engine::Bytes input = before;
    input.insert(input.end(), known.begin(), known.end());
    input.insert(input.end(), after.begin(), after.end());
    c.message->MergeFromBytes(input);
    // Writing back exactly the known bytes shows that the reader found the right place after each
    // skipped field and stored nothing of it.
    EXPECT_EQ(MsgHelper::Serialize(*c.message), known);
  }
}

// Opens group 7 `depth` times and closes it as often, so the text is well formed and its depth is
// the only thing that can be refused.
std::string NestedGroups(int depth) {
  std::string text;
  for (int i = 0; i < depth; ++i) text += "3b ";
  for (int i = 0; i < depth; ++i) text += "3c ";
  return text;
}

// Each case breaks one rule of the format, and the same object must then read good input. Several
// turn on record limits: in "1a 04 12 05 00 00  00 00 00" the five bytes exist in the input, but
// only two lie inside the record. Likewise a varint cut off at the end of a record must not borrow
// the byte that follows it.
TEST(Envelope, MalformedInputRaisesAParseErrorAndLeavesAUsableObject) {
  const std::string tooDeep = NestedGroups(Framework::MessageLimits::kMaxNestingDepth + 1);
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"truncated varint", "08 01 10"},
      {"varint longer than ten bytes", "08 ff ff ff ff ff ff ff ff ff ff 01"},
      {"record beyond the end", "1a 05 08 01"},
      {"field beyond the end of its record", "1a 04 12 05 00 00  00 00 00"},
      {"bytes beyond the end", "1a 04 08 01 12 05"},
      {"length over 2 GiB", "1a ff ff ff ff 0f"},
      {"truncated varint inside a record", "1a 02 08 80 08 01"},
      {"zero tag", "08 01 00 10 01"},
      {"zero tag inside a record", "1a 01 00"},
      {"field number zero", "02 00"},
      {"wire type 6", "0e"},
      {"wire type 7", "1f 00"},
      {"end of group without start", "0c"},
      {"unterminated group", "3b 08 01"},
      {"mismatched end of group", "3b 44"},
      {"groups nested too deeply", tooDeep},
      {"truncated unknown fixed64", "29 01 02"},
  };
  const Engine::Bytes valid = Hex("10 09 1a 02 08 01");
  for (const auto& [name, bytes] : cases) {
    SCOPED_TRACE(name);
    // Starts with content, so that a failure happens on a used object and not on a blank one.
    const auto message = Ns(1, 2, {Body(3, {4})});
    try {
      message->MergeFromBytes(Hex(bytes));
      // Records the failure without leaving the test, so the checks after the catch and the
      // remaining cases still run.
      ADD_FAILURE() << "no parse error";
    } catch (const MessageParseError& error) {
      // Searching backwards from position 0 can match only at the start, so this tests for a
      // prefix.
      EXPECT_EQ(std::string(error.what()).rfind("Msg.", 0), 0u) << error.what();
    }
    // Partly filled, but every part is still whole.
    EXPECT_EQ(MsgHelper::Serialize(*message).size(), message->CalculateSize());
    EXPECT_FALSE(message->ToString().empty());
    message->MergeFromBytes(valid);
    EXPECT_EQ(MsgHelper::Serialize(*message), valid);
  }
}

// The outcome of reading `bytes`: the re-encoding, or "error".
template <class Read>
std::string Outcome(const Read& read) {
  // Only parse errors become "error"; another exception type escapes and fails the test.
  try {
    const auto message = read();
    const Engine::Bytes encoded = MsgHelper::Serialize(*message);
    return std::string(encoded.begin(), encoded.end());
  } catch (const MessageParseError&) {
    return "error";
  }
}

// The full encoding is 2 + 11 + 317 + 4 + 8 = 342 bytes, so 343 prefixes are each read in three
// piece sizes. A prefix that ends between top-level fields is a valid shorter message, one that
// ends inside a field an error, and the stream must agree with the array on both.
TEST(Envelope, StreamsInSmallPiecesReadAsWholeArraysDo) {
  const auto whole = Ns(7, -8, {Body(-1, Engine::Bytes(300, 1)), Body(2, {}), Body(3, {4, 5})});
  const Engine::Bytes bytes = MsgHelper::Serialize(*whole);
  // Every prefix of the input, cut at a field boundary or inside one.
  for (std::size_t length = 0; length <= bytes.size(); ++length) {
    const std::span<const std::uint8_t> input(bytes.data(), length);
    const std::string expected = Outcome([&] { return NsMessage::Parser.ParseFrom(input); });
    // Pieces of 1 split every multi-byte varint, and pieces of 64 still spread the 300-byte body
    // over several buffers.
    for (int piece : {1, 3, 64}) {
      SCOPED_TRACE(testing::Message() << "length " << length << ", pieces of " << piece);
      // The last argument caps how many bytes the stream hands out at a time, which forces the
      // reader to refill in the middle of fields.
      google::protobuf::io::ArrayInputStream pieces(input.data(), static_cast<int>(length), piece);
      google::protobuf::io::CodedInputStream stream(&pieces);
      EXPECT_EQ(Outcome([&] { return NsMessage::Parser.ParseFrom(stream); }), expected);
    }
  }
}

// The varint breaks off inside a body record, so the message must name PbBody, not the envelope
// that the caller asked for.
TEST(Envelope, ParseErrorNamesTheMessageBeingRead) {
  try {
    NsMessage::Parser.ParseFrom(Hex("1a 02 08 80"));
    FAIL() << "no parse error";
  } catch (const MessageParseError& error) {
    EXPECT_STREQ(error.what(), "Msg.PbBody: malformed varint");
  }
}

// ParseFrom takes the object itself, so on a throw the caller has nothing to release; a free count
// of 1 shows that it went back.
TEST(Envelope, AFailedParseGivesItsObjectBackToThePool) {
  EmptyPool<NsMessage> empty;
  EXPECT_THROW(NsMessage::Parser.ParseFrom(Hex("1a 05")), MessageParseError);
  EXPECT_EQ(MsgHelper::FreeCount(NsMessage::StaticType()), 1u);
}

TEST(Envelope, InputOverTheSizeLimitIsRefusedUnread) {
  const auto message = Ns(1, 2, {});
  const Engine::Bytes huge(Framework::MessageLimits::kMaxMessageBytes + 1, 0);
  EXPECT_THROW(message->MergeFromBytes(huge), MessageParseError);
  // The server time was 2 before the call: a refused input still clears the old content.
  EXPECT_EQ(message->ServerTime(), 0);
}

TEST(Envelope, ClearingGivesSubMessagesBackToThePool) {
  EmptyPool<PbHead> heads;
  EmptyPool<PbBody> bodies;
  const auto client = Nc(Head("secret", 1, 2, "3"), Body(4, {5}));
  const auto server = Ns(1, 2, {Body(1, {}), Body(2, {})});
  // Keeps a reference across the clear, to show that a returned head is emptied even while someone
  // holds it.
  const auto head = client->Head();
  client->Clear();
  server->Clear();
  EXPECT_FALSE(client->Head());
  EXPECT_FALSE(client->Body());
  EXPECT_EQ(server->ToString(), "{clientTime:0,serverTime:0,bodies:[]}");
  EXPECT_EQ(MsgHelper::FreeCount(PbHead::StaticType()), 1u);
  // One body from the client envelope and two from the server envelope.
  EXPECT_EQ(MsgHelper::FreeCount(PbBody::StaticType()), 3u);
  EXPECT_EQ(head->CalculateSize(), 0u);
}

TEST(Envelope, CloneIsADeepPooledCopy) {
  const auto original = Nc(Head("s", 1, 2, "v"), Body(-5, {1, 2}));
  const auto copy = original->Clone();
  // Compares addresses: the copy needs a head of its own, because a shared one would be emptied
  // when either envelope is cleared.
  EXPECT_NE(copy->Head(), original->Head());
  EXPECT_EQ(MsgHelper::Serialize(*copy), MsgHelper::Serialize(*original));
  copy->Body()->SetPid(6);
  EXPECT_EQ(original->Body()->Pid(), -5);

  const auto server = Ns(1, 2, {Body(3, {4}), Body(5, {})});
  EXPECT_EQ(server->Clone()->ToString(), server->ToString());
  EXPECT_EQ(server->Bodies()[0]->Clone()->ToString(), "{pid:3,body:[4]}");
  EXPECT_EQ(original->Head()->Clone()->Signature(), "s");
}

// Bytes are printed as unsigned decimals, an absent part as nothing after its colon, and a
// signature only as asterisks, so the real value must not appear even through the enclosing
// envelope.
TEST(Envelope, TextForms) {
  EXPECT_EQ(Body(5, {1, 2})->ToString(), "{pid:5,body:[1,2]}");
  EXPECT_EQ(Body(-1, {255, 0})->ToString(), "{pid:-1,body:[255,0]}");
  EXPECT_EQ(Nc(nullptr, nullptr)->ToString(), "{head:,body:}");
  EXPECT_EQ(Head("", 0, 0, "")->ToString(), "{signature:,clientTime:0,versionCode:0,versionName:}");
  EXPECT_EQ(Nc(Head("top-secret", 1, 2, "1.0"), Body(3, {}))->ToString(),
            "{head:{signature:***,clientTime:1,versionCode:2,versionName:1.0},"
            "body:{pid:3,body:[]}}");
  EXPECT_EQ(Ns(1, 2, {Body(5, {9}), Body(0, {})})->ToString(),
            "{clientTime:1,serverTime:2,bodies:[{pid:5,body:[9]},{pid:0,body:[]}]}");
}

TEST(Envelope, NamesComeFromTheTypeRegistry) {
  const auto body = MsgHelper::Acquire<PbBody>();
  EXPECT_EQ(body->TypeName(), "PbBody");
  EXPECT_EQ(body->FullTypeName(), "Msg.PbBody");
  // Finds each class by its registered string and creates an object from the type alone, the route
  // for code that knows a message only by name.
  for (const char* name : {"Msg.PbHead", "Msg.PbBody", "Msg.NcMessage", "Msg.NsMessage"}) {
    const Engine::TypeInfo* type = Engine::TypeRegistry::Instance().Find(name);
    ASSERT_NE(type, nullptr) << name;
    EXPECT_TRUE(type->IsAssignableTo(IMessage::StaticType()));
    EXPECT_EQ(MsgHelper::Acquire(*type)->FullTypeName(), name);
  }
}

// The refusal has to come before the list changes, or a null element would be left for later loops
// over the bodies.
TEST(Envelope, ANullBodyIsRefused) {
  const auto message = Ns(0, 0, {});
  EXPECT_THROW(message->AddBody(nullptr), Framework::FrameworkException);
  EXPECT_TRUE(message->Bodies().empty());
}

}  // namespace
