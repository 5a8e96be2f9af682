#pragma once
// Classes registered in the game and SDK modules for the look-up and creation tests:
// "Game.LookupEntry" implements IReference, "Sdk.LookupProbe" is a plain object.

#include "engine/core/object.h"
#include "framework/services/i_reference.h"

namespace LookupFixture {

class GameEntry : public Engine::Object, public Framework::IReference {
  ENGINE_OBJECT(GameEntry)
 public:
  void Clear() override {}
};

class SdkProbe : public Engine::Object {
  ENGINE_OBJECT(SdkProbe)
};

}  // namespace LookupFixture
