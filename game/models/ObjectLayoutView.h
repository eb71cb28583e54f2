#pragma once
// Draws a flat shape on the ground under a placement: a rectangle around a
// footprint (mode 0) or a grid of up to 50 x 50 cells, each in one of four
// colours (mode 1). The main scene holds two in SceneRefs. The state the
// placement code sets is here; the mesh building joins it with the mesh
// builder.

#include <array>
#include <cstdint>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/object/MonoBehaviour.h"

namespace game {

class ObjectLayoutView : public engine::MonoBehaviour {
 public:
  static constexpr int32_t kGridCells = 50;
  // Cell colour indices: 0 transparent, 1 green (valid), 2 red (blocked), 3 white.
  static constexpr uint8_t kCellClear = 0;
  static constexpr uint8_t kCellValid = 1;
  static constexpr uint8_t kCellBlocked = 2;

  int32_t mode = 0;
  bool dirty = false;
  float margin = 0.1f;
  engine::Vector3 position;
  engine::Vector3 size{10.0f, 0.0f, 10.0f};
  engine::Vector3 builtSize;
  bool shown = false;
  // Row by row (mode 1 only; allocated at start).
  std::vector<uint8_t> cells;

  void Start() override;
  // Stores the flag and (de)activates the object; a changed size or a dirty
  // mark is taken as built when shown.
  void SetShown(bool show);
  bool IsShown() const { return shown; }
  void SetPosition(float x, float y, float z);
  void SetSize(float x, float y, float z);
  // Copies an array of exactly the cell count; any other length is ignored.
  void SetCells(const std::vector<uint8_t>& bytes);
};

}  // namespace game
