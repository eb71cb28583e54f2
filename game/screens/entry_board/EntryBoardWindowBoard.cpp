// The entry board window's spine (taking the base scene over and giving it
// back), the board build of each refresh, and the redraws of the board from
// PlayerStateModel.

#include <memory>
#include <string>

#include "engine/assets/Instantiate.h"
#include "engine/media/Camera.h"
#include "engine/media/Material.h"
#include "engine/media/TextMesh.h"
#include "engine/object/Transform.h"
#include "game/flow/FlowScreens.h"
#include "game/api/ServerApi.h"
#include "game/api/ServerApiBoard.h"
#include "game/api/ServerApiCalls.h"
#include "game/net/messages/board/BoardIdListRequest.h"
#include "game/models/ClanModel.h"
#include "game/base/presentation/CameraMover.h"
#include "game/base/presentation/TouchCameraController.h"
#include "game/core/EnumCode.h"
#include "game/core/LocalizedStringTable.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/PrefabSpawner.h"
#include "game/data/rows/EntryLevelRow.h"
#include "game/data/rows/EntrySetRow.h"
#include "game/base/WorldLabelManager.h"
#include "game/data/ResourceLoader.h"
#include "game/flow/BoardCameraFacer.h"
#include "game/flow/MusicPlayer.h"
#include "game/models/PlayerStateModel.h"
#include "game/models/SceneRefs.h"
#include "game/scene/BoardSceneHolder.h"
#include "game/scene/MainSceneController.h"
#include "game/screens/entry_board/EntryAssignWindow.h"
#include "game/screens/entry_board/EntryBoardWindow.h"
#include "game/screens/hud/MainHudWindow.h"
#include "game/ui/kit/IconSheet.h"
#include "game/ui/kit/ClickBinding.h"
#include "game/ui/kit/TextField2D.h"
#include "game/ui/kit/UILabel3D.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/WindowManager.h"
#include "game/net/messages/buffs/BuffStatusRequest.h"

