#include "game/ui/kit/TweenSpinner.h"

#include "game/tween/TweenArgs.h"
#include "game/tween/TweenEngine.h"
#include "game/tween/TweenKeys.h"

namespace game {

TweenEngine* TweenSpinner::StartSpin() {
  // Rotate-by amounts count whole turns: 1 about y is one full turn.
  return TweenEngine::RotateBy(gameObject(), TweenArgs::FromPairs({TweenKeys::Y, 1, TweenKeys::LoopMode, "restart"}));
}

}  // namespace game
