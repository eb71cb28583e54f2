#pragma once
// Put on a model a window shows in its 3D element: the model's object goes
// on the preview layer that only the preview cameras draw, and, once its
// combat entity's own model stands (it may come a few frames later), every
// object below it too; the model turns slowly about the world's up axis
// while its entity lives, until told to stop.

#include <cstdint>
#include <string_view>

#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"

namespace game {

class CombatEntity;

class ModelPresenter : public engine::MonoBehaviour {
 public:
  static constexpr std::string_view kModelLayerName = "UI3D";

  void Start() override;
  void Update() override;
  void StopTurning() { TurnStopped = true; }

  float TurnSpeed = 0.1f;  // degrees per second; 0 holds the model still
  engine::Ref<CombatEntity> ModelHolder;
  int32_t ModelLayer = 0;
  bool HolderMissing = false;
  bool LayersSet = false;
  bool TurnStopped = false;
};

}  // namespace game
