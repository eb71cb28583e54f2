/*
 * Runs a courier's visit from its announcement to the wait for the next one. Wait info and event
 * arrive separately, and the visit begins once both are known. Scene objects are made from two
 * flags, aircraft parked and courier present, so that they can be made again after the scene was
 * rebuilt. Dropping the courier on a building decides the outcome, which FinishVisit applies
 * before it removes the courier. The aircraft reports its markers and its parking back here, and a
 * registry keeps hold of aircraft that are leaving.
 */
#include "game/base/presentation/CourierModel.h"

#include <algorithm>
#include <string>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/base/BaseView.h"
#include "game/base/Building.h"
#include "game/base/HangarBuilding.h"
#include "game/base/SoundPlayer.h"
#include "game/base/WorldLabelManager.h"
#include "game/base/presentation/CourierAircraft.h"
#include "game/battle/core/BattleEntity.h"
#include "game/battle/units/BattleUnit.h"
#include "game/core/AnalyticsBridge.h"
#include "game/core/GameClock.h"
#include "game/core/LocalizedStringTable.h"
#include "game/core/RandomService.h"
#include "game/core/SafeFormat.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/ResourceBundle.h"
#include "game/data/ResourceLoader.h"
#include "game/data/rows/TextValueLevelRow.h"
#include "game/models/SceneRefs.h"
#include "game/models/BaseGrid.h"
#include "game/models/PlayerWallet.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/windows/PopupManager.h"
#include "game/ui/windows/Screen2DHandler.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

// The layer of the map's objects (the third of the scene's layers).
constexpr size_t kObjectLayerIndex = 2;

void PlaySound(int32_t soundId) {
  if (SoundPlayer* sounds = SceneRefs::soundPlayer.Get()) sounds->Play(soundId);
}

const std::string& Text(int32_t id) { return LocalizedStringTable::Instance().GetText(id); }

// Parents the object to the scene root, keeping its world rotation.
void ToSceneRoot(engine::GameObject* object) {
  const engine::Quaternion rotation = object->transform()->rotation();
  object->transform()->SetParent(SceneRefs::objectRoot ? SceneRefs::objectRoot->transform() : nullptr);
  object->transform()->SetRotation(rotation);
}

engine::GameObject* Child(engine::GameObject* parent, std::string_view name) {
  engine::Transform* child = parent->transform()->Find(std::string(name));
  return child != nullptr ? child->gameObject() : nullptr;
}

}  // namespace

// Clearing both known flags means that wait info and event must each arrive again before Begin
// runs. The registry is only emptied here; its objects are not destroyed.
void CourierModel::Reset() {
  state_ = kStateFresh;
  aircraftParked_ = false;
  courierPresent_ = false;
  dragging_ = false;
  hidden_ = false;
  eventKnown_ = false;
  waitInfoKnown_ = false;
  padMarkerOn_ = false;
  landingMarkerOn_ = false;
  registry_.clear();
}

// ---- start-up of a visit ----

void CourierModel::SetWaitInfo(int32_t waitingEndTime, int32_t count) {
  waitingEndTime_ = waitingEndTime;
  count_ = count;
  // The two halves may come in either order, and whichever comes second calls Begin. Wait info
  // that arrives after that only restarts the wait with the new end time.
  if (!waitInfoKnown_) {
    waitInfoKnown_ = true;
    if (eventKnown_) Begin();
  } else if (eventKnown_) {
    SetWaiting(waitingEndTime);
  }
}

void CourierModel::SetEvent(const CourierEvent& event) {
  event_ = event;
  // Drawn before the branch below, so the first event and later ones both get a target type. It
  // replaces whatever type the event carried.
  if (event_.kind == kKindBuildingType) event_.targetBuildingType = PickTargetBuildingType();
  if (eventKnown_ && waitInfoKnown_) {
    UpdateEvent(event_);
    return;
  }
  eventKnown_ = true;
  if (waitInfoKnown_) Begin();
}

