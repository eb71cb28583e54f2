#pragma once
// Command 310001: the ranked clan and player lists of one category, sent as
// decimal text, for CategoryTrackModel. In the full view the reply's header
// carries the player's own positions, the season's time window and the
// state of the rank rewards.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/net/ServerRequest.h"

namespace game {

class ReplyReader;

// A ranked clan as the reply lists it; the position is its place in the
// list, from 1 (a gone clan's place still counts).
struct RankedClanRecord {
  int32_t clanId = 0;
  std::string name;
  int32_t emblemId = 0;
  std::array<int32_t, 4> figures{};
  int32_t score = 0;
  int32_t position = 0;
  int32_t sharedValue2 = 0;
  int32_t extraValue = 0;  // first clan list only
};

// A ranked player as the reply lists it, placed as a clan is.
struct RankedPlayerRecord {
  std::string userId;
  std::string name;
  std::string text2;
  std::string text3;
  int32_t figure = 0;
  int32_t figureB = 0;
  int32_t score = 0;
  int32_t clanId = 0;
  std::string clanName;      // only when clanId is above 0
  int32_t clanEmblemId = 0;  // likewise
  int32_t position = 0;
  int32_t sharedValue2 = 0;
};

// The header of the full view; none for each key the reply left out.
struct RankingHeader {
  std::optional<int32_t> variant;
  std::optional<int32_t> refreshTime;
  // Clan list 2, clan list 1, player list 2, player list 1, player list 3.
  std::array<std::optional<int32_t>, 5> ownPositions;
  std::optional<int32_t> rewardAState;
  std::optional<int32_t> rewardState;  // of reward B, or C or D by the variant
  std::optional<int32_t> rewardAId;
  std::optional<int32_t> rewardOtherId;  // likewise
  std::optional<int32_t> seasonStart;
  std::optional<int32_t> seasonEnd;
};

class RankingListRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 310001;

  explicit RankingListRequest(ServerRequestCallbackPtr callback);

  std::optional<JsonData> GetParams() override;
  // False for a payload that is not an object, or where a value is not a
  // decimal text (what was read before stays, and the model takes it): the
  // header (full view only), the two clan lists and the three player lists,
  // each list only when its value is a list and each element only when it is
  // an object.
  bool ReadReply(const JsonData* payload) override;

  int32_t category = 0;
  bool fullView = false;  // not sent: whether the reply has the header

  // ---- read from the reply ----
  RankingHeader header;
  std::optional<std::vector<RankedClanRecord>> clanList1;
  std::optional<std::vector<RankedClanRecord>> clanList2;
  std::array<std::optional<std::vector<RankedPlayerRecord>>, 3> playerLists;
  bool listsRead = false;  // the reply was read to its end
};

}  // namespace game
