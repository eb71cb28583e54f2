// The HUD's commander badge and the tutorial's marks on the HUD: the step
// bubble and its arrow, the new-step marker and icon, and the two pointers.
#include <memory>
#include <string>

#include "game/models/RewardCalendarModel.h"
#include "game/api/ServerApiTimed.h"
#include "game/base/SoundPlayer.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/ResourceLoader.h"
#include "game/data/rows/CommanderRow.h"
#include "game/data/rows/TutorialActionRow.h"
#include "game/flow/TutorialDialogService.h"
#include "game/flow/TutorialGuide.h"
#include "game/flow/TutorialManager.h"
#include "game/models/ProgressRecord.h"
#include "game/models/ProgressRecordManager.h"
#include "game/models/SceneRefs.h"
#include "game/screens/base_layout/MapLabelWindow.h"
#include "game/screens/store/HubScreen.h"
#include "game/screens/rewards/RewardCalendarWindow.h"
#include "game/screens/hud/MainHudWindow.h"
#include "game/screens/training/UnitProductionWindow.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/UiEvent.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

template <class E>
void SetShown(const engine::Ref<E>& element, bool shown) {
  if (E* e = element.Get()) e->SetVisible(shown);
}

bool Shown(const engine::Ref<Element2D>& element) { return element && element->IsVisible(); }

bool Owns(const ProgressRecord& record, int32_t variant) {
  for (int32_t owned : record.ownedVariants) {
    if (owned == variant) return true;
  }
  return false;
}

// A commander the roster offers a variant of (its bonus values) that the
// commander does not own yet.
bool LacksOfferedVariant(const ProgressRecordManager& roster, ProgressRecord& record) {
  if (record.IsForeign() || record.UpdateState() == ProgressRecord::kStateLocked) return false;
  const auto variants = GameDataRegistry::Instance().GetCommanderVariants(record.commanderId);
  if (!variants) return false;
  for (const auto& [number, row] : *variants) {
    if (row && roster.variantValues.contains(row->variant) && !Owns(record, row->variant)) return true;
  }
  return false;
}

// A locked commander bought through an offer whose unlock the roster
// discounts; the daily reward's last commander only once those rewards ended.
bool IsDiscountedLocked(const ProgressRecordManager& roster, ProgressRecord& record) {
  const RewardCalendarModel& calendar = RewardCalendarModel::Instance();
  if (record.commanderId == calendar.finalRewardId && !calendar.calendarOver) return false;
  if (record.UpdateState() != ProgressRecord::kStateLocked) return false;
  if (record.GetUnlockKind() != CommanderUnlockKind::Offered) return false;
  return roster.unlockDiscounts.contains(record.commanderId);
}

void PlayPointerSound() {
  if (SoundPlayer* sounds = SceneRefs::soundPlayer.Get()) sounds->PlayDefaultClip();
}

}  // namespace

void MainHudWindow::RefreshCommanderBadge() {
  if (!TutorialManager::Instance().IsFinished()) {
    SetShown(commanderBadge, false);
    return;
  }
  const ProgressRecordManager& roster = ProgressRecordManager::Instance();
  GameDataRegistry& data = GameDataRegistry::Instance();
  const int32_t count = data.GetCommanderCount();
  // Visits every commander of the table the roster holds, in id order,
  // until the test holds.
  const auto anyCommander = [&](auto&& test) {
    for (int32_t id = 1; id <= count; ++id) {
      const std::shared_ptr<const CommanderRow> row = data.GetCommanderRow(id);
      if (!row) continue;
      const ProgressRecordManager::RecordPtr record = roster.FindRecord(row->id);
      if (record && test(*record)) return true;
    }
    return false;
  };
  if (!roster.variantValues.empty() && roster.showVariantValues == 1) {
    if (anyCommander([&](ProgressRecord& r) { return LacksOfferedVariant(roster, r); })) {
      ShowCommanderBadge();
      return;
    }
    // While the roster shows its variant values the badge stands even
    // without a missing variant; the discounts below may still hide it.
    ShowCommanderBadge();
  } else {
    SetShown(commanderBadge, false);
  }
  if (roster.unlockDiscounts.empty()) {
    SetShown(commanderBadge, false);
    return;
  }
  if (anyCommander([&](ProgressRecord& r) { return IsDiscountedLocked(roster, r); })) ShowCommanderBadge();
}

