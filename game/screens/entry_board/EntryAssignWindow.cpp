/*
 * Stages a short scripted scene between two rows of units and keeps the base hidden while it is
 * open. PlayScene picks the names for both sides, spawns the units at their places and stamps
 * sceneStart; from then on Update hands the elapsed real time to StepScene, which moves sceneStep
 * on until EndScene closes the window and returns home. A click on the close button ends the scene
 * by the same route. Spawning, stepping and clearing share the name and unit lists, so ClearUnits
 * empties them together before a new scene and on Close.
 */
#include "game/screens/entry_board/EntryAssignWindow.h"

#include <algorithm>
#include <string>

#include "engine/assets/Prefabs.h"
#include "engine/math/Random.h"
#include "engine/media/Animator.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Time.h"
#include "game/base/SoundPlayer.h"
#include "game/battle/control/BattleInputController.h"
#include "game/battle/core/BattleClock.h"
#include "game/battle/units/CombatEntity.h"
#include "game/base/WorldLabelManager.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/PrefabSpawner.h"
#include "game/data/rows/CommanderRow.h"
#include "game/flow/GameFlowController.h"
#include "game/models/PlayerStateModel.h"
#include "game/models/ProgressRecord.h"
#include "game/models/ProgressRecordManager.h"
#include "game/models/SceneRefs.h"
#include "game/screens/entry_board/EntryBoardWindow.h"
#include "game/screens/hud/MainHudWindow.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

constexpr int32_t kWindowRow = 191;
// Places for the commanders of each side.
constexpr int32_t kPlacesPerSide = 5;

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace

engine::GameObject* EntryAssignWindow::BuildPrefab(engine::Transform* parent) {
  PrefabBuilder b("EntryAssign", parent);
  auto* w = b.Window<EntryAssignWindow>();
  // A touch on the window's empty places stays with it, not the HUD or base behind.
  b.Modal(w->screen.Get());
  b.Image("Panel", {0, 0}, {760, 520});
  b.Label("Title", {0, 220}, {520, 48}).Font(13).Bind(w->titleLabel);
  b.Button("Close", {340, 220}, {56, 56}).Text("X").Bind(w->closeButton);
  w->sceneRoot = engine::GameObject::Create("Scene", b.root()->transform());
  w->sceneAnimator = w->sceneRoot->AddComponent<engine::Animator>();
  w->secondSceneObject = engine::GameObject::Create("Backdrop", w->sceneRoot->transform());
  // Index k means the same place number on both sides (leftSpawnPoints[0] is Left1), and SpawnRow
  // pairs names with places by that index.
  for (int32_t i = 0; i < kPlacesPerSide; ++i) {
    w->leftSpawnPoints.emplace_back(engine::GameObject::Create("Left" + std::to_string(i + 1), w->sceneRoot->transform()));
    w->rightSpawnPoints.emplace_back(engine::GameObject::Create("Right" + std::to_string(i + 1), w->sceneRoot->transform()));
  }
  return b.root();
}

void EntryAssignWindow::RegisterWindow() {
  WindowManager::Instance().AddRow<EntryAssignWindow>(kWindowRow, std::string(kPrefabPath), WindowLifetime::KeepForProcess);
  engine::Prefabs::Register(std::string(kPrefabPath), &EntryAssignWindow::BuildPrefab);
}

std::vector<int32_t> EntryAssignWindow::DrawCommanders(int32_t count) {
  std::vector<int32_t> drawn;
  for (int32_t j = 0; j < count; ++j) {
    int32_t id = engine::Random::Range(1, kRandomCommanders);
    for (int32_t tries = 0; tries < kRandomCommanders && std::find(drawn.begin(), drawn.end(), id) != drawn.end();
         ++tries) {
      // Steps to the next id, with 12 wrapping to 1: if 12 and 1 are taken, a fresh 12 moves to 1
      // and then 2. Twelve tries pass over every id, so the loop ends even when none is free, and
      // ids repeat once count exceeds 12.
      id = id % kRandomCommanders + 1;
    }
    drawn.push_back(id);
  }
  return drawn;
}

void EntryAssignWindow::Show() {
  Screen2DHandler::Show();
  // The base goes dark behind the scene.
  if (SceneRefs::objectRoot) SceneRefs::objectRoot->SetActive(false);
  if (closeButton) closeButton->AddListener(UiEventKind::Click, UiEventHandler::Bind(this, &EntryAssignWindow::OnClose));
}

void EntryAssignWindow::Open(bool flag) {
  Screen2DHandler::Open(flag);
  // Every opening, not only the first show: the base's touches and its
  // objects stay off behind the scene.
  if (SceneRefs::objectRoot) SceneRefs::objectRoot->SetActive(false);
  if (BattleInputController* control = SceneRefs::inputController.Get()) control->SetEnabled(false);
  if (auto* hud = WindowManager::Instance().Get<MainHudWindow>(); hud != nullptr && hud->IsOpen()) hud->Suspend();
  WorldLabelManager::SetAllVisible(false);
  // The button and the backdrop stay hidden until PlayScene turns them on.
  if (closeButton) closeButton->SetVisible(false);
  SetShown(secondSceneObject, false);
}

