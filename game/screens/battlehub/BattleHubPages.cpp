#include "game/screens/battlehub/BattleHubPages.h"

#include <string>

#include "engine/math/Convert.h"
#include "engine/runtime/Time.h"
#include "game/base/CampaignProgressModel.h"
#include "game/core/GameClock.h"
#include "game/core/LocalizedStringTable.h"
#include "game/data/ResourceBundle.h"
#include "game/flow/GameFlowController.h"
#include "game/flow/TutorialManager.h"
#include "game/models/SceneRefs.h"
#include "game/scene/MainSceneController.h"
#include "game/scene/PlayerData.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/UiEventHandler.h"
#include "game/ui/windows/MessageBoxStyle.h"
#include "game/ui/windows/PopupManager.h"

namespace game {

bool BattleHubPages::IsStageLocked(int32_t stage) {
  const CampaignProgressModel& campaign = CampaignProgressModel::Instance();
  const CampaignProgressModel::ChapterRecord* chapter = campaign.chapters.find(campaign.currentChapter);
  const CampaignProgressModel::StageRecord* record = chapter != nullptr ? chapter->stages.find(stage) : nullptr;
  if (record == nullptr || record->locked) return true;
  const TutorialManager& tutorial = TutorialManager::Instance();
  return stage >= 2 && !tutorial.IsDone() && tutorial.GetStep() < kOpenStagesStep;
}

void BattleHubPages::ShowStars(const std::array<Element2D*, 3>& empty, const std::array<Element2D*, 3>& full,
                               int32_t stars) {
  for (int32_t s = 1; s <= 3; ++s) {
    Element2D* e = empty[static_cast<size_t>(s - 1)];
    Element2D* f = full[static_cast<size_t>(s - 1)];
    if (e == nullptr || f == nullptr) continue;
    f->SetVisible(stars >= s);
    e->SetVisible(stars >= 0 && stars < s);
  }
}

int32_t BattleHubPages::SearchCost() {
  // The game flow charges the same when the search runs.
  return kSearchCostFactor * PlayerData::GetLevel();
}

bool BattleHubPages::CanAffordSearch() {
  return MainSceneController::GetWallet().GetResource2() >= SearchCost();
}

void BattleHubPages::RequestSearchPayment(Screen2DHandler* window, const std::function<void()>& paid) {
  const ResourceBundle cost(0, SearchCost(), 0, 0);
  MainSceneController* scene = SceneRefs::sceneController.Get();
  if (scene == nullptr) return;
  if (scene->RequestPayment(&cost, window, paid, -1)) paid();
}

void BattleHubPages::ConfirmSearch(const std::function<void()>& start) {
  if (!GameFlowController::HasTroops()) {
    ShowNotice(kNoTroopsText);
    return;
  }
  if (PlayerData::GetInfo().protectionEndSeconds - GameClock::NowSeconds() <= 0) {
    start();
    return;
  }
  const LocalizedStringTable& texts = LocalizedStringTable::Instance();
  PopupManager::Instance().ShowMessageBox(MessageBoxStyle::TwoButtons, texts.GetText(kWarningTitleText),
                                          texts.GetText(kWarningText),
                                          UiEventHandler([start](const UiEvent&) { start(); }));
}

bool BattleHubPages::CountRefreshFrame(int32_t& counter) {
  if (counter >= kRefreshFrames) {
    counter = 0;
    return true;
  }
  ++counter;
  return false;
}

int32_t BattleHubPages::RemainingSeconds(float receivedAt, int32_t seconds) {
  const float remaining = receivedAt + static_cast<float>(seconds) - engine::Time::realtimeSinceStartup();
  return engine::SaturateToInt32(remaining);
}

void BattleHubPages::ShowNotice(int32_t textId) {
  PopupManager::Instance().ShowMessageBox(MessageBoxStyle::Notice, std::string(),
                                          LocalizedStringTable::Instance().GetText(textId));
}

}  // namespace game
