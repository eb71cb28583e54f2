/*
 * Builds the defense report popup, fills it from shared state and carries out its buttons.
 * BuildPrefab makes the elements and binds them to the window's fields, Show ties the buttons to
 * operations, and Open ends in Refresh, which reads the record's counters, the timer and the
 * flagged pieces anew and decides which panels stand. Refresh also works out the restore cost that
 * OnRestoreAll later pays, so a refresh has to come before a restore. A restore locks itself until
 * the reply step calls OnRestoreAnswered. Each way out closes the window first and then deals with
 * the home popup sequence, which otherwise keeps waiting.
 */
#include "game/screens/battle_list/DefenseReportWindow.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/assets/Prefabs.h"
#include "engine/runtime/Time.h"
#include "game/api/ServerApiAccount.h"
#include "game/api/ServerApiStore.h"
#include "game/base/BaseView.h"
#include "game/base/Building.h"
#include "game/battle/control/MapSelectionController.h"
#include "game/core/AnalyticsBridge.h"
#include "game/core/DeviceUtil.h"
#include "game/core/FormatCheck.h"
#include "game/core/LocalizedStringTable.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/MapObjectData.h"
#include "game/data/ResourceBundle.h"
#include "game/data/ResourceLoader.h"
#include "game/models/FriendBattleList.h"
#include "game/models/SceneRefs.h"
#include "game/models/BaseGrid.h"
#include "game/scene/MainSceneController.h"
#include "game/models/PlayerData.h"
#include "game/screens/battle_list/PlayerRowsWindow.h"
#include "game/screens/store/HubScreen.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/ClickBinding.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/IconSheet.h"
#include "game/ui/kit/ItemCell2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/ListView2D.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/UiEventHandler.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/MessageBoxStyle.h"
#include "game/ui/windows/PopupManager.h"
#include "game/ui/windows/WindowBackdrop.h"
#include "game/ui/windows/WindowManager.h"
#include "game/api/ServerApi.h"

