/*
 * Runs a shop window with a list of offers, one featured offer and a prize wheel, all paid in the
 * shop currency. Offers, prices and countdowns come from ConfirmationRequestModel, which server
 * replies fill; Update reads it in every frame. A purchase goes from a tap through the currency
 * check and the shared dialog to a server call, and is booked only when the reply step calls back.
 * dialogMode, dialogOffer and selectedOffer carry the choice between those steps, so they are set
 * before the dialog is confirmed. A draw also sets spinState, which drives the wheel round by
 * round until the prize is revealed.
 */
#include "game/screens/store/RotatingShopWindow.h"

#include <charconv>
#include <string>
#include <vector>

#include "engine/assets/Prefabs.h"
#include "engine/math/Convert.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Coroutine.h"
#include "engine/runtime/Time.h"
#include "engine/text/NumberText.h"
#include "game/api/ServerApi.h"
#include "game/api/ServerApiCommander.h"
#include "game/base/SoundPlayer.h"
#include "game/core/AnalyticsBridge.h"
#include "game/core/DeviceUtil.h"
#include "game/core/EnumCode.h"
#include "game/net/messages/confirmation/ConfirmationKindRequest.h"
#include "game/net/messages/ConfirmationTab.h"
#include "game/core/DurationFormatter.h"
#include "game/core/LocalizedStringTable.h"
#include "game/core/SafeFormat.h"
#include "game/models/BattleState.h"
#include "game/battle/units/CombatDataRegistry.h"
#include "game/base/PlayerDataLoader.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/ResourceLoader.h"
#include "game/data/ResourceNames.h"
#include "game/data/rows/DataItemRow.h"
#include "game/data/rows/ItemRow.h"
#include "game/data/rows/ItemType.h"
#include "game/flow/TutorialManager.h"
#include "game/models/ItemCollectionModel.h"
#include "game/models/KeyedListRegistry.h"
#include "game/models/ProgressRecordManager.h"
#include "game/models/SceneRefs.h"
#include "game/scene/MainSceneController.h"
#include "game/models/PlayerData.h"
#include "game/screens/store/HubScreen.h"
#include "game/screens/launcher/BattleModeLauncherWindow.h"
#include "game/screens/store/TimedListWindow.h"
#include "game/scene/FrameGuard.h"
#include "game/screens/wave_defence/LadderWindow.h"
#include "game/screens/commanders/UnitDetailWindow.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/ClickBinding.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/ItemCell2D.h"
#include "game/ui/kit/IconSheet.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/ListView2D.h"
#include "game/ui/kit/UiEvent.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/UiEventHandler.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/MessageBoxStyle.h"
#include "game/ui/windows/PopupManager.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

constexpr int32_t kWindowRow = 7601;

const std::string& Text(int32_t id) { return LocalizedStringTable::Instance().GetText(id); }

// An element that is not there is passed over, so callers need no check of their own; the helpers
// below work the same way.
template <class T>
void SetShown(const engine::Ref<T>& element, bool shown) {
  if (element) element->SetVisible(shown);
}

void SetText(const engine::Ref<Label2D>& label, std::string_view text) {
  if (label) label->SetText(text);
}

// When the manager cannot give the window, nothing opens and the caller is not told.
template <class W>
void OpenByManager() {
  if (W* window = WindowManager::Instance().GetOrCreate<W>()) window->Open();
}


// A missing element counts as hidden, so a guard that asks for an open panel lets the action
// through.
template <class T>
bool Shown(const engine::Ref<T>& element) {
  return element && element->IsVisible();
}

// Gives null when the view has no such part, so each use checks the result first.
template <class T>
T* Child(Element2D& view, std::string_view name) {
  return view.GetChildComponent<T>(name);
}

template <class T>
void ShowChild(Element2D& view, std::string_view name, bool shown) {
  if (T* child = Child<T>(view, name)) child->SetVisible(shown);
}

void SetChildText(Element2D& view, std::string_view name, std::string_view text) {
  if (auto* label = Child<Label2D>(view, name)) label->SetText(text);
}

void SetButtonEnabled(const engine::Ref<Button2D>& button, bool enabled) {
  if (button) enabled ? button->Enable() : button->Disable();
}

// Zero and negative amounts give an empty text: 3 becomes "3" and 0 leaves the label blank, as the
// draw's dialog needs.
std::string AmountText(int32_t amount) { return amount > 0 ? std::to_string(amount) : std::string(); }

// Empty pieces are kept: "a,,b" gives "a", "" and "b", and an empty text gives one empty piece.
// The pieces are views into the given text, which has to outlive them.
std::vector<std::string_view> SplitList(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  size_t from = 0;
  while (true) {
    const size_t at = text.find(separator, from);
    if (at == std::string_view::npos) {
      parts.push_back(text.substr(from));
      return parts;
    }
    parts.push_back(text.substr(from, at - from));
    // Steps over the separator. After one at the very end this equals the text's length, and the
    // next round adds a last empty piece.
    from = at + 1;
  }
}

// Descriptors separated by ','; empty pieces are none.
std::vector<std::string_view> Descriptors(std::string_view list) {
  std::vector<std::string_view> out;
  if (list.empty()) return out;
  for (std::string_view d : SplitList(list, ',')) {
    // Drops what stray commas leave: "a,,b" gives two descriptors and "," gives none.
    if (!d.empty()) out.push_back(d);
  }
  return out;
}

// A wheel entry "item_amount_slot_kind"; none when a field is missing or
// does not read.
struct WheelEntry {
  // The slot is the server's number for the prize, not the place on the wheel; the place follows
  // from the entry's index in the list.
  int32_t itemId = 0, amount = 0, slot = 0, kind = 0;
};
// For example "1203_5_7_2" reads as item 1203, amount 5, slot 7 and kind 2. Further fields are
// ignored.
std::optional<WheelEntry> ParseWheelEntry(std::string_view text) {
  const std::vector<std::string_view> f = SplitList(text, '_');
  WheelEntry e;
  // The size is tested first, so the four fields exist by the time they are read.
  if (f.size() < 4 || !engine::TryParseInt32(f[0], e.itemId) || !engine::TryParseInt32(f[1], e.amount) ||
      !engine::TryParseInt32(f[2], e.slot) || !engine::TryParseInt32(f[3], e.kind)) {
    return std::nullopt;
  }
  return e;
}

// Turns a reply's record into an offer, so a prize can use the same name, icon and attribute
// functions as the list. Price, slot and discount keep their defaults, as the record gives none
// here.
ShopOffer PrizeOf(const ConfirmationRecord& record) {
  ShopOffer offer;
  offer.Id = record.itemId;
  offer.Kind = record.itemKind;
  offer.Count = record.amount;
  offer.Attributes = record.text1;
  offer.HiddenAttributes = record.text2.value_or(std::string());
  return offer;
}

// Without a row the grade is 0, so PlayPurchaseSound falls back to its base sound.
int32_t ItemGrade(int32_t id) {
  const std::shared_ptr<const ItemRow> row = GameDataRegistry::Instance().GetItemRow(id);
  return row ? row->grade : 0;
}

// An unknown item gives an empty text and not "0", which would read as a real value.
std::string ItemValueText(int32_t id) {
  const std::shared_ptr<const ItemRow> row = GameDataRegistry::Instance().GetItemRow(id);
  return row ? std::to_string(row->minimumValue) : std::string();
}

// One round of the wheel: each marker is lit for the delay while the one before it goes dark. The
// window can go away during a wait, so it is held by a Ref and tested after each one. Raising
// spinState at the end is what makes DriveSpin begin the next round.
engine::IEnumerator SpinRound(engine::Ref<RotatingShopWindow> window, bool stop, float delay) {
  for (int32_t k = 0; k < RotatingShopWindow::kWheelPositions; ++k) {
    if (!window) co_return;
    // The stop ends every routine of the window, this one after the wait
    // below: marker k, the prize's, stays lit.
    if (stop && window->spinTarget == k + 1) window->StopSpin();
    // The first marker has no predecessor in this round; the last one is put out after the loop.
    if (k >= 1) SetShown(window->wheelMarkers[static_cast<size_t>(k - 1)], false);
    SetShown(window->wheelMarkers[static_cast<size_t>(k)], true);
    co_await engine::WaitForSeconds{delay};
  }
  if (!window) co_return;
  SetShown(window->wheelMarkers.back(), false);
  // A round that hit the target does not get here: StopSpin has ended it, and spinState keeps the
  // 0 set there.
  ++window->spinState;
}

// The second of waiting leaves the prize's marker lit before ShowDrawResult hides the wheel. The
// prize is read from the window's field, so it must not change in the meantime.
engine::IEnumerator RevealPrize(engine::Ref<RotatingShopWindow> window) {
  co_await engine::WaitForSeconds{1.0f};
  if (!window) co_return;
  window->ShowDrawResult(window->prize.Count);
  if (SceneRefs::soundPlayer) SceneRefs::soundPlayer->PlayWithSharedLoader(RotatingShopWindow::kRevealSound);
  if (window->rewardEffect) {
    window->rewardEffect->SetActive(false);
    window->rewardEffect->SetActive(true);
  }
}

// Second half of OnDrawPanel, which sets busy before it starts this routine.
engine::IEnumerator OpenWheelAfter(engine::Ref<RotatingShopWindow> window) {
  co_await engine::WaitForSeconds{0.1f};
  if (!window) co_return;
  window->OpenWheel();
  // Cleared only after the wheel is open: from then on the visible wheel holds off the list's Buy
  // buttons, so there is no gap between the two guards.
  window->busy = false;
}

