// The headless demo battle: run to its end from recorded deployments, its
// report read back and replayed through the same states; and the content
// loader keeping the good rows of a faulty content folder.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iterator>
#include <fstream>
#include <sstream>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/assets/Instantiate.h"
#include "engine/assets/Prefabs.h"
#include "engine/assets/Resources.h"
#include "engine/io/Screen.h"
#include "engine/media/Camera.h"
#include "engine/media/SoftwareRaster.h"
#include "engine/object/Transform.h"
#include "engine/io/Application.h"
#include "engine/io/FileIO.h"
#include "game/battle/abilities/AbilityRegistry.h"
#include "game/battle/abilities/AirdropAbility.h"
#include "game/battle/abilities/BarrageAbility.h"
#include "game/battle/abilities/BombingRunAbility.h"
#include "game/battle/abilities/ChainLightningAbility.h"
#include "game/battle/abilities/GunshipAbility.h"
#include "game/battle/abilities/HealingAuraAbility.h"
#include "game/battle/abilities/HealingDropAbility.h"
#include "game/battle/abilities/HealingZoneAbility.h"
#include "game/battle/abilities/LingeringBlastAbility.h"
#include "game/battle/abilities/MarkedStrikeAbility.h"
#include "game/battle/abilities/TapStrikeAbility.h"
#include "game/battle/abilities/DecoyAbility.h"
#include "game/battle/abilities/SummonDropAbility.h"
#include "game/battle/abilities/TurretControlAbility.h"
#include "game/battle/core/BattleCommandLog.h"
#include "game/battle/core/BattleReport.h"
#include "game/battle/core/Battle.h"
#include "game/battle/core/PlainBattleHost.h"
#include "game/battle/demo/DemoBattle.h"
#include "game/battle/demo/DemoBattleContent.h"
#include "game/battle/demo/DemoBattleGenerator.h"
#include "game/battle/demo/DemoBattlePins_test.h"
#include "game/battle/demo/DemoContentFixture_test.h"
#include "game/battle/demo/TargetDummy.h"
#include "game/battle/abilities/AbilityRegistry.h"
#include "game/battle/abilities/CasterBuffAbility.h"
#include "game/battle/abilities/ChainLightningAbility.h"
#include "game/battle/abilities/DoubleSpawnAbility.h"
#include "game/battle/abilities/LineStrikeAbility.h"
#include "game/battle/abilities/DecoySummonAbility.h"
#include "game/battle/abilities/EmpoweredAttackAbility.h"
#include "game/battle/abilities/FighterSummonAbility.h"
#include "game/battle/abilities/RevealAbility.h"
#include "game/battle/abilities/TurretAbility.h"
#include "game/battle/abilities/UnitSummonAbility.h"
#include "game/battle/units/ArmedStructure.h"
#include "game/battle/units/BattleUnit.h"
#include "game/battle/units/CombatDataEntry.h"
#include "game/battle/units/CombatDataRegistry.h"
#include "game/battle/units/CommanderUnit.h"
#include "game/battle/units/EntityModelView.h"
#include "game/battle/units/MapStructure.h"
#include "game/battle/units/StrafingFlyer.h"
#include "game/battle/units/MovementLayer.h"
#include "game/battle/core/Battle.h"
#include "game/battle/core/HiddenTrap.h"
#include "game/data/rows/TroopType.h"
#include "game/core/ClientSession.h"
#include "game/core/EnumCode.h"
#include "game/battle/demo/DemoBattleTestFixture_test.h"
#include "game/battle/units/UnitTestFixture_test.h"
#include "game/battle/core/BattleReplay.h"
#include "game/battle/core/EntityCategory.h"
#include "game/battle/core/BattleStep.h"
#include "game/battle/core/ProjectileFactory.h"
#include "game/data/PrefabSpawner.h"
#include "game/data/ResourceNames.h"
#include "game/data/DemoTables_test.h"
#include "game/data/TablePacker.h"
#include "engine/io/SourceTree.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/ComponentCensus.h"
#include "game/battle/core/BlastZone.h"
#include "game/battle/demo/DemoModelPrefabs.h"
#include "game/battle/demo/DemoBody.h"
#include "game/battle/demo/DemoBodyPixels_test.h"
#include "game/core/ObjectPool.h"
#include "testing/RuntimeFixture.h"

