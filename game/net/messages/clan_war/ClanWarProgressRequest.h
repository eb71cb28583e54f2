#pragma once
// Command 320023: the running clan war's progress, polled while the war
// lasts: the phase times, both sides' values and members' values, the
// latest attacks with the stars, and the participants' updated attacks and
// defences.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/net/ServerRequest.h"
#include "game/net/messages/clan_war/ClanWarSidesRequest.h"

namespace game {

class ReplyReader;

struct ClanWarMemberValues {
  std::string userId;
  int32_t memberValueA = 0;
  int32_t memberValueB = 0;
};

struct ClanWarOwnProgress {
  std::string noticeMemberId;
  bool noticeFlag = false;
  int32_t sideValueA = 0;
  int32_t sideValueB = 0;
  std::vector<ClanWarMemberValues> members;
};

struct ClanWarOpponentProgress {
  int32_t sideValueA = 0;
  int32_t sideValueB = 0;
  std::vector<ClanWarMemberValues> members;
};

struct ClanWarAttackNotice {
  std::string attackerId;
  std::string defenderId;
};

// A live update of a member of the player's clan.
struct ClanWarOwnUpdate : ClanWarAttackDetails {
  std::string userId;
  int32_t attacksUsed = 0;
};

struct ClanWarOpponentUpdate {
  int32_t attacksUsed = 0;
  std::string userId;
  std::string defenceTextA;
  std::string defenceTextB;
  int32_t starsLost = 0;
  std::string defenceValueText;
};

class ClanWarProgressRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 320023;

  explicit ClanWarProgressRequest(ServerRequestCallbackPtr callback);

  // An object of optional values. A side block that is no object is passed
  // over; a news or achievement block, or an update list, of the wrong kind
  // is a failure.
  bool ReadReply(const JsonData* payload) override;

  int32_t progressState = 0;
  int32_t phaseTime1 = 0;
  int32_t phaseTime2 = 0;
  int32_t phaseTime3 = 0;
  int32_t achievementValue = -1;
  std::optional<ClanWarOwnProgress> ownProgress;
  std::optional<ClanWarOpponentProgress> opponentProgress;
  std::optional<std::vector<ClanWarAttackNotice>> latestAttacks;
  int32_t ownStars = 0;
  int32_t opponentStars = 0;
  std::optional<std::vector<ClanWarOwnUpdate>> ownUpdates;
  std::optional<std::vector<ClanWarOpponentUpdate>> opponentUpdates;

 private:
  bool ReadSideBlock(ReplyReader& r, const JsonObject& block);
  bool ReadNews(ReplyReader& r, const JsonObject& news);
};

}  // namespace game
