// The entries step, with the tour after the board standings: the world
// labels that stand over the base, the premium shop reached from the
// message that says the premium currency is short (its first button, by
// touch), the store's special purchase row opening its panel, the HUD's
// level-up reveal after a reply raised the player's level
// and its popup was closed, and the app losing the focus for a moment and
// getting it back, after which the base runs on.
#include <array>
#include <string>

#include "app/JobSummary.h"
#include "app/MainJob.h"
#include "app/ServerSetup.h"
#include "engine/runtime/ApplicationFocus.h"
#include "game/base/HangarBuilding.h"
#include "game/models/StateFlowMachine.h"
#include "game/base/ResourceBuilding.h"
#include "game/battle/control/BattleInputController.h"
#include "game/base/presentation/CameraMover.h"
#include "game/ui/kit/InteractiveElement2D.h"
#include "game/models/FlowNotificationModel.h"
#include "game/base/WorldLabelManager.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/rows/PlayerLevelRow.h"
#include "game/models/PlayerData.h"
#include "game/models/PlayerWallet.h"
#include "game/screens/hud/MainHudWindow.h"
#include "game/screens/rewards/LevelUpPopup.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/ItemCell2D.h"
#include "game/ui/kit/ListView2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/UILabel3D.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/models/SceneRefs.h"
#include "game/scene/MainSceneController.h"
#include "game/screens/TapNoticePopup.h"
#include "game/screens/store/HubScreen.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/windows/MessageBoxPopup.h"
#include "game/ui/windows/NoticePopup.h"
#include "game/ui/windows/PopupManager.h"
#include "game/ui/windows/WindowManager.h"

