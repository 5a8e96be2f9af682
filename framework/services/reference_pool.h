#pragma once
// Recycles short-lived objects class by class. Acquire hands out a free object of the class (the
// one released longest ago) or a new one; Release clears an object and makes it free again. A
// released object must not be used by its former holder: its next user gets it.
//
//   auto timer = ReferencePool::Acquire<Timer>();
//   ...
//   ReferencePool::Release(std::move(timer));
//
// Pooled classes are Engine::Objects that implement IReference and can be constructed without
// arguments. Every operation is safe from any thread; the counters are exact when one thread
// uses the pool.

#include <atomic>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/type_info.h"
#include "framework/services/detail/reference_collection.h"
#include "framework/services/i_reference.h"
#include "framework/services/reference_pool_info.h"

namespace Framework {

class ReferencePool {
 public:
  ReferencePool() = delete;

  // Checks the run-time types handed in and refuses double releases; off unless asked for, since
  // the double-release test scans the free queue.
  static std::atomic<bool> EnableStrictCheck;

  // The classes pooled since start or since the last ClearAll.
  static std::int32_t Count();
  // One record per class, in no particular order.
  static std::vector<ReferencePoolInfo> GetAllReferencePoolInfos();
  // Discards every free object and forgets every class with its counters.
  static void ClearAll();

  template <class T>
  static std::shared_ptr<T> Acquire() {
    return std::static_pointer_cast<T>(CollectionOf<T>().Acquire());
  }
  // Raises FrameworkException when the class cannot be pooled: with the strict check before
  // anything happens, otherwise when an object of it would have to be constructed.
  static std::shared_ptr<IReference> Acquire(const Engine::TypeInfo& type);

  // Clears the object and gives it back to the pool of its run-time class. Pass the last
  // reference (std::move): the object is someone else's from now on. A null reference raises
  // FrameworkException, and so does, with the strict check, an object that is already free.
  static void Release(std::shared_ptr<IReference> reference);
  // The same for a reference held as its class: when the object is of that very class and a
  // typed Acquire has found the class's pool, it goes back there without a look-up.
  template <class T>
  static void Release(std::shared_ptr<T>&& reference) {
    if constexpr (kTyped<T>) {
      ReferenceCollection* collection = sTypedCollection<T>.load(std::memory_order_acquire);
      if (collection != nullptr && reference != nullptr && !collection->IsRetired() &&
          !EnableStrictCheck.load(std::memory_order_relaxed) &&
          &reference->GetType() == &collection->ReferenceType()) {
        collection->Release(std::move(reference), false);
        return;
      }
    }
    Release(std::shared_ptr<IReference>(std::move(reference)));
  }

  // Constructs `count` free objects ahead of time.
  template <class T>
  static void Add(std::int32_t count) {
    AddUnchecked(PoolableType<T>(), count);
  }
  static void Add(const Engine::TypeInfo& type, std::int32_t count);

  // Discards up to `count` free objects, oldest first.
  template <class T>
  static void Remove(std::int32_t count) {
    RemoveUnchecked(PoolableType<T>(), count);
  }
  static void Remove(const Engine::TypeInfo& type, std::int32_t count);

  template <class T>
  static void RemoveAll() {
    RemoveAllUnchecked(PoolableType<T>());
  }
  static void RemoveAll(const Engine::TypeInfo& type);

 private:
  // The typed forms need no run-time type check: the compiler has made it.
  template <class T>
  static const Engine::TypeInfo& PoolableType() {
    static_assert(std::is_base_of_v<Engine::Object, T> && std::is_base_of_v<IReference, T>,
                  "a pooled class is an Engine::Object that implements IReference");
    static_assert(!std::is_abstract_v<T> && std::is_default_constructible_v<T>,
                  "a pooled class can be constructed without arguments");
    return T::StaticType();
  }

  template <class T>
  static constexpr bool kTyped =
      (std::is_base_of_v<Engine::Object, T> && std::is_base_of_v<IReference, T>) &&
      (!std::is_abstract_v<T> && std::is_default_constructible_v<T>);

  // The pool of T, found once and kept until ClearAll retires it.
  template <class T>
  static ReferenceCollection& CollectionOf() {
    ReferenceCollection* collection = sTypedCollection<T>.load(std::memory_order_acquire);
    if (collection != nullptr && !collection->IsRetired()) [[likely]] {
      return *collection;
    }
    return FindExact(PoolableType<T>(), typeid(T), sTypedCollection<T>);
  }
  template <class T>
  static inline std::atomic<ReferenceCollection*> sTypedCollection{nullptr};

  // Refuses a class whose registration is not its own (one that inherited StaticType); keeps
  // the pool found in `cache`.
  static ReferenceCollection& FindExact(const Engine::TypeInfo& type, const std::type_info& cppType,
                                        std::atomic<ReferenceCollection*>& cache);
  static void AddUnchecked(const Engine::TypeInfo& type, std::int32_t count);
  static void RemoveUnchecked(const Engine::TypeInfo& type, std::int32_t count);
  static void RemoveAllUnchecked(const Engine::TypeInfo& type);
};

}  // namespace Framework
