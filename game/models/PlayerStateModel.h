#pragma once
// The entry board: a timed event in which six slots compete for entries.
// Each entry is owned by at most one slot and earns its owner points over
// time; a group of entries earns a bonus while one slot owns all of it. The
// replies of the board commands fill the fields directly; the model works out
// each slot's current score between server updates. Countdowns are pairs of
// seconds as sent and the local real time of their arrival.
//
// Besides the board it holds the player's own state switches that screens
// set before they tell the server (switches[1]: the board sign-up switch).

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/text/OrderedMap.h"
#include "game/core/ModelBase.h"
#include "game/core/BoardEntry.h"
#include "game/core/BoardGroupBonus.h"
#include "game/core/BoardListEntry.h"
#include "game/core/BoardPostRecord.h"
#include "game/core/EnumCode.h"
#include "game/net/messages/board/BoardState.h"

namespace game {

struct BoardEntryRow;
struct BoardStageRow;
struct EntryLevelRow;
struct EntrySetRow;

class PlayerStateModel : public ModelBase {
 public:
  static constexpr size_t kSwitchCount = 8;
  static constexpr int32_t kSlotCount = 6;

  struct Countdown {
    int32_t seconds = 0;
    float receivedAt = 0.0f;
  };

  static PlayerStateModel& Instance();
  static void ResetToStart();

  // State 0, no view to restore, no current entry, the growth sums and the
  // pending ids cleared; the rest stays.
  void Reset() override;

  // The board constant of tier 1 to 6; `current` for any other tier.
  static int32_t TierConstantFor(int32_t tier, int32_t current);
  // 2 for kinds 1 to 7 and 21 to 24 when `apply`, else 1.
  static float KindMultiplierFor(int32_t kind, bool apply);

  BoardEntry* FindEntry(int32_t entryId);
  const BoardEntry* FindEntry(int32_t entryId) const;
  // The entry's definition row in the tier's table, keyed by its rowId when
  // above 0, else by its id. Null, with a logged error, for a missing entry.
  std::shared_ptr<const EntryLevelRow> GetEntryRow(int32_t entryId) const;
  std::shared_ptr<const BoardStageRow> GetStageRow() const;
  int32_t GetEntryKind(int32_t entryId) const;
  float GetKindMultiplier(int32_t entryId, bool apply) const;
  // The entry's own share of its output, as the battle screen's board panel
  // reads it: its kind's multiplier while the entry's bonus flag is set, so
  // the panel's value is the rate the board shows (GetEntryRate).
  float GetEntryValue(int32_t entryId, bool flag) const { return GetKindMultiplier(entryId, flag); }
  float GetAltKindMultiplier(int32_t entryId, bool apply) const;
  // Element grade-index of the value row (c, b); 0, with a logged error,
  // when a row is missing.
  int32_t GetGradeValue(int32_t entryId, int32_t b, int32_t c) const;
  std::shared_ptr<const EntrySetRow> FindGroupOfEntry(int32_t entryId) const;
  const BoardGroupBonus* FindGroupBonus(int32_t slot, int32_t groupId) const;
  bool SlotHasGroupBonusFor(int32_t slot, int32_t entryId) const;
  const BoardGroupBonus* FindOwnerGroupBonus(int32_t entryId) const;
  int32_t GetGroupRateIfOwned(int32_t slot, int32_t groupId) const;
  float GetGroupBonusPoints(int32_t slot, int32_t groupId) const;
  float GetSlotGroupPoints(int32_t slot) const;
  // What a side has produced of a board item, in amount-seconds (the caller
  // divides by 3600): 0 outside the battle phase or unless the side holds
  // every entry the item names; else the item's amount per hour times the
  // seconds of the side's production record of it (its group bonus record
  // under the item's id) counted on to now, times the board's production
  // factor.
  float GetItemProduction(int32_t side, int32_t itemId) const;
  // The stored score plus what the slot's entries earned since; truncated
  // toward zero once, at the end.
  int32_t GetSlotScore(int32_t slot, bool includeAccrual) const;
  int32_t CountSlotEntries(int32_t slot) const;

  std::array<bool, kSwitchCount> switches{};

