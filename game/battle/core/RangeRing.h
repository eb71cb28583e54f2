#pragma once
// The ring drawn on the ground around an entity to show a range: a scene
// object of a ring model whose scale is the ring's diameter. Headless, it
// keeps its radius and visibility for tests and the driver; nothing in the
// simulation reads it.

#include <string>

#include "engine/math/Vector3.h"
#include "engine/object/MonoBehaviour.h"

namespace engine {
class Transform;
}  // namespace engine

namespace game {

class RangeRing : public engine::MonoBehaviour {
 public:
  static constexpr const char* kRingModel = "rangering";

  // A new, hidden ring object of the model.
  static RangeRing* Create(const std::string& model = kRingModel);

  // Under the parent (kept when null) at the local position, with the radius.
  void Show(engine::Transform* parent, const engine::Vector3& localPosition, float radius);
  // The ring goes away; holders forget it afterwards.
  void Hide();

  float radius() const { return radius_; }

 private:
  float radius_ = 0.0f;
};

}  // namespace game
