/*
 * Checks sliders and progress bars by setting values, sending touches and stepping frames, then
 * reading back positions, texts, colours and drawn pixels. The fixture leaves its holder inactive,
 * so a test builds and configures its elements, activates the holder and steps one frame before it
 * sets values or touches. The expected numbers fix how halves round, where values are limited,
 * which colour band applies and when a timed fill completes.
 */
#include "game/ui/kit/Slider2D.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/media/MeshRenderer.h"
#include "engine/media/SoftwareRaster.h"
#include "engine/runtime/Time.h"
#include "game/ui/kit/KitTestFixture_test.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/ProgressBar2D.h"

namespace game {
namespace {

using testing::KitTest;

// Turn positions measured from the middle of the screen into touch coordinates: x 51 becomes 531
// and y 0 becomes 320.
constexpr float Px(float x) { return x + 480.0f; }
constexpr float Py(float y) { return y + 320.0f; }

class SliderAndBarTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    InstallFixtureFont();
    MakeRoot();
    holder_ = engine::GameObject::Create("Holder");
    // Elements built below an inactive parent don't wake yet, so the tests can still change the
    // settings they start with.
    holder_->SetActive(false);
    b_ = std::make_unique<PrefabBuilder>("Screen", holder_->transform());
  }
  Slider2D* MakeSlider() {
    // A label gives the slider its text child.
    Label2D* label = b_->Label("Slider", {0, 0}, {200, 40});
    engine::GameObject* go = label->gameObject();
    // Only the label component goes; its object and text child stay for the slider. The object is
    // fetched beforehand because the label can't be used afterwards, and the removal is immediate
    // so the two elements don't share the object.
    engine::GameObject::DestroyImmediate(label);
    auto* slider = go->AddComponent<Slider2D>();
    slider->hitRect = {-10, -10, 20, 20};
    // Spans x from -50 to 250, so a finger 150 beyond the handle's starting 51, at 201, is still
    // inside.
    slider->dragRect = {-50, -100, 300, 200};
    slider->handle = b_->Quad("Handle", go->transform(), {20, 20});
    slider->pressedHandle = b_->Quad("Pressed", go->transform(), {20, 20});
    return slider;
  }
  // Assembles a bar from bare pieces. The start cap is 4 wide and the fill follows it, so the end
  // cap is expected at 4 plus the fill's length.
  ProgressBar2D* MakeBar() {
    ProgressBar2D* bar = b_->Element<ProgressBar2D>("Bar", {0, 0});
    bar->startCap = b_->Quad("Start", bar->transform(), {4, 10});
    bar->fill = b_->Quad("Fill", bar->transform(), {1, 10});
    bar->endCap = b_->Quad("End", bar->transform(), {4, 10});
    return bar;
  }

  engine::GameObject* holder_ = nullptr;
  std::unique_ptr<PrefabBuilder> b_;
};

TEST_F(SliderAndBarTest, SliderValueHandleAndText) {
  Slider2D* slider = MakeSlider();
  holder_->SetActive(true);
  Step();
  EXPECT_EQ(slider->handle->GetLocalPosition().x, 51.0f) << "49.5 rounds to the even 50, plus the start 1";
  EXPECT_EQ(slider->GetTextInstance()->GetText(), "50");
  // Limited to 1, which puts the handle at 99 + 1 = 100.
  slider->SetValue(1.7f);
  EXPECT_EQ(slider->handle->GetLocalPosition().x, 100.0f);
  EXPECT_EQ(slider->GetTextInstance()->GetText(), "100");

  slider->SetDisplayScale(0.0f);
  EXPECT_EQ(slider->GetDisplayScale(), 100.0f) << "a zero scale changes nothing";
  EXPECT_EQ(slider->GetValue(), 1.0f);
  slider->SetValue(0.5f);
  slider->SetDisplayScale(10.0f);  // the shown 50 asks for fraction 5
  // The 5 is limited to 1, so the shown value drops from 50 to 1 x 10.
  EXPECT_EQ(slider->GetValue(), 1.0f);
  EXPECT_EQ(slider->GetDisplayValue(), 10.0f);
}

