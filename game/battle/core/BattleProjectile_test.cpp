// Battle projectiles: launch, flight by motion kind, hits and the pool.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/math/Random.h"
#include "engine/media/LineRenderer.h"
#include "engine/object/Transform.h"
#include "engine/assets/Prefabs.h"
#include "game/battle/core/BattleDataFiles_test.h"
#include "game/battle/core/FixedMath.h"
#include "game/battle/core/ProjectileTestFixture_test.h"
#include "game/battle/core/ScriptKeys.h"
#include "game/battle/core/TargetSensor.h"
#include "game/battle/core/UnitShotValues.h"
#include "game/battle/units/ArmedStructure.h"
#include "game/battle/units/BattleUnit.h"
#include "game/battle/units/CommanderUnit.h"

namespace game {
namespace {

// Something to shoot at: takes damage as any combat entity and keeps what
// reached it.
class Dummy : public CombatEntity {
 public:
  Fixed evasion;
  std::vector<DamageMessage> taken;
  Fixed GetEvasionValue() override { return evasion; }
  void TakeDamage(const DamageMessage& message) override {
    taken.push_back(message);
    CombatEntity::TakeDamage(message);
  }
};

// A registration whose target is fixed by the test.
class PinnedSensor : public TargetSensor {
 public:
  PinnedSensor(CombatEntity* owner, CombatEntity* pinned) : TargetSensor(owner, Fixed::Zero) { target_ = pinned; }
  void Pin(CombatEntity* pinned) { target_ = pinned; }
  CombatEntity* GetTarget() const override { return target_.Get(); }
};

// A unit with shot values of its own that notes who it reacted to.
class Shooter : public BattleUnit {
 public:
  UnitShotValues values;
  std::vector<BattleUnit*> reactedTo;
  bool GetUnitShotValues(UnitShotValues& out) override {
    out = values;
    return true;
  }
  void ReactToAttacker(BattleUnit& attacker) override { reactedTo.push_back(&attacker); }
};

ScriptAction FireAction(const std::string& prefab, engine::Vector3 motion, int16_t curve = 21) {
  ScriptAction a;
  a.Add(std::string(ScriptKeys::Name), prefab);
  a.Add(std::string(ScriptKeys::Vector), motion);
  a.Add(std::string(ScriptKeys::Curve), curve);
  return a;
}

class BattleProjectileTest : public ProjectileTest {
 protected:
  // A target on the ground at (x, y) with a hit anchor, so no aim scatter
  // (engine random) is drawn.
  Dummy* MakeTarget(float x, float y, int32_t category = 0) {
    Dummy* d = Spawn<Dummy>("target", [&](Dummy& e) { e.category = category; });
    engine::GameObject::Create(BattleProjectile::kHitAnchorName, d->transform())
        ->transform()
        ->SetLocalPosition({0.0f, 1.0f, 0.0f});
    d->SetPosition(F(x), F(y));
    return d;
  }
  // Registers an entity in world list 3, 4 or 5.
  void List(int32_t list, CombatEntity* e) {
    BattleWorld& w = BattleWorld::Instance();
    auto s = std::make_shared<PinnedSensor>(e, nullptr);
    (list == 3 ? w.GetSide2Targets() : list == 4 ? w.GetSide3Targets() : w.GetWithdrawnTargets()).push_back(s);
  }
  // A structure at the origin that is never stepped (update group 1) and
  // aims at `target`; damage 30 of a kind that no armour changes.
  ArmedStructure* MakeTower(CombatEntity* target, int32_t motionKind, int32_t hitMode = 0) {
    ArmedStructure* t = Spawn<ArmedStructure>("tower", [&](ArmedStructure& s) {
      s.updateGroup = 1;
      s.motionKind = motionKind;
      s.hitMode = hitMode;
      s.damageKind = 3;
      s.attackDamage = F(30);
    });
    t->seekerSensor = std::make_shared<PinnedSensor>(t, target);
    return t;
  }
  static Fixed Taken(const Dummy* d) {
    Fixed sum;
    for (const auto& m : d->taken) sum = sum + m.amount;
    return sum;
  }
};

TEST_F(BattleProjectileTest, ArcShotDeliversItsDamageOnTheTickItArrivesDrawingOnlyFromBattleRandom) {
  RegisterProjectile("arrow", "4;act=0,t=0.5");
  Dummy* target = MakeTarget(10, 0);
  ArmedStructure* tower = MakeTower(target, BattleProjectile::kMotionArc);
  Frame();  // the target starts (damage reaches started entities only)
  BattleRandom::Seed(77);
  const auto engineRandom = engine::Random::state();

  // Ground distance 10.0 at speed 4.0: flight time Divide(raw 20480, raw
  // 8192) = raw 5120 (2.5 s). Each tick adds raw 512 and the shot arrives
  // once elapsed >= flight time: 10 x 512 = 5120, on the tenth tick exactly.
  BattleProjectile* p = ProjectileFactory::Instance().FireFromStructure(
      tower, FireAction("arrow", {4.0f, 0.0f, 0.0f}), true, {0.0f, 2.0f, 0.0f});
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->flightTime, R(5120));
  EXPECT_EQ(p->GetState(), BattleProjectile::kStateFlying);
  Frames(9);
  EXPECT_TRUE(target->taken.empty());
  EXPECT_EQ(p->elapsed, R(9 * 512));
  Frame();
  ASSERT_EQ(target->taken.size(), 1u);
  EXPECT_EQ(target->taken[0].amount, F(30));
  EXPECT_EQ(target->GetHealth(), F(70));
  EXPECT_EQ(p->GetState(), BattleProjectile::kStateArrived);
  EXPECT_EQ(p->transform()->position(), target->transform()->Find(BattleProjectile::kHitAnchorName)->position());

