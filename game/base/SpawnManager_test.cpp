// The home base's figures: the army split over the camps, a trained unit
// walking in, visitors on the main scene's tick, building models, and the
// figures hidden and shown.

#include <gtest/gtest.h>

#include <iterator>
#include <vector>

#include "engine/media/Camera.h"
#include "engine/object/Transform.h"
#include "game/base/SpawnManager.h"
#include "game/base/presentation/CampUnitBehaviour.h"
#include "game/base/presentation/SceneComponents.h"
#include "game/battle/units/EntityModelView.h"
#include "game/base/presentation/FiguresFixture_test.h"
#include "game/base/presentation/TouchCameraController.h"
#include "game/battle/core/PathAgent.h"
#include "game/battle/units/VeskerAnimation.h"
#include "game/flow/GameFlowController.h"
#include "game/core/BuildConfig.h"
#include "game/scene/MainSceneController.h"
#include "game/models/SceneFlags.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

// A table's cases each on a fixture of their own, by index.
class SpawnManagerTest : public testing::FiguresTest, public ::testing::WithParamInterface<size_t> {};

// One army split: the camps and units going in, then the expected figures, loads and queue.
// Figures and loads are listed separately because units over the cap raise a load without being
// shown.
struct ArmySplitCase {
  int32_t camps;
  int32_t riflemen;
  int32_t grenadiers;
  std::vector<size_t> figuresPerCamp;
  std::vector<int32_t> loads;
  size_t pendingLeft;
};
// In the third row 21 units of the first type show 20 figures and 2 of the second type show both,
// which gives 22 figures at a load of 23.
const ArmySplitCase kArmySplitCases[] = {
    {2, 25, 0, {10, 10}, {13, 12}, 0},  // 25 units: 20 shown, the camps still count all
    {2, 3, 0, {2, 1}, {2, 1}, 0},       // a tie goes to the camp listed first
    {1, 21, 2, {22}, {23}, 0},          // the cap is per type
    {0, 5, 0, {}, {}, 5},               // no camp: the units wait for the next recount
};

using ArmySplitTest = SpawnManagerTest;

TEST_P(ArmySplitTest, TheArmySplitsOverTheCampsWithTwentyFiguresAPerTypeAndTiesToTheFirstCamp) {
  const ArmySplitCase& c = kArmySplitCases[GetParam()];
  SCOPED_TRACE(::testing::Message() << c.camps << " camps, " << c.riflemen << " + " << c.grenadiers);
  std::vector<Building*> camps;
  // Camp ids start at 40 and rise by one, which lets the checks below work out each id from its
  // index.
  for (int32_t i = 0; i < c.camps; ++i) camps.push_back(Make(40 + i, SpawnManager::kCampTypeId, 1));
  UnitStatsModel::Instance().AddUnits(TroopType{1}, c.riflemen);
  UnitStatsModel::Instance().AddUnits(TroopType{2}, c.grenadiers);

  // A single tick does the recount and the whole distribution.
  Spawns().Tick();
  // The flag is set even in the row without camps, where the five units stay in the queue.
  EXPECT_TRUE(Spawns().armyBuilt);
  for (size_t i = 0; i < camps.size(); ++i) {
    EXPECT_EQ(UnitsOf(camps[i]->GetDisplayAnchor()).size(), c.figuresPerCamp[i]);
    // Asserted first, since the next line dereferences the result.
    ASSERT_NE(Spawns().campLoad.find(40 + static_cast<int32_t>(i)), nullptr);
    EXPECT_EQ(*Spawns().campLoad.find(40 + static_cast<int32_t>(i)), c.loads[i]);
  }
  EXPECT_EQ(Spawns().pendingUnitTypes.size(), c.pendingLeft);
}

INSTANTIATE_TEST_SUITE_P(Cases, ArmySplitTest, ::testing::Range(size_t{0}, std::size(kArmySplitCases)));

