/*
 * Drives a reward scene through a real engine runtime, from its spawned objects to the swipe that
 * opens it and the sequence that destroys it. MakeScene builds the scene and settles it, Swipe
 * feeds it input, and the tests read the controller's fields, the played sounds and the textures
 * of the spawned objects. Preferences, the client session and the prefab registry are shared
 * between tests, so the fixture resets them around each one.
 */
#include "game/core/ClientSession.h"
#include "game/models/RewardSceneController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Prefabs.h"
#include "engine/input/Input.h"
#include "engine/input/InputDriver.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/media/Animator.h"
#include "engine/media/Material.h"
#include "engine/media/MeshRenderer.h"
#include "engine/media/RenderSettings.h"
#include "engine/media/Texture2D.h"
#include "engine/physics/BoxCollider.h"
#include "game/base/SoundPlayer.h"
#include "game/models/PickupRegistry.h"
#include "game/models/SceneRefs.h"
#include "game/models/SceneStateController.h"
#include "testing/RuntimeFixture.h"
#include "game/core/Fixed.h"

namespace game {
namespace {

constexpr const char* kObjectPath = "Test/RewardObject";

class RewardSceneTest : public engine::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    engine::PlayerPrefs::DeleteAll();
    ClientSession::Restart();
    // Five separate textures, one for each tier from 0 to 4, so a texture's place in the list
    // tells which tier or variant an object shows.
    for (int i = 0; i < 5; ++i) textures_.push_back(std::make_shared<engine::Texture2D>(2, 2));
    engine::GameObject* sounds = engine::GameObject::Create("Sounds");
    // Published by hand, as no SceneRefs component runs here. It must come after the session
    // restart, which empties the SceneRefs statics.
    SceneRefs::soundPlayer = sounds->AddComponent<SoundPlayer>();
  }
  void TearDown() override {
    ClientSession::Restart();
    engine::PlayerPrefs::DeleteAll();
    engine::Prefabs::Unregister(kObjectPath);
    RuntimeTest::TearDown();
  }
  // The reward scene with 15 spawn points and a template carrying a renderer.
  RewardSceneController* MakeScene(int32_t tier, int32_t variant, int32_t flow = 3) {
    // The variant goes before the tier here, the reverse of this helper's own parameters.
    SceneStateController::Instance().SetAndShow({}, {}, 0, 0, {}, false, variant, tier);
    engine::GameObject* root = engine::GameObject::Create("RewardScene");
    engine::Prefabs::Register(kObjectPath, [](engine::Transform* parent) {
      engine::GameObject* object = engine::GameObject::Create("RewardObject", parent);
      object->AddComponent<engine::MeshRenderer>()->SetMaterial(std::make_shared<engine::Material>(nullptr));
      return object;
    });
    engine::GameObject* templ = engine::Prefabs::GetTemplate(kObjectPath);
    root->SetActive(false);  // set up before Awake, as the scene file would
    RewardSceneController* scene = root->AddComponent<RewardSceneController>();
    scene->templateObject = engine::Ref<engine::GameObject>(templ);
    for (int i = 0; i < RewardSceneController::kSpawnCount; ++i) {
      scene->spawnPoints.emplace_back(engine::GameObject::Create("Point" + std::to_string(i))->transform());
    }
    scene->tierTexturesA = textures_;
    scene->animator = root->AddComponent<engine::Animator>();
    scene->sceneCollider = root->AddComponent<engine::BoxCollider>();
    scene->flowNumber = flow;
    // A fixed roll takes chance out of the tests; it matters only when no tier is given, as with
    // tier -1.
    scene->roll = [] { return 50; };  // tier 2
    // Activated only once every field is filled; the step then lets the scene set itself up before
    // a test looks at it.
    root->SetActive(true);
    Step();
    return scene;
  }
  // Gives the index in textures_ of the texture on the clone's first renderer, -1 when that
  // texture is not in the list and -2 when there is no renderer. Textures are compared by pointer,
  // so equal-looking ones still count as different.
  int TextureIndexOf(const engine::GameObject* clone) const {
    const auto renderers = clone->GetComponentsInChildren<engine::MeshRenderer>(true);
    if (renderers.empty()) return -2;
    engine::MeshRenderer* renderer = renderers.front();
    const auto texture = renderer->material()->mainTexture();
    for (size_t i = 0; i < textures_.size(); ++i) {
      if (textures_[i] == texture) return static_cast<int>(i);
    }
    return -1;
  }
  // The press and the release each get a frame of their own, so the scene sees a swipe begin and
  // end. Its delta is to minus from.
  void Swipe(engine::Vector2 from, engine::Vector2 to) {
    engine::InputDriver::PressMouse(0, from);
    Step();
    engine::InputDriver::ReleaseMouse(0, to);
    Step();
  }
  // Counts over everything played since SetUp, so the number carries on across several scenes in
  // one test.
  static int SoundCount(int32_t id) {
    int n = 0;
    for (int32_t played : SceneRefs::soundPlayer->played()) n += played == id;
    return n;
  }

