/*
 * Builds and drives a lobby window from which the player starts a battle or buys a missing entry.
 * Open sends the requests and sets waitingForStatus; Update then polls the two received flags in
 * BattleState, and OnStatusLoaded fills the labels once both are set. From then on Update redraws
 * the entries at intervals through RefreshAttempts, which ends in RefreshEntry. A start runs
 * through a payment request and StartAfterPayment, a purchase through a message box and
 * OnBuyAttemptConfirmed, and both routes end in EnterLadderBattle and TrackStart.
 */
#include "game/screens/training/LadderWindow.h"

#include <string>

#include "engine/assets/Prefabs.h"
#include "engine/object/GameObject.h"
#include "game/api/ServerApiBattle.h"
#include "game/api/ServerApiLobby.h"
#include "game/battle/control/BattleState.h"
#include "game/core/AnalyticsBridge.h"
#include "game/core/DurationFormatter.h"
#include "game/core/LocalizedStringTable.h"
#include "game/core/SafeFormat.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/ResourceBundle.h"
#include "game/flow/GameFlowController.h"
#include "game/models/SceneRefs.h"
#include "game/scene/MainSceneController.h"
#include "game/screens/battlehub/BattleHubWindow.h"
#include "game/screens/shared/FrameGuard.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/ListView2D.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/UiEvent.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/MessageBoxStyle.h"
#include "game/ui/windows/PopupManager.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

constexpr int32_t kWindowRow = 197;

// The analytics of a start: two value events and one event, with what the
// start cost.
void TrackStart(int32_t value) {
  // Both routes into the battle end here under the same event names, so the value is an amount of
  // resource 2 after a start and of premium currency after a purchase.
  AnalyticsBridge::TrackValueEvent("battle_mode_enter", "lobby", "battle_mode", value, "");
  AnalyticsBridge::TrackValueEvent("battle_mode_spend", "lobby", "battle_mode", value, "");
  AnalyticsBridge::TrackEvent("battle_mode_start", "lobby", "battle_mode", value, "");
}

std::string Text(int32_t textId) { return LocalizedStringTable::Instance().GetText(textId); }

// An unset reference is skipped, so the refresh methods also run on a prefab that lacks some of
// the elements.
template <class T>
void SetShown(const engine::Ref<T>& element, bool shown) {
  if (element) element->SetVisible(shown);
}

template <class T>
void SetLabel(const engine::Ref<T>& label, const std::string& text) {
  if (label) label->SetText(text);
}

}  // namespace

// Each Bind stores the built element in a field of the window, and the other methods reach the
// elements through those fields.
engine::GameObject* LadderWindow::BuildPrefab(engine::Transform* parent) {
  PrefabBuilder b("Ladder", parent);
  auto* w = b.Window<LadderWindow>();
  b.Image("Panel", {0, 0}, {900, 560});
  b.Button("Close", {420, 250}, {60, 60}).Text("X").Bind(w->closeButton);
  // The status: best and start stage, the base health to keep.
  b.Image("Status", {-250, 150}, {360, 120}).Bind(w->statusGroup);
  b.Label("Score", {-250, 180}, {340, 30}).Bind(w->scoreLabel);
  b.Label("Points", {-250, 140}, {340, 30}).Bind(w->pointsLabel);
  b.Label("Percent", {-250, 100}, {340, 30}).Bind(w->percentLabel);
  b.Label("PercentAgain", {-250, -200}, {340, 30}).Bind(w->secondPercentLabel);
  b.Element<ListView2D>("Battles", {250, 0}, {360, 400}).Bind(w->battleList);
  // The entries and the time to the next one.
  b.Label("Attempts", {-250, 40}, {200, 40}).Font(13).Bind(w->attemptsLabel);
  b.Image("Refill", {-250, -10}, {300, 40}).Bind(w->refillGroup);
  b.Label("RefillTime", {-250, -10}, {280, 30}).Bind(w->refillTimeLabel);
  // The way in: the start while an entry is left, else the purchase.
  b.Image("StartGroup", {-250, -100}, {300, 90}).Bind(w->startGroup);
  b.Button("Start", {-250, -100}, {220, 64}).Text("Start").Bind(w->startButton);
  b.Label("EntryCost", {-250, -150}, {200, 30}).Bind(w->entryCostLabel);
  // This group has the position and size of StartGroup; RefreshEntry shows one of the two and
  // hides the other.
  b.Image("BuyGroup", {-250, -100}, {300, 90}).Bind(w->buyGroup);
  b.Button("Buy", {-250, -100}, {220, 64}).Text("Buy").Bind(w->buyButton);
  b.Label("RefillPrice", {-250, -150}, {200, 30}).Bind(w->refillPriceLabel);
  return b.root();
}

