#pragma once
// The client's two scenes as its scene files would hold them, built in code:
// the boot scene, whose driver takes the client from its first frame to the
// home scene, and the main scene (home base and battles), with the named
// objects the scene's references look up and the components the main
// scene's driver, the touch controller and the presentation expect on them.

namespace engine {
class GameObject;
}

namespace game {

class SceneBuilders {
 public:
  // The game's own layers, by the names the scene's references read.
  static constexpr int kFirstGameLayer = 8;

  // Registers the boot scene (0) and the main scene (2) with the engine's
  // scene manager under the switcher's names, and names the game's layers.
  static void RegisterAll();
  // The game's layers named as the scene's references read them.
  static void NameLayers();
  // The rows and prefabs of the windows the main scene and the game flow
  // open on it: the home base's heads-up display, the battle hub, the
  // server wait and the battle result.
  static void RegisterMainSceneWindows();
  static void BuildBootScene();
  static void BuildMainScene();
  // The environment's effect switch and the two effects it turns on and off.
  static void BuildEnvironmentEffects();
  // The interface kit's root, named as the scene references look it up and
  // given to the window manager; null when the kit's root prefab is missing.
  static engine::GameObject* BuildInterfaceRoot();
};

}  // namespace game
