#include <gtest/gtest.h>

#include <memory>

#include "engine/assets/material.h"
#include "engine/loop/runtime.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "game/visual/material_color_modifier.h"
#include "game/visual/material_property_modifier.h"

namespace {

constexpr double kStep = 0.01;

class MaterialModifierTest : public ::testing::Test {
 protected:
  MaterialModifierTest() {
    mShared->SetFloat("_Glow", 0.25f);
    mShared->SetColor("_Color", {1, 1, 1, 1});
    mObject = Engine::SceneObject::Create("crop");
    mRenderer = mObject->AddComponent<Engine::MeshRenderer>();
    mRenderer->SetSharedMaterial(mShared);
    mRuntime.Frame(kStep);
  }
  ~MaterialModifierTest() override { mObject->Destroy(); }

  // Steps frames until `seconds` have passed since now.
  void Run(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kStep + 0.5); ++i) mRuntime.Frame(kStep);
  }

  Engine::Runtime mRuntime{1};
  std::shared_ptr<Engine::Material> mShared = std::make_shared<Engine::Material>();
  std::shared_ptr<Engine::SceneObject> mObject;
  std::shared_ptr<Engine::MeshRenderer> mRenderer;
};

TEST_F(MaterialModifierTest, ANumberPulseSwingsBetweenItsValuesOverLegsUntilReset) {
  auto modifier = mObject->AddComponent<Game::MaterialPropertyModifier>();
  Game::PropertyEaseData data;
  data.PropertyName = "_Glow";
  data.StartValue = 0;
  data.EndValue = 1;
  data.Duration = 0.5f;
  modifier->EaseProperty(&data);
  const auto glow = [&] { return mRenderer->GetMaterial()->GetFloat("_Glow"); };
  // At each quarter second: half way out, about the end, half way back, about the start; and
  // the same again on the next two legs.
  const float expected[] = {0.5f, 1.0f, 0.5f, 0.0f, 0.5f, 1.0f};
  for (const float value : expected) {
    Run(0.25);
    EXPECT_NEAR(glow(), value, 0.03f);
  }
  EXPECT_FLOAT_EQ(mShared->GetFloat("_Glow"), 0.25f);  // the asset is left alone

  // Half way through a reversed leg, a reset puts the shared material back; the next pulse
  // starts with the forward leg.
  Run(0.5);
  modifier->ResetSharedMaterial();
  EXPECT_EQ(mRenderer->GetSharedMaterial(), mShared);
  EXPECT_FALSE(modifier->IsEasing());
  data.StartValue = 2;
  data.EndValue = 4;
  modifier->EaseProperty(&data);
  Run(0.1);
  EXPECT_NEAR(glow(), 2.4f, 0.05f);
}

TEST_F(MaterialModifierTest, ANumberPulseNeedsAPropertyOfTheSharedMaterial) {
  auto modifier = mObject->AddComponent<Game::MaterialPropertyModifier>();
  Game::PropertyEaseData data;
  data.PropertyName = "_Missing";
  data.EndValue = 1;
  data.Duration = 0.5f;
  modifier->EaseProperty(&data);
  modifier->EaseProperty(nullptr);
  EXPECT_FALSE(modifier->IsEasing());
  Run(0.25);
  EXPECT_FALSE(mRenderer->HasOwnMaterial());
}

TEST_F(MaterialModifierTest, AColourPulseRunsOnTheTargetMaterialAndIgnoresASecondStart) {
  auto modifier = mObject->AddComponent<Game::MaterialColorModifier>();
  auto target = std::make_shared<Engine::Material>();
  target->SetColor("_Tint", {0, 0, 0, 1});
  modifier->EaseColor(target, "_Missing", 0.5f, {1, 1, 1, 1});
  EXPECT_FALSE(modifier->IsEasing());

  modifier->EaseColor(target, "_Tint", 0.5f, {1, 0.5f, 0, 1});
  modifier->EaseColor(target, "_Tint", 2.0f, {0, 0, 1, 1});  // changes nothing
  const auto tint = [&] { return mRenderer->GetMaterial()->GetColor("_Tint"); };
  Run(0.25);
  EXPECT_NEAR(tint().r, 0.5f, 0.03f);
  EXPECT_NEAR(tint().g, 0.25f, 0.03f);
  EXPECT_NEAR(tint().b, 0.0f, 0.03f);
  Run(0.5);  // a quarter second into the leg back
  EXPECT_NEAR(tint().r, 0.5f, 0.03f);
  EXPECT_EQ(target->GetColor("_Tint"), glm::vec4(0, 0, 0, 1));

  modifier->ResetSharedMaterial();
  EXPECT_EQ(mRenderer->GetSharedMaterial(), mShared);
  modifier->EaseColor(target, "_Tint", 1.0f, {0, 0, 1, 1});
  Run(0.5);
  EXPECT_NEAR(tint().r, 0.0f, 0.03f);
  EXPECT_NEAR(tint().b, 0.5f, 0.03f);
}

}  // namespace
