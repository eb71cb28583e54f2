#pragma once
// The ranking of the wave-defence mode's lobby: the ranking list (280001)
// and the player's own status in it (280016). Each request clears its flag
// and its reply sets it again, so the lobby shows its loading state until
// both replies of a refresh are in.

#include <cstdint>
#include <functional>
#include <vector>

#include "game/core/ModelBase.h"
#include "game/net/messages/home_battle/StageRankingEntry.h"

namespace game {

class StageRankingModel : public ModelBase {
 public:
  static StageRankingModel& Instance() { return InstanceOf<StageRankingModel>(); }
  void Reset() override;

  // Told what the open lobby window shows: the list and the status asked
  // for (it shows its loading mark), the list received, the status
  // received. The handle removes the listener again.
  enum class Change { Asked, ListReceived, StatusReceived };
  static int64_t AddListener(std::function<void(Change)> listener);
  static void RemoveListener(int64_t handle);

  // Asks for the list and the status (called when the lobby is shown).
  void Refresh();
  void RequestList();
  void RequestStatus();
  // Replaces the whole list; a non-empty one moves the threshold to its last
  // entry's stage.
  void OnListReceived(const std::vector<StageRankingEntry>& list);
  void OnStatusReceived(int32_t rank, int32_t state, int64_t endTime);
  bool IsComplete() const { return listReceived && statusReceived; }
  // Negative once the status period has ended.
  int32_t GetSecondsLeft() const;

  std::vector<StageRankingEntry> rankingEntries;
  bool listReceived = false;
  // The stage of the list's last entry: a best stage above it is not
  // listed yet, so the list is asked for again.
  int32_t rankingThreshold = 0;
  bool statusReceived = false;
  int32_t statusRank = 0;
  // At 1 or more shown next to the rank; below 1 the lobby counts down to
  // statusEndTime.
  int32_t statusState = 0;
  int64_t statusEndTime = 0;  // Unix seconds

 private:
  friend class ModelBase;
  StageRankingModel() = default;
};

}  // namespace game
