#include "game/core/TweenMoveStep.h"

#include "engine/object/GameObject.h"
#include "game/tween/TweenEngine.h"
#include "game/tween/TweenKeys.h"

namespace game {

void TweenMoveStep::Awake() {
  // The engine may also call it by name.
  RegisterMethod("Run", [this] { Run(); });
}

void TweenMoveStep::Run() {
  TweenEngine::SmoothMove(gameObject(),
                          TweenArgs::FromPairs({TweenKeys::Position, engine::Vector3(1.0f, 0.0f, 0.0f)}));
}

}  // namespace game