namespace game {
namespace {

// Instances of the kind the runtime has made so far.
int64_t Made(const char* name) {
  // A kind that Find does not know counts as zero made, so callers can take a reading before the
  // first instance exists and compare it with a later one. The count covers all instances made,
  // not those still alive.
  const engine::ComponentKind* kind = engine::ComponentCensus::Current()->Find(name);
  return kind != nullptr ? kind->created : 0;
}
int64_t BarsMade() { return Made("HealthBarView"); }

TEST_F(DemoBattleDeterminismTest, TheRecordedDemoBattleRunsToItsEndWithItsPinnedResult) {
  const Run run = RunBattle();
  const DemoScenario scenario = DemoBattle::DemoAttack(content());
  // The attack takes the base well before the 210 seconds are up: the
  // battle ends on the frame its last defence falls.
  EXPECT_TRUE(run.result.attackersWon);
  EXPECT_EQ(run.result.defencesLeft, 0);
  EXPECT_GT(run.result.attackersLeft, 0);
  EXPECT_LT(run.result.frames, 6000);
  ASSERT_FALSE(run.deaths.empty());
  // Deaths carry frames counted from 0, while result.frames is a count, so the last one belongs on
  // frames - 1: a battle of 5000 frames ends with a death on frame 4999.
  EXPECT_EQ(std::get<0>(run.deaths.back()), run.result.frames - 1);
  // Within one tick the fixture notes fallen armed structures before fallen attackers. The last
  // entry is therefore a defence only if no attacker fell on that same tick; a change that makes
  // one fall there breaks this line even though the battle is still won.
  EXPECT_EQ(std::get<1>(run.deaths.back()), 2);
  // The fixture's callback stores one hash per call, so equal sizes mean that it was called once
  // for every frame. It must hold before back() is compared with the final hash below.
  ASSERT_EQ(run.hashes.size(), static_cast<size_t>(run.result.frames));
  EXPECT_EQ(run.hashes.back(), run.result.finalHash);
  // Every deployment and every death is on the record.
  EXPECT_EQ(CountCode(run.records, CommandCode::Deploy), scenario.plan.size());
  // The fixture counts each category and id once and looks only at armed structures and attackers.
  // A kill recorded twice, or recorded for something else, would make the two sums differ, as
  // would a death that left no record.
  EXPECT_EQ(CountCode(run.records, CommandCode::KillEntity) + CountCode(run.records, CommandCode::KillStructure),
            run.deaths.size());
  EXPECT_FALSE(run.deaths.empty());
  // The replay takes its timing from these deltas, so a frame without one, or with two, would
  // shift everything recorded after it.
  EXPECT_EQ(run.deltas.size(), static_cast<size_t>(run.result.frames));
  // On a mismatch the message prints the hash in hex, the form in which the pin is written, and
  // adds the length and the survivors, which tell a battle that went another way from one that
  // differs only in some state.
  EXPECT_EQ(run.result.finalHash, kFinalStateHash) << "0x" << std::hex << run.result.finalHash << std::dec
                                                   << " after " << run.result.frames << " frames, "
                                                   << run.result.defencesLeft << " defences and "
                                                   << run.result.attackersLeft << " attackers left";
}

TEST_F(DemoBattleDeterminismTest, ItsReportReadsBackAndReplaysTheSameBattle) {
  const Run recorded = RunBattle();
  // The report is parsed here on its own, apart from the replay, so that a fault in writing or
  // reading shows up as differing fields and not merely as differing hashes further down.
  const std::optional<BattleReport> report = BattleReport::Parse(recorded.report);
  ASSERT_TRUE(report.has_value());
  EXPECT_EQ(report->seed, DemoBattle::kSeed);
  // Both sides come from the same recording by different ways: the fixture copied the log's lists
  // directly, while the report went through text and back. Equality means that the text form loses
  // nothing of them.
  EXPECT_EQ(report->deltas, recorded.deltas);
  EXPECT_EQ(report->records, recorded.records);

  // The replay goes through the same states on every tick: the same
  // deployments, hits and deaths on the same ticks, to the same end.
  const Run replayed = RunBattle(&recorded.report);
  // The sizes are asserted first because the loop indexes the replay by the recording's length.
  // The loop asserts too, so it stops at the first differing tick; the ticks after it would mostly
  // differ as a consequence and say nothing new.
  ASSERT_EQ(replayed.hashes.size(), recorded.hashes.size());
  for (size_t i = 0; i < recorded.hashes.size(); ++i) ASSERT_EQ(replayed.hashes[i], recorded.hashes[i]) << "tick " << i;
  EXPECT_EQ(replayed.deaths, recorded.deaths);
  EXPECT_EQ(replayed.result, recorded.result);
}

// The battle's views (health bars, rings, lines, markers from the model
// bundle) only show it: with them placed the battle keeps its pinned end.
TEST_F(DemoBattleDeterminismTest, WithItsViewsPlacedTheBattleKeepsItsPinnedResult) {
  // The bundle is registered before the battle is run, since the entities look for their views
  // while the battle creates them.
  ASSERT_TRUE(DemoModelPrefabs::Register());
  host().mode = GameMode::Attack;  // health bars show in a battle the client plays
  engine::ComponentCensus::Open();
  // Readings are taken before and after because the count is a running total; only a rise between
  // the two shows that this battle made the views.
  const int64_t barsBefore = BarsMade();
  // The entities' own views beside their bodies.
  const char* views[] = {"EntityModelView", "StageDisplay", "AnchorFollower", "VeskerAnimation", "AnimationNotifier",
                         "RendererTintGroup", "MaterialVariantSwitch", "BakedAnimationRenderer",
                         "ModelComponentManager", "OutlineComponent"};
  // Kept in the order of the views array, as the loop after the battle pairs the two by index.
  std::vector<int64_t> viewsBefore;
  for (const char* kind : views) viewsBefore.push_back(Made(kind));
  const Run run = RunBattle();
  EXPECT_GT(BarsMade(), barsBefore) << "the entities showed no health bar";
  for (size_t i = 0; i < std::size(views); ++i) EXPECT_GT(Made(views[i]), viewsBefore[i]) << views[i];
  EXPECT_EQ(run.result.finalHash, kFinalStateHash) << "0x" << std::hex << run.result.finalHash;
  // The blast of a fallen garrison is in the pool now.
  EXPECT_NE(ObjectPool::Instance().Get(BlastZone::kPrefabName), nullptr);
}

// ---- the content loader ----

class DemoBattleContentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::RestartEngineServices();
    // Each test gets a folder of its own, so the tables one test writes cannot be read by another.
    // The scripts folder is made here because the tables name their scripts relative to the
    // content folder.
    dir_ = FreshFolderName("demo-content-");
    ASSERT_TRUE(engine::FileIO::CreateDirectories(dir_ + "/scripts"));
  }
  void TearDown() override {
    engine::RestartEngineServices();
    std::error_code ec;
    // The overload with an error code does not throw, so a folder that cannot be removed does not
    // turn a finished test into a failed one.
    std::filesystem::remove_all(dir_, ec);
  }
  void Write(const std::string& name, const std::string& text) {
    // A fatal assertion inside a helper leaves only the helper. The test is marked as failed but
    // runs on, so failures after this one may merely follow from a file that was not written.
    ASSERT_TRUE(engine::FileIO::WriteAllBytes(dir_ + "/" + name, text));
  }
  static std::string Troop(const std::string& id, const std::string& prefab, const std::string& health) {
    // Gives the 38 cells that the loader asks of a troop row. Health is the 19th of them counted
    // from 1, which is column18 counted from 0; a cell added or dropped before it would move the
    // value the tests look at.
    return id + ",,k,i,p," + prefab + ",t,1,0,0,0,0,0,0,20,1,1,10," + health +
           ",0,1.0,12,0.8,2.5,0,0,0,0,100,0,2.0,0,0.5,1.0,-,,,\n";
  }

  engine::LogCapture log_;
  std::string dir_;
};

