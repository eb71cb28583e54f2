#pragma once
// The static holder of the player's core values: the point counters, the
// capacities, score and level beside the wallet (which the main scene's
// controller owns). Filled by the player-data reply and afterwards by the
// replies of later server calls. All state lives for the process.

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class LoginSettingsRequest;
class PlayerDataRequest;
class RankStatusRequest;
class ResetTimeRequest;
class ServerTimeRequest;
class TimedEffectStateRequest;
class TimedRewardStateRequest;
class TutorialProgressRequest;

class PlayerData {
 public:
  // Pending bit of the player-data request (command 130001).
  static constexpr int32_t kPendingPlayerData = 8;

  // Analytics user attributes of the counters.
  static constexpr std::string_view kCounterPointsAttribute = "counter_points";
  static constexpr std::string_view kCappedPointsAttribute = "capped_points";
  static constexpr std::string_view kKind22Attribute = "kind22_amount";
  static constexpr std::string_view kKind23Attribute = "kind23_amount";

  static int32_t GetCounterPoints();
  static void SetCounterPoints(int32_t value);
  static int32_t GetCappedPoints();
  static void SetCappedPoints(int32_t value);
  static int32_t GetKind22Amount();
  static void SetKind22Amount(int32_t value);
  static int32_t GetKind23Amount();
  static void SetKind23Amount(int32_t value);
  // Raised by dismantling slot entries, lowered by upgrading them.
  static int32_t GetEntryCurrency();
  static void SetEntryCurrency(int32_t value);

  // One bit per start-up request in flight.
  static int32_t GetPendingFlags();
  static void ClearPendingFlags();

  // Set once the HUD has shown the player's pending server message; the
  // boot clears it so the message shows once more after a sign-in.
  static inline bool MessageShown = false;
  static void ClearMessageShown() { MessageShown = false; }

  // Queues the player-data request to go at once and sets its pending bit.
  static void RequestData();
  // Its reply: the wallet's four amounts (through the main scene's wallet
  // operations), the capped points (in game mode 6
  // the feature lobby's instead), the counter points and the two reward
  // amounts (each optional one only when the reply has it); then the pending
  // bit is cleared. A reply whose texts do not parse never gets here: the
  // transport drops it, which clears the bit as well.
  static void OnPlayerData(PlayerDataRequest& reply);

  // The further player value that clearing an obstacle gains.
  static int32_t GetFifthAmount();
  // Only ever raises it: a lower value changes nothing.
  static void RaiseFifthAmount(int32_t value);
  static void AddFifthAmount(int32_t amount);

  // Server-clock seconds: the end of the rank period and of the timed pass
  // (from the rank status reply).
  static int32_t GetRankPeriodEnd();
  static void SetRankPeriodEnd(int32_t seconds);
  static int32_t GetTimedPassEnd();
  static void SetTimedPassEnd(int32_t seconds);
  // The six feature switches, numbered 1 to 6 (set by the rank reward
  // claim's reply); another number reads false and sets nothing.
  static bool GetFeatureSwitch(int32_t number);
  static void SetFeatureSwitch(int32_t number, bool on);
  // The server's switch of the visitor's day action (the login settings'
  // seventh switch).
  static bool GetFlowSwitch() { return GetInfo().flowSwitch; }

  // While on, the two highest ranks of the rank table can be reached.
  static bool TopRanksEnabled();
  static void SetTopRanksEnabled(bool on);
  // Server Unix seconds at which the main HUD's countdown ends (0: none).
  static int64_t GetHudCountdownEnd();
  static void SetHudCountdownEnd(int64_t unixSeconds);

  // The timed gift chain, as the replies of 240001 and 240002 leave it
  // (times in game-clock milliseconds): its code (the cycle), gifts claimed,
  // the moment the next gift's wait counts from, whether it runs (also set
  // once the day's gift is claimed) and when the state must be asked again.
  struct TimedGift {
    int32_t statusCode = 0;
    int32_t claimedCount = 0;
    int64_t timerStart = 0;
    bool active = false;
    int64_t endTime = 0;
  };
  static TimedGift& GetTimedGift();

