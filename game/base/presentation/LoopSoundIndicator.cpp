/*
 * Shows or hides an indicator made from a prefab and a child object that carries the sound, both
 * from one Show call. Start must have found the child first, as Show leaves the sound alone
 * without it.
 */
#include "game/base/presentation/LoopSoundIndicator.h"

#include <algorithm>
#include <string>

#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/media/AudioSource.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/platform/ClientSettings.h"

namespace game {

void LoopSoundIndicator::Start() {
  if (engine::Transform* child = transform()->Find(std::string(kSoundChildName))) {
    SoundChild = child->gameObject();
    // The child stays inactive until the first Show after start-up.
    SoundChild->SetActive(false);
  }
}

void LoopSoundIndicator::Show(bool show, int32_t level) {
  IndicatorLevel = std::clamp(level, 0, 100);
  if (!PrefabInstance && show) {
    if (engine::GameObject* prefab = engine::Resources::Load<engine::GameObject>(kIndicatorPrefab)) {
      PrefabInstance = engine::Instantiate(prefab, transform());
    }
  }
  if (PrefabInstance) PrefabInstance->SetActive(show);
  if (!SoundChild) return;
  SoundChild->SetActive(show);
  auto* source = SoundChild->GetComponent<engine::AudioSource>();
  if (source == nullptr) return;
  if (show && ClientSettings::Instance().IsSoundOn()) {
    // Level 50 gives 0.02 + 50 x 0.0008 = 0.06, and level 100 gives 0.1.
    source->SetVolume(VolumeBase + static_cast<float>(IndicatorLevel) * VolumeStep);
    source->Play();
  } else {
    source->Stop();
  }
}

}  // namespace game
