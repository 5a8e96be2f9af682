#pragma once
// What a module registers (types, field sets, asset kinds, binding lists) runs from the module's
// RegisterTypes(), never from static initialisers, so that modules can be static libraries: the
// linker keeps an object file of a static library only when something refers to it.
//
// Each ENGINE_REGISTER, ENGINE_FIELDS and ENGINE_REGISTRATION defines one specialisation of
// Registration, keyed by its kind and the text of its first argument. The build writes each
// module's RegisterTypes() from those lines of its sources (cmake/RegisterTypes.cmake), so a
// class added to a module is registered with nothing else to edit. The generated function first
// calls RegisterTypes() of the modules the module depends on, runs once however often it is
// called, and each layer's list (Engine::RegisterTypes(), Framework::..., Game::...) calls those
// of all its modules. Programs call the layers they link before reading any scene, template or
// record; test and fuzz programs get a generated start-up that does it for them.
//
// The macros are used at global scope, each with its first argument spelled once per program.

#include <algorithm>
#include <cstddef>

namespace Engine {

template <std::size_t N>
struct RegistrationKey {
  // Not explicit: keys are written as string literals.
  constexpr RegistrationKey(const char (&text)[N]) { std::copy_n(text, N, mText); }
  char mText[N];
};

// Defined by the macros only; the generated lists declare each specialisation they call.
template <RegistrationKey Key>
void Registration();

}  // namespace Engine

// A registration other than a type or a field set (an asset kind, a module's binding list):
//
//   ENGINE_REGISTRATION(AudioClipKind) { Engine::AssetKinds::Register("audio", &Decode); }
#define ENGINE_REGISTRATION(Name) template <> void Engine::Registration<"registration:" #Name>()
