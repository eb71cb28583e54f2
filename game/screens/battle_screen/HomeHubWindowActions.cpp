// The battle screen's actions on the battle as a whole: the end button,
// the search for the next opponent, leaving a lobby battle, starting a
// board-entry battle (with the one-second wait after the server's answer),
// and the guide the tutorial lays over the screen.
#include <string>

#include "engine/assets/Instantiate.h"
#include "engine/assets/Prefabs.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/api/ServerApiBoard.h"
#include "game/api/ServerApiCalls.h"
#include "game/models/FeatureLobbyModel.h"
#include "game/data/rows/EntryLevelRow.h"
#include "game/battle/units/PathLineRenderer.h"
#include "game/models/BattleStatsModel.h"
#include "game/flow/GameFlowController.h"
#include "game/flow/TutorialManager.h"
#include "game/models/PlayerStateModel.h"
#include "game/models/ProgressRecord.h"
#include "game/models/ProgressRecordManager.h"
#include "game/models/UnitStatsModel.h"
#include "game/scene/MainSceneController.h"
#include "game/screens/battle_screen/BattleScreenWindowSupport.h"
#include "game/screens/battle_screen/HomeHubWindow.h"
#include "game/screens/loading/ServerWaitWindow.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/UiEvent.h"
#include "game/ui/kit/UiEventHandler.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/MessageBoxStyle.h"
#include "game/ui/windows/PopupManager.h"
#include "game/ui/windows/Screen2D.h"
#include "game/ui/windows/WindowBackdrop.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

using battle_screen::Child;
using battle_screen::SetShown;
using battle_screen::Text;

// Where the guide sits on the screen: right of the field's middle, clear of
// the side columns and the title.
constexpr engine::Vector3 kGuidePosition{150.0f, 20.0f, -2.0f};

// Builds the template that CreateGuideObject clones. The child names used here are the ones it
// looks up later, so a renamed child would leave its reference unset. The Element2D on the root is
// needed too, since guideObject refers to that component and not to the game object.
engine::GameObject* BuildGuide(engine::Transform* parent) {
  PrefabBuilder b(HomeHubWindow::kGuideObjectName, parent);
  b.root()->AddComponent<Element2D>();
  // The note's dismissal, under it.
  b.Button(HomeHubWindow::kGuideButtonChild, {0, 0}, {96, 44}).Text("OK");
  for (const char* name : {HomeHubWindow::kGuideChildA, HomeHubWindow::kGuideChildB}) {
    // Wide enough for the bonus text on one line.
    auto part = b.Image(name, {0, 50}, {310, 40});
    // Into makes the next label a child of this part, and Out returns to the root so that the
    // second part becomes a sibling of the first. Both labels can share one name because each is
    // looked up inside its own part.
    b.Into(part.get());
    b.Label(HomeHubWindow::kGuideLabelChild, {0, 0}, {300, 30});
    b.Out();
  }
  // Over the field as the screen's own texts: each on a chip of its own.
  WindowBackdrop::FillUnderTexts(*b.root()->transform());
  return b.root();
}

// Binds a member handler to the window in the form ShowMessageBox takes for its confirm callback.
UiEventHandler Confirm(HomeHubWindow* window, void (HomeHubWindow::*handler)(const UiEvent&)) {
  return UiEventHandler::Bind(window, handler);
}

}  // namespace

// A board battle still in preparation has battleActive false, so it ends locally like the other
// modes. After OnBoardBattleStarted has set the flag, only the request is sent and the local
// finish is left out.
void HomeHubWindow::OnEndBattleClicked(const UiEvent&) {
  GameFlowController& flow = GameFlowController::Instance();
  PlayerStateModel& board = PlayerStateModel::Instance();
  // Once the server started a board battle, the server ends it.
  if (flow.IsBoardBattleMode() && board.battleActive) {
    ServerApi::EndBoardBattle(board.currentEntryId);
    return;
  }
  // The phase is data stored on the button itself, so the missing-button test has to come before
  // it is read. A rematch is requested ahead of ending the battle, and the normal end then follows
  // in either case.
  if (flow.GetOpponent().isChallenge && endBattleButton && endBattleButton->GetData<int32_t>(kEndButtonPhaseKey) == 1) {
    flow.RequestRematch();
  }
  flow.EndBattleEarly();
  FinishBattle();
}

