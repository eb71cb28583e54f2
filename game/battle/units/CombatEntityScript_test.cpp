// The state script runner of combat entities.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/media/Animation.h"
#include "game/battle/core/BattleTestFixture_test.h"
#include "game/battle/core/ScriptKeys.h"
#include "game/battle/units/CombatEntity.h"
#include "game/tween/TweenEngine.h"
#include "game/tween/TweenKeys.h"

namespace game {
namespace {

// Frames of 0.25 s: raw 512 of battle time each.
constexpr float kFrame = 0.25f;

// Action codes 30 and above land here and are noted with the script clock.
class ScriptedEntity : public CombatEntity {
 public:
  bool OnScriptAction(const ScriptAction& action) override {
    ran.push_back(action.GetInt16(ScriptKeys::Action));
    return false;
  }
  void OnListEnd(int32_t state) override { ends.push_back(state); }
  void OnListStopped(int32_t state) override { stops.push_back(state); }
  std::vector<int> ran;
  std::vector<int32_t> ends;
  std::vector<int32_t> stops;
};

class ScriptRunnerTest : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    CombatEntity::ResetEffectFramesForTesting();
  }
  ScriptedEntity* Make(const std::string& script) {
    return Spawn<ScriptedEntity>("e", [&](ScriptedEntity& e) { e.scriptText = script; });
  }
  // One frame; entities step themselves while no battle is recorded.
  void Frame() { Step(kFrame); }
};

TEST_F(ScriptRunnerTest, ActionsWaitTheirTimeAfterThePreviousOne) {
  ScriptedEntity* e = Make("0;act=30,t=0.5;act=31,t=0.5");
  EXPECT_EQ(e->GetStateDuration(0), F(1.0));
  Frame();
  EXPECT_TRUE(e->ran.empty());
  Frame();  // 0.5 s
  EXPECT_EQ(e->ran, (std::vector<int>{30}));
  Frame();
  EXPECT_EQ(e->ran.size(), 1u);
  Frame();  // 1.0 s
  EXPECT_EQ(e->ran, (std::vector<int>{30, 31}));
  EXPECT_EQ(e->ends, (std::vector<int32_t>{0}));
  EXPECT_TRUE(e->IsScriptFinished());
  Frame();
  EXPECT_EQ(e->ran.size(), 2u);
  EXPECT_EQ(e->ends.size(), 1u);
}

TEST_F(ScriptRunnerTest, ActionsWithoutTimeRunInTheSameTick) {
  ScriptedEntity* e = Make("0;act=30,t=0.25;act=31,t=0;act=32,t=0");
  Frame();
  EXPECT_EQ(e->ran, (std::vector<int>{30, 31, 32}));
}

TEST_F(ScriptRunnerTest, JumpsLoopOrEndTheList) {
  ScriptedEntity* loop = Make("0;act=30,t=0;act=1,t=0,idx=0");
  Frame();
  Frame();
  Frame();
  EXPECT_EQ(loop->ran, (std::vector<int>{30, 30, 30}));  // the target runs one tick after the jump
  EXPECT_TRUE(loop->ends.empty());

  ScriptedEntity* beyond = Make("0;act=30,t=0;act=1,t=0,idx=9;act=31,t=0");
  Frame();
  Frame();
  EXPECT_EQ(beyond->ran, (std::vector<int>{30}));
  EXPECT_EQ(beyond->ends, (std::vector<int32_t>{0}));
}

TEST_F(ScriptRunnerTest, StateChangeWaitsForTheEndOfTheTick) {
  ScriptedEntity* e = Make("0;act=25,t=0,idx=5;act=30,t=0|5;act=31,t=0");
  Frame();
  EXPECT_TRUE(e->ran.empty());  // nothing after the change runs
  EXPECT_EQ(e->GetState(), 5);
  EXPECT_EQ(e->stops, (std::vector<int32_t>{0}));
  EXPECT_EQ(e->GetActionIndex(), 0);
  Frame();
  EXPECT_EQ(e->ran, (std::vector<int>{31}));
}

TEST_F(ScriptRunnerTest, RandomWaitsDrawFromTheBattleGeneratorOnlyForARange) {
  ScriptedEntity* fixed = Make("0;act=21,t=0,rnd=1:1;act=30,t=0");
  Frame();  // clock 0.25, waits 1.0: clock -0.75
  EXPECT_EQ(fixed->GetScriptTime(), F(-0.75));
  EXPECT_EQ(BattleRandom::Next(), 2107370912);  // still the first draw of the start words
  Frame();
  Frame();
  EXPECT_TRUE(fixed->ran.empty());
  Frame();  // the clock is back at 0 a full second after the wait
  EXPECT_EQ(fixed->ran, (std::vector<int>{30}));

  ResetBattle();  // a new battle: the generator at its start words
  ScriptedEntity* ranged = Make("0;act=21,t=0,rnd=1:2");
  Frame();
  const Fixed waited = F(0.25) - ranged->GetScriptTime();
  ResetBattle();  // the first draw of another new battle
  EXPECT_EQ(waited, BattleRandom::RangeFixed(F(1), F(2)));
}

