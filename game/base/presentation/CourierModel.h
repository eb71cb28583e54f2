#pragma once
// Timed courier visits to the player's base. While a visit is under way an
// aircraft is parked on the hangar (the building of type 13), a courier
// stands on the base map with a world label, and the player drags it onto a
// building: a kind-2 courier wants a building of one drawn type and grants
// a reward there, a kind-3 courier wants a building under work and shortens
// that work. Every visit ends with an outcome sound and a 600 s wait. The
// model also keeps the flags of the hangar's two markers and a registry of
// the aircraft flying away, and hides and shows the visit's objects together.
//
// States: 0 fresh, 2 waiting for the next courier, 4 a courier announced
// while the model ran (begins with the next scene rebuild), 5 visit under
// way, 6 visit over and waiting.
//
// The rewards are granted to the local wallet only, as the visit's design
// has it: the server learns of them through its own accounting.

#include <cstdint>
#include <map>
#include <string_view>

#include "engine/math/Vector3.h"
#include "engine/object/Ref.h"
#include "game/core/ModelBase.h"
#include "game/data/rows/BuildingKind.h"

namespace engine {
class GameObject;
}

namespace game {

class Building;
class CourierAircraft;
class HangarBuilding;

// One courier visit as the server describes it.
struct CourierEvent {
  int32_t kind = 0;  // 0 no visit, 2 building-type courier, 3 work courier
  int32_t resource1Amount = 0;
  int32_t resource2Amount = 0;
  int32_t premiumAmount = 0;
  int32_t targetBuildingType = 0;  // drawn by the model for kind 2
  int32_t seconds = 0;             // kind 3: taken off the target's work
  int32_t resource3Amount = 0;
  int32_t label11Amount = 0;  // shown as a floating text of kind 11
  int32_t label10Amount = 0;  // shown as a floating text of kind 10
  bool done = false;          // a visit with this set is not begun
};

class CourierModel : public ModelBase {
 public:
  static constexpr int32_t kStateFresh = 0;
  static constexpr int32_t kStateWaiting = 2;
  static constexpr int32_t kStateAnnounced = 4;
  static constexpr int32_t kStateVisiting = 5;
  static constexpr int32_t kStateOver = 6;
  static constexpr int32_t kKindBuildingType = 2;
  static constexpr int32_t kKindWork = 3;
  static constexpr int32_t kWaitSeconds = 600;
  static constexpr int32_t kHangarType = 13;
  static constexpr int32_t kCourierLabelKind = 18;
  static constexpr int32_t kIconCategory = 24;
  // Building kinds a courier is never dropped on.
  static constexpr BuildingKind kExcludedKinds[] = {BuildingKind::Kind9, BuildingKind::Obstacle, BuildingKind::Wall,
                                                    BuildingKind::PaidLine};
  // Outcome sounds.
  static constexpr int32_t kWorkShortenedSound = 79;
  static constexpr int32_t kWorkFailedSound = 80;
  static constexpr int32_t kRewardSound = 76;
  static constexpr int32_t kWrongBuildingSound = 77;
  // Text ids.
  static constexpr int32_t kDropFailedTitle = 2038;
  static constexpr int32_t kWorkDropFailedText = 4509;
  static constexpr int32_t kTypeDropFailedText = 4510;
  static constexpr int32_t kWaitTitle = 2102;
  static constexpr int32_t kWaitText = 2103;
  static constexpr int32_t kWaitCountText = 2116;
  static constexpr int32_t kWorkArrivalText = 4501;
  static constexpr int32_t kTypeArrivalText = 4500;
  // Prefabs, icons and label parts.
  static constexpr std::string_view kDefaultAircraftPrefab = "courier_aircraft";
  static constexpr std::string_view kTypeCourierPrefab = "courier_type";
  static constexpr std::string_view kWorkCourierPrefab = "courier_work";
  static constexpr std::string_view kTypeCourierIcon = "courier_type";
  static constexpr std::string_view kWorkCourierIcon = "courier_work";
  static constexpr std::string_view kLabelIconChild = "Icon";
  static constexpr std::string_view kLabelHiddenChild = "Badge";
  static constexpr std::string_view kRewardPrefix = "+";
  static constexpr std::string_view kWaitSeparator = "\n";
  static constexpr std::string_view kRewardEvent = "courier_reward";
  static constexpr std::string_view kRewardLabel = "courier";
  // The courier window's key in the window table.
  static constexpr std::string_view kWindowKey = "game::CourierWindow";

  static CourierModel& Instance() { return InstanceOf<CourierModel>(); }

  // State 0, every flag from aircraft parked to landing marker cleared, the
  // registry emptied.
  void Reset() override;

