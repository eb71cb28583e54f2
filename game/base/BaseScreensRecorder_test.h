#pragma once
// Test support only: the base screens' steps (the base view's and the map
// selection's) while it lives, recording each step the logic runs, in
// order, as "step" or "step <building id>" (0 for none). It answers as
// plain screens would: the action bar shows the building it was last opened
// on until it is closed or cleared; the placement panel is open from its
// opening until it is closed, and its confirm button follows the last
// validity it was given; the map label stays shut; the HUD is open (on
// top, taking nothing) while hudOpen is set. The steps given before come
// back when it goes.

#include <string>
#include <vector>

#include "game/base/BaseView.h"
#include "game/base/Building.h"
#include "game/battle/control/MapSelectionController.h"
#include "game/models/HudLink.h"

namespace game::testing {

class BaseScreensRecorder final : public HudLink {
 public:
  BaseScreensRecorder()
      : baseGiven_(BaseView::screenSteps),
        selectionGiven_(MapSelectionController::screenSteps),
        hudGiven_(HudLink::openStep) {
    current_ = this;
    HudLink::openStep = [] { return current_->hudOpen ? static_cast<HudLink*>(current_) : nullptr; };
    BaseView::ScreenSteps& base = BaseView::screenSteps;
    base.actionBarShows = [](const Building& building) { return current_->barShows == &building; };
    base.reopenActionBar = [](Building& building) { current_->Note("reopenActionBar", &building); };
    base.reshowActionBar = [] { current_->Note("reshowActionBar"); };
    base.groupUpgradeEnabled = [](bool enabled) {
      current_->Note(enabled ? "groupUpgradeEnabled on" : "groupUpgradeEnabled off");
    };
    base.runDefaultAction = [] { current_->Note("runDefaultAction"); };
    base.showActionsOn = [](engine::GameObject*, Building* building) {
      current_->Note("showActionsOn", building);
      current_->barShows = building;
    };
    base.placementActions = [](Building& building) { current_->Note("placementActions", &building); };
    base.selectionPanelOpen = [] { return current_->panelOpen; };
    base.placementConfirmEnabled = [](bool valid) { current_->confirmEnabled = valid; };
    base.showUpgradedGroup = [](const std::vector<engine::Ref<engine::GameObject>>&) {
      current_->Note("showUpgradedGroup");
    };
    MapSelectionController::ScreenSteps& selection = MapSelectionController::screenSteps;
    selection.mapLabelOpen = [] { return false; };
    selection.dismissMapLabel = [] {};  // the label is never open
    selection.openMapLabel = [](engine::GameObject*) { current_->Note("openMapLabel"); };
    selection.openActionBar = [](engine::GameObject*, Building* building) {
      current_->Note("openActionBar", building);
      current_->barShows = building;
    };
    selection.closeActionBar = [] {
      current_->Note("closeActionBar");
      current_->barShows = nullptr;
    };
    selection.clearActionBar = [] {
      current_->Note("clearActionBar");
      current_->barShows = nullptr;
    };
    selection.openBuildingDetail = [](Building* building) { current_->Note("openBuildingDetail", building); };
    selection.closePlacementPanel = [] {
      current_->Note("closePlacementPanel");
      current_->panelOpen = false;
    };
    selection.openPlacementPanel = [](engine::GameObject*) {
      current_->Note("openPlacementPanel");
      current_->panelOpen = true;
      return true;
    };
  }
  ~BaseScreensRecorder() {
    HudLink::openStep = hudGiven_;
    BaseView::screenSteps = baseGiven_;
    MapSelectionController::screenSteps = selectionGiven_;
    current_ = nullptr;
  }
  BaseScreensRecorder(const BaseScreensRecorder&) = delete;
  BaseScreensRecorder& operator=(const BaseScreensRecorder&) = delete;

  bool IsOnTop() const override { return true; }
  void HoldFlowBriefly() override {}
  void RefreshPlayerPicture() override {}
  void BuyProduct(const std::string&, int32_t) override {}

  // The steps run since the last look.
  std::vector<std::string> Take() {
    std::vector<std::string> taken;
    taken.swap(steps_);
    return taken;
  }

  // What the screens answer, as the steps left them (a test may set them).
  const Building* barShows = nullptr;
  bool panelOpen = false;
  bool confirmEnabled = true;
  bool hudOpen = false;

 private:
  void Note(const char* step) { steps_.emplace_back(step); }
  void Note(const char* step, const Building* building) {
    steps_.push_back(std::string(step) + " " + std::to_string(building != nullptr ? building->GetDataId() : 0));
  }

  BaseView::ScreenSteps baseGiven_;
  MapSelectionController::ScreenSteps selectionGiven_;
  HudLink::OpenStep hudGiven_;
  std::vector<std::string> steps_;
  static inline BaseScreensRecorder* current_ = nullptr;
};

}  // namespace game::testing
