#pragma once
// The player's named battle statistics, each a decimal text under a key the
// server chose, and the three marks the attack-statistics reply sets. The
// model never creates a key: the server decides which statistics exist.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/text/OrderedMap.h"
#include "game/core/ModelBase.h"
#include "game/net/keys/CatalogueKeys.h"

namespace game {

class BattleStatsModel : public ModelBase {
 public:
  static BattleStatsModel& Instance() { return InstanceOf<BattleStatsModel>(); }

  // The loaded marks go; the statistics and the two player marks stay until
  // the next load replaces them.
  void Reset() override {
    loaded = false;
    otherLoaded = false;
    attackStatsReady = false;
  }

  // The value under the key as a 64-bit number; 0 for an absent key, and 0
  // with a logged error for a text that is not one.
  int64_t GetValue(std::string_view key) const;
  // Adds to a held key's value (wrapping as 64 bits); an absent key is not
  // created, and a value whose text is not a number is left and logged.
  void Add(std::string_view key, int64_t amount);
  // Replaces a held key's text; an absent key is not created.
  void Set(std::string_view key, std::string text);
  void ClearLoaded() { loaded = false; }
  // The server's statistics over the held ones: each statistic the server
  // sent takes its text, one it left out keeps the client's (a battle
  // counted while the statistics were asked for again), and the
  // statistics count as loaded.
  void MergeLoaded(const engine::OrderedMap<std::string, std::string>& server);
  // A clan war window's choice, counted once loaded.
  void RecordChoice(bool flag);
  static constexpr std::string_view kChoiceTrueKey = ProtocolKeys::kStatNames[28];
  static constexpr std::string_view kChoiceFalseKey = ProtocolKeys::kStatNames[27];

  engine::OrderedMap<std::string, std::string> values;
  engine::OrderedMap<std::string, std::string> otherValues;
  bool loaded = false;
  bool otherLoaded = false;
  // The player has fought no player battle yet.
  bool firstAttackBonus = false;
  // The player has won at least once.
  bool hasWon = false;
  // The attack-statistics reply has arrived.
  bool attackStatsReady = false;

  // The updates after a battle, once the statistics are loaded and unless
  // the battle was against a marked player: a campaign battle with the
  // rewards it granted, and a battle against another player with its
  // rewards and stars (a friendly battle is never counted).
  void RecordCampaignBattle(int32_t rewards);
  void RecordPlayerBattle(int32_t rewards, int32_t stars);
  // A counter exists only once the statistics reply filled it (Add and Set
  // skip a missing key), so the counters the battle flow feeds are kept
  // under the reply's statistic names: each at its place in the
  // statistics window's order, the two the window does not show last.
  static constexpr std::string_view kBattlesKey = ProtocolKeys::kStatNames[6];
  static constexpr std::string_view kWinsKey = ProtocolKeys::kStatNames[8];
  static constexpr std::string_view kWinStreakKey = ProtocolKeys::kStatNames[39];
  static constexpr std::string_view kBestWinStreakKey = ProtocolKeys::kStatNames[11];
  static constexpr std::string_view kStarsWonKey = ProtocolKeys::kStatNames[10];
  static constexpr std::string_view kHigherLevelKey = ProtocolKeys::kStatNames[13];
  static constexpr std::string_view kLowerLevelKey = ProtocolKeys::kStatNames[15];
  static constexpr std::string_view kEqualLevelKey = ProtocolKeys::kStatNames[14];
  static constexpr std::string_view kRewardsKey = ProtocolKeys::kStatNames[40];
  static constexpr std::string_view kCampaignBattlesKey = "campaign_battles";
  static constexpr std::string_view kCampaignWinsKey = "campaign_wins";
  static constexpr std::string_view kCampaignStarsKey = "campaign_stars";
  static constexpr std::string_view kCampaignProgressKey = ProtocolKeys::kStatNames[1];
  static constexpr std::string_view kCampaignRewardsKey = "campaign_rewards";
  // The campaign progress as the statistics show it: "0.25" for 12 of 48.
  static std::string FormatProgress(int32_t cleared, int32_t total);

  // Every field back to a fresh client's.
  static void ResetToStart();

 private:
  friend class ModelBase;
  // Hands the window manager its reader of the battle counter.
  BattleStatsModel();
};

}  // namespace game
