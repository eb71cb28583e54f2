#include "game/scene/SceneBuilders.h"

#include <string>
#include <string_view>

#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/media/AudioSource.h"
#include "engine/media/Camera.h"
#include "engine/object/GameObject.h"
#include "engine/object/LayerMask.h"
#include "engine/object/Transform.h"
#include "engine/physics/PlaneCollider.h"
#include "engine/runtime/SceneManager.h"
#include "game/base/SoundPlayer.h"
#include "game/base/WorldLabelManager.h"
#include "game/base/presentation/CameraMover.h"
#include "game/base/presentation/EffectModeSwitch.h"
#include "game/battle/control/BattleInputController.h"
#include "game/battle/control/HomeScreenMode.h"
#include "game/battle/control/MapSelectionController.h"
#include "engine/media/MeshFilter.h"
#include "engine/media/MeshRenderer.h"
#include "game/base/presentation/BaseGridLines.h"
#include "game/base/presentation/GridOverlay.h"
#include "game/base/presentation/ModelPresenter.h"
#include "game/base/presentation/IntensityEffect.h"
#include "game/base/presentation/SceneComponents.h"
#include "game/ui/windows/PopupManager.h"
#include "game/ui/windows/SceneSwitcher.h"
#include "game/base/EnvironmentPreset.h"
#include "game/data/FootprintFrame.h"
#include "game/flow/BootSequence.h"
#include "game/flow/MusicPlayer.h"
#include "game/flow/StartupMusic.h"
#include "game/platform/AccountWatcher.h"
#include "game/base/presentation/ObjectLayoutView.h"
#include "game/models/SceneRefs.h"
#include "game/scene/BoardSceneHolder.h"
#include "game/scene/MainSceneController.h"
#include "game/scene/FrameGuard.h"
#include "game/scene/GroundView.h"
#include "game/scene/SceneSurfaceSet.h"
#include "game/platform/AccountWebClient.h"
#include "game/platform/AccountWebService.h"
#include "game/platform/SessionKeeper.h"
#include "game/ui/kit/VeskerUI.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

engine::GameObject* Named(std::string_view name) { return engine::GameObject::Create(std::string(name)); }

// The base's middle cell, which the camera rig starts over.
constexpr float kBaseCentre = 25.0f;

}  // namespace

void SceneBuilders::RegisterAll() {
  NameLayers();
  engine::SceneManager::RegisterScene(0, *SceneSwitcher::GetSceneName(0), &BuildBootScene);
  engine::SceneManager::RegisterScene(BootSequence::kHomeScene, *SceneSwitcher::GetSceneName(BootSequence::kHomeScene),
                                      &BuildMainScene);
  engine::SceneManager::RegisterScene(kSplashSceneIndex, kSplashSceneName, &BuildSplashScene);
  RegisterSplashLogo();
}

void SceneBuilders::NameLayers() {
  static_assert(kModelPreviewLayer > kFirstGameLayer + static_cast<int>(SceneRefs::kLayerNames.size()),
                "the preview layer comes after the scene's own");
  for (size_t i = 0; i < SceneRefs::kLayerNames.size(); ++i) {
    engine::LayerMask::SetLayerName(kFirstGameLayer + static_cast<int>(i), std::string(SceneRefs::kLayerNames[i]));
  }
  engine::LayerMask::SetLayerName(kFirstGameLayer + static_cast<int>(SceneRefs::kLayerNames.size()),
                                  std::string(SceneRefs::kExtraLayerName));
  // The models the windows' 3D elements show, the layer their preview
  // cameras draw alone.
  engine::LayerMask::SetLayerName(kModelPreviewLayer, std::string(ModelPresenter::kModelLayerName));
}

void SceneBuilders::BuildBootScene() {
  BuildInterfaceRoot();
  // The session's keeper and watcher survive scene loads: a reloaded boot
  // scene finds them and makes no second pair.
  if (!AccountWatcher::Instance()) {
    engine::GameObject* session = Named("session");
    session->AddComponent<SessionKeeper>();
    session->AddComponent<AccountWatcher>();
    // The account web service's session and the client that fills it (its
    // sign-in with the platform's identity proof).
    session->AddComponent<AccountWebService>();
    session->AddComponent<AccountWebClient>();
  }
  Named("Boot")->AddComponent<BootSequence>();
  // Beside it, the start-up music on its own object (it outlives the boot
  // scene's load, then removes itself); the demo content has no clip for it.
  engine::GameObject* music = Named("StartupMusic");
  music->AddComponent<engine::AudioSource>();
  music->AddComponent<StartupMusic>();
}

engine::GameObject* SceneBuilders::BuildInterfaceRoot() {
  engine::GameObject* prefab = engine::Resources::Load<engine::GameObject>(VeskerUI::kRootPrefabPath);
  if (prefab == nullptr) return nullptr;
  engine::GameObject* root = engine::Instantiate(prefab);
  root->SetName(std::string(SceneRefs::kInterfaceRootName));
  WindowManager::Instance().SetRoot(root->transform());
  return root;
}

