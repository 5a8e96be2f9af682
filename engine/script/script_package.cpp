/*
 * Reads and writes the script package container. Parse walks the bytes with one Reader, header
 * first and then module by module, and hands the offset it reached to CheckTrailer, which tests
 * size, digest and signature; a package is built only when all steps pass. Serialize writes the
 * same fields in the same order, so a change to one needs its match in the other.
 */
#include "engine/script/script_package.h"

#include <sodium.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <stdexcept>

namespace Engine::Script {

namespace {

constexpr std::array<std::uint8_t, 4> kMagic{'I', 'L', 'S', 'P'};
constexpr std::uint8_t kSignedFlag = 1;
constexpr std::size_t kDigestSize = crypto_generichash_BYTES;
constexpr std::size_t kSignatureSize = crypto_sign_BYTES;
// The start of a Lua 5.4 binary chunk: ESC, "Lua" and the version byte 0x54, major 5 and minor 4.
constexpr std::string_view kChunkSignature = "\x1bLua\x54";

// The header gives the key sizes as plain numbers, without including libsodium; these checks stop
// the build if the two disagree.
static_assert(kDigestSize == 32);
static_assert(crypto_sign_PUBLICKEYBYTES == sizeof(SigningPublicKey));
static_assert(crypto_sign_SECRETKEYBYTES == sizeof(SigningSecretKey));

// sodium_init returns 1 when the library is already initialised, so each entry point may call this
// again; only a negative result is a failure.
void InitSodium() {
  if (sodium_init() < 0) throw std::runtime_error("libsodium failed to initialise");
}

std::array<std::uint8_t, kDigestSize> Digest(std::span<const std::uint8_t> bytes) {
  std::array<std::uint8_t, kDigestSize> digest{};
  crypto_generichash(digest.data(), digest.size(), bytes.data(), bytes.size(), nullptr, 0);
  return digest;
}

// Reads the container front to back; every read checks the bytes that are left.
class Reader {
 public:
  explicit Reader(std::span<const std::uint8_t> bytes) : mBytes(bytes) {}

  bool Take(std::size_t count, std::span<const std::uint8_t>& out) {
    // Compares with the bytes left: mOffset never exceeds the size, so the subtraction cannot
    // wrap, whereas mOffset + count could.
    if (mBytes.size() - mOffset < count) return false;
    out = mBytes.subspan(mOffset, count);
    mOffset += count;
    return true;
  }

  template <class I>
  bool Integer(I& out) {
    std::span<const std::uint8_t> raw;
    if (!Take(sizeof(I), raw)) return false;
    out = 0;
    for (std::size_t i = 0; i < sizeof(I); ++i) out |= static_cast<I>(I{raw[i]} << (8 * i));
    return true;
  }

  std::size_t Offset() const { return mOffset; }

