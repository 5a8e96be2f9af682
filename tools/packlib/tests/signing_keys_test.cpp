/*
 * Exercises key generation, signing and secret key loading on real files in a temporary directory,
 * checking signatures with libsodium directly. The fixture makes a fresh key pair before each
 * test, which then reads it, signs with it or tries to overwrite it. Refusals are checked both by
 * the returned value and by the text added to a problem list.
 */
#include "tools/packlib/signing_keys.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sodium.h>
#include <sys/stat.h>

#include "pack_test_support.h"

namespace PackTest {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Skips the newline that ends a key file. The buffer size rounds down, so 65 characters give 32
// bytes, and the last resize keeps just what was decoded.
std::vector<unsigned char> FromHex(const std::string& text) {
  std::vector<unsigned char> bytes(text.size() / 2);
  std::size_t length = 0;
  sodium_hex2bin(bytes.data(), bytes.size(), text.data(), text.size(), "\n", &length, nullptr);
  bytes.resize(length);
  return bytes;
}

class SigningKeysTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(Pack::SigningKeys::Generate(mPublic, mSecret, mProblems)); }

  // Must stay above the two paths, whose initialisers use it.
  TempDir mTemp;
  std::filesystem::path mPublic = mTemp / "keys/sign.pub";
  std::filesystem::path mSecret = mTemp / "keys/sign.key";
  Pack::ProblemList mProblems;
};

TEST_F(SigningKeysTest, KeyPairIsHexTextWithTheSecretReadableByItsOwnerOnly) {
  struct stat info {};
  ASSERT_EQ(::stat(mSecret.c_str(), &info), 0);
  // The mask drops the file type bits that st_mode also carries.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  EXPECT_EQ(ReadFile(mPublic).size(), crypto_sign_PUBLICKEYBYTES * 2 + 1);
  // 64 bytes make 128 hex digits plus a newline, so offset 64 below skips the 32-byte seed and
  // keeps that newline for the comparison.
  EXPECT_EQ(ReadFile(mSecret).size(), crypto_sign_SECRETKEYBYTES * 2 + 1);
  // The secret key ends with its public key.
  EXPECT_EQ(ReadFile(mSecret).substr(64), ReadFile(mPublic));
}

TEST_F(SigningKeysTest, SignatureOfAFileVerifiesWithThePublicKey) {
  WriteFile(mTemp / "res_list.txt", R"({"Items": []})");
  std::optional<Pack::SecretKey> key = Pack::SigningKeys::ReadSecret(mSecret, mProblems);
  ASSERT_TRUE(key);
  ASSERT_TRUE(Pack::SigningKeys::SignFile(*key, mTemp / "res_list.txt", mProblems));

  std::vector<unsigned char> signature = FromHex(ReadFile(mTemp / "res_list.txt.sig"));
  std::vector<unsigned char> publicKey = FromHex(ReadFile(mPublic));
  std::string message = ReadFile(mTemp / "res_list.txt");
  ASSERT_EQ(signature.size(), crypto_sign_BYTES);
  auto verify = [&](const std::string& text) {
    return crypto_sign_verify_detached(signature.data(),
                                       reinterpret_cast<const unsigned char*>(text.data()),
                                       text.size(), publicKey.data());
  };
  // libsodium returns 0 for a valid signature; a single added space must break it.
  EXPECT_EQ(verify(message), 0);
  EXPECT_NE(verify(message + " "), 0);
}

TEST_F(SigningKeysTest, NeverReplacesExistingKeyFiles) {
  std::string secret = ReadFile(mSecret);
  // Each call pairs a taken path with a free one, so either existing file alone must block
  // generation and add one problem.
  EXPECT_FALSE(Pack::SigningKeys::Generate(mTemp / "other.pub", mSecret, mProblems));
  EXPECT_FALSE(Pack::SigningKeys::Generate(mPublic, mTemp / "other.key", mProblems));
  EXPECT_EQ(ReadFile(mSecret), secret);
  // A pair is written whole or not at all.
  EXPECT_FALSE(std::filesystem::exists(mTemp / "other.key"));
  EXPECT_THAT(mProblems.Lines(),
              ElementsAre(HasSubstr("already exists"), HasSubstr("already exists")));
}

TEST_F(SigningKeysTest, RefusesFilesThatAreNotSecretKeys) {
  std::string secret = ReadFile(mSecret);
  std::string tampered = secret;
  tampered[10] = tampered[10] == '0' ? '1' : '0';  // the seed no longer makes the public half
  // "not hex" has the right length of 128, so only its digits are wrong. "tampered" passes on both
  // length and digits, and is caught only by comparing the seed with the public half.
  const std::pair<const char*, std::string> cases[] = {{"public", ReadFile(mPublic)},
                                                       {"short", secret.substr(0, 100)},
                                                       {"not hex", std::string(128, 'z')},
                                                       {"tampered", tampered},
                                                       {"empty", ""}};
  for (const auto& [label, content] : cases) {
    Pack::ProblemList problems;
    WriteFile(mTemp / "bad.key", content);
    EXPECT_FALSE(Pack::SigningKeys::ReadSecret(mTemp / "bad.key", problems)) << label;
    EXPECT_THAT(problems.Lines(), ElementsAre(HasSubstr("not an Ed25519 secret key"))) << label;
  }
  Pack::ProblemList problems;
  EXPECT_FALSE(Pack::SigningKeys::ReadSecret(mTemp / "missing.key", problems));
  EXPECT_THAT(problems.Lines(), ElementsAre(HasSubstr("cannot read")));
  // The refusals above went to local lists, so this confirms that generating the pair in SetUp
  // reported nothing.
  EXPECT_THAT(mProblems.Lines(), IsEmpty());
}

}  // namespace
}  // namespace PackTest
