#pragma once
// The timed store entries (250009), asked for once per process: the list is
// requested only until a reply has completed, and read by the timed-list
// window, the store timers and the HUD's badges.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "game/net/messages/store/TimedListRequest.h"

namespace game {

class TimedList {
 public:
  static TimedList& Instance();
  static void ResetToStart();

  // Until loaded: empties the entries and sends 250009 (not urgent). Two
  // calls before the reply send it twice.
  void Refresh();
  void MarkLoaded() { loaded = true; }
  // The value of the first entry whose package row is a store product and
  // whose value is above 0; entries without a row are skipped; 0 for none.
  int32_t GetFirstActiveValue() const;

  std::vector<TimedListEntry> entries;
  bool loaded = false;

  // The timed package offer, as the last 250010 reply left it.
  int32_t offerSecondsLeft = 0;
  std::vector<std::array<int32_t, 2>> offerPairs;
  int32_t offerCount = 0;
  float offerSecondsLeftReceivedAt = 0.0f;  // real time since start-up
  bool offerClaimed = false;
  int32_t offerValue1 = 0;
  int32_t offerValue2 = 0;
  std::string offerLabel;
  bool offerFlagA = false;
  bool offerFlagB = false;
  // Set by the HUD's catalogue button: the next store entries' reply opens
  // the catalogue instead of the timed list.
  bool catalogueOpenPending = false;

 private:
  TimedList() = default;
};

}  // namespace game
