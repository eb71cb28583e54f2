// The models' notifications the HUD follows: it subscribes when it first
// shows and leaves when it is destroyed. It gives its steps of the placement
// zoom, the war poll and the main scene on that first showing too.

#include "game/api/ServerApi.h"
#include "game/base/BaseView.h"
#include "game/models/ClanModel.h"
#include "game/models/ClanWarPoller.h"
#include "game/models/ClanWarState.h"
#include "game/base/PlayerProfile.h"
#include "game/base/SpawnManager.h"
#include "game/base/presentation/CameraZoom.h"
#include "game/flow/RewardInboxModel.h"
#include "game/data/GameConstants.h"
#include "game/data/GameDataRegistry.h"
#include "game/models/RankModel.h"
#include "game/models/UnitProductionModel.h"
#include "game/net/messages/rewards/CodeRedeemRequest.h"
#include "game/net/messages/player/BoardValueRequest.h"
#include "game/net/messages/player/NicknameChangeRequest.h"
#include "game/scene/MainSceneScreens.h"
#include "game/models/PlayerData.h"
#include "game/ui/kit/Element2D.h"
#include "game/screens/hud/MainHudWindow.h"
#include "game/ui/windows/Screen2D.h"
#include "game/ui/windows/WindowManager.h"
#include "game/models/TimedList.h"
#include "game/models/KeyedListRegistry.h"
#include "game/net/messages/store/StoreTimersRequest.h"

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
  // Work added to the list takes a builder: the free count redraws.
  if (workListListener_ == 0) {
    workListListener_ = PlayerProfile::AddWorkListListener([this] {
      if (WindowManager::Instance().Get<MainHudWindow>() == this) RefreshCountText(true);
    });
  }
  if (clanWarListener_ == 0) {
    clanWarListener_ = ClanWarState::AddListener([this](ClanWarState::Change change) {
      if (WindowManager::Instance().Get<MainHudWindow>() != this) return;
      const ClanWarState& war = ClanWarState::Instance();
      if (change == ClanWarState::Change::Timing) {
        // The phase time also wires the war button; a war that has ended
        // takes its clock and mark away.
        ApplyClanWarState(war.phaseSeconds);
        RefreshClanWarPhase();
        if (war.HasTimingEnded()) HideClanWarTimer();
      } else if (change == ClanWarState::Change::Feature) {
        SetClanWarElementVisible(war.featureOn);
        if (war.featureOn && ClanModel::Instance().GetClanId() <= 0) BindShortcutButton();
      }
    });
  }
  if (baseListener_ == 0) {
    baseListener_ = BaseView::AddHudListener([this](BaseView::HudChange change, int32_t level) {
      if (GetOpen() != this) return;
      switch (change) {
        case BaseView::HudChange::ProductionBuilt:
          ShowProductionHint();
          break;
        case BaseView::HudChange::StorageLimits:
          RefreshResourceBars();
          break;
        case BaseView::HudChange::SecondTrackLevel:
          ShowLevel4Notice();
          break;
        case BaseView::HudChange::LevelAfterSecondTrack:
          HideOptionalButtons();
          ShowLevel5Notice();
          break;
        case BaseView::HudChange::MainLevel: {
          const GameConstants* constants = GameDataRegistry::Instance().GetGameConstants();
          if (constants != nullptr && level == constants->ClanFeatureMainLevel) ShowClanWarUnlockNotice();
          RefreshCatalogueBadge(true);
          break;
        }
      }
    });
  }
  // A unit's close-up takes the open HUD away until it ends.
  if (closeUpListener_ == 0) {
    closeUpListener_ = SpawnManager::AddCloseUpListener([this](bool active) {
      if (GetOpen() != this) return;
      if (active) {
        HideScreen();
      } else {
        ShowScreenAgain();
      }
    });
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
  GiveTimedCallSteps();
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
  // The name entry's answer: asked again after a taken name, closed once
  // the new name is the session's.
  ServerApi::SetScreenStep("ChangeNickname", "MainHudWindow", [](ServerRequest& message) {
    MainHudWindow* hud = MainHudWindow::GetOpen();
    if (hud == nullptr) return;
    if (static_cast<NicknameChangeRequest&>(message).status == -1) {
      hud->RestartNameEntry();
      return;
    }
    hud->CloseNameEntry();
    hud->RefreshPlayerPanel();
  });
  // The rank's timer; the statistics button's reply opens the window.
  ServerApi::SetScreenStep("RequestBoardValue", "MainHudWindow", [](ServerRequest& message) {
    const auto& reply = static_cast<BoardValueRequest&>(message);
    if (MainHudWindow* hud = WindowManager::Instance().Get<MainHudWindow>()) {
      hud->RefreshRankTimer(reply.boardValue, reply.flag != 0);
    }
  });
  ServerApi::SetScreenStep("RequestBattleStats", "MainHudWindow", [](ServerRequest&) {
    if (MainHudWindow* hud = MainHudWindow::GetOpen()) hud->OpenBattleStatsWindow();
  });
  // A disbanded clan takes its war's clock away.
  ServerApi::SetScreenStep("DisbandClan", "MainHudWindow", [](ServerRequest&) {
    if (MainHudWindow* hud = MainHudWindow::GetOpen()) hud->RefreshClanWarTimer(-1);
  });
  // The store's badges: the packs (indexes 3 to 7, keys 550 to 15000) or
  // any bonus running, or a timed list entry active.
  ServerApi::SetScreenStep("RequestStoreBonuses", "MainHudWindow", [](ServerRequest& message) {
    MainHudWindow* hud = WindowManager::Instance().Get<MainHudWindow>();
    if (hud == nullptr) return;
    const auto& timers = static_cast<StoreTimersRequest&>(message);
    const bool listActive = TimedList::Instance().GetFirstActiveValue() > 0;
    bool packBoosted = false;
    bool anyBoosted = false;
    const std::array<float, 9> percents = timers.SalePercents();
    for (size_t i = 0; i < percents.size(); ++i) {
      if (percents[i] <= 0.0f) continue;
      anyBoosted = true;
      if (i >= 3 && i <= 7) packBoosted = true;
    }
    hud->SetStoreBadge(packBoosted || listActive);
    hud->SetStoreOfferBadge(anyBoosted || listActive);
  });
  // A claimed buff entry marks the item lists new; the server's notice shows.
  ServerApi::SetScreenStep("ClaimBuffEntry", "MainHudWindow", [](ServerRequest&) {
    if (WindowManager::Instance().Get<MainHudWindow>() != nullptr) KeyedListRegistry::Instance().SetHudMarker(true);
  });
  ServerApi::SetScreenStep("RequestAnnouncement", "MainHudWindow", [](ServerRequest&) {
    if (MainHudWindow* hud = WindowManager::Instance().Get<MainHudWindow>()) hud->ShowServerNotice();
  });
  // The replies that change what the HUD's buttons count.
  ServerApi::SetScreenStep("RequestStorageAmounts", "MainHudWindow", [](ServerRequest&) {
    if (MainHudWindow* hud = WindowManager::Instance().Get<MainHudWindow>()) hud->RefreshProductionButtons();
  });
  ServerApi::SetScreenStep("RedeemCouponCode.Granted", "MainHudWindow", [](ServerRequest& message) {
    if (static_cast<CodeRedeemRequest&>(message).granted[6] <= 0) return;
    if (MainHudWindow* hud = WindowManager::Instance().Get<MainHudWindow>()) hud->RefreshCountText(true);
  });
}

