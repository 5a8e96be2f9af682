#pragma once
// The Lua 5.4 script engine and its binding layer; hosts and Bind functions include this.
//   ScriptDomain         the interpreter: package loading, type and method look-up, calls,
//                        delegate shapes and converters, cross-binding adaptors
//   Bindings             classes (ClassBuilder), enumerations and namespaces that each class's
//                        Bind function declares; ObjectBinding is the root every domain has
//   ScriptObject,        script values and functions held from C++
//   ScriptFunction,
//   ScriptMethod
//   CrossBindingAdaptor, script classes implementing native types
//   AdaptorInstance
//   ScriptCompiler,      Lua source text to a script package, and the package container
//   ScriptPackage
//   ApiListing           bindings as Lua language-server annotations
//   ScriptError          a Lua error in C++, with its traceback
//   Stack, StackGuard    for code written on the raw Lua API
// Headers marked "Internal to engine/script" are not part of it.

#include "engine/script/adaptor_instance.h"
#include "engine/script/api_listing.h"
#include "engine/script/bindings.h"
#include "engine/script/cross_binding_adaptor.h"
#include "engine/script/object_binding.h"
#include "engine/script/script_compiler.h"
#include "engine/script/script_domain.h"
#include "engine/script/script_error.h"
#include "engine/script/script_function.h"
#include "engine/script/script_method.h"
#include "engine/script/script_object.h"
#include "engine/script/script_package.h"
#include "engine/script/stack.h"
#include "engine/script/stack_guard.h"
