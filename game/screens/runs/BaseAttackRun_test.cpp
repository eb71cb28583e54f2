// An attack on another player's base through the main scene's frame step,
// against the test server through the real transport: the search, the
// opponent's layout (a producer, a paid line that fights as a hidden trap,
// and armed buildings of kinds 6 and 18, each taking its level row's
// battle statistics), the deployments by touch, the battle to its result,
// in which the base fights back; then the battle's recorded report
// replayed, every tick's state hash equal to the live tick's.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/assets/AssetBundleWriter.h"
#include "engine/assets/Prefabs.h"
#include "engine/input/Input.h"
#include "engine/input/InputDriver.h"
#include "engine/io/Application.h"
#include "engine/io/FileIO.h"
#include "engine/io/SourceTree.h"
#include "engine/media/Camera.h"
#include "engine/object/GameObject.h"
#include "game/api/NetTestFixture_test.h"
#include "game/models/DeployBarModel.h"
#include "game/battle/core/BattleCommandLog.h"
#include "game/battle/core/BattleEntity.h"
#include "game/battle/core/BattleProjectile.h"
#include "game/battle/core/BattleStateReset.h"
#include "game/battle/core/BattleStep.h"
#include "game/battle/core/BattleWorld.h"
#include "game/battle/core/HiddenTrap.h"
#include "game/battle/demo/DemoBattleContent.h"
#include "game/battle/units/ArmedStructure.h"
#include "game/battle/units/BattleUnit.h"
#include "game/battle/units/CombatEntity.h"
#include "game/battle/units/MapStructure.h"
#include "game/core/BuildConfig.h"
#include "game/core/EnumCode.h"
#include "game/core/ScreenResolution.h"
#include "game/data/AssetBundleManager.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/PrefabSpawner.h"
#include "game/data/ResourceNames.h"
#include "game/data/TablePacker.h"
#include "game/data/rows/BuildingKind.h"
#include "game/json/JsonCodec.h"
#include "game/models/UnitStatsModel.h"
#include "game/net/keys/BaseKeys.h"
#include "game/net/keys/CommonKeys.h"
#include "game/net/keys/ConfirmationKeys.h"
#include "game/net/messages/base/BaseLayoutModeRequest.h"
#include "game/net/messages/battles/BattleReportRequest.h"
#include "game/net/messages/player/NamedValuesRequest.h"
#include "game/net/messages/battles/OpponentBaseRequest.h"
#include "game/net/messages/battles/OpponentSearchRequest.h"
#include "game/screens/runs/SceneRunFixture_test.h"
#include "game/screens/battle_result/CountUpRewardPanel.h"
#include "game/screens/battle_screen/HomeHubWindow.h"
#include "game/screens/hud/MainHudWindow.h"
#include "game/screens/loading/ServerWaitWindow.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

constexpr int32_t kUnitType = 1;
// The opponent's buildings: id, type, level and cell. The farm produces
// (kind 3); the watchtower is a defence (kind 6) and the armory of type 17
// a kind-18 armed building, both on the default armed level layout (the
// armory aimed at ground units, and sure to hit); the minefield of type 23
// is a paid line (kind 11) that fires the demo mine's shot.
constexpr int32_t kFarm = 3, kWatchtower = 15, kArmory = 17, kMinefield = 23;
struct Placed {
  int32_t id, type, level, x, y;
};
constexpr Placed kBase[] = {{1, kFarm, 1, 14, 14}, {2, kWatchtower, 2, 18, 14}, {3, kArmory, 1, 14, 18},
                            {4, kMinefield, 1, 19, 19}};

// The default armed level layout of this attack, kept apart from the demo
// watchtower's: range 7 and 9, damage 1, air targets only, no hit rating.
const TableGrid kArmedLevels = {
    {"1", "mdl_watchtower_1", "300", "500", "0", "10", "1", "600", "7.0", "1.0", "0.5", "0.0", "1", "0", "0", "0.8",
     "0.0", "0.0", "0.0", "0.0", "0.0"},
    {"2", "mdl_watchtower_2", "2400", "1500", "0", "25", "2", "750", "9.0", "1.0", "0.5", "0.0", "1", "0", "0", "0.8",
     "0.0", "0.0", "0.0", "0.0", "0.0"}};

