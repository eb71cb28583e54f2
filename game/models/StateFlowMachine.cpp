/*
 * Runs the cycle of a visiting craft at the hangar: ask for status and reward, wait for the visit
 * time, show the craft, and once it is collected or dismissed wait for the next visit. Requests
 * raise one shared counter, PendingReplies; the reply handlers store their data and lower it, and
 * the states poll it in their update steps. CurrentRewardSet feeds the reward presentations, while
 * LastRewardSet keeps the set of the latest reward reply. Player actions such as a refresh or a
 * dismissal change the state directly, outside the update steps.
 */
#include "game/models/SceneLink.h"
#include "game/models/StateFlowMachine.h"

#include <charconv>

#include "engine/io/PlayerPrefs.h"
#include "engine/math/Mathf.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/models/ModelRequests.h"
#include "game/base/Building.h"
#include "game/base/HangarBuilding.h"
#include "game/battle/units/BattleUnit.h"
#include "game/core/AnalyticsBridge.h"
#include "game/models/ServiceLink.h"
#include "game/models/DailyUsageModel.h"
#include "game/models/DataItem.h"
#include "game/models/GameItem.h"
#include "game/data/rows/ItemType.h"
#include "game/core/GameClock.h"
#include "game/data/ResourceBundle.h"
#include "game/models/VisitorCraft.h"
#include "game/models/SceneObjects.h"
#include "game/models/SceneStateController.h"
#include "game/models/PlayerData.h"
#include "game/core/BuildConfig.h"
#include "game/core/LocalizedStringTable.h"
#include "game/core/SafeFormat.h"
#include "game/models/HudLink.h"
#include "game/models/PlayerWallet.h"

namespace game {
namespace {

// Device memory (megabytes) above which the building's effect may show.
constexpr int32_t kEffectMemory = 512;

// Items the presentation lists at most (as the collection does).
constexpr size_t kMaxListedItems = 15;

// The entry's key as the numbered reward's number; 0 when it is not one.
int32_t NumberOfKey(const std::string& key) {
  int32_t number = 0;
  const auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), number);
  // The whole key has to be consumed: "12" gives 12, while "12a", an empty key and a number too
  // large for int32_t give 0.
  return ec == std::errc() && end == key.data() + key.size() ? number : 0;
}

int32_t HangarLevel() {
  const HangarBuilding* hangar = HangarBuilding::Find();
  return hangar != nullptr ? hangar->GetLevel() : 1;
}

}  // namespace

StateFlowMachine::StateFlowMachine() {
  // Created in the order 0, 1, 5, 2, 3, 4; each has one enter and one update
  // callback, none of them an exit callback.
  const struct {
    int32_t key;
    void (StateFlowMachine::*enter)();
    void (StateFlowMachine::*update)();
  } states[] = {
      {kStateStart, nullptr, nullptr},
      {kStateAsking, &StateFlowMachine::EnterAsking, &StateFlowMachine::UpdateAsking},
      {kStateWaiting, nullptr, &StateFlowMachine::UpdateWaiting},
      {kStateAwaitingReward, nullptr, &StateFlowMachine::UpdateAwaitingReward},
      {kStateVisitorPresent, &StateFlowMachine::EnterVisitorPresent, &StateFlowMachine::UpdateVisitorPresent},
      {kStateDismissed, &StateFlowMachine::EnterDismissed, &StateFlowMachine::UpdateDismissed},
  };
  for (const auto& s : states) {
    Machine.CreateState(s.key);
    GenericState<int32_t>* state = Machine.GetState(s.key);
    // Copied out of the row because the callbacks outlive the local table; capturing s by
    // reference would dangle once the constructor returns.
    const auto enter = s.enter;
    const auto update = s.update;
    state->AddEnterCallback(StateEnterCallback([this, enter] {
      if (enter != nullptr) (this->*enter)();
    }));
    // The start state only moves on to asking, so constructing the machine sends no request; the
    // first ones go out from a later update step.
    if (s.key == kStateStart) {
      state->AddUpdateCallback(StateUpdateCallback([this] { Machine.ChangeState(kStateAsking); }));
    } else {
      // Called without a null test, unlike the enter callback, so a new row other than kStateStart
      // must name an update method.
      state->AddUpdateCallback(StateUpdateCallback([this, update] { (this->*update)(); }));
    }
  }
  Machine.ChangeState(kStateStart);
}

