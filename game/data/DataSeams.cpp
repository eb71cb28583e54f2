/*
 * Keeps one process-wide flag in a function-local static, built false on first use; a reset
 * assigns a fresh State.
 */
#include "game/data/DataSeams.h"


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

bool DataSeams::HighResolutionAssets() { return state().highResolution; }
void DataSeams::SetHighResolutionAssets(bool on) { state().highResolution = on; }

void DataSeams::ResetForTesting() { state() = State{}; }

}  // namespace game
