#pragma once
// Test support for battles against a defended base: the demo layout of
// content/battle/defences.csv (towers, a repair station and walls) placed on
// a 64 x 64 map by the demo battle (footprint, position, values, then
// StartAttacking), and the demo units of the unit fixture to attack it.

#include "game/battle/demo/DemoBattle.h"
#include "game/battle/units/ArmedStructure.h"
#include "game/battle/units/RepairStation.h"
#include "game/battle/units/UnitTestFixture_test.h"
#include "game/battle/units/Wall.h"

namespace game {

class LayoutTest : public UnitTest {
 protected:
  static constexpr int32_t kMapSide = 64;  // navigation 128 x 128
  using Layout = DemoBattle::Base;

  // Places the demo layout on a fresh map; ids from 1 in file order.
  Layout PlaceLayout() {
    DemoBattle::MakeMap(kMapSide);
    return demo().PlaceBase(content().defences());
  }

};

}  // namespace game