void StateFlowMachine::Reset() {
  pendingRewards.reset();
  pendingRewardTag = 0;
  ContentCooldown = false;
  PendingReplies = 0;
  NextVisitTime = 0;
  EffectShown = false;
  VisitorReady = false;
  MarkerShown = false;
  VisitorsHidden = false;
  // Has to be tested before the reference is dropped below. The machine's state is not changed
  // here, so a machine still in kStateVisitorPresent gets a new craft from UpdateVisitorPresent
  // through this flag.
  if (Visitor) RespawnVisitor = true;
  Visitor.Reset();
  RetiredVisitors.clear();
}

// ---- queries ----

int32_t StateFlowMachine::GetCurrentState() const {
  const auto* state = Machine.CurrentState();
  return state != nullptr ? state->Key : kStateStart;
}

// Negative once the visit time has passed: a visit time of 1000 read at 1030 gives -30.
// UpdateAsking relies on that sign.
int32_t StateFlowMachine::GetSecondsUntilNextVisit() const {
  return static_cast<int32_t>(NextVisitTime - GameClock::NowSeconds());
}

int32_t StateFlowMachine::GetNextVisitTime() const { return static_cast<int32_t>(NextVisitTime); }

int32_t StateFlowMachine::GetRefreshPrice() const {
  const float percent = static_cast<float>(ServiceLink::Get().GetSecondCostPercent()) / 100.0f;
  // Rounds up, so a fraction is charged as a whole unit: a base price of 25 at 50 percent is 12.5
  // and costs 13.
  return engine::Mathf::CeilToInt(static_cast<float>(RefreshBasePrice) * percent);
}

// False without a reward set. Entries that do not make a GameItem, or whose type lies outside the
// range below, never block the answer. The range test depends on the order of the ItemType
// enumerators, so inserting or moving one there changes what is checked.
bool StateFlowMachine::CanStoreRewards() const {
  if (!CurrentRewardSet) return false;
  for (const RewardEntry& entry : CurrentRewardSet->Entries) {
    const std::unique_ptr<DataItem> made = DataItem::Create(entry.Key);
    const auto* item = dynamic_cast<const GameItem*>(made.get());
    if (item == nullptr) continue;
    const ItemType type = item->GetItemType();
    if (type < ItemType::RewardPremium || type > ItemType::RewardCounterPoints) continue;
    if (!DataItem::CanStore(type, entry.Count)) return false;
  }
  return true;
}

// ---- replies ----

void StateFlowMachine::OnStatusReply(int64_t nextVisitTime, int32_t paidRefreshesLeft) {
  NextVisitTime = nextVisitTime;
  PaidRefreshesLeft = paidRefreshesLeft;
  // Reset zeroes the counter even while replies are outstanding. Without the guard a late reply
  // would take it to -1, the next request would only raise it to 0, and the machine would not wait
  // for that answer.
  if (PendingReplies > 0) --PendingReplies;
}

void StateFlowMachine::OnRewardReply(RewardSet set) {
  if (PendingReplies > 0) --PendingReplies;
  // The copy comes before the move, which leaves set without its contents. This second copy lets
  // TryOpenVisitorReward bring the visitor's rewards back after ShowRewardSummary has replaced
  // CurrentRewardSet.
  LastRewardSet = set;
  CurrentRewardSet = std::move(set);
}

void StateFlowMachine::OnDismissReply(int64_t nextVisitTime) {
  NextVisitTime = nextVisitTime;
  if (PendingReplies > 0) --PendingReplies;
}

void StateFlowMachine::OnReplyRefused() {
  // A refusal counts as an answer, otherwise the states that wait for the counter to reach 0 would
  // stay where they are.
  if (PendingReplies > 0) --PendingReplies;
}

// ---- the visitor ----

void StateFlowMachine::ForgetVisitor(const engine::GameObject* visitorObject) {
  if (visitorObject != nullptr) RetiredVisitors.erase(visitorObject->GetInstanceID());
}

void StateFlowMachine::SetMarkerHeight(float y) {
  if (HangarBuilding* hangar = HangarBuilding::Find()) hangar->SetLandingMarkerHeight(y);
}

void StateFlowMachine::SetMarkerVisible(bool visible) {
  HangarBuilding* hangar = HangarBuilding::Find();
  // With no hangar the flag keeps its old value too, so MarkerShown reflects the last call that
  // reached a hangar.
  if (hangar == nullptr) return;
  MarkerShown = visible;
  hangar->SetLandingMarker(visible);
}