// A level table of the default armed layout: the watchtower's rows under
// other model names, the target layers (column 12) ground and the hit
// rating (column 17) the highest.
TableGrid ArmoryLevels(const TableGrid& watchtower) {
  TableGrid rows = watchtower;
  for (auto& row : rows) {
    if (row.size() > 17 && row[1].rfind("mdl_watchtower_", 0) == 0) {
      row[1] = "mdl_armory_" + row[0];
      row[12] = "0";
      row[17] = "100";
    }
  }
  return rows;
}

// What the live battle showed in any of its ticks.
struct BattleSeen {
  bool structureShot = false;  // a shot of an armed building in flight
  bool trapShot = false;       // a shot of the paid line in flight
  bool unitHurt = false;       // an attacking unit below its full health
  std::set<int32_t> fallenBuildings;  // ids of buildings that reached state 4
};

class BaseAttackRunTest : public testing::SceneRunTest {
 protected:
  void SetUp() override {
    SceneRunTest::SetUp();
    ResetModels();
    BuildConfig::SkipTutorial = true;
    // The demo data, copied so that this test's tables and bundles stay its own.
    const std::filesystem::path builtIn = Path("builtin");
    std::error_code ec;
    std::filesystem::copy(DemoDataDir(), builtIn, std::filesystem::copy_options::recursive, ec);
    ASSERT_FALSE(ec) << "no demo data in " << DemoDataDir() << ": " << ec.message();
    engine::Application::SetBuiltInDataPath(builtIn.string());
    WriteTables();
    ASSERT_TRUE(content_.Load(DemoBattleContent::SourceDirectory()));
    ASSERT_TRUE(content_.RegisterPrefabs());
    WriteEffectBundle();
    ReadContentAnew();
    BuildHomeScene();
    Frame(kFrame);
    ScriptReplies();
  }
  void TearDown() override {
    BattleWorld::tickObserver = nullptr;
    DemoBattleContent::ResetProjectilesForTesting();
    LeaveDemoContent();
    SceneRunTest::TearDown();
  }

  // The demo tables, with the watchtower a kind-6 defence and two types of
  // our own: the kind-18 armory and the kind-11 minefield.
  void WriteTables() {
    std::vector<PackedTable> tables = TablePacker::PackFolder(engine::SourceTreePath("content/tables"));
    TableGrid types = TablePacker::ReadTableFile(engine::SourceTreePath("content/tables/building_types.csv"));
    for (auto& row : types) {
      if (!row.empty() && row[0] == std::to_string(kWatchtower)) row[4] = std::to_string(Code(BuildingKind::Defence));
    }
    const auto watchtowerRow = std::find_if(types.begin(), types.end(), [](const std::vector<std::string>& row) {
      return !row.empty() && row[0] == std::to_string(kWatchtower);
    });
    ASSERT_NE(watchtowerRow, types.end());
    const std::vector<std::string> watchtower = *watchtowerRow;
    std::vector<std::string> armory = watchtower;
    armory[0] = std::to_string(kArmory);
    armory[1] = "bld_armory";
    armory[2] = "mdl_armory";
    armory[4] = std::to_string(Code(BuildingKind::ItemSlots));
    armory[10] = "levels_armory";
    std::vector<std::string> minefield = watchtower;
    minefield[0] = std::to_string(kMinefield);
    minefield[1] = "bld_minefield";
    minefield[2] = "mdl_minefield";
    minefield[4] = std::to_string(Code(BuildingKind::PaidLine));
    minefield[6] = "1,1";
    minefield[10] = "levels_minefield";
    types.push_back(armory);
    types.push_back(minefield);
    // Range 2.5, area radius 1.5, damage 60; ground targets, hit mode 0,
    // damage kind 1, any trigger; 1.0 s effect time.
    const TableGrid mines = {
        {"1", "mdl_minefield_1", "0", "100", "0", "1", "1", "50", "2.5", "1.5", "60", "0", "0", "1", "0", "0", "1.0"}};
    std::map<std::string, TableGrid> replaced = {
        {"building_types", types},
        {"levels_watchtower", kArmedLevels},
        {"levels_armory", ArmoryLevels(kArmedLevels)},
        {"levels_minefield", mines}};
    std::erase_if(tables, [&](const PackedTable& t) { return replaced.contains(t.name); });
    for (const auto& [name, grid] : replaced) tables.push_back(TablePacker::Pack(name, grid));
    const std::string path = AssetBundleManager::GetBuiltInBundlePath(ResourceNames::kBundleFileNames[0]);
    ASSERT_TRUE(engine::FileIO::WriteAllBytes(path, TablePacker::BuildDataBundle(tables, 1)));
  }

