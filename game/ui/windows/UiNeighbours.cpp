/*
 * Forwards two static queries to replaceable callbacks held in one process-wide struct, so a
 * setter changes what later calls return everywhere.
 */
#include "game/ui/windows/UiNeighbours.h"

namespace game {
namespace {

struct Sources {
  UiNeighbours::StepSource step;
  UiNeighbours::CounterSource counter;
};

// Built on the first call, so a setter run during static initialisation still finds it
// constructed.
Sources& S() {
  static Sources sources;
  return sources;
}

}  // namespace

int32_t UiNeighbours::TutorialStep() { return S().step ? S().step() : 0; }

int64_t UiNeighbours::BattleStatValue(std::string_view key) { return S().counter ? S().counter(key) : 0; }

void UiNeighbours::SetTutorialStepSource(StepSource source) { S().step = std::move(source); }
void UiNeighbours::SetBattleStatSource(CounterSource source) { S().counter = std::move(source); }

void UiNeighbours::ResetForTesting() { S() = Sources{}; }

}  // namespace game
