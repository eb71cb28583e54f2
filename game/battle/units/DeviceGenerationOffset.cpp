/*
 * Shifts an object's local position at start. The two conditions add up: with the default offset
 * of 50 and axis 0, a forced object on an iPhone X ends 100 further along x.
 */
#include "game/battle/units/DeviceGenerationOffset.h"

#include "engine/io/IosDevice.h"
#include "engine/object/Transform.h"
#include "game/core/EnumCode.h"
#include "game/core/DeviceUtil.h"

namespace game {

void DeviceGenerationOffset::Start() {
  if (Is(DeviceUtil::GetDeviceGeneration(), engine::DeviceGeneration::iPhoneX)) Shift();
  if (force) Shift();
}

void DeviceGenerationOffset::Shift() {
  engine::Vector3 p = transform()->localPosition();
  const auto by = static_cast<float>(offset);
  if (axis == kAxisLeft) {
    p.x -= by;
  } else if (axis == kAxisUp) {
    p.y += by;
  } else {
    p.x += by;
  }
  transform()->SetLocalPosition(p);
}

}  // namespace game
