/*
 * Builds the vertex arrays of a text mesh from formatted text and passes them to the instance's
 * mesh. PlaceLines empties the arrays and walks the text, letting the placer append quads while
 * colour tags are recorded as ranges of vertex indices. Finish must follow it: it adds the shadow
 * copies, colours the vertices, lists the triangles and fills the mesh. A placer has to append
 * four vertices and four uvs per drawn glyph, because colours and triangles are worked out in
 * steps of four.
 */
#include "game/ui/kit/TextMeshBuffers.h"

#include <algorithm>
#include <cmath>

#include "engine/media/Mesh.h"
#include "game/ui/kit/TextLayout.h"
#include "game/ui/kit/UITextInstance.h"

namespace game {

void TextMeshBuffers::PlaceLines(UITextInstance& instance, std::u32string_view formatted,
                                 const std::vector<float>& lineWidths, int32_t lineCount, float lineHeight,
                                 const LineOrigins& origins, GlyphPlacer& placer) {
  const float gap = instance.lineGap;
  // The gap lies between lines only, so one is taken off: three lines of 10 with a gap of 2 make
  // 34.
  const float blockHeight = (lineHeight + gap) * static_cast<float>(lineCount) - gap;
  const float lineStep = std::trunc(lineHeight + gap);
  float y = origins[0];
  if (instance.verticalAlignment == 1) y = origins[1] - blockHeight / 2.0f;
  if (instance.verticalAlignment == 2) y = origins[2] - blockHeight;
  // Lines are placed around x = 0: left-aligned ones start there, right-aligned ones end there and
  // centred ones straddle it. A width of 39 starts at -20 when centred and at -39 when
  // right-aligned.
  auto startX = [&](size_t line) {
    const float width = lineWidths[line];
    // On a whole unit: a glyph laid half a pixel off samples its columns
    // at their edges and drops one (the d of "End" read as a c).
    if (instance.horizontalAlignment == 1) return std::floor(-width / 2.0f);
    if (instance.horizontalAlignment == 2) return std::floor(-width);
    return 0.0f;
  };
  instance.SetMeasured(lineWidths[0], blockHeight, lineCount);
  instance.ApplyFit();

  Clear();
  size_t line = 0;
  float x = startX(0);
  for (size_t i = 0; i < formatted.size();) {
    const char32_t c = formatted[i];
    if (c == TextLayout::kLineBreak) {
      y += lineStep;
      // The widths may have fewer entries than the text has lines, as with the engine fonts' 32.
      // Later lines then share the last entry for their start, while y still moves down for each.
      line = std::min(line + 1, lineWidths.size() - 1);
      x = startX(line);
      ++i;
      continue;
    }
    if (TextLayout::IsTagAt(formatted, i)) {
      engine::Color color;
      if (UITextInstance::ParseTag(formatted.substr(i, 7), color)) {
        OpenRun(color);
      } else {
        // A tag that does not parse works as an end mark: the glyphs after it take the instance's
        // own colours.
        CloseRun();
      }
      i += 7;
      continue;
    }
    ++i;
    x += placer.Place(c, x, y);
  }
}

void TextMeshBuffers::Clear() {
  vertices.clear();
  uvs.clear();
  colors_.clear();
  normals_.clear();
  triangles_.clear();
  runs_.clear();
  runColors_.clear();
  // Has to be reset together with runs_; a flag left set would make the first tag push two entries
  // and upset the pairing of starts and ends.
  runOpen_ = false;
}

// When a run is open, the same index is both its end and the new run's start, so the order of the
// two pushes does not matter. Tags at vertices 0 and 8 with 20 vertices at the end give 0, 8, 8,
// 20, and pair k / 2 picks the colour.
void TextMeshBuffers::OpenRun(const engine::Color& color) {
  const auto at = static_cast<int32_t>(vertices.size());
  runColors_.push_back(color);
  runs_.push_back(at);
  if (runOpen_) runs_.push_back(at);
  runOpen_ = true;
}

void TextMeshBuffers::CloseRun() {
  if (runOpen_) runs_.push_back(static_cast<int32_t>(vertices.size()));
  runOpen_ = false;
}

void TextMeshBuffers::FillColors(const UITextInstance& instance, QuadOrder order, int32_t vertexCount,
                                 std::vector<engine::Color>& colors) {
  colors.resize(static_cast<size_t>(vertexCount));
  // The count includes the shadow copies, which fill the second half: of 16 vertices, 0 to 7 are
  // text and 8 to 15 shadow.
  const int32_t n = instance.useShadow ? vertexCount / 2 : vertexCount;
  const bool gradient = instance.useGradient;
  const engine::Color flat = instance.CurrentColor();
  const engine::Color top = instance.CurrentGradientTop();
  const engine::Color bottom = instance.CurrentGradientBottom();
  for (int32_t i = 0; i < vertexCount; ++i) {
    engine::Color& c = colors[static_cast<size_t>(i)];
    if (i >= n) {
      c = instance.shadowColor;
    } else if (gradient) {
      const int32_t corner = i % 4;
      const bool upper = order == QuadOrder::Bitmap ? corner < 2 : (corner == 0 || corner == 2);
      c = upper ? top : bottom;
    } else {
      c = flat;
    }
  }
}

void TextMeshBuffers::Finish(UITextInstance& instance, QuadOrder order) {
  // Closed before the shadow copies are added, so that the last run ends with the text and does
  // not colour the shadow.
  if (runOpen_) {
    runs_.push_back(static_cast<int32_t>(vertices.size()));
    runOpen_ = false;
  }
  if (instance.useShadow) {
    // The count is taken first because the loop appends to the list it reads.
    const size_t count = vertices.size();
    for (size_t i = 0; i < count; ++i) vertices.push_back(vertices[i] + instance.shadowOffset);
    const size_t uvCount = uvs.size();
    for (size_t i = 0; i < uvCount; ++i) uvs.push_back(uvs[i]);
  }
  const auto count = static_cast<int32_t>(vertices.size());
  FillColors(instance, order, count, colors_);
  // Runs go over the colours FillColors has just written, so a tag's colour replaces both the flat
  // colour and the gradient.
  for (size_t k = 0; k + 1 < runs_.size(); k += 2) {
    const engine::Color& run = runColors_[k / 2];
    for (int32_t v = runs_[k]; v < runs_[k + 1] && v < count; ++v) colors_[static_cast<size_t>(v)] = run;
  }
  // Last quad first: the shadow quads, at the end of the list, come first
  // and so are drawn under the text.
  triangles_.clear();
  for (int32_t b = count - 4; b >= 0; b -= 4) {
    // The second triangle runs backwards from b + 3 so that it winds the same way as the first.
    // For one glyph with a shadow, the shadow's quad at 4 is listed before the text's quad at 0.
    triangles_.insert(triangles_.end(), {b, b + 1, b + 2, b + 3, b + 2, b + 1});
  }
  normals_.assign(static_cast<size_t>(count), engine::Vector3{0.0f, 0.0f, 1.0f});

  engine::Mesh* mesh = instance.GetMesh();
  if (mesh == nullptr) return;
  mesh->Clear();
  mesh->SetVertices(vertices);
  mesh->SetUv(uvs);
  mesh->SetTriangles(triangles_);
  mesh->SetNormals(normals_);
  mesh->SetColors(colors_);
}

}  // namespace game
