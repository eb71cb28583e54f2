#include "game/battle/core/BattleEntity.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/media/AudioSource.h"
#include "engine/object/GameObject.h"
#include "game/battle/core/Battle.h"
#include "game/battle/core/NotifierRegistry.h"
#include "game/battle/core/StateScriptParser.h"
#include "testing/RuntimeFixture.h"

namespace game {
namespace {

std::vector<std::string>& Trace() {
  static std::vector<std::string> trace;
  return trace;
}

class ProbeEntity : public BattleEntity {
 public:
  void OnStart() override { Trace().push_back(name() + ".start"); }
  void Step() override {
    BattleEntity::Step();
    Trace().push_back(name() + ".step");
    if (onStep) onStep(this);
  }
  void ExitState(int32_t next) override { Trace().push_back(name() + ".exit" + std::to_string(next)); }
  void EnterState() override { Trace().push_back(name() + ".enter" + std::to_string(GetState())); }
  bool StepIsIdle() const override { return idle; }
  std::function<void(ProbeEntity*)> onStep;
  bool idle = false;
};

// Prefab fields are set before the entity wakes, as a prefab builder does.
ProbeEntity* Spawn(const std::string& name, int32_t group = 0, std::optional<std::string> script = {}) {
  engine::GameObject* go = engine::GameObject::Create(name);
  go->SetActive(false);
  auto* e = go->AddComponent<ProbeEntity>();
  e->updateGroup = group;
  e->scriptText = std::move(script);
  go->SetActive(true);
  return e;
}

struct Listener : NotificationReceiver {
  std::vector<std::string> got;
  void OnNotify(const std::string& message) override { got.push_back(message); }
};

class BattleEntityTest : public engine::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    Battle::Restart();
    StateScriptParser::ClearCacheForTesting();
    Trace().clear();
  }
  void TearDown() override {
    RuntimeTest::TearDown();
    Battle::Restart();
  }
};

TEST_F(BattleEntityTest, StateChangesRunBothHooksEvenForTheSameState) {
  ProbeEntity* e = Spawn("a");
  EXPECT_EQ(e->GetState(), 18);
  EXPECT_EQ(e->GetPreviousState(), 18);
  e->ChangeState(5);
  e->ChangeState(5);
  EXPECT_EQ(Trace(), (std::vector<std::string>{"a.exit5", "a.enter5", "a.exit5", "a.enter5"}));
  EXPECT_EQ(e->GetState(), 5);
  EXPECT_EQ(e->GetPreviousState(), 5);
  Trace().clear();
  e->SetScript(nullptr);  // restarts the current state
  EXPECT_EQ(Trace(), (std::vector<std::string>{"a.exit5", "a.enter5"}));
}

TEST_F(BattleEntityTest, DestroyedEntitiesCountAsNone) {
  ProbeEntity* a = Spawn("a");
  ProbeEntity* b = Spawn("b");
  EXPECT_TRUE(BattleEntity::Equal(nullptr, nullptr));
  EXPECT_FALSE(BattleEntity::Equal(a, nullptr));
  EXPECT_FALSE(BattleEntity::Equal(a, b));
  a->SetDestroyed(true);
  EXPECT_TRUE(BattleEntity::Equal(a, nullptr));
  EXPECT_TRUE(BattleEntity::Equal(nullptr, a));
  EXPECT_FALSE(BattleEntity::NotEqual(a, nullptr));
  EXPECT_TRUE(BattleEntity::Equal(a, a));
  b->SetDestroyed(true);
  EXPECT_FALSE(BattleEntity::Equal(a, b));
  EXPECT_FALSE(BattleEntity::Present(a));
}

TEST_F(BattleEntityTest, WorldStepsGroupsInOrderAndEachStartsOnce) {
  Spawn("g0", 0);
  Spawn("g-2", -2);
  Spawn("g1", 1);
  Spawn("g-1", -1);
  Spawn("h-2", -2);
  BattleEntity::simulationRunning = true;
  Step();  // the frame steps nobody while the simulation runs
  EXPECT_TRUE(Trace().empty());
  BattleEntity::StepAllGroups();
  BattleEntity::StepAllGroups();
  EXPECT_EQ(Trace(), (std::vector<std::string>{"g-2.start", "g-2.step", "h-2.start", "h-2.step", "g-1.start",
                                               "g-1.step", "g0.start", "g0.step", "g-2.step", "h-2.step",
                                               "g-1.step", "g0.step"}));
}

TEST_F(BattleEntityTest, AGroupChangedAfterWakingOrAnEarlierRemovalStepsEachInItsOwnGroup) {
  ProbeEntity* a = Spawn("a", 0);
  ProbeEntity* b = Spawn("b", -1);
  Spawn("c", 0);
  ProbeEntity* d = Spawn("d", -1);
  // As a pooled shot is launched again in another group.
  a->updateGroup = -2;
  d->updateGroup = 0;
  engine::Object::DestroyImmediate(b->gameObject());
  EXPECT_EQ(a->updateGroup, -2);
  BattleEntity::simulationRunning = true;
  BattleEntity::StepAllGroups();
  EXPECT_EQ(Trace(), (std::vector<std::string>{"a.start", "a.step", "c.start", "c.step", "d.start", "d.step"}));
}

