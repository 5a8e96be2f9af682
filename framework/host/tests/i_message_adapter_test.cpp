/*
 * Builds messages out of Lua tables and drives them from native code as IMessage objects, to show
 * that such a message can be sized, written, parsed, cleared and identified like a native one.
 * Each test starts its own script domain and gets its messages from a factory function in the
 * script. Results are read from both sides: native code looks at the bytes and texts, and helper
 * functions in the script look at the fields or count the look-ups. The messages belong to the
 * domain that made them, so the domain is declared first and outlives them.
 */
#include "framework/host/i_message_adapter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "engine/script/script_error.h"
#include "framework/net/message_parse_error.h"
#include "framework/net/msg_helper.h"
#include "framework/net/msg_util.h"
#include "framework/testing/host_domain.h"

using Framework::IMessage;
using Framework::MsgHelper;

namespace {

// Login { name = 1 (string), level = 2 (int32) } written as protobuf writes it. Every method
// look-up on a message goes through __index, which counts it.
const char* kMessages = R"lua(local S = { lookups = {}, kept = nil }
  local Login = {}
  function Login:MergeFrom(input)
    S.kept = input
    local tag = input:ReadTag()
    while tag ~= 0 do
      if tag == 10 then self.name = input:ReadString()
      elseif tag == 16 then self.level = input:ReadInt32()
      else input:SkipLastField() end
      tag = input:ReadTag()
    end
  end
  function Login:WriteTo(output)
    if self.name ~= "" then
      output:WriteTag(1, Framework.WireType.LengthDelimited)
      output:WriteString(self.name)
    end
    if self.level ~= 0 then
      output:WriteTag(2, Framework.WireType.Varint)
      output:WriteInt32(self.level)
    end
  end
  function Login:CalculateSize()
    local Out = Framework.CodedOutputStream
    local size = 0
    if self.name ~= "" then size = size + Out.ComputeTagSize(1) + Out.ComputeStringSize(self.name) end
    if self.level ~= 0 then size = size + Out.ComputeTagSize(2) + Out.ComputeInt32Size(self.level) end
    return size
  end
  function Login:Clear() self.name = ""; self.level = 0 end
  function Login:ToString() return "Login(" .. self.name .. ", " .. self.level .. ")" end
  local LoginMeta = { __index = function(_, key)
    S.lookups[key] = (S.lookups[key] or 0) + 1
    return Login[key]
  end }

  -- A message class with nothing but WriteTo.
  local Bare = { __index = { WriteTo = function(self, output) output:WriteTag(1, 0); output:WriteInt64(self.v) end } }

  function S.NewLogin(name, level) return setmetatable({ name = name, level = level }, LoginMeta) end
  function S.NewBare(v) return setmetatable({ v = v }, Bare) end
  function S.Describe(login) return login.name .. "/" .. login.level end
  function S.Lookups(key) return S.lookups[key] or 0 end
  function S.SerializeHere(login) return Framework.MsgHelper.Serialize(login) end
  function S.UseKeptStream() return S.kept:ReadTag() end
  return S)lua";

// Gives two lower-case digits for a byte, the high half first, so the text is twice as long as the
// input. The byte 0xac gives 10 and 12, which are "a" and "c".
std::string Hex(const Engine::Bytes& bytes) {
  static const char* kDigits = "0123456789abcdef";
  std::string text;
  for (std::uint8_t byte : bytes) {
    text += kDigits[byte >> 4];
    text += kDigits[byte & 15];
  }
  return text;
}

}  // namespace

TEST(IMessageAdapter, AScriptMessageIsSerialisedByMsgHelperAndParsedBack) {
  Framework::Testing::HostDomain host(kMessages);
  auto login = host.Call<std::shared_ptr<IMessage>>("NewLogin", "ann", -2);
  // The cast tells that native code holds an adaptor around the script's table. It is an ASSERT
  // because the pointer is dereferenced below.
  ASSERT_NE(std::dynamic_pointer_cast<Framework::IMessageAdapter::Adaptor>(login), nullptr);
  // name "ann", then -2 as a ten-byte varint.
  const std::string expected = "0a03616e6e10feffffffffffffffff01";
  // The 32 hex digits stand for 16 bytes: a tag, a length and three letters for the name, then a
  // tag and ten bytes for the level. The level is so long because a negative int32 is
  // sign-extended to 64 bits before it is written.
  EXPECT_EQ(login->CalculateSize(), expected.size() / 2);
  const Engine::Bytes bytes = MsgHelper::Serialize(*login);
  EXPECT_EQ(Hex(bytes), expected);
  // The same message goes back into the script and is serialised from there, so both directions of
  // the binding must agree on the bytes.
  EXPECT_EQ(Hex(host.Call<Engine::Bytes>("SerializeHere", login)), expected);

  auto parsed = host.Call<std::shared_ptr<IMessage>>("NewLogin", "", 0);
  Engine::Bytes withUnknownField = bytes;
  // The unknown field goes in front, so the parser has to step over it before it reaches a field
  // it knows. Its tag byte 0x18 is 24, neither 10 nor 16, so the script calls SkipLastField, which
  // must consume the 5 and nothing more.
  withUnknownField.insert(withUnknownField.begin(), {0x18, 0x05});  // field 3 = 5
  parsed->MergeFromBytes(withUnknownField);
  EXPECT_EQ(host.Call<std::string>("Describe", parsed), "ann/-2");
  EXPECT_EQ(parsed->ToString(), "Login(ann, -2)");
  // Release runs the script's Clear, which is why the fields read as an empty name and level 0
  // afterwards. The pointer itself stays usable.
  MsgHelper::Release(parsed);
  EXPECT_EQ(host.Call<std::string>("Describe", parsed), "/0");
}

