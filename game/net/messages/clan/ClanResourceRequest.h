#pragma once
// Command 220030: a clan action paid in one of the three resources. On status
// 1 the reply carries the new amount of the resource paid with; the reply
// handler sets the wallet from the texts, the wallet's own amount standing
// for one the reply left out.

#include <cstdint>
#include <optional>
#include <string>

#include "game/net/ServerRequest.h"

namespace game {

class ClanResourceRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 220030;

  explicit ClanResourceRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
    command = kCommand;
  }

  // resource type (text), user id.
  std::optional<JsonData> GetParams() override;
  // An object (else false) with the required status (number or text); on
  // status 1 the resource amounts the reply carries, as texts (none for one
  // it lacks).
  bool ReadReply(const JsonData* payload) override;

  std::string resourceTypeText;  // "1", "2" or "3"
  std::string userId;
  int32_t resourceStatus = 0;
  std::optional<std::string> resourceText1;
  std::optional<std::string> resourceText2;
  std::optional<std::string> resourceText3;
};

}  // namespace game
