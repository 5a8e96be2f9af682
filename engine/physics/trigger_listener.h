#pragma once
// What a component implements to hear of the bodies that pass through trigger colliders. After
// each fixed step the physics world finds the bodies inside each live trigger and reports the
// changes: OnTriggerEnter once when a body comes in, OnTriggerExit once when it goes out, is
// destroyed or disabled, or when the trigger itself stops being live. Both sides hear of it: the
// components of the trigger's object and those of the visitor's object. Components that are not
// destroyed are told even while disabled, so that a count kept across a deactivation stays right.
//
// A body is any object with live solid colliders or a character controller. A pair is only
// reported when one of its two objects can move by itself: it has a live Rigidbody (kinematic or
// not) or CharacterController. Scenery that stands inside a trigger is therefore not reported.

namespace Engine {

class Collider;
class SceneObject;

struct TriggerContact {
  Collider& trigger;
  SceneObject& visitor;  // the object whose body is inside the trigger
};

class TriggerListener {
 public:
  virtual ~TriggerListener() = default;

  virtual void OnTriggerEnter(const TriggerContact& contact) { (void)contact; }
  virtual void OnTriggerExit(const TriggerContact& contact) { (void)contact; }
};

}  // namespace Engine