  std::vector<std::shared_ptr<engine::Texture>> textures_;
};

TEST_F(RewardSceneTest, OnlyALongEnoughRightwardSwipeOpens) {
  RewardSceneController* scene = MakeScene(1, 0);
  // Turns a length and an angle above the rightward axis into a delta: 80 at 40 degrees is about
  // (61.3, 51.4).
  const auto at = [](float length, float degrees) {
    const float r = degrees * 3.14159265f / 180.0f;
    return engine::Vector2{length * std::cos(r), length * std::sin(r)};
  };
  struct Case {
    engine::Vector2 delta;
    bool opens;
  };
  // A length of 50 is refused and 51 accepted. The 80 long swipe at 40 degrees still goes about 61
  // to the right, yet is refused, so the angle counts as well as the distance; at 30 degrees it
  // passes.
  for (const Case& c : std::vector<Case>{{{50, 0}, false}, {{51, 0}, true}, {at(80, 40), false},
                                         {at(80, 30), true}, {{-80, 0}, false}, {{0, 0}, false}}) {
    SCOPED_TRACE(::testing::Message() << c.delta.x << "," << c.delta.y);
    EXPECT_EQ(scene->IsOpeningSwipe(c.delta), c.opens);
  }
  struct Roll {
    int32_t roll, tier;
  };
  // Neighbouring rolls sit on both sides of a border: 20 is the last of tier 0 and 21 the first of
  // tier 1.
  for (const Roll& r : std::vector<Roll>{{0, 0}, {20, 0}, {21, 1}, {40, 1}, {41, 2}, {80, 3}, {81, 4}, {99, 4}}) {
    EXPECT_EQ(RewardSceneController::TierForRoll(r.roll), r.tier) << r.roll;
  }
}

TEST_F(RewardSceneTest, ARewardWithoutATierDrawsItAndTheLastObjectShowsTheVariant) {
  RewardSceneController* scene = MakeScene(-1, 3);
  EXPECT_TRUE(engine::RenderSettings::fog());
  ASSERT_EQ(scene->spawned.size(), 15u);
  // The tier drawn from the roll of 50 is 2, so the first fourteen objects carry texture 2; the
  // last one, checked below, carries that of variant 3.
  for (int i = 0; i < 14; ++i) EXPECT_EQ(TextureIndexOf(scene->spawned[i].Get()), 2) << i;
  EXPECT_EQ(scene->lastSpawned.Get(), scene->spawned[14].Get());
  EXPECT_EQ(TextureIndexOf(scene->spawned[14].Get()), 3);
  EXPECT_EQ(scene->spawned[4]->name(), "reward_object_4");
  EXPECT_FALSE(scene->templateObject->activeSelf());
  EXPECT_EQ(scene->spawned[0]->transform()->parent(), scene->spawnPoints[0].Get());
}

