#pragma once
// Our own demo prefabs of the client's scene-level presentation, which the
// original kept among its resources: the full-screen fade and the view
// switch's overlay that ScreenFader loads, and the visiting craft of the
// reward flow (listed in the effect bundle, from which the flow spawns it).
//
// Register runs once the battle content's effect bundle is being written
// (the client's main job does so as it starts).

namespace game {

class DemoScenePrefabs {
 public:
  static constexpr const char* kVisitorPrefabFolder = "scene/visitors/";
  // False when the effect bundle could not be written again.
  static bool Register();
};

}  // namespace game
