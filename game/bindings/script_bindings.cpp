#include "game/bindings/script_bindings.h"

#include <any>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/ui/pointer_event_data.h"
#include "framework/host/framework_bindings.h"
#include "framework/host/interpreter_entry.h"
#include "game/bindings/game_bindings.h"
#include "game/navigation/way.h"
#include "game/ui/rankings_game_one.h"
#include "game/visual/material_color_modifier.h"
#include "game/visual/material_property_modifier.h"

// The static field holds the function itself, for the host to call.
ENGINE_REGISTER(Game::ScriptBindings, std::string(Framework::InterpreterEntry::BindingClassName),
                Game,
                .AsStatic().Static(std::string(Framework::InterpreterEntry::BindingInitializeName),
                                   [] { return std::any(&Game::ScriptBindings::Initialize); }))

namespace Game {

void ScriptBindings::Initialize(Engine::Script::ScriptDomain& domain) {
  Engine::Script::Bindings bindings;
  Framework::FrameworkBindings::BindAll(bindings);
  GameBindings::BindAll(bindings);
  domain.Install(bindings);
  // The ranking list fills its rows through script functions of this shape, and the paging
  // view reports drags through the other.
  domain.RegisterMethodDelegate<std::int32_t, std::shared_ptr<RankingsGameOne>>();
  domain.RegisterMethodDelegate<Engine::PointerEventData>();
  // The material modifiers' own shapes, which the framework's list cannot name.
  domain.RegisterMethodDelegate<std::shared_ptr<MaterialColorModifier>>();
  domain.RegisterMethodDelegate<std::shared_ptr<MaterialPropertyModifier>>();
  // The path-move action tells the script of each segment and each waypoint passed.
  domain.RegisterMethodDelegate<Way>();
  domain.RegisterMethodDelegate<std::int32_t, std::int32_t, std::int32_t>();
}

}  // namespace Game
