/*
 * Drives a scroll view and a scroll bar with simulated touches and frame steps, then checks the
 * resulting offset, velocity, camera and thumb. The first fixture builds a view with a chosen
 * number of rows under an inactive holder, so its settings are in place before it wakes. Its tests
 * then feed it touches or scroll calls and step frames. The vertical offset grows as the view
 * moves toward the end of the content and is negative when the rows are pulled past the start. The
 * second fixture builds a bar alone, so its thumb can be set by hand.
 */
#include "game/ui/kit/ScrollView2D.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/media/SoftwareRaster.h"
#include "game/ui/kit/KitTestFixture_test.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/ScrollBar2D.h"

namespace game {
namespace {

using testing::KitTest;

// Turn positions measured from the middle of a 960 x 640 screen into pixels from its bottom-left
// corner: x -200 becomes 280 and y 150 becomes 470.
constexpr float Px(float x) { return x + 480.0f; }
constexpr float Py(float y) { return y + 320.0f; }
// The frame length the expectations assume for a plain Step(): at 60 units per second a frame
// covers 2 units.
constexpr float kFrame = 1.0f / 30.0f;

// A vertical view of 400 x 300 with its top-left corner at (-200, 150) and
// `rows` buttons of 400 x 70 in its content.
class ScrollViewTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    InstallFixtureFont();
    MakeRoot();
  }
  ScrollView2D* MakeView(int rows) {
    engine::GameObject* holder = engine::GameObject::Create("Holder");
    // Inactive until the view, its content and its rows are set up, so they wake together with
    // their final sizes.
    holder->SetActive(false);
    PrefabBuilder b("Screen", holder->transform());
    view_ = b.Element<ScrollView2D>("View", {-200, 150});
    view_->viewSize = {400, 300};
    view_->contentSize = {400, 70.0f * static_cast<float>(rows)};
    view_->hitRect = {0, 0, 400, 300};
    engine::GameObject* content = engine::GameObject::Create(std::string(ScrollView2D::kContentName),
                                                             view_->transform());
    content->SetLayer(VeskerUI::kInterfaceLayer);
    b.Into(view_);
    for (int i = 0; i < rows; ++i) {
      // A row is placed by its centre, 35 below its top edge, and the centres are 70 apart: row 0
      // sits at -35 and row 2 at -175, so the rows meet without gaps.
      Button2D* row = b.Button("Row" + std::to_string(i), {200, -35.0f - 70.0f * static_cast<float>(i)}, {400, 70});
      row->transform()->SetParent(content->transform(), false);
    }
    b.Out();
    holder->SetActive(true);
    view_->AddListener(UiEventKind::ViewTapped, UiEventHandler([this](const UiEvent&) { ++taps_; }));
    Step();
    return view_;
  }
  // A drag from the view's middle by dy in steps of `step`, then release.
  void Drag(float dy, float step) {
    float y = 0.0f;
    Begin(Px(0), Py(y));
    // Only magnitudes are compared, so the sign of `step` alone sets the direction. Drag(100, 20)
    // makes five moves and ends at y 100; a step of 0 would never end the loop for a nonzero dy.
    for (float moved = 0.0f; std::fabs(moved) < std::fabs(dy); moved += step) {
      y += step;
      Move(Px(0), Py(y));
    }
    End();
  }

  ScrollView2D* view_ = nullptr;
  int taps_ = 0;
};

TEST_F(ScrollViewTest, ContentThatFitsHasNoCameraAndTapsTheView) {
  MakeView(3);  // 210 high in a view of 300
  EXPECT_FALSE(view_->scrollsVertically());
  EXPECT_EQ(view_->GetClipCamera(), nullptr);
  Drag(100, 20);
  EXPECT_EQ(view_->offset().y, 0.0f);
  // Counted afresh, so a tap raised during the drag can't be mistaken for the one below.
  taps_ = 0;
  Step();
  // Three rows reach from y 150 down to -60, so a touch at -120 meets no button.
  Begin(Px(0), Py(-120));  // below the rows, on the view itself
  End();
  EXPECT_EQ(taps_, 1);
}

