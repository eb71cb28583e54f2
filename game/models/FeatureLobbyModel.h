#pragma once
// The lobby of game mode 6, a battle feature that opens at main building
// level MinLevel: the player runs a series of stages with a stock of troops
// and commanders the server hands out, and loses the run once that stock is
// used up. The model holds the run state the lobby replies deliver, the
// queries the mode-6 battle asks of it, the capped points that stand in for
// the player data reply's own while that mode runs, and the lookups that
// scale the feature's table values by the main building's level.

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/text/OrderedMap.h"
#include "game/core/ModelBase.h"
#include "game/data/rows/TroopType.h"
#include "game/net/messages/lobby/LobbySelectionUpdateRequest.h"

namespace game {

class LobbyFullStateRequest;
class LobbySelectionRequest;
class LobbyStateRequest;
class LobbySummaryRequest;

class FeatureLobbyModel : public ModelBase {
 public:
  static FeatureLobbyModel& Instance() { return InstanceOf<FeatureLobbyModel>(); }
  // The run's lists are emptied (the stage list too); the values stay until
  // the next reply replaces them.
  void Reset() override;
  // Empties the two offer pools, the troop list and the commander list; the
  // stage list stays.
  void ClearEntryLists();

  static inline int32_t MinLevel = 5;

  // ---- the replies of the lobby commands ----
  // 410001: the schedule; the lobby counts as closed until the next state.
  void ApplySummary(const LobbySummaryRequest& reply);
  // 410002: a status of 2 closes the lobby with the closed notice; any other
  // replaces the run state and shows the lobby window in the reply's view.
  void ApplyFullState(const LobbyFullStateRequest& reply);
  // 410011: the run state as a successful 410002 gives it, without clearing
  // the lists first.
  void ApplyState(const LobbyStateRequest& reply);
  // 410013: the troops and commanders of the chosen stage and the points.
  void ApplySelection(const LobbySelectionRequest& reply);

  // 410003: the next refresh price of the kind its key text names (the
  // troop text the troops', any other the commanders').
  void SetChoice(std::string_view key, int32_t value);

  // Sends 410012 (ServerApi::RequestLobbyJoinState); its result goes to
  // OnStatusResult.
  static void RequestStatus();
  // 2: the lobby is closed, told by a one-button notice whose button runs
  // OnClosedNoticeConfirmed; any other result opens it.
  void OnStatusResult(int32_t result);
  // Refreshes the hub window's feature panel and closes the battle hub,
  // each only while open.
  static void OnClosedNoticeConfirmed();
  // The battle hub's lobby pages for the reply's line-up state, only while
  // the hub is open: 1 (confirmed) the stage page with the line-up shown,
  // otherwise the line-up page while either line-up holds an entry, else
  // the stage page with the intro panel.
  void ShowLobbyWindow(int32_t mode);
  // What the battle hub shows of the lobby, told to its listeners: closed,
  // the stage page with the line-up confirmed, the line-up page, or the
  // stage page with the intro panel. The handle removes the listener.
  enum class LobbyView { Closed, Confirmed, LineupEditing, Intro };
  static int64_t AddListener(std::function<void(LobbyView)> listener);
  static void RemoveListener(int64_t handle);

  // The main building has reached MinLevel and the tutorial is done.
  static bool IsUnlocked();

  // The feature tables' value of the id at the main building's level (levels
  // 6 to 13 their own column, any other column 1); 1 for an id without a row.
  static int32_t GetScaledValueA(int32_t id);
  static int32_t GetScaledValueB(int32_t id);
  static int32_t GetScaledValueC(int32_t id);

  // ---- troops ----
  // The first troop whose unit key is the one given; null when none is.
  LobbyTroopEntry* FindTroopEntry(int32_t key);
  TroopType GetTroopTypeForKey(int32_t key);  // 0 when no troop has the key
  // One more deployed or lost on every troop with the key.
  void AddDeployed(int32_t key);
  void AddLost(int32_t key);
  std::vector<TroopType> GetTroopTypeIds() const;
  // Per troop, in list order: its deployed count (0 when not positive) for
  // deployed, else its count.
  std::vector<int32_t> GetTroopColumn(bool deployed) const;
  // Troop type id to the sum of its troops' counts, in first-seen order.
  engine::OrderedMap<TroopType, int32_t> GetCountsByTroopType() const;
  // Troop type id to the sum of its positive deployed counts; a type without
  // a positive one is absent.
  engine::OrderedMap<TroopType, int32_t> GetDeployedByTroopType() const;
  // The largest army space among troops still below their maximum deployed;
  // 0 when none (a troop type without a row is passed over).
  int32_t GetLargestOpenTroopSpace() const;