  // One hit roll and one critical roll, both from the battle generator;
  // the engine's generator is left alone.
  const uint64_t words = BattleRandom::GetStateWords();
  BattleRandom::Seed(77);
  BattleRandom::Next();
  BattleRandom::Next();
  EXPECT_EQ(words, BattleRandom::GetStateWords());
  EXPECT_EQ(engine::Random::state(), engineRandom);

  // The arrival timeline of 0.5 s ends two ticks later; the projectile is
  // then free and hidden.
  Frame();
  EXPECT_EQ(p->GetState(), BattleProjectile::kStateArrived);
  Frame();
  EXPECT_EQ(p->GetState(), BattleProjectile::kStateFree);
  EXPECT_FALSE(p->gameObject()->activeSelf());
  EXPECT_EQ(target->taken.size(), 1u);
}


// A ground shot drawn as a streak at a target without a hit anchor: the
// aim point is scattered with the engine's random numbers, the flight time
// is not.
TEST_F(BattleProjectileTest, AScatteredStreakShotKeepsItsFlightTimeWhateverTheEngineRandomDraws) {
  RegisterProjectile("flare");
  Dummy* target = Spawn<Dummy>("bare", [](Dummy&) {});
  target->SetPosition(F(10), F(0));
  ArmedStructure* tower = MakeTower(target, BattleProjectile::kMotionStreak);
  Frame();
  for (int32_t seed : {1, 2, 3, 4, 5, 6, 7, 8}) {
    SCOPED_TRACE(seed);
    engine::Random::InitState(seed);
    BattleProjectile* p = ProjectileFactory::Instance().FireGroundShot(
        tower, F(10), F(0), FireAction("flare", {20.0f, 0.5f, 0.2f}), FixedVector{}, F(2), {});
    ASSERT_NE(p, nullptr);
    const engine::Vector3 undrawn =
        target->transform()->position() + engine::Vector3{0.0f, target->GetViewOffset().y, 0.0f};
    ASSERT_TRUE(p->undrawnAimPoint.has_value());
    EXPECT_EQ(*p->undrawnAimPoint, undrawn);
    EXPECT_NE(p->targetPoint, undrawn);  // the drawn shot is scattered
    EXPECT_EQ(p->flightTime,
              Fixed::Divide(Fixed::FromFloat(engine::Vector3::Distance(p->startPoint, undrawn)), F(20)));
  }
}


// Path ends of the other motion kinds, fired from a structure at the
// origin at a target 10.0 away; ticks of raw 512.
TEST_F(BattleProjectileTest, EachMotionKindEndsWhereAndWhenItsTimingSays) {
  struct Row {
    const char* name;
    int32_t kind;
    engine::Vector3 motion;
    Fixed presetFlight;
    int damageTick;  // 0: never
    int endTick;     // the tick that enters state 4
  };
  const Row rows[] = {
      // Beam of 1.0 s (raw 2048): damage on its first step, ends when
      // elapsed reaches 2048 on the fourth.
      {"beam", BattleProjectile::kMotionBeam, {1.0f, 0.5f, 0.2f}, {}, 1, 4},
      // Streak at speed 20: flight Divide(20480, 40960) = raw 1024 and a
      // tail of 0.5 s = raw 1024 (not above the flight): hits when the head
      // arrives (elapsed 1024, tick 2), ends when the tail does (2048, tick 4).
      {"streak", BattleProjectile::kMotionStreak, {20.0f, 0.5f, 0.2f}, {}, 2, 4},
      // Rolling hazard: 20.0 s (raw 40960) of ticks, 80; no arrival effects.
      {"roller", BattleProjectile::kMotionRolling, {1.0f, 0.0f, 0.0f}, {}, 0, 80},
      // Rising launch with a preset 0.5 s: climbs on ticks 1 to 3 (f = 0,
      // 0.5, 1), turns into an arc shot of the same 0.5 s at the top and
      // lands on tick 4 (elapsed 512 + 512).
      {"riser", BattleProjectile::kMotionRise, {0.0f, 0.0f, 0.0f}, R(1024), 4, 4},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const Fixed preset = row.presetFlight;
    RegisterProjectile(row.name, "", [preset](BattleProjectile& p) {
      p.flightTime = preset;
      engine::GameObject* model = engine::GameObject::Create("line", p.transform());
      model->AddComponent<engine::LineRenderer>();
      p.SetModel(model);
    });
    Dummy* target = MakeTarget(10, 0);
    ArmedStructure* tower = MakeTower(target, row.kind);
    Frame();
    BattleProjectile* p =
        ProjectileFactory::Instance().FireFromStructure(tower, FireAction(row.name, row.motion), true, {});
    ASSERT_NE(p, nullptr);
    const engine::Vector3 aim = target->transform()->Find(BattleProjectile::kHitAnchorName)->position();
    int damagedAt = 0;
    int endedAt = 0;
    for (int tick = 1; tick <= 100 && endedAt == 0; ++tick) {
      Frame();
      if (damagedAt == 0 && !target->taken.empty()) damagedAt = tick;
      if (p->GetState() != BattleProjectile::kStateFlying) endedAt = tick;
      if (row.kind == BattleProjectile::kMotionStreak && tick == 3) {
        EXPECT_EQ(p->GetModel()->GetComponent<engine::LineRenderer>()->GetPosition(0), p->startPoint)
            << "the tail waits at the start until the head has arrived";
      }
      if (row.kind == BattleProjectile::kMotionRise && tick == 3) {
        EXPECT_EQ(p->motionKind, BattleProjectile::kMotionArc);
      }
    }
    EXPECT_EQ(damagedAt, row.damageTick);
    EXPECT_EQ(endedAt, row.endTick);
    EXPECT_LE(target->taken.size(), 1u);
    if (row.kind == BattleProjectile::kMotionRolling) {
      // Placed at start + velocity x elapsed before the last tick's step.
      EXPECT_EQ(p->GetPosition(), (FixedVector{R(79 * 512), Fixed::Zero}));
    } else {
      EXPECT_EQ(p->transform()->position(), aim);
    }
    if (row.kind == BattleProjectile::kMotionBeam) {
      EXPECT_EQ(p->GetModel()->GetComponent<engine::LineRenderer>()->GetPosition(1), aim);
    }
  }
}

TEST_F(BattleProjectileTest, AreaHitStrikesTheGroundListsInsideTheBoxAndCircleOnly) {
  RegisterProjectile("shell");
  Dummy* aimed = MakeTarget(10, 0);
  ArmedStructure* tower = MakeTower(aimed, 0, BattleProjectile::kHitAreaAtPoint);
  tower->SetAreaRadius(F(2));
  struct Placed {
    float x, y;
    int32_t list;
    bool struck;
  };
  const Placed placed[] = {
      {10.0f, 0.0f, 3, true},    // the aim point
      {11.9f, 0.0f, 3, true},
      {12.0f, 0.0f, 3, true},    // on the edge: dx^2 = r^2
      {11.5f, 1.5f, 3, false},   // inside the box, outside the circle (4.5 > 4)
      {12.1f, 0.0f, 3, false},   // outside the box
      {10.0f, 1.0f, 5, true},    // withdrawn ground targets are covered
      {10.0f, -1.0f, 4, false},  // the air list is not, for a ground shot
  };
  std::vector<Dummy*> dummies;
  for (const Placed& at : placed) {
    Dummy* d = at.x == 10.0f && at.y == 0.0f ? aimed : MakeTarget(at.x, at.y);
    List(at.list, d);
    dummies.push_back(d);
  }
  Frame();
  // Motion kind 0: the shot is applied at once and the projectile waits in
  // state 4 for its next step.
  BattleProjectile* p = ProjectileFactory::Instance().FireFromStructure(tower, FireAction("shell", {}), true, {});
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->GetState(), BattleProjectile::kStateArrived);
  for (size_t i = 0; i < dummies.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Taken(dummies[i]), placed[i].struck ? F(30) : Fixed::Zero);
  }
  Frame();
  EXPECT_EQ(p->GetState(), BattleProjectile::kStateFree);
}