TEST_F(SpawnManagerTest, CampFiguresStandAroundTheCampCentreAndIdleThere) {
  Building* camp = Make(40, SpawnManager::kCampTypeId, 1);
  UnitStatsModel::Instance().AddUnits(TroopType{1}, 4);
  Spawns().Tick();
  const std::vector<BattleUnit*> figures = UnitsOf(camp->GetDisplayAnchor());
  ASSERT_EQ(figures.size(), 4u);
  for (BattleUnit* unit : figures) {
    const engine::Vector3 p = unit->transform()->localPosition();
    // The positions are local to the camp's display anchor, so these limits are measured from the
    // camp and not from the map's origin.
    EXPECT_LE(std::abs(p.x), 2.0f);
    EXPECT_LE(std::abs(p.z), 2.0f);
    EXPECT_EQ(unit->GetTypeId(), 1) << "the path type is the unit type";
    auto* behaviour = unit->gameObject()->GetComponent<CampUnitBehaviour>();
    ASSERT_NE(behaviour, nullptr);
    EXPECT_EQ(behaviour->phase, CampUnitBehaviour::kPhaseIdle);
    EXPECT_EQ(behaviour->GetCamp(), camp);
  }
  EXPECT_NE(figures[0]->GetId(), figures[1]->GetId()) << "each takes the next unit id";
}

TEST_F(SpawnManagerTest, ATrainedUnitWalksToTheLeastLoadedCampWithItsSound) {
  Make(40, SpawnManager::kCampTypeId, 1, Building::kStateIdle, {10, 10});
  Building* second = Make(41, SpawnManager::kCampTypeId, 1, Building::kStateIdle, {30, 30});
  UnitStatsModel::Instance().AddUnits(TroopType{1}, 1);

  // Called before any tick on purpose: the camp lists are still empty, and the call has to return
  // without making a unit.
  Spawns().SpawnTrainedUnit(TroopTypeOf(1), 5.0f, 5.0f);
  EXPECT_TRUE(Spawns().units.empty()) << "not before the army display is built";

  // Puts the one army unit at camp 40, the first of two empty camps. The loads are then 1 and 0,
  // so the trained unit below has to choose camp 41.
  Spawns().Tick();
  ASSERT_EQ(Spawns().units.size(), 1u);
  // Compared as a difference, so sounds played earlier do not matter.
  const size_t soundsBefore = Sounds().size();
  Spawns().SpawnTrainedUnit(TroopTypeOf(1), 5.0f, 7.0f);
  ASSERT_EQ(Spawns().units.size(), 2u);
  BattleUnit* unit = Spawns().units.back().Get();
  ASSERT_NE(unit, nullptr);
  // A unit walking in hangs under the world root; the army's figures hang under their camp's
  // anchor.
  EXPECT_EQ(unit->transform()->parent(), root_->transform());
  EXPECT_EQ(unit->transform()->localPosition(), engine::Vector3(5.0f, 0.0f, 7.0f));
  EXPECT_TRUE(unit->homeBase);
  EXPECT_FALSE(unit->restoresLook);
  ASSERT_NE(unit->GetPathAgent(), nullptr);
  auto* behaviour = unit->gameObject()->GetComponent<CampUnitBehaviour>();
  ASSERT_NE(behaviour, nullptr);
  EXPECT_EQ(behaviour->phase, CampUnitBehaviour::kPhaseWalkingIn);
  EXPECT_EQ(behaviour->GetCamp(), second) << "the first camp holds the army unit";
  // Both loads are now 1: the trained unit was added to the second camp's count and the first is
  // unchanged.
  EXPECT_EQ(*Spawns().campLoad.find(41), 1);
  EXPECT_EQ(*Spawns().campLoad.find(40), 1);
  ASSERT_EQ(Sounds().size(), soundsBefore + 1);
  EXPECT_EQ(Sounds().back(), SpawnManager::kTrainedSoundFlagged) << "the rifleman's type flag is 1";
  EXPECT_EQ(Spawns().shownPerType.find(TroopTypeOf(1)) != nullptr ? *Spawns().shownPerType.find(TroopTypeOf(1)) : 0, 1)
      << "a trained unit is not counted as shown";
}

