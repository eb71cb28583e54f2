/*
 * Drives Animation, AnimationState and Animator through simulated frames and checks what a caller
 * can read back. The animation tests add clips to a fresh component, start them, step whole frames
 * and then compare time, weight and playing flags. Between them they cover wrap modes, restarting,
 * layers, cross-fades, queues and automatic play. The Animator test steps no frames, since that
 * component just stores what it is given.
 */
#include "engine/media/Animation.h"

#include <gtest/gtest.h>

#include "engine/media/Animator.h"
#include "engine/runtime/Time.h"
#include "testing/RuntimeFixture.h"

namespace engine {
namespace {

// A quarter second is exact in binary, so summed frames hit clip ends exactly: eight of them make
// 2.0.
constexpr float kFrame = 0.25f;

class AnimationTest : public RuntimeTest {
 protected:
  Animation* NewAnimation() {
    auto* animation = GameObject::Create("model")->AddComponent<Animation>();
    // Automatic play is off so that a state starts only when the test starts it.
    animation->SetPlayAutomatically(false);
    return animation;
  }
};

TEST_F(AnimationTest, NormalizedTimeFollowsTheWrapMode) {
  struct Case {
    WrapMode clipMode;
    WrapMode componentMode;
    float speed;
    float timeScale;
    int frames;  // of kFrame seconds, on a 2 s clip
    float normalized;
    bool playing;
  };
  // Elapsed clip time is frames x 0.25 x speed x timeScale. Ten frames give 2.5 s, or 1.25 lengths
  // of the 2 s clip: Loop reads 0.25, PingPong folds back to 0.75 and ClampForever holds 1. A Once
  // clip that reaches 2 s reads 0 because stopping also rewinds it.
  const Case cases[] = {
      {WrapMode::Once, WrapMode::Default, 1.0f, 1.0f, 6, 0.75f, true},
      {WrapMode::Once, WrapMode::Default, 1.0f, 1.0f, 8, 0.0f, false},     // stopped and rewound at its end
      {WrapMode::Default, WrapMode::Default, 1.0f, 1.0f, 8, 0.0f, false},  // Default falls back to Once
      {WrapMode::Once, WrapMode::Default, 2.0f, 1.0f, 4, 0.0f, false},
      {WrapMode::Once, WrapMode::Default, 1.0f, 2.0f, 4, 0.0f, false},
      {WrapMode::Loop, WrapMode::Default, 1.0f, 1.0f, 10, 0.25f, true},
      {WrapMode::Default, WrapMode::Loop, 1.0f, 1.0f, 10, 0.25f, true},  // from the component
      {WrapMode::PingPong, WrapMode::Default, 1.0f, 1.0f, 10, 0.75f, true},
      {WrapMode::ClampForever, WrapMode::Default, 1.0f, 1.0f, 10, 1.0f, true},
  };
  for (const Case& c : cases) {
    Animation* animation = NewAnimation();
    animation->SetWrapMode(c.componentMode);
    AnimationState* state = animation->AddClip("walk", 2.0f, c.clipMode);
    state->SetSpeed(c.speed);
    // Set in every case, since the scale is global and the 2.0 of one case would otherwise carry
    // into the next.
    Time::SetTimeScale(c.timeScale);
    ASSERT_TRUE(animation->Play("walk"));
    Steps(c.frames, kFrame);
    // The pointer difference is the index of the case in the table, printed on failure.
    EXPECT_FLOAT_EQ(state->normalizedTime(), c.normalized) << "case " << (&c - cases);
    EXPECT_EQ(animation->IsPlaying("walk"), c.playing) << "case " << (&c - cases);
    EXPECT_EQ(animation->isPlaying(), c.playing);
    Object::Destroy(animation->gameObject());
  }
}

TEST_F(AnimationTest, AnIdleAnimationAdvancesAgainHoweverAStateStarts) {
  // Idle for a while (its clip ended), then started again each way a state
  // can start: every one advances from the next frame on.
  struct Case {
    const char* how;
    // Lambdas without captures convert to this plain function pointer, so each way of starting can
    // sit in a table.
    void (*start)(Animation&, AnimationState&);
  };
  const Case cases[] = {
      {"Play", [](Animation& a, AnimationState&) { a.Play("walk"); }},
      {"CrossFade", [](Animation& a, AnimationState&) { a.CrossFade("walk", 0.5f); }},
      {"the state's own switch", [](Animation&, AnimationState& s) { s.SetEnabled(true); }},
  };
  for (const Case& c : cases) {
    Animation* animation = NewAnimation();
    AnimationState* state = animation->AddClip("walk", 1.0f, WrapMode::Once);
    animation->Play("walk");
    // Six frames are 1.5 s, past the 1 s clip, so the state has ended and some frames have passed
    // with nothing playing.
    Steps(6, kFrame);
    ASSERT_FALSE(animation->isPlaying()) << c.how;
    c.start(*animation, *state);
    Steps(2, kFrame);
    EXPECT_TRUE(state->enabled()) << c.how;
    // The ended state was rewound to 0, so two frames after the restart it stands at 0.5 s. A
    // smaller value would mean that a frame was lost in waking the component.
    EXPECT_FLOAT_EQ(state->time(), 0.5f) << c.how;
    Object::Destroy(animation->gameObject());
  }
}

TEST_F(AnimationTest, AStateAtSpeedZeroIsLeftToItsScript) {
  Animation* animation = NewAnimation();
  AnimationState* state = animation->AddClip("open", 1.0f, WrapMode::Once);
  animation->Play("open");
  state->SetSpeed(0.0f);
  // This puts the time right at the clip's end, where a moving Once state would stop. With speed
  // 0, Advance returns before its end check, so the state stays enabled and keeps reading 1.
  state->SetNormalizedTime(1.0f);
  Steps(3, kFrame);
  EXPECT_TRUE(state->enabled());
  EXPECT_FLOAT_EQ(state->normalizedTime(), 1.0f);

  state->SetWrapMode(WrapMode::Loop);
  // For a 1 s clip this stores 1.5 s as given; Loop wraps only the normalized reading, to 0.5.
  state->SetNormalizedTime(1.5f);
  EXPECT_FLOAT_EQ(state->normalizedTime(), 0.5f);
  EXPECT_FLOAT_EQ(state->time(), 1.5f);
}

TEST_F(AnimationTest, PlayStopsTheLayerButDoesNotRewindARunningState) {
  Animation* animation = NewAnimation();
  AnimationState* idle = animation->AddClip("idle", 2.0f, WrapMode::Loop);
  AnimationState* walk = animation->AddClip("walk", 2.0f, WrapMode::Loop);
  AnimationState* blink = animation->AddClip("blink", 2.0f, WrapMode::Loop);
  blink->SetLayer(1);
  animation->Play("blink");
  animation->Play("idle");
  Step(kFrame);
  // Playing a state that already runs must leave its time at the one frame it has advanced.
  animation->Play("idle");
  EXPECT_FLOAT_EQ(idle->time(), kFrame);
  EXPECT_EQ(idle->weight(), 1.0f);

  // By default Play stops the other states on the same layer and rewinds them; blink on layer 1
  // goes on until StopAll is asked for.
  animation->Play("walk");
  EXPECT_FALSE(idle->enabled());
  EXPECT_EQ(idle->time(), 0.0f);
  EXPECT_TRUE(blink->enabled());  // another layer
  animation->Play("walk", PlayMode::StopAll);
  EXPECT_FALSE(blink->enabled());
  EXPECT_TRUE(walk->enabled());

  // An unknown name makes Play return false and leaves the name in the log.
  EXPECT_FALSE(animation->Play("run"));
  EXPECT_TRUE(log().Contains("run"));
  animation->Stop();
  EXPECT_FALSE(animation->isPlaying());
}

TEST_F(AnimationTest, CrossFadeHandsThePlayOverAcrossTheFade) {
  Animation* animation = NewAnimation();
  AnimationState* idle = animation->AddClip("idle", 2.0f, WrapMode::Loop);
  AnimationState* walk = animation->AddClip("walk", 2.0f, WrapMode::Loop);
  animation->Play("idle");
  // A 0.5 s fade changes weight by 2 per second, so one 0.25 s frame moves each state by 0.5. Both
  // count as playing meanwhile.
  animation->CrossFade("walk", 0.5f);
  EXPECT_TRUE(animation->IsPlaying("idle"));
  EXPECT_TRUE(animation->IsPlaying("walk"));
  EXPECT_EQ(walk->weight(), 0.0f);
  Step(kFrame);
  EXPECT_FLOAT_EQ(walk->weight(), 0.5f);
  EXPECT_FLOAT_EQ(idle->weight(), 0.5f);
  Step(kFrame);
  // At weight 0 the outgoing state stops, while the incoming one reaches 1 and keeps playing.
  EXPECT_FALSE(animation->IsPlaying("idle"));
  EXPECT_TRUE(animation->IsPlaying("walk"));
  EXPECT_EQ(walk->weight(), 1.0f);
}

TEST_F(AnimationTest, AQueuedClipStartsWhenTheOthersHaveFinished) {
  Animation* animation = NewAnimation();
  animation->AddClip("attack", 0.5f, WrapMode::Once);
  animation->AddClip("idle", 2.0f, WrapMode::Loop);
  animation->AddClip("cheer", 1.0f, WrapMode::Once);
  animation->Play("attack");
  EXPECT_NE(animation->PlayQueued("idle"), nullptr);
  EXPECT_EQ(animation->PlayQueued("missing"), nullptr);
  // The attack lasts 0.5 s, so after one frame it still runs and idle has to wait. The second
  // frame ends it, and idle starts within that same frame.
  Step(kFrame);
  EXPECT_FALSE(animation->IsPlaying("idle"));
  Step(kFrame);
  EXPECT_FALSE(animation->IsPlaying("attack"));
  EXPECT_TRUE(animation->IsPlaying("idle"));

  // PlayNow does not wait: with no frame stepped, cheer is playing and the looping idle has been
  // stopped.
  animation->PlayQueued("cheer", QueueMode::PlayNow);
  EXPECT_TRUE(animation->IsPlaying("cheer"));
  EXPECT_FALSE(animation->IsPlaying("idle"));
}

TEST_F(AnimationTest, PlayAutomaticallyPlaysTheDefaultClipOnceSetUp) {
  auto* animation = GameObject::Create("door")->AddComponent<Animation>();
  animation->SetClip(AnimationClip::Create("swing", 1.0f, WrapMode::Loop));
  EXPECT_EQ(animation->GetClipCount(), 1);  // the default clip got its state
  // Setting the clip does not start it; playback begins during the next frame, after the caller
  // has finished setting up.
  EXPECT_FALSE(animation->isPlaying());
  Step(kFrame);
  EXPECT_TRUE(animation->IsPlaying("swing"));

  Ref<AnimationState> swing((*animation)["swing"]);
  Object::Destroy(animation->gameObject());
  Step(kFrame);
  EXPECT_FALSE(swing);  // the state went with its component
}

TEST_F(AnimationTest, AnimatorRecordsItsStateAndParameters) {
  auto* animator = GameObject::Create("panel")->AddComponent<Animator>();
  EXPECT_EQ(animator->currentStateName(), "");
  animator->Play("Fire");
  // Layers are recorded apart, so this leaves Fire in place on the base layer.
  animator->Play("Glow", 1);
  EXPECT_EQ(animator->currentStateName(), "Fire");
  EXPECT_EQ(animator->currentStateName(1), "Glow");
  animator->SetBool("open", true);
  animator->SetFloat("speed", 0.5f);
  animator->SetInteger("stage", 3);
  animator->SetTrigger("hit");
  EXPECT_TRUE(animator->GetBool("open"));
  EXPECT_EQ(animator->GetFloat("speed"), 0.5f);
  EXPECT_EQ(animator->GetInteger("stage"), 3);
  // A trigger is read back through GetBool and stays set until it is reset.
  EXPECT_TRUE(animator->GetBool("hit"));
  animator->ResetTrigger("hit");
  EXPECT_FALSE(animator->GetBool("hit"));
  EXPECT_FALSE(animator->GetBool("unknown"));
}

}  // namespace
}  // namespace engine
