#pragma once
// Command 410008: sends an id of the feature lobby as decimal text; the reply is a list of detail records.

#include <cstdint>
#include <string>
#include <vector>

#include "game/net/ServerRequest.h"

namespace game {

// One detail of a lobby entry.
struct LobbyDetailRecord {
  std::string id;
  std::string text;
  int32_t kind = 0;
};

class LobbyEntryDetailRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 410008;

  explicit LobbyEntryDetailRequest(ServerRequestCallbackPtr callback);

  std::optional<JsonData> GetParams() override;

  // A payload that is not a list reads as nothing (true); elements that are not objects are skipped; a detail
  // without its text or kind stops the reading with false (the details read stay).
  bool ReadReply(const JsonData* payload) override;

  int32_t id = 0;
  std::vector<LobbyDetailRecord> details;
};

}  // namespace game