TEST_F(DemoBattleContentTest, ABadRowOrScriptIsSkippedAndLoggedTheRestLoad) {
  // One script that parses and one that does not, since its first field is no number. Rows of two
  // tables refer to them, which shows that a bad script takes out the row naming it and not the
  // whole table.
  Write("scripts/good.script", "5;act=30,t=0.4\n");
  Write("scripts/bad.script", "x;act=30\n");
  Write("troops.csv", "# header\n" + Troop("21", "good", "120") + Troop("22", "bad", "lots") + "23,too,few\n" +
                          Troop("21", "again", "1"));
  Write("unit_prefabs.csv",
        "good,0,3,0,0,scripts/good.script\n"
        "bad,0,3,0,0,scripts/bad.script\n"
        "lost,0,3,0,0,scripts/missing.script\n"
        "away,0,3,0,0,../outside.script\n"
        "plain,5,3,0,0,\n");
  // The figure called plain clashes with the unit prefab of the same name in the table above,
  // while walker is free. Tower, wall, bolt and walker remain, which makes the four expected
  // below.
  Write("prefabs.csv",
        "tower,armed,400,scripts/good.script\n"
        "broken,armed,400,scripts/bad.script\n"
        "odd,castle,100,\n"
        "wall,wall,150,\n"
        "bolt,projectile,0,\n"
        "plain,figure,0,\n"
        "walker,figure,0,\n");
  // Each faulty row breaks one rule. Bolt and walker did load as prefabs, but as a projectile and
  // a figure, which cannot stand as defences; castle is only the name of an unknown class. The
  // tower and the wall at 15, 14 remain.
  Write("defences.csv",
        "tower,16,16,2,2,400,40,6,0,2,3,\n"
        "castle,1,1,2,2,400,40,6,0,2,3,\n"
        "bolt,1,1,1,1,1,0,0,0,0,0,\n"
        "wall,14,14,0,1,150,0,0,0,0,0,\n"
        "wall,14,x,1,1,150,0,0,0,0,0,\n"
        "wall,15,14,1,1,150,0,0,0,0,0,\n"
        "walker,1,1,1,1,1,0,0,0,0,0,\n");
  DemoBattleContent content;
  // Load succeeds in spite of the faulty rows, and also without ability_prefabs.csv, which this
  // folder does not have.
  ASSERT_TRUE(content.Load(dir_));

  ASSERT_EQ(content.troops().size(), 1u);
  EXPECT_EQ(content.troops()[0].column18, 120);
  ASSERT_EQ(content.unitPrefabs().size(), 2u);
  EXPECT_EQ(content.unitPrefabs()[0].script, "5;act=30,t=0.4");
  EXPECT_EQ(content.unitPrefabs()[1].name, "plain");
  ASSERT_EQ(content.prefabs().size(), 4u);
  EXPECT_EQ(content.FindPrefab("broken"), nullptr);
  ASSERT_NE(content.FindPrefab("walker"), nullptr);
  EXPECT_EQ(content.FindPrefab("walker")->kind, DemoPrefabClass::Figure);
  ASSERT_EQ(content.defences().size(), 2u);
  EXPECT_EQ(content.defences()[1].cellX, 15);
  // The terms are the troops, unit prefabs, prefabs and defences in that order, 14 in all. Written
  // apart, they show which table's count to change when a row is added above.
  EXPECT_EQ(content.skippedRows(), 3u + 3u + 3u + 5u);
  // The messages count lines and cells from 1, and a header counts as a line. Each entry needs
  // only to be contained in the log, so some give just the beginning of their message.
  for (const char* line : {"troops.csv line 3 skipped: cell 19 \"lots\" is not a number",
                           "troops.csv line 4 skipped: 3 cells where 38 belong",
                           "troops.csv line 5 skipped: troop 21 given twice", "unit_prefabs.csv line 2 skipped: script",
                           "unit_prefabs.csv line 3 skipped: no script scripts/missing.script",
                           "unit_prefabs.csv line 4 skipped: script path", "prefabs.csv line 2 skipped",
                           "prefabs.csv line 3 skipped: unknown class \"castle\"",
                           "prefabs.csv line 6 skipped: figure \"plain\" named as a unit",
                           "defences.csv line 7 skipped: \"walker\" is no structure or wall prefab",
                           "defences.csv line 2 skipped: \"castle\" is no structure or wall prefab",
                           "defences.csv line 3 skipped", "defences.csv line 4 skipped: footprint 0 x 1",
                           "defences.csv line 5 skipped: cell 3"}) {
    EXPECT_TRUE(log_.Contains(line)) << line;
  }

  // A folder without one of its tables is refused as a whole.
  std::filesystem::remove(dir_ + "/defences.csv");
  EXPECT_FALSE(content.Load(dir_));
  EXPECT_TRUE(log_.Contains("without defences.csv"));
}

TEST_F(DemoBattleContentTest, AbilityPrefabRowsBuildTheirClassOrAreSkippedWithTheirLine) {
  // Load refuses a folder that lacks one of its main tables, but an empty one is enough. Being
  // empty, they add nothing to skippedRows, so the six counted below all come from the ability
  // table.
  for (const char* table : {"troops.csv", "unit_prefabs.csv", "prefabs.csv", "defences.csv"}) Write(table, "");
  Write("ability_prefabs.csv",
        "# type,class,panel,view,hub,battle,touch,camera,mounts,effect,sound,pose\n"
        "125,Reveal,,1,1,1,0,View,Rig/Holder Pivot,beacon_a,,\n"
        "9999,Reveal,,1,1,1,0,,,,,\n"
        "126,Catapult,,1,1,1,0,,,,,\n"
        "125,Reveal,,1,1,1,0,,,,,\n"
        "121,DoubleSpawn,,0,0,0,0,,,,,\n"
        "124,DoubleSpawn,,0,0,1,0,,,,,\n"
        "106,EmpoweredAttack,,1,x,1,0,,,,,\n"
        "107,Turret,,1,1,1,0,,../up,,,\n"
        "145,LineStrike,aim,0,1,0,1,,,,,\n");
  DemoBattleContent content;
  ASSERT_TRUE(content.Load(dir_));
  ASSERT_EQ(content.abilityPrefabs().size(), 3u);
  EXPECT_EQ(content.skippedRows(), 6u);
  for (const char* line : {"ability_prefabs.csv line 3 skipped: type 9999 has no prefab name",
                           "ability_prefabs.csv line 4 skipped: unknown ability class \"Catapult\"",
                           "ability_prefabs.csv line 5 skipped: type 125 given twice",
                           "ability_prefabs.csv line 7 skipped: type 124 shares its prefab with type 121",
                           "ability_prefabs.csv line 8 skipped: cell 5 \"x\" is not a number",
                           "ability_prefabs.csv line 9 skipped: mount \"../up\""}) {
    EXPECT_TRUE(log_.Contains(line)) << line;
  }

  // The rows' prefabs: the class, its flags, panel, camera under the first
  // mount, the mounts and the effect the class reads.
  engine::Runtime runtime;
  content.RegisterAbilityPrefabs();
  // Builds the path from the prefab folder and the type's asset name. The name is dereferenced
  // unchecked, so only types that have one may be passed; 9999, skipped above for lacking it, may
  // not.
  auto load = [](int32_t type) {
    return engine::Resources::Load<engine::GameObject>(AbilityRegistry::kPrefabFolder +
                                                       *AbilityRegistry::GetAssetName(type));
  };
  engine::GameObject* reveal = load(125);
  ASSERT_NE(reveal, nullptr);
  auto* r = reveal->GetComponent<RevealAbility>();
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->attachedPrefabName, "beacon_a");
  EXPECT_FALSE(r->capturesTouch);
  // The mounts cell "Rig/Holder Pivot" holds two paths parted by a space. The camera named View
  // goes under the first of them, which gives Rig/Holder/View, and Pivot stands by itself directly
  // under the prefab's root.
  ASSERT_NE(reveal->transform()->Find("Rig/Holder/View"), nullptr);
  EXPECT_NE(reveal->transform()->Find("Pivot"), nullptr);
  EXPECT_EQ(r->view->ownCamera.Get(),
            reveal->transform()->Find("Rig/Holder/View")->gameObject()->GetComponent<engine::Camera>());
  engine::GameObject* line = load(145);
  ASSERT_NE(line, nullptr);
  auto* l = line->GetComponent<LineStrikeAbility>();
  ASSERT_NE(l, nullptr);
  // The row for 145 reads aim, 0, 1, 0, 1 after its class: the panel's name, then the flags for
  // own camera, hub window, battle window and touch. Hub and battle differ on purpose here, so
  // that two swapped columns would be noticed.
  EXPECT_EQ(l->view->panelPrefabName, "aim");
  EXPECT_FALSE(l->view->usesOwnCamera);
  EXPECT_TRUE(l->view->suspendsHubWindow);
  EXPECT_FALSE(l->view->suspendsBattleWindow);
  EXPECT_TRUE(l->capturesTouch);
  // The camera cell of this row is empty, so the view must be left without a camera rather than
  // with one found elsewhere.
  EXPECT_EQ(l->view->ownCamera.Get(), nullptr);
  ASSERT_NE(load(124), nullptr);  // the prefab of 121
  EXPECT_NE(load(124)->GetComponent<DoubleSpawnAbility>(), nullptr);
}

