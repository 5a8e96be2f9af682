/*
 * Checks three ways in which TypeLookup turns a class name into type information. FindGameType
 * settles on the first module that yields a match, Resolve takes a plain name or one qualified by
 * its module, and ResolveAnywhere searches more widely. The chosen game module is state inside the
 * lookup, so each test builds its own.
 */
#include "framework/services/type_lookup.h"

#include <gtest/gtest.h>

#include <string_view>

#include "framework/services/random.h"
#include "lookup_probes.h"

using Engine::ModuleId;
using Framework::TypeLookup;
using LookupFixture::GameEntry;
using LookupFixture::SdkProbe;

TEST(TypeLookup, TheFirstModuleHoldingAGameClassIsTheOnlyOneSearchedAfterwards) {
  TypeLookup lookup;
  EXPECT_EQ(lookup.FindGameType("Game.Missing"), nullptr);
  EXPECT_FALSE(lookup.GameModule()) << "a miss sets nothing";

  EXPECT_EQ(lookup.FindGameType("Game.LookupEntry"), &GameEntry::StaticType());
  EXPECT_EQ(lookup.GameModule(), ModuleId::Game);
  // Both classes are registered, but the search is now confined to the Game module.
  EXPECT_EQ(lookup.FindGameType("Sdk.LookupProbe"), nullptr);
  EXPECT_EQ(lookup.FindGameType("Framework.Random"), nullptr);
  EXPECT_EQ(lookup.FindGameType("Game.LookupEntry"), &GameEntry::StaticType());
}

TEST(TypeLookup, AnEarlierModuleFoundFirstStaysTheGameModule) {
  TypeLookup lookup;
  EXPECT_EQ(lookup.FindGameType("Sdk.LookupProbe"), &SdkProbe::StaticType());
  EXPECT_EQ(lookup.GameModule(), ModuleId::Sdk);
  // The class exists in Game, yet the earlier hit has fixed the search on Sdk.
  EXPECT_EQ(lookup.FindGameType("Game.LookupEntry"), nullptr);
}

// Spaces around the parts and trailing fields such as a version are ignored. A plain game class
// name is not found, and neither is one with a wrong, unknown or empty module.
TEST(TypeLookup, ResolvesFrameworkAndEngineClassesOrAClassQualifiedByItsModule) {
  const struct {
    std::string_view name;
    const Engine::TypeInfo* expected;
  } cases[] = {
      {"Framework.Random", &Framework::Random::StaticType()},
      {"Engine.Object", &Engine::Object::StaticType()},
      {"Game.LookupEntry", nullptr},
      {"Game.LookupEntry, Game", &GameEntry::StaticType()},
      {" Game.LookupEntry ,  Game , Version=1.0", &GameEntry::StaticType()},
      {"Game.LookupEntry, Sdk", nullptr},
      {"Game.LookupEntry, Nowhere", nullptr},
      {"Game.LookupEntry,", nullptr},
      {"Random", nullptr},
      {"", nullptr},
  };
  TypeLookup lookup;
  for (const auto& c : cases) {
    EXPECT_EQ(lookup.Resolve(c.name), c.expected) << "'" << c.name << "'";
  }
}

TEST(TypeLookup, ResolvingAnywhereFallsBackToEveryModule) {
  TypeLookup lookup;
  EXPECT_EQ(lookup.ResolveAnywhere("Framework.Random"), &Framework::Random::StaticType());
  EXPECT_EQ(lookup.ResolveAnywhere("Game.LookupEntry"), &GameEntry::StaticType());
  EXPECT_EQ(lookup.ResolveAnywhere("Sdk.LookupProbe"), &SdkProbe::StaticType());
  EXPECT_EQ(lookup.ResolveAnywhere("Game.Missing"), nullptr);
  EXPECT_FALSE(lookup.GameModule()) << "creation look-ups do not pick the game module";
}
