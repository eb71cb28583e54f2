#pragma once
// Command 410019: the player's answer to a clan-war prompt, the yes text or
// the no text with the text the prompt was given.

#include <cstdint>
#include <string>

#include "game/net/ServerRequest.h"

namespace game {

class ClanWarAnswerRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 410019;

  explicit ClanWarAnswerRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
    command = kCommand;
  }

  // prompt text (under the user id key), answer text.
  std::optional<JsonData> GetParams() override;
  // False for a payload that is none or not an object; the optional status
  // must be a decimal text.
  bool ReadReply(const JsonData* payload) override;

  std::string promptText;
  std::string answerText;  // ProtocolKeys::kYesText or kNoText
  int32_t answerStatus = 0;
};

}  // namespace game