// The offer view that rows and both side panels share.
// One offer's view, about its centre, for a cell of 180 x 190 and the
// side panels: the name over the picture, the amount beside it, the price
// after the shop currency's mark (the discounted one beside it) over the
// Buy button.
void AddOfferView(PrefabBuilder& b) {
  using W = RotatingShopWindow;
  // Nothing is bound to a field here, since the view exists many times. Each part gets the name
  // constant by which FillOfferView and the panels look it up, so a renamed part has to change in
  // both places.
  b.Label(std::string(W::kViewName), {0, 62}, {170, 26}).Fit();
  b.LeadingIcon(b.Label(std::string(W::kViewPrice), {-40, -36}, {84, 24}), Icon::ShopToken);
  b.Image(std::string(W::kViewExtraMark), {80, 60}, {20, 20}).Hidden();
  b.Label(std::string(W::kViewCount), {26, 5}, {40, 24});
  b.Image(std::string(W::kViewAttributeBlock), {0, 0}, {170, 80}).Hidden();
  // The three icons lie on the same spot, so only one of them may be shown at a time;
  // FillOfferView hides them all before it picks one.
  b.Image(std::string(W::kViewAvatarIcon), {-20, 5}, {56, 56}).Hidden();
  b.Image(std::string(W::kViewPlainIcon), {-20, 5}, {56, 56}).Hidden();
  b.Image(std::string(W::kViewItemIcon), {-20, 5}, {56, 56}).Hidden();
  // The discount's mark at the right under the name, wide enough for "10% off".
  b.Label(std::string(W::kViewDiscount), {50, 40}, {80, 16}).Fit().Hidden();
  b.Image(std::string(W::kViewDiscountMark), {50, 40}, {80, 16}).Hidden();
  b.LeadingIcon(b.Label(std::string(W::kViewDiscountedPrice), {44, -36}, {84, 24}).Hidden(), Icon::ShopToken);
  b.Label(std::string(W::kViewItemCount), {32, -18}, {44, 24});
  b.Label(std::string(W::kViewItemValue), {-60, -20}, {60, 24}).Hidden();
  // Each line is 18 high and set 18 below the last, so they touch without overlapping: 30, 12, -6
  // and so on.
  float y = 30;
  for (std::string_view name : W::kViewAttributes) {
    b.Label(std::string(name), {0, y}, {170, 18}).Hidden();
    y -= 18;
  }
  b.Image(std::string(W::kViewSoldA), {0, 0}, {170, 40}).Hidden();
  b.Image(std::string(W::kViewSoldB), {0, -70}, {120, 30}).Hidden();
  b.Button(std::string(W::kViewBuy), {0, -70}, {150, 36}).Text("Buy");
  b.Label(std::string(W::kViewTime), {0, 84}, {170, 20}).Fit().Hidden();
  // No offer shows this mark (the featured panel hides it): built hidden,
  // it draws no empty square by the name.
  b.Image(std::string(W::kViewHiddenMark), {-80, 62}, {16, 16}).Hidden();
}

// The list asks for its cells by this path, so the same constant has to be used for the list and
// in RegisterWindow.
constexpr std::string_view kRowPrefabPath = "UI/Windows/RotatingShopRow";
constexpr std::string_view kAnalyticsCategory = "rotating_shop";
constexpr std::string_view kAnalyticsThird = "shop_currency";
constexpr std::string_view kItemEvent = "shop_item_bought";
constexpr std::string_view kItemKey = "item_id";
constexpr std::string_view kDrawEvent = "shop_wheel_prize";
constexpr std::string_view kDrawItemKey = "item";
constexpr std::string_view kDrawOtherKey = "other_item";
constexpr std::string_view kDrawCountKey = "count";

}  // namespace

// Builds the window's tree and binds its parts to fields. Parts made between Into and Out belong
// to that panel and are placed relative to it, so each Into needs its Out before the next panel
// starts.
engine::GameObject* RotatingShopWindow::BuildPrefab(engine::Transform* parent) {
  PrefabBuilder b("RotatingShop", parent);
  auto* w = b.Window<RotatingShopWindow>();
  b.Modal(w->screen.Get());
  b.Image("Panel", {0, 0}, {960, 640});
  // The title strip, one at a time by the opener; each names the shop.
  for (auto [name, header] : {std::pair{"Header", &w->defaultHeader}, std::pair{"TimedStoreHeader", &w->timedStoreHeader}}) {
    b.Into(b.Image(name, {0, 290}, {600, 48}).Bind(*header).Hidden());
    b.Label("Title", {0, 0}, {560, 36}).TextKey("hub_rotating");
    b.Out();
  }
  b.Button("Back", {-440, 290}, {64, 48}).Text("<").Bind(w->backButton);
  b.Button("Back2", {440, 290}, {64, 48}).Text("X").Bind(w->backButton2);
  // The resource bar.
  b.Element<Element2D>("BattleToggle", {-440, 240}, {24, 24}).Bind(w->battleToggleMark);
  constexpr Icon kWalletIcons[] = {Icon::Resource1, Icon::Resource2, Icon::Resource3, Icon::CappedPoints,
                                   Icon::CounterPoints};
  // The names, labels, icons and infoButtons are matched by index, and so are the handlers in
  // Show; a new or moved counter has to take the same place in all of them.
  const std::array<const char*, 5> counters = {"Resource1", "Resource2", "Resource3", "CappedPoints", "CounterPoints"};
  const std::array<engine::Ref<Label2D>*, 5> counterLabels = {&w->resource1Label, &w->resource2Label,
                                                              &w->resource3Label, &w->cappedPointsLabel,
                                                              &w->counterPointsLabel};
  for (size_t i = 0; i < counters.size(); ++i) {
    // The counters stand 110 apart, at -380, -270, -160, -50 and 60.
    const float x = -380.0f + 110.0f * static_cast<float>(i);
    b.Button(std::string(counters[i]) + "Info", {x, 240}, {100, 36}).Bind(w->infoButtons[i]);
    b.LeadingIcon(b.Label(std::string(counters[i]) + "Amount", {x, 240}, {90, 30}).Bind(*counterLabels[i]),
                  kWalletIcons[i]);
  }
  b.LeadingIcon(b.Label("PremiumAmount", {200, 240}, {100, 30}).Bind(w->premiumLabel), Icon::Premium);
  b.Button("PremiumStore", {380, 240}, {140, 40}).Text("+").Bind(w->premiumStoreButton);
  b.LeadingIcon(b.Label("ShopCurrency", {280, 200}, {160, 36}).Bind(w->shopCurrencyLabel), Icon::ShopToken);
  b.Label("RefreshCountdown", {-200, 200}, {300, 30}).Bind(w->refreshCountdownLabel);
  b.Label("SecondaryCountdown", {100, 200}, {260, 30}).Bind(w->secondaryCountdownLabel).Hidden();
  b.Image("SecondaryMark", {240, 200}, {24, 24}).Bind(w->secondaryCountdownMark).Hidden();
  b.Label("Status", {0, 170}, {500, 30}).Bind(w->statusLabel);
  // Three cells of 180 fill the 540 of width exactly, and 380 of height shows two rows of 190.
  b.List("Offers", {-330, 150}, {},
         {.viewSize = {540, 380}, .cellSize = {180, 190}, .cellPrefab = std::string(kRowPrefabPath),
          .cellsPerLine = 3, .hitsInView = true}).Bind(w->offerList);
  // Hidden until RefreshFeaturedPanel finds time left on the offer; the draw panel below waits for
  // RefreshDrawPanel in the same way.
  b.Into(b.Image("Featured", {330, 80}, {220, 200}).Bind(w->featuredPanel).Hidden());
  AddOfferView(b);
  b.Out();
  b.Into(b.Image("Draw", {330, -135}, {220, 190}).Bind(w->drawPanel).Hidden());
  AddOfferView(b);
  // The draw's price and status line repeat what the panel's own price,
  // name and time show: kept for their readers, not drawn a second time.
  b.Label("DrawPrice", {0, -36}, {120, 24}).Bind(w->drawPriceLabel).Hidden();
  b.Label("DrawStatus", {0, 84}, {200, 20}).Fit().Bind(w->drawStatusLabel).Hidden();
  b.Out();
  b.Button("PaidRefresh", {-380, -260}, {180, 48}).Text("Refresh").Bind(w->paidRefreshButton);
  // The list's refresh is paid in the premium currency.
  b.LeadingIcon(b.Label("PaidRefreshPrice", {-380, -215}, {160, 30}).Bind(w->paidRefreshPriceLabel), Icon::Premium);
  b.Button("TimedStore", {240, -260}, {160, 48}).Text("Offers").Bind(w->timedStoreButton);
  b.Button("Catalogue", {400, -260}, {160, 48}).Text("Store").Bind(w->catalogueButton);
  b.Image("RewardEffect", {0, 0}, {1, 1}).Bind(w->rewardEffect).Hidden();
  // The wheel: twelve positions round the spin button.
  b.Into(b.Image("Wheel", {0, 0}, {700, 560}).Bind(w->wheelPanel).Hidden());
  for (int32_t i = 0; i < kWheelPositions; ++i) {
    // Two rows of six, both from left to right: position 1 is at (-250, 150), position 7 at (-250,
    // -150) and position 12 at (250, -150).
    const float x = -250.0f + 100.0f * static_cast<float>(i % 6);
    const float y = i < 6 ? 150.0f : -150.0f;
    b.Into(b.Image("Position" + std::to_string(i + 1), {x, y}, {80, 80})
               .Bind(w->wheelSlotViews[static_cast<size_t>(i)]));
    b.Label(std::string(kSlotCountText), {0, -30}, {80, 20});
    b.Out();
    // The marker shares its index with the position it frames. SpinRound lights markers and
    // OpenWheel fills positions by that index, so the two must stay paired.
    b.Image("Marker" + std::to_string(i + 1), {x, y}, {90, 90})
        .Bind(w->wheelMarkers[static_cast<size_t>(i)])
        .Hidden();
  }
  b.Button("Spin", {0, 0}, {160, 64}).Text("Spin").Bind(w->spinButton);
  b.Button("WheelClose", {320, 250}, {48, 48}).Text("X").Bind(w->wheelCloseButton);
  b.Out();
  // The confirmation and result dialog.
  b.Into(b.Image("Dialog", {0, 0}, {600, 400}).Bind(w->dialogPanel).Hidden());
  b.Label("Text", {0, 150}, {560, 60}).Bind(w->dialogTextLabel);
  b.Image("ItemIcon", {-200, 40}, {96, 96}).Bind(w->dialogItemIcon).Hidden();
  b.Label("ItemCount", {-160, 0}, {80, 28}).Bind(w->dialogItemCountLabel).Hidden();
  b.Image("Icon", {-200, 40}, {96, 96}).Bind(w->dialogIcon).Hidden();
  b.Label("Count", {-160, 0}, {80, 28}).Bind(w->dialogCountLabel).Hidden();
  b.Image("AvatarIcon", {-200, 40}, {96, 96}).Bind(w->dialogAvatarIcon).Hidden();
  b.Label("ItemValue", {-200, -40}, {120, 28}).Bind(w->dialogItemValueLabel);
  // Lines go down from 90 in steps of 26, two more than their height, which leaves a small gap
  // between them.
  for (size_t i = 0; i < w->dialogAttributeLabels.size(); ++i) {
    b.Label("Attribute" + std::to_string(i + 1), {100, 90 - 26 * static_cast<float>(i)}, {320, 24})
        .Bind(w->dialogAttributeLabels[i])
        .Hidden();
  }
  b.Button("Confirm", {-100, -150}, {160, 56}).Text("OK").Bind(w->dialogConfirmButton);
  b.Button("Cancel", {100, -150}, {160, 56}).Text("Cancel").Bind(w->dialogCancelButton);
  // Takes the middle between Confirm and Cancel. Either that pair is shown or this button, never
  // both, and each function that opens the dialog sets all three.
  b.Button("Ok", {0, -150}, {160, 56}).Text("OK").Bind(w->dialogOkButton).Hidden();
  b.Out();
  // The wheel and the dialog stand over the offer list, whose hit area
  // spans its whole view: their buttons take the finger before the list
  // made ahead of them does.
  for (Element2D* over : {w->wheelPanel.Get(), w->dialogPanel.Get()}) {
    if (over != nullptr) PrefabBuilder::OverCells(*over);
  }
  w->infoPanel.AddTo(b, true);
  return b.root();
}

