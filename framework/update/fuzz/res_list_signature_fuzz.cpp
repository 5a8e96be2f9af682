// The signature check from any text. The input's first line is the signature text and the rest
// the list; one key signed one list, and no other list, nor any other text for it than that
// signature (in either case of hex, with blanks around it), may pass.
#include <sodium.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>

#include "framework/update/res_list_signature.h"

namespace {

constexpr std::string_view kList = R"({"VersionName":"1.1.0","VersionCode":8,"Items":[]})";

struct Signer {
  Signer() {
    if (sodium_init() < 0) std::abort();
    std::array<std::uint8_t, crypto_sign_SEEDBYTES> seed{};
    seed.fill(7);
    std::array<std::uint8_t, crypto_sign_SECRETKEYBYTES> secret{};
    crypto_sign_seed_keypair(publicKey.data(), secret.data(), seed.data());
    std::array<std::uint8_t, crypto_sign_BYTES> signature{};
    crypto_sign_detached(signature.data(), nullptr,
                         reinterpret_cast<const std::uint8_t*>(kList.data()), kList.size(),
                         secret.data());
    char hex[crypto_sign_BYTES * 2 + 1];
    sodium_bin2hex(hex, sizeof hex, signature.data(), signature.size());
    signatureHex = hex;
  }

  Engine::Script::SigningPublicKey publicKey{};
  std::string signatureHex;
};

std::string Lowered(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  text = text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
  std::string lowered(text);
  std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lowered;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const Signer sSigner;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t lineEnd = std::min(input.find('\n'), input.size());
  const std::string_view signatureText = input.substr(0, lineEnd);
  const std::string_view list = lineEnd < input.size() ? input.substr(lineEnd + 1) : "";
  const std::string refusal = Framework::ResListSignature::Check(
      std::span(reinterpret_cast<const std::uint8_t*>(list.data()), list.size()), signatureText,
      sSigner.publicKey);
  const bool genuine = list == kList && Lowered(signatureText) == sSigner.signatureHex;
  if (refusal.empty() != genuine) std::abort();
  return 0;
}
