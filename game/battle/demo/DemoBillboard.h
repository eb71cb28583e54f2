#pragma once
// Keeps its object turned as the main camera is, so that what lies in its
// x-y plane (a health bar) faces the player from wherever the camera looks.
// It writes only its own object's rotation.

#include "engine/object/MonoBehaviour.h"

namespace game {

class DemoBillboard : public engine::MonoBehaviour {
 public:
  void LateUpdate() override;
};

}  // namespace game
