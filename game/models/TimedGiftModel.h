#pragma once
// The client-side watcher of the timed gift chain and the flags its windows
// share. The chain's state itself is PlayerData::GetTimedGift, written only
// by the replies of 240001. The heads-up display polls the model: the first
// poll asks for the state, and once it is in, every 22nd poll checks whether
// the next gift's wait has passed, marks it ready and plays the ready sound.

#include <cstdint>
#include <functional>

namespace game {

class ServiceStatusRequest;

class TimedGiftModel {
 public:
  static constexpr int32_t kReadySound = 123;
  // Polls between two checks of the chain (the check runs on the 22nd).
  static constexpr int32_t kPollsPerCheck = 20;

  static TimedGiftModel& Instance();
  static void ResetToStart();

  // Nothing while the gift window is open or a gift is ready.
  void Poll();
  // Whether the gift window stands: the window gives it when it registers.
  static inline std::function<bool()> giftWindowStep;
  // 240001, sent at once; its reply runs OnStatusReply.
  void RequestStatus();
  void OnStatusReply(ServiceStatusRequest& reply);
  void CheckAllGifts();
  void CheckGift(int32_t index);

  // The chain's state from a 240001 reply, for the model and the gift window.
  static void StoreStatus(const ServiceStatusRequest& reply);

  // Set and read only by the gift windows: a status request of theirs is out
  // (refreshPending) or was answered (refreshReplied); a countdown is shown
  // whose end plays the ready sound (readySoundArmed).
  bool refreshPending = false;
  bool refreshReplied = false;
  bool readySoundArmed = false;
  // Real time since start-up of the last accepted claim tap; one per 60 s.
  float lastNoticeTime = -60.0f;
  int32_t pollCounter = 0;
  // A reply to the model's own request has been applied.
  bool statusReceived = false;
  // The next gift is claimable; cleared when it is claimed.
  bool giftReady = false;
  // The model's own request is in flight or was answered: never a second one.
  bool statusRequested = false;

 private:
  TimedGiftModel() = default;
};

}  // namespace game
