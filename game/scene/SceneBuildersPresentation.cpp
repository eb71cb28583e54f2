#include <string>

#include "engine/assets/Prefabs.h"
#include "engine/media/Shader.h"
#include "engine/media/TextMesh.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/platform/InAppBrowserBridge.h"
#include "game/base/presentation/BlurEffect.h"
#include "game/base/presentation/ColorEffects.h"
#include "game/base/presentation/FlashAndDarkenEffect.h"
#include "game/core/BuildConfig.h"
#include "game/core/MobileBloom.h"
#include "game/core/WebMessageResponder.h"
#include "game/flow/CameraFacer.h"
#include "game/models/FrameRateMeter.h"
#include "game/models/SocialGraphBehaviour.h"
#include "game/scene/SceneBuilders.h"
#include "game/scene/DiagnosticsPanel.h"
#include "game/scene/SplashScreen.h"

namespace game {

namespace {

// The blur's shader as the scene file would name it.
constexpr const char* kBlurShaderName = "Hidden/BlurEffect";

std::shared_ptr<engine::Shader> ShaderNamed(const std::string& name, std::vector<std::string> properties) {
  if (auto shader = engine::Shader::Find(name)) return shader;
  return engine::Shader::Register(name, std::move(properties));
}

}  // namespace

void SceneBuilders::BuildCameraEffects(engine::GameObject* camera) {
  // The effect shaders ship with the scene; the bloom's shared shader also
  // carries the colour grade's pass.
  MobileBloom::RegisterShader();
  ShaderNamed(std::string(FlashAndDarkenEffect::kShaderName),
              {std::string(FlashAndDarkenEffect::kFlashColorProperty),
               std::string(FlashAndDarkenEffect::kDarkenColorProperty)});
  camera->AddComponent<MobileBloom>();
  camera->AddComponent<ColorGradient>();
  // Darkens from white into the scene and back once, then switches itself
  // off; a later flash or darken turns it on again.
  camera->AddComponent<FlashAndDarkenEffect>();
  camera->AddComponent<BlurEffect>()->blurShader = ShaderNamed(kBlurShaderName, {"_MainTex"});
}

void SceneBuilders::BuildSceneHelpers() {
  engine::GameObject* meter = engine::GameObject::Create("frame_rate");
  auto* meterLabel = meter->AddComponent<engine::TextMesh>();
  meter->AddComponent<FrameRateMeter>()->label = meterLabel;
  // A label in the world: it keeps its face to the main camera.
  meter->AddComponent<CameraFacer>();
  engine::GameObject::Create("social")->AddComponent<SocialGraphBehaviour>();
  // The developers' frame-time panel, only in a build with their aids on.
  if (BuildConfig::DevelopmentAids) engine::GameObject::Create("diagnostics")->AddComponent<DiagnosticsPanel>();
  // The in-app browser reports its pages' messages to one object that
  // outlives the scenes; the page's question is answered beside it.
  if (engine::GameObject::FindObjectOfType<engine::InAppBrowserBridge>() == nullptr) {
    engine::InAppBrowserBridge::Create()->gameObject()->AddComponent<WebMessageResponder>();
  }
}

void SceneBuilders::BuildSplashScene() { engine::GameObject::Create("Splash")->AddComponent<SplashScreen>(); }

void SceneBuilders::RegisterSplashLogo() {
  // Our demo logo: the game's name on the first frames.
  engine::Prefabs::Register(std::string(SplashScreen::kLogoPrefabPath), [](engine::Transform* parent) {
    engine::GameObject* logo = engine::GameObject::Create("SplashLogo", parent);
    logo->AddComponent<engine::TextMesh>()->SetText("Vesker");
    return logo;
  });
}

}  // namespace game
