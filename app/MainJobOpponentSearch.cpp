// The battle hub's attack on an opponent the server finds: the hub's
// campaign page and its back button, then its Attack tile, which pays the
// search and shows its search panel; the search names nobody and the
// server finds a player with a base; the battle screen's Next button
// searches for another battle; the battle starts once the deployment
// countdown runs out, its end button ends it, and the result panel's
// information button, its comment panel (a message to the opponent) and
// its Continue bring the player home.
#include <string>

#include "app/JobSummary.h"
#include "app/JobWindows.h"
#include "app/MainJob.h"
#include "app/ServerSetup.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "game/flow/GameFlowController.h"
#include "game/models/FriendListService.h"
#include "game/scene/MainSceneController.h"
#include "game/screens/battle_result/CountUpRewardPanel.h"
#include "game/screens/battle_screen/HomeHubWindow.h"
#include "game/screens/battlehub/BattleHubWindow.h"
#include "game/screens/hud/MainHudWindow.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/TextField2D.h"
#include "game/ui/windows/MessageBoxPopup.h"
#include "game/ui/windows/NoticePopup.h"
#include "game/ui/windows/PopupManager.h"
#include "game/ui/windows/WindowManager.h"

namespace app {
namespace {

// Drives one long pass through live UI in two methods: PlayOpponentSearch goes from the home HUD
// to the deployment of a second searched battle, and EndSearchedBattle takes over from there.
// Nothing is handed between them, since both read where the game stands from the
// GameFlowController singleton and the open windows. A step touches a button and then checks for
// its visible effect, usually in a wait with a time limit. Where a server set-up exists, its
// command counts are compared before and after as a second proof. A failed step ends the pass
// through summary_.Fail, and once a battle may be under way the game is sent home first.
constexpr const char* kStep = "opponent search";
constexpr double kReplySeconds = 30.0;
// Serves in two ways: as the limit for UI changes that need no server reply, and, with a condition
// that never holds, as a plain pause.
constexpr double kSettleSeconds = 1.0;
// The hub's search delay, the search, the base's data and the deployment
// countdown.
constexpr double kStartSeconds = 120.0;
constexpr double kResultSeconds = 5.0;
// The result lines spell this number and the message command's number out as text, so a change
// here has to be made there too.
constexpr int32_t kSearchCommand = 210002;
constexpr int32_t kMessageCommand = 210017;
constexpr const char* kComment = "Well fought";

// Null counts as not shown, so callers can pass the Get() of an unset reference, and !Shown covers
// both a missing and a hidden element.
bool Shown(const game::Element2D* element) { return element != nullptr && element->IsVisible(); }

// The opponent the search found, as the flow holds it.
std::string Found() {
  // Read at the moment of the call, so the text for the first opponent has to be taken before the
  // Next button replaces it. With no target profile the name reads "nobody", and the battle number
  // is still given.
  const game::PlayerSummary* opponent = game::FriendListService::Instance().GetTargetProfile();
  const std::string name = opponent != nullptr ? opponent->nickname + " (user " + opponent->userId + ")" : "nobody";
  return name + " in battle " + std::to_string(game::GameFlowController::Instance().GetOpponent().battleId);
}

// Gives the first notice in the open list that also says it is open, or null. The cast skips the
// other kinds of screen in that list. The caller gets a plain pointer and has to hold its own Ref
// if it needs to know later whether the notice is still there.
game::NoticePopup* OpenNotice() {
  for (game::Screen2DHandler* open : game::Screen2DHandler::GetOpenList()) {
    if (auto* notice = dynamic_cast<game::NoticePopup*>(open); notice != nullptr && notice->IsOpen()) return notice;
  }
  return nullptr;
}

}  // namespace

bool MainJob::PlayOpponentSearch() {
  using game::FlowState;
  // A run without the tour reports success here, so the step counts as passed without touching the
  // game.
  if (!options_.tour) return true;
  if (!GoHome(kStep)) return false;
  DismissStandingBox();
  ServerSetup* server = serverSetup();
  // Without a server set-up this yields 0 every time, which is why the checks on the count test
  // server for null first.
  const auto searches = [server] { return server != nullptr ? server->CommandCount(kSearchCommand) : 0; };
  game::GameFlowController& flow = game::GameFlowController::Instance();
  // The battle screen is part of the condition because the code after these waits works on that
  // window, not only on the flow's state.
  const auto deploying = [&flow] {
    return flow.GetMode() == game::GameMode::Attack && flow.GetState() == FlowState::Deployment &&
           game::HomeHubWindow::GetOpen() != nullptr;
  };
  game::MainHudWindow* hud = game::MainHudWindow::GetOpen();
  game::BattleHubWindow* hub = nullptr;
  // Sets hub as a side effect. The wait on it below succeeds only with a non-null hub, which is
  // what lets the later lines use hub without testing it again.
  const auto hubShown = [&hub] {
    hub = OpenWindow<game::BattleHubWindow>();
    return hub != nullptr;
  };
  // The wait indicator already counts as an answer to the press, since the hub may still be on its
  // way. The wait that follows then requires the hub itself.
  if (hud == nullptr || !hud->campaignButton ||
      !PressAgainUnanswered(hud->campaignButton->gameObject(), "the HUD's campaign button",
                            [&] { return hubShown() || game::PopupManager::Instance().IsWaitIndicatorShown(); }) ||
      !WaitFor(hubShown, kReplySeconds)) {
    return summary_.Fail(kStep, "the HUD's campaign button opened no battle hub");
  }
  AwaitReplies();
  // The condition never holds, so this waits out the whole settle time. The same form is used for
  // the other pauses below.
  WaitFor([] { return false; }, kSettleSeconds);
  if (!hub->attackTileButton || !Shown(hub->mainPage.Get())) {
    return summary_.Fail(kStep, "the battle hub showed no main page with an Attack tile");
  }
  // The campaign tile's page and its back button, the way to the tiles
  // again.
  if (!hub->campaignTileButton || !TouchElement(hub->campaignTileButton->gameObject()) ||
      !Shown(hub->campaignPage.Get())) {
    return summary_.Fail(kStep, "the battle hub's campaign tile showed no campaign page");
  }
  WaitFor([] { return false; }, kSettleSeconds);
  // Both pages are checked as soon as the touch returns, with no wait: the campaign page has to be
  // gone and the main page back by then.
  if (!hub->campaignBackButton || !TouchElement(hub->campaignBackButton->gameObject()) ||
      Shown(hub->campaignPage.Get()) || !Shown(hub->mainPage.Get())) {
    return summary_.Fail(kStep, std::string("the battle hub's campaign page did not lead back to its tiles by its back "
                                            "button (the button ") +
                                    (hub->campaignBackButton && hub->campaignBackButton->gameObject()->activeInHierarchy()
                                         ? "stands"
                                         : "does not stand") +
                                    ")");
  }
  WaitFor([] { return false; }, kSettleSeconds);
  // Both baselines are read before the tile is pressed. If the count stands at 3 here, it has to
  // differ from 3 once the battle is deployed. The resource figures are only reported, not
  // checked.
  const int64_t searchesBefore = searches();
  const int32_t resource2Before = game::MainSceneController::GetWallet().GetResource2();
  // The tile pays the search and shows the search panel; a player under
  // protection is asked first, and goes on.
  const engine::Ref<game::BattleHubWindow> held(hub);
  // Latches: once the search panel has been seen this stays true, even if the panel is gone by the
  // next look. The hub is reached through held because the search may close it while the predicate
  // is still being asked.
  bool panelShown = false;
  std::string asked;
  // Any of three things answers the press: the search panel, a question box, or a flow already in
  // attack mode with the panel missed between two looks.
  const bool pressed = PressAgainUnanswered(hub->attackTileButton->gameObject(), "the battle hub's Attack tile", [&] {
    panelShown = panelShown || (held && Shown(held->searchPanel.Get()));
    return panelShown || PopupBox() != nullptr || flow.GetMode() == game::GameMode::Attack;
  });
  if (!pressed) return summary_.Fail(kStep, "the battle hub's Attack tile showed no search panel and asked nothing");
  // A box is answered only if the search panel has not been seen. Otherwise asked stays empty and
  // drops out of the result lines.
  if (game::MessageBoxPopup* box = PopupBox(); box != nullptr && !panelShown && box->firstButton) {
    asked = ", asked \"" + TextOf(box->messageLabel) + "\", answered by its first button";
    TouchElement(box->firstButton->gameObject());
  }
  if (!WaitFor(deploying, kStartSeconds)) {
    GoHome(kStep);
    return summary_.Fail(kStep, "the battle hub's Attack tile" + asked +
                                    " brought no deployment on a found base (the flow stood in state " +
                                    std::to_string(game::Code(flow.GetState())) + ")");
  }
  // Used twice: as the figure after the first search and as the one before the Next button's
  // search.
  const int32_t resource2Searched = game::MainSceneController::GetWallet().GetResource2();
  const std::string first = Found();
  // A deployment alone does not prove a search, so an unchanged count fails the step even though a
  // battle stands ready.
  if (server != nullptr && searches() == searchesBefore) {
    GoHome(kStep);
    return summary_.Fail(kStep, "the Attack tile's battle began with no search (210002) sent");
  }
  Screenshot("opponent-search");
  // The first search is reported on its own, before the Next button is tried.
  summary_.Ok(kStep, "the battle hub's campaign page led back to its tiles by its back button; its Attack tile" +
                         std::string(panelShown ? " showed its search panel" : "") +
                         asked + ", searched for any opponent (210002) and found " + first + "; resource 2 " +
                         std::to_string(resource2Before) + " -> " + std::to_string(resource2Searched));
  // The battle screen's Next button: another search, paid, on another
  // battle.
  game::HomeHubWindow* screen = game::HomeHubWindow::GetOpen();
  // The flow is in Deployment before and after the second search, so only a different battle
  // number shows that the battle changed. The search count gets a new baseline as well: if the
  // first search took it from 0 to 1, this holds 1 and the Next button has to move it on.
  const int64_t battleBefore = flow.GetOpponent().battleId;
  const int64_t searchesNext = searches();
  if (screen == nullptr || !screen->nextOpponentButton || !Shown(screen->preparationPanel.Get())) {
    GoHome(kStep);
    return summary_.Fail(kStep, "the battle screen's deployment showed no preparation panel with its Next button");
  }
  // Read before the press, while the preparation panel is known to be shown.
  const std::string nextCost = TextOf(screen->nextOpponentCostLabel);
  // A box counts as an answer too, so a taken press does not yet mean a search. The wait for
  // another battle number below decides that.
  const bool next = PressAgainUnanswered(screen->nextOpponentButton->gameObject(), "the battle screen's Next button",
                                         [&] { return flow.GetState() != FlowState::Deployment || PopupBox() != nullptr; });
  if (!next) {
    const game::Button2D* button = screen != nullptr ? screen->nextOpponentButton.Get() : nullptr;
    // Put together before GoHome leaves the battle screen, so it describes the button as the press
    // found it, for example "shown, disabled, standing".
    const std::string stood = button == nullptr ? "gone"
                              : std::string(button->IsVisible() ? "shown" : "hidden") + ", " +
                                    (button->IsEnabled() ? "enabled" : "disabled") + ", " +
                                    (button->gameObject()->activeInHierarchy() ? "standing" : "not standing");
    GoHome(kStep);
    return summary_.Fail(kStep, "the battle screen's Next button (" + stood + ") took no press");
  }
  if (!WaitFor([&] { return deploying() && flow.GetOpponent().battleId != battleBefore; }, kStartSeconds)) {
    // The box's text is copied before the box is dismissed on the next line.
    const std::string said = PopupBox() != nullptr ? " (a box said \"" + TextOf(PopupBox()->messageLabel) + "\")" : "";
    DismissStandingBox("the battle screen");
    GoHome(kStep);
    return summary_.Fail(kStep, "the battle screen's Next button brought no other battle" + said);
  }
  if (server != nullptr && searches() == searchesNext) {
    GoHome(kStep);
    return summary_.Fail(kStep, "the Next button's battle began with no search (210002) sent");
  }
  // Found() is asked again here and so names the second opponent, while first still holds the text
  // of the earlier one.
  summary_.Ok(kStep, "the battle screen's Next button (cost " + nextCost +
                         ") searched again (210002) and found " + Found() + "; resource 2 " +
                         std::to_string(resource2Searched) + " -> " +
                         std::to_string(game::MainSceneController::GetWallet().GetResource2()));
  return EndSearchedBattle();
}

// Expects the flow in Deployment with the battle screen open, as PlayOpponentSearch leaves it.
// Returns true only after the player is home and, where a server set-up exists, the message has
// been counted there.
bool MainJob::EndSearchedBattle() {
  using game::FlowState;
  game::GameFlowController& flow = game::GameFlowController::Instance();
  // Nothing is pressed here: the battle has to begin by itself, so the limit must outlast the
  // whole countdown.
  if (!WaitFor([&flow] { return flow.GetState() == FlowState::AttackBattle; }, kStartSeconds)) {
    GoHome(kStep);
    return summary_.Fail(kStep, "the deployment countdown did not start the battle");
  }
  game::HomeHubWindow* screen = game::HomeHubWindow::GetOpen();
  if (screen == nullptr || !Shown(screen->endBattleButton.Get()) ||
      !TouchElement(screen->endBattleButton->gameObject()) ||
      !WaitFor([&flow] { return flow.GetState() != FlowState::AttackBattle; }, kReplySeconds)) {
    GoHome(kStep);
    return summary_.Fail(kStep, "the battle's end button did not end the battle");
  }
  game::CountUpRewardPanel* panel = nullptr;
  // The assignment inside the predicate leaves panel non-null whenever the wait succeeds.
  if (!WaitFor([&panel] { return (panel = OpenWindow<game::CountUpRewardPanel>()) != nullptr; }, kResultSeconds)) {
    GoHome(kStep);
    return summary_.Fail(kStep, "the ended battle opened no result panel");
  }
  WaitFor([] { return false; }, kSettleSeconds);
  // From the share button on, the panel is reached through this reference and tested before use,
  // because the panel may be gone after a touch or a wait.
  const engine::Ref<game::CountUpRewardPanel> result(panel);
  Screenshot("opponent-search-result");
  const std::string title = TextOf(panel->titleLabel);
  // Takes down any box before going home, then records the reason. It passes on the result of
  // Fail, so a step can end with return fail(...).
  const auto fail = [this](const std::string& why) {
    DismissStandingBox("the result panel");
    GoHome(kStep);
    return summary_.Fail(kStep, why);
  };
  // Its information button tells the battle's points in a notice, taken
  // down by a tap.
  game::NoticePopup* notice = nullptr;
  if (!panel->infoButton || !TouchElement(panel->infoButton->gameObject()) ||
      !WaitFor([&notice] { return (notice = OpenNotice()) != nullptr; }, kSettleSeconds)) {
    return fail("the result panel's information button showed no notice");
  }
  // A notice without text becomes an empty string, so missing and empty text both end in the
  // failure below. The text is copied now because the tap that follows takes the notice down.
  const std::string info = notice->text().value_or(std::string());
  if (info.empty()) return fail("the result panel's information notice said nothing");
  const engine::Ref<game::NoticePopup> infoNotice(notice);
  // The notice counts as gone either when its reference is empty or when it still exists but is no
  // longer open.
  if (!notice->screen || !TouchElement(notice->screen->gameObject()) ||
      !WaitFor([&] { return !infoNotice || !infoNotice->IsOpen(); }, kResultSeconds)) {
    return fail("the result panel's information notice stayed after a tap");
  }
  // Its share button opens the comment panel: a message to the opponent,
  // typed and sent by its Send.
  if (!result || !result->shareButton || !TouchElement(result->shareButton->gameObject()) ||
      !result->IsCommentPanelShown()) {
    return fail("the result panel's share button opened no comment panel");
  }
  ServerSetup* server = serverSetup();
  // Taken before Send is touched, so that the message sent below is counted as new.
  const int64_t messagesBefore = server != nullptr ? server->CommandCount(kMessageCommand) : 0;
  if (!result->commentField || !result->commentSendButton) return fail("the comment panel has no field or Send");
  result->commentField->SetText(kComment);
  WaitFor([] { return false; }, kSettleSeconds);
  // Kept only for the failure text. A disabled Send is touched all the same, and the comment panel
  // staying up is what fails the step.
  const bool sendEnabled = result->commentSendButton->IsEnabled();
  // The result panel has to be still there with only its comment panel closed; a result panel that
  // vanished does not count as sent. The wait after Continue is the opposite, where a vanished
  // panel counts as closed.
  if (!TouchElement(result->commentSendButton->gameObject()) ||
      !WaitFor([&] { return result && !result->IsCommentPanelShown(); }, kSettleSeconds)) {
    return fail(std::string("the comment panel's Send (") + (sendEnabled ? "enabled" : "disabled") +
                ") did not send the comment");
  }
  // Its Continue brings the player home.
  if (!result->continueButton || !TouchElement(result->continueButton->gameObject()) ||
      !WaitFor([&result] { return !result || !result->IsOpen(); }, kReplySeconds)) {
    return fail("the result panel's Continue did not close it");
  }
  if (!GoHome(kStep)) return false;
  // The message goes with the game's next batch of requests.
  AwaitReplies();
  // The comment panel closing shows only the client's side, so the server's count has to rise
  // above the baseline. Without a server set-up this check is skipped and the closed panel is the
  // only evidence.
  if (server != nullptr && !WaitFor([&] { return server->CommandCount(kMessageCommand) > messagesBefore; }, kReplySeconds)) {
    return summary_.Fail(kStep, "the comment panel's Send took the panel down, but no message (210017) reached the server");
  }
  summary_.Ok(kStep, "the end button ended the battle; its result panel (\"" + title +
                         "\")'s information button said \"" + info + "\", its share button's comment panel sent \"" +
                         kComment + "\" to the opponent (210017), and its Continue brought the player home");
  return true;
}

}  // namespace app
