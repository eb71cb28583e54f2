// The entry board window's flows: the board battle after the growth reply
// and the direct one, the way back to the HUD, the camera intro with its
// effects and hints, the looping effects' restart, the side panel with its
// news marker, and the production buttons (fill the army, skip production).

#include <array>
#include <string>
#include <vector>

#include "engine/object/Transform.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/runtime/Coroutine.h"
#include "engine/runtime/Time.h"
#include "game/api/ServerApiCalls.h"
#include "game/api/ServerApiStore.h"
#include "game/base/BaseView.h"
#include "game/base/WorldLabelManager.h"
#include "game/base/presentation/CameraMover.h"
#include "game/base/presentation/TouchCameraController.h"
#include "game/core/DeviceUtil.h"
#include "game/core/EnumCode.h"
#include "game/core/LocalizedStringTable.h"
#include "game/data/ResourceBundle.h"
#include "game/flow/GameFlowController.h"
#include "game/battle/core/GameMode.h"
#include "game/models/PlayerStateModel.h"
#include "game/models/SceneRefs.h"
#include "game/models/UnitProductionModel.h"
#include "game/scene/MainSceneController.h"
#include "game/screens/entry_board/EntryBoardWindow.h"
#include "game/screens/hud/MainHudWindow.h"
#include "game/screens/loading/ServerWaitWindow.h"
#include "game/screens/training/UnitProductionWindow.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/UiEvent.h"
#include "game/ui/windows/CallbackNoticePopup.h"
#include "game/ui/windows/MessageBoxStyle.h"
#include "game/ui/windows/PopupManager.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

// The first clip belongs to the first three entries of effectAnimations, the second to the rest;
// see PlayEffectsA and PlayEffectsB.
constexpr std::array<std::string_view, 2> kEffectClips = {"BoardEffectsA", "BoardEffectsB"};
// The first clip is for devices whose generation equals kClipGeneration, the second for the
// others.
constexpr std::array<std::string_view, 2> kSidePanelClips = {"BoardSidePanelOpenA", "BoardSidePanelOpen"};
constexpr int32_t kClipGeneration = 39;

// True while an entry is committed during the Battle or Sides phase. Leave then keeps the window
// open; with commitEntryId at 0 it is false in any phase.
bool GarrisonDue() {
  const PlayerStateModel& board = PlayerStateModel::Instance();
  return board.commitEntryId > 0 && (board.state == BoardState::Battle || board.state == BoardState::Sides);
}

void StartBoardBattle(bool afterGrowth) {
  // Set before the mode starts, so that what StartMode runs finds the flag of this battle and not
  // that of the last one.
  PlayerStateModel::Instance().battleActive = afterGrowth;
  GameFlowController::Instance().StartMode(GameMode::Board);
  WorldLabelManager::SetAllVisible(true);
}

// Shared end of both ways into a battle. The window is looked up again after the wait because it
// may be gone by then; in that case the camera step is skipped and the battle still starts.
engine::IEnumerator RunBattleAfter(engine::Ref<EntryBoardWindow> window, bool afterGrowth) {
  co_await engine::WaitForSeconds{EntryBoardWindow::kBattleDelaySeconds};
  if (!afterGrowth) {
    if (EntryBoardWindow* w = window.Get()) w->RestoreBaseCamera();
  }
  StartBoardBattle(afterGrowth);
}

// Second half of RestartEffects, which has already halted the same elements. Entries that have
// gone during the wait are passed over.
engine::IEnumerator RunEffectRestart(engine::Ref<EntryBoardWindow> window, float seconds) {
  co_await engine::WaitForSeconds{seconds};
  EntryBoardWindow* w = window.Get();
  if (w == nullptr) co_return;
  for (auto& element : w->effectList) {
    if (element) element->Restart();
  }
  if (w->mainEffect) w->mainEffect->Restart();
}

engine::IEnumerator RunArmyRefresh() {
  co_await engine::WaitForSeconds{EntryBoardWindow::kFillArmyDelaySeconds};
  ServerApi::RequestProductionState();
}

void OfferHint(std::string_view key, int32_t textId) {
  // Any stored value from 1 up means that the hint was acknowledged. The value is written in the
  // notice's callback and not on opening, so a hint that was never acknowledged can be offered
  // again.
  if (engine::PlayerPrefs::GetInt(key, 0) >= 1) return;
  auto* notice = PopupManager::Instance().CreatePopup<CallbackNoticePopup>(CallbackNoticePopup::kPrefabPath);
  if (notice == nullptr) return;
  // The hint is shown once: its acknowledgement is stored under its key.
  notice->Setup(std::string(), LocalizedStringTable::Instance().GetText(textId),
                [](const std::string& hintKey) { engine::PlayerPrefs::SetInt(hintKey, 1); }, std::string(key));
  notice->Open();
}