TEST_F(SpawnManagerTest, AVisitorComesOnTheFirstTickAndThenEverySixtySecondsOfFixedTime) {
  const auto visitors = [] {
    int32_t n = 0;
    for (BattleEntity* e : BattleEntity::AllEntities()) {
      auto* unit = dynamic_cast<BattleUnit*>(e);
      // Layer 5 tells visitors from walkers, which use layer 3. Building models also use layer 5,
      // but this test adds none.
      if (unit != nullptr && unit->gameObject()->name().rfind("Figure", 0) == 0 && unit->movementLayer == 5) ++n;
    }
    return n;
  };
  MainSceneController::housekeepingInterval = 0.5f;
  // The first visitor comes within these 0.75 seconds. At 59.75 seconds in total fewer than 60 can
  // have passed since then, and at 61.25 seconds more than 60 have, so the count goes 1, 1, 2.
  StepSeconds(0.75f);
  EXPECT_EQ(visitors(), 1) << "the main scene's tick steps the spawn manager";
  const float first = Spawns().lastVisitorTime;
  StepSeconds(59.0f);
  EXPECT_EQ(visitors(), 1);
  StepSeconds(1.5f);
  EXPECT_EQ(visitors(), 2);
  // Compares the stored spawn times, so the interval is checked apart from the lengths of the
  // steps above.
  EXPECT_GE(Spawns().lastVisitorTime - first, SpawnManager::kVisitorInterval);
}

TEST_F(SpawnManagerTest, OneModelPerKindSixteenTypeRisesToItsHeightAndThenFlies) {
  // Two buildings of the same type at different cells, so the position check below shows which of
  // them the model belongs to.
  Building* a = Make(70, 770, 1, Building::kStateIdle, {10, 10});
  Building* b = Make(71, 770, 1, Building::kStateIdle, {20, 20});
  Spawns().AddBuildingModel(*a);
  Spawns().AddBuildingModel(*b);
  ASSERT_EQ(Spawns().buildingModels.size(), 1u) << "one model per building type";
  BattleUnit* model = Spawns().buildingModels[0].Get();
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->GetId(), 770);
  EXPECT_EQ(model->transform()->localPosition(), a->transform()->localPosition());
  // The flight component is added by hand, with path points, because UpdateBuildingModels looks
  // for it on the model child.
  auto* flight = model->GetModel()->AddComponent<VeskerAnimation>();
  flight->pathPoints = {{10.0f, 6.0f, 0.0f}, {20.0f, 6.0f, 5.0f}};

  Spawns().UpdateBuildingModels();
  // The first call lifts the model from 0 by one step of 0.05.
  EXPECT_FLOAT_EQ(model->GetModel()->transform()->localPosition().y, 0.05f);
  // The rise needs about 120 calls at 0.05 each, so 200 leave plenty for the snap to 6 and for the
  // later call that starts the flight.
  for (int i = 0; i < 200; ++i) Spawns().UpdateBuildingModels();
  EXPECT_EQ(model->GetModel()->transform()->localPosition().y, SpawnManager::kModelHeight) << "snaps the last 0.1";
  EXPECT_TRUE(flight->started);
  EXPECT_TRUE(flight->IsPlaying());

  // Removing the second building takes the model away although the first one brought it, since the
  // match is by type.
  Spawns().RemoveBuildingModel(*b);
  EXPECT_TRUE(Spawns().buildingModels.empty());
}

TEST_F(SpawnManagerTest, HidingPrunesGoneFiguresAndShowingSendsWalkersInAgain) {
  Make(40, SpawnManager::kCampTypeId, 1);
  UnitStatsModel::Instance().AddUnits(TroopType{1}, 2);
  Spawns().Tick();
  Spawns().SpawnTrainedUnit(TroopTypeOf(1), 3.0f, 3.0f);
  // Two army figures at the camp and one trained unit walking in.
  ASSERT_EQ(Spawns().units.size(), 3u);
  // Destroys an army figure, as the tick filled the list before the trained unit was added. Its
  // empty reference stays in units until the next hide.
  engine::Object::DestroyImmediate(Spawns().units[0]->gameObject());

  Spawns().SetEnabled(false);
  ASSERT_EQ(Spawns().units.size(), 2u);
  for (const auto& unit : Spawns().units) EXPECT_FALSE(unit->gameObject()->activeSelf());
  // Made while hidden: it is entered in units but gets no path agent until the figures are shown.
  Spawns().SpawnTrainedUnit(TroopTypeOf(1), 3.0f, 3.0f);
  EXPECT_FALSE(Spawns().units.back()->gameObject()->activeSelf()) << "made hidden while hidden";
  EXPECT_EQ(Spawns().units.back()->GetPathAgent(), nullptr);

  // The last unit is still in its walking-in phase, and that is why it gets an agent here.
  Spawns().SetEnabled(true);
  for (const auto& unit : Spawns().units) EXPECT_TRUE(unit->gameObject()->activeSelf());
  EXPECT_NE(Spawns().units.back()->GetPathAgent(), nullptr) << "a walker gets its agent and order again";
}

