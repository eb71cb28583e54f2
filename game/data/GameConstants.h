#pragma once
// The game constants file: key/value rows whose 108 fixed keys give the
// game-wide numbers (prices, durations, limits, factors). Most stay in this
// object, which the registry holds; the transport timings go to
// ServerConfig. The chat model and panels, the battle state, the campaign
// progress and the switch holder read their values from here too. Every
// field starts at its default; a load that stops at a key keeps the file's
// values before it and the defaults from it on.

#include <cstddef>
#include <cstdint>

#include "game/data/TableDefinition.h"

namespace game {

class GameConstants : public TableDefinition {
 public:
  static constexpr const char* kTableName = "game_constants";
  static constexpr int kKeyCount = 108;
  // The key texts in parse order (key n at index n - 1).
  static const char* const kKeys[kKeyCount];

  GameConstants() : TableDefinition(kTableName) {}
  size_t rowCount() const override { return rows_; }

  int32_t Value01 = 1000;
  int32_t Value02 = 1000;
  int32_t Value03 = 100;
  int32_t TutorialCappedPoints = 300;
  int32_t CostDivisorA = 5;
  int32_t CostDivisorB = 2;
  int32_t BusySeconds = 86400;
  int32_t TimedEntryFactor = 1000;
  int32_t PopupAmountA = 50;
  int32_t PopupAmountB = 100;
  int32_t RankValue0 = 50;
  int32_t RankValue1 = 100;
  int32_t RankValue2 = 300;
  int32_t Value04 = 2;
  float FloatValue01 = 0.75f;
  int32_t CategoryCooldownSeconds = 3600;
  int32_t BattleValueModes235 = 70;
  int32_t BattleValueModes16 = 50;
  // Held for owners still to come.
  int32_t SwitchHolderValue1 = 0;
  int32_t SwitchHolderValue2 = 0;
  float ChatPanelCooldownSeconds = 5.0f;
  int64_t ChatFetchIntervalSeconds = 30000;
  bool SwitchHolderSwitch = false;
  // The wait after a chat challenge post before the next (seconds); not
  // among the file's keys read so far, so it keeps its default.
  int32_t ChallengePostWaitSeconds = 0;
  // The wait between a player's chat messages across sign-ins: the login
  // settings' last chat time starts it. Read when the file has its key
  // (kChatSendCooldownKey), so older files keep the default.
  int32_t ChatSendCooldownSeconds = 30;
  static constexpr const char* kChatSendCooldownKey = "chat_send_cooldown_seconds";
  // Battle units of the collecting kind pick up map items while their count
  // (from 1) is below the limit; each heals them by the amount. Not among
  // the file's keys either.
  int32_t MapItemLimit = 4;
  int32_t MapItemHeal = 20;

  bool BattleValueFromSetup = false;
  int32_t BattleStateCounterLimit = 25;
  int32_t BattleStateRegenMaximum = 3;
  int32_t BattleStateRegenPeriodSeconds = 43200;
  int32_t BattleStateMainLevel = 4;
  int32_t CampaignRegenMaximum = 50;
  int32_t CampaignRegenPeriodSeconds = 600;
  int32_t SkipOptionSeconds1 = 3600;
  int32_t SkipOptionSeconds2 = 21600;
  int32_t SkipOptionSeconds3 = 86400;
  float FloatValue02 = 0.5f;
  int32_t ResultPercent = 1;
  bool Switch01 = false;
  int32_t Value05 = 15;
  int32_t Value06 = 60;
  int32_t Value07 = 1;
  int32_t Value08 = 65;
  int32_t Value09 = 0;
  bool Switch02 = true;
  bool Switch03 = true;
  int32_t SkillSlotFloor0 = 1;
  int32_t SkillSlotFloor1 = 1;
  int32_t SkillSlotFloor2 = 20;
  float CostScale = 1.0f;
  float CostExponent = 1.5f;
  int32_t Value10 = 100;
  int32_t Value11 = 10;
  int32_t HudAmountA = 100;
  int32_t HudAmountB = 1000;
  int32_t HudAmountC = 500;
  int32_t RowLimit = 4;
  float MenuFactor = 0.4f;
  int32_t Value12 = 0;
  int32_t Value13 = 0;
  int32_t ModeSlotPrice3 = 200;
  int32_t ModeSlotPrice4 = 500;
  int32_t ModeSlotPrice5 = 1000;
  int32_t ModeSlotPrice7 = 1000;
  int32_t ModeSlotPrice8 = 1000;
  int32_t RankGate = 0;
  int32_t PremiumActionCost = 0;
  int32_t ClanActionIntervalSeconds = 0;
  int32_t ClanWarThreshold1 = 0;
  int32_t ClanWarThreshold2 = 0;
  int32_t ClanWarThreshold3 = 0;
  int32_t ClanWarThreshold4 = 0;
  int32_t ClanWarThreshold5 = 0;
  int32_t ClanWarThreshold6 = 0;
  int32_t ClanWarThreshold7 = 0;
  int32_t ClanWarThreshold8 = 0;
  int32_t ClanWarThreshold9 = 0;
  int32_t ClanFeatureMainLevel = 0;
  float ShownDurationSeconds = 0.0f;
  int32_t MessageHours = 0;
  int32_t EnvironmentPresetId = 0;
  int32_t LevelWindowValue1 = 0;
  int32_t LevelWindowValue2 = 0;
  int32_t LevelWindowValue3 = 0;
  int32_t LevelWindowValue4 = 0;
  int32_t LevelWindowValue5 = 0;
  int32_t Value14 = 1024;
  int32_t PremiumPriceA = 600;
  int32_t PremiumPriceB = 600;
  int32_t BattleCountLimit = 0;
  int32_t UnitThresholdA = 0;
  int32_t UnitThresholdB = 0;
  int32_t ListShownValue = 10;
  int32_t CounterPointsMax = 100000;
  int32_t LevelStatsId = 0;
  int32_t TimeOffsetValue = 0;
  int32_t ProductionSlotValue = 0;
  int32_t ProductionSlotPrice = 0;
  float BoardScoreFactor = 0.0f;
  int32_t ListThreshold1 = 100;
  int32_t ListThreshold2 = 300;
  int32_t ListThreshold3 = 800;
  int32_t Value15 = 0;
  int32_t BuffShownValue = 0;
  int32_t BuffPrice = 0;
  int32_t BoardShownValue = 0;

  // Chat: the main building level that opens the gated room, and the
  // premium cost of the clan's paid unit request. Not among the file's keys,
  // so they keep these defaults.
  int32_t ChatGatedRoomLevel = 5;
  int32_t ClanPaidRequestCost = 10;
  // The premium price of renaming the own clan, shown on the clan window
  // and taken from the wallet when the server confirms; not among the
  // file's keys either.
  int32_t ClanRenamePrice = 500;
  // ---- the unit detail window ----
  // The highest commander rank: the rank list holds a cell per rank and as
  // many item slots are in use. Not among the file's keys, so it keeps its
  // default.
  int32_t HighestRank = 5;
  // The battle guide's two bonuses (text 583): the tutorial battle's and
  // the first attack's. Not among the file's keys either.
  int32_t GuideBonusValueA = 10;
  int32_t GuideBonusValueB = 20;

 protected:
  void ParseRows(const DataTable& reader) override;

 private:
  size_t rows_ = 0;
};

}  // namespace game
