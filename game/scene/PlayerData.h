#pragma once
// The static holder of the player's core values: the wallet (resources 1 to
// 3 and the premium currency) and the point counters beside it. Filled by
// the player-data reply and afterwards by the replies of later server calls
// and the main scene's wallet operations. All state lives for the process.

#include <cstdint>
#include <string_view>

#include "game/data/ResourceBundle.h"

namespace game {

class PlayerDataRequest;

class PlayerData {
 public:
  // Pending bit of the player-data request (command 130001).
  static constexpr int32_t kPendingPlayerData = 8;

  // Analytics user attributes of the counters.
  static constexpr std::string_view kCounterPointsAttribute = "counter_points";
  static constexpr std::string_view kCappedPointsAttribute = "capped_points";
  static constexpr std::string_view kKind22Attribute = "kind22_amount";
  static constexpr std::string_view kKind23Attribute = "kind23_amount";

  // The wallet, its owner stamped with the signed-in account's user id on
  // every access. Always the same object.
  static ResourceBundle& GetWallet();

  static int32_t GetCounterPoints();
  static void SetCounterPoints(int32_t value);
  static int32_t GetCappedPoints();
  static void SetCappedPoints(int32_t value);
  static int32_t GetKind22Amount();
  static void SetKind22Amount(int32_t value);
  static int32_t GetKind23Amount();
  static void SetKind23Amount(int32_t value);

  // One bit per start-up request in flight.
  static int32_t GetPendingFlags();
  static void ClearPendingFlags();

  // Queues the player-data request to go at once and sets its pending bit.
  static void RequestData();
  // Its reply: the wallet's four amounts, the counter points, the two reward
  // amounts and the capped points (each optional one only when the reply has
  // it); then the pending bit is cleared. A text that is not a number
  // changes nothing, not even the bit, and is logged.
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

  // The bonus of the last player battle's result (0 when its reply had none).
  static int32_t GetResultBonus();
  static void SetResultBonus(int32_t value);

  static void ResetForTesting();
};

}  // namespace game
