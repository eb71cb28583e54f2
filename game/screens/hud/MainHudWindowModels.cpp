// The models' notifications the HUD follows: it subscribes when it first
// shows and leaves when it is destroyed.

#include "game/models/RankModel.h"
#include "game/models/UnitProductionModel.h"
#include "game/screens/hud/MainHudWindow.h"

namespace game {

void MainHudWindow::ListenToModels() {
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
}

void MainHudWindow::LeaveModels() {
  if (rankListener_ != 0) RankModel::RemoveListener(rankListener_);
  rankListener_ = 0;
  if (productionListener_ != 0) UnitProductionModel::RemoveQueuedListener(productionListener_);
  productionListener_ = 0;
}

}  // namespace game