TEST_F(SpawnManagerTest, ClearForgetsTheSceneAndRespawnRebuildsTheCampsOnTheNextTick) {
  Building* camp = Make(40, SpawnManager::kCampTypeId, 1);
  UnitStatsModel::Instance().AddUnits(TroopType{1}, 3);
  Spawns().Tick();
  Spawns().RespawnArmy();
  EXPECT_FALSE(Spawns().armyBuilt);
  // Destroyed objects go during a step, so the anchor is checked after it. The step must come
  // before the next tick, or old and new figures would be counted together.
  Step();
  EXPECT_TRUE(UnitsOf(camp->GetDisplayAnchor()).empty());
  Spawns().Tick();
  EXPECT_EQ(UnitsOf(camp->GetDisplayAnchor()).size(), 3u);

  Spawns().AddBuildingModel(*Make(70, 770, 1));
  ASSERT_EQ(Spawns().buildingModels.size(), 1u);
  // A copy of the reference, taken because Clear empties the list; it shows whether the object
  // itself is gone.
  const engine::Ref<BattleUnit> model = Spawns().buildingModels[0];
  Spawns().Clear();
  Step();
  EXPECT_FALSE(model) << "building models are destroyed";
  EXPECT_TRUE(Spawns().units.empty());
  EXPECT_TRUE(Spawns().camps.empty());
  EXPECT_FALSE(Spawns().armyBuilt);
}

TEST_F(SpawnManagerTest, TheCloseUpHangsItsRigAtTheModelAndEndsOnlyAfterItSettled) {
  // With no model the call has to return without setting the active flag.
  Spawns().EnterCloseUp();
  EXPECT_FALSE(Spawns().closeUpActive) << "no close-up model yet";
  Spawns().AddBuildingModel(*Make(71, 771, 1));
  engine::GameObject* model = Spawns().closeUpModel.Get();
  ASSERT_NE(model, nullptr);
  // EnterCloseUp searches the model's children for this name and returns if it finds none, so the
  // anchor is made by hand.
  engine::GameObject* anchor = engine::GameObject::Create(std::string(SpawnManager::kCloseUpName), model->transform());
  // The screens' exit popup, as the close-up asks for it.
  struct Given {
    // Holds the step that was set before; the destructor puts it back even when a failed ASSERT
    // leaves the test early.
    SpawnManager::ScreenStep step;
    ~Given() { SpawnManager::openCloseUpExitStep = step; }
  } given{SpawnManager::openCloseUpExitStep};
  // Static because the step is a plain function pointer: a lambda converts to one only without
  // captures, and it can still reach a static. It is set to zero separately, since a static keeps
  // its value when the test runs again in the same process.
  static int exitsOpened;
  exitsOpened = 0;
  SpawnManager::openCloseUpExitStep = [] { ++exitsOpened; };
  // Without its rig no popup would come to end the view: none begins, and
  // the camera's touch control stays on.
  {
    engine::GameObject* cameraObject = engine::GameObject::Create("MainCamera");
    SceneRefs::mainCamera = cameraObject->AddComponent<engine::Camera>();
    auto* control = cameraObject->AddComponent<TouchCameraController>();
    // The model and anchor exist now but no rig prefab is registered, so the call goes as far as
    // the rig and has to undo what it changed.
    Spawns().EnterCloseUp();
    EXPECT_FALSE(Spawns().closeUpActive) << "no rig";
    EXPECT_TRUE(control->enabled);
    EXPECT_EQ(exitsOpened, 0);
    // The reference is shared, so it is cleared before its camera is destroyed.
    SceneRefs::mainCamera = {};
    engine::Object::DestroyImmediate(cameraObject);
  }

  // From here on the rig can be made, and the same call has to succeed.
  engine::Prefabs::Register(std::string(SpawnManager::kCloseUpRigResource),
                            [](engine::Transform* parent) { return engine::GameObject::Create("rig", parent); });
  Spawns().EnterCloseUp();
  ASSERT_TRUE(Spawns().closeUpActive);
  engine::GameObject* rig = Spawns().closeUpRig.Get();
  ASSERT_NE(rig, nullptr);
  EXPECT_EQ(rig->transform()->parent(), anchor->transform());
  EXPECT_EQ(rig->transform()->localPosition(), engine::Vector3(5.0f, 5.0f, -5.0f));
  EXPECT_EQ(exitsOpened, 1) << "the exit popup is asked for";
  // 0.25 seconds is past the 0.15 the close-up needs before it may be left.
  StepSeconds(0.25f);
  EXPECT_TRUE(Spawns().CanLeaveCloseUp());
  Spawns().LeaveCloseUp();
  // Lets the destroyed rig go before the checks.
  Step();
  EXPECT_FALSE(Spawns().closeUpActive);
  EXPECT_FALSE(Spawns().closeUpRig);
  // The prefab was registered for this test alone; left in place, later tests in the process would
  // find a rig.
  engine::Prefabs::Unregister(SpawnManager::kCloseUpRigResource);
}

