#include "game/scene/DiagnosticsPanel.h"

#include "engine/media/Material.h"
#include "engine/media/Renderer.h"
#include "engine/media/Shader.h"
#include "engine/media/Texture2D.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Time.h"
#include "engine/text/Ascii.h"
#include "game/base/BaseView.h"
#include "game/base/Building.h"
#include "game/battle/core/BattleCommandLog.h"
#include "game/battle/core/BattleWorld.h"
#include "game/scene/BuildConfig.h"
#include "game/ui/windows/Screen2DHandler.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

bool Enabled() { return BuildConfig::DevelopmentAids; }

}  // namespace

void DiagnosticsPanel::Update() {
  if (!Enabled()) return;
  frameTimes[static_cast<size_t>(frameIndex)] = engine::Time::deltaTime();
  if (++frameIndex < kFrameCount) return;
  frameIndex = 0;
  float sum = 0.0f;
  for (float t : frameTimes) sum += t;
  // Ten zero-length frames (a paused clock) leave the last rate.
  if (sum > 0.0f) framesPerSecond = static_cast<float>(kFrameCount) / sum;
}

void DiagnosticsPanel::ResetFrameTimes() {
  if (!Enabled()) return;
  frameTimes.fill(0.0f);
}

template <class Hide>
void DiagnosticsPanel::HideBuildings(Hide hide) {
  if (!Enabled()) return;
  for (const engine::Ref<Building>& ref : BaseView::Instance().GetBuildings()) {
    Building* building = ref.Get();
    if (building != nullptr && hide(*building)) building->gameObject()->SetActive(false);
  }
}

void DiagnosticsPanel::HideBuildingKind8() {
  HideBuildings([](const Building& b) { return b.GetKind() == 8; });
}
void DiagnosticsPanel::ShowOnlyBuildingKind8() {
  HideBuildings([](const Building& b) { return b.GetKind() != 8; });
}
void DiagnosticsPanel::HideBuildingKind12() {
  HideBuildings([](const Building& b) { return b.GetKind() == 12; });
}
void DiagnosticsPanel::ShowOnlyBuildingKind12() {
  HideBuildings([](const Building& b) { return b.GetKind() != 12; });
}
void DiagnosticsPanel::ShowOnlyType106() {
  HideBuildings([](const Building& b) { return !(b.GetKind() == 12 && b.GetTypeId() == 106); });
}
void DiagnosticsPanel::ShowOnlyTypes106And107() {
  HideBuildings(
      [](const Building& b) { return !(b.GetKind() == 12 && (b.GetTypeId() == 106 || b.GetTypeId() == 107)); });
}

template <class Change>
void DiagnosticsPanel::ForEachSceneRenderer(bool skipExempt, Change change) {
  for (engine::Renderer* renderer : engine::GameObject::FindObjectsOfType<engine::Renderer>()) {
    if (skipExempt) {
      const engine::Transform* root = renderer->transform()->root();
      const std::string name = engine::AsciiToLower(root->gameObject()->name());
      if (name.find(kExemptRootText) != std::string::npos) continue;
    }
    change(*renderer);
  }
}

void DiagnosticsPanel::FlatTextures() {
  if (!Enabled()) return;
  if (!flatTexture) {
    flatTexture = std::make_shared<engine::Texture2D>(1, 1, engine::TextureFormat::RGBA32, false);
    flatTexture->SetPixel(0, 0, kFlatColour);
    flatTexture->Apply();
  }
  ForEachSceneRenderer(true, [this](engine::Renderer& renderer) {
    const std::shared_ptr<engine::Material> material = renderer.material();
    if (!material) return;
    material->SetMainTexture(flatTexture);
    renderer.SetReceiveShadows(false);
    renderer.SetShadowCastingMode(engine::ShadowCastingMode::Off);
  });
}

void DiagnosticsPanel::SimpleShaders() {
  if (!Enabled()) return;
  const std::shared_ptr<engine::Shader> shader = engine::Shader::Find(kSimpleShaderName);
  if (!shader) return;
  ForEachSceneRenderer(true, [&shader](engine::Renderer& renderer) {
    const std::shared_ptr<engine::Material> material = renderer.material();
    if (!material) return;
    material->SetShader(shader);
    renderer.SetReceiveShadows(false);
    renderer.SetShadowCastingMode(engine::ShadowCastingMode::Off);
  });
}

void DiagnosticsPanel::SetShadows(bool on) {
  if (!Enabled()) return;
  ForEachSceneRenderer(false, [on](engine::Renderer& renderer) {
    renderer.SetReceiveShadows(on);
    renderer.SetShadowCastingMode(on ? engine::ShadowCastingMode::On : engine::ShadowCastingMode::Off);
  });
}

void DiagnosticsPanel::SetInterface(bool on) {
  if (!Enabled()) return;
  for (const auto& [key, window] : WindowManager::Instance().GetWindows()) {
    if (Screen2DHandler* handler = window.Get()) handler->gameObject()->SetActive(on);
  }
}

void DiagnosticsPanel::SetWorldSwitch0On() {
  if (Enabled()) BattleWorld::Instance().stopped = true;
}
void DiagnosticsPanel::SetWorldSwitch0Off() {
  if (Enabled()) BattleWorld::Instance().stopped = false;
}
void DiagnosticsPanel::StartCommandRecording() {
  if (Enabled()) BattleCommandLog::Instance().SetRecordingOff(false);
}
void DiagnosticsPanel::StopCommandRecording() {
  if (Enabled()) BattleCommandLog::Instance().SetRecordingOff(true);
}

}  // namespace game