TEST_F(ScriptRunnerTest, OverrideListReplacesTheStateListUntilTheNextState) {
  ScriptedEntity* e = Make("0;act=30,t=0.5|1;act=32,t=0");
  Frame();  // started in state 0
  auto list = StateScript::ShareList(e->GetScript(), 1);
  e->SetScriptOverride(true, list);
  Frame();
  EXPECT_EQ(e->ran, (std::vector<int>{32}));
  e->ChangeState(0);
  Frame();
  Frame();
  EXPECT_EQ(e->ran, (std::vector<int>{32, 30}));
}

TEST_F(ScriptRunnerTest, VariantsAndEffectThrottling) {
  ScriptedEntity* e = Make("");
  e->SetId(7);
  EXPECT_EQ(e->PickVariant("a#b#c"), "b");
  EXPECT_EQ(e->PickVariant("plain"), "plain");

  Steps(30, kFrame);
  int spawned = 0;
  ObjectPool::SetFactory([&](const std::string& name) {
    ++spawned;
    return engine::GameObject::Create(name);
  });
  ScriptedEntity* fx = Make("0;act=9,t=0,name=Spark,anchor=self,on=true,count=30;act=9,t=0,name=Spark,anchor=self,on=true,count=30");
  Frame();
  EXPECT_EQ(spawned, 1);
  ASSERT_NE(fx->transform()->Find("Spark"), nullptr);
  // Without the switch an existing child is shown again instead of spawned.
  ScriptedEntity* reuse = Make("0;act=10,t=0,name=Spark,on=false;act=9,t=0,name=Spark,anchor=self");
  engine::GameObject::Create("Spark", reuse->transform());
  Frame();
  EXPECT_EQ(spawned, 1);
  EXPECT_TRUE(reuse->transform()->Find("Spark")->gameObject()->activeSelf());
}

TEST_F(ScriptRunnerTest, TweensAnimationsAndMessagesReachTheirTargets) {
  int messages = 0;
  ScriptedEntity* e = Spawn<ScriptedEntity>("e", [&](ScriptedEntity& s) {
    s.scriptText =
        "0;act=15,t=0,name=Body,dur=0.5,loop=2,ease=1,vec=1:0:0;act=13,t=0,name=Missing,dur=1,loop=0,ease=0,vec=0:0:0;"
        "act=6,t=0,name=Body,clip=fire;act=18,t=0,name=Ping|3";
    engine::GameObject* body = engine::GameObject::Create("Body", s.transform());
    body->AddComponent<engine::Animation>()->AddClip("fire", 1.0f);
  });
  auto* listener = e->gameObject()->AddComponent<ScriptedEntity>();
  listener->RegisterMethod("Ping", [&] { ++messages; });
  Frame();
  // The move of a missing child does nothing; the shake runs on the child.
  ASSERT_EQ(TweenEngine::RunningTweens().size(), 1u);
  engine::GameObject* body = e->transform()->Find("Body")->gameObject();
  auto* shake = body->GetComponent<TweenEngine>();
  ASSERT_NE(shake, nullptr);
  EXPECT_EQ(shake->Kind, TweenKind::Shake);
  EXPECT_EQ(shake->Mode, TweenMode::Position);
  EXPECT_EQ(shake->TweenName, "shake");
  EXPECT_EQ(shake->Duration, 0.5f);
  EXPECT_EQ(shake->LoopMode, static_cast<int32_t>(TweenLoopMode::Restart));  // loop type 2 shakes as 1
  EXPECT_TRUE(e->transform()->Find("Body")->gameObject()->GetComponent<engine::Animation>()->IsPlaying("fire"));
  EXPECT_EQ(messages, 1);
  e->ChangeState(3);  // leaving the state stops the tweens it started
  EXPECT_TRUE(TweenEngine::RunningTweens().empty());
  Frame();
  EXPECT_EQ(TweenEngine::CountTweens(body), 0);

  BattleWorld::Instance().messagesEnabled = false;
  e->SetScript(StateScriptParser::Parse("3;act=18,t=0,name=Ping"));
  Frame();
  EXPECT_EQ(messages, 1);
}

TEST_F(ScriptRunnerTest, ARotateActionTurnsTheChildInWholeTurns) {
  ScriptedEntity* e = Spawn<ScriptedEntity>("e", [&](ScriptedEntity& s) {
    s.scriptText = "0;act=12,t=0,name=Turret,dur=1,loop=0,ease=0,vec=0:0.25:0";
    engine::GameObject::Create("Turret", s.transform());
  });
  engine::Transform* turret = e->transform()->Find("Turret");
  for (int i = 0; i < 8; ++i) Frame();
  EXPECT_NEAR(turret->localEulerAngles().y, 90.0f, 0.01f);
  EXPECT_EQ(TweenEngine::CountTweens(turret->gameObject()), 0);  // done and gone
}

TEST_F(ScriptRunnerTest, WithoutAScriptNothingRuns) {
  ScriptedEntity* e = Spawn<ScriptedEntity>("e");
  Frame();
  EXPECT_TRUE(e->IsScriptFinished());
  EXPECT_FALSE(e->HasActionList(0));
  EXPECT_EQ(e->GetStateDuration(0), Fixed::Zero);
}

}  // namespace
}  // namespace game
