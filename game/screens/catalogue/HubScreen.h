#pragma once
// The tabbed catalogue window. What stands is what the timed list and timed
// boost calls use: rebuilding its content and its store tab, and taking the
// timed offer off the store tab (its element may be left empty by the prefab
// and is then skipped), and the video reward panel's reward part. Its tabs
// and elements come with
// pending(HubScreen::BuildPrefab).

#include <cstdint>
#include <vector>

#include "engine/object/Ref.h"
#include "game/screens/training/ResourceInfoPanel.h"
#include "game/ui/windows/Screen2DHandler.h"

namespace game {

class Element2D;
class Label2D;
class UiEvent;

class HubScreen : public Screen2DHandler {
 public:
  // The store list's entry kind of the timed offer.
  static constexpr int32_t kTimedOfferKind = 7777;
  // The premium store's tab.
  static constexpr int32_t kStoreTab = 6;

  struct StoreEntry {
    int32_t kind = 0;
    int32_t id = 0;
  };

  // Opens the window on the tab (1 to 6; another number keeps the tab
  // shown) and rebuilds that tab's content.
  using Screen2DHandler::Open;
  void Open(int32_t tab);
  // The tab shown, 1 to 6.
  int32_t GetTab() const { return currentTab; }
  // Rebuilds the current tab's content.
  void RefreshContent() { ++contentBuilds; }
  // Rebuilds the store tab from its list.
  void BuildStoreTab() { ++storeTabBuilds; }
  // Hides the offer element, drops the store list's leading entry when it
  // is the timed offer, and rebuilds the store tab.
  void RemoveTimedOffer();

  // The video reward was watched: the video panel shows its reward part
  // with the reward amount, and music and sound come back.
  void OnVideoRewardReady();
  static constexpr int32_t kVideoRewardTitleText = 4748;

  int32_t currentTab = 1;
  std::vector<StoreEntry> storeEntries;
  engine::Ref<Element2D> timedOfferElement;
  // The video reward panel, its offer and reward parts and the reward
  // part's title and amount.
  engine::Ref<Element2D> videoPanel;
  engine::Ref<Element2D> videoOfferPart;
  engine::Ref<Element2D> videoRewardPart;
  engine::Ref<Label2D> videoRewardTitle;
  engine::Ref<Label2D> videoRewardAmount;
  int32_t contentBuilds = 0;
  int32_t storeTabBuilds = 0;
  // Set by the timed store before it opens this window.
  bool storeFlag = false;

  // ---- the wallet value info panel (no action of its own) ----
  // Against the game constants' counter maximum. While the entry board is
  // open every view hides the companion element.
  void ShowResource1Info(const UiEvent&) { ShowWalletInfo(1); }
  void ShowResource2Info(const UiEvent&) { ShowWalletInfo(2); }
  void ShowResource3Info(const UiEvent&) { ShowWalletInfo(3); }
  void ShowCappedPointsInfo(const UiEvent&);
  void ShowCounterPointsInfo(const UiEvent&);
  void CloseInfoPanel(const UiEvent&) { infoPanel.CloseResourceInfo(); }
  // While the counter points show; the back handling reads it.
  bool IsInfoPanelOpen() const { return infoPanel.counterViewShown; }

  ResourceInfoPanel infoPanel{ResourceInfoPanel::CounterLimit::Configured, nullptr, nullptr};
  engine::Ref<Element2D> companionElement;

 private:
  void ShowWalletInfo(int32_t resource);
  void HideCompanionUnderEntryBoard();
};

}  // namespace game
