#pragma once
// Covers the screen while server requests are in flight, with a busy
// element and a retry element that callers switch on. The popup manager
// keeps one, reopens it for every show and destroys it on hide.

#include "engine/object/Ref.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/windows/Screen2DHandler.h"

namespace game {

class WaitIndicatorPopup : public Screen2DHandler {
 public:
  engine::Ref<Element2D> cover;
  engine::Ref<Element2D> retry;
  engine::Ref<Element2D> busy;

  static engine::GameObject* BuildPrefab(engine::Transform* parent);

  using Screen2DHandler::Open;
  void Open() override;
  void SetBusyVisible(bool visible);
};

}  // namespace game
