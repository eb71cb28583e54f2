/*
 * Measures the frame rate and switches parts of the running scene off, on or into simpler forms,
 * so that what each part costs can be seen. Everything hangs on the BuildConfig flag: with it off,
 * each tool returns before touching the scene. Some tools share object lists that CollectObjects
 * gathers once and keeps, others search the scene afresh on each call. The lists hold weak
 * references, so every use checks for objects destroyed since.
 */
#include "game/scene/DiagnosticsPanel.h"

#include "engine/media/Animation.h"
#include "engine/media/LineRenderer.h"
#include "engine/media/Material.h"
#include "engine/media/Mesh.h"
#include "engine/media/MeshFilter.h"
#include "engine/media/MeshRenderer.h"
#include "engine/media/ParticleSystem.h"
#include "engine/media/SkinnedMeshRenderer.h"
#include "engine/media/TextMesh.h"
#include "engine/media/Renderer.h"
#include "engine/media/Shader.h"
#include "engine/media/Texture2D.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Time.h"
#include "engine/text/Ascii.h"
#include "game/base/BaseView.h"
#include "game/base/Building.h"
#include "game/base/ClearableObstacle.h"
#include "game/battle/control/MapSelectionController.h"
#include "game/battle/core/BattleCommandLog.h"
#include "game/battle/core/BattleWorld.h"
#include "game/core/BuildConfig.h"
#include "game/models/SceneRefs.h"
#include "game/ui/windows/Screen2DHandler.h"
#include "game/ui/windows/WindowManager.h"
#include "game/data/rows/BuildingKind.h"
#include "game/core/EnumCode.h"

