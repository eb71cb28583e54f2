#include "game/battle/abilities/ArtilleryStrikeAbility.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/assets/Prefabs.h"
#include "engine/assets/Resources.h"
#include "engine/media/Camera.h"
#include "engine/object/GameObject.h"
#include "game/battle/abilities/AbilityRegistry.h"
#include "game/battle/core/BattleReplay.h"
#include "game/battle/core/BattleStep.h"
#include "game/battle/core/BattleTestFixture_test.h"
#include "game/battle/core/ProjectileTestFixture_test.h"
#include "game/battle/units/ArmedStructure.h"
#include "game/battle/units/BattleUnit.h"
#include "game/battle/units/CombatDataRegistry.h"
#include "game/battle/units/Wall.h"
#include "game/core/ObjectPool.h"

namespace game {
namespace {

// The strike with its shells noted instead of flown: the test lands them.
class ShellNotingStrike : public ArtilleryStrikeAbility {
 public:
  static std::vector<Fixed>& Launches() {
    static std::vector<Fixed> launches;
    return launches;
  }
  void PlayPathStepEffect() override { Launches().push_back(BattleClock::GetTime()); }
};

class ArtilleryStrikeTest : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    ShellNotingStrike::Launches().clear();
    // Level 1: damage 30, spread 2, impact radius 3 (so every point of a
    // zone reaches its centre).
    auto entry = CombatDataEntry::Create(CombatDataKind::Kind2, ArtilleryStrikeAbility::kTypeId);
    entry->SetSingleLevel(1, 1, F(30), F(2), F(0), F(3), F(0));
    CombatDataRegistry::Instance().GetEntries()[ArtilleryStrikeAbility::kTypeId] = entry;
    engine::Prefabs::Register("Abilities/ability_154", [](engine::Transform* parent) {
      engine::GameObject* go = engine::GameObject::Create("strike", parent);
      go->AddComponent<ShellNotingStrike>();
      return go;
    });
    Aim({5.0f, 0.0f, 5.0f});
    ObjectPool::SetFactory([](const std::string& name) { return engine::GameObject::Create(name); });
    MakeMap(40, 40);
  }
  void TearDown() override {
    BattleTest::TearDown();
  }

  // One battle step of 1/64 s (raw 32, exact), as the main scene runs it.
  void BattleStep() {
    Step(1.0f / 64.0f);
    BattleStep::Run();
  }

  ArtilleryStrikeAbility* Active() const {
    const auto& active = AbilityRegistry::Instance().GetActive();
    return active.empty() ? nullptr : dynamic_cast<ArtilleryStrikeAbility*>(active.front().Get());
  }

  // A defending structure (world list 2) at a ground point.
  ArmedStructure* Defender(double x, double y) {
    auto* s = Spawn<ArmedStructure>("defender", [](ArmedStructure& a) { a.SetMaxHealth(F(1000)); });
    s->SetPosition(F(x), F(y));
    s->Step();
    s->StartAttacking();
    return s;
  }

  std::vector<CommandRecord> RecordsOf(CommandCode code) const {
    std::vector<CommandRecord> out;
    const auto& records = BattleCommandLog::Instance().Records;
    if (!records) return out;
    for (const CommandRecord& r : *records) {
      if (r[1] == static_cast<int64_t>(code)) out.push_back(r);
    }
    return out;
  }

  // Where the latest touch began, as the ability camera sees it.
  void Aim(const engine::Vector3& point) {
    host().aim.present = true;
    host().aim.start = point;
  }
};