TEST_F(SliderAndBarTest, DraggingStopsAtTheTrackEnd) {
  Slider2D* slider = MakeSlider();
  holder_->SetActive(true);
  Step();
  int changes = 0;
  slider->AddListener(UiEventKind::Changed, UiEventHandler([&](const UiEvent&) { ++changes; }));
  // The default fraction of 0.5 puts the handle at 51, and the touch starts right on it.
  const float x = slider->handle->GetLocalPosition().x;
  Begin(Px(x), Py(0));
  EXPECT_TRUE(slider->IsDragging());
  EXPECT_TRUE(slider->pressedHandle->IsShown());
  EXPECT_FALSE(slider->handle->IsShown());
  // The first move asks for 81 and the second for 201, which is held at 100. Both alter the shown
  // value, hence two Changed events.
  Move(Px(x + 30), Py(0));
  Move(Px(x + 150), Py(0));  // past the track end, still in the drag rectangle
  EXPECT_EQ(slider->handle->GetLocalPosition().x, 100.0f);
  EXPECT_EQ(slider->GetValue(), 1.0f);
  EXPECT_EQ(changes, 2);
  End();
  EXPECT_FALSE(slider->IsDragging());
  EXPECT_TRUE(slider->handle->IsShown());
}

TEST_F(SliderAndBarTest, BarLengthsRoundHalvesToEven) {
  ProgressBar2D* bar = MakeBar();
  ProgressBar2D* ten = MakeBar();
  // A range of 10 puts quarter values exactly on halves: 2.5 goes down to 2 and 7.5 up to 8, both
  // even.
  ten->minLength = 0;
  ten->maxLength = 10;
  holder_->SetActive(true);
  Step();
  struct Case {
    ProgressBar2D* bar;
    float value;
    int32_t length;
  };
  // The plain bar's lengths fit a span of 99: 0.5 gives 49.5 and rounds to 50, 0.005 gives 0.495
  // and rounds to 0, and 0.0051 gives 0.5049 and rounds to 1. A value of 1.5 stops at the full 99.
  for (const Case& c : {Case{bar, 0.5f, 50}, Case{bar, 1.0f, 99}, Case{bar, 1.5f, 99}, Case{bar, 0.005f, 0},
                        Case{bar, 0.0051f, 1}, Case{ten, 0.25f, 2}, Case{ten, 0.75f, 8}}) {
    c.bar->SetValue(c.value);
    EXPECT_EQ(c.bar->fillLength(), c.length) << c.value;
    EXPECT_EQ(c.bar->fill->IsShown(), c.length > 0) << c.value;
    // At length 0 the fill is hidden, so its size and the end cap's place are checked only for
    // longer ones.
    if (c.length > 0) {
      EXPECT_FLOAT_EQ(c.bar->fill->GetSize().x, static_cast<float>(c.length));
      EXPECT_FLOAT_EQ(c.bar->endCap->GetLocalPosition().x, 4.0f + static_cast<float>(c.length));
    }
  }
}

