/*
 * Holds the running boosts and follows a boost use from request to reloaded list. SendUse raises
 * both pending flags and sends; OnUseReply stores the premium balance, idles the buildings
 * concerned, sets waiting and asks for the list, which ApplyList rebuilds. ClearWaiting lowers the
 * flags, but only once waiting is set.
 */
#include "game/models/TimedBoostList.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "engine/text/NumberText.h"
#include "game/core/ClientSession.h"
#include "game/core/ListenerList.h"
#include "game/models/BaseLink.h"
#include "game/models/PlacedBuilding.h"
#include "game/core/DebugLog.h"
#include "game/core/GameClock.h"
#include "game/data/MapObjectData.h"
#include "game/models/ModelRequests.h"
#include "game/net/messages/buffs/TimedBoostBuyRequest.h"
#include "game/net/messages/buffs/TimedBoostListRequest.h"
#include "game/models/PlayerWallet.h"

namespace game {

namespace {
// Kept apart from the list object, so listeners stay registered when ResetToStart drops the list.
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
  // References taken from Instance() earlier dangle after this; the next call makes an empty list.
  // The two flags are static and need clearing separately.
  live().reset();
  PurchasePending = RequestPending = false;
}

void TimedBoostList::ClearWaiting() {
  if (!waiting) return;
  waiting = false;
  PurchasePending = RequestPending = false;
}

void TimedBoostList::ApplyList(const TimedBoostListRequest& reply) {
  // A reply without a count leaves the old list standing, while a count of 0 still replaces it.
  if (!reply.count) return;
  value = *reply.count;
  Reset();
  for (const TimedBoostEntry& entry : reply.boosts) Add(entry);
}

// The api's calls apply their replies here and clear the waiting flags
// when the transport drops a request.
void TimedBoostList::RequestList() { ModelRequests::Get().RequestTimedBoostList(); }

bool TimedBoostList::SendUse(int32_t first, int32_t second, const std::string& third) {
  int32_t price = 0;
  // Parsed before the flags are raised, so a bad price leaves no screen waiting for a reply.
  if (!engine::TryParseInt32(third, price)) {
    DebugLog::Error("TimedBoostList.SendUse: the price is no whole number");
    return false;
  }
  PurchasePending = RequestPending = true;
  ModelRequests::Get().SendTimedBoostUse(first, second, price);
  return true;
}

void TimedBoostList::OnUseReply(TimedBoostBuyRequest& reply) {
  PlayerWallet::SetPremiumResource(reply.replyPremium);
  if (reply.boostValue == kAllKind11Target) {
    for (PlacedBuilding* building : BaseLink::Get().GetBuildingsOfKind(BuildingKind::PaidLine)) {
      if (building->GetState() == PlacedBuilding::kStateWorking) continue;
      // Through state 0, so that going idle again replays the idle entry
      // (SetState ignores the state it is in) without the mark.
      building->SetState(PlacedBuilding::kStateNew);
      if (MapObjectData* record = building->GetRecord()) record->pending = false;
      building->SetState(PlacedBuilding::kStateIdle);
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
  // Starting from 0 keeps expired entries from giving a negative result: at time 1000, ends of 900
  // and 1300 give 300, and 900 alone gives 0.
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
