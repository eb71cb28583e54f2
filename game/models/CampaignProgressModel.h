#pragma once
// The player's campaign progress: one record per chapter and stage, the
// current position (the furthest open stage, 1-based), star and stage
// totals, the flags behind the chapter-cleared and chapter-unlocked notices,
// and the energy that battles of a chapter cost and that refills one per
// 600 s up to 50. The progress reply (170001) fills it; the game flow
// records stage results and moves on; the campaign screens and the HUD read
// it. Chapter and stage records exist once InitChapters has run.

#include <cstdint>
#include <vector>

#include "engine/text/OrderedMap.h"
#include "game/core/ModelBase.h"

namespace game {

struct StageRow;
struct locationData;

class CampaignProgressModel : public ModelBase {
 public:
  static constexpr int32_t kMaxEnergy = 50;
  static constexpr int32_t kEnergySeconds = 600;
  static constexpr int32_t kUnlockTitleText = 557;
  static constexpr int32_t kUnlockText = 558;

  struct StageRecord {
    bool locked = true;
    int32_t stars = -1;  // never played
    int32_t value1 = 0;
    int32_t value2 = 0;
    int32_t value3 = 0;
  };
  struct ChapterRecord {
    bool locked = true;
    int32_t stars = 0;
    engine::OrderedMap<int32_t, StageRecord> stages;
  };

  static CampaignProgressModel& Instance() { return InstanceOf<CampaignProgressModel>(); }
  // The records stay until the next InitChapters.
  void Reset() override;

  // New records for every chapter of the chapter table and every stage of
  // its stage count; the star total and stage total start again.
  void InitChapters();
  // The 170001 reply's chapters and stage results, in order.
  void ApplyProgress(const std::vector<locationData>& chapters);
  // A campaign battle's result for the current stage. The game flow records
  // both, then moves on with FindNextOpenStage: moving first would put the
  // values on the next stage.
  void SetStageStars(int32_t stars);
  void SetStageValues(int32_t first, int32_t second, int32_t third);
  void FindNextOpenStage();

  // The current stage record's values once it has been played, else the
  // row's defaults (the row's directly while no chapter is current).
  int32_t GetStageValue1(const StageRow& row) const;
  int32_t GetStageValue2(const StageRow& row) const;
  int32_t GetStageValue3(const StageRow& row) const;
  int32_t GetCurrentChapterStars() const { return GetChapterStars(currentChapter); }
  int32_t GetChapterStars(int32_t chapterId) const;

  // With the notice due, a one-button box naming the next chapter, whose
  // button clears noticeShown; without, clears noticeShown.
  void ShowUnlockNotice();
  void ClearNoticeShownFlag() { noticeShown = false; }

  // ---- energy (server-corrected Unix seconds) ----
  void SetEnergy(int32_t count, int64_t lastGainSeconds) {
    energy = count;
    lastEnergyGain = lastGainSeconds;
  }
  int32_t GetEnergy() const { return energy; }
  // One per whole 600 s strictly passed since the last gain, up to 50.
  void RegenerateEnergy();
  int64_t GetSecondsToNextEnergy() const;
  bool CanAffordCurrentChapter() const;
  // From the maximum the refill counts from now.
  void SpendEnergyForCurrentChapter();

  bool flag = false;
  // Asks the HUD's next refresh to open the campaign.
  bool IsEntryPending() const { return entryPending; }
  bool entryPending = false;
  int32_t fixedValue = 22;
  int32_t stageTotal = 0;
  int32_t currentChapter = 0;
  int32_t currentStage = 0;
  int32_t clearedStages = 0;
  int32_t totalStars = 0;
  engine::OrderedMap<int32_t, ChapterRecord> chapters;
  int32_t chapterCount = 0;
  bool chapterCompleted = false;
  bool nextChapterOpened = false;
  bool chapterAllStars = false;
  bool noticeShown = false;
  bool campaignFinished = false;
  int32_t energy = 0;
  int64_t lastEnergyGain = 0;
  // The progress reply has been applied.
  bool isLoaded = false;

 private:
  friend class ModelBase;
  CampaignProgressModel() = default;

  int32_t StageCountOf(int32_t chapterId) const;
  StageRecord* CurrentStageRecord();
  const StageRecord* CurrentStageRecord() const;
  void UnlockCurrent();
};

}  // namespace game