void MainHudWindow::RefreshTutorialPointers() {
  TutorialManager& tutorial = TutorialManager::Instance();
  if (tutorial.IsDone()) return;
  ApplyTutorialProgress();
  const int32_t step = tutorial.GetStep();
  if (tutorial.IsAwaitingAction()) {
    const TutorialStepKind kind = tutorial.GetStepKind(step);
    if (kind == TutorialStepKind::SelectsBuilding) {
      SetShown(tutorialBubble, true);
      SetShown(tutorialBubbleArrow, false);
    } else if (kind == TutorialStepKind::AwaitsAction &&
               tutorial.GetHudValue(step) == TutorialPointerMode::NoteStep) {
      SetShown(tutorialBubble, false);
      SetShown(tutorialBubbleArrow, false);
      if (WindowManager::Instance().Get<MainHudWindow>() != nullptr &&
          IsHudOnTop()) {
        OnTutorialStepButton(UiEvent(std::string_view(), nullptr));
      }
    } else if (kind == TutorialStepKind::AwaitsAction) {
      SetShown(tutorialBubble, false);
      SetShown(tutorialBubbleArrow, true);
      const bool newStep = step != notedTutorialStep;
      SetShown(tutorialNewStepMarker, newStep);
      // The sound plays once until the tutorial clears its marker again.
      if (newStep && tutorialNewStepMarker && !tutorial.hudStepSoundPlayed) {
        tutorial.hudStepSoundPlayed = true;
        if (SoundPlayer* sounds = SceneRefs::soundPlayer.Get()) sounds->Play(kNewStepSound);
      }
      const std::string icon = tutorial.GetHudText(step);
      if (!icon.empty()) {
        if (Button2D* button = tutorialIconButton.Get()) {
          std::shared_ptr<engine::Texture> texture = ResourceLoader::Instance().LoadCategory21Icon(icon);
          button->SetTexture(texture);
          button->SetPressedTexture(texture);
        }
      }
      SetShown(tutorialTargetMarker, false);
    }
  }
  if (WindowManager::Instance().Get<RewardCalendarWindow>() != nullptr) SetShown(tutorialNewStepMarker, false);
  if (step == kDailyRewardsStep && !tutorial.hudDailyRewardsStepSent) {
    tutorial.hudDailyRewardsStepSent = true;
    ServerApi::RequestDailyRewards();
  }

  // The pointers show while the tutorial waits for the player with no
  // dialog up, or for a step whose dialog points at the HUD.
  const bool pointersAllowed = (!TutorialDialogService::Instance().IsShowing() && tutorial.IsAwaitingAction()) ||
                               tutorial.IsMarkedDialogAction();
  if (!pointersAllowed) {
    SetShown(tutorialPointer, false);
    SetShown(tutorialPointerAlt, false);
    SetShown(tutorialBubble, false);
    SetShown(tutorialBubbleArrow, false);
    return;
  }
  WindowManager& windows = WindowManager::Instance();
  // The fifth gate points at a catalogue entry: the first pointer, unless
  // the catalogue or a map object's label is up to point there itself.
  if (tutorial.IsFifthGateActive()) {
    const bool wasShown = Shown(tutorialPointer);
    SetShown(tutorialPointer, true);
    if (windows.Get<MapLabelWindow>() != nullptr || windows.Get<HubScreen>() != nullptr) {
      SetShown(tutorialPointer, false);
    }
    if (!wasShown && Shown(tutorialPointer)) PlayPointerSound();
  } else {
    SetShown(tutorialPointer, false);
  }
  // The sixth gate: the second pointer, while the production window is not up.
  if (tutorial.IsSixthGateActive()) {
    const bool wasShown = Shown(tutorialPointerAlt);
    SetShown(tutorialPointerAlt, windows.Get<UnitProductionWindow>() == nullptr);
    if (!wasShown && Shown(tutorialPointerAlt)) PlayPointerSound();
  } else {
    SetShown(tutorialPointerAlt, false);
  }
}

void MainHudWindow::OnTutorialStepButton(const UiEvent&) {
  LockButtons(0.0f);
  SetShown(tutorialNewStepMarker, false);
  TutorialManager& tutorial = TutorialManager::Instance();
  notedTutorialStep = tutorial.GetStep();
  tutorial.resumeEnded = false;
  CloseSideMenu();
  // The step waits for its start condition again.
  if (tutorial.IsAwaitingAction()) tutorial.SetState(1);
}

void MainHudWindow::ApplyTutorialProgress() {
  using Hud = TutorialGuide::HudElement;
  TutorialGuide::Instance().ApplyHudProgress(renamePaid, [this](Hud element, bool shown) {
    const auto show = [shown](Element2D* e) {
      if (e != nullptr) e->SetVisible(shown);
    };
    switch (element) {
      case Hud::MainGroups:
        for (const engine::Ref<Element2D>* group : MainGroups()) show(group->Get());
        return;
      case Hud::UnitButton: return show(ownBaseElementB.Get());
      case Hud::SideToggle: return show(sideToggleAnchor.Get());
      case Hud::CommanderButton: return show(commanderButton.Get());
      case Hud::ResetNoticeButton: return show(resetNoticeButton.Get());
      case Hud::PlayerRowsButton: return show(playerRowsButton.Get());
      case Hud::RewardInboxButton: return show(rewardInboxButton.Get());
      case Hud::Kind13Button: return show(kind13Button.Get());
      case Hud::MainGroupE: return show(mainGroupE.Get());
      case Hud::OwnBaseElementE: return show(ownBaseElementE.Get());
      case Hud::CommanderAnimation: return show(commanderAnimElement.Get());
      case Hud::OwnBasePanel: return show(ownBasePanel.Get());
      case Hud::StepGatedElement: return show(stepGatedElement.Get());
    }
  });
}

void MainHudWindow::GiveTutorialSteps() {
  TutorialGuide::screenSteps.hudButtonsHidden = [](bool hidden) {
    MainHudWindow* hud = GetOpen();
    if (hud == nullptr) return;
    for (const engine::Ref<Element2D>* group : hud->MainGroups()) SetShown(*group, !hidden);
  };
  TutorialManager::ScreenSteps& steps = TutorialManager::screenSteps;
  steps.stepEnded = [] {
    if (MainHudWindow* hud = GetOpen()) hud->HideForTutorialStep();
  };
  steps.stepAdvanced = [] {
    if (MainHudWindow* hud = GetOpen()) hud->ApplyTutorialProgress();
  };
  steps.hudOpen = [] { return GetOpen() != nullptr; };
  steps.hudBusy = [] {
    MainHudWindow* hud = GetOpen();
    return hud != nullptr && (hud->IsOverlayShown() || hud->busy);
  };
  steps.hudOnTop = [] { return IsHudOnTop(); };
}

}  // namespace game
