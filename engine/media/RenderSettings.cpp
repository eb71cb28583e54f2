/*
 * Keeps the fog and ambient settings in one process-wide struct that the static accessors read and
 * write directly. Setters store values as given, without range checks. The reset function is
 * entered with the engine's services, which can then restore the starting look.
 */
#include "engine/media/RenderSettings.h"

#include "engine/runtime/Services.h"

namespace engine {
namespace {

struct Settings {
  bool fog = false;
  Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
  FogMode fogMode = FogMode::ExponentialSquared;
  float fogDensity = 0.01f;
  float fogStart = 0.0f;
  float fogEnd = 300.0f;
  Color ambient{0.2f, 0.2f, 0.2f, 1.0f};
};

// Built on first call, so code that runs during static initialisation can already use the
// settings.
Settings& S() {
  static Settings settings;
  return settings;
}

}  // namespace

bool RenderSettings::fog() { return S().fog; }
void RenderSettings::SetFog(bool on) { S().fog = on; }
Color RenderSettings::fogColor() { return S().fogColor; }
void RenderSettings::SetFogColor(const Color& color) { S().fogColor = color; }
FogMode RenderSettings::fogMode() { return S().fogMode; }
void RenderSettings::SetFogMode(FogMode mode) { S().fogMode = mode; }
float RenderSettings::fogDensity() { return S().fogDensity; }
void RenderSettings::SetFogDensity(float density) { S().fogDensity = density; }
float RenderSettings::fogStartDistance() { return S().fogStart; }
void RenderSettings::SetFogStartDistance(float distance) { S().fogStart = distance; }
float RenderSettings::fogEndDistance() { return S().fogEnd; }
void RenderSettings::SetFogEndDistance(float distance) { S().fogEnd = distance; }
Color RenderSettings::ambientLight() { return S().ambient; }
void RenderSettings::SetAmbientLight(const Color& color) { S().ambient = color; }

// Assigning a fresh Settings makes the member initialisers the one source of the starting values,
// so a new field with an initialiser is reset too.
void RenderSettings::ResetToStart() { S() = Settings{}; }

// Enters the engine's services.
namespace {
const Services::Entry kService(Service::RenderSettings, &RenderSettings::ResetToStart);
}  // namespace

}  // namespace engine
