#pragma once
// The friendly-battle lists: two lists of other players' battle entries with
// a summary each, as the server sends them in one reply (210010), the states
// of the first list's entries (210015), and the player's own record of the
// feature: eight counters and a text of 0/1 marks (210014). The game flow
// marks an entry when a battle against it starts and records each finished
// battle into the second list and its summary.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/ModelBase.h"
#include "game/core/PlayerBattleData.h"

namespace game {

class BattleEntryStatesRequest;
class FriendBattleListRequest;
class FriendBattleStatusRequest;

class FriendBattleList : public ModelBase {
 public:
  static FriendBattleList& Instance() { return InstanceOf<FriendBattleList>(); }

  void Reset() override;

  // Both summaries and both lists become the reply's; the caller sets
  // listsLoaded.
  void ApplyLists(FriendBattleListRequest& reply);
  // The 210014 reply: the eight counters and the marks; needsRefresh clears.
  void ApplyRecord(const FriendBattleStatusRequest& reply);
  // Each entry of the first list whose id the reply holds takes its state;
  // the caller sets statesLoaded.
  void ApplyStates(const BattleEntryStatesRequest& reply);

  bool IsActive() const { return active; }
  // Active, with an entry of the first list of kind 1 whose won flag is set.
  bool HasReadyEntry() const;
  // The first entry of the first list with the id gets state 6.
  void SetEntryStatus6(int64_t entryId);
  // When active, the latest battle takes the replay when it is the current
  // battle's entry; otherwise a log line with both ids.
  void AttachToLatest(std::shared_ptr<const std::string> replay);
  // When active: a battle that is not friendly updates the second summary;
  // then the entry goes to the front of the second list.
  void RecordBattle(const PlayerBattleData& entry);
  // The comment posted on the latest battle, when the second list's first
  // entry is the current battle.
  void SetLatestComment(const std::string& text);
  // When active: every entry's ago text from its time stamp.
  void RefreshAgoTexts();
  // The runs of the marks to the achievement service (event 6), in order.
  void ReportMarkRuns();
  // The values ReportMarkRuns reports: each run of 1s by its length when a
  // 0 (or the end) closes it, then -1 for that 0; a 0 first reports -1;
  // other characters are skipped.
  static std::vector<int32_t> MarkRuns(std::string_view marks);
  // The summary after one more battle, won or lost by the points change.
  static void AddToSummary(BattleRecordSummary& summary, bool won, int32_t pointsChange);

  // The record's first counter: the events reported since the player was
  // last on the base.
  int32_t GetReportCount() const { return counters[0]; }
  // Set once the report window was opened; the record's reply clears it.
  bool reportShown = false;

  // Set by the battle screens when a battle of the feature ends.
  bool needsRefresh = false;
  std::array<int32_t, 8> counters{};
  std::string marks;
  // Set by the friendly-battle window once the states have arrived.
  bool active = false;

  BattleRecordSummary summaryA;
  BattleRecordSummary summaryB;
  std::vector<PlayerBattleData> entriesA;
  std::vector<PlayerBattleData> entriesB;
  bool listsLoaded = false;
  bool statesLoaded = false;

 private:
  friend class ModelBase;
  FriendBattleList() = default;
};

}  // namespace game
