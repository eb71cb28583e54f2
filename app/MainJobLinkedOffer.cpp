// The HUD's link offer once the account is linked: the offer's panel
// opened and put off with its Later button, which draws the offer again
// with the linked mark, and the mark's touch refreshes the offer.
#include <string>

#include "app/JobSummary.h"
#include "app/MainJob.h"
#include "engine/object/GameObject.h"
#include "game/screens/hud/MainHudWindow.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Element2D.h"

namespace app {
namespace {

constexpr double kSettleSeconds = 1.0;

bool Shown(const game::Element2D* element) { return element != nullptr && element->IsVisible(); }

}  // namespace

bool MainJob::RefreshLinkedOffer() {
  if (!options_.tour || !setup_) return true;
  if (!GoHome("linked offer")) return false;
  DismissStandingBox();
  game::MainHudWindow* hud = game::MainHudWindow::GetOpen();
  if (hud == nullptr) return summary_.Fail("linked offer", "no HUD");
  if (!game::MainHudWindow::IsAccountLinked()) {
    summary_.Progress("linked offer: left out: the account is not linked");
    return true;
  }
  if (!Shown(hud->linkOfferButton.Get())) {
    summary_.Progress("linked offer: left out: the HUD shows no link offer (its reward was claimed)");
    return true;
  }
  if (!Shown(hud->linkedAccountElement.Get())) {
    // The offer drawn before the link: its panel and Later, as a player
    // looks at the offer again and puts it off.
    if (!hud->openLinkRewardButton || !TouchElement(hud->openLinkRewardButton->gameObject()) ||
        !WaitFor([hud] { return Shown(hud->linkRewardPanel.Get()); }, kSettleSeconds)) {
      return summary_.Fail("linked offer", "the offer's touch opened no panel");
    }
    if (!hud->closeLinkRewardButton || !TouchElement(hud->closeLinkRewardButton->gameObject()) ||
        !WaitFor([hud] { return !Shown(hud->linkRewardPanel.Get()); }, kSettleSeconds)) {
      return summary_.Fail("linked offer", "the panel's Later button left it open");
    }
    if (!Shown(hud->linkedAccountElement.Get())) {
      return summary_.Fail("linked offer", "the offer drawn after the link shows no linked mark");
    }
    summary_.Progress("linked offer: the offer's panel put off with Later drew the offer with the linked mark");
  }
  return RefreshLinkOfferByTap();
}

}  // namespace app
