/*
 * Tests real-time clip playback and two users of it, the interface animation and the animated
 * camera. Clips are made from a name, a length and a wrap mode, and time moves by calls to Step,
 * so expected positions can be worked out by hand: the first step after Play adds nothing, later
 * ones add at most 0.1 s. Hook order is checked through a recording subclass, the camera and
 * backdrop through a second fixture built on the first.
 */
#include "game/ui/windows/TimescaleIndependentAnimation.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/media/Graphics.h"
#include "engine/media/MeshFilter.h"
#include "engine/media/MeshRenderer.h"
#include "engine/runtime/Time.h"
#include "game/ui/kit/KitTestFixture_test.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/AnimatedCamera.h"
#include "game/ui/windows/PopupBackdropEffect.h"
#include "game/ui/windows/Screen2D.h"
#include "game/ui/windows/Screen2DHandler.h"
#include "game/ui/windows/VeskerUIAnimation.h"

namespace game {
namespace {

// Records the hooks it sees.
class RecordingAnimation : public TimescaleIndependentAnimation {
 public:
  std::vector<std::string> hooks;

 protected:
  void OnStarted() override { hooks.push_back("started"); }
  void OnStopped() override { hooks.push_back("stopped"); }
  void OnFinished() override { hooks.push_back("finished"); }
  void OnLooped() override { hooks.push_back("looped"); }
};

// Gives each test a running kit root, the source of the real-time delta that playback adds up.
class RealTimeAnimationTest : public testing::KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    MakeRoot();
    Step(0.1f);  // the root's first real-time delta is behind us
  }
  RecordingAnimation* Make(float length, engine::WrapMode mode) {
    engine::GameObject* go = engine::GameObject::Create("Animated");
    auto* animation = go->AddComponent<engine::Animation>();
    animation->SetPlayAutomatically(false);
    animation->AddClip("clip", length, mode);
    return go->AddComponent<RecordingAnimation>();
  }
};

TEST_F(RealTimeAnimationTest, AClipRunsOnRealTimeWhileTheTimeScaleIsZero) {
  RecordingAnimation* anim = Make(1.0f, engine::WrapMode::Once);
  engine::Time::SetTimeScale(0.0f);
  anim->Play("clip");
  Step(0.25f);
  ASSERT_NE(anim->GetCurrentState(), nullptr);
  EXPECT_FLOAT_EQ(anim->GetCurrentState()->normalizedTime(), 0.0f) << "the frame after Play adds no time";
  EXPECT_EQ(anim->GetCurrentState()->speed(), 0.0f);
  // 0.25 s is cut to 0.1 s, and on a clip of 1 s that is position 0.1; the 0.05 s step after it is
  // under the cap and counts in full.
  Step(0.25f);
  EXPECT_FLOAT_EQ(anim->GetCurrentState()->normalizedTime(), 0.1f) << "a step adds at most 0.1 s";
  Step(0.05f);
  EXPECT_FLOAT_EQ(anim->GetCurrentState()->normalizedTime(), 0.15f);
  EXPECT_EQ(anim->GetCurrentClipName(), "clip");
  engine::Time::SetTimeScale(1.0f);
}

TEST_F(RealTimeAnimationTest, ANonLoopingClipShowsItsEndForOneFrameThenFinishes) {
  RecordingAnimation* anim = Make(0.25f, engine::WrapMode::Once);
  anim->Play("clip");
  Step(0.1f);  // skipped
  Step(0.1f);  // 0.1
  Step(0.1f);  // 0.2
  Step(0.1f);  // 0.3: past the end
  // 0.3 is past the length of 0.25, so the position is held at 1. The clip still counts as
  // playing, because OnFinished waits for the next step.
  EXPECT_FLOAT_EQ(anim->GetCurrentState()->normalizedTime(), 1.0f);
  EXPECT_TRUE(anim->IsPlaying());
  EXPECT_EQ(anim->hooks, (std::vector<std::string>{"started"}));
  Step(0.1f);
  EXPECT_EQ(anim->hooks, (std::vector<std::string>{"started", "finished"}));
  EXPECT_FALSE(anim->IsPlaying());
  EXPECT_FALSE(anim->GetCurrentState()->enabled());

  // Played again after it finished, it starts over from 0.
  anim->Play("clip");
  // Finishing cleared the elapsed time, so Play did not take the clip for a running one; this step
  // is the skipped first one and leaves the position at 0.
  Step(0.1f);
  EXPECT_FLOAT_EQ(anim->GetCurrentState()->normalizedTime(), 0.0f);
  EXPECT_TRUE(anim->IsPlaying());
}