// The fields name and level are stored in the table itself, so reading them does not reach __index
// and the counters see method names.
TEST(IMessageAdapter, EachAdaptorLooksEachMethodUpOnce) {
  Framework::Testing::HostDomain host(kMessages);
  auto first = host.Call<std::shared_ptr<IMessage>>("NewLogin", "a", 1);
  auto second = host.Call<std::shared_ptr<IMessage>>("NewLogin", "b", 2);
  for (int round = 0; round < 3; ++round) {
    for (const auto& message : {first, second}) {
      MsgHelper::Serialize(*message);
      message->CalculateSize();
      message->ToString();
    }
  }
  // The counters are shared by both messages, so 2 means one look-up per adaptor. Three rounds
  // over two messages make six calls of each method, and an adaptor that looked the method up on
  // each call would give at least 6.
  EXPECT_EQ(host.Call<int>("Lookups", "WriteTo"), 2);
  EXPECT_EQ(host.Call<int>("Lookups", "CalculateSize"), 2);
  EXPECT_EQ(host.Call<int>("Lookups", "ToString"), 2);
}

TEST(IMessageAdapter, MissingMethodsDoNothing) {
  Framework::Testing::HostDomain host(kMessages);
  // 300 needs two varint bytes: its low seven bits are 44, which with the continuation bit is ac,
  // and the rest is 02. After the tag 08 this gives the 08ac02 expected below.
  auto bare = host.Call<std::shared_ptr<IMessage>>("NewBare", 300);
  EXPECT_EQ(bare->CalculateSize(), 0u);
  EXPECT_EQ(bare->ToString(), "");
  // Without a MergeFrom in the script the bytes are passed over, and the test passes as long as
  // nothing is thrown.
  bare->MergeFromBytes(Engine::Bytes{0x08, 0x01});
  EXPECT_NO_THROW(MsgHelper::Release(bare));
  // A wrong size is the script's affair: the serialiser still returns what WriteTo wrote.
  EXPECT_EQ(Hex(MsgHelper::Serialize(*host.Call<std::shared_ptr<IMessage>>("NewBare", 300))),
            "08ac02");
}

TEST(IMessageAdapter, MalformedInputIsAParseErrorAndTheStreamIsGoneAfterTheCall) {
  Framework::Testing::HostDomain host(kMessages);
  auto login = host.Call<std::shared_ptr<IMessage>>("NewLogin", "", 0);
  // The tag 0x0a opens the name and the next byte promises five characters, but two follow.
  // ReadString therefore fails inside the script, and the error has to come out as a
  // MessageParseError.
  const Engine::Bytes truncated{0x0a, 0x05, 'a', 'b'};
  try {
    login->MergeFromBytes(truncated);
    FAIL() << "truncated input was accepted";
  } catch (const Framework::MessageParseError& error) {
    EXPECT_NE(std::string(error.what()).find("truncated field"), std::string::npos) << error.what();
  }
  try {
    // MergeFrom stored its input in S.kept before it failed, so the script still holds the stream
    // object. Reading from it now must raise a script error and not touch the input of a finished
    // call.
    host.Call<int>("UseKeptStream");
    FAIL() << "a stream kept past its call was usable";
  } catch (const Engine::Script::ScriptError& error) {
    EXPECT_NE(error.Message().find("Framework.CodedInputStream"), std::string::npos)
        << error.Message();
  }
}

// A script message's protocol id comes from its script class's full name: the module that
// returned the class, or the class's own __name.
TEST(IMessageAdapter, AScriptMessageIsIdentifiedByItsScriptClassFullName) {
  Framework::Testing::HostDomain host(
      R"lua(local S = {}
    local Ping = require("Game.Msg.Ping")
    local Named = { __name = "Game.Msg.Pong" }; Named.__index = Named
    function S.Ping() return setmetatable({}, Ping) end
    function S.Pong() return setmetatable({}, Named) end
    function S.Loose() return {} end
    function S.IdOf(message) return Framework.MsgUtil.MsgId(message) end
    function S.IdOfName(name) return Framework.MsgUtil.MsgId(name) end
    function S.IdOfNothing() return Framework.MsgUtil.MsgId(12) end
    return S)lua",
      false, {Framework::Testing::Module("Game.Msg.Ping", R"lua(local Ping = {}
    Ping.__index = Ping
    function Ping:Clear() end
    return Ping)lua")});
  // Ping has no __name and is named after the module that returned it, while Pong carries its own
  // name. Loose is a plain table without a metatable and falls back to the name "Adaptor".
  const std::pair<const char*, const char*> cases[] = {
      {"Ping", "Game.Msg.Ping"}, {"Pong", "Game.Msg.Pong"}, {"Loose", "Adaptor"}};
  for (const auto& [factory, name] : cases) {
    SCOPED_TRACE(factory);
    auto message = host.Call<std::shared_ptr<IMessage>>(factory);
    EXPECT_EQ(Framework::MsgUtil::MsgId(*message), Framework::MsgUtil::MsgId(name));
    EXPECT_EQ(host.Call<int>("IdOf", message), Framework::MsgUtil::MsgId(name));
  }
  // The loop above compares one id with another, so it would still pass if the calculation changed
  // for both. This fixed number pins the calculation itself.
  EXPECT_EQ(host.Call<int>("IdOfName", "123456789"), -873187034);
  // A number is neither a message nor a name, so the call raises an error and does not make up an
  // id.
  EXPECT_THROW(host.Call<int>("IdOfNothing"), Engine::Script::ScriptError);
}