  // ---- start-up ----
  // Pending bits of the eight start-up commands (kPendingPlayerData above is
  // the fourth).
  static constexpr int32_t kPendingServerTime = 1;      // 110001
  static constexpr int32_t kPendingPeriodStart = 2;     // 110002
  static constexpr int32_t kPendingPlayerInfo = 4;      // 120001
  static constexpr int32_t kPendingTimedStates = 0x10;  // 210005
  static constexpr int32_t kPendingTutorialStep = 0x20;  // 120008
  static constexpr int32_t kPendingTimedReward = 0x40;  // 290001
  static constexpr int32_t kPendingRankState = 0x80;    // 300001
  static constexpr int32_t kPendingAll = 0xFF;

  static constexpr std::string_view kScoreAttribute = "score";
  static constexpr std::string_view kExperienceAttribute = "experience";
  static constexpr std::string_view kLevelAttribute = "level";

  // Sends, each at once with its pending bit: 110001, 120001, 130001,
  // 210005, 110002, 120008, 290001, 300001; then asks the store bonus model
  // for its state. Every bit is cleared by its reply, or by the drop of a
  // request the transport gives up on or whose reply does not read (a text
  // that is no decimal number among them), so start-up never waits forever.
  static void RequestAll();
  static void RequestServerTime();
  static void RefreshServerTime() { RequestServerTime(); }
  static void RequestPeriodStart();
  static void RequestPlayerInfo();
  static void RequestTimedStates();
  static void RequestTutorialStep();
  static void RequestTimedReward();
  static void RequestRankState();
  // The api's start-up calls set a command's bit as they send it and clear
  // it when the transport drops the command.
  static void MarkPending(int32_t bit);
  static void ClearPending(int32_t bit);

  static void OnServerTime(ServerTimeRequest& reply);
  static void OnPeriodStart(ResetTimeRequest& reply);
  static void OnPlayerInfo(LoginSettingsRequest& reply);
  static void OnTimedStates(TimedEffectStateRequest& reply);
  static void OnTutorialStep(TutorialProgressRequest& reply);
  static void OnTimedReward(TimedRewardStateRequest& reply);
  static void OnRankState(RankStatusRequest& reply);
  // What every 300001 reply does, whoever asked: the rank model takes the
  // record, the two end times are truncated toward zero.
  static void ApplyRankState(const RankStatusRequest& reply);
  // What every 290001 reply does: the count, lowered to 3, and the end time
  // go to the timed reward model.
  static void ApplyTimedReward(const TimedRewardStateRequest& reply);

  // ---- storage capacities, score, experience and level ----
  static int32_t GetCapacity1();
  static int32_t GetCapacity2();
  static int32_t GetCapacity3();
  static void SetCapacity1(int32_t value);
  static void SetCapacity2(int32_t value);
  static void SetCapacity3(int32_t value);
  // True while the third capacity is not 0.
  static bool GetBattleToggle();

  static int32_t GetScore();
  static void SetScore(int32_t value);
  // The running sum of score changes, signed, never clamped.
  static int32_t GetScoreChange();
  static void SetScoreChange(int32_t value);
  // A battle's score change: the score never below 0, the running sum
  // signed (both wrap as 32-bit sums).
  static void AddScore(int32_t amount);
  static int32_t GetExperience();
  static int32_t GetLevel();
  // Stores the experience and the level it gives, reports the experience,
  // and the level when it changed; a level that rises from one already
  // known tells the level listeners (the heads-up display shows it).
  static void SetExperience(int32_t value);
  using LevelListener = std::function<void(int32_t level)>;
  static int64_t AddLevelListener(LevelListener listener);
  static void RemoveLevelListener(int64_t handle);

