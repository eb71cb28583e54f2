#include "game/models/UnitCountEntry.h"

#include "engine/media/Texture.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/ResourceLoader.h"
#include "game/data/rows/TroopRow.h"

namespace game {

std::shared_ptr<engine::Texture> UnitCountEntry::LoadIcon() const {
  const std::shared_ptr<const TroopRow> row = GameDataRegistry::Instance().GetTroopRow(unitId);
  if (!row) return nullptr;
  return ResourceLoader::Instance().LoadCategory3Icon(row->iconName);
}

int32_t UnitCountEntry::GetSpace() const {
  const std::shared_ptr<const TroopRow> row = GameDataRegistry::Instance().GetTroopRow(unitId);
  return row ? row->armySpace : 0;
}

int32_t UnitCountEntry::GetUnitSeconds() const {
  const std::shared_ptr<const TroopRow> row = GameDataRegistry::Instance().GetTroopRow(unitId);
  return row ? row->GetTrainingSeconds(boostValue) : 0;
}

std::string UnitCountEntry::GetDescription() const {
  const std::shared_ptr<const TroopRow> row = GameDataRegistry::Instance().GetTroopRow(unitId);
  return row ? row->GetName() : std::string();
}

}  // namespace game