TEST_F(ArtilleryStrikeTest, AimsOnceFiresFiveShellsOnScheduleAndEndsOnTheFifthImpact) {
  BattleCommandLog& log = BattleCommandLog::Instance();
  log.StartRecording();
  ArmedStructure* near = Defender(12, 14);
  ArmedStructure* far = Defender(30, 30);
  BattleUnit* caster = Spawn<BattleUnit>("caster");
  AbilityRegistry::Instance().Activate(ArtilleryStrikeAbility::kTypeId, 1, FixedVector{}, caster);
  ArtilleryStrikeAbility* strike = Active();
  ASSERT_NE(strike, nullptr);
  EXPECT_EQ(strike->spread, F(2));  // from the level entry

  // The aim point seen during the first 0.3 s places nothing, even later.
  for (int i = 0; i < 40; ++i) BattleStep();
  EXPECT_TRUE(strike->armed);
  EXPECT_TRUE(strike->impactPoints.empty());
  EXPECT_EQ(strike->state, ArtilleryStrikeAbility::Phase::Marking);

  // A new touch places the zone: five points around it, drawn without
  // touching the battle's own generator.
  const uint64_t words = BattleRandom::GetStateWords();
  Aim({12.0f, 0.5f, 14.0f});
  BattleStep();
  EXPECT_EQ(BattleRandom::GetStateWords(), words);
  ASSERT_EQ(strike->impactPoints.size(), 5u);
  for (const engine::Vector3& p : strike->impactPoints) {
    EXPECT_LE(std::abs(p.x - 12.0f), 2.0f);
    EXPECT_LE(std::abs(p.z - 14.0f), 2.0f);
    EXPECT_EQ(p.y, 0.5f);
  }
  ASSERT_EQ(strike->markers.size(), 1u);

  // The zone shows for 0.7 s, the wave counts one step, firing starts.
  int steps = 0;
  while (strike->state != ArtilleryStrikeAbility::Phase::Firing && steps++ < 200) BattleStep();
  ASSERT_EQ(strike->state, ArtilleryStrikeAbility::Phase::Firing);
  EXPECT_TRUE(strike->markers.empty());
  EXPECT_EQ(RecordsOf(CommandCode::Ability154Started).size(), 1u);

  // Shell k leaves on the first 1/64-s step at or after 0.7 k s since the
  // first: k * 1433 raw rounded up to steps of 32 raw. Each lands (here by
  // hand) before the next leaves.
  const int64_t expected[5] = {0, 1440, 2880, 4320, 5760};
  const engine::Ref<ArtilleryStrikeAbility> alive(strike);
  std::vector<engine::Vector3> landings;
  while (alive && steps++ < 1000) {
    BattleStep();
    if (ShellNotingStrike::Launches().size() > landings.size() &&
        strike->shotIndex == static_cast<int32_t>(landings.size()) + 1) {
      const engine::Vector3 p = strike->impactPoints[landings.size()];
      // A shell that lands elsewhere is no shell of this strike.
      AbilityRegistry::Instance().NotifyStrikeLanding(p.x + 0.1f, 1.0f, p.z);
      landings.push_back({p.x, 1.0f, p.z});
      AbilityRegistry::Instance().NotifyStrikeLanding(p.x, 1.0f, p.z);
    }
  }
  EXPECT_FALSE(alive);  // ended by the fifth impact
  EXPECT_EQ(Active(), nullptr);
  const auto& launches = ShellNotingStrike::Launches();
  ASSERT_EQ(launches.size(), 5u);
  for (size_t k = 0; k < 5; ++k) EXPECT_EQ((launches[k] - launches[0]).Raw(), expected[k]) << "shell " << k;

  const auto strikes = RecordsOf(CommandCode::Ability154Cast);
  ASSERT_EQ(strikes.size(), 5u);
  for (size_t k = 0; k < 5; ++k) {
    const FixedVector ground = FixedVector::FromFloats(landings[k].x, landings[k].z);
    EXPECT_EQ(strikes[k], (CommandRecord{strikes[k][0], 33, 1, ground.x.Raw(), ground.y.Raw(), -1}));
  }
  EXPECT_EQ(near->GetHealth(), F(1000 - 5 * 30));
  EXPECT_EQ(far->GetHealth(), F(1000));
  log.Reset();
}

