/*
 * Keeps the player's wallet and squares it with the amounts the server returns. The wallet and its
 * listeners live in one static object; methods change it through MutableWallet and then call
 * RefreshCurrencyCounters, so listeners hear of a change once it is complete. Local gains of
 * resources 1 to 3 are clamped to the capacities, while amounts that are set are stored as they
 * come. The reconcile methods compare the expected amounts with the returned ones and report
 * whether the wallet was written. Counter points, experience and score are held by PlayerData,
 * with the arithmetic and limits applied here.
 */
#include "game/models/PlayerWallet.h"

#include <string>

#include "game/core/DebugLog.h"
#include "game/core/GameClock.h"
#include "game/data/GameDataRegistry.h"
#include "game/core/ListenerList.h"
#include "game/core/SessionCredentials.h"
#include "game/models/PlayerData.h"

namespace game {

// ---- the wallet ----

namespace {

// Holds the wallet together with those who watch it. The owner id given here is only the first
// one, since MutableWallet sets it again on each call.
struct WalletOwner {
  ResourceBundle wallet{SessionCredentials::UserId()};
  ListenerList<const WalletAmounts&> listeners;
};

// The static is built on the first call, so the user id is not read during program start, when the
// order of initialization across files is not fixed.
WalletOwner& walletOwner() {
  static WalletOwner owner;
  return owner;
}

// Tells the rules that write only on a difference from Set and SetKeepThird, which write in any
// case.
bool IsCheck(WalletRule rule) {
  return rule == WalletRule::Check || rule == WalletRule::CheckKeepThird || rule == WalletRule::CheckSilent;
}

// The server's amounts, the wallet's where the reply left one out; whether
// any returned amount differs from the one compared with.
bool ServerAmounts(const WalletAmounts& compared, const WalletAmounts& current, const ReturnedAmounts& returned,
                   WalletAmounts& server) {
  bool differs = false;
  for (size_t i = 0; i < server.size(); ++i) {
    server[i] = returned[i].value_or(current[i]);
    // An amount the reply left out cannot differ. The test is against `compared` and not
    // `current`: with 500 compared, 480 held and 500 returned, the server's 500 is handed out but
    // no difference is reported.
    if (returned[i] && *returned[i] != compared[i]) differs = true;
  }
  return differs;
}

}  // namespace

// Puts the present user's id on the wallet at each access, reads through GetWallet included, so a
// change of user needs no update of its own.
ResourceBundle& PlayerWallet::MutableWallet() {
  ResourceBundle& w = walletOwner().wallet;
  w.SetOwnerId(SessionCredentials::UserId());
  return w;
}

const ResourceBundle& PlayerWallet::GetWallet() { return MutableWallet(); }

// The handle is what RemoveWalletListener takes. ResetWallet drops the listeners, so they have to
// be added again after it.
int64_t PlayerWallet::AddWalletListener(WalletListener listener) {
  return walletOwner().listeners.Add(std::move(listener));
}

void PlayerWallet::RemoveWalletListener(int64_t handle) { walletOwner().listeners.Remove(handle); }

// Notifies whether or not an amount has changed; callers decide when it is due.
void PlayerWallet::RefreshCurrencyCounters() {
  walletOwner().listeners.Notify(AmountsOf(GetWallet()));
}

// Works on the owner directly, because MutableWallet would put the user's id back. The listeners
// are dropped without being told of the zeros.
void PlayerWallet::ResetWallet() {
  WalletOwner& owner = walletOwner();
  owner.wallet.SetOwnerId(std::string());
  owner.wallet.SetAll(0, 0, 0, 0);
  owner.listeners.Clear();
}

// A cost is paid in premium or in the other resources, not in both: one of 5 premium and 100 of
// resource 1 takes the 5 premium alone. SpendPremium notifies by itself, hence the early return.
void PlayerWallet::ApplyWalletChange(const ResourceBundle& cost) {
  if (cost.GetPremium() > 0) {
    ResourceOps::SpendPremium(cost.GetPremium());
    return;
  }
  MutableWallet().SubtractBundle(cost);
  RefreshCurrencyCounters();
}

void PlayerWallet::AddResources(int32_t amount1, int32_t amount2, int32_t amount3) {
  if (amount1 == 0 && amount2 == 0 && amount3 == 0) return;
  ResourceBundle& wallet = MutableWallet();
  wallet.AddResource1(amount1);
  wallet.AddResource2(amount2);
  wallet.AddResource3(amount3);
  // Clamped before the notification, so that listeners do not see an amount above its capacity:
  // 950 + 100 with room for 1000 is reported as 1000.
  ClampToCapacity(wallet);
  RefreshCurrencyCounters();
}

// Does not clamp, so an amount above the capacity stands as given.
void PlayerWallet::SetResources(int32_t resource1, int32_t resource2, int32_t resource3, int32_t premium) {
  ResourceBundle& wallet = MutableWallet();
  wallet.SetResource1(resource1);
  wallet.SetResource2(resource2);
  wallet.SetResource3(resource3);
  wallet.SetPremium(premium);
  RefreshCurrencyCounters();
}

void PlayerWallet::SetFirstTwoResources(int32_t resource1, int32_t resource2) {
  const ResourceBundle& wallet = GetWallet();
  SetResources(resource1, resource2, wallet.GetResource3(), wallet.GetPremium());
}

void PlayerWallet::SetResourcesKeepThird(int32_t resource1, int32_t resource2, int32_t premium) {
  SetResources(resource1, resource2, GetWallet().GetResource3(), premium);
}

void PlayerWallet::SetPremiumResource(int32_t premium) {
  MutableWallet().SetPremium(premium);
  RefreshCurrencyCounters();
}

void PlayerWallet::AddPremiumResource(int32_t amount) {
  MutableWallet().AddPremium(amount);
  RefreshCurrencyCounters();
}

// Tests whether an amount is present, not whether it is zero: a returned 0 is stored, while an
// absent amount leaves the wallet's own.
void PlayerWallet::SetAmounts(const ReturnedAmounts& amounts) {
  ResourceBundle& wallet = MutableWallet();
  if (amounts[0]) wallet.SetResource1(*amounts[0]);
  if (amounts[1]) wallet.SetResource2(*amounts[1]);
  if (amounts[2]) wallet.SetResource3(*amounts[2]);
  if (amounts[3]) wallet.SetPremium(*amounts[3]);
  RefreshCurrencyCounters();
}

void PlayerWallet::ReplaceAmounts(const WalletAmounts& amounts) {
  MutableWallet().SetAll(amounts[0], amounts[1], amounts[2], amounts[3]);
  RefreshCurrencyCounters();
}

void PlayerWallet::ClampToCapacity() {
  ClampToCapacity(MutableWallet());
  RefreshCurrencyCounters();
}

// Clamps without notifying, so that callers can join it with their own changes under one
// notification. Premium has no capacity and is left alone.
void PlayerWallet::ClampToCapacity(ResourceBundle& wallet) {
  if (wallet.GetResource1() > PlayerData::GetCapacity1()) wallet.SetResource1(PlayerData::GetCapacity1());
  if (wallet.GetResource2() > PlayerData::GetCapacity2()) wallet.SetResource2(PlayerData::GetCapacity2());
  if (wallet.GetResource3() > PlayerData::GetCapacity3()) wallet.SetResource3(PlayerData::GetCapacity3());
}

// ---- reconciling ----

bool PlayerWallet::ReconcileCallReply(WalletRule rule, const WalletAmounts& recorded,
                                             const ReturnedAmounts& returned) {
  WalletAmounts server{};
  const bool differs = ServerAmounts(recorded, AmountsOf(GetWallet()), returned, server);
  // Under a check rule, matching amounts end here with false and the wallet is not touched. A set
  // rule goes on, writes and returns true even when nothing differs.
  if (IsCheck(rule)) {
    if (!differs) return false;
    DebugLog::Info("ServerApi: wallet corrected to the server's " + AmountsText(server) + " (expected " +
                   AmountsText(recorded) + ")");
  }
  switch (rule) {
    case WalletRule::Check:
    case WalletRule::Set:
      SetResources(server[0], server[1], server[2], server[3]);
      break;
    case WalletRule::CheckKeepThird:
    case WalletRule::SetKeepThird:
      // The third amount is not used here: resource 3 stays as the wallet holds it.
      SetResourcesKeepThird(server[0], server[1], server[3]);
      break;
    case WalletRule::CheckSilent:
      ReplaceAmounts(server);
      break;
  }
  return true;
}

// Books the gains first and compares the result with the server's amounts. With 100 held, a gain
// of 50 and a capacity of 120, the wallet has 120; a returned 120 needs no correction, while a
// returned 150 is stored as 150, above the capacity. An empty result means that no returned amount
// differed.
std::optional<PlayerWallet::WalletCorrection> PlayerWallet::ReconcileAfterGains(
    int32_t gain1, int32_t gain2, int32_t gain3, const ReturnedAmounts& server) {
  const bool gained = gain1 != 0 || gain2 != 0 || gain3 != 0;
  ResourceBundle& wallet = MutableWallet();
  if (gained) {
    wallet.AddResource1(gain1);
    wallet.AddResource2(gain2);
    wallet.AddResource3(gain3);
    ClampToCapacity(wallet);
  }
  // Taken after the gains and before any correction, since the caller gets both the held and the
  // corrected amounts.
  const WalletAmounts held = AmountsOf(wallet);
  WalletAmounts amounts{};
  std::optional<WalletCorrection> correction;
  // The held amounts are both the ones compared and the ones filled in where the reply has none.
  if (ServerAmounts(held, held, server, amounts)) {
    wallet.SetAll(amounts[0], amounts[1], amounts[2], amounts[3]);
    correction = WalletCorrection{held, amounts};
  }
  // One notification for the gains and the correction together.
  if (gained || correction) RefreshCurrencyCounters();
  return correction;
}

// `expected` comes from the caller; the wallet's own premium is not looked at.
bool PlayerWallet::ReconcilePremium(int32_t expected, int32_t server) {
  if (server == expected) return false;
  SetPremiumResource(server);
  return true;
}

// Compares with the wallet itself and leaves resource 3 out. Up to three differences lead to a
// single notification.
void PlayerWallet::ReconcilePartly(int32_t resource1, int32_t resource2, int32_t premium) {
  ResourceBundle& wallet = MutableWallet();
  bool changed = false;
  if (wallet.GetResource1() != resource1) {
    // Logged before the new amount is stored, while the wallet still has the client's.
    DebugLog::Info("wallet resource 1: server " + std::to_string(resource1) + ", client " +
                   std::to_string(wallet.GetResource1()));
    wallet.SetResource1(resource1);
    changed = true;
  }
  if (wallet.GetResource2() != resource2) {
    DebugLog::Info("wallet resource 2: server " + std::to_string(resource2) + ", client " +
                   std::to_string(wallet.GetResource2()));
    wallet.SetResource2(resource2);
    changed = true;
  }
  if (wallet.GetPremium() != premium) {
    DebugLog::Info("wallet premium: server " + std::to_string(premium) + ", client " +
                   std::to_string(wallet.GetPremium()));
    wallet.SetPremium(premium);
    changed = true;
  }
  if (changed) RefreshCurrencyCounters();
}

void ResourceOps::SpendPremium(int32_t amount) {
  PlayerWallet::MutableWallet().SubtractPremium(amount);
  PlayerWallet::RefreshCurrencyCounters();
}

// Credits resources 1 to 3; an empty bundle returns without a notification.
void ResourceOps::AddBundle(const ResourceBundle& bundle) {
  if (bundle.IsEmpty()) return;
  ResourceBundle& wallet = PlayerWallet::MutableWallet();
  wallet.AddResource1(bundle.GetResource1());
  wallet.AddResource2(bundle.GetResource2());
  wallet.AddResource3(bundle.GetResource3());
  PlayerWallet::ClampToCapacity(wallet);
  PlayerWallet::RefreshCurrencyCounters();
}

// ---- counters ----

namespace {

// Overflow of signed integers is undefined in C++, so the sum is made unsigned and wraps:
// 2147483647 + 1 becomes -2147483648.
int32_t Add(int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b)); }
int32_t Sub(int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b)); }

}  // namespace

