// The clan war step, after the services: the war's overview pressed as a
// participant presses it. The player joins an open clan whose war the
// local server begins at its preparation; the launcher's war tile opens
// the overview, whose upgrade panel buys a level of the first track (its
// box declined once), whose option panel changes the war's option, whose
// side tabs, information panel and war tabs (next, previous, a tab, the
// close) are pressed, and whose war map opens a participant's card that
// steps to the next participant and back; its squad window shows both
// tabs. The war put in its battle phase,
// the card's Attack asks its question, declined. The war put in its result
// phase, the overview's claim shows the outcome and claims the rewards, and
// its summary's pages and sides are pressed. The war ends, the player
// leaves the clan, and the server's wallet is put back.
#include <string>

#include "app/ElementShown.h"
#include "app/JobSummary.h"
#include "app/JobStepPresses.h"
#include "app/JobWindows.h"
#include "app/MainJob.h"
#include "app/MainJobTourStage.h"
#include "app/ServerSetup.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "game/api/ServerApiCalls.h"
#include "game/models/ClanWarState.h"
#include "game/platform/AccountSession.h"
#include "game/screens/clanwar/MatchResultWindow.h"
#include "game/screens/clanwar/MatchStatusWindow.h"
#include "game/screens/clanwar/MatchSummaryWindow.h"
#include "game/screens/clanwar/MatchTabWindow.h"
#include "game/screens/clanwar/UnitSelectWindow.h"
#include "game/screens/launcher/BattleModeLauncherWindow.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Toggle2D.h"
#include "game/ui/kit/VeskerUI.h"
#include "game/ui/windows/MessageBoxPopup.h"
#include "game/models/ClanWarModel.h"

