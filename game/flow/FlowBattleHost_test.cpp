// What the battle asks of the client through the flow's battle host: the
// tutorial's damage factor, the shown base's buildings and counts in the
// structures' bonuses; and the battle report with the client's models it
// is written from and read back into (the figures of the game flow, the
// players, the defending base, the count tables, the battlefield's marks).

#include "game/battle/core/BattleViewEvents.h"
#include "game/flow/FlowBattleView.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/io/QualitySettings.h"
#include "engine/media/Shader.h"
#include "game/base/BaseView.h"
#include "game/base/presentation/EffectModeSwitch.h"
#include "game/battle/abilities/BattleAbility.h"
#include "game/battle/core/BattleReportSample_test.h"
#include "game/battle/core/StatEffect.h"
#include "game/battle/units/ArmedStructure.h"
#include "game/battle/units/BattleUnit.h"
#include "game/core/PlayerSummary.h"
#include "game/flow/FlowBattleTestFixture_test.h"
#include "game/models/ProgressRecord.h"
#include "game/platform/ClientSettings.h"
#include "game/scene/MainSceneController.h"
#include "game/scene/SceneSurfaceSet.h"
#include "game/base/BattleSetup.h"
#include "game/base/PlayerDataLoader.h"
#include "game/data/KeyedTable.h"
#include "game/flow/GameFlowController.h"
#include "game/models/CommanderSlotModel.h"
#include "game/models/CurrentEntryManager.h"
#include "game/models/FriendListService.h"
#include "game/models/InventoryCounts.h"
#include "game/models/UnitPlacementModel.h"
#include "game/platform/AccountSession.h"

namespace game {
namespace {

constexpr float kFrame = 1.0f / 32.0f;  // raw 64

class FlowBattleReportTest : public FlowBattleTest {
 protected:
  BattleCommandLog& commandLog() { return BattleCommandLog::Instance(); }

