#include "game/core/GraphicsSettings.h"

#include <memory>

#include "engine/io/QualitySettings.h"
#include "game/core/ClientSettings.h"

namespace game {
namespace {

std::unique_ptr<GraphicsSettings>& Slot() {
  static std::unique_ptr<GraphicsSettings> instance;
  return instance;
}

GraphicsSettings::EffectsNotifier& Notifier() {
  static GraphicsSettings::EffectsNotifier notifier;
  return notifier;
}

}  // namespace

GraphicsSettings& GraphicsSettings::Instance() {
  auto& slot = Slot();
  if (!slot) slot.reset(new GraphicsSettings());
  return *slot;
}

void GraphicsSettings::SetEffectsEnabled(bool enabled) {
  if (ImageEffect) ImageEffect->SetEnabled(enabled);
  EffectsEnabled = enabled;
}

void GraphicsSettings::SetEffectsOn(bool on) {
  if (on == EffectsOn) return;
  EffectsOn = on;
  if (Notifier()) Notifier()(!on);
}

void GraphicsSettings::SetQualityLevel(int32_t level) {
  engine::QualitySettings::SetQualityLevel(level, true);
  engine::QualitySettings::SetMasterTextureLimit(ClientSettings::Instance().GetTextureLevel());
}

void GraphicsSettings::SetEffectsNotifier(EffectsNotifier notifier) { Notifier() = std::move(notifier); }

void GraphicsSettings::ResetForTesting() {
  Slot().reset();
  Notifier() = nullptr;
}

}  // namespace game
