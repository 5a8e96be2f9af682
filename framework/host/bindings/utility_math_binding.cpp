/*
 * Exposes the math helpers to scripts. Most are bound directly or through small wrappers that turn
 * glm results into Vector3. The Bezier functions accept either numbers or points, so they are raw
 * Lua functions that read the stack themselves and come with hand-built parameter descriptions.
 */
#include <cstdint>
#include <exception>
#include <lua.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/script/function_thunk.h"
#include "engine/script/object_box.h"
#include "framework/host/bindings/binding_list.h"
#include "framework/host/vector3.h"
#include "framework/services/utility_math.h"

namespace Framework::HostBindings {

namespace {

using Math = Utility::Math;

std::vector<std::int32_t> GetRandomSequence(std::int32_t total, std::optional<std::int32_t> min,
                                            std::optional<std::int32_t> max) {
  // With neither bound given, the overload without a range is called, so Math decides the range: 5
  // alone calls GetRandomSequence(5), while 5, nil, 9 calls GetRandomSequence(5, 0, 9).
  if (!min && !max) return Math::GetRandomSequence(total);
  return Math::GetRandomSequence(total, min.value_or(0), max.value_or(0));
}

Vector3 YawToDir(float yaw) {
  return Vector3(Math::YawToDir(yaw));
}

Vector3 ArrayToVector3(const std::vector<double>& arr) {
  return Vector3(Math::ArrayToVector3(std::span<const double>(arr)));
}

// The Bezier curves take numbers or Framework.Vector3 points, like their native overloads.
template <int Points>
bool PushLerp(lua_State* state) {
  // Exceptions are turned into a message on the Lua stack and a false result, so none passes
  // through Lua's own frames.
  try {
    // The points fill slots 1 to Points and t follows: slot 4 for the quadratic curve, slot 5 for
    // the cubic one.
    if (!lua_isnumber(state, Points + 1)) throw std::invalid_argument("t must be a number");
    const auto t = static_cast<float>(lua_tonumber(state, Points + 1));
    // The first argument alone chooses the form. lua_type is strict, so a numeric string in first
    // place is not taken as a number here, while lua_isnumber below accepts such strings for later
    // points.
    if (lua_type(state, 1) == LUA_TNUMBER) {
      float p[Points];
      for (int i = 0; i < Points; ++i) {
        if (!lua_isnumber(state, i + 1)) throw std::invalid_argument("the points must be numbers");
        p[i] = static_cast<float>(lua_tonumber(state, i + 1));
      }
      // Chosen at compile time, because p[3] does not exist when Points is 3.
      if constexpr (Points == 3) {
        lua_pushnumber(state, Math::QuadraticBezierLerp(p[0], p[1], p[2], t));
      } else {
        lua_pushnumber(state, Math::CubicBezierLerp(p[0], p[1], p[2], p[3], t));
      }
      return true;
    }
    // In this form each point has to be a Vector3; numbers and points cannot be mixed after a
    // point came first.
    glm::vec3 p[Points];
    for (int i = 0; i < Points; ++i)
      p[i] = Engine::Script::ObjectBox::Ref<Vector3>(state, i + 1)->ToGlm();
    if constexpr (Points == 3) {
      Engine::Script::Stack<Vector3>::Push(state,
                                           Vector3(Math::QuadraticBezierLerp(p[0], p[1], p[2], t)));
    } else {
      Engine::Script::Stack<Vector3>::Push(
          state, Vector3(Math::CubicBezierLerp(p[0], p[1], p[2], p[3], t)));
    }
    return true;
  } catch (const std::exception& error) {
    lua_pushstring(state, error.what());
    return false;
  }
}

// The error is raised here and not in the catch block, so the exception and PushLerp's locals are
// already destroyed when RaiseError runs. On success the single result is on top of the stack.
template <int Points>
int Lerp(lua_State* state) {
  return PushLerp<Points>(state) ? 1 : Engine::Script::Detail::RaiseError(state);
}

// Serves as the type text for the points and for the result, since a curve over numbers gives a
// number and one over points gives a Vector3.
std::string DescribePoint(const Engine::Script::TypeNaming& naming) {
  return "number|" + naming.Class(Vector3::StaticType());
}

// Appends t to the names given, so callers list just the points: p0, p1, p2 yields four entries.
std::vector<Engine::Script::ParamDoc> PointParams(std::initializer_list<const char*> names) {
  std::vector<Engine::Script::ParamDoc> params;
  for (const char* name : names) params.push_back({name, &DescribePoint});
  params.push_back({"t", &Engine::Script::DescribeType<float>});
  return params;
}

}  // namespace

void BindUtilityMath(Bindings& bindings) {
  bindings.Class<Math>()
      .StaticProperty("fEpsilon", [] { return Math::fEpsilon; })
      .StaticMethod("GetRandomSequence", &GetRandomSequence, {"total", "min", "max"})
      .RawStaticMethod("QuadraticBezierLerp", &Lerp<3>, PointParams({"p0", "p1", "p2"}),
                       &DescribePoint)
      .RawStaticMethod("CubicBezierLerp", &Lerp<4>, PointParams({"p0", "p1", "p2", "p3"}),
                       &DescribePoint)
      .StaticMethod("Clamp", &Math::Clamp, {"value", "min", "max"})
      .StaticMethod("Frac", &Math::Frac, {"value"})
      .StaticMethod("IsPowerOfTwo", &Math::IsPowerOfTwo, {"num"})
      .StaticMethod("YawToDir", &YawToDir, {"yaw"})
      .StaticMethod("ArrayToVector3", &ArrayToVector3, {"arr"});
}

}  // namespace Framework::HostBindings