// The clipping camera draws the rows where the view stands on the screen,
// at the interface's scale: inside the view's box, a row as tall as it is
// built, none squeezed into a corner.
TEST_F(ScrollViewTest, TheRowsAreDrawnInsideTheViewAtFullSize) {
  MakeView(10);
  ASSERT_NE(view_->GetClipCamera(), nullptr);
  const engine::Rect rect = view_->GetClipCamera()->rect();
  // The camera's rectangle is in fractions of the screen from its bottom-left corner: the view
  // starts at pixel 280 across and 170 up, which gives 280 / 960 and 170 / 640.
  EXPECT_FLOAT_EQ(rect.x, Px(-200) / 960.0f);
  EXPECT_FLOAT_EQ(rect.y, Py(150 - 300) / 640.0f);
  EXPECT_FLOAT_EQ(rect.width, 400.0f / 960.0f);
  EXPECT_FLOAT_EQ(rect.height, 300.0f / 640.0f);
  engine::SoftwareRaster::DrawScreen();
  // The view's box in pixels, the image's y running down.
  const int left = static_cast<int>(Px(-200)), right = static_cast<int>(Px(200));
  // The view's top edge, 470 up the screen, becomes image row 170, and its bottom edge, 170 up,
  // becomes row 470.
  const int top = static_cast<int>(640 - Py(150)), bottom = static_cast<int>(640 - Py(-150));
  int rows = 0, fullHeight = 0;
  for (const engine::RasterDrawn& d : engine::SoftwareRaster::LastDrawList()) {
    // Draws by other cameras and draws that left no pixel say nothing about where this view's rows
    // appear.
    if (d.camera.Get() != view_->GetClipCamera() || d.pixels == 0) continue;
    ++rows;
    // One pixel of slack on each side allows for rounding at the edges.
    EXPECT_GE(d.x0, left - 1);
    EXPECT_LE(d.x1, right + 1);
    EXPECT_GE(d.y0, top - 1);
    EXPECT_LE(d.y1, bottom + 1);
    // A row cut by the view's edge comes out shorter, so only those within 2 pixels of 70 count as
    // whole. Four whole rows fit in a height of 300.
    fullHeight += std::abs((d.y1 - d.y0) - 70) <= 2 ? 1 : 0;
  }
  EXPECT_GT(rows, 0) << "the clipping camera draws the rows";
  EXPECT_GT(fullHeight, 0) << "a whole row in view is drawn 70 pixels tall";
}

TEST_F(ScrollViewTest, OverscrollStopsAtFortyAndBouncesBack) {
  MakeView(10);
  ASSERT_NE(view_->GetClipCamera(), nullptr);
  // An orthographic size runs from the centre to the edge, so half the view's height of 300 keeps
  // the rows at the interface's scale.
  EXPECT_EQ(view_->GetClipCamera()->orthographicSize(), 150.0f);
  Begin(Px(0), Py(0));
  // The finger goes down 80 in all, yet the offset may go only 40 past the start.
  for (int i = 0; i < 8; ++i) Move(Px(0), Py(-10.0f * static_cast<float>(i + 1)));
  EXPECT_EQ(view_->offset().y, -40.0f);
  End();
  int frames = 0;
  // The cap of 200 frames turns a bounce that never settles into a failed check instead of a hang.
  while (view_->inertia() && frames < 200) {
    const float before = view_->offset().y;
    Step();
    ++frames;
    if (view_->inertia() && before < 0.0f) {
      // The speed back is four times the distance the frame began with, but at least 60: from -40
      // it is 160 per second, and closer than -15 the floor takes over. The frame that ends the
      // motion is left out.
      EXPECT_FLOAT_EQ(view_->velocity().y, std::max(-4.0f * before, 60.0f)) << "frame " << frames;
    }
  }
  EXPECT_FALSE(view_->inertia());
  EXPECT_GE(view_->offset().y, 0.0f);
  // At the floor speed the last step can carry the offset at most 2 units past 0; the rest is
  // slack for float rounding.
  EXPECT_LE(view_->offset().y, 60.0f * kFrame + 0.01f) << "at rest within one step of the start";
}

