// The services step's layout slots, in the layout editor the layout slots'
// reply opens (as the HUD's mode slot button asks for it): a locked slot's
// tab bought through its box's Yes (140032); the active slot's Edit, which
// loads its placements (140031) and shows the slot's controls; a building
// carried away and back in the editor, which enables Save, and the Save
// (140048), which closes the editor. Opened again: the saved slot's Use,
// whose box's Yes loads and activates it (140031, 140049); a second slot
// (its saved layout staged on the server as the first's) copied over the
// first by the copy panel's tab and its box's Yes (140031, 140044). Each
// is checked by its command and the editor or the slot model.
// The premium the purchase spends and the staged slot are taken back after;
// kind-0 buildings, which no slot holds, stand aside on the server
// meanwhile.
#include <array>
#include <cstdlib>
#include <functional>
#include <string>

#include "app/ElementShown.h"
#include "app/JobSummary.h"
#include "app/JobWindows.h"
#include "app/MainJob.h"
#include "app/ServerSetup.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "game/api/ServerApiCalls.h"
#include "game/models/ModeSlotModel.h"
#include "game/models/PlayerData.h"
#include "game/base/BaseView.h"
#include "game/base/Building.h"
#include "game/data/rows/BuildingKind.h"
#include "game/core/GridPoint.h"
#include "game/net/messages/base/BaseLayoutLoadRequest.h"
#include "game/net/messages/base/BaseLayoutSaveRequest.h"
#include "game/net/messages/base/BaseLayoutSlotSaveRequest.h"
#include "game/net/messages/base/ModeSlotLayoutRequest.h"
#include "game/net/messages/base/LayoutSlotPurchaseRequest.h"
#include "game/screens/base_layout/BaseLayoutWindow.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Toggle2D.h"
#include "game/ui/windows/MessageBoxPopup.h"
#include "game/ui/windows/PopupManager.h"