namespace game {
namespace {

constexpr int32_t kWindowRow = 175;
// The list's cell size, its view height and the cell's hit rectangle all follow this value. The
// icon's place in BuildCellPrefab, {45, -45}, is half of it written out by hand and has to be
// changed along with it.
constexpr engine::Vector2 kCellSize{90.0f, 90.0f};
constexpr engine::Color kRed{1.0f, 0.0f, 0.0f, 1.0f};

std::string Text(int32_t id) { return LocalizedStringTable::Instance().GetText(id); }

// An unbound element is skipped, so a refresh can run on a window whose prefab lacks some of its
// parts.
template <class T>
void SetShown(const engine::Ref<T>& element, bool shown) {
  if (element) element->SetVisible(shown);
}
template <class T>
void SetText(const engine::Ref<T>& label, std::string_view text) {
  if (label) label->SetText(text);
}
// A colour target is a label whose text takes the colour.
void SetColour(const engine::Ref<Label2D>& label, const engine::Color& c) {
  if (label) label->SetTextColor(c.r, c.g, c.b, c.a);
}

// The record's report values: the count, taken amounts 1-3, the points
// change and reward amounts 1-3, in that order.
int32_t ReportValue(size_t index) { return FriendBattleList::Instance().counters[index]; }
// k runs from 0 to 2. A k of 3 would silently read the points change at index 4.
int32_t Taken(size_t k) { return ReportValue(1 + k); }
int32_t PointsChange() { return ReportValue(4); }
// k runs from 0 to 2 here too, so Reward(2) reads index 7.
int32_t Reward(size_t k) { return ReportValue(5 + k); }

// Without a selection controller in the scene there is no sequence to move, and the call does
// nothing.
void MoveSequenceOn() {
  if (MapSelectionController* selection = SceneRefs::selection.Get()) selection->WaitInSequence();
}

}  // namespace

// ---- prefab ----

engine::GameObject* DefenseReportWindow::BuildPrefab(engine::Transform* parent) {
  // The order of the calls matters: what is made between an Into and its Out belongs to that
  // section and is shown or hidden with it, so each Into needs its own Out.
  PrefabBuilder b("DefenseReport", parent);
  auto* w = b.Window<DefenseReportWindow>();
  b.Modal(w->screen.Get());
  b.Image("Panel", {0, 0}, {820, 560});
  // The figures stand in a dark well, each beside its icon: a loss shows in
  // pure red, which reads on no lighter fill. The content ships no icon
  // pictures, so each icon starts as the kit's pictogram (an attack, the
  // three resources, the points), which a loaded picture replaces.
  WindowBackdrop::SinkUnder(*b.Element<Element2D>("Figures", {-220, 115}, {220, 270}).get());
  b.Pictogram("IconA", {-290, 220}, {40, 40}, Icon::Unit).Bind(w->iconA);
  b.Pictogram("IconA2", {-290, 160}, {36, 36}, Icon::Resource1).Bind(w->iconA2);
  b.Pictogram("IconB", {-290, 110}, {36, 36}, Icon::Resource2).Bind(w->iconB);
  b.Pictogram("IconC", {-290, 60}, {36, 36}, Icon::Resource3).Bind(w->iconC);
  b.Pictogram("IconD", {-290, 10}, {36, 36}, Icon::Rank).Bind(w->iconD);
  // Each figure starts just right of its icon (a left-aligned text starts
  // at its element's centre).
  b.Label("Count", {-255, 220}, {140, 40}).Align(0, 1).Bind(w->countLabel);
  // The rows come out at y 160, 110 and 60, the heights of IconA2, IconB and IconC. Moving an icon
  // means changing this step too.
  for (size_t i = 0; i < 3; ++i) {
    b.Label("Taken" + std::to_string(i + 1), {-255, 160.0f - 50.0f * static_cast<float>(i)}, {140, 36})
        .Align(0, 1)
        .Bind(w->takenLabels[i]);
  }
  // Gain and loss share one spot. Refresh shows exactly one of the two, by the sign of the change.
  b.Label("PointsGain", {-255, 10}, {140, 36}).Align(0, 1).Bind(w->pointsGainLabel);
  b.Label("PointsLoss", {-255, 10}, {140, 36}).Align(0, 1).Bind(w->pointsLossLabel);
  // The colour targets are the labels they colour; the points change's is
  // the label a loss shows in, red then and the normal colour otherwise.
  w->colourTargets = {w->takenLabels[0], w->takenLabels[1], w->pointsLossLabel};
  // The index in buttons carries meaning: Show binds index 0 to the restore and each later one to
  // the close, so a button added to the array closes the window unless that loop changes.
  b.Button("Restore", {200, -120}, {180, 56}).TextKey("report_restore").Bind(w->buttons[0]);
  b.Button("Close", {380, 250}, {50, 50}).Text("X").Bind(w->buttons[1]);
  b.Button("Done", {-200, -230}, {180, 56}).TextKey("report_done").Bind(w->buttons[2]);
  b.Button("Attackers", {10, -230}, {180, 56}).TextKey("report_attackers").Bind(w->attackersButton);
  b.Button("Backdrop", {0, -290}, {820, 20}).TextKey("report_close").Bind(w->buttons[3]);
  b.Image("SubPanel", {200, 0}, {300, 200}).Bind(w->subPanel);
  b.Image("RestoreSection", {200, 40}, {340, 260}).Bind(w->restoreSection);
  b.Into(w->restoreSection.Get());
  auto list = b.List("RestoreList", {-160, 110}, {320, 100},
                     {.viewSize = {320.0f, kCellSize.y}, .cellSize = kCellSize,
                      .cellPrefab = std::string(kCellPrefabPath), .direction = 0, .hitsInView = true});
  w->restoreList = list.get();
  b.Label("RestoreCost", {0, -40}, {200, 36}).Bind(w->restoreCostLabel);
  b.Button("RestoreButton", {0, -100}, {180, 56}).TextKey("report_restore").Bind(w->restoreButton);
  b.Out();
  // This panel, the restore section and the timer-out panel have the same place and size. Refresh
  // leaves one of the three visible.
  b.Image("NothingToRestore", {200, 40}, {340, 260}).Bind(w->nothingToRestore);
  b.Button("Collect", {-200, -170}, {180, 56}).TextKey("report_collect").Bind(w->collectButton);
  b.Image("RewardGroup", {-200, -90}, {300, 80}).Bind(w->rewardGroup);
  b.Into(w->rewardGroup.Get());
  for (size_t i = 0; i < 3; ++i) {
    b.Label("Reward" + std::to_string(i + 1), {-100.0f + 100.0f * static_cast<float>(i), 10}, {90, 30})
        .Bind(w->rewardLabels[i]);
  }
  b.Label("RewardText", {0, -25}, {300, 26}).Bind(w->rewardTextLabel);
  b.Out();
  b.Image("TimerOut", {200, 40}, {340, 260}).Bind(w->timerOutPanel);
  b.Into(w->timerOutPanel.Get());
  b.Button("Shop", {0, -100}, {180, 56}).TextKey("report_shop").Bind(w->timerOutShopButton);
  b.Label("Percent", {0, 90}, {320, 30}).Bind(w->timerOutPercentLabel);
  b.Label("Amounts", {0, 50}, {336, 30}).Bind(w->timerOutAmountsLabel);
  b.Image("TimerOutRestore", {0, -20}, {320, 80}).Bind(w->timerOutRestoreSection);
  b.Into(w->timerOutRestoreSection.Get());
  b.Label("RestoreCost2", {-60, 0}, {160, 30}).Bind(w->restoreCostLabel2);
  b.Button("RestoreButton2", {90, 0}, {120, 50}).TextKey("report_restore").Bind(w->timerOutRestoreButton);
  b.Out();
  b.Out();
  // Made after both Outs, this button is no child of the timer-out panel. Hiding the panel doesn't
  // hide it, which is why Refresh and ShowTimerOutPanel switch it separately.
  b.Button("TimerOutClose", {-200, -230}, {180, 56}).TextKey("report_done").Bind(w->timerOutCloseButton);
  return b.root();
}

// The cell has a single element, a label that carries both the icon as its texture and the count
// as its text. FillRestoreList fetches it as element 0 and skips a cell where that isn't a label.
engine::GameObject* DefenseReportWindow::BuildCellPrefab(engine::Transform* parent) {
  PrefabBuilder b("DefenseReportRestore", parent);
  engine::GameObject* root = b.root();
  root->transform()->SetLocalPosition({0, 0, -1});
  auto* cell = root->AddComponent<ItemCell2D>();
  cell->hitRect = {0, 0, kCellSize.x, kCellSize.y};
  cell->elements.resize(1);
  cell->elements[0] = b.Label("Icon", {45, -45}, {80, 80}).get();
  return root;
}

namespace {
// The window's part of its calls' replies: given when it registers and
// again when it shows, as a window made without its registration shows too.
void GiveReplySteps() {
  // The restore takes taps again once its ids were answered or dropped.
  ServerApi::SetScreenStep("SubmitIdList", "DefenseReportWindow", [](ServerRequest&) {
    // The window is looked up when the reply arrives instead of being captured, so a reply that
    // finds no window is simply dropped.
    if (auto* report = WindowManager::Instance().Get<DefenseReportWindow>()) report->OnRestoreAnswered();
  });
}
}  // namespace

void DefenseReportWindow::RegisterWindow() {
  GiveReplySteps();
  // The restore list names its cells by this path, so the builder has to be registered before a
  // refresh adds items to the list.
  engine::Prefabs::Register(kCellPrefabPath, &DefenseReportWindow::BuildCellPrefab);
  WindowManager::Instance().AddRow<DefenseReportWindow>(kWindowRow, std::string(kPrefabPath),
                                                        WindowLifetime::KeepForProcess);
  engine::Prefabs::Register(std::string(kPrefabPath), &DefenseReportWindow::BuildPrefab);
}

// ---- window base ----

void DefenseReportWindow::Show() {
  GiveReplySteps();
  Screen2DHandler::Show();
  BindClick(buttons[0], this, &DefenseReportWindow::OnRestoreAll);
  BindClick(restoreButton, this, &DefenseReportWindow::OnRestoreAll);
  BindClick(timerOutRestoreButton, this, &DefenseReportWindow::OnRestoreAll);
  // Starts at 1 because button 0 was bound to the restore above.
  for (size_t i = 1; i < buttons.size(); ++i) BindClick(buttons[i], this, &DefenseReportWindow::OnClose);
  BindClick(timerOutCloseButton, this, &DefenseReportWindow::OnClose);
  BindClick(collectButton, this, &DefenseReportWindow::OnCollect);
  BindClick(timerOutShopButton, this, &DefenseReportWindow::OnOpenShop);
  BindClick(attackersButton, this, &DefenseReportWindow::OnShowAttackers);
}

// The home sequence calls ShowReport right after this, so Refresh runs twice for one opening and
// has to give the same result each time.
void DefenseReportWindow::Open(bool flag) {
  Screen2DHandler::Open(flag);
  Refresh();
}

// The comparison is strict: 10 s elapsed on a 5 s timer is out, while a timer of 0 s counts as out
// only once some time has passed since its stamp. Nothing here watches the clock, so a timer that
// ends while the window stands changes the panels at the next refresh or restore.
bool DefenseReportWindow::TimerOut() const {
  const float elapsed = engine::Time::realtimeSinceStartup() - PlayerData::boostStamp;
  return elapsed > static_cast<float>(PlayerData::boostSeconds);
}

void DefenseReportWindow::Refresh() {
  // Taken first, since the list, the cost and the choice of panels below all depend on it.
  toRestore = BaseGrid::Instance().GetFlaggedKind11Records();
  ResourceLoader& loader = ResourceLoader::Instance();
  if (iconA) iconA->SetTexture(loader.LoadCategory24Icon(kIconA));
  if (iconA2) iconA2->SetTexture(loader.LoadCategory24Icon(kIconA));
  if (iconB) iconB->SetTexture(loader.LoadCategory7Icon(kIconB));
  if (iconC) iconC->SetTexture(loader.LoadCategory7Icon(kIconC));
  if (iconD) iconD->SetTexture(loader.LoadCategory24Icon(kIconD));
  SetShown(subPanel, false);
  SetText(countLabel, std::to_string(ReportValue(0)));
  const std::string zero = DeviceUtil::FormatCount(0);
  for (size_t k = 0; k < takenLabels.size(); ++k) {
    const int32_t taken = Taken(k);
    // A taken amount is stored as a positive number and shown as a loss: 150 gives the minus sign
    // and the formatted count in red, 0 gives a plain zero in the normal colour.
    SetText(takenLabels[k], taken != 0 ? std::string(kTakenPrefix) + DeviceUtil::FormatCount(taken) : zero);
    // Only the first two amounts have a colour target. Index 2 of that array is the points change,
    // so without this bound the third amount would colour the wrong label.
    if (k < 2) SetColour(colourTargets[k], taken != 0 ? kRed : normalColour);
  }
  const int32_t change = PointsChange();
  SetShown(pointsLossLabel, change < 0);
  SetShown(pointsGainLabel, change >= 0);
  // A loss brings its own minus sign, so -12 is shown as it is. A gain of 7 needs the prefix and
  // becomes "+7", and no change shows as zero in the gain label.
  if (change < 0) {
    SetText(pointsLossLabel, std::to_string(change));
  } else {
    SetText(pointsGainLabel, change == 0 ? zero : std::string(kGainPrefix) + std::to_string(change));
  }
  SetColour(colourTargets[2], change < 0 ? kRed : normalColour);
  // One reward of at least 1 shows the whole group, so 30, 0 and 5 appear as three figures with
  // the zero among them.
  const bool rewards = Reward(0) >= 1 || Reward(1) >= 1 || Reward(2) >= 1;
  SetShown(rewardGroup, rewards);
  if (rewards) {
    for (size_t k = 0; k < rewardLabels.size(); ++k) SetText(rewardLabels[k], std::to_string(Reward(k)));
    SetText(rewardTextLabel, FormatCheck::FormatIfMatching(Text(kRewardText), {PlayerData::reportPercentage}));
  }
  RefreshRestoreList();
  if (TimerOut()) {
    // Runs after the rewards were shown above, because it hides them again. It also hides the
    // timer-out restore section, so the next line, which shows that section when pieces are
    // waiting, has to follow it.
    ShowTimerOutPanel();
    SetShown(timerOutRestoreSection, !toRestore.empty());
    const int32_t percent = PlayerData::reportPercentage;
    SetText(timerOutPercentLabel, FormatCheck::FormatIfMatching(Text(kTimerOutPercentText), {percent}));
    std::vector<FormatArg> amounts;
    for (size_t k = 0; k < 3; ++k) {
      // Multiplies before dividing, because integer division drops the rest: 55 at 30 percent is
      // 1650 / 100 = 16, whereas 30 / 100 first would make every share 0.
      amounts.emplace_back(DeviceUtil::FormatCount(Taken(k) * percent / 100) + std::string(kAmountSeparator));
    }
    SetText(timerOutAmountsLabel, FormatCheck::FormatIfMatching(Text(kTimerOutAmountsText), amounts));
  } else {
    SetShown(timerOutPanel, false);
    // The timer-out close stands on the Done button's spot: one of them shows.
    SetShown(timerOutCloseButton, false);
    SetShown(buttons[2], true);
    SetShown(nothingToRestore, toRestore.empty());
    SetShown(restoreSection, !toRestore.empty());
  }
}

// Used by Refresh and after a restore. It leaves the timer-out restore section hidden, which suits
// the second case, where the pieces have just been sent; Refresh shows the section again if it is
// needed.
void DefenseReportWindow::ShowTimerOutPanel() {
  SetShown(nothingToRestore, false);
  SetShown(restoreSection, false);
  SetShown(timerOutPanel, true);
  SetShown(timerOutCloseButton, true);
  SetShown(buttons[2], false);
  SetShown(timerOutRestoreSection, false);
  SetShown(rewardGroup, false);
}

void DefenseReportWindow::RefreshRestoreList() {
  // With nothing to restore, the cells and the cost keep their last values. Refresh hides both
  // sections that show them.
  if (toRestore.empty()) return;
  restoreCost = 0;
  std::vector<std::pair<int32_t, int32_t>> counts;  // types in the order they first appear
  GameDataRegistry& data = GameDataRegistry::Instance();
  for (const std::shared_ptr<MapObjectData>& record : toRestore) {
    if (!record) continue;
    // A linear search keeps the order of first appearance: types 40, 40, 41, 40 give (40, 3) and
    // (41, 1). FillRestoreList makes its cells in that order.
    auto at = std::find_if(counts.begin(), counts.end(), [&](const auto& c) { return c.first == record->typeId; });
    if (at == counts.end()) {
      counts.emplace_back(record->typeId, 1);
    } else {
      ++at->second;
    }
    // A piece with no row for its type and level still counts in its cell but adds nothing to the
    // cost.
    if (std::shared_ptr<const BuildingLevelRow> row = data.GetBuildingLevelRow(record->typeId, record->level)) {
      restoreCost += row->cost.GetResource1();
    }
  }
  FillRestoreList(counts);
  SetText(restoreCostLabel, DeviceUtil::FormatCount(restoreCost));
  SetText(restoreCostLabel2, DeviceUtil::FormatCount(restoreCost));
  // A refresh with enough resource 1 takes the restore again.
  const bool affordable = MainSceneController::GetWallet().HasResource1(restoreCost) && !restoreInFlight;
  for (Button2D* button : {restoreButton.Get(), timerOutRestoreButton.Get()}) {
    if (button == nullptr) continue;
    if (affordable) {
      button->Enable();
    } else {
      button->Disable();
    }
  }
}

void DefenseReportWindow::FillRestoreList(const std::vector<std::pair<int32_t, int32_t>>& counts) {
  if (counts.empty() || !restoreList) return;
  // The old cells go first, otherwise every refresh would add each type once more.
  restoreList->Clear();
  const std::vector<Element2D*> cells = restoreList->AddItems(static_cast<int32_t>(counts.size()));
  GameDataRegistry& data = GameDataRegistry::Instance();
  for (size_t i = 0; i < cells.size(); ++i) {
    auto* cell = dynamic_cast<ItemCell2D*>(cells[i]);
    if (cell == nullptr) continue;
    cell->ShowAvailable();
    auto* label = cell->GetElementAs<Label2D>(0);
    if (label == nullptr) continue;
    label->SetVisible(true);
    // A type without a row shows its count with no new icon.
    if (auto type = data.GetBuildingTypeRow(counts[i].first)) {
      label->SetTexture(ResourceLoader::Instance().LoadCategory2Icon(type->modelName));
    }
    label->SetText(std::to_string(counts[i].second));
  }
}

// ---- operations ----

void DefenseReportWindow::OnRestoreAll(const UiEvent&) {
  // Disabling the two restore buttons isn't enough: buttons[0] runs this operation too and stays
  // enabled, so the flag is what stops a second payment.
  if (restoreInFlight) return;
  // Checked before anything is changed, so a refusal leaves the wallet, the pieces and the buttons
  // as they were.
  if (!MainSceneController::GetWallet().HasResource1(restoreCost)) {
    PopupManager::Instance().ShowMessageBox(MessageBoxStyle::Notice, std::string(), Text(kTooLittleText));
    return;
  }
  // The wallet changes at once, without waiting for the server. The reply step only unlocks the
  // buttons and doesn't touch the cost again.
  MainSceneController::ApplyWalletChange(ResourceBundle(restoreCost, 0, 0, 0));
  std::vector<int32_t> ids;
  for (const std::shared_ptr<MapObjectData>& record : toRestore) {
    if (!record) continue;
    ids.push_back(record->id);
    // A piece that has a building passes through state 0 with its mark still set and enters the
    // idle state with the mark cleared. One without a building just loses the mark. The records
    // are shared with the base grid, so a cleared piece is missing from the next refresh.
    if (Building* building = BaseView::Instance().FindBuildingById(record->id)) {
      building->SetState(0);
      record->pending = false;
      building->SetState(Building::kStateIdle);
    } else {
      record->pending = false;
    }
  }
  // With no ids nothing is sent, so the flag must stay unset: no answer would come to clear it.
  if (!ids.empty()) {
    // The button takes no second restore until the server answered this one.
    restoreInFlight = true;
    for (Button2D* button : {restoreButton.Get(), timerOutRestoreButton.Get()}) {
      if (button != nullptr) button->Disable();
    }
    ServerApi::SubmitIdList(ids);
  }
  if (TimerOut()) {
    ShowTimerOutPanel();
  } else {
    SetShown(nothingToRestore, true);
    SetShown(restoreSection, false);
    SetShown(subPanel, false);
  }
}

// Enables both buttons without looking at the price. A tap with too little resource 1 still meets
// the wallet check in OnRestoreAll.
void DefenseReportWindow::OnRestoreAnswered() {
  restoreInFlight = false;
  for (Button2D* button : {restoreButton.Get(), timerOutRestoreButton.Get()}) {
    if (button != nullptr) button->Enable();
  }
}

void DefenseReportWindow::OnClose(const UiEvent&) {
  Screen2DHandler::Close();
  MoveSequenceOn();
}

void DefenseReportWindow::OnCollect(const UiEvent&) {
  Screen2DHandler::Close();
  MoveSequenceOn();
  // The window has closed and the sequence has moved on by now, so collecting without rewards acts
  // as a plain close and sends nothing.
  if (Reward(0) <= 0 && Reward(1) <= 0 && Reward(2) <= 0) return;
  ResourceBundle bundle(Reward(0), Reward(1), Reward(2), 0);
  bundle.SetOwnerId(std::string(kBundleOwner));
  // The rewards are added locally before the server is told. Reward reads the shared record at
  // each use, so the counters have to keep their values until the events below are tracked.
  ResourceOps::AddBundle(bundle);
  ServerApi::CollectFriendBattleRewards();
  for (size_t k = 0; k < 3; ++k) {
    // Zero rewards are left out: 30, 0 and 5 track two events, the first and the third.
    if (Reward(k) > 0) {
      AnalyticsBridge::TrackEvent(kCollectEvents[k], kCollectEvents[k], kBundleOwner, Reward(k), std::string_view());
    }
  }
}

void DefenseReportWindow::OnShowAttackers(const UiEvent&) {
  Screen2DHandler::Close();
  // The home sequence waits while the battle list stands; its close moves it on.
  if (MapSelectionController* selection = SceneRefs::selection.Get()) selection->ResetSequence();
  if (auto* rows = WindowManager::Instance().GetOrCreate<PlayerRowsWindow>()) {
    // The marks belong to this one opening and are set after Open. A later opening of the list
    // starts without the from-popup mark.
    rows->Open();
    rows->MarkResumeOnClose();
    // Left by its header button, the list hands the screen back to the popup's mode.
    rows->MarkOpenedFromPopup();
  }
}

void DefenseReportWindow::OnOpenShop(const UiEvent&) {
  Screen2DHandler::Close();
  MoveSequenceOn();
  if (HubScreen* hub = WindowManager::Instance().GetOrCreate<HubScreen>()) {
    // The hub shows no timer panel on an ordinary opening, so the panel is asked for once the
    // store tab is open.
    hub->Open(HubScreen::kStoreTab);
    hub->ShowTimerPanel();
  }
}

namespace {

// The logic reaches this window only through the steps it gives as the
// program loads; each finds the window as the window manager holds it.
[[maybe_unused]] const bool stepsGiven = [] {
  MapSelectionController::openDefenseReportStep = [] {
    // The window is found or made when the step runs, not when it is stored, since no window
    // exists that early.
    if (auto* report = WindowManager::Instance().GetOrCreate<DefenseReportWindow>()) {
      report->Open();
      report->ShowReport();
    }
  };
  return true;
}();

}  // namespace

}  // namespace game
