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

}  // namespace game
