/*
 * Keeps one Bullet world in step with the scene and turns its results into placements, ray hits
 * and trigger reports. The public static functions share a single World, which owns a Body per
 * scene object and a separate list of trigger volumes. Bodies are built and dropped through
 * Refresh, while Step runs Sync, the Bullet step, the write-back to the scene and the trigger
 * reports in that order. Queries run Sync first, then use the user pointer of a Bullet object to
 * get back to its Body and collider.
 */
#include "engine/physics/physics_world.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <unordered_map>
#include <utility>

#include "engine/core/console.h"
#include "engine/core/exception_text.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/trigger_listener.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

ENGINE_REGISTER(Engine::PhysicsWorld, "Engine.PhysicsWorld", Engine, .AsStatic())

namespace Engine {

namespace {

// Rays without an end stop a little beyond the farthest body.
constexpr float kBeyondWorld = 1.0f;

btVector3 ToBullet(const glm::vec3& v) {
  return {v.x, v.y, v.z};
}

glm::vec3 ToGlm(const btVector3& v) {
  return {v.x(), v.y(), v.z()};
}

// Bullet's constructor takes w last and glm's takes it first, so the order changes here and
// changes back in ToGlm.
btQuaternion ToBullet(const glm::quat& q) {
  return {q.x, q.y, q.z, q.w};
}

glm::quat ToGlm(const btQuaternion& q) {
  return {q.w(), q.x(), q.y(), q.z()};
}

// Leaves the scale out, because a Bullet transform holds only rotation and position. Scale is
// built into the shapes instead, which is why Sync and FindOverlaps watch for a changed scale and
// rebuild.
btTransform Placement(const Transform& transform) {
  return btTransform(ToBullet(transform.Rotation()), ToBullet(transform.Position()));
}

// Exact comparison works because `written` is itself a result of Placement, so an object that
// nobody moved gives the same numbers again. A tolerance would hide small moves made by code.
bool SamePlacement(const btTransform& a, const btTransform& b) {
  return a.getOrigin() == b.getOrigin() && a.getRotation() == b.getRotation();
}

// The body of one scene object: the compound of its solid parts, and which collider each child
// of the compound stands for (null for a controller's capsule).
struct Body {
  SceneObject* object = nullptr;
  Rigidbody* rigidbody = nullptr;  // live and dynamic, else null
  glm::vec3 scale{1.0f};
  // A btCompoundShape does not own its children, so they are held here. Members are destroyed in
  // reverse order: the body goes first, then the compound, then these parts.
  std::vector<std::unique_ptr<btCollisionShape>> parts;
  // Runs parallel to the compound's child list, since AddPart appends to both. ColliderOf depends
  // on the two indices matching.
  std::vector<const Collider*> children;
  std::unique_ptr<btCompoundShape> shape;
  std::unique_ptr<btRigidBody> body;
  btTransform written;  // the placement last written to a dynamic body's object
  bool moves = false;   // a live rigid body of any kind, or a character controller
};

// A live trigger: its own Bullet object, kept out of the world so that nothing collides with it,
// and tested against the world's bodies after each step.
struct TriggerVolume {
  SceneObject* object = nullptr;
  Collider* collider = nullptr;
  glm::vec3 scale{1.0f};
  glm::vec3 offset{0.0f};
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btCollisionObject> volume;
};

// A body inside a trigger. Shared pointers keep both sides reachable for the exit report after
// either is destroyed.
struct Overlap {
  std::shared_ptr<Collider> trigger;
  std::shared_ptr<SceneObject> owner;
  std::shared_ptr<SceneObject> visitor;

