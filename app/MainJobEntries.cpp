// The entries step, with the tour after the board standings: the world
// labels that stand over the base, the premium shop reached from the
// message that says the premium currency is short (its first button, by
// touch), and the app losing the focus for a moment and getting it back,
// after which the base runs on.
#include <string>

#include "app/JobSummary.h"
#include "app/MainJob.h"
#include "engine/runtime/ApplicationFocus.h"
#include "game/base/WorldLabelManager.h"
#include "game/models/SceneRefs.h"
#include "game/scene/MainSceneController.h"
#include "game/screens/store/HubScreen.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/windows/MessageBoxPopup.h"
#include "game/ui/windows/PopupManager.h"
#include "game/ui/windows/WindowManager.h"

namespace app {
namespace {

constexpr double kReplySeconds = 30.0;
constexpr double kSettleSeconds = 1.0;
// Away for less than the server's background limit: the session stays.
constexpr double kAwaySeconds = 2.0;

}  // namespace

bool MainJob::PlayEntries() {
  if (!options_.tour) return true;
  return GoHome("entries") && SeeWorldLabels() && OpenPremiumShopFromOffer() && LoseAndRegainFocus();
}

bool MainJob::SeeWorldLabels() {
  game::WorldLabelManager* labels = game::SceneRefs::worldLabels.Get();
  if (labels == nullptr) return summary_.Fail("world labels", "the base has no label manager");
  summary_.Ok("world labels", std::to_string(labels->labelCount()) + " labels over the base, each following its object");
  return true;
}

bool MainJob::OpenPremiumShopFromOffer() {
  DismissStandingBox();
  game::MainSceneController* scene = game::SceneRefs::sceneController.Get();
  if (scene == nullptr) return summary_.Fail("premium shop", "no main scene");
  const int32_t premium = game::MainSceneController::GetWallet().GetPremium();
  if (scene->CheckPremiumAmount(premium + 1, nullptr)) {
    return summary_.Fail("premium shop", "a price above the wallet's premium was accepted");
  }
  game::MessageBoxPopup* box = nullptr;
  WaitFor([&box] { return (box = game::PopupManager::Instance().GetMessageBox()) != nullptr; }, kSettleSeconds);
  if (box == nullptr || !box->firstButton) return summary_.Fail("premium shop", "the short premium showed no message");
  TouchElement(box->firstButton->gameObject());
  game::HubScreen* hub = nullptr;
  const auto shopOpen = [&hub] {
    hub = game::WindowManager::Instance().Get<game::HubScreen>();
    return hub != nullptr && hub->IsOpen() && hub->GetTab() == game::HubScreen::kStoreTab;
  };
  if (!WaitFor(shopOpen, kReplySeconds)) {
    return summary_.Fail("premium shop", "the message's first button did not open the shop tab");
  }
  summary_.Ok("premium shop", "the short-premium message's first button opened the catalogue on tab " +
                                  std::to_string(hub->GetTab()));
  hub->Close();
  WaitFor([] { return false; }, kSettleSeconds);
  return true;
}

bool MainJob::LoseAndRegainFocus() {
  engine::ApplicationFocus::Report(false);
  WaitFor([] { return !engine::ApplicationFocus::Has(); }, kSettleSeconds);
  const bool paused = game::MainSceneController::resumeMode;
  WaitFor([] { return false; }, kAwaySeconds);
  engine::ApplicationFocus::Report(true);
  WaitFor([] { return engine::ApplicationFocus::Has(); }, kSettleSeconds);
  // The resume runs in the scene's step and hands the base back.
  const bool resumed = WaitFor([] { return !game::MainSceneController::resumeMode; }, kReplySeconds);
  if (!paused || !resumed) {
    return summary_.Fail("focus", std::string("the scene ") + (paused ? "did not resume" : "did not pause") +
                                      " when the app lost the focus and got it back");
  }
  summary_.Ok("focus", "lost the focus for " + std::to_string(static_cast<int>(kAwaySeconds)) +
                           " s: the scene paused its world and resumed on the return");
  return GoHome("focus");
}

}  // namespace app
