// The models' notifications the HUD follows: it subscribes when it first
// shows and leaves when it is destroyed. It gives its steps of the placement
// zoom, the war poll and the main scene on that first showing too.

#include "game/base/ClanWarPoller.h"
#include "game/base/presentation/CameraZoom.h"
#include "game/flow/RewardInboxModel.h"
#include "game/models/RankModel.h"
#include "game/models/UnitProductionModel.h"
#include "game/scene/MainSceneScreens.h"
#include "game/scene/PlayerData.h"
#include "game/ui/kit/Element2D.h"
#include "game/screens/hud/MainHudWindow.h"
#include "game/ui/windows/Screen2D.h"
#include "game/ui/windows/WindowManager.h"

namespace game {

void MainHudWindow::ListenToModels() {
  GiveSceneSteps();
  if (rankListener_ == 0) {
    rankListener_ = RankModel::AddListener([this](RankModel::Change change) {
      switch (change) {
        case RankModel::Change::Badge:
          // Drawing the badge ends the model's first update.
          if (!IsOpen()) return;
          RefreshRankPanel();
          RankModel::Instance().FirstUpdate = false;
          break;
        case RankModel::Change::RewardMark:
          if (IsOpen()) RefreshRankRewardMark();
          break;
        case RankModel::Change::Claimed:
          RefreshCurrencyCounters();
          RefreshRankRewardMark();
          break;
        case RankModel::Change::Rank:
          break;
      }
    });
  }
  // Queued units show in the production timer.
  if (productionListener_ == 0) {
    productionListener_ = UnitProductionModel::AddQueuedListener([this] { ShowProductionTimer(); });
  }
  // The inbox's entries redraw the inbox button.
  if (rewardInboxListener_ == 0) {
    rewardInboxListener_ = RewardInboxModel::AddListener([this] { RefreshRewardInboxBadge(); });
  }
  // The placement zoom hands the open HUD's screen over and back.
  CameraZoom::screenStep = [](CameraZoom::Change change) {
    MainHudWindow* hud = WindowManager::Instance().Get<MainHudWindow>();
    if (hud == nullptr || !hud->IsOpen() || !hud->screen) return;
    // The handler's own hiding keeps what each element showed, so that the
    // zoom-out gives the HUD back as it stood (its panels hidden stay so).
    if (change == CameraZoom::Change::ZoomOutBegun && !hud->IsShown()) {
      hud->HideOptionalButtons();
      hud->ShowScreenAgain();
    } else {
      hud->HideScreen();
    }
  };
  // Leaving the war takes the HUD's war button away.
  ClanWarPoller::screenSteps.leaveHud = [] {
    if (MainHudWindow* hud = WindowManager::Instance().Get<MainHudWindow>()) hud->HideClanWarElement();
  };
}

void MainHudWindow::GiveSceneSteps() {
  MainSceneScreens::openHud = [] {
    if (MainHudWindow* hud = WindowManager::Instance().GetOrCreate<MainHudWindow>()) hud->Open();
  };
  MainSceneScreens::pressHudStart = [] {
    if (MainHudWindow* hud = WindowManager::Instance().Get<MainHudWindow>()) hud->ClickStartButton();
  };
  MainSceneScreens::closeHud = [] {
    if (MainHudWindow* hud = WindowManager::Instance().Get<MainHudWindow>(); hud != nullptr && hud->IsOpen()) {
      hud->Close();
    }
  };
  MainSceneScreens::itemListsArrived = [] {
    if (MainHudWindow* hud = WindowManager::Instance().Get<MainHudWindow>()) hud->OpenItemListWhenReady();
  };
  MainSceneScreens::warPhaseSeconds = [](int32_t seconds) {
    if (MainHudWindow* hud = WindowManager::Instance().Get<MainHudWindow>()) hud->RefreshClanWarTimer(seconds);
  };
  // The rename panel: the player may go and look for a name.
  MainSceneScreens::awayStretches.hud = [] {
    const MainHudWindow* hud = WindowManager::Instance().Get<MainHudWindow>();
    const Element2D* panel = hud != nullptr ? hud->renamePanel.Get() : nullptr;
    return panel != nullptr && panel->IsVisible() ? 9.0f : 1.0f;
  };
  // A new rank tier shows in the open HUD's player panel.
  PlayerData::rankTierStep = [] {
    if (MainHudWindow* hud = WindowManager::Instance().Get<MainHudWindow>(); hud != nullptr && hud->IsOpen()) {
      hud->RefreshPlayerPanel();
    }
  };
}

void MainHudWindow::LeaveModels() {
  if (rankListener_ != 0) RankModel::RemoveListener(rankListener_);
  rankListener_ = 0;
  if (productionListener_ != 0) UnitProductionModel::RemoveQueuedListener(productionListener_);
  productionListener_ = 0;
  if (rewardInboxListener_ != 0) RewardInboxModel::RemoveListener(rewardInboxListener_);
  rewardInboxListener_ = 0;
}

}  // namespace game
