#pragma once
// The store's purchase report, the timed store list and the store bonus
// claim; the localized notice, the hub's second timed effect and the
// challenge post.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/net/ServerRequest.h"

namespace game {

// 250001: reports a store purchase (its transaction and product ids stay
// with the message). Any payload that is not an object completes unread;
// the four status texts are read only after status 1.
class PurchaseReportRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 250001;
  explicit PurchaseReportRequest(ServerRequestCallbackPtr callback);
  std::optional<JsonData> GetParams() override;
  bool ReadReply(const JsonData* payload) override;

  std::string userId;
  std::string receiptPayload;
  std::string transactionId;
  std::string productId;
  std::string advertisingId;
  std::optional<std::string> purchaseMark;
  int32_t purchaseStatus = 0;
  std::optional<std::string> purchaseTextA;
  std::optional<std::string> purchaseTextB;
  std::optional<std::string> premiumText;
  std::optional<std::string> purchaseTextC;
};

// 250010: the timed store list; every entry optional, numbers or texts.
class TimedStoreRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 250010;
  explicit TimedStoreRequest(ServerRequestCallbackPtr callback);
  bool ReadReply(const JsonData* payload) override;

  bool refreshHub = false;
  std::vector<std::array<int32_t, 2>> entryPairs;
  int32_t listState = 0;
  int32_t secondsLeft = 0;
  int32_t listValue1 = 0;
  int32_t listValue2 = 0;
  int32_t listValue3 = 0;
  std::string listText;
  bool listFlag1 = false;  // the value is above 0
  bool listFlag2 = false;
};

// 290008: claims the store bonus; the premium amount after it.
class StoreBonusClaimRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 290008;
  explicit StoreBonusClaimRequest(ServerRequestCallbackPtr callback);
  bool ReadReply(const JsonData* payload) override;

  int32_t walletPremium = 0;
};

// 270004: a notice text in the player's language. Any reply completes; the
// text is read only from an object that has it.
class LocalizedNoticeRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 270004;
  explicit LocalizedNoticeRequest(ServerRequestCallbackPtr callback);
  std::optional<JsonData> GetParams() override;
  bool ReadReply(const JsonData* payload) override;

  std::string languageName;
  int32_t noticeKind = 1;
  std::string noticeText;
};

// 300003: buys the hub's second timed effect; the wallet and the end time
// (Unix seconds, 64-bit so it passes 2038), all required.
class RankTimedEffectBuyRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 300003;
  explicit RankTimedEffectBuyRequest(ServerRequestCallbackPtr callback);
  std::optional<JsonData> GetParams() override;
  bool ReadReply(const JsonData* payload) override;

  int32_t effectId = 0;
  int32_t wallet1 = 0;
  int32_t wallet2 = 0;
  int32_t wallet3 = 0;
  int32_t walletPremium = 0;
  int64_t effectEndTime = 0;
};

// 450001: posts a challenge; the status is required (null counts as missing).
class ChallengePostRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 450001;
  explicit ChallengePostRequest(ServerRequestCallbackPtr callback);
  std::optional<JsonData> GetParams() override;
  bool ReadReply(const JsonData* payload) override;

  std::string postText;
  int32_t postKind = 0;
  int32_t postStatus = 0;
};

}  // namespace game