// The price grows with the player's level: at level 10 it is ten times kSearchCostPerLevel. The
// wallet is only compared with it here and nothing is deducted; a balance equal to the price is
// enough.
void HomeHubWindow::OnNextOpponentClicked(const UiEvent&) {
  const int32_t cost = kSearchCostPerLevel * MainSceneController::GetPlayerLevel();
  if (MainSceneController::GetWallet().GetResource2() < cost) {
    PopupManager::Instance().ShowMessageBox(MessageBoxStyle::Notice, std::string(), Text(kResource2ShortText));
  } else {
    Close();
    GameFlowController::Instance().StartAttack();
  }
  BattleStatsModel::Instance().firstAttackBonus = false;
}

// Nothing about the battle changes until the player accepts, when LeaveLobbyBattle does the work.
void HomeHubWindow::ConfirmLeaveLobbyBattle(const UiEvent&) {
  PopupManager::Instance().ShowMessageBox(MessageBoxStyle::TwoButtons, Text(kLeaveLobbyTitleText),
                                          Text(kLeaveLobbyText), Confirm(this, &HomeHubWindow::LeaveLobbyBattle));
}

// The flag is raised before FinishBattle, so whatever that call starts already sees the lobby as
// left.
void HomeHubWindow::LeaveLobbyBattle(const UiEvent&) {
  GameFlowController& flow = GameFlowController::Instance();
  flow.EndBattleEarly();
  // The lobby model's flag is the lobby-left mark the result step reads.
  FeatureLobbyModel::Instance().battleEnded = true;
  FinishBattle();
  PathLineRenderer::Instance().ClearAll();
}

// Only sends a request for the current entry. The battle does not count as started here:
// battleActive is set later, in OnBoardBattleStarted.
void HomeHubWindow::StartBoardBattleRequest() {
  PopupManager::Instance().ShowWaitIndicator();
  ServerApi::RequestEntryGrowthForHub(PlayerStateModel::Instance().currentEntryId);
}

// Three checks run in order and the first that fails shows its box. Too few commanders is a firm
// stop; an empty army or no commander ready to deploy is a warning the player may accept.
void HomeHubWindow::RequestBoardBattleStart(const UiEvent&) {
  ProgressRecordManager& roster = ProgressRecordManager::Instance();
  PlayerStateModel& board = PlayerStateModel::Instance();
  // Without an entry or a row the requirement falls to 0, which lets the commander check pass.
  // With a requirement of 3, two usable commanders are refused and three go on.
  const auto row = board.FindEntry(board.currentEntryId) != nullptr ? board.GetEntryRow(board.currentEntryId) : nullptr;
  const int32_t required = row ? row->column15 : 0;
  const int32_t usable = roster.CountFreeUnlocked();
  PopupManager& popups = PopupManager::Instance();
  if (usable < required) {
    popups.ShowMessageBox(MessageBoxStyle::OneButton, Text(kBoardCommandersTitleText),
                          SafeFormat::Format2(Text(kBoardCommandersText), required, usable));
    return;
  }
  // Accepting this warning starts the request directly, so the commander check below is not made
  // afterwards.
  if (UnitStatsModel::Instance().GetArmySize() <= 0) {
    popups.ShowMessageBox(MessageBoxStyle::TwoButtons, Text(kBoardWarningTitleText), Text(kBoardNoArmyText),
                          Confirm(this, &HomeHubWindow::ConfirmBoardBattleStart));
    return;
  }
  // Each record is compared with the whole balance, not with a running sum, because one deployable
  // commander is enough. With a balance of 500 and costs of 800 and 500, the second record starts
  // the request.
  const int32_t resource2 = MainSceneController::GetWallet().GetResource2();
  for (const ProgressRecordManager::RecordPtr& record : roster.GetFreeReadyRecords()) {
    if (record && record->UpdateState() == ProgressRecord::kStateAvailable && resource2 >= record->GetDeployCost()) {
      StartBoardBattleRequest();
      return;
    }
  }
  popups.ShowMessageBox(MessageBoxStyle::TwoButtons, Text(kBoardWarningTitleText), Text(kBoardNoCommanderText),
                        Confirm(this, &HomeHubWindow::ConfirmBoardBattleStart));
}