  bool operator==(const Overlap& other) const {
    return trigger == other.trigger && visitor == other.visitor;
  }
};

// The bodies that a trigger's volume overlaps (penetrates, not merely touches).
class BodiesInside final : public btCollisionWorld::ContactResultCallback {
 public:
  explicit BodiesInside(const btCollisionObject* volume) : mVolume(volume) {}

  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* first, int, int,
                           const btCollisionObjectWrapper* second, int, int) override {
    // A distance of -0.01 counts as inside, while 0 (touching) or a gap does not.
    if (!(point.getDistance() < 0)) return 0;
    // Bullet may pass the volume on either side of the pair, so the other side has to be picked by
    // comparison.
    const btCollisionObject* other = first->getCollisionObject() == mVolume
                                         ? second->getCollisionObject()
                                         : first->getCollisionObject();
    const auto* body = static_cast<const Body*>(other->getUserPointer());
    // One body can give several contact points, from one child or from many, but is listed once.
    if (body && std::find(found.begin(), found.end(), body) == found.end()) found.push_back(body);
    return 0;
  }

  std::vector<const Body*> found;

 private:
  const btCollisionObject* mVolume;
};

template <class T>
std::shared_ptr<T> SharedOf(T& object) {
  return std::static_pointer_cast<T>(object.shared_from_this());
}

// Asked for a trigger's object at each test, because that object may have no Body whose `moves`
// flag could answer.
bool HasMover(const SceneObject& object) {
  auto rigidbody = object.GetComponent<Rigidbody>();
  auto controller = object.GetComponent<CharacterController>();
  return (rigidbody && rigidbody->IsActiveAndEnabled()) ||
         (controller && controller->IsActiveAndEnabled());
}

// Tells every listening component of `object` that is not destroyed; one that throws is logged
// and the others are still told.
void Tell(SceneObject& object, const TriggerContact& contact, bool entered) {
  // Works on a copy, so a listener that adds or removes components does not disturb the loop, and
  // each component stays alive until it ends.
  const std::vector<std::shared_ptr<Component>> components = object.Components();
  for (const auto& component : components) {
    auto* listener = dynamic_cast<TriggerListener*>(component.get());
    if (!listener || component->IsDestroyed()) continue;
    try {
      if (entered) {
        listener->OnTriggerEnter(contact);
      } else {
        listener->OnTriggerExit(contact);
      }
    } catch (...) {
      Console::LogError(std::string(entered ? "OnTriggerEnter" : "OnTriggerExit") + " of " +
                        component->GetType().FullName() + " (object \"" + object.GetName() +
                        "\") threw: " + ExceptionText(std::current_exception()));
    }
  }
}

void Report(const Overlap& overlap, bool entered) {
  const TriggerContact contact{*overlap.trigger, *overlap.visitor};
  Tell(*overlap.owner, contact, entered);
  Tell(*overlap.visitor, contact, entered);
}

class World {
 public:
  World() : mDispatcher(&mConfig), mWorld(&mDispatcher, &mBroadphase, &mSolver, &mConfig) {
    mWorld.setGravity(btVector3(0, -9.81f, 0));
  }
  ~World() {
    // Members declared after mWorld are destroyed before it, so the bodies are taken out first;
    // otherwise the world would still point at them during its own destruction.
    for (auto& [object, body] : mBodies) mWorld.removeRigidBody(body->body.get());
  }
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  btDiscreteDynamicsWorld& Bullet() { return mWorld; }

  void Refresh(SceneObject& object) {
    // The old body goes first, because its removal saves the velocity in the Rigidbody, and Build
    // hands that velocity to the new body through Attach. Triggers are appended again, which moves
    // them to the end of mTriggers.
    Remove(object);
    auto body = Build(object);
    if (body) mBodies.emplace(&object, std::move(body));
    AddTriggers(object);
  }

