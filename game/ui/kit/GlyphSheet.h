#pragma once
// The glyph sheet of a bitmap font whose material has no texture (the demo
// fonts ship only their descriptor): each printable ASCII glyph drawn from a
// built-in 5 x 7 pattern, scaled into the box its descriptor gives, white
// with the glyph in alpha. The headless renderer's captures then show text
// where a player would see it; layout never reads the sheet.

#include <array>
#include <cstdint>
#include <memory>

#include "engine/media/Texture2D.h"

namespace game {

class BitmapFont;

class GlyphSheet {
 public:
  // Null when the font has no glyph table or no sheet size.
  static std::shared_ptr<engine::Texture2D> Draw(const BitmapFont& font);

  static constexpr int32_t kPatternWidth = 5;
  static constexpr int32_t kPatternHeight = 7;
  // Rows from the top; bit 4 is the leftmost column. All zero outside the
  // printable codes.
  using Pattern = std::array<uint8_t, kPatternHeight>;
  static Pattern PatternOf(int32_t code);
  // The pixels of the sheet one cell of the glyph's pattern takes (its
  // narrower axis); 0 for a code with no drawn glyph. A glyph drawn at a
  // scale of at least 1 / this keeps every cell under nearest sampling.
  static int32_t SmallestCell(const BitmapFont& font, int32_t code);
};

}  // namespace game
