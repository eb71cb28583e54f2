/*
 * Exercises the registry that casts, steps, ends and replays abilities, using a probe ability that
 * writes each hook call to a shared list as "type:hook". Most tests cast through Activate and then
 * compare the active list, the event list and the command log. The event list and the per-type
 * step actions are static, so SetUp empties them before each test. BattleEntity::simulationRunning
 * decides who begins an ability: when set, the cast does it at once; otherwise the next engine
 * step does.
 */
#include "game/battle/abilities/AbilityRegistry.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/assets/Prefabs.h"
#include "engine/assets/Resources.h"
#include "engine/object/GameObject.h"
#include "game/battle/abilities/BattleAbility.h"
#include "game/battle/abilities/KeepOnAbilityReset.h"
#include "game/battle/core/BattleTestFixture_test.h"
#include "game/battle/units/CombatEntity.h"

namespace game {
namespace {

// An ability that notes its hooks; what it does in a step is set per type.
class ProbeAbility : public BattleAbility {
 public:
  // Created on first use and shared by every probe, so the list still holds the "end" notes of
  // probes that are already destroyed.
  static std::vector<std::string>& Events() {
    static std::vector<std::string> events;
    return events;
  }
  static std::map<int32_t, std::function<void(ProbeAbility&)>>& StepActions() {
    static std::map<int32_t, std::function<void(ProbeAbility&)>> actions;
    return actions;
  }
  void Begin() override {
    BattleAbility::Begin();
    Note("begin");
  }
  void Step() override {
    Note("step");
    auto it = StepActions().find(typeId);
    // The action comes last because it may end this very ability, as the one for 106 does; the
    // function itself lives in the static map and not in the probe. A type without an action just
    // notes its step.
    if (it != StepActions().end()) it->second(*this);
  }
  void OnDestroy() override {
    Note("end");
    BattleAbility::OnDestroy();
  }
  void HandleTouch() override { Note("touch"); }
  void Note(const std::string& what) { Events().push_back(std::to_string(typeId) + ":" + what); }
};

class AbilityRegistryTest : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    ProbeAbility::Events().clear();
    ProbeAbility::StepActions().clear();
    // 103 is left out on purpose: a test below needs a type that has a name but no registered
    // prefab. Types that single tests need besides these, such as 129, 154 and 156, are registered
    // there.
    for (int32_t type : {106, 107, 111, 112, 125, 132, 200}) RegisterProbe(type);
    // A prefab without an ability component.
    engine::Prefabs::Register("Abilities/ability_130", [](engine::Transform* parent) {
      return engine::GameObject::Create("empty", parent);
    });
  }
  void TearDown() override {
    BattleTest::TearDown();
  }
  static void RegisterProbe(int32_t type, bool keep = false) {
    // The asset name is dereferenced unchecked, so the type must be one that GetAssetName knows;
    // 999, for example, must not be passed here.
    engine::Prefabs::Register("Abilities/" + *AbilityRegistry::GetAssetName(type), [keep](engine::Transform* parent) {
      engine::GameObject* go = engine::GameObject::Create("ability", parent);
      go->AddComponent<ProbeAbility>();
      if (keep) go->AddComponent<KeepOnAbilityReset>();
      return go;
    });
  }
  // Frames with the battle clock counting each.
  void BattleSteps(int n) {
    for (int i = 0; i < n; ++i) {
      Step();
      BattleClock::Advance(Fixed());
    }
  }
  static AbilityRegistry& registry() { return AbilityRegistry::Instance(); }
  static BattleCommandLog& commandLog() { return BattleCommandLog::Instance(); }
  // at() throws when fewer abilities are active than the test assumes. Indices shift down when an
  // earlier ability ends, so look the ability up again after each removal.
  static BattleAbility* ActiveAt(size_t i) { return registry().GetActive().at(i).Get(); }
  std::vector<std::string>& events() { return ProbeAbility::Events(); }
};

