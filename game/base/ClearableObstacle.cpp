/*
 * Runs an obstacle's clearing from the builder's start to its removal from the base. StartClearing
 * sets the state and timer, StepClearing compares the elapsed time with the level row's duration
 * on each update, and once it is exceeded the builder is freed and the server is told.
 * MarkFinishing sets the flag that stops further finish reports, and ShowClearResult deletes the
 * obstacle last.
 */
#include "game/base/ClearableObstacle.h"

#include <string>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/base/BuildingCalls.h"
#include "game/api/ServerApiCalls.h"
#include "game/base/BaseView.h"
#include "game/base/PlayerProfile.h"
#include "game/base/SoundPlayer.h"
#include "game/base/WorldLabelManager.h"
#include "game/base/presentation/BuilderWorker.h"
#include "game/base/presentation/MotionManager.h"
#include "game/core/AnalyticsBridge.h"
#include "game/core/GameClock.h"
#include "game/models/SceneRefs.h"
#include "game/models/BaseLayout.h"

namespace game {

int32_t ClearableObstacle::DurationSeconds() const {
  auto row = GetCurrentLevelRow();
  return row ? row->durationSeconds : 0;
}

void ClearableObstacle::StartClearing() {
  SetState(kStateClearing);
  PlayerProfile::Instance().AddToWorkList(*this);
  SetTimerStart(GameClock::NowMilliseconds());
  ServerApi::StartTimedRemoval(*this);
  MotionManager& motion = MotionManager::Instance();
  BuilderWorker* worker = motion.FindWorkerByBuilding(GetDataId());
  // A worker already tied to this building is used again. If none can be had, the clearing still
  // runs, as it depends on the timer alone.
  if (worker == nullptr) worker = motion.SpawnWorker();
  if (worker != nullptr) worker->AssignTo(this);
}

void ClearableObstacle::StepClearing() {
  if (GetState() != kStateClearing) return;
  ElapsedMilliseconds = GameClock::MillisecondsSince(GetTimerStart());
  // Widened to 64 bits because a long duration in milliseconds overflows 32. The finish needs more
  // than the full time: for 10 seconds, 10000 ms still counts as progress and 10001 ms finishes.
  if (int64_t{DurationSeconds()} * 1000 >= ElapsedMilliseconds) {
    UpdateProgress();
    return;
  }
  RemainingSeconds = 0;
  Progress = 1.0f;
  // Later frames stop here while the finish reply is awaited, so the builder is released and the
  // server told just once.
  if (Finishing) return;
  FinishLocally();
  ServerApi::ReportTimedRemovalDone(*this);
}

void ClearableObstacle::UpdateProgress() {
  const int32_t duration = DurationSeconds();
  const int64_t remaining = int64_t{duration} - ElapsedMilliseconds / 1000;
  // A duration of 0, as without a level row, counts as complete and must not reach the division
  // below.
  if (remaining < 0 || duration == 0) {
    RemainingSeconds = 0;
    Progress = 1.0f;
    return;
  }
  RemainingSeconds = static_cast<int32_t>(remaining);
  // With a duration of 60 and 15500 ms elapsed, 45 seconds remain and progress is about 0.26.
  Progress = static_cast<float>(ElapsedMilliseconds) / static_cast<float>(int64_t{duration} * 1000);
}

void ClearableObstacle::StepIndicator() {
  // Ten calls see 0 to 9 and return; the eleventh sees 10, resets the counter and refreshes.
  if (IndicatorCounter++ < kIndicatorInterval - 1) return;
  IndicatorCounter = 0;
  RefreshWorkIndicator(GetState() == kStateClearing);
}

void ClearableObstacle::MarkFinishing() {
  Finishing = true;
  // The cells are free for placing as soon as the finish is on its way.
  BaseLayout::Instance().RemovePlacement(this);
}

void ClearableObstacle::FinishLocally() {
  PlayerProfile::Instance().RemoveFromWorkList(*this);
  if (BuilderWorker* worker = MotionManager::Instance().FindWorkerByBuilding(GetDataId())) worker->Release();
}

void ClearableObstacle::ShowClearResult(int32_t firstGain, int32_t secondGain) {
  const engine::Vector3 at = transform()->position();
  float delay = 0.0f;
  if (firstGain > 0) {
    WorldLabelManager::ShowFloatingText(kFirstGainTextKind, std::string(kFirstGainPrefix) + std::to_string(firstGain),
                                        at.x, at.y, at.z);
    if (SceneRefs::soundPlayer) SceneRefs::soundPlayer->Play(kFirstGainSound);
    AnalyticsBridge::TrackEvent(kClearedEvent, kClearedEventLabel, AnalyticsBridge::kCategoryNumber, firstGain, "");
    // Holds the second text back only when a first one was shown; alone, it appears at once.
    delay = kSecondGainDelay;
  }
  if (secondGain > 0) {
    WorldLabelManager::ShowFloatingText(kSecondGainTextKind, std::to_string(secondGain), at.x, at.y, at.z, delay);
    if (SceneRefs::soundPlayer) SceneRefs::soundPlayer->Play(kSecondGainSound);
  }
  // Comes last, after everything that needs the obstacle, and also runs when both gains are 0.
  BaseView::Instance().DeleteBuildingObject(*this);
}

}  // namespace game
