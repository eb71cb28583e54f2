// The battle branch of the touch dispatch: steering a commander, aiming a
// commander skill by tap, and an ability that captures the touch.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/assets/Prefabs.h"
#include "engine/physics/BoxCollider.h"
#include "game/base/BaseView.h"
#include "game/base/Building.h"
#include "game/battle/abilities/AbilityRegistry.h"
#include "game/battle/abilities/BattleAbility.h"
#include "game/battle/abilities/LineStrikeAbility.h"
#include "game/battle/abilities/TapAimedAbility.h"
#include "game/battle/control/BattleItemModel.h"
#include "game/models/BattleState.h"
#include "game/battle/control/BattleInputController.h"
#include "game/battle/control/BattleInputTestRig_test.h"
#include "game/models/DeployBarModel.h"
#include "game/battle/core/BattleCommandLog.h"
#include "game/battle/core/BattleStateReset.h"
#include "game/battle/core/EntityCategory.h"
#include "game/battle/units/ArmedStructure.h"
#include "game/battle/core/BattleDataFiles_test.h"
#include "game/battle/core/FixedMath.h"
#include "game/battle/units/CombatDataEntry.h"
#include "game/battle/units/TransientMarker.h"
#include "game/battle/units/CombatDataRegistry.h"
#include "game/battle/units/CommanderUnit.h"
#include "game/battle/units/MapStructure.h"
#include "game/battle/units/Wall.h"
#include "game/core/ClientSession.h"
#include "game/models/ProgressRecordManager.h"
#include "game/models/BaseGrid.h"
#include "game/battle/core/ProjectileFactory.h"
#include "game/battle/demo/DemoBattleContent.h"
#include "game/screens/battle_screen/HomeHubWindow.h"
#include "game/ui/windows/WindowManager.h"
#include "game/scene/MainSceneController.h"

namespace game {
namespace {

constexpr const char* kHubPath = "UI/Test/BattleHub";
constexpr int32_t kHubRow = 903;
// The commander's id and its battle id differ on purpose of the checks: an order that carried 7
// where 40 belongs would fail the comparison.
constexpr int32_t kCommanderId = 7;
constexpr int32_t kBattleId = 40;

// A battle with the hub open and one commander standing at (20.5, 20.5), known to the hub and to
// the progress records. Tests drive it with Down, Move and Up, then read the outcome from the
// command log and the shared models.
class BattleTouchTest : public BattleInputRig {
 protected:
  ClientSession session_;

  void SetUp() override {
    BattleInputRig::SetUp();
    // The battle's models are singletons that outlive a test, so they are reset here and again in
    // TearDown.
    ResetBattleState();
    MainSceneController::baseView = false;
    // The window manager builds the hub from its row and prefab, so both must be registered before
    // GetOrCreate.
    engine::Prefabs::Register(kHubPath, &HomeHubWindow::BuildPrefab);
    WindowManager::Instance().AddRow<HomeHubWindow>(kHubRow, kHubPath);
    hub_ = WindowManager::Instance().GetOrCreate<HomeHubWindow>();
    ASSERT_NE(hub_, nullptr);
    hub_->Open();
    rig_->transform()->SetPosition({25.0f, 0.0f, 25.0f});

    commander_ = MakeUnit<CommanderUnit>("commander", {20.5f, 0.0f, 20.5f}, BattleInputController::kCommanderLayer);
    // The battle id has to be in place before the hub is told of the deployment, because the hub
    // is given the same number for its card.
    commander_->SetId(kBattleId);
    commander_->commanderId = kCommanderId;
    ProgressRecordManager::Instance().AttachEntity(*commander_, ProgressRecordManager::CreateRecord(kCommanderId));
    hub_->OnCommanderDeployed(kBattleId, kCommanderId, false);
    // Cleared after the deployment, so any selection a test sees comes from its own touch. Slot 0
    // is the first card, hence -1 for none.
    DeployBarModel::Instance().selectedCommanderSlot = -1;
    DeployBarModel::Instance().activeCommanderId = 0;
    // Started at the end of the set-up, so the log holds what the touches cause.
    BattleCommandLog::Instance().StartRecording();
    Step(kFrame);
  }
  void TearDown() override {
    BaseView::Instance().DestroyAll();
    ProgressRecordManager::Instance().ClearBattle();
    ResetBattleState();
    BattleInputRig::TearDown();
  }
  // Builds a touchable entity: the box collider gives the touch ray something to hit, and the
  // layer decides which kind of target it counts as. layerSlot indexes SceneRefs::layers and is
  // not itself an engine layer number.
  template <class T>
  T* MakeUnit(const char* name, const engine::Vector3& at, size_t layerSlot) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform()->SetPosition(at);
    go->SetLayer(SceneRefs::layers[layerSlot]);
    go->AddComponent<engine::BoxCollider>();
    return go->AddComponent<T>();
  }
  // Copies out the records of one command. Element 1 of a record is its code and the command's own
  // values start at element 2; the size test keeps r[1] in range. Without a recording the result
  // is empty.
  static std::vector<CommandRecord> RecordsOf(CommandCode code) {
    std::vector<CommandRecord> out;
    const auto& records = BattleCommandLog::Instance().Records;
    if (!records) return out;
    for (const CommandRecord& r : *records) {
      if (r.size() > 1 && r[1] == static_cast<int64_t>(code)) out.push_back(r);
    }
    return out;
  }
  // Down on one world point, dragged in steps to another, lifted.
  void Drag(const engine::Vector3& from, const engine::Vector3& to) {
    Down(ScreenOf(from.x, from.z));
    // The steps are at 1/4, 2/4, 3/4 and 4/4 of the way. From x 20.5 to 16.5 they fall on 19.5,
    // 18.5, 17.5 and 16.5, so the last move is already on the end point when the finger lifts.
    for (int i = 1; i <= 4; ++i) {
      const float t = static_cast<float>(i) / 4.0f;
      Move(ScreenOf(from.x + (to.x - from.x) * t, from.z + (to.z - from.z) * t));
    }
    Up();
  }

