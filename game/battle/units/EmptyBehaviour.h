#pragma once
// A component without fields or operations: prefabs carry it as a marker.

#include "engine/object/MonoBehaviour.h"

namespace game {

class EmptyBehaviour : public engine::MonoBehaviour {};

}  // namespace game