  // The demo content's effect bundle again, with the models of the armed
  // buildings (the demo tower and its script) and of the minefield (a
  // hidden trap with the proving mine's script and shot).
  void WriteEffectBundle() {
    static constexpr const char* kTrapPrefab = "Test/AttackTrap";
    static constexpr const char* kTrapShot = "trap_shot";
    const std::optional<std::string> mineScript =
        engine::FileIO::ReadAllText(DemoBattleContent::ProvingDirectory() + "/scripts/mine.script");
    ASSERT_TRUE(mineScript.has_value());
    engine::Prefabs::Register(kTrapPrefab, [script = *mineScript](engine::Transform* parent) {
      engine::GameObject* go = engine::GameObject::Create("AttackTrap", parent);
      HiddenTrap* trap = go->AddComponent<HiddenTrap>();
      trap->scriptText = script;
      trap->Init();
      return go;
    });
    ASSERT_TRUE(DemoBattleContent::RegisterProjectile(kTrapShot));
    engine::AssetBundleWriter writer;
    for (const DemoPrefab& p : content_.prefabs()) {
      if (p.kind == DemoPrefabClass::Projectile) writer.AddPrefab(p.name, DemoBattleContent::ProjectilePrefabPath(p.name));
      if (p.kind == DemoPrefabClass::Structure) writer.AddPrefab(p.name, DemoBattleContent::StructurePrefabPath(p.name));
      if (p.kind == DemoPrefabClass::Figure) writer.AddPrefab(p.name, DemoBattleContent::UnitPrefabPath(p.name));
    }
    for (const DemoUnitPrefab& p : content_.unitPrefabs()) writer.AddPrefab(p.name, DemoBattleContent::UnitPrefabPath(p.name));
    const std::string tower = DemoBattleContent::StructurePrefabPath("tower");
    for (int level = 1; level <= 13; ++level) {
      writer.AddPrefab("mdl_watchtower_" + std::to_string(level), tower);
      writer.AddPrefab("mdl_armory_" + std::to_string(level), tower);
    }
    writer.AddPrefab("mdl_minefield_1", kTrapPrefab);
    writer.AddPrefab(kTrapShot, DemoBattleContent::ProjectilePrefabPath(kTrapShot));
    writer.AddTextAsset("1|effects", "");
    writer.SetMainAsset("1|effects");
    const std::string path = AssetBundleManager::GetBuiltInBundlePath(
        ResourceNames::kBundleFileNames[static_cast<size_t>(PrefabSpawner::kEffectBundle)]);
    ASSERT_TRUE(engine::FileIO::WriteAllBytes(path, writer.ToBytes()));
  }

  void Reply(int32_t command, const std::string& json) {
    server_->SetReply(command, [json](const FakeGameServer::Command&) {
      return FakeGameServer::Element(0, JsonCodec::Deserialize(json));
    });
  }

