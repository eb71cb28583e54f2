#pragma once
// The reward visits of the hangar (the building of type 13). At a time
// the server sets, a visitor arrives at the building with a reward set; the
// player taps it, collects, the visitor leaves and the cycle waits for the
// next visit. A visitor can be called early for premium currency (a limited
// number of paid calls) or through rewarded content (free calls per day).
//
// Visit states, stepped by the hangar through Update:
//   0 start (also after Reset)      -> 1
//   1 asking for status and reward  -> 3 (a set is waiting or the time has
//                                      come) or 5, once both replies are in
//   5 waiting for the next visit    -> 2, asking for the reward, at its time
//   2 waiting for the reward reply  -> 3
//   3 visitor present
//   4 dismissed, telling the server -> 5 once the reply is in
// PendingReplies counts the replies the cycle waits for. Every reply lowers
// it, a refused one too (a refused reward, a dismissal the server did not
// accept), and so does a dropped command, so the cycle never stalls on a
// reply that will not come.

#include <cstdint>
#include <map>
#include <optional>
#include <string_view>
#include <string>

#include "engine/object/Ref.h"
#include "game/core/ModelBase.h"
#include "game/core/GenericStateMachine.h"
#include "game/core/RewardSet.h"

namespace engine {
class GameObject;
}

namespace game {

class VisitorCraft;

// A pending reward presentation: the rewards, a code and the summary's mode.
struct RewardBatch {
  int32_t batchCode = 0;
  std::vector<RewardEntry> rewards;
  int32_t batchMode = 0;
};

class StateFlowMachine : public ModelBase {
 public:
  static constexpr int32_t kStateStart = 0;
  static constexpr int32_t kStateAsking = 1;
  static constexpr int32_t kStateAwaitingReward = 2;
  static constexpr int32_t kStateVisitorPresent = 3;
  static constexpr int32_t kStateDismissed = 4;
  static constexpr int32_t kStateWaiting = 5;

  static constexpr int32_t kDefaultRefreshPrice = 100;
  // The price percentage at which a paid call costs RefreshBasePrice as it is.
  static constexpr int32_t kFullPricePercent = 100;
  static constexpr int32_t kFreeOfferText = 2117;
  static constexpr int32_t kPaidOfferPriceText = 2103;
  static constexpr int32_t kPaidOfferCountText = 2116;
  static constexpr std::string_view kPaidOfferSeparator = "\n";
  // The price that stands for a call through rewarded content.
  static constexpr int32_t kRewardedPrice = -1;
  static constexpr std::string_view kVisitorPrefab = "Effects/visitor";
  static constexpr std::string_view kAlternativeVisitorPrefab = "Effects/visitor_alt";
  // Written 0 on a dismissal; the reward presentation's collect writes it too.
  static constexpr std::string_view kDismissPrefsKey = "visitor_dismissed";

  static StateFlowMachine& Instance() { return InstanceOf<StateFlowMachine>(); }

  // Clears the cooldown, the replies awaited, the next visit time and the
  // shown flags; forgets the visitor (a live one makes state 3 spawn anew).
  // The visit state stays.
  void Reset() override;

  // ---- queries ----
  int32_t GetCurrentState() const;
  bool IsWaitingForVisitor() const { return GetCurrentState() == kStateWaiting; }
  // Negative once the time has passed.
  int32_t GetSecondsUntilNextVisit() const;
  int32_t GetNextVisitTime() const;
  int32_t GetPaidRefreshesLeft() const { return PaidRefreshesLeft; }
  bool HasPaidRefreshes() const { return PaidRefreshesLeft > 0; }
  bool IsVisitorReady() const { return VisitorReady; }
  const std::optional<RewardSet>& GetCurrentRewardSet() const { return CurrentRewardSet; }
  void SetCurrentRewardSet(std::optional<RewardSet> set) { CurrentRewardSet = std::move(set); }
  // RefreshBasePrice times the second cost percent / 100, in floats, rounded up.
  int32_t GetRefreshPrice() const;
  // Whether every resource, capped- and counter-point entry of the current
  // set fits under its limit (reaching a limit exactly does not fit); false
  // without a current set. Entries without a row and other types count as
  // fitting.
  bool CanStoreRewards() const;

  // ---- replies ----
  void OnStatusReply(int64_t nextVisitTime, int32_t paidRefreshesLeft);
  void OnRewardReply(RewardSet set);
  void OnDismissReply(int64_t nextVisitTime);
  // A reward the server refused (-1), a dismissal it did not accept, or a
  // dropped command: nothing to store, one reply fewer to wait for.
  void OnReplyRefused();

