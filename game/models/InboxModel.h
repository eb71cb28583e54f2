#pragma once
// The player's server-delivered inbox: the messages of the last inbox reply
// and the two counters of the unread badge. The inbox calls' replies fill it
// and the inbox windows read and change it; it holds no logic of its own.

#include <cstdint>
#include <string>
#include <vector>

#include "game/net/messages/inbox/InboxListRequest.h"

namespace game {

class InboxModel {
 public:
  static InboxModel& Instance();

  void ClearCurrent() { CurrentMessages.clear(); }

  int32_t NewCount = 0;
  int32_t SecondCount = 0;
  std::vector<InboxMessage> AllMessages;
  std::vector<InboxMessage> CurrentMessages;

  // Back to two empty lists and both counters 0.
  static void ResetToStart();
};

}  // namespace game
