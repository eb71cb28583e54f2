#pragma once
// The visitor's scene component: its own state machine over states 0 to 5
// (0 idle, 1 walking to the visitor building, 3 arrived, 4 leaving). The
// visitor reward cycle makes it appear, asks whether it has arrived and
// sends it away. Only what the cycle uses is here so far: the walk itself
// belongs to the visitor's presentation.

#include <cstdint>

#include "engine/object/MonoBehaviour.h"
#include "game/core/GenericStateMachine.h"

namespace game {

class BaseVisitor : public engine::MonoBehaviour {
 public:
  static constexpr int32_t kStateIdle = 0;
  static constexpr int32_t kStateWalking = 1;
  static constexpr int32_t kStateArrived = 3;
  static constexpr int32_t kStateLeaving = 4;

  BaseVisitor();

  // Starts the walk to the visitor building.
  void Appear();
  // The walk is over: the visitor stands at the building and can be tapped.
  void Arrive();
  // Leaves; the object destroys itself at its next step.
  void Leave();
  int32_t GetState() const;

  void Update() override;
  void OnDestroy() override;

 private:
  GenericStateMachine<int32_t> machine_;
};

}  // namespace game
