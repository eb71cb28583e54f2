#pragma once
// The client's main job, run through the frame loop as on a device: the
// start-up against a game server (the local one unless --server names
// another) to the home base; a campaign stage started by touches on the
// HUD's campaign button and the battle hub, through the game flow's
// loading, countdown and battle, with units armed on the battle screen's
// unit rows and deployed on the map by scripted touches fed through the
// input driver; the battle's end, its report sent and
// answered, the result window, the return home with the loot in the wallet;
// then the recorded report replayed from its bytes in a fresh battle world,
// every tick's state hash compared with the live battle's. Each step prints
// its line into the summary; the summary's exit status is the client's.
//
//   app::JobSummary summary;
//   app::MainJob job(options, summary);
//   job.Run();                 // every step the options ask for
//   return summary.Finish();

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/ClientOptions.h"
#include "app/SavedReport.h"
#include "app/TouchScript.h"
#include "game/flow/FlowState.h"

namespace engine {
class GameObject;
class WebRequest;
class Runtime;
struct Vector3;
}

namespace game {
class AccountLinkWindow;
class BattleModeLauncherWindow;
class BaseLayoutWindow;
class Building;
struct GridPoint;
class Button2D;
class BattleScreenWindow;
class ChatWindow;
class TextField2D;
class ChoiceDialogPopup;
class CombatEntity;
class HubScreen;
class MainMenuPanel;
class RotatingShopWindow;
class ResourceBundle;
class ResourceInfoPanel;
class DemoBattle;
class DemoBattleContent;
class HostedGameServer;
class PlayerRowsWindow;
class ProductionBuilding;
struct WaveStageStart;
}

namespace app {

class FlowWindows;
class ServerSetup;
class JobSummary;
struct AbilityCast;
struct AbilityCastPlan;
struct AbilityTouch;

// One battle as the job saw it: the outcome, the report's bytes and the
// state hash of every tick in order.
struct PlayedBattle {
  BattleOutcome outcome;
  std::string report;
  std::string map;  // the battle map, empty for a base battle
  std::vector<uint64_t> tickHashes;
  double battleSeconds = 0.0;  // battle time the ticks covered
  // What the command log recorded of the player's touches.
  int32_t deploys = 0;
  int32_t commanderOrders = 0;
  int32_t skillCasts = 0;
};

// One decimal, as the job's lines print seconds.
std::string Fixed1(double v);

// The purchase confirmation dialog on screen, or null (MainJobBoost.cpp).
game::ChoiceDialogPopup* OpenChoiceDialog();

class MainJob {
 public:
  MainJob(const ClientOptions& options, JobSummary& summary);
  ~MainJob();
  MainJob(const MainJob&) = delete;
  MainJob& operator=(const MainJob&) = delete;

  // Every step the options ask for, in order; false once one failed. The
  // component kinds the run created are reported at its end, whatever it
  // came to.
  bool Run();
  // The line of the component kinds created so far (and, with --dump-world,
  // their table).
  void ReportComponents();
  // After the tour's steps: the windows and screens those steps showed
  // (MainJobFlowWindows.h) join the tour's tally, whose line is printed
  // again; false when a count rose above its baseline.
  bool LegibilityAfterTour();