  // The scene's common replies, and those of the search and the opponent's
  // base.
  void ScriptReplies() {
    testing::ScriptSceneReplies(*server_);
    // The player's battle counters, asked before the search.
    Reply(NamedValuesRequest::kCommand, R"({"battles_fought":"3","battles_won":"1"})");
    Reply(OpponentSearchRequest::kCommand,
          R"({"battle_id":"77","opponent_id":"7007","name":"Rook","avatar":"a3","level":"5","flow_value":"210",)"
          R"("clan_name":"","record1":"500","record2":"600","record3":"70","record4":"12","record5":"0"})");
    Reply(OpponentBaseRequest::kCommand,
          R"({"kind_records":[],"ids_a":[],"ids_b":[],"ids_c":[],"ids_d":[],"stock_records":[],"base_extra":"0"})");
    JsonList layout;
    for (const Placed& p : kBase) {
      layout.emplace_back(std::to_string(p.id) + "|" + std::to_string(p.type) + "|" + std::to_string(p.level) + "|" +
                          std::to_string(p.x) + "|" + std::to_string(p.y));
    }
    const std::string layoutText = JsonCodec::Serialize(JsonData(std::move(layout)));
    Reply(BaseLayoutModeRequest::kCommand, layoutText);
    Reply(140014, "[]");
    Reply(140021, R"({")" + std::string(ProtocolKeys::kIdList) + R"(":[]})");
    Reply(360003, R"({")" + std::string(ProtocolKeys::kSlotPresetA) + R"(":"0",")" +
                      std::string(ProtocolKeys::kSlotPresetB) + R"(":"0"})");
  }

  // Each tick's state hash by its frame, taken as the tick ends: recorded
  // frames live (with what they showed), consumed frames in the replay.
  void WatchTicks() {
    ticks_.clear();
    BattleWorld::tickObserver = [this] {
      const BattleCommandLog& log = BattleCommandLog::Instance();
      if (log.IsRecording() && log.RecordedDeltas && !log.RecordedDeltas->empty()) {
        ticks_[log.RecordedDeltas->size() - 1] = BattleStep::StateHash();
        Observe();
      } else if (log.IsReplaying() && log.ReplayFrame > 0) {
        ticks_[static_cast<size_t>(log.ReplayFrame) - 1] = BattleStep::StateHash();
      }
    };
  }

  void Observe() {
    for (BattleEntity* e : BattleEntity::AllEntities()) {
      if (auto* shot = dynamic_cast<BattleProjectile*>(e)) {
        if (shot->GetState() == BattleProjectile::kStateFree) continue;
        CombatEntity* shooter = shot->shooter.Get();
        seen_.structureShot |= dynamic_cast<ArmedStructure*>(shooter) != nullptr;
        seen_.trapShot |= dynamic_cast<HiddenTrap*>(shooter) != nullptr;
      } else if (auto* unit = dynamic_cast<BattleUnit*>(e)) {
        seen_.unitHurt |= unit->PeekHealth() < unit->GetMaxHealth();
      } else if (auto* building = dynamic_cast<CombatEntity*>(e)) {
        if (building->GetState() == CombatEntity::kStateDead) seen_.fallenBuildings.insert(building->GetId());
      }
    }
  }

  template <class T>
  static std::vector<T*> EntitiesOf() {
    std::vector<T*> out;
    for (BattleEntity* e : BattleEntity::AllEntities()) {
      if (auto* t = dynamic_cast<T*>(e)) out.push_back(t);
    }
    return out;
  }

  DemoBattleContent content_;
  std::map<size_t, uint64_t> ticks_;
  BattleSeen seen_;
};

