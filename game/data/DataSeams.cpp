#include "game/data/DataSeams.h"

#include "engine/platform/AnalyticsSdk.h"
#include "game/scene/BuildConfig.h"

namespace game {
namespace {

struct State {
  bool highResolution = false;
};

State& state() {
  static State s;
  return s;
}

}  // namespace

void DataSeams::SetUserAttribute(std::string_view name, int32_t value) {
  engine::AnalyticsSdk::SetUserAttributeInt(std::string(name), value);
}

bool DataSeams::HighResolutionAssets() { return state().highResolution; }
void DataSeams::SetHighResolutionAssets(bool on) { state().highResolution = on; }

bool DataSeams::QuitOnIntegrityFailure() { return BuildConfig::switches[kQuitOnIntegrityFailureSwitch]; }

void DataSeams::ResetForTesting() { state() = State{}; }

}  // namespace game
