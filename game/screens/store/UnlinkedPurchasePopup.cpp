/*
 * Builds and drives a modal that stands between a tap on a store package and the purchase itself.
 * A caller hands the package row to Setup, and ContinuePurchase later reads it to start the
 * purchase on the main HUD or on the open hub. All three buttons end in Close(false), whatever
 * happened before. IsAccountUnlinked is static, so it can be asked before any popup exists.
 */
#include "game/screens/store/UnlinkedPurchasePopup.h"

#include "game/screens/store/HubScreen.h"

#include <string>

#include "engine/assets/Prefabs.h"
#include "engine/io/Application.h"
#include "game/platform/AccountWatcher.h"
#include "game/platform/AccountSession.h"
#include "game/screens/store/HubScreen.h"
#include "game/screens/hud/MainHudWindow.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

constexpr int32_t kWindowRow = 123;

}  // namespace

engine::GameObject* UnlinkedPurchasePopup::BuildPrefab(engine::Transform* parent) {
  PrefabBuilder b("UnlinkedPurchase", parent);
  auto* w = b.Window<UnlinkedPurchasePopup>();
  b.Modal(w->screen.Get());
  b.Image("Panel", {0, 0}, {600, 340});
  b.Button("Close", {270, 140}, {48, 48}).Text("X").Bind(w->closeButton);
  b.Button("Link", {-140, -110}, {240, 64}).Text("Link account").Bind(w->linkButton);
  b.Button("Continue", {140, -110}, {240, 64}).Text("Buy anyway").Bind(w->continueButton);
  return b.root();
}

void UnlinkedPurchasePopup::RegisterWindow() {
  // The window row and the prefab builder are tied together only by the path, so both calls must
  // keep using the same constant.
  WindowManager::Instance().AddRow<UnlinkedPurchasePopup>(kWindowRow, std::string(kPrefabPath));
  engine::Prefabs::Register(std::string(kPrefabPath), &UnlinkedPurchasePopup::BuildPrefab);
}

bool UnlinkedPurchasePopup::IsAccountUnlinked() {
  const std::optional<std::string>& linked = AccountSession::Instance().GetLinkedPlatformId();
  // The session logs in with its placeholder as the linked id, which an
  // unlinked account keeps; a server may also answer a single zero.
  return !linked || linked->empty() || *linked == AccountSession::kPlaceholder || *linked == kUnlinkedZero;
}

// A null row is accepted here; ContinuePurchase then starts nothing and just closes the popup.
void UnlinkedPurchasePopup::Setup(std::shared_ptr<const PackageRow> storeRow, bool direct) {
  storeRow_ = std::move(storeRow);
  direct_ = direct;
}

void UnlinkedPurchasePopup::Show() {
  Screen2DHandler::Show();
  continueButton->AddListener(UiEventKind::Click, UiEventHandler::Bind(this, &UnlinkedPurchasePopup::OnContinue));
  linkButton->AddListener(UiEventKind::Click, UiEventHandler::Bind(this, &UnlinkedPurchasePopup::OnLink));
  closeButton->AddListener(UiEventKind::Click, UiEventHandler::Bind(this, &UnlinkedPurchasePopup::OnClose));
}

void UnlinkedPurchasePopup::ContinuePurchase() {
  if (storeRow_) {
    // The direct route needs only an existing HUD window, while the hub must also be open. The
    // quantity for the direct route is fixed at 1.
    if (direct_) {
      if (auto* hud = WindowManager::Instance().Get<MainHudWindow>()) hud->BuyProduct(storeRow_->productId, 1);
    } else if (auto* hub = WindowManager::Instance().Get<HubScreen>(); hub != nullptr && hub->IsOpen()) {
      hub->BuyStoreProduct(*storeRow_);
    }
  }
  Close(false);
}

void UnlinkedPurchasePopup::LinkAccount() {
  // The session is told about the link first, because opening a URL can send the app to the
  // background.
  AccountSession::Instance().StartAccountLink();
  engine::Application::OpenURL(kLinkAddress);
  Close(false);
}

void UnlinkedPurchasePopup::RefreshLinkState() {
  engine::Ref<AccountWatcher> watcher = AccountWatcher::Instance();
  if (!watcher) return;
  watcher->ResetStoredId();
  watcher->CheckAccountChange(true, nullptr);
}

}  // namespace game