// A resting entity is left out until a state change wakes it; woken ahead of
// its place in the walk it steps in the same pass, behind it in the next.
TEST_F(BattleEntityTest, AnIdleEntityRestsUntilAStateChangeWakesItAtItsPlace) {
  ProbeEntity* a = Spawn("a");
  ProbeEntity* b = Spawn("b");
  ProbeEntity* c = Spawn("c");
  b->idle = true;
  BattleEntity::simulationRunning = true;
  BattleEntity::StepGroup(0);
  BattleEntity::StepGroup(0);
  EXPECT_EQ(Trace(), (std::vector<std::string>{"a.start", "a.step", "b.start", "b.step", "c.start", "c.step", "a.step",
                                               "c.step"}));
  Trace().clear();
  a->onStep = [b](ProbeEntity*) { b->ChangeState(1); };
  BattleEntity::StepGroup(0);
  EXPECT_EQ(Trace(), (std::vector<std::string>{"a.step", "b.exit1", "b.enter1", "b.step", "c.step"}));
  a->onStep = nullptr;
  int wakes = 0;
  c->onStep = [b, &wakes](ProbeEntity*) {
    if (wakes++ == 0) b->ChangeState(2);
  };
  Trace().clear();
  BattleEntity::StepGroup(0);
  BattleEntity::StepGroup(0);
  BattleEntity::StepGroup(0);
  EXPECT_EQ(Trace(), (std::vector<std::string>{"a.step", "c.step", "b.exit2", "b.enter2", "a.step", "b.step", "c.step",
                                               "a.step", "c.step"}));
}

// Whoever reads every step gets the resting ones back: a step listener, the
// entity's own frame step once the simulation stops, a new update group.
TEST_F(BattleEntityTest, RestingEntitiesStepAgainForAListenerTheFrameOrANewGroup) {
  ProbeEntity* a = Spawn("a");
  a->idle = true;
  BattleEntity::simulationRunning = true;
  BattleEntity::StepGroup(0);
  Trace().clear();
  Listener listener;
  NotifierRegistry::Instance().Register("someone", &listener);
  BattleEntity::StepGroup(0);
  NotifierRegistry::Instance().Clear();
  BattleEntity::StepGroup(0);  // rests again
  BattleEntity::StepGroup(0);
  BattleEntity::simulationRunning = false;
  Step();
  BattleEntity::simulationRunning = true;
  BattleEntity::StepGroup(0);  // rests again
  a->updateGroup = -1;
  BattleEntity::StepGroup(-1);
  BattleEntity::StepGroup(-1);
  EXPECT_EQ(Trace(), (std::vector<std::string>{"a.step", "a.step", "a.step", "a.step", "a.step"}));
}

// A battle reset in the middle of a running simulation: the entity it leaves
// behind, resting and with its frame step asleep, steps itself every frame.
TEST_F(BattleEntityTest, AnEntityOutlivingABattleResetStepsItselfPerFrame) {
  ProbeEntity* a = Spawn("a");
  a->idle = true;
  BattleEntity::simulationRunning = true;
  Step();  // the frame step sleeps while the simulation runs
  BattleEntity::StepGroup(0);
  BattleEntity::StepGroup(0);  // rests
  Trace().clear();
  Battle::Restart();
  Step();
  Step();
  EXPECT_EQ(Trace(), (std::vector<std::string>{"a.step", "a.step"}));
}

TEST_F(BattleEntityTest, WithoutTheSimulationEveryEntityStepsItselfPerFrame) {
  Spawn("a", 0);
  Spawn("b", 1);
  BattleEntity::StepAllGroups();
  EXPECT_TRUE(Trace().empty());
  Step();
  Step();
  EXPECT_EQ(Trace(), (std::vector<std::string>{"a.start", "a.step", "b.start", "b.step", "a.step", "b.step"}));
}

TEST_F(BattleEntityTest, GroupPassReachesNewEntitiesAndSurvivesImmediateRemoval) {
  ProbeEntity* a = Spawn("a");
  ProbeEntity* b = Spawn("b");
  Spawn("c");
  bool spawned = false;
  a->onStep = [&](ProbeEntity*) {
    if (!spawned) {
      spawned = true;
      Spawn("new");
    }
  };
  b->onStep = [](ProbeEntity* self) { engine::Object::DestroyImmediate(self->gameObject()); };
  BattleEntity::simulationRunning = true;
  BattleEntity::StepGroup(0);
  // b goes at once, so c (shifted into b's place) misses this pass; the new
  // entity, appended during the pass, is reached in it.
  EXPECT_EQ(Trace(), (std::vector<std::string>{"a.start", "a.step", "b.start", "b.step", "new.start", "new.step"}));
  EXPECT_EQ(BattleEntity::AllEntities().size(), 3u);
}

