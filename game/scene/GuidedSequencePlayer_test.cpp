// The guided sequence player: its phases and their timing, the wait for the
// player, replays, pausing, the battle set-up step, the camera height step,
// the curves and the script's round trip.

#include "game/scene/GuidedSequencePlayer.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/assets/Prefabs.h"
#include "engine/assets/Resources.h"
#include "engine/media/Camera.h"
#include "engine/media/Texture2D.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/base/presentation/CameraMover.h"
#include "game/base/presentation/FadeOverlay.h"
#include "game/battle/control/BattleInputController.h"
#include "game/flow/FlowState.h"
#include "game/flow/GameFlowController.h"
#include "game/battle/core/GameMode.h"
#include "game/json/JsonCodec.h"
#include "game/models/SceneRefs.h"
#include "game/scene/ScreenFader.h"
#include "testing/RuntimeFixture.h"
#include "game/core/ClientSession.h"

namespace game {
namespace {

using engine::Vector3;
using State = GuidedPlayerState;

// An eighth of a second is exact in binary, so sums of frames carry no rounding error: eight
// frames make exactly 1.0 s. The frame counts in these tests depend on that, and another step
// length would change them.
constexpr float kFrame = 0.125f;

// Builds a step with only its kind and duration set; the other data keep their defaults, which is
// why these steps ease along curve 0 unless a test sets another.
GuidedStep Step0(GuidedStepKind kind, float duration = 0.0f) {
  GuidedStep step(static_cast<int32_t>(kind));
  step.data.duration = duration;
  return step;
}

// The delays default to one second each, and both count twice: once as their own phase and once
// more in the length of the run. Tests that want a short or easily counted playback pass 0 for
// them.
GuidedSequence Sequence(std::vector<GuidedStep> steps, float startDelay = 1.0f, float endDelay = 1.0f,
                        int32_t wait = 0) {
  GuidedSequence sequence;
  sequence.steps = std::move(steps);
  sequence.startDelay = startDelay;
  sequence.endDelay = endDelay;
  sequence.waitForContinue = wait;
  return sequence;
}

// Each test gets a fresh overlay carrying the player, with two markers as its children. Scenes
// come in by one of two routes: Script() writes them as text, or a test fills `sequences` directly
// and leaves the text empty.
class GuidedPlayerTest : public engine::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    // The scene references are static and outlive a test, so they are cleared both here and in
    // TearDown, where that happens before the base fixture's own teardown.
    Reset();
    engine::Prefabs::Register(std::string(ScreenFader::kFadePrefabPath), [](engine::Transform* parent) {
      engine::GameObject* root = engine::GameObject::Create("Fade", parent);
      root->AddComponent<FadeOverlay>()->firstTexture = std::make_shared<engine::Texture2D>(2, 2);
      return root;
    });
    engine::Prefabs::Register("prefabs/walker", [](engine::Transform* parent) {
      return engine::GameObject::Create("Walker", parent);
    });
    overlay_ = engine::GameObject::Create("Overlay");
    from_ = engine::GameObject::Create("From", overlay_->transform());
    to_ = engine::GameObject::Create("To", overlay_->transform());
    // The other marker stays at the origin unless a test moves it, so a linear walk passes (0.5,
    // 0, 1) after an eighth of its time and (2, 0, 4) at half.
    to_->transform()->SetLocalPosition(Vector3(4.0f, 0.0f, 8.0f));
    player_ = overlay_->AddComponent<GuidedSequencePlayer>();
  }
  void TearDown() override {
    Reset();
    RuntimeTest::TearDown();
  }
  static void Reset() {
    ClientSession::Restart();
    SceneRefs::Clear();
  }
  // The sequences written into the player's script, as a prefab holds them.
  void Script(std::vector<GuidedSequence> sequences) {
    JsonList texts;
    // Each sequence becomes a JSON text of its own, held as a string in the outer list. The loop
    // variable is not const because ToJson also fills the sequence's `stepArray`.
    for (GuidedSequence& s : sequences) texts.emplace_back(s.ToJson());
    player_->scriptText = JsonCodec::Serialize(JsonData(std::move(texts)));
    // The entries are left blank, one for each scripted sequence, so steps that show up during
    // playback can only have come from the text.
    player_->sequences.assign(sequences.size(), GuidedSequence());
  }
  // Frames until the state changes (at most `limit`), then the new state.
  std::pair<int, State> RunUntilChange(int limit = 100) {
    const State before = player_->state;
    int frames = 0;
    while (player_->state == before && frames < limit) {
      Step(kFrame);
      ++frames;
    }
    // If the state never changes, the result is the limit paired with the old state, so a stuck
    // player fails the comparison instead of looping forever.
    return {frames, player_->state};
  }
  // Null until a screen step has acted for the first time; the pause test uses that as proof that
  // the hold has not fired.
  FadeOverlay* Fade() { return ScreenFader::Instance().GetFadeOverlay(); }

