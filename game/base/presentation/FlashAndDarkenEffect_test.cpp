// The flash-and-darken effect's defaults and start-up: off where the device
// or its shader cannot run it, otherwise with its own unsaved material.

#include "game/base/presentation/FlashAndDarkenEffect.h"

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/SystemInfo.h"
#include "engine/media/Graphics.h"
#include "engine/media/Material.h"
#include "engine/media/RenderTexture.h"
#include "engine/media/Shader.h"
#include "engine/object/GameObject.h"
#include "testing/RuntimeFixture.h"

namespace game {
namespace {

class FlashAndDarkenEffectTest : public engine::RuntimeTest, public ::testing::WithParamInterface<size_t> {};

// Each device on a runtime of its own: no shader an earlier case registered
// is found.
using FlashAndDarkenStartTest = FlashAndDarkenEffectTest;
constexpr size_t kStartCases = 5;

TEST_P(FlashAndDarkenStartTest, DefaultsAndStartUp) {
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
  static_assert(std::size(cases) == kStartCases);
  const auto& c = cases[GetParam()];
  SCOPED_TRACE(c.name);
  engine::SystemInfo::SetSupportsImageEffects(c.imageEffects);
  engine::SystemInfo::SetSupportsRenderTextures(c.renderTextures);
  if (c.shaderKnown) engine::Shader::Register(std::string(FlashAndDarkenEffect::kShaderName), {}, c.shaderSupported);
  auto* effect = engine::GameObject::Create("camera")->AddComponent<FlashAndDarkenEffect>();
  EXPECT_FLOAT_EQ(effect->firstColor.r, 0.5f);
  EXPECT_FLOAT_EQ(effect->secondColor.a, 1.0f);
  EXPECT_FLOAT_EQ(effect->firstAmount, 0.2f);
  EXPECT_FLOAT_EQ(effect->secondAmount, 0.2f);
  Step();
  EXPECT_EQ(effect->enabled(), c.enabled);
  EXPECT_EQ(effect->material != nullptr, c.enabled);
  if (effect->material) {
    EXPECT_EQ(effect->material->hideFlags(), 52);
  }
}

INSTANTIATE_TEST_SUITE_P(Devices, FlashAndDarkenStartTest, ::testing::Range(size_t{0}, kStartCases));

// Frames of 0.1 s drawn through the effect; the colour each frame set.
std::vector<engine::Color> Draw(const std::function<void()>& step, FlashAndDarkenEffect& effect, int frames,
                                std::string_view property) {
  engine::RenderTexture source(64, 64, 0);
  engine::RenderTexture destination(64, 64, 0);
  std::vector<engine::Color> colors;
  for (int i = 0; i < frames && effect.enabled(); ++i) {
    step();
    effect.OnRenderImage(&source, &destination);
    colors.push_back(effect.material->GetColor(std::string(property)));
  }
  return colors;
}

TEST_F(FlashAndDarkenEffectTest, AFlashRisesFromBlackAndADarkeningFromWhiteThenEachSwitchesItselfOff) {
  engine::SystemInfo::SetSupportsImageEffects(true);
  engine::SystemInfo::SetSupportsRenderTextures(true);
  engine::Shader::Register(std::string(FlashAndDarkenEffect::kShaderName), {}, true);
  auto* effect = engine::GameObject::Create("camera")->AddComponent<FlashAndDarkenEffect>();
  Step();
  effect->secondColor = engine::Color(1.0f, 0.8f, 0.6f, 1.0f);
  const auto step = [this] { Step(0.1f); };

  // Fade-in 0.2 and fade-out 0.2: off in the frame the timer reaches 0.4.
  effect->Flash(0.2f, 0.2f);
  std::vector<engine::Color> colors = Draw(step, *effect, 10, FlashAndDarkenEffect::kFlashColorProperty);
  ASSERT_EQ(colors.size(), 4u);
  EXPECT_NEAR(colors[0].r, 0.5f, 1e-4f);  // halfway up from black
  EXPECT_NEAR(colors[1].r, 1.0f, 1e-4f);  // the top: the fall begins at 0
  EXPECT_NEAR(colors[2].r, 0.5f, 1e-4f);
  EXPECT_NEAR(colors[3].r, 0.0f, 1e-4f);
  EXPECT_FALSE(effect->enabled());
  EXPECT_EQ(engine::Graphics::blits().back().pass, 1);

  // No fade-in: the full colour at once, then the fade-out.
  effect->Flash(0.0f, 0.3f);
  colors = Draw(step, *effect, 10, FlashAndDarkenEffect::kFlashColorProperty);
  ASSERT_EQ(colors.size(), 3u);
  EXPECT_NEAR(colors[0].g, 0.8f * 2.0f / 3.0f, 1e-4f);

  effect->firstColor = engine::Color(0.2f, 0.2f, 0.2f, 1.0f);
  effect->Darken(0.1f, 0.1f);
  colors = Draw(step, *effect, 10, FlashAndDarkenEffect::kDarkenColorProperty);
  ASSERT_EQ(colors.size(), 2u);
  EXPECT_NEAR(colors[0].r, 0.2f, 1e-4f);
  EXPECT_NEAR(colors[1].r, 1.0f, 1e-4f);
  EXPECT_EQ(engine::Graphics::blits().back().pass, 0);
}

}  // namespace
}  // namespace game
