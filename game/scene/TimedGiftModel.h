#pragma once
// The client-side watcher of the timed gift chain and the flags its windows
// share. The chain's state itself is PlayerData::GetTimedGift. For now it
// holds what the gift windows read and write; its own polling comes with the
// main HUD.

#include <cstdint>

namespace game {

class TimedGiftModel {
 public:
  static TimedGiftModel& Instance();
  static void ResetForTesting();

  // Set and read only by the gift windows: a status request of theirs is out
  // (refreshPending) or was answered (refreshReplied); a countdown is shown
  // whose end plays the ready sound (readySoundArmed).
  bool refreshPending = false;
  bool refreshReplied = false;
  bool readySoundArmed = false;
  // Real time since start-up of the last accepted claim tap; one per 60 s.
  float lastNoticeTime = -60.0f;
  int32_t pollCounter = 0;
  bool statusReceived = false;
  // The next gift is claimable; cleared when it is claimed.
  bool giftReady = false;
  bool statusRequested = false;

 private:
  TimedGiftModel() = default;
};

}  // namespace game
