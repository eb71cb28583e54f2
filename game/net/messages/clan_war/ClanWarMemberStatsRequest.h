#pragma once
// Command 320016: the member statistics of one side of the war (1 the
// player's clan, 2 the opposing clan): its ranking, and the values of the
// war's participants, which the client writes into its participant entries.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/net/ServerRequest.h"

namespace game {

// A member's place in one side's ranking; the texts are copied from the
// participant with that user id.
struct ClanWarRankEntry {
  std::string userId;
  int32_t rankValue = 0;
  std::string name;
  std::string avatar;
  std::string note;
};

// The values the reply gives for one participant, in the order they are
// read; a value it leaves out is none and the participant keeps its own.
struct ClanWarMemberStatsEntry {
  std::string userId;
  std::optional<int32_t> markerNumber;
  std::optional<int32_t> level;
  std::optional<int32_t> sideValueA;
  std::optional<int32_t> sideValueB;
  std::optional<int32_t> lineupValue1;
  std::optional<int32_t> lineupValue2;
  // Every key of the member read: the participant is one of the side's
  // members. A member whose reading stopped keeps the values read before.
  bool complete = false;
};

class ClanWarMemberStatsRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 320016;

  explicit ClanWarMemberStatsRequest(ServerRequestCallbackPtr callback);

  std::optional<JsonData> GetParams() override;
  // A payload that is no object is taken without reading (none is refused).
  // Members whose user id is none of participantIds are passed over unread.
  bool ReadReply(const JsonData* payload) override;

  int32_t kind = 1;
  // The user ids of the war's participants when the request is made.
  std::vector<std::string> participantIds;

  // ---- read from the reply ----
  std::optional<std::vector<ClanWarRankEntry>> ranking;
  // The participants' values, also of a reply refused part-way: what was
  // read before the reading stopped.
  std::optional<std::vector<ClanWarMemberStatsEntry>> members;
};

}  // namespace game
