// The services step's paid actions of the action bar, each confirmed by
// its price: the headquarters' work slot bought through its dialog's price
// button, a production building's boost through its box's price button,
// and a paid line's timed boost through its window's Buy and box's Yes.
// Each is checked by the premium the server took and, for the first two,
// the client's state it changed (one worker more, the boost's timer
// running). The premium they spend is staged and taken back after.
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
#include "game/base/BaseView.h"
#include "game/base/Building.h"
#include "game/models/PlayerData.h"
#include "game/net/messages/buffs/TimedBoostBuyRequest.h"
#include "game/screens/action_bar/MainMenuPanel.h"
#include "game/screens/upgrade/BuildingBoostWindow.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/windows/ChoiceDialogPopup.h"
#include "game/ui/windows/MessageBoxPopup.h"
#include "game/ui/windows/PopupManager.h"
#include "game/ui/windows/Screen2DHandler.h"
#include "game/ui/windows/WindowManager.h"

namespace app {
namespace {

constexpr double kReplySeconds = 30.0;
constexpr double kSettleSeconds = 1.0;
constexpr const char* kStep = "paid actions";
// The demo base's headquarters and its first production building
// (content/localserver/player.json's layout).
constexpr int32_t kHeadquartersType = 1;
constexpr int32_t kBoostedType = 2;
// The paid line whose action bar offers a timed boost.
constexpr int32_t kTimedBoostType = 20;
constexpr int64_t kStagedPremium = 2000;

game::Building* FirstOfType(int32_t type) {
  for (const auto& building : game::BaseView::Instance().GetBuildings()) {
    if (building && building->GetTypeId() == type) return building.Get();
  }
  return nullptr;
}

// The box with an option button standing in front, or null.
game::MessageBoxPopup* OptionBox() {
  game::MessageBoxPopup* box = nullptr;
  for (game::Screen2DHandler* open : game::Screen2DHandler::GetOpenList()) {
    if (auto* standing = dynamic_cast<game::MessageBoxPopup*>(open); standing != nullptr && standing->IsOpen()) {
      box = standing;
    }
  }
  return box != nullptr && ElementShown(box->optionButton.Get()) ? box : nullptr;
}

void CloseBar() {
  if (auto* bar = OpenWindow<game::MainMenuPanel>()) bar->Close();
}

}  // namespace

bool MainJob::PressPaidActions() {
  ServerSetup& server = *serverSetup();
  DismissStandingBox();
  const std::array<int64_t, 4> walletBefore = StagePremium(kStagedPremium);
  std::string failed;
  std::string said;
  const auto fail = [&failed](std::string why) {
    if (failed.empty()) failed = std::move(why);
    return false;
  };
  // The building's action button pressed until `asked` shows the price
  // control, which is pressed; the server's premium taken and `changed` in.
  const auto buy = [&](int32_t type, int32_t action, const std::string& name,
                       const std::function<game::Button2D*()>& asked, const std::function<bool()>& changed) {
    if (!failed.empty()) return false;
    game::Building* building = FirstOfType(type);
    game::MainMenuPanel* bar = building != nullptr ? SelectByTouch(building) : nullptr;
    engine::GameObject* button = bar != nullptr ? ActionButton(*bar, action) : nullptr;
    if (button == nullptr) {
      return fail("the action bar of the building of type " + std::to_string(type) + " offered no " + name);
    }
    game::Button2D* price = nullptr;
    if (!PressAgainUnanswered(button, "the " + name, [&] { return (price = asked()) != nullptr; })) {
      CloseBar();
      return fail("the " + name + " asked no price");
    }
    WaitFor([] { return false; }, kSettleSeconds / 2);
    const int64_t premium = server.Wallet()[3];
    price = asked();
    said = price != nullptr ? price->GetText() : std::string();
    if (price == nullptr || !TouchElement(price->gameObject()) ||
        !WaitFor([&] { return server.Wallet()[3] < premium && RepliesIn() && changed(); }, kReplySeconds)) {
      DismissStandingBox("the action bar");
      CloseBar();
      return fail("the " + name + "'s price (\"" + said + "\") " +
                  (server.Wallet()[3] < premium ? "changed nothing on the client" : "took no premium on the server"));
    }
    said = name + " for " + std::to_string(premium - server.Wallet()[3]) + " premium";
    CloseBar();
    WaitFor([] { return false; }, kSettleSeconds);
    return true;
  };
  const int32_t workers = game::PlayerData::GetInfo().workerCount;
  std::string bought;
  if (buy(kHeadquartersType, game::MainMenuPanel::kActionBuyWorkSlot, "work slot button",
          [] {
            game::ChoiceDialogPopup* dialog = OpenChoiceDialog();
            return dialog != nullptr && ElementShown(dialog->costButton.Get()) ? dialog->costButton.Get() : nullptr;
          },
          [&] { return game::PlayerData::GetInfo().workerCount == workers + 1; })) {
    bought = said;
  }
  game::Building* boosted = FirstOfType(kBoostedType);
  const engine::Ref<game::Building> held(boosted);
  if (buy(kBoostedType, game::MainMenuPanel::kActionBoost, "boost button",
          [] {
            game::MessageBoxPopup* box = OptionBox();
            return box != nullptr ? box->optionButton.Get() : nullptr;
          },
          [&] { return held && held->HasRunningTimer(); })) {
    bought += "; the " + said;
  }
  // The paid line's timed boost: its window from the action bar, its Buy
  // and the box's Yes (360014).
  if (failed.empty()) {
    game::Building* line = FirstOfType(kTimedBoostType);
    game::MainMenuPanel* bar = line != nullptr ? SelectByTouch(line) : nullptr;
    engine::GameObject* action = bar != nullptr ? ActionButton(*bar, game::MainMenuPanel::kActionTimedBoost) : nullptr;
    game::BuildingBoostWindow* window = nullptr;
    const auto windowOpen = [&window] { return (window = OpenWindow<game::BuildingBoostWindow>()) != nullptr; };
    const size_t sent = ServerCount(game::TimedBoostBuyRequest::kCommand);
    const int64_t premium = server.Wallet()[3];
    if (action == nullptr) {
      fail("the action bar of the building of type " + std::to_string(kTimedBoostType) + " offered no timed boost");
    } else if (!PressAgainUnanswered(action, "the timed boost button", windowOpen)) {
      fail("the timed boost button opened no boost window");
    } else if (WaitFor([] { return false; }, kSettleSeconds / 2); !ElementShown(window->buyButton.Get()) ||
               !PressAgainUnanswered(window->buyButton->gameObject(), "the boost window's Buy",
                                     [] { return PopupBox() != nullptr; })) {
      fail("the boost window's Buy asked nothing");
    } else if (game::MessageBoxPopup* box = PopupBox(); !ElementShown(box->firstButton.Get()) ||
               !PressAgainUnanswered(box->firstButton->gameObject(), "the boost's Yes", [&] {
                 return ServerCount(game::TimedBoostBuyRequest::kCommand) > sent;
               }) ||
               !WaitFor([&] { return RepliesIn() && server.Wallet()[3] < premium; }, kReplySeconds)) {
      fail("the boost's Yes " + std::string(ServerCount(game::TimedBoostBuyRequest::kCommand) > sent
                                                ? "took no premium on the server"
                                                : "sent no purchase (360014)"));
    } else {
      bought += "; the paid line's timed boost for " + std::to_string(premium - server.Wallet()[3]) + " premium";
    }
    CloseIfOpen<game::BuildingBoostWindow>();
    CloseBar();
  }
  CloseBar();
  DismissStandingBox();
  const int32_t workersAfter = game::PlayerData::GetInfo().workerCount;
  // Put back: the wallet as it stood.
  PutWalletBack(walletBefore);
  if (!failed.empty()) return summary_.Fail(kStep, failed);
  summary_.Ok(kStep, "the headquarters' " + bought + ", each taken by the server (the workers " +
                         std::to_string(workers) + " -> " + std::to_string(workersAfter) +
                         ", the boost's timer running)");
  return true;
}

}  // namespace app