// The confirm target of both warnings in RequestBoardBattleStart; it repeats none of the checks.
void HomeHubWindow::ConfirmBoardBattleStart(const UiEvent&) { StartBoardBattleRequest(); }

// The flag goes up first, so from here the end button takes the server route. If the wait window
// can't be had, the battle phase and the delayed panel still go ahead.
void HomeHubWindow::OnBoardBattleStarted() {
  PlayerStateModel::Instance().battleActive = true;
  if (ServerWaitWindow* wait = WindowManager::Instance().GetOrCreate<ServerWaitWindow>()) {
    wait->Open();
    wait->SetStatusText(Text(kBoardBattleWaitText));
  }
  GameFlowController::Instance().BoardBattlePhase(1);
  StartCoroutine(WaitThenShowBoardPanel(1.0f));
}

// The wait window is looked up again after the pause, as it may have been closed meanwhile, and
// with Get so that none is created just to be finished. The panel is shown first, while the wait
// window can still cover the change.
engine::IEnumerator HomeHubWindow::WaitThenShowBoardPanel(float seconds) {
  co_await engine::WaitForSeconds{seconds};
  ShowBoardPanelActive();
  ServerWaitWindow* wait = WindowManager::Instance().Get<ServerWaitWindow>();
  if (wait != nullptr && wait->IsOpen()) wait->Finish();
}

// The builder is registered on the first call only; later calls clone the same template. An early
// return leaves the guide references as they were.
void HomeHubWindow::CreateGuideObject() {
  if (!engine::Prefabs::Contains(kGuidePrefabPath)) engine::Prefabs::Register(kGuidePrefabPath, &BuildGuide);
  const engine::GameObject* prefab = engine::Prefabs::GetTemplate(kGuidePrefabPath);
  if (prefab == nullptr) return;
  engine::GameObject* go = engine::Instantiate(prefab);
  if (go == nullptr) return;
  // The parent is set before the position, because a local position is measured from the parent.
  if (Screen2D* parent = screen.Get()) go->transform()->SetParent(parent->transform());
  go->transform()->SetLocalPosition(kGuidePosition);
  go->SetActive(true);
  go->SetName(kGuideObjectName);
  guideObject = engine::Ref<Element2D>(go->GetComponent<Element2D>());
  auto* root = guideObject.Get();
  if (auto* button = Child<Button2D>(root, kGuideButtonChild)) {
    guideButton = engine::Ref<Element2D>(button);
    button->AddListener(UiEventKind::Click, UiEventHandler::Bind(this, &HomeHubWindow::OnGuideButtonClicked));
  }
  // The label search starts at the part, not at the root, where two labels carry the same name.
  if (auto* a = Child<Element2D>(root, kGuideChildA)) {
    guideElementA = engine::Ref<Element2D>(a);
    if (auto* label = Child<Label2D>(a, kGuideLabelChild)) guideLabel = engine::Ref<Label2D>(label);
  }
  if (auto* b = Child<Element2D>(root, kGuideChildB)) {
    guideElementB = engine::Ref<Element2D>(b);
    if (auto* label = Child<Label2D>(b, kGuideLabelChild)) guideLabelB = engine::Ref<Label2D>(label);
  }
}

// The guide is hidden at any step, but the action is reported only while the tutorial stands at
// the guide's own step, so a late tap can't report it for another one.
void HomeHubWindow::OnGuideButtonClicked(const UiEvent&) {
  SetShown(guideObject, false);
  TutorialManager& tutorial = TutorialManager::Instance();
  if (tutorial.GetStep() == kGuideTutorialStep) tutorial.ReportAction(kGuideAction);
}

void HomeHubWindow::CloseWindow(const UiEvent&) { Close(); }

}  // namespace game