void LadderWindow::RegisterWindow() {
  // The row and the registered builder must use the same path, as it is what ties the window to
  // its prefab. Since the window is kept between openings, entryCost, frameCounter and the drawn
  // texts carry over from one opening to the next.
  WindowManager::Instance().AddRow<LadderWindow>(kWindowRow, std::string(kPrefabPath),
                                                 WindowLifetime::KeepForProcess);
  engine::Prefabs::Register(std::string(kPrefabPath), &LadderWindow::BuildPrefab);
}

void LadderWindow::Show() {
  Screen2DHandler::Show();
  const auto wire = [this](engine::Ref<Button2D>& button, void (LadderWindow::*handler)(const UiEvent&)) {
    if (button) button->AddListener(UiEventKind::Click, UiEventHandler::Bind(this, handler));
  };
  wire(startButton, &LadderWindow::OnStartClicked);
  wire(buyButton, &LadderWindow::OnBuyAttemptClicked);
  wire(closeButton, &LadderWindow::OnCloseClicked);
}

void LadderWindow::Open() {
  Screen2DHandler::Open();
  SceneRefs::SetMainCameraEnabled(false);
  BattleState& state = BattleState::Instance();
  // The table is asked for only while it is empty, and Update does not wait for it.
  if (state.FactorTable.empty()) ServerApi::RequestPlacementValues();
  // The limit counts damage while the label tells the health to keep, hence the subtraction: a
  // limit of 30 shows as 70.
  const std::string percent =
      SafeFormat::Format(Text(kPercentTextId), 100 - BattleState::GetCheckpointDamageLimit());
  SetLabel(percentLabel, percent);
  SetLabel(secondPercentLabel, percent);
  PopupManager& popups = PopupManager::Instance();
  BattleState::RequestFeatureState();
  popups.ShowWaitIndicator();
  // While this is set, Update does nothing but poll for the replies, and clicks on start and buy
  // are ignored.
  waitingForStatus = true;
  ShowStatus(false);
  BattleState::RequestEntryPrice();
  popups.ShowWaitIndicator();
}

void LadderWindow::Update() {
  const BattleState& state = BattleState::Instance();
  if (waitingForStatus) {
    // The replies may come in either order; one alone keeps the window waiting.
    if (state.featureStateReceived && state.entryPriceReceived) {
      waitingForStatus = false;
      OnStatusLoaded();
      PopupManager::Instance().HideWaitIndicator();
    }
    return;
  }
  if (!state.featureStateReceived) return;
  // The old counter value is compared before it is raised. Starting from 0, eleven calls see 0 to
  // 10, and the twelfth sees 11, resets the counter and redraws, so there is one redraw in twelve
  // frames.
  if (frameCounter++ >= kRedrawFrames) {
    frameCounter = 0;
    RefreshAttempts();
  }
}

void LadderWindow::ShowStatus(bool shown) {
  SetShown(scoreLabel, shown);
  SetShown(pointsLabel, shown);
  SetShown(statusGroup, shown);
}

void LadderWindow::OnStatusLoaded() {
  ShowStatus(true);
  // Draws the entries at once instead of leaving them to the frame counter in Update.
  RefreshAttempts();
  const BattleState& state = BattleState::Instance();
  SetLabel(scoreLabel, SafeFormat::Format(Text(kScoreTextId), state.GetBestStage()));
  SetLabel(pointsLabel, SafeFormat::Format(Text(kPointsTextId), state.GetCheckpointStage()));
  if (battleList && GameDataRegistry::Instance().GetBattleTable()) battleList->Clear();
}

void LadderWindow::RefreshAttempts() {
  BattleState& state = BattleState::Instance();
  SetLabel(attemptsLabel, std::to_string(state.GetEntries()));
  // UpdateEntries credits earned entries as well as returning the time, so it has to run before
  // AreEntriesFull and RefreshEntry. If the count was 0 and one is credited here, RefreshEntry
  // already shows the start group in this same pass.
  SetLabel(refillTimeLabel, DurationFormatter::Format(state.UpdateEntries()));
  SetShown(refillGroup, !state.AreEntriesFull());
  RefreshEntry();
}

