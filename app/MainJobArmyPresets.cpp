// The army window's presets, pressed as a player presses them from the
// HUD's ResetNotice button: the first preset's tab, its Create (or Edit),
// two taps on the first unit of the picker, the composition's remove, the
// Clear (its box declined first, then confirmed), a unit picked again and
// the Save (150013); the saved preset's Train with the wallet emptied of
// resources, whose shortfall offer is declined; then the locked second and
// third presets' tabs, each purchase box declined first and then bought
// for premium (150012), the new tab shown; the tabs between the pages, and
// an unsaved edit left by a tab (its box declined first). Each press is checked by the composition, the command the server
// took or the tab it shows. The server's presets and wallet are put back
// after, the game signed in again.
#include <array>
#include <string>

#include "app/ElementShown.h"
#include "app/JobSummary.h"
#include "app/JobWindows.h"
#include "app/MainJob.h"
#include "app/ServerSetup.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/text/NumberText.h"
#include "game/scene/MainSceneController.h"
#include "game/screens/hud/MainHudWindow.h"
#include "game/models/PlayerData.h"
#include "game/models/UnitStatsModel.h"
#include "game/screens/training/ArmyWindow.h"
#include "game/screens/training/ResourceConfirmPopup.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/ListItem2D.h"
#include "game/ui/kit/ListView2D.h"