TEST_F(BaseAttackRunTest, AnAttackOnTheServersBaseReplaysTickForTick) {
  WatchTicks();
  flow().StartMode(GameMode::Attack);
  ASSERT_TRUE(RunUntil([] { return flow().GetState() == FlowState::Deployment; })) << Where() << " " << Arrived();

  // The opponent's buildings stand with their level rows' statistics.
  const std::vector<ArmedStructure*> armed = EntitiesOf<ArmedStructure>();
  const std::vector<HiddenTrap*> traps = EntitiesOf<HiddenTrap>();
  std::vector<int64_t> armedHealth;
  for (ArmedStructure* a : armed) armedHealth.push_back(a->GetMaxHealth().Raw());
  std::sort(armedHealth.begin(), armedHealth.end());
  EXPECT_EQ(armedHealth, (std::vector<int64_t>{600 * Fixed::kOneRaw, 750 * Fixed::kOneRaw}))
      << "the armory's level 1 and the watchtower's level 2";
  ASSERT_EQ(traps.size(), 1u) << "the paid line";
  EXPECT_EQ(traps[0]->GetDamage(), Fixed::FromFloat(60.0f));
  EXPECT_EQ(traps[0]->GetMaxHealth(), Fixed::FromRaw(50 * Fixed::kOneRaw));
  const std::vector<MapStructure*> producers = EntitiesOf<MapStructure>();
  ASSERT_EQ(producers.size(), 1u) << "the farm";
  EXPECT_EQ(producers[0]->GetMaxHealth(), Fixed::FromRaw(400 * Fixed::kOneRaw));

  UnitStatsModel::Instance().AddCount(TroopTypeOf(kUnitType), 2);
  UnitStatsModel::Instance().RecalcArmySize();
  HomeHubWindow* hub = HomeHubWindow::GetOpen();
  ASSERT_NE(hub, nullptr);
  DeployBarModel::Instance().armedUnitType = kUnitType;
  TapGround(8.5f, 8.5f);
  EXPECT_EQ(flow().GetState(), FlowState::AttackBattle) << Where();
  TapGround(24.5f, 24.5f);
  size_t deploys = 0;
  for (const CommandRecord& r : *BattleCommandLog::Instance().Records) {
    deploys += r.size() > 1 && r[1] == static_cast<int64_t>(CommandCode::Deploy) ? 1 : 0;
  }
  EXPECT_EQ(deploys, 2u) << "each tap recorded as a deployment";
  ASSERT_TRUE(RunUntil([] { return flow().GetState() == FlowState::AttackResult; }, 8000)) << Where();
  // The result: the report goes to the server, the result window opens.
  ASSERT_TRUE(RunUntil([this] { return !server_->CommandsOf(BattleReportRequest::kCommand).empty() && ResultShown(); }))
      << Where() << " " << Arrived();
  const std::map<size_t, uint64_t> live = ticks_;
  const auto sent = server_->CommandsOf(BattleReportRequest::kCommand);
  ASSERT_EQ(sent.size(), 1u);
  const JsonData* reportText = sent[0].params.Get<JsonObject>().find(std::string(ProtocolKeys::kReportText));
  ASSERT_NE(reportText, nullptr);
  ASSERT_GT(live.size(), 30u);

  // The base fought back: the armory and the paid line fired, the attackers
  // took damage, and the producer fell to them.
  EXPECT_TRUE(seen_.structureShot);
  EXPECT_TRUE(seen_.trapShot);
  EXPECT_TRUE(seen_.unitHurt);
  EXPECT_TRUE(seen_.fallenBuildings.contains(kBase[0].id)) << "the farm";
  ContinueHome();
  ASSERT_FALSE(HasFailure());

  // The report the server got, replayed in the replay mode on the same base.
  ticks_.clear();
  BattleCommandLog::Instance().ReportText = reportText->Get<std::string>();
  flow().StartMode(GameMode::Replay);
  ASSERT_TRUE(RunUntil([] { return BattleCommandLog::Instance().IsReplaying(); })) << Where();
  ASSERT_TRUE(RunUntil(
      [] {
        const BattleCommandLog& log = BattleCommandLog::Instance();
        return !log.ReplayDeltas || static_cast<size_t>(log.ReplayFrame) >= log.ReplayDeltas->size();
      },
      10000))
      << Where();
  EXPECT_EQ(ticks_.size(), live.size());
  for (const auto& [frame, hash] : live) {
    const auto it = ticks_.find(frame);
    ASSERT_NE(it, ticks_.end()) << "tick " << frame << " of " << live.size();
    ASSERT_EQ(it->second, hash) << "tick " << frame << " of " << live.size();
  }
}

}  // namespace
}  // namespace game
