// Which action codes the bar offers: for one selected building or map
// object, for a selected group, and on a visited base; and the default
// action a second tap on the selected building runs.

#include <algorithm>
#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/api/ServerApiAccount.h"
#include "game/api/ServerApiCalls.h"
#include "game/base/BaseView.h"
#include "game/models/ClanModel.h"
#include "game/battle/control/MapSelectionController.h"
#include "game/core/AnalyticsBridge.h"
#include "game/core/BuildConfig.h"
#include "game/core/LocalizedStringTable.h"
#include "game/core/PlayerSummary.h"
#include "game/flow/TutorialManager.h"
#include "game/models/CurrentEntryManager.h"
#include "game/models/FriendListService.h"
#include "game/models/PlayerData.h"
#include "game/models/SceneRefs.h"
#include "game/models/StateFlowMachine.h"
#include "game/screens/action_bar/MainMenuPanel.h"
#include "game/screens/base_layout/BaseLayoutWindow.h"
#include "game/screens/hud/MainHudWindow.h"
#include "game/screens/items/ObjectPlacementWindow.h"
#include "game/screens/training/UnitProductionWindow.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/windows/Screen2D.h"
#include "game/ui/windows/WindowManager.h"

namespace game {

namespace {

// Where the group's bar stands while the base-layout editor is open.
constexpr float kEditorBarY = 105.0f;
constexpr std::string_view kVisitEvent = "base_visit";
constexpr std::string_view kVisitKey = "visited_user";

// The bar keeps its depth (behind the windows) wherever it stands.
void MoveTo(const engine::Ref<Screen2D>& screen, bool local, float y) {
  // The depth is read from the same space the position is written in, local or world. Mixing the
  // two would shift the bar's depth as soon as its parent is moved or scaled. A missing screen is
  // ignored, so callers need no check of their own.
  if (!screen) return;
  const engine::Transform* t = screen->transform();
  screen->SetPosition(local, 0.0f, y, local ? t->localPosition().z : t->position().z);
}

// Kinds whose selection leaves the upgrade markers off.
bool KeepsMarkersOff(BuildingKind kind) {
  return kind == BuildingKind::Obstacle || kind == BuildingKind::Kind9 || kind == BuildingKind::Free ||
         kind == BuildingKind::FlyingModel;
}

// Appends codes, never past the bar's seven slots.
class CodeList {
 public:
  // Writes straight into the caller's array and zeroes it first, so a shorter list leaves no codes
  // of the previous selection behind its end. Making a CodeList therefore already discards the old
  // codes, even if nothing is added.
  explicit CodeList(std::array<int32_t, MainMenuPanel::kMaxButtons>& codes) : codes_(codes) { codes_.fill(0); }
  void Add(int32_t code) {
    // A code that finds the bar full is dropped silently, so the order of the Add calls is also
    // their priority: what is added last is lost first.
    if (count_ < MainMenuPanel::kMaxButtons) codes_[static_cast<size_t>(count_++)] = code;
  }
  int32_t count() const { return count_; }