  // The steps; each prints its line and returns false, the reason given to
  // the summary, when it failed.
  bool Start();
  bool BootToHome();
  // Taps a ready producer's collect label: its gain, or the full-storage
  // notice. Public for the tour's own test, which collects before it takes
  // stock, as the whole job does.
  void TapCollectLabel();
  bool InstallBattleBundle();
  // The stage of --play with --touches (saved where --save-report names),
  // or the one of --then-play with --then-touches.
  bool PlayStage();
  bool PlayThenStage();
  // The last battle's replay, compared tick by tick; driven, the replay bar
  // is worked by touch on the way (speed steps, a pause) and the replay is
  // played again from its end panel.
  bool ReplayLast(bool driveBar = false);
  bool ReplayFile(const std::string& path);
  // The abilities step (--abilities): one line per ability type.
  bool PlayAbilities();
  // The wave-defence step (--wave-defence): the lobby from the HUD's battle
  // button, a run through every stage of the mode's table, home again.
  bool PlayWaveDefence();
  // The building step (--build): a building bought from the catalogue,
  // placed by touch, booked by the server, and its action bar opened.
  bool PlayBuild();
  // The training step (--train): two troop types queued by touch in the
  // production window, the queue run on the game clock into the army.
  bool PlayTrain();
  // A step run, and run again where it failed because the game stood at
  // the network error box (a cut signed request the transport does not
  // post again) or restarted under it: the box's button restarts the game
  // as a player's touch does, and once home the step runs again; a few
  // restarts in a row are followed, then the step fails.
  bool RideThroughRestart(const std::function<bool()>& step);
  // The same for a step whose windows the restarted start-up opens again
  // (nothing it opens is closed for it); `over` names them in the lines.
  bool RideThroughBox(const std::function<bool()>& step, const std::string& over);
  // Start-ups the run has begun so far (a restart begins one more).
  int64_t BootsBegun() const;
  // Garrison buildings the wave-defence run saw fall with units inside,
  // which came out.
  int32_t garrisonExits() const { return garrisonExits_; }
  // Garrison buildings seen with units inside in the wave-defence stages.
  int32_t garrisonsManned() const { return garrisonsManned_; }
  // The most riders an airdrop's crates carried at once in the ability
  // battles.
  int32_t crateRidersSeen() const { return crateRidersSeen_; }
  // Structures the takeover held on the attacking side and gave back (or
  // saw fall) in the ability battles.
  int32_t takeoversSeen() const { return takeoversSeen_; }
  // The tour (--tour): every window of the prefab table opened once, its
  // texts checked, closed again.
  // With the tour: the base's ready producer collected by its label first,
  // since the tour's taps on the buildings would collect it.
  bool PlayCollectLabel();
  // In the tour, while a second producer the server added stands: a
  // filling producer selected by touch and collected by the action bar's
  // button, the HUD replaying the waiting producers' indicators
  // (MainJobBarCollect.cpp).
  bool CollectFromActionBar();
  bool PlayTour();
  // The account step (with --tour, after it): the platform player signed in from
  // the HUD's account window by touch, the account web service signed in
  // with the identity proof the local server answers.
  bool PlayAccountSignIn();
  // With the tour, after it: a boost bought by touch (it spends premium,
  // which the tour leaves alone) and the HUD's boost timer.
  bool PlayBoost();
  // After the second stage: a commander its battle unlocked, presented by
  // the HUD at home and closed by touch (MainJobCommander.cpp).
  bool SeeUnlockedCommander();
  // With the tour, after the boost: the board standings reached from the
  // leaderboard's Reload button, the rank-1 side's members and rewards.
  bool PlayBoardStandings();
  // With the tour, after the standings: the world labels, the premium shop
  // from the short-premium message and a focus loss and return
  // (MainJobEntries.cpp).
  bool PlayEntries();
  // The HUD's entries (MainJobHudEntries.cpp).
  bool PlayHudEntries();
  bool UseBattleListRow();
  // The HUD's battle list button pressed and the list's rows in; null (the
  // step failed) when either is missing.
  game::PlayerRowsWindow* OpenBattleListFromHud(const std::string& step);
  // The battle list row's Attack button (MainJobRowAttack.cpp).
  bool AttackFromBattleListRow();
  // The list's first tab and its first row touched until the row's army
  // panel shows (MainJobRowAttack.cpp).
  bool ShowFirstRowArmy(game::PlayerRowsWindow& rows);
  // The upgrade windows of the buildings whose statistics the building
  // statistics table gives (MainJobStatistics.cpp).
  bool ReadTableStatistics();
  // The prompt a lost attack leaves, once in a process: its first button
  // to the catalogue's shop tab when it shows; false (the step's line
  // given) when that press failed.
  bool AnswerPostBattlePrompt(bool usedBefore, int32_t stars);
  // A lost attack's Continue put on the frame whose ask for the prompt
  // lands where the prompt can show.
  void AlignPromptFrame();
  bool RefreshLinkOfferByTap();
  // After the account step: the link offer drawn with the linked mark and
  // the mark's touch (MainJobLinkedOffer.cpp).
  bool RefreshLinkedOffer();
  bool OpenSpecialPurchaseFromCountdown();
  bool SeeBattleCounter();
  bool HandOverTheLead();
  // After the hand-over: a war search a leader starts from the launcher,
  // answered late and refused, with the launcher drawn while it is out
  // (MainJobWarSearch.cpp).
  bool MeetRefusedWarSearch();
  // The launcher from the HUD's war button by touch; null with `why`.
  game::BattleModeLauncherWindow* OpenLauncherFromHud(const std::string& step, std::string& why);
  // With the tour, after the HUD's entries: states a fresh demo player
  // never meets, staged on the local server and met by touch
  // (MainJobStaged.cpp).
  bool PlayStaged();
  bool SeeRankInfoPanel();
  bool MeetDefenceReport();
  bool OpenMemberCard();
  bool MeetRefusedClanRequest();
  bool BuyScenery();
  bool BuyRotatingOffer();
  // The rotating shop's draw and wheel, featured offer and paid refresh.
  bool DrawFromRotatingShop();
  // The rotating shop from the catalogue's button, with shop currency from
  // the player's data (staged); null, with the step's line, when it does not
  // open.
  game::RotatingShopWindow* OpenRotatingShop(const char* step);
  // The HUD's paid rename from the player card, and the rotating shop's
  // information buttons and ways out (MainJobPresses.cpp).
  bool RenameFromPlayerCard();
  bool ReadRotatingShopInformation();
  // The HUD's production offer: its timer's finish-all offer and its idle
  // button.
  bool PressProductionOffer();
  // The level window's instant upgrade and Upgrade on the depot, each
  // pressed through its box or work (MainJobUpgrade.cpp).
  bool UpgradeFromLevelWindow();
  bool SkipDepotWork(const std::function<game::Building*()>& depot, std::string& said);
  // The commander window's level-up for resource 3: the short wallet's
  // offer declined, then the level paid (MainJobCommanderLevel.cpp).
  bool LevelUpCommander();
  bool TrainCommander();
  bool OpenCommanderWindowFromHud(const char* step);
  void CloseCommanderWindow(int32_t givenResource3);
  // The information buttons of a window's resource bar, each pressed in turn
  // (`button(i)`: null with the window gone): its panel (`panel()`) shows,
  // its title read into `titles`, and a touch on the panel takes it down.
  // False with `why` for the first that fails.
  bool PressInfoButtons(const std::function<game::Button2D*(size_t)>& button,
                        const std::function<game::ResourceInfoPanel*()>& panel, size_t count, std::string& titles,
                        std::string& why);
  bool MeetChatMessage();
  bool SignInCompressed();
  bool ReadAnnouncementTicker();
  // The defence report while the timed pass runs, as the player's data
  // gives it; its restore of a paid-line piece the marks reply marks
  // damaged; the board chat's send on a staged board.
  bool SeeReportWithPassRunning();
  bool RestoreDamagedPiece();
  bool SendBoardChat();
  // The timed pass bought from the catalogue's special purchase panel, which
  // the HUD's countdown opens (MainJobPass.cpp); the two before are its
  // parts: the pass ended for the purchase, the dialog's price confirmed.
  bool BuyPassFromCatalogue();
  bool EndPassForPurchase(const char* step, int64_t& passBefore);
  bool ConfirmPassPrice(const char* step, std::string& asked);
  // The catalogue's store tab pressed as a player presses it: the video
  // reward's panel, its Watch and close; the timed offer's row, which buys
  // it, the server's offer then put back on sale (MainJobPass.cpp).
  bool PressVideoPanel();
  bool BuyTimedOfferFromStore();
  bool PressTimedListOffer(const char* step, std::string& said);
  // The timed offer's Buy pressed (`what` names it on a failure line): the
  // price box it asks (`asked`, its `priceButton`), whose price button buys
  // the offer (250011); false with `why`.
  bool BuyTimedOfferThrough(game::Button2D* buy, const std::string& what, std::string& asked, std::string& priceButton,
                            std::string& why);
  // The timed list's own pass, shown once the server's offer has ended
  // (staged): its information buttons, its pass panel and Buy, then its
  // catalogue and shop buttons; the offer and the pass put back.
  bool BuyPassFromTimedList();
  // The timed store's entry, staged and asked for: the HUD's timed-list
  // countdown opens the catalogue's timed offer panel, whose X and Buy
  // (through its price box) are pressed; the server's entries and offer put
  // back.
  bool MeetTimedStoreEntry();
  bool PressTimedListWays(const char* step, std::string& said);
  bool PressTimedListInfo(const char* step, std::string& said);
  // The catalogue from the HUD's catalogue button, on its store tab, its
  // entries listed; null, with the step's line, when it does not come.
  game::HubScreen* OpenStoreFromHud(const char* step);
  // The store's row of the entry kind (a HubScreen::StoreKind) waited for,
  // scrolled into view and touched: its index, else kNoRow or kRowUntouched.
  static constexpr int32_t kNoRow = -1;
  static constexpr int32_t kRowUntouched = -2;
  int32_t TouchStoreRow(game::HubScreen& hub, int32_t kind);
  // The catalogue closed, then the step's failure line.
  bool CloseStoreAndFail(game::HubScreen& hub, const char* step, const std::string& why);
  // Right after the boot, for a new player only: the tutorial's first step
  // plays its scripted scene (MainJobTutorial.cpp).
  bool PlayTutorialStart();
  // In the staged step: a sign-in with the tutorial kept at the step before
  // its campaign stage's, that stage played from the hub, whose battle
  // screen shows the guide's bonus label; then the server's step put back
  // and signed in again (MainJobTutorial.cpp).
  bool PlayTutorialStage();
  // With the tour, last: the game signs in again as a new player of the
  // local server, whose first tutorial step plays its scripted scene, then
  // again as the demo player, back to the base as it stood
  // (MainJobTutorial.cpp).
  bool PlayNewPlayerVisit();
  // With the tour, after the new player's visit: the server commands behind
  // the clan window's controls for a player in no clan (MainJobServices.cpp),
  // then those behind the inbox, the workshop, the action bar's paid actions
  // and the layout editor's slots.
  bool PlayServices();
  bool PlayClanMembership();
  // The inbox's claim, reply, delete, expiry and Receive all
  // (MainJobInbox.cpp).
  bool PressInbox();
  // The workshop's equip, take-off, purchases, production and dismantle
  // (MainJobWorkshop.cpp).
  bool PressWorkshop();
  // The action bar's work slot, boost and timed boost bought
  // (MainJobPaidActions.cpp).
  bool PressPaidActions();
  // The layout editor's slot purchase and Edit (MainJobLayoutSlots.cpp).
  bool PressLayoutSlots();
  // After the services: the clan war's overview, its participant card and
  // its summary pressed in the war's three phases (MainJobClanWar.cpp).
  bool PlayClanWar();
  // Then as a clan's leader: its gifts claimed, discarded and bought, a
  // member's resource request paid, an application taken in and the member
  // removed, the clan event's claim (MainJobClanLeader.cpp).
  bool PlayClanLeader();
  // Those two steps' start: the player, at home, put in the local server's
  // open clan (`joined` when the step took him in; LeaveJoinedClan takes
  // him out). False when the step cannot go on: `server` is null when it
  // is left out (no set-up path; its line says so).
  struct OpenClanStay {
    ServerSetup* server = nullptr;
    std::string userId;
    bool joined = false;
  };
  bool EnterOpenClan(const char* step, OpenClanStay& stay);
  // The two-button box a press of those steps asked, answered by its first
  // button (yes) or its second (a one-button box by its one); its message
  // in `said`. An empty string when it was answered, else what went wrong
  // (the box, if it stood, taken down as standing over `over`).
  std::string AnswerStepBox(const std::string& after, bool yes, const std::string& over, std::string& said);
  // The server's wallet as it stands, after `premium` more is given to it
  // (staged) and the client has asked for its data again; and that wallet
  // put back when the presses that spent from it are done.
  std::array<int64_t, 4> StagePremium(int64_t premium);
  void PutWalletBack(const std::array<int64_t, 4>& before);
  // With the tour, last (it leaves two buildings a level higher): the map's
  // pinch, sweep and two-finger tap, a building dragged away and back, an
  // upgrade from the upgrade window waited out and another finished for
  // premium, a chat sender blocked and unblocked (MainJobBaseWork.cpp).
  bool PlayBaseWork();
  // The transport's bad days staged on the server (app/MainJobNetPaths.cpp):
  // a lost reply element, a cut connection, a refresh code and a refusal
  // that ends in the network error box and its restart.
  bool PlayNetPaths();
  // With the tour: the commander window's rest skipped, a variant bought and
  // used, the rank training paid in premium and the rank-up, an item
  // dismantled and a commander on sale unlocked, each box declined once
  // first; the server's roster and wallet put back
  // (MainJobCommanderPaid.cpp).
  bool PlayCommanderPurchases();
  // With the tour: the army window's first preset edited (picks, remove,
  // Clear, Save), its Train declined on a short wallet's offer and the
  // locked second and third presets bought, each box declined once first;
  // the server's presets and wallet put back (MainJobArmyPresets.cpp).
  bool PlayArmyPresets();
  std::string EditFirstPreset();
  std::string TrainPresetShort();
  std::string BuyLockedPresets();
  std::string SwitchPresetTabs();
  // The control's box declined by its cancel (nothing sent), then the
  // control pressed again and its box confirmed: empty when `command` went
  // out, else what failed; `asked` is the box's text. A priced box (the
  // price on its option button) is closed, then paid.
  std::string DeclineThenConfirm(const std::function<game::Button2D*()>& control, const std::string& name,
                                 int32_t command, bool priced, std::string& asked);
  // The commander window's detail page of that number shown by its tab
  // (after the list's Open), its first visit's guide closed.
  bool ShowCommanderPage(int32_t page);
  // Each press of the purchases: "+" and its part of the line, or what
  // failed.
  std::string SkipCommanderRest();
  std::string BuyCommanderVariant();
  std::string TrainAndRankUpCommander();
  std::string DismantleCommanderItem();
  std::string UnlockCommanderForPremium();
  // Before a step that keeps and puts back the server's state: what a run
  // of it that a restart cut short left changed is put back first (the
  // game signed in again), and the wallet it began with is the one kept.
  std::array<int64_t, 4> BeginPutBackStep(bool hadKept);
  // After it: the wallet put back, the game signed in again and the step's
  // line, `done` or what failed (`putBack`: the server put its kept state
  // back).
  bool EndPutBackStep(const char* step, const std::array<int64_t, 4>& wallet, bool putBack, std::string failed,
                      const std::string& done);
  bool PinchAndSweepMap(std::string& said);
  bool DragBuildingAndBack(std::string& said);
  // An idle building with a free place a few cells away (`to`); null when none.
  game::Building* MovableBuilding(game::GridPoint& to);
  // The finger on the building (tapped first when not selected; `barShows`:
  // the tap answered by its action bar, else by the selection) carries it
  // cell by cell to `target` and lifts; whether it stands there.
  bool CarryBuilding(game::Building* building, game::GridPoint target, bool barShows);
  // The layout editor's Save after a building's move, and (opened again)
  // the saved slot's Use and a second slot's copy over it; "" when done.
  std::string SaveMovedSlot(game::BaseLayoutWindow& editor, std::vector<std::string>& done);
  std::string UseAndCopySlots(std::vector<std::string>& done);
  // The camera brought over the building.
  void FocusOn(game::Building& building);
  bool UpgradeFromWindow(std::string& said);
  int32_t StartUpgradeFromWindow(int32_t other, std::string& name, int32_t& level, int32_t& seconds);
  bool DeclineShortUpgrade(std::string& said);
  bool MeetShortUpgrade(game::Building* building, std::string& said);
  bool BuyShortfallAndCancelWork(const std::string& step, game::Building* building, const std::string& name,
                                 std::string& said);
  bool BlockChatSender(std::string& said);
  // With the tour, last: the options page's social Connect and Disconnect,
  // the account window's transfer codes, a gift code
  // refused and one redeemed in its popup, a premium pack bought from the
  // HUD's store bonus (MainJobPurchases.cpp).
  bool PlayPurchases();
  bool PressSocialConnect();
  // The achievements window from `opener`: a reached achievement claimed
  // and its claimed mark's notice; what happened in `said`.
  bool ClaimAchievement(game::Button2D* opener, std::string& said);
  bool PressTransferCodes();
  bool RedeemGiftCodes();
  bool BuyFromStoreBonus();
  // `text` typed into the field on its keyboard (what it held erased) and
  // the keyboard's Done pressed; whether the field holds it.
  bool TypeIntoField(game::TextField2D* field, const std::string& text);
  // The device's store selling the demo's premium packs, and the game's
  // store listener, as the device starts the client.
  static void SetUpDeviceStore();
  // With the tour, after the base work (the battle rebuilds the home): the
  // battle hub's Attack tile searching for any opponent, the battle
  // screen's Next button, the battle ended by its end button and the result
  // panel's information, comment and Continue (MainJobOpponentSearch.cpp).
  bool PlayOpponentSearch();
  bool EndSearchedBattle();
  // The chat from the HUD's menu button, on its room, its replies in; null
  // (the step's line given) when it does not open.
  game::ChatWindow* OpenChatFromHud(const std::string& step);
  // Two fingers down, moved (`moved`) a step a frame to where `at(t)` puts
  // them for t from 0 to 1, and lifted.
  void TwoFingerGesture(const std::function<void(float, engine::Vector3&, engine::Vector3&)>& at, bool moved = true);

