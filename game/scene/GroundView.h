#pragma once
// The ground the base and the battle stand on, as the world camera draws
// it: the 50 by 50 map of BaseGrid tinted, its playable part (the colour
// the main camera clears to, PlayableColor) lighter than the border band,
// with faint lines along the cells. In a battle the
// cells where no unit may be put down (the grown footprints) are darker, and
// the deploy edge between them and the free cells is drawn as a bright line.
// One generated mesh under the base's root, rebuilt only when the mode or
// the footprints change; it reads the layout and writes only its own mesh.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/object/MonoBehaviour.h"

namespace engine {
class Mesh;
}  // namespace engine

namespace game {

class BaseGrid;

class GroundView : public engine::MonoBehaviour {
 public:
  static constexpr const char* kObjectName = "ground_view";
  // Below the footprints and the buildings standing at 0.
  static constexpr float kPlaneHeight = -0.03f;
  static constexpr float kLineHeight = -0.02f;
  static constexpr float kEdgeHeight = -0.01f;
  static constexpr float kLineWidth = 0.06f;
  static constexpr float kEdgeWidth = 0.14f;

  static engine::Color PlayableColor();
  static engine::Color BorderColor();
  static engine::Color LineColor();
  static engine::Color BlockedColor();
  static engine::Color EdgeColor();

  void Awake() override;
  void LateUpdate() override;

  // The mesh of the layout as it stands: home or battle, by its mode.
  static std::shared_ptr<engine::Mesh> BuildMesh(const BaseGrid& layout);
  // The number of times the mesh was built.
  int builds() const { return builds_; }

 private:
  bool Changed(const BaseGrid& layout);

  bool built_ = false;
  bool homeMode_ = true;
  std::vector<uint8_t> blocked_;  // the footprint counts last drawn
  int builds_ = 0;
};

}  // namespace game
