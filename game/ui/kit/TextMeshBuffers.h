#pragma once
// The arrays a text mesh is built in, kept and reused between builds, and
// the steps both text builders share once the glyph quads are placed:
// colour runs, shadow copies, vertex colours, triangles and the hand-over
// to the instance's mesh.

#include <cstdint>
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
