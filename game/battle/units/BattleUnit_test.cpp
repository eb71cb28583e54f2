// Battle units spawned from their demo rows: choosing, walking, attacking on
// their script events, healing, attack-speed buffs and their stat rules; and
// the spawn of an effect whose value becomes its battle unit's level.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/assets/AssetBundleWriter.h"
#include "engine/assets/Prefabs.h"
#include "engine/math/Random.h"
#include "engine/object/GameObject.h"
#include "game/battle/units/MeshTrail.h"
#include "game/battle/core/PathAgent.h"
#include "game/battle/core/StatEffect.h"
#include "game/battle/core/UnitSensor.h"
#include "game/battle/units/PathFinder.h"
#include "game/battle/units/PathRequest.h"
#include "game/battle/units/UnitTestFixture_test.h"
#include "game/battle/units/Wall.h"
#include "game/core/ClientSession.h"
#include "game/data/DataTestFixture_test.h"
#include "game/data/PrefabSpawner.h"

namespace game {
namespace {

// The navigation code under the unit.
uint8_t CodeUnder(const BattleUnit* u) {
  const GridCell c = PathAgent::CellOf(u->position);
  return (*BattleWorld::Instance().GetNavigationGrid1())(c.x, c.y);
}

TEST_F(UnitTest, ABrawlerFromItsRowChoosesTheNearerStructureWalksThereAndStrikesOnItsEvent) {
  MakeMap(64, 64);
  ArmedStructure* near = PlaceStructure(1, 20, 10);  // centre (21, 11)
  ArmedStructure* far = PlaceStructure(2, 40, 40);
  BattleUnit* u = SpawnUnit(kBrawler, 10.25, 10.25);
  // Its model's trails run only while it attacks.
  engine::GameObject* model = engine::GameObject::Create("Model", u->transform());
  auto* trails = model->AddComponent<TrailGroup>();
  trails->trails = {engine::Ref<MeshTrail>(model->AddComponent<MeshTrail>())};

  // The row's values.
  EXPECT_EQ(u->GetTypeId(), kBrawler);
  EXPECT_EQ(u->GetMaxHealth(), F(120));
  EXPECT_EQ(u->attackDamage, F(12));
  EXPECT_EQ(u->attackRange, F(0.8));
  EXPECT_EQ(u->moveSpeed, F(2.0));
  EXPECT_EQ(u->GetSpeed(), F(0.5));
  EXPECT_EQ(u->movementLayer, 0);
  ASSERT_NE(u->GetPathAgent(), nullptr);
  EXPECT_EQ(u->GetState(), BattleUnit::kStateThinking);

  int attackStart = -1;
  bool walked = false;
  std::vector<int> hits;
  Fixed health = F(100);
  for (int tick = 1; tick <= 400 && hits.size() < 2; ++tick) {
    Tick();
    walked = walked || u->GetState() == BattleUnit::kStateWalking;
    EXPECT_EQ(trails->emitting, u->GetState() == BattleUnit::kStateAttacking) << "tick " << tick;
    ASSERT_NE(CodeUnder(u), PathFinder::BlockedCell) << "inside a footprint at tick " << tick;
    if (attackStart < 0 && u->GetState() == BattleUnit::kStateAttacking) {
      attackStart = tick;
      const Fixed reach = F(0.8) + F(1.0);  // range and half the structure's width
      EXPECT_LE(SquaredDistance(u->position, near->position), Fixed::Multiply(reach, reach));
      EXPECT_EQ(u->GetSensorTarget(), near);
    }
    if (near->GetHealth() < health) {
      hits.push_back(tick);
      EXPECT_EQ(health - near->GetHealth(), F(12));
      health = near->GetHealth();
    }
  }
  EXPECT_TRUE(walked);
  ASSERT_GT(attackStart, 0);
  ASSERT_EQ(hits.size(), 2u);
  // The event waits 0.4 s (raw 819) on a clock that gains 68 per tick from
  // the tick after the attack began: 13 ticks. Then the interval (raw 1024)
  // comes off a clock left at 65: 27 ticks to the next event.
  EXPECT_EQ(hits[0], attackStart + 13);
  EXPECT_EQ(hits[1], hits[0] + 27);
  EXPECT_EQ(far->GetHealth(), F(100));
}

// A model that joins the unit after it has walked for a while still has its
// trails run while the unit attacks; and one that replaces it, too.
TEST_F(UnitTest, TrailsThatJoinAfterTheFirstStatesRunWhileTheUnitAttacks) {
  MakeMap(64, 64);
  PlaceStructure(1, 20, 10);
  PlaceStructure(2, 20, 13);  // the next one, once the first falls
  BattleUnit* u = SpawnUnit(kBrawler, 10.25, 10.25);
  auto addModel = [&] {
    engine::GameObject* model = engine::GameObject::Create("Model", u->transform());
    // The trails sit one level below the model.
    engine::GameObject* holder = engine::GameObject::Create("Trails", model->transform());
    auto* trails = holder->AddComponent<TrailGroup>();
    trails->trails = {engine::Ref<MeshTrail>(holder->AddComponent<MeshTrail>())};
    return std::make_pair(model, trails);
  };
  int tick = 0;
  for (; tick < 400 && u->GetState() != BattleUnit::kStateWalking; ++tick) Tick();
  ASSERT_EQ(u->GetState(), BattleUnit::kStateWalking) << "no trails through the first states";
  auto [model, trails] = addModel();
  bool attacked = false;
  for (; tick < 400 && !attacked; ++tick) {
    Tick();
    attacked = u->GetState() == BattleUnit::kStateAttacking;
  }
  ASSERT_TRUE(attacked);
  EXPECT_TRUE(trails->emitting);

  // The model swapped for another while the unit attacks: the next state
  // change reaches the new trails.
  engine::Object::DestroyImmediate(model);
  auto [next, nextTrails] = addModel();
  (void)next;
  for (; tick < 2000 && u->GetState() == BattleUnit::kStateAttacking; ++tick) Tick();
  EXPECT_FALSE(nextTrails->emitting);
  for (; tick < 2000 && u->GetState() != BattleUnit::kStateAttacking; ++tick) Tick();
  ASSERT_EQ(u->GetState(), BattleUnit::kStateAttacking);
  EXPECT_TRUE(nextTrails->emitting);
}

TEST_F(UnitTest, AMarksmanShootsFromItsRangeOnItsLaunchEvent) {
  MakeMap(64, 64);
  ArmedStructure* s = PlaceStructure(1, 30, 10);  // centre (31, 11)
  BattleUnit* u = SpawnUnit(kMarksman, 10.25, 11.25);
  int attackStart = -1, shot = -1, hit = -1;
  for (int tick = 1; tick <= 600 && hit < 0; ++tick) {
    Tick();
    if (attackStart < 0 && u->GetState() == BattleUnit::kStateAttacking) {
      attackStart = tick;
      const Fixed d2 = SquaredDistance(u->position, s->position);
      EXPECT_LE(d2, F(5.5 * 5.5)) << "range 4.5 and half the structure's width";
      EXPECT_GT(d2, F(4.5 * 4.5)) << "it stops as soon as the structure is in reach";
    }
    if (shot < 0 && ProjectileFactory::Instance().PeekNextId() > 0) shot = tick;
    if (s->GetHealth() < F(100)) hit = tick;
  }
  ASSERT_GT(attackStart, 0);
  // The event waits 0.3 s (raw 614): 10 ticks of raw 68.
  EXPECT_EQ(shot, attackStart + 10);
  ASSERT_GT(hit, shot) << "the shot flies before it lands";
  EXPECT_EQ(u->GetState(), BattleUnit::kStateAttacking);
}

TEST_F(UnitTest, AWallAcrossTheWayIsAttackedAtOnceAtShortRangeAndAfterWaitingAtLongRange) {
  struct Case {
    int32_t type;
    bool waits;
  };
  for (const Case c : {Case{kBrawler, false}, Case{kMarksman, true}}) {
    Restart();
    MakeMap(64, 64);
    std::vector<Wall*> walls;
    for (int32_t x = 0; x < 64; ++x) {
      Wall* w = Spawn<Wall>("wall");
      BattleWorld::Instance().PlaceFootprint(w, 100 + x, x, 20, 1, 1);
      w->SetPosition(F(x + 0.5), F(20.5));
      walls.push_back(w);
    }
    PlaceStructure(1, 30, 40);
    BattleUnit* u = SpawnUnit(c.type, 31.25, 10.25);

    bool waited = false;
    for (int tick = 0; tick < 400 && u->GetState() != BattleUnit::kStateAttacking; ++tick) {
      Tick();
      waited = waited || u->waitingAtObstacle;
      ASSERT_NE(CodeUnder(u), PathFinder::WallCell) << "on the wall, type " << c.type;
    }
    ASSERT_EQ(u->GetState(), BattleUnit::kStateAttacking) << c.type;
    const auto* target = dynamic_cast<Wall*>(u->GetSensorTarget());
    ASSERT_NE(target, nullptr) << c.type;
    EXPECT_EQ(waited, c.waits) << c.type;
    // It stands before the wall, and the wall it attacks is the one on its way.
    EXPECT_LT(u->position.y, F(20));
    EXPECT_LE(Fixed::Abs(target->position.x - u->position.x), F(1.5)) << c.type;
    const PathRequest* route = u->GetPathAgent()->GetRequest();
    ASSERT_NE(route, nullptr);
    for (const GridCell& cell : route->GetPath()) EXPECT_LT(cell.y, 40) << "a route cut before the wall";
  }
}

TEST_F(UnitTest, AMedicWalksToAHurtAllyAndHealsItUpToItsMaximum) {
  MakeMap(64, 64);
  BattleUnit* medic = SpawnUnit(kMedic, 10.25, 10.25);
  BattleUnit* ally = Spawn<BattleUnit>("ally");
  ally->SetPosition(F(16), F(10.25));
  ally->SetArmourClass(0);
  ally->SetMaxHealth(F(100));
  ally->primarySensor = BattleWorld::Instance().RegisterTarget(ally, 0, SensorKind::Default, F(1), Fixed::Zero);
  Tick();  // the ally starts at full health
  ally->SetHealth(F(85));

  std::vector<Fixed> healths;
  for (int tick = 0; tick < 300; ++tick) {
    Tick();
    if (healths.empty() || ally->GetHealth() != healths.back()) healths.push_back(ally->GetHealth());
  }
  // 6 a heal (its damage), never above the maximum; then the medic lets go.
  EXPECT_EQ(healths, (std::vector<Fixed>{F(85), F(91), F(97), F(100)}));
  EXPECT_NE(medic->GetState(), BattleUnit::kStateAttacking);
  EXPECT_LE(SquaredDistance(medic->position, ally->position), F(4));
}

TEST_F(UnitTest, AnAttackSpeedBuffBringsTheEventForwardOnlyWhileTheUnitAttacks) {
  MakeMap(64, 64);
  ArmedStructure* s = PlaceStructure(1, 12, 9);  // centre (13, 10): in reach at once
  BattleUnit* u = SpawnUnit(kBrawler, 11.25, 10.25);
  auto buff = std::make_shared<AbilityEffect>(1, 14, F(50));
  buff->SetPermanent(true);

  int attackStart = -1, hit = -1;
  for (int tick = 1; tick <= 60 && hit < 0; ++tick) {
    Tick();
    if (attackStart < 0 && u->GetState() == BattleUnit::kStateAttacking) {
      attackStart = tick;
      u->SetBuff(14, buff);
    }
    if (s->GetHealth() < F(100)) hit = tick;
  }
  ASSERT_GT(attackStart, 0);
  // While attacking each step adds half its time again: 68 + 34 a tick, 9
  // ticks to the event's raw 819 (13 without the buff).
  EXPECT_EQ(hit, attackStart + 9);
  EXPECT_NE(u->GetBuff(14), nullptr);
  u->ChangeState(BattleUnit::kStateThinking);
  u->SetSpeed(F(1000));  // no second hit
  Tick();
  EXPECT_EQ(u->GetBuff(14), nullptr);
}

TEST_F(UnitTest, StatGettersFoldBuffsExtraRangeAndHoldMode) {
  MakeMap(64, 64);
  BattleUnit* u = SpawnUnit(kMarksman, 10, 10);
  u->attackRange = F(2);
  EXPECT_EQ(u->GetAttackRange(), F(2));
  u->SetBuff(6, std::make_shared<AbilityEffect>(1, 6, F(50)));
  EXPECT_EQ(u->GetAttackRange(), F(3)) << "a percentage range buff";
  u->RemoveBuff(6);
  u->SetExtraRange(F(-1));
  EXPECT_EQ(u->GetAttackRange(), F(2)) << "extra range of 0 or below is ignored";
  u->SetExtraRange(F(0.5));
  EXPECT_EQ(u->GetAttackRange(), F(2.5));
  u->SetExtraRange(Fixed::Zero);

  // Hold mode: attack mode 4 with a hunting sensor not yet locked.
  u->attackMode = 4;
  u->areaRadius = F(0.5);
  u->SetEvasion(F(10));
  EXPECT_TRUE(u->IsInHoldMode());
  EXPECT_EQ(u->GetAttackRange(), F(1));
  EXPECT_EQ(u->GetAreaRadius(), F(2));
  EXPECT_EQ(u->GetDodgeRating(), F(80));
  EXPECT_EQ(u->GetDamageKind(), 2);
  EXPECT_EQ(u->GetProjectileParamA(), 1);
  EXPECT_EQ(u->GetProjectileParamD(), F(1.0));
  u->projectileParamD = F(3);
  EXPECT_EQ(u->GetProjectileParamD(), F(3));
  static_cast<UnitSensor*>(u->primarySensor.get())->Lock();  // what its first launch does
  EXPECT_FALSE(u->IsInHoldMode());
  EXPECT_EQ(u->GetAttackRange(), F(2));
  EXPECT_EQ(u->GetAreaRadius(), F(0.5));
  EXPECT_EQ(u->GetDodgeRating(), F(10));
  EXPECT_EQ(u->GetDamageKind(), 1);
  EXPECT_EQ(u->GetProjectileParamD(), F(1.0));

  // A health buff of 20 % applied twice: first lowered by 20 %, then raised
  // by it, so 96 % x 1.2 of the start (70).
  u->SetBuff(3, std::make_shared<AbilityEffect>(3, 3, F(20)));
  EXPECT_NEAR(u->GetMaxHealth().ToFloat(), 84.0f, 0.05f);
  u->SetBuff(3, std::make_shared<AbilityEffect>(4, 3, F(20)));
  EXPECT_NEAR(u->GetMaxHealth().ToFloat(), 70.0f * 0.96f * 1.2f, 0.05f);
  u->RemoveBuff(3);
  EXPECT_NEAR(u->GetMaxHealth().ToFloat(), 70.0f * 0.96f * 1.2f * 0.8f, 0.05f);
}

TEST_F(UnitTest, AMoveOrderShrinksAForcedSensorAndClearingRestoresIt) {
  MakeMap(64, 64);
  BattleUnit* defender = SpawnUnit(kBrawler, 10, 10, true);
  TargetSensor* sensor = defender->GetSecondarySensor().get();
  ASSERT_NE(dynamic_cast<UnitSensor*>(sensor), nullptr);
  defender->SetMoveTarget(5, nullptr, FixedVector{F(30), F(30)}, true);
  EXPECT_EQ(sensor->GetRange(), R(204));
  EXPECT_EQ(defender->moveOrderKind, 2) << "no live entity: a point order";
  defender->savedAgentMode = 3;
  defender->ClearMoveTarget();
  EXPECT_EQ(sensor->GetRange(), defender->GetAttackRange());
  EXPECT_EQ(defender->savedAgentMode, 0);
  EXPECT_EQ(defender->moveOrderKind, 0);
}

// An attacker struck by a defender turns on it; once the defender falls
// (and leaves the map) the attacker lets it go and takes the next target,
// instead of forcing the fallen one on its sensor for ever.
TEST_F(UnitTest, AnAttackerLetsGoOfTheDefenderItTurnedOnOnceThatFalls) {
  MakeMap(64, 64);
  ArmedStructure* structure = PlaceStructure(1, 40, 10);
  BattleUnit* attacker = SpawnUnit(kBrawler, 10.25, 10.25);
  BattleUnit* defender = SpawnUnit(kBrawler, 11.25, 10.25, true);
  const int32_t startMode = attacker->startAttackMode;
  Tick();
  // The damage intake's hook: the defender's blow lands.
  attacker->ReactToAttacker(*defender);
  ASSERT_EQ(attacker->guardTarget.Get(), defender) << "the struck attacker turns on the defender";
  for (int more = 0; more < 10; ++more) Tick();
  ASSERT_EQ(attacker->GetSensorTarget(), defender);
  const engine::Ref<BattleUnit> fallen(defender);
  defender->SetHealth(Fixed::Zero);
  defender->ChangeState(CombatEntity::kStateDead);
  for (int more = 0; more < 60; ++more) Tick();
  EXPECT_FALSE(fallen) << "the fallen defender left the field";
  EXPECT_EQ(attacker->guardTarget.Get(), nullptr);
  EXPECT_EQ(attacker->attackMode, startMode);
  EXPECT_NE(attacker->GetSensorTarget(), defender);
  EXPECT_NE(attacker->GetState(), BattleUnit::kStateAttacking) << "no strike at the fallen one";
  for (int more = 0; more < 600 && attacker->GetSensorTarget() != structure; ++more) Tick();
  EXPECT_EQ(attacker->GetSensorTarget(), structure) << "it goes on to the next target";
}

TEST_F(UnitTest, TheSameBattleRunsTheSameWayTwiceWhateverTheEngineGenerator) {
  Fixed structureHealth;
  auto run = [&] {
    Restart();
    MakeMap(64, 64);
    BattleRandom::Seed(77);
    ArmedStructure* a = PlaceStructure(1, 20, 20);
    PlaceStructure(2, 26, 14);
    a->SetArmourClass(0);
    std::vector<BattleUnit*> units = {SpawnUnit(kBrawler, 8.25, 8.25), SpawnUnit(kBrawler, 9.75, 30.25),
                                      SpawnUnit(kMarksman, 30.25, 6.25), SpawnUnit(kMedic, 6.25, 20.25)};
    std::vector<int64_t> trace;
    for (int tick = 0; tick < 300; ++tick) {
      Tick();
      for (BattleEntity* e : BattleEntity::AllEntities()) {
        auto* c = static_cast<CombatEntity*>(e);
        trace.push_back(c->position.x.Raw());
        trace.push_back(c->position.y.Raw());
        trace.push_back(c->GetHealth().Raw());
        trace.push_back(c->GetState());
      }
      trace.push_back(static_cast<int64_t>(BattleRandom::GetStateWords()));
    }
    structureHealth = a->GetHealth();
    std::vector<engine::GameObject*> objects;
    for (BattleEntity* e : BattleEntity::AllEntities()) objects.push_back(e->gameObject());
    for (engine::GameObject* go : objects) engine::Object::DestroyImmediate(go);
    return trace;
  };
  // The engine generator may move drawn things (the shots' aim scatter) but
  // nothing of the battle: two different engine seeds, the same battle.
  engine::Random::InitState(5);
  const std::vector<int64_t> first = run();
  engine::Random::InitState(6);
  const std::vector<int64_t> second = run();
  EXPECT_EQ(first, second);
  EXPECT_LT(structureHealth, F(100)) << "the units did fight";
}

// The effect bundle holds a unit and a rock (no battle unit).
class UnitSpawnTest : public DataTest {
 protected:
  void SetUp() override {
    ClientSession::Restart();  // before the data fixture sets its services up
    DataTest::SetUp();
    engine::Prefabs::Register("prefabs/unit", [](engine::Transform* parent) {
      engine::GameObject* unit = engine::GameObject::Create("Unit", parent);
      unit->AddComponent<BattleUnit>();
      return unit;
    });
    engine::Prefabs::Register("prefabs/rock", [](engine::Transform* parent) {
      return engine::GameObject::Create("Rock", parent);
    });
    engine::AssetBundleWriter writer;
    writer.AddPrefab("unit", "prefabs/unit");
    writer.AddPrefab("rock", "prefabs/rock");
    writer.AddTextAsset("1|effects", "");
    writer.SetMainAsset("1|effects");
    WriteBundle(PrefabSpawner::kEffectBundle, writer);
  }
  void TearDown() override {
    DataTest::TearDown();
    ClientSession::Restart();
  }
};

TEST_F(UnitSpawnTest, TheValueOfASpawnedEffectLandsOnItsBattleUnit) {
  EXPECT_EQ(BattleUnit::SpawnEffectWithValue("none", 3), nullptr);
  engine::GameObject* unit = BattleUnit::SpawnEffectWithValue("unit", 7);
  ASSERT_NE(unit, nullptr);
  EXPECT_EQ(unit->GetComponent<BattleUnit>()->GetLevel(), 7);
  // Without the battle unit the copy is kept and the value dropped.
  EXPECT_NE(BattleUnit::SpawnEffectWithValue("rock", 7), nullptr);
  EXPECT_TRUE(log().Contains("rock has no battle unit for its value"));
  EXPECT_EQ(PrefabSpawner::SpawnedList(3).size(), 2u);
}

}  // namespace
}  // namespace game