namespace app {
namespace {

constexpr const char* kStep = "army presets";
constexpr double kReplySeconds = 30.0;
constexpr double kSettleSeconds = 1.0;
constexpr int32_t kUnlockCommand = 150012;
constexpr int32_t kSaveCommand = 150013;
// The picker cell's button and the composition cell's remove (the
// window's prefab).
constexpr size_t kPickerButton = 3;
constexpr size_t kCompositionRemove = 2;

game::ArmyWindow* Army() { return OpenWindow<game::ArmyWindow>(); }

game::Button2D* Shown(game::Button2D* button) { return ElementShown(button) ? button : nullptr; }

game::ResourceConfirmPopup* ShownConfirm() {
  for (game::Screen2DHandler* open : game::Screen2DHandler::GetOpenList()) {
    if (auto* popup = dynamic_cast<game::ResourceConfirmPopup*>(open); popup != nullptr && popup->IsOpen()) return popup;
  }
  return nullptr;
}

// The first cell's part of the list, shown; null without one.
game::Button2D* FirstPart(const engine::Ref<game::ListView2D>& list, size_t part) {
  if (!list) return nullptr;
  for (const engine::Ref<game::Element2D>& cell : list->GetItemList()) {
    auto* item = dynamic_cast<game::ListItem2D*>(cell.Get());
    if (item == nullptr || part >= item->parts.size() || !item->parts[part]) continue;
    if (auto* button = Shown(item->parts[part]->GetComponent<game::Button2D>())) return button;
  }
  return nullptr;
}

int32_t Units() {
  int32_t n = 0;
  if (const game::ArmyWindow* army = Army()) {
    for (const auto& [type, count] : army->composition) n += count;
  }
  return n;
}

}  // namespace

// The first preset edited as a player edits it: "+" and its line, or what failed.
std::string MainJob::EditFirstPreset() {
  game::ArmyWindow* army = Army();
  if (army == nullptr || Shown(army->preset1Tab.Get()) == nullptr) return "the army window showed no first preset tab";
  const auto presetShown = [] { return Army() != nullptr && ElementShown(Army()->presetPanel); };
  if (!PressAgainUnanswered(army->preset1Tab->gameObject(), "the first preset's tab", presetShown)) {
    return "the first preset's tab showed no preset page";
  }
  const auto editing = [] { return Army() != nullptr && ElementShown(Army()->saveButton); };
  game::Button2D* open = Shown(Army()->createButton.Get()) != nullptr ? Army()->createButton.Get()
                                                                     : Shown(Army()->editButton.Get());
  const std::string opener = open == Army()->createButton.Get() ? "Create" : "Edit";
  if (open == nullptr || !PressAgainUnanswered(open->gameObject(), "the preset's " + opener, editing)) {
    return "the preset's Create or Edit showed no Save";
  }
  // A composition the preset held already is cleared below.
  const auto pick = [this](const std::string& name) {
    const int32_t before = Units();
    game::Button2D* cell = Army() != nullptr ? FirstPart(Army()->unitPickerList, kPickerButton) : nullptr;
    return cell != nullptr && PressAgainUnanswered(cell->gameObject(), name, [before] { return Units() == before + 1; });
  };
  if (!pick("the picker's first unit") || !pick("the picker's first unit again")) {
    return "a tap on the picker's first unit added none to the composition";
  }
  const int32_t picked = Units();
  game::Button2D* remove = FirstPart(Army()->compositionList, kCompositionRemove);
  if (remove == nullptr ||
      !PressAgainUnanswered(remove->gameObject(), "the composition's remove", [picked] { return Units() == picked - 1; })) {
    return "the composition's remove took no unit out";
  }
  // The Clear's box: its cancel keeps the composition, its OK empties it.
  const auto clear = [] { return Army() != nullptr ? Shown(Army()->clearButton.Get()) : nullptr; };
  const auto boxShown = [] { return PopupBox() != nullptr; };
  const int32_t kept = Units();
  if (clear() == nullptr || !PressAgainUnanswered(clear()->gameObject(), "the composition's Clear", boxShown)) {
    return "the composition's Clear asked nothing";
  }
  const engine::Ref<game::MessageBoxPopup> box(PopupBox());
  if (!box->secondButton || !PressAgainUnanswered(box->secondButton->gameObject(), "the Clear box's cancel",
                                                  [&box] { return !box || !box->IsOpen(); }) ||
      Units() != kept) {
    return "the Clear box's cancel did not keep the composition of " + std::to_string(kept);
  }
  if (clear() == nullptr || !PressAgainUnanswered(clear()->gameObject(), "the composition's Clear", boxShown) ||
      !PressAgainUnanswered(PopupBox()->firstButton->gameObject(), "the Clear box's OK", [] { return Units() == 0; })) {
    return "the Clear box's OK left " + std::to_string(Units()) + " units in the composition";
  }
  if (!pick("the picker's first unit after the Clear")) return "the picker added nothing after the Clear";
  const size_t saved = ServerCount(kSaveCommand);
  game::Button2D* save = Shown(Army()->saveButton.Get());
  if (save == nullptr ||
      !PressAgainUnanswered(save->gameObject(), "the preset's Save", [&] { return ServerCount(kSaveCommand) > saved; })) {
    return "the preset's Save sent no 150013";
  }
  AwaitReplies();
  if (!WaitFor([] { return Army() != nullptr && ElementShown(Army()->editButton); }, kReplySeconds)) {
    return "the saved preset showed no Edit again";
  }
  return "+the first preset's tab and its " + opener + " opened the editor; two taps on the picker's first unit added " +
         std::to_string(picked) + ", its remove took one out, the Clear's cancel kept them and its OK emptied the "
         "composition; one unit picked again and saved (150013), the preset showing its Edit again";
}

// The saved preset's Train with resources 1 to 3 taken from the wallet:
// the shortfall's offer lists what is missing, and its cancel trains
// nothing. The wallet comes back with the step's put-back.
std::string MainJob::TrainPresetShort() {
  game::Button2D* train = Army() != nullptr ? Shown(Army()->trainPresetButton.Get()) : nullptr;
  if (train == nullptr) return "the saved preset showed no Train";
  ServerSetup& server = *serverSetup();
  const std::array<int64_t, 4> wallet = server.Wallet();
  server.ChangeWallet({-wallet[0], -wallet[1], -wallet[2], 0});
  game::PlayerData::RequestData();
  AwaitReplies();
  const int32_t army = game::UnitStatsModel::Instance().GetArmySize();
  if (!PressAgainUnanswered(train->gameObject(), "the preset's Train", [] { return ShownConfirm() != nullptr; })) {
    return "the preset's Train with an empty wallet offered no shortfall";
  }
  game::ResourceConfirmPopup* offer = ShownConfirm();
  const std::string asked = TextOf(offer->textLabel);
  if (asked.empty()) return "the shortfall offer showed no text";
  const engine::Ref<game::ResourceConfirmPopup> held(offer);
  game::Button2D* cancel = Shown(offer->costCancelButton.Get()) != nullptr ? offer->costCancelButton.Get()
                                                                         : Shown(offer->pairCancelButton.Get());
  if (cancel == nullptr || !PressAgainUnanswered(cancel->gameObject(), "the shortfall offer's cancel",
                                                 [&held] { return !held || !held->IsOpen(); })) {
    return "the shortfall offer stayed after its cancel";
  }
  WaitFor([] { return false; }, kSettleSeconds);
  if (game::UnitStatsModel::Instance().GetArmySize() != army || Army() == nullptr) {
    return "the shortfall offer's cancel trained the preset or closed the army window";
  }
  return "+with the wallet emptied of resources its Train offered \"" + asked +
         "\" for what was missing, whose cancel trained nothing";
}

// The locked presets bought one after the other, the second's tab first
// (the third's opens once the second is owned): "+" and the line, or what
// failed.
std::string MainJob::BuyLockedPresets() {
  struct Locked {
    const char* name;
    engine::Ref<game::Button2D> game::ArmyWindow::*locked;
    engine::Ref<game::Button2D> game::ArmyWindow::*bought;
    engine::Ref<game::Label2D> game::ArmyWindow::*price;
  };
  static constexpr Locked kLocked[] = {
      {"second", &game::ArmyWindow::preset2LockedTab, &game::ArmyWindow::preset2Tab, &game::ArmyWindow::preset2PriceLabel},
      {"third", &game::ArmyWindow::preset3LockedTab, &game::ArmyWindow::preset3Tab, &game::ArmyWindow::preset3PriceLabel},
  };
  std::string line;
  for (const Locked& preset : kLocked) {
    const auto locked = [&preset] { return Army() != nullptr ? Shown((Army()->*preset.locked).Get()) : nullptr; };
    const std::string name = std::string("the locked ") + preset.name + " preset's tab";
    if (locked() == nullptr) return "the army window showed no " + name;
    int32_t price = 0;
    engine::TryParseInt32(TextOf(Army()->*preset.price), price);
    StagePremium(price);
    const int32_t before = game::MainSceneController::GetWallet().GetPremium();
    std::string asked;
    const std::string failed = DeclineThenConfirm(locked, name, kUnlockCommand, false, asked);
    if (!failed.empty()) return failed;
    if (!WaitFor([&preset] { return Army() != nullptr && ElementShown(Army()->*preset.bought) &&
                                    !ElementShown(Army()->*preset.locked); },
                 kReplySeconds)) {
      return std::string("the bought ") + preset.name + " preset's tab did not show";
    }
    line += (line.empty() ? "" : "; ") + name + " asked \"" + asked + "\", whose cancel bought nothing and whose OK "
            "bought it (150012) for " + std::to_string(before - game::MainSceneController::GetWallet().GetPremium()) +
            " premium, its tab shown";
  }
  return "+" + line;
}

// The tabs between the presets and the training page; then an unsaved
// edit of the first preset left by another tab, whose box's cancel keeps
// the edit and whose OK leaves it: "+" and the line, or what failed.
std::string MainJob::SwitchPresetTabs() {
  using Tab = engine::Ref<game::Button2D> game::ArmyWindow::*;
  const auto press = [this](Tab tab, const char* name, int32_t page) {
    game::Button2D* button = Army() != nullptr ? Shown((Army()->*tab).Get()) : nullptr;
    return button != nullptr &&
           PressAgainUnanswered(button->gameObject(), name, [page] { return Army() != nullptr && Army()->currentPage == page; });
  };
  if (!press(&game::ArmyWindow::preset2Tab, "the second preset's tab", 2) ||
      !press(&game::ArmyWindow::preset3Tab, "the third preset's tab", 3) ||
      !press(&game::ArmyWindow::trainingTab, "the training tab", game::ArmyWindow::kTrainingPage) ||
      !press(&game::ArmyWindow::preset1Tab, "the first preset's tab", 1)) {
    return "a tab of the army window showed no page of its own (page " +
           std::to_string(Army() != nullptr ? Army()->currentPage : 0) + ")";
  }
  const auto editing = [] { return Army() != nullptr && ElementShown(Army()->saveButton); };
  game::Button2D* edit = Shown(Army()->editButton.Get());
  if (edit == nullptr || !PressAgainUnanswered(edit->gameObject(), "the saved preset's Edit", editing)) {
    return "the saved preset's Edit opened no editor";
  }
  const int32_t before = Units();
  game::Button2D* cell = FirstPart(Army()->unitPickerList, kPickerButton);
  if (cell == nullptr || !PressAgainUnanswered(cell->gameObject(), "the picker's first unit", [before] { return Units() == before + 1; })) {
    return "the edit's pick added nothing";
  }
  const auto boxShown = [] { return PopupBox() != nullptr; };
  game::Button2D* second = Shown(Army()->preset2Tab.Get());
  if (second == nullptr || !PressAgainUnanswered(second->gameObject(), "the second preset's tab over an edit", boxShown)) {
    return "another tab over an unsaved edit asked nothing";
  }
  const engine::Ref<game::MessageBoxPopup> box(PopupBox());
  if (!box->secondButton ||
      !PressAgainUnanswered(box->secondButton->gameObject(), "the leave box's cancel", [&box] { return !box || !box->IsOpen(); }) ||
      !editing() || Army()->currentPage != 1) {
    return "the leave box's cancel did not keep the edit";
  }
  if (!PressAgainUnanswered(second->gameObject(), "the second preset's tab over an edit", boxShown) ||
      !PressAgainUnanswered(PopupBox()->firstButton->gameObject(), "the leave box's OK",
                            [] { return Army() != nullptr && Army()->currentPage == 2; })) {
    return "the leave box's OK did not show the second preset";
  }
  return "+the second, third, training and first tabs each showed their page; an unsaved pick on the first "
         "preset, left by the second's tab, asked to leave: the cancel kept the edit, the OK showed the second preset";
}

bool MainJob::PlayArmyPresets() {
  if (!options_.tour || serverSetup() == nullptr) return true;
  ServerSetup& server = *serverSetup();
  const bool hadKept = server.KeepPresets(false);
  if (!server.KeepPresets(true)) return summary_.Fail(kStep, "the server did not keep its presets: " + server.lastError());
  const std::array<int64_t, 4> wallet = BeginPutBackStep(hadKept);
  std::string failed, lines;
  DismissStandingBox();
  WaitFor([] { return game::MainHudWindow::hudInputReady; }, kReplySeconds);
  game::MainHudWindow* hud = game::MainHudWindow::GetOpen();
  if (hud == nullptr || Shown(hud->resetNoticeButton.Get()) == nullptr ||
      !PressAgainUnanswered(hud->resetNoticeButton->gameObject(), "the HUD's ResetNotice button",
                            [] { return Army() != nullptr; })) {
    failed = "the HUD's ResetNotice button opened no army window";
  } else {
    AwaitReplies();
    WaitFor([] { return false; }, kSettleSeconds);
    for (std::string (MainJob::*press)() : {&MainJob::EditFirstPreset, &MainJob::TrainPresetShort, &MainJob::BuyLockedPresets,
                                                &MainJob::SwitchPresetTabs}) {
      const std::string outcome = (this->*press)();
      if (outcome.empty() || outcome[0] != '+') {
        failed = "the army window: " + outcome;
        break;
      }
      lines += (lines.empty() ? "" : "; ") + outcome.substr(1);
    }
  }
  const bool wasOpen = Army() != nullptr;
  if (game::ArmyWindow* army = Army(); army != nullptr && Shown(army->closeButton.Get()) != nullptr) {
    PressAgainUnanswered(army->closeButton->gameObject(), "the army window's Close", [] { return Army() == nullptr; });
  }
  if (failed.empty() && wasOpen && Army() != nullptr) failed = "the army window stayed after its Close";
  CloseIfOpen<game::ArmyWindow>();
  DismissStandingBox();
  return EndPutBackStep(kStep, wallet, server.KeepPresets(false), failed,
                        "the HUD's ResetNotice button opened the army window: " + lines +
                            "; closed by its Close, the server's presets and wallet put back and signed in again");
}

}  // namespace app