namespace game {
namespace {

// Asset names of the board: the frame, and the model and its texture by
// look index; the board model's children of the areas (their label anchors
// carry the suffix) and of the entries.
constexpr std::string_view kFramePrefab = "Board/Frame";
constexpr std::string_view kModelPrefix = "Board/Model";
constexpr std::string_view kTexturePrefix = "Board/Texture";
// Areas 1 to 9 use the first prefix and areas from 10 on the second, which gives Area09 and
// Area10, with the label anchors Area09_Label and Area10_Label. The names must match the children
// of the board model, because BuildBoard finds them by name.
constexpr std::string_view kAreaPrefixA = "Area0";
constexpr std::string_view kAreaPrefixB = "Area";
constexpr std::string_view kAreaLabelSuffix = "_Label";
constexpr std::string_view kEntryPrefix = "Entry";
constexpr std::string_view kEntryFiller = "0";
// Both positions are local to the entry's own child of the board model, so the label and the level
// model move with it.
constexpr engine::Vector3 kNameLabelPosition{0.0f, 0.0f, 0.9f};
constexpr engine::Vector3 kLevelModelPosition{0.0f, 0.0f, 0.4f};
// The camera over a focused entry: this height, offset from the entry.
constexpr float kFocusHeight = 13.0f;
constexpr float kFocusOffsetX = 0.2f;
constexpr float kFocusOffsetZ = -3.9f;

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

// Elements are hidden through their visibility and game objects through their active state. Both
// overloads accept an empty reference, so callers can pass optional parts of the window unchecked.
void SetShown(const engine::Ref<Element2D>& element, bool shown) {
  if (element) element->SetVisible(shown);
}

// For a reference to a component the whole game object is destroyed, not just the component. The
// reference is emptied afterwards, so a second call does nothing.
template <typename T>
void DestroyObject(engine::Ref<T>& object) {
  if (object) engine::Object::Destroy(object->gameObject());
  object.Reset();
}

void DestroyObject(engine::Ref<engine::GameObject>& object) {
  if (object) engine::Object::Destroy(object.Get());
  object.Reset();
}

// The texture is set on a copy, so whatever else uses the source material keeps its look. A
// missing source gives null, and a missing texture gives a plain copy.
std::shared_ptr<engine::Material> CloneWith(const std::shared_ptr<engine::Material>& source,
                                            const std::shared_ptr<engine::Texture>& texture) {
  if (source == nullptr) return nullptr;
  auto clone = std::make_shared<engine::Material>(*source);
  if (texture != nullptr) clone->SetMainTexture(texture);
  return clone;
}

// The filler goes in front of one-digit numbers: with the entry prefix, 7 becomes Entry07 and 12
// becomes Entry12.
std::string NumberedName(std::string_view prefix, std::string_view filler, int32_t number) {
  std::string name(prefix);
  if (number < 10) name += filler;
  name += std::to_string(number);
  return name;
}

engine::Camera* BoardCamera(const engine::Ref<engine::GameObject>& rig) {
  return rig ? rig->GetComponentInChildren<engine::Camera>(true) : nullptr;
}

// The board's camera and its touch control run only while the board shows:
// a closed board neither reads the base's touches nor hands them to the
// battle's abilities a second time.
void RunBoardCamera(EntryBoardWindow& window, bool running) {
  if (engine::Camera* camera = BoardCamera(window.boardCameraRig)) camera->SetEnabled(running);
  if (TouchCameraController* control = window.boardCameraControl.Get()) {
    static_cast<engine::Behaviour*>(control)->SetEnabled(running);
  }
}

}  // namespace

// Maps the board's tier to the number in its asset names. Tiers 2 and 3 share look 2, tiers 4, 5
// and 6 take looks 3, 4 and 5, and any other value, 1 included, falls back to look 1.
int32_t EntryBoardWindow::LookIndex(int32_t boardKind) {
  switch (boardKind) {
    case 2:
    case 3:
      return 2;
    case 4:
      return 3;
    case 5:
      return 4;
    case 6:
      return 5;
    default:
      return 1;
  }
}

void EntryBoardWindow::OnDestroy() {
  // The tap listener captures the bare window pointer, so it has to be removed before the window
  // goes away. An id of 0 means that none is registered, which is also what Show tests before
  // adding one.
  if (entryTapListener_ != 0) TouchCameraController::RemoveEntryTapListener(entryTapListener_);
  entryTapListener_ = 0;
  Screen2DHandler::OnDestroy();
}

// Registers what the window does when a server reply arrives, under the name of the call. The
// steps look the window up at reply time instead of capturing it, so a reply that comes after the
// board has closed finds no open window and draws nothing.
void EntryBoardWindow::GiveReplySteps() {
  // The commits the server took leave the entry; an entry opened is the
  // player's own now.
  const auto open = [] {
    EntryBoardWindow* board = WindowManager::Instance().Get<EntryBoardWindow>();
    return board != nullptr && board->IsOpen() ? board : nullptr;
  };
  ServerApi::SetScreenStep("CommitEntryCommanders", "EntryBoardWindow", [open](ServerRequest&) {
    if (EntryBoardWindow* board = open()) board->LeaveChosenEntry();
  });
  ServerApi::SetScreenStep("OpenSingleEntry", "EntryBoardWindow", [open](ServerRequest&) {
    if (EntryBoardWindow* board = open()) board->OnOwnEntryChanged();
  });
  ServerApi::SetScreenStep("CommitSingleCommander", "EntryBoardWindow", [open](ServerRequest&) {
    if (EntryBoardWindow* board = open()) board->LeaveOwnEntry();
  });
  // The storage amounts' reply redraws the open board's production indicator.
  ServerApi::SetScreenStep("RequestStorageAmounts", "EntryBoardWindow", [](ServerRequest&) {
    EntryBoardWindow* board = WindowManager::Instance().Get<EntryBoardWindow>();
    if (board != nullptr && board->IsOpen()) board->UpdateProductionIndicator();
  });
  // The buff state's first further value is the board's news marker.
  ServerApi::SetScreenStep("RequestBuffState", "EntryBoardWindow", [open](ServerRequest& message) {
    // The cast is unchecked and relies on the step's name: replies under this name must carry a
    // BuffStatusRequest. The marked entries step below depends on its BoardIdListRequest in the
    // same way.
    if (EntryBoardWindow* board = open()) board->SetNewsMarker(static_cast<BuffStatusRequest&>(message).further[0] > 0);
  });
  ServerApi::SetScreenStep("SyncEntryBoard.Ownership", "EntryBoardWindow", [open](ServerRequest&) {
    if (EntryBoardWindow* board = open()) board->RefreshBoard();
  });
  ServerApi::SetScreenStep("RequestMarkedEntries", "EntryBoardWindow", [open](ServerRequest& message) {
    if (EntryBoardWindow* board = open()) board->ApplyAlertList(static_cast<BoardIdListRequest&>(message).ids);
  });
  ServerApi::SetScreenStep("RequestBoardLists", "EntryBoardWindow", [open](ServerRequest&) {
    // The list is drawn again with the filter already chosen, so a reply doesn't switch the
    // player's view.
    if (EntryBoardWindow* board = open()) board->ShowLogList(board->logFilter);
  });
  // The growth the server took: the base gets its camera back and the
  // battle starts.
  ServerApi::SetScreenStep("RequestEntryGrowth", "EntryBoardWindow", [open](ServerRequest&) {
    if (EntryBoardWindow* board = open()) {
      // TakeOverBase parked and disabled the base camera, so it is put back before the battle
      // begins. The board itself is closed later, through the closeEntryBoardForBattle step.
      board->RestoreBaseCamera();
      board->BeginEntryBattle();
    }
  });
  // After the entries' owners arrived: an open board is redrawn; otherwise,
  // unless a server wait answered (restoreView 0 or more), the board opens
  // on its ended or its running view.
  ServerApi::SetScreenStep("SyncEntryBoard.Detail", "EntryBoardWindow", [open](ServerRequest&) {
    if (EntryBoardWindow* board = open()) {
      board->RefreshBoard();
      return;
    }
    const PlayerStateModel& m = PlayerStateModel::Instance();
    if (m.restoreView >= 0) return;
    // Sides and SwitchesWithSide both count as ended here, and Battle is the one running state. In
    // any other state the reply opens nothing.
    const bool ended = m.state == BoardState::Sides || m.state == BoardState::SwitchesWithSide;
    if (!ended && m.state != BoardState::Battle) return;
    EntryBoardWindow* board = WindowManager::Instance().GetOrCreate<EntryBoardWindow>();
    if (board == nullptr) return;
    // Open has to come before the refresh: it builds the board model and with it entryRenderers,
    // and the refreshes skip every entry that has no key there.
    board->Open();
    if (ended) {
      board->RefreshBoardEnded();
    } else {
      board->RefreshBoardRunning();
    }
  });
}

void EntryBoardWindow::Show() {
  // A board battle's set-up closes the open board.
  FlowScreens::steps.closeEntryBoardForBattle = [] {
    EntryBoardWindow* board = WindowManager::Instance().Get<EntryBoardWindow>();
    if (board != nullptr && board->IsOpen()) board->CloseForBattle();
  };
  GiveReplySteps();
  Screen2DHandler::Show();
  // A tapped board entry is selected and its detail shown.
  if (entryTapListener_ == 0) {
    // Registered once for the window's lifetime. The id is kept, so showing the window again
    // doesn't add a second listener that would handle each tap twice.
    entryTapListener_ = TouchCameraController::AddEntryTapListener([this](int32_t entryId) {
      SelectEntry(entryId);
      FillEntryDetail(entryId);
    });
  }
  // The base is taken over only if no assign window exists, open or not. Close makes the same test
  // before GiveBackBase, so the two conditions should change together.
  if (WindowManager::Instance().Get<EntryAssignWindow>() == nullptr) TakeOverBase();
  BindClick(closeButton, this, &EntryBoardWindow::OnCloseClicked);
  BindClick(previousEntryButton, this, &EntryBoardWindow::OnPreviousEntry);
  BindClick(nextEntryButton, this, &EntryBoardWindow::OnNextEntry);
  BindClick(closeDetailButton, this, &EntryBoardWindow::OnCloseDetail);
  // The direct battle only while the board's sides or battle phase runs.
  const BoardState state = PlayerStateModel::Instance().state;
  if (state == BoardState::Battle || state == BoardState::Sides) {
    BindClick(detailElementF, this, &EntryBoardWindow::OnEnterEntry);
  }
  BindClick(chatSendButton, this, &EntryBoardWindow::OnSendChat);
  // A tab view reports a selection, and a second tap on the selected tab.
  for (std::string_view kind : {UiEventKind::Changed, UiEventKind::SelectionRepeated}) {
    if (mainTabs) mainTabs->AddListener(kind, UiEventHandler::Bind(this, &EntryBoardWindow::OnMainTab));
    if (chatChannelTabs) chatChannelTabs->AddListener(kind, UiEventHandler::Bind(this, &EntryBoardWindow::OnChatChannelTab));
    if (logFilterTabs) logFilterTabs->AddListener(kind, UiEventHandler::Bind(this, &EntryBoardWindow::OnLogFilterTab));
  }
  if (TextField2D* field = chatInputField.Get()) {
    // The field keeps a reference instead of the bare pointer and checks it when the text is
    // submitted. The sender card's callback below does the same.
    field->SetSubmitAction([window = engine::Ref<EntryBoardWindow>(this)] {
      if (EntryBoardWindow* w = window.Get()) w->SendChat();
    });
  }
  if (ChatSenderCard* card = senderCard.Get()) {
    card->Wire();
    card->onBlockChanged = [window = engine::Ref<EntryBoardWindow>(this)] {
      if (EntryBoardWindow* w = window.Get()) w->SelectChatChannel(w->chatChannelIndex);
    };
  }
  BindClick(sidePanelButton, this, &EntryBoardWindow::OnOpenSidePanel);
  BindClick(sidePanelCloseButton, this, &EntryBoardWindow::OnCloseSidePanel);
  BindClick(productionButton, this, &EntryBoardWindow::OnOpenProduction);
  BindClick(resetNoticeButton, this, &EntryBoardWindow::OnResetNotice);
  BindClick(fillArmyButton, this, &EntryBoardWindow::OnFillArmy);
  BindClick(skipButton, this, &EntryBoardWindow::OnSkipProduction);
  ResetChat();
  mainTabIndex = kCommanderTab;
  // Puts the board camera back where the player left it. Close and CloseForBattle save the
  // position.
  if (boardCameraRig) boardCameraRig->transform()->SetLocalPosition(savedBoardCameraPosition);
  StartBoardRoutine();
}

void EntryBoardWindow::TakeOverBase() {
  // The base's world goes dark behind the board; its camera waits far away.
  if (SceneRefs::objectRoot) SceneRefs::objectRoot->SetActive(false);
  if (MusicPlayer* music = SceneRefs::musicPlayer.Get()) music->PlayTrack(kBoardMusicTrack);
  if (engine::Camera* camera = SceneRefs::mainCamera.Get()) {
    // The position must be read before the camera is parked, because ShowBaseAgain restores it
    // from here. Taking the base over twice without ShowBaseAgain in between would save the parked
    // position as the one to return to.
    savedCameraPosition = camera->transform()->localPosition();
    camera->transform()->SetLocalPosition(kParkedCameraPosition);
  }
  SceneRefs::SetMainCameraEnabled(false);
  CoverScreen(true);
  // With the flag cleared, an Open that follows builds the board and requests the storage amounts;
  // with it set, Open skips both.
  battleHandOver = false;
}

// The full way back to the base: objects, world labels and music return together with the camera.
// RestoreBaseCamera is the shorter way for a battle, which stops the music and leaves the objects
// and labels to CloseForBattle.
void EntryBoardWindow::GiveBackBase() {
  if (SceneRefs::objectRoot) SceneRefs::objectRoot->SetActive(true);
  WorldLabelManager::SetAllVisible(true);
  if (SceneRefs::sceneController) MainSceneController::ToggleMusicTrack();
  ShowBaseAgain();
}

void EntryBoardWindow::RestoreBaseCamera() {
  // The board's music ends with it; the base's starts with what follows.
  if (MusicPlayer* music = SceneRefs::musicPlayer.Get()) music->Stop();
  ShowBaseAgain();
}

// The part of the return shared by GiveBackBase and RestoreBaseCamera, undoing the camera and
// cover steps of TakeOverBase. The camera is moved back before it is enabled, so it doesn't draw
// from its parked position.
void EntryBoardWindow::ShowBaseAgain() {
  if (BoardSceneHolder* holder = SceneRefs::boardSceneHolder.Get()) holder->ShowOverlay();
  if (engine::Camera* camera = SceneRefs::mainCamera.Get()) camera->transform()->SetLocalPosition(savedCameraPosition);
  SceneRefs::SetMainCameraEnabled(true);
  CoverScreen(false);
}

namespace {

// The board takes the screen over the base: the base's display waits under
// it while it is open, and comes back with the base.
void SuspendHud() {
  if (auto* hud = WindowManager::Instance().Get<MainHudWindow>(); hud != nullptr && hud->IsOpen()) hud->Suspend();
}

void ResumeHud() {
  if (auto* hud = WindowManager::Instance().Get<MainHudWindow>()) hud->Resume();
}

}  // namespace

// Besides the base class's work, this sets the base's display aside and hides the world labels.
// GiveBackBase and CloseForBattle make the labels visible again.
void EntryBoardWindow::CheckDisabled() {
  Screen2DHandler::CheckDisabled();
  SuspendHud();
  WorldLabelManager::SetAllVisible(false);
}

void EntryBoardWindow::Close(bool flag) {
  Screen2DHandler::Close(flag);
  // The board camera and its touch control stop before the base gets its own camera back, so the
  // two don't run side by side.
  RunBoardCamera(*this, false);
  // The base and its display return under different conditions. With no assign window both come
  // back, with an existing but closed one only the display does, and with an open one neither.
  if (WindowManager::Instance().Get<EntryAssignWindow>() == nullptr) GiveBackBase();
  // An assignment still open over the base keeps the display aside.
  if (const auto* assign = WindowManager::Instance().Get<EntryAssignWindow>(); assign == nullptr || !assign->IsOpen()) {
    ResumeHud();
  }
  if (boardCameraRig) savedBoardCameraPosition = boardCameraRig->transform()->localPosition();
}

// Closes the board without GiveBackBase. On the way into an entry battle the RequestEntryGrowth
// step has already restored the camera and stopped the music, so what remains is the base's
// display, objects and labels. The base's music track isn't started here.
void EntryBoardWindow::CloseForBattle() {
  Screen2DHandler::Close(false);
  RunBoardCamera(*this, false);
  ResumeHud();
  if (SceneRefs::objectRoot) SceneRefs::objectRoot->SetActive(true);
  WorldLabelManager::SetAllVisible(true);
  if (boardCameraRig) savedBoardCameraPosition = boardCameraRig->transform()->localPosition();
}

void EntryBoardWindow::OnCloseClicked(const UiEvent&) { Close(); }

void EntryBoardWindow::Open(bool flag) {
  Screen2DHandler::Open(flag);
  SuspendHud();
  // The opening showed both of the side panel's states, the open button in
  // front of the close button.
  ShowSidePanelState(sidePanelShown);
  RunBoardCamera(*this, true);
  // A battle hand-over keeps the board objects that already exist. Otherwise the board is built
  // here, before any refresh tries to draw entries on it.
  if (!battleHandOver) BuildBoard();
  FillHeader(true);
  lastRefreshTime = 0.0f;
  SetShown(productionIconSkip, false);
  SetShown(productionIconIdle, true);
  SetShown(productionIconReady, false);
  if (!battleHandOver) ServerApi::RequestStorageAmounts();
  SetShown(noticePanel, false);
  // The garrison's confirm shows with the garrison view alone.
  if (confirmGarrisonButton) confirmGarrisonButton->SetVisible(false);
  const PlayerStateModel& board = PlayerStateModel::Instance();
  // Only SwitchesWithSide swaps the backdrop for the finished object. Sides keeps the backdrop,
  // although the reply step in GiveReplySteps opens the ended view for it too.
  const bool ended = board.state == BoardState::SwitchesWithSide;
  SetShown(overviewBackdrop, !ended);
  SetShown(finishedObject, ended);
}

// Brings the window back to the state before BuildBoard, so a rebuild leaves no old objects
// behind. It can run on an empty board, since empty references are skipped.
void EntryBoardWindow::ClearBoardObjects() {
  for (auto* objects : {&ownerFlags, &busyMarkers, &levelModels, &alertMarkers, &entryNameLabels}) {
    for (auto& [id, object] : *objects) DestroyObject(object);
    objects->clear();
  }
  ownerFlagSides.clear();
  // The anchors and renderers belong to children of the board model, as do the area effects below.
  // Their references are just dropped here, and the objects go when the model is destroyed at the
  // end.
  entryAnchors.clear();
  entryRenderers.clear();
  for (auto& label : areaLabelObjects) DestroyObject(label);
  areaLabelObjects.clear();
  areaLabelTexts.clear();
  areaEffectObjects.clear();
  // The selection refers to a renderer of the old model, so it is forgotten together with the look
  // saved for it.
  selectedEntryId = -1;
  selectedEntryMaterial = nullptr;
  DestroyObject(boardFrame);
  DestroyObject(boardModel);
}

// Builds the board from nothing: frame, model, textured materials, one label per area and an
// anchor, name label and renderer per entry. Owners aren't drawn here; the refreshes do that
// through DrawEntry, using the maps filled below.
void EntryBoardWindow::BuildBoard() {
  ClearBoardObjects();
  const PlayerStateModel& board = PlayerStateModel::Instance();
  // Model and texture share the look number, so tier 3 loads Board/Model2 and Board/Texture2.
  const std::string look = std::to_string(LookIndex(board.boardTier));
  if (engine::GameObject* frame = PrefabSpawner::SpawnCategory9(kFramePrefab)) {
    boardFrame = frame;
    if (boardParent) frame->transform()->SetParent(boardParent->transform(), false);
    frame->transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
    frame->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
  }
  engine::GameObject* model = PrefabSpawner::SpawnModel(std::string(kModelPrefix) + look);
  const std::shared_ptr<engine::Texture> texture = PrefabSpawner::LoadModelTexture(std::string(kTexturePrefix) + look);
  for (size_t i = 0; i < sideMaterials.size(); ++i) {
    // Each side's material is replaced by a copy of itself with this board's texture. On a rebuild
    // the previous copy is the source, and a newly loaded texture takes the place of the old one.
    sideMaterials[i] = CloneWith(sideMaterials[i], texture);
  }
  for (engine::Ref<engine::Renderer>& highlight : sideHighlightRenderers) {
    // The highlight renderers act as holders of a material: DrawEntry reads it back from them for
    // entries with a group bonus, so they need the board's texture too.
    if (highlight) highlight->SetSharedMaterial(CloneWith(highlight->sharedMaterial(), texture));
  }
  neutralMaterial = CloneWith(neutralMaterial, texture);
  selectedMaterial = CloneWith(selectedMaterial, texture);
  // Without a model the entry maps stay empty, and the refreshes then find no entry to draw. The
  // frame and the materials are already in place.
  if (model == nullptr) return;
  boardModel = model;
  engine::Transform* root = model->transform();
  if (boardModelParent) root->SetParent(boardModelParent->transform(), false);
  root->SetLocalPosition({0.0f, 0.0f, 0.0f});
  root->SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
  root->SetLocalScale({1.0f, 1.0f, 1.0f});
  // The board's flat markers keep their face to the board's own camera.
  if (boardCameraRig) {
    if (engine::Transform* view = boardCameraRig->transform()->Find(CameraMover::kCameraName)) {
      // The markers turn to the camera's transform inside the rig, found by its name. Without that
      // child they keep the target they had.
      for (BoardCameraFacer* facer : model->GetComponentsInChildren<BoardCameraFacer>(true)) facer->SetTarget(view);
    }
  }

  int32_t area = 0;
  // The rows matter only by their number, one area for each. The key is the tier times 100, so
  // tier 3 asks for the rows after 300.
  for (const auto& row : GameDataRegistry::Instance().GetBoardRewardRowsAfter(board.boardTier * 100)) {
    (void)row;
    ++area;
    const std::string name = area <= 9 ? std::string(kAreaPrefixA) + std::to_string(area)
                                       : std::string(kAreaPrefixB) + std::to_string(area);
    engine::Transform* effect = root->Find(name);
    engine::Transform* anchor = root->Find(name + std::string(kAreaLabelSuffix));
    if (effect != nullptr) effect->gameObject()->SetActive(false);
    // An entry is added even when the model has no such child. The effect, label and text lists
    // thus stay in step, with area 1 at index 0 in all three.
    areaEffectObjects.emplace_back(effect != nullptr ? effect->gameObject() : nullptr);
    engine::GameObject* label = areaLabelPrefab ? engine::Instantiate(areaLabelPrefab, root) : nullptr;
    if (label != nullptr) {
      if (UILabel3D* follow = label->GetComponent<UILabel3D>()) {
        // The label follows its anchor in the model and is drawn for the board's own camera, not
        // the base's, which is switched off while the board has the screen.
        if (anchor != nullptr) follow->SetTarget(anchor);
        follow->SetCamera(BoardCamera(boardCameraRig));
      }
      label->SetActive(false);
    }
    areaLabelObjects.emplace_back(label);
    areaLabelTexts.emplace_back(label != nullptr ? label->GetComponentInChildren<engine::TextMesh>(true) : nullptr);
  }

  const LocalizedStringTable& texts = LocalizedStringTable::Instance();
  for (const auto& [id, entry] : board.entries) {
    engine::Transform* child = root->Find(NumberedName(kEntryPrefix, kEntryFiller, id));
    // An entry without a child in the model gets no anchor and no renderer key, so later drawing
    // and focusing pass over it.
    if (child == nullptr) continue;
    entryAnchors[id] = child->gameObject();
    if (entryNameLabelPrefab) {
      engine::GameObject* label = engine::Instantiate(entryNameLabelPrefab, child);
      label->transform()->SetLocalPosition(kNameLabelPosition);
      label->transform()->SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
      if (auto* mesh = label->GetComponentInChildren<engine::TextMesh>(true)) mesh->SetText(texts.GetTextByKey(entry.name));
      label->SetActive(false);
      entryNameLabels[id] = label;
    }
    // The key is stored even if the child has no renderer. Such an entry still counts as present
    // and gets its owner and level models, while the material changes test the reference first.
    entryRenderers[id] = child->gameObject()->GetComponent<engine::Renderer>();
  }
}

// Fills the status texts, the clan name and the side scores. Both status texts are blanked first,
// so a caller that wants one must set it afterwards. The accumulate flag is passed on to
// GetSlotScore.
void EntryBoardWindow::FillHeader(bool accumulate) {
  const PlayerStateModel& board = PlayerStateModel::Instance();
  if (boardStatusLabel) boardStatusLabel->SetText("");
  if (productionTimeLabel) productionTimeLabel->SetText("");
  if (clanNameLabel) clanNameLabel->SetText(ClanModel::Instance().ownClan.name);
  ResourceLoader& icons = ResourceLoader::Instance();
  const auto showIcon = [&icons](Label2D& total, int32_t side) {
    // A side the content has no picture for shows a flag: the score is a side's.
    if (auto* icon = total.GetChildComponent<Label2D>(kSideIconChild)) IconSheet::ShowOr(icon, icons.LoadSideIcon(side), Icon::Campaign);
  };
  if (ownSideTotalLabel) {
    // Slots count from 0 and side icons from 1, hence the added 1 here and in the loop below.
    showIcon(*ownSideTotalLabel, board.ownSlot + 1);
    ownSideTotalLabel->SetText(std::to_string(board.GetSlotScore(board.ownSlot, accumulate)));
  }
  size_t next = 0;
  for (int32_t side = 0; side < PlayerStateModel::kSlotCount; ++side) {
    // The own side has its own label, and the others close up around it: with ownSlot 1, slot 0
    // goes to label 0 and slot 2 to label 1.
    if (side == board.ownSlot) continue;
    if (next < sideTotalLabels.size() && sideTotalLabels[next]) {
      showIcon(*sideTotalLabels[next], side + 1);
      sideTotalLabels[next]->SetText(std::to_string(board.GetSlotScore(side, accumulate)));
    }
    // Counted even when a label is missing, so the sides after it keep their places.
    ++next;
  }
}

// Places the model that shows the entry's slot count. An entry that already has one is left alone,
// so repeated refreshes don't stack models; showing a different one requires RemoveLevelModel
// first.
void EntryBoardWindow::PlaceLevelModel(int32_t entryId) {
  if (levelModels.contains(entryId)) return;
  auto anchor = entryAnchors.find(entryId);
  if (anchor == entryAnchors.end() || !anchor->second) return;
  const std::shared_ptr<const EntryLevelRow> row = PlayerStateModel::Instance().GetEntryRow(entryId);
  // A slot count without its prefab (none, or past the list) places nothing.
  if (row == nullptr || row->column15 < 1 || static_cast<size_t>(row->column15) > levelModelPrefabs.size()) return;
  // Slot counts start at 1 and the prefab list at 0, so a count of 3 takes index 2.
  const engine::Ref<engine::GameObject>& prefab = levelModelPrefabs[static_cast<size_t>(row->column15 - 1)];
  if (!prefab) return;
  engine::GameObject* model = engine::Instantiate(prefab, anchor->second->transform());
  if (model == nullptr) return;
  model->transform()->SetLocalPosition(kLevelModelPosition);
  model->transform()->SetLocalEulerAngles({-90.0f, 0.0f, 0.0f});
  levelModels[entryId] = model;
  // A model placed while the board objects are hidden starts hidden too, so it doesn't stand out
  // alone.
  if (!boardObjectsVisible) model->SetActive(false);
}

void EntryBoardWindow::RemoveLevelModel(int32_t entryId) {
  auto it = levelModels.find(entryId);
  if (it == levelModels.end()) return;
  DestroyObject(it->second);
  // The key has to go along with the object, because PlaceLevelModel takes an existing key as a
  // model already in place.
  levelModels.erase(it);
}

void EntryBoardWindow::FocusEntry(int32_t entryId) {
  auto anchor = entryAnchors.find(entryId);
  if (anchor == entryAnchors.end() || !anchor->second) return;
  const engine::Vector3 at = anchor->second->transform()->position();
  CameraMover* mover = cameraMover.Get();
  if (mover == nullptr) return;
  if (mover->rig != nullptr) {
    // The rig's own tilt and offset are reset first, so the view of an entry doesn't depend on how
    // the camera stood before.
    mover->rig->SetLocalEulerAngles({75.0f, 0.0f, 0.0f});
    mover->rig->SetLocalPosition({0.0f, 0.0f, 0.0f});
  }
  // The height is fixed and ignores the entry's own. For an entry at x 4 and z 10 the camera goes
  // to x 4.2, height 13 and z 6.1.
  mover->MoveTo(true, {at.x + kFocusOffsetX, kFocusHeight, at.z + kFocusOffsetZ});
}

// Draws one entry from its owner. The entry must have a key in entryRenderers, which the callers
// check first; the subscript below would otherwise add an empty one.
void EntryBoardWindow::DrawEntry(int32_t entryId, const BoardEntry& entry) {
  const int32_t side = entry.ownerSlot;
  // An entry without a valid owner gets its level model and nothing more. Its neutral look comes
  // from the callers, which reset the materials before drawing.
  if (side < 0 || side >= PlayerStateModel::kSlotCount) {
    PlaceLevelModel(entryId);
    return;
  }
  const PlayerStateModel& board = PlayerStateModel::Instance();
  std::shared_ptr<engine::Material> look =
      static_cast<size_t>(side) < sideMaterials.size() ? sideMaterials[static_cast<size_t>(side)] : nullptr;
  // A group bonus of the owning side replaces the plain side material with the highlighted one. If
  // that side has no highlight renderer, the plain one stays.
  if (board.SlotHasGroupBonusFor(side, entryId) && static_cast<size_t>(side) < sideHighlightRenderers.size() &&
      sideHighlightRenderers[static_cast<size_t>(side)]) {
    look = sideHighlightRenderers[static_cast<size_t>(side)]->sharedMaterial();
  }
  if (entryId == selectedEntryId) {
    // The selected entry's renderer is left untouched so that a redraw doesn't wipe out its
    // selected look. The look it would otherwise have is remembered in selectedEntryMaterial.
    selectedEntryMaterial = look;
  } else if (engine::Renderer* renderer = entryRenderers[entryId].Get()) {
    renderer->SetSharedMaterial(look);
  }
  PlaceOwnerModel(entryId, side);
  UpdateBusyMarker(entryId);
  PlaceLevelModel(entryId);
}

// Redraws the open board in order: materials back to neutral, outdated flags and markers removed,
// then each entry drawn anew. The neutral pass must come first, because DrawEntry sets no material
// on free entries.
void EntryBoardWindow::RefreshBoard() {
  for (auto& [id, renderer] : entryRenderers) {
    if (id != selectedEntryId && renderer) renderer->SetSharedMaterial(neutralMaterial);
  }
  const PlayerStateModel& board = PlayerStateModel::Instance();
  for (const auto& [id, entry] : board.entries) {
    const bool free = entry.ownerSlot < 0;
    if (free) {
      if (auto it = ownerFlags.find(id); it != ownerFlags.end()) {
        DestroyObject(it->second);
        ownerFlags.erase(it);
        // The side noted for the flag is dropped together with the flag, so the two maps agree on
        // which entries have one.
        ownerFlagSides.erase(id);
      }
    }
    // The busy marker goes when the entry's second timer has run out, and also when the entry is
    // free, whatever time is left.
    if (free || board.GetEntrySecondSecondsLeft(id) <= 0.0f) {
      if (auto it = busyMarkers.find(id); it != busyMarkers.end()) {
        DestroyObject(it->second);
        busyMarkers.erase(it);
      }
    }
  }
  for (const auto& [id, entry] : board.entries) {
    if (!entryRenderers.contains(id)) continue;
    DrawEntry(id, entry);
  }
  UpdateAreaTimers();
  if (detailEntryId > 0) {
    // The refresh may change the entry whose detail is open, so the detail is filled again.
    // FillEntryDetail gets no id here, so shownEntryId is set first.
    shownEntryId = detailEntryId;
    FillEntryDetail();
  }
}

// Common start of the ended and the running view: the battle marks are cleared, the detail is
// hidden and the materials become neutral. Unlike RefreshBoard it also resets the selected entry's
// renderer.
void EntryBoardWindow::ClearForBoardReply() {
  PlayerStateModel& board = PlayerStateModel::Instance();
  board.battleActive = false;
  board.battleEntryId = -1;
  SetShown(detailRoot, false);
  SetShown(detailBackdrop, false);
  for (auto& [id, renderer] : entryRenderers) {
    if (renderer) renderer->SetSharedMaterial(neutralMaterial);
  }
}

void EntryBoardWindow::RefreshBoardEnded() {
  if (BoardSceneHolder* holder = SceneRefs::boardSceneHolder.Get()) holder->HideOverlay();
  ClearForBoardReply();
  PlayerStateModel& board = PlayerStateModel::Instance();
  // With SwitchesWithSide the owners are drawn and the results requested. The other ended state
  // takes the branch below, where the score button loses its click and the entries stay neutral
  // with only their level models.
  if (board.state == BoardState::SwitchesWithSide) {
    ServerApi::RequestBoardResults(true);
    for (const auto& [id, entry] : board.entries) {
      if (entryRenderers.contains(id)) DrawEntry(id, entry);
    }
    // The ended board takes no direct battle.
    if (detailElementF) detailElementF->Disable();
    // The scores are filled without accumulation here, while Open fills them with it.
    FillHeader(false);
    UpdateAreaTimers();
  } else {
    if (scoreButton) {
      scoreButton->SetVisible(false);
      scoreButton->RemoveAllListeners(UiEventKind::Click);
    }
    for (const auto& [id, entry] : board.entries) {
      if (entryRenderers.contains(id)) PlaceLevelModel(id);
    }
  }
  // Set at the very end because FillHeader blanks this label; placed earlier, the text would be
  // lost in the branch that fills the header.
  if (boardStatusLabel) boardStatusLabel->SetText(LocalizedStringTable::Instance().GetText(kBoardEndedText));
}

void EntryBoardWindow::RefreshBoardRunning() {
  if (BoardSceneHolder* holder = SceneRefs::boardSceneHolder.Get()) holder->HideOverlay();
  ClearForBoardReply();
  PlayerStateModel& board = PlayerStateModel::Instance();
  for (const auto& [id, entry] : board.entries) {
    if (entryRenderers.contains(id)) DrawEntry(id, entry);
  }
  // A pending choice is taken up again after the redraw. The group entry comes first, and the own
  // entry is shown only when no group choice is waiting.
  if (board.commitEntryId >= 1) {
    ShowEntryDetail(board.commitEntryId);
  } else if (board.singleEntryId >= 1) {
    ShowOwnEntry();
  }
}

}  // namespace game
