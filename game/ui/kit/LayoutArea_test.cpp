/*
 * Checks the layout arithmetic on plain numbers, then checks that real labels respect the fields
 * they are given. The first test needs no engine objects: it cuts one area step by step and
 * compares each piece with values worked out by hand. The second builds labels in a running scene
 * and measures their texts against a 60-unit field.
 */
#include "game/ui/kit/LayoutArea.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/object/GameObject.h"
#include "game/ui/kit/KitTestFixture_test.h"
#include "game/ui/kit/PrefabBuilder.h"

namespace game {
namespace {

// Uses EXPECT rather than ASSERT, so one wrong area reports all its wrong numbers at once, each
// labelled with what.
void ExpectArea(const LayoutArea& a, float x, float y, float w, float h, const std::string& what) {
  EXPECT_FLOAT_EQ(a.centre.x, x) << what;
  EXPECT_FLOAT_EQ(a.centre.y, y) << what;
  EXPECT_FLOAT_EQ(a.size.x, w) << what;
  EXPECT_FLOAT_EQ(a.size.y, h) << what;
}

TEST(LayoutAreaTest, BandsRowsAndAnchorsTileTheAreaWithoutOverlapping) {
  LayoutArea area = LayoutArea::Of({400, 300}).Inset(10);  // 380 x 280 about the origin
  // The order of cuts fixes the expected values. The height goes 280 - 50 - 60 = 170, spanning -80
  // to 90 and so centred at 5; only then does the side band take 80 and a gap of 20 from the
  // width, leaving 280.
  const LayoutArea title = area.TakeTop(40, 10);
  const LayoutArea buttons = area.TakeBottom(50, 10);
  const LayoutArea side = area.TakeLeft(80, 20);
  ExpectArea(title, 0, 120, 380, 40, "the title band at the top");
  ExpectArea(buttons, 0, -115, 380, 50, "the button band at the bottom");
  ExpectArea(side, -150, 5, 80, 170, "the side band between them");
  ExpectArea(area, 50, 5, 280, 170, "what is left");
  for (const LayoutArea* a : {&title, &buttons, &side}) {
    EXPECT_FALSE(a->Overlaps(area));
    EXPECT_TRUE(LayoutArea::Of({400, 300}).Contains(*a));
  }
  EXPECT_FALSE(title.Overlaps(side));

  const auto cells = buttons.Row(3, 20);
  ASSERT_EQ(cells.size(), 3u);
  // The cells are (380 - 40) / 3 wide, so the first centre lies half of that, 340 / 6, in from the
  // left edge at -190.
  ExpectArea(cells[0], -190.0f + 340.0f / 6.0f, -115, 340.0f / 3.0f, 50, "the first cell");
  for (size_t i = 0; i + 1 < cells.size(); ++i) {
    EXPECT_FALSE(cells[i].Overlaps(cells[i + 1])) << i;
    // Subtracting two rounded edges adds up their errors, hence a tolerance instead of
    // EXPECT_FLOAT_EQ.
    EXPECT_NEAR(cells[i + 1].Left() - cells[i].Right(), 20.0f, 1e-3f) << "the gap between cells " << i;
    EXPECT_TRUE(buttons.Contains(cells[i]));
  }
  const auto rows = side.Column(2, 10);
  // The side band tops out at 90 and its rows are (170 - 10) / 2 = 80 high, so the centres are 50
  // and -40.
  ExpectArea(rows[1], -150, -40, 80, 80, "the second row from the top");

  // Anchors hold an element to the edges, with a margin; one larger than the
  // area is held to it.
  ExpectArea(title.Anchored({30, 30}, 1, 0, 5), 170, 120, 30, 30, "held to the right edge");
  // With no margin, x is -190 + 15 and y is 140 - 15.
  ExpectArea(title.Anchored({30, 30}, -1, 1), -175, 125, 30, 30, "held to the top left");
  ExpectArea(title.Anchored({500, 60}, 0, 0), 0, 120, 380, 40, "clamped to the area");
  // A band deeper than what is left takes all of it, and leaves nothing.
  LayoutArea small = LayoutArea::Of({100, 20});
  // The band is clamped from 50 to 20, and the gap of 4 cannot push the remainder below 0.
  ExpectArea(small.TakeTop(50, 4), 0, 0, 100, 20, "the whole area");
  EXPECT_FLOAT_EQ(small.size.y, 0.0f);
  EXPECT_TRUE(LayoutArea::Of({100, 20}).Row(0).empty());
}

class FittedTextTest : public testing::KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    InstallFixtureFont();
  }
};

TEST_F(FittedTextTest, ALongTextIsCutOrWrappedToItsFieldNeverScaledDown) {
  engine::GameObject* holder = engine::GameObject::Create("Holder");
  holder->SetActive(false);
  PrefabBuilder b("Screen", holder->transform());
  Label2D* cut = b.Label("Cut", {0, 0}, {60, 20}).Fit();
  Label2D* wrapped = b.Label("Wrapped", {0, 60}, {60, 60}).Fit(true);
  Label2D* loose = b.Label("Loose", {0, -60}, {60, 20});
  holder->SetActive(true);
  const std::string text = "a caption far longer than its field";
  for (Label2D* label : {cut, wrapped, loose}) label->SetText(text);
  Step();
  // Finds the text child by the same name that Label2D::Init looks for.
  auto textOf = [](Label2D* label) {
    return label->transform()->Find(std::string(Label2D::kTextChildName))->GetComponent<UITextInstance>();
  };
  UITextInstance* cutText = textOf(cut);
  UITextInstance* wrappedText = textOf(wrapped);
  ASSERT_NE(cutText, nullptr);
  ASSERT_NE(wrappedText, nullptr);
  EXPECT_EQ(cutText->GetText(), text) << "the label keeps its whole text";
  EXPECT_LE(cutText->GetSize().x, 60.0f + 0.5f) << "cut to its field";
  EXPECT_EQ(cutText->GetLineCount(), 1);
  EXPECT_LE(wrappedText->GetSize().x, 60.0f + 0.5f) << "wrapped at its field";
  EXPECT_GT(wrappedText->GetLineCount(), 1);
  for (UITextInstance* t : {cutText, wrappedText}) {
    // A scale of 1 shows that the width was met by cutting or wrapping, not by shrinking.
    EXPECT_FLOAT_EQ(t->transform()->localScale().x, 1.0f) << "never scaled down";
  }
  // The control case: the same text really is wider than 60, so the limits above do test the
  // fitting.
  EXPECT_GT(textOf(loose)->GetSize().x, 60.0f) << "an unfitted text runs over, as the check would count";
}

}  // namespace
}  // namespace game
