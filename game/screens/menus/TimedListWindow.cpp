/*
 * Builds the timed offer window and fills it from the offer, the wallet and the confirmation
 * countdown. Show wires the info buttons and the information panel, whose action can lead on to
 * the catalogue's store tab. The Refresh methods each read their source afresh and can be called
 * separately; RefreshTimer also asks the server for new state once the countdown has run down.
 */
#include "game/screens/menus/TimedListWindow.h"

#include <string>

#include "engine/assets/Prefabs.h"
#include "engine/math/Convert.h"
#include "engine/runtime/Time.h"
#include "game/api/ServerApi.h"
#include "game/api/ServerApiCommander.h"
#include "game/base/TimedList.h"
#include "game/models/ConfirmationRequestModel.h"
#include "game/flow/TutorialManager.h"
#include "game/scene/MainSceneController.h"
#include "game/screens/catalogue/HubScreen.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/UiEventHandler.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

constexpr int32_t kWindowRow = 172;

}  // namespace

engine::GameObject* TimedListWindow::BuildPrefab(engine::Transform* parent) {
  PrefabBuilder b("TimedList", parent);
  auto* w = b.Window<TimedListWindow>();
  b.Modal(w->screen.Get());
  b.Image("Panel", {0, 0}, {820, 560});
  for (size_t i = 0; i < w->walletLabels.size(); ++i) {
    // Centres lie 200 apart: x is -300, -100, 100 and 300 for the four labels.
    b.Label("Wallet" + std::to_string(i + 1), {-300.0f + 200.0f * static_cast<float>(i), 240}, {180, 40})
        .Bind(w->walletLabels[i]);
  }
  for (size_t i = 0; i < w->infoButtons.size(); ++i) {
    b.Button("Info" + std::to_string(i + 1), {-360.0f + 160.0f * static_cast<float>(i), 200}, {140, 32})
        .Text("?")
        .Bind(w->infoButtons[i]);
  }
  w->infoPanel.AddTo(b, true);
  return b.root();
}

void TimedListWindow::Show() {
  Screen2DHandler::Show();
  using Handler = void (TimedListWindow::*)(const UiEvent&);
  // The order must match infoButtons, since button i gets handler i: index 3 opens the capped
  // points view, index 4 the counter points view. A new button needs an entry here too, or the
  // loop would read past the table.
  static constexpr std::array<Handler, 5> kViews = {
      &TimedListWindow::OnResource1Info, &TimedListWindow::OnResource2Info, &TimedListWindow::OnResource3Info,
      &TimedListWindow::OnCappedPointsInfo, &TimedListWindow::OnCounterPointsInfo};
  for (size_t i = 0; i < infoButtons.size(); ++i) {
    if (infoButtons[i]) infoButtons[i]->AddListener(UiEventKind::Click, UiEventHandler::Bind(this, kViews[i]));
  }
  infoPanel.Wire(UiEventHandler::Bind(this, &TimedListWindow::CloseInfoPanel),
                 UiEventHandler::Bind(this, &TimedListWindow::OnInfoPanelAction));
}

void TimedListWindow::OnInfoPanelAction(const UiEvent&) {
  const TutorialManager& tutorial = TutorialManager::Instance();
  // Both conditions must hold to block the tap: a finished tutorial whose step still reads 140
  // lets it through.
  if (!tutorial.IsDone() && tutorial.GetStep() == kInfoTutorialStep) return;
  infoPanel.OnResourceInfoTapped();
}

void TimedListWindow::OpenCatalogueStore() {
  Close();
  if (HubScreen* hub = WindowManager::Instance().GetOrCreate<HubScreen>()) {
    // Set ahead of Open, so the flag already stands while the hub opens its tab.
    hub->storeFlag = true;
    hub->Open(HubScreen::kStoreTab);
  }
}

void TimedListWindow::RegisterWindow() {
  WindowManager::Instance().AddRow<TimedListWindow>(kWindowRow, std::string(kPrefabPath));
  engine::Prefabs::Register(std::string(kPrefabPath), &TimedListWindow::BuildPrefab);
}

// The whole list is replaced, so pairs that left the offer vanish from the rows as well.
void TimedListWindow::RefreshRows() { rows = TimedList::Instance().offerPairs; }

void TimedListWindow::RefreshWalletLabels() {
  const WalletAmounts wallet = AmountsOf(MainSceneController::GetWallet());
  for (size_t i = 0; i < walletLabels.size(); ++i) {
    // Label i shows amount i, so the order of the labels and that of WalletAmounts have to agree.
    if (walletLabels[i]) walletLabels[i]->SetText(std::to_string(wallet[i]));
  }
}

void TimedListWindow::RefreshTimer() {
  const ConfirmationRequestModel& model = ConfirmationRequestModel::Instance();
  // None sent (kNoCountdown), or none received yet (0): nothing runs out,
  // so a reply that leaves the countdown out cannot start the next request.
  if (model.drawCountdownSeconds <= 0) {
    if (confirmationTimerLabel) confirmationTimerLabel->SetTextVisible(false);
    return;
  }
  const float left = ConfirmationRequestModel::Remaining(model.drawCountdownSeconds, model.drawCountdownStamp,
                                                         engine::Time::realtimeSinceStartup());
  // With 0.9 seconds left the state is requested and the label keeps its last text; with exactly
  // 1.0 it shows 1, so the countdown never reads 0.
  if (left < 1.0f) {
    ServerApi::RequestEntryBoardOnce(true);
    return;
  }
  if (confirmationTimerLabel) {
    // Needed because an earlier call without a countdown may have hidden the text.
    confirmationTimerLabel->SetTextVisible(true);
    confirmationTimerLabel->SetText(std::to_string(engine::SaturateToInt32(left)));
  }
}

}  // namespace game
