/*
 * Holds the one screens object that abilities talk to, with a fallback that does nothing while
 * none is given.
 */
#include "game/flow/AbilityScreens.h"

#include <utility>

namespace game {

namespace {
std::unique_ptr<AbilityScreens>& Given() {
  static std::unique_ptr<AbilityScreens> screens;
  return screens;
}
}  // namespace

AbilityScreens& AbilityScreens::Current() {
  static AbilityScreens none;
  return Given() ? *Given() : none;
}

// Destroys the object given before, so a reference from Current() must not be kept across this
// call; giving null brings the fallback back.
void AbilityScreens::Give(std::unique_ptr<AbilityScreens> screens) { Given() = std::move(screens); }

}  // namespace game
