// The battle's running score from its buildings' events: destruction
// percentage, loot, stars and points; and the timed event periods.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Convert.h"
#include "engine/math/Vector3.h"
#include "engine/object/GameObject.h"
#include "game/api/ServerApiCommander.h"
#include "game/base/BaseView.h"
#include "game/base/Building.h"
#include "game/models/FeatureLobbyModel.h"
#include "game/base/PlayerDataLoader.h"
#include "game/base/WorldLabelManager.h"
#include "game/models/BattleState.h"
#include "game/battle/control/MapObject.h"
#include "game/battle/core/BattleCommandLog.h"
#include "game/battle/core/BattleWorld.h"
#include "game/battle/core/EntityCategory.h"
#include "game/battle/units/BattleUnit.h"
#include "game/battle/units/CombatEntity.h"
#include "game/battle/units/CommanderUnit.h"
#include "game/core/GameClock.h"
#include "game/data/rows/TroopType.h"
#include "game/models/PickupRegistry.h"
#include "game/data/rows/BuildingPointsRow.h"
#include "game/flow/GameFlowController.h"
#include "game/flow/FlowScreens.h"
#include "game/flow/TutorialManager.h"
#include "game/models/ProgressRecordManager.h"
#include "game/models/UnitCountEntry.h"
#include "game/models/UnitPlacementModel.h"
#include "game/models/UnitStatsModel.h"
#include "game/models/BaseGrid.h"
#include "game/scene/MainSceneController.h"
#include "game/models/PlayerData.h"
#include "game/data/rows/BuildingKind.h"
#include "game/core/EnumCode.h"

namespace game {

namespace {

// Counters wrap as the original's 32-bit sums did.
int32_t Wrapped(int64_t value) { return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(value))); }
// The sum is formed in 64 bits and then narrowed, so overflow is well defined: 2147483647 plus 1
// becomes -2147483648.
void AddWrapped(int32_t& counter, int64_t amount) { counter = Wrapped(int64_t{counter} + amount); }

int32_t FloorHealth(Fixed health) { return engine::SaturateToInt32(std::floor(health.ToFloat())); }

// Yields null when the entity has no object, the object has no MapObject, or the record is empty.
// The pointer is borrowed from the record's smart pointer, so use it within the event and do not
// store it.
const MapObjectData* DataOf(const CombatEntity& entity) {
  engine::GameObject* object = entity.gameObject();
  const MapObject* placed = object != nullptr ? object->GetComponent<MapObject>() : nullptr;
  return placed != nullptr ? placed->record().get() : nullptr;
}

// Relies on the three resources' counters lying next to each other from first on; reordering those
// indices would break every sum. Adding in 64 bits keeps three large counters from overflowing.
int64_t SumOf(const BattleRecord& record, size_t first) {
  return int64_t{record.counters[first]} + record.counters[first + 1] + record.counters[first + 2];
}

// The tutorial hears of its counted buildings at these capped points.
struct TutorialCount {
  int32_t code;
  int32_t points;
};
// The points are a minimum, not an exact match: code 104 is reported at 6 capped points or more,
// provided the tutorial expects 104 at that moment.
constexpr TutorialCount kTutorialCounts[] = {{102, 2}, {104, 6}, {110, 12}};

}  // namespace

// The same test gates the total health and the damage, so both sides of the percentage cover the
// same kinds. A kind added later counts unless it is listed here.
bool GameFlowController::IsScoredBuildingKind(BuildingKind kind) {
  switch (static_cast<BuildingKind>(kind)) {
    case BuildingKind::None:
    case BuildingKind::Wall:
    case BuildingKind::Kind9:
    case BuildingKind::PaidLine:
    case BuildingKind::Obstacle:
    case BuildingKind::Free:
    case BuildingKind::FlyingModel:
    case BuildingKind::Kind19:
      return false;
    default:
      return true;
  }
}