namespace app {
namespace {

constexpr double kReplySeconds = 30.0;
constexpr double kSettleSeconds = 1.0;
constexpr const char* kStep = "layout slots";
// The first slot the demo player has not bought (content/localserver/layout.json).
constexpr int32_t kLockedSlot = 3;
constexpr int64_t kStagedPremium = 2000;
// The slot whose saved layout is staged, then copied over the active one.
constexpr int32_t kCopiedSlot = 2;
// A building's move on the base, which the editor's moves never send.
constexpr int32_t kMoveCommand = 140011;

std::string Cell(game::GridPoint cell) { return "(" + std::to_string(cell.x) + ", " + std::to_string(cell.y) + ")"; }

}  // namespace

bool MainJob::PressLayoutSlots() {
  ServerSetup& server = *serverSetup();
  DismissStandingBox();
  // A building of kind 0 (the demo's snare post, once the build step has
  // placed one) is dropped from every layout slot by the slot model's
  // rule, so no slot would cover the base: such buildings are taken off the
  // server's base for the editor's presses and put back after.
  std::vector<std::string> keptAside;
  for (const std::string& row : server.Layout()) {
    const int32_t id = std::atoi(row.c_str());
    const game::Building* building = game::BaseView::Instance().FindBuildingById(id);
    if (building != nullptr && building->GetKind() == game::BuildingKind::None) keptAside.push_back(row);
  }
  std::string closed;
  const auto signIn = [&] { return SignInAgain(false, OpenScreenNames(), closed); };
  if (!keptAside.empty()) {
    for (const std::string& row : keptAside) server.RemoveBuilding(std::atoi(row.c_str()));
    if (!signIn()) return summary_.Fail(kStep, "the sign-in without the kind-0 buildings did not come home" + restartStall_);
    summary_.Progress("layout slots: " + std::to_string(keptAside.size()) +
                      " building(s) of kind 0, which no layout slot holds, taken off the base for the editor");
  }
  const std::array<int64_t, 4> walletBefore = StagePremium(kStagedPremium);
  game::ModeSlotModel& model = game::ModeSlotModel::Instance();
  std::string failed;
  std::vector<std::string> done;
  const auto fail = [&failed](std::string why) {
    if (failed.empty()) failed = std::move(why);
    return false;
  };
  game::BaseLayoutWindow* editor = nullptr;
  const auto editorOpen = [&editor] { return (editor = OpenWindow<game::BaseLayoutWindow>()) != nullptr; };
  game::ServerApi::RequestLayoutSlotStates(true);
  if (!WaitFor(editorOpen, kReplySeconds)) {
    failed = "the layout slots' reply opened no layout editor";
  }
  AwaitReplies();
  const engine::Ref<game::BaseLayoutWindow> held(editor);
  // A control pressed, the box it asks answered Yes (when `asks`), the
  // command sent and the model's change in.
  const auto press = [&](game::Element2D* control, const std::string& name, bool asks, int32_t command,
                         const std::function<bool()>& changed) {
    if (!failed.empty()) return false;
    if (!held || !ElementShown(control)) return fail("the layout editor showed no " + name);
    const size_t sent = ServerCount(command);
    if (!PressAgainUnanswered(control->gameObject(), "the " + name,
                              [&] { return asks ? PopupBox() != nullptr : ServerCount(command) > sent; })) {
      return fail("the " + name + (asks ? " asked nothing" : " sent nothing (" + std::to_string(command) + ")"));
    }
    if (asks) {
      WaitFor([] { return false; }, kSettleSeconds / 2);
      game::MessageBoxPopup* box = PopupBox();
      const std::string said = box != nullptr && box->messageLabel ? box->messageLabel->GetText() : std::string();
      game::Button2D* yes = box != nullptr && ElementShown(box->firstButton.Get()) ? box->firstButton.Get() : nullptr;
      if (yes == nullptr ||
          !PressAgainUnanswered(yes->gameObject(), "the " + name + "'s Yes", [&] { return ServerCount(command) > sent; })) {
        DismissStandingBox("the layout editor");
        return fail("the " + name + "'s box (\"" + said + "\") sent nothing (" + std::to_string(command) + ")");
      }
    }
    if (!WaitFor([&] { return RepliesIn() && changed(); }, kReplySeconds)) {
      DismissStandingBox("the layout editor");
      return fail("the " + name + "'s reply (" + std::to_string(command) + ") changed nothing in the slots");
    }
    done.push_back(name + " (" + std::to_string(command) + ")");
    return true;
  };
  const auto tab = [&](int32_t slot) -> game::Element2D* {
    return held ? held->slotTabs[static_cast<size_t>(slot - 1)].Get() : nullptr;
  };
  if (failed.empty() && !model.IsSlotLocked(kLockedSlot)) {
    fail("slot " + std::to_string(kLockedSlot) + " stood unlocked before its purchase");
  }
  // The locked slot's tab, bought, once the editor's camera has zoomed in
  // and its slot view shows.
  WaitFor([&] { return held && ElementShown(tab(kLockedSlot)); }, kReplySeconds);
  const int64_t premium = server.Wallet()[3];
  press(tab(kLockedSlot), "locked slot's tab", true, game::LayoutSlotPurchaseRequest::kCommand,
        [&] { return !model.IsSlotLocked(kLockedSlot) && server.Wallet()[3] < premium; });
  DismissStandingBox("the layout editor");
  // The active slot chosen and its Edit pressed: the slot's placements
  // loaded (140031) and its slot controls shown; then the editor's close.
  const int32_t active = model.activeSlot;
  if (failed.empty() && held && active >= 1 && active <= game::BaseLayoutWindow::kSlotCount) {
    WaitFor([] { return false; }, kSettleSeconds);
    const size_t loads = ServerCount(game::BaseLayoutLoadRequest::kCommand);
    if (!PressAgainUnanswered(tab(active)->gameObject(), "the active slot's tab",
                              [&] { return held && held->editedSlot == active; })) {
      fail("the active slot's tab did not choose it");
    } else if (!ElementShown(held->editSlotButton.Get()) ||
               !PressAgainUnanswered(held->editSlotButton->gameObject(), "the Edit button",
                                     [&] { return ServerCount(game::BaseLayoutLoadRequest::kCommand) > loads; }) ||
               !WaitFor([&] { return held && ElementShown(held->slotControls.Get()) && RepliesIn(); },
                        kReplySeconds)) {
      fail("the Edit button " + std::string(ServerCount(game::BaseLayoutLoadRequest::kCommand) > loads
                                                  ? "loaded the slot and showed no slot controls"
                                                  : "loaded no slot (140031)"));
    } else {
      done.push_back("the active slot's Edit (140031)");
    }
  } else if (failed.empty()) {
    fail("the editor named no active slot (" + std::to_string(active) + ")");
  }
  if (failed.empty() && held) failed = SaveMovedSlot(*held, done);
  if (failed.empty()) failed = UseAndCopySlots(done);
  // The editor open now (the first or the one opened again) closed by its
  // close, the box that asks about changes answered Yes.
  const engine::Ref<game::BaseLayoutWindow> last(OpenWindow<game::BaseLayoutWindow>());
  if (failed.empty() && last && ElementShown(last->closeButton.Get())) {
    PressAgainUnanswered(last->closeButton->gameObject(), "the editor's close",
                         [&] { return !last || !last->IsOpen() || PopupBox() != nullptr; });
    if (game::MessageBoxPopup* box = PopupBox(); box != nullptr && ElementShown(box->firstButton.Get())) {
      TouchElement(box->firstButton->gameObject());
    }
    if (!WaitFor([&] { return !last || !last->IsOpen(); }, kReplySeconds)) fail("the editor's close left it open");
  }
  if (last && last->IsOpen()) last->Close();
  WaitFor([&] { return !last || !last->IsOpen(); }, kSettleSeconds);
  DismissStandingBox();
  server.CopyLayoutSlot(kCopiedSlot, 0);
  // Put back: the wallet as it stood, the buildings kept aside.
  PutWalletBack(walletBefore);
  if (!keptAside.empty()) {
    for (const std::string& row : keptAside) server.AddBuilding(row);
    if (!signIn()) return summary_.Fail(kStep, "the sign-in with the kind-0 buildings back did not come home" + restartStall_);
  }
  if (!failed.empty()) return summary_.Fail(kStep, failed);
  std::string pressed;
  for (const std::string& one : done) pressed += (pressed.empty() ? "" : ", ") + one;
  summary_.Ok(kStep, "in the layout editor, pressed and answered: " + pressed);
  return true;
}

// In the active slot's controls: a building carried away and back, which
// enables Save; the Save sends the slot (140048) and closes the editor.
// "" when done, else what failed.
std::string MainJob::SaveMovedSlot(game::BaseLayoutWindow& editor, std::vector<std::string>& done) {
  const engine::Ref<game::BaseLayoutWindow> held(&editor);
  game::GridPoint to{};
  game::Building* chosen = MovableBuilding(to);
  if (chosen == nullptr) return "no building in the layout editor has a free place beside it";
  const engine::Ref<game::Building> building(chosen);
  const game::GridPoint from = chosen->GetCell();
  const std::string name = "building " + std::to_string(chosen->GetDataId());
  const size_t saves = ServerCount(game::BaseLayoutSaveRequest::kCommand);
  const size_t moves = ServerCount(kMoveCommand);
  if (held->saveButton && held->saveButton->IsEnabled() && ElementShown(held->saveButton.Get())) {
    return "the editor's Save stood enabled before anything moved";
  }
  FocusOn(*chosen);
  if (!CarryBuilding(building.Get(), to, false) || !CarryBuilding(building.Get(), from, false)) {
    return "in the layout editor, a finger's drag of " + name + " from " + Cell(from) + " to " + Cell(to) +
           " and back left it at " + (building ? Cell(building->GetCell()) : std::string("nothing"));
  }
  if (ServerCount(kMoveCommand) != moves) return "the editor's drag of " + name + " was told to the server (140011)";
  if (!held || !ElementShown(held->saveButton.Get()) || !held->saveButton->IsEnabled()) {
    std::string stored;
    for (const int32_t id : held ? held->storedIds : std::vector<int32_t>{}) {
      stored += (stored.empty() ? "" : ", ") + std::to_string(id);
    }
    return "the editor's drag of " + name + " left Save off (" +
           (held && ElementShown(held->saveIncompleteButton.Get()) ? "the incomplete save shown, " : "") +
           "buildings in storage: " + (stored.empty() ? "none" : stored) + ")";
  }
  if (!PressAgainUnanswered(held->saveButton->gameObject(), "the editor's Save",
                            [&] { return ServerCount(game::BaseLayoutSaveRequest::kCommand) > saves; })) {
    return "the editor's Save sent no layout (140048)";
  }
  AwaitReplies();
  if (!WaitFor([&] { return !held || !held->IsOpen(); }, kReplySeconds)) return "the editor's Save left it open";
  if (game::ModeSlotModel::Instance().GetEmptyFlag(game::ModeSlotModel::Instance().activeSlot)) {
    return "after its Save the active slot stood empty";
  }
  done.push_back(name + " carried from " + Cell(from) + " to " + Cell(to) + " and back in the editor, its Save (" +
                 std::to_string(game::BaseLayoutSaveRequest::kCommand) + ") closing the editor");
  return "";
}

// The editor opened again: the saved active slot's Use, answered Yes, loads
// and activates it (140031, 140049); a second slot, its saved layout staged
// as the first's, copied over the first by its Copy, the copy panel's tab
// of the first and the box's Yes (140031, 140044). "" when done.
std::string MainJob::UseAndCopySlots(std::vector<std::string>& done) {
  ServerSetup& server = *serverSetup();
  game::ModeSlotModel& model = game::ModeSlotModel::Instance();
  const int32_t active = model.activeSlot;
  if (server.CopyLayoutSlot(kCopiedSlot, active)) return "slot " + std::to_string(kCopiedSlot) + " held a layout";
  game::BaseLayoutWindow* editor = nullptr;
  game::ServerApi::RequestLayoutSlotStates(true);
  if (!WaitFor([&editor] { return (editor = OpenWindow<game::BaseLayoutWindow>()) != nullptr; }, kReplySeconds)) {
    return "the layout slots' reply opened no layout editor again";
  }
  AwaitReplies();
  const engine::Ref<game::BaseLayoutWindow> held(editor);
  const auto tab = [&](int32_t slot) -> game::Element2D* {
    return held ? held->slotTabs[static_cast<size_t>(slot - 1)].Get() : nullptr;
  };
  WaitFor([&] { return held && ElementShown(tab(active)); }, kReplySeconds);
  WaitFor([] { return false; }, kSettleSeconds);
  // A box's Yes, pressed until the command goes.
  const auto yes = [&](const std::string& what, int32_t command, size_t before) {
    WaitFor([] { return PopupBox() != nullptr; }, kSettleSeconds * 3);
    game::MessageBoxPopup* box = PopupBox();
    const std::string said = box != nullptr ? TextOf(box->messageLabel) : std::string();
    if (box == nullptr || !ElementShown(box->firstButton.Get())) return "the " + what + " asked nothing";
    if (!PressAgainUnanswered(box->firstButton->gameObject(), "the " + what + "'s Yes",
                              [&] { return ServerCount(command) > before; }) ||
        (AwaitReplies(), !WaitFor([&] { return ServerCount(command) > before && RepliesIn(); }, kReplySeconds))) {
      DismissStandingBox("the layout editor");
      return "the " + what + "'s box (\"" + said + "\") sent nothing (" + std::to_string(command) + ")";
    }
    return std::string();
  };
  const auto choose = [&](int32_t slot) {
    return held && ElementShown(tab(slot)) &&
           PressAgainUnanswered(tab(slot)->gameObject(), "slot " + std::to_string(slot) + "'s tab",
                                [&] { return held && held->editedSlot == slot && ElementShown(held->useSlotButton.Get()); });
  };
  // The active slot's Use.
  if (!choose(active)) return "the editor opened again did not choose slot " + std::to_string(active);
  const size_t activations = ServerCount(game::BaseLayoutSlotSaveRequest::kCommand);
  if (!PressAgainUnanswered(held->useSlotButton->gameObject(), "the Use button", [] { return PopupBox() != nullptr; })) {
    return "the saved slot's Use asked nothing";
  }
  if (const std::string said = TextOf(PopupBox()->messageLabel); !ElementShown(PopupBox()->secondButton.Get())) {
    DismissStandingBox("the layout editor");
    return "the saved slot's Use said \"" + said + "\" and asked nothing";
  }
  if (std::string why = yes("Use", game::BaseLayoutSlotSaveRequest::kCommand, activations); !why.empty()) return why;
  DismissStandingBox("the layout editor");
  done.push_back("the saved slot's Use and its Yes (" + std::to_string(game::BaseLayoutLoadRequest::kCommand) + ", " +
                 std::to_string(game::BaseLayoutSlotSaveRequest::kCommand) + ")");
  // Slot 2's Copy, then the copy panel's tab of the active slot.
  WaitFor([] { return false; }, kSettleSeconds);
  if (!choose(kCopiedSlot)) return "the editor did not choose slot " + std::to_string(kCopiedSlot);
  const size_t loads = ServerCount(game::BaseLayoutLoadRequest::kCommand);
  game::Element2D* target = held->copySlotTabs[static_cast<size_t>(active - 1)].Get();
  if (!ElementShown(held->copyButton.Get()) ||
      !PressAgainUnanswered(held->copyButton->gameObject(), "the Copy button",
                            [&] { return held && held->copyMode && ElementShown(target); })) {
    return std::string("slot 2's Copy ") + (ServerCount(game::BaseLayoutLoadRequest::kCommand) > loads
                                                 ? "loaded it and showed no copy panel"
                                                 : "loaded nothing (140031)");
  }
  const size_t copies = ServerCount(game::ModeSlotLayoutRequest::kCommand);
  if (!PressAgainUnanswered(target->gameObject(), "the copy panel's tab of slot " + std::to_string(active),
                            [] { return PopupBox() != nullptr; })) {
    return "the copy panel's tab of slot " + std::to_string(active) + " asked nothing";
  }
  if (std::string why = yes("copy", game::ModeSlotLayoutRequest::kCommand, copies); !why.empty()) return why;
  if (!WaitFor([&] { return held && !held->copyMode; }, kReplySeconds)) return "the copy's reply left the copy panel up";
  DismissStandingBox("the layout editor");
  done.push_back("slot " + std::to_string(kCopiedSlot) + "'s Copy over slot " + std::to_string(active) +
                 " by the copy panel's tab and its Yes (" + std::to_string(game::BaseLayoutLoadRequest::kCommand) + ", " +
                 std::to_string(game::ModeSlotLayoutRequest::kCommand) + ")");
  return "";
}

}  // namespace app