void CourierModel::Begin() {
  // Without a courier, or with one already dealt with, only the wait is shown. Otherwise the visit
  // opens with the aircraft already parked, without a fly-in.
  if (event_.kind == 0 || event_.done) {
    SetWaiting(waitingEndTime_);
    return;
  }
  state_ = kStateVisiting;
  aircraftParked_ = true;
  SpawnObjects();
}

void CourierModel::UpdateEvent(const CourierEvent& event) {
  event_ = event;
  if (event_.kind == 0) {
    state_ = kStateWaiting;
    return;
  }
  // SetEvent has drawn the new target type of a kind-2 courier already.
  state_ = kStateAnnounced;
}

void CourierModel::SetWaiting(int32_t endTime) {
  waitingEndTime_ = endTime;
  state_ = kStateWaiting;
  // The base action bar shows no courier state of its own yet: nothing to refresh.
}

// Ten draws share a slot: 37 / 10 = 3 gives type 11. Draws from 90 up fall outside the table and
// give type 6, so over 0 to 99 each type has the same chance.
int32_t CourierModel::TypeOfDraw(int32_t draw) {
  static constexpr int32_t kTypes[] = {1, 10, 9, 11, 12, 2, 3, 4, 8};
  const int32_t slot = draw / 10;
  return slot >= 0 && slot < 9 ? kTypes[slot] : 6;
}

int32_t CourierModel::PickTargetBuildingType() {
  int32_t type = 0;
  // Up to three draws look for a type that stands in the base. If all three miss, the last type is
  // returned although the base has no such building.
  for (int32_t attempt = 0; attempt < 3; ++attempt) {
    type = TypeOfDraw(RandomService::Instance().RangeInt(0, 100));
    if (BaseView::Instance().FindBuildingOfType(type) != nullptr) break;
  }
  return type;
}

// The old objects went with the scene, so the references are dropped while the state and the
// position stay. Nothing is spawned here: this only sets the flags that SpawnObjects reads.
void CourierModel::OnSceneRebuilt() {
  aircraft_.Reset();
  courierObject_.Reset();
  courierLabel_.Reset();
  workTarget_.Reset();
  // This comes first so that an announced courier, now visiting, also passes the next check and
  // gets its parked aircraft.
  if (state_ == kStateAnnounced) state_ = kStateVisiting;
  if (state_ == kStateVisiting && !courierPresent_ && !aircraftParked_) aircraftParked_ = true;
}

// ---- scene objects ----

CourierAircraft* CourierModel::aircraft() const { return aircraft_.Get(); }
Building* CourierModel::GetWorkTarget() const { return workTarget_.Get(); }

std::string_view CourierModel::GetAircraftPrefabName() const {
  const Building* hangar = BaseView::Instance().FindBuildingOfType(kHangarType);
  if (hangar == nullptr) return kDefaultAircraftPrefab;
  // Only the hangar table's own row names a prefab; a row standing in for it does not.
  const auto row = hangar->GetCurrentLevelRow();
  // Level 0 is looked up as level 1. The cast below relies on this comparison: only a row from the
  // hangar's own table is known to be a TextValueLevelRow.
  const auto own = GameDataRegistry::Instance().GetBuildingLevelRow(kHangarType, std::max(hangar->GetLevel(), 1));
  if (!row || row != own) return kDefaultAircraftPrefab;
  const auto& hangarRow = static_cast<const TextValueLevelRow&>(*row);
  // The view points into the row's text and is not a copy, so it is good only as long as that row
  // lives.
  return hangarRow.text1.empty() ? kDefaultAircraftPrefab : std::string_view(hangarRow.text1);
}

CourierAircraft* CourierModel::SpawnAircraft() {
  engine::GameObject* object = BattleUnit::SpawnEffectWithValue(GetAircraftPrefabName(), 0);
  if (object == nullptr) return nullptr;
  ToSceneRoot(object);
  CourierAircraft* aircraft = object->GetComponent<CourierAircraft>();
  // A prefab without the component still works, as one is added. The object is kept beside the
  // component because HideAll and ShowAll switch the object.
  if (aircraft == nullptr) aircraft = object->AddComponent<CourierAircraft>();
  aircraft_ = aircraft;
  aircraftObject_ = object;
  return aircraft;
}