// The end second itself is outside the period: with the end at 100, second 99 gives 2 and second
// 100 gives 1.
int32_t GameFlowController::GetPointsMultiplier() const { return GameClock::NowSeconds() < kept_.pointsEventEnd ? 2 : 1; }

static int64_t SecondsLeft(int64_t end) {
  const int64_t left = end - GameClock::NowSeconds();
  return left > 0 ? left : 0;
}
int64_t GameFlowController::GetEventSecondsLeft1() const { return SecondsLeft(kept_.pointsEventEnd); }
int64_t GameFlowController::GetEventSecondsLeft2() const { return SecondsLeft(kept_.eventEnd2); }
int64_t GameFlowController::GetEventSecondsLeft3() const { return SecondsLeft(kept_.eventEnd3); }

// Integer division drops the fraction after the 64-bit product: 40 points at 150 percent give 60,
// at 1 percent 0.
int32_t GameFlowController::BuildingPoints(int32_t levelPoints, int32_t pointsPercent) {
  return Wrapped(int64_t{levelPoints} * pointsPercent / 100);
}

// Sets the percentage's denominator at the first scored event and keeps it while it is nonzero, so
// later changes to the base do not move it. If nothing could be summed it stays 0 and the next
// damage event tries again.
void GameFlowController::EnsureTotalBuildingHealth() {
  int32_t& total = battleRecord.counters[BattleRecord::kTotalBuildingHealth];
  if (total != 0) return;
  const BaseGrid::Placements* placements = BaseGrid::Instance().placements;
  if (placements == nullptr) return;
  const BaseView& view = BaseView::Instance();
  for (const auto& [id, record] : *placements) {
    if (!record || !IsScoredBuildingKind(record->kind)) continue;
    const Building* building = view.FindBuildingById(record->id);
    // A placement without a building in the view, or with one at level 0 or below, adds nothing to
    // the denominator.
    if (building == nullptr || building->GetLevel() <= 0) continue;
    // Each maximum is floored before adding, just as a destroyed building's damage is, so
    // destroying all the summed buildings reaches exactly the total. Flooring the sum instead
    // could leave the percentage off 100.
    if (const CombatEntity* entity = building->GetBattleEntity()) AddWrapped(total, FloorHealth(entity->GetMaxHealth()));
  }
}

// Sums the per-building damage afresh instead of adding to a running figure, so a repaired
// building lowers the result. With a total of 400, damage of 60 shows 15 percent; if it drops to
// 10, the display falls to 2.
void GameFlowController::RecountDestruction(bool replaying) {
  auto& counters = battleRecord.counters;
  int64_t sum = 0;
  for (const auto& [id, damage] : tally_.damageByBuilding) sum += damage;
  counters[BattleRecord::kDamageTotal] = Wrapped(sum);
  const int32_t total = counters[BattleRecord::kTotalBuildingHealth];
  // With no total yet, the last percentage stands and the division by zero is avoided.
  if (total != 0) {
    counters[BattleRecord::kDestructionPercent] =
        Wrapped(int64_t{counters[BattleRecord::kDamageTotal]} * 100 / total);
  }
  const int32_t percent = counters[BattleRecord::kDestructionPercent];
  if (replaying) {
    FlowScreens::ReplayBar({{FlowScreens::ReplayCall::SetDestructionPercent, percent}});
  } else {
    FlowScreens::Hub({{FlowScreens::HubCall::ShowPercent, percent}});
  }
  // The percentage truncates, so 399 of 400 is still 99 and the last point of health has to go
  // before all stars are earned.
  if (percent >= 100) {
    tally_.EarnAllStars();
    ShowStarCount(replaying);
  }
}

// Sends the current count, not the star just gained, so call it after the tally has been changed.
void GameFlowController::ShowStarCount(bool replaying) const {
  if (replaying) {
    FlowScreens::ReplayBar({{FlowScreens::ReplayCall::ShowStars, GetStarCount()}});
  } else {
    FlowScreens::Hub({{FlowScreens::HubCall::ReachStars, GetStarCount()}});
  }
}

