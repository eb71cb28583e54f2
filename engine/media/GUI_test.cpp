/*
 * Runs GUI and GUILayout through whole frames and checks the recorded calls. A Drawer component
 * runs a test's lambda as its OnGUI; Step advances the frame, and LastFrameCalls then shows what
 * the pass drew. Presses are made between steps and take effect in the following one. Drawers stay
 * in the scene for the rest of their test, so a lambda runs again at each Step.
 */
#include "engine/media/GUI.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/media/GUILayout.h"
#include "engine/media/RenderingTestFixture_test.h"

namespace engine {
namespace {

using GUITest = RenderingTest;

// Runs a test's drawing code as its OnGUI.
class Drawer : public MonoBehaviour {
 public:
  std::function<void()> draw;
  void OnGUI() override {
    if (draw) draw();
  }
};

Drawer* AddDrawer(std::function<void()> draw) {
  auto* drawer = GameObject::Create("Drawer")->AddComponent<Drawer>();
  drawer->draw = std::move(draw);
  return drawer;
}

TEST_F(GUITest, AButtonPressedBetweenFramesFiresInTheNextPassOnce) {
  int closes = 0;
  AddDrawer([&] {
    GUI::Label(Rect(10, 10, 200, 30), "Score 12");
    if (GUI::Button(Rect(10, 50, 100, 40), "Close")) ++closes;
  });
  Step();
  EXPECT_EQ(closes, 0);
  // A reference to the live record, so its entries describe this pass only until the next Step.
  const auto& calls = GUI::LastFrameCalls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].kind, GUICallKind::Label);
  EXPECT_EQ(calls[0].text, "Score 12");
  EXPECT_EQ(calls[0].rect, Rect(10, 10, 200, 30));
  EXPECT_EQ(calls[1].kind, GUICallKind::Button);
  EXPECT_FALSE(calls[1].pressed);

  GUI::PressButtonForTesting("Close");
  EXPECT_EQ(closes, 0) << "nothing happens until the next pass";
  Step();
  EXPECT_EQ(closes, 1);
  EXPECT_TRUE(GUI::LastFrameCalls()[1].pressed);
  EXPECT_EQ(GUI::LastFrameCalls().size(), 2u) << "each pass starts a new record";
  Step();
  EXPECT_EQ(closes, 1) << "a press fires once";

  GUI::PressButtonForTesting("Open");  // no such button: dropped
  // This pass drops the unmatched press; the second Step shows that nothing was carried over.
  Step();
  Step();
  EXPECT_EQ(closes, 1);
}

TEST_F(GUITest, PressAtAPointHitsTheFirstEnabledButtonThere) {
  std::vector<std::string> pressed;
  AddDrawer([&] {
    // Off covers both points pressed below, so it would take them first if it were enabled.
    GUI::SetEnabled(false);
    if (GUI::Button(Rect(0, 0, 100, 100), "Off")) pressed.push_back("Off");
    GUI::SetEnabled(true);
    // Drawn at twice the size: the rect is given before the matrix.
    GUI::SetMatrix(Matrix4x4::Scale({2, 2, 1}));
    if (GUI::Button(Rect(20, 20, 30, 30), "Under")) pressed.push_back("Under");
    if (GUI::Button(Rect(20, 20, 30, 30), "Over")) pressed.push_back("Over");
  });
  // Under and Over share a rect, scaled to 40..100 on both axes. The point is inside both, and the
  // one drawn first takes the press.
  GUI::PressAtForTesting({50, 50});
  Step();
  EXPECT_EQ(pressed, (std::vector<std::string>{"Under"}));
  GUI::PressAtForTesting({30, 30});  // inside the rect before scaling, outside after
  Step();
  EXPECT_EQ(pressed.size(), 1u);
  EXPECT_EQ(GUI::LastFrameCalls()[1].matrix.m00, 2.0f);
}