  // Static and kinematic bodies, and dynamic ones whose object was moved, to the scene.
  void Sync() {
    for (auto& [object, body] : mBodies) {
      const Transform& transform = object->GetTransform();
      if (transform.LossyScale() != body->scale) {
        // Refresh changes mBodies, so this loop cannot go on and starts over. The rebuilt body
        // records the new scale and is not rebuilt again on the next pass.
        Refresh(*object);
        return Sync();
      }
      const btTransform placement = Placement(transform);
      // A dynamic body whose object still stands where the last step left it is ahead of the scene
      // in nothing, so it is left alone and may stay asleep.
      if (body->rigidbody && SamePlacement(placement, body->written)) continue;
      body->body->setWorldTransform(placement);
      body->body->setInterpolationWorldTransform(placement);
      if (body->body->getMotionState()) body->body->getMotionState()->setWorldTransform(placement);
      body->written = placement;
      body->body->activate(true);
    }
    mWorld.updateAabbs();
  }

  void Step(float seconds) {
    Sync();
    // With zero substeps allowed, Bullet takes the whole time as one step instead of saving up
    // fractions: 0.02 seconds advance the world by exactly one step of 0.02.
    mWorld.stepSimulation(seconds, 0, seconds);
    for (auto& [object, body] : mBodies) {
      if (!body->rigidbody) continue;
      const btTransform& placement = body->body->getWorldTransform();
      Transform& transform = object->GetTransform();
      transform.SetPosition(ToGlm(placement.getOrigin()));
      transform.SetRotation(ToGlm(placement.getRotation()));
      // Read back from the Transform rather than copied from Bullet, since the conversion may
      // round. Otherwise the next Sync could take the difference for a move made by code.
      body->written = Placement(transform);
    }
    ReportTriggers();
  }

  btCollisionObject* BodyOf(const SceneObject& object) const {
    auto found = mBodies.find(const_cast<SceneObject*>(&object));
    return found == mBodies.end() ? nullptr : found->second->body.get();
  }

  // The collider of a hit on the child `part` of a body, or null for a capsule.
  static const Collider* ColliderOf(const btCollisionObject* object, int part) {
    const auto* body = static_cast<const Body*>(object->getUserPointer());
    // A part of -1 means that Bullet named no child, and a null user pointer means that the object
    // has no Body.
    if (!body || part < 0 || part >= static_cast<int>(body->children.size())) return nullptr;
    return body->children[static_cast<std::size_t>(part)];
  }

  // How far a ray from `origin` must reach to leave every body behind.
  float ReachFrom(const btVector3& origin) const {
    float reach = 0.0f;
    for (const auto& [object, body] : mBodies) {
      btVector3 low, high;
      body->body->getAabb(low, high);
      // The three bits of `corner` choose low or high per axis: 5 is binary 101, which gives high
      // x, low y and high z.
      for (int corner = 0; corner < 8; ++corner) {
        const btVector3 point((corner & 1) ? high.x() : low.x(), (corner & 2) ? high.y() : low.y(),
                              (corner & 4) ? high.z() : low.z());
        // For a single box from (9, -1, -1) to (11, 1, 1) seen from the origin, the farthest
        // corner is about 11.09 away and the result is about 12.09. Without bodies the result is
        // 1.
        reach = std::max(reach, point.distance(origin));
      }
    }
    return reach + kBeyondWorld;
  }

 private:
  // The overlaps of this step against the last: exits first, then entries, each in the order the
  // overlaps began (entries in the order of the triggers).
  void ReportTriggers() {
    // Overlaps may outlive the last trigger, and their exits must still be reported, so both lists
    // have to be empty to skip the work.
    if (mTriggers.empty() && mOverlaps.empty()) return;
    std::vector<Overlap> now = FindOverlaps();
    std::vector<Overlap> ended, began;
    for (const Overlap& overlap : mOverlaps) {
      if (std::find(now.begin(), now.end(), overlap) == now.end()) ended.push_back(overlap);
    }
    for (const Overlap& overlap : now) {
      if (std::find(mOverlaps.begin(), mOverlaps.end(), overlap) == mOverlaps.end()) {
        began.push_back(overlap);
      }
    }
    // The list is brought up to date before any listener runs. The loops below go over local
    // copies, so a listener may refresh or destroy objects without breaking them.
    std::erase_if(mOverlaps, [&ended](const Overlap& overlap) {
      return std::find(ended.begin(), ended.end(), overlap) != ended.end();
    });
    mOverlaps.insert(mOverlaps.end(), began.begin(), began.end());
    for (const Overlap& overlap : ended) Report(overlap, false);
    for (const Overlap& overlap : began) Report(overlap, true);
  }

