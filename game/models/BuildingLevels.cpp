/*
 * Keeps the player's level for five building types and passes table questions on to the data
 * registry. SetValue and GetValue must list the same types: one missing from SetValue is dropped
 * without a sign, and one missing from GetValue reads as 0.
 */
#include "game/models/BuildingLevels.h"

#include <algorithm>

#include "game/core/AnalyticsBridge.h"
#include "game/data/GameDataRegistry.h"
#include "game/models/FlowLink.h"

namespace game {

void BuildingLevels::SetValue(int32_t type, int32_t level) {
  switch (type) {
    case 1: {
      mainBuildingLevel = level;
      AnalyticsBridge::SetUserAttribute(kMainLevelAttribute, level);
      // A new main level may open the tutorial's second track.
      FlowLink& tutorial = FlowLink::Get();
      // The level is stored before the tutorial starts again from its confirmed step, so a read of
      // it from there gets the new level. An unfinished tutorial is left alone.
      if (tutorial.IsTutorialDone()) tutorial.StartTutorial(tutorial.TutorialConfirmedStep());
      break;
    }
    // A lower level does not undo a higher one: 5 and then 3 stays 5, whereas types 1, 8 and 13
    // would fall to 3.
    case 2: trackedLevel2_ = std::max(trackedLevel2_, level); break;
    case 8: trackedLevel8_ = level; break;
    case 13: trackedLevel13_ = level; break;
    case 61: trackedLevel61_ = std::max(trackedLevel61_, level); break;
    default: break;
  }
}

int32_t BuildingLevels::GetValue(int32_t type) const {
  switch (type) {
    case 1: return mainBuildingLevel;
    case 2: return trackedLevel2_;
    case 8: return trackedLevel8_;
    case 13: return trackedLevel13_;
    case 61: return trackedLevel61_;
    default: return 0;
  }
}

int32_t BuildingLevels::GetMaxLevel(int32_t type) { return GameDataRegistry::Instance().GetBuildingLimit(type); }

std::shared_ptr<const BuildingLevelRow> BuildingLevels::GetLevelRow(int32_t type, int32_t level) {
  return GameDataRegistry::Instance().GetBuildingLevelRow(type, level);
}

std::shared_ptr<BuildingLevelTable> BuildingLevels::GetSharedLevelTable(int32_t type) {
  return GameDataRegistry::Instance().GetSharedLevelTable(type);
}

BuildingLevelTable* BuildingLevels::LevelTable(int32_t type) { return GameDataRegistry::Instance().GetLevelTable(type); }

}  // namespace game
