#pragma once
// The component of the visitor building (behaviour kind 13). Its step drives
// the visitor reward cycle; the cycle shows and hides its effect and its
// marker and sets the marker's height.

#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

class VisitorBuilding : public engine::MonoBehaviour {
 public:
  static constexpr int32_t kKind = 13;

  void Update() override;

  void ShowEffect(bool visible);
  void ShowMarker(bool visible);
  void SetMarkerHeight(float y);

  // Set by the building's prefab; either may be empty.
  engine::Ref<engine::GameObject> effect;
  engine::Ref<engine::GameObject> marker;
};

}  // namespace game
