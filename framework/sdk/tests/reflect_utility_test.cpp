// Creation of agents by class name.

#include "framework/sdk/reflect_utility.h"

#include <gtest/gtest.h>

#include "framework/sdk/ad_agent_iron_source.h"
#include "framework/sdk/analytics_agent.h"
#include "sdk_test_support.h"

namespace {

using Framework::Sdk::AdAgent;
using Framework::Sdk::ReflectUtility;

class ReflectUtilityTest : public ::testing::Test, protected SdkTest::SdkFixture {};

TEST_F(ReflectUtilityTest, AnAgentOfTheSdkModuleIsCreated) {
  auto agent = ReflectUtility::CreateDerivedInstance<AdAgent>("Framework.Sdk.AdAgentIronSource");
  // The cast gives null both for a missing agent and for one of another class, so this one check
  // covers creation and type.
  EXPECT_NE(std::dynamic_pointer_cast<Framework::Sdk::AdAgentIronSource>(agent), nullptr);
}

// The class is registered under this name in the Game module by the test support code. `assembly`
// is an output: it holds Game after the hit, and the failed lookup that follows must reset it
// rather than leave the old value.
TEST_F(ReflectUtilityTest, AGameSideAgentIsFoundByTheModuleSearch) {
  std::optional<Engine::ModuleId> assembly;
  EXPECT_EQ(ReflectUtility::GetTypeInAssembies("Game.ScriptedAdAgent", assembly),
            &SdkTest::ScriptedAdAgent::StaticType());
  EXPECT_EQ(assembly, Engine::ModuleId::Game);
  EXPECT_NE(ReflectUtility::CreateDerivedInstance<AdAgent>("Game.ScriptedAdAgent"), nullptr);
  EXPECT_EQ(ReflectUtility::GetTypeInAssembies("Game.Missing", assembly), nullptr);
  EXPECT_FALSE(assembly);
}

// Four different failures, each with its own line: an empty name, an unknown class, a known class
// with the wrong base, and AdAgent itself, which is found but cannot be instantiated.
TEST_F(ReflectUtilityTest, EveryFailureWritesItsLineAndGivesNothing) {
  EXPECT_EQ(ReflectUtility::CreateDerivedInstance<AdAgent>(""), nullptr);
  EXPECT_TRUE(Logged("Null derivedClassName"));
  EXPECT_EQ(ReflectUtility::CreateDerivedInstance<AdAgent>("Framework.Sdk.Nothing"), nullptr);
  EXPECT_TRUE(Logged("Class Framework.Sdk.Nothing not exist"));
  EXPECT_EQ(ReflectUtility::CreateDerivedInstance<AdAgent>("Framework.Sdk.AnalyticsAgentBy"),
            nullptr);
  EXPECT_TRUE(
      Logged("Class Framework.Sdk.AnalyticsAgentBy not derived from Framework.Sdk.AdAgent"));
  EXPECT_EQ(ReflectUtility::CreateDerivedInstance<AdAgent>("Framework.Sdk.AdAgent"), nullptr);
  EXPECT_TRUE(Logged("cannot be created without arguments"));
}

}  // namespace