  std::vector<Overlap> FindOverlaps() {
    // Refresh erases from and appends to mTriggers, so the objects are collected first and
    // refreshed after the loop. An object with two rescaled triggers is refreshed twice, which
    // does no harm.
    std::vector<SceneObject*> rescaled;
    for (const TriggerVolume& trigger : mTriggers) {
      if (trigger.object->GetTransform().LossyScale() != trigger.scale) {
        rescaled.push_back(trigger.object);
      }
    }
    for (SceneObject* object : rescaled) Refresh(*object);
    mWorld.updateAabbs();
    std::vector<Overlap> found;
    for (const TriggerVolume& trigger : mTriggers) {
      btTransform local;
      local.setIdentity();
      local.setOrigin(ToBullet(trigger.offset));
      // The offset already includes the scale, so it only needs the object's rotation and position
      // applied. The volume is placed here because Sync handles bodies and not triggers.
      trigger.volume->setWorldTransform(Placement(trigger.object->GetTransform()) * local);
      BodiesInside inside(trigger.volume.get());
      mWorld.contactTest(trigger.volume.get(), inside);
      const bool triggerMoves = HasMover(*trigger.object);
      for (const Body* body : inside.found) {
        // A trigger does not report its own object's body, nor a static body when its own object
        // has no mover either; one side has to be able to move.
        if (body->object == trigger.object || !(triggerMoves || body->moves)) continue;
        found.push_back(
            {SharedOf(*trigger.collider), SharedOf(*trigger.object), SharedOf(*body->object)});
      }
    }
    return found;
  }

  void AddTriggers(SceneObject& object) {
    const glm::vec3 scale = object.GetTransform().LossyScale();
    for (const auto& collider : object.GetComponents<Collider>()) {
      if (!collider->IsActiveAndEnabled() || !collider->IsTrigger()) continue;
      TriggerVolume trigger;
      trigger.object = &object;
      trigger.collider = collider.get();
      trigger.scale = scale;
      trigger.shape = collider->CreateShape(scale, trigger.offset);
      trigger.volume = std::make_unique<btCollisionObject>();
      trigger.volume->setCollisionShape(trigger.shape.get());
      // Moving the struct leaves the shape at its heap address, so the raw pointer that the volume
      // holds to it stays valid.
      mTriggers.push_back(std::move(trigger));
    }
  }

  void Remove(SceneObject& object) {
    std::erase_if(mTriggers,
                  [&object](const TriggerVolume& trigger) { return trigger.object == &object; });
    auto found = mBodies.find(&object);
    if (found == mBodies.end()) return;
    // Detach while the Bullet body still exists, because Attach(nullptr) reads the last velocity
    // from it.
    if (Rigidbody* rigidbody = found->second->rigidbody) rigidbody->Attach(nullptr);
    mWorld.removeRigidBody(found->second->body.get());
    mBodies.erase(found);
  }