void StateFlowMachine::SetEffectVisible(bool visible) {
  HangarBuilding* hangar = HangarBuilding::Find();
  if (hangar == nullptr) return;
  // Records what was asked for, not what is seen: the pad marker also needs graphics level 0 and
  // more than 512 megabytes, so a device with exactly 512 never shows it. ShowVisitors repeats the
  // request from this flag.
  EffectShown = visible;
  const ServiceLink& settings = ServiceLink::Get();
  hangar->SetPadMarker(visible && settings.GetDeviceMemory() > kEffectMemory && settings.GetGraphicsLevel() == 0);
}

std::string_view StateFlowMachine::GetVisitorPrefabName() {
  // (A visitor building's own level row may name a prefab of its own; the
  // building rows do not carry that column yet.)
  return BuildConfig::AlternativeVisitorSwitch ? kAlternativeVisitorPrefab : kVisitorPrefab;
}

VisitorCraft* StateFlowMachine::SpawnVisitor() {
  engine::GameObject* spawned = BattleUnit::SpawnEffectWithValue(GetVisitorPrefabName());
  if (spawned == nullptr) return nullptr;
  VisitorCraft* visitor = spawned->GetComponent<VisitorCraft>();
  // The component may sit on the spawned object or on one of its children; when neither has it the
  // result is nullptr, which callers must expect.
  if (visitor == nullptr) visitor = spawned->GetComponentInChildren<VisitorCraft>();
  if (visitor == nullptr) return nullptr;
  if (SceneObjects::objectRoot) visitor->transform()->SetParent(SceneObjects::objectRoot->transform(), false);
  return visitor;
}

// Hands the craft over from Visitor to RetiredVisitors, so a departing craft can still be found by
// HideVisitors while Visitor is free for the next one. The instance id is read from Visitor, so
// the reset has to come last.
void StateFlowMachine::ReleaseVisitor() {
  if (!Visitor) return;
  Visitor->Depart();
  VisitorReady = false;
  RetiredVisitors.insert_or_assign(Visitor->gameObject()->GetInstanceID(), Visitor);
  Visitor.Reset();
}

// ---- states ----

void StateFlowMachine::EnterAsking() {
  ModelRequests::Get().RequestStateFlowStatus();
  ModelRequests::Get().SendStateFlowClaim(0);
  // Adds instead of assigning, because ResetCycle can lead back here while earlier replies are
  // still outstanding. Both the status and the reward claim must be answered before UpdateAsking
  // decides.
  PendingReplies += 2;
}

void StateFlowMachine::UpdateAsking() {
  if (PendingReplies > 0) return;
  if (!CurrentRewardSet) {
    Machine.ChangeState(kStateWaiting);
  } else if (CurrentRewardSet->AlreadyWaiting) {
    Machine.ChangeState(kStateVisitorPresent);
    // Acts on the craft that EnterVisitorPresent stores, so it must follow the state change. A
    // visitor that was already waiting is put on the pad at once.
    if (Visitor) Visitor->PlaceOnPad();
  } else {
    // With a visit time of 1000, a clock at 1001 gives -1 and shows the visitor; at exactly 1000
    // the result is 0 and the machine waits.
    Machine.ChangeState(GetSecondsUntilNextVisit() < 0 ? kStateVisitorPresent : kStateWaiting);
  }
}

void StateFlowMachine::UpdateWaiting() {
  // The visit time itself still counts as waiting, in line with UpdateAsking. Leaving the state
  // below keeps the claim from being sent again on the next step.
  if (GameClock::NowSeconds() <= NextVisitTime) return;
  ModelRequests::Get().SendStateFlowClaim(0);
  ++PendingReplies;
  Machine.ChangeState(kStateAwaitingReward);
}

void StateFlowMachine::UpdateAwaitingReward() {
  if (PendingReplies == 0) Machine.ChangeState(kStateVisitorPresent);
}

void StateFlowMachine::EnterVisitorPresent() { Visitor = SpawnVisitor(); }

void StateFlowMachine::UpdateVisitorPresent() {
  // Set by Reset when it dropped a live craft. The replacement goes straight onto the pad, whereas
  // EnterVisitorPresent spawns without placing it.
  if (!RespawnVisitor) return;
  Visitor = SpawnVisitor();
  if (!Visitor) return;  // the flag stays: the next step tries again
  Visitor->PlaceOnPad();
  RespawnVisitor = false;
}

