#pragma once
// Command 320006: the two sides of the running clan war: the war state, the
// war options, the rewards, each clan's summary and its participants with
// their places on the war map.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "game/base/ClanWarModel.h"
#include "game/net/ReplyReader.h"
#include "game/net/ServerRequest.h"

namespace game {

class ClanWarSidesRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 320006;

  // Map positions of the participant pairs for wars of 10 and 15 per side:
  // the opposing participant i stands at t[i], the own one at t[i] + 1.
  static constexpr std::array<int32_t, 10> spotTable10 = {1, 6, 11, 16, 21, 26, 31, 36, 41, 46};
  static constexpr std::array<int32_t, 15> spotTable15 = {1, 4, 6, 11, 14, 16, 21, 24, 26, 31, 34, 36, 41, 44, 46};

  explicit ClanWarSidesRequest(ServerRequestCallbackPtr callback);

  // An object. A negative result value ends the reading at once; the records
  // and lists are read when their keys are there (a record or list of the
  // wrong kind, or a participant without a required key, is a failure).
  bool ReadReply(const JsonData* payload) override;

  // The ten attack keys of a member of the player's clan, in their order.
  static bool ReadAttacks(ReplyReader& r, const JsonObject& from, ClanWarAttackDetails& out, KeyUse use);

  // The map position of slot number s in a war of n participants per side.
  static int32_t MapSpot(int32_t s, size_t n);

  int32_t warState = 0;  // above 0 while the clan is in a war
  int32_t selectedOption = 0;
  std::optional<std::vector<int32_t>> offeredOptions;
  std::optional<std::vector<int32_t>> markedOptions;
  std::shared_ptr<ClanWarRecord> rewards;
  std::shared_ptr<ClanWarSideSummary> ownSummary;
  std::optional<std::vector<std::shared_ptr<ClanWarOwnParticipant>>> ownParticipants;
  std::shared_ptr<ClanWarSideSummary> opponentSummary;
  std::optional<std::vector<std::shared_ptr<ClanWarOpponentParticipant>>> opponentParticipants;

 private:
  bool ReadOwnSide(ReplyReader& r, const JsonObject& side);
  bool ReadOpponentSide(ReplyReader& r, const JsonObject& side);
};

}  // namespace game