  HomeHubWindow* hub_ = nullptr;
  CommanderUnit* commander_ = nullptr;
};

// The press only takes hold of the commander and stops the camera; the card is checked after the
// lift. Slot 0 is the one the fixture's deployment filled, and the active id is the battle id 40,
// not the commander's 7.
TEST_F(BattleTouchTest, ATapOnACommanderSelectsItsCardAndGivesNoOrder) {
  ASSERT_EQ(DeployBarModel::Instance().selectedCommanderSlot, -1);
  Down(ScreenOf(20.5f, 20.5f));
  EXPECT_TRUE(input_->commanderSelected);
  EXPECT_FALSE(input_->inputEnabled) << "the camera does not pan";
  EXPECT_EQ(input_->cameraGestureMode, BattleInputController::kHandlerDrag);
  Up();
  EXPECT_EQ(DeployBarModel::Instance().selectedCommanderSlot, 0);
  EXPECT_EQ(DeployBarModel::Instance().activeCommanderId, kBattleId);
  EXPECT_FALSE(input_->commanderSelected);
  EXPECT_TRUE(input_->inputEnabled);
  EXPECT_TRUE(RecordsOf(CommandCode::CommanderMove).empty());
  EXPECT_TRUE(RecordsOf(CommandCode::CommanderAttack).empty());
}

// The go-for order's targets: an enemy unit under the finger (the unit
// layer), or the building on the ground cell under it (the layout's cell
// id, found by the base view).
TEST_F(BattleTouchTest, ADragOntoAnEnemyOrABuildingGivesAGoForOrderAndOntoTheGroundAMoveOrderAllRecorded) {
  testing::ScopedBattleData data;
  data.WriteBareModels({std::string(FixedMath::AssetName(13))});  // the ping
  BattleUnit* enemy = MakeUnit<BattleUnit>("enemy", {28.5f, 0.0f, 22.5f}, BattleInputController::kUnitLayer);
  enemy->SetId(90);
  enemy->seeker = true;
  // A 2 x 2 building at cell (24, 28) with its battle entity.
  auto record = std::make_shared<MapObjectData>();
  record->id = 60;
  record->typeId = 2;
  // Two cells each way from (24, 28) cover x 24 to 26 and z 28 to 30, so the drag's end at (25,
  // 29) is the middle of the building.
  record->cell = {24, 28};
  record->footprint = {2, 2};
  record->state = Building::kStateIdle;
  Building* building = BaseView::Instance().CreateBuildingObject(record);
  ASSERT_NE(building, nullptr);
  building->SetCell(24, 28);
  // The ground cells must carry the building's id, since the lookup goes from the cell under the
  // finger to the building.
  BaseGrid::Instance().WriteCells(*record);
  auto* structure = building->gameObject()->AddComponent<CombatEntity>();
  structure->category = kCategoryArmedStructure;
  // Differs from the map object's id 60, so the record compared below shows that the order names
  // the battle entity and not the building.
  structure->SetId(61);

  const struct {
    const char* name;
    engine::Vector3 at;
    CombatEntity* target;
  } cases[] = {{"an enemy unit", {28.5f, 0.0f, 22.5f}, enemy}, {"a building", {25.0f, 0.0f, 29.0f}, structure}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const size_t before = RecordsOf(CommandCode::CommanderAttack).size();
    // Spelled out instead of calling Drag, because the highlight has to be checked between the
    // last move and the lift.
    Down(ScreenOf(20.5f, 20.5f));
    for (int i = 1; i <= 4; ++i) {
      const float t = static_cast<float>(i) / 4.0f;
      Move(ScreenOf(20.5f + (c.at.x - 20.5f) * t, 20.5f + (c.at.z - 20.5f) * t));
    }
    EXPECT_TRUE(c.target->IsHighlighted()) << "highlighted while the finger is on it";
    Up();
    const std::vector<CommandRecord> attacks = RecordsOf(CommandCode::CommanderAttack);
    // Four moves and one lift must add exactly one order; the log keeps growing over the cases,
    // hence the count from before.
    ASSERT_EQ(attacks.size(), before + 1);
    // The first two elements are skipped, leaving commander, target category and target id: for
    // the enemy 40, its category and 90.
    EXPECT_EQ(CommandRecord(attacks.back().begin() + 2, attacks.back().end()),
              (CommandRecord{kBattleId, c.target->GetCategory(), c.target->GetId()}));
    EXPECT_FALSE(c.target->IsHighlighted()) << "the release clears the highlight";
    ASSERT_NE(c.target->GetTransientMarker(), nullptr) << "the target pings";
    // As a child of the target, the ping moves along with it.
    EXPECT_EQ(c.target->GetTransientMarker()->transform()->parent(), c.target->transform());
  }
  // Neither attack drag may also leave a move order, and the next check relies on starting from
  // none.
  EXPECT_TRUE(RecordsOf(CommandCode::CommanderMove).empty());

  // Released over open ground: a move order to the point.
  Drag({20.5f, 0.0f, 20.5f}, {16.5f, 0.0f, 30.5f});
  const std::vector<CommandRecord> moves = RecordsOf(CommandCode::CommanderMove);
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_EQ(moves[0][2], kBattleId);
  // Coordinates are recorded in units of 1/2048, so 16.5 is 33792. The tolerance of 0.05, about
  // 102 raw units, allows for the way from the map to the screen and back.
  EXPECT_NEAR(static_cast<double>(moves[0][3]) / 2048.0, 16.5, 0.05);
  EXPECT_NEAR(static_cast<double>(moves[0][4]) / 2048.0, 30.5, 0.05);
  // Compared exactly, without a tolerance, because both sides are fixed-point values of the same
  // order.
  EXPECT_EQ(commander_->orderedPoint, FixedVector::Create(Fixed::FromRaw(moves[0][3]), Fixed::FromRaw(moves[0][4])))
      << "the recorded point is the commander's order";
  EXPECT_FALSE(commander_->markersSuppressed) << "the drag's markers are handed back to the commander";
}

// The hub's aim locks deployment: the tap is the skill's, even with a unit
// armed, and once the aim is cancelled a tap aims nothing.
TEST_F(BattleTouchTest, WhileTheHubAimsASkillATapAimsItAtTheGroundPointAndDeploysNothing) {
  CombatDataRegistry& aim = CombatDataRegistry::Instance();
  aim.GetEntries()[150] = CombatDataEntry::Create(CombatDataKind::Kind2, 150);  // no level row: no cast range
  aim.SelectedEntity = commander_;
  aim.ChosenSkillId = 150;
  aim.ChosenLevelId = 1;
  aim.AimingState = AimingStep::AwaitPoint;
  DeployBarModel& bar = DeployBarModel::Instance();
  // A unit is armed as well, so that a tap slipping past the lock would show up as a Deploy
  // record.
  bar.unitDeployArmed = true;
  bar.armedUnitType = 1;
  // This is what locks deployment; setting the registry's aiming step alone does not.
  hub_->BeginSkillAim(AimingStep::AwaitPoint, 0);
  ASSERT_TRUE(bar.IsDeployLocked());
  Down(ScreenOf(30.5f, 30.5f));
  Up();
  const std::vector<CommandRecord> points = RecordsOf(CommandCode::SkillTargetPoint);
  ASSERT_EQ(points.size(), 1u);
  EXPECT_NEAR(static_cast<double>(points[0][2]) / 2048.0, 30.5, 0.05);
  EXPECT_NEAR(input_->GetHoverPoint().x, 30.5f, 0.05f) << "the hover point ends where the finger lifted";
  EXPECT_TRUE(RecordsOf(CommandCode::Deploy).empty()) << "the aimed tap deploys nothing";

  // A drag casts nothing; without the aim a tap aims nothing either.
  const engine::Vector2 p = ScreenOf(30.5f, 30.5f);
  Down(p);
  Move({p.x + 60.0f, p.y});
  Up();
  hub_->CancelSkillTargeting();
  EXPECT_FALSE(bar.IsDeployLocked());
  // Cancelling opens deployment again, so the unit is disarmed to keep the last tap from being a
  // deploying one.
  bar.unitDeployArmed = false;
  Down(p);
  Up();
  EXPECT_EQ(RecordsOf(CommandCode::SkillTargetPoint).size(), 1u);
}

// A skill the bar is aiming answers the tap's aim kind itself, whatever the
// aiming registry holds; once the bar stops aiming, the registry decides.
TEST_F(BattleTouchTest, ASkillTheBarAimsTakesTheTapByItsOwnAimKind) {
  CombatDataRegistry& aim = CombatDataRegistry::Instance();
  aim.GetEntries()[150] = CombatDataEntry::Create(CombatDataKind::Kind2, 150);
  aim.SelectedEntity = commander_;
  aim.ChosenSkillId = 150;
  aim.ChosenLevelId = 1;
  // The registry aims nothing, so the first tap's record can come only from the bar's own aim
  // kind. When the bar stops aiming, the same tap falls back to this None and the count stays at
  // 1.
  aim.AimingState = AimingStep::None;
  DeployBarModel::Instance().skillAiming = true;
  DeployBarModel::Instance().skillAimKind = AimingStep::AwaitPoint;
  Down(ScreenOf(30.5f, 30.5f));
  Up();
  EXPECT_EQ(RecordsOf(CommandCode::SkillTargetPoint).size(), 1u);
  DeployBarModel::Instance().skillAiming = false;
  Down(ScreenOf(30.5f, 30.5f));
  Up();
  EXPECT_EQ(RecordsOf(CommandCode::SkillTargetPoint).size(), 1u) << "nothing aimed";
}

// A skill of the no-object kind (125) aims at the ground only: a tap onto
// a live structure of any of the three kinds, or onto a commander, casts
// nothing.
TEST_F(BattleTouchTest, ANoObjectSkillTappedOntoALiveStructureOrACommanderCastsNothing) {
  constexpr int32_t kNoObjectSkill = 125;
  CombatDataRegistry& aim = CombatDataRegistry::Instance();
  aim.GetEntries()[kNoObjectSkill] = CombatDataEntry::Create(CombatDataKind::Kind2, kNoObjectSkill);
  aim.SelectedEntity = commander_;
  aim.ChosenSkillId = kNoObjectSkill;
  aim.ChosenLevelId = 1;
  aim.AimingState = AimingStep::AwaitPoint;
  hub_->BeginSkillAim(AimingStep::AwaitPoint, 0);
  // kNone spawns nothing: the tap then meets the fixture's commander at 20.5 or bare ground at
  // 30.5.
  enum Target { kNone, kArmed, kWall, kStructure, kDeadStructure };
  const struct {
    const char* name;
    Target target;
    float at;  // tapped at (at, at)
    bool cast;
  } cases[] = {
      {"an armed structure", kArmed, 30.5f, false},
      {"a wall", kWall, 30.5f, false},
      {"an ordinary structure", kStructure, 30.5f, false},
      {"a destroyed ordinary structure", kDeadStructure, 30.5f, true},
      {"the commander", kNone, 20.5f, false},
      {"open ground", kNone, 30.5f, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const engine::Vector3 at{c.at, 0.0f, c.at};
    const size_t layer = BattleInputController::kMapObjectLayer;
    CombatEntity* target = nullptr;
    if (c.target == kArmed) target = MakeUnit<ArmedStructure>("armed", at, layer);
    if (c.target == kWall) target = MakeUnit<Wall>("wall", at, layer);
    if (c.target == kStructure || c.target == kDeadStructure) {
      target = MakeUnit<MapStructure>("structure", at, layer);
    }
    // Killed before the tap: a dead structure no longer counts as an object in the way, so the
    // skill is cast at the ground.
    if (c.target == kDeadStructure) target->ChangeState(CombatEntity::kStateDead);
    const size_t before = RecordsOf(CommandCode::SkillTargetPoint).size();
    Down(ScreenOf(c.at, c.at));
    Up();
    EXPECT_EQ(RecordsOf(CommandCode::SkillTargetPoint).size() - before, c.cast ? 1u : 0u);
    // Removed at once, because the next case may tap the same point and must not hit this target.
    if (target != nullptr) engine::Object::DestroyImmediate(target->gameObject());
  }
  // The registry outlives the test, so nothing of the two successful casts may stay in it.
  AbilityRegistry::Instance().Reset();
}

// Counts the frames handed to it. It leaves capturesTouch at the base class's value, which the
// test needs to be true until it switches it off.
class CountingAbility : public BattleAbility {
 public:
  void HandleTouch() override { ++touches; }
  int touches = 0;
};

TEST_F(BattleTouchTest, AnAbilityThatCapturesTheTouchGetsTheFrameBeforeEveryOtherHandler) {
  auto* ability = engine::GameObject::Create("ability")->AddComponent<CountingAbility>();
  // The touch dispatch finds running abilities in this list, so being listed is enough to take
  // part.
  AbilityRegistry::Instance().active.emplace_back(ability);
  Down(ScreenOf(20.5f, 20.5f));
  Up();
  // One call for the frame of the press and one for the frame of the lift.
  EXPECT_EQ(ability->touches, 2);
  EXPECT_EQ(DeployBarModel::Instance().selectedCommanderSlot, -1) << "the commander under the finger was not taken";
  ability->capturesTouch = false;
  Down(ScreenOf(20.5f, 20.5f));
  EXPECT_TRUE(input_->commanderSelected);
  // Still 2: with the capture off, the same press goes to the commander and the ability hears
  // nothing.
  EXPECT_EQ(ability->touches, 2);
  Up();
  AbilityRegistry::Instance().active.clear();
}

// Each row targets one ability type and taps once. A registry type is written as a command, type
// 105 makes an effect without a command, and the rebuild type neither casts nor gives up its
// targeting. The tap beyond the map at x 51.5 is recorded at 49.0, the last row of cells.
TEST_F(BattleTouchTest, InTheWaveDefenceBattleATapCastsTheTargetedAbilityAndEndsItsTargeting) {
  struct Row {
    const char* name;
    int32_t type;
    float x;          // tapped at (x, 30.5)
    bool cast;        // command 8 written
    // Read only in rows that cast; the others leave it at 0.
    float castX;      // its point's x
    int32_t typeAfter;
  };
  const Row rows[] = {
      {"a registry type", 106, 30.5f, true, 30.5f, 0},
      {"beyond the last row", 106, 51.5f, true, 49.0f, 0},
      {"a type of the factory's effects", 105, 30.5f, false, 0.0f, 0},
      {"the rebuild", BattleItemModel::kRebuildAbilityType, 30.5f, false, 0.0f,
       BattleItemModel::kRebuildAbilityType},
      {"nothing targeted", 0, 30.5f, false, 0.0f, 0},
  };
  // The view moves along x for the row at 51.5, which is 26.5 from the fixture's view position but
  // 19.5 from this one.
  rig_->transform()->SetPosition({32.0f, 0.0f, 25.0f});
  // The factory's effect of type 105: placed at the tapped map point.
  engine::GameObject* effect = nullptr;
  // The factory finds the effect by its folder followed by the type number. The callback stores
  // the new object in the local variable, which is how the test notices that one was made.
  engine::Prefabs::Register(std::string(ProjectileFactory::kAbilityEffectFolder) + "105",
                            [&effect](engine::Transform* parent) {
                              effect = engine::GameObject::Create("effect 105", parent);
                              return effect;
                            });
  Rest();
  BattleState& battle = BattleState::Instance();
  battle.phase = 4;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Cleared for each row, or the object from the 105 row would be taken for a later row's
    // effect.
    effect = nullptr;
    battle.targetedAbilityType = row.type;
    const size_t before = RecordsOf(CommandCode::Ability).size();
    Down(ScreenOf(row.x, 30.5f));
    Up();
    const std::vector<CommandRecord> casts = RecordsOf(CommandCode::Ability);
    ASSERT_EQ(casts.size(), before + (row.cast ? 1u : 0u));
    if (row.cast) {
      // Element 2 is the ability type and element 4 the x of its point, again in units of 1/2048.
      EXPECT_EQ(casts.back()[2], row.type);
      EXPECT_NEAR(static_cast<double>(casts.back()[4]) / 2048.0, row.castX, 0.05);
    }
    ASSERT_EQ(effect != nullptr, row.type == 105);
    if (effect != nullptr) {
      EXPECT_NEAR(effect->transform()->localPosition().x, 30.5f, 0.05f);
    }
    // Targeting ends at 0 even for type 105, which writes no command; only the rebuild keeps its
    // type.
    EXPECT_EQ(battle.targetedAbilityType, row.typeAfter);
  }
  EXPECT_TRUE(RecordsOf(CommandCode::SkillTargetPoint).empty());
  // The phase and targeting set here live in a singleton and would carry over into later tests.
  battle.Reset();
  AbilityRegistry::Instance().Reset();
}

// The registry waits for a point in all three rows, and only the running ability changes. With
// none the tap aims nothing; a line strike lets it through just as a tap-aimed ability does.
TEST_F(BattleTouchTest, WithDeploymentOpenATapAimsTheSkillOnlyWhileATapAimedAbilityRuns) {
  CombatDataRegistry& aim = CombatDataRegistry::Instance();
  aim.GetEntries()[150] = CombatDataEntry::Create(CombatDataKind::Kind2, 150);
  aim.SelectedEntity = commander_;
  aim.ChosenSkillId = 150;
  aim.ChosenLevelId = 1;
  aim.AimingState = AimingStep::AwaitPoint;
  // The hub is never told of the aim here, so deployment stays open. With the lock on, the tap
  // would be the skill's in every row and the rows would show no difference.
  ASSERT_FALSE(DeployBarModel::Instance().IsDeployLocked());
  struct Row {
    const char* name;
    int running;  // 0 none, 1 a line strike, 2 a tap-aimed ability
    size_t aimed;
  };
  const Row rows[] = {{"no such ability", 0, 0}, {"a line strike", 1, 1}, {"a tap-aimed ability", 2, 1}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    engine::GameObject* go = engine::GameObject::Create("ability");
    BattleAbility* ability = nullptr;
    if (row.running == 1) ability = go->AddComponent<LineStrikeAbility>();
    if (row.running == 2) ability = go->AddComponent<TapAimedAbility>();
    if (ability != nullptr) {
      // With the capture on, the ability would take the whole frame and the tap would never reach
      // the skill.
      ability->capturesTouch = false;  // as their prefabs have it
      AbilityRegistry::Instance().active.emplace_back(ability);
    }
    const size_t before = RecordsOf(CommandCode::SkillTargetPoint).size();
    Down(ScreenOf(30.5f, 30.5f));
    Up();
    EXPECT_EQ(RecordsOf(CommandCode::SkillTargetPoint).size() - before, row.aimed);
    // Emptied before the object is destroyed, so the registry does not keep a reference to a dead
    // ability.
    AbilityRegistry::Instance().active.clear();
    engine::Object::DestroyImmediate(go);
  }
}

// Every type a tap casts through the registry has its prefab in the demo
// content's ability table.
TEST(BattleTapCastTableTest, EveryTypeATapCastsHasAnAbilityPrefabRow) {
  DemoBattleContent content;
  // Stops here if the content does not load; otherwise the missing rows would be reported once per
  // type and hide the cause.
  ASSERT_TRUE(content.Load(DemoBattleContent::SourceDirectory()));
  const auto& rows = content.abilityPrefabs();
  auto hasRow = [&rows](int32_t type) {
    return std::any_of(rows.begin(), rows.end(), [type](const AbilityPrefabRow& r) { return r.typeId == type; });
  };
  // Types and skills are separate lists of the controller but share one prefab table. A failure
  // prints the id that has no row.
  for (int32_t type : BattleInputController::kRegistryTypes) EXPECT_TRUE(hasRow(type)) << type;
  for (int32_t type : BattleInputController::kRegistrySkills) EXPECT_TRUE(hasRow(type)) << type;
}

}  // namespace
}  // namespace game
