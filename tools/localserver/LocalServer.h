#pragma once
// The game server of the client's main job, for a run without a real one: it
// listens on 127.0.0.1 on a free port, speaks the client's command protocol
// and signed requests through the fake game server's protocol core
// (tools/fakeserver/FakeGameServer: signature and sequence checks), and
// serves a demo player read from content/localserver: the bootstrap (endpoints, links,
// versions), login with a session token, the start-up commands, the home
// base's layout and the replies the player file scripts; the campaign's
// stage list and progress from the stage and chapter tables copied beside
// the player file; and the three phase reports of a campaign battle, checked
// for their order and shape and answered with the result and the loot. The
// wallet moves with the loot and the progress with the stars, in memory for
// the run only. The wave-defence mode's commands are answered by the test
// server's mode (FakeGameServer::StageMode) on the player file's values, its
// rewards paid into the same wallet, which also pays for building work
// bought short (140007), for the action bar's paid actions (boosts, work
// slots, timed tasks finished now) and for the buildings the player places
// (140006, 140028), which join the layout a reload gets: their level-1 cost
// from the building type and level tables copied beside the player file.
// The purchases that carry the wallet (store packs, counter points, timed
// effects, the daily video, a building's timed task) are priced from the
// store's tables copied there too and paid from the same wallet.
// Upgrades (140006, 140008, 140020, 140022, 140029) raise the layout's
// levels and are paid from the same wallet, their premium prices checked
// against the level and price tables.
// Every other command is answered with code 0 and an empty list.
//
//   localserver::LocalServer server(contentDir);  // throws when a file does not read
//   server.PointClientAtIt();                      // before the boot sequence starts
//
// Replies are built on the server's threads under the server's lock; the
// state they change is locked again here, so a test reads it at any time.

#include <array>
#include <atomic>
#include <chrono>
#include <functional>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/json/JsonData.h"
#include "tools/fakeserver/FakeGameServer.h"
#include "tools/localserver/LocalAchievements.h"
#include "tools/localserver/LocalBaseWindows.h"
#include "tools/localserver/LocalChat.h"
#include "tools/localserver/LocalClan.h"
#include "tools/localserver/LocalClanWar.h"
#include "tools/localserver/LocalMetaEvent.h"
#include "tools/localserver/LocalShop.h"
#include "tools/localserver/LocalLayout.h"
#include "tools/localserver/LocalCommander.h"
#include "tools/localserver/LocalBuffs.h"
#include "tools/localserver/LocalUnitLevels.h"
#include "tools/localserver/LocalWorkshop.h"
#include "tools/localserver/LocalEntryBoard.h"
#include "tools/localserver/LocalEntryBoardCommands.h"
#include "tools/localserver/LocalFeaturesA.h"
#include "tools/localserver/LocalFeaturesB.h"
#include "tools/localserver/LocalFeaturesD.h"
#include "tools/localserver/LocalFeaturesE.h"
#include "tools/localserver/LocalInbox.h"
#include "tools/localserver/LocalItems.h"
#include "tools/localserver/LocalTraining.h"

namespace game {
class FakeAccountService;
}  // namespace game

namespace localserver {

class LocalAccountWeb;

// Resources 1 to 3, then premium.
using Wallet = std::array<int64_t, 4>;

// What content/localserver/player.json gives the demo player.
struct DemoPlayer {
  std::string nickname;
  // Command number -> the reply payload it is answered with (code 0).
  std::map<int32_t, game::JsonData> replies;
  // The home base's layout texts ("id|type|level|x|y"), the reply of 140001.
  std::vector<std::string> layout;
  // The wallet the run starts with: the amounts of the scripted 130001 reply.
  Wallet wallet{};
  // Resources 1 to 3 a won campaign battle adds per star ("star_bonus").
  std::array<int32_t, 3> starBonus{};
  // The wave-defence mode's values ("stage_mode"); without them its
  // commands are answered like any other.
  std::optional<game::FakeGameServer::StageMode::State> stageMode;
  // The feature lobby's stages, candidates and line-up sizes ("lobby");
  // without them its commands are answered like any other.
  std::optional<game::FakeGameServer::Lobby::State> lobby;
  // The server seconds the lobby's schedule ends at ("lobby", "end_time"),
  // sent with its schedule (410001); 0 sends none.
  int64_t lobbyEndTime = 0;
  // The premium a rename of the player costs (120015), "rename_price".
  int32_t renamePrice = 0;
  // The battle hub's daily and event runs ("hub_runs"); without them 210021,
  // 210022 and 280014 are answered as the file scripts them.
  std::optional<game::FakeGameServer::HubRuns> hubRuns;
  // The server's Unix seconds at the start of a run (the 110001 reply's).
  int64_t serverTime = 0;
  // The garrisons the base starts with ("garrisons"): unit types by the
  // garrison building's id, as 140042 saves them.
  std::map<int32_t, std::vector<int32_t>> garrisons;