  // ---- the visitor ----
  void MarkVisitorReady() { VisitorReady = true; }
  void ForgetVisitor(const engine::GameObject* visitorObject);
  void SetMarkerHeight(float y);
  void SetMarkerVisible(bool visible);
  void SetEffectVisible(bool visible);

  // ---- player actions ----
  // A tap on the visitor or its building: in state 3 with the visitor
  // arrived, its set becomes the current one.
  void TryOpenVisitorReward();
  // The paid call's confirmation: sent only when the wallet covers the
  // price, and only then is a paid call used up.
  void PayForRefresh();
  // Calls the next visitor now: price -1 through rewarded content (restores
  // the muted sound), otherwise paying the price.
  void StartRefresh(int32_t price);
  void DismissVisitor();
  // The visitor's own set collected: the presentation opens, the visitor goes.
  void CollectAndDismiss();
  // The current set goes to the reward presentation (SceneStateController):
  // amounts by item type, items once per unit (at most 15), kind-2 entries
  // handed on; nothing when fromVisitor and there is no current set.
  void OpenRewardCollection(bool fromVisitor, int32_t choice);
  // The free call's confirmation: the rewarded content shows with music and
  // sound muted; its reward starts the free refresh.
  void StartRewardedContent();
  // The offer popup of a free call (nothing with none left) or of a paid one
  // (nothing with none left), for the hangar's level (1 without a hangar).
  void ShowRefreshOffer(bool free);
  // The current set only shown by the reward presentation (nothing granted):
  // amounts by item type, kind-22 and other items listed (at most 15 copies
  // an entry); nothing without a current set.
  void ShowRewardSet();
  // The reward grid window, made once and opened.
  static void OpenRewardWindow();
  // The screens' steps: the reward grid made once and opened; the offer
  // popup opened on its row with its text, the choice running the callback.
  using OpenWindowStep = void (*)();
  static inline OpenWindowStep openRewardWindowStep = nullptr;
  using OfferPopupStep = void (*)(void (*choice)(), int32_t rowId, int32_t number, const std::string& text);
  static inline OfferPopupStep offerPopupStep = nullptr;

  // ---- scene control ----
  // State 0, visitor forgotten; the main scene calls it on every rebuild.
  void ResetCycle();
  void HideVisitors();
  void ShowVisitors();
  // Steps the machine while the hangar exists and is idle.
  void Update();

  // ---- fields ----
  GenericStateMachine<int32_t> Machine;
  bool ContentCooldown = false;
  int32_t PendingReplies = 0;
  int32_t PaidRefreshesLeft = 0;
  int32_t RefreshBasePrice = kDefaultRefreshPrice;
  int64_t NextVisitTime = 0;
  bool EffectShown = false;
  bool VisitorReady = false;
  bool MarkerShown = false;
  bool VisitorsHidden = false;
  bool RespawnVisitor = false;
  std::optional<RewardSet> LastRewardSet;
  std::optional<RewardSet> CurrentRewardSet;
  engine::Ref<VisitorCraft> Visitor;
  std::map<int32_t, engine::Ref<VisitorCraft>> RetiredVisitors;
  int32_t FreeRefreshesLeft = 0;
  // The day's free calls, as the status reply last gave them.
  int32_t FreeRefreshAllowance = 0;
  int32_t DrawNumber = 0;

  // The visitor's prefab and a new visitor parented under the object root.
  static std::string_view GetVisitorPrefabName();
  static VisitorCraft* SpawnVisitor();

  // ---- a pending reward presentation (a claimed reward-track tier) ----
  void SetPendingRewards(RewardBatch batch) { pendingRewards = std::move(batch); }
  // With fromVisitor and nothing pending, nothing; otherwise the pending
  // rewards become the current set and go to the reward presentation with
  // the code.
  void ShowRewardSummary(bool fromVisitor, int32_t code);
  std::optional<RewardBatch> pendingRewards;
  int32_t pendingRewardTag = 0;

 private:
  friend class ModelBase;
  StateFlowMachine();

  void EnterAsking();
  void UpdateAsking();
  void UpdateWaiting();
  void UpdateAwaitingReward();
  void EnterVisitorPresent();
  void UpdateVisitorPresent();
  void EnterDismissed();
  void UpdateDismissed();
  void ReleaseVisitor();
};

}  // namespace game
