/*
 * Runs the rotating shop: its countdown, currency, paid refresh and the ways out of it. Open
 * resets the view and draws from the shared request model and the player data; Update then
 * rewrites the countdown and asks for a new board when it has run out. The result handlers record
 * a result and show or redraw what it touched. Leaving goes through Close, where returnOnClose
 * tells a back tap, which leads on to another window, from a move to a store that opens its own
 * target.
 */
#include "game/screens/shop_items/RotatingShopWindow.h"

#include <string>

#include "engine/assets/Prefabs.h"
#include "engine/math/Convert.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Time.h"
#include "game/api/ServerApi.h"
#include "game/api/ServerApiCommander.h"
#include "game/base/SoundPlayer.h"
#include "game/core/AnalyticsBridge.h"
#include "game/core/DeviceUtil.h"
#include "game/core/DurationFormatter.h"
#include "game/core/LocalizedStringTable.h"
#include "game/core/SafeFormat.h"
#include "game/models/SceneRefs.h"
#include "game/scene/MainSceneController.h"
#include "game/scene/PlayerData.h"
#include "game/screens/catalogue/HubScreen.h"
#include "game/screens/launcher/BattleModeLauncherWindow.h"
#include "game/screens/menus/TimedListWindow.h"
#include "game/screens/shared/FrameGuard.h"
#include "game/screens/upgrade/unit_detail/UnitDetailWindow.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/UiEventHandler.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/MessageBoxStyle.h"
#include "game/ui/windows/PopupManager.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

constexpr int32_t kWindowRow = 7601;

const std::string& Text(int32_t id) { return LocalizedStringTable::Instance().GetText(id); }

// Skips an element that is not bound; BuildPrefab binds no extraPanel, for one, yet Open may hide
// it without a test.
template <class T>
void SetShown(const engine::Ref<T>& element, bool shown) {
  if (element) element->SetVisible(shown);
}

void SetText(const engine::Ref<Label2D>& label, std::string_view text) {
  if (label) label->SetText(text);
}

template <class W>
void OpenByManager() {
  if (W* window = WindowManager::Instance().GetOrCreate<W>()) window->Open();
}

}  // namespace

engine::GameObject* RotatingShopWindow::BuildPrefab(engine::Transform* parent) {
  PrefabBuilder b("RotatingShop", parent);
  auto* w = b.Window<RotatingShopWindow>();
  b.Modal(w->screen.Get());
  b.Image("Panel", {0, 0}, {960, 640});
  // The two headers share one place and start hidden; Open then picks which of them shows.
  b.Image("Header", {0, 290}, {600, 48}).Bind(w->defaultHeader).Hidden();
  b.Image("TimedStoreHeader", {0, 290}, {600, 48}).Bind(w->timedStoreHeader).Hidden();
  b.Button("Back", {-440, 290}, {64, 48}).Text("<").Bind(w->backButton);
  b.Button("Back2", {440, 290}, {64, 48}).Text("X").Bind(w->backButton2);
  b.Button("PremiumStore", {380, 240}, {140, 40}).Text("+").Bind(w->premiumStoreButton);
  b.Label("ShopCurrency", {200, 240}, {160, 36}).Bind(w->shopCurrencyLabel);
  b.Label("RefreshCountdown", {-200, 240}, {300, 30}).Bind(w->refreshCountdownLabel);
  b.Label("Status", {0, 200}, {500, 30}).Bind(w->statusLabel);
  b.Button("PaidRefresh", {-380, -260}, {180, 48}).Text("Refresh").Bind(w->paidRefreshButton);
  b.Label("PaidRefreshPrice", {-380, -215}, {160, 30}).Bind(w->paidRefreshPriceLabel);
  b.Button("TimedStore", {240, -260}, {160, 48}).Text("Offers").Bind(w->timedStoreButton);
  b.Button("Catalogue", {400, -260}, {160, 48}).Text("Store").Bind(w->catalogueButton);
  b.Image("Dialog", {0, 0}, {600, 400}).Bind(w->dialogPanel).Hidden();
  b.Image("Wheel", {0, 0}, {700, 560}).Bind(w->wheelPanel).Hidden();
  b.Image("DrawResult", {0, 0}, {400, 300}).Bind(w->firstResultElement).Hidden();
  b.Image("FeaturedDone", {300, 0}, {200, 60}).Bind(w->thirdDoneElement).Hidden();
  return b.root();
}

