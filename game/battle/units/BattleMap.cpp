/*
 * Builds a battle map from its loaded records and keeps those records as the source for later
 * queries and edits. Build resets the shared state, loads the records, spawns trigger zones and
 * defenders at once, and hands structures and obstacles back as placements with their loot worked
 * out. SetActive then enters the spawned objects into the battle world or takes them out, and
 * OnTriggerFired wakes the defenders a zone names. Spawned objects live in PrefabSpawner's
 * numbered lists, and an object is tied to its record by the entity's id alone. The editing
 * methods at the end go through that tie, and a change of structure level swaps the object and
 * corrects the running totals.
 */
#include "game/battle/units/BattleMap.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/math/Convert.h"
#include "engine/media/AudioSource.h"
#include "engine/object/GameObject.h"
#include "engine/object/LayerMask.h"
#include "engine/object/Transform.h"
#include "game/battle/core/BattleHost.h"
#include "game/battle/core/BattleWorld.h"
#include "game/battle/core/HiddenTrap.h"
#include "game/battle/units/ArmedStructure.h"
#include "game/battle/units/BattleUnit.h"
#include "game/battle/units/MapStructure.h"
#include "game/battle/units/PathFinder.h"
#include "game/battle/units/TroopStats.h"
#include "game/battle/units/Wall.h"
#include "game/core/DebugLog.h"
#include "game/core/EnumCode.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/MapObjectData.h"
#include "game/data/PrefabSpawner.h"
#include "game/data/rows/BuildingKind.h"
#include "game/data/rows/BuildingLevelRow.h"
#include "game/data/rows/BuildingTypeRow.h"
#include "game/data/rows/CombatLevelRow.h"
#include "game/data/rows/CommanderLevelRow.h"
#include "game/data/rows/CommanderRow.h"
#include "game/data/rows/CommanderVariantRow.h"
#include "game/data/rows/TroopRow.h"

namespace game {

// Our demo data's structures: kind 0 takes the economy and storage types,
// kind 1 the defences and other buildings (its subtype 0 is the special one).
const std::array<int32_t, 15> BattleMap::kFirstTypeTable = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 60, 61};
// The subtype is the index, so the order of entries is part of the map format: subtype 0 gives
// type 14, subtype 13 gives 66 and subtype 15 gives 69. Inserting an entry in the middle would
// change the type of every later subtype.
const std::array<int32_t, 16> BattleMap::kSecondTypeTable = {14, 15, 16, 17, 18, 19, 20, 21,
                                                             22, 23, 24, 25, 26, 66, 68, 69};

