#pragma once
// The main scene's controller. The player's wallet and the scene's flags
// are the models' (PlayerWallet, SceneFlags); the controller names them as
// its own, so the scene and the screens ask it for them. It keeps the storage
// capacities the wallet is clamped to, answers how much of a resource each
// storage holds, prices missing amounts in premium currency, and turns a
// payment the wallet cannot cover into an offer (see the payment checks
// below).

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/object/MonoBehaviour.h"
#include "engine/runtime/Coroutine.h"
#include "engine/object/Ref.h"
#include "game/data/ResourceBundle.h"
#include "game/models/PlayerWallet.h"
#include "game/models/SceneFlags.h"
#include "game/models/WalletAmounts.h"
#include "game/models/WalletRule.h"
#include "game/ui/windows/Screen2DHandler.h"

namespace game {

class KeyedListRequest;
class Screen2DHandler;

class MainSceneController : public engine::MonoBehaviour, public PlayerWallet, public SceneFlags {
 public:
  static constexpr int32_t kMainBuildingType = 1;

  // The player opened the account-link page from the HUD's link offer; the
  // HUD's frame step brings the offer button back only while it is clear.
  static inline bool linkOfferAnswered = false;
  // Every walker turns to each straight segment while it is set; the own
  // base's set-up sets it, and a mode's start (every one fights a battle)
  // clears it, so in battle type 18 keeps its facing along its path.
  static inline bool facingFlag = true;
  // Storages show their share of the wallet by the even distribution
  // rather than by filling them in id order.
  static inline bool evenStorageShares = false;
  // While set the frame body runs only ResumeStep (the app came back from
  // the background).
  static inline bool resumeMode = false;
  static inline bool startedOnce = false;
  // The store's product ids were handed to the purchase listener (once per
  // process).
  static inline bool productsRequested = false;
  // A finished resume starts the platform sign-in again.
  static inline bool signInAfterResume = false;
  // Set by a tutorial step that shows the side menu; while set the menu's
  // chat badges stay as they are. Cleared when the scene starts.
  static inline bool chatBadgesHeld = false;

  // ---- frame loop intervals ----
  static inline float housekeepingInterval = 0.5f;  // unscaled seconds
  static inline int32_t periodSeconds = 86400;       // one server period of the daily rollover
  static inline int32_t clanDetailsInterval = 30;    // game seconds
  // Minutes, or seconds while the player-state model asks for fast refresh.
  static inline int32_t stateRefreshMinutes = 10;
  static inline int32_t noticeInterval = 180;  // game seconds
  // The single-precision value nearest 0.33333, not one third.
  static inline float countdownInterval = 0.33333f;
  static inline bool constantsFlag = false;
  // The poll interval used when a model gives none above 0.
  static constexpr float kDefaultPollSeconds = 5.0f;
  static constexpr float kSlowMotionScale = 0.2f;
  static constexpr float kSlowMotionSeconds = 1.0f;
  static constexpr int32_t kSlowMotionSound = 84;
  // The storage capacities while the client runs without a server.
  static constexpr int32_t kOfflineCapacity = 100000;

  // The prompt trigger: a lost battle leaves the once-per-process prompt
  // (promptPending, the live scene's promptKind) for the scene's next
  // prompt step, ShowPromptOnce, which picks its message by the kind.
  static void RequestPostBattlePrompt(int32_t kind);

