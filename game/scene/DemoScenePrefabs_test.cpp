// Our scene prefabs through their callers: the screen fader covers with the
// fade overlay's picture, the tutorial's overlay plays its sequence to the
// end, and the reward flow spawns its visiting craft from the effect bundle.

#include "game/core/ClientSession.h"
#include "game/scene/DemoScenePrefabs.h"

#include <gtest/gtest.h>

#include "engine/media/Camera.h"
#include "engine/media/MeshRenderer.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/media/Animation.h"
#include "game/base/AnimationGroupPlayer.h"
#include "game/base/Building.h"
#include "game/base/HangarBuilding.h"
#include "game/data/MapObjectData.h"
#include "game/base/WorldLabelManager.h"
#include "game/battle/core/EffectPrefabs.h"
#include "game/ui/windows/InterfaceRootLoader.h"
#include "game/ui/windows/WindowManager.h"
#include "game/base/presentation/FadeOverlay.h"
#include "game/core/DurationFormatter.h"
#include "game/models/SceneRefs.h"
#include "game/scene/MainSceneController.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/UILabel3D.h"
#include "game/base/presentation/RendererTint.h"
#include "game/base/presentation/SceneComponents.h"
#include "game/battle/core/BattleDataFiles_test.h"
#include "game/battle/demo/DemoBattleContent.h"
#include "game/models/RewardSceneController.h"
#include "game/models/SceneStateController.h"
#include "game/models/StateFlowMachine.h"
#include "game/models/VisitorCraft.h"
#include "game/scene/GuidedSequencePlayer.h"
#include "game/scene/ScreenFader.h"
#include "testing/RuntimeFixture.h"

