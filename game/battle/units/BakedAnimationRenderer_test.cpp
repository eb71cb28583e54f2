// Baked clip frames: indices of a clip's times, completeness, the frame a
// time shows, and the class-wide set-up that ClearAll empties.

#include <gtest/gtest.h>

#include "engine/io/IosDevice.h"
#include "engine/media/Animation.h"
#include "engine/media/AnimationState.h"
#include "engine/media/Camera.h"
#include "engine/media/Material.h"
#include "engine/media/Mesh.h"
#include "engine/media/MeshFilter.h"
#include "engine/media/MeshRenderer.h"
#include "engine/media/SkinnedMeshRenderer.h"
#include "engine/object/GameObject.h"
#include "game/battle/core/BattleEntity.h"
#include "game/battle/core/TestBattleHost_test.h"
#include "game/battle/units/BakedAnimationRenderer.h"
#include "game/core/ClientSession.h"
#include "game/data/MaterialVariantSwitch.h"
#include "testing/RuntimeFixture.h"

namespace game {
namespace {

// Gives the tests two ways in: skinned_ is a lone body for baking frames straight into a cache,
// and MakeModel builds a full model that the runtime steps through Start, Update and LateUpdate.
class BakedAnimationRendererTest : public engine::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    skinned_ = engine::GameObject::Create("body")->AddComponent<engine::SkinnedMeshRenderer>();
  }
  void TearDown() override {
    // The caches, instance counts and threshold are static and would carry over into the next
    // test. The restart comes first, while the runtime the baked meshes belong to still stands.
    ClientSession::Restart();
    RuntimeTest::TearDown();
  }

  // A unit model "soldier" playing a looping 1 s walk: a skinned body (local
  // scale 2) with one bone, and an attachment under the bone.
  struct Model {
    engine::GameObject* root = nullptr;
    BakedAnimationRenderer* baked = nullptr;
    engine::SkinnedMeshRenderer* body = nullptr;
    engine::GameObject* bone = nullptr;
    engine::Animation* animation = nullptr;
  };
  // Start has not run when this returns; it runs on a later step, so the body's scale, the bone
  // list and the marker are in place by the time it reads them. A test can still give the model an
  // owner before stepping.
  Model MakeModel() {
    Model m;
    m.root = engine::GameObject::Create("soldier");
    m.animation = m.root->AddComponent<engine::Animation>();
    m.animation->AddClip("walk", 1.0f, engine::WrapMode::Loop);
    m.body = engine::GameObject::Create("body")->AddComponent<engine::SkinnedMeshRenderer>();
    m.body->transform()->SetParent(m.root->transform());
    m.body->transform()->SetLocalScale({2.0f, 2.0f, 2.0f});
    m.body->SetSharedMesh(std::make_shared<engine::Mesh>());
    m.bone = engine::GameObject::Create("bone");
    m.bone->transform()->SetParent(m.root->transform());
    m.body->SetBones({m.bone->transform()});
    // The chain recorded from this marker is hand, then bone, ending below the soldier root.
    auto* hand = engine::GameObject::Create("hand")->AddComponent<BakedAttachmentPoint>();
    hand->transform()->SetParent(m.bone->transform());
    m.baked = m.root->AddComponent<BakedAnimationRenderer>();
    return m;
  }
  static const BakedClipCache* WalkCache() { return BakedAnimationRenderer::FindCache("soldier", "walk", false); }

  engine::SkinnedMeshRenderer* skinned_ = nullptr;
  TestBattleHost host_;
};