  // Reads the player file; empty with `error` set when it is missing or not
  // of that shape.
  static std::unique_ptr<DemoPlayer> Load(const std::string& path, std::string& error);
};

// The demo campaign: every chapter's stage count and every stage's loot on
// offer before it is first played, from the chapter and stage tables.
struct DemoCampaign {
  struct Stage {
    int32_t chapter = 0;
    int32_t stage = 0;
    std::array<int32_t, 3> loot{};
    // The commander the stage grants the first time it is played; 0 none.
    int32_t rewardCommander = 0;
  };
  std::map<int32_t, int32_t> stageCounts;  // chapter id -> stage count
  std::vector<Stage> stages;               // in table order

  const Stage* Find(int32_t chapter, int32_t stage) const;

  // Reads chapters.csv and stages.csv of `folder` (comma-separated, lines
  // starting with '#' are comments); empty with `error` naming the file and
  // line of the first fault.
  static std::unique_ptr<DemoCampaign> Load(const std::string& folder, std::string& error);
};

class LocalServer {
 public:
  static constexpr const char* kPlayerFile = "player.json";
  static constexpr const char* kWorkSlotFile = "work_slots.csv";
  // The cost and flow percents the server hands out: prices unchanged.
  static constexpr int32_t kWholePercent = 100;
  // The code of a phase report refused for its order or shape.
  static constexpr int64_t kRefusedReport = 1700201;
  // The code of a report that comes without the session its user logged in with.
  static constexpr int64_t kUnknownSession = 1700202;
  // An amount a phase report may carry at most (loot, pickups).
  static constexpr int32_t kMaxAmount = 10'000'000;

  // A command-log report (210011) as it arrived.
  struct KeptReport {
    std::string clientVersion;
    std::string battleId;
    std::string text;
  };
  // The best result of a played stage and the loot still lying in it.
  struct StageProgress {
    int32_t stars = 0;
    std::array<int32_t, 3> lootLeft{};
    bool commanderGranted = false;
  };

  // Starts the server on a free port of 127.0.0.1 with the player of
  // `dataDir`/player.json and the campaign tables beside it; throws
  // std::runtime_error naming the file or the port when either fails.
  // On `port` when it is not 0.
  explicit LocalServer(const std::string& dataDir, int port = 0);
  // The test-only paths the server offers beside the game protocol (no
  // game client sends them): "<prefix>clock" with "ahead_ms=N" runs the
  // run's clock N ms ahead of real time, for a test client that lets game
  // time pass (a build, a training queue) faster than it passes.
  static constexpr std::string_view kTestPathPrefix = "/test/";
  void SetClockAhead(int64_t ms) { aheadMs_.store(ms); }
  // The port the endpoints reply names (0: this server's own), for a proxy
  // in front of it.
  void SetAdvertisedPort(int port) { advertisedPort_.store(port); }
  ~LocalServer();
  LocalServer(const LocalServer&) = delete;
  LocalServer& operator=(const LocalServer&) = delete;

  // Points the client's bootstrap at this server (plain http on loopback);
  // the bootstrap reply then hands the client every other endpoint here.
  void PointClientAtIt() const;

  // ---- failure modes, for the client's failure paths ----
  // Every login from now on is refused (until switched off).
  void RefuseLogin(bool on = true);
  // The next batch carrying a phase report is answered by closing the
  // connection: the report is taken in, its reply never leaves. The client's
  // retry of the same message then gets the same answer, applied once.
  void DropFirstBattleReport();

