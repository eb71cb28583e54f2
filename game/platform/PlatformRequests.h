#pragma once
// The requests the device's services send to the server: the account
// link's report, the boost an analytics offer bought, the friends' game
// data, the store bonus after a purchase. The api gives the step that finds
// its sender as the program loads, so the services' platform side holds this
// small door instead of the api's calls; each member does what the api's
// call of the same name does (game/api/ServerApiCalls.h says what each sends).

#include <cstdint>
#include <vector>

#include "engine/object/Object.h"

namespace game {

struct PlayerSummary;

class PlatformRequests {
 public:
  // The api's sender; a program without the api has none, and a request
  // then is a programming fault of the caller.
  static PlatformRequests& Get() {
    if (getStep == nullptr) throw engine::MissingReference("the api gave no platform request sender");
    return getStep();
  }
  using GetStep = PlatformRequests& (*)();
  static inline GetStep getStep = nullptr;

  virtual void ReportAccountLink(bool first, bool second) = 0;
  virtual void RequestBuildingBoost(int32_t buildingId) = 0;
  virtual void RequestFriendGameData(const std::vector<PlayerSummary>* friends) = 0;
  virtual void RequestStoreBonusStatus() = 0;

 protected:
  PlatformRequests() = default;
  ~PlatformRequests() = default;
};

}  // namespace game
