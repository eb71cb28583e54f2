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
  // After them, the layer of the models a window previews.
  static constexpr int kModelPreviewLayer = 15;

  // Registers the boot scene (0) and the main scene (2) with the engine's
  // scene manager under the switcher's names, and names the game's layers.
  // The windows on them are registered beside (MainSceneWindows::RegisterAll).
  static void RegisterAll();
  // The game's layers named as the scene's references read them, and the
  // preview models' layer.
  static void NameLayers();
  static void BuildBootScene();
  static void BuildMainScene();
  // The environment's effect switch and the two effects it turns on and off.
  static void BuildEnvironmentEffects();
  // The interface kit's root, named as the scene references look it up and
  // given to the window manager; null when the kit's root prefab is missing.
  static engine::GameObject* BuildInterfaceRoot();
  // The main camera's image effects with their shaders: the bloom the
  // effects switch turns on and off, the colour grade, the start's fade from
  // white, and the blur the scene references switch off at start.
  static void BuildCameraEffects(engine::GameObject* camera);
  // The scene's small helpers: the frame-rate label facing the main camera,
  // the social network's graph helper, and the developers' frame-time panel
  // where the build's development aids are on.
  static void BuildSceneHelpers();
  // The client's first scene: the splash, which hands over to the boot
  // scene (0). It stands outside the scene switcher's table, under its own
  // build index.
  static constexpr int kSplashSceneIndex = 6;
  static constexpr const char* kSplashSceneName = "Splash";
  static void BuildSplashScene();
  // The logo the splash shows while the interface roots load.
  static void RegisterSplashLogo();
};

}  // namespace game