// Compares the three resources together, not one by one. The threshold rounds down: 1001 on offer
// at 30 percent needs 300. With nothing on offer the threshold is 0 and counts as reached.
bool GameFlowController::IsLootStarReached() const {
  const int64_t taken = SumOf(battleRecord, BattleRecord::kLootTaken1);
  const int64_t available = SumOf(battleRecord, BattleRecord::kLootAvailable1);
  return taken >= available * tally_.lootStarPercent / 100;
}

// Credits what one building has newly lost of one resource. The resource is a zero-based index,
// while the counters and hub calls are numbered from 1. A false result tells OnBuildingDamaged to
// stop handling the event.
bool GameFlowController::TakeBuildingLoot(size_t resource, CombatEntity& entity, const MapObjectData& data,
                                          bool replaying) {
  const int32_t capacity = data.battleValues[resource];
  if (capacity <= 0) return true;
  // Indexed by resource: the building type whose visible fill level follows that resource.
  static constexpr int32_t kStorageTypes[3] = {11, 12, 61};
  auto& counters = battleRecord.counters;

  const Fixed health = entity.GetHealth();
  const Fixed maxHealth = entity.GetMaxHealth();
  const Fixed fraction = Fixed::Divide(health, maxHealth);
  const Fixed product = Fixed::MultiplyByFloat(fraction, static_cast<float>(capacity));
  // What the remaining health still holds is subtracted from the capacity: 1000 at 25 of 100
  // health keeps 250, so 750 is taken. Health above the maximum makes this negative.
  const int32_t taken = Wrapped(int64_t{capacity} - engine::SaturateToInt32(product.ToFloat()));
  // Held by reference, so the amounts left that are shown further down already include this event.
  int32_t& takenTotal = counters[BattleRecord::kLootTaken1 + resource];
  std::map<int32_t, int32_t>& byBuilding = tally_.lootByBuilding.at(resource);
  int32_t increment = taken;
  // The map holds what this building has given so far, so repeated events credit just the
  // difference: 500 and then 750 adds 250, and the same health again adds 0. A repair gives a
  // negative increment, which lowers the total.
  if (auto it = byBuilding.find(data.id); it != byBuilding.end()) {
    increment = Wrapped(int64_t{taken} - it->second);
    AddWrapped(takenTotal, increment);
    it->second = taken;
  } else {
    AddWrapped(takenTotal, taken);
    byBuilding.emplace(data.id, taken);
  }

  // A live campaign shows the bare health fraction; the other cases scale it by the record's fill
  // ratio, so half health with a ratio of 0.5 shows 0.25.
  if (data.typeId == kStorageTypes[resource]) {
    if (mode_ == GameMode::Campaign && !replaying) {
      entity.SetFillLevel(fraction.ToFloat());
    } else if (mode_ == GameMode::Attack || mode_ == GameMode::ClanWar || replaying) {
      entity.SetFillLevel(Fixed::MultiplyByFloat(fraction, data.fillRatio).ToFloat());
    }
  }
  entity.ShowLootEffect(resource);

  const int64_t availableSum = SumOf(battleRecord, BattleRecord::kLootAvailable1);
  // Must follow the update of the taken total. With 900 of 1200 taken the share is 0.25; with
  // nothing on offer it is 1, which also avoids dividing by zero.
  const float leftShare = availableSum > 0 ? 1.0f - static_cast<float>(SumOf(battleRecord, BattleRecord::kLootTaken1)) /
                                                        static_cast<float>(availableSum)
                                           : 1.0f;
  // A replay updates the counters and its own bar, then returns before the wallet, the producer
  // tally and the report are touched.
  if (replaying) {
    std::vector<FlowScreens::ReplayOrder> orders;
    // An empty offer shows nothing taken rather than a fraction of nothing.
    if (availableSum > 0) orders.push_back({FlowScreens::ReplayCall::SetLootLeftShare, 0, 0, 0, leftShare});
    orders.push_back({FlowScreens::ReplayCall::SetLootRow, static_cast<int32_t>(resource),
                      counters[BattleRecord::kLootAvailable1 + resource], takenTotal});
    // In a replay the loot star also depends on the bar's call returning true, not on the
    // threshold alone.
    if (FlowScreens::ReplayBar(orders) && IsLootStarReached()) {
      tally_.EarnStar(BattleTally::kLootStar);
      FlowScreens::ReplayBar({{FlowScreens::ReplayCall::ShowStars, GetStarCount()}});
    }
    return true;
  }

  // Resource 3 is the only one whose increment below 1 ends the handler;
  // it counts only in battles that credit it.
  if (resource == 2 && increment < 1) return false;
  // Nothing new was taken, or health was restored. The totals above are already corrected, so
  // there is nothing to credit or announce.
  if (increment <= 0) return true;
  const bool credited = resource != 2 || scene_.resource3Enabled;
  // Both credited resources of a producer run into one figure per building: 750 of one and 150 of
  // the other make 900. The first access starts the entry at 0.
  if (credited && (mode_ == GameMode::Attack || mode_ == GameMode::ClanWar) && data.kind == BuildingKind::Resource) {
    AddWrapped(tally_.producerLootByBuilding[data.id], increment);
  }
  const bool hubOpen = FlowScreens::GetHubState().open;
  const bool marked = battleRecord.isMarked;
  const bool healthAboveMax = health > maxHealth;
  // DontRequireReceiver lets buildings without a handler for the message ignore it.
  auto tellBuilding = [&entity](std::string_view message) {
    if (BattleWorld::Instance().lootMessagesEnabled) {
      entity.gameObject()->SendMessage(std::string(message), engine::SendMessageOptions::DontRequireReceiver);
    }
  };
  if (resource == 0) {
    // Resource 1 reaches the wallet only while the hub is open.
    if (hubOpen) {
      const int32_t left = counters[BattleRecord::kLootAvailable1] - takenTotal;
      std::vector<FlowScreens::HubOrder> orders{{FlowScreens::HubCall::SetLoot1, left}};
      if (availableSum > 0) orders.push_back({FlowScreens::HubCall::SetLootProgress, 0, 0, 0, leftShare});
      FlowScreens::Hub(orders);
      // A marked battle still shows its loot figures but pays nothing into the wallet. The bars
      // are refreshed after this so that they show the new balance.
      if (!marked) MainSceneController::AddResources(increment, 0, 0);
      FlowScreens::Hub({{FlowScreens::HubCall::RefreshResourceBars}});
      if (IsLootStarReached()) {
        tally_.EarnStar(BattleTally::kLootStar);
        FlowScreens::Hub({{FlowScreens::HubCall::ReachStars, GetStarCount()}});
      }
      tellBuilding(kLootMessage1);
    }
  } else {
    // A disabled resource 3 still counts as taken and is shown as such, but it reaches neither the
    // wallet nor the report.
    if (credited && !marked) {
      MainSceneController::AddResources(0, resource == 1 ? increment : 0, resource == 2 ? increment : 0);
    }
    if (hubOpen) {
      std::vector<FlowScreens::HubOrder> orders;
      const int32_t left = counters[BattleRecord::kLootAvailable1 + resource] - takenTotal;
      if (resource == 1) orders.push_back({FlowScreens::HubCall::SetLoot2, left});
      if (resource == 2) orders.push_back({FlowScreens::HubCall::SetLoot3Text, left});
      if (availableSum > 0) orders.push_back({FlowScreens::HubCall::SetLootProgress, 0, 0, 0, leftShare});
      if (credited) orders.push_back({FlowScreens::HubCall::RefreshResourceBars});
      FlowScreens::Hub(orders);
    }
    if (IsLootStarReached()) {
      tally_.EarnStar(BattleTally::kLootStar);
      if (hubOpen) FlowScreens::Hub({{FlowScreens::HubCall::ReachStars, GetStarCount()}});
    }
    tellBuilding(kLootMessage2);
  }
  // Increments made while health is still above the maximum stay out of the report. With a
  // capacity of 1000, going from 150 to 125 percent health moves the taken amount from -500 to
  // -250, an increment of 250 although the store is still full.
  if (credited && !healthAboveMax) {
    report_.reportPending = true;
    AddWrapped(counters[BattleRecord::kLootSinceReport1 + resource], increment);
  }
  return true;
}

