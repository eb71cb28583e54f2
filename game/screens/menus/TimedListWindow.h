#pragma once
// The timed offer store window. So far its confirmation timer: the time
// left on the confirmation requests' countdown, and a new state request of
// them once it has run out. Any element the prefab leaves empty is skipped.

#include "engine/object/Ref.h"
#include "game/ui/windows/Screen2DHandler.h"

namespace game {

class Label2D;

class TimedListWindow : public Screen2DHandler {
 public:
  // The countdown's whole seconds left; below 1 the confirmation state is
  // asked for again (with the screens refreshed by its reply). A model
  // without a countdown hides the label and asks for nothing.
  void RefreshTimer();

  engine::Ref<Label2D> confirmationTimerLabel;
};

}  // namespace game