// Every type of the demo table has its row read and its prefab class.
TEST(DemoAbilityPrefabTableTest, TheDemoTableLoadsWhole) {
  DemoBattleContent content;
  ASSERT_TRUE(content.Load(DemoBattleContent::SourceDirectory()));
  // The count runs over all the tables of the folder, so a faulty troop or defence row fails this
  // test as well.
  EXPECT_EQ(content.skippedRows(), 0u);
  // A lower bound, so that rows can be added without touching the test while a table that shrinks
  // is still noticed.
  EXPECT_GE(content.abilityPrefabs().size(), 26u);
}

// The table and the factory name the same classes: no row names a class the
// code lacks, and no class the code builds is left without a row.
TEST(DemoAbilityPrefabTableTest, EveryClassOfTheFactoryHasARowAndEveryRowAClass) {
  DemoBattleContent content;
  ASSERT_TRUE(content.Load(DemoBattleContent::SourceDirectory()));
  // A class may serve several types and so appear in several rows; the set reduces them to the
  // names the second loop needs. The first loop checks from rows to classes, the second from
  // classes to rows.
  std::set<std::string> named;
  for (const AbilityPrefabRow& row : content.abilityPrefabs()) {
    EXPECT_TRUE(AbilityPrefabFactory::HasClass(row.className)) << row.typeId << " " << row.className;
    named.insert(row.className);
  }
  for (const std::string& name : AbilityPrefabFactory::ClassNames()) EXPECT_TRUE(named.contains(name)) << name;
}

// ---- one process, several battles ----

using DemoPlayTest = DemoContentTest;

// A battle of client frames in a world of its own: `steps` battle steps a
// frame until `ticks` ticks have run, the state hash after each.
std::vector<uint64_t> PlayClientFrames(const DemoBattleContent& content, const std::string* report, int32_t steps,
                                       size_t ticks, std::string* recorded = nullptr,
                                       const std::function<void()>& afterFrame = {}) {
  std::vector<uint64_t> hashes;
  // The host in use is remembered and put back at the end, because it is installed for the whole
  // process and the calling fixture goes on using its own.
  BattleHost& previous = BattleHost::Current();
  BattleHost::Install(&PlainBattleHost::Instance());
  // Battle state outlives a single world, so it is restarted before the battle and again after it.
  // Without this the second of two calls would start from what the first one left, and their
  // hashes could not be compared.
  Battle::Restart();
  {
    // The inner block bounds the world's life. The battle is declared after the runtime and is
    // therefore destroyed before it, and both are gone by the time the battle state is restarted
    // below.
    engine::Runtime runtime;
    DemoBattle battle(content);
    const DemoScenario scenario = DemoBattle::DemoAttack(content);
    battle.Setup(scenario);
    if (report == nullptr) {
      battle.StartRecording(scenario.plan);
    } else {
      EXPECT_TRUE(battle.StartReplay(*report, scenario.plan));
    }
    while (hashes.size() < ticks) {
      // The hash is taken in the callback for each tick, while afterFrame runs once per client
      // frame. With four steps a frame that is four hashes for one call of afterFrame.
      battle.ClientFrame(DemoBattle::kFrameSeconds, steps, {}, [&] { hashes.push_back(BattleStep::StateHash()); });
      if (afterFrame) afterFrame();
    }
    // The last frame may run past the number asked for: with 4 steps and 10 ticks, three frames
    // give 12 hashes, of which 10 are kept. Callers rely on getting exactly the length they asked
    // for.
    hashes.resize(ticks);
    // The report has to be built before the log is reset on the next line, since it is made from
    // what the log holds.
    if (recorded != nullptr) *recorded = BattleCommandLog::Instance().BuildReport().Serialize();
    BattleCommandLog::Instance().Reset();
  }
  Battle::Restart();
  ClientSession::ReloadContent();
  BattleHost::Install(&previous);
  return hashes;
}

TEST_F(DemoPlayTest, ClientFramesReplayAtFourStepsAFrameAndAMovedDeploymentPartsAtItsTick) {
  constexpr size_t kTicks = 120;
  std::string report;
  const std::vector<uint64_t> recorded = PlayClientFrames(content_, nullptr, 1, kTicks, &report);
  EXPECT_EQ(PlayClientFrames(content_, &report, 1, kTicks), recorded);
  // The same 120 ticks now pass in 30 client frames instead of 120. Equal hashes show that the
  // outcome hangs on the ticks alone and not on how they are grouped into frames.
  EXPECT_EQ(PlayClientFrames(content_, &report, 4, kTicks), recorded);

  // The third deployment (frame 6) a cell off: the replay parts from the
  // recording at the tick that deploys it, not before.
  std::optional<BattleReport> moved = BattleReport::Parse(report);
  ASSERT_TRUE(moved);
  size_t deploys = 0;
  int64_t tick = -1;
  for (BattleReport::Record& r : moved->records) {
    // The order of the two tests matters: the counter rises only for deployments, and other
    // records leave it alone. After the third it goes on to 4 and beyond, so exactly one record is
    // changed.
    if (r[1] != static_cast<int64_t>(CommandCode::Deploy) || ++deploys != 3) continue;
    // Field 3 is a position in raw fixed point, so adding the raw value of one moves the
    // deployment by one cell without any rounding. Field 0 is the tick the record belongs to.
    r[3] += Fixed::kOneRaw;
    tick = r[0];
  }
  // The tick is still -1 if the recording holds fewer than three deployments; the comparison below
  // would then mean nothing.
  ASSERT_GE(tick, 0);
  const std::string text = moved->Serialize();
  const std::vector<uint64_t> replayed = PlayClientFrames(content_, &text, 4, kTicks);
  // This form of mismatch takes no end for the second range, so that range must be at least as
  // long as the first. Both have kTicks entries, as PlayClientFrames cuts them to size.
  const auto parted = std::mismatch(recorded.begin(), recorded.end(), replayed.begin());
  // The position of the first difference is the number of equal ticks before it. For a record of
  // tick 6, entries 0 to 5 agree and entry 6, the state after that tick, is the first to differ.
  EXPECT_EQ(parted.first - recorded.begin(), tick);
}

