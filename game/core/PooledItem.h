#pragma once
// The component on each object that ObjectPool hands out: whether it is in
// use and the pool key it belongs to.

#include <string>

#include "engine/object/MonoBehaviour.h"

namespace game {

class PooledItem : public engine::MonoBehaviour {
 public:
  bool inUse = false;
  std::string poolKey;
};

}  // namespace game
