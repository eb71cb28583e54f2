// The single-pass colour effects: their pass of the shared shader, their
// switch-off where they cannot run, and their material given back when
// switched off and made again when they draw.

#include "game/base/presentation/ColorEffects.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/io/SystemInfo.h"
#include "engine/media/Graphics.h"
#include "engine/media/Material.h"
#include "engine/media/RenderTexture.h"
#include "engine/media/Shader.h"
#include "engine/object/GameObject.h"
#include "game/core/MobileBloom.h"
#include "testing/RuntimeFixture.h"

namespace game {
namespace {

// Runs the effects in a runtime where image effects and render textures are reported as supported.
// SetUp sets both again for every test, since a test may turn one of them off. Step lets the
// components start, and the recorded blits show which pass was drawn.
class ColorEffectsTest : public engine::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    engine::SystemInfo::SetSupportsImageEffects(true);
    engine::SystemInfo::SetSupportsRenderTextures(true);
  }
  void TearDown() override {
    RuntimeTest::TearDown();
  }
};

TEST_F(ColorEffectsTest, EachDrawsItsPassOfTheSharedShaderAndRemakesItsMaterialAfterASwitchOff) {
  MobileBloom::RegisterShader();
  auto* gradient = engine::GameObject::Create("camera")->AddComponent<ColorGradient>();
  auto* thermal = engine::GameObject::Create("camera2")->AddComponent<ThermalViewEffect>();
  // The shader has to be registered before this step, because the effects look it up when they
  // start.
  Step();
  ASSERT_TRUE(gradient->material);
  EXPECT_EQ(gradient->shader, thermal->shader);
  engine::RenderTexture source(32, 32, 0);
  engine::RenderTexture destination(32, 32, 0);
  gradient->OnRenderImage(&source, &destination);
  EXPECT_EQ(engine::Graphics::blits().back().pass, 4);
  thermal->OnRenderImage(&source, &destination);
  EXPECT_EQ(engine::Graphics::blits().back().pass, 7);

  // Switching off must drop the material at once; the next draw, and not Enable, is what is
  // expected to bring it back with the same pass.
  gradient->Disable();
  EXPECT_FALSE(gradient->material);
  gradient->Enable();
  gradient->OnRenderImage(&source, &destination);
  EXPECT_TRUE(gradient->material);
  EXPECT_EQ(engine::Graphics::blits().back().pass, 4);
}

TEST_F(ColorEffectsTest, WithoutTheSharedShaderOrImageEffectsTheyAreOff) {
  // The first effect starts before the shader is registered, so the lookup fails. Registering it
  // afterwards leaves the missing image effects as the only reason for the second one to switch
  // off.
  auto* noShader = engine::GameObject::Create("camera")->AddComponent<ColorGradient>();
  Step();
  EXPECT_FALSE(noShader->enabled());
  MobileBloom::RegisterShader();
  engine::SystemInfo::SetSupportsImageEffects(false);
  auto* unsupported = engine::GameObject::Create("camera2")->AddComponent<ThermalViewEffect>();
  Step();
  EXPECT_FALSE(unsupported->enabled());
  EXPECT_FALSE(unsupported->material);
}

}  // namespace
}  // namespace game
