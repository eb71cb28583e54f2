/*
 * Turns the server's progress reply and later battle results into a current position, star totals
 * and notice flags, and refills energy from the clock. ApplyProgress rebuilds the records through
 * InitChapters and places the position; after a battle, SetStageStars and SetStageValues write to
 * the stage at that position, and FindNextOpenStage then moves it. The position is the shared
 * state that ties these together: the energy cost, the stage values and the unlock notice are all
 * looked up through it.
 */
#include "game/models/CampaignProgressModel.h"

#include <algorithm>
#include <string>

#include "game/core/GameClock.h"
#include "game/core/LocalizedStringTable.h"
#include "game/core/SafeFormat.h"
#include "game/data/GameDataRegistry.h"
#include "game/net/messages/campaign/CampaignProgressRequest.h"
#include "game/ui/windows/PopupManager.h"

namespace game {

// clearedStages and campaignFinished go back to their start here and not in InitChapters.
// ApplyProgress adds to the one and can only set the other, so a fresh count needs a Reset before
// the reply.
void CampaignProgressModel::Reset() {
  flag = false;
  entryPending = false;
  energy = 0;
  chapterCompleted = false;
  nextChapterOpened = false;
  chapterAllStars = false;
  noticeShown = false;
  chapterCount = GameDataRegistry::Instance().GetChapterCount();
  campaignFinished = false;
  clearedStages = 0;
  currentChapter = 0;
  currentStage = 0;
  isLoaded = false;
}

int32_t CampaignProgressModel::StageCountOf(int32_t chapterId) const {
  const std::shared_ptr<const ChapterRow> row = GameDataRegistry::Instance().GetChapterRow(chapterId);
  return row != nullptr ? row->stageEntryCount : 0;
}

void CampaignProgressModel::InitChapters() {
  chapters.clear();
  totalStars = 0;
  stageTotal = 0;
  chapterCount = GameDataRegistry::Instance().GetChapterCount();
  // Ids run from 1 without gaps, which FindNextOpenStage relies on when it stops at the first
  // missing chapter. A chapter without a row still gets a record, with no stages.
  for (int32_t id = 1; id <= chapterCount; ++id) {
    ChapterRecord& chapter = chapters[id];
    const int32_t stages = StageCountOf(id);
    for (int32_t k = 1; k <= stages; ++k) chapter.stages[k] = StageRecord{};
    stageTotal += stages;
  }
}

// Null when the position has no record, as after Reset, when chapter and stage are 0; callers must
// check.
CampaignProgressModel::StageRecord* CampaignProgressModel::CurrentStageRecord() {
  ChapterRecord* chapter = chapters.find(currentChapter);
  return chapter != nullptr ? chapter->stages.find(currentStage) : nullptr;
}

const CampaignProgressModel::StageRecord* CampaignProgressModel::CurrentStageRecord() const {
  const ChapterRecord* chapter = chapters.find(currentChapter);
  return chapter != nullptr ? chapter->stages.find(currentStage) : nullptr;
}

void CampaignProgressModel::UnlockCurrent() {
  if (ChapterRecord* chapter = chapters.find(currentChapter)) {
    chapter->locked = false;
    if (StageRecord* stage = chapter->stages.find(currentStage)) stage->locked = false;
  }
}

void CampaignProgressModel::ApplyProgress(const std::vector<locationData>& reply) {
  InitChapters();
  currentChapter = 1;
  currentStage = 1;
  for (const locationData& entry : reply) {
    const int32_t c = entry.locationId;
    ChapterRecord* chapter = chapters.find(c);
    // A chapter the table does not know has no records: it moves nothing.
    if (chapter == nullptr) continue;
    // Opens the chapter the position is leaving. The last position reached has no later entry to
    // do this, so UnlockCurrent opens it after the loop.
    if (ChapterRecord* previous = chapters.find(currentChapter)) previous->locked = false;
    currentChapter = c;
    currentStage = 1;
    const int32_t stageCount = StageCountOf(c);
    int32_t sum = 0;
    for (const missionData& result : entry.missions) {
      const int32_t k = result.missionId;
      if (StageRecord* stage = chapter->stages.find(k)) {
        *stage = {false, result.stars, result.missionAmount1, result.missionAmount2, result.missionAmount3};
      }
      // A won stage opens the one after it. Past a chapter's last stage that is stage 1, meant for
      // the next chapter, which is chosen below; the final chapter has no next, so the position
      // stays on its last stage. A stage played without stars stays current.
      if (result.stars > 0) {
        if (c == chapterCount && k == stageCount) {
          currentStage = k;
        } else {
          currentStage = k == stageCount ? 1 : k + 1;
        }
        ++clearedStages;
      } else if (result.stars == 0) {
        currentStage = k;
      }
      sum += result.stars;
    }
    chapter->stars = sum;
    totalStars += sum;
    const StageRecord* last = chapter->stages.find(stageCount);
    // The position leaves a chapter when the reply lists as many results as it has stages and the
    // last one has stars. Of three stages, stars 1, 2, 3 lead to chapter 2, stage 1, while 3, 3
    // alone stays in chapter 1 at stage 3.
    if (static_cast<int32_t>(entry.missions.size()) == stageCount && last != nullptr && last->stars > 0) {
      if (c == chapterCount) {
        currentChapter = c;
        campaignFinished = true;
      } else {
        currentChapter = c + 1;
      }
    }
  }
  UnlockCurrent();
}

void CampaignProgressModel::SetStageStars(int32_t stars) {
  StageRecord* stage = CurrentStageRecord();
  ChapterRecord* chapter = chapters.find(currentChapter);
  if (stage == nullptr || chapter == nullptr) return;
  const int32_t old = stage->stars;
  if (old < stars) {
    stage->stars = stars;
    // The old stars come off first so that a better result replaces them: a chapter at 7 whose
    // stage goes from 1 to 2 ends at 8. The -1 of an unplayed stage was never added, so it must
    // not be taken off.
    if (old > 0) {
      chapter->stars -= old;
      totalStars -= old;
    }
    chapter->stars += stars;
    totalStars += stars;
    if (stars > 0 && old <= 0) ++clearedStages;
  }
  // Uses the stars from before this result; the record itself may already hold the new ones.
  const bool firstWin = old <= 0;
  // Only a win can raise the notices, and only on the chapter's last stage.
  const auto decide = [&] {
    // A result without stars returns before the flags are cleared, so notices from an earlier win
    // stay due.
    if (stars <= 0) return;
    chapterCompleted = false;
    nextChapterOpened = false;
    chapterAllStars = false;
    const int32_t stageCount = StageCountOf(currentChapter);
    if (currentStage != stageCount) return;
    if (currentChapter == chapterCount) {
      if (!firstWin) return;
      chapterCompleted = true;
    } else {
      const ChapterRecord* next = chapters.find(currentChapter + 1);
      // The next chapter must still be locked, so this has to run before FindNextOpenStage, which
      // unlocks it.
      if (!firstWin || next == nullptr || !next->locked) return;
      chapterCompleted = true;
      nextChapterOpened = true;
    }
    // The chapter's stars already include this result: three stages need 9.
    chapterAllStars = chapter->stars == 3 * stageCount;
  };
  decide();
}

void CampaignProgressModel::SetStageValues(int32_t first, int32_t second, int32_t third) {
  if (StageRecord* stage = CurrentStageRecord()) {
    stage->value1 = first;
    stage->value2 = second;
    stage->value3 = third;
  }
}

// Walks from chapter 1 to the last unlocked stage, adding up the stars anew, and then steps once
// past it if it was won. After winning stage 3 of 3 in chapter 1 with chapter 2 locked, the walk
// ends on that stage and the step leads to chapter 2, stage 1, which UnlockCurrent opens. Without
// a win the position stays there.
void CampaignProgressModel::FindNextOpenStage() {
  totalStars = 0;
  for (int32_t id = 1;; ++id) {
    ChapterRecord* chapter = chapters.find(id);
    if (chapter == nullptr || chapter->locked) break;
    currentChapter = id;
    currentStage = 1;
    int32_t sum = 0;
    bool lockedStage = false;
    const int32_t stageCount = StageCountOf(id);
    for (int32_t k = 1; k <= stageCount; ++k) {
      const StageRecord* stage = chapter->stages.find(k);
      if (stage == nullptr || stage->locked) {
        lockedStage = true;
        break;
      }
      currentStage = k;
      // An unplayed stage holds -1, which would lower the sum.
      if (stage->stars > 0) sum += stage->stars;
    }
    chapter->stars = sum;
    totalStars += sum;
    if (lockedStage) break;
  }
  const int32_t stageCount = StageCountOf(currentChapter);
  const StageRecord* stage = CurrentStageRecord();
  if (currentChapter == chapterCount && currentStage == stageCount) {
    if (stage != nullptr && stage->stars > 0) campaignFinished = true;
  } else if (stage != nullptr && stage->stars > 0) {
    if (currentStage == stageCount) {
      ++currentChapter;
      currentStage = 1;
    } else {
      ++currentStage;
    }
  }
  UnlockCurrent();
}

int32_t CampaignProgressModel::GetStageValue1(const StageRow& row) const {
  const StageRecord* stage = currentChapter != 0 ? CurrentStageRecord() : nullptr;
  // 0 stars count as played, so a lost stage gives its recorded value; -1 gives the row's default.
  return stage != nullptr && stage->stars >= 0 ? stage->value1 : row.defaultValue1;
}

int32_t CampaignProgressModel::GetStageValue2(const StageRow& row) const {
  const StageRecord* stage = currentChapter != 0 ? CurrentStageRecord() : nullptr;
  return stage != nullptr && stage->stars >= 0 ? stage->value2 : row.defaultValue2;
}

int32_t CampaignProgressModel::GetStageValue3(const StageRow& row) const {
  const StageRecord* stage = currentChapter != 0 ? CurrentStageRecord() : nullptr;
  return stage != nullptr && stage->stars >= 0 ? stage->value3 : row.defaultValue3;
}

int32_t CampaignProgressModel::GetChapterStars(int32_t chapterId) const {
  const ChapterRecord* chapter = chapters.find(chapterId);
  return chapter != nullptr ? chapter->stars : 0;
}

void CampaignProgressModel::ShowUnlockNotice() {
  if (!nextChapterOpened) {
    noticeShown = false;
    return;
  }
  // The name is that of the chapter after the current one, so it depends on whether the position
  // has moved yet.
  const std::shared_ptr<const ChapterRow> next = GameDataRegistry::Instance().GetChapterRow(currentChapter + 1);
  LocalizedStringTable& texts = LocalizedStringTable::Instance();
  const std::string name = next != nullptr ? next->GetName() : std::string();
  PopupManager::Instance().ShowMessageBox(MessageBoxStyle::OneButton, texts.GetText(kUnlockTitleText),
                                          SafeFormat::Format(texts.GetText(kUnlockText), name),
                                          [](auto&&...) { Instance().ClearNoticeShownFlag(); });
  nextChapterOpened = false;
}

void CampaignProgressModel::RegenerateEnergy() {
  if (energy >= kMaxEnergy) return;
  const int64_t now = GameClock::NowSeconds();
  // The gain time advances by 600 and not to now, so leftover seconds count towards the next
  // point: 601 s from 10 gives 11 with 599 s to go. As exactly 600 s is not enough, 1800 s gives
  // two points.
  while (now - lastEnergyGain > kEnergySeconds && energy < kMaxEnergy) {
    ++energy;
    lastEnergyGain += kEnergySeconds;
  }
}

int64_t CampaignProgressModel::GetSecondsToNextEnergy() const {
  if (energy >= kMaxEnergy) return 0;
  // Falls below 0 when more than 600 s have passed, so RegenerateEnergy should run first.
  return kEnergySeconds + lastEnergyGain - GameClock::NowSeconds();
}

bool CampaignProgressModel::CanAffordCurrentChapter() const {
  const std::shared_ptr<const ChapterRow> row = GameDataRegistry::Instance().GetChapterRow(currentChapter);
  return row != nullptr && energy >= row->energyCost;
}

void CampaignProgressModel::SpendEnergyForCurrentChapter() {
  const std::shared_ptr<const ChapterRow> row = GameDataRegistry::Instance().GetChapterRow(currentChapter);
  if (row == nullptr) return;
  // Must come before the subtraction. At the maximum the gain time stands still, and an old one
  // would refill the spent energy at once: 5000 s is enough for eight points.
  if (energy >= kMaxEnergy) lastEnergyGain = GameClock::NowSeconds();
  // Does not check that the energy suffices: 5 minus a cost of 6 ends at 0.
  energy = std::max(0, energy - row->energyCost);
}

}  // namespace game