// Drawing the battlefield every frame through the world pass reads the
// battle and changes no tick of it: the hashes match those of a run whose
// frames are drawn without it, and the pass drew the battle's entities.
TEST_F(DemoPlayTest, TheWorldPassDrawsTheBattleAndLeavesEveryTickAsItWas) {
  constexpr size_t kTicks = 240;
  engine::Screen::SetResolution(192, 108, false);
  size_t entitiesDrawn = 0;
  // Makes the per-frame callback for one setting of the pass. The flag is captured by value
  // because it is a parameter that is gone when the callback runs; the counter is captured by
  // reference so that the test sees its result.
  auto draw = [&entitiesDrawn](bool pass) {
    return [&entitiesDrawn, pass] {
      // Each run has a runtime of its own, so the camera cannot be made once in advance. The first
      // frame of a run finds none and creates it, and the later frames use it again.
      if (engine::Camera::main() == nullptr) {
        engine::GameObject* eye = engine::GameObject::Create("BattleCamera");
        eye->SetTag("MainCamera");
        eye->transform()->SetPosition({20.0f, 35.0f, -10.0f});
        eye->transform()->SetEulerAngles({55.0f, 0.0f, 0.0f});
        eye->AddComponent<engine::Camera>();
      }
      engine::SoftwareRaster::SetWorldPass(pass);
      engine::SoftwareRaster::DrawScreen();
      size_t drawn = 0;
      for (const engine::RasterDrawn& d : engine::SoftwareRaster::LastDrawList()) drawn += d.world ? 1 : 0;
      // Keeps the highest number seen in any frame. It never falls, so the run without the pass
      // has to come first: after the other one, the check for zero would fail whatever that run
      // drew.
      entitiesDrawn = std::max(entitiesDrawn, drawn);
    };
  };
  const std::vector<uint64_t> plain = PlayClientFrames(content_, nullptr, 1, kTicks, nullptr, draw(false));
  EXPECT_EQ(entitiesDrawn, 0u);
  const std::vector<uint64_t> drawn = PlayClientFrames(content_, nullptr, 1, kTicks, nullptr, draw(true));
  // The pass is a setting of the rasteriser as a whole and not of this test, so it is set
  // explicitly once the runs are over, whatever the callbacks last chose.
  engine::SoftwareRaster::SetWorldPass(true);
  ASSERT_EQ(drawn.size(), kTicks);
  for (size_t tick = 0; tick < kTicks; ++tick) ASSERT_EQ(drawn[tick], plain[tick]) << "tick " << tick;
  EXPECT_GE(entitiesDrawn, 5u) << "the base's buildings and the attackers";
}

TEST_F(DemoPlayTest, TheHomeBaseFiguresSpawnFromTheEffectBundleAsUnitsWithAModel) {
  engine::Runtime runtime;
  for (const char* name : {"Grenadier", "Sniper", "Engineer", "base_visitor_1", "base_visitor_2", "base_visitor_3",
                           "base_walker", "base_builder", "closeup_model"}) {
    SCOPED_TRACE(name);
    // The names go through the same call a battle uses for effects. Besides existing, the object
    // must carry a BattleUnit that already has a model, as a unit without one would have nothing
    // to show.
    engine::GameObject* figure = BattleUnit::SpawnEffectWithValue(name, 0);
    ASSERT_NE(figure, nullptr);
    auto* unit = figure->GetComponent<BattleUnit>();
    ASSERT_NE(unit, nullptr);
    EXPECT_NE(unit->GetModel(), nullptr);
  }
  // The showcase's model holds the anchor of its own name, and the close-up
  // view's camera rig loads by its path.
  engine::GameObject* showcase = BattleUnit::SpawnEffectWithValue("closeup_model", 0);
  ASSERT_NE(showcase, nullptr);
  EXPECT_NE(showcase->transform()->Find("closeup_model"), nullptr);
  auto* rig = engine::Resources::Load<engine::GameObject>("Prefabs/closeup_rig");
  ASSERT_NE(rig, nullptr);
  // What Resources::Load returns is the prefab itself; the camera is looked for in an instance,
  // which also shows that the rig's children are copied along.
  engine::GameObject* copy = engine::Instantiate(rig);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy->GetComponentInChildren<engine::Camera>(), nullptr);
}

// The units and the turret that abilities load by their own paths come from
// the demo content; the decoy is an effect-bundle unit under its path's name.
TEST_F(DemoPlayTest, TheAbilitiesOwnUnitAndTurretPrefabsLoadByTheirPaths) {
  engine::Runtime runtime;
  const std::string airdrop = std::string(AirdropAbility::kUnitFolder) + AirdropAbility::kDropUnitPrefab;
  const std::string turret = std::string(AbilityRegistry::kStructureFolder) + TurretControlAbility::kDefaultTurretPrefab;
  const struct {
    std::string path;
    // Tells which component the instance must carry. The two checks in the loop are opposites, so
    // a prefab holding both an ArmedStructure and a BattleUnit fails just like one holding
    // neither.
    bool armed;
  } kCases[] = {{SummonDropAbility::kUnitPrefabName, false},
                {SummonDropAbility::kOwnUnitPrefabName, false},
                {airdrop, false},
                {turret, true}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.path);
    auto* prefab = engine::Resources::Load<engine::GameObject>(c.path);
    ASSERT_NE(prefab, nullptr);
    engine::GameObject* copy = engine::Instantiate(prefab);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetComponent<ArmedStructure>() != nullptr, c.armed);
    EXPECT_EQ(copy->GetComponent<BattleUnit>() != nullptr, !c.armed);
  }
  engine::GameObject* decoy = BattleUnit::SpawnEffectWithValue(DecoyAbility::kDecoyPrefab, 0);
  ASSERT_NE(decoy, nullptr);
  EXPECT_NE(decoy->GetComponent<BattleUnit>(), nullptr);
}

TEST_F(DemoPlayTest, DeterminismOfABattleAfterTwoOthersInOneProcess) {
  const DemoScenario demo = DemoBattle::DemoAttack(content_);
  const DemoScenario other = DemoBattle::LargeScenario(40, 5, 20, 60);
  const DemoPlay first = DemoBattle::Play(content_, demo);
  const DemoPlay second = DemoBattle::Play(content_, other, nullptr, 977);
  // No seed is passed for the replay, as the report carries the one it was recorded with. The
  // repeat of the demo battle after it then runs behind two battles of another scenario, so state
  // left over from them would show in its hashes.
  const DemoPlay replayed = DemoBattle::Play(content_, other, &second.report);
  const DemoPlay again = DemoBattle::Play(content_, demo);
  ASSERT_FALSE(first.hashes.empty());
  EXPECT_EQ(first.result.finalHash, DemoBattleDeterminismTest::kFinalStateHash) << std::hex << first.result.finalHash;
  // Guards the meaning of the test: if the battle in between ended like the demo battle, state
  // carried over from it could go unnoticed.
  EXPECT_NE(second.result.finalHash, first.result.finalHash);
  EXPECT_FALSE(replayed.refused);
  EXPECT_EQ(replayed.hashes, second.hashes);
  EXPECT_EQ(again.hashes, first.hashes);
  EXPECT_EQ(again.result, first.result);
  EXPECT_EQ(again.report, first.report);
}