TEST_F(BattleProjectileTest, AreaRollsFollowTheSeedInListOrderWithOneMarkerPerPass) {
  RegisterProjectile("shell");
  Dummy* aimed = MakeTarget(10, 0);
  ArmedStructure* tower = MakeTower(aimed, 0, BattleProjectile::kHitAreaAtPoint);
  tower->SetAreaRadius(F(3));
  tower->hitValue = F(50);
  tower->criticalChance = F(50);
  std::vector<Dummy*> dummies{aimed};
  for (int i = 1; i < 8; ++i) dummies.push_back(MakeTarget(10.0f + 0.25f * static_cast<float>(i), 0.0f));
  for (Dummy* d : dummies) List(3, d);
  // The miss and critical markers, each shown over the shooter.
  testing::ScopedBattleData data;
  for (const char* marker : {"MissMarker", "CriticalMarker"}) {
    engine::Prefabs::Register(std::string("test/") + marker, [marker](engine::Transform* parent) {
      return engine::GameObject::Create(marker, parent);
    });
  }
  data.WriteModelBundle({{std::string(FixedMath::kSpawnMarkerAPrefab), "test/MissMarker"},
                         {std::string(FixedMath::kSpawnMarkerBPrefab), "test/CriticalMarker"}});
  const auto markers = [&] {
    std::vector<int32_t> shown;
    engine::Transform* t = tower->transform();
    for (int c = 0; c < t->childCount(); ++c) {
      const std::string& name = t->GetChild(c)->gameObject()->name();
      if (name.starts_with("MissMarker")) shown.push_back(0);
      if (name.starts_with("CriticalMarker")) shown.push_back(1);
    }
    return shown;
  };
  Frame();

  // The model: the list from its last entry to its first; a hit roll each,
  // a critical roll only after a landed hit.
  constexpr int32_t kSeed = 4242;
  BattleRandom::Seed(kSeed);
  std::vector<Fixed> expected(dummies.size());
  int misses = 0;
  int criticals = 0;
  int32_t firstMarker = -1;
  for (size_t i = dummies.size(); i-- > 0;) {
    if (BattleRandom::RangeFixed(Fixed::Zero, F(100)) > F(50)) {
      ++misses;
      if (firstMarker < 0) firstMarker = 0;
      continue;
    }
    const bool critical = BattleRandom::RangeFixed(Fixed::Zero, F(100)) < F(50);
    criticals += critical ? 1 : 0;
    if (critical && firstMarker < 0) firstMarker = 1;
    expected[i] = critical ? F(60) : F(30);
  }
  ASSERT_GT(misses, 0);
  ASSERT_GT(criticals, 0);
  const uint64_t modelWords = BattleRandom::GetStateWords();

  const auto engineRandom = engine::Random::state();
  BattleRandom::Seed(kSeed);
  ASSERT_NE(ProjectileFactory::Instance().FireFromStructure(tower, FireAction("shell", {}), true, {}), nullptr);
  for (size_t i = 0; i < dummies.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Taken(dummies[i]), expected[i]);
  }
  EXPECT_EQ(BattleRandom::GetStateWords(), modelWords);
  EXPECT_EQ(engine::Random::state(), engineRandom);
  EXPECT_EQ(markers(), (std::vector<int32_t>{firstMarker}));
}

