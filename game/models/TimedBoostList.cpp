#include "game/models/TimedBoostList.h"

#include <algorithm>
#include <memory>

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

namespace {
void OnList(ServerRequest&) { TimedBoostList::Instance().ClearWaiting(); }
}  // namespace

void TimedBoostList::RequestList() {
  ServerCall<"TimedBoostList.RequestList", TimedBoostListRequest, CallTraits{.urgent = true},
             call::Reply<call::Apply<&OnList>>>::Send();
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