// 1 s / 0.0666 s is 15.015, so the last index is 15 and a full cache holds 16 frames. A time of
// 1.05 wraps to 0.05, which is three quarters of a frame and truncates to 0.
TEST_F(BakedAnimationRendererTest, AOneSecondClipHasIndicesZeroToFifteen) {
  BakedClipCache& cache = BakedAnimationRenderer::CacheFor("soldier", "walk", false);
  cache.Record(0.0f, 1.0f, "walk", engine::WrapMode::Loop, *skinned_, nullptr, nullptr);
  EXPECT_EQ(cache.LastIndex(), 15);
  EXPECT_EQ(cache.FrameIndex(1.05f), 0) << "looping wraps";
  EXPECT_EQ(cache.FirstMissingFrame(), 1);
  // With only frame 0 baked, indices 1 and 2 are both missing, and two gaps in a row rule out
  // completeness.
  EXPECT_FALSE(cache.complete());
  // Index 15 covers only the last thousandth of a second before the loop wraps.
  for (int32_t i = 1; i <= 15; ++i) {
    // The extra 0.001 keeps a time clear of the boundary, where float rounding could drop it into
    // the index before. For i = 15 it would give 0.999 + 0.001 = 1.0, which wraps to 0, so 0.9995
    // is used instead.
    cache.Record(i == 15 ? 0.9995f : static_cast<float>(i) * BakedClipCache::FrameInterval + 0.001f, 1.0f, "walk", engine::WrapMode::Loop,
                 *skinned_, nullptr, nullptr);
  }
  EXPECT_EQ(cache.frameCount(), 16u);
  EXPECT_EQ(cache.FirstMissingFrame(), -1);
  EXPECT_TRUE(cache.complete());
}

TEST_F(BakedAnimationRendererTest, CompletenessAndTheFrameShown) {
  BakedClipCache& cache = BakedAnimationRenderer::CacheFor("soldier", "run", false);
  // Every other frame of 15: no two missing in a row, but 7 of 15 missing is above a third.
  for (int32_t i = 0; i < 15; i += 2) {
    cache.Record(static_cast<float>(i) * BakedClipCache::FrameInterval + 0.001f, 1.0f, "run", engine::WrapMode::Once,
                 *skinned_, nullptr, nullptr);
  }
  EXPECT_FALSE(cache.complete());
  // 1.5 intervals truncate to index 1, which has no frame, so GetFrame falls back to index 0 while
  // HasFrameAt reports the gap.
  ASSERT_NE(cache.GetFrame(1.5f * BakedClipCache::FrameInterval), nullptr) << "index 1 shows frame 0";
  EXPECT_FALSE(cache.HasFrameAt(1.5f * BakedClipCache::FrameInterval));
  EXPECT_EQ(cache.FrameIndex(5.0f), 15) << "a clip that does not loop clamps";
}

TEST_F(BakedAnimationRendererTest, ClassWideSetUpAndClearAll) {
  EXPECT_FALSE(BakedAnimationRenderer::IsBakeableKind(SensorKind::Healer));
  EXPECT_TRUE(BakedAnimationRenderer::IsBakeableKind(SensorKind::HighestHealth));
  EXPECT_EQ(BakedAnimationRenderer::ThresholdForDevice(true, 10), 5);
  // 13 is left out of the older generations, so it needs 10 copies like a device that is not iOS.
  EXPECT_EQ(BakedAnimationRenderer::ThresholdForDevice(true, 13), 10);
  EXPECT_EQ(BakedAnimationRenderer::ThresholdForDevice(false, 10), 10);
  BakedAnimationRenderer::AddRecordableClipsA();
  EXPECT_TRUE(BakedAnimationRenderer::IsBakeableClip("walk"));
  BakedAnimationRenderer::RegisterInstance("soldier");
  BakedAnimationRenderer::RegisterInstance("soldier");
  EXPECT_EQ(BakedAnimationRenderer::InstanceCount("soldier"), 2);
  BakedClipCache& owned = BakedAnimationRenderer::CacheFor("soldier", "walk", true);
  owned.Record(0.0f, 1.0f, "walk", engine::WrapMode::Loop, *skinned_, nullptr, nullptr);
  // Holding a second pointer keeps the mesh object readable after ClearAll, so the test can see
  // that it was destroyed and not merely released.
  const std::shared_ptr<engine::Mesh> mesh = owned.GetFrame(0.0f)->mesh;
  EXPECT_NE(BakedAnimationRenderer::FindCache("soldier", "walk", true), nullptr);
  EXPECT_EQ(BakedAnimationRenderer::FindCache("soldier", "walk", false), nullptr) << "two maps";
  BakedAnimationRenderer::ClearAll();
  EXPECT_FALSE(BakedAnimationRenderer::IsBakeableClip("walk"));
  EXPECT_EQ(BakedAnimationRenderer::InstanceCount("soldier"), 0);
  EXPECT_EQ(BakedAnimationRenderer::FindCache("soldier", "walk", true), nullptr);
  EXPECT_FALSE(mesh->alive()) << "baked meshes are destroyed";
}

