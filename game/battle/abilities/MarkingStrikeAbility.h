#pragma once
// What the strikes share whose player marks ground points on the ability's
// own camera before they fire (the marked, tap and artillery strikes): the
// arming wait, a mark per accepted touch with its marker effect, the turn
// back to the battle view once marking ends, the battle camera's rise, and a
// last wait before the shown effects go. Each strike keeps its own phases
// between the marking and the clean-up, its strike and its replay.
//
// `Phase` is the strike's enum of phases; it names Marking, Pause and
// Cleanup. Timers run on BattleClock; the camera only touches the view.

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/runtime/Time.h"
#include "game/battle/abilities/AbilityRegistry.h"
#include "game/battle/abilities/BattleAbility.h"
#include "game/battle/core/Battle.h"
#include "game/battle/core/BattleClock.h"
#include "game/battle/core/BattleHost.h"
#include "game/core/Fixed.h"
#include "game/battle/core/BattleViewEvents.h"

namespace game {

template <class Phase>
class MarkingStrikeAbility : public BattleAbility {
 public:
  static constexpr float kMarkerHeight = 4.0f;
  static constexpr float kStrikeEffectHeight = 1.0f;
  static constexpr Fixed kCleanupDelay = Fixed::FromRaw(4096);  // 2.0 s

  // ---- prefab settings ----
  std::string markSound;
  std::string strikeSound;
  std::string markerEffectName;
  int32_t cameraTargetHeight = 70;

  // ---- state ----
  Phase state = Phase::Marking;
  engine::Vector3 lastTouchPoint;
  std::vector<engine::Vector3> marks;
  std::vector<engine::Ref<engine::GameObject>> markers;
  Fixed timer;
  bool armed = false;
  bool cleanupDone = false;
  // Once the view is back the battle camera rises towards
  // cameraTargetHeight, on frame time: it is the view's, not the battle's.
  bool approachZoom = false;
  float zoomTime = 0.0f;

  // ---- ability hooks ----
  void Begin() override {
    BattleAbility::Begin();
    BattleHost::Current().SetAbilityInProgress(true);
    state = Phase::Marking;
  }
  // The phase's step, the camera's rise, then TryPlaceMark.
  void Step() override {
    const Fixed dt = BattleClock::GetDeltaTime();
    if (state == Phase::Marking) {
      if (timer > armingDelay_) {
        armed = true;
      } else {
        timer = timer + dt;
        armed = false;
        if (const AbilityAim aim = Battle::Current().aim(); aim.present) lastTouchPoint = aim.start;
      }
    } else if (!StepPhase(dt)) {
      return;  // destroyed: its end hook did the clean-up
    }
    StepCamera();
    TryPlaceMark();
  }

  // ---- operations ----
  void TryPlaceMark() {
    if (state != Phase::Marking || !armed) return;
    if (static_cast<int32_t>(markers.size()) >= maxMarks_) {
      state = Phase::Pause;
      timer = Fixed::Zero;
      return;
    }
    const AbilityAim aim = Battle::Current().aim();
    if (!aim.present) return;
    const engine::Vector3 p = aim.start;
    if (!AcceptsMark(p)) return;

    marks.push_back(p);
    OnMarkPlaced(p);
    // The markers follow the marks one for one, so the count above sees
    // every mark even when the pool has no marker (unless the strike counts
    // only the marks that show one).
    engine::GameObject* marker =
        AbilityRegistry::Instance().SpawnEffect(markerEffectName, p, engine::Quaternion::identity);
    if (marker != nullptr) {
      engine::Transform* t = marker->transform();
      t->SetLocalPosition({t->localPosition().x, kMarkerHeight, t->localPosition().z});
    }
    if (marker != nullptr || CountsMarkWithoutMarker()) markers.emplace_back(marker);
    BattleViewEvents::Show(AimCountShown{view, AimCount()});
    PlayOnce(markSound);
  }
  // The battle camera to the map's centre, then rising.
  virtual void CenterCamera() {
    approachZoom = true;
    zoomTime = 0.0f;
    CentreCameraOnMap();
  }
  void ClearMarkers() { DestroyAll(markers); }
  void FinishMarking() {
    if (state != Phase::Marking) return;
    state = Phase::Pause;
    timer = Fixed::Zero;
  }
  void SkipToCleanup() {
    state = Phase::Cleanup;
    timer = Fixed::Zero;
  }

 protected:
  MarkingStrikeAbility(Fixed armingDelay, int32_t maxMarks, const char* markerEffect)
      : markerEffectName(markerEffect), armingDelay_(armingDelay), maxMarks_(maxMarks) {}

  // The step of every phase after the marking; false once the ability was
  // removed (this component is gone).
  virtual bool StepPhase(Fixed dt) = 0;
  // Whether a touched point becomes a mark; the point seen while arming
  // never does.
  virtual bool AcceptsMark(const engine::Vector3& p) const { return p != lastTouchPoint; }
  // A mark just taken, before its marker shows.
  virtual void OnMarkPlaced(const engine::Vector3& /*p*/) {}
  // What the aim counter shows once a mark is placed.
  virtual int32_t AimCount() const { return static_cast<int32_t>(marks.size()); }
  // Whether a mark the pool gave no marker counts towards the marks allowed.
  virtual bool CountsMarkWithoutMarker() const { return true; }
  virtual void StepCamera() {
    if (approachZoom) {
      zoomTime += engine::Time::deltaTime();
      BattleViewEvents::Show(CameraHeightEased{static_cast<float>(cameraTargetHeight), zoomTime});
    }
  }

  // Marking over (only from the pause): the next phase, the battle's view
  // back, the markers gone, the camera centred and the windows resumed.
  void EndMarking(Phase next) {
    if (state != Phase::Pause) return;
    state = next;
    timer = Fixed::Zero;
    BattleViewEvents::Show(AimingEnded{view});
    ClearMarkers();
    CenterCamera();
    ResumeWindows();
  }
  // The clean-up phase: after its wait the shown effects go, once.
  void StepCleanup(Fixed dt, std::vector<engine::Ref<engine::GameObject>>& effects) {
    if (timer > kCleanupDelay && !cleanupDone) {
      cleanupDone = true;
      DestroyAll(effects);
    } else {
      timer = timer + dt;
    }
  }
  // The ability's end: the busy flag off, the effects and markers gone.
  void EndStrike(std::vector<engine::Ref<engine::GameObject>>& effects) {
    BattleAbility::OnDestroy();
    BattleHost::Current().SetAbilityInProgress(false);
    DestroyAll(effects);
    ClearMarkers();
  }
  // Removes this ability, and with it its panel.
  void RemoveSelf() { AbilityRegistry::Instance().RemoveAbility(this); }

  static void PlayOnce(const std::string& clip) { PlayClipOnce(BattleHost::Current().Scene().audio, clip); }
  static bool FitsInt32(int64_t v) {
    return v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max();
  }
  static void DestroyAll(std::vector<engine::Ref<engine::GameObject>>& objects) {
    for (const auto& o : objects) {
      if (engine::GameObject* go = o.Get()) engine::Object::DestroyImmediate(go);
    }
    objects.clear();
  }

 private:
  Fixed armingDelay_;
  int32_t maxMarks_;
};

}  // namespace game