namespace game {
namespace {

// CollectObjects and ForEachSceneRenderer don't ask this themselves; they rely on their callers
// having done so.
bool Enabled() { return BuildConfig::DevelopmentAids; }

using ObjectList = std::vector<engine::Ref<engine::GameObject>>;

// An object carrying two T components is listed twice, which is harmless because the list is only
// used to set or read the same state again.
template <class T>
ObjectList ObjectsOf() {
  ObjectList out;
  for (T* component : engine::GameObject::FindObjectsOfType<T>()) out.emplace_back(component->gameObject());
  return out;
}

// A list not gathered yet is left alone, and entries whose object is gone are skipped.
void SetActive(const std::optional<ObjectList>& list, bool on) {
  if (!list) return;
  for (const auto& ref : *list) {
    if (engine::GameObject* go = ref.Get()) go->SetActive(on);
  }
}

}  // namespace

// The rate is renewed once per full buffer, not every frame: ten frames of 0.05 s sum to 0.5 s and
// give 10 / 0.5 = 20. Until the buffer is full the previous rate stands.
void DiagnosticsPanel::Update() {
  if (!Enabled()) return;
  frameTimes[static_cast<size_t>(frameIndex)] = engine::Time::deltaTime();
  // The index goes back to 0 as soon as it reaches kFrameCount, so the write above stays within
  // the array.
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

// Hides the buildings the predicate picks and never shows one again, so successive calls add up:
// hiding the walls and then all but the walls leaves no building visible. The predicate is only
// called with a living building.
template <class Hide>
void DiagnosticsPanel::HideBuildings(Hide hide) {
  if (!Enabled()) return;
  for (const engine::Ref<Building>& ref : BaseView::Instance().GetBuildings()) {
    Building* building = ref.Get();
    if (building != nullptr && hide(*building)) building->gameObject()->SetActive(false);
  }
}

// The test is on BuildingKind::Wall; the number in the name plays no part in it.
void DiagnosticsPanel::HideBuildingKind8() {
  HideBuildings([](const Building& b) { return b.GetKind() == BuildingKind::Wall; });
}
void DiagnosticsPanel::ShowOnlyBuildingKind8() {
  HideBuildings([](const Building& b) { return b.GetKind() != BuildingKind::Wall; });
}
void DiagnosticsPanel::HideBuildingKind12() {
  HideBuildings([](const Building& b) { return b.GetKind() == BuildingKind::Obstacle; });
}
void DiagnosticsPanel::ShowOnlyBuildingKind12() {
  HideBuildings([](const Building& b) { return b.GetKind() != BuildingKind::Obstacle; });
}
// Kind and type must both match for a building to stay. An obstacle of type 107 is hidden, and so
// is a building of type 106 that is no obstacle.
void DiagnosticsPanel::ShowOnlyType106() {
  HideBuildings([](const Building& b) { return !(b.GetKind() == BuildingKind::Obstacle && b.GetTypeId() == 106); });
}
void DiagnosticsPanel::ShowOnlyTypes106And107() {
  HideBuildings([](const Building& b) {
    return !(b.GetKind() == BuildingKind::Obstacle && (b.GetTypeId() == 106 || b.GetTypeId() == 107));
  });
}

// Fills each list on the first call of any tool that needs it and keeps it from then on. An empty
// result counts as gathered too, so objects made later don't join. Keeping the lists lets a call
// with on set reach the very objects an earlier call switched off.
void DiagnosticsPanel::CollectObjects() {
  if (!objectsA) {
    objectsA.emplace();
    for (const engine::Ref<Building>& ref : BaseView::Instance().GetBuildings()) {
      Building* building = ref.Get();
      // Obstacles are told apart by their class here, not by GetKind as in the Hide and Show
      // methods.
      if (building != nullptr && dynamic_cast<ClearableObstacle*>(building) == nullptr) {
        objectsA->emplace_back(building->gameObject());
      }
    }
  }
  if (!objectsB) {
    objectsB.emplace();
    for (engine::ParticleSystem* particles : engine::GameObject::FindObjectsOfType<engine::ParticleSystem>()) {
      // The parent is what gets switched, taking the particles' siblings with it. A particle
      // system at the top of the scene has no parent and is left out.
      if (engine::Transform* parent = particles->transform()->parent()) objectsB->emplace_back(parent->gameObject());
    }
  }
  if (!objectsC) objectsC = ObjectsOf<engine::Animation>();
  if (!namedObject) namedObject = engine::Ref<engine::GameObject>(engine::GameObject::Find(kNamedObjectName));
  if (!namedGroup) {
    namedGroup.emplace();
    for (size_t i = 0; i < kNamedGroupNames.size(); ++i) (*namedGroup)[i] = engine::GameObject::Find(kNamedGroupNames[i]);
  }
  if (!renderersD) {
    renderersD.emplace();
    for (engine::LineRenderer* line : engine::GameObject::FindObjectsOfType<engine::LineRenderer>()) {
      renderersD->emplace_back(line);
    }
  }
  if (!objectsE) objectsE = ObjectsOf<engine::TextMesh>();
}

// Only the drawing is switched; the building objects keep their active state, unlike with
// HideBuildings.
void DiagnosticsPanel::SetRenderersA(bool on) {
  if (!Enabled()) return;
  CollectObjects();
  for (const auto& ref : *objectsA) {
    if (engine::GameObject* go = ref.Get()) {
      for (engine::Renderer* renderer : go->GetComponentsInChildren<engine::Renderer>(true)) renderer->SetEnabled(on);
    }
  }
}

void DiagnosticsPanel::SetObjectsB(bool on) {
  if (!Enabled()) return;
  CollectObjects();
  SetActive(objectsB, on);
}

void DiagnosticsPanel::SetObjectsC(bool on) {
  if (!Enabled()) return;
  CollectObjects();
  SetActive(objectsC, on);
}

void DiagnosticsPanel::SetNamedObject(bool on) {
  if (!Enabled()) return;
  CollectObjects();
  if (engine::GameObject* go = namedObject->Get()) go->SetActive(on);
}

void DiagnosticsPanel::SetNamedGroup(bool on) {
  if (!Enabled()) return;
  CollectObjects();
  for (const auto& ref : *namedGroup) {
    if (engine::GameObject* go = ref.Get()) go->SetActive(on);
  }
}

void DiagnosticsPanel::SetRenderersD(bool on) {
  if (!Enabled()) return;
  CollectObjects();
  for (const auto& ref : *renderersD) {
    if (engine::Renderer* renderer = ref.Get()) renderer->SetEnabled(on);
  }
}

// The lists are gathered before the selected object is hidden, and also when nothing is selected.
void DiagnosticsPanel::HideSelected() {
  if (!Enabled()) return;
  CollectObjects();
  MapSelectionController* selection = SceneRefs::selection.Get();
  if (selection == nullptr) return;
  if (engine::GameObject* selected = selection->GetSelected()) selected->SetActive(false);
}

// Freezes each animated model in its current pose as a plain mesh and then stops the battle world.
// Nothing here turns it back.
void DiagnosticsPanel::BakeAnimatedModels() {
  if (!Enabled()) return;
  CollectObjects();
  for (const auto& ref : *objectsC) {
    engine::GameObject* model = ref.Get();
    if (model == nullptr) continue;
    for (engine::SkinnedMeshRenderer* skinned : model->GetComponentsInChildren<engine::SkinnedMeshRenderer>(true)) {
      engine::GameObject* holder = skinned->gameObject();
      auto* filter = holder->GetComponent<engine::MeshFilter>();
      auto* still = holder->GetComponent<engine::MeshRenderer>();
      // Without both a filter and a plain renderer on the same object there is nowhere to put the
      // baked mesh, so the skinned renderer stays on. The model's animations are switched off
      // below all the same.
      if (filter == nullptr || still == nullptr) continue;
      // A new mesh for each renderer, since every one holds its own pose.
      auto mesh = std::make_shared<engine::Mesh>();
      skinned->BakeMesh(*mesh);
      filter->SetMesh(std::move(mesh));
      still->SetSharedMaterial(skinned->sharedMaterial());
      // The two renderers share one object, so one goes on as the other goes off; with both on,
      // the model would be drawn twice.
      still->SetEnabled(true);
      skinned->SetEnabled(false);
    }
    for (engine::Animation* animation : model->GetComponentsInChildren<engine::Animation>(true)) {
      animation->SetEnabled(false);
    }
  }
  BattleWorld::Instance().stopped = true;
}

// Searches the scene on every call, so renderers made since the last one are included. With
// skipExempt, the name of the topmost ancestor decides, not the renderer's own, which spares a
// whole hierarchy at once.
template <class Change>
void DiagnosticsPanel::ForEachSceneRenderer(bool skipExempt, Change change) {
  for (engine::Renderer* renderer : engine::GameObject::FindObjectsOfType<engine::Renderer>()) {
    if (skipExempt) {
      const engine::Transform* root = renderer->transform()->root();
      // The name is lower-cased before the search, so kExemptRootText only matches if it has no
      // capitals itself.
      const std::string name = engine::AsciiToLower(root->gameObject()->name());
      if (name.find(kExemptRootText) != std::string::npos) continue;
    }
    change(*renderer);
  }
}

void DiagnosticsPanel::FlatTextures() {
  if (!Enabled()) return;
  // One single-pixel texture is built on first use and shared by all the materials and later
  // calls.
  if (!flatTexture) {
    flatTexture = std::make_shared<engine::Texture2D>(1, 1, engine::TextureFormat::RGBA32, false);
    flatTexture->SetPixel(0, 0, kFlatColour);
    flatTexture->Apply();
  }
  ForEachSceneRenderer(true, [this](engine::Renderer& renderer) {
    const std::shared_ptr<engine::Material> material = renderer.material();
    // A renderer without a material is passed over entirely, its shadow settings included.
    if (!material) return;
    material->SetMainTexture(flatTexture);
    renderer.SetReceiveShadows(false);
    renderer.SetShadowCastingMode(engine::ShadowCastingMode::Off);
  });
}

void DiagnosticsPanel::SimpleShaders() {
  if (!Enabled()) return;
  const std::shared_ptr<engine::Shader> shader = engine::Shader::Find(kSimpleShaderName);
  // If the shader isn't found, nothing changes, not even the shadows.
  if (!shader) return;
  ForEachSceneRenderer(true, [&shader](engine::Renderer& renderer) {
    const std::shared_ptr<engine::Material> material = renderer.material();
    if (!material) return;
    material->SetShader(shader);
    renderer.SetReceiveShadows(false);
    renderer.SetShadowCastingMode(engine::ShadowCastingMode::Off);
  });
}

// Covers exempt roots too. Both settings are set outright, so switching on gives shadows to every
// renderer found, whatever it had before.
void DiagnosticsPanel::SetShadows(bool on) {
  if (!Enabled()) return;
  ForEachSceneRenderer(false, [on](engine::Renderer& renderer) {
    renderer.SetReceiveShadows(on);
    renderer.SetShadowCastingMode(on ? engine::ShadowCastingMode::On : engine::ShadowCastingMode::Off);
  });
}

// The windows are read from the manager on each call, while the text meshes come from the kept
// list.
void DiagnosticsPanel::SetInterface(bool on) {
  if (!Enabled()) return;
  for (const auto& [key, window] : WindowManager::Instance().GetWindows()) {
    if (Screen2DHandler* handler = window.Get()) handler->gameObject()->SetActive(on);
  }
  CollectObjects();
  SetActive(objectsE, on);
}

void DiagnosticsPanel::SetWorldSwitch(int32_t index, bool on) {
  if (Enabled()) BattleWorld::Instance().SetSwitch(index, on);
}
// The log's flag is inverted: false for off means recording runs.
void DiagnosticsPanel::StartCommandRecording() {
  if (Enabled()) BattleCommandLog::Instance().SetRecordingOff(false);
}
void DiagnosticsPanel::StopCommandRecording() {
  if (Enabled()) BattleCommandLog::Instance().SetRecordingOff(true);
}

}  // namespace game