void PlayerWallet::ClampCounterPoints() {
  const int32_t maximum = GetCounterPointsMaximum();
  if (PlayerData::GetCounterPoints() > maximum) PlayerData::SetCounterPoints(maximum);
}

int32_t PlayerWallet::GetCounterPointsMaximum() {
  const GameConstants* constants = GameDataRegistry::Instance().GetGameConstants();
  // While there are no loaded constants, the default of a fresh GameConstants serves as the
  // maximum.
  return constants ? constants->CounterPointsMax : GameConstants().CounterPointsMax;
}

void PlayerWallet::SetCounterPoints(int32_t points) {
  PlayerData::SetCounterPoints(points);
  ClampCounterPoints();
}

// Stores the sum and then cuts it back: 95 + 10 with a maximum of 100 is 105 for a moment and ends
// as 100.
void PlayerWallet::AddCounterPoints(int32_t points) {
  PlayerData::SetCounterPoints(Add(PlayerData::GetCounterPoints(), points));
  ClampCounterPoints();
}

void PlayerWallet::SubtractCounterPoints(int32_t points) {
  PlayerData::SetCounterPoints(Sub(PlayerData::GetCounterPoints(), points));
}

bool PlayerWallet::HasCounterPoints(int32_t points) { return PlayerData::GetCounterPoints() >= points; }

