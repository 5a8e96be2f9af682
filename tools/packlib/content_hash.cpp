/*
 * Computes BLAKE2b digests with libsodium and returns them as hex text, from bytes in memory or
 * from a file fed through a streaming state. Both ways use no key and the same digest length, so
 * equal content gives equal text whichever of them hashed it.
 */
#include "tools/packlib/content_hash.h"

#include <sodium.h>

#include <array>
#include <fstream>

namespace Pack {
namespace {

std::string Hex(const std::array<unsigned char, crypto_generichash_BYTES>& digest) {
  // One more than two digits per byte, because sodium_bin2hex also writes a terminating zero; the
  // returned string leaves that zero out.
  std::array<char, crypto_generichash_BYTES * 2 + 1> text{};
  sodium_bin2hex(text.data(), text.size(), digest.data(), digest.size());
  return std::string(text.data(), digest.size() * 2);
}

}  // namespace

std::string ContentHash::Of(std::span<const std::uint8_t> bytes) {
  std::array<unsigned char, crypto_generichash_BYTES> digest{};
  crypto_generichash(digest.data(), digest.size(), bytes.data(), bytes.size(), nullptr, 0);
  return Hex(digest);
}

std::optional<std::string> ContentHash::OfFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  crypto_generichash_state state;
  crypto_generichash_init(&state, nullptr, 0, crypto_generichash_BYTES);
  std::array<char, 1 << 16> buffer{};
  while (in) {
    in.read(buffer.data(), buffer.size());
    // The last read comes up short and fails the stream, but its gcount() bytes still have to be
    // hashed, so the state is updated before the loop tests the stream again.
    crypto_generichash_update(&state, reinterpret_cast<const unsigned char*>(buffer.data()),
                              static_cast<unsigned long long>(in.gcount()));
  }
  if (in.bad()) return std::nullopt;
  std::array<unsigned char, crypto_generichash_BYTES> digest{};
  crypto_generichash_final(&state, digest.data(), digest.size());
  return Hex(digest);
}

}  // namespace Pack