static engine::GameObject* BuildOfferRowPrefab(engine::Transform* parent) {
  constexpr engine::Vector2 kCell{180, 190};
  PrefabBuilder b("RotatingShopRow", parent);
  b.ListCell<ItemCell2D>(kCell);
  AddOfferView(b);
  // The view is laid out about its centre, as on the side panels; a list
  // cell's origin is its top left corner, so the view moves to the cell's
  // centre, inside the list's clip.
  engine::Transform* root = b.root()->transform();
  // Only the direct children are moved; a mark inside a label goes along with its parent.
  for (int i = 0; i < root->childCount(); ++i) {
    engine::Transform* part = root->GetChild(i);
    const engine::Vector3 at = part->localPosition();
    // Heights grow upwards, so half the cell is subtracted: the name at (0, 62) goes to (90, -33).
    part->SetLocalPosition({at.x + kCell.x / 2.0f, at.y - kCell.y / 2.0f, at.z});
  }
  return b.root();
}

namespace {
// The window's part of its calls' replies: given when it registers and
// again when it shows, as a window made without its registration shows too.
void GiveReplySteps() {
  // The paid confirmation redraws the window.
  ServerApi::SetScreenStep("PayConfirmationPrice", "RotatingShopWindow", [](ServerRequest&) {
    // Get and not GetOrCreate: a reply that comes in before the window was ever made must not
    // create it.
    if (auto* window = WindowManager::Instance().Get<RotatingShopWindow>()) window->RefreshAfterReply();
  });
  // The board's state asked again for the screens redraws the window.
  ServerApi::SetScreenStep("RequestEntryBoardOnce", "RotatingShopWindow", [](ServerRequest&) {
    if (auto* window = WindowManager::Instance().Get<RotatingShopWindow>()) window->RefreshAfterReply();
  });
  // A wheel draw shows its prize; a featured offer the server took, its own.
  ServerApi::SetScreenStep("RunConfirmationAction", "RotatingShopWindow", [](ServerRequest& message) {
    auto* window = WindowManager::Instance().Get<RotatingShopWindow>();
    if (window == nullptr) return;
    // The cast rests on the step's name: RunConfirmationAction is the call that carries this
    // message type. A step for another call must not use it.
    const auto& action = static_cast<ConfirmationKindRequest&>(message);
    if (action.kind == ConfirmationTab::First) {
      // The object id is the slot that was drawn; OnDrawResult looks it up among the wheel's
      // entries. First and Second are the kinds that OnDialogConfirm sends for the draw and the
      // featured offer.
      window->OnDrawResult(action.objectId, action.record);
    } else if (action.kind == ConfirmationTab::Second && action.result == 1) {
      window->OnFeaturedBought(action.record);
    }
  });
  ServerApi::SetScreenStep("RunConfirmationEntryAction", "RotatingShopWindow", [](ServerRequest&) {
    // Nothing is read from the message: OnOfferBought works with the offer and row that OnBuyOffer
    // remembered.
    if (auto* window = WindowManager::Instance().Get<RotatingShopWindow>()) window->OnOfferBought();
  });
}
}  // namespace

// Kept for the process, the window carries its fields from one visit to the next, which is why
// Open resets so much. Both prefabs have to be registered before the window is first opened.
void RotatingShopWindow::RegisterWindow() {
  GiveReplySteps();
  WindowManager::Instance().AddRow<RotatingShopWindow>(kWindowRow, std::string(kPrefabPath),
                                                       WindowLifetime::KeepForProcess);
  engine::Prefabs::Register(std::string(kRowPrefabPath), &BuildOfferRowPrefab);
  engine::Prefabs::Register(std::string(kPrefabPath), &RotatingShopWindow::BuildPrefab);
}

void RotatingShopWindow::Show() {
  Screen2DHandler::Show();
  GiveReplySteps();
  using Handler = void (RotatingShopWindow::*)(const UiEvent&);
  BindClick(backButton, this, &RotatingShopWindow::OnBack);
  BindClick(backButton2, this, &RotatingShopWindow::OnBack);
  BindClick(premiumStoreButton, this, &RotatingShopWindow::OnCatalogueTab6);
  // Same order as the counters in BuildPrefab, since each handler is bound to the button of its
  // index.
  const std::array<Handler, 5> info = {&RotatingShopWindow::OnResource1Info, &RotatingShopWindow::OnResource2Info,
                                       &RotatingShopWindow::OnResource3Info, &RotatingShopWindow::OnCappedPointsInfo,
                                       &RotatingShopWindow::OnCounterPointsInfo};
  for (size_t i = 0; i < info.size(); ++i) BindClick(infoButtons[i], this, info[i]);
  infoPanel.Wire(UiEventHandler::Bind(this, &RotatingShopWindow::CloseInfoPanel),
                 UiEventHandler::Bind(this, &RotatingShopWindow::OnInfoPanelAction));
  BindClick(dialogConfirmButton, this, &RotatingShopWindow::OnDialogConfirm);
  BindClick(dialogCancelButton, this, &RotatingShopWindow::OnDialogCancel);
  BindClick(dialogOkButton, this, &RotatingShopWindow::OnDialogOk);
  BindClick(paidRefreshButton, this, &RotatingShopWindow::OnPaidRefresh);
  BindClick(spinButton, this, &RotatingShopWindow::OnSpin);
  BindClick(wheelCloseButton, this, &RotatingShopWindow::OnWheelClose);
  if (drawPanel) {
    // The panel's Buy button comes from the shared offer view and has no field, so it is found by
    // name. The featured panel's button is handled in RefreshFeaturedPanel, as its click depends
    // on whether the offer is sold.
    if (auto* buy = Child<Button2D>(*drawPanel, kViewBuy)) {
      buy->AddListener(UiEventKind::Click, UiEventHandler::Bind(this, &RotatingShopWindow::OnDrawPanel));
    }
  }
  if (offerList) {
    offerList->AddListener(UiEventKind::ItemClicked, UiEventHandler::Bind(this, &RotatingShopWindow::OnOfferListSelected));
  }
  BindClick(catalogueButton, this, &RotatingShopWindow::OnOpenCatalogue);
  BindClick(timedStoreButton, this, &RotatingShopWindow::OnOpenTimedStore);
}

// Puts the kept window back to its starting state: whatever the last visit left open, lit or
// pending is cleared, and the offers are drawn from the model.
void RotatingShopWindow::Open(bool flag) {
  Screen2DHandler::Open(flag);
  // The camera and the screen cover belong together; Close undoes both.
  SceneRefs::SetMainCameraEnabled(false);
  CoverScreen(true);
  FillResourceLabels();
  // Set by OnBack alone, so a close on the way to another window does not also bring up the
  // launcher.
  returnOnClose = false;
  infoPanel.Hide();
  SetShown(extraPanel, false);
  SetShown(dialogPanel, false);
  SetShown(wheelPanel, false);
  SetText(statusLabel, "");
  RefreshShopCurrency();
  RefreshOffers();
  if (rewardEffect) rewardEffect->SetActive(false);
  // If this were left set from an earlier visit, OnDialogConfirm would ignore every tap.
  ConfirmationRequestModel::Instance().Pending = false;
  // Hidden before the first Update: UpdateSecondaryCountdown asks the server again when it finds a
  // visible countdown with no time left, and a leftover one would cause a needless request.
  SetShown(secondaryCountdownLabel, false);
  SetShown(secondaryCountdownMark, false);
  // A zero time stands in until the next Update writes the real one.
  SetText(refreshCountdownLabel, SafeFormat::FormatArgs(Text(kRefreshCountdownText), {DurationFormatter::Format(0)}));
  SetShown(defaultHeader, !openedFromTimedStore);
  SetShown(timedStoreHeader, openedFromTimedStore);
}

