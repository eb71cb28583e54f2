// The tour's staged server states: the entry board's sign-up and entry
// phases for a player in a clan (the launcher's board tile shows its
// SignUp and Board buttons only then); a clan's war search waiting for an
// opponent; a won battle in the statistics for the clan chat's challenge;
// the player in a clan for the meta event; the calendar's day waiting, and
// its seventh, a commander's; a link message in the inbox; a stack of a
// reward item handed over; a log-in to the social service; the store's
// bonus on a pack; the buff track's first milestone waiting; the reward
// inbox asked for; the platform player signed in for the account row.
#include "app/MainJobTourStage.h"

#include "app/MainJobTourMilestone.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <utility>

#include "engine/net/WebRequest.h"
#include "engine/platform/SocialPlatform.h"
#include "engine/platform/SocialSdk.h"
#include "game/api/ServerApiCalls.h"
#include "game/api/ServerApiLobby.h"
#include "game/api/ServerApiTimed.h"
#include "game/base/PlayerDataLoader.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/rows/PlayerLevelRow.h"
#include "game/models/ClanModel.h"
#include "game/models/PlayerData.h"
#include "game/core/BuildConfig.h"
#include "game/flow/RewardInboxModel.h"
#include "game/models/BattleStatsModel.h"
#include "game/json/JsonData.h"
#include "game/net/ProtocolKeys.h"
#include "game/platform/AccountSession.h"
#include "game/platform/AccountWebService.h"
#include "game/platform/FacebookGameBridge.h"
#include "game/screens/hud/MainHudWindow.h"
#include "app/ServerSetup.h"
#include "app/LocalServerSetupKeys.h"

