#pragma once
// The check that a downloaded file list comes from whoever holds the signing key: its ".sig"
// companion is the hex text of a detached Ed25519 signature of the list's exact bytes, made
// by `pack build --sign-key` or `pack sign`, checked against AppConfig.SigningPublicKey.

#include <span>
#include <string>
#include <string_view>

#include "engine/core/value.h"
#include "engine/script/script_package.h"

namespace Framework {

class ResListSignature {
 public:
  ResListSignature() = delete;

  // Why `signatureText` (surrounding white space allowed) is not a valid signature of `list`
  // by `key`; empty when it is.
  static std::string Check(std::span<const std::uint8_t> list, std::string_view signatureText,
                           const Engine::Script::SigningPublicKey& key);
};

}  // namespace Framework