TEST_F(BattleProjectileTest, HitLandsWhenTheRollEqualsTheValueCriticalOnlyBelowTheChance) {
  Dummy* d = MakeTarget(0, 0);
  d->evasion = F(10);
  BattleRandom::Seed(9);
  const Fixed roll = BattleRandom::RangeFixed(Fixed::Zero, F(100));
  struct Case {
    const char* what;
    Fixed accuracy;
    bool lands;
  };
  const Case hits[] = {
      {"equal after evasion", roll + F(10), true},
      {"one raw short", roll + F(10) - R(1), false},
  };
  for (const Case& c : hits) {
    SCOPED_TRACE(c.what);
    BattleRandom::Seed(9);
    EXPECT_EQ(BattleProjectile::RollHit(*d, c.accuracy), c.lands);
  }
  BattleRandom::Seed(9);
  EXPECT_FALSE(BattleProjectile::RollCritical(roll));
  BattleRandom::Seed(9);
  EXPECT_TRUE(BattleProjectile::RollCritical(roll + R(1)));
  // Accuracy 100 against evasion 0 always lands: the roll stays below 100.
  d->evasion = Fixed::Zero;
  for (int i = 0; i < 50; ++i) {
    EXPECT_TRUE(BattleProjectile::RollHit(*d, F(100)));
  }
}