  engine::GameObject* overlay_ = nullptr;
  engine::GameObject* from_ = nullptr;
  engine::GameObject* to_ = nullptr;
  GuidedSequencePlayer* player_ = nullptr;
};

TEST_F(GuidedPlayerTest, ZeroStepsWithDefaultDelaysWaitOneRunTwoPointOneAndEndOneLater) {
  Script({Sequence({Step0(GuidedStepKind::MoveObject), Step0(GuidedStepKind::HoldScreen)})});
  EXPECT_FALSE(player_->IsFinished());
  // Play leaves the idle state at once, before a frame has run. That is why the first row below
  // counts a single frame to BeginSequence and does not see the change to Load.
  player_->Play();
  // Seconds in each phase: the first frame at or past each limit moves on.
  const struct {
    int frames;
    State next;
  } phases[] = {
      {1, State::BeginSequence},  // the script is read
      {1, State::StartDelay},     // the begin actions
      {8, State::Running},        // 1.0 s
      {17, State::AfterRun},      // 0 + 1.0 + 1.0 + 0.1 = 2.1 s
      {8, State::EndSequence},    // 1.0 s
      {1, State::NextSequence},   // the end actions
      {1, State::Finished},
  };
  for (const auto& p : phases) {
    SCOPED_TRACE(static_cast<int>(p.next));
    // Both the count and the new state must match. The run needs 17 frames because 16 give 2.0 s,
    // still short of 2.1 s, while 17 give 2.125 s. The rows add up to 37 frames, or 4.625 s from
    // Play to the end.
    EXPECT_EQ(RunUntilChange(), std::make_pair(p.frames, p.next));
  }
  EXPECT_TRUE(player_->IsFinished());
  ASSERT_NE(Fade(), nullptr);
  EXPECT_TRUE(Fade()->holding) << "the one-shot step acted";
}

TEST_F(GuidedPlayerTest, AWaitingSequenceCallsBackAndEndsOnlyAfterContinue) {
  // With no delays, each waiting phase passes in one frame, and a screen step in each sequence
  // leaves a separate mark on the overlay: `holding` from the first, `revealing` from the second.
  Script({Sequence({Step0(GuidedStepKind::HoldScreen)}, 0.0f, 0.0f, 1),
          Sequence({Step0(GuidedStepKind::RevealScreen)}, 0.0f, 0.0f, 0)});
  int calls = 0;
  player_->SetWaitCallback([&] { ++calls; });
  player_->Play();
  // The player is still about to load its script here. An early continue must not be remembered,
  // or the later wait would be skipped.
  player_->Continue();  // not waiting: nothing
  while (player_->state != State::AfterRun) Step(kFrame);
  player_->Continue();
  EXPECT_EQ(player_->state, State::AfterRun) << "a continue before the wait does nothing";
  EXPECT_EQ(calls, 0);
  Step(kFrame);
  EXPECT_EQ(player_->state, State::WaitForContinue) << "the first frame after the run";
  EXPECT_EQ(calls, 1);
  // More frames in the wait must neither end it nor call back again: the callback belongs to
  // entering the state, not to staying in it.
  Steps(5, kFrame);
  EXPECT_EQ(player_->state, State::WaitForContinue);
  EXPECT_EQ(calls, 1);
  player_->Continue();
  Step(kFrame);
  EXPECT_EQ(player_->state, State::NextSequence) << "the next frame runs the end actions";
  Step(kFrame);
  EXPECT_EQ(player_->currentIndex, 1);
  while (!player_->IsFinished()) Step(kFrame);
  EXPECT_EQ(calls, 1) << "the second sequence does not wait";
  EXPECT_TRUE(Fade()->revealing);
}

