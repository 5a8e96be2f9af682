/*
 * Moves a vehicle from bornPoint + offset to bornPoint + offsetNeed, holds it there and drives it
 * back, with one flag for each finished phase. Init sets the start and the direction. Update
 * advances the phases, but the wait begins only after PlayAnimation has been called and its timer
 * has set animationComplete. Both timers run for waitDuration and report back through
 * StartPhaseTimer, where a timer id of 0 means that none is running.
 */
#include "game/navigation/propaganda_guest_vehicle.h"

#include <algorithm>
#include <cctype>

#include "engine/anim/animator.h"
#include "engine/assets/field_registry.h"
#include "engine/assets/record_fields.h"
#include "engine/core/console.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "framework/services/timer_manager.h"

ENGINE_REGISTER(Game::PropagandaGuestVehicle, "Game.PropagandaGuestVehicle", Game,
                .Base<Engine::Component>())
ENGINE_FIELDS(Game::PropagandaGuestVehicle)

namespace Game {
namespace {

const char* TrueOrFalse(bool value) {
  return value ? "True" : "False";
}

}  // namespace

// Copies the settings only; phase flags and timer ids stay out, so a copy cannot release the
// original's timers.
PropagandaGuestVehicle::PropagandaGuestVehicle(const PropagandaGuestVehicle& other)
    : ComponentOf(other),
      rotationNeed(other.rotationNeed),
      offsetNeed(other.offsetNeed),
      waitDuration(other.waitDuration),
      moveSpeed(other.moveSpeed),
      aniName(other.aniName) {}

PropagandaGuestVehicle::~PropagandaGuestVehicle() {
  ReleaseTimers();
}

void PropagandaGuestVehicle::Fields(Engine::RecordFields<PropagandaGuestVehicle>& fields) {
  fields.Field("rotationNeed", &PropagandaGuestVehicle::rotationNeed)
      .Field("offsetNeed", &PropagandaGuestVehicle::offsetNeed)
      .Field("waitDuration", &PropagandaGuestVehicle::waitDuration)
      .Field("moveSpeed", &PropagandaGuestVehicle::moveSpeed)
      .Field("aniName", &PropagandaGuestVehicle::aniName);
}

bool PropagandaGuestVehicle::Init(const glm::vec3& _pos, const glm::vec3& _offset,
                                  const std::string& _direction) {
  bornPoint = _pos;
  offset = _offset;
  Engine::Transform* transform = GetTransform();
  transform->SetPosition(bornPoint + offset);
  // Added to the present rotation, so a second Init turns the vehicle further.
  transform->SetEulerAngles(transform->EulerAngles() + rotationNeed);
  arriveMoveComplete = waitComplete = leaveComplete = animationComplete = false;
  std::string word = _direction;
  // The lambda takes an unsigned char because std::tolower is undefined for negative values other
  // than EOF.
  std::transform(word.begin(), word.end(), word.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  // Case does not matter, and a word that matches none of the four leaves the direction as it was.
  if (word == "up") direction = Up;
  if (word == "down") direction = Down;
  if (word == "left") direction = Left;
  if (word == "right") direction = Right;
  // A state name that was never set has no hash.
  if (aniName.empty()) {
    Engine::Console::Log("no such animation");
  } else {
    aniCode = Engine::Animator::StringToHash(aniName);
  }
  return true;
}

glm::vec3 PropagandaGuestVehicle::Heading() const {
  switch (direction) {
    case Down: return {0.0f, -1.0f, 0.0f};
    case Left: return {-1.0f, 0.0f, 0.0f};
    case Right: return {1.0f, 0.0f, 0.0f};
    default: return {0.0f, 1.0f, 0.0f};
  }
}

// Whether `position` is at or past `line` in the arrival direction, or, `back`, in the opposite.
bool PropagandaGuestVehicle::Reached(const glm::vec3& position, const glm::vec3& line,
                                     bool back) const {
  // Only the axis of travel counts. For Left with the line at x = 5, a vehicle at x = 4 gives
  // along = -1 and has arrived; with back set, it needs x >= 5. Standing exactly on the line
  // counts both ways.
  const bool vertical = direction == Up || direction == Down;
  const float along = vertical ? position.y - line.y : position.x - line.x;
  const bool positive = direction == Up || direction == Right;
  return (positive != back) ? along >= 0.0f : along <= 0.0f;
}

void PropagandaGuestVehicle::Update() {
  Engine::Transform* transform = GetTransform();
  // moveSpeed is a distance per update, not per second, and the vehicle is not snapped to the
  // line. Going Right from x = -10 to a line at 0 with moveSpeed 3, it passes -7, -4 and -1 and
  // arrives at 2.
  if (!arriveMoveComplete) transform->SetPosition(transform->Position() + Heading() * moveSpeed);
  if (Reached(transform->Position(), bornPoint + offsetNeed, false)) {
    arriveMoveComplete = true;
    // Called again at each update that finds the vehicle at or past the line, as is OnWait once
    // the animation phase is over.
    if (OnArrive) OnArrive();
    if (animationComplete) {
      if (OnWait) OnWait();
      // One wait at a time: a second timer would only set the same flag again later.
      if (mWaitTimer == 0) {
        StartPhaseTimer(&PropagandaGuestVehicle::mWaitTimer, &PropagandaGuestVehicle::waitComplete);
      }
    }
  }
  if (waitComplete) {
    transform->SetPosition(transform->Position() - Heading() * moveSpeed);
    // The way back ends at the starting line; from x = 2 with moveSpeed 3 it passes -1, -4 and -7
    // and is done at -10.
    if (Reached(transform->Position(), bornPoint + offset, true)) leaveComplete = true;
  }
  if (leaveComplete && OnLeave) OnLeave();
  Engine::Console::Log(std::string("Arrive movement complete is ") + TrueOrFalse(arriveMoveComplete));
  Engine::Console::Log(std::string("Wait complete is ") + TrueOrFalse(waitComplete));
  Engine::Console::Log(std::string("Leave complete is ") + TrueOrFalse(leaveComplete));
  Engine::Console::Log(std::string("Animation complete is ") + TrueOrFalse(animationComplete));
}

void PropagandaGuestVehicle::PlayAnimation() {
  Engine::Console::Log("Start play animation");
  auto animator = GetSceneObject()->GetComponent<Engine::Animator>();
  if (animator) {
    animator->SetEnabled(true);
    // aniCode is computed in Init, so Init has to come before this call.
    if (!aniName.empty()) {
      Engine::Console::Log("Animation played");
      animator->Play(aniCode);
    }
  } else {
    Engine::Console::Log("No Animation");
  }
  // Started even without an animator, so the wait can still follow. The phase lasts waitDuration,
  // whatever the length of the clip, and a call during a running timer does not start another.
  if (mAnimationTimer == 0) {
    StartPhaseTimer(&PropagandaGuestVehicle::mAnimationTimer,
                    &PropagandaGuestVehicle::animationComplete);
  }
}

void PropagandaGuestVehicle::StartPhaseTimer(std::uint32_t PropagandaGuestVehicle::*slot,
                                             bool PropagandaGuestVehicle::*flag) {
  // A released timer may still fire in the pass that is running, so it checks the vehicle.
  std::weak_ptr<Engine::Object> self = weak_from_this();
  // The slot and flag are member pointers, applied only after the weak pointer has been locked, so
  // the callback holds no address inside a vehicle that may be gone.
  this->*slot = Framework::TimerManager::DelayTimer(waitDuration, [self, slot, flag](std::uint32_t id) {
    auto vehicle = std::static_pointer_cast<PropagandaGuestVehicle>(self.lock());
    if (!vehicle || vehicle->IsDestroyed()) return;
    Framework::TimerManager::ReleaseTimer(id);
    (*vehicle).*slot = 0;
    (*vehicle).*flag = true;
  });
}

// Zeroing each id makes a second call harmless, as when the destructor follows OnDestroy.
void PropagandaGuestVehicle::ReleaseTimers() {
  for (std::uint32_t* timer : {&mWaitTimer, &mAnimationTimer}) {
    if (*timer != 0) Framework::TimerManager::ReleaseTimer(*timer);
    *timer = 0;
  }
}

void PropagandaGuestVehicle::OnDestroy() {
  ReleaseTimers();
}

}  // namespace Game