TEST_F(BattleProjectileTest, PooledProjectileIsReusedOnceFreeAndStartsItsShotAfresh) {
  RegisterProjectile("bolt");  // no arrival timeline: state 4 turns to 14 at once
  Dummy* first = MakeTarget(1, 0);
  Dummy* second = MakeTarget(0, 1);
  ArmedStructure* tower = MakeTower(first, BattleProjectile::kMotionArc);
  Frame();
  ProjectileFactory& factory = ProjectileFactory::Instance();
  const ScriptAction action = FireAction("bolt", {4.0f, 0.0f, 0.0f});  // flight raw 512: one tick

  BattleProjectile* a = factory.FireFromStructure(tower, action, true, {});
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->GetId(), 0);
  Frame();
  EXPECT_EQ(Taken(first), F(30));
  EXPECT_EQ(a->GetState(), BattleProjectile::kStateFree);
  EXPECT_FALSE(a->gameObject()->activeSelf());

  std::static_pointer_cast<PinnedSensor>(tower->seekerSensor)->Pin(second);
  BattleProjectile* b = factory.FireFromStructure(tower, action, true, {});
  EXPECT_EQ(b, a);
  EXPECT_EQ(b->GetId(), 1);
  EXPECT_EQ(b->GetState(), BattleProjectile::kStateFlying);
  EXPECT_TRUE(b->gameObject()->activeSelf());
  EXPECT_EQ(b->elapsed, Fixed::Zero);
  EXPECT_FALSE(b->impactApplied);
  EXPECT_TRUE(b->launched);
  EXPECT_EQ(b->target.Get(), second);
  EXPECT_EQ(b->targetGroundPoint, (FixedVector{Fixed::Zero, F(1)}));
  EXPECT_EQ(b->targetAnchor.Get(), second->transform()->Find(BattleProjectile::kHitAnchorName));

  // The pooled one is busy: a third shot makes a second object.
  BattleProjectile* c = factory.FireFromStructure(tower, action, true, {});
  ASSERT_NE(c, nullptr);
  EXPECT_NE(c, a);
  EXPECT_EQ(c->GetId(), 2);
  ASSERT_NE(factory.GetPools().find("bolt"), nullptr);
  EXPECT_EQ(factory.GetPools().find("bolt")->size(), 2u);
  Frame();
  EXPECT_EQ(Taken(second), F(60));
  EXPECT_EQ(Taken(first), F(30));

  engine::Ref<engine::GameObject> root(factory.GetRoot());
  factory.Clear();
  Step(kFrame);  // destruction takes effect at the end of the frame
  EXPECT_FALSE(root);
  EXPECT_TRUE(factory.GetPools().empty());
  BattleProjectile* d = factory.FireFromStructure(tower, action, true, {});
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->GetId(), 0);
  EXPECT_NE(factory.GetRoot(), nullptr);
}