// ---- determinism at scale ----

// Generated battles, each played live, its report read back and replayed in
// a fresh world with every tick's state hash compared. Both builds run the
// same seeds (the sanitizer build takes about half a minute for the 100; the
// first 20 are the least it may cut them to) and pin the same final hashes:
// a digest of the first 20 and of all 100. Any change to the simulation that
// alters a battle changes them.
class GeneratedBattleTest : public DemoPlayTest {
 protected:
  // The pinned digests are compared only when the loop reaches seeds 20 and 100. A lower number
  // here does not fail anything, but it silently leaves out the comparisons beyond it.
  static constexpr uint32_t kSeeds = 100;
  static constexpr uint64_t kDigestOf20 = DemoBattlePins::kGeneratedDigestOf20;
  static constexpr uint64_t kDigestOf100 = DemoBattlePins::kGeneratedDigestOf100;

  // Each step multiplies what came before, so the digest depends on the order of the hashes as
  // well as on their values. The seeds must run upwards from 1 for the pins to hold.
  static uint64_t Fold(uint64_t digest, uint64_t hash) { return DemoBattlePins::Fold(digest, hash); }
};

TEST_F(GeneratedBattleTest, DeterminismOfGeneratedBattlesLiveAndReplayed) {
  // The same value as DemoBattlePins::kDigestStart; the pinned digests hold only for this start.
  uint64_t digest = 14695981039346656037u;
  int32_t frames = 0;
  for (uint32_t seed = 1; seed <= kSeeds; ++seed) {
    const DemoBattleCheck check = DemoBattleGenerator::Check(content_, seed);
    EXPECT_TRUE(check.reportRead) << "seed " << seed;
    // ticksMatched counts the equal ticks from the start, so the next one is the first that
    // differs: with 41 matched the message names tick 42.
    EXPECT_TRUE(check.matched) << "seed " << seed << ": tick " << check.ticksMatched + 1 << " of " << check.frames
                               << " differs";
    EXPECT_GT(check.frames, 0) << "seed " << seed;
    frames += check.frames;
    digest = Fold(digest, check.finalHash);
    if (seed == 20) {
      // Taken in the middle of the run, so the digest of 20 needs no second pass. If this one
      // holds and the digest of 100 does not, the change affects only battles of later seeds.
      EXPECT_EQ(digest, kDigestOf20) << "0x" << std::hex << digest;
    }
    if (seed == 100) {
      EXPECT_EQ(digest, kDigestOf100) << "0x" << std::hex << digest;
    }
  }
  std::cout << kSeeds << " battles, " << frames << " frames\n";
}

TEST_F(DemoPlayTest, GeneratedBattlesKeepTheDemoBaseRulesAndFollowTheirSeed) {
  using G = DemoBattleGenerator;
  std::set<std::string> kinds;
  // Generated bases may use only prefabs of the content's own defences, so the allowed names are
  // read from there and not listed here.
  for (const DemoDefence& d : content_.defences()) kinds.insert(d.prefab);
  for (uint32_t seed = 1; seed <= 200; ++seed) {
    const DemoScenario s = G::Generate(content_, seed);
    ASSERT_EQ(s.mapSide, G::kMapSide);
    // One counter for each of the 64 x 64 cells, stored row by row and made afresh for every seed.
    std::vector<int> taken(static_cast<size_t>(G::kMapSide * G::kMapSide), 0);
    size_t structures = 0;
    for (const DemoDefence& d : s.base) {
      EXPECT_TRUE(kinds.count(d.prefab)) << "seed " << seed << ": " << d.prefab;
      EXPECT_GE(d.cellX, G::kBaseLow);
      EXPECT_GE(d.cellY, G::kBaseLow);
      // The upper bound is exclusive for cells, so the far edge may equal it: a structure two
      // cells wide may start at 54 and end at 56, but not start at 55.
      EXPECT_LE(d.cellX + d.width, G::kBaseHigh);
      EXPECT_LE(d.cellY + d.height, G::kBaseHigh);
      // Width tells the two sorts apart, since structures are 2 x 2 and walls take a single cell.
      structures += d.width > 1 ? 1 : 0;
      for (int32_t y = d.cellY; y < d.cellY + d.height; ++y) {
        for (int32_t x = d.cellX; x < d.cellX + d.width; ++x) {
          // The increment comes after the comparison, so the first piece on a cell sees 0 and
          // passes and a second one sees 1 and fails. Cell 10, 9 has index 9 * 64 + 10 = 586.
          EXPECT_EQ(taken[static_cast<size_t>(y * G::kMapSide + x)]++, 0) << "seed " << seed << ": cell " << x << ", " << y;
        }
      }
    }
    EXPECT_GE(structures, 2u) << "seed " << seed;
    ASSERT_GE(s.plan.size(), 4u);
    for (size_t i = 0; i < s.plan.size(); ++i) {
      const DemoDeploy& d = s.plan[i];
      if (i > 0) {
        // Deployments come in the order of their frames, and several may share one frame, hence
        // the comparison that allows equality.
        EXPECT_LE(s.plan[i - 1].frame, d.frame) << "seed " << seed;
      }
      EXPECT_LT(d.frame, G::kDeployFrames);
      EXPECT_NE(content_.FindTroop(d.troopType), nullptr);
      const float x = d.point.x.ToFloat();
      const float y = d.point.y.ToFloat();
      EXPECT_TRUE(x > 0 && y > 0 && x < G::kMapSide && y < G::kMapSide) << "seed " << seed;
      // Both borders count as inside here, so a point at exactly 8 or 56 on one axis fails if the
      // other axis also lies within the base. At x = 7.5 any y on the map is allowed.
      const bool insideBase = x >= G::kBaseLow && x <= G::kBaseHigh && y >= G::kBaseLow && y <= G::kBaseHigh;
      EXPECT_FALSE(insideBase) << "seed " << seed << ": deployed at " << x << ", " << y;
    }
  }
  // The seed alone decides the battle.
  const DemoScenario a = G::Generate(content_, 7);
  const DemoScenario b = G::Generate(content_, 7);
  const DemoScenario c = G::Generate(content_, 8);
  // Sizes are compared first because the loops index both scenarios by the first one's length.
  // Positions are compared by their raw fixed-point values, so a difference too small to survive a
  // conversion to float still counts.
  auto same = [](const DemoScenario& x, const DemoScenario& y) {
    if (x.base.size() != y.base.size() || x.plan.size() != y.plan.size()) return false;
    for (size_t i = 0; i < x.base.size(); ++i) {
      if (x.base[i].prefab != y.base[i].prefab || x.base[i].cellX != y.base[i].cellX || x.base[i].cellY != y.base[i].cellY) {
        return false;
      }
    }
    for (size_t i = 0; i < x.plan.size(); ++i) {
      if (x.plan[i].frame != y.plan[i].frame || x.plan[i].troopType != y.plan[i].troopType ||
          x.plan[i].point.x.Raw() != y.plan[i].point.x.Raw() || x.plan[i].point.y.Raw() != y.plan[i].point.y.Raw()) {
        return false;
      }
    }
    return true;
  };
  EXPECT_TRUE(same(a, b));
  EXPECT_FALSE(same(a, c));
}

