/*
 * Swaps the environment prefab of the base for a chosen preset, colours its lights, sets the
 * effect mode and then has the base view rebuild its environment objects. The new instance is
 * created before the old one is destroyed, so a failed load leaves the scene as it was. The light
 * objects also serve as the group shown outside the first effect mode, where the alternative
 * objects take their place.
 */
#include "game/base/EnvironmentPreset.h"

#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/media/Light.h"
#include "engine/object/GameObject.h"
#include "game/base/BaseView.h"
#include "game/base/presentation/EffectModeSwitch.h"
#include "game/core/DebugLog.h"
#include "game/core/BuildConfig.h"
#include "game/core/EnumCode.h"
#include "game/core/EffectMode.h"

namespace game {

void EnvironmentPreset::Apply(int32_t preset, int32_t /*unused*/) {
  if (preset != currentPreset_) {
    // Preset 0 stands for the first one. Numbers start at 1 and names at 0, so presets 0 and 1
    // both load entry 0.
    const int32_t number = preset == 0 ? 1 : preset;
    const int32_t index = number - 1;
    engine::GameObject* prefab = nullptr;
    if (index >= 0 && static_cast<size_t>(index) < prefabNames.size()) {
      prefab = engine::Resources::Load<engine::GameObject>(std::string(kPrefabFolder) +
                                                           prefabNames[static_cast<size_t>(index)]);
    }
    engine::GameObject* instance = prefab != nullptr ? engine::Instantiate(prefab) : nullptr;
    if (instance == nullptr) {
      // Nothing to show: the previous preset stays, with its instance and
      // lights, and stays current so that asking again tries again.
      DebugLog::Log("EnvironmentPreset: no prefab for preset " + std::to_string(preset));
    } else {
      // Set before the lights are coloured, because ColourLight picks its entry by the current
      // preset.
      currentPreset_ = number;
      if (currentInstance_) engine::Object::DestroyImmediate(currentInstance_.Get());
      currentInstance_ = instance;
      ColourLight(0, firstLightColours, firstLightIntensities);
      ColourLight(1, secondLightColours, secondLightIntensities);
      if (EffectModeSwitch* effects = EffectModeSwitch::instance.Get()) {
        const bool second = preset == 1 && BuildConfig::PresetOneEffect;
        const EffectMode effect = second ? EffectMode::SecondEffect : EffectMode::Off;
        effects->SetMode(effect, 30);
      }
    }
  }
  // The rebuild runs on every call, even when the preset is unchanged or could not be loaded.
  BaseView::Instance().RebuildEnvironmentObjects();
}

void EnvironmentPreset::ColourLight(size_t index, const std::vector<engine::Color>& colours,
                                    const std::vector<float>& intensities) {
  if (index >= lightObjects.size() || !lightObjects[index]) return;
  engine::Light* light = lightObjects[index]->GetComponent<engine::Light>();
  if (light == nullptr || currentPreset_ <= 0) return;
  const auto entry = static_cast<size_t>(currentPreset_ - 1);
  // A list too short for the preset leaves that property of the light as it is; colour and
  // intensity are checked apart.
  if (colours.size() > entry) {
    const engine::Color& c = colours[entry];
    // The colours are kept on a scale of 0 to 255 and the light takes 0 to 1, so 51 becomes 0.2.
    light->SetColor(engine::Color(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f));
  }
  if (intensities.size() > entry) light->SetIntensity(intensities[entry]);
}

void EnvironmentPreset::HideInstance() {
  if (currentInstance_) currentInstance_->SetActive(false);
}

void EnvironmentPreset::ShowInstance() {
  if (currentInstance_) currentInstance_->SetActive(true);
}

void EnvironmentPreset::ApplyEffectGroups(EffectMode mode) {
  const bool alternative = mode == EffectMode::FirstEffect;
  for (const auto& object : alternativeObjects) {
    if (object) object->SetActive(alternative);
  }
  for (const auto& object : lightObjects) {
    if (object) object->SetActive(!alternative);
  }
}

void EnvironmentPreset::SyncEffectGroups() {
  // Without a switch in the scene the groups keep their present visibility.
  if (EffectModeSwitch::instance) ApplyEffectGroups(EffectModeSwitch::GetPhase());
}

}  // namespace game