TEST_F(BattleProjectileTest, UnitShotTakesItsBonusAndTurnsTheStruckUnitOnItsAttacker) {
  RegisterProjectile("dart");
  auto makeUnit = [&](bool seeker) {
    Shooter* u = Spawn<Shooter>("unit", [&](Shooter& s) { s.seeker = seeker; });
    auto sensor = std::make_shared<PinnedSensor>(u, nullptr);
    sensor->SetTargetLayers(2);
    u->primarySensor = sensor;
    return u;
  };
  Shooter* shooter = makeUnit(false);
  shooter->updateGroup = 1;
  shooter->attackDamage = F(20);
  shooter->values.motionKind = 0;  // instant
  shooter->values.damageKind = 3;
  shooter->values.accuracy = F(100);
  shooter->values.bonusKind = 2;  // units
  shooter->values.bonusFactor = F(1.5);
  Shooter* enemy = makeUnit(true);
  Shooter* ally = makeUnit(false);
  Frame();

  auto fireAt = [&](Shooter* target) {
    std::static_pointer_cast<PinnedSensor>(shooter->primarySensor)->Pin(target);
    return ProjectileFactory::Instance().FireFromUnit(shooter, FireAction("dart", {}), true, {});
  };
  ASSERT_NE(fireAt(enemy), nullptr);
  EXPECT_EQ(enemy->GetHealth(), F(100) - F(30));
  EXPECT_EQ(enemy->reactedTo, (std::vector<BattleUnit*>{shooter}));
  ASSERT_NE(fireAt(ally), nullptr);
  EXPECT_EQ(ally->GetHealth(), F(70));
  EXPECT_TRUE(ally->reactedTo.empty()) << "same side: no reaction";
}

// A commander with its weakening switch on weakens the commanders it hits
// (doubling what they take) after adding its bonus percentage; other
// targets, or the switch off, take the plain damage.
TEST_F(BattleProjectileTest, AWeakeningCommandersShotAddsItsBonusAndWeakensOnlyCommanders) {
  class CommanderShooter : public CommanderUnit {
   public:
    UnitShotValues values;
    bool GetUnitShotValues(UnitShotValues& out) override {
      out = values;
      return true;
    }
  };
  RegisterProjectile("dart");
  struct Case {
    bool switchOn;
    bool commanderTarget;
    double health;  // left of 100
    bool weakened;
  };
  for (const Case& c : {Case{true, true, 40, true}, Case{true, false, 80, false}, Case{false, true, 80, false}}) {
    SCOPED_TRACE(::testing::Message() << c.switchOn << c.commanderTarget);
    auto* shooter = Spawn<CommanderShooter>("commander", [](CommanderShooter& s) { s.updateGroup = 1; });
    shooter->attackDamage = F(20);
    shooter->values.motionKind = 0;  // instant
    shooter->values.damageKind = 3;
    shooter->values.accuracy = F(100);
    shooter->weakeningSwitch = c.switchOn;
    shooter->weakeningBonus = F(50);
    BattleUnit* target = c.commanderTarget ? Spawn<CommanderUnit>("enemy") : Spawn<BattleUnit>("enemy");
    shooter->primarySensor = std::make_shared<PinnedSensor>(shooter, target);
    Frame();
    ASSERT_NE(ProjectileFactory::Instance().FireFromUnit(shooter, FireAction("dart", {}), true, {}), nullptr);
    EXPECT_EQ(target->GetHealth(), F(c.health));
    if (auto* commander = dynamic_cast<CommanderUnit*>(target)) {
      EXPECT_EQ(commander->IsWeakened(), c.weakened);
    }
  }
}

