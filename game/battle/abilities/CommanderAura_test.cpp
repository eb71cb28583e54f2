// A commander's aura: who it reaches, that it buffs a unit once while the
// unit stays, and that it takes the buff back.
#include "game/battle/abilities/CommanderAura.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/object/GameObject.h"
#include "game/battle/core/BattleTestFixture_test.h"
#include "game/battle/core/BattleWorld.h"
#include "game/battle/units/BattleUnit.h"
#include "game/battle/units/CommanderUnit.h"

namespace game {
namespace {

// Unit numbers its units from 1 upwards, so this id stays clear of theirs.
constexpr int32_t kHostId = 50;
// Neither 15 nor 18, so the aura gives it to the commander's own side.
constexpr int32_t kOwnSideKind = 1;

// Counts the buffs handed to it.
class CountingUnit : public BattleUnit {
 public:
  // A second SetBuff with the same object would leave GetBuff unchanged; the count is what shows a
  // repeated hand-out.
  int sets = 0;
  void SetBuff(int32_t key, std::shared_ptr<StatEffect> buff) override {
    ++sets;
    BattleUnit::SetBuff(key, std::move(buff));
  }
};

// Builds an aura with a known description and units of either side around it. Aura must run before
// a test uses commander_, which is null until then.
class CommanderAuraTest : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    MakeMap(40, 40);
  }
  static BattleWorld& world() { return BattleWorld::Instance(); }

  // An attacking commander at (10, 10) whose aura hands out the first
  // description: `kind` within radius 3.0, the radius bonus 0.5.
  CommanderAura* Aura(int32_t kind) {
    commander_ = Spawn<CommanderUnit>("commander");
    commander_->SetId(kHostId);
    commander_->commanderId = 9;
    commander_->SetPosition(F(10), F(10));
    // The commander needs a registration of its own: it puts it in the lists the aura walks, and
    // Visit compares against it to leave the commander out.
    commander_->primarySensor = world().RegisterTarget(commander_, 0, SensorKind::Default, F(3), Fixed::Zero);
    auto* aura = commander_->gameObject()->AddComponent<CommanderAura>();
    auto entry = std::make_shared<AuraSlotEntry>();
    entry->descriptions[0] = {kind, {}, F(3)};
    // Different from the first on purpose: with its radius of 1 the reach would be 1.5 instead of
    // 4.5, so a wrong choice shows up in the checks.
    entry->descriptions[1] = {kOwnSideKind, {}, F(1)};
    // No view is passed, so no ring is opened and the aura works without one.
    aura->Setup(nullptr, entry, F(0.5));
    // The variant row's choice: the first description.
    aura->descriptionIndex = 1;
    // Index and list are written after Setup because Setup replaces both, and without a variant
    // row it would leave the index 0 and the list empty.
    aura->entries.emplace();
    aura->entries->push_back(std::make_shared<AuraBuff>(1, kind, AuraBuffData{}));
    return aura;
  }
  // An attacking-side unit (primary registration), or a defending one
  // (secondary, searching) at (x, y), with a model: a unit links the
  // auras it holds only through its model.
  CountingUnit* Unit(float x, float y, bool defending = false) {
    auto* u = Spawn<CountingUnit>("unit", [&](CountingUnit& e) { e.seeker = defending; });
    u->SetModel(engine::GameObject::Create("model", u->transform()));
    u->SetId(++lastId_);
    u->SetPosition(F(x), F(y));
    // The aura tells the sides apart by the registration: it wants a seeking secondary sensor on a
    // defender and a primary one that does not seek on an attacker. Setting the unit's seeker flag
    // alone would not make it reachable.
    if (defending) {
      u->secondarySensor = world().RegisterSeeker(u, 0, SensorKind::Default, F(3), Fixed::Zero);
    } else {
      u->primarySensor = world().RegisterTarget(u, 0, SensorKind::Default, F(3), Fixed::Zero);
    }
    return u;
  }
  CommanderUnit* commander_ = nullptr;

 private:
  int32_t lastId_ = 0;
};

