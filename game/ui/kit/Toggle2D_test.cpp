/*
 * Drives a toggle and a repeater with simulated touches on a kit root and checks their flag, look
 * and raised events. The fixture builds both under an inactive holder and attaches listeners that
 * append to events_ and deltas_, which the tests compare after stepping frames. Touches are given
 * in screen pixels through Px and Py, and a touch is ended or cancelled before the next one
 * begins.
 */
#include "game/ui/kit/Toggle2D.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/media/SoftwareRaster.h"
#include "game/ui/kit/KitTestFixture_test.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/UiEventKind.h"

namespace game {
namespace {

using testing::KitTest;

// Kit coordinates start at the centre of a 960 by 640 screen, so Px(200) is 680 and Py(0) is 320,
// the middle of the repeater.
constexpr float Px(float x) { return x + 480.0f; }
constexpr float Py(float y) { return y + 320.0f; }

class ToggleTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    InstallFixtureFont();
    MakeRoot();
    engine::GameObject* holder = engine::GameObject::Create("Holder");
    // The holder stays inactive until the images and the hit rectangle are assigned, so the
    // elements set themselves up with these in place.
    holder->SetActive(false);
    PrefabBuilder b("Screen", holder->transform());
    toggle_ = b.Toggle("T", {0, 0}, {100, 40}).Text("T");
    repeater_ = b.Element<Repeater2D>("R", {200, 0}, {100, 40});
    repeater_->SetHitRect(-50, -20, 100, 40);
    repeater_->imageQuad = b.Quad("Image", repeater_->transform(), {100, 40});
    repeater_->pressedImage = b.Quad("Pressed", repeater_->transform(), {100, 40});
    holder->SetActive(true);
    for (std::string_view kind : {UiEventKind::LongPress, UiEventKind::LongPressEnd}) {
      toggle_->AddListener(kind, UiEventHandler([this](const UiEvent& e) { events_.push_back(e.GetKind()); }));
    }
    repeater_->AddListener(UiEventKind::LongPress, UiEventHandler([this](const UiEvent&) {
                             deltas_.push_back(repeater_->GetMoveDelta());
                           }));
  }
  // All three must agree: the on image is shown, the normal one is hidden, and the element reports
  // the on image as its current one.
  bool ShowsOnLook() const {
    return toggle_->onImage->IsShown() && !toggle_->imageQuad->IsShown() &&
           toggle_->GetCurrentImageQuad() == toggle_->onImage.Get();
  }

  Toggle2D* toggle_ = nullptr;
  Repeater2D* repeater_ = nullptr;
  std::vector<std::string> events_;
  std::vector<engine::Vector2> deltas_;
};

TEST_F(ToggleTest, ReleaseInvertsTheFlagAndKeepsThePressLook) {
  EXPECT_FALSE(ShowsOnLook());
  Begin(Px(0), Py(0));
  EXPECT_TRUE(ShowsOnLook());
  EXPECT_TRUE(toggle_->GetTextInstance()->IsHighlighted());
  End();
  EXPECT_TRUE(toggle_->IsOn());
  Step();
  Begin(Px(0), Py(0));
  End();
  // The second release turned the flag off, but the press had drawn the on look and Flip does not
  // redraw, so flag and look differ until SetSelected.
  EXPECT_FALSE(toggle_->IsOn());
  EXPECT_TRUE(ShowsOnLook()) << "the owner redraws the off look";
  toggle_->SetSelected(false);
  EXPECT_FALSE(ShowsOnLook());
  EXPECT_FALSE(toggle_->GetTextInstance()->IsHighlighted());
}

