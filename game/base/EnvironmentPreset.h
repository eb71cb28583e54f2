#pragma once
// Switches the scene's environment between numbered presets: a preset
// prefab from the built-in resources and the colour and intensity of two
// lights. Preset n uses entry n - 1 of each list; the lists are scene data.
// Also switches the light and alternative object groups by effect mode.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "game/core/EffectMode.h"

namespace engine {
class GameObject;
}

namespace game {

class EnvironmentPreset : public engine::MonoBehaviour {
 public:
  static constexpr std::string_view kPrefabFolder = "Environments/";

  std::vector<std::string> prefabNames;
  // The first two carry the lights the presets colour (A and B); the list is
  // also the light group of the effect mode.
  std::vector<engine::Ref<engine::GameObject>> lightObjects;
  std::vector<engine::Ref<engine::GameObject>> alternativeObjects;
  // Channels 0 to 255.
  std::vector<engine::Color> firstLightColours;
  std::vector<engine::Color> secondLightColours;
  std::vector<float> firstLightIntensities;
  std::vector<float> secondLightIntensities;

  void Start() override { SyncEffectGroups(); }

  // Applies preset n (0 counts as 1). Applying the current preset again only
  // drops the base's category-12 objects, which every call does.
  void Apply(int32_t preset, int32_t unused = 0);
  // The preset of an opponent base's environment: kinds 2, 3 and 4 give 3,
  // 5 and 7, any other 1; one more for a variant other than 1.
  static int32_t IndexFor(int32_t kind, int32_t variant) {
    const int32_t base = kind == 2 ? 3 : kind == 3 ? 5 : kind == 4 ? 7 : 1;
    return variant != 1 ? base + 1 : base;
  }
  int32_t GetCurrentPreset() const { return currentPreset_; }
  engine::GameObject* currentInstance() const { return currentInstance_.Get(); }
  void HideInstance();
  void ShowInstance();
  // An EffectMode: the first effect's shows the alternative group and hides
  // the lights, any other the reverse (the alternative group is switched first).
  void ApplyEffectGroups(EffectMode mode);
  // With the scene's effect switch present, the groups of its fixed mode.
  void SyncEffectGroups();

 private:
  void ColourLight(size_t index, const std::vector<engine::Color>& colours, const std::vector<float>& intensities);

  int32_t currentPreset_ = -1;
  engine::Ref<engine::GameObject> currentInstance_;
};

}  // namespace game
