#pragma once
// One chat message as a chat reply brought it, or the echo of one the player
// sent. Texts stay absent (nullopt) when the reply lacked their key: the
// block filter tells an absent sender from an empty one.

#include <cstdint>
#include <optional>
#include <string>

#include "game/models/ChatMessageKind.h"

namespace game {

struct ChatMessage {
  using Text = std::optional<std::string>;

  Text id;  // decimal text of an integer; lists are ordered by its value
  Text senderId;
  Text senderName;
  int32_t senderLevel = 0;
  int32_t systemValue = 0;
  ChatMessageKind kind = ChatMessageKind::Ordinary;
  Text senderAvatar;
  Text senderExtra;
  Text clanId;
  Text clanName;
  Text clanEmblem;
  Text text;  // for a system message the display text built from the system text
  int32_t time = 0;  // game-clock seconds
  int32_t clanRank = 3;  // 1 leader, 2 officer, 3 when the message carries none
  int32_t systemType = 0;
  int32_t rankPoints = 0;
  int32_t shownType = 0;  // the system type once its display text is built
  int64_t systemNumber1 = 0;
  int64_t systemNumber2 = 0;
  // Battle reports of the clan channel.
  int32_t reportNumberA = 0;
  int32_t reportNumberB = 0;
  Text reportText;
  int32_t reportSenderNumber = 0;
  Text secondSideAvatar;
  int32_t secondSideLevel = 0;
  Text secondSideName;
  int32_t reportFlag = 0;
  Text firstSideAvatar;
  int32_t firstSideLevel = 0;
  Text firstSideName;
  int32_t stars = 0;
  int32_t score = 0;
  bool senderHighLevel = false;  // the sender's main building level is above 12
  bool highlighted = false;
  bool secondSideHighLevel = false;
  Text subjectId;  // system messages: the user or value the message is about
};

}  // namespace game
