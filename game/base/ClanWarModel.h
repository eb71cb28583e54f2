#pragma once
// The client's picture of the current clan war: the participants of both
// clans (as the war reply gave them), the slot numbers the war reply reader
// hands out, and the per-member values of the member statistics reply.
// The records are the ones the clan war replies create and fill.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/text/OrderedMap.h"
#include "game/base/ModelBase.h"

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

// A member's place in one side's ranking; the texts are copied from the
// participant with that user id.
struct ClanWarRankEntry {
  std::string userId;
  int32_t rankValue = 0;
  std::string name;
  std::string avatar;
  std::string note;
};

// The member statistics of one side: its ranking and the model's own
// participant entries the reply updated.
struct ClanWarMemberStats {
  std::shared_ptr<ClanWarSideSummary> summary;
  std::optional<std::vector<ClanWarRankEntry>> ranking;
  std::optional<std::vector<std::shared_ptr<ClanWarParticipant>>> members;
};

struct ClanWarSideStats {
  int32_t warValue = 0;
  int32_t statValue1 = 0;
  int32_t statValue2 = 0;
  int32_t statValue3 = 0;
  int32_t statValue4 = 0;
  int32_t statValue5 = 0;
  int32_t statValue6 = 0;
  int32_t statValue7 = 0;
  int32_t statValue8 = 0;
  int32_t statValue9 = 0;
  int32_t statValue10 = 0;
  int32_t tieBreakValue = 0;
};

class ClanWarModel : public ModelBase {
 public:
  static constexpr size_t kSlotsPerSide = 30;

  static ClanWarModel& Instance() { return InstanceOf<ClanWarModel>(); }

  void Reset() override;

  // The slot number of the i-th participant of the player's clan (2, 4, ...)
  // and of the opposing clan (1, 3, ...). Past the lists' 30 entries the same
  // rule goes on, so a larger war never reads outside them.
  int32_t OwnSlotNumber(size_t i) const;
  int32_t OpponentSlotNumber(size_t i) const;

  // The war reply's participants of both clans, kept by user id.
  void SetParticipants(const std::vector<std::shared_ptr<ClanWarOwnParticipant>>& own,
                       const std::vector<std::shared_ptr<ClanWarOpponentParticipant>>& opponents);
  // The model's own entry with that user id; null for an empty id or an id
  // no participant has.
  std::shared_ptr<ClanWarParticipant> FindParticipant(const std::string& userId) const;

  // Per user id, the first and second member values of the statistics reply.
  void SetFirstMemberValue(const std::string& userId, int32_t value);
  void SetSecondMemberValue(const std::string& userId, int32_t value);
  const engine::OrderedMap<std::string, int32_t>& sideValuesA() const { return sideValuesA_; }
  const engine::OrderedMap<std::string, int32_t>& sideValuesB() const { return sideValuesB_; }

  std::vector<int32_t> evenSlotNumbers;  // 2, 4, ..., 60
  std::vector<int32_t> oddSlotNumbers;   // 1, 3, ..., 59

 private:
  friend class ModelBase;
  ClanWarModel();

  engine::OrderedMap<std::string, std::shared_ptr<ClanWarParticipant>> participantsByUserId_;
  engine::OrderedMap<std::string, int32_t> sideValuesA_;
  engine::OrderedMap<std::string, int32_t> sideValuesB_;
};

}  // namespace game
