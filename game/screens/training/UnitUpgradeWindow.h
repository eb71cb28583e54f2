#pragma once
// The unit upgrade window of a kind-7 building. What stands is what the
// action bar's default action calls: the building whose upgrade lanes it
// shows, and the resource info panel over its bar. Its rows come with
// pending(UnitUpgradeWindow::BuildPrefab).

#include "engine/object/Ref.h"
#include "game/base/Building.h"
#include "game/screens/training/ResourceInfoPanel.h"
#include "game/ui/windows/Screen2DHandler.h"

namespace game {

class Element2D;
class UiEvent;

class UnitUpgradeWindow : public Screen2DHandler {
 public:
  void ShowBuilding(Building* building) { shown = building; }

  using Screen2DHandler::Open;
  // The panel's taps are wired.
  void Show() override;
  // The panel hidden; its counter mark stays.
  void Open() override;

  // ---- the resource info panel ----
  void ShowResourceInfo(int32_t resource) { resourceInfo.ShowResourceInfo(resource); }
  void ShowCappedPointsInfo(const UiEvent&) { resourceInfo.ShowCappedPointsInfo(); }
  void ShowCounterPointsInfo(const UiEvent&) { resourceInfo.ShowCounterPointsInfo(); }
  void CloseResourceInfo(const UiEvent&) { resourceInfo.CloseResourceInfo(); }
  void OnResourceInfoTapped(const UiEvent&) { resourceInfo.OnResourceInfoTapped(); }

  engine::Ref<Building> shown;
  ResourceInfoPanel resourceInfo{ResourceInfoPanel::CounterLimit::Fixed,
                                 [this] { ResourceInfoPanel::OpenLadderOrExplain(*this); },
                                 [this] { ResourceInfoPanel::OpenCatalogueStore(*this); }};
  // The window's element beside the panel that runs the panel's action.
  engine::Ref<Element2D> resourceInfoAction;
};

}  // namespace game