  int port() const;
  const DemoPlayer& player() const { return *player_; }
  const DemoCampaign& campaign() const { return *campaign_; }
  // The protocol core, for what a caller wants to inspect (arrivals, batches).
  game::FakeGameServer& core() { return *server_; }
  // The account web service (the identity proof's sign-in).
  const LocalAccountWeb& accountWeb() const { return *accountWeb_; }
  const LocalUnitLevels& unitLevels() const { return *unitLevels_; }

  // The reply element of one of the commands this server answers itself
  // (130001, 130004, 140007, 170001, 170002, 170003, 210011, kWalletCommands, the battle hub's runs, and
  // the wave-defence mode's when the player file gives its values), as the protocol core sends it
  // once the batch's session has been checked.
  game::JsonData Reply(int32_t command, int32_t sequence, const game::JsonData& params);
  // The reply element of the HUD's notice poll (120016): the staged
  // announcement, else the player file's answer (none up).
  game::JsonData NoticeReply() const;
  // The reply element of the timed store entries (250009): each staged
  // package on sale, none unless staged (the demo's empty list).
  game::JsonData TimedEntriesReply() const;

  // ---- the purchases that carry the wallet (LocalServerWallet.cpp) ----
  // Counter points (130007), a resource pack (130008), the two groups of
  // timed effects (210013, 300003), the daily video's state and reward
  // (330001, 330002) and a building's timed task (140015), priced from the
  // tables beside the player file: packages, timed effects and packs, the
  // price steps and the level tables.
  static constexpr std::array<int32_t, 7> kWalletCommands = {130007, 130008, 210013, 300003, 330001, 330002, 140015};
  game::JsonData WalletPurchaseReply(int32_t command, const game::JsonData& params);
  // The shortfall's purchase (130004, LocalServerShortfall.cpp).
  game::JsonData ShortfallReply(const game::JsonData& params);
  int64_t counterPoints() const;
  int64_t cappedPoints() const;
  // The end of the first or second group's timed effect (Unix seconds); 0
  // before its first purchase.
  int64_t effectEnd(int32_t group) const;

  Wallet wallet() const;
  // The home base's layout a reload gets (140001).
  std::vector<std::string> layout() const;
  // One more building ("id|type|level|x|y") for a test's base, before the
  // client boots.
  void AddBuildingForSetup(std::string layoutRow);
  // The building of that id taken off the layout again (no row: nothing).
  void RemoveBuildingForSetup(int32_t id);
  // The building of that id at work on its next level from now (the run's
  // clock), as the building timers a reload asks for (140002) present it;
  // false without such a building or a next level. Ended, it stands idle
  // at its level again.
  bool StageWorkForSetup(int32_t id);
  void EndWorkForSetup(int32_t id);
  // The building of that id at another level, in its place on the layout;
  // the level it stood at before (0: no such building).
  int32_t SetBuildingLevelForSetup(int32_t id, int32_t level);
  std::optional<StageProgress> progressOf(int32_t chapter, int32_t stage) const;
  std::vector<KeptReport> battleReports() const;
  // Campaign battles whose final report was accepted.
  int32_t finishedBattles() const;
  // The reward inbox and the board sign-up of the run.
  const LocalInbox& inbox() const { return *inbox_; }
  // Chat: the chat endpoint's rooms, clan channel and block list.
  const LocalChat& chat() const { return *chat_; }
  // Clans: the run's clans, their members and held applications.
  const LocalClan& clans() const { return *clans_; }
  const LocalShop& shop() const { return *shop_; }
  const LocalAchievements& achievements() const { return *achievements_; }
  // Unit training: the queues, the army and the presets of the run.
  LocalTraining& training() { return *training_; }
  // The run's clock in server seconds: the player file's server time, then
  // on by real time. The server time the client syncs to at each login
  // (110001) and the training queues read it. A test sets its own before
  // the client starts.
  void SetRunClock(std::function<int64_t()> seconds) { runClock_ = std::move(seconds); }
  // Real time for every local server of the process started after this:
  // the clocks start at `utcMs` (or at the player file's server time) and
  // run by `elapsedMs` (a client's game time, read from any thread) beside
  // what the clock path says the player waited, so two runs see the same
  // times. An empty `elapsedMs` lets real time run again.
  static void PinRealTime(int64_t utcMs, std::function<int64_t()> elapsedMs);
  // Every line the server logged (refusals, failure modes), in order.
  std::vector<std::string> log() const;

