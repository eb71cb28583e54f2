// A commander put on the battlefield by the roster, live and replayed: its
// guest flag, the deploy effect where it came down, the passive its set-up
// binds and starts, and the range a selected commander shows.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/AssetBundleWriter.h"
#include "engine/assets/Prefabs.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/battle/abilities/CommanderAura.h"
#include "game/battle/core/BattleCommandLog.h"
#include "game/battle/core/BattleReplay.h"
#include "game/battle/core/BattleStateReset.h"
#include "game/battle/core/BattleWorld.h"
#include "game/battle/core/FixedMath.h"
#include "game/battle/core/PopInEffect.h"
#include "game/battle/core/TestBattleHost_test.h"
#include "game/battle/units/CommanderUnit.h"
#include "game/core/ClientSession.h"
#include "game/data/DataTestFixture_test.h"
#include "game/data/DemoTables_test.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/PrefabSpawner.h"
#include "game/models/ProgressRecordManager.h"
#include "game/models/UnitStatsModel.h"

namespace game {
namespace {

constexpr int32_t kCommander = 1;
constexpr const char* kCommanderPrefab = "img_vera";  // commander 1's image, its prefab without a variant row

class RosterDeployTest : public DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    ResetAll();
    host_.emplace();  // over the flow's host, which the flow's reset installs
    WriteTables({TablePacker::Pack("commanders", DemoTable("commanders")),
                 TablePacker::Pack("cmdr_levels_vera", DemoTable("cmdr_levels_vera"))});
    engine::Prefabs::Register("test/commander", [this](engine::Transform* parent) {
      engine::GameObject* go = engine::GameObject::Create("commander", parent);
      go->AddComponent<CommanderUnit>()->SetGuest(prefabGuest_);
      return go;
    });
    engine::AssetBundleWriter effects;
    effects.AddPrefab(kCommanderPrefab, "test/commander");
    WriteBundle(PrefabSpawner::kEffectBundle, WithMain(effects, "1|effects"));
    // The range ring, the selection effect and the deploy effect.
    engine::AssetBundleWriter models;
    for (const int32_t slot : {2, 5, 12}) {
      const std::string name(FixedMath::AssetName(slot));
      engine::Prefabs::Register("test/" + name, [name, slot](engine::Transform* parent) {
        engine::GameObject* go = engine::GameObject::Create(name, parent);
        if (slot == 12) go->AddComponent<PopInEffect>();
        return go;
      });
      models.AddPrefab(name, "test/" + name);
    }
    WriteBundle(PrefabSpawner::kModelBundle, WithMain(models, "1|models"));
    BattleWorld& world = BattleWorld::Instance();
    world.SetGrid(std::make_shared<BattleWorld::OccupancyGrid>(20, 20));
    world.SetNavigationGrids(std::make_shared<BattleWorld::NavigationGrid>(40, 40, uint8_t{10}));
    roster().EnsureAvailable(kCommander);
    ProgressRecord& record = **roster().records.find(kCommander);
    record.level = 1;
    record.ready = true;
  }
  void TearDown() override {
    host_.reset();
    ResetAll();
    DataTest::TearDown();
    ClientSession::Restart();
  }
  static void ResetAll() {
    ProgressRecordManager::Instance().Reset();
    BattleCommandLog::Instance().Reset();
    ResetBattleState();
  }
  static engine::AssetBundleWriter& WithMain(engine::AssetBundleWriter& writer, const std::string& main) {
    writer.AddTextAsset(main, "");
    writer.SetMainAsset(main);
    return writer;
  }
  static ProgressRecordManager& roster() { return ProgressRecordManager::Instance(); }
  static CommanderUnit* CommanderOf(engine::GameObject* go) {
    return go != nullptr ? go->GetComponent<CommanderUnit>() : nullptr;
  }
  static ReplayDeployCommander Recorded(int32_t id, bool guest) {
    ReplayDeployCommander d;
    d.entityId = id;
    d.commanderId = kCommander;
    d.level = 1;
    d.point = FixedVector::FromFloats(8.0f, 3.0f);
    d.guest = guest;
    return d;
  }
  static std::vector<engine::Vector3> DeployEffects() {
    std::vector<engine::Vector3> at;
    for (PopInEffect* effect : engine::GameObject::FindObjectsOfType<PopInEffect>()) {
      at.push_back(effect->transform()->position());
    }
    return at;
  }

  std::optional<TestBattleHost> host_;
  // What the commander prefab's own unit says of itself.
  bool prefabGuest_ = false;
};

// The player's own deploy is never a guest, whatever the prefab's unit
// says; a replay takes the flag its record holds.
TEST_F(RosterDeployTest, TheOwnDeployIsNoGuestAndAReplayTakesTheRecordsFlag) {
  prefabGuest_ = true;
  CommanderUnit* own = CommanderOf(roster().Deploy(kCommander, true, 4.0f, 6.0f));
  ASSERT_NE(own, nullptr);
  EXPECT_FALSE(own->IsGuest());
  const struct {
    bool prefab;
    bool recorded;
  } cases[] = {{false, true}, {true, false}};
  int32_t id = 40;
  for (const auto& c : cases) {
    prefabGuest_ = c.prefab;
    auto* replayed = dynamic_cast<CommanderUnit*>(roster().ReplayDeploy(Recorded(++id, c.recorded)));
    ASSERT_NE(replayed, nullptr);
    EXPECT_EQ(replayed->IsGuest(), c.recorded) << "prefab " << c.prefab;
  }
}