void GameFlowController::OnBuildingDamaged(CombatEntity& entity) {
  // The wave-defence battle keeps its own score.
  if (BattleState::IsInBattle()) {
    BattleState::Instance().OnEntityEvent(entity);
    return;
  }
  const bool replaying = BattleCommandLog::Instance().IsReplaying();
  if (!IsScoringLive() && !replaying) return;
  // Must come before RecountDestruction, which divides by this total.
  EnsureTotalBuildingHealth();
  const MapObjectData* data = DataOf(entity);
  if (data == nullptr || !IsScoredBuildingKind(data->kind)) return;

  const Fixed health = entity.GetHealth();
  const Fixed maxHealth = entity.GetMaxHealth();
  // Replaces the building's earlier damage instead of adding to it. At zero health or below the
  // full maximum is stored, so -20 of 100 counts as 100 and not 120.
  tally_.damageByBuilding[data->id] = health.Raw() <= 0 ? FloorHealth(maxHealth) : FloorHealth(maxHealth - health);
  RecountDestruction(replaying);
  for (size_t resource = 0; resource < 3; ++resource) {
    if (!TakeBuildingLoot(resource, entity, *data, replaying)) return;
  }
}

// The tutorial count runs before the scoring check and so does not depend on the flow's state.
// Stars, pickups and points follow it, and the destruction tally comes last.
void GameFlowController::OnBuildingDestroyed(CombatEntity& entity) {
  if (BattleState::IsInBattle()) {
    BattleState::Instance().OnBuildingDestroyed(entity);
    return;
  }
  const MapObjectData* data = DataOf(entity);
  if (data == nullptr) return;
  engine::GameObject* object = entity.gameObject();

  if (skills_.firstTutorialBattle && data->kind != BuildingKind::Wall && data->kind != BuildingKind::PaidLine) {
    WorldLabelManager::ShowFloatingTextAt(10, std::string(kTutorialLabel), object, 0.0f);
    const int32_t capped = Wrapped(int64_t{PlayerData::GetCappedPoints()} + 1);
    PlayerData::SetCappedPoints(capped);
    TutorialManager& tutorial = TutorialManager::Instance();
    for (const TutorialCount& count : kTutorialCounts) {
      if (tutorial.GetExpectedCode() == count.code && capped >= count.points) {
        tutorial.ReportAction(count.code);
        // One building leads to at most one report, even if reporting changes the code the
        // tutorial expects next.
        break;
      }
    }
    FlowScreens::Hub({{FlowScreens::HubCall::RefreshResourceBars}});
  }

  const bool replaying = BattleCommandLog::Instance().IsReplaying();
  if (!IsScoringLive() && !replaying) return;
  if (replaying) {
    if (data->kind == BuildingKind::MainBuilding) {
      tally_.EarnStar(BattleTally::kMainBuildingStar);
      ShowStarCount(true);
    }
  } else {
    if (data->pickupKey > 0) {
      // The cell is the footprint's corner, so half the footprint is added: cell 10 with a width
      // of 2 gives 11.
      const engine::Vector3 centre(static_cast<float>(data->cell.x) + static_cast<float>(data->footprint.x) * 0.5f,
                                   0.1f,
                                   static_cast<float>(data->cell.y) + static_cast<float>(data->footprint.y) * 0.5f);
      PickupRegistry::Instance().RevealAt(data->pickupKey, centre);
    }
    if (data->typeId == 1) {
      tally_.EarnStar(BattleTally::kMainBuildingStar);
      ShowStarCount(false);
    }
    if (mode_ == GameMode::Lobby && data->kind == BuildingKind::MainBuilding) {
      // The outcome is noted before the battle is finished, so that the end finds it on the board.
      lobbyBoard_.NoteMainBuildingFallen();
      OnBattleFinished();
    }
    if (mode_ == GameMode::Attack || mode_ == GameMode::ClanWar) {
      if (data->kind == BuildingKind::PaidLine) {
        tally_.destroyedKind11Ids.push_back(data->id);
      } else if (mode_ == GameMode::Attack && data->kind != BuildingKind::Wall) {
        const int32_t levelPoints = BuildingPointsTable::GetPointsForLevel(PlayerDataLoader::Instance().targetMainLevel);
        const int32_t points = BuildingPoints(levelPoints, battleRecord.counters2[BattleRecord::kPointsPercent]);
        AddWrapped(battleRecord.counters[BattleRecord::kBuildingsDestroyed], 1);
        const int32_t multiplier = GetPointsMultiplier();
        std::string label = std::string(kPointsPrefix) + std::to_string(points);
        // The label shows the base points with the multiplier beside them, while the counter
        // receives the product: 40 points at 2 add 80.
        if (multiplier == 2) label += std::string(kPointsSeparator) + std::to_string(multiplier);
        WorldLabelManager::ShowFloatingTextAt(10, std::move(label), object, 0.0f);
        AddWrapped(battleRecord.counters2[BattleRecord::kPoints], int64_t{points} * multiplier);
      }
      report_.reportPending = true;
    }
  }

  if (!IsScoredBuildingKind(data->kind)) return;
  // Stores the full maximum even if no damage event came first. After one with zero health it
  // writes the same value again, so nothing is counted twice.
  tally_.damageByBuilding[data->id] = FloorHealth(entity.GetMaxHealth());
  RecountDestruction(replaying);
}

}  // namespace game

