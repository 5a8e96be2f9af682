#pragma once
// The settings of the build, shipped in the read-only package as "config/build_settings.txt":
// a JSON object whose keys are the field names below. The file is optional; an unknown key is
// refused, so that a misspelt switch never goes unnoticed.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class Package;
}

namespace Framework {

class BuildSettings final {
 public:
  static constexpr std::string_view FilePath = "config/build_settings.txt";

  bool EnableHotUpdate = false;  // the update driver's switch
  std::string ObbPublicKey;      // base64 RSA key of the store's download service
  std::string ObbSalt;           // 20 bytes as 40 hex digits
  // The longest a hot update may spend fetching its list and files, the wait for the player's
  // confirmation not counted; past it the update fails and the game starts on what it has.
  std::int64_t UpdateDeadlineSeconds = 900;
  // A download whose bytes over a stall window (DownloadManager::StallTimeout) average less
  // than this fails; 0 only fails one that receives nothing for a whole window.
  std::int64_t DownloadMinimumBytesPerSecond = 1024;

  // The salt's bytes; empty when ObbSalt is not valid hex.
  std::vector<std::uint8_t> ObbSaltBytes() const;

  // The defaults until SetCurrent.
  static const BuildSettings& Current();
  static void SetCurrent(BuildSettings settings);
  // Back to the defaults.
  static void ResetCurrent();

  // The file of `package`: the defaults when it is absent; nullopt, with an error naming the
  // file, when it is malformed.
  static std::optional<BuildSettings> LoadFromPackage(const Engine::Package& package);
  // The same rules for text already read; `name` is how errors call it.
  static std::optional<BuildSettings> Parse(std::string_view text, std::string_view name);
};

}  // namespace Framework