  // ---- the clan war ----
  // The war of the run: its search, phases, sides and battles.
  LocalClanWar& clanWar() { return *clanWar_; }
  // The run's clans, for a test that puts the player into one before the
  // client boots.
  LocalClan& clansForSetup() { return *clans_; }

  // ---- the commander roster ----
  // The run's commanders, their items and their rank and dismantle currencies.
  const LocalCommander& commanders() const { return *commanders_; }
  LocalCommander& commandersForSetup() { return *commanders_; }

  // ---- the entry board ----
  // The run's board, for a test that sets its phase before the client boots.
  LocalEntryBoard& entryBoardForSetup() { return *entryBoard_; }
  // The board's smaller commands and the base's stationing buildings.
  LocalEntryBoardCommands& entryBoardCommands() { return *entryBoardCommands_; }
  // ---- the inbox ----
  // The run's inbox, for what the main job's tour stages in it.
  LocalFeaturesD& inboxForSetup() { return *featuresD_; }
  // ---- the start-up (LocalServerStartup.cpp) ----
  // The next boot as a player may meet it, for the main job's tour: the
  // terms not yet accepted (120018 answers 0 until 120019 confirms them)
  // and the own base locked for `lockSeconds` from the first ask (210001
  // answers the time left on the run's clock). No terms and 0 seconds: the
  // player file's answers again.
  void StageStartupForSetup(bool termsPending, int32_t lockSeconds);
  // The logins from now on as a new player's (the tutorial step reply,
  // 120008, keeps no step) or, not new, the player file's again.
  void StageNewPlayerForSetup(bool newPlayer);
  // The tutorial step 120008 answers the demo player from now on (0: the
  // player file's again); a new player's logins keep none still.
  void StageTutorialStepForSetup(int32_t step);
  // The reply element of the tutorial step request (120008) as staged: none
  // kept for a new player, the staged step, else the player file's answer.
  game::JsonData TutorialStepReply() const;
  // ---- the player's statistics ----
  // A statistic of the statistics reply (120011) set to a text, or taken
  // out (none); what it held before (none: it held none). The player file's
  // reply stands for the run; without one nothing is set.
  std::optional<std::string> SetStatisticForSetup(const std::string& name, std::optional<std::string> value);
  // ---- the store bonus ----
  // The store bonus on a package (a store product row) running for
  // `seconds` from now on the run's clock, as the bonus status (290007)
  // presents a running offer; 0 seconds: the player file's answer again.
  void StageStoreBonusForSetup(int32_t packageId, int32_t seconds);
  // The courier's next visit this many seconds from the server's now (0 or
  // less: due), as the visit status reply (230001) gives it.
  void StageCourierDueForSetup(int32_t seconds);
  // The experience the player's info reply (120001) gives from now on; the
  // one it gave before.
  int32_t SetPlayerExperienceForSetup(int32_t experience);
  // ---- the item stacks ----
  // The player's owned items (340001), for the stacks the tour hands over.
  LocalItems& itemsForSetup() { return *items_; }
  // ---- the reward calendar ----
  // The run's seven-day calendar, for the day's reward the tour stages.
  LocalFeaturesE& calendarForSetup() { return *featuresE_; }
  // ---- the buff track ----
  // The run's buff track (features_a.json), for the milestone the tour stages.
  LocalFeaturesA& trackForSetup() { return *featuresA_; }
  // ---- the feature lobby ----
  // The run's lobby (stages, candidates, line-ups), null for a player file
  // without one; a set-up reads and puts back its state.
  game::FakeGameServer::Lobby* lobbyForSetup() { return lobby_.get(); }
  // ---- the clan event ----
  // The event of the run (meta_event.json): its points, phase, tasks and claim.
  const LocalMetaEvent& metaEvent() const { return *metaEvent_; }
  std::unique_ptr<LocalMetaEvent> metaEvent_;

