// Staged sub-steps that press what a player presses in windows the tour
// only opens: the HUD's paid rename from the player card (the premium
// check's box, a forbidden name refused, the confirmation's No, the name
// entry's Cancel, its confirmation and the box's Yes), the rotating shop's
// information buttons, their panel's actions and the ladder's player card,
// and the HUD's production offer (its timer's finish-all offer and its idle
// button).
#include <functional>
#include <optional>
#include <string>

#include "app/ElementShown.h"
#include "app/JobSummary.h"
#include "app/JobWindows.h"
#include "app/MainJob.h"
#include "app/ServerSetup.h"
#include "engine/input/TouchScreenKeyboard.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "game/api/ServerApiCalls.h"
#include "game/data/ResourceBundle.h"
#include "game/base/ProductionBuilding.h"
#include "game/models/BattleStatsModel.h"
#include "game/models/PlayerData.h"
#include "game/models/SceneRefs.h"
#include "engine/media/Camera.h"
#include "game/models/UnitProductionModel.h"
#include "game/platform/AccountSession.h"
#include "game/scene/MainSceneController.h"
#include "game/screens/action_bar/MainMenuPanel.h"
#include "game/screens/hud/MainHudWindow.h"
#include "game/screens/store/HubScreen.h"
#include "game/screens/store/RotatingShopWindow.h"
#include "game/screens/store/TimedListWindow.h"
#include "game/screens/training/ResourceInfoPanel.h"
#include "game/screens/training/UnitProductionWindow.h"
#include "game/screens/wave_defence/LadderWindow.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/ListView2D.h"
#include "game/ui/kit/TextField2D.h"
#include "game/ui/kit/TouchKeyboardService.h"
#include "game/ui/windows/MessageBoxPopup.h"
#include "game/ui/windows/NoticePopup.h"
#include "game/ui/windows/Screen2DHandler.h"
#include "game/ui/windows/PopupManager.h"
#include "game/ui/windows/WindowManager.h"