  std::unique_ptr<Body> Build(SceneObject& object) {
    auto body = std::make_unique<Body>();
    body->object = &object;
    body->scale = object.GetTransform().LossyScale();
    body->shape = std::make_unique<btCompoundShape>();
    for (const auto& collider : object.GetComponents<Collider>()) {
      if (!collider->IsActiveAndEnabled() || !collider->IsSolid() || collider->IsTrigger()) {
        continue;
      }
      glm::vec3 offset;
      AddPart(*body, collider->CreateShape(body->scale, offset), offset, collider.get());
    }
    auto controller = object.GetComponent<CharacterController>();
    const bool controlled = controller && controller->IsActiveAndEnabled();
    if (controlled) {
      const float radius = controller->GetRadius();
      // Bullet's capsule height counts only the middle section between the two round ends: a
      // height of 2 with radius 0.5 passes 1.
      AddPart(*body, std::make_unique<btCapsuleShape>(radius, controller->GetHeight() - 2 * radius),
              controller->GetCenter() * body->scale, nullptr);
    }
    auto rigidbody = object.GetComponent<Rigidbody>();
    const bool live = rigidbody && rigidbody->IsActiveAndEnabled();
    // A controller has added its capsule by now, so an empty list also means no live controller. A
    // live Rigidbody gets a body even without any shape.
    if (body->parts.empty() && !live) return nullptr;

    // An active controller wins over a Rigidbody on the same object: the body becomes kinematic
    // and the Rigidbody is not attached to it.
    const bool dynamic = live && !rigidbody->IsKinematic() && !controlled;
    const float mass = dynamic ? rigidbody->GetMass() : 0.0f;
    btVector3 inertia(0, 0, 0);
    // The origin of the compound is the object's origin, and Bullet takes it as the centre of
    // mass. Without parts the inertia stays zero, which Bullet treats as a body that cannot be
    // turned.
    if (dynamic && !body->parts.empty()) body->shape->calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, body->shape.get(), inertia);
    info.m_startWorldTransform = Placement(object.GetTransform());
    body->written = info.m_startWorldTransform;
    body->body = std::make_unique<btRigidBody>(info);
    // The Body lives on the heap and mBodies holds just a pointer to it, so this address survives
    // the move into the map and any rehash.
    body->body->setUserPointer(body.get());
    body->moves = live || controlled;
    if (!dynamic && (live || controlled)) {
      body->body->setCollisionFlags(body->body->getCollisionFlags() |
                                    btCollisionObject::CF_KINEMATIC_OBJECT);
      // Bullet puts resting bodies to sleep; one that is moved from outside has to stay awake to
      // affect the bodies it meets.
      body->body->setActivationState(DISABLE_DEACTIVATION);
    }
    if (body->parts.empty()) {
      // A body without colliders moves but meets nothing.
      body->body->setCollisionFlags(body->body->getCollisionFlags() |
                                    btCollisionObject::CF_NO_CONTACT_RESPONSE);
    }
    mWorld.addRigidBody(body->body.get());
    if (dynamic) {
      body->rigidbody = rigidbody.get();
      // Comes after addRigidBody, which gives the body the world's gravity, so that the
      // Rigidbody's own gravity switch has the last word.
      rigidbody->Attach(body->body.get());
    }
    return body;
  }

  static void AddPart(Body& body, std::unique_ptr<btCollisionShape> part, const glm::vec3& offset,
                      const Collider* collider) {
    btTransform local;
    local.setIdentity();
    local.setOrigin(ToBullet(offset));
    body.shape->addChildShape(local, part.get());
    body.parts.push_back(std::move(part));
    body.children.push_back(collider);
  }

  // The world is built from pointers to the four members before it, so they must be declared first
  // and destroyed after it.
  btDefaultCollisionConfiguration mConfig;
  btCollisionDispatcher mDispatcher;
  btDbvtBroadphase mBroadphase;
  btSequentialImpulseConstraintSolver mSolver;
  btDiscreteDynamicsWorld mWorld;
  std::unordered_map<SceneObject*, std::unique_ptr<Body>> mBodies;
  std::vector<TriggerVolume> mTriggers;  // in the order their objects were last refreshed
  std::vector<Overlap> mOverlaps;        // in the order they began
};

World& TheWorld() {
  static World sWorld;
  return sWorld;
}

