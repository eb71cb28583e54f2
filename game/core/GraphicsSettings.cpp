/*
 * Keeps one settings object, made on first use, and passes its switches on to the image effect,
 * the spawned effects and the engine's quality settings. The object is dropped on a session reset,
 * and the next Instance call makes a new one.
 */
#include "game/core/GraphicsSettings.h"

#include <any>
#include <memory>

#include "engine/io/QualitySettings.h"
#include "engine/object/GameObject.h"
#include "game/core/ClientSession.h"
#include "game/data/PrefabSpawner.h"

namespace game {
namespace {

std::unique_ptr<GraphicsSettings>& Slot() {
  static std::unique_ptr<GraphicsSettings> instance;
  return instance;
}

}  // namespace

GraphicsSettings& GraphicsSettings::Instance() {
  auto& slot = Slot();
  if (!slot) slot.reset(new GraphicsSettings());
  return *slot;
}

void GraphicsSettings::SetEffectsEnabled(bool enabled) {
  // The flag below is recorded even when there is no image effect to switch.
  if (ImageEffect) ImageEffect->SetEnabled(enabled);
  EffectsEnabled = enabled;
}

void GraphicsSettings::SetEffectsOn(bool on) {
  if (on == EffectsOn) return;
  EffectsOn = on;
  for (int32_t list : {3, 4}) {
    for (const auto& effect : PrefabSpawner::SpawnedList(list)) {
      // The argument is inverted: receivers get true when effects go off.
      if (effect) effect->SendMessage(kEffectsSwitchedMessage, std::any(!on), engine::SendMessageOptions::DontRequireReceiver);
    }
  }
}

void GraphicsSettings::SetQualityLevel(int32_t level, int32_t textureLevel) {
  engine::QualitySettings::SetQualityLevel(level, true);
  engine::QualitySettings::SetMasterTextureLimit(textureLevel);
}

void GraphicsSettings::ApplyQualityLevel(int32_t level) {
  // Read before the level changes and written back after it, so the texture limit survives
  // whatever the new level brings.
  const int32_t textureLimit = engine::QualitySettings::masterTextureLimit();
  engine::QualitySettings::SetQualityLevel(level, true);
  engine::QualitySettings::SetMasterTextureLimit(textureLimit);
}

void GraphicsSettings::ResetToStart() {
  // References obtained from Instance earlier dangle after this, so callers should fetch it anew.
  Slot().reset();
}

// Enters the client session.
namespace {
const ClientSession::Part kSessionPart(SessionPart::GraphicsSettings, &GraphicsSettings::ResetToStart);
}  // namespace

}  // namespace game