  // ---- start-up of a visit ----
  void SetWaitInfo(int32_t waitingEndTime, int32_t count);
  void SetEvent(const CourierEvent& event);
  // Forgets the scene objects a rebuild destroyed; an announced courier's
  // visit begins; a visit without courier or aircraft gets its aircraft back.
  void OnSceneRebuilt();

  // ---- scene objects ----
  // The parked aircraft, or the courier again when it was out.
  void SpawnObjects();
  // Puts the courier out at the hangar.
  void SpawnCourier();
  // An aircraft that flies in to the hangar and parks itself on landing.
  void LaunchAircraft();
  void SendAircraftAway();
  std::string_view GetAircraftPrefabName() const;

  // ---- the player's drag of the courier ----
  void BeginDrag();
  // To the drag start plus the offset, kept on the map.
  void DragTo(const engine::Vector3& offset);
  // Onto the building under the courier: success finishes the visit,
  // a wrong building shows why.
  void Drop();
  void CancelDrag();
  // Applies the last drop's outcome and removes the courier.
  void FinishVisit();

  // ---- notices and the window ----
  void ShowWaitInfo();
  void ShowArrivalNotice();
  void OpenWindow();
  void OpenWindowUnlessHidden();

  // ---- showing ----
  void HideAll();
  void ShowAll();
  void RegisterObject(engine::GameObject* object);
  void UnregisterObject(engine::GameObject* object);
  void SetPadMarker(bool on);
  void SetLandingMarker(bool on);
  void SetLandingMarkerHeight(float height);

  // ---- queries ----
  // Waiting end time - now, at least 0.
  int32_t GetRemainingSeconds() const;
  int32_t GetCount() const { return count_; }
  int32_t GetState() const { return state_; }
  bool IsAircraftParked() const { return aircraftParked_; }
  void SetAircraftParked(bool parked) { aircraftParked_ = parked; }
  bool IsCourierPresent() const { return courierPresent_; }
  bool IsDragging() const { return dragging_; }
  bool IsHidden() const { return hidden_; }
  bool IsPadMarkerOn() const { return padMarkerOn_; }
  bool IsLandingMarkerOn() const { return landingMarkerOn_; }
  bool LastDropSucceeded() const { return lastDropSucceeded_; }
  int32_t GetWaitingEndTime() const { return waitingEndTime_; }
  const engine::Vector3& GetCourierPosition() const { return courierPosition_; }
  const CourierEvent& GetEvent() const { return event_; }
  Building* GetWorkTarget() const;
  engine::GameObject* courierObject() const { return courierObject_.Get(); }
  engine::GameObject* courierLabel() const { return courierLabel_.Get(); }
  engine::GameObject* aircraftObject() const { return aircraftObject_.Get(); }
  CourierAircraft* aircraft() const;
  size_t registeredCount() const { return registry_.size(); }
  // Times the courier window was asked for (it opens when the table has it).
  int32_t windowRequests() const { return windowRequests_; }

  // Draws the wanted building type: up to three tries, the first present on
  // the base ends the search, else the last try's type.
  static int32_t PickTargetBuildingType();
  // The type of a draw in [0, 100).
  static int32_t TypeOfDraw(int32_t draw);

 private:
  friend class ModelBase;
  CourierModel() = default;

  void Begin();
  void UpdateEvent(const CourierEvent& event);
  void SetWaiting(int32_t endTime);
  void EndVisit();
  void ApplyOutcome(bool success);
  void GrantReward();
  // The courier prefab of the event's kind, under the scene root on the object layer.
  engine::GameObject* SpawnCourierObject();
  // The aircraft prefab under the scene root with its CourierAircraft; null when it fails.
  CourierAircraft* SpawnAircraft();
  void AttachLabel();

  int32_t waitingEndTime_ = 0;
  int32_t count_ = 0;
  bool aircraftParked_ = false;
  bool courierPresent_ = false;
  bool dragging_ = false;
  bool hidden_ = false;
  bool eventKnown_ = false;
  bool waitInfoKnown_ = false;
  bool padMarkerOn_ = false;
  bool landingMarkerOn_ = false;
  bool lastDropSucceeded_ = false;
  int32_t state_ = kStateFresh;
  engine::Vector3 courierPosition_ = engine::Vector3::zero;
  engine::Ref<CourierAircraft> aircraft_;
  CourierEvent event_;
  engine::Ref<engine::GameObject> courierObject_;
  engine::Ref<engine::GameObject> courierLabel_;
  engine::Ref<engine::GameObject> aircraftObject_;
  engine::Ref<Building> workTarget_;
  std::map<int32_t, engine::Ref<engine::GameObject>> registry_;
  int32_t windowRequests_ = 0;
};

}  // namespace game