void StateFlowMachine::EnterDismissed() {
  // The poll is counted so that UpdateDismissed holds until it is answered. Going to kStateWaiting
  // with the old, already passed visit time would make UpdateWaiting claim again at once.
  ++PendingReplies;
  ModelRequests::Get().PollStateFlow();
}

void StateFlowMachine::UpdateDismissed() {
  if (PendingReplies > 0) return;
  Machine.ChangeState(kStateWaiting);
}

// ---- player actions ----

void StateFlowMachine::TryOpenVisitorReward() {
  if (GetCurrentState() != kStateVisitorPresent || !Visitor || Visitor->GetPhase() != VisitorCraft::kPhaseOnPad) {
    return;
  }
  DrawNumber = 0;
  // ShowRewardSummary may have put another set in CurrentRewardSet, so the visitor's own set is
  // restored before it is presented.
  CurrentRewardSet = LastRewardSet;
  OpenRewardCollection(true, -1);
}

void StateFlowMachine::ShowRewardSummary(bool fromVisitor, int32_t code) {
  if (fromVisitor && !pendingRewards) return;
  RewardSet set;
  // With nothing pending and fromVisitor false, the set stays empty and the summary still opens
  // with no gains. LastRewardSet is not touched.
  if (pendingRewards) set.Entries = pendingRewards->rewards;
  CurrentRewardSet = std::move(set);
  OpenRewardCollection(false, code);
}

// Sorts the entries into summed gains, one numbered reward, kind 2 entries and listed items, then
// hands them to the scene controller. Without a set it returns for a visitor, but otherwise shows
// zero gains at grade 1.
void StateFlowMachine::OpenRewardCollection(bool fromVisitor, int32_t choice) {
  if (fromVisitor && !CurrentRewardSet) return;
  constexpr size_t kMaxItems = 15;
  std::vector<std::shared_ptr<GameItem>> items;
  std::vector<RewardEntry> kind2;
  int32_t r1 = 0, r2 = 0, r3 = 0, premium = 0, capped = 0, counter = 0, kind22 = 0;
  int32_t number = 0, numberCount = 0;
  if (CurrentRewardSet) {
    for (const RewardEntry& entry : CurrentRewardSet->Entries) {
      // Kind 2 entries are passed on as they are, before an item is made from their key.
      if (entry.Kind == 2) {
        kind2.push_back(entry);
        continue;
      }
      std::unique_ptr<DataItem> made = DataItem::Create(entry.Key);
      auto* item = dynamic_cast<GameItem*>(made.get());
      if (item == nullptr) continue;
      switch (item->GetItemType()) {
        case ItemType::RewardPremium: premium += entry.Count; break;
        case ItemType::RewardResource1: r1 += entry.Count; break;
        case ItemType::RewardResource2: r2 += entry.Count; break;
        case ItemType::RewardResource3: r3 += entry.Count; break;
        case ItemType::RewardCappedPoints: capped += entry.Count; break;
        case ItemType::RewardCounterPoints: counter += entry.Count; break;
        case ItemType::Reward22: kind22 += entry.Count; break;
        case ItemType::NumberedReward: {
          int32_t key = 0;
          const auto [end, ec] = std::from_chars(entry.Key.data(), entry.Key.data() + entry.Key.size(), key);
          // The number is overwritten while the counts add up: keys "3" with count 2 and then "5"
          // with count 1 give number 5 and count 3.
          number = (ec == std::errc() && end == entry.Key.data() + entry.Key.size()) ? key : 0;
          numberCount += entry.Count;
          break;
        }
        default: {
          // Ownership passes from made to the shared pointer; without the release both would
          // delete the item. In the other cases made still owns it and frees it at the end of the
          // pass.
          made.release();
          std::shared_ptr<GameItem> shared(item);
          // The copies share one object. The cap covers the whole list: with 13 items in it, an
          // entry of count 5 adds only 2.
          for (int32_t i = 0; i < entry.Count && items.size() < kMaxItems; ++i) items.push_back(shared);
          break;
        }
      }
    }
  }
  const ResourceBundle& wallet = PlayerWallet::GetWallet();
  SceneStateController::Gains gains;
  // Each pair is the gain and the total after it: 100 in the wallet and a gain of 20 give 20 and
  // 120. This assumes the wallet does not yet contain the gain; nothing is credited here.
  gains.resource1 = {r1, wallet.GetResource1() + r1};
  gains.resource2 = {r2, wallet.GetResource2() + r2};
  gains.resource3 = {r3, wallet.GetResource3() + r3};
  gains.premium = {premium, wallet.GetPremium() + premium};
  gains.cappedPoints = {capped, PlayerData::GetCappedPoints() + capped};
  gains.counterPoints = {counter, PlayerData::GetCounterPoints() + counter};
  gains.seventh = {0, PlayerData::GetKind23Amount()};
  gains.eighth = {kind22, PlayerData::GetKind22Amount()};
  const int32_t grade = CurrentRewardSet ? CurrentRewardSet->Grade : 1;
  SceneStateController::Instance().SetAndShow(std::move(items), gains, number, numberCount, std::move(kind2),
                                              fromVisitor, grade, choice);
}