void PlayerWallet::SetCappedPoints(int32_t points) {
  PlayerData::SetCappedPoints(points);
  // Listeners are handed the wallet's amounts and not these points; one that shows the points has
  // to ask GetCappedPoints.
  RefreshCurrencyCounters();
}

void PlayerWallet::SubtractCappedPoints(int32_t points) {
  PlayerData::SetCappedPoints(Sub(PlayerData::GetCappedPoints(), points));
}

int32_t PlayerWallet::GetCappedPoints() { return PlayerData::GetCappedPoints(); }

// ---- level, experience, score ----

int32_t PlayerWallet::GetPlayerLevel() { return PlayerData::GetLevel(); }
int32_t PlayerWallet::GetExperience() { return PlayerData::GetExperience(); }
int32_t PlayerWallet::GetScore() { return PlayerData::GetScore(); }
int32_t PlayerWallet::GetInfoText3() { return PlayerData::GetInfo().infoText3; }

// Only ever raises the value: with 500 held, 450 changes nothing.
void PlayerWallet::RaiseExperienceTo(int32_t experience) {
  if (PlayerData::GetExperience() >= experience) return;
  PlayerData::SetExperience(experience);
}

void PlayerWallet::AddExperience(int32_t delta) {
  PlayerData::SetExperience(Add(PlayerData::GetExperience(), delta));
}