TEST_F(CommanderAuraTest, ItsOwnSideInsideRadiusAndBonusIsBuffedOnceAndLosesItWhenLeavingOrTheHostFalls) {
  CommanderAura* aura = Aura(kOwnSideKind);
  ASSERT_EQ(aura->ChooseRule(kOwnSideKind), CommanderAura::Rule::B);
  EXPECT_EQ(aura->EffectiveRadius(), F(4.5)) << "3.0 + 3.0 x 0.5";
  // Exactly 4.5 from the commander, so this also fixes that the edge of the radius counts as
  // inside; the next unit, at 4.6, is out.
  CountingUnit* edge = Unit(14.5f, 10.0f);
  CountingUnit* outside = Unit(14.6f, 10.0f);
  aura->Tick();
  // A reference into the aura's list. It stays valid because nothing in this test rebuilds or
  // detaches the list.
  const std::shared_ptr<AuraBuff>& buff = aura->GetEntries()->front();
  EXPECT_EQ(edge->GetBuff(kOwnSideKind), buff.get());
  EXPECT_TRUE(edge->HasLinkedEntity(kHostId));
  EXPECT_TRUE(buff->IsApplied());
  EXPECT_EQ(outside->GetBuff(kOwnSideKind), nullptr);
  EXPECT_EQ(commander_->GetBuff(kOwnSideKind), nullptr) << "its own registration is skipped";

  aura->Tick();
  EXPECT_EQ(edge->sets, 1) << "a linked unit is not buffed twice";

  // 10 away from the commander, well beyond 4.5.
  edge->SetPosition(F(20), F(10));
  aura->Tick();
  EXPECT_EQ(edge->GetBuff(kOwnSideKind), nullptr);
  EXPECT_FALSE(edge->HasLinkedEntity(kHostId));
  EXPECT_FALSE(buff->IsApplied());

  // Back at distance 1. The buff returns only because leaving also removed the link.
  edge->SetPosition(F(11), F(10));
  aura->Tick();
  ASSERT_EQ(edge->GetBuff(kOwnSideKind), buff.get());
  // The unit stays where it is, still in range, so the host's state is the one reason left for
  // losing the buff.
  commander_->ChangeState(CombatEntity::kStateDead);
  aura->Tick();
  EXPECT_EQ(edge->GetBuff(kOwnSideKind), nullptr) << "a fallen host strips what it gave";
}

// Which rule a tick follows, by the battle's phase, the host's side and
// guest flag, and the aura's kind.
TEST_F(CommanderAuraTest, TheRuleFollowsThePhaseTheHostsSideAndGuestFlagAndTheKind) {
  using Rule = CommanderAura::Rule;
  constexpr int32_t kA = CommanderAura::kOpposingKindA;
  constexpr int32_t kB = CommanderAura::kOpposingKindB;
  // The guest flag changes the outcome in one place: outside battle, a defending host with an
  // opposing kind goes from A to None.
  const struct {
    bool inBattle;
    bool defending;
    bool guest;
    int32_t kind;
    Rule rule;
  } cases[] = {
      {true, false, false, kA, Rule::None},         {true, false, false, kOwnSideKind, Rule::None},
      {true, true, false, kA, Rule::A},             {true, true, false, kB, Rule::A},
      {true, true, true, kOwnSideKind, Rule::D},    {false, false, false, kB, Rule::C},
      {false, false, true, kOwnSideKind, Rule::B},  {false, true, false, kA, Rule::A},
      {false, true, true, kA, Rule::None},          {false, true, false, kOwnSideKind, Rule::None},
  };
  // The kind given here does not matter, since ChooseRule takes the kind to judge as its argument.
  CommanderAura* aura = Aura(kOwnSideKind);
  for (const auto& c : cases) {
    host().inBattlePhase = c.inBattle;
    commander_->seeker = c.defending;
    commander_->SetGuest(c.guest);
    EXPECT_EQ(aura->ChooseRule(c.kind), c.rule)
        << "in battle " << c.inBattle << " defending " << c.defending << " guest " << c.guest << " kind " << c.kind;
  }
  host().inBattlePhase = false;
}

TEST_F(CommanderAuraTest, OpposingKindsWithoutAProgressRecordReachOnlyTheHostsPoint) {
  CommanderAura* aura = Aura(CommanderAura::kOpposingKindA);
  ASSERT_EQ(aura->ChooseRule(CommanderAura::kOpposingKindA), CommanderAura::Rule::C);
  // At distance 0, which is still in range when the missing record has cut the radius to 0; the
  // next unit, 1 away, is not.
  CountingUnit* onPoint = Unit(10.0f, 10.0f, true);
  CountingUnit* near = Unit(11.0f, 10.0f, true);
  // On the commander's very point but with a primary registration, while rule C walks the lists of
  // the defending side.
  CountingUnit* ownSide = Unit(10.0f, 10.0f);
  aura->Tick();
  EXPECT_NE(onPoint->GetBuff(CommanderAura::kOpposingKindA), nullptr);
  EXPECT_EQ(near->GetBuff(CommanderAura::kOpposingKindA), nullptr);
  EXPECT_EQ(ownSide->GetBuff(CommanderAura::kOpposingKindA), nullptr) << "the other side only";

  // The record is looked up on each tick, so the same aura reaches 4.5 again without a new Setup.
  host().commanderRecords.insert(commander_->commanderId);
  aura->Tick();
  EXPECT_NE(near->GetBuff(CommanderAura::kOpposingKindA), nullptr) << "with a record the radius counts";
}