// Plays the intro in stages: the camera move, the effects, the hint popups, then the cleanup that
// lets the routine be started again. The window is fetched anew after each wait, since it can be
// destroyed in between.
engine::IEnumerator RunIntro(engine::Ref<EntryBoardWindow> window) {
  co_await engine::WaitForSeconds{EntryBoardWindow::kIntroWaitSeconds};
  float progress = 0.0f;
  if (EntryBoardWindow* w = window.Get()) w->introHintShown = false;
  while (true) {
    EntryBoardWindow* w = window.Get();
    if (w == nullptr) co_return;
    // Clearing introRunning ends the camera move at its current place; the effects and hints below
    // still follow.
    if (!w->introRunning) break;
    progress += engine::Time::deltaTime() * EntryBoardWindow::kIntroRate;
    // The cap keeps the camera from overshooting its saved position after a long frame.
    if (progress > 1.0f) progress = 1.0f;
    if (w->boardCameraRig) {
      const engine::Vector3& to = EntryBoardWindow::savedBoardCameraPosition;
      const engine::Vector3& from = EntryBoardWindow::kIntroStart;
      // Straight blend on each axis: going from 10 to 30 at progress 0.25 gives 10 + 20 * 0.25 =
      // 15.
      w->boardCameraRig->transform()->SetLocalPosition(
          {from.x + (to.x - from.x) * progress, from.y + (to.y - from.y) * progress, from.z + (to.z - from.z) * progress});
    }
    if (progress >= 1.0f) {
      // Control goes back to the player's camera components in the same frame in which the move
      // ends, after the last position has been written.
      w->introRunning = false;
      if (w->cameraMover) w->cameraMover->SetEnabled(true);
      if (w->boardCameraControl) w->boardCameraControl->SetEnabled(true);
    }
    // Passes once per intro, thanks to introHintShown. Progress is capped at 1 and the test is
    // strict, so kIntroHintProgress has to stay below 1 for the hint to appear.
    if (progress > EntryBoardWindow::kIntroHintProgress && !w->introHintShown) {
      w->introHintShown = true;
      if (EntryBoardWindow::introHintFlag) {
        const BoardState state = PlayerStateModel::Instance().state;
        const auto& hint = state == BoardState::Battle ? w->battleHintObject : w->sidesHintObject;
        // Outside Battle and Sides no hint is shown, although the choice above then falls on the
        // sides hint.
        if (hint && (state == BoardState::Battle || state == BoardState::Sides)) hint->SetActive(true);
      }
    }
    // After the final step there is no wait: the loop comes round at once and leaves through the
    // introRunning test.
    if (w->introRunning) co_await engine::NextFrame{};
  }
  if (EntryBoardWindow* w = window.Get()) {
    w->PlayEffectsA();
    w->PlayEffectsB();
  }
  co_await engine::WaitForSeconds{EntryBoardWindow::kIntroEffectsSeconds};
  if (EntryBoardWindow::introHintFlag) {
    // The phase is read again here, as it may have changed since the hint object was chosen during
    // the camera move.
    const BoardState state = PlayerStateModel::Instance().state;
    if (state == BoardState::Sides) OfferHint(EntryBoardWindow::kSidesHintKey, EntryBoardWindow::kSidesHintText);
    if (state == BoardState::Battle) OfferHint(EntryBoardWindow::kBattleHintKey, EntryBoardWindow::kBattleHintText);
    // The flag is static, so clearing it turns the hints off for later intros too, until something
    // sets it again.
    EntryBoardWindow::introHintFlag = false;
    co_await engine::WaitForSeconds{EntryBoardWindow::kIntroHintSeconds};
  }
  EntryBoardWindow* w = window.Get();
  if (w == nullptr) co_return;
  if (w->battleHintObject) w->battleHintObject->SetActive(false);
  if (w->sidesHintObject) w->sidesHintObject->SetActive(false);
  // Reopens StartBoardRoutine, which does nothing while an earlier run is still under way.
  w->routineStarted = false;
}

}  // namespace

// Starts the intro once and ignores further calls until RunIntro has finished. Both camera
// components are switched off first, because they could otherwise move the camera against the
// intro; RunIntro switches them on again at the end of the move.
void EntryBoardWindow::StartBoardRoutine() {
  if (routineStarted) return;
  routineStarted = true;
  // Must be true before the coroutine runs, or its loop would end without moving the camera.
  introRunning = true;
  if (cameraMover) cameraMover->SetEnabled(false);
  if (boardCameraControl) boardCameraControl->SetEnabled(false);
  StartCoroutine(RunIntro(engine::Ref<EntryBoardWindow>(this)));
}

