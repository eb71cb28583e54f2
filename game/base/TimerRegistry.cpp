/*
 * Keeps the base's timers in one list and answers how long a building still waits and which
 * buildings of a type have output ready. The instance is made on first use in a slot held by the
 * client session, and ResetToStart empties that slot, so a reference must not be kept across it.
 * Time left is worked out against the clock at each call, so an expired entry needs no removal.
 */
#include "game/base/TimerRegistry.h"

#include <algorithm>
#include <climits>
#include <memory>

#include "game/base/BaseView.h"
#include "game/base/Building.h"
#include "game/core/ClientSession.h"
#include "game/core/DebugLog.h"
#include "game/core/GameClock.h"

namespace game {
namespace {

std::unique_ptr<TimerRegistry>& Slot() { return ClientSession::Held<TimerRegistry>(); }

}  // namespace

TimerRegistry& TimerRegistry::Instance() {
  if (!Slot()) Slot().reset(new TimerRegistry());
  return *Slot();
}

void TimerRegistry::ResetToStart() { Slot().reset(); }

void TimerRegistry::Add(const BuildingTimer& entry) {
  DebugLog::Log(entry.ToText());
  timers.push_back(entry);
}

std::vector<BuildingTimer> TimerRegistry::GetTimersOfBuilding(int32_t buildingId) const {
  std::vector<BuildingTimer> found;
  for (const BuildingTimer& timer : timers) {
    if (timer.GetBuildingId() == buildingId) found.push_back(timer);
  }
  return found;
}

int32_t TimerRegistry::GetRemainingSeconds(int32_t buildingId) const {
  const int64_t now = GameClock::NowSeconds();
  // Starting at 0 sets the floor: ends of 1600 and 1300 read at 1700 give -100 and -400, and the
  // result stays 0.
  int64_t remaining = 0;
  for (const BuildingTimer& timer : timers) {
    if (timer.GetBuildingId() == buildingId) remaining = std::max(remaining, timer.GetEnd() - now);
  }
  return static_cast<int32_t>(std::min<int64_t>(remaining, INT32_MAX));
}

std::vector<Building*> TimerRegistry::GetReadyBuildings(int32_t typeId) {
  std::vector<Building*> ready;
  for (Building* building : BaseView::Instance().GetBuildingsOfType(typeId)) {
    if (building->HasOutputReady() && !building->HasRunningTimer()) ready.push_back(building);
  }
  return ready;
}

int32_t TimerRegistry::CountReadyBuildings(int32_t typeId) {
  return static_cast<int32_t>(GetReadyBuildings(typeId).size());
}

int32_t TimerRegistry::SumReadyAmount(int32_t typeId) {
  // Added up in 64 bits and clamped once at the end, so a large total cannot wrap on the way.
  int64_t sum = 0;
  for (Building* building : GetReadyBuildings(typeId)) sum += building->GetProducerOutput();
  return static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
}

// Enters the client session.
namespace {
const ClientSession::Part kSessionPart(SessionPart::TimerRegistry, &TimerRegistry::ResetToStart);
}  // namespace

}  // namespace game
