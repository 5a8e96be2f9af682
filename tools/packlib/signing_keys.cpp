/*
 * Makes Ed25519 key pairs, reads a secret key back and signs bytes or whole files with it. Keys
 * and signatures share one hex line format, so ReadSecret parses what Generate writes, and
 * SignFile stores the text that Sign returns. Generate and ReadSecret overwrite their text of the
 * secret once it has been used. Failures to read or write go to the caller's problem list.
 */
#include "tools/packlib/signing_keys.h"

#include <sodium.h>

#include "engine/io/atomic_file_writer.h"
#include "tools/packlib/file_bytes.h"
#include "tools/packlib/sodium_library.h"

namespace Pack {
namespace {

// sodium_bin2hex ends its text with a null, hence the one place beyond two per byte. The newline
// then takes that place: 32 bytes give 64 digits and a newline, 65 characters in all.
std::string HexLine(std::span<const std::uint8_t> bytes) {
  std::string text(bytes.size() * 2 + 1, '\0');
  sodium_bin2hex(text.data(), text.size(), bytes.data(), bytes.size());
  text.back() = '\n';
  return text;
}

std::optional<std::string> ReadText(const std::filesystem::path& file) {
  std::optional<Engine::Bytes> bytes = FileBytes::Read(file);
  if (!bytes) return std::nullopt;
  std::string text(bytes->begin(), bytes->end());
  // The file may hold a secret key, so this copy is wiped here; the returned text is left for the
  // caller to wipe.
  sodium_memzero(bytes->data(), bytes->size());
  return text;
}

// True when the 64 bytes are a seed followed by the public key made from that seed.
bool IsConsistent(const SecretKey& key) {
  std::uint8_t publicKey[crypto_sign_PUBLICKEYBYTES];
  std::uint8_t remade[crypto_sign_SECRETKEYBYTES];
  // Reads just the first 32 bytes of the key as the seed, so a wrong digit in either half makes
  // the remade 64 bytes differ.
  crypto_sign_seed_keypair(publicKey, remade, key.data());
  bool same = sodium_memcmp(remade, key.data(), sizeof remade) == 0;
  sodium_memzero(remade, sizeof remade);
  return same;
}

// Key files are made once and never replaced; the secret one is for its owner's eyes only.
Engine::IoResult<void> WriteKeyFile(const std::filesystem::path& file, std::string_view text,
                                    unsigned mode) {
  return Engine::AtomicFileWriter::WriteFile(
      file, text, {.replaceExisting = false, .mode = mode, .makeFolders = true});
}

}  // namespace

bool SigningKeys::Generate(const std::filesystem::path& publicOut,
                           const std::filesystem::path& secretOut, ProblemList& problems) {
  SodiumLibrary::Ready();
  std::uint8_t publicKey[crypto_sign_PUBLICKEYBYTES];
  SecretKey secretKey{};
  crypto_sign_keypair(publicKey, secretKey.data());
  std::string secretText = HexLine(secretKey);
  sodium_memzero(secretKey.data(), secretKey.size());
  // The secret goes first and is taken back when the public half cannot be written, so that a
  // run leaves a whole pair or nothing.
  Engine::IoResult<void> written = WriteKeyFile(secretOut, secretText, 0600);
  sodium_memzero(secretText.data(), secretText.size());
  if (written) {
    written = WriteKeyFile(publicOut, HexLine(publicKey), 0644);
    // The removal's own error is dropped, so that the problem reported is the failed write.
    std::error_code ignored;
    if (!written) std::filesystem::remove(secretOut, ignored);
  }
  if (!written) problems.AddLine(written.Error().Message());
  return written.Ok();
}

std::optional<SecretKey> SigningKeys::ReadSecret(const std::filesystem::path& file,
                                                 ProblemList& problems) {
  SodiumLibrary::Ready();
  std::optional<std::string> text = ReadText(file);
  if (!text) {
    problems.Add(file.string(), "cannot read the secret key");
    return std::nullopt;
  }
  std::string_view hex = *text;
  // Drops the trailing newline: with 128 digits and "\n" the last digit is at 127, so 129 - 128 =
  // 1 character goes. In blank text nothing is found, npos + 1 wraps to 0 and the whole text goes,
  // which the size test below then refuses.
  hex.remove_suffix(hex.size() - (hex.find_last_not_of(" \t\r\n") + 1));
  SecretKey key{};
  std::size_t length = 0;
  // With no end pointer given, sodium_hex2bin fails on a character that is not a hex digit instead
  // of stopping there quietly.
  bool parsed = hex.size() == key.size() * 2 &&
                sodium_hex2bin(key.data(), key.size(), hex.data(), hex.size(), nullptr, &length,
                               nullptr) == 0 &&
                length == key.size();
  sodium_memzero(text->data(), text->size());
  if (!parsed || !IsConsistent(key)) {
    problems.Add(file.string(),
                 "not an Ed25519 secret key (128 hex digits, as pack keygen writes)");
    return std::nullopt;
  }
  return key;
}

std::string SigningKeys::Sign(const SecretKey& key, std::span<const std::uint8_t> bytes) {
  SodiumLibrary::Ready();
  std::uint8_t signature[crypto_sign_BYTES];
  crypto_sign_detached(signature, nullptr, bytes.data(), bytes.size(), key.data());
  return HexLine(signature);
}

bool SigningKeys::SignFile(const SecretKey& key, const std::filesystem::path& file,
                           ProblemList& problems) {
  std::optional<Engine::Bytes> bytes = FileBytes::Read(file);
  if (!bytes) {
    problems.Add(file.string(), "cannot read the file to sign");
    return false;
  }
  std::filesystem::path signatureFile = file;
  // Appends to the whole name and keeps the extension: "a.txt" gets "a.txt.sig".
  signatureFile += ".sig";
  Engine::IoResult<void> written =
      Engine::AtomicFileWriter::WriteFile(signatureFile, Sign(key, *bytes), {.makeFolders = true});
  if (!written) problems.AddLine(written.Error().Message());
  return written.Ok();
}

}  // namespace Pack