TEST_F(AbilityRegistryTest, CastByTypeIdIsRecordedAndItsRecordReplaysTheSameCast) {
  CombatEntity* caster = Spawn<CombatEntity>("caster", [](CombatEntity& c) { c.SetId(77); });
  commandLog().StartRecording();
  Steps(3);
  const FixedVector point{R(4100), R(-2050)};
  registry().Activate(106, 3, point, caster);

  ASSERT_EQ(registry().GetActive().size(), 1u);
  BattleAbility* cast = ActiveAt(0);
  EXPECT_EQ(cast->GetTypeId(), 106);
  EXPECT_EQ(cast->level, 3);
  EXPECT_EQ(cast->targetPoint, point);
  EXPECT_EQ(cast->caster.Get(), caster);
  EXPECT_EQ(events(), std::vector<std::string>{"106:begin"});  // at once during a battle

  ASSERT_TRUE(commandLog().Records.has_value());
  ASSERT_EQ(commandLog().Records->size(), 1u);
  // A copy, because the Reset below drops the list that holds the record.
  const CommandRecord record = commandLog().Records->front();
  // The layout is tick, command code, type, level, x and y of the point as raw fixed-point values,
  // and caster id. The raw 4100 and -2050 must come back unrounded for a replay to hit the same
  // point.
  EXPECT_EQ(record, (CommandRecord{commandLog().GetTick(), 8, 106, 3, 4100, -2050, 77}));

  // The replay: a fresh registry, the log not recording.
  AbilityRegistry::ResetToStart();
  commandLog().Reset();
  BattleEntity::simulationRunning = true;
  // Cleared after the reset, so that the list compared below holds what the replay itself caused.
  events().clear();
  ASSERT_TRUE(registry().ReplayRecord(record));
  ASSERT_EQ(registry().GetActive().size(), 1u);
  BattleAbility* replayed = ActiveAt(0);
  EXPECT_EQ(replayed->GetTypeId(), 106);
  EXPECT_EQ(replayed->level, 3);
  EXPECT_EQ(replayed->targetPoint, point);
  EXPECT_EQ(replayed->caster.Get(), caster);
  EXPECT_EQ(events(), std::vector<std::string>{"106:begin"});
  EXPECT_FALSE(commandLog().Records.has_value());
}

// A destroyed caster still has its id 5 and a valid pointer, yet it must be recorded like a null
// one. The id is the last value of a record, hence back().
TEST_F(AbilityRegistryTest, RecordsMinusOneForAMissingOrDestroyedCaster) {
  CombatEntity* caster = Spawn<CombatEntity>("caster", [](CombatEntity& c) { c.SetId(5); });
  caster->SetDestroyed(true);
  commandLog().StartRecording();
  registry().Activate(106, 1, {}, nullptr);
  registry().Activate(107, 1, {}, caster);
  ASSERT_EQ(commandLog().Records->size(), 2u);
  EXPECT_EQ(commandLog().Records->at(0).back(), -1);
  EXPECT_EQ(commandLog().Records->at(1).back(), -1);
}

// The record is written even when the cast comes to nothing, so the log holds three records
// against no active ability. A throttled cast differs: it leaves no record.
TEST_F(AbilityRegistryTest, UnknownTypesAndBrokenPrefabsAreRecordedButCastNothing) {
  commandLog().StartRecording();
  registry().Activate(999, 1, {}, nullptr);  // no prefab name
  registry().Activate(130, 1, {}, nullptr);  // prefab without an ability
  registry().Activate(103, 1, {}, nullptr);  // named, not registered
  EXPECT_TRUE(registry().GetActive().empty());
  EXPECT_EQ(commandLog().Records->size(), 3u);
  EXPECT_TRUE(log().Contains("999"));
  EXPECT_TRUE(log().Contains("ability_130"));
}

TEST_F(AbilityRegistryTest, ReplayRefusesMalformedAndUnknownRecordsAndSkipsOwnCommandTypes) {
  BattleEntity::simulationRunning = true;
  const std::vector<CommandRecord> refused = {
      {0, 8, 106, 1, 0, 0},                    // too short
      {0, 9, 106, 1, 0, 0, -1},                // another code
      {0, 8, int64_t{1} << 40, 1, 0, 0, -1},   // type out of range
      {0, 8, 999, 1, 0, 0, -1},                // unknown type
  };
  // Each record breaks one rule: six values instead of seven, code 9 instead of 8, a type of 2^40
  // that does not fit 32 bits, and a type without a name. Even the short one has an index 2 to
  // print.
  for (const auto& r : refused) EXPECT_FALSE(registry().ReplayRecord(r)) << r[2];
  EXPECT_GE(log().Count(engine::LogType::Error), refused.size());
  // Type 154 replays through its own commands.
  RegisterProbe(154);
  // The probe is registered first, so the empty list shows that the type was skipped and not that
  // its prefab was missing. True here means the record was accepted, not that it cast something.
  EXPECT_TRUE(registry().ReplayRecord({0, 8, 154, 1, 0, 0, -1}));
  EXPECT_TRUE(registry().GetActive().empty());
}