TEST_F(ToggleTest, LongPressFiresOnceAfterHalfASecond) {
  struct Case {
    float held;
    bool cancel;
    std::vector<std::string> events;
    bool onAfter;
  };
  // 0.4 s stays under the half second. A release after 0.6 s raises no long_press_end; a cancel
  // does, and it leaves the flag off.
  const Case cases[] = {
      {0.4f, false, {}, true},
      {0.6f, false, {"long_press"}, true},
      {0.6f, true, {"long_press", "long_press_end"}, false},
  };
  for (const Case& c : cases) {
    toggle_->SetOn(false);
    events_.clear();
    Begin(Px(0), Py(0));
    // 0.4 / 0.05 gives 8 frames and 0.6 / 0.05 gives 12. Adding 0.5 rounds to the nearest count,
    // since the float quotient may fall just below it and the cast cuts downwards.
    Steps(static_cast<int>(c.held / 0.05f + 0.5f), 0.05f);
    if (c.cancel) {
      CancelTouch();
    } else {
      End();
    }
    Steps(2);
    EXPECT_EQ(events_, c.events) << c.held;
    EXPECT_EQ(toggle_->IsOn(), c.onAfter) << c.held;
    if (c.cancel) {
      EXPECT_FALSE(ShowsOnLook()) << "a cancel restores the look from the flag";
    }
  }
}

TEST_F(ToggleTest, DisabledLookAndSetupState) {
  engine::GameObject* go = engine::GameObject::Create("Late");
  go->SetActive(false);
  PrefabBuilder b("Late", go->transform());
  Toggle2D* late = b.Toggle("L", {0, 200}, {50, 20});
  late->disabledImage = b.Quad("Disabled", late->transform(), {50, 20});
  late->SetOn(true);  // before set-up
  go->SetActive(true);
  EXPECT_TRUE(late->onImage->IsShown());
  EXPECT_EQ(late->GetCurrentImageQuad(), late->onImage.Get());

  late->Disable();
  EXPECT_EQ(late->GetCurrentImageQuad(), late->disabledImage.Get());
  EXPECT_FALSE(late->onImage->IsShown());
  late->ShowOnState(true);
  EXPECT_EQ(late->GetCurrentImageQuad(), late->disabledImage.Get()) << "the disabled look stays";
  late->Enable();
  EXPECT_EQ(late->GetCurrentImageQuad(), late->imageQuad.Get());

}

TEST_F(ToggleTest, RepeaterRaisesAnEventEveryHeldFrame) {
  Begin(Px(200), Py(0));
  EXPECT_TRUE(repeater_->IsHeld());
  EXPECT_TRUE(repeater_->pressedImage->IsShown());
  Steps(10);
  ASSERT_EQ(deltas_.size(), 10u);
  for (const auto& d : deltas_) EXPECT_EQ(d, (engine::Vector2{0, 0}));
  Move(Px(210), Py(0));
  Move(Px(213), Py(-2));
  // Each move adds one event carrying the step from the previous touch point: from (210, 0) to
  // (213, -2) that is (3, -2).
  ASSERT_EQ(deltas_.size(), 12u);
  EXPECT_EQ(deltas_[10], (engine::Vector2{10, 0}));
  EXPECT_EQ(deltas_[11], (engine::Vector2{3, -2}));
  End();
  EXPECT_FALSE(repeater_->IsHeld());
  EXPECT_FALSE(repeater_->pressedImage->IsShown());
  EXPECT_EQ(repeater_->GetCurrentImageQuad(), repeater_->imageQuad.Get());
}

// A toggle without art still shows which way it stands: its on look is a
// lit fill, not the faint frame of its off look.
TEST_F(ToggleTest, TheOnLookDrawsApartFromTheOffLook) {
  const auto inside = [] {
    // Samples the point (-40, -12) from the toggle's centre, within its half size of 50 by 20.
    return engine::SoftwareRaster::DrawScreen().At(static_cast<int>(Px(-40)), static_cast<int>(Py(-12)));
  };
  toggle_->SetOn(false);
  const engine::Color32 off = inside();
  toggle_->SetOn(true);
  const engine::Color32 on = inside();
  // The sum is computed as int, so off.b + 40 cannot wrap round.
  EXPECT_GT(on.b, off.b + 40) << "on " << int(on.b) << ", off " << int(off.b);
  EXPECT_GT(on.b, on.r);
  toggle_->SetOn(false);
  EXPECT_EQ(inside().b, off.b);
}

}  // namespace
}  // namespace game