 private:
  std::array<int32_t, MainMenuPanel::kMaxButtons>& codes_;
  int32_t count_ = 0;
};

// The one code of an idle building by its kind; 0 for none.
int32_t KindCode(const Building& building) {
  switch (static_cast<BuildingKind>(building.GetKind())) {
    case BuildingKind::MainBuilding:
      return MainMenuPanel::kActionBuyWorkSlot;
    case BuildingKind::Production:
      return MainMenuPanel::kActionProduction;
    case BuildingKind::Resource:
      // Two resource types have their own collect code; every other resource type shares the last
      // one.
      if (building.GetTypeId() == MainMenuPanel::kCollectSecondType) return MainMenuPanel::kActionCollectSecond;
      if (building.GetTypeId() == MainMenuPanel::kCollectFirstType) return MainMenuPanel::kActionCollectFirst;
      return MainMenuPanel::kActionCollectLast;
    case BuildingKind::UnitUpgrade:
      return MainMenuPanel::kActionUnitUpgrade;
    case BuildingKind::Clan:
      return MainMenuPanel::kActionClanWindow;
    case BuildingKind::PaidLine:
      return MainMenuPanel::kActionTimedBoost;
    case BuildingKind::Obstacle:
      return MainMenuPanel::kActionStartWork;
    case BuildingKind::CommanderPost:
      return MainMenuPanel::kActionCommanderSlots;
    case BuildingKind::SquadDrop:
      return MainMenuPanel::kActionKind17Window;
    case BuildingKind::ItemSlots:
      return MainMenuPanel::kActionItemSlots;
    default:
      return MainMenuPanel::kActionNone;
  }
}

}  // namespace

// The one-argument form sets contextObject to the building's own object, so the object passed here
// outlasts the call only when that form leaves early for an open layout editor. The second null
// check covers the same early exit: without a building the context is cleared even then.
void MainMenuPanel::ShowContextButtons(engine::GameObject* object, Building* building) {
  contextObject = object;
  ShowContextButtons(building);
  if (building == nullptr) contextObject = nullptr;
}

void MainMenuPanel::ShowContextButtons(Building* building) {
  // While the layout editor is open a single building gets no bar. This exit comes before selected
  // is touched, so the earlier selection stays as it was.
  if (BaseLayoutWindow::GetOpen() != nullptr) {
    HideAllPanels();
    return;
  }
  MoveTo(screen, true, 0.0f);
  selected = building;
  // Without a building only the selection is cleared. The codes, buttonCount and showMode keep
  // their last values, and the slots are not rebuilt.
  if (building == nullptr) {
    contextObject = nullptr;
    return;
  }
  contextObject = building->gameObject();
  const BuildingKind kind = building->GetKind();
  // Each percentage is asked for only while it is unknown, and one selection sends at most one of
  // the two requests. A visitor building with output ready asks for the cost first; its flow
  // percentage gets its turn on a later selection, once the cost is known.
  if (building->HasOutputReady() && !boostPercentKnown) {
    ServerApi::RequestCostPercent();
  } else if (kind == BuildingKind::Visitor && !flowPercentKnown) {
    ServerApi::RequestFlowAmountPercent();
  }
  if (MainHudWindow* hud = MainHudWindow::GetOpen()) hud->CloseSideMenu();

  CodeList codes(actionCodes);
  const bool clanBuilding = kind == BuildingKind::Clan;
  const bool inClan = ClanModel::Instance().GetClanId() > 0;
  const bool onMap = building->GetMapKind() == MapObjectData::kClassBuilding;
  const auto& record = building->record();
  // A building without a record counts as undamaged.
  const bool damaged = record != nullptr && record->pending;
  const TutorialManager& tutorial = TutorialManager::Instance();
  switch (building->GetState()) {
    case Building::kStateWorking:
      // The fullest case fits exactly: a clan building above level 0, with the player in a clan,
      // gets cooldown, timed, paid, info, cancel, finish and window, which is seven codes. At
      // level 0 cancel and window fall away and five remain. One more code placed ahead of these
      // would push the clan window off the bar.
      if (clanBuilding) {
        if (inClan) codes.Add(kActionClanCooldown);
        codes.Add(kActionClanTimed);
        codes.Add(kActionPaidClan);
        codes.Add(kActionInfo);
        if (building->GetLevel() != 0) codes.Add(kActionCancelWork);
      } else {
        codes.Add(kActionInfo);
        codes.Add(kActionCancelWork);
      }
      codes.Add(kActionFinishNow);
      if (clanBuilding && building->GetLevel() > 0) codes.Add(kActionClanWindow);
      break;
    case Building::kStateIdle:
      // Damage replaces the whole idle list, so upgrade, boost and the kind's own code are not
      // offered. A damaged PaidLine building on the map gets info, repair and repair all; other
      // kinds get info at most.
      if (damaged) {
        if (onMap) codes.Add(kActionInfo);
        if (kind == BuildingKind::PaidLine) {
          codes.Add(kActionRepair);
          codes.Add(kActionRepairAll);
        }
        break;
      }
      if (clanBuilding) {
        if (inClan) codes.Add(kActionClanCooldown);
        codes.Add(kActionClanTimed);
        codes.Add(kActionPaidClan);
      }
      // Info and remove exclude each other, as both hang on IsRemovableType.
      if (onMap && !building->IsRemovableType()) codes.Add(kActionInfo);
      if (building->HasUpgradeLevel()) codes.Add(kActionUpgrade);
      if (building->IsRemovableType()) codes.Add(kActionRemove);
      if (building->HasOutputReady() && tutorial.IsFinished()) {
        codes.Add(kActionBoost);
        // Boosting all needs at least two boostable buildings of the type; with one, the plain
        // boost already covers it.
        if (!building->HasRunningTimer() && building->CountBoostableOfType() >= 2) codes.Add(kActionBoostAll);
      }
      if (BuildConfig::ObjectPlacementSwitch && Building::IsPlaceableKind(kind) && tutorial.IsFinished()) {
        codes.Add(kActionPlaceObjects);
      }
      // A wall adds no code of its own and shows a text label instead. The kinds tested in this
      // chain bypass KindCode, whose answer comes last in the list.
      if (kind == BuildingKind::Wall) {
        if (kind8Label) {
          kind8Label->SetVisible(true);
          kind8Label->SetText(LocalizedStringTable::Instance().GetText(kKind8Text));
        }
      } else if (kind == BuildingKind::Visitor) {
        StateFlowMachine& flow = StateFlowMachine::Instance();
        if (flow.GetCurrentState() == kFlowReadyState) {
          codes.Add(kActionFlow);
          // The day's action, on the server's switch; with none of the
          // day's free calls known to be left, the status is asked again.
          if (PlayerData::GetFlowSwitch()) {
            codes.Add(kActionFlowDay);
            if (flow.FreeRefreshesLeft == 0) ServerApi::RequestStateFlowStatus();
          }
        }
      } else if (kind == BuildingKind::SquadDrop) {
        CurrentEntryManager::Instance().ApplyBuildingBonus();
        codes.Add(kActionKind17Window);
      } else if (const int32_t code = KindCode(*building); code != kActionNone) {
        codes.Add(code);
      }
      break;
    case Building::kStateSecondaryWork:
      codes.Add(kActionFinishNow);
      break;
    default:
      break;
  }
  // Stands after the switch, so this type gets its code in every state, damaged included, provided
  // a slot is still free.
  if (building->GetTypeId() == kShowcaseType) codes.Add(kActionShowcase);
  if (KeepsMarkersOff(kind)) {
    if (upgradeMarkersOn) SetUpgradeMarkers(false);
  } else {
    SetUpgradeMarkers(true);
  }
  // BuildSlots takes no arguments, so actionCodes and buttonCount must both be final before it
  // runs. The tutorial locks follow once the slots are built.
  buttonCount = codes.count();
  BuildSlots();
  ApplyTutorialLocks();
  showMode = kShowContext;
}

void MainMenuPanel::ShowGroupButtons() {
  const bool editor = BaseLayoutWindow::GetOpen() != nullptr;
  if (editor) {
    // Everything is hidden first and panel 1 shown again afterwards; the other order would hide it
    // too. The editor height is a world position, while the normal place is local to the parent.
    HideAllPanels();
    if (panels[1]) panels[1]->SetVisible(true);
    MoveTo(screen, false, kEditorBarY);
  } else {
    MoveTo(screen, true, 0.0f);
  }
  // A group has no single selected building, so RunDefaultAction does nothing while its bar is up.
  selected = nullptr;
  contextObject = nullptr;
  if (MainHudWindow* hud = MainHudWindow::GetOpen()) hud->CloseSideMenu();
  bool anyUpgradable = false;
  MapSelectionController* selection = SceneRefs::selection.Get();
  const MapSelectionController::ObjectList* group = selection != nullptr ? selection->GetCompanions() : nullptr;
  if (group != nullptr) {
    for (const auto& member : *group) {
      const Building* building = member ? member->GetComponent<Building>() : nullptr;
      // One upgradable member is enough to offer the upgrade for the group. Empty entries and
      // objects without a Building are skipped.
      if (building != nullptr && building->CanUpgrade()) {
        anyUpgradable = true;
        break;
      }
    }
    // A copy: the display may change the list while it walks it.
    selection->ShowContextButtonsForFirst(MapSelectionController::ObjectList(*group));
  }
  // Made only after the display call above, so any codes that call left in actionCodes are cleared
  // here and the group's own list wins.
  CodeList codes(actionCodes);
  if (!editor && anyUpgradable) codes.Add(kActionUpgrade);
  codes.Add(kActionRotateGroup);
  buttonCount = codes.count();
  BuildSlots();
  showMode = kShowGroup;
}

void MainMenuPanel::ShowVisitedBaseButtons() {
  CodeList codes(actionCodes);
  const PlayerSummary* shown = FriendListService::Instance().GetShownProfile();
  codes.Add(kActionReturnHome);
  if (!BuildConfig::HideBefriendSwitch) codes.Add(kActionAddFriend);
  const Building* hall = BaseView::Instance().FindBuildingOfType(kClanHallType);
  // The invitation needs a known profile outside any clan, a player who is in one, and a clan hall
  // above level 0 in the base view. With all of that the bar holds three codes, or two when the
  // befriend switch hides its button.
  if (shown != nullptr && !shown->inClan && ClanModel::Instance().IsInClan() && hall != nullptr &&
      hall->GetLevel() > 0) {
    codes.Add(kActionInviteToClan);
  }
  buttonCount = codes.count();
  BuildSlots();
  // The event goes out on every call, with an empty user id when no profile is shown.
  const std::vector<std::pair<std::string, std::string>> pairs = {
      {std::string(kVisitKey), shown != nullptr ? shown->userId : std::string()}};
  AnalyticsBridge::TrackCustomEvent(kVisitEvent, pairs);
}

// Depends on kind and level alone, not on the building's state. A clan building at level 0 yields
// no action, and kinds not listed here fall back to info.
int32_t MainMenuPanel::DefaultActionCode(BuildingKind kind, int32_t level) {
  switch (static_cast<BuildingKind>(kind)) {
    case BuildingKind::Production:
      return kActionProduction;
    case BuildingKind::UnitUpgrade:
      return kActionUnitUpgrade;
    case BuildingKind::Clan:
      return level > 0 ? kActionClanWindow : kActionNone;
    case BuildingKind::CommanderPost:
      return kActionCommanderSlots;
    case BuildingKind::SquadDrop:
      return kActionKind17Window;
    case BuildingKind::ItemSlots:
      return kActionItemSlots;
    default:
      return kActionInfo;
  }
}

void MainMenuPanel::RunDefaultAction() {
  Building* building = selected.Get();
  if (building == nullptr) return;
  // Runs before the checks below, so it takes effect even when the tap ends up doing nothing.
  BlockActionsBriefly(0.0f);
  // A production window that is open but not yet ready swallows the tap; a closed one does not
  // stand in the way.
  if (auto* production = WindowManager::Instance().Get<UnitProductionWindow>();
      production != nullptr && production->IsOpen() && !UnitProductionWindow::IsReady) {
    return;
  }
  if (!MainHudWindow::hudInputReady) return;
  // The item window, open or about to open, keeps the bar passive.
  if (ObjectPlacementWindow::GetOpen() != nullptr) return;
  if (MainHudWindow* hud = MainHudWindow::GetOpen(); hud != nullptr && hud->keyedListOpenPending) return;
  RunAction(DefaultActionCode(building->GetKind(), building->GetLevel()));
}

}  // namespace game
