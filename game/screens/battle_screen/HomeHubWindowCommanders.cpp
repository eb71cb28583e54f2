// The battle screen's commander deployment: arming a commander from the
// commander list, the slot each deployed commander takes, the active slot
// whose skills show, a fallen commander's dimmed slot, and freeing a
// resting commander for premium currency.
#include <algorithm>
#include <string>

#include "engine/object/GameObject.h"
#include "game/api/ServerApiCommander.h"
#include "game/base/SoundPlayer.h"
#include "game/models/SquadSet.h"
#include "game/base/presentation/CameraMover.h"
#include "game/battle/control/BattleInputController.h"
#include "game/battle/units/BattleUnit.h"
#include "game/core/AnalyticsBridge.h"
#include "game/data/ResourceBundle.h"
#include "game/flow/GameFlowController.h"
#include "game/models/ProgressRecord.h"
#include "game/models/ProgressRecordManager.h"
#include "game/models/SceneRefs.h"
#include "game/scene/BootstrapService.h"
#include "game/scene/MainSceneController.h"
#include "game/screens/battle_screen/BattleScreenWindowSupport.h"
#include "game/screens/battle_screen/HomeHubWindow.h"
#include "game/ui/kit/ListView2D.h"
#include "game/ui/kit/Toggle2D.h"
#include "game/ui/kit/UiEvent.h"
#include "game/ui/kit/UiEventHandler.h"
#include "game/ui/windows/MessageBoxStyle.h"
#include "game/ui/windows/PopupManager.h"