engine::GameObject* CourierModel::SpawnCourierObject() {
  const std::string_view prefab = event_.kind == kKindBuildingType ? kTypeCourierPrefab : kWorkCourierPrefab;
  engine::GameObject* object = BattleUnit::SpawnEffectWithValue(prefab, 0);
  if (object == nullptr) return nullptr;
  ToSceneRoot(object);
  const int32_t layer = SceneRefs::layers[kObjectLayerIndex];
  if (layer >= 0) object->SetLayer(layer);
  courierObject_ = object;
  return object;
}

void CourierModel::AttachLabel() {
  engine::GameObject* courier = courierObject_.Get();
  WorldLabelManager* labels = SceneRefs::worldLabels.Get();
  if (courier == nullptr || labels == nullptr) return;
  engine::GameObject* label = labels->CreateLabel(kCourierLabelKind, courier->transform());
  // Stored even when it is null, so no reference to an earlier label stays behind.
  courierLabel_ = label;
  if (label == nullptr) return;
  if (engine::GameObject* icon = Child(label, kLabelIconChild)) {
    if (auto* image = icon->GetComponent<Label2D>()) {
      image->SetTexture(ResourceLoader::Instance().LoadCategory24Icon(
          event_.kind == kKindBuildingType ? kTypeCourierIcon : kWorkCourierIcon));
    }
  }
  if (engine::GameObject* other = Child(label, kLabelHiddenChild)) {
    if (auto* element = other->GetComponent<Element2D>()) element->SetVisible(false);
  }
}

void CourierModel::SpawnObjects() {
  // The aircraft comes first: while it is parked no courier is made, even if its flag is set.
  if (aircraftParked_) {
    if (CourierAircraft* aircraft = SpawnAircraft()) {
      aircraft->PlaceAtHangar();
    } else {
      // With the flag cleared, the state does not claim an aircraft that is not there;
      // OnSceneRebuilt can set it again for another try.
      aircraftParked_ = false;
    }
    return;
  }
  if (!courierPresent_) return;
  engine::GameObject* courier = SpawnCourierObject();
  if (courier == nullptr) return;
  // Puts the courier back where it was last placed or dropped, not at the hangar.
  courier->transform()->SetPosition(courierPosition_);
  AttachLabel();
}

void CourierModel::SpawnCourier() {
  engine::GameObject* courier = SpawnCourierObject();
  // A courier that could not be made leaves nothing behind.
  if (courier == nullptr) return;
  // Set before the hangar is looked up: without a hangar the courier still counts as present, but
  // it gets neither a position nor a label.
  courierPresent_ = true;
  HangarBuilding* hangar = HangarBuilding::Find();
  if (hangar == nullptr) return;
  const GridPoint cell = hangar->GetCell();
  // Cell x becomes world x and cell y becomes world z, so cell (12, 7) gives (12, 0, 7).
  courierPosition_ = {static_cast<float>(cell.x), 0.0f, static_cast<float>(cell.y)};
  courier->transform()->SetPosition(courierPosition_);
  AttachLabel();
}

void CourierModel::LaunchAircraft() {
  CourierAircraft* aircraft = SpawnAircraft();
  // Stays false during the flight; the aircraft sets it through SetAircraftParked when its descent
  // ends.
  aircraftParked_ = false;
  if (aircraft != nullptr) aircraft->Launch();
}

void CourierModel::SendAircraftAway() {
  // TakeOff must run before the references are dropped. It enters the aircraft in the registry,
  // and from then on the aircraft flies and destroys itself.
  if (CourierAircraft* aircraft = aircraft_.Get()) aircraft->TakeOff();
  aircraft_.Reset();
  aircraftObject_.Reset();
  aircraftParked_ = false;
}

