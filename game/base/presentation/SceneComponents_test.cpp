// The small scene components: the delayed reveal, the sprite sheet's cell
// order, the texture scroll's wrap, the timed emitter stop, the tween-end
// removal, the effect parts and the height follower standing still.

#include "game/base/presentation/SceneComponents.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/media/Material.h"
#include "engine/media/MeshRenderer.h"
#include "engine/media/ParticleEmitter.h"
#include "engine/media/Shader.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Time.h"
#include "game/core/ClientSession.h"
#include "game/tween/TweenEngine.h"
#include "testing/RuntimeFixture.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Ref;
using engine::Vector2;
using engine::Vector3;

// The client session is restarted on both sides of a test, each time while the base fixture is set
// up, so nothing kept in it passes between tests.
class SceneComponentsTest : public engine::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    ClientSession::Restart();
  }
  void TearDown() override {
    ClientSession::Restart();
    RuntimeTest::TearDown();
  }
  // The component under test needs a renderer with a material, since without one the sheet and the
  // scroller switch themselves off.
  static engine::MeshRenderer* Drawn(GameObject* object) {
    auto* renderer = object->AddComponent<engine::MeshRenderer>();
    renderer->SetSharedMaterial(std::make_shared<engine::Material>(
        std::make_shared<engine::Shader>("sheet", std::vector<std::string>{}, true)));
    return renderer;
  }
};

TEST_F(SceneComponentsTest, ADelayedRevealHidesEverythingUnderItAndShowsItOnTheFrameAfterTheDelay) {
  GameObject* effect = GameObject::Create("Effect");
  GameObject* child = GameObject::Create("Sparks", effect->transform());
  auto* emitter = child->AddComponent<engine::ParticleEmitter>();
  engine::MeshRenderer* renderer = Drawn(effect);
  child->SetActive(false);  // inactive parts are hidden too
  // The delay keeps its default of 0. A Ref is used because the component removes itself, which
  // would leave a plain pointer dangling.
  Ref<DelayedReveal> reveal(effect->AddComponent<DelayedReveal>());
  Step(0.1f);
  EXPECT_FALSE(emitter->enabled());
  EXPECT_FALSE(renderer->enabled());
  // The first step took the delay from 0 to -0.1 and returned, so this second one is the first
  // that can show the parts.
  Step(0.1f);
  EXPECT_TRUE(emitter->enabled());
  EXPECT_TRUE(renderer->enabled());
  Step(0.1f);
  EXPECT_FALSE(reveal);
}

TEST_F(SceneComponentsTest, ASpriteSheetRunsLeftToRightThenTopToBottomAndStartsOver) {
  GameObject* object = GameObject::Create("Sheet");
  engine::MeshRenderer* renderer = Drawn(object);
  auto* sheet = object->AddComponent<SpriteSheetAnimator>();
  sheet->columns = 4;
  sheet->rows = 2;
  sheet->framesPerSecond = 10;
  std::vector<Vector2> offsets;
  // At 10 frames a second each 0.1 s step is one tick. Nine steps pass the 8 cells once and reach
  // the first again.
  for (int i = 0; i < 9; ++i) {
    Step(0.1f);
    offsets.push_back(renderer->material()->mainTextureOffset());
  }
  EXPECT_FLOAT_EQ(renderer->material()->mainTextureScale().x, 0.25f);
  // Texture y grows upwards, so the top row of two has y = 0.5 and the bottom row 0.
  const float expected[9][2] = {{0, 0.5f},  {0.25f, 0.5f}, {0.5f, 0.5f}, {0.75f, 0.5f}, {0, 0},
                                {0.25f, 0}, {0.5f, 0},     {0.75f, 0},   {0, 0.5f}};
  for (int i = 0; i < 9; ++i) {
    EXPECT_NEAR(offsets[i].x, expected[i][0], 1e-5f) << i;
    EXPECT_NEAR(offsets[i].y, expected[i][1], 1e-5f) << i;
  }
}

