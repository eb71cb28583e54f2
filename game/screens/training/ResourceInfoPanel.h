#pragma once
// The small pop-up over a window's resource bar that explains one quantity
// the player taps: its amount against its limit with the fill percentage,
// for the three resources the base's storage capacity, and a footer. Its
// action leads to where the quantity is raised: the catalogue's store tab
// for the resources and the capped points, the level-gated ladder window
// for the counter points.
//
// Every window with such a bar holds one as a member, puts its elements in
// its prefab (AddTo) and forwards its own handlers to it. What differs per
// window is handed in: the counter points' limit and the two actions. The
// panel is filled when it opens and not redrawn while it stays open; the
// host hides it on every refresh.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/object/Ref.h"

namespace game {

class Element2D;
class Label2D;
class PrefabBuilder;
class Screen2DHandler;
class UiEventHandler;

class ResourceInfoPanel {
 public:
  static constexpr std::array<int32_t, 3> kResourceTitleIds = {4217, 4218, 4219};
  static constexpr std::array<int32_t, 3> kResourceFooterIds = {4397, 4398, 4399};
  static constexpr int32_t kCappedTitleId = 4402;
  static constexpr int32_t kCappedFooterId = 4400;
  static constexpr int32_t kCounterTitleId = 4470;
  static constexpr int32_t kCounterFooterId = 4401;
  // The notice of a ladder that the main building's level keeps locked.
  static constexpr int32_t kLadderLockedTextId = 4123;
  // The panel button is touched before the panel behind it.
  static constexpr float kButtonColliderDepth = -0.5f;
  // The counter points' limit of the unit windows.
  static constexpr int32_t kFixedCounterLimit = 100000;
  static constexpr std::string_view kPercentPrefix = "(";
  static constexpr std::string_view kPercentSuffix = "%)";
  static constexpr std::array<std::string_view, 3> kResourceEvents = {"info_resource1", "info_resource2",
                                                                     "info_resource3"};

  enum class CounterLimit {
    Fixed,       // kFixedCounterLimit; the points are shown as they stand
    Configured,  // the game constants' maximum, to which the points are lowered first
  };

  // What the host decides.
  struct Options {
    CounterLimit counterLimit = CounterLimit::Fixed;
    // The action from the counter view; empty: the action only hides the panel.
    std::function<void()> counterAction;
    // The action from the resource and capped views; empty: only hides it.
    std::function<void()> otherAction;
    // The panel button shows in the resource and capped views, and in the
    // counter view unless the entry board window exists. Otherwise the
    // panel leaves it alone.
    bool buttonFollowsView = false;
    // The resource views report their analytics event; the HUD's panel
    // reports none.
    bool trackResourceEvents = true;
  };

  ResourceInfoPanel();
  ResourceInfoPanel(CounterLimit counterLimit, std::function<void()> counterAction, std::function<void()> otherAction,
                    bool buttonFollowsView = false);

  // The fill percentage: 0 for a limit of 0, 100 for an amount equal to its
  // limit, else amount × 100 ÷ limit in single precision, truncated toward
  // zero (above 100 for an amount above its limit).
  static int32_t Percentage(int32_t amount, int32_t limit);
  static std::string PercentText(int32_t percent);

  // The panel's elements under the builder's current parent, bound to the
  // fields, hidden; with the second tappable element when withButton.
  void AddTo(PrefabBuilder& b, bool withButton);
  // A tap on the panel runs `close`, a tap on the action element (the panel
  // button when null) runs `tapped`; elements left empty are skipped, and
  // wiring again adds nothing for the same bound handlers.
  void Wire(const UiEventHandler& close, const UiEventHandler& tapped, Element2D* actionElement = nullptr);

  void ShowResourceInfo(int32_t resource);
  void ShowCappedPointsInfo();
  void ShowCounterPointsInfo();
  // Hides the panel and clears the counter mark.
  void CloseResourceInfo();
  // Hides the panel; the counter view (the mark, cleared here) runs the
  // counter action, any other view the other action.
  void OnResourceInfoTapped();
  // The panel hidden, the mark left as it is (a host's refresh).
  void Hide();

  // The actions most hosts take. The host closes quietly first; the ladder
  // opens once the main building's level and the tutorial allow it, else the
  // notice names the level it needs (and the host stays open).
  static void OpenLadderOrExplain(Screen2DHandler& host);
  static void OpenCatalogueStore(Screen2DHandler& host);
  // The ladder's notice alone.
  static void ExplainLadderLock();

  Options options;

  engine::Ref<Element2D> panel;
  engine::Ref<Label2D> titleLabel;
  engine::Ref<Label2D> limitLabel;
  engine::Ref<Label2D> amountLabel;
  engine::Ref<Label2D> percentLabel;
  engine::Ref<Element2D> capacityGroup;
  engine::Ref<Label2D> capacityLabel;
  engine::Ref<Label2D> footerLabel;
  // The second tappable element; hosts without one leave it empty.
  engine::Ref<Element2D> panelButton;
  // True from the counter view until the panel is closed or its action runs.
  bool counterViewShown = false;

 private:
  // Shows the panel with the title, the limit, the amount and the percentage.
  void Fill(int32_t titleId, int32_t limit, int32_t amount);
  // The capacity line shown with that capacity, or hidden (nullopt).
  void ShowCapacity(const int32_t* capacity);
  void SetFooter(int32_t textId);
};

}  // namespace game
