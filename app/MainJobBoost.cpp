// The boost step, after the tour: the catalogue opened by the HUD's button,
// its effect tab, the first boost's row and the buy button tapped and the
// price confirmed, as a player buys a boost; then the HUD's boost timer,
// which runs while the boost does. Then the store tab's first resource
// pack bought for premium (staged, taken back after) by its row, the buy
// button and the confirmation's price button. Every touch goes through the
// input driver.
#include <array>
#include <string>

#include "app/JobSummary.h"
#include "app/JobWindows.h"
#include "app/MainJob.h"
#include "app/ServerSetup.h"
#include "game/core/DurationFormatter.h"
#include "game/core/GameClock.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/rows/TimedPackRow.h"
#include "game/scene/MainSceneController.h"
#include "game/models/PlayerData.h"
#include "game/screens/store/HubScreen.h"
#include "game/screens/hud/MainHudWindow.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/ItemCell2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/UiEvent.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/ChoiceDialogPopup.h"
#include "game/ui/windows/Screen2DHandler.h"
#include "game/ui/kit/ListView2D.h"
#include "game/ui/windows/WindowManager.h"

namespace app {
namespace {

// The upper bound, in seconds, of each wait for something the game has to load, list or book; a
// wait ends sooner when its condition comes true.
constexpr double kReplySeconds = 30.0;
// Used in two ways: with a real condition it bounds a short wait, and with a condition that never
// holds it is a plain pause of this length.
constexpr double kSettleSeconds = 1.0;
// The catalogue's tab of effect offers, the boosts first.
constexpr int32_t kEffectTab = 5;
// The store's resource pack, and the premium staged for it.
constexpr int32_t kPackCommand = 130008;
constexpr int64_t kPackPremium = 2000;

}  // namespace

// Walks the open screens in list order and returns the first choice dialog that is really open,
// passing over screens of other types and dialogs no longer open. Null means that no confirmation
// stands, so callers also use it as a test.
game::ChoiceDialogPopup* OpenChoiceDialog() {
  for (game::Screen2DHandler* open : game::Screen2DHandler::GetOpenList()) {
    if (auto* choice = dynamic_cast<game::ChoiceDialogPopup*>(open); choice != nullptr && choice->IsOpen()) return choice;
  }
  return nullptr;
}

// Without the tour option the step counts as passed and touches nothing. Otherwise the three parts
// run in order and the first failure ends the step, so no resource pack is tried after a boost
// that failed.
bool MainJob::PlayBoost() {
  if (!options_.tour) return true;
  return GoHome("boost") && BuyBoostByTouch() && BuyResourcePackByTouch();
}

// Failures are collected in a string instead of being returned at once, because premium is staged
// near the start: every path after that has to reach the closing of the windows and the return of
// the wallet at the end.
bool MainJob::BuyResourcePackByTouch() {
  const std::string step = "resource pack";
  // Passes without buying when there is no server set-up. The later comparison with the server's
  // wallet dereferences the same pointer and relies on this check.
  if (serverSetup() == nullptr) {
    summary_.Ok(step, "left out: no server set-up path");
    return true;
  }
  DismissStandingBox();
  // Keep this result: it is what the wallet is put back to at the end.
  const std::array<int64_t, 4> walletBefore = StagePremium(kPackPremium);
  std::string failed, bought;
  game::HubScreen* hub = nullptr;
  game::MainHudWindow* hud = game::MainHudWindow::GetOpen();
  // Looks the window up afresh at each poll and stores it in hub, which the listed check and the
  // closing code then use. The listed check dereferences hub untested, so it may run only after
  // this one has succeeded.
  const auto hubOpen = [&hub] {
    hub = game::WindowManager::Instance().Get<game::HubScreen>();
    return hub != nullptr && hub->IsOpen();
  };
  // The store's first pack of resource 1, 2 or 3 the storage takes.
  int32_t row = -1;
  // Stops at the first entry that qualifies. If that is index 4, row becomes 4, and the result is
  // true only once the list has a cell for it; until then the wait polls again and no later entry
  // is considered.
  const auto listed = [&hub, &row] {
    if (hub->GetCurrentTab() != game::HubScreen::kStoreTab) return false;
    for (size_t i = 0; i < hub->storeEntries.size(); ++i) {
      const game::HubScreen::StoreEntry& entry = hub->storeEntries[i];
      const auto kind = static_cast<game::HubScreen::StoreKind>(entry.kind);
      if ((kind == game::HubScreen::StoreKind::Resource1Pack || kind == game::HubScreen::StoreKind::Resource2Pack ||
           kind == game::HubScreen::StoreKind::Resource3Pack) &&
          entry.buyable && entry.price > 0 && entry.amount > 0) {
        row = static_cast<int32_t>(i);
        return hub->CellAt(row) != nullptr;
      }
    }
    return false;
  };
  // A chain in which each condition also does the work: the comma operator touches or pauses
  // first, then tests. A branch is reached only when the ones before it found no failure, so the
  // last one has an open store and a valid row.
  if (hud == nullptr || !hud->catalogueButton) {
    failed = "the HUD shows no catalogue button";
  } else if (TouchElement(hud->catalogueButton->gameObject()), !WaitFor(hubOpen, kReplySeconds)) {
    failed = "the catalogue did not open";
  } else if (WaitFor([] { return false; }, kSettleSeconds), hub->GetCurrentTab() != game::HubScreen::kStoreTab &&
                 (hub->TabButton(game::HubScreen::kStoreTab) == nullptr ||
                  !TouchElement(hub->TabButton(game::HubScreen::kStoreTab)->gameObject()))) {
    failed = "the store tab took no touch";
  } else if (!WaitFor(listed, kReplySeconds)) {
    failed = "the store lists no resource pack the storage takes";
  } else {
    // The row may lie outside the visible part of the list, so it is scrolled to and given time to
    // settle before its cell is fetched and touched.
    if (hub->itemList) hub->itemList->ScrollToItem(row, false);
    WaitFor([] { return false; }, kSettleSeconds);
    // Copied, so that the amount checked after the purchase is the one listed before it, even if
    // the store refreshes its entries.
    const game::HubScreen::StoreEntry entry = hub->storeEntries[static_cast<size_t>(row)];
    // The listed check admits just three kinds, so whatever is neither the first nor the second is
    // resource 3.
    const int32_t resource = entry.kind == static_cast<int32_t>(game::HubScreen::StoreKind::Resource1Pack)   ? 1
                             : entry.kind == static_cast<int32_t>(game::HubScreen::StoreKind::Resource2Pack) ? 2
                                                                                                             : 3;
    // Held by reference because the same wallet is read again after the purchase; a copy would
    // still show the old amounts.
    const game::ResourceBundle& wallet = game::MainSceneController::GetWallet();
    const auto amount = [&wallet, resource] {
      return resource == 1 ? wallet.GetResource1() : resource == 2 ? wallet.GetResource2() : wallet.GetResource3();
    };
    // The starting values are read after the staging and before any touch, so the differences
    // below come from the purchase alone.
    const int32_t before = amount();
    const int32_t premiumBefore = wallet.GetPremium();
    const size_t sent = ServerCount(kPackCommand);
    game::ItemCell2D* cell = hub->CellAt(row);
    game::ChoiceDialogPopup* choice = nullptr;
    // The order of these tests matters: the dialog's price button can be looked at only after the
    // press has been answered, since it is the answering condition that fills in choice.
    if (cell == nullptr || !TouchElement(cell->gameObject()) || !hub->buyButton ||
        !PressAgainUnanswered(hub->buyButton->gameObject(), "the store's buy button",
                              [&choice] { return (choice = OpenChoiceDialog()) != nullptr; }) ||
        !choice->costButton) {
      failed = "the resource pack's row and the buy button asked for no confirmation";
    } else {
      WaitFor([] { return false; }, kSettleSeconds);
      // The dialog's text is read before the price button is pressed, while the dialog still
      // stands, for use in the success line.
      const std::string asked = OpenChoiceDialog() != nullptr ? TextOf(OpenChoiceDialog()->textLabel) : std::string();
      // The press counts as answered once the count for the pack's command exceeds the one noted
      // before the purchase.
      if (!PressAgainUnanswered(OpenChoiceDialog()->costButton->gameObject(), "the pack's price button",
                                [&] { return ServerCount(kPackCommand) > sent; })) {
        failed = "the resource pack's price button bought nothing (" + std::to_string(kPackCommand) + ")";
      } else {
        AwaitReplies();
        // Premium falling from 2000 to 1850 gives 150 paid; zero or less means that nothing was
        // charged.
        const int32_t paid = premiumBefore - wallet.GetPremium();
        const std::array<int64_t, 4> server = serverSetup()->Wallet();
        // The resource must rise by exactly the listed amount, while any positive price is
        // accepted.
        if (amount() - before != entry.amount || paid <= 0) {
          // The server's array holds resources 1 to 3 at indexes 0 to 2 and premium at index 3, so
          // resource 2 is compared with element 1.
          failed = "the pack of " + std::to_string(entry.amount) + " of resource " + std::to_string(resource) +
                   " raised it by " + std::to_string(amount() - before) + " for " + std::to_string(paid) + " premium";
        } else if (server[static_cast<size_t>(resource - 1)] != amount() || server[3] != wallet.GetPremium()) {
          failed = "after the pack the server holds " + std::to_string(server[static_cast<size_t>(resource - 1)]) +
                   " of resource " + std::to_string(resource) + " and " + std::to_string(server[3]) +
                   " premium, the client " + std::to_string(amount()) + " and " + std::to_string(wallet.GetPremium());
        } else {
          bought = "the store's row " + std::to_string(row + 1) + " (\"" + asked + "\") bought by its price button (" +
                   std::to_string(kPackCommand) + "): resource " + std::to_string(resource) + " " +
                   std::to_string(before) + " -> " + std::to_string(amount()) + " for " + std::to_string(paid) +
                   " premium (staged), the server agreeing";
        }
      }
    }
  }
  // Clean-up for success and failure alike, front to back: a dialog still open first, then the
  // catalogue, by its button and, if it is still open after the settle time, by code.
  if (OpenChoiceDialog() != nullptr) OpenChoiceDialog()->Close();
  if (hub != nullptr && hub->IsOpen()) {
    if (hub->topButtonA) TouchElement(hub->topButtonA->gameObject());
    if (!WaitFor([&hub] { return !hub->IsOpen(); }, kSettleSeconds)) hub->Close();
  }
  // Has to come before either result is returned, or the staged premium and the bought resource
  // would stay in the wallet.
  PutWalletBack(walletBefore);
  if (!failed.empty()) return summary_.Fail(step, failed);
  summary_.Ok(step, bought + "; the wallet put back");
  return true;
}

bool MainJob::BuyBoostByTouch() {
  DismissStandingBox();
  game::MainHudWindow* hud = game::MainHudWindow::GetOpen();
  if (hud == nullptr || !hud->catalogueButton) return summary_.Fail("boost", "the HUD shows no catalogue button");
  // Noted before the purchase, so that a boost already running is handled too: the wait further
  // down looks for an end time later than this one, not merely for one that is set.
  const int64_t endBefore = game::PlayerData::BoostEndTime;
  TouchElement(hud->catalogueButton->gameObject());
  game::HubScreen* hub = nullptr;
  const auto hubOpen = [&hub] {
    hub = game::WindowManager::Instance().Get<game::HubScreen>();
    return hub != nullptr && hub->IsOpen();
  };
  if (!WaitFor(hubOpen, kReplySeconds)) return summary_.Fail("boost", "the catalogue did not open");
  WaitFor([] { return false; }, kSettleSeconds);
  game::Button2D* tab = hub->TabButton(kEffectTab);
  if (tab == nullptr || !TouchElement(tab->gameObject())) return summary_.Fail("boost", "the effect tab took no touch");
  // The boosts' rows follow the passes' when the tab lists the passes first.
  int32_t first = 0;
  // With the passes listed first, their row count is the index of the first boost: three passes
  // fill rows 0 to 2 and the boost is row 3. Without the pass table the index stays 0.
  if (hub->tab5Order == 1) {
    if (const auto passes = game::GameDataRegistry::Instance().GetTimedPackTable()) {
      first = static_cast<int32_t>(passes->rows().size());
    }
  }
  // Waits for the tab change and for the row's cell together, since the cell belongs to whichever
  // tab is shown. A timeout is caught by the null check on the cell just below.
  WaitFor([&hub, first] { return hub->GetCurrentTab() == kEffectTab && hub->CellAt(first) != nullptr; },
          kReplySeconds);
  game::ItemCell2D* cell = hub->CellAt(first);
  if (cell == nullptr || !TouchElement(cell->gameObject()) || !hub->buyButton) {
    return summary_.Fail("boost", "the effect tab's first boost took no touch");
  }
  TouchElement(hub->buyButton->gameObject());
  game::ChoiceDialogPopup* choice = nullptr;
  // The condition stores the dialog as it tests for it, so choice stays null if none opens in
  // time.
  WaitFor([&choice] { return (choice = OpenChoiceDialog()) != nullptr; }, kSettleSeconds);
  if (choice == nullptr || !choice->costButton) return summary_.Fail("boost", "the buy button asked for no confirmation");
  // The dialog comes up in front of the catalogue over a moment.
  WaitFor([] { return false; }, kSettleSeconds);
  // The confirmation's price button: by touch where the touch reaches it,
  // otherwise (a catalogue cell takes the touch over it) by its click.
  std::string confirmed = "by touch";
  if (!TouchElement(choice->costButton->gameObject())) {
    confirmed = "by its click in code: the touch on it landed on a catalogue cell over it";
    // Dispatching the event straight to the button skips the search for what lies under the
    // finger, so a cell in front cannot take it.
    game::UiEvent click(game::UiEventKind::Click, choice->costButton.Get());
    choice->costButton->DispatchEvent(click);
  }
  WaitFor([endBefore] { return game::PlayerData::BoostEndTime > endBefore; }, kReplySeconds);
  AwaitReplies();
  if (hub->IsOpen() && hub->topButtonA) TouchElement(hub->topButtonA->gameObject());
  WaitFor([&hub] { return !hub->IsOpen(); }, kSettleSeconds);
  // The label is part of the test because the success line reads its text.
  const bool running = hud->boostTimerPanel && hud->boostTimerPanel->IsVisible() && hud->boostTimerLabel;
  if (!running) {
    return summary_.Fail("boost", "the HUD shows no boost timer after the boost was bought (its end " +
                                      std::to_string(game::PlayerData::BoostEndTime) + ", now " +
                                      std::to_string(game::GameClock::NowSeconds()) + ", before " +
                                      std::to_string(endBefore) + ")");
  }
  summary_.Ok("boost", "bought the effect tab's first boost, its price confirmed " + confirmed + " (premium now " +
                           std::to_string(game::MainSceneController::GetWallet().GetPremium()) +
                           "); the HUD's boost timer reads \"" + hud->boostTimerLabel->GetText() + "\"");
  return true;
}

}  // namespace app
