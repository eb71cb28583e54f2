// The services step's layout slots, in the layout editor the layout slots'
// reply opens (as the HUD's mode slot button asks for it): a locked slot's
// tab bought through its box's Yes (140032); the active slot's Edit, which
// loads its placements (140031) and shows the slot's controls; the
// editor's close. Each is checked by its command and the editor or the
// slot model.
// The premium the purchase spends is staged and taken back after.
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
#include "game/api/ServerApiCalls.h"
#include "game/models/ModeSlotModel.h"
#include "game/models/PlayerData.h"
#include "game/net/messages/base/BaseLayoutLoadRequest.h"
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

}  // namespace

bool MainJob::PressLayoutSlots() {
  ServerSetup& server = *serverSetup();
  DismissStandingBox();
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
  if (failed.empty() && held && ElementShown(held->closeButton.Get())) {
    PressAgainUnanswered(held->closeButton->gameObject(), "the editor's close",
                         [&] { return !held || !held->IsOpen() || PopupBox() != nullptr; });
    if (game::MessageBoxPopup* box = PopupBox(); box != nullptr && ElementShown(box->firstButton.Get())) {
      TouchElement(box->firstButton->gameObject());
    }
    if (!WaitFor([&] { return !held || !held->IsOpen(); }, kReplySeconds)) fail("the editor's close left it open");
  }
  if (held && held->IsOpen()) held->Close();
  WaitFor([&] { return !held || !held->IsOpen(); }, kSettleSeconds);
  DismissStandingBox();
  // Put back: the wallet as it stood.
  PutWalletBack(walletBefore);
  if (!failed.empty()) return summary_.Fail(kStep, failed);
  std::string pressed;
  for (const std::string& one : done) pressed += (pressed.empty() ? "" : ", ") + one;
  summary_.Ok(kStep, "in the layout editor, pressed and answered: " + pressed);
  return true;
}

}  // namespace app
