#pragma once
// HTTP header fields by name. Names compare without regard to ASCII case, as HTTP has them.

#include <map>
#include <string>
#include <string_view>

namespace Engine {

struct WebHeaderNameLess {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const;
  static bool Equal(std::string_view a, std::string_view b);
};

using WebHeaders = std::map<std::string, std::string, WebHeaderNameLess>;

}  // namespace Engine
