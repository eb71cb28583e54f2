// The airdrop: its flight time, where it drops, when the crates land on
// the battle clock and the units they bring.
#include "game/battle/abilities/AirdropAbility.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/battle/abilities/SkillAbilityTest_test.h"
#include "game/battle/units/BuiltInBundle_test.h"
#include "game/battle/units/MapPrefabs_test.h"
#include "game/battle/units/MapStructure.h"
#include "game/data/PrefabSpawner.h"

namespace game {
namespace {

// Casts airdrops in a prepared battle and checks the flight time, the drop points, the landing
// steps, and the units and riders that come of them. SetUp registers the drop unit's prefab, Level
// writes the ability's row, Building puts an entry on the world's list, and Drop casts. Level, and
// a Building where drops are expected, must come before Drop, because the tests find flightTime
// and dropPoints settled as soon as it returns. The steps after that carry the flight, the fall
// and the landings.
class AirdropAbilityTest : public SkillAbilityTest {
 protected:
  void SetUp() override {
    SkillAbilityTest::SetUp();
    // Riders and landed units both come from this prefab, and without it SeatRider returns null.
    // The name "dropped" is what the landing test later searches for.
    engine::Prefabs::Register(std::string(AirdropAbility::kUnitFolder) + AirdropAbility::kDropUnitPrefab,
                              [](engine::Transform* parent) {
                                engine::GameObject* go = engine::GameObject::Create("dropped", parent);
                                go->AddComponent<BattleUnit>();
                                return go;
                              });
  }
  // Amount carries the troop id and IntParam4 the most drops allowed; the default id 7 is the row
  // the landing test expects the units to be set up from.
  static void Level(int32_t maxCount, float troopId = 7.0f) {
    Row(AirdropAbility::kTypeId, [=](CombatDataLevel& l) {
      l.Amount = F(troopId);
      l.IntParam4 = maxCount;
    });
  }
  // A building of footprint width `size` centred at (x, y) on the world's
  // building list.
  void Building(float x, float y, uint8_t size) {
    auto* b = Spawn<MapStructure>("building");
    b->SetPosition(F(x), F(y));
    b->SetFootprint(size, size);
    records_.push_back(BattleWorld::Instance().RegisterRecord(b));
  }
  // Cast with its caster at (x, y); the carrier starts at (0, -15).
  AirdropAbility* Drop(float x, float y) {
    // The map's y is the world's z, so a caster at (20, -15) gives a path of 20 straight along x,
    // with every drop at z -15.
    return Cast<AirdropAbility>(AirdropAbility::kTypeId, Caster(x, y));
  }
  static std::vector<float> Xs(const AirdropAbility& a) {
    std::vector<float> xs;
    for (const engine::Vector3& p : a.dropPoints) xs.push_back(p.x);
    return xs;
  }

