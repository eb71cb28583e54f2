#pragma once
// Shows a combat entity's model in a window (the item upgrade window's
// preview): puts the entity and, once its model exists, every renderer
// below it on the model layer, and turns the model slowly about the world
// up axis until told to stop.

#include <cstdint>
#include <string_view>

#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"

namespace game {

class CombatEntity;

class ModelPresenter : public engine::MonoBehaviour {
 public:
  static constexpr std::string_view kModelLayerName = "ModelView";

  void Start() override;
  void Update() override;
  void StopTurning() { TurnStopped = true; }

  float TurnSpeed = 0.1f;  // degrees per second
  engine::Ref<CombatEntity> ModelHolder;
  int32_t ModelLayer = 0;
  bool HolderMissing = false;
  bool LayersSet = false;
  bool TurnStopped = false;
};

}  // namespace game
