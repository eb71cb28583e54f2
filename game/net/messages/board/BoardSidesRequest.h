#pragma once
// Command 430007: the board's sides overview: two scores, a name and a text
// per side, each side's members and its id/value pairs. The last side
// without a name gets the board name table's member names as extra members.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/text/OrderedMap.h"
#include "game/net/ServerRequest.h"

namespace game {

class ReplyReader;

struct SideMemberRecord {
  std::string userId;
  int32_t value = 0;
  std::string name;
};

struct SidePairRecord {
  int32_t id = 0;
  int32_t value = 0;
};

class BoardSidesRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 430007;

  explicit BoardSidesRequest(ServerRequestCallbackPtr callback);

  // An object. A side missing from the pairs takes the ids of the side
  // before it with value 0, so the pairs must name side "a".
  bool ReadReply(const JsonData* payload) override;

  int32_t viewKind = 0;  // the view the sides window opens with (caller; not sent)
  std::array<int32_t, 6> sideScores{};
  std::array<std::optional<std::string>, 6> sideNames;
  std::array<int32_t, 6> sideSecondScores{};
  std::array<std::optional<std::string>, 6> sideTexts;
  engine::OrderedMap<int32_t, std::vector<SideMemberRecord>> sideMembers;
  engine::OrderedMap<int32_t, std::vector<SidePairRecord>> sidePairs;

 private:
  bool ReadMembers(ReplyReader& r, const JsonObject& bySide, int32_t unnamedSide);
  bool ReadPairs(ReplyReader& r, const JsonObject& bySide);
};

}  // namespace game
