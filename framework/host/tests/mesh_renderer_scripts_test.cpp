// Mesh renderers and materials as game scripts use them: the shared material and the renderer's
// own copy, named colour and number properties, and the question whether one exists.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/assets/material.h"
#include "engine/loop/runtime.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "framework/testing/host_domain.h"

namespace {

// Run joins nine values with spaces: two answers of HasProperty, whether both materials are the
// same, the four colour parts, and the glow of the shared and the own material.
const char* const kScript = R"lua(local S = {}
function S.Run(object)
  local renderer = object:GetComponent(Engine.MeshRenderer)
  local shared = renderer.sharedMaterial
  local own = renderer.material
  own:SetColor("_Color", {1, 0.5, 0, 1})
  own:SetFloat("_Glow", own:GetFloat("_Glow") + 1)
  local c = own:GetColor("_Color")
  return table.concat({tostring(shared:HasProperty("_Glow")), tostring(shared:HasProperty("_Nope")),
                       tostring(own == shared), c[1], c[2], c[3], c[4],
                       shared:GetFloat("_Glow"), own:GetFloat("_Glow")}, " ")
end
function S.Reset(object)
  local renderer = object:GetComponent(Engine.MeshRenderer)
  renderer.sharedMaterial = nil
  return tostring(renderer.sharedMaterial)
end
function S.BadColour(object)
  object:GetComponent(Engine.MeshRenderer).material:SetColor("_Color", {1, 0})
end
return S)lua";

TEST(MeshRendererScripts, TheOwnMaterialIsACopyWhosePropertiesTheScriptReadsAndWrites) {
  // Declared before the host and the objects, so it is destroyed after them.
  Engine::Runtime runtime(1);
  Framework::Testing::HostDomain host(kScript);
  auto object = Engine::SceneObject::Create("crop");
  auto renderer = object->AddComponent<Engine::MeshRenderer>();
  auto shared = std::make_shared<Engine::Material>();
  shared->SetFloat("_Glow", 0.5f);
  renderer->SetSharedMaterial(shared);

  // The copy starts with the shared glow of 0.5 and the script adds 1, so the last two values are
  // 0.5 and 1.5. The script wrote the colour part 1 as an integer, but it comes back as a float
  // and prints as 1.0.
  EXPECT_EQ(host.Call<std::string>("Run", object), "true false false 1.0 0.5 0.0 1.0 0.5 1.5");
  EXPECT_FLOAT_EQ(shared->GetFloat("_Glow"), 0.5f);
  // A colour with two of its four parts is refused and not filled up.
  EXPECT_THROW(host.Call("BadColour", object), std::exception);
  EXPECT_EQ(host.Call<std::string>("Reset", object), "nil");
  object->Destroy();
}

}  // namespace
