/*
 * Decides whether a signature text fits a list: the text is trimmed, decoded from hex to
 * crypto_sign_BYTES bytes and verified against the list's bytes exactly as passed in. The first
 * step that fails returns its reason.
 */
#include "framework/update/res_list_signature.h"

#include <sodium.h>

#include "framework/app/hex_bytes.h"

namespace Framework {

namespace {

std::string_view Trimmed(std::string_view text) {
  constexpr std::string_view kSpace = " \t\r\n";
  const std::size_t first = text.find_first_not_of(kSpace);
  if (first == std::string_view::npos) return {};
  // For " ab\n" first is 1 and the last kept index is 2, so the length is 2 - 1 + 1 = 2.
  return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

}  // namespace

std::string ResListSignature::Check(std::span<const std::uint8_t> list,
                                    std::string_view signatureText,
                                    const Engine::Script::SigningPublicKey& key) {
  auto signature = HexBytes::Decode(Trimmed(signatureText), crypto_sign_BYTES);
  if (!signature) return "res_list.txt.sig is not a signature (128 hex digits)";
  // sodium_init returns 1 when it has already run, so repeated calls pass.
  if (sodium_init() < 0) return "the signature library cannot start";
  if (crypto_sign_verify_detached(signature->data(), list.data(), list.size(), key.data()) != 0) {
    return "res_list.txt.sig does not match res_list.txt and the signing key";
  }
  return {};
}

}  // namespace Framework