// ---- the proving pool ----

using DemoEffectPrefabsTest = DemoContentTest;

// The effects, markers and models the battles and the result screen ask
// for by name are served by the demo prefabs: each has its builder.
TEST_F(DemoEffectPrefabsTest, EveryEffectTheBattlesAskForByNameIsServed) {
  // Names taken from a class's constants follow that class when it changes. Those written out as
  // text do not, and have to be changed here together with the code that asks for them.
  for (const char* name :
       {ChainLightningAbility::kBoltEffectName, ChainLightningAbility::kHitEffectName, "DecoyMarkerEffect",
        "RevealAreaEffect", "TurretPlacementEffect", GunshipAbility::kFireEffectName,
        GunshipAbility::kImpactEffectName, LingeringBlastAbility::kEffectName, "lingeringhit", "lingeringhitheavy",
        BombingRunAbility::kMarkerName, "courier_landing_marker", "courier_pad_marker",
        BarrageAbility::kMarkerEffectName, BarrageAbility::kStrikeEffectName, BarrageAbility::kStunEffectName,
        "Effects/bombing_run_line", DecoyAbility::kBlastEffect, HealingAuraAbility::kAuraEffectName,
        HealingDropAbility::kDropObjectName, HealingDropAbility::kLandingEffectName, "Effects/healing_drop_zone",
        HealingZoneAbility::kZoneEffectName, "Effects/marked_strike_blast", MarkedStrikeAbility::kDefaultMarkerEffect,
        "Effects/marked_strike_smoke", "Effects/rally_marker_all", "Effects/rally_marker_class1",
        SummonDropAbility::kAltLandingEffectName, SummonDropAbility::kAltStartEffectName,
        TapStrikeAbility::kImpactEffect, TapStrikeAbility::kMarkedEffect, TapStrikeAbility::kDefaultMarkerEffect,
        TapStrikeAbility::kStunEffect, "Effects/trap_reveal_ring", "result_victory_model"}) {
    EXPECT_TRUE(engine::Prefabs::Contains(name)) << name;
  }
}

class ProvingBattleTest : public DemoContentTest {
 protected:
  // The fixture loads its content from the folder this returns, so overriding it is all it takes
  // to put the inherited setup on the proving content.
  std::string ContentDirectory() const override { return DemoBattleContent::ProvingDirectory(); }
};

// The proving content loads whole, and its generated battles play, read
// back and replay alike on every tick; the seeds also drive the entities it
// holds: the battle's own spawns (the drop-in's payload, the converted),
// each trap and trap structure going off. Both builds pin the same digest
// of the final hashes.
TEST_F(ProvingBattleTest, DeterminismOfProvingBattlesLiveAndReplayedWithEveryEntityAtWork) {
  EXPECT_EQ(content_.skippedRows(), 0u);
  static constexpr uint32_t kSeeds = 30;
  std::set<int32_t> spawnedTypes;     // attackers the battle spawned of its own
  std::set<std::string> wentOff;      // prefabs of traps and trap structures that fired
  bool converted = false;
  int32_t flyersAloft = 0;            // strafing flyers seen on the air layer
  int32_t frames = 0;
  uint64_t digest = DemoBattlePins::kDigestStart;
  for (uint32_t seed = 1; seed <= kSeeds; ++seed) {
    const DemoScenario scenario = DemoBattleGenerator::Generate(content_, seed, DemoPool::Proving);
    std::set<int32_t> planned;
    // The types the attack deploys itself. An attacker of any other type seen later must have been
    // brought in by the battle, which is how spawned units are told apart without asking where
    // they came from.
    for (const DemoDeploy& d : scenario.plan) planned.insert(d.troopType);
    // The battle is played here with the same scenario and seed that Check uses, because only this
    // play lets the test look at the entities while they act.
    const DemoPlay live = DemoBattle::Play(content_, scenario, nullptr, DemoBattleGenerator::BattleSeed(seed),
                                           [&](const DemoBattle& b) {
      for (const engine::Ref<BattleUnit>& u : b.attackers()) {
        if (u && !planned.contains(u->GetTypeId())) spawnedTypes.insert(u->GetTypeId());
        // Counts sightings and not flyers: one flyer seen aloft in 50 calls adds 50. Only whether
        // the sum is above zero matters.
        if (u && dynamic_cast<StrafingFlyer*>(u.Get()) != nullptr && u->movementLayer == kLayerAir) ++flyersAloft;
      }
      // Once set, the flag stays set, whether or not the converted unit lasts to the end of the
      // battle.
      converted = converted || !Battle::Current().convertedUnitIds().empty();
      for (HiddenTrap* t : b.base().traps) {
        // Presence is tested before the state is read, as the base's list can still hold a trap
        // that is no longer there.
        if (BattleEntity::Present(t) && t->GetState() == HiddenTrap::kStateFired) wentOff.insert(t->gameObject()->name());
      }
      for (MapStructure* m : b.base().structures) {
        if (BattleEntity::Present(m) && m->GetState() == MapStructure::kStateFired) wentOff.insert(m->gameObject()->name());
      }
    });
    const DemoBattleCheck check = DemoBattleGenerator::Check(content_, seed, DemoPool::Proving);
    EXPECT_TRUE(check.reportRead) << "seed " << seed;
    EXPECT_TRUE(check.matched) << "seed " << seed << ": tick " << check.ticksMatched + 1 << " of " << check.frames
                               << " differs";
    // Check plays the battle without an observer. The same end here shows that looking at the
    // entities through the callback above did not alter the battle.
    EXPECT_EQ(check.finalHash, live.result.finalHash) << "seed " << seed;
    frames += check.frames;
    digest = DemoBattlePins::Fold(digest, check.finalHash);
  }
  EXPECT_EQ(digest, DemoBattlePins::kProvingDigestOf30) << "0x" << std::hex << digest;
  for (TroopType type : {TroopType::Converted, TroopType::Type401, TroopType::Type402}) {
    EXPECT_TRUE(spawnedTypes.contains(TroopIndex(type))) << TroopIndex(type);
  }
  EXPECT_TRUE(converted);
  EXPECT_GT(flyersAloft, 0);
  for (const char* prefab : {"mine", "field_mine", "sentry_visible", "snare_post"}) {
    EXPECT_TRUE(wentOff.contains(prefab)) << prefab;
  }
  std::cout << kSeeds << " proving battles, " << frames << " frames\n";
}