TEST_F(GuidedPlayerTest, PlayingAgainDuringPlaybackChangesNothingAndAfterTheEndReplaysFresh) {
  Script({Sequence({Step0(GuidedStepKind::HoldScreen)}, 0.0f, 0.0f)});
  player_->Play();
  // One frame each for reading the script, the begin actions and the empty start delay.
  Steps(3, kFrame);
  ASSERT_EQ(player_->state, State::Running);
  player_->Play();
  EXPECT_EQ(player_->state, State::Running);
  while (!player_->IsFinished()) Step(kFrame);
  EXPECT_TRUE(player_->sequences[0].steps[0].data.fired);

  // The flag is cleared by hand so that only a step acting again can set it. The extra step pushed
  // next is a marker too: it would survive if the replay kept the old list.
  Fade()->holding = false;
  player_->sequences[0].steps.push_back(Step0(GuidedStepKind::RevealScreen));
  player_->Play();
  // This frame only reads the script. The begin actions come a frame later, so the steps can be
  // seen here before they have acted.
  Step(kFrame);
  ASSERT_EQ(player_->sequences[0].steps.size(), 1u) << "the script is read again";
  EXPECT_FALSE(player_->sequences[0].steps[0].data.fired);
  EXPECT_EQ(player_->currentIndex, 0);
  EXPECT_FALSE(player_->finished);
  while (!player_->IsFinished()) Step(kFrame);
  EXPECT_TRUE(Fade()->holding) << "the fresh step acted again";
}

// The battle set-up step hands the loaded scene to the game flow once, on
// its first running frame; the flow's own step (here the own-base battle's
// state) then holds the battle.
TEST_F(GuidedPlayerTest, TheBattleSetupStepRunsTheFlowsSceneSetupOnceOnItsFirstRunningFrame) {
  GameFlowController& flow = GameFlowController::Instance();
  // The mode decides which state the set-up leads to; with the own base it is OwnBaseBattle, which
  // the test can tell apart from Idle.
  flow.SetModeForTesting(GameMode::OwnBase);
  // The run lasts 1.0 + 0.5 + 0.0 + 0.1 = 1.6 s, which is 13 frames, so a dozen running frames
  // follow the first one. A set-up repeated on one of them would show up in the final check.
  Script({Sequence({Step0(GuidedStepKind::RunBattleSetup, 1.0f)}, 0.5f, 0.0f)});
  player_->Play();
  while (player_->state != State::Running) Step(kFrame);
  EXPECT_EQ(flow.GetState(), FlowState::Idle) << "nothing before the running phase";
  Step(kFrame);
  EXPECT_EQ(flow.GetState(), FlowState::OwnBaseBattle);
  // A second set-up would enter the battle state again.
  flow.SetStateForTesting(FlowState::Idle);
  while (!player_->IsFinished()) Step(kFrame);
  EXPECT_EQ(flow.GetState(), FlowState::Idle);
}