void EntryAssignWindow::Close(bool flag) {
  Screen2DHandler::Close(flag);
  // A negative start stops Update from stepping the sequence, so closing halfway leaves nothing
  // running.
  sceneStart = -1.0f;
  ClearUnits();
  if (SceneRefs::objectRoot) SceneRefs::objectRoot->SetActive(true);
  if (BattleInputController* control = SceneRefs::inputController.Get()) control->SetEnabled(true);
  // Over an open board the display stays put aside until the board closes.
  const auto* board = WindowManager::Instance().Get<EntryBoardWindow>();
  if (auto* hud = WindowManager::Instance().Get<MainHudWindow>(); hud != nullptr && (board == nullptr || !board->IsOpen())) {
    hud->Resume();
    if (hud->IsOpen()) hud->StartDelayedRefresh();
  }
  WorldLabelManager::SetAllVisible(true);
}

void EntryAssignWindow::ClearUnits() {
  for (auto* units : {&leftUnits, &rightUnits}) {
    for (auto& unit : *units) {
      // A unit destroyed elsewhere tests false here, and only its list entry is dropped.
      if (unit) engine::Object::Destroy(unit.Get());
    }
    units->clear();
  }
  // These point at entities on the objects destroyed above, so clearing the lists is enough.
  leftBattleUnits.clear();
  rightBattleUnits.clear();
  leftPrefabNames.clear();
  rightPrefabNames.clear();
}

void EntryAssignWindow::OpenGarrisonChoice() {
  PlayerStateModel& model = PlayerStateModel::Instance();
  model.commitEntryId = model.currentEntryId;
  EntryBoardWindow* board = WindowManager::Instance().GetOrCreate<EntryBoardWindow>();
  if (board == nullptr) return;
  // Marked before Open, so that whatever the opening runs already sees it.
  board->returnedFromBattle = true;
  board->Open();
  board->ShowGarrisonView();
}

void EntryAssignWindow::PlayScene() {
  // The names below are appended, so a replay must first drop those of the scene before it.
  ClearUnits();
  SetShown(secondSceneObject, true);
  // The scene plays on its own to its end; the player may leave it sooner.
  if (closeButton) closeButton->SetVisible(true);
  if (SoundPlayer* sound = SceneRefs::soundPlayer.Get()) sound->Play(kSceneSound);
  const PlayerStateModel& board = PlayerStateModel::Instance();
  ProgressRecordManager& roster = ProgressRecordManager::Instance();
  for (int32_t id : board.pendingIds) {
    // An id without a record is skipped and the names after it move up, leaving no gap in the row.
    if (const auto record = roster.FindRecord(id)) leftPrefabNames.push_back(record->GetPrefabName());
  }
  const BoardEntry* entry = board.FindEntry(board.currentEntryId);
  // Defenders stand on the right only if the entry exists, has an owner slot of 0 or more and no
  // opponents are counted. Otherwise both sides get the same random names: a count of 3 gives
  // three on each, and a count of 0 leaves both rows empty.
  if (entry != nullptr && entry->ownerSlot >= 0 && board.sceneOpponentCount < 1) {
    for (const auto& defender : entry->commanders) {
      rightPrefabNames.push_back(ProgressRecord::PrefabNameOf(defender[0], defender[4]));
    }
  } else {
    // The pending commanders' names go, so that both lists end up equal and in the same order.
    leftPrefabNames.clear();
    for (int32_t id : DrawCommanders(board.sceneOpponentCount)) {
      const auto row = GameDataRegistry::Instance().GetCommanderRow(id);
      const std::string name = row != nullptr ? row->imageName : std::string();
      leftPrefabNames.push_back(name);
      rightPrefabNames.push_back(name);
    }
  }
  sceneWon = true;
  if (engine::Animator* animator = sceneAnimator.Get()) {
    const int32_t count = static_cast<int32_t>(kSceneStates.size());
    // The clamp holds the index within the three states even if Range returns its upper bound: 3
    // becomes 2.
    const int32_t index = std::min(engine::Random::Range(0, count), count - 1);
    animator->Play(std::string(kSceneStates[static_cast<size_t>(index)]));
  }
  SpawnRow(leftPrefabNames, leftSpawnPoints, leftUnits, leftBattleUnits);
  SpawnRow(rightPrefabNames, rightSpawnPoints, rightUnits, rightBattleUnits);
  // Stamped once both rows are built. The step, the wait and the falling index restart with it, so
  // a scene cut short does not carry over into this one.
  sceneStart = engine::Time::realtimeSinceStartup();
  sceneStep = 0;
  sceneWaitUntil = 0.0f;
  nextFalling = 0;
}

