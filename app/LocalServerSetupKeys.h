#pragma once
// The local game server's test-only set-up path, beside the game protocol
// (no game client sends it): what a test client (the main job) asks of the
// server it plays against, over HTTP alone, so that it can stage a state a
// player's server would present and read back what the server holds, the
// same whether the server runs in the client's process or as its own
// program. A post to "<test prefix>setup" carries a JSON object whose "op"
// names the operation and whose other keys are its arguments; the reply is
// a JSON object, "error" set on a refusal.
#include <string_view>

#include <cstdint>

namespace game {

// The clan war's phases a set-up begins a war in, by the server's numbers.
enum class SetupWarPhase : int32_t { Searching = 1, Preparation = 2, Battle = 3, Result = 4 };

struct LocalServerSetupKeys {
  static constexpr std::string_view kTestPrefix = "/test/";
  static constexpr std::string_view kClockPath = "/test/clock";
  static constexpr std::string_view kSetupPath = "/test/setup";

  // Argument and reply keys.
  static constexpr std::string_view kOp = "op";
  static constexpr std::string_view kError = "error";
  static constexpr std::string_view kValue = "value";
  static constexpr std::string_view kBefore = "before";
  static constexpr std::string_view kUser = "user";
  static constexpr std::string_view kId = "id";
  static constexpr std::string_view kCount = "count";
  static constexpr std::string_view kName = "name";
  static constexpr std::string_view kText = "text";
  static constexpr std::string_view kTitle = "title";
  static constexpr std::string_view kSeconds = "seconds";
  static constexpr std::string_view kRow = "row";
  static constexpr std::string_view kPhase = "phase";
  static constexpr std::string_view kParams = "params";
  static constexpr std::string_view kLevel = "level";
  static constexpr std::string_view kRoom = "room";
  static constexpr std::string_view kJoinMode = "join_mode";
  static constexpr std::string_view kTerms = "terms";
  static constexpr std::string_view kCommand = "command";

