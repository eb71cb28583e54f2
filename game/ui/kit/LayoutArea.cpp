/*
 * Computes rectangles from a centre and a size, with y growing upwards. The Take methods return a
 * band and shrink the area they are called on, so successive cuts work inwards and their order
 * decides the result; the other methods leave the area unchanged. New areas are built through Of,
 * which keeps sizes from going negative.
 */
#include "game/ui/kit/LayoutArea.h"

#include <algorithm>

namespace game {

LayoutArea LayoutArea::Of(engine::Vector2 size, engine::Vector2 centre) {
  LayoutArea area;
  area.centre = centre;
  // Insetting a 10 x 10 area by 8 asks for -6 a side and gets 0, with the centre kept.
  area.size = {std::max(0.0f, size.x), std::max(0.0f, size.y)};
  return area;
}

LayoutArea LayoutArea::Inset(float margin) const {
  return Of({size.x - 2.0f * margin, size.y - 2.0f * margin}, centre);
}

LayoutArea LayoutArea::TakeTop(float height, float gap) {
  const float h = std::clamp(height, 0.0f, size.y);
  // The band is worked out before *this is overwritten, since Top() reads the old area. For 380 x
  // 280 about the origin, TakeTop(40, 10) centres the band at 140 - 20 = 120 and leaves 230,
  // centred at -140 + 115 = -25.
  const LayoutArea band = Of({size.x, h}, {centre.x, Top() - h / 2.0f});
  const float rest = std::max(0.0f, size.y - h - gap);
  *this = Of({size.x, rest}, {centre.x, Bottom() + rest / 2.0f});
  return band;
}

LayoutArea LayoutArea::TakeBottom(float height, float gap) {
  const float h = std::clamp(height, 0.0f, size.y);
  const LayoutArea band = Of({size.x, h}, {centre.x, Bottom() + h / 2.0f});
  const float rest = std::max(0.0f, size.y - h - gap);
  *this = Of({size.x, rest}, {centre.x, Top() - rest / 2.0f});
  return band;
}

LayoutArea LayoutArea::TakeLeft(float width, float gap) {
  const float w = std::clamp(width, 0.0f, size.x);
  const LayoutArea band = Of({w, size.y}, {Left() + w / 2.0f, centre.y});
  // The gap comes out of what is left, never out of the band; a gap wider than the remainder
  // leaves 0.
  const float rest = std::max(0.0f, size.x - w - gap);
  *this = Of({rest, size.y}, {Right() - rest / 2.0f, centre.y});
  return band;
}

LayoutArea LayoutArea::TakeRight(float width, float gap) {
  const float w = std::clamp(width, 0.0f, size.x);
  const LayoutArea band = Of({w, size.y}, {Right() - w / 2.0f, centre.y});
  const float rest = std::max(0.0f, size.x - w - gap);
  *this = Of({rest, size.y}, {Left() + rest / 2.0f, centre.y});
  return band;
}

std::vector<LayoutArea> LayoutArea::Row(int count, float gap) const {
  std::vector<LayoutArea> cells;
  if (count <= 0) return cells;
  // Three cells in 380 with gaps of 20 share 380 - 40 = 340, about 113.3 each.
  const float w = std::max(0.0f, (size.x - gap * static_cast<float>(count - 1)) / static_cast<float>(count));
  for (int i = 0; i < count; ++i) {
    cells.push_back(Of({w, size.y}, {Left() + w / 2.0f + static_cast<float>(i) * (w + gap), centre.y}));
  }
  return cells;
}

std::vector<LayoutArea> LayoutArea::Column(int count, float gap) const {
  std::vector<LayoutArea> cells;
  if (count <= 0) return cells;
  const float h = std::max(0.0f, (size.y - gap * static_cast<float>(count - 1)) / static_cast<float>(count));
  for (int i = 0; i < count; ++i) {
    cells.push_back(Of({size.x, h}, {centre.x, Top() - h / 2.0f - static_cast<float>(i) * (h + gap)}));
  }
  return cells;
}

LayoutArea LayoutArea::Anchored(engine::Vector2 elementSize, int horizontal, int vertical, float margin) const {
  // An element larger than the area is cut to it on each axis separately.
  const engine::Vector2 s{std::min(elementSize.x, size.x), std::min(elementSize.y, size.y)};
  float x = centre.x, y = centre.y;
  if (horizontal < 0) x = Left() + margin + s.x / 2.0f;
  if (horizontal > 0) x = Right() - margin - s.x / 2.0f;
  if (vertical < 0) y = Bottom() + margin + s.y / 2.0f;
  if (vertical > 0) y = Top() - margin - s.y / 2.0f;
  return Of(s, {x, y});
}

bool LayoutArea::Contains(const LayoutArea& other) const {
  // Cells from Row and Column may pass an edge by a rounding error, which must not count as
  // outside.
  constexpr float kSlack = 0.01f;
  return other.Left() >= Left() - kSlack && other.Right() <= Right() + kSlack && other.Bottom() >= Bottom() - kSlack &&
         other.Top() <= Top() + kSlack;
}

bool LayoutArea::Overlaps(const LayoutArea& other) const {
  // Strict comparison: areas that only share an edge do not overlap, nor does one of zero width or
  // height.
  return std::min(Right(), other.Right()) > std::max(Left(), other.Left()) &&
         std::min(Top(), other.Top()) > std::max(Bottom(), other.Bottom());
}

}  // namespace game