// ---- drag and drop ----

void CourierModel::BeginDrag() {
  engine::GameObject* courier = courierObject_.Get();
  if (courier == nullptr) return;
  dragging_ = true;
  // The position at the start of the drag is the fixed base for every DragTo offset.
  courierPosition_ = courier->transform()->position();
}

void CourierModel::DragTo(const engine::Vector3& offset) {
  engine::GameObject* courier = courierObject_.Get();
  if (courier == nullptr) return;
  engine::Transform* t = courier->transform();
  // The offset counts from the start of the drag and not from the last call: from x = 5, offsets
  // of 1 and then 2 give 6 and then 7. courierPosition_ must therefore stay unchanged until Drop.
  t->SetPosition(courierPosition_ + offset);
  const float size = static_cast<float>(BaseGrid::GridRows);
  const engine::Vector3 local = t->localPosition();
  // The limits apply to the local position, so the courier stays on the map along both axes, and
  // its height is forced to 0.
  t->SetLocalPosition({std::clamp(local.x, 0.0f, size), 0.0f, std::clamp(local.z, 0.0f, size)});
}

void CourierModel::Drop() {
  dragging_ = false;
  engine::GameObject* courier = courierObject_.Get();
  if (courier == nullptr) return;
  courierPosition_ = courier->transform()->position();
  const GridPoint cell = MapObject::ClampToMapCell(courierPosition_.x, 0.0f, courierPosition_.z);
  const int32_t id = BaseGrid::Instance().GetCell(cell.x, cell.y);
  Building* building = BaseView::Instance().FindBuildingById(id);
  // A drop on empty ground, on another kind of map object or on an excluded building is no attempt
  // at all: the courier stays where it was put and no message appears.
  if (building == nullptr || building->GetMapKind() != MapObjectData::kClassBuilding) return;
  const BuildingKind kind = building->GetKind();
  const auto excluded =
      std::find(std::begin(kExcludedKinds), std::end(kExcludedKinds), static_cast<BuildingKind>(kind));
  if (excluded != std::end(kExcludedKinds)) return;
  bool success = false;
  if (event_.kind == kKindBuildingType) {
    success = building->GetTypeId() == event_.targetBuildingType;
  } else if (event_.kind == kKindWork && building->GetState() == Building::kStateWorking) {
    success = true;
    // ApplyOutcome needs the building later on to shorten its work.
    workTarget_ = building;
  }
  // Stored before either way on, because FinishVisit reads it, and after a failed drop that
  // happens only once the player confirms the message box.
  lastDropSucceeded_ = success;
  if (success) {
    FinishVisit();
    return;
  }
  std::string text;
  if (event_.kind == kKindWork) text = Text(kWorkDropFailedText);
  if (event_.kind == kKindBuildingType) text = Text(kTypeDropFailedText);
  // Confirming gives the visit up with the failed outcome; the other button keeps the courier.
  PopupManager::Instance().ShowMessageBox(MessageBoxStyle::TwoButtons, Text(kDropFailedTitle), std::move(text),
                                          [this](const UiEvent&) { FinishVisit(); });
}

void CourierModel::CancelDrag() {
  dragging_ = false;
  OpenWindow();
}

void CourierModel::FinishVisit() {
  // The outcome goes first, while the event and the target are still at hand; the courier and its
  // label are cleared afterwards.
  ApplyOutcome(lastDropSucceeded_);
  engine::Object::Destroy(courierObject_.Get());
  courierObject_.Reset();
  courierPresent_ = false;
  if (engine::GameObject* label = courierLabel_.Get()) {
    WorldLabelManager* labels = SceneRefs::worldLabels.Get();
    // The label manager is asked first. If there is none, or it does not take the label, the label
    // is destroyed directly.
    if (labels == nullptr || !labels->DestroyLabel(label)) engine::Object::Destroy(label);
  }
  courierLabel_.Reset();
}

