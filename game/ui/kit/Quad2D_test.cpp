#include "game/ui/kit/Quad2D.h"

#include <gtest/gtest.h>

#include "engine/media/Texture2D.h"
#include "game/ui/kit/KitTestFixture_test.h"
#include "game/ui/kit/PrefabBuilder.h"

namespace game {
namespace {

using testing::KitTest;

class Quad2DTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    MakeRoot();
    KitMaterials::RegisterDefaults();
  }
  Quad2D* MakeQuad(float alpha = 1.0f, engine::Vector2 size = {2.0f, 4.0f}) {
    engine::GameObject* holder = engine::GameObject::Create("Holder");
    holder->SetActive(false);
    PrefabBuilder b("Q", holder->transform());
    Quad2D* quad = b.Quad("Image", b.root()->transform(), {1.0f, 1.0f});
    quad->alpha = alpha;
    quad->transform()->SetLocalScale(engine::Vector3::one);
    if (size.x != 1.0f || size.y != 1.0f) {
      auto mesh = std::make_shared<engine::Mesh>();
      mesh->SetVertices({{0, 0, 0}, {size.x, 0, 0}, {0, -size.y, 0}, {size.x, -size.y, 0}});
      mesh->SetTriangles({0, 1, 2, 3, 2, 1});
      quad->GetComponent<engine::MeshFilter>()->SetSharedMesh(mesh);
    }
    holder->SetActive(true);
    return quad;
  }
};

TEST_F(Quad2DTest, DrawsWithTheSharedMaterialUntilItMustLookDifferent) {
  Quad2D* quad = MakeQuad();
  EXPECT_EQ(quad->GetRenderer()->sharedMaterial(), VeskerUI::GetSharedMaterial());
  EXPECT_FALSE(quad->HasMaterialCopy());
  quad->SetColor(1, 0, 0, 1);
  EXPECT_TRUE(quad->HasMaterialCopy());
  EXPECT_NE(quad->GetRenderer()->sharedMaterial(), VeskerUI::GetSharedMaterial());
  quad->ResetColor();
  EXPECT_FALSE(quad->HasMaterialCopy());
  EXPECT_EQ(quad->GetRenderer()->sharedMaterial(), VeskerUI::GetSharedMaterial());
  // SetAlpha leaves the configured alpha alone: a reset still goes back.
  quad->SetAlpha(0.3f);
  quad->ResetColor();
  EXPECT_FALSE(quad->HasMaterialCopy());
}

TEST_F(Quad2DTest, AConfiguredAlphaKeepsItsCopy) {
  Quad2D* quad = MakeQuad(0.5f);
  ASSERT_TRUE(quad->HasMaterialCopy());
  EXPECT_FLOAT_EQ(quad->GetColor().a, 0.5f);
  quad->SetColor(1, 0, 0, 1);
  quad->SetOverlayColor(0.2f, 0.2f, 0.2f, 1);
  quad->ResetColor();
  ASSERT_TRUE(quad->HasMaterialCopy());
  EXPECT_EQ(quad->GetColor(), (engine::Color{1, 1, 1, 0.5f}));
  EXPECT_EQ(quad->GetRenderer()->sharedMaterial()->GetColor(std::string(Quad2D::kOverlayColorProperty)),
            (engine::Color{0, 0, 0, 0}));
}

TEST_F(Quad2DTest, TheUnavailableLookComesAndGoes) {
  Quad2D* plain = MakeQuad();
  plain->ShowUnavailable();
  plain->ShowUnavailable();
  EXPECT_EQ(plain->GetRenderer()->sharedMaterial()->shader(), VeskerUI::GetUnavailableShader());
  plain->ShowAvailable();
  EXPECT_FALSE(plain->IsUnavailable());
  EXPECT_FALSE(plain->HasMaterialCopy());

  Quad2D* textured = MakeQuad();
  auto texture = std::make_shared<engine::Texture2D>(4, 4);
  textured->SetTexture(texture);
  textured->ShowUnavailable();
  textured->ShowAvailable();
  ASSERT_TRUE(textured->HasMaterialCopy());  // the copy holds the texture
  EXPECT_EQ(textured->GetRenderer()->sharedMaterial()->mainTexture(), texture);
  EXPECT_EQ(textured->GetRenderer()->sharedMaterial()->shader(), VeskerUI::GetQuadShader());
}

TEST_F(Quad2DTest, SizesByTheMesh) {
  Quad2D* quad = MakeQuad();
  quad->SetSize(50, 20);
  EXPECT_EQ(quad->GetLocalScale(), (engine::Vector3{25, 5, 1}));
  EXPECT_EQ(quad->GetSize(), (engine::Vector2{50, 20}));

  Quad2D* flat = MakeQuad(1.0f, {0.0f, 4.0f});
  flat->SetSize(50, 20);
  EXPECT_EQ(flat->GetLocalScale(), engine::Vector3::one);
}

}  // namespace
}  // namespace game
