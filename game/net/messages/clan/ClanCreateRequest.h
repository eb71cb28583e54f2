#pragma once
// Command 220001: the settings of a new clan. The reply's status is kept as
// the text the server sent; the completion compares it with fixed texts.

#include <cstdint>
#include <optional>
#include <string>

#include "game/net/messages/clan/ClanJoinMode.h"
#include "game/net/messages/clan/FixedIdSetRequest.h"

namespace game {

class ClanCreateRequest : public FixedIdSetRequest {
 public:
  static constexpr int32_t kCommand = 220001;
  explicit ClanCreateRequest(ServerRequestCallbackPtr callback) : FixedIdSetRequest(std::move(callback)) {
    command = kCommand;
  }
  std::optional<JsonData> GetParams() override;
  bool ReadReply(const JsonData* payload) override;

  std::string name;
  int32_t emblemId = 0;
  ClanJoinMode joinMode{};
  int32_t option1 = 0;
  int32_t option2 = 0;
  std::string description;

  std::optional<std::string> clanIdText;
  std::string statusText;
};

}  // namespace game