// Every hit with the collider and compound child it was on.
class AllHits final : public btCollisionWorld::RayResultCallback {
 public:
  struct Found {
    const Collider* collider;
    float fraction;
    btVector3 normal;
  };

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorld) override {
    // For a convex child of a compound, Bullet puts the child's index in m_triangleIndex.
    const int part = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
    const Collider* collider = World::ColliderOf(result.m_collisionObject, part);
    // Returning the fraction unchanged keeps the ray at full length, so Bullet goes on to farther
    // bodies. A controller's capsule has no collider and is passed over.
    if (!collider) return m_closestHitFraction;
    btVector3 normal = result.m_hitNormalLocal;
    // The basis is a pure rotation, so the normal keeps its length.
    if (!normalInWorld) normal = result.m_collisionObject->getWorldTransform().getBasis() * normal;
    found.push_back({collider, result.m_hitFraction, normal});
    return m_closestHitFraction;
  }

  std::vector<Found> found;
};

std::shared_ptr<Collider> Shared(const Collider& collider) {
  return std::static_pointer_cast<Collider>(const_cast<Collider&>(collider).shared_from_this());
}

}  // namespace

void PhysicsWorld::Step(float seconds) {
  // Zero, negative, NaN and infinite times are ignored, so none of them reaches the simulation or
  // the placements written to the scene.
  if (seconds > 0.0f && std::isfinite(seconds)) TheWorld().Step(seconds);
}

glm::vec3 PhysicsWorld::Gravity() {
  return ToGlm(TheWorld().Bullet().getGravity());
}

void PhysicsWorld::SetGravity(const glm::vec3& gravity) {
  TheWorld().Bullet().setGravity(ToBullet(gravity));
}

void PhysicsWorld::Refresh(SceneObject& object) {
  TheWorld().Refresh(object);
}

std::vector<RaycastHit> PhysicsWorld::RaycastSolids(const Ray& ray, float maxDistance) {
  std::vector<RaycastHit> hits;
  World& world = TheWorld();
  world.Sync();
  const btVector3 from = ToBullet(ray.origin);
  // Bullet needs an end point, so an infinite maxDistance is cut to a length that still passes
  // every body. A NaN stays NaN and fails the check below.
  const float length = std::min(maxDistance, world.ReachFrom(from));
  if (!(length > 0.0f) || glm::dot(ray.direction, ray.direction) == 0.0f) return hits;
  const btVector3 to = ToBullet(ray.GetPoint(length));
  AllHits callback;
  world.Bullet().rayTest(from, to, callback);
  for (const AllHits::Found& found : callback.found) {
    RaycastHit inside;
    // Bullet can report a collider that holds the ray's origin, so each hit collider is asked
    // directly. The filled-in `inside` is not used.
    if (found.collider->OverlapPoint(ray.origin, inside)) continue;
    RaycastHit hit;
    hit.collider = Shared(*found.collider);
    // The fraction runs from 0 to 1 along the cast: 0.25 of a length of 12 is a distance of 3.
    hit.distance = found.fraction * length;
    hit.point = ray.GetPoint(hit.distance);
    hit.normal = glm::normalize(ToGlm(found.normal));
    hits.push_back(std::move(hit));
  }
  return hits;
}

// Casts against the whole world and keeps the nearest hit on this collider. A trigger or a
// disabled collider is not part of any body, so it gives false. `hit` is left untouched on false.
bool PhysicsWorld::IntersectSolid(const Collider& collider, const Ray& ray, float maxDistance,
                                  RaycastHit& hit) {
  bool met = false;
  for (RaycastHit& found : RaycastSolids(ray, maxDistance)) {
    if (found.collider.get() != &collider || (met && found.distance >= hit.distance)) continue;
    hit = std::move(found);
    met = true;
  }
  return met;
}

btCollisionWorld& PhysicsWorld::SyncedWorld() {
  TheWorld().Sync();
  return TheWorld().Bullet();
}

// Does not run Sync. The pointer lasts until the object's next Refresh, which Sync also causes
// when the scale has changed.
btCollisionObject* PhysicsWorld::BodyOf(const SceneObject& object) {
  return TheWorld().BodyOf(object);
}

}  // namespace Engine
