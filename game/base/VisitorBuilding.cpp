/*
 * Passes the component's frame step on to the shared StateFlowMachine and offers switches for two
 * optional objects; a call for an object that is not set does nothing.
 */
#include "game/base/VisitorBuilding.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/core/StateFlowMachine.h"

namespace game {

void VisitorBuilding::Update() { StateFlowMachine::Instance().Update(); }

void VisitorBuilding::ShowEffect(bool visible) {
  if (effect) effect->SetActive(visible);
}

void VisitorBuilding::ShowMarker(bool visible) {
  if (marker) marker->SetActive(visible);
}

void VisitorBuilding::SetMarkerHeight(float y) {
  if (!marker) return;
  engine::Transform* t = marker->transform();
  // Position is read, changed and written back whole, so x and z stay.
  engine::Vector3 p = t->localPosition();
  p.y = y;
  t->SetLocalPosition(p);
}

}  // namespace game