 private:
  struct PhaseReport {
    int32_t chapter = 0;
    int32_t stage = 0;
    int32_t phase = 0;
    int32_t stars = 0;
    std::array<int32_t, 3> loot{};
    std::array<int32_t, 4> pickups{};
    int64_t millis = 0;
  };
  // A battle between its first and its final report: the last report taken
  // and the sums of what every report carried.
  struct OpenBattle {
    PhaseReport last;
    std::array<int64_t, 3> loot{};
    std::array<int64_t, 4> pickups{};
  };

  void ServeBootstrap();
  void ServeGame();
  // ServeGame's steps, in the order their replies are set (a later one
  // takes a command over from an earlier one).
  // The player file's replies: the default, the scripted ones, and the
  // statistics and store bonus the tour may change.
  void ServeFileReplies();
  // The replies the run keeps: the layout, the building timers and
  // upgrades, the player data and the claims.
  void ServeRunReplies();
  // The features' own servers, each paying through the run's wallet and clock.
  void ServeFeatures();
  // The action bar, the store's wallet purchases and the session-checked reports.
  void ServeWalletReplies();
  // The signed amounts added to the run's wallet (each kept within 0 and
  // the largest 32-bit number); the wallet after.
  Wallet ChangeWallet(const Wallet& delta);
  void Log(std::string line) const;

  // The player data (130001, with the run's wallet) or info (120001).
  game::JsonData PlayerDataReply(int32_t command) const;
  // A new building (140006 kind 1) or catalogue object (140028) placed.
  game::JsonData PlacementReply(int32_t command, const game::JsonData& params);
  game::JsonData ProgressReply() const;
  game::JsonData PhaseReportReply(int32_t sequence, const game::JsonData& params);
  // The reply under the server's lock; `granted` names a commander the
  // report won, for the roster (which takes its own lock) once it is left.
  game::JsonData PhaseReportAnswer(int32_t sequence, const game::JsonData& params, int32_t& granted);
  // The report's shape: false with `error` naming the first bad key or value.
  bool ReadPhaseReport(const game::JsonData& params, PhaseReport& out, std::string& error) const;
  // Its place in the battle's sequence of phases; the reply payload on success.
  std::optional<game::JsonData> ApplyPhaseReport(const PhaseReport& report, std::string& error, int32_t& granted);
  game::JsonData CommandLogReply(const game::JsonData& params);
  // A replay (210012, 450005, 320019): the kept report of the battle id
  // asked for; battle id 0 (no battle to replay) when none was kept.
  game::JsonData ReplayReply(const game::JsonData& params) const;

  std::unique_ptr<DemoPlayer> player_;
  std::unique_ptr<DemoCampaign> campaign_;

  // The cost of each building type's levels (resources 1 and 2), by type
  // and level; a type without a level table is not placed.
  std::map<std::pair<int32_t, int32_t>, Wallet> levelCosts_;

  mutable std::mutex mutex_;
  // The staged start-up: terms waiting for their confirmation, and the
  // base lock's length and end (0 until the first ask).
  bool termsPending_ = false;
  int32_t lockSeconds_ = 0;
  int64_t lockEnd_ = 0;
  bool newPlayer_ = false;
  int32_t tutorialStep_ = 0;  // staged; 0: the player file's
  // Has 120008 answered by TutorialStepReply from now on.
  void InstallTutorialStepReply();
  Wallet wallet_{};
  // The home base's layout of the run: the player file's and what was placed.
  std::shared_ptr<LocalEntryBoardCommands> entryBoardCommands_;
  std::shared_ptr<LocalFeaturesD> featuresD_;
  std::shared_ptr<LocalFeaturesE> featuresE_;
  std::shared_ptr<LocalFeaturesA> featuresA_;
  std::unique_ptr<LocalItems> items_ = std::make_unique<LocalItems>();
  game::JsonData statistics_;  // under mutex_
  game::JsonData storeBonus_;  // under mutex_; the bonus status reply (290007)
  game::JsonData visitStatus_;  // under mutex_; the courier's visit status reply (230001)
  std::optional<int32_t> experience_;  // under mutex_; set: the info reply's experience
  std::vector<std::string> layout_;
  // The id prefixes ("id|") of the rows a set-up added: staged buildings,
  // which no layout the player saved holds. The active layout slot without
  // a saved layout is the base less these (PlayerLayoutRows).
  std::set<std::string> setupRows_;
  std::vector<std::string> PlayerLayoutRows() const;
  std::map<std::pair<int32_t, int32_t>, StageProgress> progress_;
  std::optional<OpenBattle> battle_;
  // The last phase report's sequence number, parameters and reply element:
  // a message sent again after a lost reply is answered alike, not applied twice.
  struct Answer {
    int32_t sequence = 0;
    game::JsonData params;
    game::JsonData element;
  };
  std::optional<Answer> lastAnswer_;
  bool dropNextReport_ = false;
  std::vector<KeptReport> battleReports_;
  int32_t finishedBattles_ = 0;
  mutable std::vector<std::string> log_;

