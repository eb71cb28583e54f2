// The battle's score from its buildings' events: which kinds count, the
// destruction percentage and stars, loot into the wallet, points of an
// attack, and the timed event periods.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetBundleWriter.h"
#include "engine/assets/Prefabs.h"
#include "engine/object/MonoBehaviour.h"
#include "engine/object/Transform.h"
#include "game/base/BaseViewFixture_test.h"
#include "game/base/Building.h"
#include "game/base/PlayerDataLoader.h"
#include "game/battle/core/Battle.h"
#include "game/battle/core/BattleCommandLog.h"
#include "game/battle/core/BattleWorld.h"
#include "game/battle/units/CombatEntity.h"
#include "game/core/ClientSession.h"
#include "game/core/GameClock.h"
#include "game/models/PickupRegistry.h"
#include "game/data/AssetBundleManager.h"
#include "game/battle/units/BuiltInBundle_test.h"
#include "game/battle/units/MapPrefabs_test.h"
#include "game/data/PrefabSpawner.h"
#include "game/data/TablePacker.h"
#include "game/flow/FlowScreensRecorder_test.h"
#include "game/flow/GameFlowController.h"
#include "game/models/BaseGrid.h"
#include "game/scene/MainSceneController.h"
#include "game/models/PlayerData.h"
#include "game/base/WorldLabelManager.h"

namespace game::testing {
namespace {

Fixed Health(int32_t whole) { return Fixed::FromRaw(int64_t{whole} * Fixed::kOneRaw); }

class GameFlowScoreTest : public BaseViewTest {
 protected:
  static constexpr int32_t kPointsLevel = 3;
  static constexpr int32_t kLevelPoints = 40;

  void SetUp() override {
    // A replay left running elsewhere would score every building as replayed.
    game::Battle::Restart();
    ClientSession::Restart();
    BaseViewTest::SetUp();
    ResetTables();
    WriteTables({TablePacker::Pack("building_points", {{std::to_string(kPointsLevel), std::to_string(kLevelPoints)}})});
    BaseGrid::Instance().placements = &placements_;
    screens_ = std::make_unique<FlowScreensRecorder>();
  }
  void TearDown() override {
    screens_.reset();
    ClientSession::Restart();
    BaseViewTest::TearDown();
    game::Battle::Restart();
  }

  static GameFlowController& flow() { return GameFlowController::Instance(); }

  // A running battle of the mode in its battle state, on a base of its
  // own; the battle's tallies start empty.
  void Battle(GameMode mode, FlowState state) {
    GameFlowController& f = flow();
    placements_.clear();
    BaseView::Instance().Reset();
    BattleTally& tally = f.TallyForTesting();
    tally.damageByBuilding.clear();
    for (auto& byBuilding : tally.lootByBuilding) byBuilding.clear();
    tally.producerLootByBuilding.clear();
    tally.destroyedKind11Ids.clear();
    tally.starFlags = {};
    f.SetModeForTesting(mode);
    f.SetStateForTesting(state);
  }

  // A building of the battle base with its battle entity at full health.
  CombatEntity& Place(int32_t id, int32_t type, int32_t kind, int32_t health,
                      std::array<int32_t, 3> loot = {0, 0, 0}) {
    Building* building = Make(id, type, 1);
    EXPECT_NE(building, nullptr);
    const std::shared_ptr<MapObjectData>& record = building->record();
    record->kind = static_cast<BuildingKind>(kind);
    record->footprint = {2, 2};
    record->battleValues = loot;
    placements_.insert_or_assign(id, record);
    auto* entity = building->gameObject()->AddComponent<CombatEntity>();
    entity->SetMaxHealth(Health(health));
    entity->SetHealth(Health(health));
    return *entity;
  }
  static void Damage(CombatEntity& entity, int32_t health) {
    entity.SetHealth(Health(health));
    flow().OnBuildingDamaged(entity);
  }
  static void Destroy(CombatEntity& entity) {
    entity.SetHealth(Fixed());
    flow().OnBuildingDamaged(entity);
    flow().OnBuildingDestroyed(entity);
  }
  static int32_t Counter(size_t index) { return flow().GetCounter(index); }

