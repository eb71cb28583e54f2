#pragma once
// Hands its pooled object back to the object pool once ReturnDelay seconds
// of engine time have passed since it was enabled; once per enable.

#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"

namespace game {

class PooledItem;

class PoolReturnTimer : public engine::MonoBehaviour {
 public:
  void Awake() override;
  void OnEnable() override;
  void Update() override;

  float ReturnDelay = 1.0f;
  engine::Ref<PooledItem> Item;
  float StartTime = 0.0f;
  bool Armed = false;
};

}  // namespace game
