#pragma once
// Internal: whole-file writes that readers see either not at all or complete. The bytes go to a
// hidden temporary file beside the target, are flushed, and the file is then renamed over the
// target (or linked to it, when an existing file must not be replaced).

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace Pack {

class AtomicFile {
 public:
  enum class Existing { Replace, Refuse };

  // Empty on success, else what went wrong. Missing parent folders are made.
  static std::string Write(const std::filesystem::path& target, std::span<const std::uint8_t> bytes,
                           Existing existing = Existing::Replace, unsigned mode = 0644);
  static std::string Write(const std::filesystem::path& target, std::string_view text,
                           Existing existing = Existing::Replace, unsigned mode = 0644);
};

}  // namespace Pack
