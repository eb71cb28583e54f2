#pragma once
// The player's timed buffs, the clan buff's timed entry, the three-step
// reward track, the task records and the block of event counters that the
// buff commands fill. A running buff of type 71 discounts time skips.

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "game/core/ModelBase.h"
#include "game/models/TrackPurchaseState.h"
#include "game/net/messages/buffs/BuffListRequest.h"
#include "game/net/messages/buffs/TimedBuffListRequest.h"

namespace game {

class BuffModel : public ModelBase {
 public:
  struct TimedEntry {
    int32_t state = 0;
    int32_t durationSeconds = 0;
    float startRealtime = 0.0f;  // engine real time when it started
  };

  // One buff the server granted, and a task record.
  using TimedBuff = TimedBuffEntry;
  using BuffTask = BuffTaskEntry;

  // The states of a step of the reward track.
  static constexpr int32_t kLocked = 0;
  static constexpr int32_t kClaimable = 1;
  static constexpr int32_t kClaimed = 2;
  static constexpr size_t kStepCount = 3;
  static constexpr int32_t kDiscountType = 71;  // the time-skip discount

  static BuffModel& Instance() { return InstanceOf<BuffModel>(); }
  // The track's thresholds come from the game constants once they are read.
  void Reset() override;

  // Hours a buff stays listed after its end; the game constants set it.
  static inline int32_t displayHours = 0;

  // Duration minus the real time since its start, whole seconds; never below 0.
  int32_t GetTimedEntryRemainingSeconds() const;
  // The percent of the running buff of type 71 (the time-skip discount); 0
  // when none runs now.
  int32_t GetDiscountPercent() const;
  // amount x (1 - p/100) in single precision, truncated, at least 1.
  int32_t ApplyDiscount(int32_t amount) const;
  // The first buff of the type in id order, or null.
  const TimedBuff* FindBuffOfType(int32_t type) const;

  int32_t GetProgress() const { return progress; }
  // Steps below the value lock again unless claimed; reached locked steps
  // become claimable.
  void SetProgress(int32_t value);
  // The server's view: a claimed flag (1) claims the step, the others are
  // claimable when reached, else locked; steps past the flags keep theirs.
  void SetProgressStates(int32_t value, const std::vector<int32_t>& claimedFlags);
  // kLocked for an index outside the track.
  int32_t GetRewardState(int32_t index) const;
  // Claims the step; once all are claimed the track starts again from 0
  // (true). An index outside the track changes nothing (false).
  bool ClaimReward(int32_t index);
  bool IsAvailable() const { return true; }

  TimedEntry timedEntry;
  std::map<int32_t, TimedBuff> buffs;
  // The 350000 reply's badge count (never below 0) and two badge values,
  // shown while above 0: new chat messages (A) and clan requests (B), which
  // the chat window and the clan request panel clear as they open.
  int32_t pendingCount = 0;
  int32_t markerA = 0;
  int32_t markerB = 0;
  std::vector<std::string> extraList;  // reward texts "id_count" of a buff use
  std::array<int32_t, kStepCount> thresholds = {20, 50, 100};
  int32_t progress = 0;
  std::array<int32_t, kStepCount> rewardStates = {};
  // The same reply's timed bonus: 1 while it runs, its seconds left at the
  // reply, its table row, a count shown with it, and the engine real time
  // of the reply.
  int32_t timedBonusActive = 0;
  int32_t timedBonusSeconds = 0;
  int32_t timedBonusRowId = 0;
  int32_t timedBonusCount = 0;
  float timedBonusStamp = 0.0f;
  // The running bonus's kind, as its buff type row gives it (0 without a
  // row); the HUD's timer caption follows it.
  int32_t TimedBonusKind() const;
  float countdownSeconds = 0.0f;
  float countdownReceivedAt = 0.0f;
  int32_t premiumMode = 0;
  std::vector<BuffTask> tasks;
  // The buff window's list and its state, as the last 350006 reply left them.
  std::vector<BuffListEntry> buffEntries;
  TrackPurchaseState listState = TrackPurchaseState::None;
  // Set once the meta event's reward was claimed.
  bool eventRewardClaimed = false;

 private:
  friend class ModelBase;
  BuffModel() = default;
};

}  // namespace game
