#pragma once
// The player's wallet. Its static operations are the only writers, where the
// wallet is set to what the server decided and where local gains and costs
// are booked. Resources stay within the storage capacities (PlayerData's)
// and never go below 0, the premium currency has no upper bound, and each
// change ends in one wallet notification, which the screens showing the
// counters subscribe to; beside it, the counter and capped points, the
// level, the experience and the score that PlayerData holds. The main scene's controller names these as its own
// (it derives from this class), so the scene and the screens keep asking it.

#include <cstdint>
#include <functional>
#include <optional>

#include "game/data/ResourceBundle.h"
#include "game/models/WalletAmounts.h"
#include "game/models/WalletRule.h"

namespace game {

class PlayerWallet {
 public:
  // The player's wallet, its owner stamped with the signed-in account's user
  // id on every access (always the same object). Only the operations below
  // change it.
  static const ResourceBundle& GetWallet();

  // The wallet notification: raised once per change through the operations
  // below, with the four amounts after it (and by RefreshCurrencyCounters,
  // which capacity and capped-point changes run as well, since the counters
  // show those too). A listener added or removed while it is raised takes
  // effect from the next one.
  using WalletListener = std::function<void(const WalletAmounts&)>;
  // The handle removes the listener again; handles are never reused.
  static int64_t AddWalletListener(WalletListener listener);
  static void RemoveWalletListener(int64_t handle);

  // Pays a cost: a cost with premium above 0 takes only that premium; any
  // other takes its three resources (each stopping at 0).
  static void ApplyWalletChange(const ResourceBundle& cost);
  // Signed gains (each resource stopping at 0), then clamped to the
  // capacities. Three zeros change and redraw nothing.
  static void AddResources(int32_t amount1, int32_t amount2, int32_t amount3);
  // Sets the four amounts as given (no clamping to the storage capacities).
  static void SetResources(int32_t resource1, int32_t resource2, int32_t resource3, int32_t premium);
  // Resources 1 and 2; the third and the premium stay.
  static void SetFirstTwoResources(int32_t resource1, int32_t resource2);
  // The same with the wallet's current resource 3.
  static void SetResourcesKeepThird(int32_t resource1, int32_t resource2, int32_t premium);
  static void SetPremiumResource(int32_t premium);
  static void AddPremiumResource(int32_t amount);
  // Each amount given, by its own setter in the amounts' order; the others
  // stay.
  static void SetAmounts(const ReturnedAmounts& amounts);
  // All four, in ResourceBundle::SetAll's order (premium before resource 3,
  // which the analytics mirror of the amounts sees).
  static void ReplaceAmounts(const WalletAmounts& amounts);
  // Lowers each of the wallet's resources 1-3 to its capacity; the premium
  // amount is never clamped.
  static void ClampToCapacity();

  // ---- reconciling the wallet with the server ----
  // What the wallet held and what it became when a reconcile corrected it.
  struct WalletCorrection {
    WalletAmounts client{};
    WalletAmounts server{};
  };
  // A call's reply against the amounts its request recorded (see
  // WalletRule). An amount the reply left out keeps the wallet's current
  // value and takes no part in the comparison. True when the wallet was set
  // (a check found a difference, or a set rule); a corrected check is logged.
  static bool ReconcileCallReply(WalletRule rule, const WalletAmounts& recorded, const ReturnedAmounts& returned);
  // A result's gains first (as AddResources books them), then the server's
  // amounts against the wallet after the gains: any difference sets all four
  // (amounts the reply left out keep the wallet's), in SetAll's order. A
  // reply that repeats gains the client counted already still ends with the
  // server's amounts. The correction, when there was one.
  static std::optional<WalletCorrection> ReconcileAfterGains(int32_t gain1, int32_t gain2, int32_t gain3,
                                                             const ReturnedAmounts& server);
  // The premium check: when the server's premium differs from the one
  // expected (recorded, or held now), the wallet's premium becomes it. True
  // when it did.
  static bool ReconcilePremium(int32_t expected, int32_t server);
  // The partial sync: resources 1, 2 and the premium, each one that differs
  // from the wallet set and logged on its own; resource 3 stays.
  static void ReconcilePartly(int32_t resource1, int32_t resource2, int32_t premium);
  // The wallet's amounts back to 0 (the same object), no
  // owner id, no listeners.
  static void ResetWallet();

  // ---- the counters beside the wallet (PlayerData's) ----
  // Counter points stay at or below the game constants' maximum.
  static void ClampCounterPoints();
  static int32_t GetCounterPointsMaximum();
  static void SetCounterPoints(int32_t points);
  static void AddCounterPoints(int32_t points);
  static void SubtractCounterPoints(int32_t points);
  static bool HasCounterPoints(int32_t points);
  // Capped points (the main scene's controller adds them within their
  // limit).
  static void SetCappedPoints(int32_t points);
  static void SubtractCappedPoints(int32_t points);
  static int32_t GetCappedPoints();

  // ---- level, experience, score ----
  static int32_t GetPlayerLevel();
  static int32_t GetExperience();
  static int32_t GetScore();
  static int32_t GetInfoText3();
  // Raises the experience to x; an experience at or above x stays.
  static void RaiseExperienceTo(int32_t experience);
  static void AddExperience(int32_t delta);
  // The score never goes below 0; the running score change takes the whole
  // delta.
  static void AddScore(int32_t delta);
  // A period running past now is lengthened; one that ended starts afresh
  // from now (server seconds).
  static void ExtendTimedEndA(int32_t seconds);
  static void ExtendTimedEndB(int32_t seconds);

 protected:
  friend class ResourceOps;
  // Raises the wallet notification with the amounts as they stand.
  static void RefreshCurrencyCounters();
  // The wallet for the operations' writes, its owner stamped as GetWallet's.
  static ResourceBundle& MutableWallet();
  static void ClampToCapacity(ResourceBundle& wallet);
};

// The wallet operations the battle and the rewards use: two more of the
// wallet's, each ending in the wallet notification.
class ResourceOps {
 public:
  // Takes premium off the wallet (stopping at 0) and redraws the counters.
  static void SpendPremium(int32_t amount);
  // Adds the bundle's three resources (its premium is not added), then
  // clamps to the capacities. An empty bundle changes nothing.
  static void AddBundle(const ResourceBundle& bundle);
};

}  // namespace game