TEST_F(GuidedPlayerTest, APauseHoldsMovingStepsAndUnfiredOneShots) {
  // Configured on the prefab: no script text, so the entries stay as set.
  GuidedStep walk = Step0(GuidedStepKind::MoveObject, 1.0f);
  walk.data.prefab = engine::Resources::Load<engine::GameObject>("prefabs/walker");
  walk.data.fromObject = from_;
  walk.data.toObject = to_;
  player_->sequences = {Sequence({walk, Step0(GuidedStepKind::HoldScreen)}, 0.0f, 0.0f)};
  player_->Play();
  Steps(3, kFrame);  // load, begin (the spawn), the empty start delay
  ASSERT_EQ(player_->state, State::Running);
  // This is a reference separate from the one in the step, so when it turns false at the end the
  // object itself is gone, not just the step's hold on it.
  engine::Ref<engine::GameObject> walker = player_->sequences[0].steps[0].data.instance;
  ASSERT_TRUE(walker);
  EXPECT_EQ(walker->transform()->parent(), overlay_->transform());
  EXPECT_EQ(walker->transform()->localPosition(), Vector3::zero);

  player_->Pause();
  Steps(3, kFrame);
  EXPECT_EQ(walker->transform()->localPosition(), Vector3::zero);
  EXPECT_EQ(Fade(), nullptr) << "the hold has not fired";
  // The clock of the run stands still as well. Had it gone on, the walk would jump on resuming:
  // four frames instead of one would put the walker at (2, 0, 4).
  EXPECT_EQ(player_->stateElapsed, 0.0f);

  player_->Resume();
  Step(kFrame);
  EXPECT_EQ(walker->transform()->localPosition(), Vector3(0.5f, 0.0f, 1.0f));
  ASSERT_NE(Fade(), nullptr);
  EXPECT_TRUE(Fade()->holding);
  while (!player_->IsFinished()) Step(kFrame);
  EXPECT_FALSE(walker) << "the end action removes the spawned object";
}

TEST_F(GuidedPlayerTest, TheCameraHeightStepSetsAtOnceOrEasesWithTheInputOff) {
  engine::GameObject* rig = engine::GameObject::Create("Rig");
  engine::GameObject* cam = engine::GameObject::Create(CameraMover::kCameraName, rig->transform());
  cam->AddComponent<engine::Camera>();
  cam->transform()->SetLocalPosition(Vector3(0.0f, 10.0f, 0.0f));
  // The camera looks straight down and its rig stands at the origin, so the local height set here
  // is also the world height read below.
  cam->transform()->SetLocalEulerAngles(Vector3(90.0f, 0.0f, 0.0f));
  auto* input = engine::GameObject::Create("Input")->AddComponent<BattleInputController>();
  input->cameraMover = rig->AddComponent<CameraMover>();
  // The test gives the player itself no camera or input; the rig is reachable through the input
  // controller, which is published here.
  SceneRefs::inputController = input;

  const struct {
    float duration;
    float heightAtBegin;  // after the begin actions
    float heightAtHalf;   // 0.5 s into the run
    bool inputAtBegin, inputLate;
  } cases[] = {
      {0.0f, 30.0f, 30.0f, false, false},  // the input stays as it was
      {1.0f, 10.0f, 20.0f, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.duration);
    cam->transform()->SetLocalPosition(Vector3(0.0f, 10.0f, 0.0f));
    // Input starts off in both cases, so finding it on later proves that the step turned it on.
    // The same rig serves both cases, hence the height reset as well.
    input->SetInputEnabled(false);
    GuidedStep step = Step0(GuidedStepKind::CameraHeight, c.duration);
    step.data.targetHeight = 30;
    // The end delay also lengthens the run (to 2.1 s with a 1 s step).
    player_->sequences = {Sequence({step}, 0.0f, 1.0f)};
    player_->Play();
    Steps(2, kFrame);
    EXPECT_FLOAT_EQ(cam->transform()->position().y, c.heightAtBegin);
    EXPECT_EQ(input->inputEnabled, c.inputAtBegin);
    // Four running frames are 0.5 s, half of the eased case: 10 + (30 - 10) * 0.5 = 20.
    Steps(5, kFrame);  // the start delay, then four running frames
    EXPECT_FLOAT_EQ(cam->transform()->position().y, c.heightAtHalf);
    EXPECT_FALSE(input->inputEnabled);
    // Nine running frames make 1.125 s, past the one-second step but well inside its 2.1 s run.
    Steps(5, kFrame);  // past the duration
    EXPECT_EQ(input->inputEnabled, c.inputLate);
    // Switched off by hand to see whether the next frame, at 1.25 s, switches it on again. Without
    // the end delay the run would last 1.1 s and be over by then.
    input->SetInputEnabled(false);
    Step(kFrame);
    EXPECT_EQ(input->inputEnabled, c.inputLate) << "again on every frame after the duration";
    while (!player_->IsFinished()) Step(kFrame);
  }
}