  // Every owner of the report's model values holds something.
  static void FillOwners() {
    GameFlowController& flow = GameFlowController::Instance();
    flow.TimersForTesting().battleModifierId = 1;
    flow.TimersForTesting().recordedTimeLimit = 2;
    for (size_t i = 0; i < 3; ++i) flow.SetLootAvailable(i, static_cast<int32_t>(i) + 3);
    flow.SetEnvironmentIndex(9);
    AccountSession::Instance().SetNickname("Ann");
    AccountSession::Instance().SetUserId("u1");
    PlayerSummary opponent;
    opponent.nickname = "Bob";
    opponent.userId = "77";
    FriendListService::Instance().SetSelectedPlayer(opponent);
    CommanderSlotModel::ItemValues stats;
    stats.insert_or_assign(ItemStatType::Health, R(100));
    stats.insert_or_assign(ItemStatType::Attack, R(-2));
    stats.insert_or_assign(ItemStatType::Stat6, R(9));
    CommanderSlotModel::Instance().Assign(0, 5, 3, 1, false, false, stats);
    CommanderSlotModel::Instance().Assign(4, 0, 1, 0, false, false, {});  // a slot without a commander
    // The garrison's report copy stays whole as its units come out.
    auto garrison = std::make_shared<UnitComposition>();
    garrison->units = {{TroopType{12}, 1, 3}, {TroopType{13}, 1, 2}};
    BattleSetup::Instance().SetComposition(5, garrison);
    garrison->units.clear();
    GarrisonEntry entry{7, 0, 0, {{TroopType{12}, 4, 3}}};
    CurrentEntryManager::Instance().viewedEntries.insert_or_assign(7, entry);
    CurrentEntryManager::Instance().CopyOpponentCompositions();
    // A unit of it falls in the battle: the report keeps the garrison whole.
    CurrentEntryManager::Instance().viewedEntries.find(7)->composition.front().count = 1;
    auto building = std::make_shared<MapObjectData>();
    building->id = 1;
    building->typeId = 2;
    building->level = 3;
    building->cell = {4, 5};
    building->kind = BuildingKind::Defence;
    building->battleValues = {7, 8, 9};
    building->battleValue4 = 10;
    building->pending = true;
    PlayerDataLoader::Instance().targetPlacements.insert_or_assign(1, building);
  }
};

TEST_F(FlowBattleReportTest, BuiltFromTheRecordingAndItsSourcesInTheirPlaces) {
  UnitPlacementModel::Instance().visitedRecords = {{3, 11, 4, 5}};
  BattleSettings::DamageBonusPercent = 6;
  BattleSettings::StructureHealthBonusPercent = 7;
  BattleSettings::BonusStructurePercent = 30;
  BattleSettings::BonusStructureType = 31;
  // Taken by key, whatever order the tables hold them in.
  BattleSettings::FirstCountTable = BattleSettings::CountTable{
      {5, 28}, {15, 26}, {14, 17}, {13, 16}, {12, 15}, {11, 14}, {4, 13}, {3, 12}, {2, 11}, {1, 10}};
  BattleSettings::SecondCountTable = BattleSettings::CountTable{
      {1, 18}, {2, 19}, {3, 20}, {4, 21}, {11, 22}, {12, 23}, {13, 24}, {14, 25}, {15, 27}, {5, 29}};
  FillOwners();
  Step(kFrame);
  commandLog().StartRecording();
  commandLog().Seed = 8;
  Step(kFrame);
  BattleSettings::CameraOrientationFlag = false;
  commandLog().RecordSkillCancel();
  Step(kFrame);
  BattleSettings::CameraOrientationFlag = true;
  commandLog().RecordKillEntity(9);

  EXPECT_EQ(commandLog().BuildReport().Serialize(),
            "[[1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27,28,29,30,31],"
            "[\"Ann\",\"u1\",\"Bob\",\"77\"],[0,5,3,1,100,-2,0,0,0,9],[0,5,12,3,13,2],[0,7,12,4,3],"
            "[[1,2,3,4,5,6,7,8,9,10,1]],[[3,11,4,5]],[64,64],[1,0,1,1],[[0,3],[1,42,9]]]");
  EXPECT_TRUE(commandLog().IsRecording());  // building changes nothing

  // A battle without tables, owners' values or actions still gives ten
  // elements.
  ResetBattle();
  EXPECT_EQ(commandLog().BuildReport().Serialize(),
            "[[1,210,0,0,0,0,0,0,1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0],"
            "[\"\",\"\",\"\",\"\"],[],[],[],[],[],[],[0,0],[]]");
}

TEST_F(FlowBattleReportTest, ReadBackAppliesEveryValue) {
  const BattleReport sample = SampleReport();
  const std::string text = sample.Serialize();
  std::optional<BattleReport> read = BattleReport::Parse(text);
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(*read, sample);

  ASSERT_TRUE(commandLog().LoadReport(text));
  ASSERT_TRUE(commandLog().LoadReport(text));  // twice leaves the same state as once
  const BattleCommandLog& log = commandLog();
  EXPECT_EQ(log.ReportText, text);
  EXPECT_EQ(log.Seed, 4464);
  EXPECT_EQ(BattleSettings::BonusStructurePercent, 10);
  EXPECT_EQ(BattleSettings::BonusStructureType, 40);
  EXPECT_EQ(log.PlayerName, "Ann \"the\" attacker");
  EXPECT_EQ(log.OpponentName, "Bø");
  EXPECT_EQ(log.OpponentUserId, "77");
  EXPECT_EQ(*log.ReplayDeltas, sample.deltas);  // -1 keeps its sign
  EXPECT_EQ(*log.ReplayCameraFlags, sample.cameraFlags);
  EXPECT_EQ(log.ReplayFrame, 0);
  EXPECT_EQ(*log.Records, sample.records);
  EXPECT_EQ(log.ReplayCursor, 0);
  // The replayed battlefield's marks are the report's.
  std::vector<PlacedUnitRecord> marks;
  for (const PlacedUnitSnapshot& p : sample.placedUnits) marks.push_back({p.type, p.id, p.cellX, p.cellY});
  EXPECT_EQ(UnitPlacementModel::Instance().visitedRecords, marks);
  ASSERT_NE(log.LoadedReport, nullptr);
  EXPECT_EQ(*log.LoadedReport, sample);

  // The models' values are back with their owners.
  const GameFlowController& flow = GameFlowController::Instance();
  EXPECT_EQ(flow.GetTimers().battleModifierId, 2);
  EXPECT_EQ(flow.GetTimers().recordedTimeLimit, 210);
  EXPECT_EQ((std::vector<int32_t>{flow.GetLootAvailable(0), flow.GetLootAvailable(1), flow.GetLootAvailable(2)}),
            (std::vector<int32_t>{1000, 2000, 30}));
  EXPECT_EQ(flow.GetEnvironmentIndex(), 3);
  EXPECT_EQ(InventoryCounts::Instance().GetValue(true, 15), 9);
  EXPECT_EQ(InventoryCounts::Instance().GetValue(false, 5), 1);
  ASSERT_TRUE(BattleSettings::FirstCountTable.has_value());
  EXPECT_EQ(*BattleSettings::FirstCountTable->find(11), 5);
  const CommanderSlotModel::Table& slots = CommanderSlotModel::Instance().GetVisitedTable();
  ASSERT_EQ(slots.size(), 2u);
  const std::shared_ptr<ProgressRecord> first = CommanderSlotModel::Instance().GetAssigned(0, false);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ((std::vector<int32_t>{first->commanderId, first->level, first->variant}), (std::vector<int32_t>{5, 3, 1}));
  ASSERT_TRUE(first->ItemValues.has_value());
  EXPECT_EQ(first->ItemValues->find(ItemStatType::Health)->Raw(), 100);
  EXPECT_EQ(first->ItemValues->find(ItemStatType::Stat6)->Raw(), 9);
  const std::shared_ptr<UnitComposition> garrison = BattleSetup::Instance().GetComposition(5);
  ASSERT_NE(garrison, nullptr);
  EXPECT_EQ(garrison->units, (std::vector<UnitEntry>{{TroopType{12}, 1, 3}, {TroopType{13}, 1, 2}}));
  EXPECT_NE(BattleSetup::Instance().GetComposition(6), nullptr) << "an empty garrison stays a garrison";
  const GarrisonEntry* entry = CurrentEntryManager::Instance().FindOpponentEntry(7);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->composition, (std::vector<UnitEntry>{{TroopType{12}, 4, 3}}));
  EXPECT_NE(CurrentEntryManager::Instance().battleCompositions.find(7), nullptr) << "the battle copies rebuilt";
  const auto& placements = PlayerDataLoader::Instance().targetPlacements;
  ASSERT_EQ(placements.size(), 2u);
  const MapObjectData& building = **placements.find(1);
  EXPECT_EQ((std::vector<int32_t>{building.typeId, building.level, building.cell.x, building.cell.y, Code(building.kind),
                                  building.battleValues[0], building.battleValues[1], building.battleValues[2],
                                  building.battleValue4, building.pending}),
            (std::vector<int32_t>{2, 3, 4, 5, 6, 7, 8, 9, 10, 1}));
}

TEST_F(FlowBattleReportTest, AReportAppliedToFreshOwnersWritesTheSameValues) {
  FillOwners();
  const std::string written = commandLog().BuildReport().Serialize();
  ResetBattle();
  ASSERT_TRUE(commandLog().LoadReport(written));
  // The players' names live with the log on replay; the rest with the owners.
  std::optional<BattleReport> again = BattleReport::Parse(commandLog().BuildReport().Serialize());
  std::optional<BattleReport> first = BattleReport::Parse(written);
  ASSERT_TRUE(again.has_value());
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(commandLog().PlayerName, first->playerName);
  EXPECT_EQ(commandLog().OpponentUserId, first->opponentUserId);
  for (BattleReport* r : {&*again, &*first}) {
    r->playerName = r->playerUserId = r->opponentName = r->opponentUserId = "";
  }
  EXPECT_EQ(*again, *first);
}

// ---- the structures' and units' values from the client ----

class ArmedStructureTest : public FlowBattleTest {};

TEST_F(ArmedStructureTest, UnitAttackDamage) {
  struct Case {
    bool seeker;
    bool fixedDamage;
    int32_t bonus;
    bool tutorialDone;
    int32_t step;
    double buffPercent;  // 0: no buff
    double expected;
  };
  const Case cases[] = {
      {false, false, 0, false, 10, 0, 20},   // early tutorial doubles
      {false, false, 0, false, 15, 0, 10},   // later steps do not
      {false, false, 50, true, 0, 0, 15},    // bonus after the tutorial
      {false, true, 50, false, 10, 100, 10}, // fixed damage: nothing applies
      {true, false, 50, false, 10, 100, 40}, // seekers: no bonus, buff and factor
  };
  for (const Case& c : cases) {
    BattleSettings::DamageBonusPercent = c.bonus;
    TutorialManager::Instance().SetDone(c.tutorialDone);
    TutorialManager::Instance().SetStep(c.step);
    BattleUnit* u = Spawn<BattleUnit>("u", [&](BattleUnit& b) {
      b.seeker = c.seeker;
      b.fixedDamage = c.fixedDamage;
    });
    u->SetAttackDamage(F(10));
    if (c.buffPercent > 0) {
      auto buff = std::make_shared<AbilityEffect>(1, 1, F(c.buffPercent));
      buff->SetPermanent(true);
      u->SetBuff(1, buff);
    }
    EXPECT_EQ(u->GetAttackDamage(), F(c.expected)) << "case expecting " << c.expected;
  }
}

TEST_F(ArmedStructureTest, StructureDamageBonusAndTutorialFactor) {
  BaseView::Instance().ResetState();
  auto record = std::make_shared<MapObjectData>();
  record->id = 3;
  record->typeId = 4;
  BaseView::Instance().CreateBuildingObject(record);
  ArmedStructure* s = Spawn<ArmedStructure>("s", [](ArmedStructure& a) { a.SetId(3); });
  s->SetAttackDamage(F(20));
  BattleSettings::BonusStructurePercent = 50;
  EXPECT_EQ(s->GetAttackDamage(), F(20));  // no bonus type: no bonus
  BattleSettings::BonusStructureType = 4;
  EXPECT_EQ(s->GetAttackDamage(), F(30));
  TutorialManager::Instance().SetDone(false);
  TutorialManager::Instance().SetStep(3);
  EXPECT_EQ(s->GetAttackDamage(), F(30));  // no sensor yet
  s->seekerSensor = BattleWorld::Instance().RegisterSeeker(s, 0, SensorKind::Default, s->range, s->outerRange);
  EXPECT_EQ(s->GetAttackDamage(), Fixed::Multiply(F(30), R(20)));
  s->hitValue = F(150);
  EXPECT_EQ(s->GetAccuracy(), F(100));
  s->criticalChance = F(80);
  EXPECT_EQ(s->GetCriticalChance(), F(50));
  BaseView::Instance().ResetState();
}

TEST_F(ArmedStructureTest, TheDamageBonusReadsTheBuildingOfTheSameIdInTheBaseView) {
  BattleSettings::BonusStructureType = 4;
  BattleSettings::BonusStructurePercent = 50;
  BaseView::Instance().ResetState();
  auto record = [](int32_t id, int32_t typeId) {
    auto r = std::make_shared<MapObjectData>();
    r->id = id;
    r->typeId = typeId;
    return r;
  };
  BaseView::Instance().CreateBuildingObject(record(7, 4));
  BaseView::Instance().CreateBuildingObject(record(8, 9));
  const struct {
    int32_t id, ownType;
    double expected;
  } cases[] = {
      {7, 0, 30},   // the base's building 7 is of the bonus type
      {8, 4, 20},   // its own type id does not count
      {99, 4, 20},  // no building of that id
  };
  for (const auto& c : cases) {
    ArmedStructure* s = Spawn<ArmedStructure>("s", [&](ArmedStructure& a) {
      a.SetId(c.id);
      a.SetTypeId(c.ownType);
    });
    s->SetAttackDamage(F(20));
    EXPECT_EQ(s->GetAttackDamage(), F(c.expected)) << c.id;
  }
  BaseView::Instance().ResetState();
}

TEST_F(ArmedStructureTest, HealthBonuses) {
  struct Case {
    double health;
    int32_t inventoryPercent;
    int32_t settingsPercent;
    bool noInventoryBonus;
    double expected;
  };
  const Case cases[] = {
      {1000, 0, 15, false, 1150},       // the settings bonus floors to whole health
      {1001, 0, 15, false, 1151},       // 1151.15 floored
      {1001, 15, 0, false, 1151.15},    // the inventory bonus does not floor
      {1001, 15, 0, true, 1001},        // switched off on this structure
      {1000, 10, 10, false, 1210},      // inventory first, then settings
      {2000000, 0, 10, false, 2200000}, // past the 32-bit raw limit, not capped there
      {1000, -5, -5, false, 1000},      // negative percentages do nothing
  };
  for (const Case& c : cases) {
    BattleSettings::StructureHealthBonusPercent = c.settingsPercent;
    InventoryCounts::Instance().SetOwnTable({{14, c.inventoryPercent}, {15, 99}});
    ArmedStructure* s = Spawn<ArmedStructure>("s", [&](ArmedStructure& a) {
      a.SetMaxHealth(F(c.health));
      a.noInventoryBonus = c.noInventoryBonus;
    });
    s->Step();
    EXPECT_NEAR(s->GetMaxHealth().ToFloat(), c.expected, 0.01) << c.health << " " << c.inventoryPercent;
    EXPECT_EQ(s->GetHealth(), s->GetMaxHealth());
  }
  // While another base is shown, its owner's counts raise its structures.
  BattleSettings::StructureHealthBonusPercent = 0;
  InventoryCounts::Instance().SetOwnTable({{14, 50}});
  InventoryCounts::Instance().SetOpponentTable({{14, 10}});
  MainSceneController::visitView = true;
  ArmedStructure* visited = Spawn<ArmedStructure>("v", [](ArmedStructure& a) { a.SetMaxHealth(F(1000)); });
  visited->Step();
  MainSceneController::visitView = false;
  EXPECT_NEAR(visited->GetMaxHealth().ToFloat(), 1100, 0.01);
}

class FlowSceneLookTest : public FlowBattleTest {
 protected:
  void TearDown() override {
    EffectModeSwitch::instance.Reset();
    SceneSurfaceSet::Current.Reset();
    FlowBattleTest::TearDown();
  }
};

// Notes the shaders the client hands to the thermal look.
class ThermalLookRecorder : public BattleAbility {
 public:
  void ShowThermalLook(bool on, const ShaderFinder& find) override {
    shown.push_back(on);
    found = find("Diffuse");
    missing = find("no such shader");
  }
  std::vector<bool> shown;
  std::shared_ptr<engine::Shader> found, missing;
};

TEST_F(FlowSceneLookTest, TheWeaponViewReachesTheScenesSwitchAndQuality) {
  // A scene without a switch or a swapper: nothing to change.
  BattleViewEvents::Show(SceneLookLowered{30});
  BattleViewEvents::Show(SceneTextureSwapped{true});
  BattleViewEvents::Show(SceneLookRestored{100, 30});
  FlowBattleView::ShowPending();

  // The look is kept as the events are played, after what came before them.
  auto* effects = engine::GameObject::Create("effects")->AddComponent<EffectModeSwitch>();
  engine::QualitySettings::SetQualityLevel(3);
  engine::QualitySettings::SetMasterTextureLimit(2);
  effects->SetMode(EffectMode::SecondEffect, 100);
  BattleViewEvents::Show(SceneLookLowered{30});
  FlowBattleView::ShowPending();
  EXPECT_EQ(effects->GetMode(), EffectMode::Off);
  EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 0);
  EXPECT_EQ(engine::QualitySettings::masterTextureLimit(), 2);
  BattleViewEvents::Show(SceneLookRestored{100, 30});
  FlowBattleView::ShowPending();
  EXPECT_EQ(effects->GetMode(), EffectMode::SecondEffect);
  EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 3);

  // The thermal look is drawn with the engine's shaders.
  auto* ability = engine::GameObject::Create("ability")->AddComponent<ThermalLookRecorder>();
  BattleViewEvents::Show(ThermalLookSwitched{ability, true});
  BattleViewEvents::Show(ThermalLookSwitched{ability, false});
  FlowBattleView::ShowPending();
  EXPECT_EQ(ability->shown, (std::vector<bool>{true, false}));
  EXPECT_EQ(ability->found, engine::Shader::Find("Diffuse"));
  EXPECT_NE(ability->found, nullptr);
  EXPECT_EQ(ability->missing, nullptr);
}

TEST_F(FlowSceneLookTest, TheEffectsLevelIsKeptWhileLoweredAndAKeptZeroIsLeftUnlessAsked) {
  ClientSettings& settings = ClientSettings::Instance();
  const int32_t before = settings.GetEffectsLevel();
  struct Case {
    int32_t level;
    bool evenWhenOff;
  };
  for (const Case c : {Case{1, false}, Case{1, true}, Case{0, false}, Case{0, true}}) {
    settings.SetEffectsLevel(c.level);
    BattleViewEvents::Show(EffectsLevelLowered{c.evenWhenOff});
    FlowBattleView::ShowPending();
    EXPECT_EQ(settings.GetEffectsLevel(), 0) << c.level;
    // Whatever the level became meanwhile, the kept one comes back only
    // where it was written.
    settings.SetEffectsLevel(-2);
    BattleViewEvents::Show(EffectsLevelRestored{c.evenWhenOff});
    FlowBattleView::ShowPending();
    EXPECT_EQ(settings.GetEffectsLevel(), c.level != 0 || c.evenWhenOff ? c.level : -2) << c.level;
  }
  settings.SetEffectsLevel(before);
}

}  // namespace
}  // namespace game
