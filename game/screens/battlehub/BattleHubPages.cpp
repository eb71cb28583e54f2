/*
 * Holds the stage list and opponent search rules as static functions, with no state of its own.
 * Stage cells are built once as a prefab, then reached by child index: StageCellParts checks and
 * collects the children, FillStageCell writes lock, title and stars from the campaign progress,
 * and HighlightStageCell moves the selection. A search goes through ConfirmSearch for troops and
 * protection and RequestSearchPayment for the cost, each taking the next step as a callback.
 */
#include "game/screens/battlehub/BattleHubPages.h"

#include <string>

#include "engine/assets/Prefabs.h"
#include "engine/math/Convert.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Time.h"
#include "game/models/CampaignProgressModel.h"
#include "game/core/GameClock.h"
#include "game/core/LocalizedStringTable.h"
#include "game/core/SafeFormat.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/rows/StageRow.h"
#include "game/data/ResourceBundle.h"
#include "game/flow/GameFlowController.h"
#include "game/flow/TutorialManager.h"
#include "game/models/SceneRefs.h"
#include "game/scene/MainSceneController.h"
#include "game/models/PlayerData.h"
#include "game/ui/kit/ComplexComponent2D.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/ListView2D.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/UiEventHandler.h"
#include "game/ui/windows/MessageBoxStyle.h"
#include "game/ui/windows/PopupManager.h"

namespace game {

// The campaign record decides first: a missing chapter, a missing stage or a locked record ends
// it. Only then does the tutorial count, so at step 129 an unlocked stage 1 is open while an
// unlocked stage 2 stays shut until step 130.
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
  // With 2 stars, full stars 1 and 2 and empty star 3 show. With -1 neither test passes for any
  // star, so a stage without a record shows none, while 0 shows three empty ones.
  for (int32_t s = 1; s <= 3; ++s) {
    Element2D* e = empty[static_cast<size_t>(s - 1)];
    Element2D* f = full[static_cast<size_t>(s - 1)];
    if (e == nullptr || f == nullptr) continue;
    f->SetVisible(stars >= s);
    e->SetVisible(stars >= 0 && stars < s);
  }
}

// At level 7 a search costs 70. The affordability check and the payment both ask here, so they
// cannot disagree on the price.
int32_t BattleHubPages::SearchCost() {
  // The game flow charges the same when the search runs.
  return kSearchCostFactor * PlayerData::GetLevel();
}

bool BattleHubPages::CanAffordSearch() {
  return MainSceneController::GetWallet().GetResource2() >= SearchCost();
}

// Without a main scene nothing is charged and paid does not run.
void BattleHubPages::RequestSearchPayment(Screen2DHandler* window, const std::function<void()>& paid) {
  const ResourceBundle cost(0, SearchCost(), 0, 0);
  MainSceneController* scene = SceneRefs::sceneController.Get();
  if (scene == nullptr) return;
  if (scene->RequestPayment(&cost, window, paid, -1)) paid();
}

void BattleHubPages::ConfirmSearch(const std::function<void()>& start) {
  // Troops are checked before protection, so the player is not asked to confirm a search that
  // could not start.
  if (!GameFlowController::HasTroops()) {
    ShowNotice(kNoTroopsText);
    return;
  }
  // A difference of exactly 0 already counts as run out.
  if (PlayerData::GetInfo().protectionEndSeconds - GameClock::NowSeconds() <= 0) {
    start();
    return;
  }
  const LocalizedStringTable& texts = LocalizedStringTable::Instance();
  // The box answers after this function has returned, so its handler holds a copy of start and not
  // the reference.
  PopupManager::Instance().ShowMessageBox(MessageBoxStyle::TwoButtons, texts.GetText(kWarningTitleText),
                                          texts.GetText(kWarningText),
                                          UiEventHandler([start](const UiEvent&) { start(); }));
}

// The caller owns the counter. From 0, eleven calls raise it to 11 and return false; the twelfth
// finds 11, sets it back to 0 and returns true.
bool BattleHubPages::CountRefreshFrame(int32_t& counter) {
  if (counter >= kRefreshFrames) {
    counter = 0;
    return true;
  }
  ++counter;
  return false;
}

// A record received at 100 s with 60 s to run gives 29.5 at 130.5 s, returned as 29. Past its end
// the result goes negative, so callers must expect values below 0.
int32_t BattleHubPages::RemainingSeconds(float receivedAt, int32_t seconds) {
  const float remaining = receivedAt + static_cast<float>(seconds) - engine::Time::realtimeSinceStartup();
  return engine::SaturateToInt32(remaining);
}