void MainHudWindow::LeaveModels() {
  if (rankListener_ != 0) RankModel::RemoveListener(rankListener_);
  rankListener_ = 0;
  if (productionListener_ != 0) UnitProductionModel::RemoveQueuedListener(productionListener_);
  productionListener_ = 0;
  if (rewardInboxListener_ != 0) RewardInboxModel::RemoveListener(rewardInboxListener_);
  rewardInboxListener_ = 0;
  if (workListListener_ != 0) PlayerProfile::RemoveWorkListListener(workListListener_);
  workListListener_ = 0;
  if (clanWarListener_ != 0) ClanWarState::RemoveListener(clanWarListener_);
  clanWarListener_ = 0;
  if (closeUpListener_ != 0) SpawnManager::RemoveCloseUpListener(closeUpListener_);
  closeUpListener_ = 0;
  if (baseListener_ != 0) BaseView::RemoveHudListener(baseListener_);
  baseListener_ = 0;
}

// The open HUD's part of the owned items' reload and the avatar's reply.
void MainHudWindow::GiveTimedCallSteps() {
  ServerApi::SetScreenStep("ReloadOwnedItems", "MainHudWindow", [](ServerRequest&) {
    MainHudWindow* hud = MainHudWindow::GetOpen();
    if (hud == nullptr) return;
    KeyedListRegistry::Instance().SetHudMarker(true);
    hud->SetMarkerVisible(true);
  });
  ServerApi::SetScreenStep("SetAvatar", "MainHudWindow", [](ServerRequest&) {
    if (MainHudWindow* hud = MainHudWindow::GetOpen()) hud->RefreshAvatarIcon();
  });
}

}  // namespace game