  // No request out on any channel, none queued for the game's next batch
  // and no wait shown: a window a reply opens has opened, and no late reply
  // can change a window under the next touch. The account web service and
  // the chat travel beside the game's queue, and a command waits in the
  // queue for its batch's interval while the transport stands idle: a
  // player waits for them too.
  static bool RepliesIn();
  // The network manager shows a box it cannot get past without the player
  // (the network error box, a cut signed request's): no press answers
  // until its button restarts the game.
  static bool NetworkStopped();
  // The walls standing, whether each wears the pieces its shape names
  // ("<whose> N walls stand with their pieces ..." or how many miss some);
  // false while no wall stands.
  static bool WallPiecesText(const std::string& whose, std::string& text);

  // The battle last played and the replay last run (for the benchmark).
  const std::optional<PlayedBattle>& played() const { return played_; }
  const std::optional<PlayedBattle>& replayed() const { return replayed_; }
  // Frames run so far and the game time they covered.
  int64_t frames() const { return frames_; }
  double gameSeconds() const { return static_cast<double>(frames_) * static_cast<double>(step_); }
  // The server's test-only set-up path (the local server's, in this
  // process or its own program); null against a server without one.
  ServerSetup* serverSetup() { return setup_.get(); }
  // A touch on an interface element through the interface camera (true when
  // the finger pressed that element), or on a world point through the main
  // camera: down one frame, up the next.
  bool TouchElement(engine::GameObject* element);
  // Touches the control until its press shows (pressed()), at most three
  // times while it stands; a press whose request is out is waited for
  // before the next touch. Says whether the press showed.
  bool PressAgainUnanswered(engine::GameObject* control, const std::string& name,
                            const std::function<bool()>& pressed);
  // The same for a touch of its own (false once there is nothing left to
  // touch), a tap on the map among them.
  bool TouchAgainUnanswered(const std::string& name, const std::function<bool()>& touch,
                            const std::function<bool()>& pressed);

