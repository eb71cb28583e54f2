// The flash-and-darken effect's defaults and start-up: off where the device
// or its shader cannot run it, otherwise with its own unsaved material.

#include "game/base/presentation/FlashAndDarken.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/io/SystemInfo.h"
#include "engine/media/Material.h"
#include "engine/media/Shader.h"
#include "engine/object/GameObject.h"
#include "testing/RuntimeFixture.h"

namespace game {
namespace {

// Shader registrations and the device's capabilities are static state that outlives a test, so
// both are reset here before the base fixture shuts down; otherwise the last row's values would
// reach the next test.
class FlashAndDarkenTest : public engine::RuntimeTest {
 protected:
  void TearDown() override {
    engine::SystemInfo::ResetForTesting();
    engine::Shader::ResetForTesting();
    RuntimeTest::TearDown();
  }
};

TEST_F(FlashAndDarkenTest, DefaultsAndStartUp) {
  // The first row meets every condition, and each later row takes away exactly one, so a failure
  // names the check that broke.
  const struct {
    const char* name;
    bool imageEffects, renderTextures, shaderKnown, shaderSupported, enabled;
  } cases[] = {
      {"supported", true, true, true, true, true},
      {"no render textures", true, false, true, true, false},
      {"no image effects", false, true, true, true, false},
      {"shader the device cannot run", true, true, true, false, false},
      {"no shader", true, true, false, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Drops the shader registered by the previous row; without this the "no shader" row would
    // still find it.
    engine::Shader::ResetForTesting();
    engine::SystemInfo::SetSupportsImageEffects(c.imageEffects);
    engine::SystemInfo::SetSupportsRenderTextures(c.renderTextures);
    if (c.shaderKnown) engine::Shader::Register(std::string(FlashAndDarken::kShaderName), {}, c.shaderSupported);
    auto* effect = engine::GameObject::Create("camera")->AddComponent<FlashAndDarken>();
    // The defaults are read before the first step, so they come from construction and not from
    // start-up, and they hold in the unsupported rows too.
    EXPECT_FLOAT_EQ(effect->firstColor.r, 0.5f);
    EXPECT_FLOAT_EQ(effect->secondColor.a, 1.0f);
    EXPECT_FLOAT_EQ(effect->firstAmount, 0.2f);
    EXPECT_FLOAT_EQ(effect->secondAmount, 0.2f);
    Step();
    EXPECT_EQ(effect->enabled(), c.enabled);
    // Material and enabled flag must agree: an effect that switched itself off has made no
    // material.
    EXPECT_EQ(effect->material != nullptr, c.enabled);
    if (effect->material) {
      EXPECT_EQ(effect->material->hideFlags(), 52);
    }
  }
}

}  // namespace
}  // namespace game