// The group's next entity misses the pass after one that removes itself
// wherever the other groups' entries lie between the two: a replay's list
// lacks the live battle's show-only entries (shells kept out of its state),
// and the battle's course must not hang on them.
TEST_F(BattleEntityTest, TheEntityAfterOneThatRemovesItselfMissesThePassWhateverLiesBetween) {
  for (const int32_t between : {0, 1, 2}) {
    Battle::Restart();
    Trace().clear();
    ProbeEntity* b = Spawn("b");
    for (int32_t n = 0; n < between; ++n) Spawn("shell", -1);
    Spawn("c");
    Spawn("d");
    b->onStep = [](ProbeEntity* self) { engine::Object::DestroyImmediate(self->gameObject()); };
    BattleEntity::simulationRunning = true;
    BattleEntity::StepGroup(0);
    EXPECT_EQ(Trace(), (std::vector<std::string>{"b.start", "b.step", "d.start", "d.step"})) << between << " between";
    Trace().clear();
    BattleEntity::StepGroup(0);  // the next pass reaches it
    EXPECT_EQ(Trace(), (std::vector<std::string>{"c.start", "c.step", "d.step"})) << between << " between";
  }
}

// A step that moves entities ahead of the walk into or out of the group
// being stepped is seen by the same pass: the walk reads their new groups.
TEST_F(BattleEntityTest, GroupPassSeesGroupsChangedAheadOfItByAStep) {
  ProbeEntity* a = Spawn("a", 0);
  ProbeEntity* b = Spawn("b", -1);
  ProbeEntity* c = Spawn("c", 0);
  Spawn("d", 0);
  a->onStep = [&](ProbeEntity*) {
    b->updateGroup = 0;
    c->updateGroup = -1;
  };
  BattleEntity::simulationRunning = true;
  BattleEntity::StepGroup(0);
  EXPECT_EQ(Trace(), (std::vector<std::string>{"a.start", "a.step", "b.start", "b.step", "d.start", "d.step"}));
}

TEST_F(BattleEntityTest, DestroyUnlistsAndMarksTheEntity) {
  ProbeEntity* a = Spawn("a");
  engine::Ref<ProbeEntity> handle(a);
  EXPECT_EQ(BattleEntity::AllEntities().size(), 1u);
  engine::Object::Destroy(a->gameObject());
  Step();
  EXPECT_FALSE(handle);
  EXPECT_TRUE(BattleEntity::AllEntities().empty());
}

TEST_F(BattleEntityTest, TakesTheSoundSourceOfItsSoundChild) {
  engine::GameObject* go = engine::GameObject::Create("with sound");
  go->SetActive(false);
  engine::GameObject* child = engine::GameObject::Create(BattleEntity::kSoundChildName, go->transform());
  auto* source = child->AddComponent<engine::AudioSource>();
  auto* e = go->AddComponent<ProbeEntity>();
  go->SetActive(true);
  EXPECT_EQ(e->GetView().Get(), source);
  EXPECT_FALSE(Spawn("without")->GetView());
}

TEST_F(BattleEntityTest, SetPositionKeepsTheLocalHeight) {
  ProbeEntity* e = Spawn("a");
  e->transform()->SetLocalPosition({1.0f, 3.5f, 2.0f});
  e->SetPosition(Fixed::FromRaw(3072), Fixed::FromRaw(-1024));
  EXPECT_EQ(e->GetPosition(), (FixedVector{Fixed::FromRaw(3072), Fixed::FromRaw(-1024)}));
  const engine::Vector3 p = e->transform()->localPosition();
  EXPECT_EQ(p.x, 1.5f);
  EXPECT_EQ(p.y, 3.5f);
  EXPECT_EQ(p.z, -0.5f);
}

TEST_F(BattleEntityTest, ParsesTheScriptAndLogsAMalformedOne) {
  ProbeEntity* good = Spawn("good", 0, std::string("0;act=0,t=0|4"));
  ASSERT_NE(good->GetScript(), nullptr);
  EXPECT_EQ(good->GetScript()->size(), 2u);
  ProbeEntity* none = Spawn("none");
  EXPECT_EQ(none->GetScript(), nullptr);

  ProbeEntity* bad = Spawn("bad", 0, std::string("0;act=0|0;act=1"));
  EXPECT_EQ(bad->GetScript(), nullptr);
  EXPECT_TRUE(log().Contains("Battle entity bad has a malformed state script"));
  EXPECT_EQ(BattleEntity::AllEntities().size(), 3u);
}

TEST(NotifierRegistryTest, NotifiesTheLatestListenerOfAKey) {
  NotifierRegistry& r = NotifierRegistry::Instance();
  r.Clear();
  r.Notify("7", "x");  // no table yet
  r.Unregister("7");
  EXPECT_FALSE(r.HasTable());
  Listener first, second;
  r.Register("7", &first);
  r.Register("7", &second);
  r.Notify("7", "m");
  r.Notify("8", "m");
  EXPECT_TRUE(first.got.empty());
  EXPECT_EQ(second.got, (std::vector<std::string>{"m"}));
  r.Unregister("7");
  r.Notify("7", "m");
  EXPECT_EQ(second.got.size(), 1u);
  r.Clear();
  EXPECT_NE(NotifierRegistry::CommanderKey(true, false, 3), NotifierRegistry::CommanderKey(false, false, 3));
}

}  // namespace
}  // namespace game
