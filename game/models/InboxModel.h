#pragma once
// The player's server-delivered inbox: the messages of the last inbox reply
// and the two counters of the unread badge. The reply readers fill it and
// the inbox windows read and change it; it holds no logic of its own.

#include <cstdint>
#include <string>
#include <vector>

namespace game {

struct InboxMessage {
  std::string MessageTitle;
  std::string MessageBody;
  // One text per attached item: two of its values joined by a separator.
  std::vector<std::string> Attachments;
  int32_t MessageId = 0;
  int32_t RewardValue = 0;  // set only for messages of reply type 2
  int32_t MessageValue = 0;
  // The expiry time less the game clock's second at receipt.
  int32_t RemainingSeconds = 0;
  int64_t MessageExtra = 0;  // the sent time, server seconds (64-bit: past 2038)
  float ReceivedAt = 0.0f;  // real time since start-up at receipt
  int32_t MessageKind = 0;
  std::string LinkTextA;
  std::string LinkTextB;
};

class InboxModel {
 public:
  static InboxModel& Instance();

  void ClearCurrent() { CurrentMessages.clear(); }

  int32_t NewCount = 0;
  int32_t SecondCount = 0;
  std::vector<InboxMessage> AllMessages;
  std::vector<InboxMessage> CurrentMessages;

  // Test support: back to two empty lists and both counters 0.
  static void ResetForTesting();
};

}  // namespace game