  BoardState state = BoardState::Empty0;
  bool enteredThroughState7 = false;
  Countdown countdown1;
  Countdown countdown2;
  Countdown countdown3;
  Countdown countdown4;
  Countdown countdown6;
  std::array<bool, 4> stateFlags{};
  int32_t stateValueA = 0;
  bool stateFlagA = false;
  // The second switch of the board poll reply.
  bool boardNotice = false;
  int64_t boardChatRoomId = 0;  // the board chat's latest message id; 0 until known
  int32_t ownSlot = -1;
  std::array<int32_t, kSlotCount> slotScores{};
  std::array<int32_t, kSlotCount> currentScores{};
  std::array<std::string, kSlotCount> slotDescriptors;
  std::array<std::string, kSlotCount> slotTexts;
  // The entry that commanders are committed to, and the single entry one
  // commander is committed to; -1 for none.
  int32_t commitEntryId = -1;
  int32_t singleEntryId = -1;
  int32_t stageId = 0;
  int32_t boardTier = 0;
  int32_t tierConstant = 0;
  int32_t boardId = 0;
  int32_t boardInstanceId = 0;
  float percentA = 100.0f;
  float percentB = 100.0f;
  // While set the main loop polls the board at its short interval, and every
  // entry produces over durationOverride.
  bool active = false;
  int32_t durationOverride = 1;
  bool replyFlag = false;
  bool chatRoomKnown = false;
  // The entry of the board battle being started, with its growth sums and
  // its chosen commanders (pendingIds).
  int32_t currentEntryId = -1;
  float growthSum = 0.0f;
  float growthTotal = 0.0f;
  bool screenFlag = false;
  int32_t restoreView = -1;
  std::vector<int32_t> pendingIds;
  std::vector<int32_t> moreIds;
  std::vector<BoardListEntry> logA;
  std::vector<BoardListEntry> logB;
  std::vector<std::shared_ptr<BoardPostRecord>> groupItems;
  engine::OrderedMap<int32_t, BoardEntry> entries;
  engine::OrderedMap<int32_t, int32_t> entryKinds;
  // Group-bonus records by slot index.
  engine::OrderedMap<int32_t, std::vector<BoardGroupBonus>> groupBonuses;
  // The board battle's bonuses to the defending buildings' health and
  // damage, in units of 1/10000 (game mode 8 only).
  int32_t battleHealthBonus = 0;
  int32_t battleDamageBonus = 0;
  // The board battle runs on the server's word: set for a battle started
  // after the growth reply (or from the home hub), clear for one started
  // directly; the battle screen offers its deployment only while it is set.
  bool battleActive = false;
  // The entry whose board battle runs.
  int32_t battleEntryId = -1;
  // The board's open count: below 1 (with the entry's stage marker negative)
  // a won board battle has nothing to go back to and returns home.
  int32_t openCount = 0;

  // Entry board window.
  // The entry's hourly rate as the detail view shows it: its level row's
  // factor times the stage's and the board's, doubled for the kinds of
  // KindMultiplierFor when its bonus is active; 0 when a row is missing.
  float GetEntryRate(int32_t entryId) const;
  // One finished action on an entry, as the board sync queues it.
  struct Notice {
    int32_t entryId = 0;
    int32_t count = 0;
    // Per commander: commander id, gained value.
    std::vector<std::array<int32_t, 2>> gains;
    std::string otherName;
    // Per slot: commander id, new growth value.
    std::vector<std::array<int32_t, 2>> commanders;
    bool singleSlot = false;
  };
  std::deque<Notice> notices;
  // The time left of a side's area record for an area; 0 without one.
  float GetAreaSecondsLeft(int32_t side, int32_t areaId) const;
  // An entry's holding time and its second timer, counted on from their
  // arrival; 0 for an entry the board lacks.
  float GetEntryHoldSecondsLeft(int32_t entryId) const;
  float GetEntrySecondSecondsLeft(int32_t entryId) const;
  // The random commanders the scene after a won board battle shows on
  // both sides; below 1 the entry's defenders stand opposite.
  int32_t sceneOpponentCount = 0;
  // The entry's area record for the entry's side; 0 without one.
  float GetEntryAreaSecondsLeft(int32_t entryId) const;

  // Entry board chat panel and flows.
  // Set by the board chat's hidden command word (development builds only).
  bool commandFlag = false;
  // The news marker value and its companion, sent with the board's news
  // request; set by the replies that carry them.
  int64_t newsMarkerValue = 0;
  int32_t newsMarkerNumber = 0;

 private:
  friend class ModelBase;
  PlayerStateModel() = default;

  std::shared_ptr<const BoardEntryRow> GetBoardRow() const;
};

}  // namespace game
