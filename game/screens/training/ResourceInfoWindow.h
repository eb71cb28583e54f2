#pragma once
// Base of the unit windows whose resource bar carries the resource info
// panel with the unit windows' rules: the counter points against 100000,
// the action leading to the ladder from the counter view and to the
// catalogue's store tab from the others. It wires the panel's two taps
// when the window is first shown and hides the panel on every refresh (the
// counter mark stays).

#include <cstdint>

#include "engine/object/Ref.h"
#include "game/screens/training/ResourceInfoPanel.h"
#include "game/ui/windows/Screen2DHandler.h"

namespace game {

class Element2D;
class UiEvent;

class ResourceInfoWindow : public Screen2DHandler {
 public:
  // withPanelButton: the panel's own button runs the action and follows the
  // view; otherwise resourceInfoAction does.
  explicit ResourceInfoWindow(bool withPanelButton);

  void Show() override;
  using Screen2DHandler::Open;
  void Open() override;

  void ShowResourceInfo(int32_t resource) { resourceInfo.ShowResourceInfo(resource); }
  void ShowCappedPointsInfo(const UiEvent&) { resourceInfo.ShowCappedPointsInfo(); }
  void ShowCounterPointsInfo(const UiEvent&) { resourceInfo.ShowCounterPointsInfo(); }
  void CloseResourceInfo(const UiEvent&) { resourceInfo.CloseResourceInfo(); }
  void OnResourceInfoTapped(const UiEvent&) { resourceInfo.OnResourceInfoTapped(); }

  ResourceInfoPanel resourceInfo;
  // The window's element beside the panel that runs the panel's action,
  // where the panel has no button of its own.
  engine::Ref<Element2D> resourceInfoAction;
};

}  // namespace game
