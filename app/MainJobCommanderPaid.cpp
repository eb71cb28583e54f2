// The commander window's paid controls beyond the level-up, pressed as a
// player presses them from the HUD's Commanders button: a resting
// commander's skip; a variant bought (its box declined first, then
// confirmed), put in use and the old one put back in use; the rank
// training paid in premium (its price box closed first) and the rank-up at
// the rank's last level; a loose item dismantled (its box declined first);
// and, by the detail view's arrow, a commander on sale unlocked for
// premium. Each press is checked
// by the command the server took and the change the window shows. The
// premium they spend is given on the server for them, and the server's
// roster is kept before and put back after, the game signed in again.
#include <array>
#include <functional>
#include <string>

#include "app/ElementShown.h"
#include "app/JobSummary.h"
#include "app/JobWindows.h"
#include "app/MainJob.h"
#include "app/ServerSetup.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/text/NumberText.h"
#include "game/models/ItemCollectionModel.h"
#include "game/models/PlayerData.h"
#include "game/models/ProgressRecord.h"
#include "game/models/ProgressRecordManager.h"
#include "game/scene/MainSceneController.h"
#include "game/screens/commanders/UnitDetailWindow.h"
#include "game/screens/commanders/UnitDetailWindowParts.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/ListView2D.h"
#include "game/ui/kit/Toggle2D.h"
#include "game/ui/windows/MessageBoxPopup.h"

