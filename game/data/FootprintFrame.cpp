/*
 * Awake looks up the edge pieces once by name, and Layout then places the frame and its pieces, so
 * a Layout before Awake moves only the frame itself.
 */
#include "game/data/FootprintFrame.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"

namespace game {

void FootprintFrame::Awake() {
  for (size_t i = 0; i < kPieceNames.size(); ++i) pieces_[i] = transform()->Find(kPieceNames[i]);
}

void FootprintFrame::Layout(int32_t width, int32_t depth, float x, float /*y*/, float z) {
  const float w = static_cast<float>(width);
  const float d = static_cast<float>(depth);
  transform()->SetLocalPosition({x + w / 2.0f, 0.0f, z + d / 2.0f});
  // Offsets are local to the centre set above and follow the order of kPieceNames, because
  // places[i] goes to pieces_[i]; reordering one list alone would swap edges.
  const engine::Vector3 places[] = {{0.0f, 0.0f, -d / 2.0f - edgeOffset},
                                    {-w / 2.0f - edgeOffset, 0.0f, 0.0f},
                                    {0.0f, 0.0f, d / 2.0f + edgeOffset},
                                    {w / 2.0f + edgeOffset, 0.0f, 0.0f}};
  for (size_t i = 0; i < pieces_.size(); ++i) {
    if (pieces_[i]) pieces_[i]->SetLocalPosition(places[i]);
  }
}

void FootprintFrame::SetVisible(bool visible) { gameObject()->SetActive(visible); }

bool FootprintFrame::IsVisible() const { return gameObject()->activeInHierarchy(); }

}  // namespace game
