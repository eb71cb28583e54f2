// The map editor's changes to placed objects: trigger zones' radius, range,
// selection and unit links, a reset of an object's place, the armed
// structures' range rings and the share totals. Each works on the records
// in place, so the same records can be written back as a map file.
#include <charconv>
#include <string>
#include <vector>

#include "engine/media/Material.h"
#include "engine/media/Renderer.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/battle/core/FixedMath.h"
#include "game/battle/core/RangeRing.h"
#include "game/battle/units/ArmedStructure.h"
#include "game/battle/units/BattleMap.h"
#include "game/battle/units/MapStructure.h"
#include "game/data/PrefabSpawner.h"

namespace game {

namespace {

std::string RadiusText(float radius) {
  char buffer[32];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, radius);
  return error == std::errc() ? std::string(buffer, end) : std::string("0");
}

}  // namespace

void BattleMap::RecomputeShareTotals() {
  shareTotals_ = {};
  for (const auto& [id, record] : records) {
    if (record.Kind != kKindStructure) continue;
    shareTotals_[0] += record.ShareA;
    shareTotals_[1] += record.ShareB;
    shareTotals_[2] += record.ShareC;
  }
}

void BattleMap::SetTriggerRadius(const engine::GameObject* object, float radius) {
  MapRecord* record = RecordOf(object);
  if (record == nullptr) return;
  const std::string old = record->Params.value_or("");
  const size_t separator = old.find(kParamSeparator);
  record->Params = RadiusText(radius) + (separator == std::string::npos ? std::string() : old.substr(separator));
  if (auto* zone = object->GetComponent<MapStructure>()) zone->range = radius;
  ShowTriggerRange(object);
}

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

void BattleMap::ColourTrigger(int32_t id, const engine::Color& colour) {
  const engine::Ref<engine::GameObject>* kept = triggerObjects_.find(id);
  engine::GameObject* object = kept != nullptr ? kept->Get() : nullptr;
  if (object == nullptr) return;
  if (auto* renderer = object->GetComponentInChildren<engine::Renderer>(true)) {
    if (const std::shared_ptr<engine::Material> material = renderer->material()) material->SetColor(colour);
  }
}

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
  ColourTrigger(selectedTriggerId_, kTriggerColour);
  selectedTriggerId_ = id;
  colour(object, kSelectedTriggerColour);
}

void BattleMap::LinkUnit(int32_t unitId) {
  MapRecord* record = selectedTriggerId_ != 0 ? records.find(selectedTriggerId_) : nullptr;
  if (record == nullptr) return;
  std::string params = record->Params.value_or("");
  const size_t separator = params.find(kParamSeparator);
  // A zone without a unit list has nothing to append to.
  if (separator == std::string::npos) return;
  const bool empty = separator + kParamSeparator.size() == params.size();
  if (!empty) params += kIdSeparator;
  params += std::to_string(unitId);
  record->Params = params;
}

void BattleMap::UnlinkUnit(int32_t triggerId, int32_t unitId) {
  MapRecord* record = records.find(triggerId);
  if (record == nullptr) return;
  const std::string params = record->Params.value_or("");
  const std::optional<float> radius = ParseRadius(params);
  if (!radius) return;
  std::string text = RadiusText(*radius);
  text += kParamSeparator;
  const std::string unit = std::to_string(unitId);
  bool first = true;
  for (const std::string& id : GetLinkedUnitIds(params).value_or(std::vector<std::string>{})) {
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
    const engine::Vector3 world = transform->position();
    entity->SetPosition(Fixed::FromFloat(world.x), Fixed::FromFloat(world.z));
  }
  transform->SetLocalRotation(record->Rotation);
}

void BattleMap::ShowArmedRanges(bool shown) {
  for (const engine::Ref<engine::GameObject>& object : PrefabSpawner::SpawnedList(2)) {
    auto* structure = object ? object->GetComponent<ArmedStructure>() : nullptr;
    const MapRecord* record = structure != nullptr ? RecordOf(object.Get()) : nullptr;
    if (record == nullptr || record->Kind != kKindStructure2 || record->Subtype == 0) continue;
    if (shown) {
      structure->ShowRangeRings();
    } else {
      structure->HideRangeRings();
    }
  }
}

}  // namespace game