  std::vector<std::shared_ptr<EntityRecord>> records_;
};

TEST_F(AirdropAbilityTest, TheFlightTimeFollowsThePathLengthAndAShortPathKeepsItsOwn) {
  Level(10);
  struct Case {
    float y;  // the path runs from (0, -15) to (0, y)
    float seconds;
  };
  // The path length is y + 15: 11.9 is too short and leaves the default of 10 s, while 12 already
  // gives 0.5 s. The others are lengths of 24, 36, 48, 72 and 90.
  for (const Case c : {Case{-3.1f, 10.0f}, Case{-3.0f, 0.5f}, Case{9.0f, 0.8f}, Case{21.0f, 1.2f},
                       Case{33.0f, 1.4f}, Case{57.0f, 1.7f}, Case{75.0f, 2.0f}}) {
    SCOPED_TRACE(c.y);
    AirdropAbility* drop = Drop(0, c.y);
    ASSERT_NE(drop, nullptr);
    EXPECT_FLOAT_EQ(drop->flightTime, c.seconds);
    AbilityRegistry::Instance().Reset();
  }
}

TEST_F(AirdropAbilityTest, DropsStartNearTheCasterStayOffBuildingsAndStopAtTheLimits) {
  // It covers 99 to 101 on both axes, beyond the sampling limit of 55, so it blocks no point. It
  // is there because an empty building list yields no drops at all.
  Building(100, 100, 2);
  struct Case {
    const char* name;
    float casterX;
    int32_t maxCount;
    std::vector<float> xs;
  };
  // Samples lie at multiples of 1.5 from x 0. For a caster at 20, 18 is 2 away and 19.5 is 0.5
  // away, so 19.5 comes first; ten points from there end at 33 even though the level allows 20.
  // For a caster at 54, the next sample would be 55.5, past the limit.
  const Case cases[] = {
      {"ten from the first within 1 of the caster", 20, 20, {19.5f, 21, 22.5f, 24, 25.5f, 27, 28.5f, 30, 31.5f, 33}},
      {"the level's maximum", 20, 3, {19.5f, 21, 22.5f}},
      {"sampling stops past 55", 54, 20, {54}},
      {"a maximum of 0", 20, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Level(c.maxCount);
    AirdropAbility* drop = Drop(c.casterX, -15);
    ASSERT_NE(drop, nullptr);
    EXPECT_EQ(Xs(*drop), c.xs);
    for (size_t i = 0; i < drop->dropPoints.size(); ++i) {
      EXPECT_EQ(drop->dropPoints[i].y, static_cast<float>(i));
      EXPECT_EQ(drop->dropPoints[i].z, -15.0f);
    }
    AbilityRegistry::Instance().Reset();
  }
  // A building covering 20 to 22 (its edges included) takes 21 out; the
  // index counts the points kept.
  Building(21, -15, 2);
  Level(3);
  AirdropAbility* drop = Drop(20, -15);
  ASSERT_NE(drop, nullptr);
  // The level's maximum counts kept points, not samples: with 21 rejected, 24 still fills the
  // third place.
  EXPECT_EQ(Xs(*drop), (std::vector<float>{19.5f, 22.5f, 24}));
  EXPECT_EQ(drop->dropPoints[2].y, 2.0f);
}

TEST_F(AirdropAbilityTest, WithoutBuildingsNothingIsDroppedAndTheAbilityEndsAtItsFirstStep) {
  Level(10);
  AirdropAbility* drop = Drop(20, -15);
  ASSERT_NE(drop, nullptr);
  EXPECT_TRUE(drop->dropPoints.empty());
  // With no crate to wait for, the ability does not sit out its 0.5 s flight.
  EXPECT_EQ(StepsUntilEnded(drop, 10), 1);
}

TEST_F(AirdropAbilityTest, CrateILandsOnePointIPlusOneSecondAfterTheCratesAppearAsAUnitOfTheLevelsRow) {
  Building(100, 100, 2);
  Level(3);
  // A path of 20: 0.5 s of flight (32 steps), the crates from then on.
  AirdropAbility* drop = Drop(20, -15);
  ASSERT_NE(drop, nullptr);
  std::vector<int> landedAt;
  // The callback notes the step number once per newly set up unit, so two landings in one step
  // would show as a repeated number. A step is 32 raw: 2252 / 32 is 70.4 and lands on step 71,
  // 2457 / 32 is 76.8 and lands on step 77.
  const int ended = StepsUntilEnded(drop, 400, [&](int i) {
    while (landedAt.size() < skills().setUpIds.size()) landedAt.push_back(i);
    if (i == 63) {
      EXPECT_EQ(skills().viewReturns, 0);
    }
    if (i == 64) {
      EXPECT_EQ(skills().viewReturns, 1) << "the view goes back 0.5 s after the flight";
    }
  });
  // 1.0 s, 1.1 s (raw 2252) and 1.2 s (raw 2457) after step 32.
  EXPECT_EQ(landedAt, (std::vector<int>{32 + 64, 32 + 71, 32 + 77}));
  EXPECT_EQ(ended, 32 + 78) << "the step after the last landing";
  EXPECT_EQ(skills().setUpIds, (std::vector<int32_t>{10200, 10201, 10202}));
  int found = 0;
  for (BattleUnit* unit : engine::GameObject::FindObjectsOfType<BattleUnit>()) {
    // The caster may be among the units found; the prefix test keeps only objects made by the
    // registered prefab, whatever follows the name.
    if (unit->gameObject()->name().rfind("dropped", 0) != 0) continue;
    ++found;
    EXPECT_TRUE(unit->fixedDamage);
    EXPECT_EQ(unit->attackDamage, F(7)) << "set up from troop row 7";
    EXPECT_EQ(unit->spawnType, AirdropAbility::kDropUnitType);
    EXPECT_EQ(unit->GetHealth(), unit->GetMaxHealth());
  }
  EXPECT_EQ(found, 3);

  // A second airdrop takes the next ids.
  AirdropAbility* second = Drop(20, -15);
  ASSERT_NE(second, nullptr);
  StepsUntilEnded(second, 400);
  // setUpIds keeps the first airdrop's entries, so the list shows both runs and that the counter
  // goes on without a gap.
  EXPECT_EQ(skills().setUpIds, (std::vector<int32_t>{10200, 10201, 10202, 10203, 10204, 10205}));
}

TEST_F(AirdropAbilityTest, EachCrateCarriesARiderOutOfTheWorldThatGoesWithItsCrate) {
  engine::Prefabs::Register("test/crate", [](engine::Transform* parent) {
    engine::GameObject* crate = engine::GameObject::Create("crate", parent);
    engine::GameObject::Create(AirdropAbility::kCrateSeatChild, crate->transform());
    return crate;
  });
  // The effect bundle maps the name the ability asks for to the crate prefab registered above,
  // which has the seat child a rider needs.
  testing::WriteBuiltInBundle(PrefabSpawner::kEffectBundle,
                              testing::EffectBundleOf({{"test_crate", "test/crate"}}).ToBytes());
  Building(100, 100, 2);
  Level(2);
  AirdropAbility* drop = Drop(20, -15);
  ASSERT_NE(drop, nullptr);
  // Set after the cast but before the flight ends, since the name is read when the crates appear.
  drop->cratePrefabName = "test_crate";
  // The flight takes 32 steps; the bound of 34 makes a missing spawn fail the next assertion
  // instead of looping forever.
  for (int i = 0; i < 34 && !drop->cratesSpawned; ++i) Tick();
  ASSERT_EQ(drop->crates.size(), 2u);
  // Refs rather than raw pointers, because the riders are destroyed with their crates and are
  // tested again afterwards.
  std::vector<engine::Ref<BattleUnit>> riders;
  for (const engine::Ref<engine::GameObject>& crate : drop->crates) {
    ASSERT_TRUE(crate);
    engine::Transform* seat = crate->transform()->Find(AirdropAbility::kCrateSeatChild);
    ASSERT_NE(seat, nullptr);
    ASSERT_EQ(seat->childCount(), 1) << "one rider in its seat";
    BattleUnit* rider = seat->GetChild(0)->gameObject()->GetComponent<BattleUnit>();
    ASSERT_NE(rider, nullptr);
    EXPECT_EQ(rider->GetTroopType(), AirdropAbility::kDropUnitType);
    EXPECT_TRUE(rider->fixedDamage);
    EXPECT_EQ(rider->GetState(), BattleUnit::kStateUnregistered) << "it only rides";
    EXPECT_EQ(rider->GetPrimarySensor(), nullptr);
    riders.emplace_back(rider);
  }
  EXPECT_TRUE(skills().setUpIds.empty()) << "no rider is set up as a unit of the battle";
  StepsUntilEnded(drop, 400);
  for (const engine::Ref<BattleUnit>& rider : riders) EXPECT_FALSE(rider) << "gone with its crate";
  EXPECT_EQ(skills().setUpIds.size(), 2u) << "a landed crate still brings its unit";
}

TEST_F(AirdropAbilityTest, OneStepPastBothTimesStillDropsTheCrates) {
  Building(100, 100, 2);
  Level(2);
  AirdropAbility* drop = Drop(20, -15);
  ASSERT_NE(drop, nullptr);
  // One tick of 1.5 s passes both the flight's end at 0.5 s and the view's return at 1.0 s, so
  // neither event may depend on a step falling between them.
  LongTick(1.5f);
  EXPECT_EQ(skills().viewReturns, 1);
  ASSERT_TRUE(drop->cratesSpawned);
  EXPECT_GT(StepsUntilEnded(drop, 400), 0);
  EXPECT_EQ(skills().setUpIds.size(), 2u);
}

TEST_F(AirdropAbilityTest, ATroopIdOfZeroBringsNoUnitButTheCrateStillCounts) {
  Building(100, 100, 2);
  Level(2, 0.0f);
  AirdropAbility* drop = Drop(20, -15);
  ASSERT_NE(drop, nullptr);
  EXPECT_GT(StepsUntilEnded(drop, 400), 0);
  EXPECT_TRUE(skills().setUpIds.empty());
  // The counter still stands at its first id: a landing without a unit uses none up.
  EXPECT_EQ(AbilityRegistry::Instance().entityIdCounters[1], 10200);
}

}  // namespace
}  // namespace game
