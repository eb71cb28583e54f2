#pragma once
// The kinds of chat messages (ChatMessage::kind, as the chat replies carry
// them): they decide how a message is read, shown and counted.

#include <cstdint>

namespace game {

enum class ChatMessageKind : int32_t {
  Ordinary = 0,      // a player's own text
  System = 2,        // a system type and its arguments, shown through the string table
  BattleReport = 3,  // a battle report of the clan channel, not counted as unread
};

}  // namespace game