// Live and replayed, the deploy effect plays once where the commander came
// down; it does not follow the commander.
TEST_F(RosterDeployTest, TheDeployAndItsReplayPlayTheDeployEffectWhereTheCommanderCameDown) {
  CommanderUnit* own = CommanderOf(roster().Deploy(kCommander, true, 4.0f, 6.0f));
  ASSERT_NE(own, nullptr);
  const engine::Vector3 landed = own->transform()->position();
  EXPECT_FLOAT_EQ(landed.x, 4.0f);
  EXPECT_FLOAT_EQ(landed.z, 6.0f);
  ASSERT_EQ(DeployEffects().size(), 1u);
  EXPECT_EQ(DeployEffects()[0], landed);
  own->SetPosition(Fixed::FromFloat(9.0f), Fixed::FromFloat(9.0f));
  EXPECT_EQ(DeployEffects()[0], landed);

  auto* replayed = dynamic_cast<CommanderUnit*>(roster().ReplayDeploy(Recorded(41, false)));
  ASSERT_NE(replayed, nullptr);
  const std::vector<engine::Vector3> effects = DeployEffects();
  ASSERT_EQ(effects.size(), 2u);
  EXPECT_TRUE(effects[0] == replayed->transform()->position() || effects[1] == replayed->transform()->position());
  EXPECT_FLOAT_EQ(replayed->transform()->position().x, 8.0f);
}

// A commander deployed under the battle id of an earlier one unlinks the
// units that earlier one still held, and its passive starts from its slot
// entry at once.
TEST_F(RosterDeployTest, TheSetUpUnlinksTheUnitsOfItsIdAndStartsItsPassive) {
  constexpr int32_t kBattleId = 30;
  auto entry = std::make_shared<AuraSlotEntry>();
  host_->auraSlots[{kCommander, 1}] = entry;
  engine::GameObject* earlierObject = engine::GameObject::Create("earlier");
  auto* earlier = earlierObject->AddComponent<CommanderUnit>();
  earlier->SetId(kBattleId);
  engine::GameObject* unitObject = engine::GameObject::Create("unit");
  auto* unit = unitObject->AddComponent<BattleUnit>();
  unit->SetId(5);
  unit->SetModel(engine::GameObject::Create("model", unitObject->transform()));
  unit->primarySensor = BattleWorld::Instance().RegisterTarget(unit, 0, SensorKind::Default, Fixed::FromFloat(3.0f), Fixed::Zero);
  ASSERT_NE(unit->primarySensor, nullptr);
  unit->AddLinkedEntity(earlier);
  ASSERT_TRUE(unit->HasLinkedEntity(kBattleId));

  UnitStatsModel::Instance().SetNextUnitId(kBattleId);
  CommanderUnit* commander = CommanderOf(roster().Deploy(kCommander, true, 4.0f, 6.0f));
  ASSERT_NE(commander, nullptr);
  ASSERT_EQ(commander->GetId(), kBattleId);
  EXPECT_FALSE(unit->HasLinkedEntity(kBattleId));
  CommanderAura* aura = commander->passiveAura.Get();
  ASSERT_NE(aura, nullptr);
  EXPECT_EQ(aura->slotEntry, entry) << "the passive set up from the commander's slot entry";
}

// Selecting a commander not yet in the world opens its range ring under it
// beside the selection effect; one in the world shows the effect only.
// Selecting none closes both.
TEST_F(RosterDeployTest, ASelectedCommanderShowsItsRangeUntilNoneIsSelected) {
  engine::GameObject* waitingObject = engine::GameObject::Create("waiting");
  auto* waiting = waitingObject->AddComponent<CommanderUnit>();
  waiting->SetId(60);
  waiting->attackRange = Fixed::FromFloat(3.0f);
  roster().AttachEntity(*waiting, std::make_shared<ProgressRecord>(kCommander + 1));
  Step(1.0f / 30.0f);  // its start: spawned, in no world yet
  ASSERT_EQ(waiting->GetState(), BattleUnit::kStateUnregistered);
  CommanderUnit* deployed = CommanderOf(roster().Deploy(kCommander, true, 4.0f, 6.0f));
  ASSERT_NE(deployed, nullptr);
  ASSERT_NE(deployed->GetState(), BattleUnit::kStateUnregistered);
  const struct {
    CommanderUnit* commander;
    bool ring;
  } cases[] = {{waiting, true}, {deployed, false}};
  for (const auto& c : cases) {
    roster().SelectCommanderUnit(c.commander->GetId());

    engine::GameObject* ring = c.commander->rangeRing.Get();
    EXPECT_EQ(ring != nullptr, c.ring) << c.commander->GetId();
    if (ring != nullptr) {
      EXPECT_EQ(ring->transform()->parent(), c.commander->transform());
    }
    roster().SelectCommanderUnit(0);
    EXPECT_FALSE(c.commander->rangeRing) << "closed with the deselection";
  }
}

}  // namespace
}  // namespace game
