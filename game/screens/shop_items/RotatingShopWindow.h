#pragma once
// The rotating shop over ConfirmationRequestModel: the offers the server
// replaces on a timer, paid in the shop currency, with a paid refresh of
// the list for premium. The window is kept for the process; its opener sets
// the opening state first (keepClosedOnBack, openedFromTimedStore, the
// model's OpenedFromCommanderWindow), and the back buttons return to the
// opener unless keepClosedOnBack, which one Back clears.
//
// The replies of family 431 redraw it: the state and the paid refresh
// (RefreshAfterReply), a draw (OnDrawResult), a purchase (OnOfferBought,
// OnFeaturedBought). Any element the prefab leaves empty is skipped.

#include <cstdint>
#include <optional>
#include <set>
#include <string_view>
#include <vector>

#include "engine/object/Ref.h"
#include "game/models/ConfirmationRequestModel.h"
#include "game/ui/windows/Screen2DHandler.h"

namespace engine {
class GameObject;
class Transform;
}

namespace game {

class Button2D;
class Element2D;
class Label2D;
class UiEvent;

class RotatingShopWindow : public Screen2DHandler {
 public:
  static constexpr std::string_view kPrefabPath = "UI/Windows/RotatingShop";
  static constexpr int32_t kFirstResultSound = 2001;
  static constexpr int32_t kRefreshCountdownText = 2555;
  static constexpr int32_t kPaidRefreshTitle = 3;
  static constexpr int32_t kPaidRefreshText = 2558;
  // Below this many seconds the list countdown shows 5 more, so it never
  // reads zero before the replaced list can have arrived.
  static constexpr int32_t kMarginBelow = 600;
  static constexpr int32_t kMargin = 5;

  static engine::GameObject* BuildPrefab(engine::Transform* parent);
  static void RegisterWindow();

  void Show() override;
  using Screen2DHandler::Open;
  // Every opening: the main camera off, the panels hidden, the lists and
  // the header drawn.
  void Open(bool flag) override;
  void Update() override;
  using Screen2DHandler::Close;
  void Close() override { Close(false); }
  // The main camera on again, the frame guard engaged, and after a back
  // button the opener reopened (see above).
  void Close(bool flag) override;

  // The lists again from the model (the replies of 431001 and 431002).
  void RefreshAfterReply();
  // Sound 2001 and the draw's result.
  void OnDrawResult(int32_t count, const ConfirmationRecord& result);
  // The bought offer is done; its price comes off the player's shop
  // currency (the kind-22 amount); an analytics event; the lists redrawn.
  void OnOfferBought(const ConfirmationRecord& result);
  // The featured offer is done and its mark shows.
  void OnFeaturedBought();
  void RefreshShopCurrency();
  // The list countdown; at zero the state is asked again (431001, once
  // while pending).
  void UpdateRefreshCountdown();

  void OnBack(const UiEvent&);
  void OnPaidRefresh(const UiEvent&);
  void OnPaidRefreshConfirmed(const UiEvent&);
  void OnPaidRefreshCancelled(const UiEvent&) {}
  void OnCatalogueTab6(const UiEvent&);
  void OnOpenCatalogue(const UiEvent&);
  void OnOpenTimedStore(const UiEvent&);

  // The entry ids the lists show, in the model's order.
  std::vector<int32_t> shownEntryIds;
  std::optional<ConfirmationRecord> firstResult;
  int32_t firstResultCount = 0;
  bool secondRecordDone = false;
  // The featured entry chosen and the entries bought there.
  int32_t chosenEntryId = 0;
  std::set<int32_t> doneEntryIds;

  engine::Ref<Element2D> firstResultElement;
  engine::Ref<Element2D> thirdDoneElement;
  engine::Ref<Button2D> backButton, backButton2, premiumStoreButton, paidRefreshButton;
  engine::Ref<Button2D> timedStoreButton, catalogueButton;
  engine::Ref<Element2D> extraPanel, dialogPanel, wheelPanel;
  engine::Ref<Label2D> refreshCountdownLabel, shopCurrencyLabel, paidRefreshPriceLabel, statusLabel;
  // Shown one at a time by openedFromTimedStore.
  engine::Ref<Element2D> defaultHeader, timedStoreHeader;

  // Set by an opener; a Back then only clears it.
  bool keepClosedOnBack = false;
  // Set by the timed store window.
  bool openedFromTimedStore = false;
  // Set by the back buttons just before closing.
  bool returnOnClose = false;

 private:
  template <class W>
  void CloseAndOpen();
};

}  // namespace game
