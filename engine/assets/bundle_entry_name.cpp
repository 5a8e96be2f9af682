/*
 * Checks the length of an entry name first, then leaves the path rules to RelativePath::Parse and
 * passes on its message.
 */
#include "engine/assets/detail/bundle_entry_name.h"

#include "engine/assets/bundle_limits.h"
#include "engine/io/relative_path.h"

namespace Engine {

std::string BundleEntryName::Check(std::string_view name) {
  if (name.size() > BundleLimits::kMaxNameLength) {
    // Quotes only 64 bytes, keeping the message short.
    return "entry name longer than " + std::to_string(BundleLimits::kMaxNameLength) + " bytes: \"" +
           std::string(name.substr(0, 64)) + "...\"";
  }
  IoResult<RelativePath> path = RelativePath::Parse(name);
  if (!path) return "bad entry name: " + path.Error().Message();
  return {};
}

}  // namespace Engine