  // The highest level whose threshold the experience reached, 1 when none
  // (or without the level table).
  static int32_t LevelForExperience(int32_t experience);
  // The threshold of level + 1; 0 at the highest level.
  static int32_t GetNextLevelExperience(int32_t level);
  static int32_t GetMaxLevel();
  static std::string GetLevelIconName(int32_t level);

  // The values of the player-info reply (command 120001) that other parts
  // read, and the free-finish offer it brings.
  struct Info {
    int32_t infoNumber2 = 0;
    int32_t infoText3 = 0;
    int32_t infoText6 = 0;
    int32_t infoText7 = 1;
    int32_t workerCount = 0;
    int32_t freeFinishActive = 0;       // the offer runs while above 0
    float freeFinishReceivedAt = 0.0f;  // engine real time of the reply
    int32_t freeFinishLifetime = 0;     // seconds the offer runs
    int32_t freeFinishLimit = 0;        // work with at most this many seconds left finishes free
    int32_t infoNumber1 = 0;
    int32_t infoNumber5 = 0;
    int32_t infoNumber7 = 0;
    int32_t infoNumber8 = 0;
    int32_t infoNumber9 = 0;
    bool infoFlag = false;
    // The daily video bonus is offered after a three-star win.
    bool videoBonusOn = true;
    // End of the player's attack protection (server Unix seconds).
    int64_t protectionEndSeconds = 0;
    int32_t infoText10 = 0;
    // Written by the reply's own reader.
    std::vector<int32_t> idList;
    int32_t replyCountA = 0;
    // The login settings' seventh switch, the server's switch of the
    // visitor's day action (30).
    bool flowSwitch = false;
    bool replySwitchB = false;
    int32_t replyNumberA = 0;
    int32_t replyNumberB = 0;
    // End (Unix seconds) and mark of timed state A (command 210005).
    int32_t timedEndA = 0;
    int32_t timedMarkA = 0;
  };
  static Info& GetInfo();

  // ---- without a server ----
  // Test values for a start without a server: level -1, experience 223145,
  // resources 210000 each, premium 3000, two workers.
  static void ApplyOfflineDefaults();
  // The first time only: the offline defaults (both names do the same
  // one-time work).
  static void InitOnce();
  static void EnsureOfflineDefaults() { InitOnce(); }

  // The push device token (hex text) the start-up captured; empty when none.
  static const std::string& GetPushToken();
  static void SetPushToken(std::string token);
  // The bonus of the last player battle's result (0 when its reply had none).
  static int32_t GetResultBonus();
  static void SetResultBonus(int32_t value);
  // The player's value of the feature lobby, set by the lobby's full-state
  // reply.
  static int32_t GetLobbyValue();
  static void SetLobbyValue(int32_t value);
  // The rank tier the rank points give (0 until they arrive); offers open
  // from a tier on.
  static int32_t GetRankTier();
  static void SetRankTier(int32_t tier);
  // The battle results' rank points: stored with the tier they reach in the
  // rank table, both reported as user attributes; a changed tier redraws
  // an open heads-up display's player panel (the step the display gives).
  static int32_t GetRankPoints();
  static void SetRankPoints(int32_t points);
  static inline std::function<void()> rankTierStep;
  static constexpr std::string_view kRankTierAttribute = "rank_tier";
  // The rank countdown's seconds, as the last 120014 reply gave it; -1
  // before any reply and while the player has no rank.
  static int32_t GetBoardValue();
  static void SetBoardValue(int32_t value);

