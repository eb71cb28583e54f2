// The account step (MainJob::PlayAccountSignIn, with --tour, after it): the
// device's platform player signs in from the account window the HUD's player
// card opens, by touch on its platform button, and the account web service
// signs in with the platform's identity proof, which the local server checks
// and answers.

#include "app/JobSummary.h"
#include "app/MainJob.h"
#include "engine/object/GameObject.h"
#include "engine/platform/SocialPlatform.h"
#include "game/platform/AccountSession.h"
#include "game/platform/AccountWebClient.h"
#include "game/platform/AccountWebService.h"
#include "game/screens/hud/MainHudWindow.h"
#include "game/screens/settings/AccountLinkWindow.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/windows/WindowManager.h"
#include "app/ServerSetup.h"

namespace app {
namespace {

constexpr double kOpenSeconds = 3.0;
constexpr double kSignInSeconds = 10.0;
// Touches on the platform button before the sign-in counts as failed.
constexpr int kSignInTouches = 3;

}  // namespace

game::AccountLinkWindow* MainJob::OpenAccountWindow() {
  const auto cardShown = [] {
    const game::MainHudWindow* hud = game::MainHudWindow::GetOpen();
    return hud != nullptr && hud->cardOwnButtonC && hud->cardOwnButtonC->gameObject()->activeInHierarchy();
  };
  const auto accountOpen = [] {
    const game::AccountLinkWindow* window = game::WindowManager::Instance().Get<game::AccountLinkWindow>();
    return window != nullptr && window->IsOpen();
  };
  // After a sign-in (a step before signs in again) the HUD's replies are
  // still coming in, and a touch before locks its buttons a moment: the
  // player waits for both, and touches again where the finger landed on
  // nothing.
  constexpr int kTries = 2;
  for (int attempt = 0; attempt < kTries && !accountOpen(); ++attempt) {
    WaitFor(RepliesIn, kSignInSeconds);
    WaitFor([] { return game::MainHudWindow::hudInputReady; }, kOpenSeconds);
    game::MainHudWindow* hud = game::MainHudWindow::GetOpen();
    if (hud == nullptr || !hud->playerPanelButton) return nullptr;
    // The card's button toggles it: touched only while the card is put away.
    if (!cardShown()) {
      TouchElement(hud->playerPanelButton->gameObject());
      WaitFor(cardShown, kOpenSeconds);
    }
    if (!cardShown()) continue;
    WaitFor(RepliesIn, kSignInSeconds);
    if (!cardShown() || !TouchElement(game::MainHudWindow::GetOpen()->cardOwnButtonC->gameObject())) continue;
    WaitFor(accountOpen, kOpenSeconds);
  }
  game::AccountLinkWindow* window = game::WindowManager::Instance().Get<game::AccountLinkWindow>();
  if (window == nullptr || !window->IsOpen() || !window->platformButton) {
    accountStall_ = std::string(" (the player card ") + (cardShown() ? "shown" : "not shown") + ", the HUD " +
                    (game::MainHudWindow::hudInputReady ? "taking touches" : "locked") + ", replies " +
                    (RepliesIn() ? "in" : "still out") + ")";
    return nullptr;
  }
  return window;
}

bool MainJob::PlayAccountSignIn() {
  FlowStep("the account sign-in");
  // With the tour, after it; against another server its account service is
  // not ours to check.
  if (!options_.tour || !setup_) return true;
  if (!WaitUntilHome()) return summary_.Fail("account", "the home base did not stand");
  // A device with a platform player signed in.
  engine::SocialPlatform::ScriptActive(true);
  engine::SocialPlatform::ScriptSignedIn({"Demo Commander", "G:1000001", false});

  // The account web service's sign-ins, as the server counts them.
  const auto signIns = [this] { return setup_->AccountWebCounts().first; };
  const int64_t signInsBefore = signIns();
  // The sign-in brings the account web user id; with it the client asks the
  // platform for its identity proof. From the account window as the player
  // opens it, the window closed again after.
  // A sign-in whose answer was lost on the way (the server counted it, the
  // client never heard) is tapped again, as a player would.
  const auto signedIn = [this] {
    const game::AccountWebService* service = game::AccountWebService::Instance();
    return service != nullptr && !service->serviceToken().empty() && service->GetUserId() == setup_->AccountWebUser();
  };
  int touches = 0;
  for (; touches < kSignInTouches && !signedIn(); ++touches) {
    // A sign-in whose answer was cut leaves its failure box over the base:
    // the player puts it away before the next touch.
    if (touches > 0) DismissStandingBox("the account sign-in");
    game::AccountLinkWindow* window = OpenAccountWindow();
    if (window == nullptr) {
      return summary_.Fail("account", "the player card's account button opened no account window" + accountStall_);
    }
    WaitFor([] { return game::AccountSession::Instance().GetCurrentState() == game::AccountSession::kIdle; },
            kSignInSeconds);
    const int64_t signInsAtTouch = signIns();
    if (!TouchElement(window->platformButton->gameObject())) {
      return summary_.Fail("account", "the account window's platform button took no touch");
    }
    WaitFor(
        [&signIns, signInsAtTouch] {
          return signIns() > signInsAtTouch ||
                 game::AccountSession::Instance().GetCurrentState() == game::AccountSession::kIdle;
        },
        kSignInSeconds);
    AwaitReplies();
    // What the sign-in went on to (a link of the platform player) ends too.
    WaitFor([] { return game::AccountSession::Instance().GetCurrentState() == game::AccountSession::kIdle; },
            kSignInSeconds);
    if (game::AccountLinkWindow* open = game::WindowManager::Instance().Get<game::AccountLinkWindow>();
        open != nullptr && open->IsOpen()) {
      open->Close(false);
    }
    WaitFor([] { return false; }, 0.5);
  }
  WaitFor(
      [] {
        const game::AccountWebService* service = game::AccountWebService::Instance();
        return service != nullptr && !service->serviceToken().empty();
      },
      kSignInSeconds);
  const game::AccountWebService* service = game::AccountWebService::Instance();
  if (signIns() == signInsBefore) {
    return summary_.Fail("account", "no identity proof reached the account web service (" +
                                        std::to_string(setup_->AccountWebCounts().second) + " refused)");
  }
  if (service == nullptr || service->GetUserId() != setup_->AccountWebUser()) {
    return summary_.Fail("account", "the account web service's answer did not sign the session in");
  }
  // The account check links the free platform player to the account.
  game::AccountSession& session = game::AccountSession::Instance();
  const auto linked = [&session] {
    return session.GetLinkedPlatformId().value_or("") == session.GetPlatformUserId() && session.GetLinkStatus() == 1;
  };
  WaitFor(linked, kSignInSeconds);
  summary_.Ok("account", "the platform player signed in by touch; the identity proof signed the account web "
                         "service in as user " + service->GetUserId() +
                         (linked() ? "; the platform player " + session.GetPlatformUserId() + " is linked to the account"
                                   : "; the platform player " + session.GetPlatformUserId() +
                                         " is not linked to the account (linked: " +
                                         session.GetLinkedPlatformId().value_or("none") + ", bound to: " +
                                         session.GetBoundUserId() + ", user " + session.GetUserId() +
                                         (session.LinkRefusedFinally() ? ", refused for good)" : ")")));
  return true;
}

}  // namespace app
