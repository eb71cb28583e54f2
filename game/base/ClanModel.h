#pragma once
// The player's clan. So far the part the ranking lists use: the clan id
// (0 while the player is in no clan).

#include <cstdint>

#include "game/base/ModelBase.h"

namespace game {

class ClanModel : public ModelBase {
 public:
  static ClanModel& Instance() { return InstanceOf<ClanModel>(); }

  void Reset() override {
    clanId_ = 0;
    remainingTime_ = 0;
    remainingTimeReceivedAt_ = 0;
  }

  int32_t GetClanId() const { return clanId_; }
  bool IsInClan() const { return clanId_ != 0; }
  void SetClanId(int32_t clanId) { clanId_ = clanId; }

  // The clan's remaining-time value as the server last sent it, and when it
  // came (real seconds since start-up, truncated), so the time left can be
  // counted down from there.
  void SetRemainingTime(int32_t value, int32_t receivedAt) {
    remainingTime_ = value;
    remainingTimeReceivedAt_ = receivedAt;
  }
  int32_t GetRemainingTime() const { return remainingTime_; }
  int32_t GetRemainingTimeReceivedAt() const { return remainingTimeReceivedAt_; }

 private:
  friend class ModelBase;
  ClanModel() = default;

  int32_t clanId_ = 0;
  int32_t remainingTime_ = 0;
  int32_t remainingTimeReceivedAt_ = 0;
};

}  // namespace game
