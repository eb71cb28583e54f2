// The fade overlay's passes: a cover and a reveal over their duration, the
// skipped first pass, the hold and the delayed reveal.

#include "game/base/presentation/FadeOverlay.h"

#include <gtest/gtest.h>

#include "engine/io/Screen.h"
#include "engine/media/GUI.h"
#include "engine/media/Texture2D.h"
#include "engine/object/GameObject.h"
#include "testing/RuntimeFixture.h"

namespace game {
namespace {

class FadeOverlayTest : public engine::RuntimeTest {
 protected:
  // Without a first texture the overlay removes itself at start, so tests that need it alive keep
  // the default argument. The reference in object_ turns false once the object is destroyed.
  FadeOverlay* Make(bool withTexture = true) {
    engine::GameObject* go = engine::GameObject::Create("Fade");
    auto* fade = go->AddComponent<FadeOverlay>();
    if (withTexture) fade->firstTexture = std::make_shared<engine::Texture2D>(2, 2);
    object_ = go;
    return fade;
  }
  engine::Ref<engine::GameObject> object_;
};

// The steps are 0.1875 / 1.5 = 0.125 and 0.125 / 0.5 = 0.25, both exact in binary, so eight and
// four passes add up to exactly 1 and the alpha can be compared without a tolerance. In the last
// case 0.3 / 0.25 = 1.2 is limited to 1.
TEST_F(FadeOverlayTest, ACoverTakesItsDurationAfterOneUnchangedPass) {
  const struct {
    float seconds, frame;
    int passesToOpaque;  // after the skipped one
  } cases[] = {
      {0.0f, 0.1875f, 8},  // 0 stands for 1.5 s
      {0.5f, 0.125f, 4},
      {0.25f, 0.3f, 1},  // a frame longer than the fade moves alpha by 1 at most
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.seconds);
    FadeOverlay* fade = Make();
    fade->StartCover(c.seconds);
    EXPECT_EQ(fade->duration, c.seconds == 0.0f ? 1.5f : c.seconds);
    Step(c.frame);
    EXPECT_EQ(fade->alpha, 0.0f) << "the first pass keeps the alpha";
    Steps(c.passesToOpaque - 1, c.frame);
    EXPECT_LT(fade->alpha, 1.0f);
    Step(c.frame);
    EXPECT_EQ(fade->alpha, 1.0f);
    Step(c.frame);
    EXPECT_EQ(fade->alpha, 1.0f) << "a cover stays opaque";
    EXPECT_TRUE(object_);
    // The removal waits for the end of a frame, so the step below completes it before the next
    // case makes its overlay.
    engine::Object::Destroy(object_.Get());
    Step(c.frame);
  }
}

TEST_F(FadeOverlayTest, ARevealEndsWithOnePassAtZeroThenTheOverlayGoes) {
  FadeOverlay* fade = Make();
  fade->StartRevealSecond(0.5f);
  EXPECT_TRUE(fade->useSecondTexture);
  EXPECT_EQ(fade->alpha, 1.0f);
  Steps(5, 0.125f);  // the skipped pass and four to 0
  ASSERT_TRUE(object_);
  EXPECT_EQ(fade->alpha, 0.0f);
  // Alpha stood at exactly 0, which does not end the reveal; this pass takes it to -0.25, which
  // does.
  Step(0.125f);
  EXPECT_FALSE(object_) << "below zero the overlay removes itself";
}

TEST_F(FadeOverlayTest, HoldKeepsOpaqueAndADelayedRevealWaitsFirst) {
  FadeOverlay* fade = Make();
  // Puts the overlay in the middle of a reveal, so the test shows that Hold drops a running fade
  // and restores full opacity.
  fade->alpha = 0.4f;
  fade->revealing = true;
  fade->Hold();
  Steps(3, 0.125f);
  EXPECT_EQ(fade->alpha, 1.0f);
  EXPECT_FALSE(fade->revealing);

  fade->StartDelayedReveal(0.5f, 1.0f);
  // Three frames make 0.375 s, short of the 0.5 s delay, and two more make 0.625 s, past it.
  // Holding stays true until the reveal begins, which clears it.
  Steps(3, 0.125f);
  EXPECT_TRUE(fade->holding) << "still waiting";
  Steps(2, 0.125f);
  EXPECT_FALSE(fade->holding);
  EXPECT_TRUE(fade->revealing);
  EXPECT_EQ(fade->duration, 1.0f);
}

TEST_F(FadeOverlayTest, EachPassDrawsTheChosenTextureOverTheScreenAtItsAlpha) {
  engine::Screen::SetResolution(640, 1136, true);
  FadeOverlay* fade = Make();
  fade->secondTexture = std::make_shared<engine::Texture2D>(1, 1);
  const struct {
    const char* name;
    bool second;
    float alphaAfterTwoPasses;
  } cases[] = {
      {"a cover from the first texture", false, 0.25f},
      {"a cover from the second texture", true, 0.25f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Both cases use the same overlay; the second start puts the alpha back to 0 although the
    // first cover had already reached 0.25.
    c.second ? fade->StartCoverSecond(0.5f) : fade->StartCover(0.5f);
    // The first pass is the skipped one and draws 0; the second adds 0.125 / 0.5 = 0.25.
    for (float expected : {0.0f, c.alphaAfterTwoPasses}) {
      Step(0.125f);
      const auto& calls = engine::GUI::LastFrameCalls();
      ASSERT_EQ(calls.size(), 1u);
      EXPECT_EQ(calls[0].kind, engine::GUICallKind::DrawTexture);
      EXPECT_EQ(calls[0].texture.Get(), (c.second ? fade->secondTexture : fade->firstTexture).get());
      EXPECT_EQ(calls[0].rect, engine::Rect(0.0f, 0.0f, 640.0f, 1136.0f));
      EXPECT_EQ(calls[0].color, engine::Color(expected, expected, expected, expected));
    }
  }
}

TEST_F(FadeOverlayTest, WithoutItsFirstTextureTheOverlayGoesAtStart) {
  Make(false);
  Step(0.125f);
  EXPECT_FALSE(object_);
}

}  // namespace
}  // namespace game
