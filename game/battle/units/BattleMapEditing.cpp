// The map editor's changes to placed objects: trigger zones' radius, range,
// selection and unit links, a reset of an object's place, the armed
// structures' range rings and the share totals. Each works on the records
// in place, so the same records can be written back as a map file.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include "engine/math/Convert.h"
#include "engine/media/Material.h"
#include "engine/media/Renderer.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/battle/core/BattleHost.h"
#include "game/battle/core/BattleWorld.h"
#include "game/battle/core/FixedMath.h"
#include "game/battle/core/RangeRing.h"
#include "game/battle/units/ArmedStructure.h"
#include "game/battle/units/BattleUnit.h"
#include "game/battle/units/BattleMap.h"
#include "game/battle/units/MapStructure.h"
#include "game/battle/units/TroopStats.h"
#include "game/core/DebugLog.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/rows/BuildingTypeRow.h"
#include "game/data/rows/TroopRow.h"
#include "game/data/PrefabSpawner.h"

namespace game {

namespace {

// to_chars writes the shortest text that reads back as the same float and ignores the locale, so
// 6.0 becomes "6" and 7.5 becomes "7.5". It adds no terminating zero, which is why the string is
// built from the range it returns.
std::string RadiusText(float radius) {
  char buffer[32];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, radius);
  return error == std::errc() ? std::string(buffer, end) : std::string("0");
}

}  // namespace

// The record's position is the footprint's centre, so the corner cell is the centre less half the
// size, cut toward zero: 3 wide at x 10 gives trunc(8.5) = 8. A type without a row is still set up
// but takes no footprint.
void BattleMap::PlaceStructure(CombatEntity& entity, const MapRecord& record) {
  entity.SetLevel(record.Level);
  const int32_t type = GetTypeId(record.Kind, record.Subtype);
  SetupStructure(entity, type);
  if (const auto typeRow = GameDataRegistry::Instance().GetBuildingTypeRow(type)) {
    const float width = static_cast<float>(typeRow->footprint.width);
    const float height = static_cast<float>(typeRow->footprint.height);
    BattleWorld::Instance().PlaceFootprint(&entity, record.Id,
                                           engine::SaturateToInt32(std::trunc(record.Position.x - width * 0.5f)),
                                           engine::SaturateToInt32(std::trunc(record.Position.z - height * 0.5f)),
                                           typeRow->footprint.width, typeRow->footprint.height);
  }
}

// Expects the records to be loaded already. Each object is placed before the setup for its kind.
void BattleMap::BuildForEditing() {
  for (auto& [id, record] : records) {
    // Raised before the spawn, so a record that gets no object still counts toward the highest id.
    highestId_ = std::max(highestId_, record.Id);
    // For a commander the spawn's last argument is the variant, which its record keeps in ShareA;
    // for the other kinds it is the level.
    const int32_t level = record.Kind == kKindCommander ? record.ShareA : record.Level;
    engine::GameObject* object = SpawnObject(record.Kind, record.Subtype, level);
    if (object == nullptr) {
      DebugLog::Log("BattleMap: object " + std::to_string(record.Id) + " has nothing to spawn for editing");
      // The record itself stays in the list, so a structure passed over here still counts in the
      // share totals below, though not through AddToTotals.
      continue;
    }
    Place(*object, record);
    if (mapLayer_ >= 0) object->SetLayer(mapLayer_);
    switch (record.Kind) {
      case kKindStructure:
      case kKindStructure2:
      case kKindObstacle:
        if (auto* entity = object->GetComponent<CombatEntity>()) {
          PlaceStructure(*entity, record);
          // Obstacles take their footprint like structures but are left out of the totals.
          if (record.Kind != kKindObstacle) AddToTotals(record, *entity, 1);
        }
        break;
      case kKindTroop:
      case kKindCommander:
        if (auto* unit = object->GetComponent<BattleUnit>()) {
          unit->SetId(record.Id);
          unit->seeker = true;
          unit->SetLevel(record.Level);
          if (record.Kind == kKindTroop) {
            SetupTroop(*unit, record);
            // The row's own speed: no battle modifier scales it here.
            if (const auto row = GameDataRegistry::Instance().GetTroopRow(record.Subtype + 1)) {
              // Written after SetupTroop, so this value stands over any speed set there.
              unit->moveSpeed = Fixed::FromFloat(row->stageScaledValue);
            }
          } else {
            SetupCommanderRow(*unit, record);
          }
        }
        break;
      case kKindTrigger:
        if (auto* zone = object->GetComponent<MapStructure>()) {
          zone->SetId(record.Id);
          zone->triggerOption = true;
          zone->unlisted = true;
          // Text without a radius, such as "abc;1", leaves the range the component already has.
          zone->range = ParseRadius(record.Params.value_or("")).value_or(zone->range);
          // ColourTrigger finds a zone by its id through this map.
          triggerObjects_.insert_or_assign(record.Id, engine::Ref<engine::GameObject>(object));
          // The lambda captures nothing and asks for the current host only when the event fires,
          // so it holds no pointer to this map.
          zone->AddEventHandler(kTriggerEvent, [](CombatEntity& e) { BattleHost::Current().OnTriggerFired(e); });
        }
        break;
      default:
        break;
    }
  }
  RecomputeShareTotals();
}

