#pragma once
// Java answers as the C++ types callers expect. An answer of another kind throws
// AndroidJavaException, as a JNI call made with the wrong return type fails; `what` names the
// call in the message. A null answer, which is also what a simulated method without a script
// answers, reads as the type's zero: false, 0, empty text or a null reference.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/value.h"
#include "engine/platform/android_java_object.h"

namespace Engine {

template <class T>
T JavaValueAs(const Value& value, std::string_view what);

template <>
bool JavaValueAs<bool>(const Value& value, std::string_view what);
template <>
std::int32_t JavaValueAs<std::int32_t>(const Value& value, std::string_view what);
template <>
std::int64_t JavaValueAs<std::int64_t>(const Value& value, std::string_view what);
template <>
float JavaValueAs<float>(const Value& value, std::string_view what);
template <>
double JavaValueAs<double>(const Value& value, std::string_view what);
template <>
std::string JavaValueAs<std::string>(const Value& value, std::string_view what);
template <>
std::shared_ptr<AndroidJavaObject> JavaValueAs<std::shared_ptr<AndroidJavaObject>>(
    const Value& value, std::string_view what);

}  // namespace Engine