TEST_F(CommanderAuraTest, WithoutADescriptionIndexNothingIsHandedOutAndNoRingShows) {
  auto* commander = Spawn<CommanderUnit>("commander");
  commander->SetId(kHostId);
  commander->SetPosition(F(10), F(10));
  // A model is passed, unlike in Aura, so the missing ring follows from the missing description
  // and not from a missing view.
  auto* model = engine::GameObject::Create("model", commander->gameObject()->transform());
  auto* aura = commander->gameObject()->AddComponent<CommanderAura>();
  auto entry = std::make_shared<AuraSlotEntry>();
  entry->descriptions[0] = {kOwnSideKind, {}, F(3)};
  aura->Setup(model, entry, Fixed::Zero);
  EXPECT_EQ(aura->descriptionIndex, 0) << "no variant row";
  ASSERT_TRUE(aura->GetEntries().has_value());
  EXPECT_TRUE(aura->GetEntries()->empty());
  EXPECT_FALSE(aura->ring);
  // On the commander's own point, where no radius could exclude it; the empty buff list is what
  // leaves it without a buff.
  CountingUnit* u = Unit(10.0f, 10.0f);
  aura->Tick();
  EXPECT_EQ(u->sets, 0);
  aura->Detach();
  EXPECT_FALSE(aura->GetEntries().has_value());
}

TEST_F(CommanderAuraTest, TheCommanderSetsItsAuraUpTicksItPastEachSecondAndDetachesItAtItsRemoval) {
  auto* commander = Spawn<CommanderUnit>("commander");
  commander->commanderId = 9;
  commander->SetPosition(F(10), F(10));
  commander->RestartPassive();
  EXPECT_FALSE(commander->passiveAura) << "no slot entry: no aura";
  // Found by commander id and level. An empty entry is enough, as Tick stores the host position
  // before it looks at radius or buffs.
  host().auraSlots[{9, commander->GetLevel()}] = std::make_shared<AuraSlotEntry>();
  commander->RestartPassive();
  CommanderAura* aura = commander->passiveAura.Get();
  ASSERT_NE(aura, nullptr);
  EXPECT_EQ(aura->host.Get(), commander);
  // Frames of 1/64 s (the engine steps the commander): the first tick on
  // the step past 1.0 s.
  int tickedAt = -1;
  // Tick copies the commander's position, so the first match marks the first tick. After 64 frames
  // exactly 1.0 s has passed, which is not yet past it; frame 65 is the first beyond.
  for (int i = 1; i <= 70 && tickedAt < 0; ++i) {
    Step(1.0f / 64.0f);
    if (aura->hostPosition == commander->GetPosition()) tickedAt = i;
  }
  EXPECT_EQ(tickedAt, 65);
  // The timer restarts from zero and does not carry the surplus 1/64 s into the next second.
  EXPECT_EQ(commander->passiveTimer, Fixed::Zero);
  commander->OnRemoved();
  EXPECT_FALSE(aura->GetEntries().has_value());
  EXPECT_FALSE(commander->passiveAura);
}

TEST_F(CommanderAuraTest, TheSlotTablesBattleFlagWakesTheAuraOfACommanderThatDoesNotSeek) {
  struct Case {
    int32_t flag;
    bool seeker;
    bool wakes;
  };
  // The entry exists in all three cases, so flag and seeker alone decide. The trace numbers are
  // 10, 11 and 0.
  const Case cases[] = {{1, false, true}, {1, true, false}, {0, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flag * 10 + (c.seeker ? 1 : 0));
    host().slotBattleFlag = c.flag;
    auto* commander = Spawn<CommanderUnit>("commander", [&](CommanderUnit& e) { e.seeker = c.seeker; });
    commander->commanderId = 9;
    commander->SetModel(engine::GameObject::Create("model", commander->transform()));
    host().auraSlots[{9, commander->GetLevel()}] = std::make_shared<AuraSlotEntry>();
    Step(1.0f / 64.0f);
    EXPECT_EQ(static_cast<bool>(commander->passiveAura), c.wakes);
  }
}

}  // namespace
}  // namespace game
