/*
 * Pins down line breaking, cutting and measuring through two entry points: BitmapFont::Layout for
 * the fixture's bitmap font and TextMeshFormatter::Wrap for an engine font. Expected widths are
 * worked out from fixed advances, so changing the fixture font's metrics changes the numbers here.
 * The engine-font results are read back from the shared formatter, which holds the lines of the
 * latest Wrap only.
 */
#include "game/ui/kit/TextLayout.h"

#include <gtest/gtest.h>

#include "engine/media/Font.h"
#include "game/ui/kit/KitTestFixture_test.h"

namespace game {
namespace {

using testing::KitTest;

class TextLayoutTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    InstallFixtureFont();
    font_ = FontRegistry::Instance().GetFont(13);
  }
  // The characters are requested before wrapping because a character the font has no information
  // for is dropped by modes 1, 2 and 4. The size of 10 has to be the same in all three places.
  std::string Engine(std::string_view text, int32_t mode, float box) {
    std::u32string decoded, out;
    TextLayout::Decode(text, decoded);
    // Fixed metrics at size 10: every character advances 6.
    engine::Font font("fixed", 10);
    font.RequestCharactersInTexture(text, 10);
    TextMeshFormatter::Instance().Wrap(font, decoded, 10, 0, mode, box, out);
    std::string utf8;
    TextLayout::Encode(out, utf8);
    return utf8;
  }
  std::shared_ptr<BitmapFont> font_;
};

TEST_F(TextLayoutTest, BitmapFontBreaksLinesAndCutsWithAnEllipsis) {
  struct Case {
    const char* name;
    const char* text;
    int32_t mode;
    float box;
    const char* formatted;
    std::vector<float> widths;
  };
  // The widths follow from letters of 10, a space of 5, a comma or full stop of 3 and a hyphen of
  // 6: "abc-" is 36 and "abc..." is 39.
  const Case cases[] = {
      {"a space that overflows becomes the break", "abcd efgh", 1, 40.0f, "abcd\nefgh", {40.0f, 40.0f}},
      {"the word that overflows moves to the next line", "abcd efgh", 1, 45.0f, "abcd \nefgh", {45.0f, 40.0f}},
      {"a break after a comma keeps the comma", "ab,cdef", 1, 45.0f, "ab,\ncdef", {23.0f, 40.0f}},
      {"a word longer than the box is hyphenated", "abcdefgh", 2, 35.0f, "abc-\ndef-\ngh", {36.0f, 36.0f, 20.0f}},
      {"explicit line breaks wrap too", "ab\ncd", 1, 100.0f, "ab\ncd", {20.0f, 20.0f}},
      {"tags are kept and weigh nothing", "#ff0000ab cd", 1, 24.0f, "#ff0000ab\ncd", {20.0f, 20.0f}},
      {"a tag in the moved tail weighs nothing", "x #ff0000abc", 1, 35.0f, "x \n#ff0000abc", {15.0f, 30.0f}},
      {"no wrapping: the text as it is", "a\nb\ncc", 0, 5.0f, "a\nb\ncc", {10.0f, 10.0f, 20.0f}},
      {"ellipsis keeps what fits less three full stops, and is measured", "abcdef", 4, 40.0f, "abc...", {39.0f}},
      {"a text that fits gets no ellipsis", "ab", 4, 40.0f, "ab", {20.0f}},
      {"a text that fits only without the ellipsis' room is kept whole", "abcd", 4, 40.0f, "abcd", {40.0f}},
      {"a line break cuts the text", "a\nbc", 4, 40.0f, "a...", {19.0f}},
      {"an unknown mode lays out nothing", "abc", 7, 40.0f, "", {0.0f}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(font_->Layout(c.text, 0, c.mode, true, c.box), c.formatted) << c.name;
    // Stops the test on a wrong count, so the loop below does not read widths of lines that were
    // not laid out.
    ASSERT_EQ(font_->lineCount(), static_cast<int32_t>(c.widths.size())) << c.name;
    for (size_t i = 0; i < c.widths.size(); ++i) EXPECT_FLOAT_EQ(font_->lineWidths()[i], c.widths[i]) << c.name;
  }
}

TEST_F(TextLayoutTest, CharacterSpacingAddsToEveryAdvance) {
  // The spacing is added after the last character too: 3 * (10 + 2) = 36.
  font_->Layout("abc", 2, 0, true, 100.0f);
  EXPECT_FLOAT_EQ(font_->lineWidths()[0], 36.0f);
}

TEST_F(TextLayoutTest, BitmapLineWidthsGrowPastThirtyTwoLines) {
  std::string text;
  // Makes 39 lines of "a" and a last one of "abc", so the width checked, 3 * 10, sits at index 39,
  // beyond the first 32 entries.
  for (int i = 0; i < 40; ++i) text += i == 39 ? "abc" : "a\n";
  font_->Layout(text, 0, 0, true, 100.0f);
  EXPECT_EQ(font_->lineCount(), 40);
  EXPECT_FLOAT_EQ(font_->lineWidths()[39], 30.0f);
}

TEST_F(TextLayoutTest, EngineFontBreaksWithoutHyphensAndCapsTheLineCount) {
  EXPECT_EQ(Engine("abcdefgh", 1, 20.0f), "abc\ndef\ngh");
  // Characters outside Latin and Cyrillic letters wrap one at a time.
  EXPECT_EQ(Engine("日本語", 1, 10.0f), "日\n本\n語");
  EXPECT_EQ(Engine("abcdefgh", 4, 30.0f), "abc...");  // budget: box - 12

  std::string forty;
  for (int i = 0; i < 40; ++i) forty += i == 39 ? "abcd" : "a\n";
  Engine(forty, 0, 100.0f);
  EXPECT_EQ(TextMeshFormatter::Instance().lineCount(), 32);
  EXPECT_FLOAT_EQ(TextMeshFormatter::Instance().lineWidths()[31], 24.0f);  // line 40's width
}

TEST_F(TextLayoutTest, CyrillicBreaksGetAHyphenOnlyInTheHyphenatedLanguage) {
  // Wrap reads the language on each call, so the same text and box give different results once the
  // index changes.
  LocalizedStringTable::Instance().SetLanguageIndex(6);
  EXPECT_EQ(Engine("абвгд", 1, 18.0f), "абв-\nгд");
  LocalizedStringTable::Instance().SetLanguageIndex(0);
  EXPECT_EQ(Engine("абвгд", 1, 18.0f), "абв\nгд");
}

}  // namespace
}  // namespace game
