#pragma once
// The squad commands: one player's squad (220018), the squads of the clan
// (220026), a contribution to a squad (220019) and a clan action paid with
// premium (220020). They share the squad value keys.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/json/JsonData.h"
#include "game/net/ServerRequest.h"
#include "game/net/messages/FixedIdSetRequest.h"

namespace game {

class ReplyReader;

// A squad's header as the squad replies give it: its owner, the time of the
// owner's last unit request (server seconds), the two capacity pairs (army
// space, commanders) and two further values.
struct SquadValues {
  std::string ownerUserId;
  int32_t requestTime = 0;
  int32_t unitSpaceUsed = 0;
  int32_t unitSpaceCapacity = 0;
  int32_t commandersUsed = 0;
  int32_t commanderCapacity = 0;
  int32_t extraInt1 = 0;
  int32_t extraInt2 = 0;
};

// The squad values 1 to 4 (1 and 3 optional, 2 and 4 required: space used
// and capacity, commanders used and capacity), then, with `withLast`, 5 and
// 6 (optional: the two extra ints); each a decimal text. False at a missing
// required key or a value that does not read.
bool ReadSquadValues(const JsonObject& from, ReplyReader& r, SquadValues& squad, bool withLast);

// Command 220018: one player's squad, by user id.
class SquadStateRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 220018;
  explicit SquadStateRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
    command = kCommand;
  }
  std::optional<JsonData> GetParams() override;
  // False for a payload that is not an object and at a missing required
  // key; a first number of 0 (no squad) ends the reading.
  bool ReadReply(const JsonData* payload) override;

  std::string userId;
  SquadValues squad;
};

// Command 220026: the squads of the player's clan. `caller` rides in the
// message for the completion (not sent).
class ClanSquadListRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 220026;
  explicit ClanSquadListRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
    command = kCommand;
  }
  std::optional<JsonData> GetParams() override;
  // Nothing read for a payload that is not a list; elements that are not
  // objects, and squads whose first number is 0, are left out.
  bool ReadReply(const JsonData* payload) override;

  int32_t clanId = 0;
  int32_t caller = 0;
  std::vector<SquadValues> squads;
};

// Command 220019: a contribution to a player's squad: one commander id in a
// list (with `byCommander`) or one unit id in a table.
class SquadContributionRequest : public FixedIdSetRequest {
 public:
  static constexpr int32_t kCommand = 220019;
  explicit SquadContributionRequest(ServerRequestCallbackPtr callback) : FixedIdSetRequest(std::move(callback)) {
    command = kCommand;
  }
  std::optional<JsonData> GetParams() override;
  bool ReadReply(const JsonData* payload) override;

  std::string userId;
  bool byCommander = false;
  int32_t commanderId = 0;
  int32_t unitId = 0;

  int32_t resultKind = 0;
  SquadValues squad;
  int32_t extra1 = 0;
  int32_t extra2 = 0;
};

// Command 220020: a clan action paid with premium; for result kind 1 the
// reply carries squad values and the premium left.
class ClanPaidActionRequest : public FixedIdSetRequest {
 public:
  static constexpr int32_t kCommand = 220020;
  explicit ClanPaidActionRequest(ServerRequestCallbackPtr callback) : FixedIdSetRequest(std::move(callback)) {
    command = kCommand;
  }
  std::optional<JsonData> GetParams() override;
  bool ReadReply(const JsonData* payload) override;

  int32_t price = 0;
  int32_t unitId = 0;
  int32_t commanderId = 0;

  int32_t resultKind = 0;
  SquadValues squad;
  int32_t premium = 0;
  bool premiumSent = false;  // the reply carried the premium left
};

}  // namespace game
