// The level window's two ways up, pressed as a player presses them on the
// demo base's depot: its instant upgrade for premium (the price given,
// staged), whose confirmation's close buys nothing and whose price button
// raises the level at once (140022); then its Upgrade with resources
// (140006), the work finished by the bar's finish-now (its box's close
// first, then its price: 140007), or run out on the game clock where the
// payment left some of it. Between the two, the next level with too little
// of resource 2: the offer of the rest bought (130004), the work started and
// cancelled by the bar's Cancel (its No, then Yes: 140009). The
// server's depot level and wallet are put back after, and the game signs in
// again so that the base and wallet shown are the server's again.
#include <array>
#include <functional>
#include <set>
#include <string>

#include "app/ElementShown.h"
#include "app/JobSummary.h"
#include "app/JobWindows.h"
#include "app/MainJob.h"
#include "app/ServerSetup.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/text/NumberText.h"
#include "game/base/BaseView.h"
#include "game/base/Building.h"
#include "game/data/ResourceBundle.h"
#include "game/models/PlacedBuilding.h"
#include "game/models/PlayerData.h"
#include "game/scene/MainSceneController.h"
#include "game/screens/action_bar/MainMenuPanel.h"
#include "game/screens/upgrade/BuildingLevelWindow.h"
#include "game/screens/upgrade/TimeSkipWindow.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/windows/MessageBoxPopup.h"
#include "game/ui/windows/PopupManager.h"
#include "game/ui/windows/Screen2DHandler.h"