void CourierModel::ApplyOutcome(bool success) {
  if (event_.kind == kKindWork) {
    // The target is held by reference and may be gone by now; a successful drop then ends with the
    // failure sound.
    if (Building* target = workTarget_.Get(); success && target != nullptr) {
      // Moving the start back makes the work look older: with 60 s, the start moves 60000 ms into
      // the past and the work ends a minute sooner.
      target->SetTimerStart(target->GetTimerStart() - GameClock::SecondsToMilliseconds(event_.seconds));
      PlaySound(kWorkShortenedSound);
    } else {
      PlaySound(kWorkFailedSound);
    }
    EndVisit();
  } else if (event_.kind == kKindBuildingType) {
    if (success) {
      GrantReward();
      PlaySound(kRewardSound);
    } else {
      PlaySound(kWrongBuildingSound);
    }
    EndVisit();
  }
  OpenWindow();
  // Cleared last, after the branch above has used it, so that a later visit cannot shorten the
  // work of this building.
  workTarget_.Reset();
}

void CourierModel::EndVisit() {
  // Only a running visit can end, so a second call does not push the end of the wait further back.
  if (state_ != kStateVisiting) return;
  state_ = kStateOver;
  waitingEndTime_ = static_cast<int32_t>(GameClock::NowSeconds()) + kWaitSeconds;
}

void CourierModel::GrantReward() {
  struct Row {
    int32_t amount;
    int32_t sound;  // 0: no wallet change and no sound
    void (ResourceBundle::*add)(int32_t);
    int32_t textKind;
    std::string_view category;
  };
  // The order of the rows is their priority. With 500 of resource1 and 200 of resource2, only the
  // 500 are granted, because the loop stops at the first amount of at least 1.
  const Row rows[] = {
      {event_.premiumAmount, 88, &ResourceBundle::AddPremium, 5, "premium"},
      {event_.resource1Amount, 86, &ResourceBundle::AddResource1, 1, "resource1"},
      {event_.resource3Amount, 117, &ResourceBundle::AddResource3, 3, "resource3"},
      {event_.resource2Amount, 87, &ResourceBundle::AddResource2, 2, "resource2"},
      {event_.label11Amount, 0, nullptr, 11, "label11"},
      {event_.label10Amount, 0, nullptr, 10, "label10"},
  };
  ResourceBundle bundle(0, 0, 0, 0);
  for (const Row& row : rows) {
    if (row.amount < 1) continue;
    // Rows without an add function leave the wallet and the sound alone, but still send the event
    // and show the floating text.
    if (row.add != nullptr) {
      PlaySound(row.sound);
      (bundle.*row.add)(row.amount);
    }
    AnalyticsBridge::TrackEvent(kRewardEvent, kRewardLabel, row.category, row.amount, "");
    WorldLabelManager::ShowFloatingText(row.textKind, std::string(kRewardPrefix) + std::to_string(row.amount),
                                        courierPosition_.x, courierPosition_.y, courierPosition_.z);
    break;
  }
  // Reached even when no row had an amount; the bundle then still holds its zeros.
  ResourceOps::AddBundle(bundle);
}

// ---- notices and the window ----

void CourierModel::ShowWaitInfo() {
  // Shown only during a wait and with a positive count. After a finished visit the state is
  // kStateOver, so nothing appears then either.
  if (state_ != kStateWaiting || count_ <= 0) return;
  const GameConstants* constants = GameDataRegistry::Instance().GetGameConstants();
  // Without loaded constants the text shows 0.
  const int32_t shown = constants != nullptr ? constants->Value04 : 0;
  std::string text = SafeFormat::Format(Text(kWaitText), shown);
  text += kWaitSeparator;
  text += SafeFormat::Format(Text(kWaitCountText), count_);
  PopupManager::Instance().ShowMessageBox(MessageBoxStyle::TwoButtons, Text(kWaitTitle), std::move(text),
                                          [](const UiEvent&) {});
}

