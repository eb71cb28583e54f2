// The marked strike through the registry: which touches become marks, the
// mark effects and strikes on the battle clock, the lists a strike walks
// and the replay of its records.
#include "game/battle/abilities/MarkedStrikeAbility.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "engine/assets/Resources.h"
#include "game/battle/abilities/AbilityTestSupport_test.h"
#include "game/battle/core/BattleRandom.h"
#include "game/battle/core/BattleReplay.h"
#include "game/battle/core/BattleStep.h"
#include "game/battle/units/Wall.h"
#include "game/data/GameDataRegistry.h"

namespace game {
namespace {

constexpr float kStepSeconds = 1.0f / 64.0f;  // raw 32, exact

// Each test begins with a level row for the strike and a touch already down at (5, 5), so the
// ability is cast while the player is touching.
class MarkedStrikeTest : public SelfRunningAbilityTest {
 protected:
  void SetUp() override {
    SelfRunningAbilityTest::SetUp();
    // Damage 30 within 3.
    Row(MarkedStrikeAbility::kTypeId, [](CombatDataLevel& l) {
      l.Amount = F(30);
      l.DamageRadius = F(3);
    });
    Aim({5.0f, 0.0f, 5.0f});
  }
  // The touch stays down at this point until the next call moves it; ticks in between see the same
  // touch.
  void Aim(const engine::Vector3& point) {
    host().aim.present = true;
    host().aim.start = point;
  }
  MarkedStrikeAbility* Start(CombatEntity* caster = nullptr) {
    return Cast<MarkedStrikeAbility>(MarkedStrikeAbility::kTypeId, caster, FixedVector{});
  }
  // A defending structure (the category-2 list) at a ground point.
  ArmedStructure* Defender(double x, double y) {
    // Health far above the 30 of one strike keeps the structure alive, so its loss can be read off
    // exactly.
    auto* s = Spawn<ArmedStructure>("defender", [](ArmedStructure& a) { a.SetMaxHealth(F(1000)); });
    s->SetPosition(F(x), F(y));
    s->Step();
    s->StartAttacking();
    return s;
  }
  // The component of the loaded prefab, not of a cast ability: a strike can be applied on it
  // without going through the phases, as the replay does.
  MarkedStrikeAbility* Prefab() const {
    return engine::Resources::Load<engine::GameObject>("Abilities/ability_127")->GetComponent<MarkedStrikeAbility>();
  }
};

TEST_F(MarkedStrikeTest, OnlyFreshTouchesAwayFromTheMarksAndTheAxesBecomeMarks) {
  MarkedStrikeAbility* strike = Start();
  ASSERT_NE(strike, nullptr);
  // The touch seen while arming is remembered and never becomes a mark.
  Wait(40);
  // The arming delay is over by now, and the touch from SetUp has been down since the cast without
  // leaving a mark.
  EXPECT_TRUE(strike->armed);
  EXPECT_TRUE(strike->marks.empty());
  // The rows are one run, not separate cases: each touch meets the marks left by the rows above,
  // and marksAfter is the running total. The third touch is 3 along x and 4 along z from the first
  // mark, hence 5.0 away, which the strict comparison in AcceptsMark lets through. The two touches
  // on the axes are about 19 or more from both marks, so spacing is not what refuses them.
  struct Case {
    engine::Vector3 touch;
    size_t marksAfter;
  } cases[] = {
      {{12.0f, 0.0f, 14.0f}, 1},
      {{16.99f, 0.0f, 14.0f}, 1},  // 4.99 from the first mark
      {{15.0f, 0.0f, 18.0f}, 2},   // exactly 5.0 from it
      {{0.0f, 0.0f, 30.0f}, 2},    // x of 0
      {{30.0f, 0.0f, 0.0f}, 2},    // z of 0
      {{30.0f, 0.0f, 30.0f}, 3},
  };
  for (const Case& c : cases) {
    Aim(c.touch);
    Tick();
    EXPECT_EQ(strike->marks.size(), c.marksAfter) << c.touch.x << ", " << c.touch.z;
  }
  EXPECT_EQ(strike->markers.size(), 3u);
  // Placing the last mark does not itself leave the phase; that takes one more step.
  EXPECT_EQ(strike->state, MarkedStrikeAbility::Phase::Marking);
  Tick();  // the step after the third mark
  EXPECT_EQ(strike->state, MarkedStrikeAbility::Phase::Pause);
}

TEST_F(MarkedStrikeTest, ThreeMarkEffectsThenThreeStrikesInMarkOrderOnTheBattleClock) {
  // The first two stand exactly under the first two marks, 8 apart, so with a radius of 3 no
  // strike reaches both. The last is about 7.1 from the third mark at (30, 30) and must stay
  // unhurt.
  ArmedStructure* first = Defender(12, 14);
  ArmedStructure* second = Defender(20, 14);
  ArmedStructure* away = Defender(35, 35);
  MarkedStrikeAbility* strike = Start();
  ASSERT_NE(strike, nullptr);
  Wait(40);
  for (const engine::Vector3& p : {engine::Vector3{12, 0, 14}, engine::Vector3{20, 0, 14}, engine::Vector3{30, 0, 30}}) {
    Aim(p);
    Tick();
  }
  EXPECT_TRUE(host().cameraEases.empty()) << "the battle camera waits while the marks are placed";
  // Battle time of each strike, and of the start record.
  std::vector<Fixed> strikeTimes;
  Fixed startTime;
  // The ability destroys itself during the loop; the Ref then turns false, where the plain pointer
  // would dangle.
  const engine::Ref<MarkedStrikeAbility> alive(strike);
  // The limit makes an ability that fails to end show up as a failed check below and not as a test
  // that hangs. Counting records before and after each tick tells on which step a strike or the
  // start came.
  for (int i = 0; i < 1000 && alive; ++i) {
    const size_t strikes = RecordsWithCode(CommandCode::MarkedStrike).size();
    const size_t starts = RecordsWithCode(CommandCode::MarkedStrikeStart).size();
    Tick();
    if (RecordsWithCode(CommandCode::MarkedStrike).size() > strikes) strikeTimes.push_back(BattleClock::GetTime());
    if (RecordsWithCode(CommandCode::MarkedStrikeStart).size() > starts) startTime = BattleClock::GetTime();
  }
  EXPECT_FALSE(alive) << "the third strike ends it";
  EXPECT_TRUE(AbilityRegistry::Instance().GetActive().empty());

  const auto effects = RecordsWithCode(CommandCode::MarkEffect);
  ASSERT_EQ(effects.size(), 3u);
  for (int64_t k = 0; k < 3; ++k) EXPECT_EQ(effects[static_cast<size_t>(k)][2], k);
  ASSERT_EQ(strikeTimes.size(), 3u);
  // The first strike on the first step after the start; each further one
  // on the first step once more than 0.7 s has run since the one before.
  EXPECT_EQ((strikeTimes[0] - startTime).Raw(), 32);
  for (size_t k = 1; k < 3; ++k) {
    // Worked through: 45 steps of 32 bring the timer to 1440, past 1433, and the strike falls on
    // the 46th step, a gap of 1472. The upper bound allows two steps over the interval, 1497.
    const int64_t gap = (strikeTimes[k] - strikeTimes[k - 1]).Raw();
    EXPECT_GT(gap, MarkedStrikeAbility::kStrikeInterval.Raw());
    EXPECT_LE(gap, MarkedStrikeAbility::kStrikeInterval.Raw() + 2 * 32);
  }
  const auto strikes = RecordsWithCode(CommandCode::MarkedStrike);
  const FixedVector firstMark = FixedVector::FromFloats(12, 14);
  // The first field is copied from the record itself, so it is not checked here. The rest are the
  // command code, the level, the raw ground point and the variant, -1 as there is no caster.
  EXPECT_EQ(strikes[0], (CommandRecord{strikes[0][0], 20, 1, firstMark.x.Raw(), firstMark.y.Raw(), -1}));
  EXPECT_EQ(first->GetHealth(), F(970));
  EXPECT_EQ(second->GetHealth(), F(970));
  EXPECT_EQ(away->GetHealth(), F(1000));
  // From the view's return on, the battle camera rises to its height on
  // frame time until the strike ends.
  ASSERT_FALSE(host().cameraEases.empty());
  EXPECT_EQ(host().cameraEases.front(), std::make_pair(70.0f, kStep));
  EXPECT_GT(host().cameraEases.back().second, 1.0f);
}

// All six entities stand on the strike's centre or within one unit of it, so a miss can only come
// from the lists walked, not from the distance.
TEST_F(MarkedStrikeTest, AStrikeWalksTheSideTargetsInThePreviewModeAndTheOtherListsElsewhere) {
  BattleWorld& world = BattleWorld::Instance();
  auto unit = [](const char* name, int32_t layer, bool seeker) { return RegisteredUnit(name, layer, seeker, 10, 10); };
  Wall* wall = Spawn<Wall>("wall", [](Wall& w) {
    w.SetMaxHealth(F(500));
    w.SetArmourClass(1);
  });
  world.PlaceFootprint(wall, 100, 10, 10, 1, 1);
  world.RegisterRecord(wall);
  wall->SetPosition(F(10.5), F(10.5));
  wall->Step();
  // Each entity is hit in exactly one of the two modes, so a strike that walked both sets of lists
  // at once would fail too.
  const std::map<CombatEntity*, std::pair<bool, bool>> hitIn = {
      // entity: hit outside the preview mode, hit in it
      {Defender(10, 10), {true, false}},
      {wall, {true, false}},
      {unit("ground seeker", 0, true), {true, false}},
      {unit("air seeker", 1, true), {true, false}},
      {unit("ground target", 0, false), {false, true}},
      {unit("air target", 1, false), {false, true}},
  };
  for (const bool preview : {false, true}) {
    host().mode = preview ? GameMode::UnitScreen : GameMode::None;
    // Health is read afresh for each mode, because the losses of the first pass remain. Only
    // whether it fell is compared, not by how much.
    std::map<CombatEntity*, Fixed> before;
    for (const auto& [e, hit] : hitIn) before[e] = e->GetHealth();
    Prefab()->ApplyStrike(MarkedStrikeAbility::kTypeId, 1, F(10), F(10), -1);
    for (const auto& [e, hit] : hitIn) {
      const bool expected = preview ? hit.second : hit.first;
      EXPECT_EQ(e->GetHealth() < before[e], expected) << e->gameObject()->name() << (preview ? " in" : " outside")
                                                      << " the preview mode";
    }
  }
}

TEST_F(MarkedStrikeTest, WithoutACasterTheVariantIsMinusOneAndTheSecondPairOfEffectsShows) {
  MarkedStrikeAbility* strike = Start();
  ASSERT_NE(strike, nullptr);
  EXPECT_EQ(strike->CasterVariant(), -1);
  // This call must come first: it sets both effects, and the later one for the default variant
  // replaces only the first, which is how the second is seen to be kept. The null camera leaves
  // out the shake.
  strike->ShowStrikeEffect(nullptr, strike->CasterVariant(), {1, 1, 1});
  EXPECT_EQ(strike->firstStrikeEffect, MarkedStrikeAbility::kStrikeEffects[0]);
  EXPECT_EQ(strike->secondStrikeEffect, MarkedStrikeAbility::kStrikeEffects[1]);
  const int32_t standard = GameDataRegistry::Instance().GetCommanderDefaultVariant(
      MarkedStrikeAbility::kDefaultEffectCommander);
  strike->ShowStrikeEffect(nullptr, standard, {1, 1, 1});
  EXPECT_EQ(strike->firstStrikeEffect, MarkedStrikeAbility::kDefaultVariantStrikeEffect);
  EXPECT_EQ(strike->secondStrikeEffect, MarkedStrikeAbility::kStrikeEffects[1]) << "kept";
}

// Played live and then from its records alone: the same state on every
// tick, without an ability object.
TEST_F(MarkedStrikeTest, ReplayedFromItsRecordsTheStrikesGiveTheSameStateOnEveryTick) {
  BattleCommandLog& log = BattleCommandLog::Instance();
  // Plays one battle of 400 ticks and returns the state hash after each tick with the records
  // made, grouped by tick. Given null it casts the ability; given records it casts nothing and
  // runs them on the ticks they came from. The waits after the last mark add up to about 170
  // steps, so 400 ticks cover the whole strike.
  const auto play = [&](const std::map<int, std::vector<CommandRecord>>* replayed) {
    // Both runs need the same seed, or their random draws could differ and the hashes with them.
    BattleRandom::Seed(5);
    std::vector<engine::Ref<CombatEntity>> made;
    for (int i = 0; i < 3; ++i) {
      // At x = 10, 16 and 22, one under each mark aimed at below. The 6 between them is more than
      // the spacing of 5, so every mark is accepted, and more than the radius of 3, so each is
      // struck once.
      ArmedStructure* s = Defender(10 + 6 * i, 10);
      s->SetId(i + 1);
      made.emplace_back(s);
    }
    std::map<int, std::vector<CommandRecord>> byTick;
    std::vector<uint64_t> hashes;
    if (replayed == nullptr) Start();
    for (int i = 0; i < 400; ++i) {
      // By tick 30 the clock has run raw 960, past the arming delay of 614, and each of the three
      // ticks brings a fresh touch.
      if (replayed == nullptr && i >= 30 && i < 33) Aim({10.0f + 6.0f * static_cast<float>(i - 30), 0.0f, 10.0f});
      const size_t before = log.Records ? log.Records->size() : 0;
      Tick();
      if (replayed != nullptr) {
        // The live strike happened inside this tick, so its record is run after the tick but
        // before the hash; run any later, the hash of this tick would differ.
        if (auto it = replayed->find(i); it != replayed->end()) {
          for (const CommandRecord& r : it->second) BattleReplay::Instance().Run(r);
        }
        EXPECT_TRUE(AbilityRegistry::Instance().GetActive().empty());
      } else {
        // Takes only what this tick added: the records from the earlier count onward.
        for (size_t k = before; log.Records && k < log.Records->size(); ++k) byTick[i].push_back((*log.Records)[k]);
      }
      hashes.push_back(BattleStep::StateHash());
    }
    // The second run must start from an empty battlefield, so the ability registry and the
    // structures of this run are cleared away.
    AbilityRegistry::Instance().Reset();
    for (const auto& e : made) {
      if (CombatEntity* c = e.Get()) engine::Object::DestroyImmediate(c->gameObject());
    }
    return std::make_pair(hashes, byTick);
  };
  const auto [recorded, records] = play(nullptr);
  // Without this count, two battles in which nothing was struck would also compare as equal.
  size_t strikes = 0;
  for (const auto& [tick, list] : records) {
    for (const CommandRecord& r : list) strikes += r[1] == static_cast<int64_t>(CommandCode::MarkedStrike) ? 1 : 0;
  }
  ASSERT_EQ(strikes, 3u);
  log.Reset();  // nothing is recorded while the records are applied
  const auto [replayed, none] = play(&records);
  EXPECT_TRUE(none.empty());
  ASSERT_EQ(replayed.size(), recorded.size());
  for (size_t i = 0; i < recorded.size(); ++i) ASSERT_EQ(replayed[i], recorded[i]) << "tick " << i;
  EXPECT_NE(recorded.front(), recorded.back()) << "the strikes changed the battle";
  log.Reset();
}

}  // namespace
}  // namespace game