// Plays the first clip on entries 0 to 2, so effectAnimations needs at least three entries.
// PlayEffectsB goes on from index 3.
void EntryBoardWindow::PlayEffectsA() {
  for (size_t i = 0; i < 3; ++i) {
    if (effectAnimations[i]) effectAnimations[i]->Play(std::string(kEffectClips[0]));
  }
}

void EntryBoardWindow::PlayEffectsB() {
  for (size_t i = 3; i < effectAnimations.size(); ++i) {
    if (effectAnimations[i]) effectAnimations[i]->Play(std::string(kEffectClips[1]));
  }
}

// The way into battle after the growth reply. It passes true, so battleActive is set and the base
// camera is not restored. The wait window loses its close button here, unlike on the direct way.
void EntryBoardWindow::BeginEntryBattle() {
  if (ServerWaitWindow* wait = WindowManager::Instance().GetOrCreate<ServerWaitWindow>()) {
    wait->Open();
    wait->BeginBattleLoad();
    wait->HideCloseButton();
  }
  StartCoroutine(RunBattleAfter(engine::Ref<EntryBoardWindow>(this), true));
}

// Takes the entry id and both amounts from the data stored on the pressed button. An unknown id
// ends quietly, and an entry with an alert shows a message instead of starting the battle.
void EntryBoardWindow::OnEnterEntry(const UiEvent& event) {
  const auto* sender = event.GetSenderAs<EventDispatcher>();
  if (sender == nullptr) return;
  const int32_t entryId = sender->GetData<int32_t>(kEntryIdKey);
  PlayerStateModel& board = PlayerStateModel::Instance();
  const BoardEntry* entry = board.FindEntry(entryId);
  if (entry == nullptr) return;
  if (entry->alert) {
    PopupManager::Instance().ShowMessageBoxById(MessageBoxStyle::OneButton, kEnterAlertTitle, kEnterAlertText);
    return;
  }
  if (ServerWaitWindow* wait = WindowManager::Instance().GetOrCreate<ServerWaitWindow>()) {
    wait->Open();
    wait->BeginBattleLoad();
  }
  // The entry and its amounts are stored before the battle coroutine is started, so they are in
  // place when the mode begins.
  board.currentEntryId = entryId;
  board.growthSum = sender->GetData<float>(kAmountAKey);
  board.growthTotal = sender->GetData<float>(kAmountBKey);
  BeginDirectBattle();
}

// Passing false leaves battleActive off and has the base camera restored before the mode starts.
void EntryBoardWindow::BeginDirectBattle() { StartCoroutine(RunBattleAfter(engine::Ref<EntryBoardWindow>(this), false)); }

void EntryBoardWindow::Leave() {
  // Comes before the garrison test, so the effects are restarted even when the window then stays
  // open.
  RestartEffects(0.0f);
  if (GarrisonDue()) return;
  MainHudWindow* hud = WindowManager::Instance().Get<MainHudWindow>();
  // A HUD that is not open is left alone; the labels are shown and the window is closed either
  // way.
  if (hud != nullptr && hud->IsOpen()) {
    hud->Resume();
    hud->StartDelayedRefresh();
  }
  WorldLabelManager::SetAllVisible(true);
  Close();
}

// Halts the effects now and starts them again together later. The given delay is added to
// kEffectRestartSeconds, so a delay of 0 still leaves that pause.
void EntryBoardWindow::RestartEffects(float delay) {
  for (auto& element : effectList) {
    if (element) element->Halt();
  }
  if (mainEffect) mainEffect->Halt();
  StartCoroutine(RunEffectRestart(engine::Ref<EntryBoardWindow>(this), delay + kEffectRestartSeconds));
}

void EntryBoardWindow::SetNewsMarker(bool shown) {
  // The open panel has a marker of its own, which stays hidden while tab 0 is the remembered one.
  // The closed panel's marker is not touched in that case.
  if (sidePanelOpen && sidePanelOpen->activeSelf()) {
    if (newsMarkerOpen) newsMarkerOpen->SetActive(shown && rememberedTopTab != 0);
    return;
  }
  if (newsMarkerClosed) newsMarkerClosed->SetActive(shown);
}

