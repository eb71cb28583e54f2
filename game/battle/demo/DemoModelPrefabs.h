#pragma once
// Our own demo prefabs of the battle's presentation: the model bundle that
// FixedMath's asset slots read (the health bar, the range and structure
// rings, the markers, the order and ability lines, the ping, the selection
// effect, the indicators, the spawn markers), the diving strike's craft,
// the commanders' unit ring,
// and the pooled blast zone. Each prefab is a builder registered under
// battle/models/<name> (the blast zone under its pool name), the bundle
// lists the models by their slot names, written as the model bundle's
// built-in copy under the application's built-in data path. Each marker is
// drawn as what it marks: rings round what is chosen or aimed at, a flag
// where a unit came down, a puff or a burst over a shot's target.
//
// These objects only show the battle: they read it and never write it, so
// a battle fought with them steps and hashes as one fought without.

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace game {

enum class DemoBodyKind : int32_t;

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
  // A prefab of a higher level's demo content (registered by its owner
  // under the path) listed in the model bundle as well, which is written
  // again; false when it could not be.
  static bool AddModel(const std::string& name, const std::string& path);
  // The walls' pieces at every model level, in the bundle walls spawn them
  // from; false when it could not be written.
  static constexpr int32_t kWallPieceBundle = 8;
  static bool RegisterWallPieces();
  // The models a unit's script puts on it (script action 20), in the bundle
  // units spawn them from: the converter's standard, carried over its body
  // once it goes to work. False when the bundle could not be written.
  static constexpr int32_t kUnitModelBundle = 9;
  static constexpr const char* kConverterStandard = "converter_standard";
  static bool RegisterUnitModels();

  // ---- the entities' views ----
  // The view object a demo entity shows itself through: a child of its root
  // beside the body, with the model view over the body's renderer, the
  // animation player of its numbered clips, the tints, the material
  // variants, the stage objects of a building and the rise it plays from
  // the animation library. The entity is given it as its presentation view,
  // not as its model: the battle's rules look at the model and so run as
  // they do without one.
  static constexpr const char* kViewChildName = "view";
  // Beside it, an object that keeps over the health-bar anchor.
  static constexpr const char* kOverheadChildName = "overhead";
  // The library preset the views rise by.
  static constexpr const char* kViewRisePreset = "view_rise";
  // The stage objects a building's view has, hidden until a stage shows.
  static constexpr int kStageCount = 3;
  static void AttachView(engine::GameObject& root, DemoBodyKind kind);
  // Writes the animation library of the demo presets under the resources,
  // whole; false when it could not be written.
  static bool WriteAnimationLibrary();
};

}  // namespace game
