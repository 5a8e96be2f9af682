#pragma once
// Ed25519 keys for signing what a resource host serves. Both key files are hex text on one
// line: the public key 32 bytes, the secret key the 64 bytes that libsodium uses (seed, then
// public key). A signature file is the 64-byte detached signature as hex text.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include "engine/script/script_package.h"
#include "tools/packlib/problem_list.h"

namespace Pack {

using SecretKey = Engine::Script::SigningSecretKey;

class SigningKeys {
 public:
  // Writes a new key pair; the secret file is readable by its owner only. Existing files are
  // never replaced. False, with problems added, on failure.
  static bool Generate(const std::filesystem::path& publicOut,
                       const std::filesystem::path& secretOut, ProblemList& problems);
  // Nothing, with a problem added, unless `file` holds a secret key as Generate writes it.
  static std::optional<SecretKey> ReadSecret(const std::filesystem::path& file,
                                             ProblemList& problems);
  // The signature file's text for `bytes`.
  static std::string Sign(const SecretKey& key, std::span<const std::uint8_t> bytes);
  // Writes `<file>.sig` beside the file. False, with a problem added, on failure.
  static bool SignFile(const SecretKey& key, const std::filesystem::path& file,
                       ProblemList& problems);
};

}  // namespace Pack
