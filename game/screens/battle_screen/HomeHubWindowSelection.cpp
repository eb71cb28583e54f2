// The battle screen's unit selection (the armed unit type, its row's look
// and clip, the counts after each deployment) and the deploy panel's tabs:
// sliding the panel open and closed, the squad tab, and the choice of a
// squad row for the next squad deployment.
#include <string>

#include "engine/object/GameObject.h"
#include "game/base/SoundPlayer.h"
#include "game/models/SquadSet.h"
#include "game/core/DeviceUtil.h"
#include "game/flow/GameFlowController.h"
#include "game/flow/TutorialManager.h"
#include "game/models/GameTime.h"
#include "game/models/SceneRefs.h"
#include "game/models/UnitStatsModel.h"
#include "game/screens/battle_screen/BattleScreenWindowSupport.h"
#include "game/screens/battle_screen/HomeHubWindow.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/ListView2D.h"
#include "game/ui/kit/Toggle2D.h"
#include "game/ui/kit/UiEvent.h"
#include "game/ui/windows/MessageBoxStyle.h"
#include "game/ui/windows/PopupManager.h"
#include "game/ui/windows/TimescaleIndependentAnimation.h"

namespace game {
namespace {

using battle_screen::Child;
using battle_screen::kIdKey;
using battle_screen::ParseInt;
using battle_screen::SetShown;
using battle_screen::Text;

// The row label under a unit row's cell that shows its count, and a squad
// cell's first label.
constexpr const char* kRowCountChild = "Count";
constexpr const char* kSquadCellLabel = "Text";

// Returns null for a null row, for a row without a parent and for a parent that is no Element2D,
// so lookups can be chained and checked once at the end.
Element2D* ParentElement(const Element2D* row) {
  if (row == nullptr) return nullptr;
  engine::Transform* parent = row->transform()->parent();
  return parent != nullptr ? parent->GetComponent<Element2D>() : nullptr;
}

// The clip player sits on the cell, the parent of the row, and not on the row itself.
TimescaleIndependentAnimation* RowAnimation(const Element2D* row) {
  const Element2D* cell = ParentElement(row);
  return cell != nullptr ? cell->gameObject()->GetComponent<TimescaleIndependentAnimation>() : nullptr;
}

void SetSelectedLook(Element2D* element, bool on) {
  if (element != nullptr) element->SetSelected(on);
}

void SelectTabLook(const engine::Ref<Toggle2D>& tab, bool on) {
  if (tab) tab->SetSelected(on);
}

}  // namespace

// ---- unit selection ----

Element2D* HomeHubWindow::UnitRow(int32_t type) const {
  // This find returns a pointer to the stored value, or null for an unknown type, not an iterator.
  // Callers must expect null.
  const engine::Ref<Element2D>* row = unitButtonsByType.find(type);
  return row != nullptr ? row->Get() : nullptr;
}

Label2D* HomeHubWindow::UnitRowCount(int32_t type) const { return Child<Label2D>(ParentElement(UnitRow(type)), kRowCountChild); }

// Moves the selection from the old type to the new one. A negative type clears it. Selecting the
// same type again skips the reset of the old row but arms it and starts its clip anew.
void HomeHubWindow::SelectUnitType(int32_t type) {
  GameFlowController::Instance().SetHubSelectedUnit(type);
  if (selectedUnitType >= 0 && selectedUnitType != type) {
    Element2D* previous = UnitRow(selectedUnitType);
    SetSelectedLook(previous, false);
    if (Label2D* count = UnitRowCount(selectedUnitType)) count->SetHighlighted(false);
    // Must come before the new row's effect: stopping sets selectTime to 0, and would wipe the
    // time that PlayUnitRowEffect stores for the new row.
    StopUnitRowEffect(selectedUnitType);
  }
  if (type < 0) {
    Bar().armedUnitType = 0;
  } else if (Element2D* row = UnitRow(type)) {
    // A type without a row (a list filled from other data) arms nothing.
    SetSelectedLook(row, true);
    if (Label2D* count = UnitRowCount(type)) count->SetHighlighted(true);
    Bar().armedUnitType = type;
    if (commanderButton) commanderButton->SetSelected(false);
    // Unit and squad deployment exclude each other, so arming a unit takes back the squad flag.
    Bar().squadDeployArmed = false;
    Bar().unitDeployArmed = true;
    // A row with no units left can still be selected, but its clip does not play and selectTime is
    // not restarted.
    if (UnitStatsModel::Instance().GetUnitCount(TroopTypeOf(type)) > 0) PlayUnitRowEffect(type);
  }
  // Set last because the reset above needs the old value. It is also stored for a type without a
  // row; the next call then finds no row to reset.
  selectedUnitType = type;
}

void HomeHubWindow::OnUnitRowClicked(const UiEvent& event) {
  // Runs before the sender is looked at, so any row click ends skill targeting, even one that
  // selects nothing.
  CancelSkillTargeting();
  if (const auto* row = event.GetSenderAs<Element2D>()) SelectUnitType(row->GetData<int32_t>(kIdKey));
}

void HomeHubWindow::PlayUnitRowEffect(int32_t type) {
  if (TimescaleIndependentAnimation* clip = RowAnimation(UnitRow(type))) clip->Play(kUnitRowClip);
  // The time is stored even when the row has no clip. StopUnitRowEffect puts it back to 0 in the
  // same way.
  Bar().selectTime = GameTime::Now();
}

void HomeHubWindow::StopUnitRowEffect(int32_t type) {
  if (TimescaleIndependentAnimation* clip = RowAnimation(UnitRow(type))) clip->Stop();
  Bar().selectTime = 0.0f;
}

void HomeHubWindow::SetUnitCount(int32_t type, int32_t count) {
  const GameFlowController& flow = GameFlowController::Instance();
  if (flow.IsLobbyBattleMode()) {
    const LobbyBoardState& space = flow.GetLobbyBoard();
    // With the lobby space full, for example 40 of 40, the call ends here: label, clip and sound
    // all stay as they are.
    if (space.lobbySpaceInUse >= space.lobbySpaceCapacity) return;
  }
  Element2D* row = UnitRow(type);
  if (row == nullptr) return;
  if (Label2D* label = UnitRowCount(type)) label->SetText(std::to_string(count));
  // At zero both the button on the parent cell and the row itself are disabled. Any other count
  // restarts the clip and selectTime.
  if (count == 0) {
    StopUnitRowEffect(type);
    if (Element2D* parent = ParentElement(row)) {
      if (auto* button = parent->gameObject()->GetComponent<Button2D>()) button->Disable();
    }
    row->ShowUnavailable();
    row->Disable();
  } else {
    PlayUnitRowEffect(type);
  }
  // The sound plays only when the type changes: counts set for types 3, 3, 5, 3 play it on the
  // first, third and fourth call.
  if (type != lastVoiceUnitType) {
    if (SoundPlayer* sound = SceneRefs::soundPlayer.Get()) sound->PlayUnitTypeSound(type);
    lastVoiceUnitType = type;
  }
}

// The count is read back from the label's text, not from a model. Whatever writes that label must
// keep it a plain number, since a missing label or unreadable text counts as 0.
int32_t HomeHubWindow::GetUnitCount(int32_t type) const {
  const Label2D* label = UnitRowCount(type);
  return label != nullptr ? ParseInt(label->GetText()).value_or(0) : 0;
}

void HomeHubWindow::ShowDeployNotice() { PopupManager::Instance().ShowNotice(Text(kDeployNoticeText)); }

// ---- the deploy panel's tabs ----

void HomeHubWindow::PlayDeployClip(const char* clip) {
  if (!deployPanel) return;
  if (auto* animation = deployPanel->gameObject()->GetComponent<TimescaleIndependentAnimation>()) animation->Play(clip);
}

// Shared by the three tabs. A closed panel shows the tab and slides open, another tab is switched
// in place, and a second click on the current tab closes the panel. With tutorialException set,
// the first tutorial battle shows the current tab again instead of closing.
void HomeHubWindow::DeployTabClicked(bool current, bool tutorialException, void (HomeHubWindow::*show)()) {
  // Clicks during a slide are dropped. OnDeployPanelClipFinished lifts this lock, so it must be
  // called when the clip ends.
  if (deployPanelAnimating) return;
  if (!deployPanelOpen) {
    (this->*show)();
    PlayDeployClip(kDeployOpenClip);
    // Only the lock is set here. deployPanelOpen changes when the clip has finished.
    deployPanelAnimating = true;
    return;
  }
  CancelSkillTargeting();
  if (!current || (tutorialException && GameFlowController::Instance().IsFirstTutorialBattle())) {
    (this->*show)();
    return;
  }
  // The current tab again: the panel slides closed and nothing stays armed.
  Bar().unitDeployArmed = Bar().commanderDeployArmed = Bar().squadDeployArmed = false;
  const bool ownClip = DeviceUtil::GetDeviceGeneration() == kOwnCloseClipGeneration;
  PlayDeployClip(ownClip ? kDeployCloseClipGen39 : kDeployCloseClip);
  deployPanelAnimating = true;
}

void HomeHubWindow::OnUnitsTabClicked() { DeployTabClicked(unitsTabCurrent, true, &HomeHubWindow::ShowUnitsTab); }

void HomeHubWindow::OnCommandersTabClicked() {
  TutorialManager& tutorial = TutorialManager::Instance();
  // Reported before the click is handled, so the tutorial hears of it even when the panel is still
  // sliding and the click is dropped.
  if (!tutorial.IsDone()) tutorial.ReportAction(kCommandersTabAction);
  DeployTabClicked(commandersTabCurrent, true, &HomeHubWindow::ShowCommandersTab);
}

// Passes false, so the squad tab can be closed in the first tutorial battle too.
void HomeHubWindow::OnSquadTabClicked() { DeployTabClicked(squadTabCurrent, false, &HomeHubWindow::ShowSquadTab); }

void HomeHubWindow::ShowSquadTab() {
  SetShown(commandersTabPanel, false);
  SetShown(unitsTabPanel, false);
  SetShown(squadTabPanel, true);
  // Showing the tab arms nothing by itself. squadDeployArmed is set once a row is chosen in
  // OnSquadRowSelected.
  Bar().unitDeployArmed = Bar().commanderDeployArmed = false;
  squadTabCurrent = true;
  unitsTabCurrent = commandersTabCurrent = false;
  SelectTabLook(commandersTabButton, false);
  SelectTabLook(unitsTabButton, false);
  SelectTabLook(squadTabButton, true);
  GameFlowController::Instance().SetDeployTab(2);
}

void HomeHubWindow::OnDeployPanelClipFinished(const UiEvent& event) {
  // Released before the early return below, so an event without a usable sender cannot leave the
  // tabs locked.
  deployPanelAnimating = false;
  const auto* sender = event.GetSenderAs<Element2D>();
  const auto* animation =
      sender != nullptr ? sender->gameObject()->GetComponent<TimescaleIndependentAnimation>() : nullptr;
  if (animation == nullptr) return;
  // The clip's name tells which way the panel moved. A name outside these four leaves
  // deployPanelOpen unchanged, so a new open or close clip has to be added here.
  const std::string clip = animation->GetCurrentClipName();
  if (clip == kDeployOpenClip || clip == kDeployOpenClipB) {
    deployPanelOpen = true;
  } else if (clip == kDeployCloseClip || clip == kDeployCloseClipGen39) {
    deployPanelOpen = false;
  }
}

void HomeHubWindow::SetTabsEnabled(bool units, bool commanders, bool squad) {
  auto set = [](const engine::Ref<Toggle2D>& tab, bool on) {
    if (!tab) return;
    if (on) {
      tab->Enable();
    } else {
      tab->Disable();
    }
  };
  set(unitsTabButton, units);
  set(commandersTabButton, commanders);
  set(squadTabButton, squad);
}

// ---- the squad choice ----

void HomeHubWindow::OnSquadRowSelected(const UiEvent&) {
  if (!Require(squadList, "squad list")) return;
  const int32_t row = squadList->GetSelectedIndex();
  if (row < 0) return;
  GameFlowController& flow = GameFlowController::Instance();
  const SquadSet& squads = SquadSet::Instance();
  // In a clan war on the commander-list route, row 0 is refused with a message once the squad's
  // commander is deployed. The return leaves the earlier choice in place.
  if (flow.IsClanWarMode() && squads.squadKind == kRouteCommanderList && row == 0 && squads.squadCommanderDeployed) {
    PopupManager::Instance().ShowMessageBox(MessageBoxStyle::Notice, Text(kRefusalTitleText),
                                            Text(kSquadCommanderUsedText));
    return;
  }
  const auto index = static_cast<size_t>(row);
  // busySquadMembers decides how rows map to units. When it is empty, row 3 is squadUnits[3];
  // otherwise row 0 is the commander and row 3 is squadUnits[2]. RefreshSquadRows must use the
  // same mapping.
  if (busySquadMembers.empty()) {
    if (index >= squadUnits.size()) return;
    flow.ChooseSquadMember(false, true, TroopIndex(squadUnits[index].unitId));
  } else if (row == 0) {
    flow.ChooseSquadMember(true, false, 0);
  } else {
    // Row 0 is handled above, so index is at least 1 and the unsigned subtraction cannot wrap
    // around.
    if (index - 1 >= squadUnits.size()) return;
    flow.ChooseSquadMember(false, true, TroopIndex(squadUnits[index - 1].unitId));
  }
  // Reached only after a choice was made; the refusal and the range checks return before it.
  Bar().squadDeployArmed = true;
}

// Marks the rows that match the choice kept in the flow's bookkeeping. It only takes rows out of
// use and does not enable one again.
void HomeHubWindow::RefreshSquadRows() {
  if (!squadList) return;
  GameFlowController& flow = GameFlowController::Instance();
  const DeployBookkeeping& choice = flow.GetDeployBookkeeping();
  const std::vector<engine::Ref<Element2D>>& cells = squadList->GetItemList();
  for (size_t i = 0; i < cells.size(); ++i) {
    Element2D* cell = cells[i].Get();
    if (cell == nullptr) continue;
    auto* label = Child<Label2D>(cell, kSquadCellLabel);
    if (busySquadMembers.empty()) {
      if (i < squadUnits.size() && choice.selectedUnitKey == TroopIndex(squadUnits[i].unitId)) {
        cell->ShowUnavailable();
        cell->SetEnabled(false);
        if (label != nullptr) label->SetText(kUsedRowMark);
      }
      // Without busy members there is no commander row, so the offset handling below must be
      // skipped.
      continue;
    }
    if (i == 0) {
      if (!choice.commanderSelected) continue;
      if (!flow.IsClanWarMode()) {
        cell->ShowUnavailable();
        cell->Disable();
        continue;
      }
      SquadSet& squads = SquadSet::Instance();
      // OnSquadRowSelected reads this flag to refuse a second deployment of the commander.
      squads.squadCommanderDeployed = true;
      // The first use fixes the route to the squad list and disables the cell. With a route
      // already set the cell is not disabled here, so on the commander-list route a click can
      // still bring up the refusal message.
      if (squads.squadKind == kRouteUnused) {
        squads.squadKind = kRouteSquadList;
        cell->Disable();
      }
      MarkCommanderRowUsed(squads.squadCommanderId);
      cell->ShowUnavailable();
      continue;
    }
    // Unit rows start at 1 here, so cell 1 is compared with squadUnits[0]. Cells beyond the units
    // are left alone.
    if (i - 1 < squadUnits.size() && choice.selectedUnitKey == TroopIndex(squadUnits[i - 1].unitId)) {
      cell->ShowUnavailable();
      cell->Disable();
      if (label != nullptr) label->SetText(kUsedRowMark);
    }
  }
}

}  // namespace game
