#pragma once
// Our own demo prefabs of the battle's presentation: the model bundle that
// FixedMath's asset slots read (the health bar, the range and structure
// rings, the markers, the order and ability lines, the ping, the selection
// effect, the indicators, the spawn markers), the commanders' unit ring,
// and the pooled blast zone. Each prefab is a builder registered under
// battle/models/<name> (the blast zone under its pool name), the bundle
// lists the models by their slot names, written as the model bundle's
// built-in copy under the application's built-in data path.
//
// These objects only show the battle: they read it and never write it, so
// a battle fought with them steps and hashes as one fought without.

#include <string>
#include <vector>

namespace game {

class DemoModelPrefabs {
 public:
  static constexpr const char* kFolder = "battle/models/";
  // The unit ring the commanders' variant rows name.
  static constexpr const char* kUnitRingPrefab = "battle_unitring";

  // Registers every builder and writes the model bundle; false when the
  // bundle could not be written.
  static bool Register();
  // The names the model bundle lists, in its order.
  static std::vector<std::string> ModelNames();
};

}  // namespace game
