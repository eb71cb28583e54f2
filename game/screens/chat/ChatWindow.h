#pragma once
// The chat screen. What stands is the challenge link of a clan challenge row:
// its accept button carries the challenger id, the stage, the message id and
// the challenge id joined by underscores, and tapping it accepts the
// challenge. The message list and the screen's elements come with
// pending(ChatWindow::RefreshMessages) and pending(ChatWindow::BuildPrefab).

#include <cstdint>
#include <optional>
#include <string_view>

#include "game/ui/windows/Screen2DHandler.h"

namespace game {

class UiEvent;

class ChatWindow : public Screen2DHandler {
 public:
  // The key under which an accept button carries its link.
  static constexpr std::string_view kChallengeLinkKey = "challenge_link";
  // A link that does not read, and the player's own challenge.
  static constexpr int32_t kBadLinkTextId = 3290;
  static constexpr int32_t kOwnChallengeTextId = 3292;

  struct ChallengeLink {
    int32_t challengerId = 0;
    int32_t stage = 0;
    int32_t messageId = 0;
    int32_t challengeId = 0;
  };
  // The link's four numbers: exactly four runs of decimal digits split by
  // single underscores, each within int32, the challenger id above 0;
  // none for anything else. The text comes from another player's message.
  static std::optional<ChallengeLink> ParseChallengeLink(std::string_view text);

  // The accept button's handler: the link its sender carries.
  void AcceptChallenge(const UiEvent& event);
  // Accepts the challenge of the link, unless it does not read (a notice,
  // nothing sent) or it is the player's own.
  static void AcceptChallengeLink(std::string_view text);
};

}  // namespace game
