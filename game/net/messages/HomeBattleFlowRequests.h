#pragma once
// The run of the home battle mode (a battle on the player's own base, fought
// level by level in waves): its state at start-up, opening a run, starting
// and ending a level, picked-up drops, ability use and the price of a run
// without attempts left. Fields the reply does not fill keep 0 (or none).

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "game/net/ServerRequest.h"
#include "game/net/messages/BattleRecords.h"

namespace game {

// 280002: the attempts, levels and the last refill (Unix seconds).
class HomeBattleStateRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 280002;
  explicit HomeBattleStateRequest(ServerRequestCallbackPtr callback);
  bool ReadReply(const JsonData* payload) override;

  int32_t attemptsLeft = 0;
  int32_t bestLevel = 0;
  int32_t startLevel = 0;
  int32_t extraValue = 0;
  int64_t refillTime = 0;
};

// 280003: opens a run; the server's totals and the gains, all required.
class HomeBattleEntryRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 280003;
  explicit HomeBattleEntryRequest(ServerRequestCallbackPtr callback);
  bool ReadReply(const JsonData* payload) override;

  int32_t resource1Gain = 0;
  int32_t resource1 = 0;
  int32_t resource2Gain = 0;
  int32_t resource2 = 0;
  int32_t counterGain = 0;
  int32_t counterPoints = 0;
  int32_t gain4 = 0;
  int32_t cappedPoints = 0;
};

// 280004: starts a level; the id lists and rewards are empty (never none)
// when the reply leaves them out.
class HomeBattleStartRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 280004;
  explicit HomeBattleStartRequest(ServerRequestCallbackPtr callback);
  std::optional<JsonData> GetParams() override;
  bool ReadReply(const JsonData* payload) override;

  int32_t level = 0;
  int32_t premium = 0;
  std::vector<int32_t> idsKind1;
  std::vector<int32_t> idsKind2;
  std::vector<int32_t> idsKind4;
  std::vector<KindRecord> rewards;
  int32_t battleId = 0;
};

// 280005: ends a level; all six values travel as decimal texts.
class HomeBattleResultRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 280005;
  explicit HomeBattleResultRequest(ServerRequestCallbackPtr callback);
  std::optional<JsonData> GetParams() override;
  bool ReadReply(const JsonData* payload) override;

  int32_t won = 0;
  int32_t percent = 0;
  int32_t level = 0;
  int32_t defeated = 0;
  int32_t wave = 0;
  int32_t battleId = 0;
  int32_t serverWallet1 = 0;
  int32_t serverWallet2 = 0;
  int32_t serverWallet3 = 0;
  int32_t serverWallet4 = 0;
  int32_t counterPoints = 0;
  int32_t cappedPoints = 0;
  int32_t resource1Gain = 0;
  int32_t resource2Gain = 0;
  int32_t counterGain = 0;
  int32_t cappedGain = 0;
  std::optional<std::vector<KindResultRecord>> kindResults;
  // Which of the four amounts the reply carried (resource 1, 2, 3, premium):
  // a missing one leaves the wallet as it is.
  std::array<bool, 4> walletReturned{};
};

// The home battle commands paid from the wallet: the wallet as the caller
// saw it (not sent) and the server's four amounts (int texts, all required),
// which the reply handler compares.
class HomeBattleWalletRequest : public ServerRequest {
 public:
  bool ReadReply(const JsonData* payload) override;

  int32_t sentWallet1 = 0;
  int32_t sentWallet2 = 0;
  int32_t sentWallet3 = 0;
  int32_t sentWallet4 = 0;
  int32_t serverWallet1 = 0;
  int32_t serverWallet2 = 0;
  int32_t serverWallet3 = 0;
  int32_t serverWallet4 = 0;

 protected:
  HomeBattleWalletRequest(ServerRequestCallbackPtr callback, int32_t commandNumber);
};

// 280011: the picked-up drop ids of kinds 1, 2 and 4.
class HomeBattleUsedIdsRequest : public HomeBattleWalletRequest {
 public:
  static constexpr int32_t kCommand = 280011;
  explicit HomeBattleUsedIdsRequest(ServerRequestCallbackPtr callback);
  std::optional<JsonData> GetParams() override;

  std::vector<int32_t> idsKind1;
  std::vector<int32_t> idsKind2;
  std::vector<int32_t> idsKind4;
};

// 280013: the premium price of a run without attempts.
class HomeBattleRunPriceRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 280013;
  explicit HomeBattleRunPriceRequest(ServerRequestCallbackPtr callback);
  bool ReadReply(const JsonData* payload) override;

  int32_t price = 0;
};

// 280021: an ability was used; the battle id as a JSON number.
class HomeBattleAbilityUseRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 280021;
  explicit HomeBattleAbilityUseRequest(ServerRequestCallbackPtr callback);
  std::optional<JsonData> GetParams() override;

  int32_t battleId = 0;
};

}  // namespace game
