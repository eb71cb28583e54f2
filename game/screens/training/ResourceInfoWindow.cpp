/*
 * Supplies the panel's two actions in the constructor, wires its taps in Show and hides it in
 * Open, after the base class's part in both.
 */
#include "game/screens/training/ResourceInfoWindow.h"

#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/UiEventHandler.h"

namespace game {

// Both actions capture this, so they are valid only while this window object exists.
ResourceInfoWindow::ResourceInfoWindow(bool withPanelButton)
    : resourceInfo(
          ResourceInfoPanel::CounterLimit::Fixed, [this] { ResourceInfoPanel::OpenLadderOrExplain(*this); },
          [this] { ResourceInfoPanel::OpenCatalogueStore(*this); }, withPanelButton) {}

void ResourceInfoWindow::Show() {
  Screen2DHandler::Show();
  resourceInfo.Wire(UiEventHandler::Bind(this, &ResourceInfoWindow::CloseResourceInfo),
                    UiEventHandler::Bind(this, &ResourceInfoWindow::OnResourceInfoTapped), resourceInfoAction.Get());
}

void ResourceInfoWindow::Open() {
  Screen2DHandler::Open();
  resourceInfo.Hide();
}

}  // namespace game