TEST_F(GuidedPlayerTest, CameraStepsMoveTheRigBetweenTheirPoints) {
  engine::GameObject* rig = engine::GameObject::Create("Rig");
  engine::GameObject* cam = engine::GameObject::Create(CameraMover::kCameraName, rig->transform());
  cam->AddComponent<engine::Camera>();
  cam->transform()->SetLocalPosition(Vector3(0.0f, 10.0f, 0.0f));
  // Looking straight down puts the viewed point directly below the camera, so the rig's position
  // can be compared with a marker's without an offset.
  cam->transform()->SetLocalEulerAngles(Vector3(90.0f, 0.0f, 0.0f));
  auto* input = engine::GameObject::Create("Input")->AddComponent<BattleInputController>();
  CameraMover* mover = rig->AddComponent<CameraMover>();
  input->cameraMover = mover;
  SceneRefs::inputController = input;
  from_->transform()->SetLocalPosition(Vector3(-2.0f, 0.0f, 2.0f));

  const struct {
    GuidedStepKind kind;
    float duration;
    // After the begin actions: where the rig stands, or the point it glides
    // to; then where it stands 0.5 s into the run.
    bool gliding;
    Vector3 atBegin, atHalf;
  } cases[] = {
      {GuidedStepKind::PanCamera, 1.0f, false, {1.0f, 0.0f, 1.0f}, {2.5f, 0.0f, 4.5f}},  // from where the rig stood
      {GuidedStepKind::PanCamera, 0.0f, false, {4.0f, 0.0f, 8.0f}, {4.0f, 0.0f, 8.0f}},  // at once over the marker
      {GuidedStepKind::CameraBetweenObjects, 1.0f, true, {-2.0f, 0.0f, 2.0f}, {1.0f, 0.0f, 5.0f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind) * 10 + static_cast<int>(c.duration));
    // Brings the shared rig back to one starting point for each case. The first pan depends on it:
    // halfway from (1, 0, 1) to (4, 0, 8) is (2.5, 0, 4.5).
    mover->JumpTo(Vector3(1.0f, 0.0f, 1.0f));
    GuidedStep step = Step0(c.kind, c.duration);
    step.data.fromObject = from_;
    step.data.toObject = to_;
    player_->sequences = {Sequence({step}, 0.0f, 1.0f)};
    player_->Play();
    Steps(2, kFrame);
    EXPECT_EQ(mover->moving, c.gliding);
    // A gliding rig has not arrived yet, so its target is checked instead of its position. Half a
    // second later the running step has placed it itself, at (1, 0, 5), midway between the
    // markers.
    EXPECT_EQ(c.gliding ? mover->target : mover->GetRigPosition(), c.atBegin);
    Steps(5, kFrame);
    EXPECT_EQ(mover->GetRigPosition(), c.atHalf);
    EXPECT_FALSE(mover->moving) << "a jump ends the glide";
    while (!player_->IsFinished()) Step(kFrame);
  }
}

TEST_F(GuidedPlayerTest, CurvesAndAZeroDurationEndPoint) {
  // One coordinate rises, one stays and one falls, so a swapped start and end or a wrong sign
  // shows.
  const Vector3 a(0.0f, 2.0f, 4.0f);
  const Vector3 b(8.0f, 2.0f, 0.0f);
  const struct {
    int32_t curve;
    float t, duration;
    Vector3 expected;
  } cases[] = {
      {0, 0.5f, 1.0f, {4.0f, 2.0f, 2.0f}},
      {0, 2.0f, 1.0f, b},  // clamped
      {1, 0.25f, 1.0f, {1.0f, 2.0f, 3.5f}},
      {2, 0.5f, 1.0f, {1.0f, 2.0f, 3.5f}},
      {3, 0.5f, 1.0f, {7.0f, 2.0f, 0.5f}},
      {7, 0.5f, 1.0f, Vector3::zero},
      // No duration: the end point, never 0/0.
      {0, 0.0f, 0.0f, b},
      {1, 0.0f, 0.0f, b},
      {2, 0.0f, 0.0f, b},
      {3, 0.0f, 0.0f, b},
      {7, 0.0f, 0.0f, Vector3::zero},
  };
  for (const auto& c : cases) {
    // The curve first turns time into a share of the way. Curve 1 at a quarter gives 2 * 0.25 *
    // 0.25 = 0.125, as does curve 2 at half with 0.5 cubed; both reach (1, 2, 3.5). Curve 3 at
    // half gives 1 - 0.125 = 0.875, hence (7, 2, 0.5).
    const Vector3 got = GuidedSequencePlayer::Interpolate(c.curve, a, b, c.t, c.duration);
    EXPECT_EQ(got, c.expected) << "curve " << c.curve << " t " << c.t << " T " << c.duration;
  }
}