TEST_F(ArtilleryStrikeTest, AStrikeHitsTheDefendersAroundItsPointOncePerRegistration) {
  BattleCommandLog& log = BattleCommandLog::Instance();
  log.StartRecording();
  BattleWorld& world = BattleWorld::Instance();
  ArmedStructure* inside = Defender(11, 10);
  ArmedStructure* outside = Defender(14, 10);  // 4 away, radius 3
  auto unit = [&](const char* name, double x, bool seeker) {
    BattleUnit* u = Spawn<BattleUnit>(name, [&](BattleUnit& b) { b.seeker = seeker; });
    u->SetPosition(F(x), F(10));
    u->Step();
    return u;
  };
  BattleUnit* twice = unit("twice", 9, true);
  world.RegisterSeeker(twice, 0, SensorKind::Default, F(1), F(1));
  world.RegisterSeeker(twice, 0, SensorKind::Default, F(1), F(1));
  BattleUnit* dead = unit("dead", 10, true);
  world.RegisterSeeker(dead, 0, SensorKind::Default, F(1), F(1));
  dead->ChangeState(4);
  BattleUnit* attacker = unit("attacker", 10, false);
  world.RegisterTarget(attacker, 0, SensorKind::Default, F(1), F(1));

  engine::GameObject* prefab = engine::Resources::Load<engine::GameObject>("Abilities/ability_154");
  auto* strike = prefab->GetComponent<ArtilleryStrikeAbility>();
  strike->StrikeAt(154, 1, F(10), F(10), -1);
  EXPECT_EQ(inside->GetHealth(), F(970));
  EXPECT_EQ(outside->GetHealth(), F(1000));
  EXPECT_EQ(twice->GetHealth(), twice->GetMaxHealth() - F(60));
  EXPECT_EQ(dead->GetHealth(), dead->GetMaxHealth());
  EXPECT_EQ(attacker->GetHealth(), attacker->GetMaxHealth());  // not on the walked lists

  world.messagesEnabled = false;
  strike->StrikeAt(154, 1, F(10), F(10), -1);
  EXPECT_EQ(inside->GetHealth(), F(970));
  world.messagesEnabled = true;
  strike->StrikeAt(154, 9, F(10), F(10), 4);  // no such level: recorded, no damage
  EXPECT_EQ(inside->GetHealth(), F(970));

  const auto records = RecordsOf(CommandCode::Ability154Cast);
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[2], (CommandRecord{records[2][0], 33, 9, F(10).Raw(), F(10).Raw(), 4}));
  log.Reset();
}

TEST_F(ArtilleryStrikeTest, AStrikeHitsTheWallsAroundItsPoint) {
  auto wall = [&](int32_t id, int32_t x) {
    Wall* w = Spawn<Wall>("wall", [](Wall& c) {
      c.SetMaxHealth(F(500));
      c.SetArmourClass(1);  // a kind-2 hit on armour class 1 counts in full
    });
    BattleWorld::Instance().PlaceFootprint(w, id, x, 10, 1, 1);
    BattleWorld::Instance().RegisterRecord(w);
    w->SetPosition(F(x + 0.5), F(10.5));
    w->Step();
    return w;
  };
  Wall* near = wall(100, 11);   // 1 from the point
  Wall* far = wall(101, 15);    // 5 away, radius 3
  ASSERT_EQ(BattleWorld::Instance().GetCategory6Records().size(), 2u);
  engine::GameObject* prefab = engine::Resources::Load<engine::GameObject>("Abilities/ability_154");
  prefab->GetComponent<ArtilleryStrikeAbility>()->StrikeAt(154, 1, F(10.5), F(10.5), -1);
  EXPECT_EQ(near->GetHealth(), F(470));
  EXPECT_EQ(far->GetHealth(), F(500));
}

TEST_F(ArtilleryStrikeTest, InThePreviewModeAStrikeHitsTheAttackers) {
  host().mode = GameMode::UnitScreen;
  BattleWorld& world = BattleWorld::Instance();
  auto attacker = [&](bool flying) {
    BattleUnit* u = Spawn<BattleUnit>("attacker", [&](BattleUnit& b) { b.movementLayer = flying; });
    u->SetPosition(F(10), F(10));
    u->Step();
    world.RegisterTarget(u, 0, SensorKind::Default, F(1), F(1));
    return u;
  };
  BattleUnit* walker = attacker(false);
  BattleUnit* flyer = attacker(true);
  ArmedStructure* defender = Defender(10, 10);
  auto* strike = engine::Resources::Load<engine::GameObject>("Abilities/ability_154")->GetComponent<ArtilleryStrikeAbility>();
  world.messagesEnabled = false;
  strike->StrikeAt(154, 1, F(10), F(10), -1);
  EXPECT_EQ(walker->GetHealth(), walker->GetMaxHealth() - F(30));  // the one list without the world's flag
  EXPECT_EQ(flyer->GetHealth(), flyer->GetMaxHealth());
  world.messagesEnabled = true;
  strike->StrikeAt(154, 1, F(10), F(10), -1);
  EXPECT_EQ(flyer->GetHealth(), flyer->GetMaxHealth() - F(30));
  EXPECT_EQ(defender->GetHealth(), F(1000));
}