TEST_F(BakedAnimationRendererTest, RecordingStartsWithTheFifthCopyOnAnOlderDevice) {
  engine::IosDevice::SetGeneration(engine::DeviceGeneration::iPad2Gen);  // generation 10: 5 copies
  BakedAnimationRenderer::AddRecordableClipsA();
  std::vector<Model> models;
  for (int i = 0; i < 4; ++i) {
    models.push_back(MakeModel());
    models.back().baked->PlayAnimation("walk");
  }
  // Instances are counted in Start, which runs during these steps, so the four are registered and
  // still one short of the threshold.
  Steps(3);
  EXPECT_EQ(BakedAnimationRenderer::GetThreshold(), 5);
  EXPECT_EQ(WalkCache(), nullptr) << "4 copies record nothing";
  models.push_back(MakeModel());
  models.back().baked->PlayAnimation("walk");
  Steps(3);
  // The fifth start lifts the count for the shared name, so the earlier copies may now record into
  // the one cache as well.
  ASSERT_NE(WalkCache(), nullptr);
  EXPECT_GT(WalkCache()->frameCount(), 0u);
  EXPECT_EQ(models[0].body->GetComponent<engine::MeshRenderer>(), models[0].baked->bakedRenderer.Get());
  EXPECT_FALSE(models[0].baked->bakedRenderer.Get()->enabled()) << "recording keeps the skinned model on screen";
}

TEST_F(BakedAnimationRendererTest, AHighCameraShowsTheBakedFrame) {
  Model m = MakeModel();
  auto* camera = engine::GameObject::Create("camera")->AddComponent<engine::Camera>();
  host_.mainCamera = camera;
  camera->transform()->SetPosition({0.0f, 19.0f, 0.0f});  // exactly 19 counts as high
  m.baked->PlayAnimation("walk");
  // Frames are put in by hand: a single copy is below the threshold and walk has not been made
  // recordable, so RecordStep adds none.
  BakedClipCache& cache = BakedAnimationRenderer::CacheFor("soldier", "walk", false);
  for (int32_t i = 0; i <= 15; ++i) {
    cache.Record(std::min(static_cast<float>(i) * BakedClipCache::FrameInterval + 0.001f, 0.9995f), 1.0f, "walk",
                 engine::WrapMode::Loop, *skinned_, nullptr, nullptr);
  }
  ASSERT_TRUE(cache.complete());
  Step();
  EXPECT_TRUE(m.baked->bakedRenderer.Get()->enabled());
  EXPECT_FALSE(m.body->enabled());
  EXPECT_FALSE(m.animation->enabled());
  EXPECT_EQ(m.animation->cullingType(), engine::AnimationCullingType::BasedOnRenderers);
  // These frames were baked without an attachment, so their pose lists are empty and
  // ShowBakedFrame stops before it can switch the bone back on.
  EXPECT_FALSE(m.bone->activeSelf()) << "a complete clip needs no bones";
  EXPECT_EQ(m.body->transform()->localScale(), engine::Vector3::one);
  EXPECT_EQ(m.baked->bakedFilter.Get()->sharedMesh(), cache.GetFrame(m.baked->clipTime())->mesh);

  // Just below 19 the next update undoes the swap: the scale of 2 comes back from startScale and
  // the animation resumes at the clip time.
  camera->transform()->SetPosition({0.0f, 18.9f, 0.0f});
  Step();
  EXPECT_FALSE(m.baked->bakedRenderer.Get()->enabled());
  EXPECT_TRUE(m.body->enabled());
  EXPECT_TRUE(m.animation->enabled());
  EXPECT_TRUE(m.bone->activeSelf());
  EXPECT_EQ(m.body->transform()->localScale(), engine::Vector3(2.0f, 2.0f, 2.0f));
  EXPECT_TRUE(m.animation->IsPlaying("walk"));
  EXPECT_FLOAT_EQ((*m.animation)["walk"]->time(), m.baked->clipTime());

  // A battle stops the switching unless the model keeps working in battle.
  host_.inBattlePhase = true;
  const float time = m.baked->clipTime();
  Step();
  // Update returns before it advances the clip time, so the clip stands still.
  EXPECT_FLOAT_EQ(m.baked->clipTime(), time);
  m.baked->inBattle = true;
  Step();
  EXPECT_GT(m.baked->clipTime(), time);
}

