// The tap strike through the registry: the one mark, the fire and the strike
// on the battle clock, what each list's entities take, and the replay of
// its records.
#include "game/battle/abilities/TapStrikeAbility.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/object/Transform.h"
#include "game/battle/abilities/AbilityTestSupport_test.h"
#include "game/battle/core/BattleRandom.h"
#include "game/battle/core/BattleReplay.h"
#include "game/battle/core/BattleStep.h"
#include "game/battle/core/BuffKey.h"
#include "game/battle/units/BuiltInBundle_test.h"
#include "game/battle/units/MapStructure.h"
#include "game/battle/units/Wall.h"
#include "game/data/AssetBundleManager.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/PrefabSpawner.h"
#include "game/data/ResourceNames.h"
#include "game/data/TablePacker.h"

namespace game {
namespace {

// Gives each test a strike row with easy numbers and a touch that is already present before the
// ability starts. Tests either run the phases through Start and Tick, or call ApplyStrike on the
// prefab to check its effects alone.
class TapStrikeTest : public SelfRunningAbilityTest {
 protected:
  void SetUp() override {
    SelfRunningAbilityTest::SetUp();
    StrikeRow();
    // This early touch at (5, 5) lets a test show that a touch older than the arming is not taken
    // as the mark.
    Aim({5.0f, 0.0f, 5.0f});
  }
  // Damage 30 within 3; the stun and the mark last 2 s.
  void StrikeRow() {
    Row(TapStrikeAbility::kTypeId, [](CombatDataLevel& l) {
      l.Amount = F(30);
      l.Radius = F(3);
      l.DamageRadius = F(3);
      l.Duration = F(2);
    });
  }
  // World x and z are the ground axes: {12, 0, 14} becomes the ground point (12, 14).
  void Aim(const engine::Vector3& point) {
    host().aim.present = true;
    host().aim.start = point;
  }
  // The cast point stays zero because the strike lands on the aimed mark, not on the point given
  // to the cast.
  TapStrikeAbility* Start() { return Cast<TapStrikeAbility>(TapStrikeAbility::kTypeId, nullptr, FixedVector{}); }
  ArmedStructure* Defender(double x, double y, const char* name = "defender") {
    // Health of 1000 lets a defender survive the 30 damage, so its status can still be checked
    // after the hit.
    auto* s = Spawn<ArmedStructure>(name, [](ArmedStructure& a) { a.SetMaxHealth(F(1000)); });
    s->SetPosition(F(x), F(y));
    s->Step();
    s->StartAttacking();
    return s;
  }
  // Returns the component of the loaded prefab itself, which is also what ReplayRecord strikes
  // through.
  TapStrikeAbility* Prefab() const {
    return engine::Resources::Load<engine::GameObject>("Abilities/ability_148")->GetComponent<TapStrikeAbility>();
  }
  // Looks for the effect by name among the direct children, so it must be attached right under the
  // entity.
  static bool Marked(const CombatEntity& e) {
    const engine::Transform* t = e.transform();
    for (int i = 0; i < t->childCount(); ++i) {
      if (t->GetChild(i)->gameObject()->name() == TapStrikeAbility::kMarkedEffect) return true;
    }
    return false;
  }
  static bool Stunned(const CombatEntity& e) { return e.GetBuff(kBuffStun) != nullptr; }
};

TEST_F(TapStrikeTest, AFreshTouchBecomesTheMarkAndOneStrikeLandsASecondAfterItsStart) {
  ArmedStructure* target = Defender(12, 14);
  TapStrikeAbility* strike = Start();
  ASSERT_NE(strike, nullptr);
  EXPECT_EQ(host().aimsCleared, 1);
  // The touch seen while arming is remembered and never becomes the mark.
  Wait(30);
  EXPECT_TRUE(strike->armed);
  EXPECT_TRUE(strike->marks.empty());
  // Moving the start point is what makes this a new touch; the next tick takes it as the mark.
  Aim({12.0f, 0.0f, 14.0f});
  Tick();
  ASSERT_EQ(strike->marks.size(), 1u);
  EXPECT_EQ(strike->state, TapStrikeAbility::Phase::Marking);
  Tick();
  EXPECT_EQ(strike->state, TapStrikeAbility::Phase::Pause) << "on the step after the mark";
  EXPECT_TRUE(host().cameraEases.empty()) << "the battle camera waits while the mark is placed";

  Fixed startTime;
  Fixed strikeTime;
  // The raw pointer dangles once the ability removes itself, so the loop and the later checks ask
  // this reference instead.
  const engine::Ref<TapStrikeAbility> alive(strike);
  // The bound stops the loop if the strike never ends, and the check after it then fails.
  for (int i = 0; i < 1000 && alive; ++i) {
    // Counted before the tick, so a higher count afterwards means that this very tick wrote the
    // start record.
    const size_t starts = RecordsWithCode(CommandCode::TapStrikeStart).size();
    Tick();
    if (RecordsWithCode(CommandCode::TapStrikeStart).size() > starts) startTime = BattleClock::GetTime();
    if (!alive) strikeTime = BattleClock::GetTime();
  }
  EXPECT_FALSE(alive) << "the strike ends it";
  EXPECT_TRUE(AbilityRegistry::Instance().GetActive().empty());
  EXPECT_EQ(RecordsWithCode(CommandCode::TapStrikeFire).size(), 1u);
  const auto strikes = RecordsWithCode(CommandCode::TapStrike);
  ASSERT_EQ(strikes.size(), 1u);
  const FixedVector mark = FixedVector::FromFloats(12, 14);
  // Field 0 is compared with itself, so it is left unchecked; the other fields are code, level,
  // raw mark and the variant -1.
  EXPECT_EQ(strikes[0], (CommandRecord{strikes[0][0], 28, 1, mark.x.Raw(), mark.y.Raw(), -1}));
  // The first step once more than 1.0 s of battle time has run.
  EXPECT_GT((strikeTime - startTime).Raw(), TapStrikeAbility::kStrikeDelay.Raw());
  // The upper bound allows 64 raw units of step rounding: 2048 + 64 = 2112.
  EXPECT_LE((strikeTime - startTime).Raw(), TapStrikeAbility::kStrikeDelay.Raw() + 2 * 32);
  // 1000 less the row's 30.
  EXPECT_EQ(target->GetHealth(), F(970));
  EXPECT_TRUE(Stunned(*target));
  // From the view's return on, the battle camera rises to its height on
  // frame time until the strike ends.
  ASSERT_FALSE(host().cameraEases.empty());
  EXPECT_EQ(host().cameraEases.front(), std::make_pair(70.0f, kStep));
  EXPECT_GT(host().cameraEases.back().second, 1.0f);
}

TEST_F(TapStrikeTest, EachListsEntitiesTakeTheirShareOfStunMarkAndHit) {
  BattleWorld& world = BattleWorld::Instance();
  // Troop 5 walks, troop 6 flies: on the side-2 list the walking kind is spared.
  const auto troop = [](int32_t id, const char* typeFlag) {
    // Columns not set below stay "0"; column 0 is the id and column 15 the type flag that
    // SparedOnSide2 reads.
    std::vector<std::string> row(35, "0");
    row[0] = std::to_string(id);
    row[15] = typeFlag;
    row[34] = "-";
    return row;
  };
  testing::WriteBuiltInBundle(
      0, TablePacker::BuildDataBundle(
             {TablePacker::Pack(std::string(ResourceNames::kTroopTable), {troop(5, "1"), troop(6, "2")})}, 1));
  GameDataRegistry::ResetRegistry();  // which drops the combat rows too
  // The reset dropped the row written by SetUp, and without it ApplyStrike would find no level
  // entry and hit nothing.
  StrikeRow();
  auto seeker = [&](const char* name, int32_t layer, bool commander, int32_t troopType = 0) -> CombatEntity* {
    auto setUp = [&](BattleUnit& b) {
      b.movementLayer = layer;
      b.SetMaxHealth(F(100));
      // Type 0 leaves the troop type unset, which gives the case of a unit without a troop row.
      if (troopType != 0) b.SetTroopType(TroopTypeOf(troopType));
    };
    BattleUnit* u = commander ? static_cast<BattleUnit*>(Spawn<CommanderUnit>(name, setUp)) : Spawn<BattleUnit>(name, setUp);
    u->SetPosition(F(10), F(10));
    u->Step();
    world.RegisterSeeker(u, 0, SensorKind::Default, F(1), F(1));
    return u;
  };
  Wall* wall = Spawn<Wall>("wall", [](Wall& w) {
    w.SetMaxHealth(F(500));
    w.SetArmourClass(1);
  });
  world.PlaceFootprint(wall, 100, 10, 10, 1, 1);
  world.RegisterRecord(wall);
  // The wall's centre is about 0.71 from the strike point (10, 10), well within the radius of 3.
  wall->SetPosition(F(10.5), F(10.5));
  wall->Step();
  auto* building = Spawn<MapStructure>("building", [](MapStructure& b) { b.SetMaxHealth(F(100)); });
  building->SetPosition(F(10), F(10));
  building->Step();
  world.RegisterRecord(building);
  struct Share {
    bool stun, mark;
  };
  // Building the table also spawns the defenders and units, so all targets stand in the world
  // before the strike below. Each row gives the expected stun first, then the mark.
  const std::vector<std::pair<CombatEntity*, Share>> table = {
      {Defender(10, 10), {true, true}},
      {Defender(10, 10, "gate_nostun"), {false, true}},
      {wall, {false, false}},
      {building, {false, false}},
      {seeker("ground unit", 0, false), {true, true}},  // no troop row says it walks
      {seeker("walking troop", 0, false, 5), {false, true}},
      {seeker("flying troop", 0, false, 6), {true, true}},
      {seeker("ground commander", 0, true), {false, true}},
      {seeker("air unit", 1, false), {true, true}},
  };
  // Called directly, without marks or timers, so the table tests the share of each list and
  // nothing about the phases.
  Prefab()->ApplyStrike(TapStrikeAbility::kTypeId, 1, F(10), F(10), -1);
  for (const auto& [e, share] : table) {
    const std::string& name = e->gameObject()->name();
    // Just a loss is asked for, since the maximum health differs from 100 to 1000 between rows.
    EXPECT_LT(e->GetHealth(), e->GetMaxHealth()) << name << " is hit";
    EXPECT_EQ(Stunned(*e), share.stun) << name;
    EXPECT_EQ(Marked(*e), share.mark) << name;
  }
}

TEST_F(TapStrikeTest, InThePreviewModeOnlyTheSideTargetsAreStruck) {
  // Sends ApplyStrike into its first branch, where the side-2 and side-3 targets get stun, mark
  // and hit alike.
  host().mode = GameMode::UnitScreen;
  BattleUnit* ground = Target(10, 10);
  BattleUnit* air = Target(10, 10, 1);
  ArmedStructure* defender = Defender(10, 10);
  Prefab()->ApplyStrike(TapStrikeAbility::kTypeId, 1, F(10), F(10), -1);
  for (BattleUnit* u : {ground, air}) {
    EXPECT_EQ(u->GetHealth(), F(70));
    EXPECT_TRUE(Stunned(*u));
    EXPECT_TRUE(Marked(*u));
  }
  // The defender stands on the strike point and still keeps its full health, because its list is
  // not walked in this mode.
  EXPECT_EQ(defender->GetHealth(), F(1000));
}

// Played live and then from its records alone: the same state on every
// tick; the fire record spawns the fire effect.
TEST_F(TapStrikeTest, ReplayedFromItsRecordsTheStrikeGivesTheSameStateOnEveryTick) {
  BattleCommandLog& log = BattleCommandLog::Instance();
  // Plays 200 ticks and returns a state hash per tick with the records each tick wrote. Null plays
  // live with a real ability; a map plays its records with no ability at all.
  const auto play = [&](const std::map<int, std::vector<CommandRecord>>* replayed) {
    // Both runs need the same seed, or random draws could make the hashes differ for reasons
    // unrelated to the strike.
    BattleRandom::Seed(5);
    std::vector<engine::Ref<CombatEntity>> made;
    for (int i = 0; i < 3; ++i) {
      ArmedStructure* s = Defender(10 + i, 10);
      // Fixed ids 1 to 3 give the structures of both runs the same identity.
      s->SetId(i + 1);
      made.emplace_back(s);
    }
    std::map<int, std::vector<CommandRecord>> byTick;
    std::vector<uint64_t> hashes;
    if (replayed == nullptr) Start();
    for (int i = 0; i < 200; ++i) {
      // The touch moves at tick 20. The defenders at x 10, 11 and 12 are then at most 1 from the
      // mark, so all three are in range.
      if (replayed == nullptr && i == 20) Aim({11.0f, 0.0f, 10.0f});
      const size_t before = log.Records ? log.Records->size() : 0;
      Tick();
      if (replayed != nullptr) {
        if (auto it = replayed->find(i); it != replayed->end()) {
          // Records run after the tick in which they were written and before its hash, so their
          // effects count for the same tick as in the live run.
          for (const CommandRecord& r : it->second) BattleReplay::Instance().Run(r);
        }
        EXPECT_TRUE(AbilityRegistry::Instance().GetActive().empty());
      } else {
        // Keeps what this tick added, from the old size to the end, filed under the tick number.
        for (size_t k = before; log.Records && k < log.Records->size(); ++k) byTick[i].push_back((*log.Records)[k]);
      }
      uint64_t h = BattleStep::StateHash();
      for (const auto& e : made) {
        // Folds the stun into the hash as 0 or 1, so a missing or early stun shows up as a
        // difference on that tick.
        if (const CombatEntity* c = e.Get()) h = h * 31 + (Stunned(*c) ? 1 : 0);
      }
      hashes.push_back(h);
    }
    AbilityRegistry::Instance().Reset();
    for (const auto& e : made) {
      // The second run spawns its own three defenders, so these must be gone or they would be
      // struck and hashed too.
      if (CombatEntity* c = e.Get()) engine::Object::DestroyImmediate(c->gameObject());
    }
    return std::make_pair(hashes, byTick);
  };
  const auto [recorded, records] = play(nullptr);
  log.Reset();  // nothing is recorded while the records are applied
  size_t fires = 0;
  for (const auto& [tick, list] : records) {
    for (const CommandRecord& r : list) fires += r[1] == static_cast<int64_t>(CommandCode::TapStrikeFire) ? 1 : 0;
  }
  ASSERT_EQ(fires, 1u);
  // The fire effect as the effect bundle holds it.
  int fireEffects = 0;
  // Registered after the live run, so the counter shows what the replay spawned. The bundle below
  // links the effect's name to this factory.
  engine::Prefabs::Register("test/fire", [&fireEffects](engine::Transform* parent) {
    ++fireEffects;
    return engine::GameObject::Create("fire", parent);
  });
  engine::AssetBundleWriter writer;
  writer.AddPrefab(TapStrikeAbility::kFireEffect, "test/fire");
  writer.AddTextAsset("1|effects", "");
  writer.SetMainAsset("1|effects");
  testing::WriteBuiltInBundle(PrefabSpawner::kEffectBundle, writer.ToBytes());
  const auto [replayed, none] = play(&records);
  EXPECT_TRUE(none.empty());
  EXPECT_GT(fireEffects, 0) << "the fire record spawns its effect";
  ASSERT_EQ(replayed.size(), recorded.size());
  // Stops at the first tick that differs, which is where the replay left the live run.
  for (size_t i = 0; i < recorded.size(); ++i) ASSERT_EQ(replayed[i], recorded[i]) << "tick " << i;
  // Without this, two runs in which nothing happened would also pass the comparison.
  EXPECT_NE(recorded.front(), recorded.back()) << "the strike changed the battle";
}

}  // namespace
}  // namespace game
