// What a building shows around its model: its world labels, the
// can-upgrade marker, the scaffold, the busy and boost effects, its
// animation speed and its display anchor.

#include <string>

#include "engine/assets/Prefabs.h"
#include "engine/math/Quaternion.h"
#include "engine/media/Animation.h"
#include "engine/media/AnimationState.h"
#include "engine/media/ParticleSystem.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "game/base/BuildingCalls.h"
#include "game/api/ServerApiCalls.h"
#include "game/base/AnimationGroupPlayer.h"
#include "game/base/BaseView.h"
#include "game/base/Building.h"
#include "game/models/ClanModel.h"
#include "game/base/PlayerProfile.h"
#include "game/base/SoundPlayer.h"
#include "game/base/WorldLabelManager.h"
#include "game/battle/core/BattleEntity.h"
#include "game/battle/core/EffectPrefabs.h"
#include "game/core/DurationFormatter.h"
#include "game/data/rows/TutorialStepRow.h"
#include "game/core/LocalizedStringTable.h"
#include "game/core/SafeFormat.h"
#include "game/data/rows/BuildingTypeRow.h"
#include "game/models/CurrentEntryManager.h"
#include "game/models/SceneRefs.h"
#include "game/models/UnitLevelIndex.h"
#include "game/models/UnitStatsModel.h"
#include "game/models/TimedBoostList.h"
#include "game/models/PlayerData.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/ProgressBar2D.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/data/rows/BuildingKind.h"
#include "game/core/EnumCode.h"
#include "game/models/FlowLink.h"