TEST_F(RewardSceneTest, TheSwipeOpensWithItsSoundOnlyOnTheFirstVisitOfAFlow) {
  RewardSceneController* scene = MakeScene(2, 0);
  // A delta of (51, 0), the shortest rightward swipe the first test accepts.
  Swipe({100, 100}, {151, 100});
  EXPECT_TRUE(scene->opened);
  EXPECT_TRUE(scene->animator->GetBool("open"));
  EXPECT_FALSE(scene->sceneCollider->enabled());
  EXPECT_EQ(SoundCount(RewardSceneController::kOpenSound), 1);
  PickupEntry pickup;
  pickup.type = PickupType::Item;
  PickupRegistry::Instance().Put(9, pickup);
  // Set before the opening sequence starts, which collects this entry; its state further down
  // shows that the sequence ran on.
  scene->pendingEntryId = 9;
  // The opening clip plays out before the opening sequence goes on.
  Steps(15);  // half the clip at 30 frames a second
  EXPECT_FALSE(scene->openingStarted);
  // 33 steps in all, a little past the clip's 30 frames.
  Steps(18);
  EXPECT_TRUE(scene->openingStarted);
  EXPECT_TRUE(scene->animator->GetBool("burst"));
  // This stored mark is what the second scene of the same flow finds.
  EXPECT_EQ(engine::PlayerPrefs::GetInt(scene->FirstTimeKey()), 1);
  EXPECT_EQ(PickupRegistry::Instance().Find(9)->state, PickupEntry::kStateCollected) << "the flow goes on";

  // The same flow again: the opening starts without a swipe and silently.
  engine::Object::DestroyImmediate(scene->gameObject());
  RewardSceneController* again = MakeScene(2, 0);
  EXPECT_TRUE(again->openingStarted);
  // The flag records a swipe, not the opening itself, so it stays false here.
  EXPECT_FALSE(again->opened);
  Swipe({100, 100}, {200, 100});
  // Still the one sound of the first scene, although this swipe is long enough.
  EXPECT_EQ(SoundCount(RewardSceneController::kOpenSound), 1);
}

TEST_F(RewardSceneTest, ItemsStartLastFirstAndTheFirstFinishedItemClosesTheScene) {
  struct Case {
    int count;
    std::vector<float> delays;
  };
  // Delays fall to zero at the last item, in steps of 0.25 for three items and 0.2 for five: item
  // 0 of five waits 4 * 0.2 = 0.8.
  for (const Case& c : std::vector<Case>{{3, {0.5f, 0.25f, 0.0f}}, {5, {0.8f, 0.6f, 0.4f, 0.2f, 0.0f}}}) {
    SCOPED_TRACE(c.count);
    RewardSceneController* scene = MakeScene(1, 0);
    std::vector<std::shared_ptr<RewardSceneItem>> items;
    for (int k = 0; k < c.count; ++k) {
      items.push_back(std::make_shared<RewardSceneItem>(k, c.count));
      scene->AddItem(items.back());
    }
    std::vector<int32_t> reported;
    scene->StartItems(nullptr, [&reported](int32_t value) { reported.push_back(value); });
    for (int k = 0; k < c.count; ++k) EXPECT_FLOAT_EQ(items[k]->delay, c.delays[k]) << k;
    // No step has run yet: the item without a delay starts within StartItems itself, while the
    // first is still waiting.
    EXPECT_TRUE(items.back()->started);
    EXPECT_FALSE(items.front()->started);
    items.back()->Finish(7);
    items.back()->Finish(8);  // reported once
    EXPECT_EQ(reported, (std::vector<int32_t>{7}));
    EXPECT_EQ(scene->finishedItems, 1);
    // The Ref turns false once its object is destroyed, whereas the plain pointer would dangle.
    engine::Ref<RewardSceneController> ref(scene);
    Steps(3);
    EXPECT_FALSE(ref) << "the closing sequence destroys the scene";
    EXPECT_FALSE(engine::RenderSettings::fog());
  }
}

}  // namespace
}  // namespace game
