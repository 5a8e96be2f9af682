/*
 * Exposes path cleaning and joining to scripts; joining goes through a wrapper that turns the
 * script's list into the span of views that the native function takes.
 */
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/host/bindings/binding_list.h"
#include "framework/services/utility_path.h"

namespace Framework::HostBindings {

namespace {

std::optional<std::string> GetCombinePath(const std::optional<std::vector<std::string>>& parts) {
  // A nil list gives nil back, while an empty list still reaches the native function.
  if (!parts) return std::nullopt;
  // The views point into parts, which outlives this call.
  const std::vector<std::string_view> views(parts->begin(), parts->end());
  return Utility::Path::GetCombinePath(std::span<const std::string_view>(views));
}

}  // namespace

void BindUtilityPath(Bindings& bindings) {
  bindings.Class<Utility::Path>()
      .StaticMethod("GetRegularPath", &Utility::Path::GetRegularPath, {"path"})
      .StaticMethod("GetCombinePath", &GetCombinePath, {"parts"});
}

}  // namespace Framework::HostBindings
