// The commander window's level-up for resource 3, pressed as a player
// presses it: from the HUD's Commanders button the selected commander's
// LevelUp shows its panel; its resource payment with too little resource 3
// offers the rest for premium, an offer its cancel declines (nothing
// sent); with the resource given (staged) the payment raises the commander
// a level (180019) and spends it; the next level is paid in premium (the
// price given), its price box's close pressed first. The server keeps the
// raised levels.
#include <string>

#include "app/ElementShown.h"
#include "app/JobSummary.h"
#include "app/JobWindows.h"
#include "app/MainJob.h"
#include "app/ServerSetup.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/text/NumberText.h"
#include "game/models/PlayerData.h"
#include "game/models/ProgressRecord.h"
#include "game/scene/MainSceneController.h"
#include "game/screens/commanders/UnitDetailWindow.h"
#include "game/screens/hud/MainHudWindow.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/windows/ChoiceDialogPopup.h"
#include "game/ui/windows/MessageBoxPopup.h"

namespace app {
namespace {

// This bounds each wait for something expected to come, such as the HUD taking input or a level
// rising; a wait that runs out leads to a failure line and not to an endless loop.
constexpr double kReplySeconds = 30.0;
// Mostly passed with a condition that is never true, so WaitFor runs its whole time and acts as a
// plain pause. After a cancel, that pause gives a wrongly sent command time to show in the
// server's count before it is compared.
constexpr double kSettleSeconds = 1.0;
// A level-up is proven by ServerCount of this command rising above a baseline taken earlier, and
// then by the record's level.
constexpr int32_t kLevelUpCommand = 180019;

// Reads the wallet the game holds at that moment. After a change made on the server the figure is
// current only once PlayerData::RequestData has been answered, which is why staging is followed by
// AwaitReplies.
int32_t Resource3() { return game::MainSceneController::GetWallet().GetResource3(); }

}  // namespace

// The commander window opened by the HUD's Commanders button, its replies
// in; false (the step's line given) when it does not open.
bool MainJob::OpenCommanderWindowFromHud(const char* step) {
  // A message box still standing would lie in the way of the HUD, so it goes before the button is
  // waited for.
  DismissStandingBox();
  WaitFor([] { return game::MainHudWindow::hudInputReady; }, kReplySeconds);
  game::MainHudWindow* hud = game::MainHudWindow::GetOpen();
  // The wait above may run out unanswered; what decides is whether there is a HUD with the button
  // and whether pressing it opens the window.
  if (hud == nullptr || !hud->commanderButton ||
      !PressAgainUnanswered(hud->commanderButton->gameObject(), "the HUD's Commanders button",
                            [] { return OpenWindow<game::UnitDetailWindow>() != nullptr; })) {
    // The failure line is already written here, so the level-up and training steps just return
    // false and write no second one.
    return summary_.Fail(step, "the HUD's Commanders button opened no commander window");
  }
  AwaitReplies();
  WaitFor([] { return false; }, kSettleSeconds);
  return true;
}

// The resource 3 a step gave on the server taken back, and the commander
// window and any offer over it closed, their replies in.
void MainJob::CloseCommanderWindow(int32_t givenResource3) {
  // Zero means nothing was staged or the step spent it. Otherwise the same amount goes in with its
  // sign turned, in the same third slot: 380 given earlier becomes {0, 0, -380, 0}.
  if (givenResource3 != 0) {
    serverSetup()->ChangeWallet({0, 0, -givenResource3, 0});
    game::PlayerData::RequestData();
  }
  // The offer lies over the commander window, so it is closed first.
  if (game::ChoiceDialogPopup* offer = OpenChoiceDialog()) offer->Close();
  CloseIfOpen<game::UnitDetailWindow>();
  DismissStandingBox();
  AwaitReplies();
}

// Runs three stages on one commander: the declined offer, the payment in resource 3, the payment
// in premium. The first problem is put in failed, and later stages run only while that is empty,
// so control still reaches the cleanup at the end, which takes back what was given and not spent.
bool MainJob::LevelUpCommander() {
  constexpr const char* kStep = "commander level";
  ServerSetup& server = *serverSetup();
  // The window is looked up anew at each use, because it may close or be replaced during a wait
  // and a pointer kept across one could be stale.
  const auto window = [] { return OpenWindow<game::UnitDetailWindow>(); };
  const auto panelShown = [&window] { return window() != nullptr && ElementShown(window()->levelUpPanel); };
  if (!OpenCommanderWindowFromHud(kStep)) return false;
  // With no window or no selected commander this gives -1. That differs from a real level, so a
  // window lost after the offer's cancel counts as a change and fails the step.
  const auto levelOf = [&window] {
    const game::UnitDetailWindow* w = window();
    return w != nullptr && w->SelectedRecord ? w->SelectedRecord->level : -1;
  };
  std::string failed, offered, name;
  // given is the resource 3 still owed back to the server, not a running total: it is set when
  // staged and returns to 0 once the level-up has spent it.
  int32_t levelBefore = levelOf(), spent = 0, given = 0;
  game::UnitDetailWindow* w = window();
  using Payment = engine::Ref<game::Button2D> game::UnitDetailWindow::*;
  // Brings the window to its level-up panel from wherever it stands (list, commander's page or
  // open panel), then presses the payment button named by the member pointer. Steps already done
  // are skipped, so it can be called again after a box was closed. True means that the caller's
  // answered condition came true.
  const auto pressPay = [&](Payment payment, const std::function<bool()>& answered) {
    game::UnitDetailWindow* open = window();
    // The list's Open shows the selected commander's page with its LevelUp.
    const auto levelShown = [&window] { return window() != nullptr && ElementShown(window()->levelButton); };
    if (open != nullptr && !levelShown() && ElementShown(open->openButton)) {
      PressAgainUnanswered(open->openButton->gameObject(), "the commander list's Open", levelShown);
      open = window();
    }
    if (open == nullptr || !levelShown()) return false;
    if (!panelShown() && !PressAgainUnanswered(open->levelButton->gameObject(), "the LevelUp button", panelShown)) {
      return false;
    }
    // Opening the panel took time, so the window is fetched again before its payment button is
    // read.
    open = window();
    // The conditional yields a temporary Ref, and binding it to a const reference keeps it alive
    // to the end of the lambda. Without a window it is an empty Ref, which the next line's first
    // test turns into false.
    const engine::Ref<game::Button2D>& pay = open != nullptr ? (*open).*payment : engine::Ref<game::Button2D>();
    return pay && ElementShown(pay) && PressAgainUnanswered(pay->gameObject(), "the level-up's payment", answered);
  };
  if (w == nullptr || !w->SelectedRecord) {
    failed = "the commander window selected no commander";
  } else {
    // Baseline for the first two stages: the declined offer must leave the count here, and the
    // payment must raise it above.
    const size_t sent = ServerCount(kLevelUpCommand);
    // Too little resource 3: the offer of the rest for premium, declined.
    const int32_t need = w->SelectedRecord->GetExperienceToNextLevel();
    // The offer needs a wallet that falls short. With need 500 and 500 or more held there is no
    // shortfall to offer, so the step ends before anything is pressed.
    if (Resource3() >= need) {
      failed = "the wallet held the level's " + std::to_string(need) + " resource 3 already";
    } else if (!pressPay(&game::UnitDetailWindow::levelUpResourceButton, [] { return OpenChoiceDialog() != nullptr; })) {
      // The failure line tells how far the presses came: panel open but no offer, page without a
      // LevelUp button, or button there but no panel.
      failed = std::string("the level-up's resource payment with ") + std::to_string(Resource3()) + " of " +
               std::to_string(need) + " resource 3 " +
               (panelShown()                                   ? "offered nothing"
                : window() != nullptr && !ElementShown(window()->levelButton) ? "found no LevelUp button"
                                                                : "showed no level-up panel");
    } else {
      WaitFor([] { return false; }, kSettleSeconds);
      // The panel's title and the offer's text are read while both stand, as the closing line
      // quotes them after they are gone.
      if (window() != nullptr) name = TextOf(window()->levelUpTitleLabel);
      game::ChoiceDialogPopup* offer = OpenChoiceDialog();
      offered = TextOf(offer->textLabel);
      // The cancel's condition tests this Ref both for being empty and for a dialog no longer
      // open, so either one counts as the offer gone.
      const engine::Ref<game::ChoiceDialogPopup> held(offer);
      // The dialog has two cancel buttons, one for each of its layouts; the cost one is taken if
      // it is shown, else the pair one.
      game::Button2D* cancel = ElementShown(offer->costCancelButton) ? offer->costCancelButton.Get()
                                                                      : offer->pairCancelButton.Get();
      if (cancel == nullptr || !PressAgainUnanswered(cancel->gameObject(), "the offer's cancel",
                                                     [&held] { return !held || !held->IsOpen(); })) {
        failed = "the resource offer stayed after its cancel";
      } else if (WaitFor([] { return false; }, kSettleSeconds);
                 ServerCount(kLevelUpCommand) != sent || levelOf() != levelBefore) {
        // The pause in the condition's first part comes before the comparison. Either a higher
        // command count or a changed level is enough to show that the cancel did not merely
        // decline.
        failed = "the resource offer's cancel raised the commander";
      }
    }
    // The resource given: the payment raises the commander.
    if (failed.empty()) {
      // Just the shortfall is given, so the payment should use up what the wallet holds: need 500
      // with 120 held gives 380.
      given = need - Resource3();
      server.ChangeWallet({0, 0, given, 0});
      game::PlayerData::RequestData();
      AwaitReplies();
      // Read again after the replies, since this is the balance the spending is measured from. If
      // it is still below need, the payment would bring back the offer, so the press is not tried.
      const int32_t before = Resource3();
      if (before < need) {
        failed = "the wallet held " + std::to_string(before) + " resource 3 after " + std::to_string(given) +
                 " were given, not the level's " + std::to_string(need);
      } else if (!pressPay(&game::UnitDetailWindow::levelUpResourceButton,
                           [&] { return ServerCount(kLevelUpCommand) > sent; })) {
        failed = "the level-up's resource payment sent no level-up (180019)";
      } else if (AwaitReplies(); !WaitFor([&] { return levelOf() == levelBefore + 1; }, kReplySeconds)) {
        // The sent command is not enough: the replies are taken in first, then the level must
        // become exactly one higher, for example 7 after 6.
        failed = "the level-up left the commander at level " + std::to_string(levelOf());
      } else {
        spent = before - Resource3();
        // The level-up has used the staged amount. Left at 380, the cleanup would take 380 from
        // the wallet a second time.
        given = 0;
        if (spent != need) failed = "the level-up spent " + std::to_string(spent) + " resource 3, not " + std::to_string(need);
      }
    }
  }
  // The next level paid in premium (its price given): the price box's close
  // first, then its price button.
  std::string premiumAsked;
  // premiumPrice also serves as the premium still owed back: it is set to 0 once the payment went
  // through, and any value left above 0 is taken back after the stage.
  int32_t premiumPrice = 0, premiumPaid = 0;
  if (failed.empty()) {
    AwaitReplies();
    WaitFor([] { return false; }, kSettleSeconds);
    const game::UnitDetailWindow* open = window();
    // The record has been raised by now, so this prices the following level. It prices that
    // level's full need as the shortfall, whatever resource 3 the wallet holds.
    premiumPrice = open != nullptr && open->SelectedRecord
                       ? game::MainSceneController::GetResource3ShortfallCost(open->SelectedRecord->GetExperienceToNextLevel())
                       : 0;
    server.GivePremium(premiumPrice);
    game::PlayerData::RequestData();
    AwaitReplies();
    // Level, count and premium are all taken afresh here: the first payment moved the level and
    // the count, and the staged premium must be in the balance before it is noted.
    const int32_t levelNow = levelOf();
    const size_t sent = ServerCount(kLevelUpCommand);
    const int32_t premiumBefore = game::MainSceneController::GetWallet().GetPremium();
    const auto boxShown = [] { return ShownPriceBox() != nullptr; };
    if (premiumPrice <= 0) {
      failed = "the next level asked no premium price";
    } else if (!pressPay(&game::UnitDetailWindow::levelUpPremiumButton, boxShown)) {
      failed = "the level-up's premium payment asked no price";
    } else {
      premiumAsked = TextOf(ShownPriceBox()->messageLabel);
      // Holds the box so that its close can be judged on this very box and not on whichever price
      // box is shown later.
      const engine::Ref<game::MessageBoxPopup> box(ShownPriceBox());
      if (!box->closeButton || !PressAgainUnanswered(box->closeButton->gameObject(), "the price box's close",
                                                     [&box] { return !box || !box->IsOpen(); })) {
        failed = "the level-up's price box stayed after its close";
      } else if (WaitFor([] { return false; }, kSettleSeconds); ServerCount(kLevelUpCommand) != sent) {
        failed = "the price box's close raised the commander";
      } else if (!pressPay(&game::UnitDetailWindow::levelUpPremiumButton, boxShown) ||
                 !PressAgainUnanswered(ShownPriceBox()->optionButton->gameObject(), "the price box's price button",
                                       [&] { return ServerCount(kLevelUpCommand) > sent; }) ||
                 (AwaitReplies(), !WaitFor([&] { return levelOf() == levelNow + 1; }, kReplySeconds))) {
        // Three parts lead here, tried from left to right: the payment asks its price again, the
        // price button sends the command, and the level rises by one. The comma operator runs
        // AwaitReplies before that last wait and drops its result.
        failed = "the level-up paid in premium left the commander at level " + std::to_string(levelOf());
      } else {
        // The amount is measured from the wallet and has only to be positive; it is not compared
        // with the price computed above.
        premiumPaid = premiumBefore - game::MainSceneController::GetWallet().GetPremium();
        premiumPrice = 0;
        if (premiumPaid <= 0) failed = "the level-up paid in premium spent none";
      }
    }
  }
  // Reached with a price left only when the premium stage failed before its level-up was seen, so
  // the premium staged for it is withdrawn.
  if (premiumPrice > 0) {
    server.GivePremium(-premiumPrice);
    game::PlayerData::RequestData();
  }
  // The cleanup comes before the verdict, so a failed step also leaves the window closed and its
  // resource 3 settled for the steps that follow.
  CloseCommanderWindow(given);
  if (!failed.empty()) return summary_.Fail(kStep, failed);
  summary_.Ok(kStep, "the HUD's Commanders button opened the commander window, whose LevelUp panel (\"" + name +
                         "\") paid in resource 3 offered \"" + offered + "\" with too little of it, declined by its "
                         "cancel; the resource given, the payment raised the commander to level " +
                         std::to_string(levelBefore + 1) + " (180019) for " + std::to_string(spent) +
                         " resource 3; its premium payment asked \"" + premiumAsked + "\", whose close paid nothing "
                         "and whose price button raised it to level " + std::to_string(levelBefore + 2) + " for " +
                         std::to_string(premiumPaid) + " premium (given for it)");
  return true;
}

// The commander window's rank training for resource 3: from the HUD's
// Commanders button, the selected commander's rank page and its Training,
// whose resource payment with too little of it offers the rest for
// premium, declined; with the resource given (staged) it pays the
// training (180023). The server keeps the rank points.
bool MainJob::TrainCommander() {
  constexpr const char* kStep = "commander training";
  constexpr int32_t kTrainingCommand = 180023;
  ServerSetup& server = *serverSetup();
  const auto window = [] { return OpenWindow<game::UnitDetailWindow>(); };
  // The Training button's being shown stands for the right page; no page number is used in this
  // step.
  const auto trainingShown = [&window] { return window() != nullptr && ElementShown(window()->trainingButton); };
  const auto panelShown = [&window] { return window() != nullptr && ElementShown(window()->trainingPanel); };
  if (!OpenCommanderWindowFromHud(kStep)) return false;
  if (game::UnitDetailWindow* w = window(); w != nullptr && ElementShown(w->openButton)) {
    // The result is not looked at, because the test for the Training button further down decides
    // whether the right page was reached.
    PressAgainUnanswered(w->openButton->gameObject(), "the commander list's Open",
                         [&window] { return window() != nullptr && !ElementShown(window()->openButton); });
  }
  // The page tab that shows the Training button.
  for (size_t tab = 0; window() != nullptr && !trainingShown() && tab < window()->pageTabButtons.size(); ++tab) {
    game::Button2D* button = window()->pageTabButtons[tab].Get();
    if (button == nullptr || !ElementShown(window()->pageTabButtons[tab])) continue;
    // A plain touch is used because a tab has no fixed answer here: it may open a page without
    // Training. The loop then waits up to a second for the button and goes on to the next tab.
    TouchElement(button->gameObject());
    AwaitReplies();
    WaitFor(trainingShown, kSettleSeconds);
  }
  // A first visit's guide over the page goes by its close, as a player
  // takes it down.
  if (game::UnitDetailWindow* w = window(); w != nullptr && ElementShown(w->guideCloseButton)) {
    PressAgainUnanswered(w->guideCloseButton->gameObject(), "the rank page's guide close",
                         [&window] { return window() != nullptr && !ElementShown(window()->guideCloseButton); });
  }
  std::string failed, offered, cost;
  int32_t given = 0, spent = 0;
  // Works like the level-up's payment press: it opens the panel if it is not open, fetches the
  // window again and presses the resource payment until answered holds.
  const auto pay = [&](const std::function<bool()>& answered) {
    game::UnitDetailWindow* w = window();
    if (w == nullptr || !trainingShown()) return false;
    if (!panelShown() && !PressAgainUnanswered(w->trainingButton->gameObject(), "the Training button", panelShown)) {
      return false;
    }
    w = window();
    return w != nullptr && ElementShown(w->trainingResourceButton) &&
           PressAgainUnanswered(w->trainingResourceButton->gameObject(), "the training's resource payment", answered);
  };
  // One baseline serves the whole step, since the first training command sent either ends it as a
  // failure or is the one wanted.
  const size_t sent = ServerCount(kTrainingCommand);
  if (!trainingShown()) {
    failed = "no page of the commander window showed its Training button";
  } else if (!pay([&] { return OpenChoiceDialog() != nullptr || ServerCount(kTrainingCommand) > sent; })) {
    failed = panelShown() ? "the training's resource payment answered nothing" : "the Training button showed no panel";
  } else if (ServerCount(kTrainingCommand) > sent) {
    // The price is not known before the panel opens, so the first press accepts two answers, an
    // offer or a sent training. The second means the wallet already held enough and the offer
    // could not be seen.
    failed = "the training was paid with the wallet's " + std::to_string(Resource3()) + " resource 3 at once";
  } else {
    WaitFor([] { return false; }, kSettleSeconds);
    game::ChoiceDialogPopup* offer = OpenChoiceDialog();
    offered = TextOf(offer->textLabel);
    const engine::Ref<game::ChoiceDialogPopup> held(offer);
    game::Button2D* cancel = ElementShown(offer->costCancelButton) ? offer->costCancelButton.Get()
                                                                    : offer->pairCancelButton.Get();
    // The amount the payment button reads.
    int32_t need = 0;
    // Read before the cancel is pressed, while the panel stands under the offer. need starts at 0,
    // so without a window it stays there and is turned down below before anything is given.
    if (window() != nullptr) engine::TryParseInt32(TextOf(window()->trainingNeededLabelB), need);
    if (cancel == nullptr || !PressAgainUnanswered(cancel->gameObject(), "the training offer's cancel",
                                                   [&held] { return !held || !held->IsOpen(); })) {
      failed = "the training's resource offer stayed after its cancel";
    } else if (WaitFor([] { return false; }, kSettleSeconds); ServerCount(kTrainingCommand) != sent) {
      failed = "the training offer's cancel paid the training";
    } else if (need <= 0) {
      failed = "the training's resource payment named no amount";
    } else {
      // The shortfall alone is staged: a label reading 200 with 50 held gives 150.
      given = need - Resource3();
      server.ChangeWallet({0, 0, given, 0});
      game::PlayerData::RequestData();
      AwaitReplies();
      const int32_t before = Resource3();
      if (!pay([&] { return ServerCount(kTrainingCommand) > sent; })) {
        failed = "with " + std::to_string(before) + " resource 3 the training's payment sent no training (180023)";
      } else {
        AwaitReplies();
        // Once the training was sent the staged amount counts as spent, so CloseCommanderWindow
        // takes nothing back.
        given = 0;
        spent = before - Resource3();
        cost = std::to_string(need);
        if (spent != need) failed = "the training spent " + std::to_string(spent) + " resource 3, not " + cost;
      }
    }
  }
  CloseCommanderWindow(given);
  if (!failed.empty()) return summary_.Fail(kStep, failed);
  summary_.Ok(kStep, "the commander window's Training panel paid in resource 3 offered \"" + offered +
                         "\" with too little of it, declined by its cancel; the resource given, the payment trained "
                         "the commander (180023) for " + std::to_string(spent) + " resource 3");
  return true;
}

}  // namespace app
