#pragma once
// Draws a flat shape on the ground under a placement: a rectangle around a
// footprint (mode 0) or a grid of up to 50 x 50 cells, each in one of four
// colours (mode 1; any other mode draws nothing). The main scene holds two
// in SceneRefs; the battle input and the base editing place, size, colour
// and show them. The mesh is rebuilt only when shown with a changed size or
// changed cells.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/object/MonoBehaviour.h"

namespace engine {
class Material;
class MeshFilter;
}  // namespace engine

namespace game {

class ObjectLayoutView : public engine::MonoBehaviour {
 public:
  static constexpr int32_t kGridCells = 50;
  static constexpr size_t kCellCount = static_cast<size_t>(kGridCells) * kGridCells;
  // Cell colour indices: 0 transparent, 1 green (valid), 2 red (blocked), 3 white.
  static constexpr uint8_t kCellClear = 0;
  static constexpr uint8_t kCellValid = 1;
  static constexpr uint8_t kCellBlocked = 2;
  static constexpr uint8_t kCellWhite = 3;
  // The material colour SetColor writes.
  static constexpr const char* kColorProperty = "_Color";

  int32_t mode = 0;
  std::shared_ptr<engine::Material> material;
  bool dirty = false;
  float margin = 0.1f;
  engine::Vector3 position;
  // Extent in x and z; y only takes part in the change test.
  engine::Vector3 size{10.0f, 0.0f, 10.0f};
  // Width and depth of one grid cell.
  engine::Vector2 cellSize{1.0f, 0.0f};
  engine::Vector3 builtSize;
  bool shown = false;
  bool gridBuilt = false;
  // Row by row (mode 1 only; allocated at start).
  std::vector<uint8_t> cells;
  std::array<engine::Color, 4> palette = {engine::Color(0.0f, 0.0f, 0.0f, 0.0f), engine::Color(0.0f, 1.0f, 0.0f, 1.0f),
                                          engine::Color(0.929f, 0.219f, 0.219f, 1.0f),
                                          engine::Color(1.0f, 1.0f, 1.0f, 1.0f)};
  // The renderer's own material copy once SetColor ran; null before.
  std::shared_ptr<engine::Material> materialInstance;

  // Allocates the cells (mode 1), builds the mesh and sets up the renderer:
  // no shadows, the shared material.
  void Start() override;
  void OnDestroy() override;
  void BuildMesh();
  // Stores the flag and (de)activates the object; shown with a changed size
  // or a dirty mark, the mesh is rebuilt.
  void SetShown(bool show);
  bool IsShown() const { return shown; }
  void SetPosition(float x, float y, float z);
  // In mode 1 a new size of at most 50 x 50 cells marks the view dirty.
  void SetSize(float x, float y, float z);
  void SetCellSize(float width, float depth) { cellSize = {width, depth}; }
  // Copies an array of exactly the cell count; any other length is ignored.
  void SetCells(const std::vector<uint8_t>& bytes);
  void SetColor(float r, float g, float b, float a);

 private:
  engine::MeshFilter* Filter();
  void BuildRectMesh();
  void BuildGridMesh();
  // The palette colour of a cell value; values above 3 draw nothing.
  engine::Color CellColor(size_t index) const;
};

}  // namespace game
