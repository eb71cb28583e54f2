/*
 * Puts the bloom component on a camera, steps frames and checks what the render step left in the
 * engine's record of image effects and blits. The effects switch sits in a settings singleton that
 * outlives the component, so the cases also check how the two find and forget each other. The work
 * size rule is a plain function and is checked without a camera.
 */
#include "game/core/MobileBloom.h"

#include <gtest/gtest.h>

#include "engine/media/Camera.h"
#include "game/core/CoreTestFixture_test.h"

namespace game {
namespace {

class MobileBloomTest : public CoreTest {
 protected:
  // The switch is set before the component exists, so the bloom's first step already meets the
  // wanted value. The camera is kept for its pixel size.
  MobileBloom* MakeBloom(bool effectsEnabled = true) {
    MobileBloom::RegisterShader();
    GraphicsSettings::Instance().SetEffectsEnabled(effectsEnabled);
    engine::GameObject* go = engine::GameObject::Create("Camera");
    camera_ = go->AddComponent<engine::Camera>();
    return go->AddComponent<MobileBloom>();
  }
  engine::Camera* camera_ = nullptr;
};

TEST_F(MobileBloomTest, WorkImagesAreAQuarterUpTo2047PixelsThenAnEighth) {
  // The width alone picks the divisor: 2047 / 4 = 511 in whole numbers is below 512, so both sides
  // are quartered, while 2048 / 4 = 512 is not, so both are divided by 8. A side under 4 pixels
  // gives 0.
  const struct {
    int width, height, workWidth, workHeight;
  } cases[] = {{2047, 1536, 511, 384}, {2048, 1536, 256, 192}, {1024, 768, 256, 192}, {3, 3, 0, 0}};
  for (const auto& c : cases) {
    // No real size is -1, so an output left unwritten fails even in the case that expects 0.
    int w = -1, h = -1;
    MobileBloom::WorkSize(c.width, c.height, w, h);
    EXPECT_EQ(w, c.workWidth) << c.width;
    EXPECT_EQ(h, c.workHeight) << c.width;
  }
}

TEST_F(MobileBloomTest, TheRenderStepRunsPassesOneSixZeroAndGivesBackItsImages) {
  MobileBloom* bloom = MakeBloom();
  bloom->FlashAmount = 1.0f;
  Step(0.0f);  // Start; the first render step runs in the same frame with no time passed
  ASSERT_TRUE(bloom->enabled());
  EXPECT_EQ(GraphicsSettings::Instance().ImageEffect.Get(), bloom);
  EXPECT_EQ(bloom->TextureFormat, 4) << "the device takes RGB565";

  const auto& effects = engine::Graphics::imageEffects();
  ASSERT_EQ(effects.size(), 1u);
  EXPECT_EQ(effects[0].effect.Get(), bloom);
  EXPECT_TRUE(effects[0].toScreen);

  const auto& blits = engine::Graphics::blits();
  ASSERT_EQ(blits.size(), 3u);
  EXPECT_EQ((std::vector<int>{blits[0].pass, blits[1].pass, blits[2].pass}), (std::vector<int>{1, 6, 0}));
  // The images form a chain: the effect's source feeds the first blit, whose target feeds the
  // second, and the last blit ends on the screen.
  EXPECT_EQ(blits[0].source.Get(), effects[0].source.Get());
  EXPECT_EQ(blits[1].source.Get(), blits[0].destination.Get());
  EXPECT_TRUE(blits[2].toScreen);
  EXPECT_EQ(blits[0].destination->width(), camera_->pixelWidth() / (camera_->pixelWidth() / 4 < 512 ? 4 : 8));
  const engine::Vector4 v = bloom->BloomMaterial->GetVector(std::string(MobileBloom::kBloomParameter));
  EXPECT_FLOAT_EQ(v.w, -0.5f) << "intensity 0.5 with a full flash";
  EXPECT_EQ(bloom->BloomMaterial->hideFlags(), 52);
  // The count is back at 0 only if each temporary image taken during the render was released.
  EXPECT_EQ(engine::RenderTexture::temporariesInUse(), 0);
}

TEST_F(MobileBloomTest, AFlashFadesOutInElevenFramesAt30Fps) {
  MobileBloom* bloom = MakeBloom();
  Step(0.0f);
  bloom->Flash();
  int frames = 0;
  // The bound of 100 ends the loop if the flash never fades.
  while (bloom->FlashAmount > 0.0f && frames < 100) {
    Step(1.0f / 30.0f);
    ++frames;
  }
  // Ten steps (0.333 s) leave some flash, and the eleventh (0.367 s) uses it up.
  EXPECT_EQ(frames, 11);
}

TEST_F(MobileBloomTest, EffectsSwitchAndDeviceSupportDecideWhetherItRuns) {
  // Effects off at start: the bloom disables itself, and the switch turns it on later.
  MobileBloom* bloom = MakeBloom(false);
  Step(0.0f);
  EXPECT_FALSE(bloom->enabled());
  EXPECT_TRUE(engine::Graphics::imageEffects().empty());
  GraphicsSettings::Instance().SetEffectsEnabled(true);
  // The switch enables the component at once, but an image effect is recorded only with the next
  // step.
  EXPECT_TRUE(bloom->enabled());
  Step(1.0f / 30.0f);
  EXPECT_EQ(engine::Graphics::imageEffects().size(), 1u);

  // Destroyed: the settings forget it, and the switch only stores its value.
  engine::Object::Destroy(bloom);
  Step(1.0f / 30.0f);
  EXPECT_FALSE(GraphicsSettings::Instance().ImageEffect);
  GraphicsSettings::Instance().SetEffectsEnabled(false);
  EXPECT_FALSE(GraphicsSettings::Instance().IsEffectsEnabled());

  // A device without image effects never runs it.
  engine::SystemInfo::SetSupportsImageEffects(false);
  // This turns the switch back on after the part above left it off, so only the device can be
  // keeping the bloom disabled.
  MobileBloom* unsupported = MakeBloom(true);
  Step(0.0f);
  EXPECT_FALSE(unsupported->enabled());
}

}  // namespace
}  // namespace game
