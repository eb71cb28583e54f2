// Which building type trains a unit type.

#include <gtest/gtest.h>

#include "game/data/UnitProductionModel.h"

namespace game {
namespace {

TEST(UnitProductionModelTest, ProducerBuildingTypes) {
  const std::pair<int32_t, std::optional<int32_t>> cases[] = {
      {1, 2}, {5, 2}, {17, 2}, {6, 3}, {10, 3}, {18, 3}, {11, 62}, {16, 62}, {19, std::nullopt}, {0, std::nullopt}};
  for (const auto& [unitType, building] : cases) {
    EXPECT_EQ(UnitProductionModel::GetProducerBuildingType(unitType), building) << unitType;
  }
}

}  // namespace
}  // namespace game