  // ---- frame loop ----
  // The engine's frame call: the body runs at once, or, while a battle is
  // recorded or replayed, once on the deferred-call runner's queue 2; then
  // the start-up analytics timer and the action queue.
  void Update() override;
  // The frame body.
  void Tick();
  // Run by Tick instead of the rest while resumeMode is set.
  void ResumeStep();
  // The period start advances by whole periods once one has passed, and
  // the daily refreshes are asked for.
  static void CheckDailyRollover();
  // Time scale 0.2 for one second of real time, then exactly 1.0.
  void StartSlowMotion();
  bool IsSlowMotion() const { return slowMotion; }
  static void ClearResumeSignIn() { signInAfterResume = false; }
  // The completion of the platform sign-in a finished resume starts: an
  // accepted one makes the account watcher check the platform account at
  // once, which clears signInAfterResume when its check is done; any other
  // result clears it now.
  static void OnResumeSignIn(const std::string& result);
  // ---- scene rebuilds ----
  // Builds the scene whose data arrived: on a base, the base layout (which
  // also recomputes the capacities); in a battle or a replay only the
  // world is running again, and a wave-defence run's battle is set up.
  void SetupScene();
  // Each tears the scene down and waits for the new scene's data; the
  // visit and the battle only while a base is shown.
  void BeginVisitView();
  void BeginBattleScene();
  // ---- the server-wait window's steps, once their replies are in ----
  // The wave-defence run's scene after its start replies: the base torn
  // down with every scene flag cleared, so that the set-up that follows
  // sets the run's battle up.
  void RebuildAfterResult();
  // The scene laid out again from the data the full refresh brought; the
  // set-up that follows ends the wait.
  void RebuildAfterRefresh();
  // The home base after the entry board's sync: nothing while a return or
  // a set-up is under way (its set-up ends the wait); the wait finished
  // when the own base stands; otherwise the return home.
  void RebuildAfterBoardSync();
  // The notice on the return home that the tutorial asks for.
  static void ShowReturnNotice();
  // A battle on the own base, 1 s later.
  void BeginOwnBaseBattle();
  // The server-wait window, when open, ends its wait.
  static void FinishServerWait();
  // The server-wait window, made once when missing, opened in its short
  // wait (text 1754), which this scene's set-up ends.
  static void ShowSceneWait();
  // Back to the own base, 1 s later; nothing while it is shown.
  void BeginReturnHome();
  // Set from BeginReturnHome until its teardown.
  bool returnScheduled = false;
  // At once: the battle scene torn down and the home base laid out.
  void RebuildHomeScene() {
    TearDownScene(true);
    rebuilt = true;
  }
  bool rebuilt = false;
  // The home base's data are being synchronised after a battle: the
  // return home waits for them.
  static inline bool boardSync = false;
  // A replay; the battle-loading variant asks for no set-up.
  void RebuildForReplay();
  void ClearForBattle();
  // Engages the frame guard, then asks for the set-up: it runs on the first
  // tick after the guard's release at which the data are ready.
  void BeginSceneSetup();
  // The delayed teardowns, on the controller's coroutines (scaled time).
  engine::IEnumerator RebuildAfter(float delaySeconds);
  engine::IEnumerator ReturnToBaseAfter(float delaySeconds);
  // Slow motion off and the time scale 1.0; the reset also drops the
  // pending payment offers.
  void EndSlowMotion();
  void ResetTimeEffects();
  static void ResetSceneFlags();
  // The once-per-process prompt, on one frame in three, after the tutorial.
  void ShowPromptOnce();
  // The catalogue on its premium shop's tab; a war result's pending action
  // is dropped.
  void OpenPremiumShop();
  // ---- engine messages of the scene's life ----
  // Housekeeping at 0, out of resume mode with no saved world state; the
  // scene-entry fade-in.
  void Awake() override;
  // Lays out the base the flags say is shown (the campaign stage lays out
  // its own), picks the music track, the touch clock starts now and the
  // scene's effect mode is set.
  void Start() override;
  // Once per process, while the listener has no products and payments are
  // possible: the package table's store products go to the purchase listener.
  static void RequestStoreProducts();
  // The local notifications are scheduled.
  void OnApplicationQuit() override;
  // The scene's layout, spawns, loaded resources and time effects go.
  void OnDestroy() override;
  // The music of the shown scene: track 2 while no base is shown; on a base
  // tracks 1 and 0 by turns. Only while a music player is in the scene.
  static void ToggleMusicTrack();
  // The track ToggleMusicTrack picks next on the own base: 0 when set.
  static inline bool musicTrackFlag = false;
  // The scene's effect mode and its value.
  static constexpr int32_t kEffectModeValue = 30;
  // Stroller groups of two that the scene's start sends over the home base.
  static constexpr int32_t kStartWalkerGroups = 3;

