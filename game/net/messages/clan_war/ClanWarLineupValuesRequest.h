#pragma once
// Command 320010: the lineup values of the war's participants, which the
// client writes into its participant entries.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/net/ServerRequest.h"

namespace game {

// The lineup values the reply gives for one participant; a value it leaves
// out is none and the participant keeps its own.
struct ClanWarLineupValues {
  std::string userId;
  std::optional<int32_t> lineupValue1;
  std::optional<int32_t> lineupValue2;
  std::optional<int32_t> lineupValue3;
  std::optional<int32_t> lineupValue4;
};

class ClanWarLineupValuesRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 320010;

  explicit ClanWarLineupValuesRequest(ServerRequestCallbackPtr callback);

  // A list; elements whose user id is none of participantIds are passed
  // over unread.
  bool ReadReply(const JsonData* payload) override;

  // The user ids of the war's participants when the request is made.
  std::vector<std::string> participantIds;
  // The participants' values in reply order, also of a reply refused
  // part-way: what was read before the reading stopped.
  std::vector<ClanWarLineupValues> lineups;
};

}  // namespace game
