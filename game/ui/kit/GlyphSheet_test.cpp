#include "game/ui/kit/GlyphSheet.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/io/FileIO.h"
#include "engine/io/SourceTree.h"
#include "game/ui/kit/BitmapFont.h"

namespace game {
namespace {

using Bitmap = std::vector<std::vector<bool>>;  // rows from the top

// Blank border rows and columns cut, then runs of equal rows and of equal
// columns merged: what is left does not depend on the scale a glyph was
// drawn at, so a drawn glyph and its 5 x 7 pattern must give the same.
Bitmap Shape(Bitmap b) {
  auto rowBlank = [&](size_t r) {
    for (bool on : b[r]) if (on) return false;
    return true;
  };
  while (!b.empty() && rowBlank(0)) b.erase(b.begin());
  while (!b.empty() && rowBlank(b.size() - 1)) b.pop_back();
  if (b.empty()) return b;
  auto columnBlank = [&](size_t c) {
    for (const auto& row : b) if (row[c]) return false;
    return true;
  };
  while (!b[0].empty() && columnBlank(0)) for (auto& row : b) row.erase(row.begin());
  while (!b[0].empty() && columnBlank(b[0].size() - 1)) for (auto& row : b) row.pop_back();
  Bitmap rows;
  for (const auto& row : b) if (rows.empty() || rows.back() != row) rows.push_back(row);
  Bitmap out(rows.size());
  for (size_t c = 0; c < rows[0].size(); ++c) {
    bool same = c > 0;
    for (size_t r = 0; same && r < rows.size(); ++r) same = rows[r][c] == rows[r][c - 1];
    if (same) continue;
    for (size_t r = 0; r < rows.size(); ++r) out[r].push_back(rows[r][c]);
  }
  return out;
}

std::string Picture(const Bitmap& b) {
  std::string text;
  for (const auto& row : b) {
    for (bool on : row) text += on ? '#' : '.';
    text += '\n';
  }
  return text;
}

class GlyphSheetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::optional<std::string> xml =
        engine::FileIO::ReadAllText(engine::SourceTreePath("content/Resources/UI/Fonts/kit_sans.xml"));
    ASSERT_TRUE(xml);
    font_.ParseDescriptor(*xml);
    sheet_ = GlyphSheet::Draw(font_);
    ASSERT_NE(sheet_, nullptr);
  }

  Bitmap Drawn(int32_t code) const {
    const GlyphRecord& g = font_.Glyph(code);
    Bitmap b(static_cast<size_t>(g.height), std::vector<bool>(static_cast<size_t>(g.width)));
    for (int32_t y = 0; y < g.height; ++y)
      for (int32_t x = 0; x < g.width; ++x)
        b[static_cast<size_t>(y)][static_cast<size_t>(x)] =
            sheet_->GetPixel32(g.x + x, font_.textureHeight() - 1 - (g.y + y)).a > 0;
    return b;
  }

  static Bitmap Pattern(int32_t code) {
    const GlyphSheet::Pattern rows = GlyphSheet::PatternOf(code);
    Bitmap b;
    for (const uint8_t bits : rows) {
      std::vector<bool> row;
      for (int32_t c = 0; c < GlyphSheet::kPatternWidth; ++c) row.push_back((bits >> (GlyphSheet::kPatternWidth - 1 - c)) & 1u);
      b.push_back(row);
    }
    return b;
  }

  BitmapFont font_{""};
  std::shared_ptr<engine::Texture2D> sheet_;
};

// Every printable glyph, whatever its box (3-px stems, the dot, the dash),
// keeps every row and column of its pattern.
TEST_F(GlyphSheetTest, EveryPrintableGlyphOfTheDemoFontDrawsItsWholePattern) {
  for (int32_t code = 33; code <= 126; ++code) {
    ASSERT_GT(font_.Glyph(code).width, 0) << code;
    EXPECT_EQ(Picture(Shape(Drawn(code))), Picture(Shape(Pattern(code))))
        << "glyph '" << static_cast<char>(code) << "' (" << code << ")";
  }
}

TEST_F(GlyphSheetTest, TheCommaHasATailTheFullStopHasNot) {
  EXPECT_NE(Picture(Drawn(',')), Picture(Drawn('.')));
  // Both sit on the baseline: the bottom row of their boxes has ink.
  EXPECT_TRUE(Shape(Drawn('.')).size() == 1 && Drawn('.').back()[1]);
  EXPECT_GT(Drawn(',').size(), Drawn('.').size()) << "the tail reaches below the dot";
  EXPECT_TRUE(Drawn(',').back()[1]);
}

// A text the layout fits smaller than its font is drawn with nearest
// sampling: a cell of one pixel falls between two samples (an 'n' loses its
// right stem), a cell of two pixels keeps every cell down to half size.
TEST_F(GlyphSheetTest, EveryCellOfEveryGlyphIsTwoPixelsWholeSoHalfSizeTextKeepsItsStems) {
  for (int32_t code = 33; code <= 126; ++code) {
    EXPECT_GE(GlyphSheet::SmallestCell(font_, code), 2) << "glyph '" << static_cast<char>(code) << "'";
    // Drawn at half size by sampling each second pixel, at either phase,
    // the glyph keeps its pattern.
    const Bitmap full = Drawn(code);
    for (size_t phase = 0; phase < 2; ++phase) {
      Bitmap half;
      for (size_t y = phase; y < full.size(); y += 2) {
        half.emplace_back();
        for (size_t x = phase; x < full[y].size(); x += 2) half.back().push_back(full[y][x]);
      }
      EXPECT_EQ(Picture(Shape(half)), Picture(Shape(Pattern(code))))
          << "glyph '" << static_cast<char>(code) << "' at half size, phase " << phase;
    }
  }
  EXPECT_EQ(GlyphSheet::SmallestCell(font_, ' '), 0) << "a blank has no cells";
}

}  // namespace
}  // namespace game