namespace app {
namespace {

// Names this step in its summary lines, and goes along to EnterOpenClan, OpenLauncherFromHud and
// GoHome.
constexpr const char* kStep = "clan war";
// Upper bound for waits that depend on a server reply. A wait ends as soon as its condition holds,
// so a long bound costs time only on a failure.
constexpr double kReplySeconds = 30.0;
// Base for waits on the client's own windows, multiplied where more time is allowed: three seconds
// for a box to go, five for the overview to close.
constexpr double kSettleSeconds = 1.0;
// Enough for the first track's next level at any price percent.
constexpr int64_t kStagedPremium = 2000;

// Stricter than ElementShown alone: the panel tests below ask for both answers. ElementShown comes
// first, so that IsVisible is not called on an element it has turned down.
bool Shown(const game::Element2D* element) { return ElementShown(element) && element->IsVisible(); }

// Lets the conditions below hand over a window's Ref members as they are. The cast leads to the
// pointer overload above, so both forms share one test.
template <class T>
bool Shown(const engine::Ref<T>& element) {
  return Shown(static_cast<const game::Element2D*>(element.Get()));
}

}  // namespace

// Waits for a message box and answers it. An empty return means success, anything else is the
// sentence that tells the failure. The box's text goes out through said, which stays untouched
// when no box came.
std::string MainJob::AnswerStepBox(const std::string& after, bool yes, const std::string& over, std::string& said) {
  game::MessageBoxPopup* box = nullptr;
  // The condition stores the box it finds, so after the wait box is the very popup that ended it.
  if (!WaitFor([&box] { return (box = PopupBox()) != nullptr; }, kReplySeconds)) return "the " + after + " asked nothing";
  // Read before the button is touched, while the box still stands; the failure text below quotes
  // it.
  said = box->messageLabel ? box->messageLabel->GetText() : std::string();
  game::Button2D* button = (yes ? box->firstButton : box->secondButton).Get();
  // A box may show only its single button. That button then serves for either answer, so a "no"
  // presses it just as a "yes" does.
  if (!ElementShown(button)) button = box->singleButton.Get();
  // The answer counts only once no popup is left. A follow-up box that takes this one's place and
  // stays would therefore be reported as an answer not taken.
  if (!ElementShown(button) || !TouchElement(button->gameObject()) ||
      !WaitFor([] { return PopupBox() == nullptr; }, kSettleSeconds * 3)) {
    // A box that refused its answer is cleared here, so that it does not stand over the windows of
    // what comes next.
    DismissStandingBox(over);
    return "the box of the " + after + " (\"" + said + "\") took no " + (yes ? "yes" : "no");
  }
  return {};
}

// Returns false in two cases that the caller tells apart by stay.server: null means the step was
// left out, set means the way home failed. On true, stay holds the server, the user's id and
// whether a clan was joined.
bool MainJob::EnterOpenClan(const char* step, OpenClanStay& stay) {
  stay.server = serverSetup();
  if (stay.server == nullptr) {
    // Recorded as Ok, since a run without the local server's set-up leaves the step out and does
    // not fail it.
    summary_.Ok(step, "left out: no server set-up path");
    return false;
  }
  if (!GoHome(step)) return false;
  stay.userId = game::AccountSession::Instance().GetUserId();
  // The result is kept for the clean-up, which takes the player out of the clan only if this call
  // reported a join.
  stay.joined = stay.server->JoinOpenClan(stay.userId);
  return true;
}

// Each section is one chain of && in which a press, an answer or a wait must succeed before the
// next operand runs. The first break leaves its reason in failed, and later sections test that
// before they start. The chains rely on press, answer and fail yielding false on a failure. The
// clean-up at the end runs either way.
bool MainJob::PlayClanWar() {
  if (!options_.tour) return true;
  OpenClanStay stay;
  // Turns the two false cases into this step's result: without a server the step counts as passed,
  // while a failed way home returns false.
  if (!EnterOpenClan(kStep, stay)) return stay.server == nullptr;
  ServerSetup* server = stay.server;
  const std::string& userId = stay.userId;
  // The war has to exist on the server before the clan and the war status are asked for, or the
  // replies would describe a clan without it.
  server->BeginWar(userId, game::SetupWarPhase::Preparation);
  game::ServerApi::RequestOwnClan();
  game::ServerApi::RequestClanWarStatus();
  AwaitReplies();
  // Keeps the amounts that PutWalletBack needs at the end. The method has no return between here
  // and that call, so a failed section still gets the wallet restored.
  const std::array<int64_t, 4> wallet = StagePremium(kStagedPremium);

  JobStepPresses presses(*this, "the war's overview");
  // A reference, not a copy: what the press and answer helpers record in presses is seen at once
  // by the failed.empty() tests below.
  std::string& failed = presses.failed;
  const auto fail = [&presses](std::string why) { return presses.Fail(std::move(why)); };
  // Shared by the lambdas below and bound anew each time the overview opens. Conditions test it
  // before they read the window, because the window can close while a wait is running.
  engine::Ref<game::MatchResultWindow> overview;
  const auto press = [&presses](game::Element2D* control, const std::string& name, const std::function<bool()>& done) {
    return presses.Press(control, name, done);
  };
  const auto answer = [&presses](const std::string& after, bool yes) { return presses.Answer(after, yes); };
  // Goes from the HUD through the launcher to the overview, and returns true only when overview is
  // bound and the replies are in. Both the first section and phase() use it.
  const auto openOverview = [&] {
    std::string why;
    game::BattleModeLauncherWindow* launcher = OpenLauncherFromHud(kStep, why);
    if (launcher == nullptr) return fail(why);
    // The running war's tile, or the ended war's results tile.
    game::Button2D* tile = nullptr;
    // The tile is looked up again on every poll, as the launcher may show it late. If both tiles
    // are shown, the running war's is taken.
    if (!WaitFor([&] {
          tile = ElementShown(launcher->runningWarButton.Get())  ? launcher->runningWarButton.Get()
                 : ElementShown(launcher->clanWarButton2.Get()) ? launcher->clanWarButton2.Get()
                                                                 : nullptr;
          return tile != nullptr;
        }, kReplySeconds)) {
      // Names the panel seen instead, which tells a launcher that knows of no war from one in
      // another state.
      return fail(std::string("the launcher showed no war tile (its ") +
                  (launcher->warIdlePanel && launcher->warIdlePanel->activeInHierarchy() ? "idle" : "other") +
                  " panel shown)");
    }
    // The condition itself binds overview, so the press succeeds exactly when there is a window to
    // work on.
    if (!press(tile, "launcher's war tile", [&] {
          overview = engine::Ref<game::MatchResultWindow>(OpenWindow<game::MatchResultWindow>());
          return static_cast<bool>(overview);
        })) {
      return false;
    }
    // The overview zooms in before it takes touches.
    WaitFor(game::VeskerUI::IsTouchEnabled, kSettleSeconds * 3);
    AwaitReplies();
    return true;
  };
  // Must work from any state, because it also runs after a chain that broke off halfway: with the
  // overview open, already closed or never opened, and with a card or the summary still on top.
  const auto closeOverview = [&] {
    if (overview && overview->closeButton && overview->IsOpen()) {
      TouchElement(overview->closeButton->gameObject());
      WaitFor([&] { return !overview || !overview->IsOpen(); }, kSettleSeconds * 5);
    }
    // The overview's leave opens the launcher again, which closes too.
    WaitFor([] { return game::BattleModeLauncherWindow::GetOpen() != nullptr; }, kSettleSeconds);
    // The windows opened from the overview close before it, and the launcher last. The wait above
    // gives the launcher time to come back; closing too early would miss it and leave it open.
    CloseIfOpen<game::MatchSummaryWindow>();
    CloseIfOpen<game::MatchStatusWindow>();
    CloseIfOpen<game::MatchResultWindow>();
    CloseIfOpen<game::BattleModeLauncherWindow>();
    WaitFor([] {
      return game::BattleModeLauncherWindow::GetOpen() == nullptr && OpenWindow<game::MatchResultWindow>() == nullptr;
    }, kSettleSeconds * 3);
    AwaitReplies();
  };
  // The war's phase begun anew on the server, the client told as its poll tells it.
  const auto phase = [&](game::SetupWarPhase at) {
    // The overview is closed and opened again around the change, so the next section works on a
    // window opened after the new status arrived. References into the old window must not be used
    // past this point.
    closeOverview();
    server->BeginWar(userId, at);
    game::ServerApi::RequestClanWarStatus();
    AwaitReplies();
    return openOverview();
  };

  std::string upgraded, option, tabs, card, attack, claimed, summary;
  // ---- preparation: upgrades, option, side tabs, info, war tabs, a card ----
  if (openOverview()) {
    // Valid only for the window open now. Each later section takes its own reference after phase()
    // has opened a new one.
    game::MatchResultWindow& w = *overview;
    int32_t level = 0;
    // Baseline for the purchase count. If it is 4 here, the declined box must leave it at 4 and
    // the accepted one must bring it to at least 5.
    const size_t sent = ServerCount(320008);
    // The starting level is read inside the chain, after the panel has offered its price and the
    // replies are in, so that the later comparison does not start from an unfilled value. From
    // level 3, the accepted box needs both a counted purchase and a level of 4 or more.
    if (press(w.upgradeButton.Get(), "overview's Upgrade button", [&] { return overview && Shown(w.upgradePanel); }) &&
        (WaitFor([&] { return overview && w.track1.premiumButton && w.track1.premiumButton->IsEnabled() && RepliesIn(); },
                 kReplySeconds) ||
         fail("the upgrade panel's first track offered no premium price")) &&
        (level = w.track1Level, true) &&
        press(w.track1.premiumButton.Get(), "first track's premium button", [] { return PopupBox() != nullptr; }) &&
        answer("first track's premium button", false) &&
        (ServerCount(320008) == sent || fail("the declined upgrade sent its purchase (320008)")) &&
        press(w.track1.premiumButton.Get(), "first track's premium button", [] { return PopupBox() != nullptr; }) &&
        answer("first track's premium button", true) &&
        (WaitFor([&] { return ServerCount(320008) > sent && overview && w.track1Level > level && RepliesIn(); },
                 kReplySeconds) ||
         fail("the upgrade's yes " + std::string(ServerCount(320008) > sent ? "left the first track at level " +
                                                                                  std::to_string(w.track1Level)
                                                                            : "sent no purchase (320008)"))) &&
        press(w.upgradeCloseButton.Get(), "upgrade panel's close", [&] { return overview && !Shown(w.upgradePanel); })) {
      upgraded = "the Upgrade panel's first track, declined once, raised from level " + std::to_string(level) +
                 " to " + std::to_string(w.track1Level) + " for premium (320008)";
    }
    // The option panel: another option chosen and confirmed.
    if (failed.empty() &&
        press(w.optionButton.Get(), "overview's Option button", [&] { return overview && Shown(w.optionPanel); })) {
      // The option in force, needed twice: to pick a button that differs from it and to prove
      // afterwards that it changed.
      const int32_t before = w.currentOption;
      // The option's value rides on its button.
      game::Button2D* other = nullptr;
      // Takes the first enabled button that carries another option; with option 1 in force and
      // buttons 1, 2 and 3 enabled, that is 2. HasData is asked first, so a button without the
      // value is passed over.
      for (const auto& button : w.optionButtons) {
        if (button && button->IsEnabled() && button->HasData("option") &&
            button->GetData<int32_t>("option") != before) {
          other = button.Get();
          break;
        }
      }
      const size_t chose = ServerCount(320022);
      if (other == nullptr) {
        // The change has two stages. The press moves only selectedOption; currentOption has to
        // follow after the confirm's yes, together with a counted request.
        fail("the option panel offered no other option than " + std::to_string(before));
      } else if (press(other, "option panel's other option", [&] { return overview && w.selectedOption != before; }) &&
                 press(w.optionConfirmButton.Get(), "option panel's confirm", [] { return PopupBox() != nullptr; }) &&
                 answer("option panel's confirm", true) &&
                 (WaitFor([&] { return ServerCount(320022) > chose && overview && w.currentOption != before && RepliesIn(); },
                          kReplySeconds) ||
                  fail("the option's confirm " + std::string(ServerCount(320022) > chose ? "left the option at " +
                                                                                                std::to_string(w.currentOption)
                                                                                          : "sent no option (320022)")))) {
        option = "the Option panel's option " + std::to_string(w.currentOption) + " confirmed in place of " +
                 std::to_string(before) + " (320022)";
      }
      // The panel may be gone after the confirm, so its close is pressed only while the panel is
      // still shown.
      if (overview && Shown(w.optionPanel)) {
        press(w.optionCloseButton.Get(), "option panel's close", [&] { return overview && !Shown(w.optionPanel); });
      }
    }
    // The side tabs, the information panel and the war tabs.
    if (failed.empty() &&
        press(w.opposingSideTab.Get(), "opposing side's tab", [&] { return overview && !w.ownSideShown; }) &&
        press(w.ownSideTab.Get(), "own side's tab", [&] { return overview && w.ownSideShown; }) &&
        press(w.infoButton.Get(), "overview's information button", [&] { return overview && Shown(w.infoPanel); }) &&
        press(w.infoPanel.Get(), "information panel", [&] { return overview && !Shown(w.infoPanel); }) &&
        press(w.tabsButton.Get(), "overview's war tabs button",
              [&] { return overview && w.warTabObject && w.warTabObject->activeInHierarchy(); })) {
      game::MatchTabWindow* t = w.warTabObject->GetComponent<game::MatchTabWindow>();
      // Pages count from 1 in currentTab but from 0 in the tabs array, so the last tab is
      // tabs[kPageCount - 1] and reports kPageCount. The next button is expected to reach 2, which
      // relies on the tabs opening on page 1.
      if (t == nullptr) {
        fail("the war tabs carry no tab window");
      } else if (press(t->nextButton.Get(), "war tabs' next", [t] { return t->currentTab == 2; }) &&
                 press(t->previousButton.Get(), "war tabs' previous", [t] { return t->currentTab == 1; }) &&
                 press(t->tabs[game::MatchTabWindow::kPageCount - 1].Get(), "war tabs' last tab",
                       [t] { return t->currentTab == game::MatchTabWindow::kPageCount; }) &&
                 press(t->closeButton.Get(), "war tabs' close",
                       [&] { return overview && !w.warTabObject->activeInHierarchy(); })) {
        tabs = "the side tabs showed the opposing clan and the own again, the information panel opened and closed "
               "by a touch on it, the war tabs stepped to page 2, back to 1, to page " +
               std::to_string(game::MatchTabWindow::kPageCount) + " by its tab and closed";
      }
    }
    // A participant's card from the war map, stepped through the side.
    if (failed.empty() && w.rowsBySlot && !w.rowsBySlot->empty()) {
      game::Button2D* row = w.rowsBySlot->begin()->second.Get();
      game::MatchStatusWindow* status = nullptr;
      // Gives an empty string while there is no card or no participant on it, so the conditions
      // below can ask at any moment.
      const auto shownId = [&status] {
        return status != nullptr && status->shownParticipant ? status->shownParticipant->userId : std::string();
      };
      if (press(row, "war map's first participant", [&] {
            return (status = OpenWindow<game::MatchStatusWindow>()) != nullptr && status->shownParticipant;
          })) {
        // Copied now, because the card's participant changes with each step and the way back is
        // checked against this id.
        const std::string first = shownId();
        std::string second;
        // With a single participant the next button could never show a different id, so the press
        // would only run out its time; the side's size is reported instead.
        if (status->sideList.size() < 2) {
          // The condition for next also refuses an empty id. Otherwise a card caught between two
          // participants would already count as having stepped on.
          fail("the participant's card steps through a side of " + std::to_string(status->sideList.size()));
        } else if (press(status->nextButton.Get(), "card's next", [&] { return !shownId().empty() && shownId() != first; }) &&
                   (second = shownId(), true) &&
                   press(status->previousButton.Get(), "card's previous", [&] { return shownId() == first; }) &&
                   press(status->closeButton.Get(), "card's close",
                         [] { return OpenWindow<game::MatchStatusWindow>() == nullptr; })) {
          card = "the war map's participant card stepped from " + first + " to " + second + " and back, and closed";
        }
      }
    } else if (failed.empty()) {
      // Reached with no earlier failure only when the map has no rows; after a failure the section
      // is passed over and the first reason stays.
      fail("the war map showed no participant");
    }
    // The war squad's two tabs.
    game::UnitSelectWindow* squads = nullptr;
    // The first press stores the window in squads, and the operands after it rely on that: they
    // are evaluated only once the window was found.
    if (failed.empty() &&
        press(w.squadButton.Get(), "overview's Squad button",
              [&] { return (squads = OpenWindow<game::UnitSelectWindow>()) != nullptr; }) &&
        press(squads->commanderTabToggle.Get(), "squad's commanders tab",
              [&] { return squads->tab == game::UnitSelectWindow::kCommanderTab; }) &&
        press(squads->unitTabToggle.Get(), "squad's units tab",
              [&] { return squads->tab == game::UnitSelectWindow::kUnitTab; }) &&
        press(squads->closeButton.Get(), "squad's close", [] { return OpenWindow<game::UnitSelectWindow>() == nullptr; })) {
      // Appended to the card's text, so the summary line reports both under one entry.
      card += "; the Squad button's window showed its commanders tab and its units tab, and closed";
    }
  }
  // ---- battle: an opponent's card's Attack, its question declined ----
  if (failed.empty() && phase(game::SetupWarPhase::Battle)) {
    game::MatchResultWindow& w = *overview;
    game::MatchStatusWindow* status = nullptr;
    // The tab is pressed only if the overview came up on the player's own side; if the opposing
    // side is already shown, the press is left out.
    if (!w.ownSideShown ||
        press(w.opposingSideTab.Get(), "opposing side's tab", [&] { return overview && !w.ownSideShown; })) {
      // Read after the change of side, so that the first row belongs to an opponent.
      game::Button2D* row = w.rowsBySlot && !w.rowsBySlot->empty() ? w.rowsBySlot->begin()->second.Get() : nullptr;
      const size_t attacks = ServerCount(320013);
      // The card has two opponent layouts, each with its own Attack button. The one that is shown
      // is used, opponentFirst before opponentLater, and the failure text tells whose card had
      // neither.
      game::Button2D* attackButton = nullptr;
      if (press(row, "war map's first opponent", [&] {
            return (status = OpenWindow<game::MatchStatusWindow>()) != nullptr && status->shownParticipant;
          }) &&
          ((attackButton = ElementShown(status->opponentFirst.attackButton.Get()) ? status->opponentFirst.attackButton.Get()
                           : ElementShown(status->opponentLater.attackButton.Get()) ? status->opponentLater.attackButton.Get()
                                                                                    : nullptr) != nullptr ||
           fail("the card of " + status->shownParticipant->userId + " (" +
                (status->ownSide ? "own side" : "opposing side") + ") showed no Attack")) &&
          press(attackButton, "opponent card's Attack", [] { return PopupBox() != nullptr; }) &&
          answer("opponent card's Attack", false)) {
        // Declining has to leave the count where it was before the card was opened; any difference
        // means that an attack was sent.
        if (ServerCount(320013) != attacks) {
          fail("the declined attack started one (320013)");
        } else {
          attack = "in the battle phase an opponent's card's Attack asked its question, declined (no attack sent)";
        }
      }
    }
  }
  // ---- result: the claim and the summary ----
  if (failed.empty() && phase(game::SetupWarPhase::Result)) {
    game::MatchResultWindow& w = *overview;
    const size_t sent = ServerCount(320021);
    // The outcome banner is opened twice. The first time its close is tried, which hides the
    // banner and its claim with it, so the overview's claim button has to bring it back before the
    // rewards can be taken.
    if (press(w.claimButton.Get(), "overview's claim button", [&] { return overview && Shown(w.outcomeBanner); }) &&
        press(w.outcomeCloseButton.Get(), "outcome banner's close", [&] { return overview && !Shown(w.outcomeBanner); }) &&
        press(w.claimButton.Get(), "overview's claim button", [&] { return overview && Shown(w.outcomeBanner); }) &&
        press(w.outcomeClaimButton.Get(), "outcome banner's claim", [&] { return ServerCount(320021) > sent; })) {
      AwaitReplies();
      claimed = "in the result phase the claim showed the outcome, closed once, then claimed the rewards (320021)";
    }
    game::MatchSummaryWindow* s = nullptr;
    if (failed.empty() && press(w.summaryButton.Get(), "overview's summary button", [&] {
          return (s = OpenWindow<game::MatchSummaryWindow>()) != nullptr;
        })) {
      AwaitReplies();
      // Taken after the replies to the summary's opening are in, so the difference reported below
      // covers only the logs asked for while pages and sides are pressed: from 5 to 9 gives 4.
      const size_t logs = ServerCount(320018);
      std::string pages;
      // Runs from the last page to the first; three shown pages give the text "3, 2, 1". The index
      // is signed because the loop ends when it drops below zero.
      for (int32_t i = game::MatchSummaryWindow::kPageCount - 1; i >= 0 && failed.empty(); --i) {
        game::Toggle2D* toggle = s->pageToggles[static_cast<size_t>(i)].Get();
        // A page tab that is not shown is passed over without a failure, and the text then lists
        // only the pages that were pressed.
        if (!ElementShown(toggle)) continue;
        if (press(toggle, "summary's page tab " + std::to_string(i + 1), [&] {
              return s->currentPage == i;
            })) {
          pages += (pages.empty() ? "" : ", ") + std::to_string(i + 1);
          AwaitReplies();
        }
      }
      // The opponent's side comes first, so that the press on the own side afterwards is a real
      // change back.
      if (failed.empty() && ElementShown(s->opponentSideToggle.Get())) {
        press(s->opponentSideToggle.Get(), "summary's opponent side", [&] { return !s->ownSideSelected; });
        AwaitReplies();
        if (failed.empty() && ElementShown(s->ownSideToggle.Get())) {
          press(s->ownSideToggle.Get(), "summary's own side", [&] { return s->ownSideSelected; });
          AwaitReplies();
        }
      }
      if (failed.empty() &&
          press(s->backButton.Get(), "summary's back", [] { return OpenWindow<game::MatchSummaryWindow>() == nullptr; })) {
        summary = "the summary's pages " + pages + " and both sides shown (" +
                  std::to_string(ServerCount(320018) - logs) + " battle logs asked, 320018), left by its back";
      }
    }
  }

  // From here to the wallet everything runs after a failure too, so later steps do not inherit the
  // windows, the war, the clan or the staged premium. The verdict is given only afterwards.
  closeOverview();
  server->EndWar();
  // A clan the player did not join through this step is not left.
  if (stay.joined) LeaveJoinedClan(*server, userId);
  // Asked after the war has ended on the server, so that the client's war status follows; before
  // EndWar the reply would still carry the running war.
  game::ServerApi::RequestClanWarStatus();
  AwaitReplies();
  PutWalletBack(wallet);
  // A failure returns here without the way home; the reason recorded first becomes the step's line
  // in the summary.
  if (!failed.empty()) return summary_.Fail(kStep, failed);
  summary_.Ok(kStep, "the war's overview, opened by the launcher's war tile: " + upgraded + "; " + option +
                         "; " + tabs + "; " + card + "; " + attack + "; " + claimed + "; " + summary +
                         "; the war ended, the clan left and the wallet put back");
  // The step's own result is already recorded as Ok, but the method still returns false if the way
  // home fails.
  return GoHome(kStep);
}

}  // namespace app
