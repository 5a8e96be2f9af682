// The scene's dressing as game scripts drive it: material pulses, view rigs, fly particles, tapped
// props with their handlers by id, the prize wheel, a gliding object, doors and particle
// effects, each from Lua.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/assets/material.h"
#include "engine/loop/runtime.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "framework/async/app_loop.h"
#include "framework/input/mobile_touch_callback.h"
#include "framework/services/tick_manager.h"
#include "framework/services/timer_manager.h"
#include "framework/testing/host_domain.h"
#include "game/navigation/entity_agent.h"
#include "game/props/door.h"
#include "game/props/fly_particles.h"
#include "game/props/interaction_event_object.h"
#include "game/props/scene_prop_animation_manager.h"
#include "game/props/scene_prop_animation_show_and_hide.h"
#include "game/props/turntable.h"
#include "game/visual/material_color_modifier.h"
#include "game/visual/material_property_modifier.h"
#include "game/visual/render_texture_manager.h"

namespace {

// The script side of both tests. Notes gather in S.log across calls and are joined and cleared by
// S.Log, so one read at the end of a test shows the order of events over all its steps. S.gate and
// S.fountain are kept in the table because Inside uses them after Doors has returned.
const char* const kScript = R"lua(local S = { log = {} }
local function Note(text) S.log[#S.log + 1] = tostring(text) end
function S.Log() local text = table.concat(S.log, ","); S.log = {}; return text end

function S.Pulse(crop)
  local renderer = crop:GetComponent(Engine.MeshRenderer)
  local colour = crop:GetComponent(Game.MaterialColorModifier)
  colour:EaseColor(renderer.sharedMaterial, "_Color", 0.5, Game.Color.New(1, 1, 1, 1))
  local data = Game.PropertyEaseData.New()
  data.PropertyName = "_Glow"
  data.StartValue = 0
  data.EndValue = 1
  data.Duration = 0.5
  local number = crop:GetComponent(Game.MaterialPropertyModifier)
  number:EaseProperty(data)
  Note(tostring(colour.IsEasing) .. " " .. tostring(number.IsEasing))
end
function S.Glow(crop)
  return crop:GetComponent(Engine.MeshRenderer).material:GetFloat("_Glow")
end
function S.Reset(crop)
  crop:GetComponent(Game.MaterialColorModifier):ResetSharedMaterial()
  crop:GetComponent(Game.MaterialPropertyModifier):ResetSharedMaterial()
end

function S.Views()
  local views = Game.RenderTextureManager.Instance
  Note(tostring(views:GetMaterial("farmer", "idle") == nil))
  views:DisableAll()
end

function S.Fly(coins)
  local fly = coins:GetComponent(Game.FlyParticles)
  fly.ParticleCount = 3
  fly.SrcPos = Framework.Vector3.New(0, 0, 0)
  fly.DstPos = Framework.Vector3.New(1, 2, 0)
  fly.OnComplete = function() Note("coins " .. tostring(fly.IsShowRewardText)); return true end
  fly:StartFly()
end

function S.Props(well, wheel, cart)
  Game.ScenePropAnimationManager.Register(7, function(object) Note("tapped " .. object.name) end)
  local prop = well:GetComponent(Game.ScenePropAnimationBase)
  Note("id " .. prop.Id)
  local turntable = wheel:GetComponent(Game.Turntable)
  turntable.TrunDone = function() Note("wheel stopped") end
  turntable:Turn(90)
  cart:GetComponent(Game.InteractionEventObject):SetData(2,
    { Framework.Vector3.New(0, 0, 0), Framework.Vector3.New(4, 0, 0) }, 1000, 0)
end

function S.Doors(farmer, gate, fountain)
  farmer:GetComponent(Game.EntityAgent).OpenDoor = function(name, seconds)
    Note("door " .. name .. " " .. seconds)
    return true
  end
  S.gate = gate:GetComponent(Game.Door)
  S.fountain = fountain:GetComponent(Engine.ParticleSystem)
  S.fountain:Stop()
  Note("effect " .. tostring(S.fountain.isPlaying))
end
function S.Inside()
  S.fountain:Play()
  Note("inside " .. S.gate.PeopleCount .. " " .. tostring(S.fountain.isPlaying))
end
return S)lua";

// Shares one runtime, script host and object list between the tests. Members are destroyed in
// reverse order, so the list lets go of its objects before the host and the runtime end.
class SceneDressingScripts : public ::testing::Test {
 protected:
  void SetUp() override { Framework::TickManager::Init(); }
  // Runs while the host still exists, so handlers that lead into the script are dropped before it
  // goes. The objects are destroyed first and given a frame of zero seconds; that frame also
  // updates the timers, so TimerManager can be destroyed only after it.
  void TearDown() override {
    for (auto& object : objects) object->Destroy();
    Frames(1, 0.0);
    Game::ScenePropAnimationManager::Clear();
    Framework::TimerManager::Destroy();
  }
  // Advances the runtime first and then the tick and timer services, which the runtime's frame
  // does not drive here. A test that called runtime.Frame alone would leave ticks and timers
  // standing still.
  void Frames(int count, double seconds) {
    for (int i = 0; i < count; ++i) {
      runtime.Frame(seconds);
      Framework::TickManager::Update();
      Framework::TimerManager::Update();
    }
  }
  // Every object made here is also recorded in the list, which is how TearDown finds it.
  std::shared_ptr<Engine::SceneObject> Make(const std::string& name) {
    objects.push_back(Engine::SceneObject::Create(name));
    return objects.back();
  }