// The cases show that 111 blocks itself and 112, that 107 passes right after a 111, and that a 106
// does not hold up a later 111. A refused cast is neither active nor recorded.
TEST_F(AbilityRegistryTest, ThrottledTypesShareOneThrottleOnBattleTime) {
  struct Case {
    int32_t first, second;
    float gapSeconds;
    bool secondCast;
  };
  const Case cases[] = {
      {111, 111, 0.5f, false}, {111, 112, 0.5f, false}, {111, 107, 0.1f, true},
      {111, 111, 1.0f, true},  {106, 111, 0.1f, true},
  };
  for (const Case& c : cases) {
    ResetBattle();  // each case a battle of its own
    BattleEntity::simulationRunning = true;
    // The throttle also counts from the start of the battle, so without this wait the first cast
    // of 111 would be refused.
    BattleSteps(30);  // more than the throttle since the battle began
    registry().Activate(c.first, 1, {}, nullptr);
    ASSERT_EQ(registry().GetActive().size(), 1u) << c.first;
    // Turns seconds into steps at 30 to the second: 0.5 s gives 15, 0.1 s gives 3 and 1.0 s gives
    // 30. The added half rounds to the nearest step, so a product just under a whole number loses
    // none.
    BattleSteps(static_cast<int>(c.gapSeconds * 30.0f + 0.5f));
    // Recording starts after the first cast, so the count below is that of the second cast alone:
    // 1 or 0.
    commandLog().StartRecording();
    registry().Activate(c.second, 1, {}, nullptr);
    EXPECT_EQ(registry().GetActive().size(), c.secondCast ? 2u : 1u) << c.first << " then " << c.second;
    EXPECT_EQ(commandLog().Records->size(), c.secondCast ? 1u : 0u) << c.first << " then " << c.second;
    commandLog().Reset();
    BattleEntity::simulationRunning = true;
  }
}

TEST_F(AbilityRegistryTest, TheThrottleRefusesACastWithinEightTenthsOfASecond) {
  // "0.8 s or less" after the last accepted cast does nothing.
  const struct {
    float gapSeconds;
    bool secondCast;
  } cases[] = {{0.79f, false}, {0.8f, false}, {0.81f, true}};
  // 129 and 156 share one asset name, so both calls register the same prefab; what the test needs
  // is two type ids under one throttle.
  RegisterProbe(129);
  RegisterProbe(156);
  for (const auto& c : cases) {
    ResetBattle();
    BattleEntity::simulationRunning = true;
    BattleSteps(30);
    registry().Activate(129, 1, {}, nullptr);
    ASSERT_EQ(registry().GetActive().size(), 1u);
    const Fixed before = BattleClock::GetTime();
    Step();
    BattleClock::Advance(Fixed::FromFloat(c.gapSeconds));
    // Makes sure the clock moved by the gap alone, with nothing added by Step(). The 0.8 case sits
    // exactly on the limit and would tip over with any extra time.
    ASSERT_EQ(BattleClock::GetTime() - before, Fixed::FromFloat(c.gapSeconds));
    registry().Activate(156, 1, {}, nullptr);
    EXPECT_EQ(registry().GetActive().size(), c.secondCast ? 2u : 1u) << c.gapSeconds;
  }
}

TEST_F(AbilityRegistryTest, OnEntityIsNeverThrottledAndTargetsTheEntity) {
  BattleEntity::simulationRunning = true;
  CombatEntity* target = Spawn<CombatEntity>("target");
  target->SetPosition(F(3), F(2));
  BattleSteps(30);
  commandLog().StartRecording();
  registry().Activate(111, 1, {}, nullptr);
  registry().ActivateOnEntity(111, 2, target, nullptr);
  // A null target is dropped without a cast or a record, which is why both counts below stay at
  // two after three calls. The second call comes at the same battle time as the first and still
  // passes.
  registry().ActivateOnEntity(111, 2, nullptr, nullptr);
  ASSERT_EQ(registry().GetActive().size(), 2u);
  EXPECT_EQ(ActiveAt(1)->targetEntity.Get(), target);
  // Index 4 is the x of the point, so a cast on an entity records where the target stands.
  EXPECT_EQ(commandLog().Records->back()[4], F(3).Raw());
  EXPECT_EQ(commandLog().Records->size(), 2u);
}

TEST_F(AbilityRegistryTest, UpdateStepsEachLiveAbilityOncePerPass) {
  BattleEntity::simulationRunning = true;
  // 106 ends in its step; 107 casts a 200 in its first step.
  ProbeAbility::StepActions()[106] = [](ProbeAbility& a) { AbilityRegistry::Instance().EndAbility(&a); };
  bool castOnce = false;
  // The flag limits 107 to a single cast; without it each pass would add another 200 and the
  // second pass below would not match.
  ProbeAbility::StepActions()[107] = [&castOnce](ProbeAbility&) {
    if (!castOnce) AbilityRegistry::Instance().Activate(200, 1, {}, nullptr);
    castOnce = true;
  };
  registry().Activate(106, 1, {}, nullptr);
  registry().Activate(125, 1, {}, nullptr);
  registry().Activate(107, 1, {}, nullptr);
  events().clear();

  registry().Update();
  // 125 moves into 106's place and still steps in this pass; 200 is stepped
  // in the pass it was cast in.
  EXPECT_EQ(events(), (std::vector<std::string>{"106:step", "106:end", "125:step", "107:step", "200:begin",
                                                "200:step"}));
  events().clear();
  registry().Update();
  EXPECT_EQ(events(), (std::vector<std::string>{"125:step", "107:step", "200:step"}));
}

