#pragma once
// The arrays a text mesh is built in, kept and reused between builds, and
// the steps both text builders share: walking a laid-out text line by line
// to place its glyph quads, then colour runs, shadow copies, vertex colours,
// triangles and the hand-over to the instance's mesh.

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace game {

class UITextInstance;

class TextMeshBuffers {
 public:
  // Which corners of a quad are its upper ones: bitmap quads run top-left,
  // top-right, bottom-left, bottom-right; engine-font quads top-left,
  // bottom-left, top-right, bottom-right.
  enum class QuadOrder { Bitmap, EngineFont };

  // Adds the quad of one character with its pen at (x, y) and returns how
  // far the pen moves on (0 for a character that draws nothing).
  struct GlyphPlacer {
    virtual ~GlyphPlacer() = default;
    virtual float Place(char32_t c, float x, float y) = 0;
  };
  // The first line's y for each vertical alignment (0 top, 1 middle,
  // 2 bottom) before the block's height is taken off: none of it at the top,
  // half in the middle, all at the bottom.
  using LineOrigins = std::array<float, 3>;

  // Measures the laid-out block onto the instance (size, then its fit),
  // clears the buffers and walks the formatted text: a line break moves one
  // line down and to that line's start for the horizontal alignment, a
  // colour tag opens or closes a run, and every other character goes to the
  // placer. `lineWidths` has at least one entry and a line past its end
  // starts as its last.
  void PlaceLines(UITextInstance& instance, std::u32string_view formatted, const std::vector<float>& lineWidths,
                  int32_t lineCount, float lineHeight, const LineOrigins& origins, GlyphPlacer& placer);

  void Clear();
  // A colour tag that parsed: closes an open run and opens a new one.
  void OpenRun(const engine::Color& color);
  // A colour tag that did not parse: closes an open run.
  void CloseRun();
  // Shadow, colours, triangles, then the instance's mesh (when it has one).
  void Finish(UITextInstance& instance, QuadOrder order);

  // Every vertex colour from the instance's current colours (no runs).
  static void FillColors(const UITextInstance& instance, QuadOrder order, int32_t vertexCount,
                         std::vector<engine::Color>& colors);

  std::vector<engine::Vector3> vertices;
  std::vector<engine::Vector2> uvs;

 private:
  std::vector<engine::Color> colors_;
  std::vector<engine::Vector3> normals_;
  std::vector<int32_t> triangles_;
  std::vector<int32_t> runs_;  // (start, end) vertex pairs
  std::vector<engine::Color> runColors_;
  bool runOpen_ = false;
};

}  // namespace game
