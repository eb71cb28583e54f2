// The presentation behaviours: the blur's passes and its switching off, the
// animated material colour, and the web page opener.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/io/SystemInfo.h"
#include "engine/media/Graphics.h"
#include "engine/media/Material.h"
#include "engine/media/MeshRenderer.h"
#include "engine/media/RenderTexture.h"
#include "engine/media/Shader.h"
#include "engine/object/GameObject.h"
#include "engine/platform/InAppBrowser.h"
#include "game/base/presentation/AnimationMaterial.h"
#include "game/base/presentation/BlurEffect.h"
#include "game/base/presentation/WebPageOpener.h"
#include "game/core/ClientSession.h"
#include "testing/RuntimeFixture.h"

namespace game {
namespace {

// Restarts the client session before and after each test, while the runtime is up, so that no
// session state passes from one test to the next.
class PresentationBehavioursTest : public engine::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    ClientSession::Restart();
  }
  void TearDown() override {
    ClientSession::Restart();
    RuntimeTest::TearDown();
  }
  // The shader goes in before the caller's Step, because that first frame decides whether the blur
  // stays enabled. With false the shader reports itself as unsupported.
  static BlurEffect* AddBlur(bool shaderSupported = true) {
    auto* blur = engine::GameObject::Create("Camera")->AddComponent<BlurEffect>();
    blur->blurShader = std::make_shared<engine::Shader>("blur", std::vector<std::string>{}, shaderSupported);
    return blur;
  }
};

TEST_F(PresentationBehavioursTest, TheBlurDownsamplesToAQuarterThenSpreadsInFourPasses) {
  BlurEffect* blur = AddBlur();
  Step();
  ASSERT_TRUE(blur->enabled());
  // A quarter of 1024 x 768 is the 256 x 192 expected of the small targets below.
  engine::RenderTexture source(1024, 768, 0);
  engine::RenderTexture destination(1024, 768, 0);
  blur->OnRenderImage(&source, &destination);
  const auto& blits = engine::Graphics::blits();
  // One downsample, four spread passes and one copy to the destination make six.
  ASSERT_EQ(blits.size(), 6u);
  // The first row is the downsample without an offset. The others are the spread passes, each
  // along a diagonal, the second of them twice as far out as the rest.
  const float expected[][2] = {{0, 0}, {-1, -1}, {2, 2}, {-1, 1}, {1, -1}};
  for (size_t i = 0; i < 5; ++i) {
    ASSERT_EQ(blits[i].offsets.size(), 1u) << i;
    EXPECT_FLOAT_EQ(blits[i].offsets[0].x, expected[i][0]) << i;
    EXPECT_FLOAT_EQ(blits[i].offsets[0].y, expected[i][1]) << i;
    EXPECT_EQ(blits[i].destination->width(), 256) << i;
    EXPECT_EQ(blits[i].destination->height(), 192) << i;
    EXPECT_EQ(blits[i].material.Get(), BlurEffect::sharedMaterial()) << i;
  }
  // The last step has no material, so it only brings the small picture back to the destination and
  // adds no blur.
  EXPECT_EQ(blits[5].destination.Get(), &destination);
  EXPECT_EQ(blits[5].material.Get(), nullptr);
  // Every blur uses the one material until one is switched off.
  BlurEffect* second = AddBlur();
  Step();
  EXPECT_EQ(second->GetMaterial(), BlurEffect::sharedMaterial());
  // The material is static, so switching off the second blur drops it although the first blur is
  // still enabled.
  second->SetEnabled(false);
  EXPECT_EQ(BlurEffect::sharedMaterial(), nullptr);
}

TEST_F(PresentationBehavioursTest, TheBlurSwitchesItselfOffWhereItCannotRun) {
  BlurEffect* unsupportedShader = AddBlur(false);
  BlurEffect* noShader = engine::GameObject::Create("Camera")->AddComponent<BlurEffect>();
  Step();
  EXPECT_FALSE(unsupportedShader->enabled());
  EXPECT_FALSE(noShader->enabled());
  // Support is withdrawn only after the first two blurs were judged, so their failures come from
  // the shader alone. The third has a good shader and fails for this reason only.
  engine::SystemInfo::SetSupportsImageEffects(false);
  BlurEffect* noEffects = AddBlur();
  Step();
  EXPECT_FALSE(noEffects->enabled());
}

TEST_F(PresentationBehavioursTest, TheTintGoesIntoTheRenderersOwnMaterial) {
  engine::GameObject* go = engine::GameObject::Create("Flag");
  auto* renderer = go->AddComponent<engine::MeshRenderer>();
  auto shared = std::make_shared<engine::Material>(
      std::make_shared<engine::Shader>("tinted", std::vector<std::string>{std::string(AnimationMaterial::kColorProperty)}));
  renderer->SetSharedMaterial(shared);
  auto* animated = go->AddComponent<AnimationMaterial>();
  animated->tint = engine::Color(0.5f, 0.25f, 1.0f, 1.0f);
  Step();
  const std::string property(AnimationMaterial::kColorProperty);
  // The renderer now holds its own copy, while the local pointer still refers to the asset.
  // Checking both tells a tint on the copy from one that leaked into every user of the asset.
  EXPECT_EQ(renderer->material()->GetColor(property), animated->tint);
  EXPECT_NE(shared->GetColor(property), animated->tint) << "the shared asset keeps its colour";
}

TEST_F(PresentationBehavioursTest, TheOpenerShowsItsAddressAndCloses) {
  auto* opener = engine::GameObject::Create("News")->AddComponent<WebPageOpener>();
  opener->url = "https://news.example.org/today";
  // No Step is needed, since Open takes the address at the moment of the call.
  opener->Open();
  EXPECT_TRUE(engine::InAppBrowser::isOpen());
  EXPECT_EQ(engine::InAppBrowser::url(), "https://news.example.org/today");
  EXPECT_EQ(engine::InAppBrowser::options().title, WebPageOpener::kTitle);
  // Close is called on the class and needs no opener, because the browser's open state is static
  // too.
  WebPageOpener::Close();
  EXPECT_FALSE(engine::InAppBrowser::isOpen());
}

}  // namespace
}  // namespace game
