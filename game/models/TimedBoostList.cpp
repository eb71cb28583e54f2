#include "game/models/TimedBoostList.h"

#include <algorithm>
#include <memory>

#include "game/api/ServerApi.h"
#include "game/api/ServerCall.h"
#include "game/core/GameClock.h"
#include "game/net/messages/TimedBoostListRequest.h"

namespace game {
namespace {

std::unique_ptr<TimedBoostList>& live() {
  static std::unique_ptr<TimedBoostList> list;
  return list;
}

}  // namespace

TimedBoostList& TimedBoostList::Instance() {
  if (!live()) live().reset(new TimedBoostList());
  return *live();
}

void TimedBoostList::ResetForTesting() { live().reset(); }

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
}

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

}  // namespace game
