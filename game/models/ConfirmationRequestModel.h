#pragma once
// The draw feature's state as the server last sent it (family 431): the
// pool of entries a draw can give, the current result and the recent ones,
// the draw price with its discount and four countdowns, each with the real
// time at which it arrived. The reply handlers of family 431 and the
// player-data reply write it; it sends nothing itself. It belongs to the
// signed-in account: another account signing in starts it afresh, while the
// same account signing in again keeps it until the next state reply.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/net/messages/confirmation/ConfirmationKindRequest.h"
#include "game/net/messages/confirmation/ConfirmationStateRequest.h"
#include "game/models/AccountScope.h"

namespace game {

// One offer of the rotating shop.
struct ShopOffer {
  static constexpr int32_t kAttributeItem = ConfirmationEntry::kCommander;  // an item with attributes
  static constexpr int32_t kAvatarItem = ConfirmationEntry::kItem;
  static constexpr int32_t kSpecialKind = 18;  // a keyed item with its own purchase sound

  int32_t Id = 0;
  int32_t Kind = 0;
  int32_t Count = 0;
  std::string Attributes;        // descriptors "id:value:field:type", ','-separated
  std::string HiddenAttributes;  // likewise
  int32_t Price = 0;             // in the shop currency
  int32_t Sold = 0;              // 1: bought or already owned
  int32_t Slot = 0;
  int32_t Discount = 0;  // percent, 0 none

  static ShopOffer From(const ConfirmationEntry& entry);
};

class ConfirmationRequestModel {
 public:
  // No countdown B.
  static constexpr int32_t kNoCountdown = -2;

  // The model of the signed-in account (see above).
  static ConfirmationRequestModel& Instance();

  // Back to the initial state: empty pool and results, a blank current
  // result, every number 0 and every flag off.
  void Reset();

  // The state reply (431001) as far as it was read: the pool it gives
  // replaces the model's, its other values replace theirs one by one, each
  // countdown stamped with the real time now.
  void ApplyStateReply(const ConfirmationStateRequest& reply);

  // The price of one paid draw after the discount (integer percent).
  int32_t GetDrawPrice() const;
  // Seconds left on a countdown at real time `now`.
  static float Remaining(int32_t seconds, float stamp, float now) { return static_cast<float>(seconds) - (now - stamp); }

  std::map<int32_t, ConfirmationEntry> entries;  // by entry id
  int32_t offerASeconds = 0;
  // A draw (431004) or an entry action (431003) is on its way: the window
  // ignores its buttons until the reply (or the message's drop) clears it.
  bool Pending = false;
  float offerAStamp = 0.0f;
  int32_t resetPrice = 0;  // the premium that 431002 costs
  std::vector<std::string> recentResults;  // "content_amount_third_kind"
  int32_t drawCountdownSeconds = 0;  // kNoCountdown: none
  int32_t discountPercent = 0;
  float drawCountdownStamp = 0.0f;
  int32_t drawPrice = 0;
  ConfirmationEntry lastResult;
  int32_t offerCSeconds = 0;
  float offerCStamp = 0.0f;
  // The feature window goes back to the unit detail window when closed.
  bool OpenedFromCommanderWindow = false;
  // Open to the player (the player-data reply of command 120001 carries 1).
  bool featureAvailable = false;
  int32_t offerDSeconds = 0;  // 5 s longer than sent, when sent non-zero
  float offerDStamp = 0.0f;

  // ---- the rotating shop ----
  // The offer list by slot and the featured offer, rebuilt from the pool
  // and the current result by every state reply; the shop window writes
  // their Sold marks.
  std::map<int32_t, ShopOffer> Offers;
  ShopOffer Featured;

 private:
  ConfirmationRequestModel() = default;

  AccountScope account_;
};

}  // namespace game
