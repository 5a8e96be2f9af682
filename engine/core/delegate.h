#pragma once
// A callable with an identity, so that callbacks can be removed by "the same function on the same
// target". Identity by origin:
//   - object + member function: the pair (also when the object is held weakly);
//   - free function: the function;
//   - lambda or functor: the delegate value and its copies (each construction is a new identity);
//   - foreign callables (a script function): the target and key the caller gives.
//
// Layout: the callable lives in an inline buffer when it fits (free functions, member pointers,
// small lambdas), otherwise in a shared heap block that copies share; the callable is invoked as
// const, so sharing is invisible. `mManage` is null for trivially copyable payloads, which then copy
// with memcpy. A delegate bound to a std::shared_ptr keeps only a weak reference: once the object is
// gone the call does nothing and returns a value-initialised result.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

namespace Engine {

template <class Signature>
class Delegate;

namespace DelegateDetail {

enum class Origin : std::uint8_t { Empty, Function, Member, Callable, Foreign };

struct Identity {
  Origin origin = Origin::Empty;
  const void* target = nullptr;
  std::uintptr_t key[2] = {0, 0};

  friend bool operator==(const Identity& a, const Identity& b) {
    return a.origin == b.origin && a.target == b.target && a.key[0] == b.key[0] &&
           a.key[1] == b.key[1];
  }
};

std::uintptr_t NextCallableId();

template <class Method>
void StoreMethodKey(Identity& identity, Method method) {
  static_assert(sizeof(Method) <= sizeof(identity.key), "member pointer larger than the key");
  std::memcpy(identity.key, &method, sizeof(Method));
}

}  // namespace DelegateDetail

template <class R, class... Args>
class Delegate<R(Args...)> {
  static constexpr std::size_t kInlineSize = 4 * sizeof(void*);
  struct alignas(std::max_align_t) Storage {
    unsigned char bytes[kInlineSize];
  };
  enum class Op { Copy, Destroy };
  using Invoker = R (*)(const Storage&, Args&&...);
  using Manager = void (*)(Op, Storage*, const Storage*);

  template <class F>
  static constexpr bool kFitsInline = sizeof(F) <= kInlineSize &&
                                      alignof(F) <= alignof(std::max_align_t) &&
                                      std::is_nothrow_copy_constructible_v<F>;

 public:
  using Result = R;

  Delegate() noexcept = default;
  Delegate(std::nullptr_t) noexcept {}

  // A free function; its identity is the function.
  Delegate(R (*function)(Args...)) {
    if (function == nullptr) return;
    Emplace(function);
    mIdentity.origin = DelegateDetail::Origin::Function;
    mIdentity.key[0] = reinterpret_cast<std::uintptr_t>(function);
  }

  // A lambda or functor; the new delegate and its copies share one identity.
  template <class F,
            class D = std::decay_t<F>,
            std::enable_if_t<!std::is_same_v<D, Delegate> && !std::is_pointer_v<D> &&
                                 std::is_invocable_r_v<R, const D&, Args...>,
                             int> = 0>
  Delegate(F&& callable) {
    Emplace(std::forward<F>(callable));
    mIdentity.origin = DelegateDetail::Origin::Callable;
    mIdentity.key[0] = DelegateDetail::NextCallableId();
  }

  // An object and one of its member functions; the object must outlive the delegate (or be
  // removed first), as with any raw pointer.
  template <class T, class M>
  static Delegate Bind(T* object, M method) {
    Delegate delegate;
    delegate.Emplace([object, method](Args... args) -> R {
      return std::invoke(method, object, std::forward<Args>(args)...);
    });
    delegate.SetMemberIdentity(object, method);
    return delegate;
  }

  // An object held weakly and one of its member functions; calls after the object is gone do
  // nothing.
  template <class T, class M>
  static Delegate Bind(const std::shared_ptr<T>& object, M method) {
    Delegate delegate;
    std::weak_ptr<T> weak = object;
    delegate.Emplace([weak, method](Args... args) -> R {
      if (auto alive = weak.lock()) return std::invoke(method, alive.get(), std::forward<Args>(args)...);
      if constexpr (!std::is_void_v<R>) return R{};
    });
    delegate.SetMemberIdentity(object.get(), method);
    delegate.mWeak = true;
    return delegate;
  }

