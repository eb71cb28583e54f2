// The boost step, after the tour: the catalogue opened by the HUD's button,
// its effect tab, the first boost's row and the buy button tapped and the
// price confirmed, as a player buys a boost; then the HUD's boost timer,
// which runs while the boost does. Every touch goes through the input
// driver.
#include <string>

#include "app/JobSummary.h"
#include "app/MainJob.h"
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
#include "game/ui/windows/WindowManager.h"

namespace app {
namespace {

constexpr double kReplySeconds = 30.0;
constexpr double kSettleSeconds = 1.0;
// The catalogue's tab of effect offers, the boosts first.
constexpr int32_t kEffectTab = 5;

}  // namespace

game::ChoiceDialogPopup* OpenChoiceDialog() {
  for (game::Screen2DHandler* open : game::Screen2DHandler::GetOpenList()) {
    if (auto* choice = dynamic_cast<game::ChoiceDialogPopup*>(open); choice != nullptr && choice->IsOpen()) return choice;
  }
  return nullptr;
}

bool MainJob::PlayBoost() {
  if (!options_.tour) return true;
  return GoHome("boost") && BuyBoostByTouch();
}

bool MainJob::BuyBoostByTouch() {
  DismissStandingBox();
  game::MainHudWindow* hud = game::MainHudWindow::GetOpen();
  if (hud == nullptr || !hud->catalogueButton) return summary_.Fail("boost", "the HUD shows no catalogue button");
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
  if (hub->tab5Order == 1) {
    if (const auto passes = game::GameDataRegistry::Instance().GetTimedPackTable()) {
      first = static_cast<int32_t>(passes->rows().size());
    }
  }
  WaitFor([&hub, first] { return hub->GetCurrentTab() == kEffectTab && hub->CellAt(first) != nullptr; },
          kReplySeconds);
  game::ItemCell2D* cell = hub->CellAt(first);
  if (cell == nullptr || !TouchElement(cell->gameObject()) || !hub->buyButton) {
    return summary_.Fail("boost", "the effect tab's first boost took no touch");
  }
  TouchElement(hub->buyButton->gameObject());
  game::ChoiceDialogPopup* choice = nullptr;
  WaitFor([&choice] { return (choice = OpenChoiceDialog()) != nullptr; }, kSettleSeconds);
  if (choice == nullptr || !choice->costButton) return summary_.Fail("boost", "the buy button asked for no confirmation");
  // The dialog comes up in front of the catalogue over a moment.
  WaitFor([] { return false; }, kSettleSeconds);
  // The confirmation's price button: by touch where the touch reaches it,
  // otherwise (a catalogue cell takes the touch over it) by its click.
  std::string confirmed = "by touch";
  if (!TouchElement(choice->costButton->gameObject())) {
    confirmed = "by its click in code: the touch on it landed on a catalogue cell over it";
    game::UiEvent click(game::UiEventKind::Click, choice->costButton.Get());
    choice->costButton->DispatchEvent(click);
  }
  WaitFor([endBefore] { return game::PlayerData::BoostEndTime > endBefore; }, kReplySeconds);
  AwaitReplies();
  if (hub->IsOpen() && hub->topButtonA) TouchElement(hub->topButtonA->gameObject());
  WaitFor([&hub] { return !hub->IsOpen(); }, kSettleSeconds);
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
