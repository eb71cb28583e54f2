// Staged sub-steps of the store's timed purchases, met as a player meets
// them: the timed pass bought from the catalogue's special purchase panel
// (opened by the HUD's countdown), with the pass ended on the server and the
// player's data read again, its terms read as the player data gives them,
// the price confirmed by touch and the purchase (360011) checked; the
// catalogue's video panel pressed and its timed offer bought from its row;
// the timed list's own pass, which it shows once the offer has ended, with
// its information buttons and its ways to the catalogue's tabs and the
// rotating shop. Each puts the server's pass and offer back as they stood.
#include <string>
#include <tuple>
#include <vector>

#include "app/ElementShown.h"
#include "app/JobSummary.h"
#include "app/JobWindows.h"
#include "app/MainJob.h"
#include "app/LocalServerSetupKeys.h"
#include "app/ServerSetup.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/runtime/Time.h"
#include "game/api/ServerApiCalls.h"
#include "game/core/DurationFormatter.h"
#include "game/core/LocalizedStringTable.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/rows/PackageRow.h"
#include "game/models/PlayerData.h"
#include "game/models/TimedList.h"
#include "game/platform/AnalyticsListener.h"
#include "game/platform/ClientSettings.h"
#include "game/scene/MainSceneController.h"
#include "game/screens/hud/MainHudWindow.h"
#include "game/screens/store/HubScreen.h"
#include "game/screens/store/RotatingShopWindow.h"
#include "game/screens/store/TimedListWindow.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/ItemCell2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/ListView2D.h"
#include "game/ui/windows/ChoiceDialogPopup.h"
#include "game/ui/windows/MessageBoxPopup.h"
#include "game/ui/windows/NoticePopup.h"
#include "game/ui/windows/PopupManager.h"
#include "game/ui/windows/Screen2DHandler.h"
#include "game/ui/windows/WindowManager.h"