namespace app {
namespace {

// Shared by the opening of the window and the closing verdict, so that both report under one step
// name.
constexpr const char* kStep = "commander purchases";
constexpr double kReplySeconds = 30.0;
constexpr double kSettleSeconds = 1.0;
// The detail view's pages, as its tabs carry them.
constexpr int32_t kOverviewPage = 0;
// These numbers are matched both with the "page" value a tab button carries and with the window's
// PageMode, so they must agree with both.
constexpr int32_t kRankPage = 2;
constexpr int32_t kItemPage = 3;
constexpr int32_t kVariantPage = 4;
// A variant cell's parts (the window's prefab).
constexpr size_t kVariantBuy = 2;
// Part indexes are positions within a cell, so they hold only as long as the prefab keeps its
// order.
constexpr size_t kVariantToggle = 3;
constexpr size_t kVariantUse = 7;
// The key under which a variant cell's buttons carry their variant number; VariantButton finds
// cells by it.
constexpr std::string_view kVariantKey = "variant";
constexpr int32_t kVariantBuyCommand = 180011;
constexpr int32_t kVariantUseCommand = 180012;
constexpr int32_t kSkipCommand = 180017;
constexpr int32_t kUnlockCommand = 180020;
constexpr int32_t kTrainingCommand = 180023;
constexpr int32_t kRankUpCommand = 180024;
constexpr int32_t kDismantleCommand = 200007;
constexpr int32_t kItemActionCommand = 200004;
// An item slot cell's button part (the window's prefab).
constexpr size_t kItemSlotButton = 4;

// Fetched at each use, as the window may go during any wait; conditions that run inside a wait
// therefore test it for null.
game::UnitDetailWindow* Window() { return OpenWindow<game::UnitDetailWindow>(); }

int32_t Premium() { return game::MainSceneController::GetWallet().GetPremium(); }

// A missing label or a text that is not a number gives 0, so callers can tell "no price" by
// testing for a positive value.
int32_t NumberOf(const game::Label2D* label) {
  int32_t n = 0;
  return label != nullptr && engine::TryParseInt32(label->GetText(), n) ? n : 0;
}

// Folds "not there" and "not shown" into one null, so a caller has a single test before pressing.
game::Button2D* Shown(game::Button2D* button) { return ElementShown(button) ? button : nullptr; }

// The variant cell's button of that part, shown, for `variant`; or, with
// variant 0, the first shown one whose variant is not `other`.
game::Button2D* VariantButton(size_t part, int32_t variant, int32_t other = 0) {
  // Walks the cells in list order and takes the first match. Hidden buttons are passed over, which
  // is how a cell showing Use does not count as one showing Buy.
  game::UnitDetailWindow* w = Window();
  if (w == nullptr || !w->VariantList) return nullptr;
  for (const engine::Ref<game::Element2D>& cell : w->VariantList->GetItemList()) {
    auto* button = Shown(game::unit_detail::Part<game::Button2D>(cell.Get(), part));
    if (button == nullptr) continue;
    const int32_t v = button->GetData<int32_t>(kVariantKey);
    // With variant 5 only cell 5 matches. With variant 0 and other 3, cell 3 is skipped and the
    // next shown one is returned; with both at 0, the first whose number is not 0.
    if (variant != 0 ? v == variant : v != other) return button;
  }
  return nullptr;
}

}  // namespace

// Presses a control twice: the first box is cancelled and must send nothing, the second is
// confirmed and must send the command. An empty string means success and any text is the failure,
// unlike the methods below that mark success with a leading "+". asked receives the first box's
// message.
std::string MainJob::DeclineThenConfirm(const std::function<game::Button2D*()>& control, const std::string& name,
                                        int32_t command, bool priced, std::string& asked) {
  const size_t sent = ServerCount(command);
  // A priced box is left by its close button and confirmed by its option button; a plain one is
  // left by its second button and confirmed by its first. The flag picks the pair here and at both
  // presses.
  const auto boxShown = [priced] { return priced ? ShownPriceBox() != nullptr : PopupBox() != nullptr; };
  const auto press = [&] {
    // The control is looked up for each press and not kept, since the first box's closing may have
    // rebuilt or hidden the button.
    game::Button2D* button = control();
    return button != nullptr && PressAgainUnanswered(button->gameObject(), name, boxShown);
  };
  if (!press()) return name + " asked nothing";
  game::MessageBoxPopup* box = PopupBox();
  asked = TextOf(box->messageLabel);
  const engine::Ref<game::MessageBoxPopup> held(box);
  const auto gone = [&held] { return !held || !held->IsOpen(); };
  game::Button2D* cancel = Shown(priced ? box->closeButton.Get() : box->secondButton.Get());
  if (cancel == nullptr || !PressAgainUnanswered(cancel->gameObject(), "the box's cancel of " + name, gone)) {
    return "the box of " + name + " stayed after its cancel";
  }
  WaitFor([] { return false; }, kSettleSeconds);
  // The pause above lets a late command arrive before the counts are compared: with 4 noted at the
  // start, the count must still be 4 here.
  if (ServerCount(command) != sent) return "the cancel of the box of " + name + " sent " + std::to_string(command);
  if (!press()) return name + " asked nothing the second time";
  box = PopupBox();
  game::Button2D* confirm = Shown(priced ? box->optionButton.Get() : box->firstButton.Get());
  // The answer is the command reaching the server, not the box closing, so a confirmation that
  // only shut the box counts as failed.
  if (confirm == nullptr || !PressAgainUnanswered(confirm->gameObject(), "the box's confirmation of " + name,
                                                  [&] { return ServerCount(command) > sent; })) {
    return "the confirmation of the box of " + name + " sent no " + std::to_string(command);
  }
  // With the replies in, a caller can read the wallet right after this returns and see the price
  // taken.
  AwaitReplies();
  return {};
}

// Brings the window from its list or another page to the page asked for. The presses' own results
// are not used; the page mode at the end decides, so a press that failed halfway still shows up as
// false.
bool MainJob::ShowCommanderPage(int32_t page) {
  game::UnitDetailWindow* w = Window();
  if (w == nullptr) return false;
  // The list's Open shows the selected commander's pages.
  if (ElementShown(w->openButton)) {
    PressAgainUnanswered(w->openButton->gameObject(), "the commander list's Open",
                         [] { return Window() != nullptr && !ElementShown(Window()->openButton); });
  }
  const auto shown = [page] { return Window() != nullptr && Window()->PageMode == page; };
  // Nothing is pressed if the page already stands. The window and the number of tabs are read
  // again on each round, as a press may change them.
  for (size_t tab = 0; Window() != nullptr && !shown() && tab < Window()->pageTabButtons.size(); ++tab) {
    game::Button2D* button = Shown(Window()->pageTabButtons[tab].Get());
    // Tabs are matched by the page number they carry, not by their position in the list.
    if (button == nullptr || button->GetData<int32_t>("page") != page) continue;
    PressAgainUnanswered(button->gameObject(), "the page tab " + std::to_string(page), shown);
  }
  AwaitReplies();
  // A first visit's guide over the page goes by its close.
  if (Window() != nullptr && ElementShown(Window()->guideCloseButton)) {
    PressAgainUnanswered(Window()->guideCloseButton->gameObject(), "the page's guide close",
                         [] { return Window() != nullptr && !ElementShown(Window()->guideCloseButton); });
  }
  return shown();
}

// Toggles a variant on, buys it, uses it and then puts the earlier one back in use, so the
// commander ends with the variant it began with. Returns the report with a leading "+", or the
// failure's text without it.
std::string MainJob::BuyCommanderVariant() {
  if (!ShowCommanderPage(kVariantPage)) return "no tab showed the variant page";
  game::UnitDetailWindow* w = Window();
  if (w == nullptr || !w->SelectedRecord) return "the variant page showed no commander";
  const int32_t inUse = w->SelectedRecord->variant;
  game::Button2D* buy = VariantButton(kVariantBuy, 0);
  if (buy == nullptr) return "the variant page offered no variant to buy";
  // The number is kept and not just the button, because later lookups must find the same variant
  // after its Buy has given way to Use.
  const int32_t variant = buy->GetData<int32_t>(kVariantKey);
  // The variant's toggle shows it on the preview.
  game::Toggle2D* toggle = nullptr;
  // The toggle must belong to the same cell as the Buy, so the cell is recognised by holding that
  // very button.
  for (const engine::Ref<game::Element2D>& cell : w->VariantList->GetItemList()) {
    if (game::unit_detail::Part<game::Button2D>(cell.Get(), kVariantBuy) == buy) {
      toggle = game::unit_detail::Part<game::Toggle2D>(cell.Get(), kVariantToggle);
    }
  }
  if (toggle == nullptr || !ElementShown(toggle) ||
      !PressAgainUnanswered(toggle->gameObject(), "the variant's toggle", [toggle] { return toggle->IsOn(); })) {
    return "variant " + std::to_string(variant) + "'s toggle did not turn on";
  }
  // The price is read from the Buy button's own text and staged before the purchase.
  StagePremium(NumberOf(buy));
  // Noted after the staging, so the difference later is the price alone: 250 here and 50
  // afterwards reports 200.
  const int32_t before = Premium();
  std::string asked;
  const std::string failed = DeclineThenConfirm([variant] { return VariantButton(kVariantBuy, variant); },
                                                "variant " + std::to_string(variant) + "'s Buy", kVariantBuyCommand,
                                                false, asked);
  if (!failed.empty()) return failed;
  // The bought variant's Use takes the place of its Buy.
  const auto use = [variant] { return VariantButton(kVariantUse, variant); };
  // Buy gives way to Use once the window has taken in the purchase, which may come after the
  // server's reply; hence a wait and not a single look.
  if (!WaitFor([&] { return use() != nullptr; }, kReplySeconds)) {
    return "the bought variant " + std::to_string(variant) + " showed no Use";
  }
  const size_t used = ServerCount(kVariantUseCommand);
  // Judged by the selected record's variant, so a press counts once the game's own data has
  // changed, not when the command leaves.
  const auto inUseIs = [](int32_t v) { return Window() != nullptr && Window()->SelectedRecord && Window()->SelectedRecord->variant == v; };
  if (!PressAgainUnanswered(use()->gameObject(), "the bought variant's Use", [&] { return inUseIs(variant); })) {
    return "the bought variant's Use did not put it in use";
  }
  // The old variant put back in use by its own Use.
  game::Button2D* back = VariantButton(kVariantUse, inUse);
  if (back == nullptr || !PressAgainUnanswered(back->gameObject(), "the old variant's Use", [&] { return inUseIs(inUse); })) {
    return "variant " + std::to_string(inUse) + "'s Use did not put it back in use";
  }
  AwaitReplies();
  // One command for each of the two Use presses: a count of 7 before must now be exactly 9, so a
  // press that sent twice fails as well.
  if (ServerCount(kVariantUseCommand) != used + 2) return "the two Use presses sent no two 180012";
  const std::string line = "the variant page's toggle showed variant " + std::to_string(variant) + ", its Buy asked \"" +
                           asked + "\", whose cancel bought nothing and whose OK bought it (180011) for " +
                           std::to_string(before - Premium()) + " premium; its Use put it in use and variant " +
                           std::to_string(inUse) + "'s Use put that back (2 x 180012)";
  if (Window() != nullptr && Window()->variantCloseButton) {
    // The result is not checked, because the purchase is already proven and the next press chooses
    // its own page.
    PressAgainUnanswered(Window()->variantCloseButton->gameObject(), "the variant page's close",
                         [] { return Window() != nullptr && !ElementShown(Window()->VariantPage); });
  }
  return "+" + line;
}

// A commander resting after its battles shows its rest's skip on the
// overview; the skip paid (its box declined first) makes it ready for the
// presses after. A rested commander shows none, and nothing is pressed.
std::string MainJob::SkipCommanderRest() {
  // Returns a bare "+" for a rested commander, which counts as success with nothing to report.
  if (!ShowCommanderPage(kOverviewPage)) return "no tab showed the overview page";
  const auto skip = [] { return Window() != nullptr ? Shown(Window()->skipButton.Get()) : nullptr; };
  if (skip() == nullptr) return "+";
  // The price stands in a label of its own next to the button, not in the button's text.
  StagePremium(NumberOf(Window()->skipCostLabel.Get()));
  const int32_t before = Premium();
  std::string asked;
  const std::string failed = DeclineThenConfirm(skip, "the rest's skip", kSkipCommand, false, asked);
  if (!failed.empty()) return failed;
  // Sending the command is not taken as proof; the record's remaining time must have run down to 0
  // or less.
  if (!WaitFor([] { return Window() != nullptr && Window()->SelectedRecord && Window()->SelectedRecord->GetRemainingSeconds() <= 0; },
               kReplySeconds)) {
    return "the rest's skip left the commander resting";
  }
  return "+the overview's skip of the commander's rest asked \"" + asked +
         "\", whose cancel skipped nothing and whose OK ended the rest (180017) for " +
         std::to_string(before - Premium()) + " premium";
}

// The rank page's Training paid in premium while the rank has levels left;
// at its last level the page offers the rank-up instead, paid in the rank
// currency. Each is pressed once: a rank-up that shows first opens the next
// rank's training, a training that reaches the last level the rank-up.
std::string MainJob::TrainAndRankUpCommander() {
  // Two local presses, train and rankUp, share line for the report and failed for the error; a
  // loop at the end decides which to try and in what order.
  if (!ShowCommanderPage(kRankPage)) return "no tab showed the rank page";
  const auto panel = [] { return Window() != nullptr && ElementShown(Window()->trainingPanel); };
  const auto trainingButton = [] { return Window() != nullptr ? Shown(Window()->trainingButton.Get()) : nullptr; };
  const auto rankUpButton = [] { return Window() != nullptr ? Shown(Window()->rankUpButton.Get()) : nullptr; };
  std::string line, failed;
  // Joins the finished parts with "; ", and leaves line empty if neither press was made, which is
  // tested at the end.
  const auto add = [&line](const std::string& part) { line += (line.empty() ? "" : "; ") + part; };
  const auto train = [&]() -> bool {
    // trainingButton() is used without a null test here, so train may be called only when the
    // button is shown; the loop checks that first.
    if (!panel() && !PressAgainUnanswered(trainingButton()->gameObject(), "the Training button", panel)) {
      failed = "the Training button showed no panel";
      return false;
    }
    // Readable only with the panel open, which is why it comes after the press above.
    const int32_t price = NumberOf(Window()->trainingPremiumLabel.Get());
    if (price <= 0) {
      failed = "the training panel named no premium price";
      return false;
    }
    StagePremium(price);
    const int32_t before = Premium();
    std::string asked;
    // DeclineThenConfirm calls this before each of its two presses. If the panel went away with
    // the declined price box, it is opened again, so the second press finds its button.
    const auto payment = [this, &panel, &trainingButton] {
      if (!panel() && trainingButton() != nullptr) {
        PressAgainUnanswered(trainingButton()->gameObject(), "the Training button", panel);
      }
      return Window() != nullptr ? Shown(Window()->trainingPremiumButton.Get()) : nullptr;
    };
    failed = DeclineThenConfirm(payment, "the training's premium payment", kTrainingCommand, true, asked);
    if (!failed.empty()) return false;
    const int32_t spent = before - Premium();
    if (spent <= 0) {
      failed = "the training's premium payment spent no premium";
      return false;
    }
    // The panel's close, as a player leaves it.
    if (panel() && Shown(Window()->trainingCloseButton.Get())) {
      PressAgainUnanswered(Window()->trainingCloseButton->gameObject(), "the training panel's close",
                           [&panel] { return !panel(); });
      // Tests the panel itself and not the press's result. An open panel would lie over the page's
      // other buttons.
      if (panel()) {
        failed = "the training panel stayed after its close";
        return false;
      }
    }
    add("the rank page's Training panel's premium payment asked \"" + asked +
        "\", whose close paid nothing and whose price button trained the commander (180023) for " +
        std::to_string(spent) + " premium");
    return true;
  };
  const auto rankUp = [&]() -> bool {
    // The rank is noted before the press, since success means exactly one more: 2 must become 3.
    // No premium is staged, as this is paid in the rank currency.
    const int32_t rank = Window()->SelectedRecord ? Window()->SelectedRecord->GetCounterB() : 0;
    std::string asked;
    failed = DeclineThenConfirm(rankUpButton, "the rank-up", kRankUpCommand, false, asked);
    if (!failed.empty()) return false;
    if (!WaitFor([rank] { return Window() != nullptr && Window()->SelectedRecord &&
                                 Window()->SelectedRecord->GetCounterB() == rank + 1; },
                 kReplySeconds)) {
      failed = "the rank-up left the commander at rank " + std::to_string(rank);
      return false;
    }
    add("the rank page's rank-up asked \"" + asked + "\", whose cancel raised nothing and whose OK raised the "
        "commander to rank " + std::to_string(rank + 1) + " (180024)");
    return true;
  };
  bool trained = false, ranked = false;
  // Two rounds cover both orders. If the rank-up shows first, round 0 ranks up and then trains,
  // and round 1 finds both done. If Training shows first, round 0 trains, and round 1 ranks up if
  // that training reached the last level.
  for (int round = 0; round < 2; ++round) {
    WaitFor([] { return false; }, kSettleSeconds);
    if (!ranked && Window() != nullptr && Window()->SelectedRecord && rankUpButton() != nullptr) {
      if (!rankUp()) return failed;
      ranked = true;
      // The page needs a moment to put the next rank's Training in place of the rank-up before the
      // test below looks for it.
      WaitFor([] { return false; }, kSettleSeconds);
    }
    if (!trained && trainingButton() != nullptr) {
      if (!train()) return failed;
      trained = true;
    }
  }
  // Neither pressed is a failure; one of the two is enough for success.
  if (line.empty()) return "the rank page showed neither its Training nor its rank-up";
  return "+" + line;
}

// Picks an item that is not worn, or takes a worn one off first, then dismantles it through the
// declined and confirmed box and waits for the list to grow shorter.
std::string MainJob::DismantleCommanderItem() {
  if (!ShowCommanderPage(kItemPage)) return "no tab showed the item page";
  // A loose item's dismantle button.
  int32_t itemId = 0;
  // Finding a button also fixes itemId, and later calls accept that item alone. If the first call
  // settles on item 12, the confirming press cannot slip to item 15 although its cell now comes
  // first.
  const auto dismantle = [&itemId]() -> game::Button2D* {
    game::UnitDetailWindow* w = Window();
    if (w == nullptr || !w->itemList) return nullptr;
    for (const engine::Ref<game::Element2D>& cell : w->itemList->GetItemList()) {
      if (!cell) continue;
      engine::Transform* child = cell->transform()->Find(std::string(game::UnitDetailWindow::kDismantleButtonChild));
      auto* button = child != nullptr ? Shown(child->gameObject()->GetComponent<game::Button2D>()) : nullptr;
      if (button == nullptr) continue;
      const auto item = button->GetData<game::OwnedItem>(game::UnitDetailWindow::kDismantleKey);
      // Worn items are skipped whether or not an item was chosen already.
      if (item.state == game::OwnedItem::kStateEquipped || (itemId != 0 && item.itemId != itemId)) continue;
      itemId = item.itemId;
      return button;
    }
    return nullptr;
  };
  // Every item worn (as the tour's taps on the item cells leave them): a
  // slot's press takes one off, which the dismantle then takes.
  std::string takenOff;
  if (dismantle() == nullptr) {
    const auto slot = []() -> game::Element2D* {
      game::UnitDetailWindow* w = Window();
      if (w == nullptr) return nullptr;
      for (const engine::Ref<game::Element2D>& cell : w->itemSlotCells) {
        auto* button = game::unit_detail::Part<game::Element2D>(cell.Get(), kItemSlotButton);
        // A slot without item data is empty, so the first shown slot that carries some is the one
        // to press.
        if (ElementShown(button) && button->HasData(game::UnitDetailWindow::kItemKey)) return button;
      }
      return nullptr;
    };
    game::Element2D* worn = slot();
    if (worn == nullptr) return "the item page showed no item, loose or worn";
    // Read before the press, because the slot loses the item that the messages below still name.
    const auto item = worn->GetData<game::OwnedItem>(game::UnitDetailWindow::kItemKey);
    const size_t sent = ServerCount(kItemActionCommand);
    if (!PressAgainUnanswered(worn->gameObject(), "the worn item's slot", [&] { return ServerCount(kItemActionCommand) > sent; })) {
      return "the worn item " + std::to_string(item.itemId) + "'s slot sent no 200004";
    }
    AwaitReplies();
    // This wait also chooses the item: when dismantle first finds a button, itemId is set from it.
    if (!WaitFor([&dismantle] { return dismantle() != nullptr; }, kReplySeconds)) {
      return "the item " + std::to_string(item.itemId) + " taken off showed no dismantle";
    }
    takenOff = "the slot of the worn item " + std::to_string(item.itemId) + " took it off (200004); ";
  }
  // Counted after any worn item was taken off and before the dismantle, so that a lower number,
  // such as 4 after 5, comes from the dismantle.
  const int32_t cells = Window()->itemList->GetItemCount();
  std::string asked;
  const std::string failed = DeclineThenConfirm(dismantle, "item " + std::to_string(itemId) + "'s dismantle",
                                                kDismantleCommand, false, asked);
  if (!failed.empty()) return failed;
  if (!WaitFor([cells] { return Window() != nullptr && Window()->itemList && Window()->itemList->GetItemCount() < cells; },
               kReplySeconds)) {
    return "the dismantled item " + std::to_string(itemId) + " stayed in the item list";
  }
  return "+the item page: " + takenOff + "the dismantle of item " + std::to_string(itemId) + " asked \"" + asked +
         "\", whose cancel kept it and whose OK dismantled it (200007), its cell gone from the list";
}

// Steps through the detail view until a locked commander with a premium price is shown, gives its
// full price and unlocks it. It leaves another commander selected than the one it began with.
std::string MainJob::UnlockCommanderForPremium() {
  if (!ShowCommanderPage(kOverviewPage)) return "no tab showed the overview page";
  // The detail view's next arrow steps to a commander on sale.
  const auto onSale = [] {
    game::UnitDetailWindow* w = Window();
    return w != nullptr && w->SelectedRecord && w->SelectedRecord->UpdateState() == game::ProgressRecord::kStateLocked &&
           Shown(w->premiumPriceButton.Get()) != nullptr;
  };
  std::string stepped;
  // The list's length bounds the steps, so a roster with no commander on sale ends the loop: 8
  // records allow at most 8 presses.
  for (size_t i = 0; i < Window()->ListRecords.size() && !onSale(); ++i) {
    game::UnitDetailWindow* w = Window();
    const int32_t before = w->SelectedRecord ? w->SelectedRecord->commanderId : 0;
    // The arrow has answered when the selected commander's id changes; one that is hidden or
    // leaves the id as it was ends the step.
    if (Shown(w->nextArrow.Get()) == nullptr ||
        !PressAgainUnanswered(w->nextArrow->gameObject(), "the detail view's next arrow", [before] {
          return Window() != nullptr && Window()->SelectedRecord && Window()->SelectedRecord->commanderId != before;
        })) {
      return "the detail view's next arrow stepped to no other commander";
    }
    stepped += (stepped.empty() ? "" : ", ") + Window()->SelectedRecord->GetName();
  }
  if (!onSale()) return "the next arrow met no commander on sale for premium (" + stepped + ")";
  // The id is noted before the unlock, so the check afterwards does not depend on which commander
  // the window then selects.
  const int32_t commander = Window()->SelectedRecord->commanderId;
  // The full price given: an offer's discount leaves the rest, taken back
  // with the step's other premium.
  StagePremium(Window()->SelectedRecord->GetUnlockPrice());
  const int32_t before = Premium();
  std::string asked;
  const std::string failed = DeclineThenConfirm([] { return Window() != nullptr ? Shown(Window()->premiumPriceButton.Get()) : nullptr; },
                                                "the unlock's premium price", kUnlockCommand, false, asked);
  if (!failed.empty()) return failed;
  // Asks the record manager and not the window, and takes any state other than locked as unlocked.
  if (!WaitFor([commander] {
        const auto record = game::ProgressRecordManager::Instance().FindRecord(commander);
        return record && record->UpdateState() != game::ProgressRecord::kStateLocked;
      }, kReplySeconds)) {
    return "commander " + std::to_string(commander) + " stayed locked after its unlock";
  }
  return "+the detail view's next arrow stepped to " + stepped + ", whose premium price asked \"" + asked +
         "\", whose cancel unlocked nothing and whose OK unlocked commander " + std::to_string(commander) +
         " (180020) for " + std::to_string(before - Premium()) + " premium";
}

// Shared ending for steps that change the server and must undo it. The wallet goes back and the
// game signs in again before the verdict is given, so a failed step is undone too. The caller puts
// its own data back first and passes the outcome as putBack.
bool MainJob::EndPutBackStep(const char* step, const std::array<int64_t, 4>& wallet, bool putBack,
                             std::string failed, const std::string& done) {
  PutWalletBack(wallet);
  // Clearing it tells BeginPutBackStep that no earlier step is left open, so the next one notes
  // the wallet afresh.
  walletBefore_.reset();
  // An earlier failure is kept, as it is nearer to the cause than this one.
  if (!putBack && failed.empty()) failed = "the server had kept nothing to put back";
  std::string closed;
  if (!SignInAgain(false, OpenScreenNames(), closed)) {
    // A failed sign-in is added to an earlier failure with "; ", so neither hides the other.
    return summary_.Fail(step, (failed.empty() ? std::string() : failed + "; ") + "home did not stand after signing in again");
  }
  if (!failed.empty()) return summary_.Fail(step, failed);
  summary_.Ok(step, done);
  return true;
}

// Settles what an earlier step left open, then returns the wallet that the ending must restore.
std::array<int64_t, 4> MainJob::BeginPutBackStep(bool hadKept) {
  // A value still here means a step began and did not reach its ending, so its wallet is put back
  // before this step gives anything.
  if (walletBefore_) PutWalletBack(*walletBefore_);
  // The caller has just put a kept roster back on the server, so the game signs in again to load
  // it in place of the one it holds.
  if (hadKept) {
    std::string closed;
    SignInAgain(false, OpenScreenNames(), closed);
  }
  // An older value is kept and not read anew, so the baseline remains the wallet from before the
  // step that was cut short.
  if (!walletBefore_) walletBefore_ = serverSetup()->Wallet();
  return *walletBefore_;
}

bool MainJob::PlayCommanderPurchases() {
  // Without the tour option or a local server to stage on, the step is skipped and counts as
  // passed.
  if (!options_.tour || serverSetup() == nullptr) return true;
  ServerSetup& server = *serverSetup();
  // Called with false it puts back a roster kept earlier and tells whether there was one; with
  // true it keeps the present one. This order matters: keeping first would store a roster that an
  // unfinished step had already changed.
  const bool hadKept = server.KeepCommanders(false);
  if (!server.KeepCommanders(true)) {
    return summary_.Fail(kStep, "the server did not keep its commander roster: " + server.lastError());
  }
  const std::array<int64_t, 4> wallet = BeginPutBackStep(hadKept);
  std::string failed, lines;
  if (!OpenCommanderWindowFromHud(kStep)) {
    // Noted and not returned, since the roster and wallet must still be put back below.
    failed = "the HUD's Commanders button opened no commander window";
  } else {
    using Press = std::function<std::string()>;
    // Run in this order: the rest's skip readies the commander for what follows, and the unlock
    // comes last because its arrow presses move the selection away from the commander the others
    // work on.
    const Press presses[] = {
        [&] { return SkipCommanderRest(); },
        [&] { return BuyCommanderVariant(); },
        [&] { return TrainAndRankUpCommander(); },
        [&] { return DismantleCommanderItem(); },
        [&] { return UnlockCommanderForPremium(); },
    };
    for (const Press& press : presses) {
      const std::string outcome = press();
      // An outcome without the leading "+" is a failure's text. The first one ends the loop, and
      // the presses after it are not tried.
      if (outcome.empty() || outcome[0] != '+') {
        failed = "the commander window: " + outcome;
        break;
      }
      // Drops the "+" and joins the rest: "+a" and "+b" give "a; b", while a bare "+" adds
      // nothing, not even a separator.
      if (outcome.size() > 1) lines += (lines.empty() ? "" : "; ") + outcome.substr(1);
    }
  }
  // No resource 3 was given in this step, so this closes the window and any offer and leaves the
  // wallet to the ending below.
  CloseCommanderWindow(0);
  // What was given and not spent goes back, and the roster as it stood.
  return EndPutBackStep(kStep, wallet, server.KeepCommanders(false), failed,
                        "the HUD's Commanders button opened the commander window: " + lines +
                            "; premium given for each, the server's roster put back and signed in again");
}

}  // namespace app
