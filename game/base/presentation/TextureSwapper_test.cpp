/*
 * Checks the lending and return of a texture on a scene of one swapper and two drawn objects. One
 * test walks the same swapper through its calls in turn, so each expectation builds on the state
 * the calls before it left. Textures are compared by pointer.
 */
#include "game/base/presentation/TextureSwapper.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/media/Material.h"
#include "engine/media/MeshRenderer.h"
#include "engine/media/Shader.h"
#include "engine/media/Texture2D.h"
#include "engine/object/GameObject.h"
#include "testing/RuntimeFixture.h"

namespace game {
namespace {

class TextureSwapperTest : public engine::RuntimeTest {
 protected:
  void TearDown() override {
    // The class-wide instance outlives a test, so it is emptied before the fixture tears the scene
    // down.
    TextureSwapper::instance.Reset();
    RuntimeTest::TearDown();
  }
  static engine::MeshRenderer* Drawn(const char* name, std::shared_ptr<engine::Texture> texture) {
    auto* renderer = engine::GameObject::Create(name)->AddComponent<engine::MeshRenderer>();
    // Each object gets a material of its own; on a shared one, setting the target's texture would
    // change the source's as well.
    auto material = std::make_shared<engine::Material>(engine::Shader::Find("Diffuse"));
    material->SetMainTexture(std::move(texture));
    renderer->SetSharedMaterial(material);
    return renderer;
  }
};

TEST_F(TextureSwapperTest, LendsTheSourceTextureAndGivesTheTargetsOwnBack) {
  auto own = std::make_shared<engine::Texture2D>(4, 4);
  auto lent = std::make_shared<engine::Texture2D>(8, 8);
  auto* swapper = engine::GameObject::Create("swapper")->AddComponent<TextureSwapper>();
  EXPECT_EQ(TextureSwapper::instance.Get(), swapper);
  swapper->target = Drawn("ground", own);
  swapper->source = Drawn("thermal ground", lent);

  swapper->Restore();  // nothing lent yet
  EXPECT_EQ(swapper->target->material()->mainTexture(), own);
  swapper->Apply();
  swapper->Apply();  // the first one's texture stays remembered
  EXPECT_EQ(swapper->target->material()->mainTexture(), lent);
  swapper->Restore();
  EXPECT_EQ(swapper->target->material()->mainTexture(), own);
  // The texture was already given back, so this second call does nothing.
  swapper->Restore();
  EXPECT_EQ(swapper->target->material()->mainTexture(), own);

  swapper->source.Reset();
  swapper->Apply();  // without a source nothing changes
  EXPECT_EQ(swapper->target->material()->mainTexture(), own);
}

}  // namespace
}  // namespace game
