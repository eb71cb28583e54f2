/*
 * Drives the visitor's states and tells the reward cycle's StateFlowMachine when the visitor has
 * arrived and when its object is destroyed.
 */
#include "game/models/BaseVisitor.h"

#include "engine/object/GameObject.h"
#include "game/models/StateFlowMachine.h"

namespace game {

BaseVisitor::BaseVisitor() {
  for (int32_t key = 0; key <= 5; ++key) machine_.CreateState(key);
  machine_.ChangeState(kStateIdle);
}

void BaseVisitor::Appear() { machine_.ChangeState(kStateWalking); }

void BaseVisitor::Arrive() {
  machine_.ChangeState(kStateArrived);
  StateFlowMachine::Instance().MarkVisitorReady();
}

void BaseVisitor::Leave() { machine_.ChangeState(kStateLeaving); }

int32_t BaseVisitor::GetState() const {
  const auto* state = machine_.CurrentState();
  return state != nullptr ? state->Key : kStateIdle;
}

void BaseVisitor::Update() {
  machine_.Update();
  // Read after the machine's step, so a change to leaving made within that step destroys the
  // object in the same update.
  if (GetState() == kStateLeaving) engine::Object::Destroy(gameObject());
}

void BaseVisitor::OnDestroy() { StateFlowMachine::Instance().ForgetVisitor(gameObject()); }

}  // namespace game