void RotatingShopWindow::RegisterWindow() {
  // Kept for the process, so Open has to put back what the last use left behind.
  WindowManager::Instance().AddRow<RotatingShopWindow>(kWindowRow, std::string(kPrefabPath),
                                                       WindowLifetime::KeepForProcess);
  engine::Prefabs::Register(std::string(kPrefabPath), &RotatingShopWindow::BuildPrefab);
}

void RotatingShopWindow::Show() {
  Screen2DHandler::Show();
  using Handler = void (RotatingShopWindow::*)(const UiEvent&);
  const auto wire = [this](const engine::Ref<Button2D>& button, Handler handler) {
    if (button) button->AddListener(UiEventKind::Click, UiEventHandler::Bind(this, handler));
  };
  wire(backButton, &RotatingShopWindow::OnBack);
  wire(backButton2, &RotatingShopWindow::OnBack);
  wire(premiumStoreButton, &RotatingShopWindow::OnCatalogueTab6);
  wire(paidRefreshButton, &RotatingShopWindow::OnPaidRefresh);
  wire(catalogueButton, &RotatingShopWindow::OnOpenCatalogue);
  wire(timedStoreButton, &RotatingShopWindow::OnOpenTimedStore);
}

void RotatingShopWindow::Open(bool flag) {
  Screen2DHandler::Open(flag);
  // Paired with the call in Close that turns the camera on again; a way out that bypassed Close
  // would leave it off.
  SceneRefs::SetMainCameraEnabled(false);
  // A value left over would make the next plain close open another window.
  returnOnClose = false;
  SetShown(extraPanel, false);
  SetShown(dialogPanel, false);
  SetShown(wheelPanel, false);
  SetText(statusLabel, "");
  RefreshShopCurrency();
  RefreshAfterReply();
  ConfirmationRequestModel::Instance().requestPending = false;
  // Zero stands until the first Update writes the time really left.
  SetText(refreshCountdownLabel, SafeFormat::FormatArgs(Text(kRefreshCountdownText), {DurationFormatter::Format(0)}));
  // The opener has to set openedFromTimedStore before this call. It is not cleared here, so it
  // also holds for the next opening unless changed.
  SetShown(defaultHeader, !openedFromTimedStore);
  SetShown(timedStoreHeader, openedFromTimedStore);
}

void RotatingShopWindow::Update() { UpdateRefreshCountdown(); }

void RotatingShopWindow::UpdateRefreshCountdown() {
  const ConfirmationRequestModel& model = ConfirmationRequestModel::Instance();
  // Computed afresh from the stored seconds, their stamp and the real time, so a long frame does
  // not make it drift.
  int32_t shown = engine::SaturateToInt32(ConfirmationRequestModel::Remaining(
      model.drawCountdownSeconds, model.drawCountdownStamp, engine::Time::realtimeSinceStartup()));
  // Added before the zero test, so the margin bears on when the request goes out and not just on
  // the text. A model with 0 seconds gets none.
  if (model.drawCountdownSeconds != 0 && shown < kMarginBelow) shown += kMargin;
  if (shown <= 0) {
    // A model that holds no countdown (none sent, none received yet) asks
    // nothing: a reply that leaves it out would otherwise start the next
    // request at once, without end.
    if (model.drawCountdownSeconds > 0) ServerApi::RequestEntryBoardOnce(true);
    shown = 0;
  }
  SetText(refreshCountdownLabel,
          SafeFormat::FormatArgs(Text(kRefreshCountdownText), {DurationFormatter::Format(shown)}));
}

void RotatingShopWindow::Close(bool flag) {
  // Camera, base close and guard come before the first return, so they run on each way out; which
  // window opens next is decided after them.
  SceneRefs::SetMainCameraEnabled(true);
  Screen2DHandler::Close(flag);
  if (FrameGuard* guard = SceneRefs::frameGuard.Get()) guard->Engage();
  if (!returnOnClose) return;
  // Cleared before the next window opens, so that one back tap leads to one return.
  returnOnClose = false;
  if (keepClosedOnBack) {
    // Good for one back tap: it is used up here. A close by another way returns earlier and leaves
    // it set.
    keepClosedOnBack = false;
    return;
  }
  if (ConfirmationRequestModel::Instance().OpenedFromCommanderWindow) {
    OpenByManager<UnitDetailWindow>();
  } else {
    BattleModeLauncherWindow::OpenLauncher();
  }
}