TEST_F(BakedAnimationRendererTest, AnOwnerEntityKeepsItsOwnCachesAndSeeking) {
  Model m = MakeModel();
  engine::GameObject* unit = engine::GameObject::Create("unit");
  auto* entity = unit->AddComponent<BattleEntity>();
  // Set before the first step, because Start keeps the entity only if it allows baking.
  entity->bakingAllowed = true;
  m.root->transform()->SetParent(unit->transform());
  BakedAnimationRenderer::AddRecordableClip("walk");
  for (int i = 0; i < 9; ++i) BakedAnimationRenderer::RegisterInstance("soldier");  // the tenth copy is this one
  m.baked->PlayAnimation("walk");
  Step();
  EXPECT_EQ(WalkCache(), nullptr);
  const BakedClipCache* owned = BakedAnimationRenderer::FindCache("soldier", "walk", true);
  ASSERT_NE(owned, nullptr) << "recorded into the map of owned objects";
  // A single step of 1/30 s is half a frame interval, so only index 0 can have been recorded.
  ASSERT_EQ(owned->FirstMissingFrame(), 1);
  m.baked->SeekFirstMissingFrame("walk");
  EXPECT_FLOAT_EQ((*m.animation)["walk"]->time(), BakedClipCache::FrameInterval);

  // Once the entity is destroyed the model counts as unowned.
  entity->SetDestroyed(true);
  // The lookup now goes to the unowned map, which has no walk cache yet, so the clip's time is
  // left alone; the next step creates that cache.
  m.baked->SeekFirstMissingFrame("walk");
  Step();
  EXPECT_NE(WalkCache(), nullptr);
}

TEST_F(BakedAnimationRendererTest, AlikeUnitsCountUpAsTheyStartAndTheSameClipDoesNotStartOver) {
  engine::IosDevice::SetGeneration(engine::DeviceGeneration::iPad2Gen);  // 5 copies
  std::vector<int32_t> counts;
  // Each model registers in its own Start, and the steps that follow do not count earlier models
  // again.
  for (int i = 0; i < 3; ++i) {
    MakeModel();
    Step();
    counts.push_back(BakedAnimationRenderer::InstanceCount("soldier"));
  }
  EXPECT_EQ(counts, (std::vector<int32_t>{1, 2, 3}));
  EXPECT_FALSE(BakedAnimationRenderer::HasEnoughInstances("soldier"));
  BakedAnimationRenderer::RegisterInstance("soldier");
  BakedAnimationRenderer::RegisterInstance("soldier");
  EXPECT_TRUE(BakedAnimationRenderer::HasEnoughInstances("soldier"));
  EXPECT_FALSE(BakedAnimationRenderer::HasEnoughInstances("archer"));
  BakedAnimationRenderer::AddRecordableClipsB();
  EXPECT_TRUE(BakedAnimationRenderer::IsBakeableClip("idle"));
  EXPECT_FALSE(BakedAnimationRenderer::IsBakeableClip("walk"));

  Model m = MakeModel();
  m.animation->AddClip("cheer", 1.0f);
  m.baked->PlayAnimation("walk");
  // A marker value: it survives the repeated call only if PlayAnimation returns before its resets.
  m.baked->frameIndex = 4;
  m.baked->PlayAnimation("walk");
  EXPECT_EQ(m.baked->frameIndex, 4) << "the current clip again changes nothing";
  m.animation->SetEnabled(false);
  m.baked->PlayAnimation("cheer");
  EXPECT_EQ(m.baked->currentClip, "cheer");
  EXPECT_EQ(m.baked->frameIndex, 0);
  EXPECT_FALSE(m.animation->IsPlaying("cheer")) << "a disabled animation only records the name";
}