// A bar built by the kit reads at any fraction: its sunk track spans the
// box, and the fill starts at the track's left edge and covers the
// fraction of it, drawn in front.
TEST_F(SliderAndBarTest, ABuiltBarFillsItsTrackFromTheLeftEdge) {
  ProgressBar2D* bar = b_->Bar("Built", {40, 0}, {200, 16});
  holder_->SetActive(true);
  Step();
  // Redraws the screen and returns the first entry with pixels whose object has the given name. If
  // none was drawn it returns an empty record, which is how the test sees that the fill is absent
  // at 0.
  const auto drawn = [&](const char* piece) {
    engine::SoftwareRaster::DrawScreen();
    for (const engine::RasterDrawn& d : engine::SoftwareRaster::LastDrawList()) {
      const engine::MeshRenderer* r = d.renderer.Get();
      if (r != nullptr && d.pixels > 0 && r->gameObject()->name() == piece) return d;
    }
    return engine::RasterDrawn{};
  };
  for (const float value : {0.0f, 0.25f, 0.5f, 1.0f}) {
    bar->SetValue(value);
    // No frame is stepped after SetValue, so the bar has to apply a value at once.
    const engine::RasterDrawn track = drawn("Track"), fill = drawn("Fill");
    ASSERT_GT(track.pixels, 0) << value;
    EXPECT_EQ(track.x1 - track.x0, 200) << value;
    if (value == 0.0f) {
      EXPECT_EQ(fill.pixels, 0) << "nothing reached: the empty track";
      continue;
    }
    ASSERT_GT(fill.pixels, 0) << value;
    EXPECT_EQ(fill.x0, track.x0) << value;
    // A quarter of 200 is 50 pixels. The tested fractions are exact in binary, so the cast cuts
    // nothing off.
    EXPECT_EQ(fill.x1 - fill.x0, static_cast<int>(200.0f * value)) << value;
    EXPECT_EQ(fill.y0, track.y0) << value;
  }
}

TEST_F(SliderAndBarTest, BarColourBands) {
  ProgressBar2D* bar = MakeBar();
  bar->colourBands = true;
  bar->bandThresholds = {0.3f, 0.6f, 1.0f};
  bar->bandColours = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
  holder_->SetActive(true);
  Step();
  struct Case {
    std::vector<float> thresholds;
    float value;
    engine::Color colour;
  };
  // A band includes its threshold: 0.3 is still red and 0.31 is green. With two thresholds, 0.8
  // lies beyond the last and takes the first colour.
  const Case cases[] = {{{0.3f, 0.6f, 1.0f}, 0.3f, {1, 0, 0, 1}},
                        {{0.3f, 0.6f, 1.0f}, 0.31f, {0, 1, 0, 1}},
                        {{0.3f, 0.6f}, 0.8f, {1, 0, 0, 1}}};
  for (const Case& c : cases) {
    // No case expects blue, so a fill whose colour was left untouched would fail.
    bar->SetValue(0.95f);  // the blue band first
    bar->bandThresholds = c.thresholds;
    bar->SetValue(c.value);
    EXPECT_EQ(bar->fill->GetColor(), c.colour) << c.value;
  }
  bar->bandColours = {{1, 1, 0, 1}};
  bar->bandThresholds = {0.3f, 0.6f};
  // The last case left the fill red. The one-entry colour list has nothing for the second band, so
  // the red must stay and not turn yellow.
  bar->SetValue(0.5f);  // the second band has no colour
  EXPECT_EQ(bar->fill->GetColor(), (engine::Color{1, 0, 0, 1}));
}

TEST_F(SliderAndBarTest, TimedFillRunsOnGameTimeAndCompletesOnce) {
  ProgressBar2D* bar = MakeBar();
  holder_->SetActive(true);
  Step();
  int complete = 0;
  bar->AddListener(UiEventKind::FillComplete, UiEventHandler([&](const UiEvent&) { ++complete; }));
  // A duration of 0 must not start a fill.
  bar->FillOverTime(0.0f);
  EXPECT_FALSE(bar->IsFilling());
  bar->SetValue(0.5f);
  bar->FillOverTime(1.0f);
  Steps(5, 0.1f);
  // The fill starts from the current 0.5, so half of its second brings it halfway to 1.
  EXPECT_NEAR(bar->GetValue(), 0.75f, 1e-5f);
  Steps(5, 0.1f);
  EXPECT_EQ(complete, 0);
  // Three further steps leave room for the completion and would also show it being raised twice.
  Steps(3, 0.1f);
  EXPECT_EQ(complete, 1);
  EXPECT_EQ(bar->GetValue(), 1.0f);
}

}  // namespace
}  // namespace game
