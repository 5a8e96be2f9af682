/*
 * Declares to a script domain the callable shapes that game components exchange with script
 * functions. Most shapes need their signature alone; the native types ScriptPredicate and
 * ScriptComparison also get a converter that wraps a script delegate of the matching shape. The
 * object keeps no state of its own: everything goes into the domain passed in.
 */
#include "framework/host/game_entry.h"

#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "framework/host/script_list.h"
#include "framework/net/http_request.h"
#include "framework/res/prefab_instance.h"
#include "framework/sdk/ad_agent.h"

ENGINE_REGISTER(Game::GameEntry, "Game.GameEntry", Game,
                .Base<Engine::Object>().Implements<Framework::IGameEntry>())

namespace Game {

namespace {

using Engine::Script::ScriptObjectPtr;
using ScriptPredicateShape = bool(ScriptObjectPtr);
using ScriptComparisonShape = std::int32_t(ScriptObjectPtr, ScriptObjectPtr);

}  // namespace

// The way of a path move is left out: its type does not exist yet. The material modifiers are
// game types, which this layer cannot name: the game's binding class registers their shapes.
void GameEntry::OnInitInterpreter(Engine::Script::ScriptDomain& domain) {
  domain.RegisterMethodDelegate<std::int32_t, std::int32_t, std::int32_t>();
  domain.RegisterFunctionDelegate<bool>();
  // In a function delegate the result type comes first and the parameters follow, so this is
  // bool(std::string, float). Method delegates return nothing and list parameters alone.
  domain.RegisterFunctionDelegate<bool, std::string, float>();
  domain.RegisterMethodDelegate<std::shared_ptr<Engine::MeshRenderer>>();
  domain.RegisterFunctionDelegate<bool, ScriptObjectPtr>();
  // Wraps a delegate of the shape registered just above in a native predicate. The inner lambda
  // holds its own copy of the delegate, because the converter's parameter is gone once the
  // converter returns.
  domain.RegisterDelegateConverter<Framework::ScriptPredicate, ScriptPredicateShape>(
      [](Engine::Delegate<ScriptPredicateShape> predicate) {
        return Framework::ScriptPredicate(
            [predicate](const ScriptObjectPtr& item) { return predicate(item); });
      });
  domain.RegisterFunctionDelegate<std::int32_t, ScriptObjectPtr, ScriptObjectPtr>();
  domain.RegisterDelegateConverter<Framework::ScriptComparison, ScriptComparisonShape>(
      [](Engine::Delegate<ScriptComparisonShape> comparison) {
        return Framework::ScriptComparison(
            [comparison](const ScriptObjectPtr& a, const ScriptObjectPtr& b) {
              return comparison(a, b);
            });
      });
  domain.RegisterMethodDelegate<std::shared_ptr<Framework::HttpRequest::Response>>();
  domain.RegisterMethodDelegate<Framework::Sdk::AdAgent::EAgentState>();
  domain.RegisterMethodDelegate<std::shared_ptr<Framework::PrefabInstance>>();
  domain.RegisterMethodDelegate<std::shared_ptr<Engine::SceneObject>>();
}

}  // namespace Game