// Each countdown is worked out afresh from the model and the clock, so a late frame or a new reply
// needs no correction. DriveSpin comes last and only starts a round when spinState has changed.
void RotatingShopWindow::Update() {
  UpdateRefreshCountdown();
  UpdateSecondaryCountdown();
  RefreshDrawPanel();
  RefreshFeaturedPanel();
  DriveSpin();
}

void RotatingShopWindow::UpdateRefreshCountdown() {
  const ConfirmationRequestModel& model = ConfirmationRequestModel::Instance();
  // The list's refresh period (the draw has a countdown of its own).
  int32_t shown = engine::SaturateToInt32(ConfirmationRequestModel::Remaining(
      model.offerCSeconds, model.offerCStamp, engine::Time::realtimeSinceStartup()));
  // Below kMarginBelow the number gets kMargin added, and both the label and the request check
  // below use the raised number. With no period at all nothing is added, so the label stays at
  // zero.
  if (model.offerCSeconds != 0 && shown < kMarginBelow) shown += kMargin;
  if (shown <= 0) {
    // A model that holds no countdown (none sent, none received yet) asks
    // nothing: a reply that leaves it out would otherwise start the next
    // request at once, without end.
    if (model.offerCSeconds > 0) ServerApi::RequestEntryBoardOnce(true);
    // The raised number can still be negative, and the label must show zero and no negative time.
    shown = 0;
  }
  SetText(refreshCountdownLabel,
          SafeFormat::FormatArgs(Text(kRefreshCountdownText), {DurationFormatter::Format(shown)}));
}

void RotatingShopWindow::UpdateSecondaryCountdown() {
  const ConfirmationRequestModel& model = ConfirmationRequestModel::Instance();
  // The model holds the seconds as they were at the stamp; Remaining sets them against the present
  // time, and the result is limited to what 32 bits hold.
  const int32_t left = engine::SaturateToInt32(ConfirmationRequestModel::Remaining(
      model.offerDSeconds, model.offerDStamp, engine::Time::realtimeSinceStartup()));
  if (left <= 0) {
    // Visibility serves as the memory: the request goes out in the frame the countdown ends, and
    // the two lines below hide both parts, so the next frame does not ask again.
    if (Shown(secondaryCountdownLabel) || Shown(secondaryCountdownMark)) ServerApi::RequestEntryBoardOnce(true);
    SetShown(secondaryCountdownLabel, false);
    SetShown(secondaryCountdownMark, false);
    return;
  }
  SetShown(secondaryCountdownLabel, true);
  SetText(secondaryCountdownLabel,
          SafeFormat::FormatArgs(Text(kSecondaryCountdownText), {DurationFormatter::Format(left)}));
  SetShown(secondaryCountdownMark, true);
}

// Undoes Open's camera and cover, then decides where the player goes. Only a close through Back
// leads on to another window from here; all other callers open the next one themselves.
void RotatingShopWindow::Close(bool flag) {
  SceneRefs::SetMainCameraEnabled(true);
  CoverScreen(false);
  Screen2DHandler::Close(flag);
  if (FrameGuard* guard = SceneRefs::frameGuard.Get()) guard->Engage();
  if (!returnOnClose) return;
  // Cleared before another window opens, so a later close does not act on it a second time.
  returnOnClose = false;
  // Counts for one Back only: it is used up here, and the next Back leads to a window again.
  if (keepClosedOnBack) {
    keepClosedOnBack = false;
    return;
  }
  if (ConfirmationRequestModel::Instance().OpenedFromCommanderWindow) {
    OpenByManager<UnitDetailWindow>();
  } else {
    BattleModeLauncherWindow::OpenLauncher();
  }
}

// Redraws in place after a reply: an open dialog or wheel is not closed here, unlike in Open.
void RotatingShopWindow::RefreshAfterReply() {
  FillResourceLabels();
  RefreshOffers();
}

void RotatingShopWindow::RefreshShopCurrency() {
  SetText(shopCurrencyLabel, DeviceUtil::FormatCount(PlayerData::GetKind22Amount()));
}

// ---- offers ----

int32_t RotatingShopWindow::Discounted(int32_t price, int32_t discount) {
  // A price of 99 with 15 off is 85 * 99 / 100 = 84, the fraction being dropped; a discount of 0
  // gives the price back. The product is made in 64 bits, as a large price times 100 does not fit
  // in 32.
  const int64_t value = (int64_t{100} - discount) * price / 100;
  // A negative discount raises the price and can take it past 32 bits, so the result is held at
  // the limits.
  return static_cast<int32_t>(value > INT32_MAX ? INT32_MAX : value < INT32_MIN ? INT32_MIN : value);
}

// A descriptor has at least four parts split by ':': the first is the stat, the second its value
// and the fourth its type; the third is not read here. An empty result means the descriptor did
// not read, and FillAttributeLines leaves such lines out.
std::string RotatingShopWindow::FormatAttribute(std::string_view descriptor, bool withValue) {
  const std::vector<std::string_view> f = SplitList(descriptor, ':');
  int32_t id = 0;
  int32_t type = 0;
  if (f.size() < 4 || !engine::TryParseInt32(f[0], id) || !engine::TryParseInt32(f[3], type)) return {};
  const std::string name = ItemCollectionModel::GetStatName(static_cast<ItemStatType>(id));
  // Before the purchase only the stat's name is given, with a placeholder for the value. The value
  // is not even parsed, so a bad one is noticed only when values are shown.
  if (!withValue) return name + std::string(kPlaceholder);
  if (type == 1) {
    float v = 0.0f;
    const auto [end, error] = std::from_chars(f[1].data(), f[1].data() + f[1].size(), v);
    if (error != std::errc()) return {};
    // Type 1 holds a fraction and is shown as a percentage with one decimal, cut and not rounded:
    // 0.1256 becomes 125.6, then 125, then 12.5.
    const float shown = static_cast<float>(static_cast<int32_t>(v * 1000.0f)) / 10.0f;
    char buffer[32];
    // to_chars writes the shortest form, so 20.0 shows as "20". It adds no closing zero, so the
    // text is taken only up to the returned pointer.
    const auto out = std::to_chars(buffer, buffer + sizeof buffer, shown);
    return name + std::string(ItemCollectionModel::kStatSeparator) + std::string(buffer, out.ptr) +
           std::string(ItemCollectionModel::kPercentSuffix);
  }
  // All other types are whole numbers and shown as they are.
  int32_t value = 0;
  if (!engine::TryParseInt32(f[1], value)) return {};
  return name + std::string(ItemCollectionModel::kStatSeparator) + std::to_string(value);
}

// The line names the granted skill only; the commander's id is part of the call but does not enter
// the text.
std::vector<std::string> RotatingShopWindow::BuildCommanderLines(int32_t, int32_t combatDataId) {
  return {SafeFormat::FormatArgs(Text(ItemCollectionModel::kGrantedSkillTextId),
                                 {CombatDataRegistry::Instance().GetCombatDataName(combatDataId)})};
}

std::string RotatingShopWindow::FormatDiscount(int32_t percent, bool panelStyle) {
  return SafeFormat::FormatArgs(Text(panelStyle ? kPanelDiscountText : kRowDiscountText), {percent});
}

// Goes in two steps, from the avatar item's row to its avatar id and then to that avatar's icon.
// Without a row it gives null, and the views then show a stock pictogram.
std::shared_ptr<engine::Texture> RotatingShopWindow::AvatarItemIcon(int32_t id) {
  const std::shared_ptr<const AvatarItemRow> row = GameDataRegistry::Instance().GetAvatarItemRow(id);
  return row ? ResourceLoader::Instance().LoadAvatarIcon(std::to_string(row->avatarId), true) : nullptr;
}

// Avatar items have a table of their own, so they are taken out first. PrizeIcon works from a bare
// kind and id because a wheel entry has no offer to pass.
std::shared_ptr<engine::Texture> RotatingShopWindow::OfferIcon(const ShopOffer& offer) {
  if (offer.Kind == ShopOffer::kAvatarItem) return AvatarItemIcon(offer.Id);
  return PrizeIcon(offer.Kind, offer.Id);
}

std::shared_ptr<engine::Texture> RotatingShopWindow::PrizeIcon(int32_t kind, int32_t id) {
  ResourceLoader& loader = ResourceLoader::Instance();
  // Attribute items live in the item table under a number, the others in the data table under the
  // number written as text.
  if (kind == ShopOffer::kAttributeItem) {
    const std::shared_ptr<const ItemRow> row = GameDataRegistry::Instance().GetItemRow(id);
    return row ? loader.LoadCategory29Icon(row->iconName) : nullptr;
  }
  const std::shared_ptr<const DataItemRow> row = GameDataRegistry::Instance().GetRowByKey(std::to_string(id));
  if (!row) return nullptr;
  // A building item's picture is in another icon set than that of other data items, so the type
  // has to be looked at before loading.
  return row->itemType == ItemType::BuildingItem ? loader.LoadCategory2Icon(row->iconName)
                                                   : loader.LoadCategory14Icon(row->iconName);
}

// Each kind has its own table, and an id is only meaningful together with its kind. A missing row
// gives an empty name.
std::string RotatingShopWindow::OfferName(const ShopOffer& offer) {
  const LocalizedStringTable& strings = LocalizedStringTable::Instance();
  if (offer.Kind == ShopOffer::kAttributeItem) {
    const std::shared_ptr<const ItemRow> row = GameDataRegistry::Instance().GetItemRow(offer.Id);
    if (!row) return {};
    const std::string& name = strings.GetTextByKey(row->nameKey);
    // Only an item tied to a commander that also grants a skill has a name with a gap for the
    // commander's name; both ids have to be 1 or more.
    if (row->reservedCommanderId < 1 || row->grantedSkillId < 1) return name;
    return SafeFormat::Format(name, ProgressRecordManager::GetUnitName(row->reservedCommanderId));
  }
  if (offer.Kind == ShopOffer::kAvatarItem) {
    const std::shared_ptr<const AvatarItemRow> row = GameDataRegistry::Instance().GetAvatarItemRow(offer.Id);
    return row ? strings.GetTextByKey(row->nameKey) : std::string();
  }
  const std::shared_ptr<const DataItemRow> row = GameDataRegistry::Instance().GetRowByKey(std::to_string(offer.Id));
  return row ? strings.GetTextByKey(row->nameKey) : std::string();
}