TEST_F(GUITest, StateIsRecordedAndResetForEachPass) {
  auto texture = std::make_shared<RenderTexture>(4, 4, 0);
  int pass = 0;
  AddDrawer([&] {
    ++pass;
    if (pass == 1) {
      GUI::SetColor(Color(0.5f, 0.5f, 0.5f, 0.5f));
      GUI::SetDepth(-3);
    }
    GUI::DrawTexture(Rect(0, 0, 1136, 640), texture.get());
    GUI::skin()->box.fontSize = 17;  // skins keep changes across passes
    GUI::Box(Rect(1, 2, 3, 4), "");
  });
  Step();
  // Copied, unlike in the other tests, so it has to be read again after the next Step.
  auto calls = GUI::LastFrameCalls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].kind, GUICallKind::DrawTexture);
  EXPECT_EQ(calls[0].texture.Get(), texture.get());
  EXPECT_EQ(calls[0].color, Color(0.5f, 0.5f, 0.5f, 0.5f));
  EXPECT_EQ(calls[0].depth, -3);
  EXPECT_EQ(calls[1].style.name, "box");
  EXPECT_EQ(calls[1].style.fontSize, 17);

  // The second pass sets neither colour nor depth, so the defaults must show through.
  Step();
  calls = GUI::LastFrameCalls();
  EXPECT_EQ(calls[0].color, Color::white);
  EXPECT_EQ(calls[0].depth, 0);

  GUISkin custom;
  custom.customStyles.push_back(GUIStyle{});
  custom.customStyles.back().name = "debug";
  EXPECT_EQ(&custom.GetStyle("debug"), &custom.customStyles.back());
  EXPECT_EQ(&custom.GetStyle("label"), &custom.label);
  // The only miss of the three lookups, hence exactly one warning.
  custom.GetStyle("nope");
  EXPECT_EQ(log().Count(LogType::Warning), 1u);
}

TEST_F(GUITest, LayoutPlacesControlsInFlowAndFindsThemByPosition) {
  bool linked = false;
  AddDrawer([&] {
    GUILayout::BeginArea(Rect(100, 50, 300, 400));
    GUILayout::Label("First");
    GUILayout::BeginHorizontal();
    GUILayout::Label("ab");
    if (GUILayout::Button("Go", {GUILayout::Width(60), GUILayout::MinHeight(40)})) linked = true;
    GUILayout::EndHorizontal();
    GUILayout::Label("Last");
    GUILayout::EndArea();
  });
  Step();
  const auto& calls = GUI::LastFrameCalls();
  ASSERT_EQ(calls.size(), 4u);
  EXPECT_TRUE(calls[0].fromLayout);
  // No font size is set, so a line is 12 + 8 = 20 high, and the row starts at 50 + 20 + 4 = 74.
  EXPECT_EQ(calls[0].rect, Rect(100, 50, 300, 20));
  EXPECT_EQ(calls[1].rect, Rect(100, 74, 2 * 0.6f * 12 + 8, 20));
  // "ab" is 22.4 wide, so the button starts at 100 + 22.4 + 4 = 126.4. MinHeight lifts its height
  // from 20 to 40.
  EXPECT_EQ(calls[2].rect, Rect(100 + calls[1].rect.width + 4, 74, 60, 40));
  EXPECT_EQ(calls[3].rect, Rect(100, 74 + 40 + 4, 300, 20)) << "the row is as high as its tallest control";

  // Taken by value, because the Step below replaces the record that calls refers to.
  const Vector2 centre = calls[2].rect.center();
  GUI::PressAtForTesting(centre);
  Step();
  EXPECT_TRUE(linked);

  // Groups left open are reported and closed at the end of the pass.
  AddDrawer([] { GUILayout::BeginVertical(); });
  // Both drawers run here. The first closes its groups, so the error comes from the second one's
  // open vertical group.
  Step();
  EXPECT_TRUE(log().Contains("not ended"));
}

}  // namespace
}  // namespace engine