namespace game {
namespace {

// A null parent gives null, so lookups can be chained from a label that was never made, and a
// caller need test only the last result.
engine::GameObject* Child(engine::GameObject* parent, std::string_view name) {
  if (parent == nullptr) return nullptr;
  engine::Transform* child = parent->transform()->Find(std::string(name));
  return child != nullptr ? child->gameObject() : nullptr;
}

// Null stands for a missing child and for a child without the component alike, so a label lacking
// the part just skips that step.
template <class T>
T* ChildComponent(engine::GameObject* parent, std::string_view name) {
  engine::GameObject* child = Child(parent, name);
  return child != nullptr ? child->GetComponent<T>() : nullptr;
}

bool IsObstacleType(const std::shared_ptr<const BuildingTypeRow>& row) {
  return row && row->kind == BuildingKind::Obstacle;
}

// Stops the systems of the whole hierarchy, while PlayParticles starts only the one on the
// effect's root object.
void StopParticles(engine::GameObject* effect) {
  if (effect == nullptr) return;
  for (engine::ParticleSystem* particles : effect->GetComponentsInChildren<engine::ParticleSystem>(true)) particles->Stop();
}

// Plays the effect's particles unless they are still playing (or, with
// untilDead, still alive).
void PlayParticles(engine::GameObject* effect, bool untilDead) {
  if (effect == nullptr) return;
  engine::ParticleSystem* particles = effect->GetComponent<engine::ParticleSystem>();
  if (particles == nullptr) return;
  // The busy and boost effects pass false and may start again while old particles still fade;
  // effects A and B pass true and wait for the last particle to die.
  if (untilDead ? particles->IsAlive() : particles->isPlaying()) return;
  particles->Play();
}

}  // namespace

// Gives null while the scene has no label manager. The callers store that null, so their field
// stays empty and the next show call tries again.
engine::GameObject* Building::CreateOwnLabel(int32_t kind) {
  WorldLabelManager* labels = SceneRefs::worldLabels.Get();
  return labels != nullptr ? labels->CreateLabel(kind, transform()) : nullptr;
}

// Takes the field itself, not a copy, so that clearing it lets the next show call make a new
// label. An empty field is left alone, which allows hide calls to be repeated on each update.
void Building::DestroyOwnLabel(engine::Ref<engine::GameObject>& label) {
  if (!label) return;
  WorldLabelManager* labels = SceneRefs::worldLabels.Get();
  // A label the manager does not know (or no manager) goes all the same.
  if (labels == nullptr || !labels->DestroyLabel(label.Get())) engine::Object::Destroy(label.Get());
  label = nullptr;
}

// Resets only the local position; the effect's rotation is not touched. A null effect passes
// straight through, so the field it is stored in stays empty and a later show call spawns again.
engine::GameObject* Building::SpawnUnder(engine::GameObject* effect) {
  if (effect == nullptr) return nullptr;
  effect->transform()->SetParent(transform(), false);
  effect->transform()->SetLocalPosition(engine::Vector3::zero);
  return effect;
}

// The name label shuts out the other marks: showing it removes the indicator, and while it stands
// SetIndicator adds none and UpdateUpgradeMarker hides its marker. Calling this again with the
// label up refreshes its texts.
void Building::ShowNameLabel(bool show) {
  if (!show) {
    DestroyOwnLabel(nameLabel_);
    return;
  }
  RemoveIndicator();
  if (!nameLabel_) nameLabel_ = CreateOwnLabel(kNameLabelKind);
  engine::GameObject* label = nameLabel_.Get();
  if (label == nullptr) return;
  engine::GameObject* nameText = Child(label, kNameTextChild);
  engine::GameObject* levelText = Child(label, kLevelTextChild);
  engine::GameObject* badge = Child(label, kLevelBadgeChild);
  // The label is reused between calls, and an earlier pass without a level may have switched the
  // badge off.
  if (badge != nullptr) badge->SetActive(true);
  Label2D* level = levelText != nullptr ? levelText->GetComponent<Label2D>() : nullptr;
  const BuildingKind kind = GetKind();
  const bool levelless =
      kind == BuildingKind::Obstacle || kind == BuildingKind::Free || kind == BuildingKind::FlyingModel;
  // A production building at level 3 gets the level text and the badge. An obstacle at level 1
  // gets neither, but its name stays where it is, because only a level of 0 or less moves the name
  // down.
  if (GetLevel() > 0 && !levelless) {
    if (level != nullptr) {
      level->SetText(SafeFormat::Format(LocalizedStringTable::Instance().GetText(kLevelTextId), GetLevel()));
    }
  } else {
    if (level != nullptr) level->SetText("");
    if (badge != nullptr) badge->SetActive(false);
    // Without a level the name takes the level line's place.
    if (GetLevel() <= 0 && nameText != nullptr && levelText != nullptr) {
      engine::Vector3 at = nameText->transform()->localPosition();
      at.y = levelText->transform()->localPosition().y;
      nameText->transform()->SetLocalPosition(at);
    }
  }
  if (Label2D* name = nameText != nullptr ? nameText->GetComponent<Label2D>() : nullptr) {
    name->SetText(typeRow_ ? typeRow_->GetName() : std::string());
  }
}

// Called repeatedly while work runs: the first call makes the label, later ones only rewrite its
// time, bar and button from the current work fields.
void Building::ShowTimerLabel(bool show) {
  if (!show) {
    DestroyOwnLabel(timerLabel_);
    return;
  }
  bool created = false;
  if (!timerLabel_) {
    timerLabel_ = CreateOwnLabel(kTimerLabelKind);
    created = true;
  }
  engine::GameObject* label = timerLabel_.Get();
  if (label == nullptr) return;
  engine::GameObject* part = Child(label, kTimerPartChild);
  // One label holds two layouts. Obstacles switch to the second, and everything below looks its
  // children up under the chosen part.
  if (IsObstacleType(typeRow_)) {
    if (part != nullptr) part->SetActive(false);
    part = Child(label, kAltTimerPartChild);
    if (part != nullptr) part->SetActive(true);
  }
  // Without a part of its own, the label itself is searched for the time, bar and button.
  if (part == nullptr) part = label;
  engine::GameObject* time = Child(part, kTimeTextChild);
  if (Label2D* text = time != nullptr ? time->GetComponent<Label2D>() : nullptr) {
    text->SetText(DurationFormatter::Format(remainingWorkSeconds_));
  }
  if (ProgressBar2D* bar = ChildComponent<ProgressBar2D>(part, kProgressBarChild)) bar->SetValue(workProgress_);
  engine::GameObject* button = Child(part, kFreeFinishChild);
  const PlayerData::Info& info = PlayerData::GetInfo();
  // The limit is inclusive: with a limit of 300, a building with 300 seconds left shows the button
  // and one with 301 still shows the time. The two replace each other, so exactly one of them is
  // meant to be active.
  const bool free = info.freeFinishActive > 0 && GetMapKind() == MapObjectData::kClassBuilding &&
                    info.freeFinishLimit >= remainingWorkSeconds_;
  if (time != nullptr) time->SetActive(!free);
  if (button == nullptr) return;
  button->SetActive(free);
  // The handler is registered once per label, so one press finishes once.
  if (created) {
    if (Button2D* press = button->GetComponent<Button2D>()) {
      press->AddListener(UiEventKind::Click, UiEventHandler::Bind(this, &Building::OnFreeFinishPressed));
    }
  }
}

void Building::OnFreeFinishPressed(const UiEvent&) { FinishForFree(); }

void Building::FinishForFree() {
  // The state is tested again at the press, because the work may have ended since the button was
  // last refreshed.
  if (!record_ || GetState() != kStateWorking) return;
  // The request is made while this building is still the one being worked on. Finishing an upgrade
  // replaces the building's object, so that call comes last and nothing here may use the building
  // after it.
  ServerApi::RequestLinkedEntry(*this);
  BaseView::Instance().FinishBuildingWork(*this);
}

void Building::SetTutorialPointer(bool show) {
  if (!show) {
    DestroyOwnLabel(tutorialPointer_);
    return;
  }
  // UpdateTutorialPointer asks again on each update; returning here keeps a standing pointer from
  // being rebuilt and its sound from being replayed.
  if (tutorialPointer_) return;
  tutorialPointer_ = CreateOwnLabel(kPointerLabelKind);
  if (SoundPlayer* sounds = SceneRefs::soundPlayer.Get()) sounds->PlayDefaultClip();
}

// All kinds share one label slot. Showing another kind replaces the current mark, while hiding
// works only for the kind now shown, so a caller can withdraw its own mark without removing
// another's.
void Building::SetIndicator(bool show, int32_t kind) {
  // Only showing is refused above the level limit; a hide call for the two early kinds still goes
  // through.
  if (show && PlayerProfile::Instance().GetValue(1) > kEarlyIndicatorMaxMainLevel &&
      (kind == kEarlyIndicatorA || kind == kEarlyIndicatorB)) {
    return;
  }
  if (nameLabel_) {
    RemoveIndicator();
    return;
  }
  if (show) {
    // The periodic refresh asks for the same kind over and over, and this keeps the label from
    // being destroyed and made again each time.
    if (indicatorLabel_ && indicatorKind_ == kind) return;
    DestroyOwnLabel(indicatorLabel_);
    indicatorLabel_ = CreateOwnLabel(kind);
    indicatorKind_ = kind;
  } else if (kind == indicatorKind_) {
    DestroyOwnLabel(indicatorLabel_);
    indicatorKind_ = 0;
  }
}

void Building::RemoveIndicator() {
  DestroyOwnLabel(indicatorLabel_);
  indicatorKind_ = 0;
}

// Also takes the timer label down once work has ended. The result tells RefreshIndicators whether
// to stop, since a working building shows its timer in place of any indicator.
bool Building::ShowWorkTimerWhileWorking() {
  const bool working = GetState() == kStateWorking;
  ShowTimerLabel(working);
  if (working) RemoveIndicator();
  return working;
}

bool Building::StepIndicatorCounter(int32_t period) {
  // The counter is compared before it is raised: with a period of 3, the calls see 0, 1 and 2, so
  // the first two return false and the third returns true and starts over.
  if (indicatorCounter_++ < period - 1) return false;
  indicatorCounter_ = 0;
  return true;
}

void Building::RefreshIndicators() {
  if (!StepIndicatorCounter(kIndicatorPeriod)) return;
  if (ShowWorkTimerWhileWorking()) return;
  switch (GetTypeId()) {
    case 4: {
      const UnitStatsModel& units = UnitStatsModel::Instance();
      // An army above its capacity counts as full too, hence the comparison is not an equality.
      SetIndicator(units.GetArmySize() >= units.GetArmyCapacity(), kArmyFullIndicator);
      break;
    }
    case 5:
    case 6:
    case 63: {
      // Types 5, 6 and 63 stand for upgrade lanes 1, 2 and 3.
      const int32_t lane = GetTypeId() == 5 ? 1 : GetTypeId() == 6 ? 2 : 3;
      SetIndicator(GetLevel() >= 0 && !UnitLevelIndex::Instance().IsLaneBusy(lane), kLaneIdleIndicator);
      break;
    }
    case 18: {
      // No entry clears both marks, zero used space shows the empty mark, partial use shows
      // neither, and use equal to capacity shows the full one. Zero use is tested first, so an
      // entry with a capacity of 0 counts as empty.
      if (const GarrisonEntry* entry = CurrentEntryManager::Instance().FindEntry(GetDataId())) {
        if (entry->usedSpace != 0) {
          SetIndicator(false, kEntryEmptyIndicator);
          if (entry->usedSpace == entry->capacity) {
            SetIndicator(true, kEntryFullIndicator);
            // Leaves before the shared hide after this block, which would take down the full mark
            // just set.
            return;
          }
        } else {
          SetIndicator(true, kEntryEmptyIndicator);
        }
      } else {
        SetIndicator(false, kEntryEmptyIndicator);
      }
      SetIndicator(false, kEntryFullIndicator);
      break;
    }
    case 8: {
      const int32_t level = GetLevel();
      if (level == 0) {
        SetIndicator(true, kClanUnbuiltIndicator);
      } else if (level > 0) {
        ClanModel& clan = ClanModel::Instance();
        if (!clan.inClan) {
          SetIndicator(true, kNoClanIndicator);
        } else {
          SetIndicator(clan.IsTimedActionReady(), kClanActionIndicator);
        }
      }
      break;
    }
    default:
      break;
  }
}

// The second flag picks which buildings answer: with true only the PaidLine kind can show a
// marker, with false only the other kinds, walls excepted. Buildings on the other side have theirs
// hidden, not destroyed, so it can be reused.
void Building::UpdateUpgradeMarker(bool enabled, bool paidLineOnly) {
  const BuildingKind kind = GetKind();
  const bool wanted = enabled && kind != BuildingKind::Wall && (kind == BuildingKind::PaidLine) == paidLineOnly &&
                      CanUpgrade() && !nameLabel_;
  if (!wanted) {
    if (upgradeMarker_) upgradeMarker_->SetActive(false);
    return;
  }
  if (!upgradeMarker_) upgradeMarker_ = EffectPrefabs::SpawnUpgradeMarker();
  engine::GameObject* marker = upgradeMarker_.Get();
  if (marker == nullptr) return;
  marker->SetActive(true);
  marker->transform()->SetParent(transform(), false);
  const GridPoint size = GetFootprintSize();
  // Puts the marker just inside the footprint's low corner: for a 3 by 3 building, x and z are
  // both -1.5 + 0.1 = -1.4.
  marker->transform()->SetLocalPosition(
      {-static_cast<float>(size.x) / 2.0f + 0.1f, 0.7f, -static_cast<float>(size.y) / 2.0f + 0.1f});
}

void Building::CreateScaffold() {
  if (scaffold_) return;
  engine::GameObject* scaffold = EffectPrefabs::SpawnScaffold(GetFootprintSize().x);
  if (scaffold == nullptr) return;
  scaffold->SetName(std::string(kScaffoldName));
  // The scaffold's own local rotation is read before it is parented and set again afterwards, so
  // it keeps that rotation relative to the building.
  const engine::Quaternion rotation = scaffold->transform()->localRotation();
  scaffold->transform()->SetParent(transform(), false);
  scaffold->transform()->SetLocalPosition(engine::Vector3::zero);
  scaffold->transform()->SetLocalRotation(rotation);
  scaffold_ = scaffold;
  if (AnimationGroupPlayer* player = scaffold->GetComponent<AnimationGroupPlayer>()) {
    player->PlayAll(std::string(kScaffoldOpenClip));
    player->QueueAll(std::string(kScaffoldLoopClip));
  }
}

void Building::RemoveScaffold() {
  engine::GameObject* scaffold = scaffold_.Get();
  // The field is cleared before the closing clip plays, so CreateScaffold can put up a new
  // scaffold while the old one is still closing. The delayed destroy gives the clip its time.
  scaffold_ = nullptr;
  if (scaffold == nullptr) return;
  if (AnimationGroupPlayer* player = scaffold->GetComponent<AnimationGroupPlayer>()) {
    player->PlayAll(std::string(kScaffoldCloseClip));
  }
  engine::Object::Destroy(scaffold, kScaffoldCloseSeconds);
}

void Building::ShowBusyEffect() {
  if (!busyEffect_) busyEffect_ = SpawnUnder(EffectPrefabs::SpawnBusyEffect());
  PlayParticles(busyEffect_.Get(), false);
}

void Building::HideBusyEffect() { StopParticles(busyEffect_.Get()); }

// Sets the flag UpdateBusyVisuals compares against, without starting the particles; that method
// then takes the busy look as already shown.
void Building::SetBusyAnimation() {
  busyShown_ = true;
  SetAnimationSpeed(2.0f);
}

void Building::SetIdleAnimation() {
  busyShown_ = false;
  SetAnimationSpeed(1.0f);
}

// Acts only when the busy look has to change. Work in progress counts as not busy even with a
// timer running, so an upgrade stops the effect and it returns afterwards if time is left.
void Building::UpdateBusyVisuals() {
  if (GetState() == kStateWorking || GetRemainingTimerSeconds() <= 0) {
    if (!busyShown_) return;
    HideBusyEffect();
    busyShown_ = false;
    SetAnimationSpeed(1.0f);
  } else if (!busyShown_) {
    ShowBusyEffect();
    busyShown_ = true;
    SetAnimationSpeed(2.0f);
  }
}

void Building::ShowBoostEffect(int32_t variant) {
  // The variant matters only when the effect is created. To change it, HideBoostEffect must first
  // drop the current one, which it destroys, unlike the busy effect that is kept and merely
  // stopped.
  if (!boostEffect_) boostEffect_ = SpawnUnder(EffectPrefabs::GetBoostEffect(variant));
  PlayParticles(boostEffect_.Get(), false);
}

void Building::HideBoostEffect() {
  engine::GameObject* effect = boostEffect_.Get();
  boostEffect_ = nullptr;
  if (effect == nullptr) return;
  StopParticles(effect);
  engine::Object::Destroy(effect);
}

// Sets the full look on each call instead of tracking changes; the tests in PlayParticles and
// SetAnimationSpeed make the repeats cheap. Kinds other than the two named get the double speed
// but no particles.
void Building::UpdateBoostVisuals() {
  const int64_t boost = TimedBoostList::Instance().GetRemainingSeconds(GetDataId());
  if (GetState() != kStateIdle || boost < 1) {
    HideBoostEffect();
    SetAnimationSpeed(1.0f);
    return;
  }
  if (GetKind() == BuildingKind::ItemSlots) {
    ShowBoostEffect(1);
  } else if (GetKind() == BuildingKind::SquadDrop) {
    ShowBoostEffect(0);
  }
  SetAnimationSpeed(2.0f);
}

void Building::ShowEffectA() {
  if (!effectA_) effectA_ = SpawnUnder(EffectPrefabs::SpawnEffectA());
  PlayParticles(effectA_.Get(), true);
}

void Building::ShowEffectB() {
  if (!effectB_) effectB_ = SpawnUnder(EffectPrefabs::SpawnEffectB());
  PlayParticles(effectB_.Get(), true);
}

void Building::SetAnimationSpeed(float speed) {
  if (speed == animationSpeed_) return;
  animationSpeed_ = speed;
  // The animations are collected once, at the first real speed change. Those added to the entity
  // later are not in the list, and those destroyed since are skipped below.
  if (!animationsCached_) {
    animationsCached_ = true;
    if (BattleEntity* entity = GetEntity()) {
      for (engine::Animation* animation : entity->gameObject()->GetComponentsInChildren<engine::Animation>(true)) {
        cachedAnimations_.emplace_back(animation);
      }
    }
  }
  for (const auto& animation : cachedAnimations_) {
    if (!animation) continue;
    for (engine::AnimationState* state : animation->states()) {
      state->SetSpeed(speed);
      if (state->name() != kLoopedStateName) continue;
      // Above normal speed the named state loops, and exactly 1 gives it back its default wrap
      // mode. A speed below 1 leaves the mode as it was.
      if (speed > 1.0f) {
        state->SetWrapMode(engine::WrapMode::Loop);
      } else if (speed == 1.0f) {
        state->SetWrapMode(engine::WrapMode::Default);
      }
    }
  }
}

// Built on first use, so merely asking creates an anchor; HasDisplayAnchor is the way to ask
// without making one.
engine::GameObject* Building::GetDisplayAnchor() {
  if (displayAnchor_) return displayAnchor_.Get();
  engine::GameObject* anchor = engine::Prefabs::Build(kDisplayAnchorPrefab, nullptr, true, [](engine::GameObject&) {});
  if (anchor == nullptr) return nullptr;
  anchor->transform()->SetParent(transform(), false);
  anchor->transform()->SetLocalPosition(engine::Vector3::zero);
  anchor->transform()->SetLocalRotation(engine::Quaternion::Euler({0.0f, 0.0f, 0.0f}));
  anchor->SetName(std::to_string(GetDataId()) + std::string(kDisplayAnchorSuffix));
  displayAnchor_ = anchor;
  return anchor;
}

// Adopts an anchor that already exists, such as one carried over from the object an upgrade
// replaces. Null is ignored and the current anchor stays.
void Building::SetDisplayAnchor(engine::GameObject* anchor) {
  if (anchor == nullptr) return;
  anchor->transform()->SetParent(transform(), false);
  anchor->transform()->SetLocalPosition(engine::Vector3::zero);
  displayAnchor_ = anchor;
}

void Building::UpdateTutorialPointer() {
  const FlowLink& tutorial = FlowLink::Get();
  // Both conditions are needed: the pointer goes away while a dialog is up, even if the step is
  // waiting for the player.
  if (tutorial.IsTutorialDialogShowing() || !tutorial.IsTutorialAwaitingAction()) {
    SetTutorialPointer(false);
    return;
  }
  // The building type the step wants used: its named target, the main
  // building while the player has one work slot, the first gate's type, or
  // the barracks for the second and third gates.
  const TutorialStepRow* row = tutorial.CurrentTutorialStepRow();
  int32_t wanted = 0;
  if (row != nullptr && row->column8 > 0) {
    wanted = row->column8;
  } else if (row != nullptr && row->firstGate && PlayerData::GetInfo().workerCount == 1) {
    wanted = 1;
  } else if (tutorial.IsTutorialFirstGateActive()) {
    wanted = row->column3;
  } else if (tutorial.IsTutorialSecondGateActive() || tutorial.IsTutorialThirdGateActive()) {
    wanted = 2;
  }
  // 0 means the step names no building type, so it is ruled out before the comparison. The same
  // call removes the pointer from buildings that are no longer the target.
  SetTutorialPointer(wanted != 0 && wanted == GetTypeId());
}

}  // namespace game
