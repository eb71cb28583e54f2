// The action bar's slots: binding each slot of the shown panel to its code
// (icon, captions, counters, prices, tutorial pointer, enabled state) and
// the three passes of every twelfth frame that keep them current.

#include <algorithm>
#include <string>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Time.h"
#include "game/api/ServerApiCalls.h"
#include "game/models/ClanModel.h"
#include "game/base/ClearableObstacle.h"
#include "game/base/SoundPlayer.h"
#include "game/core/DeviceUtil.h"
#include "game/core/DurationFormatter.h"
#include "game/core/GameClock.h"
#include "game/core/LocalizedStringTable.h"
#include "game/core/SafeFormat.h"
#include "game/data/ResourceLoader.h"
#include "game/data/rows/TutorialStepRow.h"
#include "game/flow/TutorialDialogService.h"
#include "game/flow/TutorialManager.h"
#include "game/models/BuffModel.h"
#include "game/models/SceneRefs.h"
#include "game/models/StateFlowMachine.h"
#include "game/models/TimedBoostList.h"
#include "game/platform/ClientSettings.h"
#include "game/screens/action_bar/MainMenuPanel.h"
#include "game/screens/training/UnitProductionWindow.h"
#include "game/screens/upgrade/BuildingLevelWindow.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/InteractiveElement2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/UiEventHandler.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/TimescaleIndependentAnimation.h"
#include "game/ui/windows/WindowManager.h"