// Gathers the texts in a fixed order, first the granted skill, then the open attributes, then the
// hidden ones, and spreads them over the six labels. Texts beyond the sixth are dropped.
// withValues is for items already won; before that, values stay covered.
void RotatingShopWindow::FillAttributeLines(const std::array<Label2D*, 6>& lines, const ShopOffer& offer,
                                            bool withValues, bool featured) {
  std::vector<std::string> texts;
  if (const std::shared_ptr<const ItemRow> row = GameDataRegistry::Instance().GetItemRow(offer.Id)) {
    if (row->reservedCommanderId > 0 && row->grantedSkillId > 0) {
      texts = BuildCommanderLines(row->reservedCommanderId, row->grantedSkillId);
    }
  }
  // A malformed descriptor gives no line rather than an empty one.
  for (std::string_view d : Descriptors(offer.Attributes)) {
    std::string line = FormatAttribute(d, withValues);
    if (!line.empty()) texts.push_back(std::move(line));
  }
  const std::vector<std::string_view> hidden = Descriptors(offer.HiddenAttributes);
  for (size_t i = 0; i < hidden.size(); ++i) {
    const std::string prefix(ItemCollectionModel::kHighlightPrefix);
    const std::string suffix(ItemCollectionModel::kHighlightSuffix);
    // Hidden attributes have three forms. With values each is written out and highlighted. Without
    // them, the featured offer names its first one and covers the rest, while a list offer covers
    // them all. With two hidden ones the featured panel so shows one name and one covering text.
    if (withValues) {
      std::string line = FormatAttribute(hidden[i], true);
      if (!line.empty()) texts.push_back(prefix + line + suffix);
    } else if (featured && i == 0) {
      std::string line = FormatAttribute(hidden[i], false);
      if (!line.empty()) texts.push_back(std::move(line));
    } else {
      texts.push_back(prefix + Text(kHiddenAttributeText) + suffix);
    }
  }
  for (size_t j = 0; j < lines.size(); ++j) {
    // A label that is missing keeps its place in the count, so the texts of the others do not
    // move.
    if (lines[j] == nullptr) continue;
    lines[j]->SetVisible(j < texts.size());
    // Unused labels are emptied as well as hidden, because the same labels serve one offer after
    // another.
    lines[j]->SetText(j < texts.size() ? texts[j] : std::string());
  }
}

// Fills the parts that rows and the featured panel have in common; the caller adds price, time and
// the Buy click. The offer is taken by reference and not const because an avatar item the player
// owns is marked as sold here.
void RotatingShopWindow::FillOfferView(Element2D& view, ShopOffer& offer, bool panel) {
  SetChildText(view, kViewCount, std::to_string(offer.Count));
  ShowChild<Element2D>(view, kViewExtraMark, false);
  // The same view can get an offer of another kind on the next call, so the parts of all kinds are
  // hidden before one is chosen.
  for (std::string_view name : {kViewAttributeBlock, kViewAvatarIcon, kViewPlainIcon, kViewItemIcon}) {
    ShowChild<Element2D>(view, name, false);
  }
  if (offer.Kind == ShopOffer::kAttributeItem) {
    SetChildText(view, kViewItemCount, std::to_string(offer.Count));
    ShowChild<Element2D>(view, kViewItemIcon, true);
    IconSheet::ShowOr(Child<Label2D>(view, kViewItemIcon), OfferIcon(offer), Icon::Item);
    SetChildText(view, kViewName, OfferName(offer));
    ShowChild<Element2D>(view, kViewItemValue, true);
    SetChildText(view, kViewItemValue, ItemValueText(offer.Id));
    ShowChild<Element2D>(view, kViewAttributeBlock, true);
    std::array<Label2D*, 6> lines{};
    for (size_t j = 0; j < lines.size(); ++j) lines[j] = Child<Label2D>(view, kViewAttributes[j]);
    // No values before the purchase; the last argument lets the featured panel name its first
    // hidden attribute.
    FillAttributeLines(lines, offer, false, panel);
  } else if (offer.Kind == ShopOffer::kAvatarItem) {
    ShowChild<Element2D>(view, kViewAvatarIcon, true);
    IconSheet::ShowOr(Child<Label2D>(view, kViewAvatarIcon), OfferIcon(offer), Icon::Commanders);
    // This writes into the model's offer. RefreshOffers and RefreshFeaturedPanel look at Sold
    // after this call, so an owned avatar item gets no Buy click; filling the view later would
    // break that.
    if (PlayerData::OwnedAvatarItems.contains(offer.Id)) offer.Sold = 1;
    SetChildText(view, kViewName, OfferName(offer));
  } else {
    std::shared_ptr<engine::Texture> picture = OfferIcon(offer);
    // The featured panel leaves the icon hidden when its row is missing; a row always shows it.
    const bool rowFound = GameDataRegistry::Instance().GetRowByKey(std::to_string(offer.Id)) != nullptr;
    ShowChild<Element2D>(view, kViewPlainIcon, !panel || picture != nullptr || rowFound);
    // Without a picture of its own the offer shows the item's pictogram.
    IconSheet::ShowOr(Child<Label2D>(view, kViewPlainIcon), std::move(picture), Icon::Item);
    SetChildText(view, kViewName, OfferName(offer));
  }
  // Set both ways, so a view that last showed a sold offer loses the mark.
  ShowChild<Element2D>(view, kViewSoldA, offer.Sold == 1);
  ShowChild<Element2D>(view, kViewSoldB, offer.Sold == 1);
}

// Draws both panels and builds the list anew from the model. Clicks are attached to the rows here,
// so an offer that is sold in the model becomes unbuyable with the next redraw.
void RotatingShopWindow::RefreshOffers() {
  ConfirmationRequestModel& model = ConfirmationRequestModel::Instance();
  SetText(drawPriceLabel, std::to_string(Discounted(model.drawPrice, model.discountPercent)));
  RefreshDrawPanel();
  RefreshFeaturedPanel();
  SetText(paidRefreshPriceLabel, std::to_string(model.resetPrice));
  if (!offerList) return;
  // Emptied first, otherwise each redraw would add all offers once more.
  offerList->Clear();
  const std::vector<Element2D*> cells = offerList->AddItems(static_cast<int32_t>(model.Offers.size()));
  // Slots in order; a slot the server skipped leaves no empty cell.
  auto offer = model.Offers.begin();
  for (size_t i = 0; i < cells.size() && offer != model.Offers.end(); ++i, ++offer) {
    Element2D& row = *cells[i];
    ShopOffer& o = offer->second;
    row.SetVisible(true);
    SetChildText(row, kViewPrice, std::to_string(o.Price));
    // The three discount parts go together: with 10 off, a price of 200 stays in its place and 180
    // stands beside it.
    for (std::string_view name : {kViewDiscount, kViewDiscountMark, kViewDiscountedPrice}) {
      ShowChild<Element2D>(row, name, o.Discount != 0);
    }
    if (o.Discount != 0) {
      SetChildText(row, kViewDiscountedPrice, std::to_string(Discounted(o.Price, o.Discount)));
      SetChildText(row, kViewDiscount, FormatDiscount(o.Discount, false));
    }
    FillOfferView(row, o, false);
    // Tested after FillOfferView, which may just have marked the offer as sold.
    if (o.Sold != 1) {
      if (auto* buy = Child<Button2D>(row, kViewBuy)) {
        buy->AddListener(UiEventKind::Click, UiEventHandler::Bind(this, &RotatingShopWindow::OnBuyOffer));
        // The button carries the offer's slot and not its place in the list, as the two differ
        // when slots are skipped: with slots 1, 2 and 4 the third row carries 4.
        buy->SetData(kSlotKey, offer->first);
      }
    }
  }
}

// Runs in every frame as well as on a redraw, so everything in it has to bear being repeated.
void RotatingShopWindow::RefreshFeaturedPanel() {
  if (!featuredPanel) return;
  ConfirmationRequestModel& model = ConfirmationRequestModel::Instance();
  const float left =
      ConfirmationRequestModel::Remaining(model.offerASeconds, model.offerAStamp, engine::Time::realtimeSinceStartup());
  // At exactly 0 the panel still shows; it goes once the time has passed. Nothing is asked from
  // the server here.
  if (left < 0.0f) {
    featuredPanel->SetVisible(false);
    return;
  }
  featuredPanel->SetVisible(true);
  Element2D& view = *featuredPanel;
  ShopOffer& o = model.Featured;
  SetChildText(view, kViewPrice, std::to_string(o.Price));
  ShowChild<Element2D>(view, kViewHiddenMark, false);
  // The plain icon stands in the middle of the panel, and to the left of
  // the count for a kind with neither attributes nor an avatar.
  const bool plainKind = o.Kind != ShopOffer::kAttributeItem && o.Kind != ShopOffer::kAvatarItem;
  // Placed through its object: the icon may not have been set up yet.
  if (auto* icon = Child<Element2D>(view, kViewPlainIcon)) {
    icon->transform()->SetLocalPosition(plainKind ? kFeaturedPlainIconAside : kFeaturedPlainIconHome);
  }
  FillOfferView(view, o, true);
  if (auto* buy = Child<Button2D>(view, kViewBuy)) {
    const UiEventHandler handler = UiEventHandler::Bind(this, &RotatingShopWindow::OnBuyFeatured);
    // Taken off before it is put on: without this each frame would add another listener and a
    // single tap would run OnBuyFeatured many times. It works because binding the same object and
    // method gives a handler that matches the earlier one.
    buy->RemoveListener(UiEventKind::Click, handler);
    if (o.Sold != 1) buy->AddListener(UiEventKind::Click, handler);
  }
  ShowChild<Element2D>(view, kViewTime, true);
  // The fraction is cut, so 59.9 s left reads as 59.
  SetChildText(view, kViewTime,
               SafeFormat::FormatArgs(Text(kFeaturedTimeText),
                                      {DurationFormatter::Format(static_cast<int32_t>(left))}));
}

