// The wave-defence mode's drops on the map: a drop's object placed by its
// kind where the stage drops it, a finger's tap on it paying it once into
// the collected amounts, the wallet or the battle points, the stage's end
// taking every drop object off the map, and the area the timed drops fall
// in.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/Prefabs.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/SphereCollider.h"
#include "game/battle/control/BattleInputTestRig_test.h"
#include "game/models/BattleState.h"
#include "game/battle/core/BattleCommandLog.h"
#include "game/battle/core/BattleItemRegistry.h"
#include "game/battle/core/BattleRandom.h"
#include "game/battle/core/BattleReplay.h"
#include "game/battle/core/BattleReport.h"
#include "game/battle/core/BattleStateReset.h"
#include "game/data/DataTestFixture_test.h"
#include "game/data/GameDataRegistry.h"
#include "game/flow/FlowBattleTestFixture_test.h"
#include "game/models/PickupRegistry.h"
#include "game/models/SceneObjects.h"
#include "game/models/SceneFlags.h"
#include "game/models/PlayerWallet.h"
#include "game/models/PlayerData.h"
#include "game/scene/RewardDrop.h"

namespace game {
namespace {

// Stage 1 drops nothing by itself and pays 5 points a drop. Columns: id,
// drop interval, drops per interval, drop chance, army, commanders, restart
// price, drop points, four more.
// Stage 2 drops one every 2 s.
TableGrid StageRows() {
  return {{"1", "0", "0", "0", "-", "-", "0", "5", "0", "0", "0", "0"},
          {"2", "2", "1", "0", "-", "-", "0", "5", "0", "0", "0", "0"}};
}

// The kinds with a drop prefab: resources 1 to 3, premium, the empty drop
// and battle points.
constexpr PickupType kPrefabKinds[] = {PickupType::Resource1, PickupType::Resource2, PickupType::Resource3,
                                       PickupType::Premium,   PickupType::Item,      PickupType::BattlePoints};

class BattleDropTest : public DataTest, protected BattleInputRigPart {
 protected:
  void SetUp() override {
    ClientSession::Restart();  // before the data fixture sets its services up
    DataTest::SetUp();
    StartRig(*this);
    ResetAll();
    WriteTable("battles", StageRows());
    // The demo content's drops: a plain body a finger taps.
    for (const PickupType kind : kPrefabKinds) {
      engine::Prefabs::Register(PickupRegistry::DropPrefabPath(kind), [kind](engine::Transform* parent) {
        engine::GameObject* root = engine::GameObject::Create("drop_" + std::to_string(Code(kind)), parent);
        root->AddComponent<engine::SphereCollider>()->SetRadius(1.0f);
        return root;
      });
    }
    battleRoot_ = engine::GameObject::Create("BattleRoot");
    SceneObjects::battleRoot = battleRoot_;
    SceneFlags::baseView = false;
    BattleState& state = BattleState::Instance();
    state.phase = BattleState::kFightPhase;
    state.stage = 1;
    for (auto* set : {&PlayerData::SetCapacity1, &PlayerData::SetCapacity2, &PlayerData::SetCapacity3}) set(10000);
    PlayerWallet::SetResources(100, 100, 100, 10);
  }
  void TearDown() override {
    ResetAll();
    StopRig();
    DataTest::TearDown();
    ClientSession::Restart();
  }
  static void ResetAll() {
    ResetBattleState();
    BattleState::Instance().Reset();
    PickupRegistry::Instance().Reset();
  }
  // A drop of the kind and amount under the id, as the stage's data sends
  // them, dropped from 10 above the cell.
  static engine::GameObject* Drop(int32_t id, PickupType kind, int32_t amount, float x, float z) {
    PickupEntry entry;
    entry.kind = kind;
    entry.type = kind;
    entry.values[0] = amount;
    PickupRegistry::Instance().Put(id, entry);
    PickupRegistry::Instance().SpawnDrop(id, {x, 10.0f, z});
    return PickupRegistry::Instance().Find(id)->object.Get();
  }
  // A finger's tap where the object is now.
  void Tap(const engine::GameObject* object) {
    const engine::Vector3 at = camera_->WorldToScreenPoint(object->transform()->position());
    Down({at.x, at.y});
    Up();
  }
  static std::vector<int32_t> Amounts() {
    const ResourceBundle& w = PlayerWallet::GetWallet();
    const BattleState& s = BattleState::Instance();
    return {w.GetResource1(),
            w.GetResource2(),
            w.GetResource3(),
            w.GetPremium(),
            s.GetPoints(),
            static_cast<int32_t>(s.collectedAmounts1.size() + s.collectedAmounts2.size() +
                                 s.collectedAmounts3.size() + s.collectedAmounts4.size())};
  }
  engine::GameObject* battleRoot_ = nullptr;
};

TEST_F(BattleDropTest, ADropsObjectIsItsKindsPrefabOnThePickupLayerCarryingItsId) {
  engine::GameObject* object = Drop(3, PickupType::Resource2, 40, 4.0f, -2.0f);
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(engine::Prefabs::SourcePathOf(object), PickupRegistry::DropPrefabPath(PickupType::Resource2));
  EXPECT_EQ(object->transform()->parent(), battleRoot_->transform());
  EXPECT_EQ(object->transform()->position(), (engine::Vector3{4.0f, 10.0f, -2.0f}));
  EXPECT_EQ(object->layer(), SceneObjects::layers[BattleInputController::kPickupLayer]);
  ASSERT_NE(object->GetComponent<RewardDrop>(), nullptr);
  EXPECT_EQ(object->GetComponent<RewardDrop>()->dropId, 3);
  EXPECT_EQ(PickupRegistry::Instance().Find(3)->state, PickupEntry::kStateSpawned);

  // Revealed again, it keeps its one object.
  PickupRegistry::Instance().SpawnDrop(3, {0.0f, 10.0f, 0.0f});
  EXPECT_EQ(PickupRegistry::Instance().Find(3)->object.Get(), object);
  // A kind without a prefab lies on the map without an object.
  EXPECT_EQ(Drop(5, PickupType::Type6, 1, 0.0f, 0.0f), nullptr);
  EXPECT_EQ(PickupRegistry::Instance().Find(5)->state, PickupEntry::kStateSpawned);
}

TEST_F(BattleDropTest, ATappedDropPaysOnceByItsKind) {
  struct Case {
    PickupType kind;
    int32_t amount;
    // resource 1 to 3, premium, points, amounts listed
    std::vector<int32_t> after;
  };
  const Case cases[] = {
      {PickupType::Resource1, 30, {130, 100, 100, 10, 0, 1}},   {PickupType::Resource2, 40, {100, 140, 100, 10, 0, 1}},
      {PickupType::Resource3, 50, {100, 100, 150, 10, 0, 1}},   {PickupType::Premium, 3, {100, 100, 100, 13, 0, 1}},
      {PickupType::Item, 7, {100, 100, 100, 10, 0, 0}},         {PickupType::BattlePoints, 1, {100, 100, 100, 10, 5, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Code(c.kind));
    TearDown();
    SetUp();
    const engine::Ref<engine::GameObject> object = Drop(0, c.kind, c.amount, 2.0f, 3.0f);
    ASSERT_TRUE(object);
    Rest(3);  // it falls for a while
    Tap(object.Get());
    EXPECT_FALSE(object) << "the tapped drop goes";
    EXPECT_EQ(PickupRegistry::Instance().Find(0)->state, PickupEntry::kStateCollected);
    EXPECT_EQ(Amounts(), c.after);
    // Its id again, by another finger or a late message, pays nothing.
    BattleState::Instance().CollectDrop(0);
    EXPECT_EQ(Amounts(), c.after);
  }
  const std::vector<int32_t> before = Amounts();
  BattleState::Instance().CollectDrop(77);
  EXPECT_EQ(Amounts(), before) << "an unknown id";
}

// A tap is the player's input: the log records it with the drop's id
// (code 47), and the report reads it back. Replayed, that record collects
// the drop the stage placed again and pays nothing (the wallet had it when
// the battle was fought); a finger on a replayed drop takes nothing.
TEST_F(BattleDropTest, ATapIsRecordedAndInAReplayOnlyItsRecordCollectsItPayingNothing) {
  FlowHostScope host;
  BattleCommandLog& log = BattleCommandLog::Instance();
  log.StartRecording();
  const engine::Ref<engine::GameObject> tapped = Drop(0, PickupType::Resource1, 30, 2.0f, 3.0f);
  Rest(3);
  Tap(tapped.Get());
  ASSERT_TRUE(log.Records.has_value());
  std::vector<CommandRecord> taps;
  for (const CommandRecord& r : *log.Records) {
    if (r.size() > 1 && r[1] == static_cast<int64_t>(CommandCode::DropCollected)) taps.push_back(r);
  }
  ASSERT_EQ(taps.size(), 1u);
  EXPECT_EQ(taps[0].size(), 3u);
  EXPECT_EQ(taps[0][2], 0) << "the drop's id";
  const std::optional<BattleReport> report = BattleReport::Parse(log.BuildReport().Serialize());
  ASSERT_TRUE(report.has_value());
  EXPECT_NE(std::find(report->records.begin(), report->records.end(), taps[0]), report->records.end());

  TearDown();
  SetUp();
  BattleState::Instance().replayingStage = true;
  const std::vector<int32_t> before = Amounts();
  const engine::Ref<engine::GameObject> replayed = Drop(0, PickupType::Resource1, 30, 2.0f, 3.0f);
  Rest(3);
  Tap(replayed.Get());
  EXPECT_TRUE(replayed) << "a finger on a replayed drop";
  EXPECT_EQ(PickupRegistry::Instance().Find(0)->state, PickupEntry::kStateSpawned);
  // The items as the battle's units last looked: the record runs before
  // the tick the live tap came after, and its object goes at the frame's
  // end, after that tick.
  const std::vector<std::shared_ptr<BattleMapItem>> items = BattleItemRegistry::Instance().GetItems();
  ASSERT_EQ(items.size(), 1u);
  BattleReplay::Instance().Run(taps[0]);
  EXPECT_FALSE(items[0]->Alive()) << "no unit walks to it or picks it up from the record on";
  Rest();
  EXPECT_FALSE(replayed) << "the recorded tap takes it off the map";
  EXPECT_EQ(PickupRegistry::Instance().Find(0)->state, PickupEntry::kStateCollected);
  EXPECT_EQ(Amounts(), before) << "nothing paid";
}

TEST_F(BattleDropTest, AStageDropsPointsTheFingerCollectsAndItsEndClearsTheRest) {
  // Two battle points drops as the stage places them, numbered from 0.
  PickupRegistry& drops = PickupRegistry::Instance();
  drops.SpawnDrop(0, {-3.0f, 10.0f, 1.0f});
  drops.SpawnDrop(1, {3.0f, 10.0f, -1.0f});
  drops.SpawnDrop(2, {0.0f, 10.0f, 4.0f});
  std::vector<engine::Ref<engine::GameObject>> objects;
  for (int32_t id = 0; id < 3; ++id) {
    ASSERT_NE(drops.Find(id), nullptr) << id;
    ASSERT_TRUE(drops.Find(id)->object) << id;
    objects.push_back(drops.Find(id)->object);
  }
  Tap(objects[1].Get());
  EXPECT_EQ(BattleState::Instance().GetPoints(), 5);
  EXPECT_FALSE(objects[1]);
  // A tap beside every drop collects nothing.
  const engine::Vector3 beside = camera_->WorldToScreenPoint({8.0f, 0.0f, 8.0f});
  Down({beside.x, beside.y});
  Up();
  EXPECT_EQ(BattleState::Instance().GetPoints(), 5);

  drops.ClearDrops();
  Rest();
  EXPECT_FALSE(objects[0]);
  EXPECT_FALSE(objects[2]);
  EXPECT_EQ(drops.size(), 3u) << "the entries stay";
  EXPECT_FALSE(drops.Find(0)->object);
  EXPECT_EQ(drops.Find(1)->state, PickupEntry::kStateCollected);
}

// A drop shows the pickup the server sent under its id; an id the server
// sent nothing under is a battle points drop of its own id.
TEST_F(BattleDropTest, ADropRevealsThePickupTheServerSentUnderItsIdOrPointsOfItsOwn) {
  PickupRegistry& drops = PickupRegistry::Instance();
  drops.Add(PickupType::Resource1, 20);  // 1
  drops.Add(PickupType::Resource1, 30);  // 2
  drops.SpawnDrop(2, {0.0f, 10.0f, 0.0f});
  ASSERT_EQ(drops.size(), 2u) << "nothing replaced, nothing added";
  EXPECT_EQ(drops.Find(2)->type, PickupType::Resource1);
  EXPECT_EQ(drops.Find(2)->values[0], 30);
  ASSERT_TRUE(drops.Find(2)->object);
  EXPECT_EQ(engine::Prefabs::SourcePathOf(drops.Find(2)->object.Get()), "Drops/drop_1");
  drops.SpawnDrop(7, {1.0f, 10.0f, 0.0f});
  ASSERT_NE(drops.Find(7), nullptr);
  EXPECT_EQ(drops.Find(7)->type, PickupType::BattlePoints);
  EXPECT_EQ(drops.Find(7)->state, PickupEntry::kStateSpawned);
  ASSERT_TRUE(drops.Find(7)->object);
  EXPECT_EQ(drops.Find(7)->object->GetComponent<RewardDrop>()->dropId, 7);
  EXPECT_EQ(drops.Find(1)->state, PickupEntry::kStateNew) << "the server's other pickup stays hidden";
}

TEST_F(BattleDropTest, TimedDropsFallAroundTheViewsCentreAsFarAsTheCameraIsHigh) {
  // The rig stands on the ground; its camera looks down from 20 above.
  rig_->transform()->SetPosition({25.0f, 0.0f, 25.0f});
  int32_t cx = 0;
  int32_t cz = 0;
  int32_t half = 0;
  BattleState::GetDropArea(cx, cz, half);
  EXPECT_EQ(cx, 25);
  EXPECT_EQ(cz, 25);
  EXPECT_EQ(half, 20);
}

// The timed drops fall around the view the camera has as each placement
// falls, which the log records (code 48); the replay places each around the
// square of its record, wherever its own camera looks.
TEST_F(BattleDropTest, EachTimedPlacementFallsAroundTheViewThenAndItsReplayAroundTheSame) {
  // Three placements 2 s apart, the view moved between them; the wave still
  // due keeps the stage from ending.
  const auto fight = [this](std::vector<engine::Vector3> views) {
    BattleState& state = BattleState::Instance();
    state.stage = 2;
    state.waveSchedule[1000] = {};
    BattleRandom::Seed(5);
    std::vector<std::vector<int32_t>> cells;
    for (size_t n = 0; n < views.size(); ++n) {
      rig_->transform()->SetPosition(views[n]);
      state.StepStage(Fixed::FromRaw(2 * Fixed::kOneRaw));
      const PickupEntry* drop = PickupRegistry::Instance().Find(static_cast<int32_t>(n));
      if (drop == nullptr) return cells;
      cells.push_back({static_cast<int32_t>(drop->position.x), static_cast<int32_t>(drop->position.z)});
    }
    return cells;
  };
  BattleCommandLog& log = BattleCommandLog::Instance();
  log.StartRecording();
  BattleState::Instance().recordedStart = WaveStageStart{};
  const std::vector<std::vector<int32_t>> fought =
      fight({{8.5f, 0.0f, 8.5f}, {40.5f, 0.0f, 40.5f}, {8.5f, 0.0f, 40.5f}});
  ASSERT_EQ(fought.size(), 3u);
  std::vector<std::vector<int64_t>> squares;
  for (const CommandRecord& r : *log.Records) {
    if (r[1] == static_cast<int64_t>(CommandCode::DropArea)) squares.push_back({r.begin() + 2, r.end()});
  }
  // The camera looks down from 20 above the rig: a half size of 20.
  EXPECT_EQ(squares, (std::vector<std::vector<int64_t>>{{8, 8, 20}, {40, 40, 20}, {8, 40, 20}}));
  const auto inside = [](const std::vector<int32_t>& cell, int32_t cx, int32_t cz) {
    return cell[0] >= std::max(cx - 20, 2) && cell[0] < std::min(cx + 20, 47) && cell[1] >= std::max(cz - 20, 2) &&
           cell[1] < std::min(cz + 20, 47);
  };
  EXPECT_TRUE(inside(fought[0], 8, 8));
  EXPECT_TRUE(inside(fought[1], 40, 40));
  EXPECT_TRUE(inside(fought[2], 8, 40));
  const std::optional<BattleReport> report = BattleReport::Parse(log.BuildReport().Serialize());
  ASSERT_TRUE(report.has_value()) << "the report reader takes code 48";

  TearDown();
  SetUp();
  BattleState::Instance().replayingStage = true;
  BattleCommandLog::Instance().Records = report->records;
  EXPECT_EQ(fight({{25.0f, 0.0f, 25.0f}, {25.0f, 0.0f, 25.0f}, {25.0f, 0.0f, 25.0f}}), fought);
}

}  // namespace
}  // namespace game