TEST_F(RealTimeAnimationTest, ALoopingClipNeverFinishesAndReportsEachStepPastItsLength) {
  RecordingAnimation* anim = Make(0.15f, engine::WrapMode::Loop);
  anim->Play("clip");
  // The first step is skipped, and 0.1 is within the length of 0.15; 0.2, 0.3 and 0.4 are past it,
  // which makes three looped hooks.
  for (int i = 0; i < 5; ++i) Step(0.1f);  // elapsed 0.1 .. 0.4
  EXPECT_EQ(anim->hooks, (std::vector<std::string>{"started", "looped", "looped", "looped"}));
  EXPECT_TRUE(anim->IsPlaying());
  anim->Stop();
  EXPECT_EQ(anim->hooks.back(), "stopped");
  EXPECT_FALSE(anim->IsPlaying());
  EXPECT_FALSE(anim->GetCurrentState()->enabled());
}

TEST_F(RealTimeAnimationTest, PlayingTheRunningClipGoesOnAndAMissingClipPlaysNothing) {
  RecordingAnimation* anim = Make(1.0f, engine::WrapMode::Once);
  anim->Play("clip");
  Step(0.1f);
  Step(0.1f);
  // The clip is at 0.1, so this call returns early: no second started hook, and no skipped step,
  // which is why the next step reaches 0.2.
  anim->Play("clip");
  Step(0.1f);
  EXPECT_FLOAT_EQ(anim->GetCurrentState()->normalizedTime(), 0.2f);
  EXPECT_EQ(anim->hooks, (std::vector<std::string>{"started"}));

  // Leaving the running clip stops it first; the look-up then finds nothing, and a step without a
  // current state does nothing.
  anim->Play("nothing");
  EXPECT_EQ(anim->GetCurrentState(), nullptr);
  Step(0.1f);
  EXPECT_EQ(anim->GetCurrentClipName(), "");
}

// A quad on an object of its own, drawing the given mesh.
Quad2D* MakeQuad(const std::string& name, std::shared_ptr<engine::Mesh> mesh) {
  engine::GameObject* go = engine::GameObject::Create(name);
  go->AddComponent<engine::MeshFilter>()->SetSharedMesh(std::move(mesh));
  go->AddComponent<engine::MeshRenderer>();
  return go->AddComponent<Quad2D>();
}

TEST_F(RealTimeAnimationTest, TheUiAnimationPicksFramesByRoundedPositionAndEndsWithAnEvent) {
  engine::GameObject* go = engine::GameObject::Create("Label");
  // Kept inactive until the clip, the label and the frames are in place, so the components wake
  // with their settings made.
  go->SetActive(false);
  auto* animation = go->AddComponent<engine::Animation>();
  animation->SetPlayAutomatically(false);
  animation->SetClip(engine::AnimationClip::Create("pulse", 1.0f, engine::WrapMode::Once));
  auto* label = go->AddComponent<Label2D>();
  Quad2D* image = MakeQuad("Image", std::make_shared<engine::Mesh>());
  label->imageQuad = image;
  auto* ui = go->AddComponent<VeskerUIAnimation>();
  std::vector<std::shared_ptr<engine::Mesh>> meshes;
  for (int i = 0; i < 5; ++i) {
    // The test keeps its own pointer to each mesh, so that it can tell the shown frame by
    // comparing pointers.
    meshes.push_back(std::make_shared<engine::Mesh>());
    ui->frames.emplace_back(MakeQuad("Frame" + std::to_string(i), meshes.back()));
  }
  ui->animateFrames = true;
  ui->frameInterval = 0.05f;
  go->SetActive(true);
  int ended = 0;
  label->AddListener(UiEventKind::AnimationEnd, UiEventHandler([&](const UiEvent&) { ++ended; }));
  auto shown = [&] { return image->GetComponent<engine::MeshFilter>()->sharedMesh(); };

  ui->PlayDefault();
  // Halves round to the even index: 2.5 gives 2 and 3.5 gives 4. With five frames, 5 and -1 are
  // out of range and leave the image as the case before left it, at frame 4.
  const struct {
    float position;
    int frame;  // -1: unchanged
  } cases[] = {{2.5f, 2}, {3.5f, 4}, {5.0f, -1}, {-1.0f, -1}};
  for (const auto& c : cases) {
    const auto before = shown();
    ui->framePosition = c.position;
    Step(0.1f);
    if (c.frame < 0) {
      EXPECT_EQ(shown(), before) << c.position;
    } else {
      EXPECT_EQ(shown(), meshes[static_cast<size_t>(c.frame)]) << c.position;
    }
  }
  // Of the four steps so far the first added nothing, so about 0.3 s of the 1 s have run. Seven or
  // eight more reach the end and one finishes the clip; the limit of 12 keeps a clip that does not
  // end from looping forever.
  for (int i = 0; i < 12 && ui->IsPlaying(); ++i) Step(0.1f);
  EXPECT_EQ(ended, 1);
}