void EntryAssignWindow::SetUnitStates(int32_t state, bool left, bool right) {
  // A side left out becomes a null pointer and is skipped.
  for (auto* units : {left ? &leftBattleUnits : nullptr, right ? &rightBattleUnits : nullptr}) {
    if (units == nullptr) continue;
    for (const engine::Ref<CombatEntity>& ref : *units) {
      CombatEntity* unit = ref.Get();
      if (unit == nullptr) continue;
      unit->ChangeState(state);
      unit->ApplyQueuedState();
    }
  }
}

void EntryAssignWindow::StepScene(float elapsed) {
  // One call runs at most one step, and each wait counts from the moment its step ran, so a slow
  // frame delays later steps instead of skipping them. If step 0 runs at 0.1 s, the ready wait
  // ends at 1.1; if step 1 then runs at 1.2, advancing lasts until 3.2.
  if (elapsed < sceneWaitUntil) return;
  switch (sceneStep) {
    case 0:  // the frame after the build
      SetUnitStates(kStateReady);
      sceneWaitUntil = elapsed + kReadySeconds;
      sceneStep = 1;
      break;
    case 1:
      SetUnitStates(kStateAdvancing);
      sceneWaitUntil = elapsed + kAdvanceSeconds;
      sceneStep = 2;
      break;
    case 2:
      if (sceneWon) {
        // No new wait is set here, so the first unit on the right falls on the very next call.
        SetUnitStates(kStateReady, true, false);
        sceneStep = 3;
      } else {
        sceneWaitUntil = elapsed + kLastWaitSeconds;
        sceneStep = 4;
      }
      break;
    case 3:
      // The right side falls one unit at a time, a short random wait after each.
      if (nextFalling < rightBattleUnits.size()) {
        if (CombatEntity* unit = rightBattleUnits[nextFalling].Get()) {
          unit->ChangeState(kStateFallen);
          unit->ApplyQueuedState();
        }
        // Moves on even when the unit is gone, so a missing one uses up its turn and cannot stall
        // the sequence.
        ++nextFalling;
        sceneWaitUntil = elapsed + engine::Random::Range(0.1f, 0.3f);
      } else {
        // Reached at once when the right side has no battle units.
        sceneWaitUntil = elapsed + kLastWaitSeconds;
        sceneStep = 4;
      }
      break;
    default:
      EndScene();
      break;
  }
}

void EntryAssignWindow::SpawnRow(const std::vector<std::string>& names,
                                 const std::vector<engine::Ref<engine::GameObject>>& points,
                                 std::vector<engine::Ref<engine::GameObject>>& units,
                                 std::vector<engine::Ref<CombatEntity>>& battleUnits) {
  // A row has as many places as the scene: names past them are not shown.
  for (size_t k = 0; k < names.size() && k < points.size(); ++k) {
    engine::GameObject* unit = PrefabSpawner::SpawnEffectB(names[k]);
    // A name that yields no unit leaves its place empty while later names keep theirs, so
    // positions in units need not match place numbers.
    if (unit == nullptr || !points[k]) continue;
    unit->transform()->SetParent(points[k]->transform(), true);
    // Zeroed after the change of parent, which could otherwise alter them; the unit then sits
    // exactly on its place and faces the way the place does.
    unit->transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
    unit->transform()->SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
    if (auto* entity = unit->GetComponent<CombatEntity>()) {
      // The window steps it: outside a battle it would step itself as well.
      entity->SetEnabled(false);
      entity->ChangeState(kStateReady);
      entity->ApplyQueuedState();
      battleUnits.emplace_back(entity);
    }
    // Units without a battle entity are listed here too, so they are shown and later destroyed but
    // never stepped.
    units.emplace_back(unit);
  }
}

void EntryAssignWindow::Update() {
  // Every living unit's animation time moves on, and it takes its queued state.
  for (auto* units : {&leftBattleUnits, &rightBattleUnits}) {
    for (const engine::Ref<CombatEntity>& ref : *units) {
      CombatEntity* unit = ref.Get();
      if (unit == nullptr) continue;
      unit->AdvanceAnimationTime(BattleClock::GetDeltaTime());
      unit->ApplyQueuedState();
    }
  }
  // Checked after the loop, so animation time moves on even with no sequence running.
  if (sceneStart < 0.0f) return;
  StepScene(engine::Time::realtimeSinceStartup() - sceneStart);
}

void EntryAssignWindow::EndScene() {
  sceneStart = -1.0f;
  // Closing first destroys the units and gives the base its objects and input back before the
  // return starts. ReturnHome stays last because it may take this window with it, so no member is
  // touched afterwards.
  Close();
  GameFlowController::Instance().ReturnHome();
}

void EntryAssignWindow::OnClose(const UiEvent&) { EndScene(); }

}  // namespace game