TEST_F(ScrollViewTest, AFlingSlowsByTheDecelerationAndStopsUnderSixty) {
  MakeView(20);
  Begin(Px(0), Py(0));
  Move(Px(0), Py(20));  // beyond the drag threshold: the drag begins
  // A steady 20 per move up to y 120 leaves speed for the release to turn into a fling.
  for (int i = 2; i <= 6; ++i) Move(Px(0), Py(20.0f * static_cast<float>(i)));
  End();
  ASSERT_TRUE(view_->inertia());
  std::vector<float> speeds;
  for (int i = 0; i < 20 && view_->inertia(); ++i) {
    // Recorded before the frame runs, so the list holds just the speeds at which the view was
    // still gliding.
    speeds.push_back(view_->velocity().y);
    Step();
  }
  EXPECT_FALSE(view_->inertia());
  ASSERT_GE(speeds.size(), 3u);
  // A frame takes off 2500 / 30, about 83.3 units per second, whatever the speed.
  for (size_t i = 1; i < speeds.size(); ++i) EXPECT_NEAR(speeds[i - 1] - speeds[i], 2500.0f * kFrame, 0.01f);
  EXPECT_GE(speeds.back(), 60.0f);
  // One more frame of slowing would bring the last recorded speed under 60, so the fling ends at
  // the first speed below the limit and not earlier.
  EXPECT_LT(speeds.back() - 2500.0f * kFrame, 60.0f);
}

TEST_F(ScrollViewTest, ScrollByMovesSlightlyLessThanTheDistance) {
  MakeView(20);
  view_->SetScrollOffset(300);
  // A negative distance scrolls back toward the start: from 300 the offset should end between 200
  // and 210.
  view_->ScrollBy(0, -100);
  Steps(20);
  const float moved = 300.0f - view_->offset().y;
  EXPECT_LT(moved, 100.0f);
  EXPECT_GT(moved, 90.0f);
}

TEST_F(ScrollViewTest, AutoScrollPausesPastTheEnd) {
  MakeView(10);  // 700 high
  view_->StartAutoScroll(true, 300);
  // Three seconds at 300 per second would cover 900, so the crawl has time to pass 700 and halt.
  Steps(90);
  const float y = view_->offset().y;
  EXPECT_GT(y, 700.0f);
  // The crawl may pass the end by no more than one frame's travel, 10 units.
  EXPECT_LT(y, 700.0f + 300.0f / 30.0f + 0.01f);
  Steps(10);
  EXPECT_EQ(view_->offset().y, y) << "stop at end pauses the crawl";
}

class ScrollBarTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    InstallFixtureFont();
    MakeRoot();
    engine::GameObject* holder = engine::GameObject::Create("Holder");
    holder->SetActive(false);
    PrefabBuilder b("Screen", holder->transform());
    bar_ = b.Element<ScrollBar2D>("Bar", {0, 0});
    bar_->imageQuad = b.Quad("Track", bar_->transform(), {1, 1});
    bar_->thumb = b.Quad("Thumb", bar_->transform(), {20, 10});
    holder->SetActive(true);
    bar_->SetActive(true);
  }
  ScrollBar2D* bar_ = nullptr;
};

TEST_F(ScrollBarTest, ProportionalThumbAndFade) {
  EXPECT_EQ(bar_->level(), 0.0f) << "a shown bar starts invisible";
  // The expected numbers fit a track 100 long: half the content in view gives a thumb of 50, and
  // half of the remaining 50 puts it at -25.
  bar_->SetThumb(0.5f, 0.5f);
  EXPECT_EQ(bar_->thumb->GetSize(), (engine::Vector2{20, 50}));
  EXPECT_EQ(bar_->thumb->GetLocalPosition().y, -25.0f);
  EXPECT_EQ(bar_->level(), 1.0f);
  Steps(30);  // one second held
  EXPECT_EQ(bar_->level(), 1.0f);
  // Sixteen frames, a little over half a second, must be enough for the whole fade.
  Steps(16);
  EXPECT_EQ(bar_->level(), 0.0f);
  EXPECT_FALSE(bar_->fading());

  bar_->SetThumb(0.5f, -0.5f);  // overscroll before the start shortens the thumb
  EXPECT_FLOAT_EQ(bar_->thumb->GetSize().y, 25.0f);
  EXPECT_EQ(bar_->thumb->GetLocalPosition().y, 0.0f);
  bar_->Hide();
  // The bar was hidden first, so the level read next shows whether SetThumb woke it.
  bar_->SetThumb(0.995f, 0.5f);
  EXPECT_EQ(bar_->level(), 0.0f) << "nearly all visible: left alone";
}

}  // namespace
}  // namespace game