  // ---- the purchases that carry the wallet ----
  struct StoreTables {
    struct Package {
      int32_t id = 0;
      int32_t kind = 0;
      int32_t value = 0;  // a pack's percent of the storage, another kind's amount
      std::string productId;
      int32_t price = 0;  // premium, of the kinds with a fixed price
    };
    struct Effect {
      float effectDays = 0.0f;
      int32_t price = 0;
      float lockDays = 0.0f;
    };
    struct PriceStep {
      int32_t threshold = 0;
      float k1 = 0.0f, k2 = 0.0f, k3 = 0.0f;
    };
    std::vector<Package> packages;
    std::array<std::map<int32_t, Effect>, 2> effects;
    // The price lists of resources 1 to 3 and capped points.
    std::array<std::vector<PriceStep>, 4> priceSteps;
    // The daily video: uses a day and the premium each gives (the player
    // file's 330001 reply).
    int32_t videoLimit = 0;
    int32_t videoReward = 0;
  };
  void LoadStoreTables(const std::string& folder);
  // The premium a store product of the package table grants; 0 for none.
  int64_t StorePremium(const std::string& productId) const;
  // The premium an amount of the list's resource costs, as the client prices it.
  int64_t PackPrice(size_t list, int32_t amount) const;
  static int64_t NowSeconds();
  // Milliseconds of real time (or of the pinned time) from a fixed start.
  static int64_t RealMs();
  std::unique_ptr<StoreTables> store_;
  int64_t counterPoints_ = 0;
  int64_t cappedPoints_ = 0;
  std::array<int64_t, 2> effectEnds_{};
  std::array<int64_t, 2> effectLocks_{};
  int32_t videosUsed_ = 0;

