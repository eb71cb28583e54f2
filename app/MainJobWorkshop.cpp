// The services step's workshop, opened by the HUD's Exchange button
// (370001): an equipped item taken off from its slot and equipped again
// from its inventory cell (370009), the next inventory cell bought
// (370010) and an equipment slot bought for premium (370006), each through
// its box's Yes; a material produced from its row's panel (370007) and
// finished now for premium (370008); last the item dismantled (370003).
// Each press is checked by its command on the server and the workshop
// model it changed. The premium it spends is staged and taken back after.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "app/ElementShown.h"
#include "app/JobSummary.h"
#include "app/JobWindows.h"
#include "app/MainJob.h"
#include "app/ServerSetup.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "game/models/ExchangeModel.h"
#include "game/models/PlayerData.h"
#include "game/screens/hud/MainHudWindow.h"
#include "game/screens/workshop/WorkshopWindow.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/ItemCell2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/ListView2D.h"
#include "game/ui/kit/Toggle2D.h"
#include "game/ui/kit/UiEvent.h"
#include "game/ui/windows/MessageBoxPopup.h"
#include "game/ui/windows/PopupManager.h"

namespace app {
namespace {

constexpr double kReplySeconds = 30.0;
constexpr double kSettleSeconds = 1.0;
constexpr const char* kStep = "workshop";
// The demo workshop's equipped item and its unequipped one
// (content/localserver/workshop.json).
constexpr int32_t kWornItem = 1;
constexpr int32_t kLooseItem = 2;
// Premium staged for the paid presses, taken back after.
constexpr int64_t kStagedPremium = 2000;
// The inventory cell's parts (WorkshopWindow::FillInventoryCell).
constexpr size_t kCellButton = 1;
constexpr size_t kCellId = 4;
constexpr size_t kCellDismantle = 7;
constexpr size_t kCellLocked = 12;
// An equipment slot row's parts (WorkshopWindow::RefreshEquipSlots).
constexpr size_t kSlotButton = 1;
constexpr size_t kSlotPremium = 7;

game::Element2D* Shown(game::Element2D* element) { return ElementShown(element) ? element : nullptr; }

// The inventory's shown part of the item's cell (or of the first cell
// showing that part, for `item` 0), its cell scrolled into the view as a
// player's finger would.
game::Element2D* CellPart(const game::WorkshopWindow& window, int32_t item, size_t part) {
  game::ListView2D* list = window.inventoryList.Get();
  if (list == nullptr) return nullptr;
  for (int32_t i = 0; i < list->GetItemCount(); ++i) {
    auto* cell = dynamic_cast<game::ItemCell2D*>(list->GetItem(i));
    if (cell == nullptr) continue;
    const auto* id = cell->GetElementAs<game::Label2D>(static_cast<int32_t>(kCellId));
    if (item != 0 && (!ElementShown(id) || id->GetText() != std::to_string(item))) continue;
    if (game::Element2D* shown = Shown(cell->GetElementAs<game::Element2D>(static_cast<int32_t>(part)))) {
      list->ScrollToItem(i, false);
      return shown;
    }
  }
  return nullptr;
}

const game::ExchangeEntry* Item(int32_t id) { return game::ExchangeModel::Instance().Entries.find(id); }

}  // namespace

bool MainJob::PressWorkshop() {
  DismissStandingBox();
  game::MainHudWindow* hud = game::MainHudWindow::GetOpen();
  if (hud == nullptr || !ElementShown(hud->exchangeButton.Get())) {
    return summary_.Fail(kStep, "the HUD showed no Exchange button");
  }
  const std::array<int64_t, 4> walletBefore = StagePremium(kStagedPremium);
  game::ExchangeModel& model = game::ExchangeModel::Instance();
  game::WorkshopWindow* window = nullptr;
  std::string failed;
  std::vector<std::string> done;
  const auto fail = [&failed](std::string why) {
    if (failed.empty()) failed = std::move(why);
    return false;
  };
  const auto open = [&window] {
    window = OpenWindow<game::WorkshopWindow>();
    return window != nullptr && RepliesIn();
  };
  // A control pressed, the box it asks (when it asks one) answered Yes, the
  // command sent and the model's change (`changed`) in.
  const auto press = [&](game::Element2D* control, const std::string& name, int32_t command,
                         const std::function<bool()>& changed) {
    if (!failed.empty()) return false;
    if (control == nullptr) return fail("the workshop showed no " + name);
    const size_t sent = ServerCount(command);
    if (!PressAgainUnanswered(control->gameObject(), "the " + name,
                              [&] { return PopupBox() != nullptr || ServerCount(command) > sent; })) {
      return fail("the " + name + " asked nothing and sent nothing (" + std::to_string(command) + ")");
    }
    if (ServerCount(command) == sent) {
      WaitFor([] { return false; }, kSettleSeconds / 2);
      game::MessageBoxPopup* box = PopupBox();
      game::Element2D* yes = box == nullptr                      ? nullptr
                             : Shown(box->firstButton.Get()) != nullptr ? box->firstButton.Get()
                                                                        : Shown(box->singleButton.Get());
      const std::string said = box != nullptr && box->messageLabel ? box->messageLabel->GetText() : std::string();
      if (yes == nullptr || !PressAgainUnanswered(yes->gameObject(), "the " + name + "'s Yes",
                                                  [&] { return ServerCount(command) > sent; })) {
        DismissStandingBox("the workshop");
        return fail("the " + name + "'s box (\"" + said + "\") sent nothing (" + std::to_string(command) + ")");
      }
    }
    if (!WaitFor([&] { return RepliesIn() && changed(); }, kReplySeconds)) {
      DismissStandingBox("the workshop");
      return fail("the " + name + "'s reply (" + std::to_string(command) + ") changed nothing in the workshop");
    }
    DismissStandingBox("the workshop");
    done.push_back(name + " (" + std::to_string(command) + ")");
    return true;
  };

  const size_t states = ServerCount(370001);
  WaitFor([] { return game::MainHudWindow::hudInputReady; }, kReplySeconds);
  if (!PressAgainUnanswered(hud->exchangeButton->gameObject(), "the HUD's Exchange button", open)) {
    fail("the HUD's Exchange button opened no workshop (370001 sent " + std::to_string(ServerCount(370001) - states) +
         " times)");
  }
  const engine::Ref<game::WorkshopWindow> held(window);
  if (failed.empty() && ElementShown(window->introCloseButton.Get())) {
    PressAgainUnanswered(window->introCloseButton->gameObject(), "the intro's close",
                         [&] { return held && ElementShown(held->inventoryList.Get()); });
  }
  const auto flag = [](int32_t id) {
    const game::ExchangeEntry* item = Item(id);
    return item != nullptr ? item->flagValue : -1;
  };
  const auto slotOf = [&](int32_t id) -> game::Element2D* {
    if (!held) return nullptr;
    for (const auto& row : held->slotRows) {
      game::Element2D* button = Shown(row.elements[kSlotButton].Get());
      if (button != nullptr && button->GetData<int32_t>(game::WorkshopWindow::kDataKeyA) == id) return button;
    }
    return nullptr;
  };
  const auto slotForSale = [&]() -> game::Element2D* {
    if (!held) return nullptr;
    for (const auto& row : held->slotRows) {
      if (game::Element2D* premium = Shown(row.elements[kSlotPremium].Get())) return premium;
    }
    return nullptr;
  };
  if (failed.empty() && held) {
    press(slotOf(kWornItem), "equipped item's slot", 370009, [&] { return flag(kWornItem) == 0; });
    press(held ? CellPart(*window, kWornItem, kCellButton) : nullptr, "taken-off item's cell", 370009,
          [&] { return flag(kWornItem) == 1; });
    const int32_t cells = model.PurchaseCount;
    press(held ? CellPart(*window, 0, kCellLocked) : nullptr, "locked inventory cell", 370010,
          [&] { return model.PurchaseCount > cells; });
    const int32_t level = model.Level;
    press(slotForSale(), "equipment slot's premium price", 370006, [&] { return model.Level > level; });
  }
  // A material's row whose panel offers a recipe the materials afford, its
  // production and its finish now.
  if (failed.empty() && held) {
    const auto panelShown = [&] { return held && ElementShown(held->materialPanel.Get()); };
    const auto closePanel = [&] {
      if (panelShown() && ElementShown(held->materialPanelCloseButton.Get())) {
        PressAgainUnanswered(held->materialPanelCloseButton->gameObject(), "the material panel's close",
                             [&] { return !panelShown(); });
      }
    };
    const auto chosen = [&] {
      const auto* a = held ? held->recipeAToggle.Get() : nullptr;
      const auto* b = held ? held->recipeBToggle.Get() : nullptr;
      return (ElementShown(a) && a->IsOn()) || (ElementShown(b) && b->IsOn());
    };
    bool offered = false;
    for (const auto* rows : {&window->materialRowsA, &window->materialRowsB}) {
      for (size_t i = 0; !offered && held && i < rows->size(); ++i) {
        game::Element2D* material = (*rows)[i].Get();
        game::Element2D* button =
            Shown(material ? material->GetChildComponent<game::Element2D>(game::WorkshopWindow::kRowButton) : nullptr);
        if (button == nullptr || !PressAgainUnanswered(button->gameObject(), "the material's row", panelShown)) continue;
        offered = chosen();
        if (!offered) closePanel();
      }
    }
    if (!offered) {
      fail("no material row's panel offered a recipe the workshop's materials afford");
    } else {
      press(Shown(held->produceButton.Get()), "panel's produce button", 370007,
            [&] { return model.JobValue > 0 && model.JobSeconds > 0; });
      press(held ? Shown(held->finishNowButton.Get()) : nullptr, "production's finish now", 370008,
            [&] { return model.JobSeconds == 0; });
      closePanel();
    }
  }
  // Last, the loose item dismantled.
  if (failed.empty() && held) {
    WaitFor([&] { return model.ExchangeIdle && RepliesIn(); }, kReplySeconds);
    // A dismantle box taken down by code (the tour's) ran no No: the
    // workshop still waits for that dismantle. The No it stood for is
    // given, as the player's would.
    if (!model.ExchangeIdle) {
      summary_.Progress("the workshop waited for a dismantle whose box went without its No; the No given");
      held->OnDismantleCancelled(game::UiEvent(game::UiEventKind::Click, nullptr));
    }
    press(CellPart(*window, kLooseItem, kCellDismantle), "loose item's dismantle", 370003,
          [&] { return Item(kLooseItem) == nullptr; });
  }
  if (held && held->IsOpen()) {
    if (ElementShown(held->closeButton.Get())) TouchElement(held->closeButton->gameObject());
    WaitFor([&] { return !held || !held->IsOpen(); }, kSettleSeconds);
    if (held && held->IsOpen()) held->Close();
  }
  DismissStandingBox();
  // Put back: the wallet as it stood.
  PutWalletBack(walletBefore);
  if (!failed.empty()) return summary_.Fail(kStep, failed);
  std::string pressed;
  for (const std::string& one : done) pressed += (pressed.empty() ? "" : ", ") + one;
  summary_.Ok(kStep, "the HUD's Exchange button opened the workshop (370001); pressed, each answered: " + pressed);
  return true;
}

}  // namespace app