void CourierModel::ShowArrivalNotice() {
  if (state_ != kStateVisiting) return;
  int32_t textId = 0;
  if (event_.kind == kKindWork) textId = kWorkArrivalText;
  if (event_.kind == kKindBuildingType) textId = kTypeArrivalText;
  // An event of another kind has no arrival text and so gives no notice.
  if (textId == 0) return;
  PopupManager::Instance().ShowMessageBox(MessageBoxStyle::Notice, std::string(), Text(textId));
}

void CourierModel::OpenWindow() {
  // Counts each request, also when the window has no prefab or is already open.
  ++windowRequests_;
  // The courier window opens when the window table has its prefab.
  Screen2DHandler* window = WindowManager::Instance().GetOrCreate(kWindowKey);
  if (window != nullptr && !window->IsShown()) window->Open();
}

void CourierModel::OpenWindowUnlessHidden() {
  if (!hidden_) OpenWindow();
}

// ---- showing ----

void CourierModel::HideAll() {
  hidden_ = true;
  if (engine::GameObject* object = aircraftObject_.Get()) object->SetActive(false);
  if (engine::GameObject* object = courierObject_.Get()) object->SetActive(false);
  HangarBuilding* hangar = HangarBuilding::Find();
  // The flags stay, so that ShowAll brings the markers back.
  if (hangar != nullptr && padMarkerOn_) hangar->SetPadMarker(false);
  if (hangar != nullptr && landingMarkerOn_) hangar->SetLandingMarker(false);
  // Departing aircraft are destroyed and not hidden, so ShowAll does not bring them back. The
  // parked aircraft and the courier are only switched off.
  for (auto& [id, object] : registry_) engine::Object::Destroy(object.Get());
  registry_.clear();
}

void CourierModel::ShowAll() {
  hidden_ = false;
  if (engine::GameObject* object = aircraftObject_.Get()) object->SetActive(true);
  if (engine::GameObject* object = courierObject_.Get()) {
    object->SetActive(true);
    // The courier is made active first and then put into state 0.
    if (auto* entity = object->GetComponent<BattleEntity>()) entity->ChangeState(0);
  }
  HangarBuilding* hangar = HangarBuilding::Find();
  if (hangar != nullptr && padMarkerOn_) hangar->SetPadMarker(true);
  if (hangar != nullptr && landingMarkerOn_) hangar->SetLandingMarker(true);
}

void CourierModel::RegisterObject(engine::GameObject* object) {
  if (object == nullptr) return;
  // Keyed by instance id; registering the same object twice keeps the first entry.
  registry_.try_emplace(object->GetInstanceID(), object);
}

void CourierModel::UnregisterObject(engine::GameObject* object) {
  if (object != nullptr) registry_.erase(object->GetInstanceID());
}

void CourierModel::SetPadMarker(bool on) {
  // The flag is kept even if there is no hangar now, so that ShowAll can switch the marker on once
  // there is one.
  padMarkerOn_ = on;
  if (HangarBuilding* hangar = HangarBuilding::Find()) hangar->SetPadMarker(on);
}

void CourierModel::SetLandingMarker(bool on) {
  landingMarkerOn_ = on;
  if (HangarBuilding* hangar = HangarBuilding::Find()) hangar->SetLandingMarker(on);
}

void CourierModel::SetLandingMarkerHeight(float height) {
  // Passed straight on and not stored: without a hangar the height is lost.
  if (HangarBuilding* hangar = HangarBuilding::Find()) hangar->SetLandingMarkerHeight(height);
}

int32_t CourierModel::GetRemainingSeconds() const {
  // Subtracted in 64 bits so that it cannot overflow, then limited to the int32 range. An end time
  // 30 s in the past gives -30 and is returned as 0.
  const int64_t left = int64_t{waitingEndTime_} - GameClock::NowSeconds();
  return static_cast<int32_t>(std::clamp<int64_t>(left, 0, INT32_MAX));
}

}  // namespace game