void StateFlowMachine::CollectAndDismiss() {
  // Comes first so the rewards are presented before the craft leaves. If there is no reward set
  // nothing opens, but the dismissal still goes ahead.
  OpenRewardCollection(true, -1);
  Machine.ChangeState(kStateDismissed);
  ReleaseVisitor();
}

// The action handed to offerPopupStep for the free offer. It does not start the refresh itself;
// that is reached through DailyUsageModel::startRewardedRefresh, set at the end of the file.
void StateFlowMachine::StartRewardedContent() {
  // The HUD holds the free call for its cooldown.
  if (HudLink* hud = HudLink::Open()) hud->HoldFlowBriefly();
  AnalyticsBridge::PendingOfferId = -1;
  ServiceLink::Get().MuteAll(false);
  ServiceLink::Get().RecordMilestone(AnalyticsBridge::kMarketingScopes[1]);
}

void StateFlowMachine::ShowRefreshOffer(bool free) {
  const LocalizedStringTable& strings = LocalizedStringTable::Instance();
  if (free) {
    if (FreeRefreshesLeft == 0) return;
    const std::string text = SafeFormat::Format(strings.GetText(kFreeOfferText), FreeRefreshesLeft);
    if (offerPopupStep != nullptr) {
      offerPopupStep([] { Instance().StartRewardedContent(); }, HangarLevel(), kRewardedPrice, text);
    }
    return;
  }
  if (PaidRefreshesLeft < 1) return;
  // At the full percentage the base price is used as it stands, without the float calculation and
  // its rounding up.
  const int32_t price = ServiceLink::Get().GetSecondCostPercent() == kFullPricePercent ? RefreshBasePrice
                                                                                               : GetRefreshPrice();
  const std::string text = SafeFormat::Format(strings.GetText(kPaidOfferPriceText), price) +
                           std::string(kPaidOfferSeparator) +
                           SafeFormat::Format(strings.GetText(kPaidOfferCountText), PaidRefreshesLeft);
  // The action captures nothing, so the price shown is not carried along: PayForRefresh works it
  // out again when the player accepts.
  if (offerPopupStep != nullptr) offerPopupStep([] { Instance().PayForRefresh(); }, HangarLevel(), price, text);
}

// Presents the current set without changing the machine's state. Entry kinds are not looked at, so
// kind 2 entries also go through DataItem::Create here.
void StateFlowMachine::ShowRewardSet() {
  if (!CurrentRewardSet) return;
  std::vector<std::shared_ptr<GameItem>> items;
  SceneStateController::Gains gains;
  int32_t number = 0, numberCount = 0;
  for (const RewardEntry& entry : CurrentRewardSet->Entries) {
    std::unique_ptr<DataItem> made = DataItem::Create(entry.Key);
    auto* item = dynamic_cast<GameItem*>(made.get());
    if (item == nullptr) continue;
    switch (item->GetItemType()) {
      case ItemType::RewardPremium: gains.premium.gain += entry.Count; break;
      case ItemType::RewardResource1: gains.resource1.gain += entry.Count; break;
      case ItemType::RewardResource2: gains.resource2.gain += entry.Count; break;
      case ItemType::RewardResource3: gains.resource3.gain += entry.Count; break;
      case ItemType::RewardCappedPoints: gains.cappedPoints.gain += entry.Count; break;
      case ItemType::RewardCounterPoints: gains.counterPoints.gain += entry.Count; break;
      case ItemType::NumberedReward:
        number = NumberOfKey(entry.Key);
        numberCount += entry.Count;
        break;
      default: {
        made.release();
        std::shared_ptr<GameItem> shared(item);
        for (int32_t i = 0; i < entry.Count && items.size() < kMaxListedItems; ++i) items.push_back(shared);
        break;
      }
    }
  }
  const ResourceBundle& wallet = PlayerWallet::GetWallet();
  // The totals wait until the loop is done because several entries may add to the same gain.
  gains.resource1.total = wallet.GetResource1() + gains.resource1.gain;
  gains.resource2.total = wallet.GetResource2() + gains.resource2.gain;
  gains.resource3.total = wallet.GetResource3() + gains.resource3.gain;
  gains.premium.total = wallet.GetPremium() + gains.premium.gain;
  gains.cappedPoints.total = PlayerData::GetCappedPoints() + gains.cappedPoints.gain;
  gains.counterPoints.total = PlayerData::GetCounterPoints() + gains.counterPoints.gain;
  SceneStateController::Instance().ShowRewardSet(std::move(items), gains, number, numberCount,
                                                 CurrentRewardSet->Grade);
}

