/*
 * Drives the hangar's visitor display from two throttled ticks. The entity tick advances the
 * shared StateFlowMachine and puts the battle entity into the matching state; the status tick
 * reads the same machine to choose between the work timer and the visitor indicator with its
 * countdown. The two visit markers are separate: they are made on first use and then kept.
 */
#include "game/base/HangarBuilding.h"

#include <string>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/Collider.h"
#include "game/base/BaseView.h"
#include "game/battle/core/BattleEntity.h"
#include "game/core/DurationFormatter.h"
#include "game/models/StateFlowMachine.h"
#include "game/data/PrefabSpawner.h"
#include "game/ui/kit/Label2D.h"

namespace game {

// Null both when the base has no such building and when the one found is of another class.
HangarBuilding* HangarBuilding::Find() {
  return dynamic_cast<HangarBuilding*>(BaseView::Instance().FindBuildingOfType(kTypeId));
}

void HangarBuilding::UpdateEntityState() {
  StateFlowMachine& machine = StateFlowMachine::Instance();
  machine.Update();
  // The machine above steps on every call; only the entity part is throttled. With a period of 61,
  // calls 1 to 60 see counts 0 to 59 and return, and call 61 sees 60 and goes on.
  if (frameCounter_++ < kEntityPeriod - 1) return;
  frameCounter_ = 0;
  if (GetState() == kStateWorking || GetState() == kStateMovingWhileWorking) return;
  BattleEntity* entity = GetAnimatedEntity();
  if (entity == nullptr) return;
  const int32_t wanted =
      machine.GetCurrentState() == StateFlowMachine::kStateVisitorPresent ? kEntityVisitorState : kEntityIdle;
  if (entity->GetState() != wanted) entity->ChangeState(wanted);
}

void HangarBuilding::UpdateStatus() {
  if (!StepIndicatorCounter(kStatusPeriod)) return;
  if (GetState() == kStateWorking) {
    Building::ShowTimerLabel(true);
    RemoveIndicator();
    // Hides the visit countdown, so that it never stands beside the work timer; the seconds do not
    // matter when hiding.
    ShowTimerLabel(false, 0);
    return;
  }
  Building::ShowTimerLabel(false);
  const StateFlowMachine& machine = StateFlowMachine::Instance();
  SetIndicator(machine.IsVisitorReady(), kStatusLabelKind);
  const int32_t remaining = machine.GetSecondsUntilNextVisit();
  ShowTimerLabel(machine.IsWaitingForVisitor() && remaining > 0, remaining);
}

void HangarBuilding::ShowTimerLabel(bool show, int32_t seconds) {
  const engine::GameObject* marker = upgradeMarker();
  // A name label or an active upgrade marker turns a request to show into a hide, which destroys
  // the label; a later tick creates it again.
  if (nameLabel() != nullptr || (marker != nullptr && marker->activeSelf())) show = false;
  if (!show) {
    DestroyOwnLabel(statusLabel_);
    return;
  }
  if (!statusLabel_) statusLabel_ = CreateOwnLabel(kStatusLabelKind);
  engine::GameObject* label = statusLabel_.Get();
  if (label == nullptr) return;
  engine::Transform* text = label->transform()->Find(std::string(kTimeTextChild));
  if (Label2D* time = text != nullptr ? text->gameObject()->GetComponent<Label2D>() : nullptr) {
    time->SetText(DurationFormatter::Format(seconds));
  }
}

// A failed pool request is not remembered, so the next call tries again. A new marker stays
// inactive, so setting the height first does not make it visible.
engine::GameObject* HangarBuilding::GetMarker(engine::Ref<engine::GameObject>& marker, std::string_view name) {
  if (marker) return marker.Get();
  engine::GameObject* made = PrefabSpawner::GetPooled(name);
  if (made == nullptr) return nullptr;
  made->transform()->SetPosition(engine::Vector3::zero);
  made->transform()->SetRotation(engine::Quaternion::identity);
  made->transform()->SetParent(transform());
  // Set again after parenting, so that the marker sits at the building's own origin and not at the
  // world's.
  made->transform()->SetLocalPosition(engine::Vector3::zero);
  made->SetActive(false);
  marker = made;
  return made;
}

void HangarBuilding::SetPadMarker(bool show) {
  if (engine::GameObject* marker = GetMarker(padMarker_, kPadMarkerName)) marker->SetActive(show);
}

void HangarBuilding::SetLandingMarker(bool show) {
  if (engine::GameObject* marker = GetMarker(landingMarker_, kLandingMarkerName)) marker->SetActive(show);
}

void HangarBuilding::SetLandingMarkerHeight(float height) {
  if (engine::GameObject* marker = GetMarker(landingMarker_, kLandingMarkerName)) {
    marker->transform()->SetLocalPosition({0.0f, height, 0.0f});
  }
}

void HangarBuilding::PauseCollider() { StartCoroutine(PauseColliderRoutine()); }

engine::IEnumerator HangarBuilding::PauseColliderRoutine() {
  if (auto* collider = GetComponent<engine::Collider>()) collider->SetEnabled(false);
  co_await engine::WaitForSeconds{kColliderPauseSeconds};
  // The collider may have gone with a rebuilt model meanwhile.
  if (auto* collider = GetComponent<engine::Collider>()) collider->SetEnabled(true);
}

}  // namespace game