  // The operations, named as the server's own set-up members.
  // The run: the demo player's name and server time, the account web's path.
  static constexpr std::string_view kHello = "hello";
  static constexpr std::string_view kCommandCount = "command_count";
  static constexpr std::string_view kWallet = "wallet";
  // The run's wallet changed by "value" (four signed amounts, premium
  // last), as a refund; the amounts after answered.
  static constexpr std::string_view kWalletChange = "wallet_change";
  static constexpr std::string_view kArmy = "army";
  static constexpr std::string_view kAccountWeb = "account_web";
  // The home base.
  static constexpr std::string_view kLayout = "layout";
  static constexpr std::string_view kAddBuilding = "add_building";
  static constexpr std::string_view kRemoveBuilding = "remove_building";
  static constexpr std::string_view kStageWork = "stage_work";
  static constexpr std::string_view kEndWork = "end_work";
  static constexpr std::string_view kAddStationing = "add_stationing";
  static constexpr std::string_view kRemoveStationing = "remove_stationing";
  static constexpr std::string_view kBuildingLevel = "building_level";
  // Layout slot "id" given the saved layout of slot "value" (0: emptied);
  // "before": whether it held one.
  static constexpr std::string_view kLayoutSlotCopy = "layout_slot_copy";
  // Clans and the clan war.
  static constexpr std::string_view kClans = "clans";
  static constexpr std::string_view kClanOf = "clan_of";
  static constexpr std::string_view kClanJoin = "clan_join";
  static constexpr std::string_view kClanLeave = "clan_leave";
  static constexpr std::string_view kClanLead = "clan_lead";
  static constexpr std::string_view kWarBegin = "war_begin";
  static constexpr std::string_view kWarEnd = "war_end";
  static constexpr std::string_view kWarOpponents = "war_opponents";
  // The next war search start is answered "seconds" late (0 to 30, real
  // time), so that a client's view while its request is out can be met.
  static constexpr std::string_view kWarSearchHold = "war_search_hold";
  // The features' states.
  static constexpr std::string_view kStatistic = "statistic";
  static constexpr std::string_view kCalendarTodayTaken = "calendar_today_taken";
  static constexpr std::string_view kCalendarDay = "calendar_day";
  static constexpr std::string_view kItemStack = "item_stack";
  static constexpr std::string_view kInboxLinkMessage = "inbox_link_message";
  static constexpr std::string_view kInboxRemoveMessage = "inbox_remove_message";
  static constexpr std::string_view kStoreBonus = "store_bonus";
  static constexpr std::string_view kCourierDue = "courier_due";
  static constexpr std::string_view kPlayerExperience = "player_experience";
  static constexpr std::string_view kTrackPoints = "track_points";
  static constexpr std::string_view kTrackThreshold = "track_threshold";
  static constexpr std::string_view kTrackClaimed = "track_claimed";
  static constexpr std::string_view kStartup = "startup";
  // The next logins as a new player (kValue true) or as the demo player.
  static constexpr std::string_view kNewPlayer = "new_player";
  static constexpr std::string_view kUnseenDefences = "unseen_defences";
  static constexpr std::string_view kDayNotice = "day_notice";
  // The entry board: its state reply, replaced (the one before answered),
  // and its actions kept on the server and put back.
  static constexpr std::string_view kBoardState = "board_state";
  static constexpr std::string_view kBoardReplace = "board_replace";
  static constexpr std::string_view kBoardSaveActions = "board_save_actions";
  static constexpr std::string_view kBoardRestoreActions = "board_restore_actions";
  // The feature lobby's state kept on the server and put back; "value"
  // false for a player without a lobby.
  static constexpr std::string_view kLobbySave = "lobby_save";
  static constexpr std::string_view kLobbyRestore = "lobby_restore";
  // The commander roster (records, items, rank and dismantle currencies)
  // kept on the server ("value" true) or put back (false); "value" answers
  // whether it was kept, or whether there was one to put back.
  static constexpr std::string_view kCommandersKept = "commanders_kept";
  // The army presets kept ("value" true) or put back (false), answered as
  // the roster's.
  static constexpr std::string_view kPresetsKept = "presets_kept";
  // States a fresh demo player never meets, staged for the job's presses:
  // the defence report's whole record ("value": its eight numbers; the
  // record before answered), another player's chat message in a room
  // ("user", "name", "level", "text", "room"; its id answered).
  static constexpr std::string_view kDefenceReport = "defence_report";
  static constexpr std::string_view kChatMessage = "chat_message";
  // Another player's application to a clan ("user", "id" the clan, "name";
  // "value" false withdraws the user's applications; the count answered).
  static constexpr std::string_view kClanApply = "clan_apply";
  // The clan's leader invites the player ("user", "id" the clan), as the
  // leader's invitation would; the invitation's status answered (1: sent).
  static constexpr std::string_view kClanInvite = "clan_invite";
  // The bootstrap's request compression for the sign-ins from now on
  // ("value" true: its switch on, the batches then read compressed).
  static constexpr std::string_view kRequestCompression = "request_compression";
  // The shop currency the player data's reply gives from now on ("value";
  // absent: the demo's reply again).
  static constexpr std::string_view kShopCurrency = "shop_currency";
  // The server's announcement the HUD's notice poll (120016) answers from
  // now on ("text"; absent or empty: none up, as the demo's reply).
  static constexpr std::string_view kAnnouncement = "announcement";
  // The timed pass runs "value" seconds from now (0: it has ended); its
  // seconds left before answered.
  static constexpr std::string_view kPassSeconds = "pass_seconds";
  // The timed offer put on sale, sold or ended ("value": one of the three
  // states below; the state before answered). An ended offer answers no
  // rewards, so the timed list shows the pass in its place.
  static constexpr std::string_view kTimedOffer = "timed_offer";
  static constexpr std::string_view kOfferOnSale = "on_sale";
  static constexpr std::string_view kOfferSold = "sold";
  static constexpr std::string_view kOfferEnded = "ended";
  // The timed store entries the server lists from now on ("value": the
  // package ids, each on sale; empty: none, as the demo's reply); the ids
  // before answered. A client asks for them once, as it starts (a sign-in
  // keeps the ones it has).
  static constexpr std::string_view kTimedEntries = "timed_entries";
  // Premium added to the run's wallet ("value", signed; the wallet keeps
  // within 0 and the 32-bit top), as a gift or a refund; the premium after
  // answered.
  static constexpr std::string_view kPremium = "premium";
  // The placements the marks reply lists for "user" from now on ("value":
  // their ids; empty: none).
  static constexpr std::string_view kMarks = "marks";
  // The tutorial step the server keeps for the player's sign-ins from now
  // on ("value": the step last confirmed; 0: the player file's again).
  static constexpr std::string_view kTutorialStep = "tutorial_step";
  // The transport's bad days, for the next posts of "command" ("count" of
  // them, 1 when absent): "name" one of the faults below. The server acts
  // on a batch whose reply it then loses or cuts, as a connection lost on
  // the way back does; a refusal answers "value", the server code, in place
  // of the command's own reply.
  static constexpr std::string_view kBatchFault = "batch_fault";
  static constexpr std::string_view kFaultDropElement = "drop_element";
  static constexpr std::string_view kFaultCutConnection = "cut_connection";
  static constexpr std::string_view kFaultRefuse = "refuse";
  // The status bits the next keepalive reply carries ("value", 1 to 127:
  // 2 the session taken over, 4 ended, 8 to 64 the server's notices).
  static constexpr std::string_view kKeepaliveStatus = "keepalive_status";
  // The signed requests received at the path "text" ("/session/report").
  static constexpr std::string_view kSignedCount = "signed_count";
  // The sequence numbers every post of "command" carried, in arrival order.
  static constexpr std::string_view kCommandSequences = "command_sequences";
};

}  // namespace game
