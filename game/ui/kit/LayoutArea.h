#pragma once
// Places a window's elements so they do not collide: an area (design units,
// centred on the element it lies in) that bands are cut from at its edges,
// rows and columns of equal cells with gaps between them, and places
// anchored to the area's edges. Prefab builders take positions and sizes
// from it instead of numbers placed by hand:
//
//   LayoutArea area = LayoutArea::Of({720, 520}).Inset(16);
//   const LayoutArea title = area.TakeTop(40, 8);
//   b.Label("Title", title.centre, title.size).Fit();
//   for (const LayoutArea& cell : area.TakeBottom(56).Row(3, 12)) b.Button(..., cell.centre, cell.size);
//
// A text placed in a cell is fitted to it (Placed::Fit): a text longer than
// its field is cut with an ellipsis, or wrapped where the field asks for
// it, never scaled down.

#include <vector>

#include "engine/math/Vector2.h"

namespace game {

struct LayoutArea {
  engine::Vector2 centre{0.0f, 0.0f};
  engine::Vector2 size{0.0f, 0.0f};

  static LayoutArea Of(engine::Vector2 size, engine::Vector2 centre = {0.0f, 0.0f});

  float Left() const { return centre.x - size.x / 2.0f; }
  float Right() const { return centre.x + size.x / 2.0f; }
  float Top() const { return centre.y + size.y / 2.0f; }
  float Bottom() const { return centre.y - size.y / 2.0f; }

  // The area less a margin on every side (never below an empty area).
  LayoutArea Inset(float margin) const;
  // Cuts a band of the given depth off an edge and returns it; what is left
  // (less the gap) stays in this area. A band deeper than the area takes
  // all of it.
  LayoutArea TakeTop(float height, float gap = 0.0f);
  LayoutArea TakeBottom(float height, float gap = 0.0f);
  LayoutArea TakeLeft(float width, float gap = 0.0f);
  LayoutArea TakeRight(float width, float gap = 0.0f);
  // `count` equal cells, left to right / top to bottom, `gap` between them.
  std::vector<LayoutArea> Row(int count, float gap = 0.0f) const;
  std::vector<LayoutArea> Column(int count, float gap = 0.0f) const;
  // A place of the given size inside the area, held to its edges by the
  // anchor (-1 left / bottom, 0 centre, 1 right / top on each axis) and
  // `margin` away from the edges it is held to.
  LayoutArea Anchored(engine::Vector2 elementSize, int horizontal, int vertical, float margin = 0.0f) const;
  bool Contains(const LayoutArea& other) const;
  bool Overlaps(const LayoutArea& other) const;
};

}  // namespace game