// Adds a camera of orthographic size 320 to the kit root's set-up, with a show and a hide clip of
// 0.3 s.
class AnimatedCameraTest : public RealTimeAnimationTest {
 protected:
  AnimatedCamera* MakeCamera(bool useBackdrop) {
    PopupBackdropEffect::RegisterShader();
    engine::GameObject* go = engine::GameObject::Create("UICamera2");
    go->SetActive(false);
    camera_ = go->AddComponent<engine::Camera>();
    camera_->SetOrthographic(true);
    camera_->SetOrthographicSize(320.0f);
    auto* animation = go->AddComponent<engine::Animation>();
    animation->SetPlayAutomatically(false);
    animation->AddClip(std::string(AnimatedCamera::kShowClip), 0.3f, engine::WrapMode::Once);
    animation->AddClip(std::string(AnimatedCamera::kHideClip), 0.3f, engine::WrapMode::Once);
    if (useBackdrop) backdrop_ = go->AddComponent<PopupBackdropEffect>();
    auto* cam = go->AddComponent<AnimatedCamera>();
    cam->active = true;
    cam->useBackdrop = useBackdrop;
    go->SetActive(true);
    return cam;
  }
  engine::Camera* camera_ = nullptr;
  PopupBackdropEffect* backdrop_ = nullptr;
};

TEST_F(AnimatedCameraTest, ChildRectanglesFollowTheZoomOnlyWhileTheyStayInTheView) {
  AnimatedCamera* cam = MakeCamera(false);
  EXPECT_FALSE(cam->enabled()) << "stepped only during a transition";
  engine::GameObject* a = engine::GameObject::Create("ChildA");
  auto* whole = a->AddComponent<engine::Camera>();
  engine::GameObject* b = engine::GameObject::Create("ChildB");
  auto* part = b->AddComponent<engine::Camera>();
  part->SetRect({0.25f, 0.25f, 0.25f, 0.25f});
  cam->AddCamera(whole);
  cam->AddCamera(part);
  cam->AddCamera(part);
  EXPECT_EQ(cam->cameras().size(), 2u);

  // Rectangles shrink toward the view's centre: 0.5 + (0.25 - 0.5) / 2 = 0.375 for x, 0.25 / 2 =
  // 0.125 for the width.
  cam->zoom = 2.0f;
  cam->UpdateCameraRects();
  EXPECT_FLOAT_EQ(part->rect().x, 0.375f);
  EXPECT_FLOAT_EQ(part->rect().width, 0.125f);
  EXPECT_FLOAT_EQ(whole->rect().width, 0.5f);

  cam->zoom = 0.5f;
  // The call above left this camera at width 0.5, so it is set to the whole view again: 1 / 0.5 =
  // 2 is then wider than the view and is not applied.
  whole->SetRect({0.0f, 0.0f, 1.0f, 1.0f});
  cam->UpdateCameraRects();
  EXPECT_FLOAT_EQ(whole->rect().width, 1.0f) << "a computed width of 2 leaves the rectangle";

  // A zoom of 0 changes nothing (no division by it).
  const engine::Rect before = part->rect();
  cam->zoom = 0.0f;
  cam->UpdateCameraRects();
  EXPECT_FLOAT_EQ(part->rect().x, before.x);
  EXPECT_FLOAT_EQ(part->rect().width, before.width);
}

TEST_F(AnimatedCameraTest, AShowZoomsTheCameraAndEndsTheScreensTransition) {
  AnimatedCamera* cam = MakeCamera(false);
  engine::GameObject* sgo = engine::GameObject::Create("Screen");
  auto* screen = sgo->AddComponent<Screen2D>();
  Step(0.1f);
  ASSERT_TRUE(cam->PlayShow(screen));
  EXPECT_TRUE(cam->enabled());
  // The clip was made without curves, so the test writes the zoom itself; 320 * 0.5 gives the size
  // of 160 expected below.
  cam->zoom = 0.5f;
  Step(0.1f);  // the camera comes back on while the clip plays
  EXPECT_TRUE(camera_->enabled());
  EXPECT_FLOAT_EQ(camera_->orthographicSize(), 160.0f);
  for (int i = 0; i < 6 && cam->enabled(); ++i) Step(0.1f);
  EXPECT_FALSE(cam->enabled());
  // The end of the transition sets the size back to 320, although the test wrote a zoom of 0.5.
  EXPECT_FLOAT_EQ(camera_->orthographicSize(), 320.0f);
  EXPECT_EQ(cam->screen(), nullptr);
}