namespace game {

namespace {

// Lobby units whose army value the unit model keeps by battle id.
bool HasKeptArmyValue(TroopType type) {
  // The ranges compare enum values, so they depend on the numeric order of TroopType and include
  // both ends.
  return (type >= TroopType::ConvertedOnUnitScreen && type <= TroopType::Type203) ||
         (type >= TroopType::Converted && type <= TroopType::Type403) || type == TroopType::Risen;
}

}  // namespace

GameFlowController& GameFlowController::AddLostSpace(int32_t amount) {
  AddWrapped(battleRecord.unitTally, amount);
  return *this;
}

void GameFlowController::AddLostUnitCode(int32_t code) {
  if (mode_ == GameMode::Board) return;
  tally_.NoteLostUnitCode(code);
}

// Both must hold: a surviving commander or remaining troops keep the battle going. It is checked
// after either kind of loss, since either can be the last.
void GameFlowController::EndLobbyBattleWhenSpent() {
  const FeatureLobbyModel& lobby = FeatureLobbyModel::Instance();
  if (lobby.AreTroopsExhausted() && lobby.AreCommandersDefeated()) OnBattleFinished();
}

// The order of the checks matters: replays are handled first, then the wave-defence battle, and
// what remains must be a live scored battle. An entity that is not a BattleUnit gives a null unit,
// which only the live path and the plain replay path test for.
void GameFlowController::OnUnitLost(CombatEntity& entity) {
  auto* unit = dynamic_cast<BattleUnit*>(&entity);
  if (BattleCommandLog::Instance().IsReplaying()) {
    // A replayed stage counts its fallen and draws their drops as the
    // battle did: the draws move the battle's generator.
    if (BattleState::Instance().IsReplayingStage()) {
      BattleState::Instance().OnUnitDied(entity);
      return;
    }
    if (unit != nullptr) UnitPlacementModel::Instance().AddFallenUnit(*unit);
    return;
  }
  if (BattleState::IsInBattle()) {
    BattleState::Instance().OnUnitDied(entity);
    return;
  }
  if (!IsScoringLive() || unit == nullptr) return;
  const bool defender = unit->seeker;
  if (unit->GetCategory() == kCategoryUnit) {
    if (!defender) UnitPlacementModel::Instance().AddFallenUnit(*unit);
    if (mode_ != GameMode::Lobby) return;
    const TroopType type = unit->GetTroopType();
    // The entry is a temporary with a count of 0, built just to look up the space of its type.
    const int32_t space = UnitCountEntry{type, 0}.GetSpace();
    AddLostSpace(space);
    FeatureLobbyModel::Instance().AddLost(unit->lobbyTroopKey);
    // The lobby's own units (types 200 to 203, 400 to 403 and 307) free the
    // army value the unit model keeps for them, 305 frees nothing, any other
    // type its space. A unit a building released never took army space.
    if (!unit->deployedFromSlot) {
      if (HasKeptArmyValue(type)) {
        const std::optional<int32_t> value = UnitStatsModel::Instance().GetBattleValue(unit->GetId());
        // A unit with no kept value frees nothing.
        if (value) lobbyBoard_.FreeSpace(*value);
      } else if (type != TroopType::GraveRaiser) {
        lobbyBoard_.FreeSpace(space);
      }
    }
    FlowScreens::Hub({{FlowScreens::HubCall::RefreshArmySize}});
    EndLobbyBattleWhenSpent();
    return;
  }
  if (unit->GetCategory() != kCategoryCommander) return;
  if (mode_ == GameMode::Attack || mode_ == GameMode::ClanWar) {
    const auto* special = dynamic_cast<const CommanderUnit*>(unit);
    if (special != nullptr && special->reportsLoss) AddLostUnitCode(special->unitCode);
  }
  // A defending commander's loss code may have been noted above, but it is not reported as an
  // outcome and the hub is not told.
  if (defender) return;
  const ProgressRecordManager::RecordPtr record = ProgressRecordManager::Instance().GetRecord(unit->GetId());
  // Another player's commander is never reported.
  if (record && !record->IsForeign() && !battleRecord.isMarked) {
    FeatureLobbyModel::Instance().MarkCommanderFallen(record->commanderId);
    if (mode_ == GameMode::Lobby) {
      // Its recovery runs from its fall.
      record->recoveryStartMs = GameClock::NowMilliseconds();
      ServerApi::ReportLobbyUnitLost(record->commanderId);
    } else if (mode_ != GameMode::Board) {
      // This event can also come for a commander that still has health. It is then reported as 1
      // and its recovery does not start; at zero health recovery starts now and 0 is reported.
      const bool leftAlive = unit->GetHealth().Raw() > 0;
      if (!leftAlive) record->recoveryStartMs = GameClock::NowMilliseconds();
      ServerApi::ReportCommanderOutcome(record->commanderId, leftAlive ? 1 : 0);
    }
  }
  if (mode_ == GameMode::Lobby) EndLobbyBattleWhenSpent();
  FlowScreens::Hub({{FlowScreens::HubCall::OnCommanderDied, unit->GetId()}});
}

// The command log keeps no target changes, so a target change of a live
// battle leaves nothing to record and changes no state of the flow.
void GameFlowController::OnUnitTargetChanged(CombatEntity& /*entity*/) {}

void GameFlowController::NoteFallenCommander(int32_t commanderId) {
  if (mode_ == GameMode::Board) return;
  // A commander is listed once, in order of first fall; repeated notes change nothing.
  if (std::find(fallenCommanderIds_.begin(), fallenCommanderIds_.end(), commanderId) != fallenCommanderIds_.end()) {
    return;
  }
  fallenCommanderIds_.push_back(commanderId);
}

}  // namespace game
