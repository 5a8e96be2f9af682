#pragma once
// The namespace under which game-side classes are looked up by name ("Game.GameEntry"). The
// application root publishes it as its own GameNameSpace.

#include <string_view>

namespace Framework {

inline constexpr std::string_view GameNameSpace = "Game";

}  // namespace Framework
