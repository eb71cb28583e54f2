#pragma once
// The device set-up: logs what the device is and carries a developer's
// request for full resolution to the next settings pass: the two requests
// of the splash screen (SplashScreen) that outlive it.

namespace game {

class DeviceSetup {
 public:
  static DeviceSetup& Instance();

  // The device name and model, the screen size and its ratio (kept as the aspect).
  void LogDevice();
  // One shot: the next settings pass sets graphics level 0 in place of the
  // level's resolution scale.
  void RequestFullResolution() { fullResolutionRequested = true; }

  bool fullResolutionRequested = false;
  float aspect = 0.0f;
};

}  // namespace game