// A model without a skinned renderer: its frame step sleeps while its
// animation plays, the clip time following the clock, and a switch-off of
// the animation wakes it to play the clip on at its time.
TEST_F(BakedAnimationRendererTest, WithoutASkinnedBodyItSleepsTillItsAnimationIsSwitchedOff) {
  engine::GameObject* root = engine::GameObject::Create("plain");
  auto* animation = root->AddComponent<engine::Animation>();
  animation->AddClip("walk", 1.0f, engine::WrapMode::Loop);
  auto* baked = root->AddComponent<BakedAnimationRenderer>();
  Step();
  // The clip time counts from here even if the step already sleeps, since PlayAnimation moves the
  // sleep mark to now.
  baked->PlayAnimation("walk");
  Steps(2);
  EXPECT_TRUE(baked->hookSleeping(engine::MonoBehaviour::Hook::Update));
  Steps(6);
  // Two and six steps of 1/30 s since PlayAnimation, read off the clock and not summed by Update.
  EXPECT_NEAR(baked->clipTime(), 8.0f / 30.0f, 1e-4f);
  animation->SetEnabled(false);
  Step();
  EXPECT_FALSE(baked->hookSleeping(engine::MonoBehaviour::Hook::Update));
  // Waking adds the whole slept time at once, nine steps of 1/30 s.
  EXPECT_NEAR(baked->clipTime(), 9.0f / 30.0f, 1e-4f);
  EXPECT_TRUE(animation->IsPlaying("walk"));
  EXPECT_NEAR((*animation)["walk"]->time(), baked->clipTime(), 1e-4f);
}

TEST_F(BakedAnimationRendererTest, MaterialVariants) {
  engine::GameObject* go = engine::GameObject::Create("statue");
  go->SetActive(false);  // Awake once the lists are set
  auto* skinned = go->AddComponent<engine::SkinnedMeshRenderer>();
  skinned->SetSharedMesh(std::make_shared<engine::Mesh>("statue"));
  skinned->SetSharedMaterial(std::make_shared<engine::Material>(nullptr));
  auto* variants = go->AddComponent<MaterialVariantSwitch>();
  auto gold = std::make_shared<engine::Material>(nullptr);
  // Three names against two materials leave the last name without a partner, so it must not count
  // as available.
  variants->names = {"stone", "gold", "unpaired"};
  variants->materials = {std::make_shared<engine::Material>(nullptr), gold};
  go->SetActive(true);
  // Activating the object has set up a separate mesh renderer, which shares the skinned mesh and
  // stays disabled until a variant is shown.
  ASSERT_NE(variants->meshRenderer(), nullptr);
  EXPECT_EQ(go->GetComponent<engine::MeshFilter>()->sharedMesh(), skinned->sharedMesh());
  EXPECT_FALSE(variants->meshRenderer()->enabled());
  EXPECT_TRUE(variants->HasMaterial("gold"));
  EXPECT_FALSE(variants->HasMaterial("unpaired"));
  // No entry is called wood, so asking for it leaves the renderer off.
  variants->ShowMaterial("wood");
  EXPECT_FALSE(variants->meshRenderer()->enabled());
  variants->ShowMaterial("gold");
  EXPECT_TRUE(variants->meshRenderer()->enabled());
  EXPECT_EQ(variants->meshRenderer()->sharedMaterial(), gold);
}

}  // namespace
}  // namespace game