 private:
  bool RunSteps();
  void HoldPinnedClock(bool hold);
  void HoldPinnedHome();
  // The account window from the HUD's player card, by touch; null when it
  // did not open.
  game::AccountLinkWindow* OpenAccountWindow();
  // Where the last OpenAccountWindow that opened nothing stood, for the line.
  std::string accountStall_;
  // One frame of the loop; the --dump-ui screen check after it.
  void Frame();
  // The clock model: frames run as fast as the machine allows while no
  // request is out; while one is, a frame's step of game time takes at least
  // that much wall time (or until a reply is in), so a reply is waited for
  // and a step's budget of seconds means seconds against a server that
  // answers late. A request the transport holds for its retry (a lost
  // reply's batch waits out the batch interval in real time) counts as
  // out: without that, a fast loop would spend a step's whole budget before
  // the retry was due.
  void PaceWhileRequestsOut();
  // The game clock's lead over the system's, posted to the server's
  // test-only clock path whenever it changed (one post at a time).
  void SyncServerClock();
  std::shared_ptr<engine::WebRequest> clockPost_;
  int64_t postedAheadMs_ = 0;
  // The open windows when they changed; with onTextChange also when a text
  // or state they show changed (a panel's count, a button's state).
  void DumpIfScreenChanged(bool onTextChange = false);
  // Real time moves with the frames (on) or with the wall clock (off).
  void FramedRealtime(bool on);
  // The frames a step may run: its own bound, cut by --frames/--seconds.
  int FrameBound(double ownSeconds) const;
  // A stage to play: its id (0: the player's current one), touch script
  // (empty: the built-in one) and where its report is saved (empty: not).
  struct StageChoice {
    int32_t id = 0;
    std::string touchesFile;
    std::string saveReportFile;
    // The mid-battle picture's name.
    std::string shotName = "battle";
    // Runs after every frame of the stage's flow, from its loading home.
    std::function<void()> eachFrame;
  };
  bool PlayChosenStage(const StageChoice& choice);
  bool StageFromId(int32_t id, int32_t& chapter, int32_t& stage, std::string& error) const;
  // The steps of PlayStage, over what the stage's run carries between them.
  struct StageRun;
  bool ChooseStage(const StageChoice& choice, StageRun& run);
  bool StartStage(StageRun& run);
  // A stage the hub does not offer the player (a test yard), started by the
  // flow as the hub starts it; `why` goes into the step's line.
  bool StartStageDirectly(StageRun& run, const std::string& why);
  void BeginStageRun(StageRun& run);
  bool PlayFlow(StageRun& run);
  void EnterFlowState(StageRun& run, game::FlowState state);
  void TakeOutcome(StageRun& run);
  bool RunTouches(StageRun& run, game::FlowState state, bool field, bool touchable);
  bool Tap(StageRun& run, const ScriptedTouch& touch);
  static double LeadSeconds(const ScriptedTouch& touch);
  void QueueScreenTaps(StageRun& run, const ScriptedTouch& touch);
  void TapScreenElement(StageRun& run);
  void FollowBattle(StageRun& run, game::FlowState state, bool field);
  // A line, once each, for the battle rules seen on the field.
  void FollowBattleRules(StageRun& run);
  bool WaitForResult(StageRun& run, game::FlowState state);
  bool ComeHome(const StageRun& run);
  // Frames until the main scene shows the own base again (bounded); true
  // when it does.
  bool WaitUntilHome();
  bool SaveReport(const std::string& file);
  // Runs the replay of `report` in mode 3 until it ends, into replayed_;
  // `eachFrame` runs after every frame once the replay plays (false stops
  // it, failed). Not `start`: a replay already asked for (the bar's replay
  // again) is only followed.
  bool Replay(const std::string& report, const std::string& map, const std::string& step,
              const std::function<bool()>& eachFrame = {}, bool start = true);
  // The replay bar worked by touch (MainJobReplayBar.cpp).
  struct ReplayBarDrive;
  bool StepReplayBar(ReplayBarDrive& drive);
  bool ReplayDrivingBar();
  bool Compare(const PlayedBattle& recorded, const PlayedBattle& replay, bool everyTick);
  // The abilities step (MainJobAbilities.cpp): one battle of the plan's
  // casts in a mode, recorded (no report) or replayed at a speed step (the
  // battle steps a frame) for the recording's number of ticks.
  struct AbilityTypeCount;
  struct TakeoverWatch;
  struct AbilityBattle;
  // Notes, once per type, what an ability's view showed on the field, and
  // the most riders an airdrop's crates carried.
  void NoteAbilityViews(AbilityBattle& out);
  bool PlayAbilityBattle(const AbilityCastPlan& plan, int32_t mode, const std::string* report, int32_t speedStep,
                         size_t replayTicks, AbilityBattle& out);
  void CastPlanned(const game::DemoBattle& battle, const AbilityCast& cast);
  // The cast's commander, placed at the cast's point.
  void PlaceCommander(const AbilityCast& cast);
  // The cast's carrier shot, fired at the cast's point; null without one.
  game::CombatEntity* FireCarrierShot(const AbilityCast& cast);
  // The touch through the input driver; `fingerDown` follows the finger.
  void TouchPlanned(const AbilityTouch& touch, bool& fingerDown);

