#pragma once
// The timed store entries (250009), asked for once per process: the list is
// requested only until a reply has completed, and read by the timed-list
// window, the store timers and the HUD's badges.

#include <cstdint>
#include <vector>

#include "game/net/messages/TimedListRequest.h"

namespace game {

class TimedList {
 public:
  static TimedList& Instance();
  static void ResetForTesting();

  // Until loaded: empties the entries and sends 250009 (not urgent). Two
  // calls before the reply send it twice.
  void Refresh();
  void MarkLoaded() { loaded = true; }
  // The value of the first entry whose package row is a store product and
  // whose value is above 0; entries without a row are skipped; 0 for none.
  int32_t GetFirstActiveValue() const;

  std::vector<TimedListEntry> entries;
  bool loaded = false;

 private:
  TimedList() = default;
};

}  // namespace game