namespace app {
namespace {

constexpr double kReplySeconds = 30.0;
constexpr double kSettleSeconds = 1.0;

int32_t Premium() { return game::MainSceneController::GetWallet().GetPremium(); }

game::MessageBoxPopup* OpenBox() {
  game::MessageBoxPopup* box = game::PopupManager::Instance().GetMessageBox();
  return box != nullptr && box->IsOpen() ? box : nullptr;
}

// The notice a refusal shows (it goes by itself).
game::NoticePopup* OpenNotice() {
  game::NoticePopup* notice = nullptr;
  for (game::Screen2DHandler* open : game::Screen2DHandler::GetOpenList()) {
    if (auto* shown = dynamic_cast<game::NoticePopup*>(open); shown != nullptr && shown->IsOpen()) notice = shown;
  }
  return notice;
}

std::string BoxText(const game::MessageBoxPopup* box) {
  return box != nullptr ? TextOf(box->messageLabel) : std::string();
}

// The name entry's keyboard, up on the HUD's rename field.
engine::TouchScreenKeyboard* NameKeyboard(const game::MainHudWindow* hud) {
  game::TouchKeyboardService& keyboard = game::TouchKeyboardService::Instance();
  if (hud == nullptr || !hud->renameField || keyboard.GetCurrentField() != hud->renameField.Get()) return nullptr;
  engine::TouchScreenKeyboard* up = keyboard.keyboard();
  return up != nullptr && up->active() ? up : nullptr;
}

}  // namespace

bool MainJob::PressInfoButtons(const std::function<game::Button2D*(size_t)>& button,
                               const std::function<game::ResourceInfoPanel*()>& panel, size_t count,
                               std::string& titles, std::string& why) {
  const auto panelShown = [&panel](bool shown) {
    const game::ResourceInfoPanel* info = panel();
    return info != nullptr && ElementShown(info->panel) == shown;
  };
  for (size_t i = 0; i < count; ++i) {
    const std::string which = "information button " + std::to_string(i + 1);
    game::Button2D* pressed = button(i);
    if (pressed == nullptr || !PressAgainUnanswered(pressed->gameObject(), which, [&] { return panelShown(true); })) {
      why = which + " showed no panel";
      return false;
    }
    titles += std::string(i == 0 ? "" : ", ") + "\"" + TextOf(panel()->titleLabel) + "\"";
    if (!PressAgainUnanswered(panel()->panel->gameObject(), which + "'s panel", [&] { return panelShown(false); })) {
      why = which + "'s panel stayed up after a touch on it";
      return false;
    }
  }
  return true;
}

// The HUD's paid rename, from the player card, as a player renames: with too
// little premium the Rename button's box offers the shop (declined); with the
// price given (staged), the name entry opens with its keyboard, whose Done
// on a name with the forbidden sign is refused and brings the keyboard back;
// a new name asks the price in a box whose No gives the typed name back to
// the field, and the entry's Cancel takes it down. Opened again, the entry's
// confirmation on the typed name asks the price, and the box's Yes renames
// (120015) and pays. A touch while the keyboard is up ends the editing,
// which submits the name: Cancel is touched with the keyboard down. The
// server keeps no name, so the session's name and the HUD's label are put
// back by code.
bool MainJob::RenameFromPlayerCard() {
  constexpr const char* kStep = "paid rename";
  ServerSetup& server = *serverSetup();
  game::AccountSession& session = game::AccountSession::Instance();
  const std::string before = session.GetNickname();
  // Spaces are stripped from a paid rename's name.
  const std::string renamed = "RenamedCommander";
  const std::string forbidden = "Renamed|Commander";
  const int32_t price = game::MainHudWindow::RenamePrice();
  const auto cardShown = [] {
    const game::MainHudWindow* hud = game::MainHudWindow::GetOpen();
    return hud != nullptr && ElementShown(hud->renameButton) && hud->renameButton->IsEnabled();
  };
  const auto entryShown = [] {
    const game::MainHudWindow* hud = game::MainHudWindow::GetOpen();
    return hud != nullptr && ElementShown(hud->renamePanel) && NameKeyboard(hud) != nullptr;
  };
  // The card opened by the player panel and its Rename touched.
  const auto pressRename = [&] {
    DismissStandingBox();
    WaitFor([] { return game::MainHudWindow::hudInputReady; }, kReplySeconds);
    game::MainHudWindow* hud = game::MainHudWindow::GetOpen();
    if (hud == nullptr || !hud->playerPanelButton) return false;
    if (!cardShown()) {
      TouchElement(hud->playerPanelButton->gameObject());
      WaitFor(cardShown, kSettleSeconds * 3);
    }
    AwaitReplies();
    hud = game::MainHudWindow::GetOpen();
    return cardShown() && TouchElement(hud->renameButton->gameObject());
  };
  const auto touch = [this](const engine::Ref<game::Button2D>& button) {
    return button && TouchElement(button->gameObject());
  };

  std::string failed;
  std::string shortBox, refusal, confirmAsked, confirmAgain, fieldAfterNo;
  int32_t paid = 0;
  bool given = false;
  // Too little premium: the box offering the shop, declined by its second
  // button.
  if (Premium() >= price) {
    failed = "the wallet already held the rename's price " + std::to_string(price);
  } else if (!pressRename() || !WaitFor([] { return OpenBox() != nullptr; }, kSettleSeconds * 3)) {
    failed = "the card's Rename with " + std::to_string(Premium()) + " premium of " + std::to_string(price) +
             " opened no box";
  } else {
    WaitFor([] { return false; }, kSettleSeconds);
    game::MessageBoxPopup* box = OpenBox();
    shortBox = BoxText(box);
    if (box == nullptr || !touch(box->secondButton) || !WaitFor([] { return OpenBox() == nullptr; }, kSettleSeconds)) {
      failed = "the premium box took no touch on its second button";
    } else if (ElementShown(game::MainHudWindow::GetOpen()->renamePanel)) {
      failed = "the name entry opened without the premium";
    }
  }
  // The name typed and the keyboard's Done pressed (else the entry's
  // confirmation touched): what answers (a refusal's notice, the price's
  // confirmation box) read into `said`.
  const auto typeAndDone = [&](const std::string& name, bool done, std::string& said) {
    // The field takes the keyboard's text frame by frame: it ends its entry
    // only once it has seen the keyboard up, as a player's typing lets it.
    // A refusal's notice before goes first: the answer read is this name's.
    WaitFor([] { return OpenNotice() == nullptr; }, game::NoticePopup::kLifeSeconds + 1.0);
    WaitFor([] { return false; }, kSettleSeconds);
    engine::TouchScreenKeyboard* keyboard = NameKeyboard(game::MainHudWindow::GetOpen());
    if (keyboard == nullptr) return false;
    keyboard->TypeForTesting(name);
    WaitFor([] { return false; }, kSettleSeconds);
    if ((keyboard = NameKeyboard(game::MainHudWindow::GetOpen())) == nullptr) return false;
    if (done) {
      keyboard->SubmitForTesting();
    } else if (!touch(game::MainHudWindow::GetOpen()->renameConfirmButton)) {
      return false;
    }
    if (!WaitFor([] { return OpenBox() != nullptr || OpenNotice() != nullptr; }, kSettleSeconds * 3)) return false;
    if (const game::NoticePopup* notice = OpenNotice()) {
      said = notice->text().value_or(std::string());
      return true;
    }
    WaitFor([] { return false; }, kSettleSeconds);
    said = BoxText(OpenBox());
    return true;
  };
  // The confirmation's No: the typed name goes back to the field.
  const auto pressNo = [&] {
    const engine::Ref<game::MessageBoxPopup> box(OpenBox());
    const bool touched = box && touch(box->secondButton);
    if (!touched || !WaitFor([&box] { return !box || !box->IsOpen(); }, kSettleSeconds)) {
      failed = std::string("the rename's confirmation ") + (touched ? "stayed after" : "took no touch on") + " its No";
      return false;
    }
    const game::MainHudWindow* hud = game::MainHudWindow::GetOpen();
    if ((fieldAfterNo = hud != nullptr && hud->renameField ? hud->renameField->GetText() : "") != renamed) {
      failed = "the confirmation's No left \"" + fieldAfterNo + "\" in the field, not the typed name";
      return false;
    }
    return true;
  };
  // The price given: the entry opens; a name with the forbidden sign is
  // refused and the keyboard comes back.
  if (failed.empty()) {
    server.GivePremium(price);
    given = true;
    game::PlayerData::RequestData();
    AwaitReplies();
    if (!pressRename() || !WaitFor(entryShown, kSettleSeconds * 3)) {
      failed = "the card's Rename with the price given opened no name entry";
    } else if (!typeAndDone(forbidden, true, refusal)) {
      failed = "the name \"" + forbidden + "\" submitted by the keyboard's Done said nothing";
    } else if (OpenNotice() == nullptr) {
      failed = "the name \"" + forbidden + "\" asked \"" + refusal + "\" instead of being refused";
    } else if (!WaitFor(entryShown, kSettleSeconds * 3)) {
      failed = "the keyboard did not come back after the refused name";
    }
  }
  // A new name asks the price; No, then the entry's Cancel takes it down.
  if (failed.empty()) {
    if (!typeAndDone(renamed, true, confirmAsked)) {
      failed = "the keyboard's Done on a new name asked no confirmation";
    } else if (pressNo()) {
      game::MainHudWindow* hud = game::MainHudWindow::GetOpen();
      if (!touch(hud->renameCancelButton) ||
          !WaitFor([] { return !ElementShown(game::MainHudWindow::GetOpen()->renamePanel); }, kSettleSeconds)) {
        failed = "the name entry's Cancel did not take it down";
      } else if (!ElementShown(game::MainHudWindow::GetOpen()->mainGroupA)) {
        failed = "the HUD's groups did not come back after the name entry's Cancel";
      }
    }
  }
  // Opened again, the new name typed and the entry's confirmation touched
  // with the keyboard up (the touch ends the editing, which asks the price),
  // and the box's Yes renames.
  if (failed.empty()) {
    const int32_t premiumBefore = Premium();
    const size_t sent = ServerCount(120015);
    if (!pressRename() || !WaitFor(entryShown, kSettleSeconds * 3)) {
      failed = "the card's Rename opened no name entry after its Cancel";
    } else if (!typeAndDone(renamed, false, confirmAgain)) {
      failed = "the entry's confirmation on a typed name asked no price";
    } else if (OpenBox() == nullptr) {
      failed = "the entry's confirmation on a typed name said \"" + confirmAgain + "\"";
    } else if (!touch(OpenBox()->firstButton) ||
               !WaitFor([&] { return ServerCount(120015) > sent && session.GetNickname() == renamed; }, kReplySeconds)) {
      failed = "the rename's Yes " + std::string(ServerCount(120015) > sent ? "was answered without the new name"
                                                                             : "sent no rename (120015)");
    } else {
      AwaitReplies();
      given = false;
      paid = premiumBefore - Premium();
      const game::MainHudWindow* hud = game::MainHudWindow::GetOpen();
      if (ElementShown(hud->renamePanel)) {
        failed = "the name entry stayed up after the rename";
      } else if (TextOf(hud->playerNameLabel) != renamed) {
        failed = "the HUD's name read \"" + TextOf(hud->playerNameLabel) + "\" after the rename";
      } else if (paid != price) {
        failed = "the rename paid " + std::to_string(paid) + " premium, not its price " + std::to_string(price);
      }
    }
  }
  // Put back: the premium not spent, the entry and the name.
  if (given) {
    server.GivePremium(-price);
    game::PlayerData::RequestData();
  }
  if (game::MainHudWindow* hud = game::MainHudWindow::GetOpen()) {
    if (ElementShown(hud->renamePanel) && hud->renameCancelButton) TouchElement(hud->renameCancelButton->gameObject());
    session.SetNickname(before);
    hud->RefreshPlayerPanel();
    if (ElementShown(hud->playerCard) && hud->cardCloseButton) TouchElement(hud->cardCloseButton->gameObject());
  }
  DismissStandingBox("the HUD");
  AwaitReplies();
  if (!failed.empty()) return summary_.Fail(kStep, failed);
  summary_.Ok(kStep, "with " + std::to_string(price) + " premium asked, the player card's Rename said \"" + shortBox +
                         "\", declined; the price given, the keyboard's Done on \"" + forbidden + "\" said \"" +
                         refusal + "\"; on \"" + renamed + "\" it asked \"" + confirmAsked +
                         "\", whose No gave the field back its name, and the entry's Cancel took it down; opened "
                         "again, the entry's confirmation asked the same and Yes renamed "
                         "(120015) for " + std::to_string(paid) + " premium, the HUD reading \"" + renamed +
                         "\"; the name put back");
  return true;
}

// The rotating shop's resource bar: each information button shows its panel,
// taken down by a touch on it; the first resource's panel action leads to
// the catalogue's store tab, the counter points' to the ladder (or says at
// which level it opens), where another player's row shows that player's
// card and its close takes it down. Then the shop's buttons to the
// catalogue, its store tab and the timed list.
bool MainJob::ReadRotatingShopInformation() {
  constexpr const char* kStep = "rotating shop information";
  const auto open = [this]() -> engine::Ref<game::RotatingShopWindow> {
    return engine::Ref<game::RotatingShopWindow>(OpenRotatingShop(kStep));
  };
  const auto pressAction = [this](const engine::Ref<game::RotatingShopWindow>& shop, size_t value) {
    game::Button2D* button = shop ? shop->infoButtons[value].Get() : nullptr;
    return button != nullptr && TouchElement(button->gameObject()) &&
           WaitFor([&shop] { return shop && ElementShown(shop->infoPanel.panel); }, kSettleSeconds) &&
           shop->infoPanel.panelButton && TouchElement(shop->infoPanel.panelButton->gameObject());
  };
  const auto closeAll = [] {
    for (game::Screen2DHandler* window :
         {static_cast<game::Screen2DHandler*>(OpenWindow<game::RotatingShopWindow>()),
          static_cast<game::Screen2DHandler*>(OpenWindow<game::HubScreen>())}) {
      if (window != nullptr) window->Close();
    }
  };

  engine::Ref<game::RotatingShopWindow> shop = open();
  if (!shop) return false;
  std::string titles, why;
  const bool pressed = PressInfoButtons(
      [&shop](size_t i) { return shop && i < shop->infoButtons.size() ? shop->infoButtons[i].Get() : nullptr; },
      [&shop]() -> game::ResourceInfoPanel* { return shop ? &shop->infoPanel : nullptr; }, shop->infoButtons.size(),
      titles, why);
  if (!pressed) {
    closeAll();
    return summary_.Fail(kStep, "the rotating shop's " + why);
  }
  if (!pressAction(shop, 0)) {
    closeAll();
    return summary_.Fail(kStep, "the first resource's panel took no touch on its action");
  }
  const bool store = WaitFor([] {
    const game::HubScreen* hub = OpenWindow<game::HubScreen>();
    return hub != nullptr && hub->GetCurrentTab() == game::HubScreen::kStoreTab &&
           OpenWindow<game::RotatingShopWindow>() == nullptr;
  }, kReplySeconds);
  closeAll();
  AwaitReplies();
  if (!store) return summary_.Fail(kStep, "the first resource's panel action opened no catalogue on its store tab");

  shop = open();
  if (!shop) return false;
  const size_t counter = shop->infoButtons.size() - 1;
  if (!pressAction(shop, counter)) {
    closeAll();
    return summary_.Fail(kStep, "the counter points' panel took no touch on its action");
  }
  const bool led =
      WaitFor([] { return OpenWindow<game::LadderWindow>() != nullptr || OpenBox() != nullptr; }, kReplySeconds);
  const std::string said = BoxText(OpenBox());
  game::LadderWindow* ladder = OpenWindow<game::LadderWindow>();
  const bool ladderShown = ladder != nullptr;
  std::string card, ladderTitles;
  bool hinted = false;
  if (ladderShown) {
    AwaitReplies();
    // Another player's row shows that player's card, which its close takes
    // down (the player's own row shows none).
    const engine::Ref<game::LadderWindow> held(ladder);
    const auto cardShown = [&held] { return held && ElementShown(held->cardPanel); };
    // The first visit's hint stands over the list until a tap on it.
    if (ElementShown(held->firstVisitHint) && held->hintButton) {
      hinted = TouchElement(held->hintButton->gameObject()) &&
               WaitFor([&held] { return held && !ElementShown(held->firstVisitHint); }, kSettleSeconds);
      if (!hinted) {
        closeAll();
        return summary_.Fail(kStep, "the ladder's first-visit hint stayed after a tap on it");
      }
    }
    for (int32_t row = 0; held && held->playerList && row < held->playerList->GetItemCount() && card.empty(); ++row) {
      game::Element2D* cell = held->playerList->GetItem(row);
      if (cell == nullptr || !TouchElement(cell->gameObject()) || !WaitFor(cardShown, kSettleSeconds)) continue;
      card = TextOf(held->cardNameLabel);
      if (!held->cardCloseButton || !TouchElement(held->cardCloseButton->gameObject()) ||
          !WaitFor([&] { return !cardShown(); }, kSettleSeconds)) {
        closeAll();
        return summary_.Fail(kStep, "the ladder's player card for \"" + card + "\" stayed after its close");
      }
    }
    if (held && held->playerList && held->playerList->GetItemCount() > 1 && card.empty()) {
      closeAll();
      return summary_.Fail(kStep, "no row of the ladder's " + std::to_string(held->playerList->GetItemCount()) +
                                      " showed a player card");
    }
    // The premium counter's information box, taken down by a touch on it;
    // each counter's information panel; resource 1's panel action leads to
    // the catalogue's store tab, and the base keeps its camera.
    const auto premiumShown = [&held] { return held && ElementShown(held->premiumInfoBox); };
    std::string why;
    if (!held->premiumButtons[0] ||
        !PressAgainUnanswered(held->premiumButtons[0]->gameObject(), "the ladder's premium counter", premiumShown)) {
      why = "the ladder's premium counter showed no information";
    } else if (!PressAgainUnanswered(held->premiumInfoBox->gameObject(), "the ladder's premium information",
                                     [&] { return !premiumShown(); })) {
      why = "the ladder's premium information stayed after a touch on it";
    } else if (!PressInfoButtons(
                   [&held](size_t i) { return held && i < held->counterButtons.size() ? held->counterButtons[i].Get() : nullptr; },
                   [&held]() -> game::ResourceInfoPanel* { return held ? &held->resourceInfo : nullptr; },
                   held->counterButtons.size(), ladderTitles, why)) {
      why = "the ladder's " + why;
    } else if (!PressAgainUnanswered(held->counterButtons[0]->gameObject(), "the ladder's resource 1 counter",
                                     [&held] { return held && ElementShown(held->resourceInfo.panel); }) ||
               !held->resourceInfoAction ||
               !PressAgainUnanswered(held->resourceInfoAction->gameObject(), "the ladder's resource 1 action", [] {
                 const game::HubScreen* hub = OpenWindow<game::HubScreen>();
                 return hub != nullptr && hub->GetCurrentTab() == game::HubScreen::kStoreTab &&
                        OpenWindow<game::LadderWindow>() == nullptr;
               })) {
      why = "the ladder's resource 1 action opened no catalogue on its store tab";
    } else {
      closeAll();
      AwaitReplies();
      const engine::Camera* camera = game::SceneRefs::mainCamera.Get();
      if (camera == nullptr || !camera->enabled()) why = "the base's camera stayed off after the ladder led to the catalogue";
    }
    if (!why.empty()) {
      CloseIfOpen<game::LadderWindow>();
      closeAll();
      return summary_.Fail(kStep, why);
    }
  }
  DismissStandingBox("the rotating shop");
  closeAll();
  AwaitReplies();
  if (!led) return summary_.Fail(kStep, "the counter points' panel action opened no ladder and said nothing");
  // The shop's ways out, each from the shop opened anew: the premium store
  // button to the catalogue's store tab, the catalogue button to the
  // catalogue, the timed store button to the timed list.
  const struct {
    engine::Ref<game::Button2D> game::RotatingShopWindow::*button;
    const char* name;
    std::function<bool()> reached;
  } ways[] = {
      {&game::RotatingShopWindow::premiumStoreButton, "premium store button",
       [] {
         const game::HubScreen* hub = OpenWindow<game::HubScreen>();
         return hub != nullptr && hub->GetCurrentTab() == game::HubScreen::kStoreTab;
       }},
      {&game::RotatingShopWindow::catalogueButton, "catalogue button",
       [] { return OpenWindow<game::HubScreen>() != nullptr; }},
      {&game::RotatingShopWindow::timedStoreButton, "timed store button",
       [] { return OpenWindow<game::TimedListWindow>() != nullptr; }},
  };
  for (const auto& way : ways) {
    shop = open();
    if (!shop) return false;
    game::Button2D* button = ((*shop).*way.button).Get();
    const bool reached = ElementShown(button) && TouchElement(button->gameObject()) &&
                         WaitFor([&way] { return OpenWindow<game::RotatingShopWindow>() == nullptr && way.reached(); },
                                 kReplySeconds);
    AwaitReplies();
    if (game::TimedListWindow* list = OpenWindow<game::TimedListWindow>()) list->Close();
    closeAll();
    AwaitReplies();
    if (!reached) return summary_.Fail(kStep, std::string("the rotating shop's ") + way.name + " led nowhere");
  }
  summary_.Ok(kStep, "the five information buttons showed " + titles + ", each taken down by a touch on it; the "
                     "first resource's action opened the catalogue's store tab, the counter points' " +
                         (ladderShown ? std::string("the ladder window") + (hinted ? ", whose hint a tap took down" : "") +
                                            (card.empty() ? "" : ", whose row of \"" + card +
                                                                     "\" showed that player's card, taken down by "
                                                                     "its close") +
                                            ", whose premium counter showed its information, taken down by a touch "
                                            "on it, whose counters showed " + ladderTitles +
                                            ", and whose resource 1 action led to the catalogue's store tab with the "
                                            "base's camera on after it"
                                      : "said \"" + said + "\"") +
                         "; the premium store button led to the catalogue's store tab, the catalogue button to the "
                         "catalogue, the timed store button to the timed list");
  return true;
}

// The HUD's production offer, above its production button, which shows
// once the player has fought a battle (staged): with a unit in production
// (two queued by touch, one taken back by a tap on the queue's cell)
// its timer button opens the finish-all offer at the skip price, whose
// close button finishes nothing and whose price button finishes it all.
// With nothing in production the idle button stands in the timer's place;
// its press pays the outstanding cost, tells the server 2 s later (150009)
// and locks the HUD a moment, after which a tap on the production building
// opens its action bar.
bool MainJob::PressProductionOffer() {
  constexpr const char* kStep = "production offer";
  ServerSetup& server = *serverSetup();
  const auto hud = [] { return game::MainHudWindow::GetOpen(); };
  const auto timerShown = [&hud] { return hud() != nullptr && ElementShown(hud()->productionTimerButton); };
  const auto idleShown = [&hud] { return hud() != nullptr && ElementShown(hud()->productionIdleButton); };
  const auto offerOpen = [&hud] {
    const game::MessageBoxPopup* offer = hud() != nullptr ? hud()->skipOfferPopup.Get() : nullptr;
    return offer != nullptr && offer->IsOpen();
  };
  const auto touch = [this](const engine::Ref<game::Button2D>& button) {
    WaitFor([] { return game::MainHudWindow::hudInputReady; }, kReplySeconds);
    return button && ElementShown(button) && TouchElement(button->gameObject());
  };
  game::ProductionBuilding* producer = FirstProducer();
  if (producer == nullptr) return summary_.Fail(kStep, "the base has no production building");
  const engine::Ref<game::ProductionBuilding> held(producer);
  // The offer shows once the player has fought a battle, as the statistics
  // the server keeps say (the client asks for them as the HUD's refresh
  // does); the demo's count none.
  const std::string battlesKey(game::BattleStatsModel::kBattlesKey);
  const std::optional<std::string> battlesBefore = server.SetStatistic(battlesKey, "1");
  game::ServerApi::RefreshBattleStats();
  AwaitReplies();
  // Put back as a count: the client merges the statistics it is sent, so a
  // count taken away would stay 1 on it.
  const auto putBack = [&] {
    server.SetStatistic(battlesKey, battlesBefore.value_or("0"));
    game::ServerApi::RefreshBattleStats();
    AwaitReplies();
  };
  DismissStandingBox();
  if (!WaitFor([&] { return timerShown() || idleShown(); }, kSettleSeconds * 3)) {
    putBack();
    return summary_.Fail(kStep, "with a battle in the statistics the HUD showed neither production button");
  }
  std::string failed, offered, refunded;
  // Units queued by touch, as the training step queues them.
  const size_t syncs = ServerCount(150001);
  game::MainMenuPanel* bar = SelectByTouch(producer);
  engine::GameObject* action = bar != nullptr ? ActionButton(*bar, game::MainMenuPanel::kActionProduction) : nullptr;
  game::UnitProductionWindow* window = nullptr;
  const auto windowOpen = [&window] {
    window = game::WindowManager::Instance().Get<game::UnitProductionWindow>();
    return window != nullptr && window->IsOpen();
  };
  if (bar == nullptr) {
    failed = "a tap on the production building opened no action bar";
  } else if (action == nullptr) {
    failed = "the production building's action bar offers no production button";
  } else if (!TouchElement(action) || !WaitFor(windowOpen, kReplySeconds)) {
    failed = "the action bar's production button opened no production window";
  } else {
    WaitFor([] { return false; }, kSettleSeconds);
    const auto queued = [&held] { return held ? held->GetQueuedUnitCount() : 0; };
    // Two units of the first troop a tap queues; a tap on the queue's
    // first cell takes one back and refunds what it cost.
    for (const auto& cell : window->troopCells) {
      game::Button2D* train = cell.trainButton.Get();
      if (train == nullptr || !ElementShown(train) || (cell.lockOverlay && ElementShown(cell.lockOverlay))) continue;
      TouchElement(train->gameObject());
      if (queued() == 0) continue;
      TouchElement(train->gameObject());
      break;
    }
    const game::ResourceBundle beforeCancel = game::MainSceneController::GetWallet();
    game::Button2D* first = !window->queueCells.empty() ? window->queueCells[0].button.Get() : nullptr;
    if (queued() != 2) {
      failed = "two taps on a troop cell queued " + std::to_string(queued()) + " units, not 2";
    } else if (first == nullptr || !ElementShown(first) || !TouchElement(first->gameObject()) ||
               !WaitFor([&] { return queued() == 1; }, kSettleSeconds)) {
      failed = "a tap on the queue's first cell took no unit back";
    } else {
      const game::ResourceBundle& wallet = game::MainSceneController::GetWallet();
      refunded = std::to_string(wallet.GetResource1() - beforeCancel.GetResource1()) + " / " +
                 std::to_string(wallet.GetResource2() - beforeCancel.GetResource2());
      if (wallet.GetResource1() <= beforeCancel.GetResource1() && wallet.GetResource2() <= beforeCancel.GetResource2()) {
        failed = "the unit taken back from the queue refunded nothing";
      }
    }
    PassGameTime([&] { return ServerCount(150001) > syncs; }, kReplySeconds);
    if (windowOpen() && window->closeButton) TouchElement(window->closeButton->gameObject());
    WaitFor([&] { return !windowOpen(); }, kSettleSeconds);
  }
  // The timer's offer, closed by its close button.
  const size_t finishes = ServerCount(150010);
  int32_t price = 0;
  if (failed.empty()) {
    if (!WaitFor(timerShown, kSettleSeconds * 3)) {
      failed = std::string("with a unit in production the HUD showed no timer button") +
               (idleShown() ? " (the idle button stood there)" : "");
    } else if (!touch(hud()->productionTimerButton) || !WaitFor(offerOpen, kSettleSeconds)) {
      failed = "the timer button opened no finish-all offer";
    } else {
      WaitFor([] { return false; }, kSettleSeconds);
      offered = TextOf(hud()->skipOfferPopup->messageLabel);
      price = game::UnitProductionModel::GetSkipAllCost();
      const std::string priced = TextOf(hud()->skipOfferPopup->optionButton);
      if (priced != std::to_string(price)) {
        failed = "the finish-all offer's price button read \"" + priced + "\", not the price " + std::to_string(price);
      } else if (!touch(hud()->skipOfferPopup->closeButton) || !WaitFor([&] { return !offerOpen(); }, kSettleSeconds)) {
        failed = "the finish-all offer's close button did not take it down";
      } else if (WaitFor([] { return false; }, kSettleSeconds);
                 ServerCount(150010) != finishes || !held || held->GetQueuedUnitCount() == 0) {
        failed = "the finish-all offer's close button finished the production";
      }
    }
  }
  // The offer again, its price button: the server finishes every queue
  // (150010) and the wallet it answers is the client's; the premium the
  // offer cost is given back after (staged), as the rest of the run counts it.
  int64_t paid = 0;
  if (failed.empty()) {
    const int32_t premiumBefore = game::MainSceneController::GetWallet().GetPremium();
    const int64_t given = premiumBefore < price ? price - premiumBefore : 0;
    if (given > 0) {
      server.GivePremium(given);
      game::PlayerData::RequestData();
      AwaitReplies();
    }
    const int64_t serverBefore = server.Wallet()[3];
    if (!touch(hud()->productionTimerButton) || !WaitFor(offerOpen, kSettleSeconds)) {
      failed = "the timer button opened no finish-all offer the second time";
    } else if (WaitFor([] { return false; }, kSettleSeconds); !touch(hud()->skipOfferPopup->optionButton)) {
      failed = "the finish-all offer's price button took no touch";
    } else if (!WaitFor([&] { return ServerCount(150010) > finishes && RepliesIn(); }, kReplySeconds)) {
      failed = "the finish-all offer's price button told the server nothing (150010)";
    } else {
      paid = serverBefore - server.Wallet()[3];
      const int64_t shown = game::MainSceneController::GetWallet().GetPremium();
      if (held && held->GetQueuedUnitCount() != 0) {
        failed = "the finish-all offer's price button left " + std::to_string(held->GetQueuedUnitCount()) +
                 " unit(s) in the queue";
      } else if (paid <= 0 || shown != server.Wallet()[3]) {
        failed = "the finish-all reply left the premium at " + std::to_string(shown) + " (the server's " +
                 std::to_string(server.Wallet()[3]) + ", " + std::to_string(paid) + " paid)";
      }
    }
    server.GivePremium(paid - given);
    game::PlayerData::RequestData();
    AwaitReplies();
  }
  // The idle button, with nothing in production.
  const size_t costs = ServerCount(150009);
  bool lateRequest = false;
  if (failed.empty()) {
    if (!WaitFor(idleShown, kSettleSeconds * 3)) {
      failed = "with nothing in production the HUD showed no idle button";
    } else if (!touch(hud()->productionIdleButton)) {
      failed = "the idle button took no touch";
    } else {
      lateRequest = ServerCount(150009) == costs;
      if (!WaitFor([&] { return ServerCount(150009) > costs; }, kReplySeconds)) {
        failed = "the idle button's payment told the server nothing (150009)";
      } else if (!lateRequest) {
        failed = "the idle button's payment told the server at once, not 2 s later";
      }
      AwaitReplies();
    }
  }
  // The HUD's lock over, the production building takes its tap.
  if (failed.empty()) {
    WaitFor([] { return game::MainHudWindow::hudInputReady; }, kReplySeconds);
    if (!held || SelectByTouch(held.Get()) == nullptr) {
      failed = "after the idle button, a tap on the production building opened no action bar";
    }
  }
  // A second tap on a building already selected runs its default action
  // (the production window): the bar and the window go, so the next step
  // finds the home screen.
  if (game::MainMenuPanel* open = game::WindowManager::Instance().Get<game::MainMenuPanel>();
      open != nullptr && open->IsOpen()) {
    open->Close();
  }
  CloseIfOpen<game::UnitProductionWindow>();
  WaitFor([] { return false; }, kSettleSeconds);
  DismissStandingBox("the HUD");
  putBack();
  if (!failed.empty()) return summary_.Fail(kStep, failed);
  summary_.Ok(kStep, "with a battle in the statistics (staged), two units queued by touch and one taken back from "
                         "the queue (refunding " + refunded + "), the timer button offered \"" +
                         offered + "\" for " + std::to_string(price) + ", whose close finished nothing; its price "
                         "button finished the queue (150010, " + std::to_string(paid) + " premium paid, given back "
                         "after), and with nothing in production the idle button paid the "
                         "outstanding cost and told the server 2 s later (150009); then the production building's "
                         "tap opened its action bar");
  return true;
}

}  // namespace app