// Swaps the commander's object for one of another variant and returns the new one. Null means no
// record, the variant it already has, or nothing to spawn. The record is looked up first because
// the lookup needs the object, which is gone after DestroyImmediate; callers must drop their old
// pointer too.
engine::GameObject* BattleMap::SetCommanderVariant(engine::GameObject* object, int32_t variant) {
  MapRecord* record = RecordOf(object);
  if (record == nullptr || record->ShareA == variant) return nullptr;
  engine::Object::DestroyImmediate(object);
  record->ShareA = variant;
  engine::GameObject* spawned = SpawnObject(record->Kind, record->Subtype, variant);
  if (spawned == nullptr) return nullptr;
  Place(*spawned, *record);
  if (mapLayer_ >= 0) spawned->SetLayer(mapLayer_);
  if (auto* commander = spawned->GetComponent<BattleUnit>()) {
    commander->SetLevel(1);
    commander->SetId(record->Id);
    commander->seeker = true;
    SetupCommander(*commander, *record);
  }
  return spawned;
}

// Copies the record's two stat levels to the live unit: ExtraA picks the attack damage and ExtraB
// the maximum health. Without a record, unit or row nothing changes. Row ids start one above the
// subtype, so subtype 0 reads row 1.
void BattleMap::ApplyTroopLevels(engine::GameObject* object) {
  const MapRecord* record = RecordOf(object);
  auto* unit = object != nullptr ? object->GetComponent<BattleUnit>() : nullptr;
  if (record == nullptr || unit == nullptr) return;
  const auto row = GameDataRegistry::Instance().GetTroopRow(record->Subtype + 1);
  if (!row) return;
  unit->SetAttackDamage(Fixed::FromFloat(TroopStats::Secondary(*row, record->ExtraA)));
  unit->SetMaxHealth(Fixed::FromFloat(TroopStats::Primary(*row, record->ExtraB)));
  unit->SetMaxShield(Fixed::Zero);  // troops carry no shield
}

// Starts from zero, so calling it again gives the same sums. It reads the records rather than the
// spawned objects.
void BattleMap::RecomputeShareTotals() {
  shareTotals_ = {};
  for (const auto& [id, record] : records) {
    if (record.Kind != kKindStructure) continue;
    shareTotals_[0] += record.ShareA;
    shareTotals_[1] += record.ShareB;
    shareTotals_[2] += record.ShareC;
  }
}

// Replaces only the text before the separator. The tail is kept with the separator itself, so
// "6;12" at radius 7.5 becomes "7.5;12", and a plain "6" becomes "7.5" with no list added.
void BattleMap::SetTriggerRadius(const engine::GameObject* object, float radius) {
  MapRecord* record = RecordOf(object);
  if (record == nullptr) return;
  const std::string old = record->Params.value_or("");
  const size_t separator = old.find(kParamSeparator);
  record->Params = RadiusText(radius) + (separator == std::string::npos ? std::string() : old.substr(separator));
  if (auto* zone = object->GetComponent<MapStructure>()) zone->range = radius;
  // Must follow the write to Params, since the ring takes its radius from that text and not from
  // the component.
  ShowTriggerRange(object);
}

// One ring serves all zones: it is made on first use and then moved under whichever zone is shown.
// Text without a radius leaves the ring where it was.
void BattleMap::ShowTriggerRange(const engine::GameObject* object) {
  MapRecord* record = RecordOf(object);
  if (record == nullptr) return;
  if (!rangeRing_) rangeRing_ = FixedMath::CreateRangeRing();
  engine::GameObject* ring = rangeRing_.Get();
  if (ring == nullptr) return;
  const std::optional<float> radius = ParseRadius(record->Params.value_or(""));
  if (!radius) return;
  ring->transform()->SetParent(object->transform(), false);
  if (auto* view = ring->GetComponent<RangeRing>()) view->Show(0.0f, 0.01f, 0.0f, *radius);
}

// Works from an id because the earlier selection is remembered only as one. An unknown id, a
// destroyed object or a zone without a renderer is passed over.
void BattleMap::ColourTrigger(int32_t id, const engine::Color& colour) {
  const engine::Ref<engine::GameObject>* kept = triggerObjects_.find(id);
  engine::GameObject* object = kept != nullptr ? kept->Get() : nullptr;
  if (object == nullptr) return;
  if (auto* renderer = object->GetComponentInChildren<engine::Renderer>(true)) {
    if (const std::shared_ptr<engine::Material> material = renderer->material()) material->SetColor(colour);
  }
}

