#pragma once
// The building of type 13, where the courier's aircraft lands and the
// visitor comes. Its per-frame step runs the visitor cycle of
// StateFlowMachine (which only advances while this building is idle) and
// shows it: the battle entity's state and a countdown label while the cycle
// waits for its next visit. It also carries the two markers of the visits, a
// pad under a parked aircraft and a landing marker at the height the aircraft
// descends to.

#include <cstdint>
#include <string_view>

#include "engine/object/Ref.h"
#include "engine/runtime/Coroutine.h"
#include "game/base/Building.h"

namespace engine {
class GameObject;
}

namespace game {

class HangarBuilding : public Building {
 public:
  static constexpr int32_t kTypeId = 13;
  // World label kind of the countdown and of the indicator of a waiting visitor.
  static constexpr int32_t kStatusLabelKind = 28;
  // UpdateEntityState acts once in this many calls, UpdateStatus once in kStatusPeriod.
  static constexpr int32_t kEntityPeriod = 61;
  static constexpr int32_t kStatusPeriod = 11;
  // The battle entity's state while a visitor is at the building.
  static constexpr int32_t kEntityVisitorState = 6;
  static constexpr std::string_view kPadMarkerName = "courier_pad_marker";
  static constexpr std::string_view kLandingMarkerName = "courier_landing_marker";
  static constexpr float kColliderPauseSeconds = 3.5f;

  // The base's hangar, or none.
  static HangarBuilding* Find();

  // Steps the visitor cycle; every 61st call (not while work runs) puts the
  // battle entity into the cycle's state.
  void UpdateEntityState();
  // The status tick of this building, every 11th call on the shared counter:
  // the work timer while work runs, else the visitor indicator and the
  // countdown to the next visit.
  void UpdateStatus();
  using Building::ShowTimerLabel;
  // The countdown label (kind 28); not shown while the name label or the
  // can-upgrade marker shows.
  void ShowTimerLabel(bool show, int32_t seconds);
  void SetPadMarker(bool show);
  void SetLandingMarker(bool show);
  void SetLandingMarkerHeight(float height);
  // Disables the building's collider for 3.5 s.
  void PauseCollider();

  int32_t frameCounter() const { return frameCounter_; }
  engine::GameObject* statusLabel() const { return statusLabel_.Get(); }
  engine::GameObject* padMarker() const { return padMarker_.Get(); }
  engine::GameObject* landingMarker() const { return landingMarker_.Get(); }

 protected:
  void EarlyTick() override { UpdateEntityState(); }
  void LateTick() override { UpdateStatus(); }
  void MidTick() override {}
  void OnWorkEvent() override {}

 private:
  // The marker, made from the pool under the building (inactive) on first use.
  engine::GameObject* GetMarker(engine::Ref<engine::GameObject>& marker, std::string_view name);
  engine::IEnumerator PauseColliderRoutine();

  int32_t frameCounter_ = 0;
  engine::Ref<engine::GameObject> statusLabel_;
  engine::Ref<engine::GameObject> padMarker_;
  engine::Ref<engine::GameObject> landingMarker_;
};

}  // namespace game
