#pragma once
// The ServerApi calls on a placed building or object of the base, and the
// base's garrison presets: the building id is the building's placement id,
// grid x and y its cell. None of them tests anything: their callers do.
// Every one is queued without urgency. The two work starts mark the
// building pending until their reply or their drop. They stand with the
// base, which their messages are filled from and their replies write,
// so the api holds no base class; game/api/ServerApi.h says how every call
// is made.

#include <cstdint>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/text/OrderedMap.h"

namespace game {

class Building;
class BuildingRemoveRequest;
class BuildingWorkCompleteRequest;
class BuildingWorkStartRequest;
class MapObject;
class ResourceBundle;
class ServerRequest;
struct UnitEntry;
struct UnitProductionOrder;

namespace ServerApi {

// A mark set while the message is in flight: the message's failure hook
// clears it. The reply handler clears it on the success path.
void MarkPendingUntilSettled(ServerRequest& message, MapObject& entity);

// Construction of a new building (level 0) or the upgrade of a placed one.
void StartBuildingWork(Building& building);
// Always an upgrade.
void StartBuildingUpgrade(Building& building);
void ReportBuildingWorkDone(Building& building);
// seconds: the seconds skipped; 0 for the whole remaining time.
void SkipBuildingTime(Building& building, int32_t premiumAmount, int32_t seconds);
void UpgradeBuildingInstantly(Building& building, int32_t premiumAmount);
void CancelBuildingWork(Building& building);
void MoveBuilding(Building& building);
void MoveBuildings(const std::vector<Building*>& buildings);
void RemoveBuilding(Building& building);
// bundle: the collected amounts; the times are server-corrected Unix
// milliseconds; storedAmount is what the building held before collecting.
void CollectResources(Building& building, const ResourceBundle& bundle, int64_t previousTime,
                      int64_t collectTime, int32_t storedAmount, int32_t rowValue);

// ---- client model calls: timed removal of a placed object ----
// Command 140015 with the object's id; wallet reply, checked.
void StartTimedRemoval(MapObject& object);
// Command 140017: the removal's time ran out. Marks the object pending
// (an obstacle also finishing) and records the wallet and the fifth amount.
void ReportTimedRemovalDone(MapObject& object);
// Command 140018: finishes the removal now for the premium amount; false,
// sending nothing, while the object is pending already.
bool FinishTimedRemovalNow(MapObject& object, int32_t premiumAmount);

// Command 360012, waiting, with the object's data id: its running work is
// finished at once on the client.
void RequestLinkedEntry(const MapObject& object);

// ---- unit production ----
// Command 150001: a building's queue start (whole seconds) and the given
// unit records in their order; nothing for a building that is gone.
void SendProductionQueue(const engine::Ref<Building>& building, int32_t value,
                         const engine::OrderedMap<int32_t, UnitProductionOrder>& units);
// 150004 with the wallet: a production building's queue finished for the
// premium cost of its remaining time, with the queue as it was; nothing
// for a building that is gone.
void FinishProductionForPremium(const engine::Ref<Building>& building);

// ---- base editing ----
// 140028: a catalogue object (type 701 to 999) placed on the base: its id,
// type, table code and index, cell, and whether an owned item paid for
// it. The reply checks the wallet, resource 3 kept.
void PlaceBuilding(Building& building, bool paidWithItem);

// ---- garrisons of the own base (140041, 140042) ----
// 140041 for the signed-in user with kind 0, after SquadPresets' reset;
// the reply stores one composition per building (count 1 per unit, the
// reply's level).
void RequestSquadPresets();
// 140042: a building's units (their type ids); a reply of result 1 reloads
// the garrisons, any other only logs.
void SaveSquadPreset(int32_t buildingId, const std::vector<UnitEntry>& units);

namespace detail {
// ---- their reply handlers ----
void OnBuildingWorkStarted(BuildingWorkStartRequest& message);
void OnBuildingRemoved(BuildingRemoveRequest& message);
// Both removal replies: the gains shown at the object (which leaves the
// base), then the premium and fifth amounts settled.
void OnTimedRemovalDone(BuildingWorkCompleteRequest& message);
}  // namespace detail

}  // namespace ServerApi

}  // namespace game
