// The real openers of the windows the tour's touches on the home screen and
// inside the windows they open do not reach, and for each window that keeps
// a direct opening, why.
#include "app/MainJobTourOpeners.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "game/api/ServerApiBoard.h"
#include "game/api/ServerApiCalls.h"
#include "game/api/ServerApiTimed.h"
#include "game/models/ExchangeModel.h"
#include "game/models/PlayerData.h"
#include "game/screens/items/TimedEntryWindow.h"
#include "game/ui/windows/ServiceNoticePopup.h"

namespace app {
namespace {

// The maintenance notice, as the boot opens it: a wait and its reason (a
// bare one has no wait and restarts the game at once).
constexpr int32_t kNoticeWaitSeconds = 3600;
constexpr int32_t kNoticeReason = 10000;

// Why the windows of the start-up and a battle stay opened directly where
// no step's flow opened them before the tour (a run without those steps).
constexpr std::string_view kBoot = "opened directly: its opener is the boot, which the main job ran before";
constexpr std::string_view kBattle =
    "opened directly: its opener is a battle's flow, which is the battle steps'";

constexpr std::string_view kNoOpener = "opened directly: no opener (no window, reply or flow step opens it)";

const TourOpener kOpeners[] = {
    // ---- buttons inside other windows ----
    {.key = "game::LadderBattleTableWindow", .parent = "game::LadderWindow", .button = "BattleTable"},
    {.key = "game::TroopInfoWindow", .parent = "game::UnitProductionWindow", .button = "Troop1/Info"},
    {.key = "game::AccountFormWindow", .parent = "game::OptionsWindow", .button = "Account",
     .shownWhen = "it is enabled while the account web service holds a session and the account is free to link "
                  "(the account session's link status 0)"},
    {.key = "game::SocialInviteWindow", .parent = "game::OptionsWindow", .button = "Invite",
     .shownWhen = "it shows while logged in to the social service"},
    {.key = "game::PagedInfoWindow", .parent = "game::OptionsWindow", .button = "Help"},
    // A row of another language than the one in use: the options store it
    // at once; the window's Revert puts the one before back.
    {.key = "game::LanguageChangeWindow", .parent = "game::OptionsWindow", .listRow = "Languages", .unselectedRow = true,
     .closeBy = "Revert"},
    {.key = "game::LinkConsentWindow", .parent = "game::OptionsWindow", .button = "Support"},
    {.key = "game::ExternalLinksWindow", .parent = "game::LinkConsentWindow", .button = "MoreHelp"},
    // The event's reply opens it for a player in a clan only (a player
    // without one is offered the clan window).
    {.key = "game::MetaEventWindow", .parent = "game::MainHudWindow", .button = "MetaEvent", .buttonsLeft = true,
     .how = "the reply to the HUD's MetaEvent button"},
    {.key = "game::MetaEventCompanionWindow", .parent = "game::MetaEventWindow", .button = "Companion"},
    {.key = "game::TextDisplayWindow", .parent = "game::InboxWindow", .button = "Link"},
    // The claim's reply opens the milestone's reward scene; its Leave
    // claims the reward, and the scene fades out and closes.
    {.key = "game::SceneStateWindow", .parent = "game::BuffDetailWindow", .button = "Milestone1",
     .closeBy = "Leave"},
    {.key = "game::EntryBoardWindow", .parent = "game::BattleModeLauncherWindow", .button = "BoardEntry1",
     .awaitsOpen = true, .coveredBy = "game::BoardStandingsWindow"},
    {.key = "game::BoardTransitionWindow", .parent = "game::BattleModeLauncherWindow", .button = "BoardEntry1"},
    // The room's own buttons start or manage the clan's war.
    {.key = "game::MatchRoomWindow", .parent = "game::BattleModeLauncherWindow", .button = "SearchButton",
     .buttonsLeft = true,
     .shownWhen = "it shows while the own clan's war search waits, which only a clan registered for a war has"},
    {.key = "game::BoardSignUpPopup", .parent = "game::BattleModeLauncherWindow", .button = "SignUp"},
    {.key = "game::RewardInboxWindow", .parent = "game::MainHudWindow", .button = "RewardInbox",
     .shownWhen = "it shows once the reward inbox holds rewards, which the shipped build asks for only after a "
                  "purchase of a rewarded pack, and only when it holds some already"},
    {.key = "game::ClanProfileWindow", .parent = "game::CategoryTrackWindow", .listRow = "Page1List2",
     .tab = "Tab1"},
    {.key = "game::ClanResourceRequestWindow", .parent = "game::ClanWindow", .button = "Board/Go",
     .lastOfName = true},
    {.key = "game::ChatChannelPanel", .parent = "game::ChatWindow", .button = "ClanRequests",
     .shownWhen = "it shows on the clan channel of a player in a clan"},
    // A sender's name opens the card about them; its Player button the
    // window about that player.
    {.key = "game::PlayerTargetWindow", .parent = "game::ChatWindow", .button = "Player", .tab = "Channel0",
     .reveal = "Name", .how = "the Chat window's sender card's Player button, after a tap on a sender's name"},
    {.key = "game::ChallengePostWindow", .parent = "game::ChatWindow", .button = "Challenge",
     .shownWhen = "it shows on the clan channel once the player's statistics count a battle won against another "
                  "player"},
    // The clan war's: the launcher's opt-in while a war can be joined, its
    // tile while one runs, and the overview's participants, summary and
    // defence setup.
    {.key = "game::WarOptInPopup", .parent = "game::BattleModeLauncherWindow", .button = "OptInB",
     .war = TourWar::Joinable},
    {.key = "game::MatchResultWindow", .parent = "game::BattleModeLauncherWindow", .button = "RunningWar",
     .war = TourWar::Running},
    {.key = "game::MatchStatusWindow", .parent = "game::MatchResultWindow", .button = "WarMap/Button",
     .how = "a participant on the MatchResult window's war map", .war = TourWar::Running},
    {.key = "game::MatchSummaryWindow", .parent = "game::MatchResultWindow", .button = "Summary",
     .war = TourWar::Running},
    {.key = "game::UnitSelectWindow", .parent = "game::MatchResultWindow", .button = "Squad",
     .war = TourWar::Running},
    {.key = "game::PlainPanelWindow", .parent = "game::MainHudWindow", .button = "PlainPanel"},
    // A reward item's cell offers its bulk use; the picker's confirm would
    // use the stack, so it is looked at only.
    {.key = "game::QuantityPickerPopup", .parent = "game::ObjectPlacementWindow", .button = "BulkUse",
     .buttonsLeft = true,
     .shownWhen = "it shows on the item window's cell of a reward item, which the window lists once the player "
                  "holds a stack of one"},
    // The calendar's claim shows the day's reward: an item in the reward
    // grid, a commander in its portrait. Each opens while a staged day
    // waits; a second opening would claim again, so the windows are looked
    // at only.
    {.key = "game::RewardGridWindow", .parent = "game::RewardCalendarWindow", .button = "Claim", .buttonsLeft = true,
     .shownWhen = "it shows on the calendar, which opens while the day's reward waits"},
    {.key = "game::CommanderPortraitWindow", .parent = "game::RewardCalendarWindow", .button = "Claim",
     .buttonsLeft = true, .shownWhen = "it shows on the calendar, which opens while the day's reward waits"},
    // The result panel's Continue after a won board battle, which the tour
    // plays on a board it stages (MainJobTourBoard.h).
    {.key = "game::EntryAssignWindow",
     .how = "the CountUpRewardPanel window's Continue button (after a won board battle on an entry another side "
            "holds)"},
    // ---- replies ----
    {.key = "game::BaseLayoutWindow", .cause = [] { game::ServerApi::RequestLayoutSlotStates(true); },
     .how = "the reply to the layout slots' request, as the HUD's mode slot button (hidden in the demo's state) "
            "sends it"},
    {.key = "game::WorkshopWindow", .cause = [] { game::ExchangeModel::Instance().RequestState(); },
     .how = "the reply to the exchange state's request, as the HUD's Exchange button sends it"},
    // No button asks for the calendar: the main scene's home sequence does
    // as it starts (once, at the boot); the reply opens it only while the
    // day's reward waits, which the tour stages.
    {.key = "game::RewardCalendarWindow", .cause = [] { game::ServerApi::RequestDailyRewards(); },
     .how = "the reply to the daily rewards' request, as the home sequence sends it when the main scene starts"},
    {.key = "game::BoardStandingsWindow", .cause = [] { game::ServerApi::RequestBoardResults(true); },
     .how = "the reply to the board results' request, as the board sends it"},
    // ---- the game's own calls ----
    {.key = "game::ServiceNoticePopup",
     .after = [](game::Screen2DHandler& w) {
       static_cast<game::ServiceNoticePopup&>(w).Setup(kNoticeWaitSeconds, kNoticeReason);
     },
     .how = "opened as the boot opens it, with a wait and its reason"},
    // The unit detail window's commander list shows them all (browse mode);
    // its skill page's button picks one for the selected skill slot (the
    // second visit, after the others).
    {.key = "game::TimedEntryWindow", .parent = "game::UnitDetailWindow", .button = "AllEntries"},
    {.key = "game::BuffListWindow", .parent = "game::MainHudWindow", .button = "BuffShop",
     .shownWhen = "it shows once the player has fought a battle on the own base"},
    {.key = "game::CampaignWindow", .parent = "game::BattleHubWindow", .button = "CampaignMenu",
     .tab = "CampaignTile"},
    // ---- direct, with the reason ----
    {.key = "game::LoadingWindow", .how = kBoot},
    {.key = "game::HubIconWindow",
     .how = "opened directly: its opener is the boot's wait while the own base is locked, which only a run against "
            "the local server stages (on its set-up path)"},
    {.key = "game::QuitNoticeWindow",
     .how = "opened directly: its opener is the boot's terms notice, which the demo player accepted before (only a run "
            "against the local server stages it again, on its set-up path)"},
    {.key = "game::ServerWaitWindow", .how = kBattle},
    {.key = "game::HomeHubWindow", .how = kBattle},
    {.key = "game::BattleScreenWindow", .offTheBase = true, .how = kBattle},
    {.key = "game::ReplayControlWindow", .offTheBase = true, .how = kBattle},
    {.key = "game::CountUpRewardPanel", .how = kBattle},
    // The tour plays a lobby battle to its end on the local server's lobby
    // (MainJobTourLobby.h); where it did not reach the window, the line
    // says why.
    {.key = "game::LobbyResultWindow", .how = "the lobby battle's flow"},
    // The client takes its tutorial step at the log-in (the saved step) and
    // from its own step reports only; the second track's step begins as the
    // base of a log-in lays out a main building of level 4, and its goal is
    // level 5. The tour stages that log-in on the local server.
    {.key = "game::GuideMissionWindow",
     .how = "opened directly: its opener is a tutorial step's guide dialogue, which a log-in with the main building at "
            "level 4 shows (the second track's step); only a run against the local server stages one"},
    {.key = "game::DefenseReportWindow",
     .how = "opened directly: its opener is the home sequence the main scene runs once, as it starts at the boot, "
            "while the base holds a defence report (a way home does not run it again); only a run against the "
            "local server stages one before the boot"},
    {.key = "game::NoticeImageWindow",
     .how = "opened directly: its opener is the home sequence the main scene runs once, as it starts at the boot, "
            "while the server's daily notice is due (a way home does not run it again); only a run against the "
            "local server stages one before the boot"},
    {.key = "game::SelectionPanelWindow",
     .how = "opened directly: its opener is a placement on the map, which the build step ran"},
    {.key = "game::MapLabelWindow",
     .how = "opened directly: its opener is the layout editor's line of walls (a wall held out of the editor's "
            "storage and dropped while more walls stay stored holds the next one in line), and the demo base has no "
            "walls (the tour adds three on the local server, comes home from a visit to lay them out and edits the "
            "layout slot that leaves them in storage); a building moved by a drag on the map opens none"},
    {.key = "game::BuildingDetailWindow",
     .how = "opened directly: its opener is a tap on the own base's clan building while it stands at level 0 (a tap "
            "on a visited base opens nothing), which the demo base has none of (the tour adds a clan hall at level 0 "
            "on the local server and comes home from a visit to lay it out)"},
    // Its Exit leaves the close-up as a player leaves it; an opening again
    // would enter the close-up anew.
    {.key = "game::SpawnModeExitPopup", .closeBy = "Exit",
     .how = "opened directly: its opener is the close-up view the action bar's showcase of the showcase building "
            "(type 752, kind 16) enters, which the demo base has none of (the tour adds one on the local server "
            "and comes home from a visit to lay it out)"},
    {.key = "game::StationedUnitsWindow",
     .how = "opened directly: its opener is the action bar of a kind-17 building, which the demo base has none of "
            "(the tour adds a unit store on the local server and comes home from a visit to lay it out)"},
    {.key = "game::TimeSkipWindow",
     .how = "opened directly: its opener is the action bar's finish of a building at work, which the demo base has "
            "none of (the tour stages a work on the local server and comes home from a visit to lay it out)"},
    {.key = "game::StartWorkWindow",
     .how = "opened directly: its opener is the action bar's start of work on an obstacle building, which the demo "
            "base has none of (the tour adds one on the local server and comes home from a visit to lay it out)"},
    {.key = "game::IconSlotGridWindow",
     .how = "opened directly: its opener is the clan building's timed clan action for a player in a clan, and the "
            "demo base has no clan building (the tour adds a clan hall on the local server, puts the player in the "
            "open clan and comes home from a visit to lay it out)"},
    {.key = "game::ClanBadgeWindow",
     .how = "opened directly: its opener is the action bar's clan action of a built clan building for a player in a "
            "clan, and the demo base has no clan building (the tour adds a clan hall on the local server, puts the "
            "player in the open clan and comes home from a visit to lay it out)"},

    // Shown instead of the purchase to a player whose account is not
    // linked; its Continue and Link buy or link, which the tour leaves.
    {.key = "game::UnlinkedPurchasePopup", .parent = "game::MainHudWindow", .button = "StoreBonusHint",
     .buttonsLeft = true, .how = "the Buy button of the HUD's store bonus panel"},
    // Reached by the tour's touch on a damaged paid line's repair of all.
    {.key = "game::BatchFinishPopup",
     .how = "opened directly: its opener, a damaged paid line's repair of all on the action bar, was not reached"},
    {.key = "game::GiftCodePopup", .how = kNoOpener},
    {.key = "game::DailyGiftPopup", .how = "opened directly: no opener (its reply refreshes it only while it is open)"},
    {.key = "game::GiftCyclePopup", .how = "opened directly: no opener (its reply refreshes it only while it is open)"},
    {.key = "game::LinkPopup", .how = kNoOpener},
    {.key = "game::ConstantInfoPopup", .how = kNoOpener},
    {.key = "game::CameraOverlayWindow",
     .how = "opened directly: no opener (it stands over the scene while the main camera is off, and no window, reply "
            "or flow of the client switches the camera off and opens it; its own close button stays hidden until "
            "such an opener shows it)"},
    {.key = "game::WalletBarWindow", .parent = "game::MainHudWindow", .button = "PremiumInfo"},
    // The answer to the inbox's selected entry.
    {.key = "game::TextEntryWindow", .parent = "game::InboxWindow", .button = "Reply"},
    {.key = "game::BlankPanelWindow",
     .how = "opened directly: no opener (it neither asks for a text nor shows the wallet: it shows its frame and two "
            "close buttons only, every content element hidden at each opening and filled by nothing, which no screen "
            "of the client offers a player)"},
    {.key = "game::LevelUpPopup", .cause = [] { game::PlayerData::RequestPlayerInfo(); },
     .how = "the reply to the player's info request, as a battle's result sends it, raising the player's level"},
    // The popup manager's two-choice box: the inbox's question before it
    // claims every reward, declined by its No.
    {.key = "game::ChoicePopup", .parent = "game::InboxWindow", .button = "ReceiveAll", .buttonsLeft = true,
     .closeBy = "No"},
    {.key = "game::TextEditWindow", .parent = "game::OptionsWindow", .button = "Contact"},
    {.key = "game::InfoSheetWindow", .parent = "game::MainHudWindow", .button = "OwnBaseButtonA"},
    {.key = "game::AttendanceRewardWindow",
     .how = "opened directly: no opener (its reply handler stands, but no request of the client asks for the "
            "attendance track)"},
};

}  // namespace

const TourOpener* TourOpenerFor(std::string_view key) {
  const auto found =
      std::find_if(std::begin(kOpeners), std::end(kOpeners), [key](const TourOpener& o) { return o.key == key; });
  return found != std::end(kOpeners) ? &*found : nullptr;
}

const TourOpener* TourOpenersBegin() { return std::begin(kOpeners); }
const TourOpener* TourOpenersEnd() { return std::end(kOpeners); }

}  // namespace app