namespace game {
namespace {

class DemoScenePrefabsTest : public engine::RuntimeTest {
 protected:
  void SetUp() override {
    engine::RuntimeTest::SetUp();
    ClientSession::Restart();
    DemoBattleContent::ResetProjectilesForTesting();
    ASSERT_TRUE(DemoScenePrefabs::Register());
  }
  void TearDown() override {
    ClientSession::Restart();
    DemoBattleContent::ResetProjectilesForTesting();
    engine::RuntimeTest::TearDown();
  }
  testing::ScopedBattleData data_;
};

// A collection's coins show under the building while its effect runs and
// are gone once it has run out; a second collection shows them again.
TEST_F(DemoScenePrefabsTest, ACollectionsEffectShowsWhileItRunsAndAgainForTheNext) {
  auto* building = engine::GameObject::Create("Mine")->AddComponent<Building>();
  auto piecesShown = [&] {
    int shown = 0;
    for (engine::MeshRenderer* piece : building->gameObject()->GetComponentsInChildren<engine::MeshRenderer>(true)) {
      if (piece->gameObject()->name() == "piece" && piece->enabled()) ++shown;
    }
    return shown;
  };
  for (const bool first : {true, false}) {
    SCOPED_TRACE(first ? "first resource" : "other resources");
    for (int round = 0; round < 2; ++round) {
      first ? building->ShowEffectA() : building->ShowEffectB();
      Steps(2);
      EXPECT_EQ(piecesShown(), 3) << round;
      Steps(90);
      EXPECT_EQ(piecesShown(), 0) << round;
    }
  }
}

// The base's building effects and the interface roots through their
// callers: a building's display anchor, the upgrade marker, the scaffold of
// every width, and each root the start-up preloads into its slot.
TEST_F(DemoScenePrefabsTest, TheBuildingEffectsAndTheInterfaceRootsAreServed) {
  auto* building = engine::GameObject::Create("Site")->AddComponent<Building>();
  engine::GameObject* anchor = building->GetDisplayAnchor();
  ASSERT_NE(anchor, nullptr);
  EXPECT_EQ(anchor->transform()->parent(), building->transform());
  EXPECT_NE(EffectPrefabs::SpawnUpgradeMarker(), nullptr);
  for (int32_t width = EffectPrefabs::kMinScaffoldWidth; width <= EffectPrefabs::kMaxScaffoldWidth; ++width) {
    EXPECT_NE(EffectPrefabs::SpawnScaffold(width), nullptr) << width;
  }
  for (int32_t variant : {0, 1}) EXPECT_NE(EffectPrefabs::GetBoostEffect(variant), nullptr) << variant;
  EXPECT_NE(EffectPrefabs::SpawnBusyEffect(), nullptr);
  InterfaceRootLoader::Begin();
  for (int frame = 0; frame < 100 && !InterfaceRootLoader::IsLoaded(); ++frame) Step();
  ASSERT_TRUE(InterfaceRootLoader::IsLoaded());
  for (const int32_t row : InterfaceRootLoader::kSlotRows) {
    EXPECT_NE(WindowManager::Instance().GetPrefabSlot(row), nullptr) << row;
  }
}

// A building's labels over the own base: each kind's label is made, follows
// the building through the base's camera and carries the parts its owner
// fills.
TEST_F(DemoScenePrefabsTest, ABuildingsTimerAndNameLabelsFollowItThroughTheBasesCamera) {
  MainSceneController::ResetSceneFlags();
  auto* camera = engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
  SceneRefs::mainCamera = camera;
  SceneRefs::worldLabels = engine::GameObject::Create("Labels")->AddComponent<WorldLabelManager>();
  engine::GameObject* site = engine::GameObject::Create("Site");
  site->transform()->SetPosition({3.0f, 0.0f, 5.0f});
  auto* building = site->AddComponent<Building>();
  building->SetRemainingWorkSeconds(75);
  building->ShowTimerLabel(true);
  building->ShowNameLabel(true);
  for (engine::GameObject* label : {building->timerLabel(), building->nameLabel()}) {
    ASSERT_NE(label, nullptr) << "the demo content has the label's prefab";
    auto* follow = label->GetComponent<UILabel3D>();
    ASSERT_NE(follow, nullptr);
    EXPECT_EQ(follow->GetTarget(), site->transform());
    EXPECT_EQ(follow->GetCamera(), camera);
  }
  engine::Transform* time =
      building->timerLabel()->transform()->Find(std::string(Building::kTimerPartChild))->Find(std::string(Building::kTimeTextChild));
  ASSERT_NE(time, nullptr);
  ASSERT_NE(time->GetComponent<Label2D>(), nullptr);
  EXPECT_EQ(time->GetComponent<Label2D>()->GetText(), DurationFormatter::Format(75));
  EXPECT_EQ(SceneRefs::worldLabels->labelCount(), 2u);
}

// A building under work stands in the demo content's scaffold for its width,
// raised by the opening clip and lowered by the closing one before it goes;
// the figures' anchor and the hangar's two markers come from the content too.
TEST_F(DemoScenePrefabsTest, WorkRaisesTheScaffoldAndTheHangarShowsItsMarkers) {
  auto record = std::make_shared<MapObjectData>();
  record->id = 31;
  record->typeId = HangarBuilding::kTypeId;
  record->state = Building::kStateIdle;
  record->footprint = {3, 3};
  engine::GameObject* site = engine::GameObject::Create("Hangar");
  auto* hangar = site->AddComponent<HangarBuilding>();
  hangar->Init(record);
  // Without a level table the building's own step would end the work at
  // once; held, the work lasts until the test ends it.
  hangar->SetEnabled(false);

  hangar->SetState(Building::kStateWorking);
  engine::GameObject* scaffold = hangar->scaffold();
  ASSERT_NE(scaffold, nullptr) << "the demo content has a scaffold of width 3";
  EXPECT_EQ(scaffold->transform()->parent(), site->transform());
  auto* player = scaffold->GetComponent<AnimationGroupPlayer>();
  ASSERT_NE(player, nullptr);
  ASSERT_FALSE(player->objects.empty());
  engine::GameObject* frame = player->objects.front().Get();
  auto* animation = frame->GetComponent<engine::Animation>();
  ASSERT_NE(animation, nullptr);
  EXPECT_TRUE(animation->IsPlaying(std::string(Building::kScaffoldOpenClip)));
  Step(0.1f);
  EXPECT_LT(frame->transform()->localScale().y, 1.0f) << "rising";
  for (int i = 0; i < 20; ++i) Step(0.1f);
  EXPECT_TRUE(animation->IsPlaying(std::string(Building::kScaffoldLoopClip))) << "the loop follows the opening";
  EXPECT_FLOAT_EQ(frame->transform()->localScale().y, 1.0f);
  hangar->SetState(Building::kStateIdle);
  EXPECT_EQ(hangar->scaffold(), nullptr);
  EXPECT_TRUE(animation->IsPlaying(std::string(Building::kScaffoldCloseClip)));
  const engine::Ref<engine::GameObject> closing(scaffold);
  for (int i = 0; i < 32; ++i) Step(0.1f);
  EXPECT_FALSE(closing) << "gone once the closing clip has played";

  engine::GameObject* anchor = hangar->GetDisplayAnchor();
  ASSERT_NE(anchor, nullptr);
  EXPECT_EQ(anchor->name(), "31" + std::string(Building::kDisplayAnchorSuffix));
  EXPECT_EQ(anchor->transform()->parent(), site->transform());

  hangar->SetLandingMarkerHeight(0.45f);
  hangar->SetLandingMarker(true);
  hangar->SetPadMarker(true);
  for (engine::GameObject* marker : {hangar->padMarker(), hangar->landingMarker()}) {
    ASSERT_NE(marker, nullptr) << "the demo content has the marker";
    EXPECT_TRUE(marker->activeSelf());
    EXPECT_EQ(marker->transform()->parent(), site->transform());
    EXPECT_NE(marker->GetComponentInChildren<engine::MeshRenderer>(), nullptr) << "drawn";
  }
  EXPECT_FLOAT_EQ(hangar->landingMarker()->transform()->localPosition().y, 0.45f);
  hangar->SetPadMarker(false);
  EXPECT_FALSE(hangar->padMarker()->activeSelf());
}

// A reward the state machine shows spawns the demo content's reward
// presentation from the model bundle: the reward scene's controller clones
// its crate at each of the fifteen spawn points in the reward's tier, and
// the scene goes with the reward's close.
TEST_F(DemoScenePrefabsTest, AShownRewardOpensTheRewardSceneWithItsCrates) {
  constexpr int32_t kTier = 2;
  SceneStateController::Instance().SetAndShow({}, SceneStateController::Gains{}, 0, 0, {}, false, 1, kTier);
  Step(0.05f);
  const engine::Ref<RewardSceneController> scene = RewardSceneController::Instance();
  ASSERT_TRUE(scene) << "the model bundle has the reward presentation";
  ASSERT_EQ(scene->spawned.size(), static_cast<size_t>(RewardSceneController::kSpawnCount));
  for (size_t i = 0; i < scene->spawned.size(); ++i) {
    SCOPED_TRACE(i);
    engine::GameObject* crate = scene->spawned[i].Get();
    ASSERT_NE(crate, nullptr);
    EXPECT_TRUE(crate->activeInHierarchy());
    EXPECT_EQ(crate->transform()->parent(), scene->spawnPoints[i].Get());
    auto* renderer = crate->GetComponentInChildren<engine::MeshRenderer>();
    ASSERT_NE(renderer, nullptr) << "the clone was built from the crate's prefab";
    EXPECT_EQ(renderer->material()->mainTexture(), scene->tierTexturesA[kTier]);
  }
  EXPECT_FALSE(scene->opened) << "waiting for the swipe";
  SceneStateController::Instance().Close();
  Step(0.05f);
  EXPECT_FALSE(RewardSceneController::Instance());
}

TEST_F(DemoScenePrefabsTest, TheFaderCoversTheTutorialOverlayPlaysAndTheVisitorComes) {
  ScreenFader& fader = ScreenFader::Instance();
  fader.StartFade(0.2f);
  for (int i = 0; i < 12; ++i) Step(0.05f);
  FadeOverlay* fade = fader.GetFadeOverlay();
  ASSERT_NE(fade, nullptr) << "no fade overlay to cover with";
  EXPECT_TRUE(fade->firstTexture) << "a fade without its picture removes itself";
  EXPECT_FLOAT_EQ(fade->alpha, 1.0f) << "covered";
  fader.PlayOverlayOn();
  Step(0.05f);
  EXPECT_TRUE(fader.viewSwitchOverlay);

  fader.ShowOverlay(DemoScenePrefabs::kTutorialIntroSequence);
  GuidedSequencePlayer* player = fader.GetOverlayPlayer(DemoScenePrefabs::kTutorialIntroSequence);
  ASSERT_NE(player, nullptr);
  player->Play();
  for (int i = 0; i < 60 && !player->finished; ++i) Step(0.05f);
  EXPECT_TRUE(player->finished) << "the intro's pause plays to its end";

  VisitorCraft* visitor = StateFlowMachine::SpawnVisitor();
  ASSERT_NE(visitor, nullptr) << "the effect bundle lists no visitor";
  EXPECT_NE(visitor->GetComponent<BattleUnit>(), nullptr);
  // Its effects: the exhaust waits hidden for its moment, the puff's end
  // removes it, the model tints the drawn parts.
  engine::Transform* craft = visitor->transform();
  const engine::Ref<engine::MeshRenderer> exhaust(craft->Find("exhaust")->gameObject()->GetComponent<engine::MeshRenderer>());
  const engine::Ref<TweenEndDestroyer> puff(craft->Find("puff")->gameObject()->GetComponent<TweenEndDestroyer>());
  auto* tint = craft->Find("model")->gameObject()->GetComponent<RendererTint>();
  ASSERT_NE(tint, nullptr);
  EXPECT_EQ(tint->Renderers.size(), 2u);
  Step(0.05f);
  ASSERT_TRUE(exhaust);
  EXPECT_FALSE(exhaust->enabled()) << "hidden at first";
  ASSERT_TRUE(puff);
  EXPECT_TRUE(puff->tween) << "the puff's rise reports its end to it";
}

}  // namespace
}  // namespace game