// A picture of a proving battle through a camera over its map: the units of
// both sides show their side's hue on their tops, and neither shows the
// other side's.
TEST_F(ProvingBattleTest, TheUnitsOfBothSidesShowTheirSidesHueWhereTheyStand) {
  engine::Screen::SetResolution(960, 540, false);
  int attackersShown = 0, defendersShown = 0, wrongHue = 0;
  // Stops at the first seeds that have shown both sides, since drawing more battles would add
  // nothing. The two counters carry over, so the sides may be seen in different battles.
  for (uint32_t seed = 1; seed <= 10 && (attackersShown == 0 || defendersShown == 0); ++seed) {
    const DemoScenario scenario = DemoBattleGenerator::Generate(content_, seed, DemoPool::Proving);
    if (scenario.defenders.empty()) continue;
    int frame = 0;
    bool looked = false;
    DemoBattle::Play(content_, scenario, nullptr, DemoBattleGenerator::BattleSeed(seed), [&](const DemoBattle&) {
      // The first 89 calls return early and the 90th takes the picture, by which time units have
      // been deployed. From then on the flag ends each call at once, so there is one picture for
      // each battle.
      if (looked || ++frame < 90) return;
      looked = true;
      const auto side = static_cast<float>(scenario.mapSide);
      engine::GameObject* eye = engine::GameObject::Create("BattleCamera");
      // Placed in proportion to the map: for a side of 64 the camera stands at 32, 48, -12.8, over
      // the middle in x and before the near edge in z, tilted down onto the field.
      eye->transform()->SetPosition({side * 0.5f, side * 0.75f, -side * 0.2f});
      eye->transform()->SetEulerAngles({55.0f, 0.0f, 0.0f});
      const engine::Camera* camera = eye->AddComponent<engine::Camera>();
      engine::RasterImage image(engine::Screen::width(), engine::Screen::height(), engine::Color32{0, 0, 0, 255});
      // Draws into an image of the test's own, of the same size as the screen, so that the screen
      // points computed below can be used as pixel positions in it.
      engine::SoftwareRaster::DrawCamera(*camera, image);
      for (const BattleUnit* unit : engine::GameObject::FindObjectsOfType<BattleUnit>()) {
        const DemoBody* body = BattleEntity::Present(unit) ? DemoBody::Of(*unit->gameObject()) : nullptr;
        // Left out are units without a demo body, bodies of the shot kind and bodies switched off,
        // since none of them shows a unit's coloured top.
        if (body == nullptr || body->kind == DemoBodyKind::Shot || !body->gameObject()->activeInHierarchy()) continue;
        const engine::Vector3 top = body->transform()->position() + engine::Vector3{0.0f, body->topHeight(), 0.0f};
        const engine::Vector3 p = camera->WorldToScreenPoint(top);
        const int x = static_cast<int>(p.x), y = static_cast<int>(p.y);
        // A point behind the camera still yields screen coordinates, so depth is checked along
        // with the picture's bounds. Without the bounds the pixel would be read from outside the
        // image.
        if (p.z <= 0.0f || x < 0 || y < 0 || x >= image.width || y >= image.height) continue;
        const engine::Color32 pixel = image.At(x, y);
        // The seeker flag marks the defending side and picks the counter to raise. A unit whose
        // top is hidden by something in front may match neither hue, so the checks below ask for
        // at least one of each side and not for all.
        if (ShadeOf(pixel, DemoBody::UnitColor(unit->seeker, body->kind))) (unit->seeker ? defendersShown : attackersShown)++;
        if (ShadeOf(pixel, DemoBody::UnitColor(!unit->seeker, body->kind))) ++wrongHue;
      }
    });
  }
  EXPECT_GT(attackersShown, 0);
  EXPECT_GT(defendersShown, 0);
  EXPECT_EQ(wrongHue, 0);
}

// The converter's script puts its standard on it as it goes to work (a
// model event): the defender's side marker shows under it, and the battle
// plays to the end it plays without the model bundle.
TEST_F(ProvingBattleTest, TheConverterWearsItsStandardWithItsSideMarkerAndTheBattleKeepsItsEnd) {
  constexpr TroopType kConverter{26};
  for (uint32_t seed = 1; seed <= 30; ++seed) {
    const DemoScenario scenario = DemoBattleGenerator::Generate(content_, seed, DemoPool::Proving);
    // Only some seeds place a converter, so the test passes over the others and uses the first
    // battle that has one among its defenders.
    if (std::none_of(scenario.defenders.begin(), scenario.defenders.end(),
                     [&](const DemoDeploy& d) { return d.troopType == TroopIndex(kConverter); })) {
      continue;
    }
    // This play has to come before the registration below, because it provides the end that the
    // battle reaches without the bundle.
    const uint64_t plain =
        DemoBattle::Play(content_, scenario, nullptr, DemoBattleGenerator::BattleSeed(seed)).result.finalHash;
    ASSERT_TRUE(DemoModelPrefabs::Register());
    bool worn = false, marked = false;
    const DemoPlay dressed =
        DemoBattle::Play(content_, scenario, nullptr, DemoBattleGenerator::BattleSeed(seed), [&](const DemoBattle&) {
          if (marked) return;
          for (const BattleUnit* unit : engine::GameObject::FindObjectsOfType<BattleUnit>()) {
            // Only the defenders' converter counts, hence the test of the side as well as of the
            // type; presence is checked first because units that have left the battle may still be
            // found.
            if (!BattleEntity::Present(unit) || !unit->seeker || unit->GetTroopType() != kConverter) continue;
            const engine::GameObject* model = unit->GetModel();
            // The standard is recognised as the unit's current model. Until the script's event
            // puts it on, the model is another one or none, so the callback keeps looking on later
            // calls until the marker has been seen as well.
            if (model == nullptr || model->name() != DemoModelPrefabs::kConverterStandard) continue;
            worn = true;
            const engine::GameObject* marker = unit->GetModelView()->GetSideMarker();
            marked = marked || (marker != nullptr && marker->activeInHierarchy());
          }
        });
    EXPECT_TRUE(worn) << "seed " << seed;
    EXPECT_TRUE(marked) << "seed " << seed;
    // The standard and its marker are for show only: had putting them on touched the simulation,
    // the two plays of the same scenario and seed would end differently.
    EXPECT_EQ(dressed.result.finalHash, plain) << "seed " << seed;
    return;
  }
  // Reached only if no seed offered a converter. Without it the test would pass without having
  // checked anything once a change to the generator or the content moved converters out of these
  // seeds.
  FAIL() << "no proving battle of seeds 1 to 30 holds a converter";
}

}  // namespace
}  // namespace game