TEST_F(SpawnManagerTest, WalkerGroupsLinkTheirMembersAndWalk) {
  Spawns().SpawnWalkerGroups(2);
  // Two groups of two walkers each, and the running walker id ends at 4 for the same reason.
  ASSERT_EQ(Spawns().units.size(), 4u);
  EXPECT_EQ(Spawns().nextWalkerId, 4);
  for (const auto& unit : Spawns().units) {
    EXPECT_EQ(unit->movementLayer, 3);
    EXPECT_NE(unit->GetPathAgent(), nullptr);
    EXPECT_EQ(unit->transform()->parent(), root_->transform());
    EXPECT_NE(unit->gameObject()->GetComponent<SurfaceHeightFollower>(), nullptr);
  }
}

// A walking figure's model is held on the ground it walks over: its
// presentation view, when it has no model child of its own.
TEST_F(SpawnManagerTest, AWalkingStrollersViewIsKeptOnTheGround) {
  Spawns().SpawnWalkerGroups(1);
  ASSERT_FALSE(Spawns().units.empty());
  BattleUnit* unit = Spawns().units.front().Get();
  // The view is a child object attached as the unit's presentation view, standing in for a model
  // child.
  engine::GameObject* view = engine::GameObject::Create("view", unit->transform());
  unit->SetPresentationView(view->AddComponent<EntityModelView>());
  Step();
  const float ground = unit->transform()->position().y;
  // Lifts the view 0.7 above the unit, so the final check passes only if something brings it back
  // down.
  view->transform()->SetPosition(unit->transform()->position() + engine::Vector3(0.0f, 0.7f, 0.0f));
  // The unit is put into the walking state before the step that should lower the view.
  unit->ChangeState(BattleUnit::kStateWalking);
  Step();
  EXPECT_FLOAT_EQ(view->transform()->position().y, ground);
}

// The main scene's start sends three stroller groups of two over the own
// base, none before the first tutorial battle and none over a visited base.
struct StrollerCase {
  // Names the row in a failure message; the two flags are the conditions under which no strollers
  // are expected.
  const char* name;
  bool firstTutorialBattle;
  bool visiting;
  size_t strollers;
};
// Six is three groups of two; each of the other rows sets one flag, so each condition is tested
// alone.
const StrollerCase kStrollerCases[] = {
    {"own base", false, false, 6u},
    {"first tutorial battle", true, false, 0u},
    {"visited base", false, true, 0u},
};

using StrollerTest = SpawnManagerTest;

TEST_P(StrollerTest, TheMainScenesStartSendsThreeStrollerGroupsOverTheOwnBase) {
  const StrollerCase& c = kStrollerCases[GetParam()];
  SCOPED_TRACE(c.name);
  // These settings are shared by the whole process, so the end of the test puts them back.
  BuildConfig::NoNetwork = true;
  GameFlowController::Instance().SkillReportFlagsForTesting().firstTutorialBattle = c.firstTutorialBattle;
  SceneFlags::visitView = c.visiting;
  engine::GameObject* scene = engine::GameObject::Create("Main");
  scene->AddComponent<MainSceneController>();
  // The scene's start runs during this step, and the strollers are counted right after it.
  Step();
  EXPECT_EQ(Spawns().units.size(), c.strollers);
  engine::Object::DestroyImmediate(scene);
  BuildConfig::NoNetwork = false;
  GameFlowController::Instance().SkillReportFlagsForTesting().firstTutorialBattle = false;
  SceneFlags::visitView = false;
}

INSTANTIATE_TEST_SUITE_P(Cases, StrollerTest, ::testing::Range(size_t{0}, std::size(kStrollerCases)));

}  // namespace
}  // namespace game
