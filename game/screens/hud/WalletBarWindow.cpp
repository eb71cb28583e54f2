/*
 * Shows the four wallet amounts in a bar over the scene and switches the main camera off
 * meanwhile. Open turns the camera off, covers the screen and fills the labels from the wallet;
 * the close button leads to OnCloseQuiet, which undoes the first two steps and engages the frame
 * guard. The amounts are a snapshot: they change only when FillAmounts runs again.
 */
#include "game/screens/hud/WalletBarWindow.h"

#include <string>

#include "engine/assets/Prefabs.h"
#include "game/core/DeviceUtil.h"
#include "game/models/SceneRefs.h"
#include "game/scene/MainSceneController.h"
#include "game/scene/FrameGuard.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/windows/WindowBackdrop.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

constexpr int32_t kWindowRow = 243;

// Amounts are shown through the count format, so 12500 reads "12,500" and a negative amount such
// as -3 reads "0". A missing label is skipped.
void SetCount(const engine::Ref<Label2D>& label, int32_t amount) {
  if (label) label->SetText(DeviceUtil::FormatCount(amount));
}

}  // namespace

engine::GameObject* WalletBarWindow::BuildPrefab(engine::Transform* parent) {
  PrefabBuilder b("WalletBar", parent);
  auto* w = b.Window<WalletBarWindow>();
  // A band too small to count as a frame: it gets its fill by name.
  WindowBackdrop::FillUnder(*b.Image("Bar", {0, 280}, {900, 60}).get());
  b.LeadingIcon(b.Label("Resource1", {-330, 280}, {180, 40}).Bind(w->resource1Label), Icon::Resource1);
  b.LeadingIcon(b.Label("Resource2", {-130, 280}, {180, 40}).Bind(w->resource2Label), Icon::Resource2);
  b.LeadingIcon(b.Label("Resource3", {70, 280}, {180, 40}).Bind(w->resource3Label), Icon::Resource3);
  b.LeadingIcon(b.Label("Premium", {270, 280}, {180, 40}).Bind(w->premiumLabel), Icon::Premium);
  b.Button("Close", {420, 280}, {50, 50}).Text("X").Bind(w->closeButton);
  return b.root();
}

void WalletBarWindow::RegisterWindow() {
  WindowManager::Instance().AddRow<WalletBarWindow>(kWindowRow, std::string(kPrefabPath));
  engine::Prefabs::Register(std::string(kPrefabPath), &WalletBarWindow::BuildPrefab);
}

void WalletBarWindow::Show() {
  Screen2DHandler::Show();
  // The button is wired to the quiet close, the handler that also gives the camera back.
  if (closeButton) closeButton->AddListener(UiEventKind::Click, UiEventHandler::Bind(this, &WalletBarWindow::OnCloseQuiet));
}

void WalletBarWindow::Open(bool flag) {
  Screen2DHandler::Open(flag);
  SceneRefs::SetMainCameraEnabled(false);
  // Paired with CoverScreen(false) in OnCloseQuiet, as the camera switch above is paired with its
  // own; a step added here needs its counterpart there.
  CoverScreen(true);
  FillAmounts();
}

void WalletBarWindow::FillAmounts() {
  // The wallet is read only while the main scene's controller exists; otherwise the labels keep
  // whatever text they had.
  if (!SceneRefs::sceneController) return;
  const ResourceBundle& wallet = MainSceneController::GetWallet();
  SetCount(resource1Label, wallet.GetResource1());
  SetCount(resource2Label, wallet.GetResource2());
  SetCount(resource3Label, wallet.GetResource3());
  SetCount(premiumLabel, wallet.GetPremium());
}

void WalletBarWindow::OnCloseQuiet(const UiEvent&) {
  Close(false);
  SceneRefs::SetMainCameraEnabled(true);
  CoverScreen(false);
  // Engaged after the window has closed and the camera is back; with no guard registered the close
  // still completes.
  if (FrameGuard* guard = SceneRefs::frameGuard.Get()) guard->Engage();
}

void WalletBarWindow::OnClose(const UiEvent&) { Close(); }

}  // namespace game