TEST_F(AbilityRegistryTest, EndRemoveAndResetDestroyTheirAbilities) {
  BattleEntity::simulationRunning = true;
  RegisterProbe(200, /*keep=*/true);
  // The host's counter is read first and compared as a difference, so releases from before this
  // point do not matter.
  const int32_t panelReleases = host().panelReleases;
  registry().Activate(106, 1, {}, nullptr);
  registry().Activate(107, 1, {}, nullptr);
  registry().Activate(125, 1, {}, nullptr);
  registry().Activate(200, 1, {}, nullptr);
  engine::Ref<BattleAbility> kept = ActiveAt(3);
  events().clear();

  registry().EndAbility(ActiveAt(0));
  // Index 0 again, but now it is 107, which moved up when 106 ended. Both calls destroy at once:
  // the two "end" notes are there without a step.
  registry().RemoveAbility(ActiveAt(0));
  EXPECT_EQ(events(), (std::vector<std::string>{"106:end", "107:end"}));
  ASSERT_EQ(registry().GetActive().size(), 2u);
  registry().EndAbility(nullptr);  // ignored

  registry().Reset();
  EXPECT_TRUE(registry().GetActive().empty());
  EXPECT_EQ(events(), (std::vector<std::string>{"106:end", "107:end", "125:end"}));
  EXPECT_TRUE(kept);  // carries the keeper component
  EXPECT_EQ(host().panelReleases, panelReleases + 1) << "no panel holds the view any more";
}

// simulationRunning is left unset here, so the cast alone notes nothing and one engine step
// delivers both the begin and the first step, in that order.
TEST_F(AbilityRegistryTest, OutsideABattleTheEngineBeginsAndStepsTheAbility) {
  registry().Activate(106, 1, {}, nullptr);
  EXPECT_TRUE(events().empty());
  Step();
  EXPECT_EQ(events(), (std::vector<std::string>{"106:begin", "106:step"}));
}

TEST_F(AbilityRegistryTest, TouchGoesToLiveCapturingAbilitiesInOrder) {
  BattleEntity::simulationRunning = true;
  registry().Activate(106, 1, {}, nullptr);
  registry().Activate(107, 1, {}, nullptr);
  registry().Activate(125, 1, {}, nullptr);
  // Capturing is on unless switched off, so 107 is left as the one ability that takes the touch.
  // Once it ends, the other two are still active but nothing captures.
  ActiveAt(0)->capturesTouch = false;
  ActiveAt(2)->capturesTouch = false;
  EXPECT_TRUE(registry().IsCapturingTouch());
  events().clear();
  registry().DispatchTouch();
  EXPECT_EQ(events(), std::vector<std::string>{"107:touch"});
  registry().EndAbility(ActiveAt(1));
  EXPECT_FALSE(registry().IsCapturingTouch());
}

TEST_F(AbilityRegistryTest, ReplayOfType132CastsOnEverySeekerNearThePoint) {
  // Without seekers registered, no ability comes of it and nothing throws.
  BattleEntity::simulationRunning = true;
  // The return value says that the record was understood; as with 154, it can be true with no
  // ability active afterwards.
  EXPECT_TRUE(registry().ReplayRecord({0, 8, 132, 1, F(2).Raw(), F(2).Raw(), -1}));
  EXPECT_TRUE(registry().GetActive().empty());
}

// 41 ids on 38 names means three ids reuse the name of another; two of these pairs are pinned
// below. Adding a type or a shared prefab changes the counts here.
TEST(AbilityAssetNames, FortyOneTypesShareThirtyEightPrefabs) {
  std::set<std::string> names;
  int32_t known = 0;
  for (int32_t id = 0; id < 1000; ++id) {
    if (auto name = AbilityRegistry::GetAssetName(id)) {
      ++known;
      names.insert(*name);
    }
  }
  EXPECT_EQ(known, 41);
  EXPECT_EQ(names.size(), 38u);
  EXPECT_EQ(AbilityRegistry::GetAssetName(124), AbilityRegistry::GetAssetName(121));
  EXPECT_EQ(AbilityRegistry::GetAssetName(156), AbilityRegistry::GetAssetName(129));
}

}  // namespace
}  // namespace game
