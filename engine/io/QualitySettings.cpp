#include "engine/io/QualitySettings.h"

#include <algorithm>

#include "engine/runtime/Services.h"

namespace engine {
namespace {

struct State {
  std::vector<std::string> names{"Fastest", "Fast", "Simple", "Good", "Beautiful", "Fantastic"};
  int32_t level = 3;
};

State& S() {
  static State state;
  return state;
}

int32_t Clamp(int32_t level) {
  return std::clamp(level, 0, static_cast<int32_t>(S().names.size()) - 1);
}

}  // namespace

int32_t QualitySettings::GetQualityLevel() { return S().level; }

void QualitySettings::SetQualityLevel(int32_t level, bool /*applyExpensiveChanges*/) {
  S().level = Clamp(level);
}

const std::vector<std::string>& QualitySettings::names() { return S().names; }

void QualitySettings::SetNames(std::vector<std::string> names) {
  if (names.empty()) return;
  S().names = std::move(names);
  S().level = Clamp(S().level);
}

void QualitySettings::ResetToStart() {
  S() = State{};
  masterTextureLimit_ = 0;
}

// Enters the engine's services.
namespace {
const Services::Entry kService(Service::QualitySettings, &QualitySettings::ResetToStart);
}  // namespace

}  // namespace engine
