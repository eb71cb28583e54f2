// A staged sub-step of the timed pass, bought as a player buys it from the
// catalogue's special purchase panel (opened by the HUD's countdown): it
// starts with the pass ended on the server and the player's data read
// again, reads the pass's terms as the player data gives them, confirms the
// price by touch and checks the purchase (360011) ran the pass; then the
// server's pass is put back.
#include <string>

#include "app/ElementShown.h"
#include "app/JobSummary.h"
#include "app/MainJob.h"
#include "app/ServerSetup.h"
#include "engine/runtime/Time.h"
#include "game/core/DurationFormatter.h"
#include "game/models/PlayerData.h"
#include "game/scene/MainSceneController.h"
#include "game/screens/hud/MainHudWindow.h"
#include "game/screens/store/HubScreen.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/windows/ChoiceDialogPopup.h"
#include "game/ui/windows/Screen2DHandler.h"
#include "game/ui/windows/WindowManager.h"

namespace app {
namespace {

constexpr double kReplySeconds = 30.0;
constexpr double kSettleSeconds = 1.0;

template <class W>
W* OpenWindow() {
  W* window = game::WindowManager::Instance().Get<W>();
  return window != nullptr && window->IsOpen() ? window : nullptr;
}

std::string TextOf(const engine::Ref<game::Label2D>& label) { return label ? label->GetText() : std::string(); }

// Whether a label shows the number among its text.
bool Reads(const engine::Ref<game::Label2D>& label, int32_t number) {
  return TextOf(label).find(std::to_string(number)) != std::string::npos;
}

}  // namespace

bool MainJob::EndPassForPurchase(const char* step, int64_t& passBefore) {
  DismissStandingBox();
  passBefore = serverSetup()->SetPassSecondsLeft(0);
  game::PlayerData::RequestData();
  AwaitReplies();
  if (game::PlayerData::boostValue > 0) return summary_.Fail(step, "the player's data kept the pass running after it ended");
  if (game::PlayerData::specialPurchasePrice < 1) return summary_.Fail(step, "the player's data gave the pass no price");
  if (game::MainSceneController::GetWallet().GetPremium() < game::PlayerData::specialPurchasePrice) {
    return summary_.Fail(step, "the player holds " + std::to_string(game::MainSceneController::GetWallet().GetPremium()) +
                                   " premium, less than the pass's " +
                                   std::to_string(game::PlayerData::specialPurchasePrice));
  }
  return true;
}

bool MainJob::ConfirmPassPrice(const char* step, std::string& asked) {
  game::ChoiceDialogPopup* choice = nullptr;
  WaitFor([&choice] { return (choice = OpenChoiceDialog()) != nullptr; }, kSettleSeconds);
  if (choice == nullptr || !choice->costButton) return summary_.Fail(step, "the buy button asked for no confirmation");
  // The dialog comes up in front of the window over a moment.
  WaitFor([] { return false; }, kSettleSeconds);
  asked = choice->costButton->GetText();
  const size_t sent = ServerCount(360011);
  if (!TouchElement(choice->costButton->gameObject())) return summary_.Fail(step, "the confirmation's price took no touch");
  if (!WaitFor([sent, this] { return ServerCount(360011) > sent; }, kReplySeconds)) {
    return summary_.Fail(step, "the confirmation sent no pass purchase (360011)");
  }
  AwaitReplies();
  if (game::PlayerData::boostValue < 1) return summary_.Fail(step, "the purchase's reply left the pass not running");
  return true;
}

// The catalogue's special purchase: the HUD's player countdown opens it on
// the store tab; its panel shows the pass's terms, its Buy asks for the
// price, and the panel counts the pass's time down once bought.
bool MainJob::BuyPassFromCatalogue() {
  constexpr const char* kStep = "catalogue pass";
  int64_t passBefore = 0;
  const auto putBack = [&] {
    serverSetup()->SetPassSecondsLeft(passBefore);
    game::PlayerData::RequestData();
    AwaitReplies();
  };
  if (!EndPassForPurchase(kStep, passBefore)) return putBack(), false;
  game::MainHudWindow* hud = game::MainHudWindow::GetOpen();
  game::Element2D* countdown = hud != nullptr ? hud->playerTimerPanel.Get() : nullptr;
  if (!ElementShown(countdown)) return putBack(), summary_.Fail(kStep, "the HUD shows no player countdown");
  WaitFor([] { return false; }, kSettleSeconds);
  TouchElement(countdown->gameObject());
  game::HubScreen* hub = nullptr;
  WaitFor([&hub] { return (hub = OpenWindow<game::HubScreen>()) != nullptr && ElementShown(hub->specialPurchasePanel); },
          kReplySeconds);
  if (hub == nullptr || !ElementShown(hub->specialPurchasePanel)) {
    return putBack(), summary_.Fail(kStep, "the HUD's countdown opened no special purchase panel");
  }
  WaitFor([] { return false; }, kSettleSeconds);
  const std::string valueA = TextOf(hub->specialValueLabelA), hoursA = TextOf(hub->specialHoursLabelA);
  const std::string price = TextOf(hub->specialPriceLabel);
  const bool terms = Reads(hub->specialValueLabelA, game::PlayerData::specialPurchaseValueA) &&
                     Reads(hub->specialValueLabelB, game::PlayerData::specialPurchaseValueB) &&
                     price == std::to_string(game::PlayerData::specialPurchasePrice);
  // The Buy takes a press from one full second after the pass's end.
  WaitFor([hub] { return hub->specialBuyButton && hub->specialBuyButton->IsEnabled(); }, 5.0);
  const int32_t premiumBefore = game::MainSceneController::GetWallet().GetPremium();
  std::string asked;
  const bool touched = hub->specialBuyButton && ElementShown(hub->specialBuyButton) &&
                       TouchElement(hub->specialBuyButton->gameObject());
  const bool bought = touched && ConfirmPassPrice(kStep, asked);
  const int32_t paid = premiumBefore - game::MainSceneController::GetWallet().GetPremium();
  const int32_t left = game::PlayerData::BoostSecondsLeft(engine::Time::realtimeSinceStartup());
  if (hub->IsOpen()) hub->Close();
  WaitFor([] { return false; }, kSettleSeconds);
  putBack();
  if (!terms) {
    return summary_.Fail(kStep, "the special purchase panel read \"" + valueA + "\", \"" + price +
                                    "\", not the player data's terms of the pass");
  }
  if (!touched) return summary_.Fail(kStep, "the special purchase panel's Buy took no touch");
  if (!bought) return false;
  if (asked != price) return summary_.Fail(kStep, "its Buy asked for " + asked + " premium, the panel's price is " + price);
  summary_.Ok(kStep, "the HUD's countdown opened the special purchase panel reading \"" + valueA + "\", \"" + hoursA +
                         "\" and the price " + price + "; its Buy asked for " + asked + " premium, the confirmation paid " +
                         std::to_string(paid) + " premium and bought the pass (360011), " +
                         game::DurationFormatter::Format(left) + " left");
  return true;
}

}  // namespace app