namespace game {

namespace {

// A percent of 99 or less is a discount.
constexpr int32_t kFullPercent = 100;

// Takes a missing element in silence, so a panel layout may leave out parts that its actions don't
// need.
template <class T>
void SetShown(const engine::Ref<T>& element, bool shown) {
  if (element) element->SetVisible(shown);
}

void Enable(const engine::Ref<InteractiveElement2D>& root, bool enable) {
  if (!root) return;
  if (enable) {
    root->Enable();
  } else {
    root->Disable();
  }
}

// Null when there is no icon or the icon has no animation, so callers test the result before use.
TimescaleIndependentAnimation* AnimationOf(const engine::Ref<Label2D>& icon) {
  return icon ? icon->gameObject()->GetComponent<TimescaleIndependentAnimation>() : nullptr;
}

// Seconds until the timed boost list's last entry ends; 0 or less when none runs.
int64_t TimedBoostSecondsLeft() {
  // Starting from 0 keeps ended entries from counting: with the clock at 100 and ends at 90 and
  // 150, the maximum of 0, -10 and 50 is 50.
  int64_t left = 0;
  const int64_t now = GameClock::NowSeconds();
  for (const TimedBoostEntry& entry : TimedBoostList::Instance().boosts) left = std::max(left, entry.endTime - now);
  return left;
}

template <class W>
bool IsWindowOpen() {
  // Asks for an existing window and doesn't create one, so null simply means it isn't open.
  const W* window = WindowManager::Instance().Get<W>();
  return window != nullptr && window->IsOpen();
}

// The clan cooldown of action 31, from the reply that started it.
int32_t ClanCooldownLeft() {
  const ClanModel& clan = ClanModel::Instance();
  // Measured on the engine's running time, so changing the device clock has no effect. With a 60
  // second cooldown stamped at 100.0, a time of 130.5 leaves 29.5, cut to 29. The last part of a
  // second thus already counts as 0, and a finished cooldown goes negative.
  const float elapsed = engine::Time::realtimeSinceStartup() - clan.dailyCooldownStamp;
  return static_cast<int32_t>(static_cast<float>(clan.dailyCooldownSeconds) - elapsed);
}

}  // namespace

// Null for a position out of range and also for one that BindSlot hasn't filled yet, so callers
// must test the result.
MainMenuPanel::ActionButtonSlot* MainMenuPanel::SlotAt(int32_t position) const {
  if (position < 0 || position >= kMaxButtons) return nullptr;
  return slots[static_cast<size_t>(position)].get();
}

// Looks in the panel that belongs to the current button count, so the same position gives
// different elements once the count changes. The path numbers slots from 1: position 0 with part
// "Icon" is the prefix, "1", the separator and "Icon". An empty part gives the slot's own root. A
// missing panel, child or component gives null.
template <class T>
T* MainMenuPanel::FindPart(int32_t position, std::string_view part) const {
  const Element2D* panel = GetPanelForCount();
  engine::Transform* at = panel != nullptr ? panel->GetCachedTransform() : nullptr;
  if (at == nullptr) return nullptr;
  std::string path = std::string(kSlotPrefix) + std::to_string(position + 1);
  if (!part.empty()) path += std::string(kPartSeparator) + std::string(part);
  engine::Transform* child = at->Find(path);
  return child != nullptr ? child->GetComponent<T>() : nullptr;
}

void MainMenuPanel::HideDiscount(int32_t position) {
  if (auto* discount = FindPart<Label2D>(position, "Discount")) discount->SetVisible(false);
}

// The percent is what remains to be paid: 80 is shown as 20 off. At 100 or more the label is left
// untouched, not hidden, which is why BindSlot hides it before the other steps.
void MainMenuPanel::ShowDiscount(int32_t position, int32_t percent) {
  auto* discount = FindPart<Label2D>(position, "Discount");
  if (discount == nullptr || percent >= kFullPercent) return;
  discount->SetVisible(true);
  const std::string& text = LocalizedStringTable::Instance().GetText(kDiscountText);
  discount->SetText(SafeFormat::Format(text, kFullPercent - percent));
}

void MainMenuPanel::BuildSlots() {
  Element2D* panel = GetPanelForCount();
  if (panel == nullptr) {
    RefreshHighlights(true);
    return;
  }
  // Each button count has its own panel, so the one shown before must go first or two could be
  // visible together.
  HideAllPanels();
  panel->SetVisible(true);
  for (int32_t i = 0; i < buttonCount; ++i) BindSlot(i, actionCodes[static_cast<size_t>(i)]);
  // Binding judged the tutorial pointers by the looser rule; this pass applies the stricter
  // periodic one straight away.
  RefreshHighlights(true);
}

// Tells whether the tutorial pointer belongs on an action. BindSlotHighlight asks with periodic
// false and RefreshHighlights with true, which adds conditions for upgrade and production so that
// the pointer goes away once the window it leads to is open.
bool MainMenuPanel::TutorialGateHolds(int32_t code, bool periodic) const {
  const TutorialManager& tutorial = TutorialManager::Instance();
  const TutorialStepRow* row = tutorial.GetCurrentStepRow();
  const Building* building = selected.Get();
  switch (code) {
    case kActionUpgrade:
      // At binding the open gate is enough. The periodic pass also wants the selected type to
      // match the step's row and the level window to be closed.
      if (!periodic) return tutorial.IsFirstGateActive();
      return tutorial.IsFirstGateActive() && building != nullptr && row != nullptr &&
             row->column3 == building->GetTypeId() && !IsWindowOpen<BuildingLevelWindow>();
    case kActionFinishNow:
      // The same gate and column that let OnFinishNow skip its confirmation, so the pointer and
      // that shortcut apply to the same building.
      return tutorial.IsFourthGateActive() && building != nullptr && row != nullptr &&
             row->column8 == building->GetTypeId();
    case kActionBuyWorkSlot:
      return tutorial.IsSeventhGateActive();
    case kActionProduction:
      if (!(tutorial.IsSecondGateActive() || tutorial.IsThirdGateActive())) return false;
      // The pointer also waits while a tutorial dialog is showing.
      return !periodic || (!IsWindowOpen<UnitProductionWindow>() && !TutorialDialogService::Instance().IsShowing());
    default:
      return false;
  }
}

void MainMenuPanel::BindSlotButton(int32_t i, ActionButtonSlot& slot) {
  slot.button = FindPart<Button2D>(i, "Button");
  if (Button2D* button = slot.button.Get()) {
    // SetButtonEnabled finds the slot, and with it the icon, through this index.
    button->index = i;
    // The action's name under its icon, the text keyed by the icon's name.
    const int32_t shown = actionCodes[static_cast<size_t>(i)];
    // The range check guards the lookup in iconNames; a code outside the table gets an empty name.
    button->SetText(shown >= 0 && shown < kActionCodeCount
                        ? LocalizedStringTable::Instance().GetTextByKey(iconNames[static_cast<size_t>(shown)])
                        : std::string());
    // The panel's buttons are bound again and again, so a listener is added only if there is none.
    // Otherwise one click would run the handler once for every earlier binding.
    if (!button->HasListeners(UiEventKind::Click)) {
      button->AddListener(UiEventKind::Click, UiEventHandler::Bind(this, &MainMenuPanel::OnButtonClick));
    }
    if (!button->HasListeners(UiEventKind::Press)) {
      button->AddListener(UiEventKind::Press, UiEventHandler::Bind(this, &MainMenuPanel::OnButtonPressed));
    }
    // An earlier binding may have left the button disabled, so each one starts from the available
    // state. The later steps switch off what doesn't apply.
    button->ShowAvailable();
    button->Enable();
  }
}

void MainMenuPanel::BindSlotIcon(int32_t i, int32_t code, ActionButtonSlot& slot, Building* building) {
  slot.icon = FindPart<Label2D>(i, "Icon");
  if (Label2D* icon = slot.icon.Get()) {
    icon->SetTexture(ResourceLoader::Instance().LoadCategory21Icon(GetIconName(i)));
    icon->Enable();
    if (TimescaleIndependentAnimation* animation = AnimationOf(slot.icon)) {
      // Only an upgrade that can be made now is animated. The others are stopped explicitly,
      // because the icon may still be playing from the action it showed before.
      if (code == kActionUpgrade && building != nullptr && building->CanUpgrade()) {
        animation->PlayDefault();
      } else {
        animation->Stop();
      }
    }
  }
  // A Visitor building can be upgraded only in the flow's ready state. This has to follow
  // BindSlotButton, which sets slot.button and enables it, and the animation start above, or
  // either would undo it.
  if (building != nullptr && code == kActionUpgrade && building->GetKind() == BuildingKind::Visitor &&
      StateFlowMachine::Instance().GetCurrentState() != kFlowReadyState) {
    if (slot.button) slot.button->Disable();
    if (TimescaleIndependentAnimation* animation = AnimationOf(slot.icon)) animation->Stop();
  }
}

void MainMenuPanel::BindSlotHighlight(int32_t i, int32_t code, ActionButtonSlot& slot) {
  slot.tutorialHighlight = FindPart<InteractiveElement2D>(i, "Highlight");
  if (slot.tutorialHighlight) {
    slot.tutorialHighlight->SetVisible(false);
    // The sound goes with the pointer's appearance. RefreshHighlights then finds the pointer
    // visible and doesn't play the sound again.
    if (TutorialGateHolds(code, false)) {
      if (SoundPlayer* sounds = SceneRefs::soundPlayer.Get()) sounds->PlayDefaultClip();
      slot.tutorialHighlight->SetVisible(true);
    }
  }
}

void MainMenuPanel::BindSlotCaption(int32_t i, int32_t code, ActionButtonSlot& slot, bool timerRunning, const ClientSettings& settings) {
  slot.caption = FindPart<Label2D>(i, "Caption");
  if (Label2D* caption = slot.caption.Get()) {
    // Hidden and emptied first, because the label may still carry the text of another action;
    // codes without a case below stay without a caption.
    caption->SetVisible(false);
    caption->SetText("");
    const LocalizedStringTable& texts = LocalizedStringTable::Instance();
    const int32_t step = TutorialManager::Instance().GetStep();
    switch (code) {
      case kActionFinishNow:
        // The hint shows only in the early tutorial, from step 1 up to and including the last
        // caption step.
        if (step >= 1 && step <= kFinishNowCaptionLastStep) {
          caption->SetVisible(true);
          caption->SetText(texts.GetText(kFinishNowCaptionText));
        }
        break;
      case kActionBoost:
        caption->SetVisible(true);
        // A running boost has nothing to sell, so the discount gives way to the running text.
        if (timerRunning) {
          HideDiscount(i);
          caption->SetText(texts.GetText(kBoostRunningText));
        } else {
          ShowDiscount(i, settings.GetCostPercent());
          caption->SetText(texts.GetText(kBoostText));
        }
        break;
      case kActionBoostAll:
        caption->SetVisible(true);
        caption->SetText(texts.GetText(kBoostAllText));
        ShowDiscount(i, settings.GetCostPercent());
        break;
      case kActionFlow:
        caption->SetVisible(true);
        // The countdown is written only while time is left. At zero the caption stays visible but
        // empty.
        if (const int32_t left = StateFlowMachine::Instance().GetSecondsUntilNextVisit(); left > 0) {
          caption->SetText(DurationFormatter::Format(left));
          ShowDiscount(i, settings.GetSecondCostPercent());
        }
        break;
      case kActionFlowDay:
        caption->SetVisible(true);
        // The time to the day's end matters only when no free refresh is left; otherwise the
        // caption stays empty.
        if (StateFlowMachine::Instance().FreeRefreshesLeft < 1 && GameClock::SecondsToServerDayEnd() > 0) {
          caption->SetText(DurationFormatter::Format(GameClock::SecondsToServerDayEnd()));
        }
        break;
      default:
        break;
    }
  }
}

void MainMenuPanel::BindSlotStatus(int32_t i, int32_t code, ActionButtonSlot& slot, Building* building, bool timerRunning) {
  slot.statusLabel = FindPart<Label2D>(i, "Status");
  if (Label2D* status = slot.statusLabel.Get()) {
    status->SetVisible(false);
    if ((code == kActionBoost || code == kActionBoostAll) && building != nullptr) {
      if (timerRunning) {
        // Runs after BindSlotCaption, which gives the boost-all action its discount without
        // looking at the timer, so this step takes it off again while one runs.
        HideDiscount(i);
      } else {
        status->SetVisible(true);
        status->SetText(LocalizedStringTable::Instance().GetText(
            building->GetKind() == BuildingKind::Resource ? kBoostStatusResourceText : kBoostStatusText));
      }
    }
  }
}

void MainMenuPanel::BindSlotPrices(int32_t i, int32_t code, ActionButtonSlot& slot, Building* building, bool timerRunning,
                                  const ClientSettings& settings) {
  slot.costFrame = FindPart<Label2D>(i, "CostFrame");
  slot.costText = FindPart<Label2D>(i, "CostText");
  // Each of the three frames is hidden first and shown only for its own action, since the slot may
  // have served another one before.
  SetShown(slot.costFrame, false);
  if (code == kActionStartWork) {
    SetShown(slot.costFrame, true);
    // The cast gives null for a null building as well, so this one test covers both no selection
    // and a selection that isn't an obstacle.
    if (dynamic_cast<const ClearableObstacle*>(building) != nullptr && slot.costText) {
      const auto row = building->GetCurrentLevelRow();
      slot.costText->SetText(DeviceUtil::FormatCount(row ? row->cost.GetResource2() : 0));
    }
  }

  slot.amountFrame = FindPart<Label2D>(i, "AmountFrame");
  slot.amountText = FindPart<Label2D>(i, "AmountText");
  SetShown(slot.amountFrame, false);
  if (code == kActionRepair) {
    SetShown(slot.amountFrame, true);
    // The same amount that OnRepair charges.
    if (slot.amountText && building != nullptr) slot.amountText->SetText(std::to_string(building->GetRepairAmount()));
  }

  slot.priceFrame = FindPart<Label2D>(i, "PriceFrame");
  slot.priceText = FindPart<Label2D>(i, "PriceText");
  SetShown(slot.priceFrame, false);
  // The single boost shows no price while its timer runs, as OnBoost refuses then. Boost all keeps
  // its price, because OnBoostAll can still be used.
  if (building != nullptr && code == kActionBoost && !timerRunning) {
    SetShown(slot.priceFrame, true);
    if (slot.priceText) slot.priceText->SetText(std::to_string(building->GetBoostPrice()));
  } else if (building != nullptr && code == kActionBoostAll) {
    SetShown(slot.priceFrame, true);
    if (slot.priceText) {
      slot.priceText->SetText(std::to_string(building->GetBoostAllPrice()));
      slot.priceText->Enable();
    }
  } else if (code == kActionFlow && StateFlowMachine::Instance().PaidRefreshesLeft > 0) {
    SetShown(slot.priceFrame, true);
    if (slot.priceText) slot.priceText->SetText(std::to_string(StateFlowMachine::Instance().GetRefreshPrice()));
    // The caption shows the discount only during its countdown; here it goes with the price,
    // whether or not time is left.
    ShowDiscount(i, settings.GetSecondCostPercent());
  }
}

// The slot record is created once and reused, but its element references are looked up on each
// call, as another button count means another panel. The order matters: the discount is hidden
// before the steps that may show it, and the button is bound before the icon step that may disable
// it.
void MainMenuPanel::BindSlot(int32_t i, int32_t code) {
  auto& record = slots[static_cast<size_t>(i)];
  if (!record) record = std::make_unique<ActionButtonSlot>();
  ActionButtonSlot& slot = *record;
  Building* building = selected.Get();
  HideDiscount(i);

  BindSlotButton(i, slot);

  BindSlotIcon(i, code, slot, building);

  BindSlotHighlight(i, code, slot);

  // Only found and hidden here; RefreshSlotStates fills it with countdowns.
  slot.badge = FindPart<Label2D>(i, "Badge");
  SetShown(slot.badge, false);

  const ClientSettings& settings = ClientSettings::Instance();
  const bool timerRunning = building != nullptr && building->HasRunningTimer();
  BindSlotCaption(i, code, slot, timerRunning, settings);

  BindSlotStatus(i, code, slot, building, timerRunning);

  BindSlotPrices(i, code, slot, building, timerRunning, settings);

  slot.root = FindPart<InteractiveElement2D>(i, "");

  slot.counterLabel = FindPart<Label2D>(i, "Counter");
  SetShown(slot.counterLabel, false);
  // The action can't be used again until the last timed boost has ended.
  if (code == kActionTimedBoost) Enable(slot.root, TimedBoostSecondsLeft() <= 0);
  // The visitor's calls: the paid ones left, and the day's free ones while
  // the rewarded content is not cooling down.
  const StateFlowMachine& flow = StateFlowMachine::Instance();
  if (code == kActionFlow || code == kActionFlowDay) {
    const int32_t calls = code == kActionFlow ? flow.PaidRefreshesLeft : flow.FreeRefreshesLeft;
    SetShown(slot.counterLabel, true);
    if (slot.counterLabel) slot.counterLabel->SetText(std::to_string(calls));
    // The content cooldown holds back only the free calls: with 2 free ones left during a
    // cooldown, the counter shows 2 but the slot is disabled. Paid calls need only a count above
    // zero.
    Enable(slot.root, calls > 0 && (code == kActionFlow || !flow.ContentCooldown));
  }

  if (auto* buff = FindPart<Element2D>(i, "BuffMarker")) {
    // Set either way on each binding, so the marker doesn't stay on when the slot changes from
    // upgrade to another action.
    buff->gameObject()->SetActive(code == kActionUpgrade && BuffModel::Instance().GetDiscountPercent() > 0);
  }
}

void MainMenuPanel::SetButtonEnabled(Button2D* button, bool enable) {
  // The periodic pass calls this repeatedly, so a button already in the wanted state is left
  // alone. The button's look and its icon change only together with the state.
  if (button == nullptr || button->IsEnabled() == enable) return;
  ActionButtonSlot* slot = SlotAt(button->index);
  if (enable) {
    button->Enable();
    button->ShowAvailable();
    if (slot != nullptr && slot->icon) slot->icon->Enable();
  } else {
    button->Disable();
    button->ShowUnavailable();
    if (slot != nullptr && slot->icon) slot->icon->Disable();
  }
}

void MainMenuPanel::RefreshSlotStates() {
  if (GetPanelForCount() == nullptr) return;
  Building* building = selected.Get();
  for (int32_t i = 0; i < buttonCount; ++i) {
    ActionButtonSlot* slot = SlotAt(i);
    if (slot == nullptr) continue;
    // Each pass hides the badge and lets the cases below show it again, so a countdown that has
    // ended disappears without a step of its own.
    SetShown(slot->badge, false);
    switch (actionCodes[static_cast<size_t>(i)]) {
      case kActionPaidClan:
        // The opposite of the timed clan action below: the paid one can be used only while the
        // timed one isn't ready.
        SetButtonEnabled(slot->button.Get(), !ClanModel::Instance().IsTimedActionReady());
        break;
      case kActionClanTimed: {
        ClanModel& clan = ClanModel::Instance();
        const bool ready = clan.IsTimedActionReady();
        if (Label2D* badge = slot->badge.Get()) {
          if (const int32_t left = clan.GetTimedActionRemaining(); left > 0) {
            badge->SetVisible(true);
            badge->SetText(DurationFormatter::Format(left));
          }
          // Tested after the countdown, so the ready text wins if both apply.
          if (ready) {
            badge->SetVisible(true);
            badge->SetText(LocalizedStringTable::Instance().GetText(kClanActionReadyText));
          }
        }
        Enable(slot->root, ready);
        break;
      }
      case kActionClanCooldown:
        if (slot->badge && slot->button) {
          const int32_t left = ClanCooldownLeft();
          if (left > 0) {
            slot->badge->SetVisible(true);
            slot->badge->SetText(DurationFormatter::Format(left));
            // The button stays off while whole seconds remain; the branch below turns it on in the
            // first pass that finds none.
            SetButtonEnabled(slot->button.Get(), false);
          } else {
            SetButtonEnabled(slot->button.Get(), true);
          }
        }
        break;
      case kActionBoost: {
        const int32_t left = building != nullptr ? building->GetRemainingTimerSeconds() : 0;
        if (slot->badge && left > 0) {
          slot->badge->SetVisible(true);
          slot->badge->SetText(DurationFormatter::Format(left));
        }
        // Needs output that is ready and no timer. Without a selection the slot is disabled,
        // because left is then 0 but the null test fails.
        Enable(slot->root, building != nullptr && building->HasOutputReady() && left <= 0);
        break;
      }
      case kActionTimedBoost:
        Enable(slot->root, TimedBoostSecondsLeft() <= 0);
        break;
      case kActionFlow:
        // The countdown is kept current only while paid refreshes remain; after that the caption
        // keeps its last text.
        if (slot->caption && StateFlowMachine::Instance().PaidRefreshesLeft > 0) {
          slot->caption->SetText(DurationFormatter::Format(StateFlowMachine::Instance().GetSecondsUntilNextVisit()));
        }
        break;
      case kActionFlowDay:
        // Past the server day's end the day's free calls are asked for anew
        // (one request until its reply).
        if (slot->caption && StateFlowMachine::Instance().FreeRefreshesLeft <= 0) {
          if (const int32_t left = GameClock::SecondsToServerDayEnd(); left > kFlowDayEndSeconds) {
            slot->caption->SetText(DurationFormatter::Format(left));
          } else {
            ServerApi::RequestStateFlowStatus();
          }
        }
        break;
      default:
        break;
    }
  }
}

void MainMenuPanel::RefreshHighlights(bool apply) {
  if (GetPanelForCount() == nullptr) return;
  for (int32_t i = 0; i < buttonCount; ++i) {
    ActionButtonSlot* slot = SlotAt(i);
    if (slot == nullptr || !slot->tutorialHighlight) continue;
    InteractiveElement2D* highlight = slot->tutorialHighlight.Get();
    // Remembered so that the sound plays only when the pointer goes from hidden to visible;
    // without it, every pass would play the sound again.
    const bool was = highlight->IsVisible();
    // With apply false or nothing selected, every pointer on the panel is hidden.
    const bool now = apply && selected && TutorialGateHolds(actionCodes[static_cast<size_t>(i)], true);
    highlight->SetVisible(now);
    if (now && !was) {
      if (SoundPlayer* sounds = SceneRefs::soundPlayer.Get()) sounds->PlayDefaultClip();
    }
  }
}

void MainMenuPanel::ApplyTutorialLocks() {
  const Building* building = selected.Get();
  const TutorialManager& tutorial = TutorialManager::Instance();
  if (building == nullptr || tutorial.IsDone()) return;
  const int32_t step = tutorial.GetStep();
  // Goes on for steps up to and including kFinishedStep and for the second track's step, and
  // leaves for other later ones. If kFinishedStep were 20, steps 0 to 20 would be handled, and 21
  // only if it were the second track's step.
  if (step >= TutorialManager::kFinishedStep && step != TutorialManager::kFinishedStep &&
      step != kTutorialSecondTrackStep) {
    return;
  }
  for (int32_t i = 0; i < buttonCount; ++i) {
    ActionButtonSlot* slot = SlotAt(i);
    if (slot == nullptr) continue;
    bool locked = false;
    switch (actionCodes[static_cast<size_t>(i)]) {
      case kActionUpgrade:
        // The only lock here that depends on which building type is selected.
        locked = tutorial.IsFirstGateOther(building->GetTypeId());
        break;
      case kActionCancelWork:
      case kActionStartWork:
        locked = true;
        break;
      case kActionBuyWorkSlot:
        // Buying a slot is held back until the step reaches kFinishedStep, while cancelling and
        // starting work stay locked for as long as this method applies.
        locked = step < TutorialManager::kFinishedStep;
        break;
      case kActionClanTimed:
        if (slot->badge) {
          // Without this case the Enable after the switch would turn on a clan action that isn't
          // ready.
          const bool ready = ClanModel::Instance().IsTimedActionReady();
          Enable(slot->root, ready);
          locked = !ready;
        }
        break;
      default:
        break;
    }
    // The lock acts on the slot's root and not on its button, so the button's own state from
    // SetButtonEnabled isn't changed.
    Enable(slot->root, !locked);
  }
}

}  // namespace game