  // The reward inbox and the board sign-up (reward_inbox.json beside the
  // player file); before the server, which answers from it until it goes.
  std::unique_ptr<LocalInbox> inbox_;
  // The garrisons, posts and building boosts; before the server, as the inbox.
  std::unique_ptr<LocalBaseWindows> baseWindows_;
  std::unique_ptr<LocalChat> chat_;
  std::unique_ptr<LocalClan> clans_;
  std::unique_ptr<LocalAchievements> achievements_;
  std::unique_ptr<LocalClanWar> clanWar_;
  std::unique_ptr<LocalShop> shop_;
  // Unit training; before the server, as the inbox.
  std::unique_ptr<LocalTraining> training_;
  std::function<int64_t()> runClock_;
  std::atomic<int64_t> aheadMs_{0};
  std::atomic<int> advertisedPort_{0};
  void ServeTestPaths();
  // The reply of one set-up operation (LocalServerSetup.cpp).
  std::string SetupReply(const std::string& body);
  // Its operations, one named handler each.
  struct SetupOps;
  // The reply of an operation that stages what a fresh demo player never
  // meets (LocalServerStaged.cpp); none for an operation it does not name.
  std::optional<game::JsonData> StagedReply(std::string_view op, const game::JsonObject& args,
                                            const std::string& user);
  // The reply of an operation that stages a fault of the transport or reads
  // what the transport posted (LocalServerNetPaths.cpp); none for another.
  std::optional<game::JsonData> NetPathReply(std::string_view op, const game::JsonObject& args);
  // The status the next keepalive reply carries; 0: all is well (1).
  std::atomic<int32_t> keepaliveStatus_{0};
  // The bootstrap's request compression staged for the next sign-ins, and
  // whether the last links reply served it (so that its end is served too).
  std::atomic<bool> stagedRequestCompression_{false};
  std::atomic<bool> servedRequestCompression_{false};
  // The shop currency (kind 22) the player data's reply gives from now on;
  // none: the demo's reply as it stands.
  std::optional<int64_t> shopCurrency_;  // under mutex_
  std::string announcement_;  // under mutex_; empty: none up
  std::vector<int32_t> timedEntries_;  // under mutex_; the packages 250009 lists
  // The placements of a user the marks reply (140021) lists: the paid-line
  // pieces a staged defence damaged. None unless staged.
  std::map<std::string, std::vector<int32_t>> stagedMarks_;  // under mutex_
  // Takes the pieces a restore (210018) names off the user's staged marks.
  void ClearRestoredMarks(const std::string& userId, const game::JsonData& params);
  // What the set-up kept to put back later.
  struct SetupKept {
    std::optional<LocalEntryBoard::Actions> boardActions;
    std::optional<game::FakeGameServer::Lobby::State> lobby;
  };
  std::mutex setupMutex_;
  std::unique_ptr<SetupKept> setupKept_;
  std::unique_ptr<LocalLayout> layoutEditor_;
  std::unique_ptr<LocalCommander> commanders_;
  std::unique_ptr<LocalWorkshop> workshop_;
  std::unique_ptr<LocalUnitLevels> unitLevels_;
  std::unique_ptr<LocalBuffs> buffs_;
  std::unique_ptr<LocalEntryBoard> entryBoard_;
  std::unique_ptr<LocalFeaturesB> featuresB_;
  std::unique_ptr<game::FakeGameServer> server_;
  std::unique_ptr<LocalAccountWeb> accountWeb_;
  std::unique_ptr<game::FakeAccountService> accounts_;
  // Its wallet is this server's.
  std::shared_ptr<game::FakeGameServer::StageMode> stageMode_;
  std::shared_ptr<game::FakeGameServer::BattleHubRuns> hubRuns_;
  // The lobby's line-ups as the run changes them; its wallet is this server's.
  std::shared_ptr<game::FakeGameServer::Lobby> lobby_;
  // The premium price of each work slot by its number (the work-slot
  // table beside the player file); the action bar's purchases pay it.
  std::map<int32_t, int64_t> workSlotPrices_;

  // ---- building upgrades (LocalServerUpgrades.cpp) ----
  struct UpgradeLevel {
    Wallet cost{};        // resources 1 to 3
    int32_t seconds = 0;  // the work's duration
  };
  struct PriceStep {
    int32_t threshold = 0;
    float k1 = 0.0f, k2 = 0.0f, k3 = 0.0f;
  };
  // The level tables of every type and the price lists of resources 1 to 3
  // and of seconds, as the client reads them.
  void LoadUpgradeTables(const std::string& folder);
  int64_t StepPrice(size_t list, int32_t amount) const;
  const UpgradeLevel* NextLevelOf(int32_t type, int32_t level) const;
  // The premium an instant upgrade to that level costs (no discount runs here).
  int64_t InstantPrice(const UpgradeLevel& next) const;
  // The layout row of the building and its numbers; -1 when it is not there.
  int FindRecord(int32_t buildingId, std::array<int32_t, 5>& record) const;
  game::JsonData Refuse(const std::string& why) const;
  // 140006 (the upgrade kind), 140008, 140009, 140020, 140022 and 140029.
  game::JsonData UpgradeReply(int32_t command, const game::JsonData& params);
  std::map<int32_t, std::map<int32_t, UpgradeLevel>> levels_;
  std::array<std::vector<PriceStep>, 4> priceSteps_;
  // Buildings under upgrade work: the level the work reaches.
  std::map<int32_t, int32_t> works_;
  // The works staged for a test's or the tour's base: their start on the
  // run's clock, which the building timers answer.
  std::map<int32_t, int64_t> workStarts_;
  // A cancelled work gives back its resource cost divided by this (the
  // game constants' divisor; the client's default without the file).
  int32_t cancelDivisor_ = 0;
};

}  // namespace localserver