  BaseGrid::Placements placements_;
  // The hub and the replay bar the flow tells, closed until a case opens them.
  std::unique_ptr<FlowScreensRecorder> screens_;
};

TEST_F(GameFlowScoreTest, ScoredKindsLeaveOutTheEightNonScoringKinds) {
  const std::vector<int32_t> unscored = {0, 8, 9, 11, 12, 15, 16, 19};
  for (int32_t kind = -1; kind <= 25; ++kind) {
    const bool expected = std::find(unscored.begin(), unscored.end(), kind) == unscored.end();
    EXPECT_EQ(GameFlowController::IsScoredBuildingKind(static_cast<BuildingKind>(kind)), expected) << "kind " << kind;
  }
}

// Damage moves the percentage over the scored buildings only; the last one
// destroyed lights all three stars whatever the loot.
TEST_F(GameFlowScoreTest, PercentOverScoredBuildingsAndAllStarsAtFullDestruction) {
  Battle(GameMode::Campaign, FlowState::CampaignBattle);
  screens_->hubOpen = true;
  CombatEntity& a = Place(1, 2, 2, 100);
  CombatEntity& b = Place(2, 3, 3, 300);
  CombatEntity& wall = Place(3, 8, 8, 1000);
  CombatEntity& hidden = Place(4, 16, 16, 1000);

  struct Step {
    CombatEntity* entity;
    int32_t health;  // -1: destroyed
    int32_t damageTotal;
    int32_t percent;
    int32_t stars;
  };
  const std::vector<Step> steps = {
      {&a, 40, 60, 15, 0},     // 60 x 100 / 400
      {&wall, 1, 60, 15, 0},   // kinds 8 and 16 never count
      {&hidden, -1, 60, 15, 0},
      {&a, 90, 10, 2, 0},      // replaced, not added
      {&b, 1, 309, 77, 0},     // 30900 / 400 truncates
      {&a, -1, 399, 99, 0},
      {&b, -1, 400, 100, 3},
  };
  for (const Step& step : steps) {
    if (step.health < 0) {
      Destroy(*step.entity);
    } else {
      Damage(*step.entity, step.health);
    }
    EXPECT_EQ(Counter(BattleRecord::kTotalBuildingHealth), 400);
    EXPECT_EQ(Counter(BattleRecord::kDamageTotal), step.damageTotal);
    EXPECT_EQ(Counter(BattleRecord::kDestructionPercent), step.percent);
    EXPECT_EQ(flow().GetStarCount(), step.stars);
    const auto shown = screens_->HubOf(FlowScreens::HubCall::ShowPercent);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back().value, step.percent) << "the hub shows the percent";
  }
  const auto stars = screens_->HubOf(FlowScreens::HubCall::ReachStars);
  ASSERT_FALSE(stars.empty());
  EXPECT_EQ(stars.back().value, 3);
}

// Hundreds of strong buildings: damage x 100 passes 32 bits, the
// percentage must not wrap.
TEST_F(GameFlowScoreTest, PercentOfThreeHundredBuildingsDoesNotWrap) {
  Battle(GameMode::Attack, FlowState::AttackBattle);
  std::vector<CombatEntity*> entities;
  for (int32_t id = 1; id <= 300; ++id) entities.push_back(&Place(id, 2, 2, 100000));
  for (size_t i = 0; i < 150; ++i) Damage(*entities[i], 0);
  EXPECT_EQ(Counter(BattleRecord::kTotalBuildingHealth), 30000000);
  EXPECT_EQ(Counter(BattleRecord::kDamageTotal), 15000000);
  EXPECT_EQ(Counter(BattleRecord::kDestructionPercent), 50);
}

// Outside the battle states nothing is scored; a replay scores in any state.
TEST_F(GameFlowScoreTest, ScoresOnlyInBattleStatesOrWhileReplaying) {
  CombatEntity& a = Place(1, 2, 2, 100);
  for (FlowState state : {FlowState::Idle, FlowState::Deployment, FlowState::CampaignResult}) {
    flow().SetStateForTesting(state);
    Damage(a, 50);
    EXPECT_EQ(Counter(BattleRecord::kDamageTotal), 0) << "state " << Code(state);
  }
  EXPECT_TRUE(screens_->hubOrders.empty());
  screens_->replayBarOpen = true;
  BattleCommandLog::Instance().State = CommandLogState::Replaying;
  Damage(a, 50);
  EXPECT_EQ(Counter(BattleRecord::kDestructionPercent), 50);
  const auto shown = screens_->ReplayOf(FlowScreens::ReplayCall::SetDestructionPercent);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].value, 50) << "the replay bar shows the percent";
}