namespace app {
namespace {

// The longer limit, for waits on a server's reply, a window or the courier. A wait that runs out
// gives false, and most callers turn that into a failed step.
constexpr double kReplySeconds = 30.0;
// Used in two ways: as a short limit for reactions on the screen, and as a plain pause of one
// second when the condition handed to WaitFor can never become true.
constexpr double kSettleSeconds = 1.0;
// Away for less than the server's background limit: the session stays.
constexpr double kAwaySeconds = 2.0;

}  // namespace

// The chain stops at the first step that gives false, so later steps run only from the state the
// earlier ones left behind. GoHome comes first because the steps look for the HUD and the base.
// Without the tour option nothing is played and the job goes on as if all had passed.
bool MainJob::PlayEntries() {
  if (!options_.tour) return true;
  return GoHome("entries") && SeeWorldLabels() && SeeFlowNotices() && OpenPremiumShopFromOffer() && OpenSpecialPurchase() &&
         SeeLevelUpReveal() && LoseAndRegainFocus();
}

// Goes the way a player would: catalogue button, store tab, row, buy button, each by touch. Each
// stage waits for what the next one needs, and the step passes only once the panel is visible.
bool MainJob::OpenSpecialPurchase() {
  DismissStandingBox();
  game::MainHudWindow* hud = game::MainHudWindow::GetOpen();
  if (hud == nullptr || !hud->catalogueButton) return summary_.Fail("special purchase", "the HUD shows no catalogue button");
  TouchElement(hud->catalogueButton->gameObject());
  game::HubScreen* hub = nullptr;
  const auto hubOpen = [&hub] {
    hub = game::WindowManager::Instance().Get<game::HubScreen>();
    return hub != nullptr && hub->IsOpen();
  };
  if (!WaitFor(hubOpen, kReplySeconds)) return summary_.Fail("special purchase", "the catalogue did not open");
  // The condition is never true, so this is a full second's pause between the catalogue reporting
  // itself open and its tab being read and touched.
  WaitFor([] { return false; }, kSettleSeconds);
  // The catalogue may come back on the store tab it showed last.
  if (hub->GetCurrentTab() != game::HubScreen::kStoreTab) {
    // The touch is only sent here. Whether the tab really changed is settled by the wait on the
    // rows below, which refuses any other tab.
    game::Button2D* tab = hub->TabButton(game::HubScreen::kStoreTab);
    if (tab == nullptr || !TouchElement(tab->gameObject())) {
      return summary_.Fail("special purchase", "the store tab took no touch (the catalogue shows tab " +
                                                   std::to_string(hub->GetCurrentTab()) + ")");
    }
  }
  // The store's rows, the special purchase's among them.
  int32_t row = -1;
  // Polled until three things hold: the store tab is showing, an entry of the special purchase
  // kind exists, and the list has a cell for it. The row is captured by reference, so the index
  // found here is the one scrolled to and touched afterwards. It is still -1 if no such entry was
  // ever found, and the step then fails before using it.
  const auto listed = [&hub, &row] {
    if (hub->GetCurrentTab() != game::HubScreen::kStoreTab) return false;
    for (size_t i = 0; i < hub->storeEntries.size(); ++i) {
      if (hub->storeEntries[i].kind == static_cast<int32_t>(game::HubScreen::StoreKind::SpecialPurchase)) {
        row = static_cast<int32_t>(i);
        return hub->CellAt(row) != nullptr;
      }
    }
    return false;
  };
  if (!WaitFor(listed, kReplySeconds)) return summary_.Fail("special purchase", "the store lists no special purchase");
  // Scrolled into the view as a player's finger would.
  if (hub->itemList) hub->itemList->ScrollToItem(row, false);
  // A pause for the list to come to rest before the cell is looked up and touched.
  WaitFor([] { return false; }, kSettleSeconds);
  // Looked up again after the scroll instead of being kept from the wait, so the touch goes to
  // whatever cell stands for the row now.
  game::ItemCell2D* cell = hub->CellAt(row);
  // The row's touch happens inside this condition, and only if there is a cell. The row has to be
  // touched before the buy button, since the button acts on the chosen row.
  if (cell == nullptr || !TouchElement(cell->gameObject()) || !hub->buyButton) {
    return summary_.Fail("special purchase", "the special purchase's row took no touch");
  }
  // The touch's own result is not looked at; the panel becoming visible within a second is the
  // proof.
  TouchElement(hub->buyButton->gameObject());
  const auto shown = [&hub] { return hub->specialPurchasePanel && hub->specialPurchasePanel->IsVisible(); };
  if (!WaitFor(shown, kSettleSeconds)) {
    return summary_.Fail("special purchase", "the special purchase's row and buy button showed no panel");
  }
  // The index counts from 0 and the line from 1: an entry at index 2 is reported as row 3.
  summary_.Ok("special purchase", "the store's row " + std::to_string(row + 1) +
                                      " and the buy button opened the special purchase's panel");
  // Panel and catalogue are both put away because the level-up step comes next, and its reveal
  // waits for the HUD to be clear.
  hub->specialPurchasePanel->SetVisible(false);
  hub->Close();
  WaitFor([] { return false; }, kSettleSeconds);
  return true;
}

// Raises the player's experience on the server to the next level's threshold, asks for the
// player's data so the reply carries the new level, closes the popup this opens and waits for the
// HUD's reveal. The old experience is put back whether or not the reveal came. With no server
// set-up path or no higher level, the step is noted as left out and passes.
bool MainJob::SeeLevelUpReveal() {
  ServerSetup* server = serverSetup();
  // A player at level 7 gets the row of level 8, whose experience is what the server is set to
  // below. No row is taken to mean the top level.
  const auto next = game::GameDataRegistry::Instance().GetPlayerLevelRow(game::PlayerData::GetLevel() + 1);
  if (server == nullptr || next == nullptr) {
    summary_.Ok("level-up reveal", "left out: " + std::string(server == nullptr ? "no server set-up path" : "the top level"));
    return true;
  }
  DismissStandingBox();
  // The setter hands back the experience it replaced, which is kept for restoring it later. The
  // client learns of the change only through the request that follows.
  const int32_t before = server->SetPlayerExperience(next->experience);
  game::PlayerData::RequestPlayerInfo();
  game::LevelUpPopup* popup = nullptr;
  const auto popupOpen = [&popup] {
    popup = game::WindowManager::Instance().Get<game::LevelUpPopup>();
    return popup != nullptr && popup->IsOpen();
  };
  const bool opened = WaitFor(popupOpen, kReplySeconds);
  if (opened) popup->Close();
  game::MainHudWindow* hud = game::MainHudWindow::GetOpen();
  // The HUD is fetched afresh on each poll, not held from before. When this gives true, the HUD
  // pointer is not null, and the reading of the label below relies on that.
  const auto revealed = [&hud] {
    hud = game::MainHudWindow::GetOpen();
    return hud != nullptr && hud->levelUpPanel && hud->levelUpPanel->IsVisible();
  };
  // If the popup never opened, the second wait is skipped, so a failure does not cost another
  // thirty seconds.
  const bool shown = opened && WaitFor(revealed, kReplySeconds);
  // What stood over the HUD, which the reveal waits for, for the line.
  std::string standing;
  if (opened && !shown) {
    // Gathered before the experience is put back and the replies come in, as those could change
    // what is open. Two names A and B are joined as "A, B".
    for (const std::string& open : OpenScreenNames()) standing += (standing.empty() ? "" : ", ") + open;
  }
  std::string value;
  // Read while the reveal still stands, before the restoring below. The value stays empty if the
  // panel has no label to read.
  if (shown && !hud->levelUpValueLabels.empty() && hud->levelUpValueLabels[0]) value = hud->levelUpValueLabels[0]->GetText();
  // The player's experience as it stood, for the steps after this one.
  server->SetPlayerExperience(before);
  // Brings the client back in line with the restored server value. It comes before the failure
  // return so that later steps start from the old experience either way.
  game::PlayerData::RequestPlayerInfo();
  AwaitReplies();
  if (!shown) {
    return summary_.Fail("level-up reveal", opened ? "the HUD showed no reveal once the level popup closed (open: " +
                                                         standing + ")"
                                                   : "the raised level opened no level popup");
  }
  summary_.Ok("level-up reveal", "the reply raised the level; once its popup closed the HUD revealed level " + value);
  return true;
}

// Reports the labels and floating texts as they stand and touches nothing. Only a missing label
// manager fails the step; a base with no labels or texts still passes.
bool MainJob::SeeWorldLabels() {
  game::WorldLabelManager* labels = game::SceneRefs::worldLabels.Get();
  if (labels == nullptr) return summary_.Fail("world labels", "the base has no label manager");
  std::string names;
  // Only direct children are looked at. The names come from this walk, while the count in the line
  // is the manager's own figure.
  for (int i = 0; i < labels->transform()->childCount(); ++i) {
    const engine::GameObject* label = labels->transform()->GetChild(i)->gameObject();
    // Children without a label component are skipped, so they do not appear among the names.
    if (label->GetComponent<game::UILabel3D>() == nullptr) continue;
    names += (names.empty() ? "" : ", ") + label->name();
  }
  std::string gains = "; no floating text rose yet";
  // The last text is read only after at least one has been shown.
  if (game::WorldLabelManager::shownTextCount() > 0) {
    const game::FloatingTextRequest& last = game::WorldLabelManager::lastShownText();
    gains = "; " + std::to_string(game::WorldLabelManager::shownTextCount()) + " floating texts rose over it, the last \"" + last.text +
            "\" of kind " + std::to_string(last.kind);
  }
  summary_.Ok("world labels", std::to_string(labels->labelCount()) + " labels over the base, each following its object" +
                                  (names.empty() ? std::string() : " (" + names + ")") + gains);
  return true;
}

// Fails only if the base cannot be reached. What the taps did goes to the summary as progress and
// never stops the job.
bool MainJob::PlayCollectLabel() {
  if (!options_.tour) return true;
  if (!GoHome("collect label")) return false;
  TapCollectLabel();
  return true;
}

// Taps the ready label of a producer. With its storage already full, one tap should bring the
// notice and the method ends there. Otherwise the wallet is filled to its caps for a first tap,
// given back, and a second tap does the collecting.
void MainJob::TapCollectLabel() {
  game::ResourceBuilding* producer = nullptr;
  // The loop does not stop at the first match, so with several ready producers the last one found
  // is used. One without an indicator label is passed over, as there would be nothing to tap.
  for (game::ResourceBuilding* building : engine::GameObject::FindObjectsOfType<game::ResourceBuilding>()) {
    if (building->IsReady() && building->indicatorLabel() != nullptr) producer = building;
  }
  if (producer == nullptr) {
    summary_.Progress("collect label: left out: no producer of the base is ready");
    return;
  }
  auto* touch = producer->indicatorLabel()->GetComponentInChildren<game::InteractiveElement2D>(true);
  if (touch == nullptr) {
    summary_.Progress("collect label: left out: the ready label of building " + std::to_string(producer->GetDataId()) +
                      " takes no touch");
    return;
  }
  // These three readings are taken before any tap, because a collect changes the stored amount and
  // the count of texts they are later compared with or reported from.
  const bool full = !producer->CheckStorage();
  const int32_t stored = producer->storedAmount;
  const int32_t textsBefore = game::WorldLabelManager::shownTextCount();
  // The map glides to bring the building to the middle, out from under the
  // HUD, as a player pans to it.
  const game::BattleInputController* input = game::SceneRefs::inputController.Get();
  // With no input controller or no mover the glide is skipped and the tap is tried with the map
  // where it is. The wait ends when the mover stops, or after three seconds.
  if (game::CameraMover* mover = input != nullptr ? input->cameraMover.Get() : nullptr) {
    mover->FocusOnObject(producer->gameObject(), true);
    WaitFor([mover] { return !mover->moving; }, kSettleSeconds * 3);
  }
  // The full-storage notice the tap meets while the wallet holds the cap: a
  // tap notice, closed by a tap on it as a player closes it.
  const auto tapWhileFull = [&](const std::string& how) {
    TouchElement(touch->gameObject());
    game::NoticePopup* notice = nullptr;
    const bool shown = WaitFor(
        [&notice] {
          // Searches the open windows by type, so any kind of notice popup counts. If several are
          // open, the last in the list is taken.
          for (game::Screen2DHandler* open : game::Screen2DHandler::GetOpenList()) {
            if (auto* standing = dynamic_cast<game::NoticePopup*>(open); standing != nullptr && standing->IsOpen()) {
              notice = standing;
            }
          }
          return notice != nullptr;
        },
        kSettleSeconds);
    // A message box's notice shows its text in the tap notice's own label.
    std::string text;
    // A cast of a null pointer gives null, so when no notice came the text simply stays empty.
    if (const auto* tap = dynamic_cast<const game::TapNoticePopup*>(notice); tap != nullptr && tap->textLabel) {
      text = tap->textLabel->GetText();
    }
    summary_.Progress("collect label: " + how + ": the label's tap on building " + std::to_string(producer->GetDataId()) +
                      (shown ? " showed the full-storage notice \"" + text + "\"" : " showed no notice"));
    if (!shown) return;
    // The notice may be gone once it is tapped, so it is watched through a Ref instead of the bare
    // pointer. An empty Ref counts as closed.
    const engine::Ref<game::NoticePopup> held(notice);
    // If there is no screen to touch, the touch is not taken, or the notice still stands after a
    // second, it is closed directly so that it does not cover the label for the next tap.
    if (!notice->screen || !TouchElement(notice->screen->gameObject()) ||
        !WaitFor([&held] { return !held || !held->IsOpen(); }, kSettleSeconds)) {
      if (held && held->IsOpen()) held->Close(false);
    }
  };
  if (full) {
    // The collect tap is not tried here, since the storage has no room for it.
    tapWhileFull("the storage is full");
    return;
  }
  {
    // The wallet filled to its caps for one tap, as a player's storages
    // fill, then given back for the collect.
    const game::ResourceBundle& wallet = game::PlayerWallet::GetWallet();
    // Copied out as plain numbers because the wallet is held by reference and is about to be
    // overwritten. Index 3 is the premium currency.
    const std::array<int32_t, 4> before = {wallet.GetResource1(), wallet.GetResource2(), wallet.GetResource3(),
                                           wallet.GetPremium()};
    const std::array<int32_t, 3> caps = {game::PlayerData::GetCapacity1(), game::PlayerData::GetCapacity2(),
                                         game::PlayerData::GetCapacity3()};
    // Only the three capped resources are raised; the premium is passed back unchanged. With 300 /
    // 200 / 50 held and caps of 1000 / 1000 / 500, the wallet reads 1000 / 1000 / 500 for the one
    // tap and 300 / 200 / 50 afterwards.
    game::PlayerWallet::SetResources(caps[0], caps[1], caps[2], before[3]);
    tapWhileFull("the wallet filled to its caps " + std::to_string(caps[0]) + " / " + std::to_string(caps[1]) +
                 " / " + std::to_string(caps[2]));
    // Has to come before the collect tap, which would otherwise meet a full wallet again. The
    // helper above returns normally whether or not a notice came, so this line is reached in both
    // cases.
    game::PlayerWallet::SetResources(before[0], before[1], before[2], before[3]);
  }
  TouchElement(touch->gameObject());
  // The building no longer being ready is what counts as collected.
  const bool collected = WaitFor([producer] { return !producer->IsReady(); }, kSettleSeconds);
  // The result is not kept, as a missing text is no failure: the count is compared again below. If
  // 4 texts had been shown before, a count of 5 means one rose since.
  WaitFor([textsBefore] { return game::WorldLabelManager::shownTextCount() > textsBefore; }, kSettleSeconds);
  AwaitReplies();
  std::string gain;
  if (game::WorldLabelManager::shownTextCount() > textsBefore) {
    gain = "; \"" + game::WorldLabelManager::lastShownText().text + "\" rose over it";
  }
  summary_.Progress("collect label: " +
                    (collected ? "the label's tap collected " + std::to_string(stored) + " from building " +
                                     std::to_string(producer->GetDataId()) + gain
                               : "the label's tap on building " + std::to_string(producer->GetDataId()) +
                                     " collected nothing"));
}

// Waits for the courier's visit and reports the markers at the hangar. Every path gives true, so a
// missing hangar or a late courier never stops the job. The flag is set first and so holds for
// those cases too.
bool MainJob::SeeHangarMarkers() {
  hangarMarkersSeen_ = true;
  game::HangarBuilding* hangar = game::HangarBuilding::Find();
  if (hangar == nullptr) {
    summary_.Progress("hangar markers: the base has no hangar");
    return true;
  }
  // The base shown again starts the courier's cycle over: it asks the
  // server for the visit, and a courier due flies in, lands on the pad and
  // puts its pad marker under the hangar.
  const auto asked = [] {
    const int32_t state = game::StateFlowMachine::Instance().GetCurrentState();
    return state != game::StateFlowMachine::kStateStart && state != game::StateFlowMachine::kStateAsking;
  };
  WaitFor(asked, kReplySeconds);
  // Decides how long to wait for a marker: thirty seconds when a visitor is present, one second
  // when none is expected yet.
  const bool visiting =
      game::StateFlowMachine::Instance().GetCurrentState() == game::StateFlowMachine::kStateVisitorPresent;
  WaitFor([hangar] { return hangar->padMarker() != nullptr || hangar->landingMarker() != nullptr; },
          visiting ? kReplySeconds : kSettleSeconds);
  // The landing marker goes up as the aircraft flies in; the pad marker is
  // made as it touches down on the pad, a few seconds later.
  if (hangar->landingMarker() != nullptr) {
    WaitFor([hangar] { return hangar->padMarker() != nullptr; }, kReplySeconds);
  }
  // Words one marker's state: not made when null, otherwise shown or hidden, and whether its
  // parent is the hangar. An active pad marker parented to the hangar reads "pad marker shown
  // under it".
  const auto shown = [hangar](const engine::GameObject* marker, const char* name) {
    if (marker == nullptr) return std::string(name) + " not made";
    const bool under = marker->transform()->parent() == hangar->transform();
    return std::string(name) + (marker->activeSelf() ? " shown" : " hidden") + (under ? " under it" : " elsewhere");
  };
  // Behind a slow or lossy server the courier's visit may not have come yet:
  // the line says so, and the job goes on.
  if (hangar->padMarker() == nullptr && hangar->landingMarker() == nullptr) {
    summary_.Progress("hangar markers: the courier's aircraft is not at hangar " + std::to_string(hangar->GetDataId()) +
                      " yet; no marker made (its visit cycle in state " +
                      std::to_string(game::StateFlowMachine::Instance().GetCurrentState()) + ", the next visit in " +
                      std::to_string(game::StateFlowMachine::Instance().GetSecondsUntilNextVisit()) + " s)");
    return true;
  }
  summary_.Ok("hangar markers", "hangar " + std::to_string(hangar->GetDataId()) + ": " +
                                    shown(hangar->padMarker(), "pad marker") + ", " +
                                    shown(hangar->landingMarker(), "landing marker"));
  return true;
}

// Reads counts gathered earlier and starts nothing itself, so it can pass only after battles and
// their results have been played. Both counts must be above zero.
bool MainJob::SeeFlowNotices() {
  const game::FlowNotificationModel& notices = game::FlowNotificationModel::Instance();
  if (notices.earlyCount() == 0 || notices.lateCount() == 0) {
    return summary_.Fail("flow notices", "the battles and their results told the flow model nothing");
  }
  summary_.Ok("flow notices", "the flow told its notification model of " + std::to_string(notices.earlyCount()) +
                                  " battle states and " + std::to_string(notices.lateCount()) +
                                  " result states, the last state " + std::to_string(notices.lastState()));
  return true;
}

// Asks for more premium than the wallet holds, which should bring up the message, then touches its
// first button and waits for the catalogue on its store tab.
bool MainJob::OpenPremiumShopFromOffer() {
  DismissStandingBox();
  game::MainSceneController* scene = game::SceneRefs::sceneController.Get();
  if (scene == nullptr) return summary_.Fail("premium shop", "no main scene");
  const int32_t premium = game::MainSceneController::GetWallet().GetPremium();
  // One above the balance is short whatever the wallet holds: with 120 the price asked is 121. An
  // accepted price therefore means the check did not work, and there would be no message to
  // follow.
  if (scene->CheckPremiumAmount(premium + 1, nullptr)) {
    return summary_.Fail("premium shop", "a price above the wallet's premium was accepted");
  }
  game::MessageBoxPopup* box = nullptr;
  // The assignment inside the condition keeps the box for use below. The wait's result is dropped
  // because the pointer is tested right after.
  WaitFor([&box] { return (box = game::PopupManager::Instance().GetMessageBox()) != nullptr; }, kSettleSeconds);
  if (box == nullptr || !box->firstButton) return summary_.Fail("premium shop", "the short premium showed no message");
  TouchElement(box->firstButton->gameObject());
  game::HubScreen* hub = nullptr;
  // The catalogue being open is not enough; it must also stand on the store tab, since that is
  // where the button is meant to lead.
  const auto shopOpen = [&hub] {
    hub = game::WindowManager::Instance().Get<game::HubScreen>();
    return hub != nullptr && hub->IsOpen() && hub->GetTab() == game::HubScreen::kStoreTab;
  };
  if (!WaitFor(shopOpen, kReplySeconds)) {
    return summary_.Fail("premium shop", "the message's first button did not open the shop tab");
  }
  summary_.Ok("premium shop", "the short-premium message's first button opened the catalogue on tab " +
                                  std::to_string(hub->GetTab()));
  // Closed again so the steps that follow find the HUD uncovered.
  hub->Close();
  WaitFor([] { return false; }, kSettleSeconds);
  return true;
}

// Reports the loss and return of the focus to the engine itself, and reads the scene's resume flag
// on both sides to see that it paused and then resumed.
bool MainJob::LoseAndRegainFocus() {
  engine::ApplicationFocus::Report(false);
  WaitFor([] { return !engine::ApplicationFocus::Has(); }, kSettleSeconds);
  // Must be read while the focus is still away, because the resume clears the flag.
  const bool paused = game::MainSceneController::resumeMode;
  WaitFor([] { return false; }, kAwaySeconds);
  engine::ApplicationFocus::Report(true);
  WaitFor([] { return engine::ApplicationFocus::Has(); }, kSettleSeconds);
  // The resume runs in the scene's step and hands the base back.
  const bool resumed = WaitFor([] { return !game::MainSceneController::resumeMode; }, kReplySeconds);
  // Both halves are needed: had the scene never paused, the flag would already be clear and the
  // wait for the resume would succeed at once.
  if (!paused || !resumed) {
    return summary_.Fail("focus", std::string("the scene ") + (paused ? "did not resume" : "did not pause") +
                                      " when the app lost the focus and got it back");
  }
  summary_.Ok("focus", "lost the focus for " + std::to_string(static_cast<int>(kAwaySeconds)) +
                           " s: the scene paused its world and resumed on the return");
  // Going home once more checks that the base can still be reached after the pause, and leaves the
  // next job step a known starting place.
  return GoHome("focus");
}

}  // namespace app