// ---- purchases ----

bool RotatingShopWindow::HasShopCurrency(int32_t price) {
  // An amount equal to the price is enough. On a shortfall the notice is shown here, so callers
  // just return.
  if (PlayerData::GetKind22Amount() >= price) return true;
  PopupManager::Instance().ShowMessageBox(MessageBoxStyle::Notice, std::string(), Text(kShortOfCurrencyText));
  return false;
}

// Keeps slot, attributes and offer for ShowPurchaseResult, which runs after the reply and has no
// other source for them. Callers set dialogMode beforehand, since the attribute lines below
// already depend on it.
void RotatingShopWindow::ShowConfirmDialog(int32_t price, const std::string& name, int32_t amount, bool resultStyle,
                                           const std::string& attributes, int32_t slot,
                                           const std::optional<ShopOffer>& offer) {
  dialogSlot = slot;
  dialogAttributes = attributes;
  dialogOffer = offer;
  SetShown(dialogPanel, true);
  // The draw is recognised by its name, which OnSpin passes in, and gets a wording of its own.
  const int32_t textId = name == Text(kDrawName) ? kDrawDialogText : kDialogText;
  SetText(dialogTextLabel, SafeFormat::FormatArgs(Text(textId), {std::to_string(price), name}));
  for (const auto* element : {&dialogIcon, &dialogAvatarIcon, &dialogCountLabel, &dialogItemIcon,
                              &dialogItemCountLabel}) {
    SetShown(*element, false);
  }
  // A draw has no offer and counts as kind 0. That must stay apart from the attribute and avatar
  // kinds, whose branches read the offer without a test.
  const int32_t kind = offer ? offer->Kind : 0;
  if (kind == ShopOffer::kAttributeItem) {
    SetShown(dialogItemIcon, true);
    if (dialogItemIcon) dialogItemIcon->SetTexture(OfferIcon(*offer));
    SetShown(dialogItemCountLabel, true);
    SetText(dialogItemCountLabel, AmountText(amount));
  } else if (kind == ShopOffer::kAvatarItem) {
    SetShown(dialogAvatarIcon, true);
    if (dialogAvatarIcon) dialogAvatarIcon->SetTexture(OfferIcon(*offer));
  } else {
    SetShown(dialogIcon, true);
    // Only the draw asks without an offer: its own icon, where there is one.
    if (dialogIcon && offer) {
      dialogIcon->SetTexture(OfferIcon(*offer));
    } else if (const auto icon = dialogIcon ? DrawIcon() : nullptr) {
      dialogIcon->SetTexture(icon);
    }
    SetShown(dialogCountLabel, true);
    SetText(dialogCountLabel, AmountText(amount));
  }
  // Hidden for every kind first, so the lines of the last item are not left under an offer that
  // has none.
  for (const engine::Ref<Label2D>& line : dialogAttributeLabels) SetShown(line, false);
  if (kind == ShopOffer::kAttributeItem) {
    SetText(dialogItemValueLabel, ItemValueText(offer->Id));
    std::array<Label2D*, 6> lines{};
    for (size_t j = 0; j < lines.size(); ++j) lines[j] = dialogAttributeLabels[j].Get();
    FillAttributeLines(lines, *offer, false, dialogMode == DialogMode::Featured);
  }
  // A question shows Confirm and Cancel, a result only OK.
  SetShown(dialogConfirmButton, !resultStyle);
  SetShown(dialogCancelButton, !resultStyle);
  SetShown(dialogOkButton, resultStyle);
}

// Takes a list offer as far as the confirmation. selectedOffer and dialogMode have room for one
// purchase, so nothing new may start while the wheel or the dialog is open, or in the short wait
// before the wheel opens.
void RotatingShopWindow::OnBuyOffer(const UiEvent& event) {
  if (busy || Shown(wheelPanel) || Shown(dialogPanel)) return;
  auto* button = event.GetSenderAs<Button2D>();
  if (button == nullptr) return;
  // The offer is looked up by slot at the moment of the tap; if a reply has removed the slot
  // since, nothing happens.
  const auto found = ConfirmationRequestModel::Instance().Offers.find(button->GetData<int32_t>(kSlotKey));
  if (found == ConfirmationRequestModel::Instance().Offers.end()) return;
  // The button sits directly in its row, so its parent is the row that OnOfferBought later marks
  // as sold.
  engine::Transform* parent = button->transform()->parent();
  selectedRow = parent != nullptr ? parent->GetComponent<Element2D>() : nullptr;
  // This is a copy: new offers in the model do not change what is being bought. For that reason
  // OnOfferBought marks both the copy and the model's entry.
  selectedOffer = found->second;
  if (selectedOffer->Sold == 1) return;
  const int32_t amount = selectedOffer->Kind == ShopOffer::kAvatarItem ? 0 : selectedOffer->Count;
  // The same calculation as in OnOfferBought, so the price asked for is the price taken off.
  const int32_t price = Discounted(selectedOffer->Price, selectedOffer->Discount);
  if (!HasShopCurrency(price)) return;
  dialogMode = DialogMode::ListOffer;
  ShowConfirmDialog(price, OfferName(*selectedOffer), amount, false, selectedOffer->Attributes, selectedOffer->Slot,
                    selectedOffer);
}

void RotatingShopWindow::OnBuyFeatured(const UiEvent&) {
  const ShopOffer& o = ConfirmationRequestModel::Instance().Featured;
  if (busy || o.Sold == 1) return;
  // The featured offer is charged its full price, whatever discount it carries.
  if (!HasShopCurrency(o.Price)) return;
  dialogMode = DialogMode::Featured;
  // The featured offer has no slot in the list, hence -1. OnFeaturedBought sets the slot and the
  // offer again from the reply before the result is shown.
  ShowConfirmDialog(o.Price, OfferName(o), o.Count, false, o.Attributes, -1, o);
}

// Sends the request that belongs to dialogMode. The dialog stays open until the reply step hides
// it, and while Pending is set further taps send nothing.
void RotatingShopWindow::OnDialogConfirm(const UiEvent&) {
  if (ConfirmationRequestModel::Instance().Pending) return;
  switch (dialogMode) {
    case DialogMode::ListOffer:
      // Tested again because the offer can have been marked as sold after the dialog opened.
      if (selectedOffer && selectedOffer->Sold != 1) {
        ServerApi::RunConfirmationEntryAction(selectedOffer->Slot, selectedOffer->Id);
      }
      break;
    case DialogMode::Featured:
      if (ConfirmationRequestModel::Instance().Featured.Sold != 1) {
        ServerApi::RunConfirmationAction(ConfirmationTab::Second);
      }
      break;
    case DialogMode::Draw:
      // The draw's time can run out behind the open dialog: RefreshDrawPanel then hides the wheel,
      // and a draw must not be sent without it.
      if (!Shown(wheelPanel)) {
        PopupManager::Instance().ShowMessageBox(MessageBoxStyle::Notice, std::string(), Text(kWheelClosedText));
        break;
      }
      if (rewardEffect) rewardEffect->SetActive(false);
      // From here until the reply the wheel can be neither closed nor spun again. OnDrawResult
      // gives both back when the prize has no place on the wheel; otherwise the next OpenWheel
      // does.
      SetShown(wheelCloseButton, false);
      SetButtonEnabled(spinButton, false);
      // The click goes as well as the enabled state, so it has to be bound again and not just
      // enabled.
      if (spinButton) spinButton->RemoveListener(UiEventKind::Click, UiEventHandler::Bind(this, &RotatingShopWindow::OnSpin));
      ServerApi::RunConfirmationAction(ConfirmationTab::First);
      break;
    case DialogMode::None:
      break;
  }
}

void RotatingShopWindow::OnDialogCancel(const UiEvent&) { SetShown(dialogPanel, false); }
void RotatingShopWindow::OnDialogOk(const UiEvent&) { SetShown(dialogPanel, false); }

// Switching it off first makes the effect start over when it is still active from the purchase
// before.
void RotatingShopWindow::ReplayRewardEffect() {
  if (!rewardEffect) return;
  rewardEffect->SetActive(false);
  rewardEffect->SetActive(true);
}

// For an attribute item the sound is the base number plus the grade, so grade 3 plays kBoughtSound
// + 3 and the sounds have to follow each other in that order. The item event is also sent from
// here, so this must run once per purchase.
void RotatingShopWindow::PlayPurchaseSound(const ShopOffer& offer) {
  int32_t sound = kBoughtSound;
  if (offer.Kind == ShopOffer::kAttributeItem) {
    AnalyticsBridge::TrackCustomEvent(kItemEvent, {{std::string(kItemKey), std::to_string(offer.Id)}});
    sound = kBoughtSound + ItemGrade(offer.Id);
  } else if (offer.Kind == ShopOffer::kSpecialKind && offer.Id == kSpecialOfferId) {
    sound = kSpecialSound;
  }
  if (SceneRefs::soundPlayer) SceneRefs::soundPlayer->PlayWithSharedLoader(sound);
}