// A replay's scene load has its control window shown (the window starts
// itself from the record's loot), whether or not one is open.
TEST_F(GameFlowScoreTest, AReplayStartsItsControlWindowFromTheRecordsLoot) {
  for (const bool openBefore : {false, true}) {
    SCOPED_TRACE(openBefore);
    RestartSession();
    screens_->Clear();
    screens_->replayBarOpen = openBefore;
    flow().SetModeForTesting(GameMode::Replay);
    for (size_t n = 0; n < 3; ++n) flow().SetLootAvailable(n, static_cast<int32_t>(100 * (n + 1)));
    flow().OnSceneLoaded();
    EXPECT_EQ(screens_->replayBarsShown, 1);
    EXPECT_EQ(flow().GetState(), FlowState::Idle) << "a replay has no state of its own";
  }
}

// Loot follows the health fraction; the second event credits only the
// difference. Resource 1 reaches the wallet only while the hub is open,
// resource 2 always, and a marked battle or a replay credits nothing.
TEST_F(GameFlowScoreTest, LootIntoTheWalletByHubMarkAndReplay) {
  struct Case {
    const char* name;
    bool hubOpen;
    bool marked;
    bool replaying;
    int32_t wallet1;
    int32_t wallet2;
  };
  const std::vector<Case> cases = {
      {"hub open", true, false, false, 750, 150},
      {"hub closed", false, false, false, 0, 150},
      {"marked", true, true, false, 0, 0},
      {"replay", true, false, true, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RestartSession();
    screens_->Clear();
    SetWallet(0, 0, 0, 0);
    Battle(GameMode::Attack, FlowState::AttackBattle);
    flow().SetMarked(c.marked);
    flow().TallyForTesting().lootStarPercent = 50;
    flow().SetLootAvailable(0, 1000);
    flow().SetLootAvailable(1, 200);
    screens_->hubOpen = c.hubOpen;
    if (c.replaying) BattleCommandLog::Instance().State = CommandLogState::Replaying;
    CombatEntity& store = Place(1, 3, 3, 100, {1000, 200, 0});

    Damage(store, 50);
    Damage(store, 50);  // no new damage: nothing more taken
    Damage(store, 25);
    EXPECT_EQ(Counter(BattleRecord::kLootTaken1), 750);
    EXPECT_EQ(Counter(BattleRecord::kLootTaken2), 150);
    EXPECT_EQ(MainSceneController::GetWallet().GetResource1(), c.wallet1);
    EXPECT_EQ(MainSceneController::GetWallet().GetResource2(), c.wallet2);
    // 900 of 1200 reaches the 50 % star wherever the figures are shown.
    if (!c.replaying) {
      EXPECT_EQ(flow().GetTally().starFlags.at(1), 1);
    }
    if (c.hubOpen && !c.replaying) {
      // The hub is told what is left and the share of the offer left.
      const auto loot1 = screens_->HubOf(FlowScreens::HubCall::SetLoot1);
      const auto loot2 = screens_->HubOf(FlowScreens::HubCall::SetLoot2);
      const auto share = screens_->HubOf(FlowScreens::HubCall::SetLootProgress);
      ASSERT_TRUE(!loot1.empty() && !loot2.empty() && !share.empty());
      EXPECT_EQ(loot1.back().value, 250);
      EXPECT_EQ(loot2.back().value, 50);
      EXPECT_FLOAT_EQ(share.back().share, 0.25f);
      EXPECT_EQ(Counter(BattleRecord::kLootSinceReport1), 750);
      EXPECT_TRUE(flow().IsReportPending());
      EXPECT_EQ(flow().GetTally().producerLootByBuilding.at(1), 900);  // a producer of an attack
    }
  }
}

// Counts the loot messages its building's object gets.
class LootListener : public engine::MonoBehaviour {
 public:
  void Awake() override {
    RegisterMethod(std::string(GameFlowController::kLootMessage1), [this] { ++first; });
    RegisterMethod(std::string(GameFlowController::kLootMessage2), [this] { ++second; });
  }
  int first = 0;
  int second = 0;
};

// The first loot of a resource shows the building's effect for it, once, as
// its child; each live increment tells the building while the world's loot
// messages are on (resource 1 only with the hub open, as it is credited).
TEST_F(GameFlowScoreTest, LootShowsEachEffectOnceAndTellsTheBuilding) {
  const auto writeEffects = [] {
    engine::Prefabs::Register("prefabs/loot_effect", [](engine::Transform* parent) {
      return engine::GameObject::Create("loot_effect", parent);
    });
    WriteBuiltInBundle(PrefabSpawner::kEffectBundle,
                       EffectBundleOf({{"loot_1", "prefabs/loot_effect"}, {"loot_2", "prefabs/loot_effect"}}).ToBytes());
  };
  struct Case {
    const char* name;
    bool hubOpen;
    bool messages;
    int first;
    int second;
  };
  const std::vector<Case> cases = {
      {"hub open", true, true, 2, 2},
      {"hub closed", false, true, 0, 2},
      {"messages off", true, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RestartSession();
    writeEffects();
    screens_->Clear();
    Battle(GameMode::Attack, FlowState::AttackBattle);
    flow().SetLootAvailable(0, 1000);
    flow().SetLootAvailable(1, 200);
    screens_->hubOpen = c.hubOpen;
    BattleWorld::Instance().lootMessagesEnabled = c.messages;
    CombatEntity& store = Place(1, 3, 3, 100, {1000, 200, 0});
    store.lootEffectPrefabs = {"loot_1", "loot_2", "loot_3"};
    auto* listener = store.gameObject()->AddComponent<LootListener>();
    const int children = store.transform()->childCount();
    Damage(store, 50);
    Damage(store, 25);
    EXPECT_EQ(listener->first, c.first);
    EXPECT_EQ(listener->second, c.second);
    for (size_t r = 0; r < 2; ++r) {
      ASSERT_NE(store.GetLootEffect(r), nullptr) << r;
      EXPECT_EQ(store.GetLootEffect(r)->transform()->parent(), store.transform());
    }
    EXPECT_EQ(store.GetLootEffect(2), nullptr) << "nothing of resource 3 on offer";
    EXPECT_EQ(store.transform()->childCount(), children + 2) << "each effect once";
  }
  BattleWorld::Instance().lootMessagesEnabled = false;
  engine::Prefabs::Unregister("prefabs/loot_effect");
}

// The loot star needs taken >= offered x pct / 100 (integer division).
TEST_F(GameFlowScoreTest, LootStarThreshold) {
  struct Case {
    int32_t available;
    int32_t taken;
    int32_t percent;
    bool reached;
  };
  const std::vector<Case> cases = {
      {1000, 499, 50, false}, {1000, 500, 50, true}, {999, 499, 50, true},  // 999 x 50 / 100 = 499
      {0, 0, 50, true},       {100, 0, 0, true},     {100, 99, 100, false},
  };
  for (const Case& c : cases) {
    flow().SetLootAvailable(0, c.available);
    flow().SetCounter(BattleRecord::kLootTaken1, c.taken);
    flow().TallyForTesting().lootStarPercent = c.percent;
    EXPECT_EQ(flow().IsLootStarReached(), c.reached) << c.available << " " << c.taken << " " << c.percent;
  }
}

// Each building destroyed in an attack earns the level's points x
// pointsPercent / 100, twice while the first event period runs.
TEST_F(GameFlowScoreTest, AttackPointsPerDestroyedBuilding) {
  struct Case {
    const char* name;
    int64_t eventEnd;  // offset from now
    int32_t points;
    std::string label;
  };
  const std::vector<Case> cases = {
      {"no event", -10, 120, "+40"},
      {"event running", 100, 240, "+40 x2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RestartSession();
    PlayerDataLoader::Instance().targetMainLevel = kPointsLevel;
    Battle(GameMode::Attack, FlowState::AttackBattle);
    flow().SetCounter2(BattleRecord::kPointsPercent, 100);
    flow().SetPointsEventEnd(GameClock::NowSeconds() + c.eventEnd);
    const size_t textsBefore = Texts().size();
    for (int32_t id = 1; id <= 3; ++id) Destroy(Place(id, 2, 2, 100));
    // Walls and kind-11 buildings earn nothing; kind 11 is listed.
    Destroy(Place(7, 8, 8, 100));
    Destroy(Place(8, 40, 11, 100));
    EXPECT_EQ(flow().GetCounter2(BattleRecord::kPoints), c.points);
    EXPECT_EQ(Counter(BattleRecord::kBuildingsDestroyed), 3);
    EXPECT_EQ(flow().GetTally().destroyedKind11Ids, std::vector<int32_t>{8});
    EXPECT_TRUE(flow().IsReportPending());
    ASSERT_EQ(Texts().size(), textsBefore + 3);
    EXPECT_EQ(Texts().back().text, c.label);
  }
  // The product is taken in 64 bits before the division.
  EXPECT_EQ(GameFlowController::BuildingPoints(40, 100), 40);
  EXPECT_EQ(GameFlowController::BuildingPoints(30000000, 100), 30000000);
  EXPECT_EQ(GameFlowController::BuildingPoints(40, 1), 0);
}

// The main building lights star 1 (index 0) and reveals its pickup; in a
// lobby battle the kind-1 building ends the battle won.
TEST_F(GameFlowScoreTest, MainBuildingStarPickupAndLobbyEnd) {
  Battle(GameMode::Campaign, FlowState::CampaignBattle);
  PickupRegistry::Instance().Add(PickupType::Resource1, 50);
  CombatEntity& main = Place(1, 1, 1, 400);
  placements_.find(1)->get()->pickupKey = 1;
  Place(2, 2, 2, 100);
  Destroy(main);
  EXPECT_EQ(flow().GetTally().starFlags, (std::array<int32_t, 3>{1, 0, 0}));
  const PickupEntry* pickup = PickupRegistry::Instance().Find(1);
  ASSERT_NE(pickup, nullptr);
  EXPECT_EQ(pickup->state, PickupEntry::kStateSpawned);
  EXPECT_FLOAT_EQ(pickup->position.x, 11.0f);
  EXPECT_EQ(Counter(BattleRecord::kDestructionPercent), 80);

  RestartSession();
  Battle(GameMode::Lobby, FlowState::LobbyBattle);
  Destroy(Place(1, 1, 1, 400));
  EXPECT_EQ(flow().GetLobbyBoard().lobbyOutcome, 1);
  EXPECT_EQ(flow().GetLobbyBoard().lobbyResultB, 1);
}

// In the first tutorial battle each counted building raises the capped
// points, and the tutorial hears its action once they reach its count.
TEST_F(GameFlowScoreTest, TutorialCountsDestroyedBuildings) {
  flow().SkillReportFlagsForTesting().firstTutorialBattle = true;
  PlayerData::SetCappedPoints(0);
  Destroy(Place(1, 2, 2, 100));
  Destroy(Place(2, 8, 8, 100));  // walls and kind 11 are not counted
  Destroy(Place(3, 40, 11, 100));
  EXPECT_EQ(PlayerData::GetCappedPoints(), 1);
  Destroy(Place(4, 2, 2, 100));
  EXPECT_EQ(PlayerData::GetCappedPoints(), 2);
}

TEST_F(GameFlowScoreTest, EventPeriodsAndMultiplier) {
  const int64_t now = GameClock::NowSeconds();
  flow().SetPointsEventEnd(now + 30);
  flow().SetEventEnd2(now - 30);
  flow().SetEventEnd3(0);
  EXPECT_EQ(flow().GetEventSecondsLeft1(), 30);
  EXPECT_EQ(flow().GetEventSecondsLeft2(), 0);
  EXPECT_EQ(flow().GetEventSecondsLeft3(), 0);
  EXPECT_EQ(flow().GetPointsMultiplier(), 2);
  flow().SetPointsEventEnd(now);
  EXPECT_EQ(flow().GetPointsMultiplier(), 1);
  // Past 2038.
  flow().SetPointsEventEnd(now + (int64_t{1} << 32));
  EXPECT_EQ(flow().GetEventSecondsLeft1(), int64_t{1} << 32);
}

// A battle's set-up hides the base's kind-12 buildings and only stops the
// effects of the other kinds it marks.
TEST_F(GameFlowScoreTest, TheBattleSetUpHidesTheKindTwelveBuildings) {
  WriteTables({}, {{77, 12, 1, 2, {5}, 1}});
  // Placements carry their kind, as the layout's reader gives it them.
  const auto make = [](int32_t id, int32_t type, int32_t kind, GridPoint cell) {
    auto record = std::make_shared<MapObjectData>();
    record->id = id;
    record->typeId = type;
    record->kind = static_cast<BuildingKind>(kind);
    record->level = 1;
    record->state = Building::kStateIdle;
    record->cell = cell;
    return BaseView::Instance().CreateBuildingObject(record);
  };
  Building* scenery = make(1, 77, 12, {10, 10});
  Building* refinery = make(2, 2, 2, {20, 20});
  Building* main = make(3, 1, 1, {30, 30});
  for (Building* building : {scenery, refinery, main}) {
    ASSERT_NE(building, nullptr);
    if (building->gameObject()->GetComponent<BattleEntity>() == nullptr) {
      building->gameObject()->AddComponent<CombatEntity>();
    }
  }
  ASSERT_EQ(scenery->GetKind(), BuildingKind::Obstacle);
  GameFlowController::MarkBaseBuildings();
  for (Building* building : {scenery, refinery, main}) building->ApplyPendingVisualStops();
  EXPECT_FALSE(scenery->gameObject()->activeSelf());
  EXPECT_TRUE(refinery->gameObject()->activeSelf());
  EXPECT_TRUE(main->gameObject()->activeSelf());
}

}  // namespace
}  // namespace game::testing
