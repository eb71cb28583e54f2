// The renderer tint: on once however often it is asked, off gives the
// renderers their shared materials back, and a destroyed renderer is
// passed over.

#include <gtest/gtest.h>

#include "engine/media/Material.h"
#include "engine/media/MeshRenderer.h"
#include "engine/object/GameObject.h"
#include "game/base/presentation/RendererTint.h"
#include "game/data/RendererTintGroup.h"
#include "testing/RuntimeFixture.h"

namespace game {
namespace {

class RendererTintTest : public engine::RuntimeTest {
 protected:
  // Each renderer gets a material of its own, so tinting or restoring one cannot show up on
  // another. The shader is null, which is enough for colours and identity checks.
  engine::MeshRenderer* Renderer(const std::string& name) {
    auto* renderer = engine::GameObject::Create(name)->AddComponent<engine::MeshRenderer>();
    auto material = std::make_shared<engine::Material>(std::shared_ptr<engine::Shader>());
    material->SetName(name);
    renderer->SetSharedMaterial(material);
    return renderer;
  }
};

TEST_F(RendererTintTest, TintsOnceAndRestoresTheSharedMaterials) {
  engine::MeshRenderer* a = Renderer("a");
  engine::MeshRenderer* b = Renderer("b");
  // Taken before the tint, because afterwards sharedMaterial() returns the instance.
  const auto sharedA = a->sharedMaterial();
  auto* tint = engine::GameObject::Create("model")->AddComponent<RendererTint>();
  tint->Renderers = {a, b};
  tint->SetTinted(true, false);
  ASSERT_TRUE(tint->IsTinted);
  ASSERT_TRUE(tint->TintMaterials[0]);
  EXPECT_NE(a->sharedMaterial(), sharedA) << "an instance material";
  EXPECT_EQ(a->sharedMaterial()->color(), tint->TintColour);
  const auto first = tint->TintMaterials[0];
  // The flag already matches, so the call returns at once. If it went on, it would save the
  // instance as the shared material and the restore below would fail.
  tint->SetTinted(true, false);
  EXPECT_EQ(tint->TintMaterials[0], first) << "the second call changes nothing";

  tint->SetTinted(false, false);
  EXPECT_FALSE(tint->IsTinted);
  EXPECT_EQ(a->sharedMaterial(), sharedA);
  EXPECT_FALSE(tint->TintMaterials[0]);
}

TEST_F(RendererTintTest, DestroyedRenderersArePassedOver) {
  engine::MeshRenderer* a = Renderer("a");
  engine::MeshRenderer* b = Renderer("b");
  auto* tint = engine::GameObject::Create("model")->AddComponent<RendererTint>();
  tint->Renderers = {a, b};
  // The list keeps both entries, the first now reading as null, so index 1 still belongs to b.
  engine::Object::DestroyImmediate(a->gameObject());
  tint->SetTinted(true, false);
  EXPECT_TRUE(tint->IsTinted);
  EXPECT_TRUE(tint->TintMaterials[1]);

  // The second renderer is still tinted here, so the group's colour is checked on whatever
  // material it holds after the call.
  auto* group = engine::GameObject::Create("group")->AddComponent<RendererTintGroup>();
  group->Renderers = {b};
  group->SetColor(0.1f, 0.2f, 0.3f, 0.4f);
  EXPECT_EQ(b->sharedMaterial()->GetColor(RendererTintGroup::kColorProperty), engine::Color(0.1f, 0.2f, 0.3f, 0.4f));
}

}  // namespace
}  // namespace game
