/*
 * Reads the screen size, keeps its ratio in the one shared DeviceSetup, and logs it with the
 * device name and model.
 */
#include "game/core/DeviceSetup.h"

#include <string>

#include "engine/io/Screen.h"
#include "engine/io/SystemInfo.h"
#include "engine/text/NumberText.h"
#include "game/core/DebugLog.h"

namespace game {

DeviceSetup& DeviceSetup::Instance() {
  static DeviceSetup setup;
  return setup;
}

void DeviceSetup::LogDevice() {
  const int32_t width = engine::Screen::width();
  const int32_t height = engine::Screen::height();
  // The casts keep the fraction: 960 by 640 gives 1.5, not 1. A height of 0 gives 0 instead of a
  // division by zero.
  aspect = height != 0 ? static_cast<float>(width) / static_cast<float>(height) : 0.0f;
  DebugLog::Log("Device: " + engine::SystemInfo::deviceName() + " (" + engine::SystemInfo::deviceModel() + "), screen " +
                std::to_string(width) + "x" + std::to_string(height) + ", aspect " + engine::FormatG(aspect, 4));
}

}  // namespace game
