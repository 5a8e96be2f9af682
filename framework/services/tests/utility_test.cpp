/*
 * Exercises class look-up by name and object creation through Utility, using classes registered
 * under the Framework, Game and Sdk namespaces. A sink attached to the console for the length of
 * each test collects the logged lines, which separates failures that report an error from misses
 * that stay silent. The creation helpers differ in reach: the plain one needs a module name for a
 * game class, while the derived one searches further and then checks the base.
 */
#include "framework/services/utility.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/console.h"
#include "framework/services/base_event.h"
#include "framework/services/weight_random.h"
#include "lookup_probes.h"

using Framework::IReference;
using Framework::Utility;
using Framework::WeightRandom;
using LookupFixture::GameEntry;

namespace {

class UtilityTest : public ::testing::Test {
 protected:
  void SetUp() override { Engine::Console::AddSink(mLines); }
  void TearDown() override { Engine::Console::RemoveSink(mLines); }

  std::shared_ptr<Engine::CaptureSink> mLines = std::make_shared<Engine::CaptureSink>();
};

}  // namespace

TEST_F(UtilityTest, GameClassesAreLookedUpUnderTheGameNamespace) {
  // The short form is completed with the game namespace, so "LookupEntry" and "Game.LookupEntry"
  // must give the same type object, compared here by address.
  EXPECT_EQ(Utility::GetTypeInGameAssembly("LookupEntry"), &GameEntry::StaticType());
  EXPECT_EQ(Utility::GetTypeInGameAssemblyByFullName("Game.LookupEntry"), &GameEntry::StaticType());
  EXPECT_EQ(Utility::GetTypeInGameAssembly(""), nullptr);
  EXPECT_EQ(Utility::GetTypeInGameAssemblyByFullName(""), nullptr);
  EXPECT_EQ(Utility::GetTypeInGameAssembly("Missing"), nullptr);
}

TEST_F(UtilityTest, CreateInstanceMakesAFreshObjectOfAResolvedClass) {
  auto first = Utility::CreateInstance("Framework.WeightRandom");
  auto second = Utility::CreateInstance(WeightRandom::StaticType());
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(&first->GetType(), &WeightRandom::StaticType());
  EXPECT_NE(first, second);

  // A name without a module is sought only among framework and engine classes, so the game class
  // is missed until ", Game" selects its module.
  EXPECT_EQ(Utility::CreateInstance("Game.LookupEntry"), nullptr) << "not a framework class";
  auto qualified = Utility::CreateInstance("Game.LookupEntry, Game");
  ASSERT_NE(qualified, nullptr);
  EXPECT_EQ(&qualified->GetType(), &GameEntry::StaticType());
  EXPECT_EQ(Utility::CreateInstance("Framework.Missing"), nullptr);
}

TEST_F(UtilityTest, AClassWithoutAParameterlessConstructorGivesNullAndAnError) {
  // The class itself is found; what fails is constructing it, and that is reported as null plus a
  // logged line, not as an exception.
  EXPECT_EQ(Utility::CreateInstance("Framework.BaseEvent"), nullptr);
  EXPECT_TRUE(mLines->Contains("Framework.BaseEvent")) << "the error names the class";
}

TEST_F(UtilityTest, CreateDerivedInstanceChecksTheBaseAndSearchesEveryModule) {
  // The same bare name gives null from CreateInstance, but here the search goes on to the other
  // loaded modules.
  auto entry = Utility::CreateDerivedInstance<IReference>("Game.LookupEntry");
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(&entry->GetType(), &GameEntry::StaticType());

  std::shared_ptr<WeightRandom> picker =
      Utility::CreateDerivedInstance<WeightRandom>(WeightRandom::StaticType());
  EXPECT_NE(picker, nullptr);
  EXPECT_NE(Utility::CreateDerivedInstance<Engine::Object>("Sdk.LookupProbe"), nullptr);

  EXPECT_EQ(Utility::CreateDerivedInstance<IReference>("Sdk.LookupProbe"), nullptr);
  EXPECT_TRUE(mLines->Contains("Class Sdk.LookupProbe not derived from Framework.IReference"));

  // Drops the line logged by the failed base check above; otherwise the emptiness check below
  // would see it.
  mLines->Clear();
  EXPECT_EQ(Utility::CreateDerivedInstance<IReference>(""), nullptr);
  EXPECT_EQ(Utility::CreateDerivedInstance<IReference>("Game.Missing"), nullptr);
  EXPECT_TRUE(mLines->Lines().empty()) << "a name that is not there is an ordinary miss";
}
