#pragma once
// The timed offer window over TimedList. What stands is what the timed list
// and timed boost calls use: its rows, redrawn from the offer's pairs, and
// its four wallet amount labels (any label the prefab leaves empty is
// skipped). Its main page comes with pending(TimedListWindow::FillMainPage).

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/object/Ref.h"
#include "game/ui/kit/Label2D.h"
#include "game/screens/training/ResourceInfoPanel.h"
#include "game/ui/windows/Screen2DHandler.h"

namespace engine {
class GameObject;
class Transform;
}

namespace game {

class Button2D;
class UiEvent;

class TimedListWindow : public Screen2DHandler {
 public:
  static constexpr std::string_view kPrefabPath = "UI/Windows/TimedList";

  static engine::GameObject* BuildPrefab(engine::Transform* parent);
  static void RegisterWindow();

  // The rows again from the timed list's offer.
  void RefreshRows();
  // Resource 1, 2, 3 and premium of the wallet on the four labels.
  void RefreshWalletLabels();

  // One row per pair of the offer, as last drawn.
  std::vector<std::array<int32_t, 2>> rows;
  std::array<engine::Ref<Label2D>, 4> walletLabels;

  // ---- the confirmation timer ----
  // The whole seconds left on the confirmation requests' countdown; below 1
  // their state is asked for again (with the screens refreshed by its
  // reply). A model without a countdown (none sent or none received yet)
  // hides the label and asks nothing.
  void RefreshTimer();
  engine::Ref<Label2D> confirmationTimerLabel;

  // ---- the information panel over the resource bar ----
  // Against the game constants' counter maximum; its action leads to the
  // catalogue's store tab (the store flag set) or the ladder, and waits
  // while the tutorial stands at kInfoTutorialStep.
  static constexpr int32_t kInfoTutorialStep = 140;
  void Show() override;
  void OnResource1Info(const UiEvent&) { infoPanel.ShowResourceInfo(1); }
  void OnResource2Info(const UiEvent&) { infoPanel.ShowResourceInfo(2); }
  void OnResource3Info(const UiEvent&) { infoPanel.ShowResourceInfo(3); }
  void OnCappedPointsInfo(const UiEvent&) { infoPanel.ShowCappedPointsInfo(); }
  void OnCounterPointsInfo(const UiEvent&) { infoPanel.ShowCounterPointsInfo(); }
  void CloseInfoPanel(const UiEvent&) { infoPanel.CloseResourceInfo(); }
  void OnInfoPanelAction(const UiEvent&);
  bool infoIsCounterPoints() const { return infoPanel.counterViewShown; }
  // Resources 1 to 3, capped points, counter points.
  std::array<engine::Ref<Button2D>, 5> infoButtons;
  ResourceInfoPanel infoPanel{ResourceInfoPanel::CounterLimit::Configured,
                              [this] { ResourceInfoPanel::OpenLadderOrExplain(*this); },
                              [this] { OpenCatalogueStore(); }};

 private:
  void OpenCatalogueStore();
};

}  // namespace game