namespace app {
namespace {

constexpr double kReplySeconds = 30.0;
constexpr double kSettleSeconds = 1.0;
// The demo's depot: its level 1 to 3 take 900 s and 3600 s of work.
constexpr int32_t kDepotType = 11;
constexpr double kWorkSeconds = 4000.0;
constexpr double kWorkStride = 20.0;

}  // namespace

// The bar's finish-now on the depot at work: the time skip for a long work,
// else a box asking the whole price. The time skip's close, or the box's,
// finishes nothing; opened again with the price given, the time skip's Buy
// or the box's price button pays (140007). `said`: what it did, or why it
// failed.
bool MainJob::SkipDepotWork(const std::function<game::Building*()>& depot, std::string& said) {
  ServerSetup& server = *serverSetup();
  const auto skipWindow = [] { return OpenWindow<game::TimeSkipWindow>(); };
  const auto answered = [&skipWindow] { return skipWindow() != nullptr || ShownPriceBox() != nullptr; };
  const auto open = [&] {
    DismissStandingBox();
    game::Building* b = depot();
    // The bar that still shows the depot is pressed again: a tap on the
    // selected depot would run its default action instead.
    game::MainMenuPanel* bar = OpenWindow<game::MainMenuPanel>();
    if (b != nullptr && (bar == nullptr || bar->selected.Get() != b)) bar = SelectByTouch(b);
    engine::GameObject* action = bar != nullptr ? ActionButton(*bar, game::MainMenuPanel::kActionFinishNow) : nullptr;
    if (action == nullptr) {
      said = bar == nullptr ? "a tap on the depot at work opened no action bar" : "the depot's bar offered no finish-now";
      return false;
    }
    if (!PressAgainUnanswered(action, "the depot's finish-now action", answered)) {
      said = "the depot's finish-now action asked nothing";
      return false;
    }
    WaitFor([] { return false; }, kSettleSeconds);
    return true;
  };
  const auto left = [&depot] {
    const game::Building* b = depot();
    return b != nullptr ? b->GetRemainingWorkSeconds() : 0;
  };
  const auto closeAll = [] {
    CloseIfOpen<game::TimeSkipWindow>();
    if (game::MainMenuPanel* bar = OpenWindow<game::MainMenuPanel>()) bar->Close();
  };
  const size_t sent = ServerCount(140007);
  if (!open()) {
    closeAll();
    return false;
  }
  // What asks: the time skip's close and Buy, or the box's close and price.
  const bool window = skipWindow() != nullptr;
  const std::string asker = window ? "the time skip" : "the finish-now box \"" + TextOf(ShownPriceBox()->messageLabel) + "\"";
  game::Button2D* close = window ? skipWindow()->closeButton.Get() : ShownPriceBox()->closeButton.Get();
  if (close == nullptr ||
      !PressAgainUnanswered(close->gameObject(), asker + "'s close", [&answered] { return !answered(); }) ||
      (WaitFor([] { return false; }, kSettleSeconds), ServerCount(140007) != sent)) {
    said = asker + "'s close " + (answered() ? "left it up" : "finished the work");
    closeAll();
    DismissStandingBox();
    return false;
  }
  if (!open()) {
    closeAll();
    return false;
  }
  int32_t price = 0;
  if (window && skipWindow() != nullptr) {
    price = skipWindow()->chargedCost;
  } else if (!window && ShownPriceBox() != nullptr) {
    engine::TryParseInt32(TextOf(ShownPriceBox()->optionButton), price);
  }
  if (price <= 0) {
    said = asker + " asked no price";
    closeAll();
    DismissStandingBox();
    return false;
  }
  server.GivePremium(price);
  game::PlayerData::RequestData();
  AwaitReplies();
  const int32_t premiumBefore = game::MainSceneController::GetWallet().GetPremium();
  const int32_t before = left();
  game::Button2D* pay = window ? (skipWindow() != nullptr ? skipWindow()->buyButton.Get() : nullptr)
                               : (ShownPriceBox() != nullptr ? ShownPriceBox()->optionButton.Get() : nullptr);
  if (pay == nullptr || !PressAgainUnanswered(pay->gameObject(), asker + "'s payment",
                                              [&] { return ServerCount(140007) > sent; })) {
    server.GivePremium(-price);
    game::PlayerData::RequestData();
    said = asker + "'s payment finished nothing (140007)";
    closeAll();
    DismissStandingBox();
    return false;
  }
  AwaitReplies();
  closeAll();
  const int32_t paid = premiumBefore - game::MainSceneController::GetWallet().GetPremium();
  said = "asked in " + asker + ", whose close finished nothing and whose payment finished " +
         std::to_string(before - left()) + " s of the " + std::to_string(before) + " s left (140007) for " +
         std::to_string(paid) + " premium (given for it)";
  if (paid != price) {
    said = asker + "'s payment paid " + std::to_string(paid) + " premium, not its price " + std::to_string(price);
    return false;
  }
  return true;
}

bool MainJob::UpgradeFromLevelWindow() {
  constexpr const char* kStep = "level window";
  ServerSetup& server = *serverSetup();
  game::Building* depot = nullptr;
  for (const engine::Ref<game::Building>& placed : game::BaseView::Instance().GetBuildings()) {
    if (placed && placed->GetTypeId() == kDepotType && placed->GetState() == game::PlacedBuilding::kStateIdle &&
        placed->GetNextLevelRow()) {
      depot = placed.Get();
    }
  }
  if (depot == nullptr) return summary_.Fail(kStep, "the base has no idle depot with a next level");
  const int32_t id = depot->GetDataId();
  const int32_t levelBefore = depot->GetLevel();
  // A finished level builds the building anew: it is found by its id.
  const auto find = [id]() -> game::Building* {
    for (const engine::Ref<game::Building>& placed : game::BaseView::Instance().GetBuildings()) {
      if (placed && placed->GetDataId() == id) return placed.Get();
    }
    return nullptr;
  };
  const auto level = [&find] {
    const game::Building* b = find();
    return b != nullptr ? b->GetLevel() : 0;
  };
  const auto window = [] { return OpenWindow<game::BuildingLevelWindow>(); };
  // The depot's bar and its Upgrade action: the window in upgrade mode.
  const auto openUpgrade = [&]() -> game::BuildingLevelWindow* {
    DismissStandingBox();
    game::Building* b = find();
    game::MainMenuPanel* bar = b != nullptr ? SelectByTouch(b) : nullptr;
    engine::GameObject* action = bar != nullptr ? ActionButton(*bar, game::MainMenuPanel::kActionUpgrade) : nullptr;
    if (action == nullptr || !PressAgainUnanswered(action, "the depot's Upgrade action", [&] {
          return window() != nullptr && !window()->infoMode;
        })) {
      return nullptr;
    }
    WaitFor([] { return false; }, kSettleSeconds);
    return window();
  };
  const auto closeAll = [this, &window] {
    if (game::BuildingLevelWindow* w = window()) w->Close();
    if (game::MainMenuPanel* bar = OpenWindow<game::MainMenuPanel>()) bar->Close();
    DismissStandingBox();
  };

  std::string failed, asked, priced;
  int32_t price = 0, paid = 0;
  bool given = false;
  // The instant upgrade: its box's close, then its price button.
  game::BuildingLevelWindow* w = openUpgrade();
  if (w == nullptr) {
    failed = "the depot's bar opened no level window in upgrade mode";
  } else if (!ElementShown(w->instantButton) || !ElementShown(w->upgradeButton)) {
    failed = "the depot's level window showed no instant upgrade or no Upgrade button";
  } else {
    price = w->GetInstantPrice();
    server.GivePremium(price);
    given = true;
    game::PlayerData::RequestData();
    AwaitReplies();
    const size_t sent = ServerCount(140022);
    const int32_t premiumBefore = game::MainSceneController::GetWallet().GetPremium();
    w = window();
    if (w == nullptr || !PressAgainUnanswered(w->instantButton->gameObject(), "the instant upgrade button",
                                              [] { return ShownPriceBox() != nullptr; })) {
      const game::MessageBoxPopup* box = PopupBox();
      failed = "the instant upgrade button asked no price" +
               (box != nullptr ? " (a box said \"" + TextOf(box->messageLabel) + "\")" : std::string());
    } else {
      WaitFor([] { return false; }, kSettleSeconds);
      asked = TextOf(ShownPriceBox()->messageLabel);
      priced = TextOf(ShownPriceBox()->optionButton);
      const engine::Ref<game::MessageBoxPopup> box(ShownPriceBox());
      if (!box->closeButton || !PressAgainUnanswered(box->closeButton->gameObject(), "the instant box's close",
                                                     [&box] { return !box || !box->IsOpen(); })) {
        failed = "the instant upgrade's box stayed after its close";
      } else if (WaitFor([] { return false; }, kSettleSeconds); ServerCount(140022) != sent || level() != levelBefore) {
        failed = "the instant upgrade's close upgraded the depot";
      } else if (w = window(); w == nullptr ||
                 !PressAgainUnanswered(w->instantButton->gameObject(), "the instant upgrade button",
                                       [] { return ShownPriceBox() != nullptr; })) {
        failed = "the instant upgrade button asked no price the second time";
      } else if (WaitFor([] { return false; }, kSettleSeconds);
                 !PressAgainUnanswered(ShownPriceBox()->optionButton->gameObject(), "the instant box's price button",
                                       [&] { return ServerCount(140022) > sent; }) ||
                 !WaitFor([&] { return level() == levelBefore + 1; }, kReplySeconds)) {
        failed = "the instant box's price button " + std::string(ServerCount(140022) > sent
                                                                     ? "left the depot at level " + std::to_string(level())
                                                                     : "sent no instant upgrade (140022)");
      } else {
        AwaitReplies();
        given = false;
        paid = premiumBefore - game::MainSceneController::GetWallet().GetPremium();
        if (window() != nullptr) failed = "the level window stayed open after the instant upgrade";
        else if (paid != price) failed = "the instant upgrade paid " + std::to_string(paid) + ", not " + std::to_string(price);
      }
    }
  }
  closeAll();
  AwaitReplies();
  // The next level with one too few of resource 2: the offer of the rest
  // bought, the work started on it and cancelled; the wallet put back.
  std::string cancelled;
  bool reported = false;
  if (failed.empty()) {
    const game::Building* b = find();
    const int32_t need = b != nullptr ? b->GetUpgradeCost().GetResource2() : 0;
    if (b == nullptr || !b->HasUpgradeLevel() || need <= 0 || b->GetUpgradeCost().GetResource1() > 0 ||
        need > game::PlayerData::GetCapacity2()) {
      failed = "the depot at level " + std::to_string(level()) + " has no next level paid in resource 2 alone";
    } else {
      const std::array<int64_t, 4> before = server.Wallet();
      server.ChangeWallet({0, need - 1 - before[1], 0, 0});
      game::PlayerData::RequestData();
      AwaitReplies();
      reported = !BuyShortfallAndCancelWork(kStep, find(), "the depot", cancelled);
      closeAll();
      PutWalletBack(before);
      if (!reported && level() != levelBefore + 1) failed = "the cancelled work left the depot at level " + std::to_string(level());
    }
  }
  // The Upgrade with resources: the work starts, the finish-now pays for
  // it, and what it left runs out on the game clock.
  std::string spent, skipped;
  const std::array<int64_t, 4> walletBefore = server.Wallet();
  if (failed.empty() && !reported) {
    const size_t sent = ServerCount(140006);
    const game::ResourceBundle before = game::MainSceneController::GetWallet();
    w = openUpgrade();
    if (w == nullptr || !ElementShown(w->upgradeButton)) {
      failed = "the upgraded depot's bar opened no level window with an Upgrade button";
    } else if (!PressAgainUnanswered(w->upgradeButton->gameObject(), "the Upgrade button",
                                     [&] { return ServerCount(140006) > sent; })) {
      failed = "the Upgrade button started no work (140006)";
    } else {
      AwaitReplies();
      const game::ResourceBundle& wallet = game::MainSceneController::GetWallet();
      spent = std::to_string(before.GetResource1() - wallet.GetResource1()) + " / " +
              std::to_string(before.GetResource2() - wallet.GetResource2());
      if (const game::Building* b = find(); b == nullptr || b->GetState() != game::PlacedBuilding::kStateWorking) {
        failed = "after the Upgrade the depot stood idle";
      } else if (!SkipDepotWork(find, skipped)) {
        failed = skipped;
      } else if (PassGameTime([&] { return level() == levelBefore + 2; }, kWorkSeconds, kWorkStride);
                 level() != levelBefore + 2) {
        failed = "the upgrade's work did not end on the game clock (the depot at level " + std::to_string(level()) + ")";
      }
    }
  }
  closeAll();
  AwaitReplies();
  // Put back on the server, then signed in again to show it.
  if (given) server.GivePremium(-price);
  server.SetBuildingLevel(id, levelBefore);
  const std::array<int64_t, 4> walletAfter = server.Wallet();
  server.ChangeWallet({walletBefore[0] - walletAfter[0], walletBefore[1] - walletAfter[1],
                       walletBefore[2] - walletAfter[2], 0});
  std::string closed;
  if (!SignInAgain(false, OpenScreenNames(), closed)) {
    return summary_.Fail(kStep, "the sign-in after putting the depot back did not come home" + restartStall_);
  }
  if (reported) return false;
  if (!failed.empty()) return summary_.Fail(kStep, failed);
  summary_.Ok(kStep, "the depot's Upgrade action opened its level window, whose instant upgrade asked \"" + asked +
                         "\" for " + priced + " (premium given), whose close upgraded nothing; its price button "
                         "raised the depot to level " + std::to_string(levelBefore + 1) + " at once (140022) for " +
                         std::to_string(paid) + " premium" + cancelled + "; then its Upgrade spent " + spent +
                         " (140006), the bar's finish-now " + skipped +
                         ", the depot standing at level " +
                         std::to_string(levelBefore + 2) + "; the server's depot and wallet put back and signed in "
                         "again");
  return true;
}

}  // namespace app