// The score stops at 0, but the score change takes the whole delta: a score of 30 and a delta of
// -50 give a score of 0 and lower the change by 50.
void PlayerWallet::AddScore(int32_t delta) {
  PlayerData::SetScore(Add(PlayerData::GetScore(), delta));
  if (PlayerData::GetScore() < 0) PlayerData::SetScore(0);
  PlayerData::SetScoreChange(Add(PlayerData::GetScoreChange(), delta));
}

namespace {

// Counts on from the end while it lies ahead, else from now. At 1000, adding 300 to an end of 1200
// gives 1500, and to an end of 800 gives 1300, so time already past is not charged.
int32_t Extended(int32_t end, int32_t seconds) {
  const int64_t now = GameClock::NowSeconds();
  const int64_t from = end < now ? now : end;
  return static_cast<int32_t>(static_cast<uint64_t>(from + seconds));
}

}  // namespace

void PlayerWallet::ExtendTimedEndA(int32_t seconds) {
  PlayerData::Info& info = PlayerData::GetInfo();
  // `info` refers to PlayerData's own record, so this assignment is what stores the new end.
  info.timedEndA = Extended(info.timedEndA, seconds);
}

void PlayerWallet::ExtendTimedEndB(int32_t seconds) {
  PlayerData::SetRankPeriodEnd(Extended(PlayerData::GetRankPeriodEnd(), seconds));
}

}  // namespace game