// Books a list purchase after the server took it. The confirmation is hidden first, then
// ShowPurchaseResult opens the same dialog again as a result.
void RotatingShopWindow::OnOfferBought() {
  SetShown(dialogPanel, false);
  // Without a remembered offer and row there is nothing to mark, and nothing is charged.
  if (!selectedOffer || !selectedRow) return;
  selectedOffer->Sold = 1;
  auto& offers = ConfirmationRequestModel::Instance().Offers;
  // The model's entry is marked too, otherwise the next redraw would offer it again.
  if (auto found = offers.find(selectedOffer->Slot); found != offers.end()) found->second.Sold = 1;
  ShowChild<Element2D>(*selectedRow, kViewSoldA, true);
  ShowChild<Element2D>(*selectedRow, kViewSoldB, true);
  if (auto* buy = Child<Button2D>(*selectedRow, kViewBuy)) {
    // The row is not rebuilt here, so its click has to be taken off by hand.
    buy->RemoveListener(UiEventKind::Click, UiEventHandler::Bind(this, &RotatingShopWindow::OnBuyOffer));
  }
  ShowPurchaseResult();
  if (selectedOffer->Kind == ShopOffer::kAvatarItem) PlayerData::AddOwnedAvatarItem(selectedOffer->Id);
  const int32_t charged = Discounted(selectedOffer->Price, selectedOffer->Discount);
  // Takes the price off the local amount, so the label and the next currency check are right
  // before new player data comes.
  PlayerData::SetKind22Amount(PlayerData::GetKind22Amount() - charged);
  AnalyticsBridge::TrackEvent(kAnalyticsCategory, "list_offer", kAnalyticsThird, charged,
                              std::to_string(selectedOffer->Id));
  RefreshShopCurrency();
  ReplayRewardEffect();
  PlayPurchaseSound(*selectedOffer);
}

// Books the featured purchase. The model's offer gives price and kind, while the record in the
// reply gives the attributes to show.
void RotatingShopWindow::OnFeaturedBought(const ConfirmationRecord& record) {
  SetShown(dialogPanel, false);
  ShopOffer& o = ConfirmationRequestModel::Instance().Featured;
  o.Sold = 1;
  PlayerData::SetKind22Amount(PlayerData::GetKind22Amount() - o.Price);
  AnalyticsBridge::TrackEvent(kAnalyticsCategory, "featured_offer", kAnalyticsThird, o.Price, std::to_string(o.Id));
  RefreshShopCurrency();
  // With Sold set, this refresh takes the Buy click away and shows the sold marks.
  RefreshFeaturedPanel();
  const ShopOffer won = PrizeOf(record);
  if (o.Kind == ShopOffer::kAttributeItem) {
    dialogAttributes = won.Attributes;
    // Any slot but -1 sends ShowPurchaseResult into its attribute branch; the 1 is not a place in
    // the list.
    dialogSlot = 1;
    dialogOffer = won;
  } else {
    // Cleared attributes and slot -1 lead to the other branch, which asks for the player's data
    // and shows no lines.
    dialogAttributes.clear();
    dialogSlot = -1;
    if (o.Kind == ShopOffer::kAvatarItem) PlayerData::AddOwnedAvatarItem(o.Id);
  }
  ShowPurchaseResult();
  PlayPurchaseSound(won);
  ReplayRewardEffect();
}

// Turns the dialog into a result with only OK. An attribute item gets its name, value and
// attribute lines; icon and count stay as ShowConfirmDialog left them.
void RotatingShopWindow::ShowPurchaseResult() {
  SetShown(dialogPanel, true);
  SetShown(dialogConfirmButton, false);
  SetShown(dialogCancelButton, false);
  SetShown(dialogOkButton, true);
  SetText(dialogTextLabel, "");
  if (dialogSlot != -1 && !dialogAttributes.empty() && dialogOffer) {
    if (dialogOffer->Kind != ShopOffer::kAttributeItem) return;
    SetText(dialogItemValueLabel, ItemValueText(dialogOffer->Id));
    SetText(dialogTextLabel, OfferName(*dialogOffer));
    std::array<Label2D*, 6> lines{};
    for (size_t j = 0; j < lines.size(); ++j) lines[j] = dialogAttributeLabels[j].Get();
    // Now with values: the item is bought, so nothing is covered any longer.
    FillAttributeLines(lines, *dialogOffer, true, false);
    // The player's items have changed, so they are asked for again; for the other kinds the
    // player's data is asked for below.
    PlayerDataLoader::Instance().RequestItems();
    return;
  }
  KeyedListRegistry::Instance().SetHudMarker(true);
  PlayerData::RequestData();
}

// ---- the draw and the wheel ----

std::shared_ptr<engine::Texture> RotatingShopWindow::DrawIcon() {
  return ResourceLoader::Instance().LoadCategory14Icon(ResourceNames::kDrawIconName);
}

// Three states: a draw without a time limit, one that has run out, and one still counting. It runs
// every frame, and only the change to run out sends a request.
void RotatingShopWindow::RefreshDrawPanel() {
  if (!drawPanel) return;
  const ConfirmationRequestModel& model = ConfirmationRequestModel::Instance();
  const int32_t left = engine::SaturateToInt32(ConfirmationRequestModel::Remaining(
      model.drawCountdownSeconds, model.drawCountdownStamp, engine::Time::realtimeSinceStartup()));
  Element2D& view = *drawPanel;
  // Tested before the remaining time, which has no meaning for a draw without a limit.
  if (model.drawCountdownSeconds == kNoDrawLimit) {
    drawPanel->SetVisible(true);
    SetChildText(view, kViewTime, "");
    SetText(drawStatusLabel, Text(kDrawName));
  } else if (left <= 0) {
    // Asked in the frame the panel goes, however far past zero that frame
    // lands; the request itself is never doubled while one is out.
    if (drawPanel->IsVisible()) ServerApi::RequestEntryBoardOnce(true);
    drawPanel->SetVisible(false);
    // The wheel goes with its panel. A round that is already running is not stopped by this and
    // still ends in ShowDrawResult.
    SetShown(wheelPanel, false);
    return;
  } else {
    drawPanel->SetVisible(true);
    ShowChild<Element2D>(view, kViewTime, true);
    // The panel's time and the status line say the same: the draw's time left.
    const std::string time = SafeFormat::FormatArgs(Text(kDrawTimeText), {DurationFormatter::Format(left)});
    SetChildText(view, kViewTime, time);
    SetText(drawStatusLabel, time);
  }
  SetChildText(view, kViewName, Text(kDrawName));
  SetChildText(view, kViewCount, "");
  // Without the draw's own icon the plain icon is left as it is, hidden since the prefab was
  // built.
  if (const auto icon = DrawIcon()) {
    ShowChild<Element2D>(view, kViewPlainIcon, true);
    if (auto* plain = Child<Label2D>(view, kViewPlainIcon)) plain->SetTexture(icon);
  }
  for (std::string_view name : {kViewExtraMark, kViewSoldA, kViewSoldB}) ShowChild<Element2D>(view, name, false);
  const bool discounted = model.discountPercent != 0;
  for (std::string_view name : {kViewDiscount, kViewDiscountMark, kViewDiscountedPrice}) {
    ShowChild<Element2D>(view, name, discounted);
  }
  SetChildText(view, kViewPrice, std::to_string(model.drawPrice));
  if (discounted) {
    SetChildText(view, kViewDiscount, FormatDiscount(model.discountPercent, true));
    SetChildText(view, kViewDiscountedPrice, std::to_string(model.GetDrawPrice()));
  }
}

// The wheel opens a tenth of a second later; busy keeps the Buy buttons quiet until then.
void RotatingShopWindow::OnDrawPanel(const UiEvent&) {
  busy = true;
  StartCoroutine(OpenWheelAfter(engine::Ref<RotatingShopWindow>(this)));
}

// Makes the wheel ready for a new draw and undoes what the last one changed: the hidden close
// button, the disabled spin and its missing click.
void RotatingShopWindow::OpenWheel() {
  SetShown(wheelPanel, true);
  SetShown(wheelCloseButton, true);
  if (spinButton) {
    const UiEventHandler handler = UiEventHandler::Bind(this, &RotatingShopWindow::OnSpin);
    BindClick(spinButton, handler);
  }
  SetButtonEnabled(spinButton, true);
  const std::vector<std::string>& entries = ConfirmationRequestModel::Instance().recentResults;
  for (size_t i = 0; i < wheelSlotViews.size(); ++i) {
    // The place in the list is the place on the wheel. A missing or unreadable entry empties its
    // position, so no picture from an earlier wheel remains.
    const std::optional<WheelEntry> entry = i < entries.size() ? ParseWheelEntry(entries[i]) : std::nullopt;
    if (!wheelSlotViews[i]) continue;
    SetChildText(*wheelSlotViews[i], kSlotCountText, entry ? AmountText(entry->amount) : std::string());
    wheelSlotViews[i]->SetTexture(entry ? PrizeIcon(entry->kind, entry->itemId) : nullptr);
  }
  // The marker of the last prize has stayed lit since its spin and is put out here.
  for (const engine::Ref<Element2D>& marker : wheelMarkers) SetShown(marker, false);
}

// Only asks: the request goes out from OnDialogConfirm. With an amount of 0 the count stays blank,
// and without an offer the dialog uses the draw's icon.
void RotatingShopWindow::OnSpin(const UiEvent&) {
  const int32_t price = ConfirmationRequestModel::Instance().GetDrawPrice();
  if (!HasShopCurrency(price)) return;
  dialogMode = DialogMode::Draw;
  ShowConfirmDialog(price, Text(kDrawName), 0, false, std::string(), -1, std::nullopt);
}

void RotatingShopWindow::OnWheelClose(const UiEvent&) { SetShown(wheelPanel, false); }