  // A callable whose identity another system defines (a script function: its state and key).
  template <class F>
  static Delegate Foreign(F&& callable, const void* target, std::uintptr_t key) {
    Delegate delegate;
    delegate.Emplace(std::forward<F>(callable));
    delegate.mIdentity.origin = DelegateDetail::Origin::Foreign;
    delegate.mIdentity.target = target;
    delegate.mIdentity.key[0] = key;
    return delegate;
  }

  Delegate(const Delegate& other) { CopyFrom(other); }
  Delegate(Delegate&& other) noexcept { CopyFrom(other); other.Reset(); }
  Delegate& operator=(const Delegate& other) {
    if (this != &other) {
      Reset();
      CopyFrom(other);
    }
    return *this;
  }
  Delegate& operator=(Delegate&& other) noexcept {
    if (this != &other) {
      Reset();
      CopyFrom(other);
      other.Reset();
    }
    return *this;
  }
  ~Delegate() { Reset(); }

  R operator()(Args... args) const {
    if (mInvoke == nullptr) throw std::bad_function_call();
    return mInvoke(mStorage, std::forward<Args>(args)...);
  }

  explicit operator bool() const noexcept { return mInvoke != nullptr; }
  bool IsEmpty() const noexcept { return mInvoke == nullptr; }
  // The object of a member delegate, or null. Weakly held objects may be gone by now.
  const void* Target() const noexcept { return mIdentity.target; }
  bool IsWeak() const noexcept { return mWeak; }

  // Same function on the same target.
  friend bool operator==(const Delegate& a, const Delegate& b) { return a.mIdentity == b.mIdentity; }
  friend bool operator!=(const Delegate& a, const Delegate& b) { return !(a == b); }

 private:
  template <class F>
  void Emplace(F&& callable) {
    using D = std::decay_t<F>;
    if constexpr (kFitsInline<D>) {
      new (&mStorage) D(std::forward<F>(callable));
      mInvoke = [](const Storage& storage, Args&&... args) -> R {
        return std::invoke(*std::launder(reinterpret_cast<const D*>(&storage)),
                           std::forward<Args>(args)...);
      };
      if constexpr (!std::is_trivially_copyable_v<D> || !std::is_trivially_destructible_v<D>) {
        mManage = [](Op op, Storage* self, const Storage* source) {
          if (op == Op::Copy) {
            new (self) D(*std::launder(reinterpret_cast<const D*>(source)));
          } else {
            std::launder(reinterpret_cast<D*>(self))->~D();
          }
        };
      }
    } else {
      using Shared = std::shared_ptr<const D>;
      new (&mStorage) Shared(std::make_shared<const D>(std::forward<F>(callable)));
      mInvoke = [](const Storage& storage, Args&&... args) -> R {
        return std::invoke(**std::launder(reinterpret_cast<const Shared*>(&storage)),
                           std::forward<Args>(args)...);
      };
      mManage = [](Op op, Storage* self, const Storage* source) {
        if (op == Op::Copy) {
          new (self) Shared(*std::launder(reinterpret_cast<const Shared*>(source)));
        } else {
          std::launder(reinterpret_cast<Shared*>(self))->~Shared();
        }
      };
    }
  }

  template <class T, class M>
  void SetMemberIdentity(T* object, M method) {
    mIdentity.origin = DelegateDetail::Origin::Member;
    mIdentity.target = static_cast<const void*>(object);
    DelegateDetail::StoreMethodKey(mIdentity, method);
  }

  void CopyFrom(const Delegate& other) {
    if (other.mManage != nullptr) {
      other.mManage(Op::Copy, &mStorage, &other.mStorage);
    } else {
      std::memcpy(&mStorage, &other.mStorage, sizeof(Storage));
    }
    mInvoke = other.mInvoke;
    mManage = other.mManage;
    mIdentity = other.mIdentity;
    mWeak = other.mWeak;
  }

  void Reset() noexcept {
    if (mManage != nullptr) mManage(Op::Destroy, &mStorage, nullptr);
    mInvoke = nullptr;
    mManage = nullptr;
    mIdentity = {};
    mWeak = false;
  }

  Storage mStorage{};  // zeroed: a delegate without a callable copies its bytes as they are
  Invoker mInvoke = nullptr;
  Manager mManage = nullptr;
  DelegateDetail::Identity mIdentity;
  bool mWeak = false;
};

}  // namespace Engine