  // ---- commanders ----
  // The first commander with the id's level or value; 0 when none.
  int32_t GetCommanderLevel(int32_t id) const;
  int32_t GetCommanderValue(int32_t id) const;
  void MarkCommanderFallen(int32_t id);
  std::vector<int32_t> GetFallenCommanderIds() const;
  // For each commander, in list order, its value once per equal id in ids.
  std::vector<int32_t> GetCommanderValues(const std::vector<int32_t>& ids) const;

  // ---- end of a mode-6 battle (both true ends it) ----
  // Every troop is either lost to its maximum, or of type 8 with none left.
  bool AreTroopsExhausted() const;
  // As many commanders fallen as the current stage allows, or all of them.
  bool AreCommandersDefeated() const;

  // ---- run state, in the replies' terms ----
  // The battle hub's lobby pages read these under their own roles, noted
  // beside each.
  int32_t lobbyStatus = 0;  // the waiting time of the line-ups, in seconds
  // The next refresh price of the troop and the commander candidates, set
  // by the reply of a reroll.
  int32_t troopOfferValue = 0;
  int32_t commanderOfferValue = 0;
  // 1-based place in the stage list: the lobby's current stage, written by
  // the hub's stage list and paid entry.
  int32_t SelectedStage = 1;
  // Stages: value1 the stage id, value2 its lobby battle row id, and its
  // state.
  std::vector<LobbyStageEntry> stageList;
  // The candidates: a troop offer (troop id, level, count, key, unavailable
  // flag), a commander offer (commander id, level, key, unavailable flag).
  std::vector<LobbyTroopOffer> troopPool;
  std::vector<LobbyCommanderOffer> commanderPool;
  // The line-ups; a commander's value is its line-up key.
  std::vector<LobbyTroopEntry> troopList;
  std::vector<LobbyCommanderEntry> commanderList;
  std::vector<int32_t> idListA;
  std::vector<int32_t> idListB;
  // The line-ups' required sizes: the lineup is sent once this many troops
  // and commanders are picked.
  int32_t troopPickLimit = 0;
  int32_t commanderPickLimit = 0;
  // Paid refreshes allowed and used per kind; the used ones are raised by
  // the lobby window with each reroll it sends.
  int32_t commanderRerollLimit = 0;
  int32_t troopRerollLimit = 0;
  int32_t commanderRerollCount = 0;
  int32_t troopRerollCount = 0;
  // Seconds until the lobby opens again; -1 while it is open.
  int32_t selection = 0;
  // The stage id that offers a paid entry, its premium price, the entries
  // allowed and used.
  int32_t currentStageId = 0;
  int32_t entryCost = 0;
  int32_t attemptLimit = 0;
  int32_t attemptCount = 0;
  bool joined = false;  // the lobby is open to the player
  bool secondFlag = false;
  // ---- the schedule (410001): the hub's lobby banner ----
  int32_t scheduleValue = 0;
  float countdownSeconds = 0.0f;  // the banner's seconds left at countdownStamp
  float countdownStamp = 0.0f;    // engine real time when the schedule arrived
  bool scheduleFlagA = false;     // banner icons 1 and 2
  bool scheduleFlagB = false;
  int32_t scheduleValueB = 0;  // banner icons 3 and 4 and their numbers
  int32_t scheduleValueC = 0;
  int32_t lobbyPoints = 0;

  int32_t cappedPoints = 0;
  // Set by every end of a lobby battle: the next open of the battle hub
  // goes back to the lobby.
  bool battleEnded = false;
  // Holds back the hub's next automatic entry into the lobby once; the
  // hub's refresh clears it. No reply of the lobby sets it.
  bool autoEntrySuppressed = false;
  // A lobby request waits for its reply; the hub's close clears it. No
  // reply of the lobby sets it.
  bool replyPending = false;

 private:
  friend class ModelBase;
  FeatureLobbyModel() = default;
};

}  // namespace game