  // The wave-defence step (MainJobWaveDefence.cpp).
  struct WaveRun;
  bool PlayWaveRun();
  bool OpenLadder();
  bool StartWaveRun();
  bool ChooseLoadout(WaveRun& run);
  void StartWaveFight(WaveRun& run);
  bool FightWaveStage(WaveRun& run);
  void ReportItemPickups(WaveRun& run);
  void ReportGarrisonExits(WaveRun& run);
  bool ReportStageRecording(const WaveRun& run);
  // After the run is home: the first stage replayed from its own report
  // and start record, then the whole run from its one recording (every
  // stage, the frames between them and the stage turns), every tick's state
  // hash compared, one line for each stage.
  bool ReplayWaveStages();
  bool StepWaveFight(WaveRun& run, game::BattleScreenWindow& screen);
  // A frame of an ability's own view: the finger down on the map, then up.
  void StepOwnView(WaveRun& run);
  bool FinishWaveStage(WaveRun& run, bool last);
  bool RetryDue(bool last) const;
  bool RetryWaveStage(WaveRun& run);
  bool ComeHomeFromRun(const game::ResourceBundle& walletBefore);
  void WaveFrame();
  // Commands of that number the server received (0 without its set-up path).
  size_t ServerCount(int32_t command) const;
  // Frames until done (bounded); true when it is.
  bool WaitFor(const std::function<bool()>& done, double seconds);
  // The replies a touch asked for, and the frames a window takes to open:
  // a moment, then no request out and no wait shown, then a moment.
  void AwaitReplies();
  // `shape`: the thing tapped, a point of whose shape the finger takes
  // where the point itself lies under the interface.
  bool TapWorld(const engine::Vector3& world, const engine::GameObject* shape = nullptr);
  // The building tapped on the map; its action bar once the bar shows it
  // selected, else null.
  game::MainMenuPanel* SelectByTouch(game::Building* building);
  // The base's first production building, or null.
  static game::ProductionBuilding* FirstProducer();
  // The bar's button of the action code; null when the bar offers none.
  static engine::GameObject* ActionButton(const game::MainMenuPanel& bar, int32_t code);
  // The building step's touches, from the HUD's catalogue button to the
  // new building's action bar.
  bool BuyAndPlace();
  // After the tour: a boost bought from the catalogue's effect tab by touch,
  // and the HUD's boost timer that then runs.
  bool BuyBoostByTouch();
  // The store tab's first resource pack bought for staged premium.
  bool BuyResourcePackByTouch();
  bool SeeWorldLabels();
  // The battles and results the flow told its notification model of.
  bool SeeFlowNotices();
  // The hangar's markers once the courier's aircraft stands parked on it.
  bool SeeHangarMarkers();
  bool OpenPremiumShopFromOffer();
  bool SeeLevelUpReveal();
  bool OpenSpecialPurchase();
  bool LoseAndRegainFocus();
  bool TrainByTouch();
  // Back to the home base (from a battle's scene) and the base standing;
  // the step fails otherwise.
  bool GoHome(const std::string& step);
  // After the game restarted itself (a server error's notice restarts it):
  // frames until the boot has come home again. A box the start-up meets on
  // the way (a lost connection's) is answered by its button, which starts
  // the start-up over, a few times in a row at most.
  bool WaitForRestartedHome();
  // The game started over from its boot and signed in as a new player of
  // the local server or as the demo player; false when home did not stand.
  // Back as the demo player, the windows the login opened over the base
  // (those not in `openBefore`) are closed and named in `closed`.
  bool SignInAgain(bool newPlayer, const std::set<std::string>& openBefore, std::string& closed);
  // The names of the windows and screens open now (a sign-in's openBefore).
  static std::set<std::string> OpenScreenNames();
  // After a step met the box or a restart: the box's button, the wait for
  // home, and what the new login opened put away (openBefore: what stood
  // before the step). False, with its line, when home did not stand again.
  bool RestartAfterStep(bool boxed, const std::set<std::string>& openBefore);

