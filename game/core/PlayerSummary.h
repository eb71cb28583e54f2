#pragma once
// Another player as lists and chat deliver them: friends lists, chat, clan
// and message screens fill it from their replies.

#include <cstdint>
#include <optional>
#include <string>

namespace game {

struct PlayerSummary {
  std::string text1;
  std::string text2;
  std::string text3;
  std::optional<std::string> text4;  // none at creation
  int32_t value = 0;
  std::string text5;
};

}  // namespace game
