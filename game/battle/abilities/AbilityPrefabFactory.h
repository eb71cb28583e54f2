#pragma once
// Builds the ability prefabs from the rows of the ability prefab table
// (content/battle/ability_prefabs.csv): a row names the type id and the
// ability class its prefab carries, and sets what the class leaves to its
// prefab: the panel, the four view flags, the own camera, the mount
// objects and an effect and a sound name. The code keeps one builder per
// class name; which type id gets which class is the table's.
//
//   AbilityPrefabRow row;   // one line of the table
//   AbilityPrefabFactory::Register(row);   // prefab Abilities/<asset name>
//
// A prefab root is named after its class; the mount paths ("Rig/Holder",
// separated by spaces) become nested children of the root before the
// class's builder runs, and the camera object goes under the last object
// of the first mount path (under the root without mounts). A camera cell
// that starts with '/' gives the camera's place from the root instead
// ("/View" on the root itself, "/Rig/View" under Rig), for prefabs whose
// camera does not ride on their first mount. The camera pose cell places
// the camera in its parent: "x y z pitch yaw roll" (position, then Euler
// angles in degrees), for a camera that looks over the map from where it
// sits; empty leaves it at its parent's origin.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/object/GameObject.h"
#include "game/battle/abilities/BattleAbility.h"

namespace game {

struct AbilityPrefabRow {
  int32_t typeId = 0;
  std::string className;
  std::string panel;  // panel prefab name; empty: no panel
  bool usesOwnCamera = true;
  bool suspendsHubWindow = true;
  bool suspendsBattleWindow = true;
  bool capturesTouch = true;
  std::string camera;  // the camera object's name, or '/' and its path from the root; empty: none
  std::string mounts;  // mount paths separated by spaces
  std::string cameraPose;  // "x y z pitch yaw roll" in the camera's parent; empty: none
  std::string effect;  // an effect or attached prefab name the class uses
  std::string sound;   // a clip name the class uses
};

class AbilityPrefabFactory {
 public:
  // Adds the class's component to the prefab root (its mounts made) and
  // binds what the row names; returns the ability.
  using ClassBuilder = BattleAbility* (*)(engine::GameObject& root, const AbilityPrefabRow& row);

  // One builder per class name; a second registration of a name replaces it.
  static void RegisterClass(const std::string& name, ClassBuilder build);
  // A class whose prefab holds its component alone.
  template <class T>
  static void RegisterClass(const std::string& name) {
    RegisterClass(name, [](engine::GameObject& root, const AbilityPrefabRow&) -> BattleAbility* {
      return root.AddComponent<T>();
    });
  }
  static bool HasClass(const std::string& name);
  // Every class name a row may give, in name order.
  static std::vector<std::string> ClassNames();

  // Why the row cannot make a prefab (an unknown class, a type id without
  // a prefab name, a mount or camera name that is no plain name), or none.
  static std::optional<std::string> Check(const AbilityPrefabRow& row);
  // Registers the row's prefab under AbilityRegistry::kPrefabFolder plus the
  // type's asset name; false (nothing registered) when Check refuses it.
  static bool Register(const AbilityPrefabRow& row);

  // The local position and Euler angles of a camera pose cell; none for a
  // cell that is not six numbers.
  struct CameraPose {
    engine::Vector3 position;
    engine::Vector3 eulerAngles;
  };
  static std::optional<CameraPose> ParseCameraPose(const std::string& cell);

  // The mount paths of a row's cell, in order.
  static std::vector<std::string> MountPaths(const std::string& cell);
  // For a class's builder: the last object of the row's mount path at
  // `index`, or null when the row names fewer mounts.
  static engine::Transform* FindMount(engine::GameObject& root, const AbilityPrefabRow& row, size_t index);
  // For a class's builder: the row's camera object, or null without one.
  static engine::GameObject* FindCamera(engine::GameObject& root, const AbilityPrefabRow& row);

 private:
  static void RegisterBuiltInClasses();
};

}  // namespace game