void RotatingShopWindow::RefreshAfterReply() {
  // Rebuilt from nothing, so ids gone from the model disappear as well; Open comes here too, with
  // whatever the model holds then.
  shownEntryIds.clear();
  for (const auto& [id, entry] : ConfirmationRequestModel::Instance().entries) shownEntryIds.push_back(id);
  SetText(paidRefreshPriceLabel, std::to_string(ConfirmationRequestModel::Instance().resetPrice));
}

void RotatingShopWindow::RefreshShopCurrency() {
  SetText(shopCurrencyLabel, DeviceUtil::FormatCount(PlayerData::GetKind22Amount()));
}

void RotatingShopWindow::OnDrawResult(int32_t count, const ConfirmationRecord& result) {
  if (SceneRefs::soundPlayer) SceneRefs::soundPlayer->Play(kFirstResultSound);
  firstResultCount = count;
  firstResult = result;
  if (firstResultElement) firstResultElement->SetActive(true);
}

void RotatingShopWindow::OnOfferBought(const ConfirmationRecord& result) {
  secondRecordDone = true;
  // Through unsigned, as the original's arithmetic wrapped.
  PlayerData::SetKind22Amount(static_cast<int32_t>(static_cast<uint32_t>(PlayerData::GetKind22Amount()) -
                                                   static_cast<uint32_t>(result.amount)));
  AnalyticsBridge::TrackEventName("confirmation_second_action");
  // Runs after the amount is set, since the label is read back from the player data.
  RefreshShopCurrency();
  RefreshAfterReply();
}

void RotatingShopWindow::OnFeaturedBought() {
  // chosenEntryId must still name the entry that was bought when this runs; inserting an id twice
  // changes nothing.
  doneEntryIds.insert(chosenEntryId);
  if (thirdDoneElement) thirdDoneElement->SetActive(true);
}

void RotatingShopWindow::OnBack(const UiEvent&) {
  // Has to precede Close, which reads and clears it.
  returnOnClose = true;
  Close(false);
}

void RotatingShopWindow::OnPaidRefresh(const UiEvent&) {
  const int32_t price = ConfirmationRequestModel::Instance().resetPrice;
  MainSceneController* scene = SceneRefs::sceneController.Get();
  // Without a scene, or when the check of the price fails, no question is asked here.
  if (scene == nullptr || !scene->CheckPremiumAmount(price, this)) return;
  PopupManager::Instance().ShowMessageBox(MessageBoxStyle::TwoButtons, Text(kPaidRefreshTitle),
                                          SafeFormat::FormatArgs(Text(kPaidRefreshText), {price}),
                                          UiEventHandler::Bind(this, &RotatingShopWindow::OnPaidRefreshConfirmed),
                                          UiEventHandler::Bind(this, &RotatingShopWindow::OnPaidRefreshCancelled));
}

// Just sends the call; no amount, price or list of the window changes here.
void RotatingShopWindow::OnPaidRefreshConfirmed(const UiEvent&) { ServerApi::PayConfirmationPrice(); }

// Closes first, so the camera is back on before the target opens. returnOnClose is clear on this
// way, so Close opens no window of its own.
template <class W>
void RotatingShopWindow::CloseAndOpen() {
  Close();
  OpenByManager<W>();
}

void RotatingShopWindow::OnCatalogueTab6(const UiEvent&) {
  Close();
  if (HubScreen* hub = WindowManager::Instance().GetOrCreate<HubScreen>()) hub->Open(HubScreen::kStoreTab);
}

void RotatingShopWindow::OnOpenCatalogue(const UiEvent&) { CloseAndOpen<HubScreen>(); }

void RotatingShopWindow::OnOpenTimedStore(const UiEvent&) { CloseAndOpen<TimedListWindow>(); }

}  // namespace game