namespace {

// The world set-up order of the structure lists, and the tear-down order
// (the defenders' lists 3 and 4 too).
constexpr int32_t kSetUpLists[] = {1, 2, 5, 7};
constexpr int32_t kTearDownLists[] = {1, 2, 5, 3, 4, 7};

// The building types (ids of the building type table) whose stored amount
// is their share of the first, second and third resource's loot.
constexpr int32_t kFirstResourceStoreType = 11;
constexpr int32_t kSecondResourceStoreType = 12;
constexpr int32_t kThirdResourceStoreType = 61;

// Null for an empty reference as well as for an object without a combat entity, so the list walks
// below need one test for both.
CombatEntity* EntityOf(const engine::Ref<engine::GameObject>& object) {
  return object ? object->GetComponent<CombatEntity>() : nullptr;
}

// The counterpart of SetUpInWorld. The first class that matches decides and the rest are not
// tried, so a class added to one of the two chains needs its branch in the other.
void TearDownInWorld(CombatEntity& entity) {
  if (auto* unit = dynamic_cast<BattleUnit*>(&entity)) {
    unit->Unregister();
  } else if (auto* armed = dynamic_cast<ArmedStructure*>(&entity)) {
    armed->StopAttacking();
  } else if (auto* structure = dynamic_cast<MapStructure*>(&entity)) {
    structure->Unregister();
  } else if (auto* wall = dynamic_cast<Wall*>(&entity)) {
    wall->Deactivate();
  } else if (auto* trap = dynamic_cast<HiddenTrap*>(&entity)) {
    trap->Unregister();
  }
}

// Splits at any of the separator's characters, keeping empty parts.
std::vector<std::string> SplitAny(std::string_view text, std::string_view separators) {
  // The result has at least one part: an empty text gives one empty part, which is why ParseRadius
  // may call front() without a test.
  std::vector<std::string> parts;
  size_t start = 0;
  // Runs one step past the last character so that the part after the last separator is stored too.
  // With ';' as separator, "3;" gives "3" and an empty part.
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || separators.find(text[i]) != std::string_view::npos) {
      parts.emplace_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  return parts;
}

// Accepts a number only if it fills the whole text. "12" reads as 12, while "12a", " 12", an empty
// text and a value beyond 32 bits all give nothing.
std::optional<int32_t> ParseInt(std::string_view text) {
  int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

// Callers add or multiply in 64 bits and narrow here, so a total that grows too large stops at the
// 32-bit limit and does not wrap to a negative one.
int32_t Saturated(int64_t value) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

}  // namespace

// The grids are held by shared pointers because Reset passes the same two to BattleWorld. Their
// cells start at 0 here; Reset is what opens the walkable ground.
BattleMap::BattleMap()
    : occupancy_(std::make_shared<OccupancyGrid>(kGridSize, kGridSize, 0)),
      navigation_(std::make_shared<NavigationGrid>(kNavSize, kNavSize, 0)) {
  mapLayer_ = engine::LayerMask::NameToLayer(std::string(kMapLayerName));
}

// Delegates first, so the grids and the layer are set up the same way with or without a root.
BattleMap::BattleMap(engine::Transform* mapRoot, engine::Ref<engine::AudioSource> view) : BattleMap() {
  mapRoot_ = mapRoot;
  view_ = std::move(view);
}

engine::Transform* BattleMap::GetMapRoot() const { return mapRoot_.Get(); }

// Build calls this before it loads, so nothing of an earlier map stays in the totals, the world,
// the spawn lists or the records.
void BattleMap::Reset() {
  shareTotals_ = {};
  healthTotal_ = 0;
  timeLimit = 0;
  armedTotal_ = 0.0f;
  firstValue.value = 0;
  secondValue.value = 0;

  occupancy_->Fill(0);
  navigation_->Fill(0);
  // The Fill above sets all cells to 0, and only indices below kNavOpenSize on both axes are then
  // opened. Cells at or past that bound keep the 0.
  for (int32_t i = 0; i < kNavOpenSize; ++i) {
    for (int32_t j = 0; j < kNavOpenSize; ++j) (*navigation_)(i, j) = PathFinder::OpenGroundCell;
  }
  // The grids are handed over after Clear, so the world ends up with this map's freshly filled
  // grids whatever Clear did to the ones it had.
  BattleWorld& world = BattleWorld::Instance();
  world.Clear();
  world.SetGrid(occupancy_);
  world.SetNavigationGrids(navigation_);

  // Destroying and clearing are two separate passes: the lists are still whole while their objects
  // are destroyed, and are emptied afterwards. References that are already empty are skipped.
  for (int32_t list : {1, 2, 5, 6, 3, 4, 7}) {
    for (const engine::Ref<engine::GameObject>& object : PrefabSpawner::SpawnedList(list)) {
      if (object) engine::Object::Destroy(object.Get());
    }
  }
  for (int32_t list : {1, 2, 3, 6, 4, 5, 7}) PrefabSpawner::ClearSpawnedList(list);

  records.clear();
  triggerObjects_.clear();
  selectedTriggerId_ = 0;
  highestId_ = 0;
  selections_.fill(SelectionSlot{});
  selectionCounter_ = 0;
}

// Turns one record's percentage into an amount of one resource. The state carries over from call
// to call, so the order of calls matters: shares of 33, 33 and 34 on a total of 10 give 3, 3 and
// then 4, where plain rounding down would give 3 for the last and lose one.
int32_t BattleMap::LootShare::Take(int32_t share, int32_t total, int32_t recordId) {
  // Once the shares have reached or passed 100, later records get nothing.
  if (sum > 99) return 0;
  if (share < 0) {
    // A negative share would take loot back from the player.
    DebugLog::Error("BattleMap: object " + std::to_string(recordId) + " has a negative loot share");
    share = 0;
  }
  // The share that lands exactly on 100 takes what is left of the total and not its own
  // percentage, so the amounts add up to the total despite the rounding down before.
  if (int64_t{sum} + share == 100) {
    sum = 100;
    return Saturated(int64_t{total} - distributed);
  }
  // The sum is stored before the test, so it stays above 100 and shuts out later records as well.
  // After 60, a share of 50 makes 110 and yields 0, and so does a share of 10 after that.
  sum = Saturated(int64_t{sum} + share);
  if (sum > 100) {
    DebugLog::Log("BattleMap: loot shares pass 100 % at object " + std::to_string(recordId));
    return 0;
  }
  // In 64 bits: the same amount wherever the 32-bit product did not wrap.
  const int32_t amount = Saturated(int64_t{share} * total / 100);
  distributed = Saturated(int64_t{distributed} + amount);
  return amount;
}

// Returns placements by record id. If the map does not load, the result is empty; if a trigger has
// no radius, it holds what was placed before that trigger, and objects spawned up to then stay.
// The failure pointer may be null.
BattleMap::Placements BattleMap::Build(std::string_view mapName, int32_t total1, int32_t total2, int32_t total3,
                                       MapLoadResult* failure) {
  Reset();
  Placements result;
  const MapLoadResult loaded = MapLoader::Instance().LoadFromAsset(mapName, *this);
  // Written on success too, so the caller can read the outcome from it in either case.
  if (failure != nullptr) *failure = loaded;
  if (!loaded.ok()) {
    DebugLog::Error("BattleMap: map " + std::string(mapName) + " does not read: " + loaded.message);
    return result;
  }
  const std::array<int32_t, 3> totals = {total1, total2, total3};
  // One running share per resource, used across the whole loop. The order of the records therefore
  // decides which structure receives the rounding remainder.
  std::array<LootShare, 3> shares{};
  BattleHost& host = BattleHost::Current();
  const bool lobby = host.GameMode() == GameMode::Lobby;
  GameDataRegistry& data = GameDataRegistry::Instance();
  // Nothing below adds or removes records.
  for (auto& [id, record] : records) {
    switch (record.Kind) {
      case kKindTrigger:
        // Missing parameters count as an empty text, which has no radius. Triggers of another
        // subtype pass this test, but SpawnObject makes no object for them.
        if (record.Subtype == 0 && !ParseRadius(record.Params.value_or(""))) {
          // A zone without a radius cannot be built; the map stops here.
          const std::string message = "trigger " + std::to_string(record.Id) + " has no radius";
          DebugLog::Error("BattleMap: " + message);
          if (failure != nullptr) *failure = {true, MapLoadFailure::BadNumber, message};
          return result;
        }
        SpawnTrigger(record);
        break;
      case kKindStructure:
      case kKindStructure2:
      case kKindObstacle: {
        const int32_t type = GetTypeId(record.Kind, record.Subtype);
        // Subtype 0 of the second kind, traps and obstacles stay out of the health total.
        // AddToTotals leaves out the first two by the same test, and the two places have to agree
        // or a level change would shift the total wrongly.
        const bool special = record.Kind == kKindStructure2 && record.Subtype == 0;
        if (!special && !IsTrapType(type) && record.Kind != kKindObstacle) {
          // In the lobby the level comes from the host and is written into the record itself,
          // before the row lookup, so that the health total, the placement and later GetLevel
          // calls all see the same level.
          if (lobby) record.Level = host.LobbyStructureLevel(type);
          if (const auto row = data.GetBuildingLevelRow(type, record.Level)) {
            healthTotal_ = Saturated(int64_t{healthTotal_} + row->hitPoints);
          } else {
            DebugLog::Error("BattleMap: no level row " + std::to_string(record.Level) + " of type " +
                            std::to_string(type));
          }
        }
        // A record without a type row gives a null placement and gets no entry in the result.
        if (auto placement = MakePlacement(record, shares, totals)) result.insert_or_assign(record.Id, placement);
        break;
      }
      // Takes troops and commanders, and also kinds that are not known; for those SpawnObject
      // returns null and SpawnDefender does nothing.
      default:
        SpawnDefender(record);
        break;
    }
  }
  return result;
}

// Shared by new triggers, defenders and structures that change level. The order counts: parent
// first, then the local position, and only then the world position that the entity takes over.
void BattleMap::Place(engine::GameObject& object, const MapRecord& record) {
  engine::Transform* transform = object.transform();
  if (engine::Transform* root = mapRoot_.Get()) transform->SetParent(root, false);
  transform->SetLocalPosition(record.Position);
  if (auto* entity = object.GetComponent<BattleEntity>()) {
    // Read back from the transform and not from the record, so that an offset, turn or scale of
    // the map root is included. The battle plane is x and z; height is dropped.
    const engine::Vector3 world = transform->position();
    entity->SetPosition(Fixed::FromFloat(world.x), Fixed::FromFloat(world.z));
    // A view the prefab already has is kept; the map's own view only fills a gap.
    if (!entity->GetView() && view_) entity->SetView(view_);
  }
  transform->SetLocalRotation(record.Rotation);
}

void BattleMap::SpawnTrigger(const MapRecord& record) {
  engine::GameObject* object = SpawnObject(kKindTrigger, record.Subtype, record.Level);
  if (object == nullptr) return;
  Place(*object, record);
  auto* zone = object->GetComponent<MapStructure>();
  if (zone == nullptr) {
    DebugLog::Error("BattleMap: the trigger prefab has no structure entity");
    return;
  }
  // The id is the link back to the record: OnTriggerFired looks up the parameters with it.
  zone->SetId(record.Id);
  zone->triggerOption = true;
  // Trigger zones are spawned into list 1 beside ordinary structures. Without this flag
  // AllStructuresDown would count a zone as a structure still standing.
  zone->unlisted = true;
  // Build has already refused a zone without a readable radius; the fallback keeps the prefab's
  // range.
  zone->range = ParseRadius(record.Params.value_or("")).value_or(zone->range);
  // The handler captures nothing and goes through the current host, so it holds no pointer to this
  // map.
  zone->AddEventHandler(kTriggerEvent, [](CombatEntity& e) { BattleHost::Current().OnTriggerFired(e); });
}

void BattleMap::SpawnDefender(const MapRecord& record) {
  // For troops and commanders the third argument is ShareA and not the level: it selects the spawn
  // value of a troop or the variant of a commander. The level is set separately below.
  engine::GameObject* object = SpawnObject(record.Kind, record.Subtype, record.ShareA);
  if (object == nullptr) return;
  Place(*object, record);
  auto* unit = object->GetComponent<BattleUnit>();
  if (unit == nullptr) return;
  unit->SetId(record.Id);
  // Marks the unit as one placed by the map. OnTriggerFired wakes only units with this flag, and
  // the two defender flag queries read it.
  unit->seeker = true;
  unit->SetLevel(record.Level);
  if (record.Kind == kKindTroop) {
    SetupTroop(*unit, record);
  } else if (record.Kind == kKindCommander) {
    // A negative layer means the name was not found; the prefab's own layer then stays.
    if (mapLayer_ >= 0) object->SetLayer(mapLayer_);
    SetupCommander(*unit, record);
  }
  unit->RegisterInWorld();
  // A map's defender waits for the trigger zone that names it.
  unit->SetDisabled(true);
}

// Describes a structure or obstacle without spawning it. Taking the shares changes the running
// sums, so this must run once per record; a record that fails for want of a type row returns
// before that and uses up no share.
std::shared_ptr<MapObjectData> BattleMap::MakePlacement(const MapRecord& record, std::array<LootShare, 3>& shares,
                                                        const std::array<int32_t, 3>& totals) {
  const int32_t type = GetTypeId(record.Kind, record.Subtype);
  const auto typeRow = GameDataRegistry::Instance().GetBuildingTypeRow(type);
  if (!typeRow) {
    // Nothing could size or show it; the rest of the map still builds.
    DebugLog::Error("BattleMap: object " + std::to_string(record.Id) + " has no type row " + std::to_string(type));
    return nullptr;
  }
  auto placement = std::make_shared<MapObjectData>();
  placement->id = record.Id;
  const float width = static_cast<float>(typeRow->footprint.width);
  const float height = static_cast<float>(typeRow->footprint.height);
  // The record holds the centre, the placement the lower corner. A centre at 10 with width 3 gives
  // 8.5 and so cell 8. The cut goes toward zero, and values outside 32 bits are held at the limit.
  placement->cell = {engine::SaturateToInt32(std::trunc(record.Position.x - width * 0.5f)),
                     engine::SaturateToInt32(std::trunc(record.Position.z - height * 0.5f))};
  placement->footprint = {typeRow->footprint.width, typeRow->footprint.height};
  placement->objectClass = record.Kind == kKindObstacle ? MapObjectData::kClassObstacle : MapObjectData::kClassBuilding;
  placement->typeId = type;
  placement->level = record.Level;
  placement->kind = GetCategory(type);
  placement->state = 2;
  const std::array<int32_t, 3> percents = {record.ShareA, record.ShareB, record.ShareC};
  for (size_t n = 0; n < 3; ++n) placement->battleValues[n] = shares[n].Take(percents[n], totals[n], record.Id);
  // Only these three store types also show their loot as a stored amount, each for its own
  // resource. For other types the loot stands in battleValues alone.
  if (type == kFirstResourceStoreType) placement->storedAmount = placement->battleValues[0];
  if (type == kSecondResourceStoreType) placement->storedAmount = placement->battleValues[1];
  if (type == kThirdResourceStoreType) placement->storedAmount = placement->battleValues[2];
  return placement;
}

// Picks the prefab and the spawn list by kind. The meaning of the level argument varies: a
// building level for structures and obstacles, a spawn value for troops, a variant for commanders,
// unused for triggers. Null means that no row or model was found or that the kind is unknown, and
// callers have to test for it.
engine::GameObject* BattleMap::SpawnObject(int32_t kind, int32_t subtype, int32_t level) {
  GameDataRegistry& data = GameDataRegistry::Instance();
  // An empty name stands for both a missing row, which is logged, and a row without a model, which
  // is not. Either way nothing is spawned.
  const auto levelModel = [&](int32_t type) -> std::string {
    const auto row = data.GetBuildingLevelRow(type, level);
    if (!row) DebugLog::Error("BattleMap: no level row " + std::to_string(level) + " of type " + std::to_string(type));
    return row ? row->modelName : std::string();
  };
  switch (kind) {
    case kKindStructure: {
      const std::string model = levelModel(GetTypeId(kind, subtype));
      return model.empty() ? nullptr : PrefabSpawner::SpawnIntoList1(model);
    }
    case kKindStructure2: {
      const int32_t type = GetTypeId(kind, subtype);
      const std::string model = levelModel(type);
      if (model.empty()) return nullptr;
      // Tested before the trap and armed types, so subtype 0 goes to list 5 whatever category its
      // type row has.
      if (subtype == 0) return PrefabSpawner::SpawnIntoList5(model);
      if (IsTrapType(type)) return PrefabSpawner::SpawnEffectC(model);
      if (IsArmedType(type)) return PrefabSpawner::SpawnEffectA(model);
      return PrefabSpawner::SpawnIntoList1(model);
    }
    case kKindTroop: {
      // Map subtypes count from 0 and troop rows from 1, so subtype 6 is troop row 7. Commanders
      // are shifted the same way.
      const auto row = data.GetTroopRow(subtype + 1);
      if (!row) return nullptr;
      // Spawn values below 1 are raised to 1, so a record with a share of 0 still spawns as value
      // 1.
      engine::GameObject* object = BattleUnit::SpawnEffectWithValue(row->plainName, std::max(level, 1));
      if (object != nullptr) {
        if (auto* unit = object->GetComponent<BattleUnit>()) {
          unit->spawnType = row->id;
          unit->SetTroopType(row->id);
        }
      }
      return object;
    }
    case kKindCommander: {
      const auto row = data.GetCommanderVariantRow(subtype + 1, level);
      return row ? PrefabSpawner::SpawnEffectB(row->modelName) : nullptr;
    }
    case kKindObstacle: {
      const std::string model = levelModel(subtype + kObstacleTypeBase);
      return model.empty() ? nullptr : PrefabSpawner::SpawnIntoList1(model);
    }
    case kKindTrigger:
      return subtype == 0 ? PrefabSpawner::SpawnIntoList1(kTriggerPrefab) : nullptr;
    default:
      return nullptr;
  }
}

// Fills a map troop's battle figures from its row. Without a row the unit keeps the values of its
// prefab.
void BattleMap::SetupTroop(BattleUnit& unit, const MapRecord& record) {
  const int32_t type = record.Subtype + 1;
  const auto row = GameDataRegistry::Instance().GetTroopRow(type);
  if (!row) return;
  const int32_t modifier = BattleHost::Current().Figures().modifierId;
  // Health is worked out from ExtraB and attack damage from ExtraA, the reverse of the order in
  // which SetExtras takes them.
  unit.SetMaxHealth(Fixed::FromFloat(TroopStats::Primary(*row, record.ExtraB)));
  unit.SetMaxShield(Fixed::Zero);  // troops carry no shield
  unit.SetAttackDamage(Fixed::FromFloat(TroopStats::Secondary(*row, record.ExtraA)));
  // The columns a roster troop takes (TroopStats::ApplyRow).
  unit.attackRange = Fixed::FromFloat(row->column22);
  unit.areaRadius = Fixed::FromFloat(row->column23);
  unit.projectileParamA = row->column24;
  unit.targetLayers = row->column25;
  unit.attackMode = row->column26;
  unit.damageKind = row->column27;
  unit.SetSpeed(Fixed::FromFloat(row->column32));
  unit.projectileParamD = Fixed::FromFloat(row->column33);
  // Scaled by the battle's modifier (the stage row's in a campaign).
  unit.moveSpeed = Fixed::FromFloat(TroopStats::MoveSpeed(*row, modifier));
  unit.hitRating = Fixed::FromFloat(TroopStats::ModifiedValueA(*row, modifier));
  unit.secondRating = Fixed::FromFloat(TroopStats::ModifiedValueB(*row, modifier));
}

// The level row gives health, shield, damage and movement speed, and SetupCommanderRow the figures
// that do not depend on the level. If the level row is missing, those four keep their values and
// the second step still runs. SetCommanderLevel runs all this again on a live unit.
void BattleMap::SetupCommander(BattleUnit& unit, const MapRecord& record) {
  const int32_t commander = record.Subtype + 1;
  GameDataRegistry& data = GameDataRegistry::Instance();
  const auto levelRow = data.GetCommanderLevelRow(commander, record.Level);
  if (levelRow) {
    // The level row's columns as the commander's progress record reads them.
    unit.SetMaxHealth(Fixed::FromFloat(levelRow->stat3));
    unit.SetMaxShield(Fixed::FromFloat(static_cast<float>(levelRow->intStat)));
    unit.SetAttackDamage(Fixed::FromFloat(levelRow->stat2));
    unit.moveSpeed = Fixed::FromFloat(levelRow->stat5);
  }
  SetupCommanderRow(unit, record);
}

void BattleMap::SetupCommanderRow(BattleUnit& unit, const MapRecord& record) {
  const int32_t commander = record.Subtype + 1;
  const auto row = GameDataRegistry::Instance().GetCommanderRow(commander);
  // Set before the row is tested, so it holds for a commander without a row too.
  unit.SetArmourClass(0);
  if (!row) return;
  // The columns a roster commander takes (ProgressRecordManager::SetupBattleEntity).
  unit.attackRange = Fixed::FromFloat(row->baseStat3);
  unit.areaRadius = Fixed::FromFloat(row->baseStat4);
  unit.projectileParamA = row->recordValues[0];
  unit.targetLayers = row->recordValues[1];
  unit.attackMode = row->recordValues[2];
  unit.damageKind = row->recordValues[3];
  unit.hitRating = Fixed::FromFloat(row->column21);
  unit.secondRating = Fixed::FromFloat(row->column22);
  unit.SetSpeed(Fixed::FromFloat(static_cast<float>(row->battleValues[1])));
  unit.SetAuxValue(Fixed::FromFloat(static_cast<float>(row->battleValues[2])));
  unit.projectileParamD = Fixed::FromFloat(static_cast<float>(row->battleValues[3]));
  unit.commanderId = commander;
  // The same ShareA that chose the model in SpawnObject, so figure and model refer to one variant.
  unit.commanderVariant = record.ShareA;
}

// Reads the level from the entity, so the level has to be set on it before this call. Health comes
// from the building level row, the combat figures from the host's row for the same type and level.
void BattleMap::SetupStructure(CombatEntity& structure, int32_t typeId) {
  const int32_t level = structure.GetLevel();
  if (const auto row = GameDataRegistry::Instance().GetBuildingLevelRow(typeId, level)) {
    // Built from the raw value in 64 bits so that large hit points stay exact; a float holds whole
    // numbers without gaps only up to 16777216.
    structure.SetMaxHealth(Fixed::FromRaw(int64_t{row->hitPoints} * Fixed::kOneRaw));
  }
  if (IsArmedType(typeId)) {
    auto* armed = dynamic_cast<ArmedStructure*>(&structure);
    const auto row = BattleHost::Current().StructureLevelRow(typeId, level);
    if (armed == nullptr || !row) return;
    armed->SetRange(Fixed::FromFloat(row->floats8to11[0]));
    armed->SetAttackDamage(Fixed::FromFloat(row->floats8to11[1]));
    armed->SetAreaRadius(Fixed::FromFloat(row->floats8to11[2]));
    armed->bonusFactor = Fixed::FromFloat(row->floats8to11[3]);
    armed->SetEvasion(Fixed::FromFloat(row->floats15to20[0]));
    // The integer columns are laid out per class: damage kind before hit mode here, hit mode
    // before damage kind for traps below. Lines cannot be copied between the two branches
    // unchanged.
    armed->targetLayers = row->ints12to14[0];
    armed->damageKind = row->ints12to14[1];
    armed->hitMode = row->ints12to14[2];
    return;
  }
  if (IsTrapType(typeId)) {
    auto* trap = dynamic_cast<HiddenTrap*>(&structure);
    const auto row = BattleHost::Current().StructureLevelRow(typeId, level);
    if (trap == nullptr || !row) return;
    trap->range = Fixed::FromFloat(row->floats8to11[0]);
    trap->damage = Fixed::FromFloat(row->floats8to11[1]);
    trap->areaRadius = Fixed::FromFloat(row->floats8to11[2]);
    trap->targetLayers = row->ints12to14[0];
    trap->hitMode = row->ints12to14[1];
    trap->damageKind = row->ints12to14[2];
    trap->effectTime = Fixed::FromFloat(row->floats15to20[0]);
    return;
  }
  auto* plain = dynamic_cast<MapStructure*>(&structure);
  if (plain == nullptr) return;
  // Types 60 and 61 are tested ahead of the category, because they need both flags even if their
  // category would match the second branch, which sets one.
  if (IsType60Or61(typeId)) {
    plain->secondFlag = true;
    plain->wallFlag = true;
  } else if (IsCategory3Or4Type(typeId)) {
    plain->wallFlag = true;
  }
}

// Does the set-up that fits the entity's class; an entity of none of these classes is left alone.
void BattleMap::SetUpInWorld(CombatEntity& entity) {
  if (auto* unit = dynamic_cast<BattleUnit*>(&entity)) {
    unit->RegisterInWorld();
  } else if (auto* armed = dynamic_cast<ArmedStructure*>(&entity)) {
    armed->StartAttacking();
  } else if (auto* structure = dynamic_cast<MapStructure*>(&entity)) {
    structure->Register();
  } else if (auto* wall = dynamic_cast<Wall*>(&entity)) {
    wall->Activate();
  } else if (auto* trap = dynamic_cast<HiddenTrap*>(&entity)) {
    trap->Register();
  }
}

// Defenders are missing from the set-up lists on purpose of the trigger rule: SpawnDefender
// registers them, or OnTriggerFired when a zone wakes them. Tear-down does include their lists 3
// and 4.
void BattleMap::SetActive(bool active) {
  if (active) {
    for (int32_t list : kSetUpLists) {
      const PrefabSpawner::ObjectList& objects = PrefabSpawner::SpawnedList(list);
      // Walks by index and reads the size anew on each round, so the loop still holds if setting
      // up an entity adds objects to the list.
      for (size_t i = 0; i < objects.size(); ++i) {
        if (CombatEntity* entity = EntityOf(objects[i])) SetUpInWorld(*entity);
      }
    }
    return;
  }
  for (int32_t list : kTearDownLists) {
    const PrefabSpawner::ObjectList& objects = PrefabSpawner::SpawnedList(list);
    for (size_t i = 0; i < objects.size(); ++i) {
      if (CombatEntity* entity = EntityOf(objects[i])) TearDownInWorld(*entity);
    }
  }
}

// Wakes the defenders listed in the second part of the zone's parameters. Ids that do not parse or
// match no living defender are passed over, and the others are still handled.
void BattleMap::OnTriggerFired(CombatEntity& trigger) {
  const MapRecord* record = records.find(trigger.GetId());
  if (record == nullptr) return;
  const std::string params = record->Params.value_or("");
  const auto ids = GetLinkedUnitIds(params);
  if (!ids) {
    DebugLog::Error("BattleMap: trigger " + std::to_string(record->Id) + " links no units: \"" + params + "\"");
    return;
  }
  // A second part that is present but empty means a zone that links nobody, which is valid and not
  // logged; a missing second part is the error above.
  if (ids->size() == 1 && ids->front().empty()) return;
  for (const std::string& text : *ids) {
    const auto id = ParseInt(text);
    if (!id) continue;
    BattleUnit* found = nullptr;
    for (int32_t list : {3, 4}) {
      for (const engine::Ref<engine::GameObject>& object : PrefabSpawner::SpawnedList(list)) {
        auto* unit = object ? object->GetComponent<BattleUnit>() : nullptr;
        // Only a living unit placed by the map matches. List 3 is searched before list 4, and the
        // first match ends the search for this id.
        if (unit == nullptr || unit->IsDestroyed() || !unit->seeker || unit->GetId() != *id ||
            unit->GetState() == CombatEntity::kStateDead) {
          continue;
        }
        found = unit;
        break;
      }
      if (found != nullptr) break;
    }
    if (found == nullptr) continue;
    // A unit that already has its secondary sensor counts as registered and is not registered a
    // second time; SpawnDefender normally did it. Lifting the disabled state is what lets it act.
    if (!found->GetSecondarySensor()) found->RegisterInWorld();
    found->SetDisabled(false);
  }
}

// Drops the links to the scene but keeps records, grids and totals. Objects placed after this get
// no parent and no view from the map.
void BattleMap::Release() {
  mapRoot_ = engine::Ref<engine::Transform>();
  view_ = engine::Ref<engine::AudioSource>();
}

// Parts after the second are ignored. No second part gives nothing, while an empty one gives a
// list with a single empty text, and OnTriggerFired treats these two cases differently.
std::optional<std::vector<std::string>> BattleMap::GetLinkedUnitIds(std::string_view params) {
  std::vector<std::string> parts = SplitAny(params, kParamSeparator);
  if (parts.size() < 2) return std::nullopt;
  return SplitAny(parts[1], kIdSeparator);
}

// Reads the first part of the parameters, which must be a number from end to end. The finite test
// is needed because from_chars also accepts "inf" and "nan".
std::optional<float> BattleMap::ParseRadius(std::string_view params) {
  const std::string first = SplitAny(params, kParamSeparator).front();
  float value = 0.0f;
  const auto [end, error] = std::from_chars(first.data(), first.data() + first.size(), value);
  if (first.empty() || error != std::errc() || end != first.data() + first.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

int32_t BattleMap::GetTypeId(int32_t kind, int32_t subtype) {
  // A subtype outside its table names no type.
  switch (kind) {
    // For example, subtype 13 gives type 60 here but type 66 for the second kind. Type 0 stands
    // for no type, and triggers, troops and commanders also get it.
    case kKindStructure:
      return subtype >= 0 && static_cast<size_t>(subtype) < kFirstTypeTable.size()
                 ? kFirstTypeTable[static_cast<size_t>(subtype)]
                 : 0;
    case kKindStructure2:
      return subtype >= 0 && static_cast<size_t>(subtype) < kSecondTypeTable.size()
                 ? kSecondTypeTable[static_cast<size_t>(subtype)]
                 : 0;
    case kKindObstacle:
      return Saturated(int64_t{subtype} + kObstacleTypeBase);
    default:
      return 0;
  }
}

// A type without a row has the category None, so the type tests built on this answer false for it.
BuildingKind BattleMap::GetCategory(int32_t typeId) {
  const auto row = GameDataRegistry::Instance().GetBuildingTypeRow(typeId);
  return row ? row->kind : BuildingKind::None;
}

bool BattleMap::IsArmedType(int32_t typeId) { return GetCategory(typeId) == BuildingKind::Defence; }

// Kind 11 buildings fight in battle as hidden traps.
bool BattleMap::IsTrapType(int32_t typeId) { return GetCategory(typeId) == BuildingKind::PaidLine; }

bool BattleMap::IsCategory3Or4Type(int32_t typeId) {
  const BuildingKind category = GetCategory(typeId);
  return category == BuildingKind::Resource || category == BuildingKind::Storage;
}

// In the second kind the subtypes 1 to 4 are types 15 to 18, and above 14 the table has only
// subtype 15, type 69. Subtype 0 and 5 to 14 are not plain.
bool BattleMap::IsPlainSlot(int32_t kind, int32_t subtype) {
  return kind == kKindStructure || (kind == kKindStructure2 && ((subtype >= 1 && subtype <= 4) || subtype > 14));
}

// Looks at lists 1 and 2 only and is true when both are empty, so it means something only once the
// structures have been spawned.
bool BattleMap::AllStructuresDown() {
  for (const engine::Ref<engine::GameObject>& object : PrefabSpawner::SpawnedList(1)) {
    CombatEntity* entity = EntityOf(object);
    if (entity == nullptr || entity->GetState() == CombatEntity::kStateDead) continue;
    const auto* structure = dynamic_cast<const MapStructure*>(entity);
    // Inert and unlisted map structures, trigger zones among them, do not hold the result back. An
    // entity of another class in this list counts as standing until it is dead.
    if (structure != nullptr && (structure->inert || structure->unlisted)) continue;
    return false;
  }
  for (const engine::Ref<engine::GameObject>& object : PrefabSpawner::SpawnedList(2)) {
    CombatEntity* entity = EntityOf(object);
    if (entity != nullptr && entity->GetState() != CombatEntity::kStateDead) return false;
  }
  return true;
}

// True as well when there are no defenders at all. AllDefenderFlags answers true in that case too,
// so both being true means that lists 3 and 4 hold no battle unit.
bool BattleMap::NoDefenderFlags() {
  for (int32_t list : {3, 4}) {
    for (const engine::Ref<engine::GameObject>& object : PrefabSpawner::SpawnedList(list)) {
      const auto* unit = object ? object->GetComponent<BattleUnit>() : nullptr;
      if (unit != nullptr && unit->seeker) return false;
    }
  }
  return true;
}

bool BattleMap::AllDefenderFlags() {
  for (int32_t list : {3, 4}) {
    for (const engine::Ref<engine::GameObject>& object : PrefabSpawner::SpawnedList(list)) {
      const auto* unit = object ? object->GetComponent<BattleUnit>() : nullptr;
      if (unit != nullptr && !unit->seeker) return false;
    }
  }
  return true;
}

// ---- editing ----

MapRecord* BattleMap::RecordOf(const engine::GameObject* object) {
  // The way from a scene object to its record. The result points into records, which Reset clears,
  // so it should be used at once and not stored. Null covers a dead object, an entity already
  // destroyed and an id without a record.
  if (object == nullptr || !object->alive()) return nullptr;
  const auto* entity = object->GetComponent<CombatEntity>();
  if (entity == nullptr || entity->IsDestroyed()) return nullptr;
  return records.find(entity->GetId());
}

bool BattleMap::IsKind0Object(const engine::GameObject* object) {
  const MapRecord* r = RecordOf(object);
  return r != nullptr && r->Kind == kKindStructure;
}

bool BattleMap::IsDefenderObject(const engine::GameObject* object) {
  const MapRecord* r = RecordOf(object);
  return r != nullptr && (r->Kind == kKindTroop || r->Kind == kKindCommander);
}

bool BattleMap::IsTriggerObject(const engine::GameObject* object) {
  const MapRecord* r = RecordOf(object);
  return r != nullptr && r->Kind == kKindTrigger && r->Subtype == 0;
}

// Triggers, troops and commanders have type 0, so asking for type 0 matches them.
bool BattleMap::HasTypeId(const engine::GameObject* object, int32_t typeId) {
  const MapRecord* r = RecordOf(object);
  return r != nullptr && GetTypeId(r->Kind, r->Subtype) == typeId;
}

// The 0 for an object without a record cannot be told from a stored 0; the getters below share
// this.
int32_t BattleMap::GetLevel(const engine::GameObject* object) {
  const MapRecord* r = RecordOf(object);
  return r != nullptr ? r->Level : 0;
}

int32_t BattleMap::GetShareA(const engine::GameObject* object) {
  const MapRecord* r = RecordOf(object);
  return r != nullptr ? r->ShareA : 0;
}

int32_t BattleMap::GetShareB(const engine::GameObject* object) {
  const MapRecord* r = RecordOf(object);
  return r != nullptr ? r->ShareB : 0;
}

int32_t BattleMap::GetShareC(const engine::GameObject* object) {
  const MapRecord* r = RecordOf(object);
  return r != nullptr ? r->ShareC : 0;
}

// Changes the record only. The loot in placements already built was worked out by Build and does
// not follow; this holds for all three share setters.
void BattleMap::SetShareA(const engine::GameObject* object, int32_t share) {
  if (MapRecord* r = RecordOf(object)) r->ShareA = share;
}

void BattleMap::SetShareB(const engine::GameObject* object, int32_t share) {
  if (MapRecord* r = RecordOf(object)) r->ShareB = share;
}

void BattleMap::SetShareC(const engine::GameObject* object, int32_t share) {
  if (MapRecord* r = RecordOf(object)) r->ShareC = share;
}

std::string BattleMap::GetParams(const engine::GameObject* object) {
  const MapRecord* r = RecordOf(object);
  return r != nullptr ? r->Params.value_or("") : std::string();
}

// A record of any type other than kParamsType is left as it is, without a message.
void BattleMap::SetParams(const engine::GameObject* object, std::string params) {
  MapRecord* r = RecordOf(object);
  if (r != nullptr && GetTypeId(r->Kind, r->Subtype) == kParamsType) r->Params = std::move(params);
}

// Only stores the values. A troop's health and damage were derived from them in SetupTroop and are
// not worked out again here.
void BattleMap::SetExtras(const engine::GameObject* object, int32_t a, int32_t b) {
  MapRecord* r = RecordOf(object);
  if (r == nullptr || GetTypeId(r->Kind, r->Subtype) != kExtrasType) return;
  r->ExtraA = a;
  r->ExtraB = b;
}

int32_t BattleMap::GetExtraA(const engine::GameObject* object) {
  const MapRecord* r = RecordOf(object);
  return r != nullptr ? r->ExtraA : 0;
}

int32_t BattleMap::GetExtraB(const engine::GameObject* object) {
  const MapRecord* r = RecordOf(object);
  return r != nullptr ? r->ExtraB : 0;
}

// Takes a null troop and answers 0, as do the two commander queries that follow.
int32_t BattleMap::GetTroopExtraA(const BattleUnit* troop) {
  return troop != nullptr ? GetExtraA(troop->gameObject()) : 0;
}

int32_t BattleMap::GetCommanderLevel(const BattleUnit* commander) {
  return commander != nullptr ? GetLevel(commander->gameObject()) : 0;
}

// A commander's variant is kept in ShareA, the field that holds a loot percentage for structures.
int32_t BattleMap::GetCommanderVariant(const BattleUnit* commander) {
  return commander != nullptr ? GetShareA(commander->gameObject()) : 0;
}

void BattleMap::SetCommanderLevel(BattleUnit* commander, int32_t level) {
  MapRecord* r = commander != nullptr ? RecordOf(commander->gameObject()) : nullptr;
  if (r == nullptr) return;
  // The record changes first, because SetupCommander takes the level from it.
  r->Level = level;
  SetupCommander(*commander, *r);
}

// The flag matters for commanders only: 0 gives their top level, any other value gives 0.
// Obstacles have the single level 1, and triggers and objects without a record give 0.
int32_t BattleMap::GetMaxLevel(const engine::GameObject* object, int32_t flag) {
  const MapRecord* r = RecordOf(object);
  if (r == nullptr) return 0;
  GameDataRegistry& data = GameDataRegistry::Instance();
  switch (r->Kind) {
    case kKindStructure:
    case kKindStructure2:
      return data.GetBuildingLimit(GetTypeId(r->Kind, r->Subtype));
    case kKindTroop:
      return data.GetUpgradeMaxLevel(r->Subtype + 1);
    case kKindCommander:
      if (flag == 0) return data.GetCommanderMaxLevel(r->Subtype + 1);
      if (flag == 1) DebugLog::Log("BattleMap: commanders have no second top level");
      return 0;
    case kKindObstacle:
      return 1;
    default:
      return 0;
  }
}

float BattleMap::GetTriggerRadius(const engine::GameObject* object) {
  const MapRecord* r = RecordOf(object);
  if (r == nullptr) return 0.0f;
  return ParseRadius(r->Params.value_or("")).value_or(0.0f);
}

// Adds a structure to the totals with sign 1 or takes it out with -1. The damage is looked up by
// the record's level and the health read from the entity, so both must describe the same level at
// the time of the call.
void BattleMap::AddToTotals(const MapRecord& record, CombatEntity& entity, int32_t sign) {
  const int32_t type = GetTypeId(record.Kind, record.Subtype);
  if ((record.Kind == kKindStructure2 && record.Subtype == 0) || IsTrapType(type)) return;
  // Cut to whole points before it is added, so the same entity takes out exactly what it put in.
  const int64_t health = static_cast<int64_t>(std::trunc(entity.GetMaxHealth().ToFloat()));
  healthTotal_ = Saturated(int64_t{healthTotal_} + sign * health);
  if (!IsArmedType(type)) return;
  // The armed value is the level row's damage.
  if (const auto row = BattleHost::Current().StructureLevelRow(type, record.Level)) {
    armedTotal_ += static_cast<float>(sign) * row->floats8to11[1];
  }
}

// Returns the object to go on with: the old one if nothing changed, otherwise its replacement. The
// old object is destroyed on success, so callers must drop their pointer to it.
engine::GameObject* BattleMap::SetStructureLevel(engine::GameObject* object, int32_t level) {
  MapRecord* record = RecordOf(object);
  if (record == nullptr) return object;
  if (record->Kind == kKindTroop || record->Kind == kKindCommander || record->Kind == kKindObstacle ||
      record->Level == level) {
    return object;
  }
  // The new object first: without one the old stays, with its level and
  // its part of the totals.
  engine::GameObject* spawned = SpawnObject(record->Kind, record->Subtype, level);
  if (spawned == nullptr) {
    DebugLog::Log("BattleMap: object " + std::to_string(record->Id) + " has no prefab at level " +
                  std::to_string(level) + "; it keeps level " + std::to_string(record->Level));
    return object;
  }
  const int32_t id = record->Id;
  const bool structure = record->Kind == kKindStructure || record->Kind == kKindStructure2;
  // Taken out while the record still has the old level; after the next line the old entity would
  // be charged with the new level's damage.
  if (auto* old = object->GetComponent<CombatEntity>(); old != nullptr && structure) AddToTotals(*record, *old, -1);
  record->Level = level;
  // The record pointer outlives the object, since it points into the map's records. The old object
  // goes before the new one is placed, so two entities never carry this id together.
  engine::Object::DestroyImmediate(object);
  Place(*spawned, *record);
  if (mapLayer_ >= 0) spawned->SetLayer(mapLayer_);
  auto* entity = spawned->GetComponent<CombatEntity>();
  if (!structure || entity == nullptr) return spawned;
  entity->SetId(id);
  PlaceStructure(*entity, *record);
  // Added last, when the new entity is set up, because AddToTotals reads its maximum health.
  AddToTotals(*record, *entity, 1);
  return spawned;
}

}  // namespace game