TEST_F(GuidedPlayerTest, AScriptWrittenByToJsonReadsBackEqual) {
  GuidedSequence written = Sequence({}, 0.75f, 2.5f, 1);
  GuidedStep walk(static_cast<int32_t>(GuidedStepKind::MoveObject));
  walk.data.fromObject = from_;
  walk.data.toObject = to_;
  // Only the object's name goes into the text, so the reading side is checked by `prefabName` and
  // not by the object.
  walk.data.prefab = engine::GameObject::Create("Marcher");
  walk.data.cameraFollow = 1;
  walk.data.targetHeight = 35;
  walk.data.curve = 3;
  walk.data.buildingType = 7;
  walk.data.troopType = 4;
  walk.data.duration = 1.1f;
  written.steps = {walk, Step0(GuidedStepKind::FadeScreen)};
  const std::string text = written.ToJson();
  EXPECT_EQ(written.stepArray.size(), 2u);

  GuidedSequence read;
  // The overlay is passed along because the markers are its children; reading must give back those
  // same two objects, not copies.
  read.FromJson(text, overlay_);
  ASSERT_EQ(read.steps.size(), 2u);
  EXPECT_EQ(read.startDelay, 0.75f);
  EXPECT_EQ(read.endDelay, 2.5f);
  EXPECT_EQ(read.waitForContinue, 1);
  const GuidedStepData& d = read.steps[0].data;
  EXPECT_EQ(read.steps[0].kind, 0);
  EXPECT_EQ(d.fromObject.Get(), from_);
  EXPECT_EQ(d.toObject.Get(), to_);
  EXPECT_EQ(d.prefabName, "Marcher");
  EXPECT_EQ(d.cameraFollow, 1);
  EXPECT_EQ(d.targetHeight, 35);
  EXPECT_EQ(d.curve, 3);
  EXPECT_EQ(d.buildingType, 7);
  EXPECT_EQ(d.troopType, 4);
  EXPECT_EQ(d.duration, 1.1f);
  EXPECT_EQ(read.steps[1].kind, 8);
  EXPECT_FALSE(read.steps[1].data.fromObject) << "absent markers stay unset";
  // The second step never set a building type, so this is the default value coming through the
  // round trip.
  EXPECT_EQ(read.steps[1].data.buildingType, 1);
  EXPECT_EQ(read.ToJson(), text) << "a second round writes the same text";
  // The step's own 1.1 s plus both delays, 4.35 s in all. The extra 0.1 s seen in the running
  // phase is not part of this value.
  EXPECT_FLOAT_EQ(read.GetRunDuration(), 1.1f + 0.75f + 2.5f);

  GuidedSequence broken = Sequence({Step0(GuidedStepKind::FadeScreen)}, 3.0f);
  // The step list is itself a JSON text inside a string. The outer object parses here and only the
  // inner list is cut short, so the failure is confined to the steps. The sequence held one step
  // before, which must not remain.
  broken.FromJson("{\"steps\":\"[\"", overlay_);
  EXPECT_TRUE(broken.steps.empty()) << "an unreadable step list gives no steps";
  EXPECT_EQ(broken.startDelay, 3.0f) << "and the values it lacks keep theirs";
}

}  // namespace
}  // namespace game
