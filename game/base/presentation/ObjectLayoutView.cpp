/*
 * Draws a layout area as a flat mesh: a single rectangle with a margin in mode 0, a grid of
 * coloured cells in mode 1. The setters for size and cells only store values and mark what
 * changed, and SetShown does the rebuild when the view is shown. Once the grid mesh exists, later
 * builds replace just its vertex colours.
 */
#include "game/base/presentation/ObjectLayoutView.h"

#include "engine/math/Convert.h"
#include "engine/media/Material.h"
#include "engine/media/Mesh.h"
#include "engine/media/MeshFilter.h"
#include "engine/media/MeshRenderer.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/base/presentation/AreaOutlineMesh.h"

namespace game {

void ObjectLayoutView::Start() {
  // Must come before BuildMesh; cells already supplied in the right number are kept.
  if (mode == 1 && cells.size() != kCellCount) cells.assign(kCellCount, kCellClear);
  BuildMesh();
  auto* renderer = gameObject()->GetComponent<engine::MeshRenderer>();
  if (renderer == nullptr) renderer = gameObject()->AddComponent<engine::MeshRenderer>();
  renderer->SetShadowCastingMode(engine::ShadowCastingMode::Off);
  renderer->SetReceiveShadows(false);
  renderer->SetSharedMaterial(material);
  dirty = false;
  materialInstance.reset();
}

void ObjectLayoutView::OnDestroy() {
  materialInstance.reset();
  if (auto* filter = gameObject()->GetComponent<engine::MeshFilter>()) filter->SetMesh(nullptr);
}

engine::MeshFilter* ObjectLayoutView::Filter() {
  auto* filter = gameObject()->GetComponent<engine::MeshFilter>();
  return filter != nullptr ? filter : gameObject()->AddComponent<engine::MeshFilter>();
}

void ObjectLayoutView::BuildMesh() {
  if (mode == 1) {
    BuildGridMesh();
  } else if (mode == 0) {
    BuildRectMesh();
  }
}

void ObjectLayoutView::BuildRectMesh() {
  engine::MeshFilter* filter = Filter();
  auto mesh = std::make_shared<engine::Mesh>();
  AreaOutlineMesh::SetSource(mesh);
  // The margin is added on both sides: a size of 3 with margin 0.5 runs from -0.5 and is 4 wide.
  AreaOutlineMesh::AddRect(-margin, -margin, size.x + 2.0f * margin, size.z + 2.0f * margin);
  AreaOutlineMesh::BuildRects();
  AreaOutlineMesh::ClearSource();
  filter->SetMesh(mesh);
}

engine::Color ObjectLayoutView::CellColor(size_t index) const {
  // Both lookups fall back to the clear cell, so a short cell array or a value beyond the palette
  // still gets a colour.
  const uint8_t value = index < cells.size() ? cells[index] : kCellClear;
  return value < palette.size() ? palette[value] : palette[kCellClear];
}

void ObjectLayoutView::BuildGridMesh() {
  engine::MeshFilter* filter = Filter();
  const std::shared_ptr<engine::Mesh>& existing = filter->sharedMesh();
  // The vertex count confirms that the filter still holds a full grid of four vertices per cell;
  // otherwise the mesh is built anew.
  if (gridBuilt && existing && existing->vertices().size() == 4 * kCellCount) {
    std::vector<engine::Color> colours;
    colours.reserve(4 * kCellCount);
    // The colours must follow the order in which the cells were added below, row by row, with one
    // colour repeated for the four corners of a cell.
    for (size_t i = 0; i < kCellCount; ++i) colours.insert(colours.end(), 4, CellColor(i));
    existing->SetColors(std::move(colours));
    return;
  }
  auto mesh = std::make_shared<engine::Mesh>();
  AreaOutlineMesh::SetSource(mesh);
  for (int32_t row = 0; row < kGridCells; ++row) {
    for (int32_t column = 0; column < kGridCells; ++column) {
      // Row-major index: the first cell of row 2 is at 2 x kGridCells.
      const size_t index = static_cast<size_t>(row) * kGridCells + static_cast<size_t>(column);
      const engine::Rect cell(static_cast<float>(column) * cellSize.x, static_cast<float>(row) * cellSize.y,
                              cellSize.x, cellSize.y);
      AreaOutlineMesh::AddRect(cell, CellColor(index));
    }
  }
  AreaOutlineMesh::BuildRects();
  AreaOutlineMesh::ClearSource();
  filter->SetMesh(mesh);
  gridBuilt = true;
}

void ObjectLayoutView::SetShown(bool show) {
  shown = show;
  gameObject()->SetActive(show);
  // Also runs when the view is already shown, so calling SetShown(true) again applies pending
  // changes.
  if (show && (size != builtSize || dirty)) {
    builtSize = size;
    dirty = false;
    BuildMesh();
  }
}

void ObjectLayoutView::SetPosition(float x, float y, float z) {
  position = {x, y, z};
  transform()->SetPosition(position);
}

void ObjectLayoutView::SetSize(float x, float y, float z) {
  const engine::Vector3 old = size;
  builtSize = old;
  size = {x, y, z};
  // A cell size of 0 gives an unbounded count (saturated), so it never fits.
  const int32_t columns = engine::SaturateToInt32(x / cellSize.x);
  const int32_t rows = engine::SaturateToInt32(z / cellSize.y);
  // A size that needs more cells than the grid has, in either direction, doesn't mark the grid
  // dirty.
  if (mode == 1 && columns <= kGridCells && rows <= kGridCells && size != old) dirty = true;
}

void ObjectLayoutView::SetCells(const std::vector<uint8_t>& bytes) {
  // An array of the wrong length is ignored as a whole, and the previous cells stay.
  if (bytes.size() != kCellCount) return;
  // Equal contents leave the dirty flag as it was, so sending the same cells again causes no
  // rebuild.
  if (bytes != cells) {
    cells = bytes;
    dirty = true;
  }
}

void ObjectLayoutView::SetColor(float r, float g, float b, float a) {
  if (!material) return;
  auto* renderer = gameObject()->GetComponent<engine::MeshRenderer>();
  if (renderer == nullptr) return;
  // Fetched from the renderer at each call and kept in the member until Start or OnDestroy drops
  // it.
  materialInstance = renderer->material();
  if (materialInstance) materialInstance->SetColor(kColorProperty, engine::Color(r, g, b, a));
}

}  // namespace game