void StateFlowMachine::OpenRewardWindow() {
  if (openRewardWindowStep != nullptr) openRewardWindowStep();
}

void StateFlowMachine::PayForRefresh() {
  const int32_t price = GetRefreshPrice();
  // The scene offers what is missing; with no scene loaded the wallet alone decides.
  if (!SceneLink::Get().CheckPremiumAmount(price)) return;
  StartRefresh(price);
  // Lowered locally so the next offer shows the new count before a reply arrives; OnStatusReply
  // later overwrites it. A failed premium check returns earlier and uses up nothing.
  --PaidRefreshesLeft;
}

void StateFlowMachine::StartRefresh(int32_t price) {
  // kRewardedPrice is a marker, not an amount: it selects the claim that takes no premium. Any
  // other price is deducted from the wallet here without a balance check, so the caller must check
  // first, as PayForRefresh does.
  if (price == kRewardedPrice) {
    ServiceLink::Get().MuteAll(true);
    ModelRequests::Get().SendStateFlowDefaultClaim();
  } else {
    PlayerWallet::SetPremiumResource(PlayerWallet::GetWallet().GetPremium() - price);
    ModelRequests::Get().SendStateFlowClaim(price);
  }
  Machine.ChangeState(kStateAwaitingReward);
  // May follow the state change because kStateAwaitingReward has no enter callback, but it must
  // happen before the next update step, which would see 0 and show the visitor without waiting.
  ++PendingReplies;
}

void StateFlowMachine::DismissVisitor() {
  Machine.ChangeState(kStateDismissed);
  engine::PlayerPrefs::SetInt(kDismissPrefsKey, 0);
  ReleaseVisitor();
}

// ---- scene control ----

void StateFlowMachine::ResetCycle() {
  Machine.ChangeState(kStateStart);
  // The visitor forgotten is no longer the one that landed.
  Visitor.Reset();
  VisitorReady = false;
}

void StateFlowMachine::HideVisitors() {
  VisitorsHidden = true;
  if (Visitor) Visitor->gameObject()->SetActive(false);
  if (HangarBuilding* hangar = HangarBuilding::Find()) {
    // Goes to the hangar directly instead of through SetEffectVisible and SetMarkerVisible, which
    // would clear the flags that ShowVisitors needs to restore both.
    if (EffectShown) hangar->SetPadMarker(false);
    if (MarkerShown) hangar->SetLandingMarker(false);
  }
  for (auto& [id, retired] : RetiredVisitors) {
    // Departing craft are destroyed, not hidden, since ShowVisitors brings back only the current
    // one.
    if (retired) engine::Object::Destroy(retired->gameObject());
  }
  RetiredVisitors.clear();
}

void StateFlowMachine::ShowVisitors() {
  VisitorsHidden = false;
  if (Visitor) Visitor->gameObject()->SetActive(true);
  if (EffectShown) SetEffectVisible(true);
  if (MarkerShown) SetMarkerVisible(true);
}

void StateFlowMachine::Update() {
  const HangarBuilding* hangar = HangarBuilding::Find();
  // The cycle stands still while the hangar is absent or not idle. Replies still arrive and lower
  // the counter in that time, so the waiting state moves on once the hangar is idle again.
  if (hangar == nullptr || hangar->GetState() != Building::kStateIdle) return;
  Machine.Update();
}

namespace {
void StartRewardedRefresh() { StateFlowMachine::Instance().StartRefresh(StateFlowMachine::kRewardedPrice); }
// The initializer does the work: it stores the function pointer during static initialization, and
// the comma expression's true only gives the constant a value.
[[maybe_unused]] const bool kRewardedRefreshGiven =
    (DailyUsageModel::startRewardedRefresh = &StartRewardedRefresh, true);
}  // namespace

}  // namespace game