TEST_F(AnimatedCameraTest, TheBackdropCapturesAtHalfSizeOnceAndDrawsScaledWithPassOne) {
  AnimatedCamera* cam = MakeCamera(true);
  Step(0.1f);  // Start of the backdrop
  cam->PlayShow(nullptr);
  cam->zoom = 2.0f;
  cam->brightness = 0.5f;
  cam->alpha = 0.25f;
  const size_t earlierBlits = engine::Graphics::blits().size();  // the frames before this one
  Step(0.1f);
  ASSERT_TRUE(backdrop_->enabled());
  ASSERT_NE(backdrop_->material, nullptr);
  // The scale is the inverse of the zoom, 1 / 2 = 0.5; the matrix below carries it on its
  // diagonal.
  EXPECT_FLOAT_EQ(backdrop_->scale(), 0.5f);
  ASSERT_NE(backdrop_->capture(), nullptr);
  EXPECT_EQ(backdrop_->capture()->width(), engine::Screen::width() / 2);
  EXPECT_EQ(backdrop_->capture()->height(), engine::Screen::height() / 2);
  EXPECT_EQ(camera_->cullingMask(), 0) << "the camera draws only the backdrop";
  const engine::Matrix4x4 m = backdrop_->material->GetMatrix(std::string(PopupBackdropEffect::kMatrixProperty));
  EXPECT_FLOAT_EQ(m.m00, 0.5f);
  EXPECT_FLOAT_EQ(m.m11, 0.5f);
  bool drewPassOne = false;
  const auto& blits = engine::Graphics::blits();
  // Starts past the earlier blits, so a draw from a previous frame cannot satisfy the check.
  for (size_t i = earlierBlits; i < blits.size(); ++i) {
    if (blits[i].pass == 1 && blits[i].source.Get() == backdrop_->capture()) drewPassOne = true;
  }
  EXPECT_TRUE(drewPassOne) << "the capture is drawn with pass 1";
  const engine::Color tint = backdrop_->material->GetColor(std::string(PopupBackdropEffect::kTintProperty));
  EXPECT_FLOAT_EQ(tint.r, 0.5f);
  EXPECT_FLOAT_EQ(tint.a, 0.25f);

  // A later request reuses the capture, whatever the screen size.
  engine::RenderTexture* first = backdrop_->capture();
  backdrop_->RequestCapture();
  // Half of this size would be 1024 by 768; the same pointer afterwards shows that the first
  // capture is kept.
  engine::Screen::SetResolution(2048, 1536, true);
  Step(0.1f);
  EXPECT_EQ(backdrop_->capture(), first);

  backdrop_->SetZoom(0.0f);
  EXPECT_FLOAT_EQ(backdrop_->scale(), 0.5f) << "a zoom of 0 changes nothing";
  backdrop_->RestoreCamera();
  EXPECT_EQ(camera_->cullingMask(), -1);
}

// A screen hidden at once while it pops in closes once: the transition ends
// then, and its end neither hides the screen again nor calls back again.
TEST_F(AnimatedCameraTest, AScreenHiddenWhileItPopsInClosesOnceAndTheTransitionEnds) {
  AnimatedCamera* cam = MakeCamera(true);
  VeskerUI::Find()->secondCamera = camera_;
  engine::GameObject* go = engine::GameObject::Create("Popup");
  auto* screen = go->AddComponent<Screen2D>();
  auto* handler = go->AddComponent<Screen2DHandler>();
  screen->SetHandler(handler);
  int closed = 0;
  handler->SetClosedCallback([&closed](Screen2DHandler*) { ++closed; });
  screen->Init();
  Step(0.1f);
  screen->Show(true);
  ASSERT_EQ(screen->transitionState(), Screen2D::kShowing);
  ASSERT_EQ(cam->screen(), screen);
  Step(0.05f);
  screen->Hide(false);
  EXPECT_EQ(closed, 1);
  Step(0.05f);
  EXPECT_FALSE(cam->InTransition()) << "ended at once, not at the clip's end";
  EXPECT_EQ(cam->screen(), nullptr);
  EXPECT_EQ(camera_->cullingMask(), -1) << "its camera set back";
  // 0.6 s is longer than the 0.3 s clip, so a second callback at the clip's end would be counted
  // here.
  for (int i = 0; i < 6; ++i) Step(0.1f);
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(screen->transitionState(), Screen2D::kHidden);
}

}  // namespace
}  // namespace game