  Engine::Runtime runtime{1};
  Framework::Testing::HostDomain host{kScript, true};
  std::vector<std::shared_ptr<Engine::SceneObject>> objects;
};

// Starts several effects in turn and lets them share the same frames, then checks one combined
// log. Material easing is measured halfway, while the others are judged after they have had time
// to finish.
TEST_F(SceneDressingScripts, EachFamilyRunsFromTheScript) {
  auto crop = Make("crop");
  auto material = std::make_shared<Engine::Material>();
  // Black and zero are the starting values; the script eases the colour to white and the glow to
  // 1.
  material->SetColor("_Color", {0, 0, 0, 1});
  material->SetFloat("_Glow", 0);
  crop->AddComponent<Engine::MeshRenderer>()->SetSharedMaterial(material);
  crop->AddComponent<Game::MaterialColorModifier>();
  crop->AddComponent<Game::MaterialPropertyModifier>();
  host.Call("Pulse", crop);
  Frames(25, 0.01);
  // 25 frames of 0.01 seconds are half of the 0.5 second duration, so a glow running from 0 to 1
  // stands near 0.5. One frame is worth 0.02, which the tolerance of 0.03 covers.
  EXPECT_NEAR(host.Call<double>("Glow", crop), 0.5, 0.03);
  host.Call("Reset", crop);

  auto views = Make("views");
  views->AddComponent<Game::RenderTextureManager>();
  // The script asks for a view that was never set up and expects nil, which it notes as "true".
  host.Call("Views");

  auto coins = Make("coins");
  // With no random delay allowed, the particles' finish does not depend on chance.
  coins->AddComponent<Game::FlyParticles>()->MaxDelayTime = 0;
  host.Call("Fly", coins);

  auto well = Make("well");
  // The object stays inactive while its components are added, so Id is already 7 when it becomes
  // active.
  well->SetActive(false);
  well->AddComponent<Framework::MobileTouchCallback>();
  well->AddComponent<Game::ScenePropAnimationShowAndHide>()->Id = 7;
  well->SetActive(true);
  auto wheel = Make("wheel");
  wheel->AddComponent<Game::Turntable>();
  auto cart = Make("cart");
  cart->AddComponent<Game::InteractionEventObject>();
  host.Call("Props", well, wheel, cart);
  // Stands in for a tap. It comes after the Props call because that is where the script registers
  // its handler for id 7.
  well->GetComponent<Framework::MobileTouchCallback>()->CallBack();
  // 2.6 seconds of frames, enough for the coins, the wheel and the cart to finish.
  Frames(260, 0.01);
  // "true true" comes from the two easing flags and the next "true" from the missing view. The tap
  // is noted before the frames run, so it precedes the coins and the wheel.
  EXPECT_EQ(host.Call<std::string>("Log"),
            "true true,true,id 7,tapped well,coins true,wheel stopped");
  EXPECT_NEAR(wheel->GetTransform().LocalEulerAngles().z, 90.0f, 1e-3f);
  // The cart's path runs from x 0 to x 4, and it is expected within 0.1 of the end.
  EXPECT_NEAR(cart->GetTransform().LocalPosition().x, 4.0f, 0.1f);
}

TEST_F(SceneDressingScripts, DoorsAndEffectsRunFromTheScript) {
  // The test steps the physics itself, once for each fixed step of the runtime; without this hook
  // the gate's trigger would not notice the farmer.
  runtime.AddHook(Engine::FramePhase::FixedStep, "physics", [this] {
    Engine::PhysicsWorld::Step(static_cast<float>(runtime.GetTime().FixedDeltaTime()));
  });
  auto gate = Make("gate");
  gate->AddComponent<Engine::BoxCollider>()->SetIsTrigger(true);
  gate->AddComponent<Game::Door>();
  auto farmer = Make("farmer");
  // Starts well outside the gate, so that the later move to the origin is an entry and not an
  // overlap from the beginning.
  farmer->GetTransform().SetPosition({5, 0, 0});
  farmer->AddComponent<Engine::SphereCollider>();
  // Kinematic, so the farmer stays where the test puts it instead of falling or being pushed.
  farmer->AddComponent<Engine::Rigidbody>()->SetIsKinematic(true);
  farmer->AddComponent<Game::EntityAgent>();
  auto fountain = Make("fountain");
  fountain->AddComponent<Engine::ParticleSystem>();
  host.Call("Doors", farmer, gate, fountain);
  farmer->GetTransform().SetPosition({0, 0, 0});
  // Two frames of 0.02 seconds give the physics time to step and report the overlap.
  Frames(2, 0.02);
  host.Call("Inside");
  // The effect was stopped in Doors and is playing again in Inside. Between the two, the door
  // calls the farmer's OpenDoor with a name and a time, and it counts one person inside.
  EXPECT_EQ(host.Call<std::string>("Log"), "effect false,door idle_0 1.0,inside 1 true");
}

}  // namespace
