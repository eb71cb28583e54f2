#pragma once
// The unit detail window of a commander and its items. What stands is what
// the server calls' replies do to it: redraw its currency labels, show a
// bought variant, take a raised counter, redraw its tabs, finish a counter
// request and remove a used item. Any element the prefab leaves empty is
// skipped; its elements come with pending(UnitDetailWindow::BuildPrefab).

#include <array>
#include <cstdint>
#include <memory>

#include "engine/object/Ref.h"
#include "engine/text/OrderedMap.h"
#include "game/screens/training/ResourceInfoPanel.h"
#include "game/ui/windows/Screen2DHandler.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

class Element2D;
class Label2D;
class ProgressRecord;
class UiEvent;

class UnitDetailWindow : public Screen2DHandler {
 public:
  static constexpr int32_t kCounterBRaisedSound = 120;
  static constexpr int32_t kTabCount = 3;

  // The wallet's resource 3 and premium and the kind-23 amount.
  void RefreshCurrencyLabels();
  // The variant becomes the shown one when the id is the window's commander.
  void ShowVariant(int32_t commanderId, int32_t variant);
  // a above 0 and not the shown record's counter A: counter A becomes a; b
  // above 0 and still the shown record's counter B: counter B becomes b + 1.
  void SetShownCounters(int32_t a, int32_t b);
  // The tab buttons and the page of the current tab.
  void RefreshTabs();
  // Sound 120, the counter-B label and an analytics event.
  void PlayCounterBRaised();
  // With a counter request out (flag 1): its result element shows and the
  // counters redraw; the flag becomes -1 either way.
  void FinishCounterARequest();
  // The used-item element shows, the item leaves the owned items and its
  // row goes.
  void RemoveItem(int32_t itemId);

  int32_t commanderId = 0;
  int32_t shownVariant = 0;
  // The record the commander view shows; may be empty.
  std::shared_ptr<ProgressRecord> shownRecord;
  int32_t currentTab = 0;
  // 1 while a counter request is out, -1 once it was finished.
  int32_t counterRequestFlag = 0;

  engine::Ref<Label2D> resource3Label;
  engine::Ref<Label2D> premiumLabel;
  engine::Ref<Label2D> kind23Label;
  engine::Ref<Label2D> counterALabel;
  engine::Ref<Label2D> counterBLabel;
  engine::Ref<Element2D> counterResultElement;
  engine::Ref<Element2D> usedItemElement;
  std::array<engine::Ref<Element2D>, kTabCount> tabPages;
  // The item list's rows by item id.
  engine::OrderedMap<int32_t, engine::Ref<engine::GameObject>> itemRows;

  // ---- the resource information panel ----
  // Its button follows the view. The views wait while the guide overlay
  // shows: pending(UnitDetailWindow::IsGuideActive).
  void ShowResourceInfo(int32_t resource) { resourceInfo.ShowResourceInfo(resource); }
  void ShowCappedPointsInfo(const UiEvent&) { resourceInfo.ShowCappedPointsInfo(); }
  void ShowCounterPointsInfo(const UiEvent&) { resourceInfo.ShowCounterPointsInfo(); }
  void CloseResourceInfo(const UiEvent&) { resourceInfo.CloseResourceInfo(); }
  void OnResourceInfoButtonClick(const UiEvent&) { resourceInfo.OnResourceInfoTapped(); }
  ResourceInfoPanel resourceInfo{ResourceInfoPanel::CounterLimit::Fixed,
                                 [this] { ResourceInfoPanel::OpenLadderOrExplain(*this); },
                                 [this] { ResourceInfoPanel::OpenCatalogueStore(*this); }, true};
};

}  // namespace game
