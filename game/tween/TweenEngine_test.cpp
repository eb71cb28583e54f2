/*
 * Runs tweens through simulated frames and checks what they leave on their objects, in their
 * messages and in the static registry of running tables. A test builds an argument table, hands it
 * to an entry point such as MoveTo, steps the clock, then reads back positions, counts or logged
 * messages. The table stays shared with the running component, so changing it during a run changes
 * the tween. A frame writes the fraction reached before it, so a one-second tween in
 * quarter-second frames finishes in the fifth frame.
 */
#include "game/tween/TweenEngine.h"

#include <gtest/gtest.h>

#include "engine/object/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "game/tween/TweenTestFixture_test.h"

namespace game {
namespace {

using engine::Vector3;
using K = TweenKeys;

class TweenComponentTest : public TweenTest {
 protected:
  static constexpr float kQuarter = 0.25f;  // exact in binary: fractions land on exact values
  void Quarter(int n = 1) { Steps(n, kQuarter); }
  // A linear move of x from 0 to 10 over one second.
  TweenArgsPtr LinearMove(float duration = 1.0f) {
    // The table is new on every call, so a test may add keys to it without touching another tween.
    // Two calls with the same duration give equal tables, which the conflict tests rely on.
    return TweenArgs::FromPairs({K::Position, Vector3(10, 0, 0), K::Duration, duration, K::Easing, EasingCurve::Linear});
  }
};

TEST_F(TweenComponentTest, IntakeDefaultsAndEnumerationSettings) {
  engine::GameObject* go = Object();
  auto* t = TweenEngine::MoveTo(go, TweenArgs::FromPairs({K::Position, Vector3(1, 0, 0)}));
  EXPECT_EQ(t->Duration, 1.0f);
  EXPECT_EQ(t->Delay, 0.0f);
  EXPECT_EQ(t->Easing, 21);
  EXPECT_EQ(t->LoopMode, 0);
  EXPECT_EQ(t->Space, static_cast<int32_t>(engine::Space::Self));
  EXPECT_FALSE(t->LocalSpace);
  EXPECT_FALSE(t->RealTime);
  EXPECT_EQ(t->ColorProperty, 0);
  EXPECT_EQ(t->EaseFunction, &Easing::CircOut);
  EXPECT_FALSE(t->TweenName.has_value());
  EXPECT_EQ(t->Id->size(), 15u);

  struct Case {
    TweenValue easing;
    int32_t selector;
  };
  // Text is matched without regard to case, and digits in text are taken as the selector itself,
  // so "5" gives 5. An unknown name and a plain number both fall back to 21; 3.0f does not select
  // 3.
  for (const Case& c : {Case{"quadin", 2}, Case{"QUADIN", 2}, Case{EasingCurve::BackOut, 27}, Case{"nonsense", 21},
                        Case{3.0f, 21}, Case{"5", 5}}) {
    auto* e = TweenEngine::ScaleTo(Object(), TweenArgs::FromPairs({K::Scale, Vector3(2, 2, 2), K::Easing, c.easing}));
    EXPECT_EQ(e->Easing, c.selector) << c.easing.typeName();
  }
  auto* loop = TweenEngine::ScaleTo(Object(), TweenArgs::FromPairs({K::Scale, Vector3(2, 2, 2), K::LoopMode, "pingpong"}));
  EXPECT_EQ(loop->LoopMode, 0);
  auto* alt = TweenEngine::ScaleTo(Object(), TweenArgs::FromPairs({K::Scale, Vector3(2, 2, 2), K::LoopMode, "alternate"}));
  EXPECT_EQ(alt->LoopMode, 2);
}

TEST_F(TweenComponentTest, ZeroDurationCompletesOnTheSecondHook) {
  engine::GameObject* go = Object();
  TweenEngine::MoveTo(go, LinearMove(0.0f));
  Quarter();
  ExpectNear(go->transform()->position(), Vector3(0, 0, 0));  // first hook: start values
  EXPECT_EQ(TweenEngine::CountTweens(), 1);
  Quarter();
  ExpectNear(go->transform()->position(), Vector3(10, 0, 0));
  EXPECT_EQ(TweenEngine::CountTweens(), 0);
  EXPECT_EQ(TweenEngine::CountTweens(go), 0);  // destroyed at the end of that frame
}

TEST_F(TweenComponentTest, ZeroDurationWithTimeScaleZeroEndsAtTheStartValues) {
  engine::GameObject* go = Object();
  TweenEngine::MoveTo(go, LinearMove(0.0f));
  // With the scale at 0 no tween time passes, so the running time stays 0 and is divided by a
  // duration of 0. In the test before, time does pass and the tween ends at 10.
  engine::Time::SetTimeScale(0.0f);
  Quarter(2);  // 0 / 0: the fraction is not a number, which completes at fraction 0
  ExpectNear(go->transform()->position(), Vector3(0, 0, 0));
  EXPECT_EQ(TweenEngine::CountTweens(), 0);
}

TEST_F(TweenComponentTest, ValuesWrittenInAFrameAreThoseOfThePreviousFraction) {
  engine::GameObject* go = Object();
  TweenEngine::MoveTo(go, LinearMove());
  std::vector<float> xs;
  for (int i = 0; i < 6; ++i) {
    Quarter();
    xs.push_back(go->transform()->position().x);
  }
  // Frame 1 writes fraction 0, frame 2 writes 0.25 and so on; frame 5 completes and writes 10, and
  // frame 6 finds nothing left to run. Exact comparison works because quarter steps of a 0 to 10
  // move have exact float values.
  EXPECT_EQ(xs, (std::vector<float>{0.0f, 2.5f, 5.0f, 7.5f, 10.0f, 10.0f}));
  EXPECT_EQ(TweenEngine::CountTweens(), 0);
}

TEST_F(TweenComponentTest, RestartAndAlternateLoops) {
  engine::GameObject* restart = Object("restart");
  engine::GameObject* alternate = Object("alternate");
  auto r = LinearMove();
  r->Set(K::LoopMode, TweenLoopMode::Restart);
  auto a = LinearMove();
  a->Set(K::LoopMode, "Alternate");
  TweenEngine::MoveTo(restart, r);
  TweenEngine::MoveTo(alternate, a);
  std::vector<float> rx, ax;
  for (int i = 0; i < 11; ++i) {
    Quarter();
    rx.push_back(restart->transform()->position().x);
    ax.push_back(alternate->transform()->position().x);
  }
  // The restart's end state is never seen at a frame's end; the alternate
  // loop shows it and runs back from it.
  EXPECT_EQ(rx, (std::vector<float>{0, 2.5f, 5, 7.5f, 0, 0, 2.5f, 5, 7.5f, 0, 0}));
  // A run takes five frames and the next one begins in the frame that completes it, which is why a
  // value shows twice at each turn: 10 in frames 5 and 6, then 0 in frames 10 and 11.
  EXPECT_EQ(ax, (std::vector<float>{0, 2.5f, 5, 7.5f, 10, 10, 7.5f, 5, 2.5f, 0, 0}));
  EXPECT_EQ(TweenEngine::CountTweens(), 2);  // loops never end by themselves
}

TEST_F(TweenComponentTest, ConflictRules) {
  engine::GameObject* go = Object();
  auto* first = TweenEngine::MoveTo(go, LinearMove());
  auto* repeat = TweenEngine::MoveTo(go, LinearMove());
  // The count is read only after a frame, which lets the newcomer's start hook run first. Do not
  // use the repeat pointer after this, since its tween has been dropped.
  Quarter();
  // An equal table (but for the identifier) drops the newcomer.
  EXPECT_EQ(TweenEngine::CountTweens(go), 1);
  EXPECT_EQ(go->GetComponent<TweenEngine>(), first);
  (void)repeat;

  // Another mode of the same kind runs beside it.
  TweenEngine::MoveBy(go, Vector3(0, 1, 0), 1.0f);
  Quarter();
  EXPECT_EQ(TweenEngine::CountTweens(go), 2);

  // Any other entry (here the duration) replaces the running one.
  auto* replacement = TweenEngine::MoveTo(go, LinearMove(2.0f));
  Quarter();
  // Kind and mode joined make the key that counting matches, so this and the text moveto below
  // give the same answer.
  EXPECT_EQ(TweenEngine::CountTweens(go, TweenKind::Move + TweenMode::To), 1);
  EXPECT_EQ(TweenEngine::CountTweens(go, "moveto"), 1);
  std::vector<TweenEngine*> remaining = go->GetComponents<TweenEngine>();
  EXPECT_NE(std::find(remaining.begin(), remaining.end(), replacement), remaining.end());
  EXPECT_EQ(TweenEngine::CountTweens(), 2);
}

TEST_F(TweenComponentTest, AStoppedTweenDoesNotDropTheOneStartedInItsPlace) {
  engine::GameObject* go = Object();
  TweenEngine::MoveTo(go, LinearMove());
  Quarter();
  // The stopped tween holds a table equal to the one started next. If it still counted as running,
  // the equal-table rule would drop the newcomer and nothing would move the object.
  TweenEngine::StopTweens(go);
  TweenEngine::MoveTo(go, LinearMove());  // the same table again, in the same frame
  Quarter();
  EXPECT_EQ(TweenEngine::CountTweens(), 1);
  EXPECT_EQ(TweenEngine::CountTweens(go), 1);
  Quarter(4);
  ExpectNear(go->transform()->position(), Vector3(10, 0, 0));
}

TEST_F(TweenComponentTest, KeysAddedToTheTableWhileItRunsAreSeen) {
  engine::GameObject* go = Object();
  auto* log = go->AddComponent<MessageLog>();
  log->Listen("OnStep");
  auto* t = TweenEngine::MoveTo(go, LinearMove());
  Quarter();
  EXPECT_EQ(log->Count("OnStep"), 0);
  // The running tween looks keys up in its table as it goes, so a message key set now takes effect
  // from the next frame: two frames, two messages. The mute key set later stops them in the same
  // way.
  t->Args->Set(K::UpdateMessage, "OnStep");
  Quarter(2);
  EXPECT_EQ(log->Count("OnStep"), 2);
  t->Args->Set(K::MuteMessages, true);
  Quarter();
  EXPECT_EQ(log->Count("OnStep"), 2);
}

TEST_F(TweenComponentTest, TwoTweensStartedInOneFrameEachHoldTheirOwnTable) {
  engine::GameObject* go = Object();
  auto* move = TweenEngine::MoveTo(go, LinearMove());
  auto* scale = TweenEngine::ScaleTo(go, Vector3(2, 2, 2), 1.0f);
  EXPECT_NE(move->Args, scale->Args);
  EXPECT_EQ(*move->Kind, TweenKind::Move);
  EXPECT_EQ(*scale->Kind, TweenKind::Scale);
  EXPECT_EQ(TweenEngine::RunningTweens().front(), scale->Args);  // newest first
}

TEST_F(TweenComponentTest, MessagesPerRunAndPerStep) {
  engine::GameObject* go = Object();
  auto* log = go->AddComponent<MessageLog>();
  for (const char* name : {"OnStart", "OnValue", "OnDone"}) log->Listen(name);
  TweenEngine::AnimateValue(go, TweenArgs::FromPairs({K::From, 0.0f, K::To, 10.0f, K::Easing, EasingCurve::Linear,
                                                      K::StartMessage, "OnStart", K::UpdateMessage, "OnValue",
                                                      K::CompleteMessage, "OnDone", K::StartMessageParam, "go"}));
  Quarter(6);
  EXPECT_EQ(log->Count("OnStart"), 1);
  EXPECT_EQ(log->Count("OnDone"), 1);
  std::vector<float> values;
  for (const auto& e : log->entries) {
    if (e.name == "OnValue") values.push_back(std::any_cast<float>(e.arg));
  }
  // One per step and one after the last step, which gives the exact end.
  EXPECT_EQ(values, (std::vector<float>{0.0f, 2.5f, 5.0f, 7.5f, 10.0f}));
  EXPECT_EQ(std::any_cast<std::string>(log->entries.front().arg), "go");
  EXPECT_EQ(log->entries.back().name, "OnDone");  // sent after the disposal
}

TEST_F(TweenComponentTest, LoopsSendStartAndCompletePerRunAndMuteSilencesAll) {
  engine::GameObject* go = Object();
  engine::GameObject* receiver = Object("receiver");
  auto* log = receiver->AddComponent<MessageLog>();
  log->Listen("OnStart");
  log->Listen("OnDone");
  auto table = LinearMove();
  table->Set(K::LoopMode, TweenLoopMode::Restart);
  table->Set(K::StartMessage, "OnStart");
  table->Set(K::CompleteMessage, "OnDone");
  table->Set(K::StartMessageTarget, receiver);
  table->Set(K::CompleteMessageTarget, receiver);
  TweenEngine::MoveTo(go, table);
  Quarter(10);  // the first run begins and steps in frame 1 and completes in 5; the next begins there, after
                // the frame step, and completes in 10
  EXPECT_EQ(log->Count("OnStart"), 3);
  EXPECT_EQ(log->Count("OnDone"), 2);

  engine::GameObject* muted = Object("muted");
  auto* quiet = muted->AddComponent<MessageLog>();
  quiet->Listen("OnStart");
  auto m = LinearMove();
  m->Set(K::StartMessage, "OnStart");
  m->Set(K::MuteMessages, false);  // present is enough
  TweenEngine::MoveTo(muted, m);
  Quarter(6);
  EXPECT_EQ(quiet->Count("OnStart"), 0);
}

TEST_F(TweenComponentTest, AMessageNameThatIsNotTextDisposesTheTween) {
  engine::GameObject* go = Object();
  auto table = LinearMove();
  // A wrong type raises no exception here: after the first frame, when the start message is due,
  // the tween has left the registry.
  table->Set(K::StartMessage, 5.0f);
  TweenEngine::MoveTo(go, table);
  Quarter();
  EXPECT_EQ(TweenEngine::CountTweens(), 0);
}

TEST_F(TweenComponentTest, ARigidbodyStepsOnlyInTheFixedStep) {
  engine::Time::SetFixedDeltaTime(0.0625f);  // four fixed steps per quarter-second frame
  engine::GameObject* body = Object("body");
  // The body is added before the tween starts, because UsesPhysics is already decided when MoveTo
  // returns.
  body->AddComponent<engine::Rigidbody>();
  engine::GameObject* plain = Object("plain");
  auto* physical = TweenEngine::MoveTo(body, LinearMove());
  TweenEngine::MoveTo(plain, LinearMove());
  EXPECT_TRUE(physical->UsesPhysics);
  // Fixed steps advance the fraction by 0.0625, so the fourth writes 0.1875 of 10, which is 1.875.
  // If the frame step moved the body as well, it would be written at two different fractions in
  // one frame.
  Quarter();
  // Four physics steps wrote the fractions 0 to 0.1875; the frame step wrote 0.
  EXPECT_FLOAT_EQ(body->transform()->position().x, 1.875f);
  EXPECT_FLOAT_EQ(plain->transform()->position().x, 0.0f);
  Quarter(4);
  ExpectNear(body->transform()->position(), Vector3(10, 0, 0));
  ExpectNear(plain->transform()->position(), Vector3(10, 0, 0));
}

TEST_F(TweenComponentTest, DestroyingTheObjectTakesItsTablesOutOfTheRegistry) {
  engine::GameObject* go = Object();
  TweenEngine::MoveTo(go, LinearMove());
  TweenEngine::ScaleTo(go, Vector3(3, 3, 3), 1.0f);
  TweenEngine::MoveTo(Object("other"), LinearMove());
  Quarter();
  EXPECT_EQ(TweenEngine::CountTweens(), 3);
  // Nothing stops these tweens by hand. Losing their object must be enough to take both tables
  // out, or the counts would include tweens that no longer exist.
  engine::Object::Destroy(go);
  Quarter();
  EXPECT_EQ(TweenEngine::CountTweens(), 1);
  EXPECT_EQ(TweenEngine::CountTweens("moveto"), 1);
}

TEST_F(TweenComponentTest, JumpToFractionWritesAtOnceAndCarriesOn) {
  engine::GameObject* go = Object();
  auto* t = TweenEngine::MoveTo(go, LinearMove());
  // No frame has run yet, so the jump itself must begin the run and take the start values before
  // it writes.
  t->JumpToFraction(1.0f);
  ExpectNear(go->transform()->position(), Vector3(10, 0, 0));
  EXPECT_TRUE(t->IsRunning);
  Quarter();
  EXPECT_EQ(TweenEngine::CountTweens(), 0);  // completed in the next frame step
}

// Tests pausing, chiefly while the delay is still running. Times are compared with a tolerance
// because the 0.1 s frames, unlike quarter seconds, add up inexactly in binary.
class TweenPauseTest : public TweenTest {
 protected:
  // A move with a one-second delay whose start message records the time.
  TweenEngine* Delayed(engine::GameObject* go, std::vector<float>& begins) {
    auto* log = go->AddComponent<MessageLog>();
    // The vector is captured by reference, so it must stay alive for as long as frames are run.
    // The start message goes out after the delay, which makes the recorded time the moment the
    // wait ended.
    log->RegisterMessage("OnStart", [&begins](const engine::MessageArg&) { begins.push_back(engine::Time::time()); });
    return TweenEngine::MoveTo(go, TweenArgs::FromPairs({K::Position, Vector3(1, 0, 0), K::Delay, 1.0f,
                                                         K::StartMessage, "OnStart"}));
  }
};

TEST_F(TweenPauseTest, APauseDuringTheDelayKeepsTheRestOfIt) {
  engine::GameObject* go = Object();
  std::vector<float> begins;
  auto* t = Delayed(go, begins);
  Frame();  // the delay starts in the start hook
  const float delayStart = engine::Time::time();
  Frame(3);
  ASSERT_NEAR(engine::Time::time() - delayStart, 0.3f, 1e-5f);
  TweenEngine::PauseTweens(go);
  // The pause writes the rest of the wait back into Delay: 1.0 less the 0.3 already waited.
  EXPECT_NEAR(t->Delay, 0.7f, 1e-5f);
  EXPECT_FALSE(t->enabled());
  Frame(20);  // paused: nothing begins
  EXPECT_TRUE(begins.empty());
  TweenEngine::ResumeTweens(go);
  const float resumed = engine::Time::time();
  Frame(12);
  ASSERT_EQ(begins.size(), 1u);  // exactly once
  // The begin falls in the first frame at or after the 0.7 s mark, hence a window one frame wide;
  // the 1e-4 absorbs rounding.
  EXPECT_GE(begins[0] - resumed, 0.7f - 1e-4f);
  EXPECT_LT(begins[0] - resumed, 0.7f + kFrame - 1e-4f);
}

TEST_F(TweenPauseTest, ASecondPauseShortensTheDelayAgain) {
  engine::GameObject* go = Object();
  std::vector<float> begins;
  auto* t = Delayed(go, begins);
  Frame(4);  // 0.3 s into the delay
  TweenEngine::PauseTweens(go);
  Frame(2);
  // The time waited is still counted from the start of the delay, so this pause takes off the full
  // 0.5 s and not just the 0.2 since the last one. Pausing twice is therefore not the same as
  // pausing once.
  TweenEngine::PauseTweens(go);  // 0.2 s later: 0.7 - 0.5
  EXPECT_NEAR(t->Delay, 0.2f, 1e-5f);
  TweenEngine::ResumeTweens(go);
  const float resumed = engine::Time::time();
  Frame(5);
  ASSERT_EQ(begins.size(), 1u);
  EXPECT_GE(begins[0] - resumed, 0.2f - 1e-4f);
  EXPECT_LT(begins[0] - resumed, 0.2f + kFrame - 1e-4f);
}

TEST_F(TweenPauseTest, APausedRunningTweenContinuesFromItsFraction) {
  engine::GameObject* go = Object();
  TweenEngine::MoveTo(go, TweenArgs::FromPairs({K::Position, Vector3(10, 0, 0), K::Easing, EasingCurve::Linear}));
  Steps(3, 0.25f);
  TweenEngine::PauseAllTweens();
  // Three steps wrote 0, 2.5 and 5, so the object stands at 5. The pause lasts two seconds, longer
  // than the whole move, yet the next step writes 7.5: paused time is not counted.
  const float x = go->transform()->position().x;
  Steps(8, 0.25f);
  EXPECT_EQ(go->transform()->position().x, x);
  TweenEngine::ResumeAllTweens();
  Steps(1, 0.25f);
  EXPECT_FLOAT_EQ(go->transform()->position().x, 7.5f);
}

}  // namespace
}  // namespace game
