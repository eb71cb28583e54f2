/*
 * Paints the footprint of the map object on the same game object into the one layout view that
 * SceneRefs holds, as a grid of clear, valid or blocked cells, then moves, sizes and shows that
 * view.
 */
#include "game/battle/control/FootprintMarker.h"

#include <vector>

#include "engine/object/GameObject.h"
#include "game/battle/control/MapObject.h"
#include "game/models/ObjectLayoutView.h"
#include "game/models/SceneRefs.h"
#include "game/scene/BaseLayout.h"

namespace game {

void FootprintMarker::Show(int32_t style) {
  ObjectLayoutView* view = SceneRefs::layoutViewB.Get();
  auto* entity = gameObject()->GetComponent<MapObject>();
  if (view == nullptr || entity == nullptr) return;
  const GridPoint corner = entity->GetCell();
  const GridPoint size = entity->GetFootprintSize();
  constexpr int32_t n = ObjectLayoutView::kGridCells;
  // Cells outside the footprint stay clear, so nothing of an earlier, larger footprint is left
  // over.
  std::vector<uint8_t> cells(static_cast<size_t>(n) * n, ObjectLayoutView::kCellClear);
  const BaseLayout& layout = BaseLayout::Instance();
  for (int32_t dy = 0; dy < size.y && dy < n; ++dy) {
    for (int32_t dx = 0; dx < size.x && dx < n; ++dx) {
      // Style 2 blocks the whole footprint and style 0 tests each cell; other values mark it all
      // valid.
      uint8_t value = style == 2 ? ObjectLayoutView::kCellBlocked : ObjectLayoutView::kCellValid;
      if (style == 0) {
        const int32_t id = layout.GetCell(corner.x + dx, corner.y + dy);
        // The object's own id counts as free, or it would block itself where it already stands.
        const bool free = id == BaseLayout::EmptyCellValue || id == entity->GetDataId();
        value = free ? ObjectLayoutView::kCellValid : ObjectLayoutView::kCellBlocked;
      }
      // Row by row from the corner: dx 1, dy 2 lands at 2 * n + 1.
      cells[static_cast<size_t>(dy) * n + static_cast<size_t>(dx)] = value;
    }
  }
  if (view->cells.size() != cells.size()) view->cells.assign(cells.size(), ObjectLayoutView::kCellClear);
  view->SetCells(cells);
  view->SetPosition(static_cast<float>(corner.x), 0.0f, static_cast<float>(corner.y));
  view->SetSize(static_cast<float>(size.x), 0.0f, static_cast<float>(size.y));
  view->SetShown(true);
}

// Hides the shared view, whichever object's footprint it shows.
void FootprintMarker::Hide() {
  if (ObjectLayoutView* view = SceneRefs::layoutViewB.Get()) view->SetShown(false);
}

}  // namespace game