// The server has already chosen the prize; the wheel only has to stop at it. This finds the
// position, books the price and sets spinState to 1, and Update does the rest.
void RotatingShopWindow::OnDrawResult(int32_t slotId, const ConfirmationRecord& record) {
  SetShown(dialogPanel, false);
  std::optional<int32_t> target;
  const std::vector<std::string>& entries = ConfirmationRequestModel::Instance().recentResults;
  for (size_t i = 0; i < entries.size(); ++i) {
    const std::optional<WheelEntry> entry = ParseWheelEntry(entries[i]);
    // Targets count from 1: the entry at index 4 gives target 5, which SpinRound compares with k +
    // 1. Entries beyond the markers are left out, and of several with the same slot the last one
    // counts.
    if (entry && entry->slot == slotId && i < wheelMarkers.size()) target = static_cast<int32_t>(i) + 1;
  }
  if (!target) {
    // No position to stop on: the wheel would spin out without a prize, so
    // nothing is charged and the player may spin again.
    SetShown(wheelCloseButton, true);
    if (spinButton) {
      const UiEventHandler handler = UiEventHandler::Bind(this, &RotatingShopWindow::OnSpin);
      BindClick(spinButton, handler);
    }
    SetButtonEnabled(spinButton, true);
    PopupManager::Instance().ShowMessageBox(MessageBoxStyle::Notice, std::string(), Text(kUnknownPrizeText));
    return;
  }
  if (SceneRefs::soundPlayer) SceneRefs::soundPlayer->PlayWithSharedLoader(kFirstResultSound);
  // Kept in a field because RevealPrize shows it only after all the rounds.
  prize = PrizeOf(record);
  spinTarget = *target;
  const int32_t charged = ConfirmationRequestModel::Instance().GetDrawPrice();
  PlayerData::SetKind22Amount(PlayerData::GetKind22Amount() - charged);
  AnalyticsBridge::TrackEvent(kAnalyticsCategory, "wheel_draw", kAnalyticsThird, charged, "draw");
  RefreshShopCurrency();
  // Differs from the 0 that lastSpinState holds between draws, which is how DriveSpin notices the
  // new draw.
  spinState = 1;
  if (prize.Kind == ShopOffer::kAttributeItem) {
    AnalyticsBridge::TrackCustomEvent(kItemEvent, {{std::string(kItemKey), std::to_string(prize.Id)}});
  }
  // An item with attributes or a building item under the first key, any
  // other keyed item under the second; the key that does not apply gets -1.
  bool firstKey = prize.Kind == ShopOffer::kAttributeItem;
  if (!firstKey) {
    const std::shared_ptr<const DataItemRow> row = GameDataRegistry::Instance().GetRowByKey(std::to_string(prize.Id));
    firstKey = row && row->itemType == ItemType::BuildingItem;
  }
  const std::string id = std::to_string(prize.Id);
  AnalyticsBridge::TrackCustomEvent(kDrawEvent, {{std::string(kDrawItemKey), firstKey ? id : "-1"},
                                                 {std::string(kDrawOtherKey), firstKey ? "-1" : id},
                                                 {std::string(kDrawCountKey), std::to_string(prize.Count)}});
}

// Compares spinState with the last one seen and starts one round per change. The seven full rounds
// use the delays in pairs: states 1 and 2 the first, 3 and 4 the second, 5 and 6 the third, and 7
// the fourth. State 8 is the round that stops at the target.
void RotatingShopWindow::DriveSpin() {
  if (spinState == lastSpinState) return;
  if (spinState >= 1 && spinState <= 7) {
    StartRevolution(false, spinDelays[static_cast<size_t>((spinState - 1) / 2)]);
  } else if (spinState == 8) {
    StartRevolution(true, spinDelays[3]);
  }
  // Noted for state 0 too, so that the 1 of the next draw is seen as a change.
  lastSpinState = spinState;
}

void RotatingShopWindow::StartRevolution(bool stop, float delay) {
  StartCoroutine(SpinRound(engine::Ref<RotatingShopWindow>(this), stop, delay));
}

// Called from inside SpinRound when the target is reached. StopAllCoroutines ends that routine as
// well, so RevealPrize must be started after it or it would be stopped with the rest.
void RotatingShopWindow::StopSpin() {
  spinState = 0;
  StopAllCoroutines();
  StartCoroutine(RevealPrize(engine::Ref<RotatingShopWindow>(this)));
}

// Swaps the wheel for the dialog and shows the prize. The attribute lines need no hiding for other
// kinds, as ShowConfirmDialog hid them when the draw was asked for.
void RotatingShopWindow::ShowDrawResult(int32_t amount) {
  SetShown(wheelPanel, false);
  SetShown(dialogPanel, true);
  SetShown(dialogConfirmButton, false);
  SetShown(dialogCancelButton, false);
  SetShown(dialogOkButton, true);
  SetText(dialogTextLabel, "");
  for (const auto* element : {&dialogIcon, &dialogCountLabel, &dialogItemIcon, &dialogItemCountLabel,
                              &dialogAvatarIcon}) {
    SetShown(*element, false);
  }
  // Anything but an attribute item is only an icon and a count; the player's data is then asked
  // for, as its amounts have changed.
  if (prize.Kind != ShopOffer::kAttributeItem) {
    SetShown(dialogIcon, true);
    if (dialogIcon) dialogIcon->SetTexture(PrizeIcon(prize.Kind, prize.Id));
    SetShown(dialogCountLabel, true);
    SetText(dialogCountLabel, AmountText(amount));
    KeyedListRegistry::Instance().SetHudMarker(true);
    PlayerData::RequestData();
    return;
  }
  SetShown(dialogItemIcon, true);
  if (dialogItemIcon) dialogItemIcon->SetTexture(PrizeIcon(prize.Kind, prize.Id));
  SetShown(dialogItemCountLabel, true);
  SetText(dialogItemCountLabel, std::to_string(amount));
  SetText(dialogItemValueLabel, ItemValueText(prize.Id));
  SetText(dialogTextLabel, OfferName(prize));
  std::array<Label2D*, 6> lines{};
  for (size_t j = 0; j < lines.size(); ++j) lines[j] = dialogAttributeLabels[j].Get();
  // The prize is won, so its values are shown and the hidden attributes are written out.
  FillAttributeLines(lines, prize, true, false);
  PlayerDataLoader::Instance().RequestItems();
}

// ---- the resource bar ----

void RotatingShopWindow::FillResourceLabels() {
  const ResourceBundle& wallet = MainSceneController::GetWallet();
  SetText(resource1Label, DeviceUtil::FormatCount(wallet.GetResource1()));
  SetText(resource2Label, DeviceUtil::FormatCount(wallet.GetResource2()));
  SetText(resource3Label, DeviceUtil::FormatCount(wallet.GetResource3()));
  SetText(cappedPointsLabel, DeviceUtil::FormatCount(PlayerData::GetCappedPoints()));
  // Comes before the label reads the points, so the text shows the number after the adjustment.
  MainSceneController::ClampCounterPoints();
  SetText(counterPointsLabel, DeviceUtil::FormatCount(PlayerData::GetCounterPoints()));
  SetText(premiumLabel, DeviceUtil::FormatCount(wallet.GetPremium()));
  SetShown(battleToggleMark, PlayerData::GetBattleToggle());
}

void RotatingShopWindow::OnInfoPanelAction(const UiEvent&) {
  const TutorialManager& tutorial = TutorialManager::Instance();
  // At this tutorial step the button does nothing and the panel stays open, so the player cannot
  // leave the shop that way.
  if (!tutorial.IsDone() && tutorial.GetStep() == kBlockedTutorialStep) return;
  infoPanel.OnResourceInfoTapped();
}

void RotatingShopWindow::OpenCounterFeature() {
  // Tested before closing: a player below the level gets the explanation and stays in the shop.
  if (!BattleState::IsLevelFeatureUnlocked()) {
    ResourceInfoPanel::ExplainLadderLock();
    return;
  }
  // returnOnClose is not set here, so Close brings up no launcher beside the ladder.
  Close(false);
  OpenByManager<LadderWindow>();
}

void RotatingShopWindow::OpenStoreFromInfo() {
  Close(false);
  if (HubScreen* hub = WindowManager::Instance().GetOrCreate<HubScreen>()) hub->Open(HubScreen::kStoreTab);
}

void RotatingShopWindow::OnBack(const UiEvent&) {
  // Has to come before Close, which reads it to decide on the window to return to.
  returnOnClose = true;
  Close(false);
}

void RotatingShopWindow::OnOfferListSelected(const UiEvent&) {
  if (offerList) static_cast<void>(offerList->GetSelectedIndex());
}

void RotatingShopWindow::OnPaidRefresh(const UiEvent&) {
  const int32_t price = ConfirmationRequestModel::Instance().resetPrice;
  MainSceneController* scene = SceneRefs::sceneController.Get();
  // The window passes itself to the check; with too little premium currency, or without a scene,
  // no question is put.
  if (scene == nullptr || !scene->CheckPremiumAmount(price, this)) return;
  // Nothing is paid yet. Only the first button's handler sends the request, and its reply step
  // redraws the offers.
  PopupManager::Instance().ShowMessageBox(MessageBoxStyle::TwoButtons, Text(kPaidRefreshTitle),
                                          SafeFormat::FormatArgs(Text(kPaidRefreshText), {price}),
                                          UiEventHandler::Bind(this, &RotatingShopWindow::OnPaidRefreshConfirmed),
                                          UiEventHandler::Bind(this, &RotatingShopWindow::OnPaidRefreshCancelled));
}

void RotatingShopWindow::OnPaidRefreshConfirmed(const UiEvent&) { ServerApi::PayConfirmationPrice(); }

template <class W>
void RotatingShopWindow::CloseAndOpen() {
  // Closed before the other opens: Close switches the main camera back on, which would undo the
  // work of a window that had just switched it off.
  Close();
  OpenByManager<W>();
}

void RotatingShopWindow::OnCatalogueTab6(const UiEvent&) {
  Close();
  if (HubScreen* hub = WindowManager::Instance().GetOrCreate<HubScreen>()) hub->Open(HubScreen::kStoreTab);
}

// Names no tab, so the window chooses one itself, while OnCatalogueTab6 goes straight to the store
// tab.
void RotatingShopWindow::OnOpenCatalogue(const UiEvent&) { CloseAndOpen<HubScreen>(); }

void RotatingShopWindow::OnOpenTimedStore(const UiEvent&) { CloseAndOpen<TimedListWindow>(); }

}  // namespace game