void SceneBuilders::BuildMainScene() {
  // The references first: their start step runs before the others' and
  // publishes what those look up.
  Named("refs")->AddComponent<SceneRefs>();

  engine::GameObject* rig = Named("camera_rig");
  rig->transform()->SetPosition({kBaseCentre, 0.0f, kBaseCentre});
  engine::GameObject* cameraObject = engine::GameObject::Create(CameraMover::kCameraName, rig->transform());
  cameraObject->SetTag("MainCamera");
  // 22 units from the rig, looking at it: a cell of the base is some 25
  // pixels across at its centre, and the built area fills the picture.
  cameraObject->transform()->SetLocalPosition({0.0f, 16.85f, -14.14f});
  cameraObject->transform()->SetLocalEulerAngles({50.0f, 0.0f, 0.0f});
  // It clears to the ground's colour: the map's playable part is drawn so.
  cameraObject->AddComponent<engine::Camera>()->SetBackgroundColor(GroundView::PlayableColor());
  BuildCameraEffects(cameraObject);
  auto* mover = rig->AddComponent<CameraMover>();
  mover->framesLayout = true;

  engine::GameObject* world = Named(SceneRefs::kWorldRootName);
  auto* holder = world->AddComponent<BoardSceneHolder>();
  holder->overlay = engine::GameObject::Create(std::string(BoardSceneHolder::kOverlayName), world->transform());
  // The ground the touches of the base and the battle hit.
  engine::GameObject* ground = Named("ground");
  ground->AddComponent<engine::PlaneCollider>();
  ground->SetLayer(kFirstGameLayer + static_cast<int>(BattleInputController::kGroundLayer));
  // What the camera sees of it: the map's cells.
  Named(GroundView::kObjectName)->AddComponent<GroundView>();
  Named(SceneRefs::kSpawnRootName);
  Named(SceneRefs::kBattleRootName)->AddComponent<engine::AudioSource>();
  Named(SceneRefs::kRectLayoutViewName)->AddComponent<ObjectLayoutView>();
  Named(SceneRefs::kGridLayoutViewName)->AddComponent<ObjectLayoutView>();
  Named(SceneRefs::kGridOverlayName)->AddComponent<GridOverlay>();
  Named(SceneRefs::kFootprintFrameName)->AddComponent<FootprintFrame>();
  engine::GameObject* lines = Named(SceneRefs::kGridLinesName);
  lines->AddComponent<engine::MeshFilter>();
  lines->AddComponent<engine::MeshRenderer>();
  lines->AddComponent<BaseGridLines>();
  Named(SceneRefs::kLayoutMarkerName);
  Named(SceneRefs::kEnvironmentName)->AddComponent<EnvironmentPreset>();
  engine::GameObject* ui = BuildInterfaceRoot();
  if (ui == nullptr) ui = Named(SceneRefs::kInterfaceRootName);
  ui->AddComponent<MapSelectionController>();
  ui->AddComponent<WorldLabelManager>();
  Named(SceneRefs::kAudioName)->AddComponent<engine::AudioSource>();
  engine::GameObject* sound = Named(SceneRefs::kSoundName);
  sound->AddComponent<SoundPlayer>();
  Named(SceneRefs::kMusicName)->AddComponent<MusicPlayer>();

  engine::GameObject* controller = Named(SceneRefs::kControllerName);
  controller->AddComponent<FrameGuard>();
  controller->AddComponent<HomeScreenMode>();
  auto* input = controller->AddComponent<BattleInputController>();
  input->cameraMover = mover;
  controller->AddComponent<MainSceneController>();

  // The ground's surface that sinks under high views, with the texture pair
  // a battle ability's special view borrows between.
  engine::GameObject* surfaces = Named("surfaces");
  for (std::string_view child : {SceneSurfaceSet::kSurfaceName, SceneSurfaceSet::kTextureSourceName,
                                 SceneSurfaceSet::kTextureTargetName}) {
    engine::GameObject::Create(std::string(child), surfaces->transform());
  }
  surfaces->AddComponent<SceneSurfaceSet>();
  BuildEnvironmentEffects();
  BuildSceneHelpers();
}

// The scene's published components are found where these builders put them.
namespace {
template <class T>
T* ComponentOn(engine::GameObject* object) {
  return object != nullptr ? object->GetComponent<T>() : nullptr;
}

void FindSceneComponents(engine::GameObject* worldRoot, engine::GameObject* controller,
                         engine::GameObject* interfaceRoot) {
  SceneRefs::boardSceneHolder = ComponentOn<BoardSceneHolder>(worldRoot);
  SceneRefs::sceneController = ComponentOn<MainSceneController>(controller);
  SceneRefs::frameGuard = ComponentOn<FrameGuard>(controller);
  SceneRefs::inputController = ComponentOn<BattleInputController>(controller);
  SceneRefs::homeScreenMode = ComponentOn<HomeScreenMode>(controller);
  SceneRefs::selection = ComponentOn<MapSelectionController>(interfaceRoot);
}

[[maybe_unused]] const bool kSceneComponentsFound = (SceneRefs::findSceneComponents = &FindSceneComponents, true);
}  // namespace

void SceneBuilders::BuildEnvironmentEffects() {
  // The environment's two effects, then the switch that finds them by name.
  Named(EffectModeSwitch::kFirstEffectName)->AddComponent<IntensityEffect>();
  engine::GameObject* second = Named(EffectModeSwitch::kSecondEffectName);
  for (std::string_view part : EffectPartObjects::kPartNames) {
    engine::GameObject::Create(std::string(part), second->transform());
  }
  second->AddComponent<EffectPartObjects>();
  Named("environment_effects")->AddComponent<EffectModeSwitch>();
}

}  // namespace game