 private:
  std::span<const std::uint8_t> mBytes;
  std::size_t mOffset = 0;
};

template <class I>
void PutInteger(Bytes& out, I value) {
  for (std::size_t i = 0; i < sizeof(I); ++i)
    out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// Take checks both lengths before anything is copied, so a huge length in a short input fails
// without a large allocation. On false, `module` may be half filled and Parse drops it.
bool ReadModule(Reader& reader, ScriptModule& module, std::string& error) {
  std::uint16_t nameLength = 0;
  std::uint32_t chunkLength = 0;
  std::span<const std::uint8_t> name, chunk;
  if (!reader.Integer(nameLength) || !reader.Take(nameLength, name) ||
      !reader.Integer(chunkLength) || !reader.Take(chunkLength, chunk)) {
    error = "truncated module table";
    return false;
  }
  module.name.assign(name.begin(), name.end());
  if (!ScriptPackage::IsValidModuleName(module.name)) {
    error = "bad module name \"" + module.name + "\"";
    return false;
  }
  if (chunk.size() < kChunkSignature.size() ||
      std::memcmp(chunk.data(), kChunkSignature.data(), kChunkSignature.size()) != 0) {
    error = "module \"" + module.name + "\" is not a Lua 5.4 binary chunk";
    return false;
  }
  // The spans point into the caller's bytes; copying lets the package outlive them.
  module.chunk.assign(chunk.begin(), chunk.end());
  return true;
}

bool CheckTrailer(std::span<const std::uint8_t> bytes, std::size_t bodyEnd, bool isSigned,
                  const PackageTrust& trust, std::string& error) {
  // With a body of 1000 bytes this is 1032 unsigned and 1096 signed. The exact match also keeps
  // the digest and signature reads below inside `bytes`.
  std::size_t expectedSize = bodyEnd + kDigestSize + (isSigned ? kSignatureSize : 0);
  if (bytes.size() != expectedSize) {
    error = bytes.size() < expectedSize ? "truncated package" : "trailing bytes after the package";
    return false;
  }
  auto digest = Digest(bytes.first(bodyEnd));
  if (std::memcmp(digest.data(), bytes.data() + bodyEnd, kDigestSize) != 0) {
    error = "digest mismatch (damaged package)";
    return false;
  }
  // Without a signer's key the check ends here, and a signature that is present is not examined.
  if (!trust.signer) return true;
  if (!isSigned) {
    error = "package is not signed";
    return false;
  }
  // The signature covers body and digest together, the same range that Serialize signs.
  std::size_t signedSize = bodyEnd + kDigestSize;
  if (crypto_sign_verify_detached(bytes.data() + signedSize, bytes.data(), signedSize,
                                  trust.signer->data()) != 0) {
    error = "bad signature";
    return false;
  }
  return true;
}

}  // namespace

ScriptPackage::ScriptPackage(PackageFlavour flavour, std::vector<ScriptModule> modules)
    : mFlavour(flavour), mModules(std::move(modules)) {}

std::optional<ScriptPackage> ScriptPackage::Parse(std::span<const std::uint8_t> bytes,
                                                  const PackageTrust& trust, std::string& error) {
  InitSodium();
  Reader reader(bytes);
  std::span<const std::uint8_t> magic;
  std::uint16_t version = 0;
  std::uint8_t flavour = 0, flags = 0;
  std::uint32_t count = 0;
  if (!reader.Take(kMagic.size(), magic) ||
      !std::equal(magic.begin(), magic.end(), kMagic.begin())) {
    error = "not a script package";
    return std::nullopt;
  }
  if (!reader.Integer(version) || !reader.Integer(flavour) || !reader.Integer(flags) ||
      !reader.Integer(count)) {
    error = "truncated header";
    return std::nullopt;
  }
  if (version != kFormatVersion) {
    error = "unsupported package version " + std::to_string(version);
    return std::nullopt;
  }
  // The flavour is tested before it is cast to the enumeration. Unknown flag bits are refused:
  // flags = 2 leaves 2 & ~1 = 2.
  if (flavour > static_cast<std::uint8_t>(PackageFlavour::Debug) || (flags & ~kSignedFlag) != 0) {
    error = "bad package header";
    return std::nullopt;
  }
  std::vector<ScriptModule> modules;
  std::set<std::string, std::less<>> names;
  // count comes straight from the input, so nothing is reserved by it; a count larger than the
  // real table ends in ReadModule's truncation error.
  for (std::uint32_t i = 0; i < count; ++i) {
    ScriptModule module;
    if (!ReadModule(reader, module, error)) return std::nullopt;
    if (!names.insert(module.name).second) {
      error = "duplicate module \"" + module.name + "\"";
      return std::nullopt;
    }
    modules.push_back(std::move(module));
  }
  if (!CheckTrailer(bytes, reader.Offset(), (flags & kSignedFlag) != 0, trust, error)) {
    return std::nullopt;
  }
  return ScriptPackage(static_cast<PackageFlavour>(flavour), std::move(modules));
}

Bytes ScriptPackage::Serialize(const SigningSecretKey* signer) const {
  InitSodium();
  Bytes out(kMagic.begin(), kMagic.end());
  PutInteger(out, kFormatVersion);
  PutInteger(out, static_cast<std::uint8_t>(mFlavour));
  PutInteger(out, static_cast<std::uint8_t>(signer ? kSignedFlag : 0));
  PutInteger(out, static_cast<std::uint32_t>(mModules.size()));
  for (const ScriptModule& module : mModules) {
    PutInteger(out, static_cast<std::uint16_t>(module.name.size()));
    out.insert(out.end(), module.name.begin(), module.name.end());
    PutInteger(out, static_cast<std::uint32_t>(module.chunk.size()));
    out.insert(out.end(), module.chunk.begin(), module.chunk.end());
  }
  // The flags byte is already in `out`, so the digest covers it; setting the signed bit later
  // would break the digest.
  auto digest = Digest(out);
  out.insert(out.end(), digest.begin(), digest.end());
  if (signer) {
    std::array<std::uint8_t, kSignatureSize> signature{};
    // Signs everything written so far, digest included, so the signature must be appended last.
    crypto_sign_detached(signature.data(), nullptr, out.data(), out.size(), signer->data());
    out.insert(out.end(), signature.begin(), signature.end());
  }
  return out;
}

SigningKeyPair ScriptPackage::GenerateSigningKeys() {
  InitSodium();
  SigningKeyPair keys{};
  crypto_sign_keypair(keys.publicKey.data(), keys.secretKey.data());
  return keys;
}

bool ScriptPackage::IsValidModuleName(std::string_view name) {
  if (name.empty() || name.size() > 255) return false;
  // True where a segment must begin. "a.b1" passes; ".a" and "a..b" fail at a dot, "1a" at its
  // digit, and "a." at the final return.
  bool segmentStart = true;
  for (char c : name) {
    if (c == '.') {
      if (segmentStart) return false;
      segmentStart = true;
      continue;
    }
    bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
    bool digit = c >= '0' && c <= '9';
    if (!letter && !(digit && !segmentStart)) return false;
    segmentStart = false;
  }
  return !segmentStart;
}

// The result points into mModules and is valid only as long as this package; null means no exact
// match.
const ScriptModule* ScriptPackage::Find(std::string_view name) const {
  auto it = std::find_if(mModules.begin(), mModules.end(),
                         [name](const ScriptModule& module) { return module.name == name; });
  return it == mModules.end() ? nullptr : &*it;
}

}  // namespace Engine::Script