namespace app {
namespace {

constexpr double kReplySeconds = 30.0;
constexpr double kSettleSeconds = 1.0;

// Whether a label shows the number among its text.
bool Reads(const engine::Ref<game::Label2D>& label, int32_t number) {
  return TextOf(label).find(std::to_string(number)) != std::string::npos;
}

int32_t Premium() { return game::MainSceneController::GetWallet().GetPremium(); }

// The store list's row of the entry kind; -1 for none.
int32_t StoreRow(const game::HubScreen& hub, game::HubScreen::StoreKind kind) {
  for (size_t i = 0; i < hub.storeEntries.size(); ++i) {
    if (hub.storeEntries[i].kind == static_cast<int32_t>(kind)) return static_cast<int32_t>(i);
  }
  return -1;
}

// The notice standing with its text, or null.
const game::NoticePopup* ShownNotice() {
  const auto* notice = engine::GameObject::FindObjectOfType<game::NoticePopup>();
  return notice != nullptr && notice->IsOpen() ? notice : nullptr;
}

// The box opened last, standing in front; null for none. (A box with an
// option button is not the popup manager's message box.)
game::MessageBoxPopup* OpenMessageBox() {
  game::MessageBoxPopup* box = nullptr;
  for (game::Screen2DHandler* open : game::Screen2DHandler::GetOpenList()) {
    if (auto* standing = dynamic_cast<game::MessageBoxPopup*>(open); standing != nullptr && standing->IsOpen()) {
      box = standing;
    }
  }
  return box;
}

// How the client's timed offer stands, for a failure line.
std::string OfferState() {
  const game::TimedList& timed = game::TimedList::Instance();
  return timed.offerPairs.empty() ? "ended" : timed.offerClaimed ? "sold" : "on sale";
}

}  // namespace

bool MainJob::EndPassForPurchase(const char* step, int64_t& passBefore) {
  DismissStandingBox();
  passBefore = serverSetup()->SetPassSecondsLeft(0);
  game::PlayerData::RequestData();
  AwaitReplies();
  if (game::PlayerData::boostValue > 0) return summary_.Fail(step, "the player's data kept the pass running after it ended");
  if (game::PlayerData::specialPurchasePrice < 1) return summary_.Fail(step, "the player's data gave the pass no price");
  // What the steps before spent varies (a wave stage bought back, units
  // finished for premium): a player short of the price buys premium first.
  const int32_t held = game::MainSceneController::GetWallet().GetPremium();
  if (held < game::PlayerData::specialPurchasePrice) {
    const int64_t after = serverSetup()->GivePremium(game::PlayerData::specialPurchasePrice - held);
    game::PlayerData::RequestData();
    AwaitReplies();
    summary_.Progress("the player held " + std::to_string(held) + " premium, less than the pass's " +
                      std::to_string(game::PlayerData::specialPurchasePrice) + ": the server added " +
                      std::to_string(game::PlayerData::specialPurchasePrice - held) + " (" + std::to_string(after) +
                      " held)");
  }
  if (game::MainSceneController::GetWallet().GetPremium() < game::PlayerData::specialPurchasePrice) {
    return summary_.Fail(step, "the player holds " + std::to_string(game::MainSceneController::GetWallet().GetPremium()) +
                                   " premium, less than the pass's " +
                                   std::to_string(game::PlayerData::specialPurchasePrice));
  }
  return true;
}

bool MainJob::ConfirmPassPrice(const char* step, std::string& asked) {
  game::ChoiceDialogPopup* choice = nullptr;
  WaitFor([&choice] { return (choice = OpenChoiceDialog()) != nullptr; }, kSettleSeconds);
  if (choice == nullptr || !choice->costButton) return summary_.Fail(step, "the buy button asked for no confirmation");
  // The dialog comes up in front of the window over a moment.
  WaitFor([] { return false; }, kSettleSeconds);
  asked = choice->costButton->GetText();
  const size_t sent = ServerCount(360011);
  if (!TouchElement(choice->costButton->gameObject())) return summary_.Fail(step, "the confirmation's price took no touch");
  if (!WaitFor([sent, this] { return ServerCount(360011) > sent; }, kReplySeconds)) {
    return summary_.Fail(step, "the confirmation sent no pass purchase (360011)");
  }
  AwaitReplies();
  if (game::PlayerData::boostValue < 1) return summary_.Fail(step, "the purchase's reply left the pass not running");
  return true;
}

// The catalogue's special purchase: the HUD's player countdown opens it on
// the store tab; its panel shows the pass's terms, its Buy asks for the
// price, and the panel counts the pass's time down once bought.
bool MainJob::BuyPassFromCatalogue() {
  constexpr const char* kStep = "catalogue pass";
  int64_t passBefore = 0;
  const auto putBack = [&] {
    serverSetup()->SetPassSecondsLeft(passBefore);
    game::PlayerData::RequestData();
    AwaitReplies();
  };
  if (!EndPassForPurchase(kStep, passBefore)) return putBack(), false;
  game::MainHudWindow* hud = game::MainHudWindow::GetOpen();
  game::Element2D* countdown = hud != nullptr ? hud->playerTimerPanel.Get() : nullptr;
  if (!ElementShown(countdown)) return putBack(), summary_.Fail(kStep, "the HUD shows no player countdown");
  WaitFor([] { return false; }, kSettleSeconds);
  TouchElement(countdown->gameObject());
  game::HubScreen* hub = nullptr;
  WaitFor([&hub] { return (hub = OpenWindow<game::HubScreen>()) != nullptr && ElementShown(hub->specialPurchasePanel); },
          kReplySeconds);
  if (hub == nullptr || !ElementShown(hub->specialPurchasePanel)) {
    return putBack(), summary_.Fail(kStep, "the HUD's countdown opened no special purchase panel");
  }
  WaitFor([] { return false; }, kSettleSeconds);
  const std::string valueA = TextOf(hub->specialValueLabelA), hoursA = TextOf(hub->specialHoursLabelA);
  const std::string price = TextOf(hub->specialPriceLabel);
  const bool terms = Reads(hub->specialValueLabelA, game::PlayerData::specialPurchaseValueA) &&
                     Reads(hub->specialValueLabelB, game::PlayerData::specialPurchaseValueB) &&
                     price == std::to_string(game::PlayerData::specialPurchasePrice);
  // The Buy takes a press from one full second after the pass's end.
  WaitFor([hub] { return hub->specialBuyButton && hub->specialBuyButton->IsEnabled(); }, 5.0);
  const int32_t premiumBefore = game::MainSceneController::GetWallet().GetPremium();
  std::string asked;
  const bool touched = hub->specialBuyButton && ElementShown(hub->specialBuyButton) &&
                       TouchElement(hub->specialBuyButton->gameObject());
  const bool bought = touched && ConfirmPassPrice(kStep, asked);
  const int32_t paid = premiumBefore - game::MainSceneController::GetWallet().GetPremium();
  const int32_t left = game::PlayerData::BoostSecondsLeft(engine::Time::realtimeSinceStartup());
  if (hub->IsOpen()) hub->Close();
  WaitFor([] { return false; }, kSettleSeconds);
  putBack();
  if (!terms) {
    return summary_.Fail(kStep, "the special purchase panel read \"" + valueA + "\", \"" + price +
                                    "\", not the player data's terms of the pass");
  }
  if (!touched) return summary_.Fail(kStep, "the special purchase panel's Buy took no touch");
  if (!bought) return false;
  if (asked != price) return summary_.Fail(kStep, "its Buy asked for " + asked + " premium, the panel's price is " + price);
  summary_.Ok(kStep, "the HUD's countdown opened the special purchase panel reading \"" + valueA + "\", \"" + hoursA +
                         "\" and the price " + price + "; its Buy asked for " + asked + " premium, the confirmation paid " +
                         std::to_string(paid) + " premium and bought the pass (360011), " +
                         game::DurationFormatter::Format(left) + " left");
  return true;
}

game::HubScreen* MainJob::OpenStoreFromHud(const char* step) {
  DismissStandingBox();
  game::MainHudWindow* hud = game::MainHudWindow::GetOpen();
  if (hud == nullptr || !hud->catalogueButton) {
    summary_.Fail(step, "the HUD shows no catalogue button");
    return nullptr;
  }
  // The HUD's buttons take a touch once its last press let them.
  WaitFor([] { return false; }, kSettleSeconds);
  TouchElement(hud->catalogueButton->gameObject());
  game::HubScreen* hub = nullptr;
  if (!WaitFor([&hub] { return (hub = OpenWindow<game::HubScreen>()) != nullptr; }, kReplySeconds)) {
    summary_.Fail(step, "the HUD's catalogue button opened no catalogue");
    return nullptr;
  }
  WaitFor([] { return false; }, kSettleSeconds);
  // The catalogue may come back on the tab it showed last.
  if (hub->GetCurrentTab() != game::HubScreen::kStoreTab) {
    game::Button2D* tab = hub->TabButton(game::HubScreen::kStoreTab);
    if (tab == nullptr || !TouchElement(tab->gameObject())) {
      hub->Close();
      summary_.Fail(step, "the catalogue's store tab took no touch (it shows tab " + std::to_string(hub->GetCurrentTab()) + ")");
      return nullptr;
    }
  }
  const bool listed = WaitFor([hub] {
    return hub->IsOpen() && hub->GetCurrentTab() == game::HubScreen::kStoreTab && hub->CellAt(0) != nullptr;
  }, kReplySeconds);
  if (!listed) {
    if (hub->IsOpen()) hub->Close();
    summary_.Fail(step, "the catalogue's store tab listed nothing");
    return nullptr;
  }
  AwaitReplies();
  return hub;
}

bool MainJob::CloseStoreAndFail(game::HubScreen& hub, const char* step, const std::string& why) {
  if (hub.IsOpen()) hub.Close();
  WaitFor([] { return false; }, kSettleSeconds);
  return summary_.Fail(step, why);
}

int32_t MainJob::TouchStoreRow(game::HubScreen& hub, int32_t kind) {
  int32_t row = kNoRow;
  WaitFor([&hub, &row, kind] {
    row = StoreRow(hub, static_cast<game::HubScreen::StoreKind>(kind));
    return row >= 0 && hub.CellAt(row) != nullptr;
  }, kReplySeconds);
  if (row < 0 || hub.CellAt(row) == nullptr) return kNoRow;
  // Scrolled into the view as a player's finger would.
  if (hub.itemList) hub.itemList->ScrollToItem(row, false);
  WaitFor([] { return false; }, kSettleSeconds);
  game::ItemCell2D* cell = hub.CellAt(row);
  return cell != nullptr && TouchElement(cell->gameObject()) ? row : kRowUntouched;
}

// The store's video reward: its row and the buy button open its panel,
// whose Watch asks the marketing service for a video. The demo client runs
// no such service (it has no app key), so the answer is the no-content
// notice at once, the muted sound given back; the panel's close takes it
// down. The reward part needs a watched video, which no service here gives.
bool MainJob::PressVideoPanel() {
  constexpr const char* kStep = "video panel";
  game::HubScreen* hub = OpenStoreFromHud(kStep);
  if (hub == nullptr) return false;
  const auto fail = [this, hub](const std::string& why) { return CloseStoreAndFail(*hub, kStep, why); };
  const int32_t row = TouchStoreRow(*hub, static_cast<int32_t>(game::HubScreen::StoreKind::VideoReward));
  if (row == kNoRow) return fail("the store lists no video reward");
  if (row == kRowUntouched) return fail("the video reward's row took no touch");
  if (!hub->buyButton || !TouchElement(hub->buyButton->gameObject())) {
    return fail("the buy button took no touch with the video reward's row chosen");
  }
  if (!WaitFor([hub] { return ElementShown(hub->videoPanel) && ElementShown(hub->videoOfferPart); }, kSettleSeconds)) {
    return fail("the video reward's row and the buy button showed no video panel");
  }
  WaitFor([] { return false; }, kSettleSeconds);
  const std::string title = TextOf(hub->videoTitle), uses = TextOf(hub->videoUsesLabel);
  game::Button2D* watch = hub->videoWatchButton.Get();
  if (watch == nullptr || !watch->IsEnabled()) return fail("the video panel's Watch takes no press (\"" + uses + "\")");
  const game::ClientSettings& settings = game::ClientSettings::Instance();
  const bool musicBefore = settings.IsMusicOn(), soundBefore = settings.IsSoundOn();
  if (!TouchElement(watch->gameObject())) return fail("the finger on the video panel's Watch pressed something else");
  const std::string& none = game::LocalizedStringTable::Instance().GetText(game::AnalyticsListener::kNoContentText);
  const bool told = WaitFor([&none] {
    const game::NoticePopup* notice = ShownNotice();
    return notice != nullptr && notice->text() == none;
  }, kSettleSeconds);
  const bool waiting = game::PopupManager::Instance().IsWaitIndicatorShown();
  if (!told || waiting) {
    return fail(std::string("the video panel's Watch ") + (told ? "told \"" + none + "\"" : "told nothing") +
                (waiting ? " and left a wait indicator standing" : ""));
  }
  const bool soundBack = settings.IsMusicOn() == musicBefore && settings.IsSoundOn() == soundBefore;
  // The notice goes by itself after its moment, as a player sees it go.
  WaitFor([] { return ShownNotice() == nullptr; }, 2.0 * game::NoticePopup::kLifeSeconds);
  if (!hub->videoCloseButton || !TouchElement(hub->videoCloseButton->gameObject())) {
    return fail("the video panel's close took no touch");
  }
  if (!WaitFor([hub] { return !ElementShown(hub->videoPanel); }, kSettleSeconds)) {
    return fail("the video panel's close left the panel up");
  }
  if (!soundBack) return fail("the music and sound muted for the video stayed off after the notice");
  hub->Close();
  WaitFor([] { return false; }, kSettleSeconds);
  summary_.Ok(kStep, "the store's row " + std::to_string(row + 1) + " and the buy button opened the video panel (\"" +
                         title + "\", \"" + uses + "\"); its Watch told \"" + none +
                         "\" (no marketing service runs here) with no wait indicator left and the music and sound as"
                         " they were; its close took the panel down");
  return true;
}

bool MainJob::BuyTimedOfferThrough(game::Button2D* buy, const std::string& what, std::string& asked,
                                   std::string& priceButton, std::string& why) {
  const size_t sent = ServerCount(250011);
  if (buy == nullptr || !TouchElement(buy->gameObject())) {
    why = what + " took no touch";
    return false;
  }
  game::MessageBoxPopup* box = nullptr;
  WaitFor([&box] { return (box = OpenMessageBox()) != nullptr; }, kSettleSeconds);
  if (box == nullptr || !box->optionButton) {
    why = what + " asked for no confirmation";
    return false;
  }
  WaitFor([] { return false; }, kSettleSeconds);
  asked = box->messageLabel ? box->messageLabel->GetText() : std::string();
  priceButton = box->optionButton->GetText();
  if (!TouchElement(box->optionButton->gameObject())) {
    why = "the confirmation's price button took no touch";
    return false;
  }
  if (!WaitFor([sent, this] { return ServerCount(250011) > sent && game::TimedList::Instance().offerClaimed; },
               kReplySeconds)) {
    why = "the confirmation bought no timed offer (250011 sent " + std::to_string(ServerCount(250011) - sent) +
          " times, the offer " + OfferState() + ")";
    return false;
  }
  AwaitReplies();
  return true;
}

// The timed offer as the catalogue's store tab lists it, in its first row:
// the row and the buy button ask for the offer's price, the confirmation
// buys it (250011), and the store list is built again without it. The
// server's offer is then put back on sale, and the client's asked again.
// (The offer's own panel opens from the HUD's timed-list countdown, which
// shows only with a timed store entry, 250009, and the demo's server lists
// none.)
bool MainJob::BuyTimedOfferFromStore() {
  constexpr const char* kStep = "timed offer";
  const game::TimedList& timed = game::TimedList::Instance();
  const auto putBack = [this, &timed] {
    serverSetup()->SetTimedOfferState(game::LocalServerSetupKeys::kOfferOnSale);
    game::ServerApi::RequestTimedList();
    AwaitReplies();
    return !timed.offerClaimed && !timed.offerPairs.empty();
  };
  const int32_t price = timed.offerValue2;
  if (Premium() < price) {
    return summary_.Fail(kStep, "the player holds " + std::to_string(Premium()) + " premium, less than the offer's " +
                                    std::to_string(price));
  }
  std::string inList;
  if (!PressTimedListOffer(kStep, inList)) return false;
  game::HubScreen* hub = OpenStoreFromHud(kStep);
  if (hub == nullptr) return false;
  const auto fail = [this, hub](const std::string& why) { return CloseStoreAndFail(*hub, kStep, why); };
  const int32_t row = TouchStoreRow(*hub, static_cast<int32_t>(game::HubScreen::StoreKind::TimedOffer));
  if (row == kNoRow) return fail("the store lists no timed offer (the offer " + OfferState() + ")");
  if (row == kRowUntouched) return fail("the timed offer's row took no touch");
  const int32_t premiumBefore = Premium();
  std::string asked, priceButton, why;
  if (!BuyTimedOfferThrough(hub->buyButton.Get(), "the buy button with the timed offer's row chosen", asked,
                            priceButton, why)) {
    putBack();
    return fail(why);
  }
  const int32_t paid = premiumBefore - Premium();
  const bool rowGone = WaitFor([hub] { return StoreRow(*hub, game::HubScreen::StoreKind::TimedOffer) < 0; }, kSettleSeconds);
  hub->Close();
  WaitFor([] { return false; }, kSettleSeconds);
  const bool backOnSale = putBack();
  if (paid != price) {
    return summary_.Fail(kStep, "the purchase paid " + std::to_string(paid) + " premium, not the offer's " + std::to_string(price));
  }
  if (!rowGone) return summary_.Fail(kStep, "the store still listed the timed offer after its purchase");
  if (!backOnSale) return summary_.Fail(kStep, "the offer put back on sale on the server reads " + OfferState());
  summary_.Ok(kStep, inList + "; the store's row " + std::to_string(row + 1) + " and the buy button asked \"" + asked + "\" (" +
                         priceButton + "); the confirmation paid " + std::to_string(paid) +
                         " premium for the timed offer (250011) and the store was built again without its row; the"
                         " server's offer back on sale");
  return true;
}

// The timed list while the offer is on sale, from the catalogue's
// timed-list button: its detail opens the offer panel, whose close takes it
// down; opened again, its Buy asks for the offer's price, a question the
// box's close declines (the offer is bought from the store's row after).
bool MainJob::PressTimedListOffer(const char* step, std::string& said) {
  game::HubScreen* hub = OpenStoreFromHud(step);
  if (hub == nullptr) return false;
  if (!hub->topButtonB || !TouchElement(hub->topButtonB->gameObject())) {
    return CloseStoreAndFail(*hub, step, "the catalogue's timed-list button took no touch");
  }
  game::TimedListWindow* list = nullptr;
  WaitFor([&list] { return (list = OpenWindow<game::TimedListWindow>()) != nullptr; }, kReplySeconds);
  if (list == nullptr) return summary_.Fail(step, "the catalogue's timed-list button opened no timed list");
  WaitFor([] { return false; }, kSettleSeconds);
  const engine::Ref<game::TimedListWindow> held(list);
  const auto fail = [this, &held, step](const std::string& why) {
    if (held && held->IsOpen()) held->Close();
    WaitFor([] { return false; }, kSettleSeconds);
    return summary_.Fail(step, why);
  };
  const auto detail = [this, &held] {
    return held && held->detailButton && TouchElement(held->detailButton->gameObject()) &&
           WaitFor([&held] { return held && ElementShown(held->offerPanel); }, kSettleSeconds);
  };
  if (!detail()) return fail("the timed list's detail showed no offer panel (the offer " + OfferState() + ")");
  WaitFor([] { return false; }, kSettleSeconds);
  const std::string title = TextOf(held->offerTitleLabel), countdown = TextOf(held->offerCountdownLabel);
  if (!held->offerPanelCloseButton || !TouchElement(held->offerPanelCloseButton->gameObject()) ||
      !WaitFor([&held] { return held && !ElementShown(held->offerPanel); }, kSettleSeconds)) {
    return fail("the offer panel's close did not take it down");
  }
  if (!detail()) return fail("the timed list's detail showed no offer panel the second time");
  WaitFor([] { return false; }, kSettleSeconds);
  const size_t sent = ServerCount(250011);
  if (!held->offerBuyButton || !TouchElement(held->offerBuyButton->gameObject())) {
    return fail("the offer panel's Buy took no touch");
  }
  game::MessageBoxPopup* box = nullptr;
  WaitFor([&box] { return (box = OpenMessageBox()) != nullptr; }, kSettleSeconds);
  if (box == nullptr || !box->closeButton) return fail("the offer panel's Buy asked for no confirmation");
  WaitFor([] { return false; }, kSettleSeconds);
  const std::string asked = box->messageLabel ? box->messageLabel->GetText() : std::string();
  const engine::Ref<game::MessageBoxPopup> question(box);
  if (!TouchElement(box->closeButton->gameObject()) ||
      !WaitFor([&question] { return !question || !question->IsOpen(); }, kSettleSeconds)) {
    return fail("the offer's confirmation took no touch on its close");
  }
  AwaitReplies();
  if (ServerCount(250011) != sent || game::TimedList::Instance().offerClaimed) {
    return fail("the declined confirmation bought the offer all the same");
  }
  if (held && held->IsOpen()) held->Close();
  WaitFor([] { return false; }, kSettleSeconds);
  said = "the timed list's detail opened the offer panel (\"" + title + "\", \"" + countdown +
         "\"), closed by its X; opened again, its Buy asked \"" + asked + "\", declined by the box's close";
  return true;
}

// The timed list's information buttons: each shows the bar's panel for its
// value, which a touch on it takes down again.
bool MainJob::PressTimedListInfo(const char* step, std::string& said) {
  game::TimedListWindow* list = OpenWindow<game::TimedListWindow>();
  if (list == nullptr) return summary_.Fail(step, "the timed list closed under its information buttons");
  const engine::Ref<game::TimedListWindow> held(list);
  std::string why;
  if (!PressInfoButtons(
          [&held](size_t i) { return held && i < held->infoButtons.size() ? held->infoButtons[i].Get() : nullptr; },
          [&held]() -> game::ResourceInfoPanel* { return held ? &held->infoPanel : nullptr; },
          held->infoButtons.size(), said, why)) {
    return summary_.Fail(step, "the timed list's " + why);
  }
  // The first value's panel leads to where it is got: the catalogue's store
  // tab, whose timed-list button comes back.
  game::Button2D* first = held ? held->infoButtons[0].Get() : nullptr;
  game::Element2D* action = held ? held->infoPanel.panelButton.Get() : nullptr;
  if (first == nullptr || action == nullptr || !TouchElement(first->gameObject()) ||
      !WaitFor([&held] { return held && ElementShown(held->infoPanel.panel); }, kSettleSeconds) ||
      !TouchElement(action->gameObject())) {
    return summary_.Fail(step, "the first value's panel took no touch on its action");
  }
  game::HubScreen* hub = nullptr;
  if (!WaitFor([&hub] {
        return (hub = OpenWindow<game::HubScreen>()) != nullptr && hub->GetCurrentTab() == game::HubScreen::kStoreTab;
      }, kReplySeconds)) {
    return summary_.Fail(step, "the first value's panel action opened no catalogue on its store tab");
  }
  WaitFor([] { return false; }, kSettleSeconds);
  if (!hub->topButtonB || !TouchElement(hub->topButtonB->gameObject()) ||
      !WaitFor([] { return OpenWindow<game::TimedListWindow>() != nullptr; }, kReplySeconds)) {
    return summary_.Fail(step, "the catalogue's timed-list button opened no timed list after the panel's action");
  }
  WaitFor([] { return false; }, kSettleSeconds);
  return true;
}

// The timed list's ways out: each catalogue button opens the catalogue on
// its tab (the catalogue's timed-list button comes back), then its shop
// button opens the rotating shop.
bool MainJob::PressTimedListWays(const char* step, std::string& said) {
  constexpr int32_t kTabs = static_cast<int32_t>(std::tuple_size_v<decltype(game::TimedListWindow::catalogueButtons)>);
  for (int32_t tab = 1; tab <= kTabs; ++tab) {
    game::TimedListWindow* list = OpenWindow<game::TimedListWindow>();
    game::Button2D* button = list != nullptr ? list->catalogueButtons[static_cast<size_t>(tab - 1)].Get() : nullptr;
    if (button == nullptr || !TouchElement(button->gameObject())) {
      return summary_.Fail(step, "the timed list's catalogue button " + std::to_string(tab) + " took no touch");
    }
    game::HubScreen* hub = nullptr;
    if (!WaitFor([&hub, tab] { return (hub = OpenWindow<game::HubScreen>()) != nullptr && hub->GetCurrentTab() == tab; },
                 kReplySeconds)) {
      return summary_.Fail(step, "the timed list's catalogue button " + std::to_string(tab) + " opened no catalogue on tab " +
                                     std::to_string(tab));
    }
    WaitFor([] { return false; }, kSettleSeconds);
    if (!hub->topButtonB || !TouchElement(hub->topButtonB->gameObject()) ||
        !WaitFor([] { return OpenWindow<game::TimedListWindow>() != nullptr; }, kReplySeconds)) {
      return summary_.Fail(step, "the catalogue's timed-list button on tab " + std::to_string(tab) + " opened no timed list");
    }
    WaitFor([] { return false; }, kSettleSeconds);
  }
  game::TimedListWindow* list = OpenWindow<game::TimedListWindow>();
  if (list == nullptr || !list->rotatingShopButton || !TouchElement(list->rotatingShopButton->gameObject()) ||
      !WaitFor([] { return OpenWindow<game::RotatingShopWindow>() != nullptr; }, kReplySeconds)) {
    return summary_.Fail(step, "the timed list's shop button opened no rotating shop");
  }
  AwaitReplies();
  CloseIfOpen<game::RotatingShopWindow>();
  said = "its catalogue buttons opened the catalogue on tabs 1 to 6 (its timed-list button back each time) and its shop"
         " button the rotating shop";
  return true;
}

// The timed list shows its own pass once the timed offer has ended (staged
// on the server): the catalogue's timed-list button opens it on the pass,
// its information buttons show their panels, its detail the pass panel,
// whose close takes it down and whose Buy, opened again, buys the pass
// (360011) at its price; then its ways out. The server's offer and pass are
// put back.
bool MainJob::BuyPassFromTimedList() {
  constexpr const char* kStep = "timed list pass";
  int64_t passBefore = 0;
  std::string offerBefore;
  const auto putBack = [&] {
    CloseIfOpen<game::RotatingShopWindow>();
    CloseIfOpen<game::TimedListWindow>();
    CloseIfOpen<game::HubScreen>();
    WaitFor([] { return false; }, kSettleSeconds);
    serverSetup()->SetPassSecondsLeft(passBefore);
    if (!offerBefore.empty()) serverSetup()->SetTimedOfferState(offerBefore);
    game::ServerApi::RequestTimedList();
    game::PlayerData::RequestData();
    AwaitReplies();
  };
  if (!EndPassForPurchase(kStep, passBefore)) return putBack(), false;
  offerBefore = serverSetup()->SetTimedOfferState(game::LocalServerSetupKeys::kOfferEnded);
  game::ServerApi::RequestTimedList();
  AwaitReplies();
  if (offerBefore.empty() || !game::TimedList::Instance().offerPairs.empty()) {
    return putBack(), summary_.Fail(kStep, "the staged end of the timed offer left it " + OfferState());
  }
  game::HubScreen* hub = OpenStoreFromHud(kStep);
  if (hub == nullptr) return putBack(), false;
  WaitFor([] { return false; }, kSettleSeconds);
  if (!hub->topButtonB || !TouchElement(hub->topButtonB->gameObject())) {
    return putBack(), summary_.Fail(kStep, "the catalogue's timed-list button took no touch");
  }
  game::TimedListWindow* list = nullptr;
  WaitFor([&list] { return (list = OpenWindow<game::TimedListWindow>()) != nullptr && ElementShown(list->passBuyGroup); },
          kReplySeconds);
  if (list == nullptr || !ElementShown(list->passBuyGroup)) {
    return putBack(), summary_.Fail(kStep, std::string("the catalogue's timed-list button ") +
                                               (list == nullptr ? "opened no timed list" : "opened a timed list with no pass to buy"));
  }
  WaitFor([] { return false; }, kSettleSeconds);
  engine::Ref<game::TimedListWindow> held(list);
  const std::string title = TextOf(list->titleLabel), price = TextOf(list->passPriceLabel);
  const std::string wanted = std::to_string(game::PlayerData::specialPurchasePrice);
  if (price != wanted) return putBack(), summary_.Fail(kStep, "the timed list's pass reads " + price + " premium, not " + wanted);
  std::string infos;
  if (!PressTimedListInfo(kStep, infos)) return putBack(), false;
  // The panel's action went through the catalogue: a timed list of its own.
  held = engine::Ref<game::TimedListWindow>(OpenWindow<game::TimedListWindow>());
  if (!held || !ElementShown(held->passBuyGroup)) return putBack(), summary_.Fail(kStep, "the timed list came back with no pass to buy");
  const auto detail = [this, &held] {
    return held && held->detailButton && TouchElement(held->detailButton->gameObject()) &&
           WaitFor([&held] { return held && ElementShown(held->passPanel); }, kSettleSeconds);
  };
  if (!detail()) return putBack(), summary_.Fail(kStep, "the timed list's detail button showed no pass panel");
  WaitFor([] { return false; }, kSettleSeconds);
  const std::string valueA = TextOf(held->passValueALabel), panelPrice = TextOf(held->passPanelPriceLabel);
  if (!held->passPanelCloseButton || !TouchElement(held->passPanelCloseButton->gameObject()) ||
      !WaitFor([&held] { return held && !ElementShown(held->passPanel); }, kSettleSeconds)) {
    return putBack(), summary_.Fail(kStep, "the pass panel's close did not take it down");
  }
  if (!detail()) return putBack(), summary_.Fail(kStep, "the timed list's detail button showed no pass panel the second time");
  // The Buy takes a press from one full second after the pass's end.
  WaitFor([&held] { return held && held->passBuyButton && held->passBuyButton->IsEnabled(); }, 5.0);
  const int32_t premiumBefore = Premium();
  std::string asked;
  if (!held || !held->passBuyButton || !TouchElement(held->passBuyButton->gameObject())) {
    return putBack(), summary_.Fail(kStep, "the pass panel's Buy took no touch");
  }
  if (!ConfirmPassPrice(kStep, asked)) return putBack(), false;
  const int32_t paid = premiumBefore - Premium();
  const int32_t left = game::PlayerData::BoostSecondsLeft(engine::Time::realtimeSinceStartup());
  const bool buyGone = WaitFor([&held] { return held && !ElementShown(held->passBuyGroup); }, kSettleSeconds);
  // The purchase's reply tells of the pass in a box over the list.
  DismissStandingBox("the timed list");
  std::string ways;
  const bool out = buyGone && held && PressTimedListWays(kStep, ways);
  putBack();
  if (!buyGone) return summary_.Fail(kStep, "the timed list still offered the pass after its purchase");
  if (!out) return false;
  if (asked != price) return summary_.Fail(kStep, "its Buy asked for " + asked + " premium, the timed list's price is " + price);
  summary_.Ok(kStep, "with the timed offer ended on the server the catalogue's timed-list button opened the timed list on its"
                     " pass (\"" + title + "\", " + price + " premium); its information buttons showed " + infos +
                     ", each taken down by a touch, and the first one's action opened the catalogue's store tab, whose"
                     " timed-list button came back; its detail opened the pass panel reading \"" + valueA + "\" for " +
                     panelPrice + ", closed by its X and opened again; its Buy asked for " + asked +
                     " premium, the confirmation paid " + std::to_string(paid) + " and bought the pass (360011), " +
                     game::DurationFormatter::Format(left) + " left, the page's buy button gone; " + ways +
                     "; the offer and the pass put back");
  return true;
}

namespace {

// The package the staged timed store entry lists: the first the catalogue's
// store lists of the table (its listing mark set), so the store's rows stand
// as they were; 0 for none.
int32_t ListedPackage() {
  const auto table = game::GameDataRegistry::Instance().GetPackageTable();
  if (table == nullptr) return 0;
  for (const auto& [id, row] : table->rows()) {
    if (row->flag13) return row->id;
  }
  return 0;
}

}  // namespace

// With a timed store entry listed (staged, then asked for as a starting
// client asks: a sign-in keeps the list it has) and the offer on sale, the
// HUD shows the timed list's countdown in the player countdown's place. Its
// touch opens the catalogue on the offer's panel, whose X takes it down;
// opened again, its Buy asks for the offer's price in a box whose price
// button buys it (250011), and the countdown gives way to the player's. The
// server's entries and offer are put back and the list asked for again.
bool MainJob::MeetTimedStoreEntry() {
  constexpr const char* kStep = "timed store entry";
  ServerSetup& server = *serverSetup();
  const int32_t package = ListedPackage();
  if (package == 0) return summary_.Fail(kStep, "the catalogue lists no package to stage an entry of");
  DismissStandingBox();
  // The entries asked for again; they answer once, per process.
  const auto askEntries = [this] {
    game::TimedList& list = game::TimedList::Instance();
    list.loaded = false;
    list.Refresh();
    AwaitReplies();
  };
  const size_t entriesAsked = ServerCount(250009);
  const std::vector<int32_t> entriesBefore = server.StageTimedEntries({package});
  // The offer's price given to the wallet, which the purchase spends: the
  // store's other purchases have spent the demo's premium.
  const int32_t price = game::TimedList::Instance().offerValue2;
  server.GivePremium(price);
  game::PlayerData::RequestData();
  bool bought = false;
  const auto putBack = [&] {
    CloseIfOpen<game::HubScreen>();
    WaitFor([] { return false; }, kSettleSeconds);
    if (!bought) {
      server.GivePremium(-price);
      game::PlayerData::RequestData();
    }
    server.StageTimedEntries(entriesBefore);
    server.SetTimedOfferState(game::LocalServerSetupKeys::kOfferOnSale);
    askEntries();
    game::ServerApi::RequestTimedList();
    AwaitReplies();
    const game::TimedList& timed = game::TimedList::Instance();
    return !timed.offerClaimed && !timed.offerPairs.empty() && timed.entries.size() == entriesBefore.size();
  };
  const auto fail = [&](const std::string& why) { return putBack(), summary_.Fail(kStep, why); };
  askEntries();
  if (ServerCount(250009) <= entriesAsked) return fail("the timed store entries were not asked for (250009)");
  const size_t listed = game::TimedList::Instance().entries.size();
  if (listed == 0) return fail("the timed store entries (250009) listed none");
  game::MainHudWindow* hud = game::MainHudWindow::GetOpen();
  const engine::Ref<game::Element2D> countdown = hud != nullptr ? hud->timedListTimerPanel : engine::Ref<game::Element2D>();
  WaitFor([&countdown] { return ElementShown(countdown); }, 3 * kSettleSeconds);
  if (!ElementShown(countdown)) {
    return fail("the HUD shows no timed-list countdown with " + std::to_string(listed) + " entry listed (the offer " +
                OfferState() + ")");
  }
  const auto* countdownLabel = countdown->GetChildComponent<game::Label2D>(game::MainHudWindow::kCountdownLabelName);
  const std::string left = countdownLabel != nullptr ? countdownLabel->GetText() : std::string();
  const auto openPanel = [this, &countdown]() -> game::HubScreen* {
    // The HUD's buttons take a touch once its last press let them.
    WaitFor([] { return false; }, kSettleSeconds);
    if (!ElementShown(countdown) || !TouchElement(countdown->gameObject())) return nullptr;
    game::HubScreen* hub = nullptr;
    WaitFor([&hub] { return (hub = OpenWindow<game::HubScreen>()) != nullptr && ElementShown(hub->timedOfferPanel); },
            kReplySeconds);
    if (hub == nullptr || !ElementShown(hub->timedOfferPanel)) return nullptr;
    WaitFor([] { return false; }, kSettleSeconds);
    return hub;
  };
  game::HubScreen* hub = openPanel();
  if (hub == nullptr) return fail("the HUD's timed-list countdown opened no timed offer panel");
  const std::string title = TextOf(hub->timedOfferTitle), shownLeft = TextOf(hub->timedOfferCountdown);
  if (!hub->timedOfferButtonB || !TouchElement(hub->timedOfferButtonB->gameObject()) ||
      !WaitFor([hub] { return !ElementShown(hub->timedOfferPanel); }, kSettleSeconds)) {
    return fail("the timed offer panel's X did not take it down");
  }
  hub->Close();
  WaitFor([] { return false; }, kSettleSeconds);
  hub = openPanel();
  if (hub == nullptr) return fail("the HUD's timed-list countdown opened no timed offer panel the second time");
  const int32_t premiumBefore = Premium();
  if (premiumBefore < price) {
    return fail("the player holds " + std::to_string(premiumBefore) + " premium, less than the offer's " +
                std::to_string(price));
  }
  std::string asked, priceButton, why;
  if (!BuyTimedOfferThrough(hub->timedOfferButtonA.Get(), "the timed offer panel's Buy", asked, priceButton, why)) {
    return fail(why);
  }
  bought = true;
  const int32_t paid = premiumBefore - Premium();
  const bool panelDown = !ElementShown(hub->timedOfferPanel);
  hub->Close();
  // The bought offer's countdown gives way to the player's.
  const bool countdownGone = WaitFor([&countdown] { return !ElementShown(countdown); }, 3 * kSettleSeconds);
  const bool backOnSale = putBack();
  if (paid != price) {
    return summary_.Fail(kStep, "the purchase paid " + std::to_string(paid) + " premium, not the offer's " +
                                    std::to_string(price));
  }
  if (!panelDown) return summary_.Fail(kStep, "the timed offer panel stayed up after its purchase");
  if (!countdownGone) return summary_.Fail(kStep, "the HUD kept the timed-list countdown after the offer was bought");
  if (!backOnSale) return summary_.Fail(kStep, "the offer put back on sale on the server reads " + OfferState());
  summary_.Ok(kStep, "with package " + std::to_string(package) + " staged as a timed store entry and the offer's "
                     "price given, 250009 listed it and the HUD showed the timed-list countdown (" + left + "); its touch opened "
                     "the catalogue on the timed offer panel (\"" + title + "\", \"" + shownLeft + "\"), taken down "
                     "by its X; opened again, its Buy asked \"" + asked + "\" (" + priceButton + "), the price paid " +
                     std::to_string(paid) + " premium for the offer (250011), the panel and the countdown gone; the "
                     "server's entries and offer put back, the list asked for again");
  return true;
}

}  // namespace app
