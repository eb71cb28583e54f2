/*
 * Builds and registers the item window, finds it when open and fills its wallet panel.
 * RegisterWindow also hooks the scene switcher, so a scene set during placement leads through
 * GetOpen to Refresh. Refresh counts its calls and shows the empty notice. RefreshWalletLabels
 * runs apart from that, taking its numbers from the scene's wallet and the player data.
 */
#include "game/screens/shop_items/ObjectPlacementWindow.h"

#include <string>

#include "engine/assets/Prefabs.h"
#include "engine/object/GameObject.h"
#include "game/core/DeviceUtil.h"
#include "game/data/ResourceBundle.h"
#include "game/models/SceneRefs.h"
#include "game/scene/MainSceneController.h"
#include "game/scene/PlayerData.h"
#include "game/ui/windows/TimescaleIndependentAnimation.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/models/KeyedListRegistry.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/windows/SceneSwitcher.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

// The pulse over an amount that grew.
constexpr float kGainSeconds = 0.4f;

constexpr int32_t kWindowRow = 186;

}  // namespace

engine::GameObject* ObjectPlacementWindow::BuildPrefab(engine::Transform* parent) {
  PrefabBuilder b("ObjectPlacement", parent);
  auto* w = b.Window<ObjectPlacementWindow>();
  b.Modal(w->screen.Get());
  b.Image("Panel", {0, 0}, {900, 560});
  b.Button("Close", {420, 250}, {48, 48}).Text("X").Bind(w->closeButton);
  b.Label("Empty", {0, 0}, {600, 40}).Bind(w->emptyNotice);
  // The wallet panel along the top.
  for (size_t i = 0; i < kAmounts; ++i) {
    // Six columns 150 apart, centred on zero: i = 0 gives -375 and i = 5 gives 375, and a width of
    // 140 leaves a gap of 10.
    const float x = -375.0f + 150.0f * static_cast<float>(i);
    const std::string n = std::to_string(i + 1);
    b.Label("Amount" + n, {x, 290}, {140, 30}).Bind(w->walletLabels[i]);
    // Lies exactly over its label and shares its index, which follows the WalletAmount order.
    auto gain = b.Image("AmountGain" + n, {x, 290}, {140, 30}).Bind(w->gainEffects[i]);
    TimescaleIndependentAnimation::AttachOneShot(gain->gameObject(), "gain", kGainSeconds);
  }
  return b.root();
}

void ObjectPlacementWindow::RegisterWindow() {
  WindowManager::Instance().AddRow<ObjectPlacementWindow>(kWindowRow, std::string(kPrefabPath),
                                                          WindowLifetime::KeepForProcess);
  engine::Prefabs::Register(std::string(kPrefabPath), &ObjectPlacementWindow::BuildPrefab);
  // The window open while an item is placed keeps its list up to date with
  // the scene now shown.
  SceneSwitcher::Instance().SetSceneSetListener([] {
    // The listener outlives any one opening, so it looks the window up each time instead of
    // holding a pointer.
    if (!KeyedListRegistry::Instance().PlacementMode) return;
    if (ObjectPlacementWindow* window = GetOpen()) window->Refresh();
  });
}

ObjectPlacementWindow* ObjectPlacementWindow::GetOpen() {
  ObjectPlacementWindow* window = WindowManager::Instance().Get<ObjectPlacementWindow>();
  // A kept window still exists after it closes, so finding it is not enough.
  return window != nullptr && window->IsOpen() ? window : nullptr;
}

void ObjectPlacementWindow::Show() {
  Screen2DHandler::Show();
  if (Button2D* close = closeButton.Get()) {
    close->AddListener(UiEventKind::Click, UiEventHandler::Bind(this, &ObjectPlacementWindow::OnClose));
  }
}

void ObjectPlacementWindow::RefreshWalletLabels() {
  // Without a scene controller the labels keep their last text.
  if (SceneRefs::sceneController.Get() == nullptr) return;
  // Has to precede the read of GetCounterPoints below, or the label could show an unclamped
  // figure.
  MainSceneController::ClampCounterPoints();
  const ResourceBundle& wallet = MainSceneController::GetWallet();
  // The order is that of WalletAmount: index 3 is kCappedPoints and index 5 is kPremium, so a
  // change to one needs the other.
  const std::array<int32_t, kAmounts> amounts = {wallet.GetResource1(),         wallet.GetResource2(),
                                                 wallet.GetResource3(),         PlayerData::GetCappedPoints(),
                                                 PlayerData::GetCounterPoints(), wallet.GetPremium()};
  for (size_t i = 0; i < kAmounts; ++i) {
    if (Label2D* label = walletLabels[i].Get()) label->SetText(DeviceUtil::FormatCount(amounts[i]));
  }
}

void ObjectPlacementWindow::Refresh() {
  ++refreshes;
  if (Label2D* notice = emptyNotice.Get()) notice->SetVisible(true);
}

}  // namespace game
