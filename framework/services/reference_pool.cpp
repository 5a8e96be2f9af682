// The pool's state is one map from a class's TypeInfo to that class's ReferenceCollection, under
// the map lock. In front of it sits `sRecent`, a table of the collections found lately, one slot
// per hash of the type's address: steady acquires and releases by run-time type find their
// collection there without taking the map lock. Slots are written only under the map lock, and
// ClearAll empties them there. The typed forms go one step shorter: each class keeps the
// collection it found (ReferencePool::sTypedCollection) until ClearAll marks it retired.
//
// A collection is used outside the map lock once found, so a collection that ClearAll forgets is
// not freed but retired: a thread that found it just before may still be using it. The state is
// never destroyed, so objects still pooled at exit do not run their destructors after the
// services those destructors may use.
#include "framework/services/reference_pool.h"

#include <array>
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "framework/core/framework_exception.h"
#include "framework/services/detail/reference_collection.h"

namespace Framework {

namespace {

constexpr int kRecentBits = 8;  // 256 slots: few pooled classes share one
using RecentSlots = std::array<std::atomic<ReferenceCollection*>, 1u << kRecentBits>;

struct PoolState {
  std::mutex mapLock;
  std::unordered_map<const Engine::TypeInfo*, std::unique_ptr<ReferenceCollection>>
      referenceCollections;
  std::vector<std::unique_ptr<ReferenceCollection>> retired;
  std::atomic<std::int32_t> count{0};
};

// Constant-initialised, so valid before any code runs; kept apart from the state to spare the
// steady path the state's first-use check.
RecentSlots sRecent{};

PoolState& State() {
  static PoolState* sState = new PoolState;
  return *sState;
}

bool Strict() {
  return ReferencePool::EnableStrictCheck.load(std::memory_order_relaxed);
}

void CheckPoolable(const Engine::TypeInfo& type) {
  if (type.Kind() != Engine::TypeKind::Class || type.IsAbstract()) {
    throw FrameworkException("Reference type is not a non-abstract class type.");
  }
  if (!type.IsAssignableTo(IReference::StaticType())) {
    throw FrameworkException("Reference type '" + type.FullName() + "' is invalid.");
  }
}

void InternalCheckReferenceType(const Engine::TypeInfo& type) {
  if (Strict()) CheckPoolable(type);
}

std::atomic<ReferenceCollection*>& RecentSlot(const Engine::TypeInfo& type) {
  // Fibonacci hashing of the address: its top bits pick the slot.
  auto address = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(&type));
  return sRecent[(address * 0x9E3779B97F4A7C15u) >> (64 - kRecentBits)];
}

// Cold, so that the steady path in GetReferenceCollection stays small enough to be inlined.
[[gnu::cold]] ReferenceCollection& FindOrInsertReferenceCollection(
    const Engine::TypeInfo& type, std::atomic<ReferenceCollection*>& slot) {
  PoolState& state = State();
  std::lock_guard lock(state.mapLock);
  auto found = state.referenceCollections.find(&type);
  if (found == state.referenceCollections.end()) {
    found = state.referenceCollections.emplace(&type, std::make_unique<ReferenceCollection>(type))
                .first;
    state.count.fetch_add(1, std::memory_order_relaxed);
  }
  slot.store(found->second.get(), std::memory_order_release);
  return *found->second;
}

ReferenceCollection& GetReferenceCollection(const Engine::TypeInfo& type) {
  std::atomic<ReferenceCollection*>& slot = RecentSlot(type);
  ReferenceCollection* recent = slot.load(std::memory_order_acquire);
  if (recent != nullptr && &recent->ReferenceType() == &type) return *recent;
  return FindOrInsertReferenceCollection(type, slot);
}

}  // namespace

std::atomic<bool> ReferencePool::EnableStrictCheck{false};

std::int32_t ReferencePool::Count() {
  return State().count.load(std::memory_order_relaxed);
}

std::vector<ReferencePoolInfo> ReferencePool::GetAllReferencePoolInfos() {
  PoolState& state = State();
  std::lock_guard lock(state.mapLock);
  std::vector<ReferencePoolInfo> infos;
  infos.reserve(state.referenceCollections.size());
  for (const auto& entry : state.referenceCollections) infos.push_back(entry.second->Info());
  return infos;
}

void ReferencePool::ClearAll() {
  // Dropped after the map lock is released: the objects' destructors may use the pool.
  std::vector<std::vector<std::shared_ptr<IReference>>> discarded;
  PoolState& state = State();
  std::lock_guard lock(state.mapLock);
  discarded.reserve(state.referenceCollections.size());
  state.retired.reserve(state.retired.size() + state.referenceCollections.size());
  for (auto& entry : state.referenceCollections) {
    discarded.push_back(entry.second->RemoveAll());
    entry.second->Retire();
    state.retired.push_back(std::move(entry.second));
  }
  state.referenceCollections.clear();
  for (auto& slot : sRecent) slot.store(nullptr, std::memory_order_release);
  state.count.store(0, std::memory_order_relaxed);
}

std::shared_ptr<IReference> ReferencePool::Acquire(const Engine::TypeInfo& type) {
  InternalCheckReferenceType(type);
  return GetReferenceCollection(type).Acquire();
}

ReferenceCollection& ReferencePool::FindExact(const Engine::TypeInfo& type,
                                              const std::type_info& cppType,
                                              std::atomic<ReferenceCollection*>& cache) {
  ReferenceCollection& collection = GetReferenceCollection(type);
  if (collection.ReferenceType().CppType() != std::type_index(cppType)) {
    throw FrameworkException("Type is invalid.");
  }
  cache.store(&collection, std::memory_order_release);
  return collection;
}

void ReferencePool::Release(std::shared_ptr<IReference> reference) {
  if (!reference) throw FrameworkException("Reference is invalid.");
  const Engine::TypeInfo& type = reference->GetType();
  InternalCheckReferenceType(type);
  GetReferenceCollection(type).Release(std::move(reference), Strict());
}

void ReferencePool::Add(const Engine::TypeInfo& type, std::int32_t count) {
  InternalCheckReferenceType(type);
  AddUnchecked(type, count);
}

void ReferencePool::Remove(const Engine::TypeInfo& type, std::int32_t count) {
  InternalCheckReferenceType(type);
  RemoveUnchecked(type, count);
}

void ReferencePool::RemoveAll(const Engine::TypeInfo& type) {
  InternalCheckReferenceType(type);
  RemoveAllUnchecked(type);
}

void ReferencePool::AddUnchecked(const Engine::TypeInfo& type, std::int32_t count) {
  GetReferenceCollection(type).Add(count);
}

void ReferencePool::RemoveUnchecked(const Engine::TypeInfo& type, std::int32_t count) {
  GetReferenceCollection(type).Remove(count);
}

void ReferencePool::RemoveAllUnchecked(const Engine::TypeInfo& type) {
  // The discarded objects go only once the collection's lock is released.
  GetReferenceCollection(type).RemoveAll();
}

}  // namespace Framework