  // Why the last WaitForRestartedHome failed, for its caller's line.
  std::string restartStall_;
  // A box left standing over the home screen (or `over`) is dismissed as a
  // player dismisses it, by its second button (its only one for a notice).
  void DismissStandingBox(const std::string& over = "the home screen");
  // The box the game stopped behind (the network error box, a type-2 box
  // shown as a tap notice; a failed start-up's message box) answered as a
  // player answers it, by a tap; its button starts the game over. Then the
  // frames until the new start-up has begun: false, with why in
  // restartStall_, when it did not.
  bool AnswerStoppingBox(const std::string& over);
  // The player waits: frames until done (bounded by seconds of game time),
  // the game clock running a frame's time each frame whatever the real time
  // (with the local server, whose clock runs with it). Returns the game
  // seconds waited.
  // A longer wait (the player away for minutes) runs the clock a stride
  // of seconds per frame instead.
  double PassGameTime(const std::function<bool()>& done, double seconds, double stride = 0.0);
  static constexpr double kQueueWaitSeconds = 120.0;
  // Milliseconds the game clock runs ahead of the system's (see PassGameTime).
  int64_t gameClockAheadMs_ = 0;
  // The pinned clock's reading a pinned run's home is pictured at: past the
  // boot on every folder, with time for the home's first windows to close.
  static constexpr int64_t kPinnedHomeMs = 15000;
  // A pinned clock's game time in ms, read by the local server's threads.
  std::atomic<int64_t> pinnedElapsedMs_{0};
  // Game time the pinned clock stood still (the boot from its push token
  // to the home).
  double pinnedHeldSeconds_ = 0.0;
  bool pinnedClockHeld_ = false;

