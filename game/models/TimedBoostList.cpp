#include "game/models/TimedBoostList.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "engine/text/NumberText.h"
#include "game/core/ClientSession.h"
#include "game/core/ListenerList.h"
#include "game/api/ServerApi.h"
#include "game/api/ServerCall.h"
#include "game/base/BaseView.h"
#include "game/base/Building.h"
#include "game/core/DebugLog.h"
#include "game/core/GameClock.h"
#include "game/data/MapObjectData.h"
#include "game/net/messages/buffs/TimedBoostBuyRequest.h"
#include "game/net/messages/buffs/TimedBoostListRequest.h"
#include "game/models/PlayerWallet.h"

namespace game {

namespace {
ListenerList<TimedBoostList::Change>& TimedBoostListListeners() {
  static ListenerList<TimedBoostList::Change> listeners;
  return listeners;
}
}  // namespace

namespace {

std::unique_ptr<TimedBoostList>& live() { return ClientSession::Held<TimedBoostList>(); }

}  // namespace

TimedBoostList& TimedBoostList::Instance() {
  if (!live()) live().reset(new TimedBoostList());
  return *live();
}

void TimedBoostList::ResetToStart() {
  live().reset();
  PurchasePending = RequestPending = false;
}

void TimedBoostList::ClearWaiting() {
  if (!waiting) return;
  waiting = false;
  PurchasePending = RequestPending = false;
}

void TimedBoostList::ApplyList(const TimedBoostListRequest& reply) {
  if (!reply.count) return;
  value = *reply.count;
  Reset();
  for (const TimedBoostEntry& entry : reply.boosts) Add(entry);
}

namespace {
void TakeList(TimedBoostListRequest& reply) { TimedBoostList::Instance().ApplyList(reply); }
void OnList(TimedBoostListRequest& reply) {
  TakeList(reply);
  TimedBoostList::Instance().ClearWaiting();
}
}  // namespace

void TimedBoostList::RequestList() {
  auto message = ServerCall<"TimedBoostList.RequestList", TimedBoostListRequest, CallTraits{.urgent = true},
                            call::Reply<call::Apply<&OnList>>>::Send();
  ServerApi::ApplyWhenRefused(*message, &TakeList);
  // A reload that is never answered must not leave the screens waiting.
  ServerApi::AddFailureStep(*message, [](ServerRequest&) { TimedBoostList::Instance().ClearWaiting(); });
}

namespace {
void ClearScreenFlags(ServerRequest&) { TimedBoostList::PurchasePending = TimedBoostList::RequestPending = false; }
}  // namespace

bool TimedBoostList::SendUse(int32_t first, int32_t second, const std::string& third) {
  int32_t price = 0;
  if (!engine::TryParseInt32(third, price)) {
    DebugLog::Error("TimedBoostList.SendUse: the price is no whole number");
    return false;
  }
  PurchasePending = RequestPending = true;
  auto message = ServerCall<"TimedBoostList.SendUse", TimedBoostBuyRequest, CallTraits{.urgent = true},
                            call::Reply<call::Apply<&TimedBoostList::OnUseReply>>>::Send([&](TimedBoostBuyRequest& m) {
    m.boostValue = first;
    m.boostId = second;
    m.boostPremium = price;
  });
  // A use the transport drops, or whose reply does not read, is never
  // answered: the screens must not wait for it for ever.
  ServerApi::AddFailureStep(*message, &ClearScreenFlags);
  return true;
}

void TimedBoostList::OnUseReply(TimedBoostBuyRequest& reply) {
  PlayerWallet::SetPremiumResource(reply.replyPremium);
  if (reply.boostValue == kAllKind11Target) {
    for (Building* building : BaseView::Instance().GetBuildingsOfKind(BuildingKind::PaidLine)) {
      if (building->GetState() == Building::kStateWorking) continue;
      // Through state 0, so that going idle again replays the idle entry
      // (SetState ignores the state it is in) without the mark.
      building->SetState(Building::kStateNew);
      if (const auto& record = building->record()) record->pending = false;
      building->SetState(Building::kStateIdle);
    }
  }
  Instance().waiting = true;
  RequestList();
}

void TimedBoostList::RefreshWindows() { TimedBoostListListeners().Notify(Change::Refreshed); }

std::vector<TimedBoostEntry> TimedBoostList::GetByType(int32_t type) const {
  std::vector<TimedBoostEntry> out;
  for (const TimedBoostEntry& e : boosts) {
    if (e.type == type) out.push_back(e);
  }
  return out;
}

int64_t TimedBoostList::GetRemainingSeconds(int32_t type) const {
  const int64_t now = GameClock::NowSeconds();
  int64_t best = 0;
  for (const TimedBoostEntry& e : boosts) {
    if (e.type == type) best = std::max(best, e.endTime - now);
  }
  return best;
}

int64_t TimedBoostList::AddListener(std::function<void(Change)> listener) {
  return TimedBoostListListeners().Add(std::move(listener));
}

void TimedBoostList::RemoveListener(int64_t handle) { TimedBoostListListeners().Remove(handle); }

// Enters the client session.
namespace {
const ClientSession::Part kSessionPart(SessionPart::TimedBoostList, &TimedBoostList::ResetToStart);
}  // namespace

}  // namespace game