void EntryBoardWindow::OnOpenSidePanel(const UiEvent&) {
  // With news marked on the closed panel, the remembered tab is dropped in favour of tab 0. This
  // has to happen before the tab is chosen below.
  if (newsMarkerClosed && newsMarkerClosed->activeSelf()) rememberedTopTab = 0;
  RestartEffects(0.0f);
  const PlayerStateModel& board = PlayerStateModel::Instance();
  ServerApi::RequestBuffState(board.newsMarkerValue, board.newsMarkerNumber);
  sidePanelOpenedAt = engine::Time::time();
  // The open part is made active before its clip is played on it.
  ShowSidePanelState(true);
  if (TimescaleIndependentAnimation* anim = sidePanelAnimation.Get()) {
    anim->Play(std::string(DeviceUtil::GetDeviceGeneration() == kClipGeneration ? kSidePanelClips[0] : kSidePanelClips[1]));
  }
  if (rememberedTopTab == kLogTab) {
    ShowLogTab();
  } else if (rememberedTopTab >= kCommanderTab) {
    ShowCommanderList();
  } else {
    ShowChatTab();
  }
  if (mainTabs) mainTabs->SetVisible(true);
}

void EntryBoardWindow::OnCloseSidePanel(const UiEvent&) { ShowSidePanelState(false); }

// Keeps the two parts opposite, one active and the other not. SetNewsMarker reads the open part's
// state to choose its marker.
void EntryBoardWindow::ShowSidePanelState(bool open) {
  sidePanelShown = open;
  if (sidePanelOpen) sidePanelOpen->SetActive(open);
  if (sidePanelClosed) sidePanelClosed->SetActive(!open);
}

void EntryBoardWindow::OnOpenProduction(const UiEvent&) {
  RestartEffects(0.0f);
  if (PlayerStateModel::Instance().commitEntryId > 0) return;
  const std::vector<Building*> order = BaseView::Instance().GetDisplayOrder();
  // ShowBuilding is given index 0, so there has to be at least one building. With none, the
  // production window is not even created.
  if (order.empty()) return;
  auto* production = WindowManager::Instance().GetOrCreate<UnitProductionWindow>();
  if (production == nullptr) return;
  production->Open();
  production->ShowBuilding(order, 0);
}

void EntryBoardWindow::OnResetNotice(const UiEvent&) {
  RestartEffects(0.0f);
  ServerApi::RequestResetNotice();
}

void EntryBoardWindow::OnFillArmy(const UiEvent&) {
  MainSceneController* scene = SceneRefs::sceneController.Get();
  UnitProductionModel& production = UnitProductionModel::Instance();
  // The payment comes first: if it is refused, the button stays visible and the orders are left as
  // they are.
  if (scene == nullptr || !scene->RequestPayment(&production.costBundle, this, nullptr)) return;
  if (fillArmyElement) fillArmyElement->SetVisible(false);
  production.RevalidateOrders();
  // The production state is asked for after a pause, not in the same step as the revalidation.
  StartCoroutine(RunArmyRefresh());
}

// Only asks; the payment and the skip happen in OnConfirmSkip. While an entry is committed the
// question is not shown.
void EntryBoardWindow::OnSkipProduction(const UiEvent&) {
  if (PlayerStateModel::Instance().commitEntryId > 0) return;
  const LocalizedStringTable& texts = LocalizedStringTable::Instance();
  PopupManager::Instance().ShowMessageBoxWithOption(UnitProductionModel::GetSkipAllCost(), texts.GetText(kSkipTitle),
                                                    texts.GetText(kSkipText),
                                                    UiEventHandler::Bind(this, &EntryBoardWindow::OnConfirmSkip), {});
}

void EntryBoardWindow::OnConfirmSkip(const UiEvent&) {
  // Starts from zero in the four plain amounts, so the payment consists of the premium cost alone.
  // That cost is asked for again on confirming and not carried over from the message box.
  ResourceBundle cost(0, 0, 0, 0);
  cost.SetPremium(UnitProductionModel::GetSkipAllCost());
  MainSceneController* scene = SceneRefs::sceneController.Get();
  if (scene == nullptr || !scene->RequestPayment(&cost, this, nullptr)) return;
  UnitProductionModel::Instance().FinishAllProduction();
  // The two elements change places once the payment has gone through; a refused payment returns
  // before this.
  if (skipElementA) skipElementA->SetVisible(true);
  if (skipElementB) skipElementB->SetVisible(false);
}

// Serves any element wired to it: the animation is looked up on the sender's own object, and a
// sender without one does nothing.
void EntryBoardWindow::OnPlayElementAnimation(const UiEvent& event) {
  const auto* sender = event.GetSenderAs<Element2D>();
  if (sender == nullptr) return;
  if (auto* anim = sender->gameObject()->GetComponent<TimescaleIndependentAnimation>()) anim->PlayDefault();
}

}  // namespace game
