#pragma once
// A script package: the compiled Lua modules of the game in one versioned binary container.
// "ils_d" holds stripped chunks, "ils_p" the same modules with debug information, so that errors
// name file and line. Integers are little-endian:
//
//   magic      4 bytes   "ILSP"
//   version    u16       kFormatVersion
//   flavour    u8        0: stripped chunks, 1: chunks with debug information
//   flags      u8        bit 0: signed
//   count      u32       number of modules
//   modules    count x   name length u16, dotted module name ("FrameworkHotfix.AppEntry"),
//                        chunk length u32, binary chunk as written by lua_dump
//   digest     32 bytes  BLAKE2b-256 of every byte before it
//   signature  64 bytes  Ed25519 signature of every byte before it; only when flag 0 is set
//
// A package is code that may arrive by download, so readers check the digest always and the
// signature whenever they are given a signer's key.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/value.h"

namespace Engine::Script {

enum class PackageFlavour : std::uint8_t { Stripped = 0, Debug = 1 };

using SigningPublicKey = std::array<std::uint8_t, 32>;
using SigningSecretKey = std::array<std::uint8_t, 64>;

struct SigningKeyPair {
  SigningPublicKey publicKey;
  SigningSecretKey secretKey;
};

// Who must have signed a package for it to be accepted; no signer accepts unsigned packages.
struct PackageTrust {
  std::optional<SigningPublicKey> signer;
};

struct ScriptModule {
  std::string name;
  Bytes chunk;
};

class ScriptPackage {
 public:
  static constexpr std::uint16_t kFormatVersion = 1;

  ScriptPackage(PackageFlavour flavour, std::vector<ScriptModule> modules);

  // The package in `bytes`, or nothing with the reason in `error`: a malformed or truncated
  // container, an unknown version, a bad module name, a duplicate module, a chunk that is not a
  // Lua 5.4 binary chunk, a digest that does not match, or a signature that `trust` rejects.
  static std::optional<ScriptPackage> Parse(std::span<const std::uint8_t> bytes,
                                            const PackageTrust& trust, std::string& error);

  // The container; signed when a secret key is given.
  Bytes Serialize(const SigningSecretKey* signer = nullptr) const;

  static SigningKeyPair GenerateSigningKeys();
  // Dotted segments of letters, digits and underscores, none starting with a digit.
  static bool IsValidModuleName(std::string_view name);

  PackageFlavour Flavour() const { return mFlavour; }
  const std::vector<ScriptModule>& Modules() const { return mModules; }
  const ScriptModule* Find(std::string_view name) const;

 private:
  PackageFlavour mFlavour;
  std::vector<ScriptModule> mModules;
};

}  // namespace Engine::Script