namespace game {
namespace {

using battle_screen::Child;
using battle_screen::kIdKey;
using battle_screen::SetShown;
using battle_screen::Text;
using battle_screen::TextWith;

// The first five texts feed the TrackEvent calls; the last three name the custom event and its two
// keys. kCommanderCategory and kCommanderKey hold the same text in different roles, so either can
// change alone.
constexpr std::string_view kSkipEvent = "commander_skip";
constexpr std::string_view kDeployEvent = "commander_deploy";
constexpr std::string_view kCommanderCategory = "commander";
constexpr std::string_view kBattleLabel = "battle";
constexpr std::string_view kCommanderPrefix = "commander_";
constexpr std::string_view kDeployCustomEvent = "commander_deployed";
constexpr std::string_view kCommanderKey = "commander";
constexpr std::string_view kModeKey = "mode";
// The voice a commander's fall plays.
constexpr int32_t kFallVoice = 6;

int32_t Resource2() { return MainSceneController::GetWallet().GetResource2(); }

// Shows the message and nothing more. A caller that must also drop the pending commander or the
// list selection does so itself.
void Refuse(const std::string& text) {
  PopupManager::Instance().ShowMessageBox(MessageBoxStyle::Notice, std::string(), text);
}

// The deploy analytics' label of each game mode; the campaign's for every
// other mode.
std::string_view ModeLabel(GameMode mode) {
  switch (mode) {
    case GameMode::Attack: return "attack";
    case GameMode::ClanWar: return "clan_war";
    case GameMode::Board: return "board";
    case GameMode::Lobby: return "lobby";
    default: return "campaign";
  }
}

// Both conditions count: a record that is not available is not resting even with seconds left, so
// a tap never offers to buy its wait off.
bool Resting(ProgressRecord& record) { return record.IsAvailable() && record.GetRemainingSeconds() > 0; }

// The comparison is strict, so a cost of 200 against a balance of 200 is affordable and 201 is
// not.
bool CostsTooMuch(ProgressRecord& record) { return record.IsAvailable() && record.GetDeployCost() > Resource2(); }

}  // namespace

void HomeHubWindow::SetCommanderSlotLimit(int32_t limit) {
  Bar().commanderSlotLimit = limit;
  UpdateCommanderSlots();
}

// Makes the row's commander the one the next deployment uses. A pendingCommanderId of 0 means
// none, which is what a full bar or a row of -1 leaves behind. Arming a commander disarms the
// squad, so the two are not armed together.
void HomeHubWindow::ArmCommander(int32_t row) {
  if (!Bar().CanDeployCommander() || row < 0 || static_cast<size_t>(row) >= commanderIds.size()) {
    Bar().pendingCommanderId = 0;
    return;
  }
  Bar().pendingCommanderId = commanderIds[static_cast<size_t>(row)];
  if (commanderButton) commanderButton->SetSelected(false);
  Bar().commanderDeployArmed = true;
  Bar().squadDeployArmed = false;
}

// Rows and commanderIds run in parallel. The result is either -1 or a valid index into
// commanderIds, so callers need only test for a negative row. A missing list, no selection and a
// row beyond the ids all give -1.
int32_t HomeHubWindow::SelectedCommanderRow() const {
  if (!commanderList) return -1;
  const int32_t row = commanderList->GetSelectedIndex();
  return row >= 0 && static_cast<size_t>(row) < commanderIds.size() ? row : -1;
}

void HomeHubWindow::OnCommanderRowSelected(const UiEvent&) {
  const int32_t row = SelectedCommanderRow();
  if (row < 0) return;
  const int32_t id = commanderIds[static_cast<size_t>(row)];
  const ProgressRecordManager::RecordPtr record = ProgressRecordManager::Instance().FindRecord(id);
  const SquadSet& squads = SquadSet::Instance();
  if (id == squads.squadCommanderId && squads.squadKind == kRouteSquadList && squads.squadCommanderDeployed) {
    PopupManager::Instance().ShowMessageBox(MessageBoxStyle::Notice, Text(kRefusalTitleText),
                                            Text(kSquadCommanderUsedText));
    return;
  }
  // Lobby battles skip the rest and cost checks, and so does a commander without a record; both go
  // straight on to arming.
  if (!GameFlowController::Instance().IsLobbyBattleMode() && record) {
    // A resting commander is freed by the second tap (OnCommanderRowTapped).
    if (record->GetRemainingSeconds() > 0) {
      Bar().pendingCommanderId = 0;
      return;
    }
    if (CostsTooMuch(*record)) {
      Refuse(Text(kResource2ShortText));
      Bar().pendingCommanderId = 0;
      return;
    }
  }
  // Reached only by a row that passed the checks, so a refused choice leaves skill targeting as it
  // was.
  CancelSkillTargeting();
  ArmCommander(row);
}

// Handles what selecting a row leaves open: telling the player that the slots are full, and buying
// off a resting commander's wait.
void HomeHubWindow::OnCommanderRowTapped(const UiEvent&) {
  const int32_t row = SelectedCommanderRow();
  if (row < 0) return;
  const int32_t id = commanderIds[static_cast<size_t>(row)];
  const ProgressRecordManager::RecordPtr record = ProgressRecordManager::Instance().FindRecord(id);
  if (!record) return;
  if (!Bar().CanDeployCommander() && record->IsAvailable() && record->GetRemainingSeconds() <= 0) {
    Bar().pendingCommanderId = 0;
    Refuse(TextWith(kNoFreeSlotText, Bar().commanderSlotLimit));
  }
  if (GameFlowController::Instance().IsLobbyBattleMode()) return;
  if (Resting(*record)) {
    // SkipCommanderWait adds the id to this list, so a commander is freed at most once while the
    // id stays in it.
    if (std::find(skippedCommanderIds.begin(), skippedCommanderIds.end(), id) != skippedCommanderIds.end()) {
      Refuse(kSkippedTwiceText);
      return;
    }
    // Kept in a member because the confirmation may come long after this tap; SkipCommanderWait
    // then reads the record from here.
    skipCandidate = record;
    const int32_t seconds = record->GetRemainingSeconds();
    const int32_t cost = BootstrapService::Instance().GetTimeSkipCost(seconds);
    if (!MainSceneController::GetWallet().HasPremium(cost)) {
      // A wait below kQuickSkipSeconds is bought at once, while one of exactly that length still
      // asks first. The premium balance is checked before either.
      Refuse(Text(kPremiumShortText));
    } else if (seconds < kQuickSkipSeconds) {
      SkipCommanderWait();
    } else {
      PopupManager::Instance().ShowMessageBox(MessageBoxStyle::TwoButtons, Text(kSkipTitleText),
                                              TextWith(kSkipConfirmText, cost),
                                              UiEventHandler([this](const UiEvent&) { SkipCommanderWait(); }));
    }
    return;
  }
  if (CostsTooMuch(*record)) {
    Refuse(Text(kResource2ShortText));
    if (commanderList) commanderList->SelectItem(-1);
  }
}

// Reached directly for a short wait or from the confirm box for a longer one. The local copy keeps
// the record alive until the end, even if skipCandidate is replaced meanwhile.
void HomeHubWindow::SkipCommanderWait() {
  const std::shared_ptr<ProgressRecord> candidate = skipCandidate;
  if (!candidate) return;
  if (CostsTooMuch(*candidate)) {
    Refuse(Text(kResource2ShortText));
    if (commanderList) commanderList->SelectItem(-1);
  } else if (Bar().CanDeployCommander()) {
    ArmCommander(SelectedCommanderRow());
  } else {
    Refuse(TextWith(kNoFreeSlotText, Bar().commanderSlotLimit));
  }
  // Sent whatever the arming did: the player confirmed the price.
  const int32_t id = candidate->commanderId;
  skippedCommanderIds.push_back(id);
  // Priced before ClearRecovery, while the record still has its remaining time. It uses the
  // seconds left now, so after a box has stood open the amount can differ from the one shown.
  const int32_t cost = BootstrapService::Instance().GetTimeSkipCost(candidate->GetRemainingSeconds());
  ProgressRecordManager::Instance().ClearRecovery(id);
  ServerApi::FinishCommanderWait(id, cost, false);
  AnalyticsBridge::TrackEvent(kSkipEvent, kBattleLabel, kCommanderCategory, cost,
                              std::string(kCommanderPrefix) + std::to_string(id));
}

// The two ids are not interchangeable: entityId is the unit on the field and goes into
// deployedCommanderIds, while commanderId finds the roster record and the list row. An unpaid
// deployment takes a slot but charges nothing, marks no row and sends no analytics.
void HomeHubWindow::OnCommanderDeployed(int32_t entityId, int32_t commanderId, bool paid) {
  if (paid) Bar().pendingCommanderId = 0;
  // The old count is the index of the free slot, so the write has to come before the increment.
  // With one commander deployed, the new one goes to index 1 and the count becomes 2.
  if (Bar().CanDeployCommander()) {
    deployedCommanderIds[static_cast<size_t>(Bar().deployedCommanderCount)] = entityId;
    ++Bar().deployedCommanderCount;
  }
  UpdateCommanderSlots();
  if (paid) {
    const ProgressRecordManager::RecordPtr record = ProgressRecordManager::Instance().FindRecord(commanderId);
    // The amount really charged. Analytics reports this value, so a free placement is sent as 0.
    int32_t cost = 0;
    // Resource 2 short: the commander is placed free.
    if (record && record->IsAvailable() && Resource2() >= record->GetDeployCost()) {
      cost = record->GetDeployCost();
      MainSceneController::ApplyWalletChange(ResourceBundle(0, cost, 0, 0));
    }
    RefreshResourceBars();
    MarkCommanderRowUsed(commanderId);
    AnalyticsBridge::TrackEvent(kDeployEvent, kBattleLabel, kCommanderCategory, cost,
                                std::string(kCommanderPrefix) + std::to_string(commanderId));
    AnalyticsBridge::TrackCustomEvent(
        kDeployCustomEvent,
        {{std::string(kCommanderKey), record ? std::string(record->GetAnalyticsName()) : std::string()},
         {std::string(kModeKey), std::string(ModeLabel(GameFlowController::Instance().GetMode()))}});
  }
  // The newest commander becomes active: a count of 2 selects slot 1.
  if (Bar().deployedCommanderCount > 0) SelectCommanderSlot(Bar().deployedCommanderCount - 1);
}

// Finds the cell through the id's position in commanderIds, which matches the list's row order. An
// unknown id, a missing list or a missing cell ends the call quietly.
void HomeHubWindow::MarkCommanderRowUsed(int32_t commanderId) {
  const auto at = std::find(commanderIds.begin(), commanderIds.end(), commanderId);
  if (at == commanderIds.end() || !commanderList) return;
  const auto row = static_cast<size_t>(at - commanderIds.begin());
  const std::vector<engine::Ref<Element2D>>& cells = commanderList->GetItemList();
  Element2D* cell = row < cells.size() ? cells[row].Get() : nullptr;
  if (cell == nullptr) return;
  cell->ShowUnavailable();
  GameFlowController& flow = GameFlowController::Instance();
  if (flow.IsClanWarMode()) {
    SquadSet& squads = SquadSet::Instance();
    // This cell looks unavailable but stays enabled, so a tap on it still reaches
    // OnCommanderRowSelected, which can explain that the squad has used the commander.
    if (squads.squadCommanderId == commanderId && squads.squadKind == kRouteSquadList) return;
    // The squad's commander was deployed from the commander list before the squad used it. The
    // squad choice is changed first and the route recorded after it, so the value written here is
    // the one that stands. The cell is then disabled as usual.
    if (squads.squadCommanderId == commanderId && squads.squadKind == kRouteUnused) {
      flow.ChooseSquadMember(true, false, 0);
      squads.squadKind = kRouteCommanderList;
    }
  }
  cell->Disable();
}

// Moves the highlight and makes the slot's commander the one whose skills show. An index outside
// deployedCommanderIds is ignored and the previous selection stays.
void HomeHubWindow::SelectCommanderSlot(int32_t slot) {
  if (slot < 0 || static_cast<size_t>(slot) >= deployedCommanderIds.size()) return;
  // The old slot is cleared before the new one is set. In the reverse order, choosing the same
  // slot again would leave it without its highlight.
  if (Bar().selectedCommanderSlot >= 0 && static_cast<size_t>(Bar().selectedCommanderSlot) < commanderSlots.size()) {
    if (Element2D* previous = commanderSlots[static_cast<size_t>(Bar().selectedCommanderSlot)].Get()) {
      previous->SetSelected(false);
    }
  }
  // Checked apart from the first test because slot elements and deployed ids are separate
  // containers; a missing element loses only the highlight.
  if (static_cast<size_t>(slot) < commanderSlots.size()) {
    if (Element2D* now = commanderSlots[static_cast<size_t>(slot)].Get()) now->SetSelected(true);
  }
  Bar().selectedCommanderSlot = slot;
  // Despite its name this holds the unit's entity id, as deployedCommanderIds does. With 0 no unit
  // is selected, but the skill buttons are still updated.
  Bar().activeCommanderId = deployedCommanderIds[static_cast<size_t>(slot)];
  if (Bar().activeCommanderId != 0) ProgressRecordManager::Instance().SelectCommanderUnit(Bar().activeCommanderId);
  UpdateSkillButtons();
}

// Turns a unit on the field back into its slot. An id that belongs to no deployed commander
// changes nothing, so skill targeting goes on.
void HomeHubWindow::SelectCommanderByEntity(int32_t entityId) {
  for (int32_t i = 0; i < Bar().deployedCommanderCount; ++i) {
    if (deployedCommanderIds[static_cast<size_t>(i)] != entityId) continue;
    CancelSkillTargeting();
    SelectCommanderSlot(i);
    return;
  }
}

void HomeHubWindow::OnCommanderSlotClicked(const UiEvent& event) {
  CancelSkillTargeting();
  // Read before SelectCommanderSlot overwrites it, or each click would look like a repeat. With
  // slot 0 selected, a click on slot 1 only selects it; a second click there moves the camera.
  const int32_t before = Bar().selectedCommanderSlot;
  const auto* sender = event.GetSenderAs<Element2D>();
  if (sender == nullptr) return;
  const int32_t slot = sender->GetData<int32_t>(kIdKey);
  SelectCommanderSlot(slot);
  if (slot != before || Bar().activeCommanderId == 0) return;
  // The same slot again: the camera goes to its commander at once.
  BattleUnit* unit = ProgressRecordManager::Instance().FindEntity(Bar().activeCommanderId);
  const BattleInputController* input = SceneRefs::inputController.Get();
  CameraMover* mover = input != nullptr ? input->cameraMover.Get() : nullptr;
  if (BattleEntity::Present(unit) && mover != nullptr) mover->FocusOnObject(unit->gameObject(), true);
}

// The id and the deployed count stay as they are, so a fallen commander goes on occupying the slot
// and later commanders keep their indexes.
void HomeHubWindow::OnCommanderDied(int32_t entityId) {
  for (int32_t i = 0; i < Bar().deployedCommanderCount; ++i) {
    if (deployedCommanderIds[static_cast<size_t>(i)] != entityId) continue;
    if (static_cast<size_t>(i) < commanderSlots.size()) {
      if (Element2D* slot = commanderSlots[static_cast<size_t>(i)].Get()) {
        slot->SetAlpha(kDeadSlotAlpha);
        slot->ShowUnavailable();
        slot->Disable();
        if (auto* button = Child<Element2D>(slot, kSlotButton)) button->Disable();
      }
    }
    // Skills and the aim panel are cleared only when the fallen commander was the active one;
    // otherwise the player's current commander keeps them.
    if (Bar().activeCommanderId == entityId) {
      Bar().activeCommanderId = 0;
      UpdateSkillButtons();
      SetShown(skillAimPanel, false);
    }
    // GetRecord is given the entity id here, unlike FindRecord elsewhere, which takes the
    // commander id. The voice is chosen by commander id, so it has to come from the record.
    if (const ProgressRecordManager::RecordPtr record = ProgressRecordManager::Instance().GetRecord(entityId)) {
      if (SoundPlayer* sound = SceneRefs::soundPlayer.Get()) sound->PlayUnitVoice(record->commanderId, kFallVoice);
    }
    return;
  }
}

}  // namespace game