  const ClientOptions options_;
  JobSummary& summary_;
  std::unique_ptr<engine::Runtime> runtime_;
  // The local server in this process (none with --server), and the set-up
  // path of the server played against.
  std::unique_ptr<game::HostedGameServer> hosted_;
  std::unique_ptr<ServerSetup> setup_;
  std::string serverUrl_;
  std::unique_ptr<game::DemoBattleContent> battleContent_;
  // The later battle entities' content (the proving stage's units and
  // structures), registered beside it.
  std::unique_ptr<game::DemoBattleContent> provingContent_;
  // The battle's effect bundle as written, until it is installed after the
  // boot, and the folder it was written in.
  std::string writtenBundle_;
  std::string scratchDir_;
  float step_ = 1.0f / 30.0f;
  // The frames from a lost attack's Continue to the ask for its prompt; -1
  // before one was asked.
  int promptFrames_ = -1;
  int64_t frames_ = 0;
  double realtime_ = 0.0;  // the last real time handed out: it never goes back
  std::chrono::steady_clock::time_point lastFrameWall_ = std::chrono::steady_clock::now();
  bool framedRealtime_ = false;
  // The hangar's markers are looked at once, on the first return home.
  bool hangarMarkersSeen_ = false;
  double framedNow_ = 0.0;
  // How far real time runs ahead of the wall clock after framed stretches.
  double wallLead_ = 0.0;
  std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
  double WallSeconds() const;
  std::string screenKey_;
  // The tour's walk over the windows (MainJobTour.cpp).
  class Tour;
  // The board battle the tour plays to a won result (MainJobTourBoard.h).
  class TourBoard;
  // The tour's lobby battle, played from the HUD to its result window
  // (MainJobTourLobby.h).
  class TourLobby;
  // Writes <screenshotDir>/<name>.png (a second shot of one name gets -2 …).
  void Screenshot(const std::string& name);
  std::map<std::string, int> screenshots_;
  // The windows the steps' flows opened (MainJobFlowWindows.h); each step
  // names itself to it as it begins.
  std::unique_ptr<FlowWindows> flowWindows_;
  void FlowStep(const std::string& step);
  // What a player back after time away meets, staged for the tour on the
  // local server before the boot (MainJobHomeSequence.cpp): terms to accept
  // and the own base locked a while (another player attacks it) at the
  // start-up, then over the home screen a defence report and the day's
  // notice. The boot accepts the terms by their button as they show and
  // waits the lock out on the game clock; after
  // it each home window is closed by its own button, and the demo's state
  // goes back. `said`: what the home line adds.
  void StageTimeAway();
  void MeetStagedStartup();
  bool CloseTimeAway(std::string& said);
  // The defence report and the day's notice, each closed by its button.
  bool MeetTimeAway(std::string& said);
  bool timeAwayStaged_ = false;
  int termsShownFrames_ = 0;
  int64_t unseenDefencesBefore_ = 0;
  size_t homeBuildings_ = 0;  // the own base's buildings when the boot came home
  size_t stagedDone_ = 0;     // the staged step's sub-steps that passed
  // The server's wallet before a step that puts it back, kept across a run
  // of that step again after a restart.
  std::optional<std::array<int64_t, 4>> walletBefore_;
  std::optional<PlayedBattle> played_;
  std::optional<PlayedBattle> replayed_;
  // The wave-defence run's stage battles as recorded, for their replays.
  struct WaveStageRecording {
    int32_t stage = 0;
    std::string report;
    std::shared_ptr<const game::WaveStageStart> start;
    std::vector<uint64_t> tickHashes;
  };
  std::vector<WaveStageRecording> waveStages_;
  // The run's one recording as its last stage ended, from its first stage.
  std::optional<WaveStageRecording> waveRun_;
  bool ReplayWaveRun(const WaveStageRecording& recorded);
  // The recording saved to the file with its outcome, then replayed.
  bool SaveAndReplay(const WaveStageRecording& recorded, const std::string& file);
  int32_t garrisonExits_ = 0;
  int32_t garrisonsManned_ = 0;
  int32_t crateRidersSeen_ = 0;
  int32_t takeoversSeen_ = 0;
};

}  // namespace app