namespace app {
namespace {

namespace K = game::ProtocolKeys;

// The demo clan anyone may join without applying.
constexpr int32_t kOpenClan = 101;
// The board's open phases: before a board and after one.
constexpr int32_t kBeforeBoard = 1;
constexpr int32_t kAfterBoard = 5;
// The board's open phase, long enough to outlast the tour's touches.
constexpr int32_t kOpenPhaseSeconds = 86400;

// The board's state reply the demo served before a stage changed it.
std::optional<game::JsonData>& DemoBoardState() {
  static std::optional<game::JsonData> state;
  return state;
}

// The board in an open phase, its sides as the demo's state gives them,
// not signed up: `state` 1 before a board, 5 after one (whose entry opens
// the board on its ended view). The HUD's war button asks for the state as
// it opens the launcher.
void OpenBoard(ServerSetup& server, int32_t state, bool entered) {
  const auto flag = [](bool on) { return game::JsonData(on ? "1" : "0"); };
  game::JsonData reply = DemoBoardState() ? *DemoBoardState() : server.BoardState();
  game::JsonObject* held = reply.If<game::JsonObject>();
  if (held == nullptr) return;  // the server gave no state to stage on
  game::JsonObject& fields = *held;
  fields.insert_or_assign(std::string(K::kStatus), game::JsonData(std::to_string(state)));
  fields.insert_or_assign(std::string(K::kTime), game::JsonData(std::to_string(kOpenPhaseSeconds)));
  fields.insert_or_assign(std::string(K::kSwitch1), flag(entered));
  fields.insert_or_assign(std::string(K::kRegistrationFlag), flag(false));
  fields.insert_or_assign(std::string(K::kSwitch3), flag(false));
  fields.insert_or_assign(std::string(K::kSwitch4), flag(true));
  fields.insert_or_assign(std::string(K::kBoardSwitchValue), game::JsonData("0"));
  game::JsonData before = server.ReplaceBoardState(std::move(reply));
  if (!DemoBoardState()) DemoBoardState() = std::move(before);
}

void CloseBoard(ServerSetup& server) {
  if (DemoBoardState()) server.ReplaceBoardState(*std::exchange(DemoBoardState(), std::nullopt));
}

// The board in an open phase for the player in the open clan, and back.
template <int32_t State, bool Entered>
void StageBoard(ServerSetup& server, const std::string& userId) {
  OpenBoard(server, State, Entered);
  JoinOpenClan(server, userId);
}

void RestoreBoard(ServerSetup& server, const std::string& userId) {
  CloseBoard(server);
  LeaveOpenClan(server, userId);
}

// The experience the player's info gave before the level stage raised it.
int32_t& ExperienceBefore() {
  static int32_t experience = 0;
  return experience;
}

// The player's info past the next level's experience: the reply to the
// request a battle's result sends raises the player's level.
void StageLevelRise(ServerSetup& server, const std::string&) {
  const auto next = game::GameDataRegistry::Instance().GetPlayerLevelRow(game::PlayerData::GetLevel() + 1);
  if (next == nullptr) return;  // the top level: no rise to stage

  ExperienceBefore() = server.SetPlayerExperience(next->experience);
}

void RestoreLevel(ServerSetup& server, const std::string&) {
  server.SetPlayerExperience(ExperienceBefore());
  game::PlayerData::RequestPlayerInfo();
}

// The link message the inbox stage added, 0 while none stands.
int64_t& StagedMessage() {
  static int64_t id = 0;
  return id;
}

// The won battles the statistics held before the stage (none: no count).
// The build's switch 8 before the reward inbox's stage turned it off.
bool& InboxSwitchBefore() {
  static bool on = true;
  return on;
}

std::optional<std::string>& WinsBefore() {
  static std::optional<std::string> wins;
  return wins;
}

// Whether the calendar's day was taken before the stage made it wait.
bool& TodayTaken() {
  static bool taken = false;
  return taken;
}

// The calendar's day whose reward is a commander, the day the server
// stood at before the stage moved it there, and whether that day was taken.
constexpr int64_t kCommanderDay = 7;
int64_t& DayBefore() {
  static int64_t day = 1;
  return day;
}
bool& CommanderDayTaken() {
  static bool taken = false;
  return taken;
}

// The store bonus the tour stages: on the starter pack (a store product),
// running for a day, past the tour's end.
constexpr int32_t kStarterPack = 1;
constexpr int32_t kBonusSeconds = 86400;

// The demo's crate of supplies, a reward item the item window lists (its
// grouping kind is 1), and the stack handed over; the stack the server
// held before.
constexpr std::string_view kStackItem = "3003";
constexpr int32_t kStackCount = 5;
int32_t& StackBefore() {
  static int32_t count = 0;
  return count;
}

// A link message's time in the inbox: a day, past the tour's end.
constexpr int64_t kMessageSeconds = 86400;

// The social service's user its headless log-in answers with: its token
// lives in the service's memory for the run alone (the log-out drops it).
engine::AccessToken TourSocialUser() {
  engine::AccessToken token;
  token.tokenString = "tour-session";
  token.userId = "tour-player";
  return token;
}

const TourStage kStages[] = {
    {.what = "the player in the clan Iron Wolves, the board open for sign-up",
     .keys = {"game::BoardSignUpPopup"},
     .stage = &StageBoard<kBeforeBoard, false>,
     .restore = &RestoreBoard},
    {.what = "the player in the clan Iron Wolves, the board open for entry after a board",
     .keys = {"game::EntryBoardWindow", "game::BoardTransitionWindow"},
     .stage = &StageBoard<kAfterBoard, true>,
     .restore = &RestoreBoard},
    // The clan's board (its fifth tab) lists the members' squads, then a
    // member's open request (Greyfang's, in the demo's clan).
    {.what = "the player in the clan Iron Wolves",
     .keys = {"game::ClanResourceRequestWindow"},
     .via = {{{.window = "game::ClanWindow", .button = "TabA5"}}},
     .stage = &JoinOpenClan,
     .restore = &LeaveOpenClan},
    // The launcher's war tile shows the room's button once the search's
    // countdown ran out while it still waits for an opponent.
    {.what = "the player in the clan Iron Wolves, its war search waiting for an opponent",
     .keys = {"game::MatchRoomWindow"},
     .stage = [](ServerSetup& server, const std::string& userId) {
       JoinOpenClan(server, userId);
       server.BeginWar(userId, game::SetupWarPhase::Searching);
       game::ServerApi::RequestClanWarStatus();
     },
     .restore = [](ServerSetup& server, const std::string& userId) {
       server.EndWar();
       LeaveOpenClan(server, userId);
       // The war's timing asked again (none now), as the HUD asks it.
       game::ServerApi::RequestClanWarStatus();
     }},
    // The chat's clan channel offers a challenge once the player has won a
    // battle against another player, as the statistics the server keeps
    // say (the client asks for them as the HUD's refresh does), and, to a
    // player in a clan, the clan request panel.
    {.what = "a battle won against another player in the statistics, the player in the clan Iron Wolves",
     .keys = {"game::ChallengePostWindow", "game::ChatChannelPanel"},
     .via = {{{.window = "game::ChatWindow", .button = "Channel1"}}},
     .stage = [](ServerSetup& server, const std::string& userId) {
       WinsBefore() = server.SetStatistic(std::string(game::BattleStatsModel::kWinsKey), "1");
       JoinOpenClan(server, userId);
       game::ServerApi::RefreshBattleStats();
     },
     .restore = [](ServerSetup& server, const std::string& userId) {
       server.SetStatistic(std::string(game::BattleStatsModel::kWinsKey), std::exchange(WinsBefore(), {}));
       LeaveOpenClan(server, userId);
       game::ServerApi::RefreshBattleStats();
     }},
    // The event's reply opens its window for a player in a clan; its
    // companion opens from inside it.
    {.what = "the player in the clan Iron Wolves",
     .keys = {"game::MetaEventWindow", "game::MetaEventCompanionWindow"},
     .stage = &JoinOpenClan,
     .restore = &LeaveOpenClan},
    // The calendar's reply opens it while the day's reward waits; the
    // demo's is taken. Its Claim takes the day's item (the server keeps no
    // inventory: the claim's reply has the client ask for its item lists
    // again, which the claim left as they were) and opens the reward grid.
    // Put back, the client asks again and sees the day taken.
    {.what = "the day's reward of the calendar waiting",
     .keys = {"game::RewardCalendarWindow", "game::RewardGridWindow"},
     .stage = [](ServerSetup& server, const std::string&) {
       TodayTaken() = server.SetCalendarTodayTaken(false);
     },
     .restore = [](ServerSetup& server, const std::string&) {
       server.SetCalendarTodayTaken(TodayTaken());
       game::ServerApi::RequestDailyRewards();
     }},
    // The seventh day's reward is a commander: its claim makes the
    // commander available on the client and opens its portrait. The server
    // grants nothing, so the roster the client asks for again, as a reward
    // claim's reload does, puts the client's back.
    {.what = "the calendar on its seventh day, whose reward, a commander, waits",
     .keys = {"game::CommanderPortraitWindow"},
     .stage = [](ServerSetup& server, const std::string&) {
       DayBefore() = server.SetCalendarDay(kCommanderDay);
       CommanderDayTaken() = server.SetCalendarTodayTaken(false);
     },
     .restore = [](ServerSetup& server, const std::string&) {
       server.SetCalendarTodayTaken(CommanderDayTaken());
       server.SetCalendarDay(DayBefore());
       game::ServerApi::RequestDailyRewards();
       game::PlayerDataLoader::Instance().RequestRoster();
     }},
    // The buff window's first milestone claims once the track's points
    // reach it; the claim's reply opens its reward scene, whose Leave
    // claims the reward and fades the scene out.
    {.what = "the buff track's first milestone waiting",
     .keys = {"game::SceneStateWindow"},
     .stage = &StageClaimableMilestone,
     .restore = &RestoreMilestone},
    // The item window's cell of a reward item offers its bulk use, which
    // opens the quantity picker; the server hands a stack over and the
    // client asks for its item lists, as a claim's reply has it do. Taken
    // back, the client asks again and holds none.
    {.what = "a stack of 5 crates of supplies handed over",
     .keys = {"game::QuantityPickerPopup"},
     .stage = [](ServerSetup& server, const std::string&) {
       StackBefore() = server.SetItemStack(std::string(kStackItem), kStackCount);
       game::PlayerDataLoader::Instance().RequestKeyedLists();
     },
     .restore = [](ServerSetup& server, const std::string&) {
       server.SetItemStack(std::string(kStackItem), std::exchange(StackBefore(), 0));
       game::PlayerDataLoader::Instance().RequestKeyedLists();
     }},
    // The message selected also shows the inbox's Reply.
    {.what = "a message with a link first in the inbox",
     .keys = {"game::TextDisplayWindow", "game::TextEntryWindow"},
     .via = {{{.window = "game::MainHudWindow", .button = "Inbox"}}},
     .stage = [](ServerSetup& server, const std::string&) {
       StagedMessage() = server.AddInboxLinkMessage(
           "Field guide", "The field guide explains the base, the army and the board.", kMessageSeconds);
     },
     .restore = [](ServerSetup& server, const std::string&) {
       server.RemoveInboxMessage(std::exchange(StagedMessage(), 0));
       // The inbox asked again, so the client holds what the server does
       // (its reply opens the inbox, which the tour then closes).
       game::ServerApi::RequestInbox();
     }},
    // The HUD shows the store bonus's offer while it runs; its label opens
    // the bonus's panel, whose Buy asks a player without a linked account
    // first (nothing is bought before its Continue).
    {.what = "the store's bonus running on the starter pack",
     .keys = {"game::UnlinkedPurchasePopup"},
     .via = {{{.window = "game::MainHudWindow", .button = "StoreBonusLabel"}}},
     .stage = [](ServerSetup& server, const std::string&) {
       server.StageStoreBonus(kStarterPack, kBonusSeconds);
       game::ServerApi::RequestStoreBonusStatus();
     },
     .restore = [](ServerSetup& server, const std::string&) {
       server.StageStoreBonus(kStarterPack, 0);
       game::ServerApi::RequestStoreBonusStatus();
     }},
    // The HUD's reward inbox button shows once the inbox holds rewards,
    // which the shipped build asks for after a purchase of a rewarded pack
    // only when it holds some already; a build with switch 8 off asks as
    // its main scene's housekeeping runs. The demo's server holds three.
    // Put back: the switch, and the client's inbox emptied as before (the
    // HUD's button hides with it).
    {.what = "a build whose main scene asks for the reward inbox (switch 8 off)",
     .keys = {"game::RewardInboxWindow"},
     .stage = [](ServerSetup&, const std::string&) {
       InboxSwitchBefore() = std::exchange(game::BuildConfig::NoRequestPump, false);
     },
     .restore = [](ServerSetup&, const std::string&) {
       game::BuildConfig::NoRequestPump = InboxSwitchBefore();
       game::RewardInboxModel::Instance().Reset();
       if (game::MainHudWindow* hud = game::MainHudWindow::GetOpen()) hud->RefreshRewardInboxBadge();
     }},
    // A level the player reaches in a reply shows its popup over the base.
    {.what = "the player's info past the next level's experience",
     .keys = {"game::LevelUpPopup"},
     .stage = &StageLevelRise,
     .restore = &RestoreLevel},
    // The Options window's Connect logs in as the player accepts the social
    // service's dialog, which headless only a scripted answer does; its
    // Disconnect logs out again.
    {.what = "the player logged in to the social service",
     .keys = {"game::SocialInviteWindow"},
     .stage = [](ServerSetup&, const std::string&) {
       engine::SocialSdk::ScriptNextLoginSuccess(TourSocialUser());
       game::FacebookGameBridge::Login({});
     },
     .restore = [](ServerSetup&, const std::string&) { game::FacebookGameBridge::Logout(); }},
    // The options page's account row takes a player whom the platform
    // signed in and whose account is free to link (link status 0), once the
    // account web service holds the session that sign-in brings (the
    // platform's identity proof, which the local server answers). Put back:
    // the platform player signed out and the web session ended, so that the
    // account step later signs in by touch from the start.
    {.what = "the platform player signed in, the account web service holding its session",
     .keys = {"game::AccountFormWindow"},
     .stage = [](ServerSetup&, const std::string&) {
       engine::SocialPlatform::ScriptActive(true);
       engine::SocialPlatform::ScriptSignedIn({"Demo Commander", "G:1000001", false});
       game::AccountSession::Instance().BeginPlatformSignIn({});
     },
     .restore = [](ServerSetup&, const std::string&) {
       game::AccountSession::Instance().SignOutOfPlatform();
       if (game::AccountWebService* web = game::AccountWebService::Instance()) web->ResetSession();
       engine::SocialPlatform::ScriptSignedOut();
     },
     // A late reply of the sign-in's chain refreshes the form's link state
     // (which puts its sign-up page away) under the tour's presses.
     .settled = [] { return engine::WebRequest::InFlightCount() == 0 && game::AccountSession::Instance().IsIdle(); }},
};

}  // namespace

void JoinOpenClan(ServerSetup& server, const std::string& userId) {
  server.JoinClan(userId, kOpenClan);
  // The clan window's reload: the reply gives the client its clan; and the
  // members' requests, as the HUD's refresh asks for them in a clan.
  game::ServerApi::RequestOwnClan();
  game::ServerApi::SendClanMemberData(std::string());
}

void LeaveOpenClan(ServerSetup& server, const std::string& userId) {
  server.LeaveClan(userId);
  game::ServerApi::RequestOwnClan();
}

void LeaveJoinedClan(ServerSetup& server, const std::string& userId) {
  server.LeaveClan(userId);
  game::ClanModel::Instance().LeaveClanLocally();
}


const TourStage* TourStagesBegin() { return std::begin(kStages); }
const TourStage* TourStagesEnd() { return std::end(kStages); }

bool StagedKey(std::string_view key) {
  return std::any_of(std::begin(kStages), std::end(kStages), [key](const TourStage& stage) {
    return std::find(stage.keys.begin(), stage.keys.end(), key) != stage.keys.end();
  });
}

}  // namespace app