TEST_F(SceneComponentsTest, TheTextureScrollWrapsBackIntoOneUnitAndAStillOneNeverWrites) {
  GameObject* object = GameObject::Create("Water");
  engine::MeshRenderer* renderer = Drawn(object);
  object->AddComponent<TextureScroller>()->speed = Vector2(0.6f, 0.0f);
  // Without the higher limit a step of 1.0 s would be cut short and the offsets below would not
  // come out.
  engine::Time::SetMaximumDeltaTime(1.0f);  // whole-second frames
  std::vector<float> xs;
  for (int i = 0; i < 4; ++i) {
    Step(1.0f);
    xs.push_back(renderer->material()->mainTextureOffset().x);
  }
  // The limit belongs to the engine's clock and not to this object, so it is lowered again before
  // the rest of the test.
  engine::Time::SetMaximumDeltaTime(1.0f / 3.0f);
  // Each step adds 0.6: the second reaches 1.2 and wraps to 0.2, the third gives 0.8, and the
  // fourth reaches 1.4 and wraps to 0.4.
  const float expected[] = {0.6f, 0.2f, 0.8f, 0.4f};
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(xs[i], expected[i], 1e-5f) << i;
  // Without a renderer the scroller switches itself off.
  auto* bare = GameObject::Create("Bare")->AddComponent<TextureScroller>();
  Step();
  EXPECT_FALSE(bare->enabled());
}

TEST_F(SceneComponentsTest, ATimedEmitterStopEndsItsEmittersAfterItsLifetimeAndLeavesTheObject) {
  GameObject* effect = GameObject::Create("Smoke");
  // The emitter sits on a child while the stopper is on the parent, so this also covers the search
  // below the object.
  auto* emitter = GameObject::Create("Puff", effect->transform())->AddComponent<engine::ParticleEmitter>();
  engine::MeshRenderer* renderer = Drawn(effect);
  auto* stop = effect->AddComponent<TimedEmitterStop>();
  stop->lifetime = 1.0f;
  stop->hideRenderers = true;
  Ref<TimedEmitterStop> alive(stop);
  Ref<GameObject> object(effect);
  // Nine steps bring the timer to about 0.9, still under the lifetime of 1.0. Three more reach
  // about 1.2, which leaves room for rounding in the sum and for the removal to take effect.
  Steps(9, 0.1f);
  EXPECT_TRUE(emitter->emit());
  Steps(3, 0.1f);
  EXPECT_FALSE(emitter->emit());
  EXPECT_FALSE(renderer->enabled());
  EXPECT_FALSE(alive);
  EXPECT_TRUE(object);
}

TEST_F(SceneComponentsTest, TheTweenEndRemovesTheObject) {
  GameObject* object = GameObject::Create("Flyer");
  // The tween is added first and not assigned to the destroyer, so its Start has to find the tween
  // and direct the completion message to this object.
  TweenEngine::MoveTo(object, Vector3(5, 0, 0), 0.5f);
  object->AddComponent<TweenEndDestroyer>();
  Ref<GameObject> alive(object);
  // After 0.3 s of a 0.5 s tween the object must still be there; the five steps below bring the
  // total to 0.8 s, well past the end.
  Steps(3, 0.1f);
  EXPECT_TRUE(alive);
  Steps(5, 0.1f);
  EXPECT_FALSE(alive);
}

TEST_F(SceneComponentsTest, EffectPartsStartInactiveAndOnlyTheSecondIsSwitched) {
  GameObject* root = GameObject::Create("Weather");
  // The children must exist before the component is added, because Awake looks them up by name and
  // no step runs in this test.
  for (auto name : EffectPartObjects::kPartNames) GameObject::Create(std::string(name), root->transform());
  auto* parts = root->AddComponent<EffectPartObjects>();
  for (size_t i = 0; i < 3; ++i) EXPECT_FALSE(parts->GetPart(i)->activeSelf()) << i;
  parts->SetActive(true);
  EXPECT_FALSE(parts->GetPart(0)->activeSelf());
  EXPECT_TRUE(parts->GetPart(1)->activeSelf());
  EXPECT_FALSE(parts->GetPart(2)->activeSelf());
}

TEST_F(SceneComponentsTest, AFigureStandingStillKeepsItsHeight) {
  GameObject* figure = GameObject::Create("Worker");
  figure->transform()->SetPosition(Vector3(1, 0.5f, 1));
  GameObject* model = GameObject::Create(std::string(SurfaceHeightFollower::kModelChild), figure->transform());
  // The model is put at 2.0, away from both the ground height of 0.5 and the raised height of 1.5,
  // so a height written by mistake would show.
  model->transform()->SetPosition(Vector3(1, 2.0f, 1));
  // The figure has no battle entity, so its state reads as 0 and neither surface ray is cast.
  auto* follower = figure->AddComponent<SurfaceHeightFollower>();
  Steps(3);
  EXPECT_FLOAT_EQ(follower->groundHeight, 0.5f);
  EXPECT_FLOAT_EQ(follower->raisedHeight, 1.5f);
  EXPECT_FLOAT_EQ(model->transform()->position().y, 2.0f);
}

}  // namespace
}  // namespace game
