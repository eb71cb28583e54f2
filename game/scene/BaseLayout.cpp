#include "game/scene/BaseLayout.h"

#include <memory>

#include "game/battle/control/GridEntity.h"

namespace game {

namespace {
std::unique_ptr<BaseLayout>& Slot() {
  static std::unique_ptr<BaseLayout> slot;
  return slot;
}
}  // namespace

BaseLayout& BaseLayout::Instance() {
  if (!Slot()) Slot().reset(new BaseLayout());
  return *Slot();
}

void BaseLayout::ResetForTesting() { Slot().reset(); }

bool BaseLayout::IsCellOutside(int32_t x, int32_t y) {
  return x < BorderMargin || y < BorderMargin || x > GridRows - BorderMargin - 1 ||
         y > GridColumns - BorderMargin - 1;
}

int32_t BaseLayout::GetCell(int32_t x, int32_t y) const {
  if (IsCellOutside(x, y)) return OutsideCellValue;
  return cells_[static_cast<size_t>(x) * GridColumns + static_cast<size_t>(y)];
}

void BaseLayout::WriteFootprintIds(const MapObjectData& record) {
  for (int32_t dx = 0; dx < record.footprint.x; ++dx) {
    for (int32_t dy = 0; dy < record.footprint.y; ++dy) {
      const int32_t x = record.cell.x + dx;
      const int32_t y = record.cell.y + dy;
      if (IsCellOutside(x, y)) continue;
      cells_[static_cast<size_t>(x) * GridColumns + static_cast<size_t>(y)] = record.id;
    }
  }
}

}  // namespace game