  // Sent by the engine: losing the focus saves and stops the battle world
  // and enters resume mode; coming back starts the resume, which reloads
  // the boot scene when the app was away longer than the allowed time.
  void OnApplicationFocus(bool hasFocus) override;

  static inline bool promptPending = false;
  static inline bool promptShown = false;
  int32_t promptKind = 1;
  bool fadeOnSetup = false;
  int64_t focusLostMs = 0;  // server milliseconds when the focus was lost

  float lastTouchTime = 0.0f;         // unscaled time
  float housekeepingElapsed = 0.0f;   // unscaled seconds toward housekeepingInterval
  float clanDetailsStamp = 0.0f;      // game time, 0 = never
  float stateRefreshStamp = 0.0f;     // real time since start-up
  float noticeStamp = 0.0f;           // game time, 0 = never
  float countdownStamp = 0.0f;        // unscaled time, 0 = never; shared by both countdowns
  float warPollSeconds = kDefaultPollSeconds;
  float warPollStamp = 0.0f;          // game time, 0 = never
  float lobbyPollSeconds = kDefaultPollSeconds;
  float lobbyPollStamp = 0.0f;        // game time, 0 = never
  bool savedWorldStopped = false;
  bool resumePending = false;
  bool waitingForResumeData = false;
  bool restartRequired = false;
  bool resumeIndicatorShown = false;
  bool setupPending = false;
  bool slowMotion = false;
  float slowMotionElapsed = 0.0f;     // real seconds

  // ---- storage capacities ----
  // From scratch over the shown base's live buildings of level 1 and up:
  // storages add to the resource they store, the main building to all
  // three, army buildings to the army capacity. Without a server the three
  // are kOfflineCapacity instead.
  static void RecalculateCapacities();
  // A storage reached level 1 / was upgraded from oldLevel.
  static void AddStorageCapacity(int32_t buildingType, int32_t level);
  static void AddStorageCapacityDifference(int32_t buildingType, int32_t newLevel, int32_t oldLevel);
  // The main building finished an upgrade: each capacity moves by the
  // difference of the two rows. The wallet is not clamped here.
  static void ApplyCapacityChange(int32_t buildingType, int32_t newLevel, int32_t oldLevel);
  // A storage left the base: its capacity is taken off (no clamping).
  static void RemoveStorageCapacity(int32_t buildingType, int32_t level);
  static int32_t GetCapacity1();
  static int32_t GetCapacity2();
  static int32_t GetCapacity3();
  // What the built storages of resource 1, 2 or 3 hold between them, summed
  // over their level rows (0 for another index). The main building's share
  // of the capacities is not in it.
  int32_t GetStorageCapacity(int32_t resource) const;
  // The hourly production of resource 1, 2 or 3 over the producing
  // buildings of level 1 and up; 0 for another index.
  static int32_t GetHourlyProduction(int32_t index);

  // ---- how much a storage holds ----
  // One candidate of the distribution: a building and the most it holds.
  struct StorageShare {
    int32_t buildingId = 0;
    int32_t limit = 0;
  };
  // The amount poured into the candidates by ascending id, each filled to
  // its limit before the next.
  static std::map<int32_t, int32_t> DistributeInOrder(std::vector<StorageShare> candidates, int32_t amount);
  // Water filling in list order: candidates whose limit is at most an even
  // share are filled and drop out, the rest share what is left, the
  // remainder of the division going to the first. More than all limits
  // leaves the rest unassigned.
  static std::map<int32_t, int32_t> DistributeEven(const std::vector<StorageShare>& candidates, int32_t amount);
  // What the building (a storage of that resource, or the main building)
  // holds of the wallet's resource kind (1, 2, any other: 3). The answers
  // are kept until the wallet's amount of that resource changes (a changed
  // capacity alone keeps them).
  int32_t GetStoredAmountInOrder(int32_t buildingId, int32_t kind);
  int32_t GetStoredAmountEven(int32_t buildingId, int32_t kind);