TEST_F(BattleProjectileTest, StoppedWorldHoldsFlightsWhileABeamDrawsWithoutDamage) {
  BattleEntity::simulationRunning = false;  // entities step themselves
  RegisterProjectile("slow", "", {});
  RegisterProjectile("ray", "", [](BattleProjectile& p) {
    engine::GameObject* model = engine::GameObject::Create("line", p.transform());
    model->AddComponent<engine::LineRenderer>()->SetPositionCount(0);
    p.SetModel(model);
  });
  Dummy* target = MakeTarget(10, 0);
  ArmedStructure* archer = MakeTower(target, BattleProjectile::kMotionArc);
  ArmedStructure* caster = MakeTower(target, BattleProjectile::kMotionBeam);
  Step(kFrame);
  BattleWorld::Instance().stopped = true;
  ProjectileFactory& factory = ProjectileFactory::Instance();
  BattleProjectile* arrow = factory.FireFromStructure(archer, FireAction("slow", {1.0f, 0.0f, 0.0f}), true, {});
  BattleProjectile* beam = factory.FireFromStructure(caster, FireAction("ray", {10.0f, 0.0f, 1.0f}), true, {});
  ASSERT_NE(arrow, nullptr);
  ASSERT_NE(beam, nullptr);
  const engine::Vector3 held = arrow->transform()->position();
  Step(kFrame);
  Step(kFrame);
  EXPECT_EQ(arrow->elapsed, Fixed::Zero);
  EXPECT_EQ(arrow->transform()->position(), held);
  EXPECT_EQ(beam->GetModel()->GetComponent<engine::LineRenderer>()->positionCount(), 2);
  EXPECT_TRUE(target->taken.empty());
  BattleWorld::Instance().stopped = false;
  Step(kFrame);
  EXPECT_EQ(target->taken.size(), 1u) << "the beam lands on its first step with the world running";
}

TEST_F(BattleProjectileTest, MarkerHandsItsCombatDataOverAndRaisesItsLandingEvent) {
  RegisterProjectile(ProjectileFactory::kMarkerPrefabNames[0]);
  BattleProjectile* p = ProjectileFactory::Instance().FireMarker(107, 2, {3.0f, 0.0f, 4.0f});
  ASSERT_NE(p, nullptr);
  EXPECT_NE(ProjectileFactory::Instance().GetPools().find(std::string(ProjectileFactory::kPoolPrefix) + "marker"),
            nullptr);
  EXPECT_EQ(p->hitMode, BattleProjectile::kHitAreaAtPoint);
  EXPECT_EQ(p->flightTime, BattleProjectile::kMinimumFlightTime);  // start and aim coincide
  int landed = 0;
  p->AddEventHandler(7, [&](CombatEntity& e) {
    EXPECT_EQ(&e, p);
    ++landed;
  });
  Frame();
  EXPECT_EQ(landed, 1);
  EXPECT_EQ(p->GetState(), BattleProjectile::kStateFree);
  EXPECT_TRUE(CombatDataRegistry::Instance().GetEffects().empty()) << "no source: nothing is applied";

  // The same shot from a prefab named by the caller, from that prefab's pool.
  RegisterProjectile("carrier");
  BattleProjectile* carrier = ProjectileFactory::Instance().FireCarrier("carrier", 130, 1, {5.0f, 0.0f, 6.0f});
  ASSERT_NE(carrier, nullptr);
  EXPECT_NE(carrier, p);
  EXPECT_NE(ProjectileFactory::Instance().GetPools().find(std::string(ProjectileFactory::kPoolPrefix) + "carrier"),
            nullptr);
  EXPECT_EQ(carrier->combatDataId, 130);
  EXPECT_EQ(carrier->GetPosition(), FixedVector::FromFloats(5.0f, 6.0f));
  int carried = 0;
  carrier->AddEventHandler(7, [&](CombatEntity&) { ++carried; });
  Frame();
  EXPECT_EQ(carried, 1);
}

}  // namespace
}  // namespace game
