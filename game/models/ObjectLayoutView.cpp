/*
 * Keeps the state of the ground shape. The setters record position, size and cells and note when a
 * rebuild is due; showing the view then takes the current size as built.
 */
#include "game/models/ObjectLayoutView.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"

namespace game {

void ObjectLayoutView::Start() {
  // Until this runs the array is empty, and SetCells ignores a full grid of 2500 bytes.
  if (mode == 1 && cells.empty()) cells.assign(static_cast<size_t>(kGridCells) * kGridCells, kCellClear);
  dirty = false;
}

void ObjectLayoutView::SetShown(bool show) {
  shown = show;
  gameObject()->SetActive(show);
  if (show && (size != builtSize || dirty)) {
    builtSize = size;
    dirty = false;
  }
}

void ObjectLayoutView::SetPosition(float x, float y, float z) {
  position = {x, y, z};
  transform()->SetPosition(position);
}

void ObjectLayoutView::SetSize(float x, float y, float z) {
  const engine::Vector3 old = size;
  // Holds the size before this call, so SetShown notices a change even in mode 0, where dirty is
  // not set.
  builtSize = old;
  size = {x, y, z};
  if (mode == 1 && static_cast<int32_t>(x) <= kGridCells && static_cast<int32_t>(z) <= kGridCells && size != old) {
    dirty = true;
  }
}

void ObjectLayoutView::SetCells(const std::vector<uint8_t>& bytes) {
  if (bytes.size() != cells.size()) return;
  if (bytes != cells) {
    cells = bytes;
    dirty = true;
  }
}

}  // namespace game