  // ---- premium prices of missing amounts (0 for 0 or less, or without the price table) ----
  static int32_t GetResource1ShortfallCost(int32_t amount);
  static int32_t GetResource2ShortfallCost(int32_t amount);
  static int32_t GetResource3ShortfallCost(int32_t amount);
  static int32_t GetCappedPointsShortfallCost(int32_t amount);
  static int32_t GetFifthListCost(int32_t amount);

  // ---- counters (the rest are the wallet's) ----
  // Capped points stay at or below the main building's limit when added.
  static void AddCappedPoints(int32_t points);
  // False with message box 4326/4327 when the points do not reach n.
  static bool CheckCappedPoints(int32_t points);
  // The limit of the main building's level row (its level from the profile;
  // from the highest main building of the base for the second).
  static int32_t GetCappedPointsLimit();
  static int32_t GetCappedPointsLimitFromBase();
  static int32_t GetFixedLimit() { return 100000; }

  // The owned-item lists reply: the registry is emptied and refilled from the
  // reply's entries.
  static void OnKeyedLists(KeyedListRequest& reply);

  // ---- payment checks and offers ----
  // Texts, icon and arguments of a resource offer's dialog, chosen by the
  // missing resources.
  struct OfferTexts {
    int32_t title = 0;
    int32_t format = 0;
    std::vector<int32_t> arguments;
    std::string icon;
  };
  static OfferTexts ChooseOfferTexts(const ResourceBundle& shortfall, int32_t premiumCost);

  // One offer: what is missing, its price, and who asked. Each dialog holds
  // the offer it was shown for, so a later offer never redirects it.
  struct Offer {
    ResourceBundle shortfallBundle{0, 0, 0, 0};
    int32_t cappedShortfall = 0;
    int32_t premiumCost = 0;
    engine::Ref<Screen2DHandler> callerWindow;
    std::function<void()> followUp;
    bool tracked = false;
  };
  // The worker offer: the window that asked and its follow-up.
  struct WorkOffer {
    engine::Ref<Screen2DHandler> workWindow;
    std::function<void()> workFollowUp;
  };

  // True when the wallet holds the premium amount; otherwise message box
  // 574/94 whose first button leads to the shop, and false.
  bool CheckPremiumAmount(int32_t amount, Screen2DHandler* window);
  // The first resource (1, 2, 3, then premium 4) the wallet holds less of
  // than the cost; kind 0 and true when none.
  static bool FindFirstShortfall(const ResourceBundle& cost, int32_t& kind);
  // No offer, no message.
  static bool CanAfford(const ResourceBundle* cost);
  // True when the wallet covers the cost (a cost with premium checks only
  // the premium). Otherwise false and, unless a resource's cost exceeds its
  // capacity (message type 2 with textId, or 96), an offer of the missing
  // resources for premium currency whose acceptance runs followUp once the
  // purchase is confirmed. A price of 0 offers nothing.
  bool RequestPayment(const ResourceBundle* cost, Screen2DHandler* window, std::function<void()> followUp,
                      int32_t textId = -1);
  // The battle's variant: the purchase completes through a completion of
  // the controller that runs followUp 1.2 s later.
  bool RequestPaymentWithTracking(const ResourceBundle* cost, Screen2DHandler* window,
                                  std::function<void()> followUp, int32_t textId = -1);
  // One dialog naming all three resources.
  bool RequestPaymentAllResources(const ResourceBundle* cost, Screen2DHandler* window,
                                  std::function<void()> followUp, int32_t textId = -1);
  bool RequestCappedPointsPayment(int32_t amount, Screen2DHandler* window, std::function<void()> followUp);
  // True while a worker is free. Otherwise the last work entry is finished
  // free (the free-finish offer runs and the work has at most its limit
  // left), or offered for premium (570/101); sound 103 plays and false.
  bool EnsureFreeWorker(Screen2DHandler* window, std::function<void()> followUp);
  void FinishWorkForFree(const std::shared_ptr<WorkOffer>& offer);