TEST_F(ArtilleryStrikeTest, TheReplayOfAStrikeRecordAppliesItWithoutRecording) {
  ArmedStructure* defender = Defender(10, 10);
  BattleCommandLog& log = BattleCommandLog::Instance();
  log.State = CommandLogState::Replaying;
  const CommandRecord record{12, 33, 1, F(10.5).Raw(), F(10).Raw(), -1};
  const CommandRecord malformed[] = {
      {12, 33, 1, F(10.5).Raw(), F(10).Raw()},                    // too short
      {12, 32, 1, F(10.5).Raw(), F(10).Raw(), -1},                // another code
      {12, 33, int64_t{1} << 40, F(10.5).Raw(), F(10).Raw(), -1}, // level past 32 bits
  };
  for (const CommandRecord& bad : malformed) EXPECT_FALSE(ArtilleryStrikeAbility::ReplayRecord(bad));
  EXPECT_EQ(defender->GetHealth(), F(1000));
  // The replay of the command log reaches the strike by the record's code.
  BattleReplay::Instance().Run(record);
  EXPECT_EQ(defender->GetHealth(), F(970));
  EXPECT_FALSE(log.Records.has_value() && !log.Records->empty());
  EXPECT_TRUE(AbilityRegistry::Instance().GetActive().empty());  // nothing aims in a replay
  log.Reset();
}

// A real shell: fired from the caster, it lands on its point after its
// flight and the strike comes with the landing.
class ArtilleryShellTest : public ProjectileTest {};

TEST_F(ArtilleryShellTest, ALandedShellStrikesItsPointAndTheLastOneEndsTheStrike) {
  RegisterProjectile(ProjectileFactory::kCameraStrikePrefabName);
  auto entry = CombatDataEntry::Create(CombatDataKind::Kind2, ArtilleryStrikeAbility::kTypeId);
  entry->SetSingleLevel(1, 1, F(30), F(2), F(0), F(3), F(0));
  CombatDataRegistry::Instance().GetEntries()[ArtilleryStrikeAbility::kTypeId] = entry;
  MakeMap(40, 40);
  auto* defender = Spawn<ArmedStructure>("defender", [](ArmedStructure& a) { a.SetMaxHealth(F(1000)); });
  defender->SetPosition(F(12), F(14));
  defender->Step();
  defender->StartAttacking();
  BattleUnit* caster = Spawn<BattleUnit>("caster");

  engine::GameObject* go = engine::GameObject::Create("strike");
  auto* strike = go->AddComponent<ArtilleryStrikeAbility>();
  strike->Init(ArtilleryStrikeAbility::kTypeId, 1, caster);
  AbilityRegistry::Instance().active.emplace_back(strike);
  strike->impactPoints = {{12.0f, 0.0f, 14.0f}};
  strike->impactPointsPerZone = 1;
  const engine::Ref<ArtilleryStrikeAbility> alive(strike);
  const uint64_t before = BattleStep::StateHash();
  strike->PlayPathStepEffect();
  EXPECT_EQ(defender->GetHealth(), F(1000));  // in flight
  // A replay strikes from the records without shells: the shell is no
  // part of the battle's state.
  EXPECT_EQ(BattleStep::StateHash(), before);
  for (int i = 0; i < 200 && alive; ++i) Frame();
  EXPECT_FALSE(alive);
  EXPECT_EQ(defender->GetHealth(), F(970));
}

TEST_F(ArtilleryShellTest, AStrikeWhoseCasterIsGoneEndsWithoutFiring) {
  BattleUnit* caster = Spawn<BattleUnit>("caster");
  engine::GameObject* go = engine::GameObject::Create("strike");
  auto* strike = go->AddComponent<ArtilleryStrikeAbility>();
  strike->Init(ArtilleryStrikeAbility::kTypeId, 1, caster);
  AbilityRegistry::Instance().active.emplace_back(strike);
  strike->impactPoints = {{12.0f, 0.0f, 14.0f}, {13.0f, 0.0f, 14.0f}};
  strike->impactPointsPerZone = 2;
  const engine::Ref<ArtilleryStrikeAbility> alive(strike);
  engine::Object::DestroyImmediate(caster->gameObject());
  // Firing as the battle steps it: each lost shot counts, the second ends
  // the strike inside its own step.
  strike->state = ArtilleryStrikeAbility::Phase::Firing;
  for (int i = 0; i < 40 && alive; ++i) {
    Frame();
    AbilityRegistry::Instance().Update();
  }
  EXPECT_FALSE(alive);
  EXPECT_TRUE(AbilityRegistry::Instance().GetActive().empty());
}

}  // namespace
}  // namespace game