  // The timed boost bought with premium (the timed pass, whose countdown the
  // catalogue's store tab, the HUD and the defence report show): its value,
  // the real time its reply came in and how many seconds it had left then.
  // The main scene's tick clears the value once those seconds have passed.
  static inline int32_t boostValue = 0;
  static inline float boostStamp = 0.0f;
  static inline int32_t boostSeconds = 0;
  static void ExpireBoost(float realNow);
  // The pass as a reply gives it (its own purchase's, the player data's),
  // stamped with the real time now.
  static void SetBoost(int32_t value, int32_t seconds);
  // Its seconds left at the real time `realNow`, cut to whole seconds (below
  // 1 once it has run out).
  static int32_t BoostSecondsLeft(float realNow);
  // The one-time reward has been taken (the HUD shows its button before that).
  static inline bool OneTimeRewardClaimed = false;
  // The catalogue's two groups of effect offers are locked until these
  // server seconds (a purchase sets them).
  static inline int64_t effectOfferLockUntil = 0;
  static inline int64_t rankedEffectOfferLockUntil = 0;
  // The two boosts the effect offers buy: the first ends at BoostEndTime,
  // the second at the timed pass's end. Each grows by the seconds from its
  // end, or from now when it has run out.
  static void ExtendBoostA(int64_t seconds);
  static void ExtendBoostB(int64_t seconds);
  // The store's special purchase, the timed pass the catalogue sells (its
  // countdown is the pass's above, boostValue above 0 while one runs): its
  // premium price, and what it gives, two values and two durations in
  // seconds; the player-data reply carries them.
  static inline int32_t specialPurchasePrice = 0;
  static inline int32_t specialPurchaseValueA = 0;
  static inline int32_t specialPurchaseValueB = 0;
  static inline int32_t specialPurchaseSecondsA = 0;
  static inline int32_t specialPurchaseSecondsB = 0;
  // The end of the timed boost, server seconds.
  static inline int64_t BoostEndTime = 0;
  // The server announcement and whether the HUD has shown it.
  static inline std::string announcementText;
  static inline bool announcementShown = false;
  // The HUD's scrolling announcement: shown from a refresh while tickerOn,
  // and run while announcementOn.
  static inline bool tickerOn = false;
  static inline bool announcementOn = false;
  // The timed gift chain's position (the HUD shows its group below 5), the
  // last claimed gift and its claim time (game-clock milliseconds).
  static inline int32_t giftIndex = 0;
  static inline int32_t lastClaimedGift = 0;
  static inline int64_t lastClaimedGiftAt = 0;
  // The status end time (server seconds), extended by item use.
  static inline int32_t statusEndTime = 0;
  // The avatar the player chose.
  static inline int32_t avatarId = 0;

  // The two battle values an attack or a clan war battle takes into its
  // battle settings: a building type and its percentage.
  static inline int32_t BattleValueA = 0;
  static inline int32_t BattleValueB = 0;
  // Unix seconds until which the attack button asks for a confirmation.
  static inline int64_t AttackConfirmTime = 0;

  // ---- the avatar picker ----
  // The avatars the player owns, in the order they were stored: those of
  // the owned avatar items (below), in the order the items came.
  static inline std::vector<int32_t> ownedAvatars;

  static void ResetToStart();

  // ---- the attendance track ----
  // The player's value a day's threshold is held against: a day whose
  // threshold it reaches gives twice its amount (0: no day doubles).
  static inline int32_t attendanceValue = 0;

  // ---- the rotating shop ----
  // Avatar items the player owns: an offer of one of them is drawn sold,
  // also in lists sent before the purchase.
  static inline std::set<int32_t> OwnedAvatarItems;
  // The owned avatar items as the player-info reply lists them (its id
  // list), or one the rotating shop sold: each item's avatar (its avatar
  // item row's, when the avatar table has it) becomes an owned avatar.
  static void SetOwnedAvatarItems(const std::vector<int32_t>& items);
  static void AddOwnedAvatarItem(int32_t item);

  // ---- the defense report ----
  // The percentage of the taken amounts the report offers back.
  static inline int32_t reportPercentage = 0;

  // ---- the options page ----
  // The player's push permission: the push switch is offered only at 1.
  static inline int32_t pushPermission = 1;
};

}  // namespace game