  // Dialog callbacks, each on the offer its dialog was shown for.
  void OnBuyShortfall(const std::shared_ptr<Offer>& offer);
  void OnPaymentCancelled(const std::shared_ptr<Offer>& offer);
  void OnBuyCappedPoints(const std::shared_ptr<Offer>& offer);
  void OnCappedPaymentCancelled(const std::shared_ptr<Offer>& offer);
  void OnGoToPremiumShop(const std::shared_ptr<Offer>& offer);
  void OnPremiumShopDeclined(const std::shared_ptr<Offer>& offer);
  void OnPayToFinishWork(const std::shared_ptr<WorkOffer>& offer);
  void OnFinishWorkDeclined(const std::shared_ptr<WorkOffer>& offer);

  // The offer shown last (none before the first or after a drop).
  const std::shared_ptr<Offer>& currentOffer() const { return offer_; }
  const std::shared_ptr<WorkOffer>& currentWorkOffer() const { return workOffer_; }
  // Clears the offers (a scene teardown).
  void ClearOffers();

  // Sound ids of the payment checks.
  static constexpr int32_t kBusyWorkerSound = 103;
  // The delay of the battle variant's completion.
  static constexpr float kTrackedCompletionDelay = 1.2f;

  // ---- the clan war summary's replays ----
  // Which side's view a war battle's replay takes: 1 the opposing clan's log,
  // 0 the own clan's.
  void SetReplayMark(int32_t mark) { replayMark = mark; }
  int32_t replayMark = 0;

 private:
  // The candidates of the distribution of a resource kind.
  static std::vector<StorageShare> StorageCandidates(int32_t kind);
  // The built storages' capacities of resources 1 to 3.
  static std::array<int32_t, 3> StorageSums();
  // The cached answer of a distribution variant.
  int32_t StoredAmount(int32_t buildingId, int32_t kind, bool even);
  // The checks before a resource offer: 1 answers true at once, -1 false
  // at once (a message was shown), 0 goes on with the offer priced in
  // offer_.
  int32_t PrepareResourceOffer(const ResourceBundle* cost, Screen2DHandler* window, int32_t textId);
  bool ShowResourceOffer(std::shared_ptr<Offer> offer, Screen2DHandler* window, std::function<void()> followUp,
                         bool tracked);
  void BuyOffer(const std::shared_ptr<Offer>& offer, int32_t cappedPoints);
  // The teardown every rebuild runs; leaving a battle also ends the
  // command log and the abilities.
  void TearDownScene(bool leavingBattle);
  static void SetSceneFlags(bool base, bool visit, bool ownBattle);
  // The price of finishing a work entry now.
  static int32_t WorkFinishPrice(int32_t remainingSeconds);

  // Per variant (in order, even) and resource: the wallet amount the map
  // was filled for. Each variant keeps its own, so asking one never answers
  // with the other's shares.
  struct DistributionCache {
    int32_t lastDistributedAmount = 0;
    std::map<int32_t, int32_t> storedByBuilding;
  };
  std::array<std::array<DistributionCache, 3>, 2> distribution_;
  std::shared_ptr<Offer> offer_;
  // Real time since start-up at the last slow-motion step.
  float slowMotionRealStamp_ = 0.0f;
  std::shared_ptr<WorkOffer> workOffer_;
};

}  // namespace game