void LadderWindow::RefreshEntry() {
  // Without a start button neither group is switched and entryCost keeps its last value.
  if (!startButton) return;
  const BattleState& state = BattleState::Instance();
  if (state.GetEntries() < 1) {
    SetShown(startGroup, false);
    SetShown(buyGroup, true);
    const int32_t price = state.GetEntryPrice();
    SetLabel(refillPriceLabel, std::to_string(price));
    if (buyButton) {
      // Touch state and look are both set on every pass, so a button disabled earlier comes back
      // at the next refresh after the wallet covers the price.
      const bool affordable = MainSceneController::GetWallet().HasPremium(price);
      if (affordable) {
        buyButton->Enable();
      } else {
        buyButton->Disable();
      }
      buyButton->SetDisabledLook(!affordable);
    }
    return;
  }
  SetShown(startGroup, true);
  SetShown(buyGroup, false);
  // The drawn price is kept, and OnStartClicked and StartAfterPayment work with this field instead
  // of asking BattleState again. What they ask for is therefore the amount last put on the label.
  entryCost = state.GetEntryPrice();
  SetLabel(entryCostLabel, std::to_string(entryCost));
}

// While the lobby values are asked for, the groups show what an earlier
// opening drew: no start or purchase on entries or a price that may be stale.
void LadderWindow::OnStartClicked(const UiEvent&) {
  if (waitingForStatus) return;
  const ResourceBundle cost(0, entryCost, 0, 0);
  MainSceneController* controller = SceneRefs::sceneController.Get();
  if (controller == nullptr) return;
  // The same continuation is passed as a callback and called directly when the request returns
  // true, so everything after the payment belongs in StartAfterPayment and not below this line.
  if (controller->RequestPayment(&cost, this, [this] { StartAfterPayment(); }, -1)) StartAfterPayment();
}

void LadderWindow::StartAfterPayment() {
  // The wallet is checked again at the moment of the start, since this may run from the callback
  // rather than straight from the click. A balance equal to the cost is enough: 50 passes for a
  // cost of 50.
  if (MainSceneController::GetWallet().GetResource2() < entryCost) {
    PopupManager::Instance().ShowMessageBox(MessageBoxStyle::Notice, std::string(), Text(kNotEnoughTextId));
    return;
  }
  MainSceneController::ApplyWalletChange(ResourceBundle(0, entryCost, 0, 0));
  EnterLadderBattle();
  // Reached only when the battle was entered; a start refused for lack of the resource sends no
  // event.
  TrackStart(entryCost);
}

void LadderWindow::OnBuyAttemptClicked(const UiEvent&) {
  if (waitingForStatus) return;
  const int32_t price = BattleState::Instance().GetEntryPrice();
  // Nothing is spent here. The price is only displayed, and OnBuyAttemptConfirmed reads it again
  // once the player accepts; the second handler is left empty.
  PopupManager::Instance().ShowMessageBoxWithOption(price, Text(kBuyTitleId),
                                                    SafeFormat::Format(Text(kBuyTextId), price),
                                                    UiEventHandler::Bind(this, &LadderWindow::OnBuyAttemptConfirmed),
                                                    UiEventHandler());
}

void LadderWindow::OnBuyAttemptConfirmed(const UiEvent&) {
  // Read once into a local, so the amount spent and the amount tracked stay the same although a
  // new price is requested in between. With a price of 0 the purchase steps are skipped, but the
  // battle is still entered and tracked.
  const int32_t price = BattleState::Instance().GetEntryPrice();
  if (price > 0) {
    ResourceOps::SpendPremium(price);
    ServerApi::ReportExtraBattlePurchase();
    BattleState::RequestEntryPrice();
  }
  EnterLadderBattle();
  TrackStart(price);
}

void LadderWindow::EnterLadderBattle() {
  // Shared end of both routes. The mode is entered in BattleState before the flow controller
  // starts it, and the hub window is closed too if it exists and is open.
  Close(true);
  BattleState::Instance().EnterMode();
  GameFlowController::Instance().StartMode7();
  BattleHubWindow* hub = WindowManager::Instance().Get<BattleHubWindow>();
  if (hub != nullptr && hub->IsOpen()) hub->Close(true);
}

void LadderWindow::OnCloseClicked(const UiEvent&) {
  Close(true);
  // Undoes the camera switch made in Open; EnterLadderBattle does not do this itself.
  SceneRefs::SetMainCameraEnabled(true);
  if (FrameGuard* guard = SceneRefs::frameGuard.Get()) guard->Engage();
}

}  // namespace game
