#pragma once
// The engine's services keep process-wide state behind static functions:
// the asset registries, input, the screen and the device, rendering, the
// vendor and platform services, the preferences store, the application's
// folders and requests, the wall clock and the scene table. Each enters here
// once, beside its state, with how it goes back to its start; Restart takes
// them all back in the order of Service, so whoever wants a fresh engine (a
// test between two runtimes) makes one call.
//
// A runtime's own objects are not services: destroying the runtime destroys
// them. The game's state is the game's to restart.

namespace engine {

// The order a restart takes the services in.
enum class Service {
  Prefabs,
  Resources,
  Input,
  InputDriver,
  Screen,
  QualitySettings,
  SystemInfo,
  IosDevice,
  Shader,
  Graphics,
  GUI,
  RenderTexture,
  Purchasing,
  SocialPlatform,
  SocialSdk,
  AnalyticsSdk,
  NotificationServices,
  InAppBrowser,
  PlatformQueue,
  Keychain,
  AttributionSdk,
  TouchScreenKeyboard,
  AudioListener,
  Font,
  Gizmos,
  RenderSettings,
  SoftwareRaster,
  SceneManager,
  WallClock,
  PlayerPrefs,
  // Last, after the services that keep files below its folders.
  Application,
};

class Services {
 public:
  // Every service that entered back to its start, in the order of Service.
  static void Restart();
  // The same, leaving one service as it stands: a fixture whose data root
  // outlives a runtime keeps the application's folders.
  static void RestartAllBut(Service kept);

  // Entered once, at load, beside the state it restarts: a service whose
  // code is not in the program holds no state in it either.
  class Entry {
   public:
    Entry(Service service, void (*restart)());
  };
};

}  // namespace engine
