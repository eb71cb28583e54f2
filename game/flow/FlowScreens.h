#pragma once
// What the game flow has its windows do around a battle. Each window gives
// its steps when it registers, so the flow includes and fetches none of
// them; a step not given does nothing (and answers false).

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/text/OrderedMap.h"
#include "game/data/rows/TroopType.h"

namespace game {

class GameFlowController;

class FlowScreens {
 public:
  // ---- the server-wait window ----
  enum class WaitStep {
    Finish,
    ResetWait,
    BeginBoardSync,
    BeginCameraRise,
    BeginBattleLoad,
    BeginLobbyBattleLoad,
    HideCloseButton,
    // Shows the order's status text.
    SetStatusText,
  };
  struct WaitOrder {
    // Gets or creates the window and opens it first; otherwise only an open
    // window takes the steps.
    bool open = false;
    std::vector<WaitStep> steps;
    std::string statusText;
  };

  // ---- the battle hub and the replay bar in battle ----
  // What the flow has the hub show, one order a call of the hub's.
  enum class HubCall {
    SetCommanderSlotLimit,
    SetBattleTimeLimit,
    HidePreparationPanel,
    HidePreparationGroup,
    HideLootPanels,
    SetAttackScore,
    SetInfoCount,
    SetLoot1,
    SetLoot2,
    SetLoot3,
    SetLoot3Text,
    SetLootProgress,
    SetStarPopupsSuppressed,
    ShowBattlePhase,
    ReachStars,
    ShowPercent,
    RefreshResourceBars,
    RefreshArmySize,
    OnCommanderDied,
    UpdateClock,
    AddDeployPoint,
    RefreshSquadRows,
  };
  enum class ReplayCall {
    SetDestructionPercent,
    ShowStars,
    SetLootLeftShare,
    SetLootRow,
    SetEndState,
    ShowAbilityNotice,
  };
  // A call with its values: the amount (or flag as 0/1), a second and third
  // amount, a share.
  template <class Call>
  struct Order {
    Call call;
    int32_t value = 0;
    int32_t second = 0;
    int32_t third = 0;
    float share = 0.0f;
  };
  using HubOrder = Order<HubCall>;
  using ReplayOrder = Order<ReplayCall>;
  // What the hub answers: whether it is open, the units deployed from it,
  // its tutorial panel shown. What its deployment bar has armed is in
  // DeployBarModel.
  struct HubState {
    bool exists = false;
    bool open = false;
    int32_t deployedCount = 0;
    bool tutorialPanelShown = false;
  };

  // What the replay bar answers: whether it exists, is open, and has
  // reached its stop.
  struct ReplayBarState {
    bool exists = false;
    bool open = false;
    bool stopReached = false;
  };

  // ---- the battle's result window ----
  // The figures of one result, as the window's fill for its kind takes them.
  struct ResultFigures {
    enum class Kind { Campaign, Board, Player };
    Kind kind = Kind::Player;
    int32_t stars = 0;
    int32_t a1 = 0;
    int32_t a2 = 0;
    int32_t a3 = 0;
    int32_t a4 = 0;
    int32_t scoreChange = 0;
    int32_t percent = 0;
    std::vector<int32_t> commanderIds;
    std::vector<int32_t> entryIds;
    std::vector<int32_t> newCommanderIds;
    int32_t plusValue = 0;
    int32_t commanderBonusValue = 0;
    int32_t b1 = 0;
    int32_t b2 = 0;
    int32_t b3 = 0;
    int32_t c1 = 0;
    int32_t c2 = 0;
    int32_t c3 = 0;
    int32_t lineValue = 0;
    int32_t itemId = 0;
    int32_t itemCountValue = 0;
    bool attackExtras = false;
    // Units lost by type (a player's result).
    engine::OrderedMap<TroopType, int32_t> lostTroops;
  };

  // A player's battle result from the flow's figures: attack extras (the
  // bonus figures and the fourth amount) or none, as a clan war shows.
  static ResultFigures PlayerResult(const GameFlowController& flow, int32_t stars, bool attackExtras);

  struct Steps {
    // Gets or makes the result window, opens it and fills it; false when
    // none could be made.
    std::function<bool(const ResultFigures& figures)> showResult;
    // Runs the order's steps in order; false when no window took them.
    std::function<bool(const WaitOrder& order)> wait;
    // The battle hub, got or made and opened; the open hub closed.
    std::function<void()> openHub;
    std::function<void()> closeHub;
    // The hub's tabs offered or not, on the hub whether or not it is open.
    std::function<void(bool first, bool second, bool third)> offerHubTabs;
    // The hub takes the orders in order: only while open, or whenever it
    // exists (openOnly false); false when it took none.
    std::function<bool(const std::vector<HubOrder>& orders, bool openOnly)> hub;
    std::function<HubState()> hubState;
    // The open replay bar takes the orders in order; false when not open.
    std::function<bool(const std::vector<ReplayOrder>& orders)> replayBar;
    std::function<ReplayBarState()> replayBarState;
    // The replay bar, opened unless open, then reset for the replay.
    std::function<void()> showReplayBar;
    // The war's match result window leaves its pending action.
    std::function<void()> clearMatchResultPending;
    // The lobby's result window, got or made and opened.
    std::function<void()> openLobbyResult;
    // An open entry board closes for its battle.
    std::function<void()> closeEntryBoardForBattle;
  };
  static inline Steps steps;

  static bool Wait(const WaitOrder& order) { return steps.wait && steps.wait(order); }
  static bool Hub(const std::vector<HubOrder>& orders) { return steps.hub && steps.hub(orders, true); }
  static bool AnyHub(const std::vector<HubOrder>& orders) { return steps.hub && steps.hub(orders, false); }
  static HubState GetHubState() { return steps.hubState ? steps.hubState() : HubState{}; }
  static bool ReplayBar(const std::vector<ReplayOrder>& orders) { return steps.replayBar && steps.replayBar(orders); }
  static ReplayBarState GetReplayBarState() { return steps.replayBarState ? steps.replayBarState() : ReplayBarState{}; }
  static bool ShowResult(const ResultFigures& figures) { return steps.showResult && steps.showResult(figures); }
  static void Run(const std::function<void()>& step) {
    if (step) step();
  }
};

}  // namespace game