// The order of creation is the contract: FillStageCell finds the parts by the kCell indices, so a
// part added or moved here needs those constants and kStageCellChildren changed with it.
engine::GameObject* BattleHubPages::BuildStageCell(engine::Transform* parent) {
  PrefabBuilder b("StageCell", parent);
  engine::GameObject* root = b.root();
  root->transform()->SetLocalPosition({0, 0, -1});
  auto* cell = root->AddComponent<ComplexComponent2D>();
  cell->hitRect = {0, 0, 360, kStageCellHeight};
  b.Image("Lock", {320, -70}, {40, 40});
  b.Label("Title", {120, -40}, {220, 30});
  b.Image("Badge", {40, -40}, {40, 40});
  for (int s = 1; s <= 3; ++s) b.Image("EmptyStar" + std::to_string(s), {60.0f + 40.0f * s, -100}, {32, 32});
  // Each full star lies exactly on its empty one, at x 100, 140 and 180, which is why ShowStars
  // shows at most one of a pair.
  for (int s = 1; s <= 3; ++s) b.Image("FullStar" + std::to_string(s), {60.0f + 40.0f * s, -100}, {32, 32});
  b.Toggle("Select", {180, -70}, {360, kStageCellHeight});
  b.Image("Marker", {20, -70}, {40, 40});
  return root;
}

void BattleHubPages::RegisterStageCell() {
  engine::Prefabs::Register(std::string(kStageCellPath), &BattleHubPages::BuildStageCell);
}

std::vector<Element2D*> BattleHubPages::StageCellParts(const ListView2D* list, int32_t position) {
  std::vector<Element2D*> parts;
  auto* cell = list != nullptr ? dynamic_cast<ComplexComponent2D*>(list->GetItem(position)) : nullptr;
  if (cell == nullptr) return parts;
  for (const engine::Ref<Element2D>& child : cell->GetChildren()) parts.push_back(child.Get());
  // All or nothing: a caller that finds the list non-empty may use every kCell index. Single
  // entries can still be null.
  if (parts.size() < static_cast<size_t>(kStageCellChildren)) parts.clear();
  return parts;
}

// Needs the full set from StageCellParts, as it indexes without checking the size; an empty list
// must be caught by the caller.
void BattleHubPages::FillStageCell(const std::vector<Element2D*>& parts, int32_t stage) {
  const CampaignProgressModel& campaign = CampaignProgressModel::Instance();
  const auto show = [&parts](size_t k, bool shown) {
    if (parts[k] != nullptr) parts[k]->SetVisible(shown);
  };
  show(kCellLock, IsStageLocked(stage));
  const auto row = GameDataRegistry::Instance().GetStageRow(campaign.currentChapter, stage);
  if (auto* title = dynamic_cast<Label2D*>(parts[kCellTitle]); title != nullptr && row != nullptr) {
    title->SetText(SafeFormat::Format(LocalizedStringTable::Instance().GetText(kStageTitleText), row->stageNumber));
  }
  show(kCellHiddenOnFill, false);
  const CampaignProgressModel::ChapterRecord* chapter = campaign.chapters.find(campaign.currentChapter);
  const CampaignProgressModel::StageRecord* record = chapter != nullptr ? chapter->stages.find(stage) : nullptr;
  ShowStars({parts[kCellFirstEmptyStar], parts[kCellFirstEmptyStar + 1], parts[kCellFirstEmptyStar + 2]},
            {parts[kCellFirstFullStar], parts[kCellFirstFullStar + 1], parts[kCellFirstFullStar + 2]},
            record != nullptr ? record->stars : -1);
  if (parts[kCellSelectable] != nullptr) parts[kCellSelectable]->SetSelected(false);
  show(kCellMarker, false);
}

void BattleHubPages::HighlightStageCell(const ListView2D* list, int32_t stage, int32_t leadSpacers) {
  if (list == nullptr) return;
  for (int32_t p = 0; p < list->GetItemCount(); ++p) {
    const std::vector<Element2D*> parts = StageCellParts(list, p);
    if (!parts.empty() && parts[kCellSelectable] != nullptr) {
      // The position counts from 0 and the stages from 1, after the spacers: stage 3 behind one
      // spacer is at position 3. Every other complete cell is deselected in the same pass.
      parts[kCellSelectable]->SetSelected(p == stage + leadSpacers - 1);
    }
  }
}

void BattleHubPages::ShowNotice(int32_t textId) {
  PopupManager::Instance().ShowMessageBox(MessageBoxStyle::Notice, std::string(),
                                          LocalizedStringTable::Instance().GetText(textId));
}

}  // namespace game
