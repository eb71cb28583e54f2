/*
 * Checks the surface's height against the camera's, and the texture exchange between the two drawn
 * children, on a set assembled from engine objects as the main scene does it. The fixture builds
 * the set and steps the runtime once, so the tests start with the child references filled; after
 * that they either move the camera and step, or call the exchange directly and read the target's
 * texture back.
 */
#include "game/scene/SceneSurfaceSet.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/media/Camera.h"
#include "engine/media/Material.h"
#include "engine/media/MeshRenderer.h"
#include "engine/media/Shader.h"
#include "engine/media/Texture2D.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "testing/RuntimeFixture.h"

namespace game {
namespace {

class SceneSurfaceSetTest : public engine::RuntimeTest {
 protected:
  void TearDown() override {
    // Current is a static and outlives a test, so it is emptied here to keep one test's set from
    // reaching the next.
    SceneSurfaceSet::Current.Reset();
    RuntimeTest::TearDown();
  }
  // The set with its three children; the texture pair drawn with `own` on
  // the target and `lent` on the source.
  SceneSurfaceSet* Build(std::shared_ptr<engine::Texture> own, std::shared_ptr<engine::Texture> lent) {
    engine::GameObject* root = engine::GameObject::Create("surfaces");
    engine::GameObject::Create(std::string(SceneSurfaceSet::kSurfaceName), root->transform());
    Drawn(SceneSurfaceSet::kTextureSourceName, root, std::move(lent));
    Drawn(SceneSurfaceSet::kTextureTargetName, root, std::move(own));
    // Added after the children, because Init searches for them once, at Start, and does not look
    // again.
    auto* set = root->AddComponent<SceneSurfaceSet>();
    Step();
    return set;
  }
  static void Drawn(std::string_view name, engine::GameObject* parent, std::shared_ptr<engine::Texture> texture) {
    auto* renderer =
        engine::GameObject::Create(std::string(name), parent->transform())->AddComponent<engine::MeshRenderer>();
    // Each child gets a material of its own; with a shared one, setting the target's texture would
    // change the source's too.
    auto material = std::make_shared<engine::Material>(engine::Shader::Find("Diffuse"));
    material->SetMainTexture(std::move(texture));
    renderer->SetSharedMaterial(material);
  }
  static std::shared_ptr<engine::Texture> TargetTexture(SceneSurfaceSet& set) {
    return set.textureTarget->gameObject()->GetComponent<engine::Renderer>()->material()->mainTexture();
  }
};

TEST_F(SceneSurfaceSetTest, TheSurfaceSinksWithTheCameraHeightDownToItsFloor) {
  engine::GameObject* cameraObject = engine::GameObject::Create("camera");
  cameraObject->SetTag("MainCamera");
  cameraObject->AddComponent<engine::Camera>();
  SceneSurfaceSet* set = Build(nullptr, nullptr);
  EXPECT_EQ(SceneSurfaceSet::Current.Get(), set);
  ASSERT_TRUE(set->surface);

  struct Case {
    float camera;
    float surface;
  };
  // The cases stand just below the threshold, on it, where the formula also gives (20 - 20) / 500
  // = 0, on the slope, and past the floor, where -0.04 is held at -0.03.
  for (const Case c : {Case{19.99f, 0.0f}, Case{20.0f, 0.0f}, Case{25.0f, -0.01f}, Case{40.0f, -0.03f}}) {
    // The camera's x and z are not zero, so the checks below show that the surface follows the
    // height alone.
    cameraObject->transform()->SetPosition({3.0f, c.camera, 4.0f});
    Step();
    const engine::Vector3 p = set->surface->position();
    EXPECT_NEAR(p.y, c.surface, 1e-6f) << c.camera;
    EXPECT_EQ(p.x, 0.0f);
    EXPECT_EQ(p.z, 0.0f);
  }
  // An unchanged camera height does not move the surface again.
  set->surface->SetPosition({1.0f, 1.0f, 1.0f});
  // The last height is still 40, so the step returns early; a move would have put the surface back
  // at -0.03.
  Step();
  EXPECT_EQ(set->surface->position().y, 1.0f);
}

TEST_F(SceneSurfaceSetTest, TheTargetBorrowsTheSourceTextureAndGetsItsOwnBack) {
  auto own = std::make_shared<engine::Texture2D>(4, 4);
  auto lent = std::make_shared<engine::Texture2D>(8, 8);
  SceneSurfaceSet* set = Build(own, lent);

  set->RestoreTexture();  // nothing borrowed
  EXPECT_EQ(TargetTexture(*set), own);
  set->BorrowTexture();
  EXPECT_EQ(TargetTexture(*set), lent);
  set->RestoreTexture();
  EXPECT_EQ(TargetTexture(*set), own);
  set->RestoreTexture();
  EXPECT_EQ(TargetTexture(*set), own) << "a second restore has nothing kept";

  // A second borrow keeps what the target shows then: the borrowed texture.
  set->BorrowTexture();
  set->BorrowTexture();
  set->RestoreTexture();
  EXPECT_EQ(TargetTexture(*set), lent);

  // Without a source nothing is exchanged, and nothing kept.
  set->RestoreTexture();
  // The immediate form empties the set's reference at once, so the borrow finds no source renderer
  // and returns before it reads the target's texture.
  engine::Object::DestroyImmediate(set->textureSource->gameObject());
  set->BorrowTexture();
  EXPECT_EQ(set->savedTexture, nullptr);
}

}  // namespace
}  // namespace game
