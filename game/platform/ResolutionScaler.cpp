#include "game/platform/ResolutionScaler.h"

#include <string>

#include "engine/io/Screen.h"
#include "engine/io/SystemInfo.h"
#include "engine/math/Convert.h"
#include "game/core/ClientSession.h"
#include "game/platform/ClientSettings.h"
#include "game/core/DebugLog.h"
#include "game/core/ScreenResolution.h"

namespace game {
namespace {

float CurrentAspect() {
  const int32_t h = engine::Screen::height();
  return h > 0 ? static_cast<float>(engine::Screen::width()) / static_cast<float>(h) : 1.6f;
}

}  // namespace

ResolutionScaler& ResolutionScaler::Instance() {
  static ResolutionScaler scaler;
  return scaler;
}

void ResolutionScaler::ResetToStart() {
  Instance() = ResolutionScaler();
  BaseScreenSize = ScreenSize{};
}

int32_t ResolutionScaler::ScaledHeight(float baseHeight, float scale) {
  const int32_t h = engine::SaturateToInt32(static_cast<float>(baseHeight * scale));
  if (h < kMinHeight) return kMinHeight;
  if (h > kCapHeight && h < kUncappedFrom) return kCapHeight;
  return h;
}

void ResolutionScaler::Apply() {
  AspectRatio = CurrentAspect();
  DebugLog::Info("ResolutionScaler: " + engine::SystemInfo::deviceModel() + " " + engine::SystemInfo::deviceName() +
                 " " + std::to_string(engine::Screen::width()) + "x" + std::to_string(engine::Screen::height()) +
                 " aspect " + std::to_string(AspectRatio));
  if (BaseScreenSize.width <= 0.0f) {
    BaseScreenSize = {static_cast<float>(ScreenResolution::GetWidth()),
                      static_cast<float>(ScreenResolution::GetHeight())};
  }
  ApplyQuality();
}

void ResolutionScaler::ApplyQuality() {
  ClientSettings& settings = ClientSettings::Instance();
  settings.Initialize();
  if (ResetPending) {
    ResetPending = false;
    DebugLog::Info("ResolutionScaler: graphics level reset to 0");
    settings.SetGraphicsLevel(0);
    return;
  }
  const int32_t level = settings.GetGraphicsLevel();
  DebugLog::Info("ResolutionScaler: graphics level " + std::to_string(level));
  float scale = 0.0f;
  if (level == 0) {
    scale = 1.0f;
  } else if (level == 1 || level == 2) {
    scale = kLowScale;
  } else {
    return;
  }
  const int32_t h = ScaledHeight(BaseScreenSize.height, scale);
  AspectRatio = CurrentAspect();
  const int32_t w = engine::SaturateToInt32(AspectRatio * static_cast<float>(h));
  DebugLog::Info("ResolutionScaler: scale " + std::to_string(scale) + " gives " + std::to_string(w) + "x" +
                 std::to_string(h));
  ScreenResolution::SetResolution(w, h);
}

// Enters the client session.
namespace {
const ClientSession::Part kSessionPart(SessionPart::ResolutionScaler, &ResolutionScaler::ResetToStart);
}  // namespace

}  // namespace game