// With the flag set this is a toggle: a second call on the selected zone deselects it. With it
// clear, the object is not looked at and only the ring is put away.
void BattleMap::SelectTrigger(const engine::GameObject* object, bool flag) {
  if (!flag) {
    if (engine::GameObject* ring = rangeRing_.Get()) {
      if (auto* view = ring->GetComponent<RangeRing>()) view->Hide();
    }
    rangeRing_.Reset();
    return;
  }
  if (!IsTriggerObject(object)) return;
  ShowTriggerRange(object);
  // Used without a null check, so it relies on IsTriggerObject having turned away objects with no
  // record.
  const int32_t id = RecordOf(object)->Id;
  const auto colour = [](const engine::GameObject* zone, const engine::Color& c) {
    if (auto* renderer = zone->GetComponentInChildren<engine::Renderer>(true)) {
      if (const std::shared_ptr<engine::Material> material = renderer->material()) material->SetColor(c);
    }
  };
  if (selectedTriggerId_ == id) {
    selectedTriggerId_ = 0;
    colour(object, kTriggerColour);
    return;
  }
  // The earlier zone gets its colour back before its id is overwritten on the next line.
  ColourTrigger(selectedTriggerId_, kTriggerColour);
  selectedTriggerId_ = id;
  colour(object, kSelectedTriggerColour);
}

// Appends to the selected zone's list: "6;" with unit 12 becomes "6;12", and unit 3 then makes it
// "6;12,3". With no selection (id 0) nothing happens.
void BattleMap::LinkUnit(int32_t unitId) {
  MapRecord* record = selectedTriggerId_ != 0 ? records.find(selectedTriggerId_) : nullptr;
  if (record == nullptr) return;
  std::string params = record->Params.value_or("");
  const size_t separator = params.find(kParamSeparator);
  // A zone without a unit list has nothing to append to.
  if (separator == std::string::npos) return;
  // The list is empty when the separator ends the text, as in "6;"; a comma there would put an
  // empty id in front of the new one.
  const bool empty = separator + kParamSeparator.size() == params.size();
  if (!empty) params += kIdSeparator;
  params += std::to_string(unitId);
  record->Params = params;
}

// Takes the zone by id, whatever is selected, and rebuilds the whole text: "6;7,3,9" without 3
// becomes "6;7,9". Text whose radius can't be read is left alone.
void BattleMap::UnlinkUnit(int32_t triggerId, int32_t unitId) {
  MapRecord* record = records.find(triggerId);
  if (record == nullptr) return;
  const std::string params = record->Params.value_or("");
  const std::optional<float> radius = ParseRadius(params);
  if (!radius) return;
  std::string text = RadiusText(*radius);
  // Written even when no id remains, so "6.5;3" without 3 becomes "6.5;" and LinkUnit can still
  // append to it.
  text += kParamSeparator;
  const std::string unit = std::to_string(unitId);
  bool first = true;
  for (const std::string& id : GetLinkedUnitIds(params).value_or(std::vector<std::string>{})) {
    // Ids are compared as text. Empty ones are dropped because "6;" reads as a list of one empty
    // id.
    if (id == unit || id.empty()) continue;
    if (!first) text += kIdSeparator;
    text += id;
    first = false;
  }
  record->Params = text;
}

void BattleMap::ResetTransform(engine::GameObject* object) {
  const MapRecord* record = RecordOf(object);
  if (record == nullptr) return;
  engine::Transform* transform = object->transform();
  transform->SetLocalPosition(record->Position);
  if (auto* entity = object->GetComponent<BattleEntity>()) {
    // Read after the local position is set, since the entity keeps world coordinates: under a root
    // moved to (100, 0, 200), a record at (23, 0, 20) puts it at (123, 220).
    const engine::Vector3 world = transform->position();
    entity->SetPosition(Fixed::FromFloat(world.x), Fixed::FromFloat(world.z));
  }
  transform->SetLocalRotation(record->Rotation);
}

void BattleMap::ShowArmedRanges(bool shown) {
  for (const engine::Ref<engine::GameObject>& object : PrefabSpawner::SpawnedList(2)) {
    auto* structure = object ? object->GetComponent<ArmedStructure>() : nullptr;
    const MapRecord* record = structure != nullptr ? RecordOf(object.Get()) : nullptr;
    // Besides objects with no record, this passes over subtype 0 of the kind.
    if (record == nullptr || record->Kind != kKindStructure2 || record->Subtype == 0) continue;
    if (shown) {
      structure->ShowRangeRings();
    } else {
      structure->HideRangeRings();
    }
  }
}

}  // namespace game
