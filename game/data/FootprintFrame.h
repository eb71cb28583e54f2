#pragma once
// Frames the cells a selected map object covers: four edge pieces around a
// width x depth rectangle of cells.

#include <array>
#include <cstdint>

#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"

namespace engine {
class Transform;
}

namespace game {

class FootprintFrame : public engine::MonoBehaviour {
 public:
  // The four child pieces: near, left, far and right edge.
  static constexpr std::array<const char*, 4> kPieceNames = {"edge_near", "edge_left", "edge_far", "edge_right"};

  void Awake() override;
  // Centres the frame over width x depth cells from (x, z) and moves the
  // edges out by the edge offset; y is not used. Missing pieces are skipped.
  void Layout(int32_t width, int32_t depth, float x, float y, float z);
  void SetVisible(bool visible);
  bool IsVisible() const;

  float edgeOffset = 0.5f;

 private:
  std::array<engine::Ref<engine::Transform>, 4> pieces_;
};

}  // namespace game
