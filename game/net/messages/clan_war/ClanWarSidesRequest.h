#pragma once
// Command 320006: the two sides of the running clan war: the war state, the
// war options, the rewards, each clan's summary and its participants with
// their places on the war map.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/net/ReplyReader.h"
#include "game/net/ServerRequest.h"

namespace game {

// A war's reward amounts.
struct ClanWarRecord {
  int32_t premiumAmount = 0;
  int32_t walletAmount1 = 0;
  int32_t walletAmount2 = 0;
  int32_t walletAmount3 = 0;
  int32_t cappedPoints = 0;
  int32_t counterPoints = 0;
  bool rewardFlag = false;
};

// One clan's standing in the war.
struct ClanWarSideSummary {
  int32_t clanId = 0;
  int32_t emblem = 0;
  std::string clanName;
  int32_t maxStars = 0;    // participants x 3
  int32_t stars = 0;
  int32_t maxAttacks = 0;  // participants x 2
  int32_t attacksUsed = 0; // sum over the participants
  int32_t sideValueA = 0;
  int32_t sideValueB = 0;
  int32_t tieBreakValue = 0;
};

// A participant of the war as the war reply gives it; the clan war model
// keeps these records and the live updates change their values.
struct ClanWarParticipant {
  virtual ~ClanWarParticipant() = default;

  int32_t number = 0;
  int32_t clanId = 0;
  std::string userId;
  std::string name;
  std::string avatar;
  std::string note;
  int32_t markerStars = 0;  // 0 to 3
  int32_t mapPosition = 0;
  int32_t attacksUsed = 0;
  int32_t memberValueA = 0;
  int32_t memberValueB = 0;
  int32_t level = 0;
  int32_t markerNumber = 0;
  int32_t lineupValue1 = 0;
  int32_t lineupValue2 = 0;
  int32_t lineupValue3 = 0;
  int32_t lineupValue4 = 0;
  int32_t warValue = 0;
};

// The two attacks and the defence of a member of the player's clan, as the
// war reply and its live updates give them.
struct ClanWarAttackDetails {
  std::string attack1TextA;
  int32_t attack1ValueA = 0;
  int32_t attack1ValueB = 0;
  std::string attack1TextB;
  int32_t attack1ValueC = 0;
  std::string attack2TextA;
  int32_t attack2ValueA = 0;
  int32_t attack2ValueB = 0;
  std::string attack2TextB;
  int32_t attack2ValueC = 0;
  std::string defenceTextB;
  int32_t starsLost = 0;
  int32_t defenceValue = 0;
  std::string defenceTextA;
};

// A participant of the player's clan, with its two attacks and its defence.
struct ClanWarOwnParticipant : ClanWarParticipant, ClanWarAttackDetails {};

// A participant of the opposing clan.
struct ClanWarOpponentParticipant : ClanWarParticipant {
  std::string defenceTextA;
  std::string defenceTextB;
  int32_t starsLost = 0;
  std::string defenceValueText;
  int32_t opponentValue1 = 0;
  int32_t opponentValue2 = 0;
  int32_t opponentValue3 = 0;
  int32_t opponentValue4 = 0;
};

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
  // The slot number of the i-th participant of the player's clan (2, 4, ...)
  // and of the opposing clan (1, 3, ...).
  static int32_t OwnSlotNumber(size_t i) { return static_cast<int32_t>(2 * i + 2); }
  static int32_t OpponentSlotNumber(size_t i) { return static_cast<int32_t>(2 * i + 1); }

  int32_t warState = 0;  // above 0 while the clan is in a war
  int32_t selectedOption = 0;
  std::optional<std::vector<int32_t>> offeredOptions;
  std::optional<std::vector<int32_t>> markedOptions;
  std::shared_ptr<ClanWarRecord> rewards;
  std::shared_ptr<ClanWarSideSummary> ownSummary;
  // The player's clan's participants carry clan id 0: the reply does not
  // name the player's clan, the client gives them its id.
  std::optional<std::vector<std::shared_ptr<ClanWarOwnParticipant>>> ownParticipants;
  std::shared_ptr<ClanWarSideSummary> opponentSummary;
  std::optional<std::vector<std::shared_ptr<ClanWarOpponentParticipant>>> opponentParticipants;

 private:
  bool ReadOwnSide(ReplyReader& r, const JsonObject& side);
  bool ReadOpponentSide(ReplyReader& r, const JsonObject& side);
};

}  // namespace game
