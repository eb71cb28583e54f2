#include "game/base/UpgradeLaneBuilding.h"

#include <string>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/base/SoundPlayer.h"
#include "game/battle/core/BattleEntity.h"
#include "game/core/DurationFormatter.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/ResourceLoader.h"
#include "game/data/rows/BuildingTypeRow.h"
#include "game/data/rows/TroopRow.h"
#include "game/models/SceneRefs.h"
#include "game/models/UnitLevelIndex.h"
#include "game/models/PlayerData.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/ProgressBar2D.h"
#include "game/ui/kit/UiEventHandler.h"
#include "game/ui/kit/UiEventKind.h"

namespace game {
namespace {

template <class T>
T* ChildComponent(engine::GameObject* parent, std::string_view name) {
  engine::Transform* child = parent->transform()->Find(std::string(name));
  return child != nullptr ? child->gameObject()->GetComponent<T>() : nullptr;
}

void SetShown(Element2D* element, bool shown) {
  if (element != nullptr) element->SetVisible(shown);
}

void PlayLaneSound(int32_t soundId) {
  if (SoundPlayer* sounds = SceneRefs::soundPlayer.Get()) sounds->Play(soundId);
}

}  // namespace

int32_t UpgradeLaneBuilding::LaneOfType(int32_t buildingType) {
  switch (buildingType) {
    case kLane1Type: return 1;
    case kLane2Type: return 2;
    case kLane3Type: return 3;
    default: return kNoLane;
  }
}

int32_t UpgradeLaneBuilding::GetLane() const {
  const auto& row = GetTypeRow();
  return row ? LaneOfType(row->id) : kNoLane;
}

void UpgradeLaneBuilding::OnFrame() {
  if (frameCounter_++ < kStepCount) return;
  frameCounter_ = 0;
  const int32_t lane = GetLane();
  if (lane == kNoLane) return;
  LaneStep(lane);
}

void UpgradeLaneBuilding::RefreshNow() {
  frameCounter_ = kStepCount;
  OnFrame();
}

void UpgradeLaneBuilding::LaneStep(int32_t lane) {
  UnitLevelIndex& index = UnitLevelIndex::Instance();
  const int32_t state = GetState();
  bool working = true;
  if (state == kStateWorking || state == kStateMovingWhileWorking) {
    // The research building's own work stops the lane's clock.
    index.HoldLane(lane);
    SetIndicator(false, kCanStartIndicator);
    ShowLaneBubble(false, 0, 0, TroopType{});
  } else if (index.IsLaneBusy(lane)) {
    // A busy lane leaves the indicator as it is.
    const int32_t remaining = index.GetLaneRemainingSeconds(lane);
    if (remaining <= 0) {
      index.CompleteLane(lane);
      ShowLaneBubble(false, 0, 0, TroopType{});
      PlayLaneSound(kLaneDoneSound);
    } else {
      const TroopType unit = index.GetLaneUnit(lane);
      ShowLaneBubble(true, remaining, index.GetNextLevelDuration(unit), unit);
    }
  } else {
    SetIndicator(index.IsAnyUpgradeAvailable(*this), kCanStartIndicator);
    ShowLaneBubble(false, 0, 0, TroopType{});
    working = false;
  }
  if (state == kStateIdle) UpdateEntityState(working);
  index.MarkLaneChecked(lane);
}

void UpgradeLaneBuilding::UpdateEntityState(bool working) const {
  BattleEntity* entity = GetAnimatedEntity();
  if (entity == nullptr) return;
  const int32_t current = entity->GetState();
  if (working && current == kEntityLaneIdle) {
    entity->ChangeState(kEntityLaneWorking);
  } else if (!working && current != kEntityLaneIdle) {
    entity->ChangeState(kEntityLaneIdle);
  }
}

void UpgradeLaneBuilding::ShowLaneBubble(bool show, int32_t remainingSeconds, int32_t totalSeconds,
                                         TroopType unitType) {
  if (!show || timerLabel() != nullptr) {
    RemoveLaneBubble();
    return;
  }
  if (!laneBubble_) laneBubble_ = CreateOwnLabel(kBubbleLabelKind);
  // Labels switched off: no bubble, the rest of the step goes on.
  engine::GameObject* bubble = laneBubble_.Get();
  if (bubble == nullptr) return;

  auto* time = ChildComponent<Label2D>(bubble, kTimeChild);
  auto* icon = ChildComponent<Label2D>(bubble, kIconChild);
  auto* frame = ChildComponent<Label2D>(bubble, kFrameChild);
  auto* finish = ChildComponent<Button2D>(bubble, kFinishChild);
  if (time != nullptr) time->SetText(DurationFormatter::Format(remainingSeconds));
  if (auto* fill = ChildComponent<ProgressBar2D>(bubble, kFillChild)) {
    // The elapsed share; a start pushed past the total by a hold gives a
    // negative share, which the bar holds at 0.
    const auto elapsed = static_cast<int32_t>(static_cast<uint32_t>(totalSeconds) - static_cast<uint32_t>(remainingSeconds));
    fill->SetValue(static_cast<float>(elapsed) / static_cast<float>(totalSeconds));
  }
  const auto row = GameDataRegistry::Instance().GetTroopRow(unitType);
  if (icon != nullptr && row) icon->SetTexture(ResourceLoader::Instance().LoadCategory3Icon(row->iconName));

  // The lane's share of the free-finish offer: it runs, and the lane is
  // within the offer's limit, as a building's work is.
  const PlayerData::Info& info = PlayerData::GetInfo();
  const bool offered = info.freeFinishActive > 0 && info.freeFinishLimit >= remainingSeconds;
  // The button stands in for the time, the icon and the frame; once it is no
  // longer offered they come back.
  SetShown(icon, !offered);
  SetShown(frame, !offered);
  SetShown(time, !offered);
  if (finish == nullptr) return;
  SetShown(finish, offered);
  if (offered) {
    // Registered once however often the bubble is refreshed.
    const UiEventHandler handler = UiEventHandler::Bind(this, &UpgradeLaneBuilding::OnFinishPressed);
    finish->RemoveListener(UiEventKind::Press, handler);
    finish->AddListener(UiEventKind::Press, handler);
  }
}

void UpgradeLaneBuilding::RemoveLaneBubble() { DestroyOwnLabel(laneBubble_); }

void UpgradeLaneBuilding::OnFinishPressed(const UiEvent&) {
  const int32_t lane = GetLane();
  UnitLevelIndex& index = UnitLevelIndex::Instance();
  // A second press before the next step finds the lane idle: nothing more is
  // finished, and nothing is played as if it were.
  if (lane == kNoLane || !index.IsLaneBusy(lane)) return;
  index.FinishLaneFree(lane);
  PlayLaneSound(kFinishSound);
}

void UpgradeLaneBuilding::CompleteLane() {
  const int32_t lane = GetLane();
  // The index reads every other lane number as lane 3: a building without a
  // lane must not end that one.
  if (lane == kNoLane) return;
  UnitLevelIndex::Instance().CompleteLane(lane);
  PlayLaneSound(kFinishSound);
}

void UpgradeLaneBuilding::OnDestroy() {
  RemoveLaneBubble();
  Building::OnDestroy();
}

}  // namespace game
