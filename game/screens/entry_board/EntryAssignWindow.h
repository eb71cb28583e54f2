#pragma once
// The scene after a won board battle: the board's garrison choice is put on
// top, and once the garrison is confirmed the chosen commanders stand on
// one side and the entry's defenders on the other for a short sequence,
// after which the game returns home. While open it covers the base.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/windows/Screen2DHandler.h"

namespace engine {
class Animator;
class Transform;
}  // namespace engine

namespace game {

class CombatEntity;

class UiEvent;

class EntryAssignWindow : public Screen2DHandler {
 public:
  static constexpr std::string_view kPrefabPath = "UI/Windows/EntryAssign";
  // The sound of the scene's start.
  static constexpr int32_t kSceneSound = 201;
  // Commanders drawn for a random side: ids 1 to 12, at most this many
  // tries past a drawn one.
  static constexpr int32_t kRandomCommanders = 12;
  // The scene's three states, one played at random.
  static constexpr std::array<std::string_view, 3> kSceneStates = {"SceneA", "SceneB", "SceneC"};
  // The sequence: the units ready (1 s), advancing (2 s), the right side
  // falling, then the close (3 s).
  static constexpr float kReadySeconds = 1.0f;
  static constexpr float kAdvanceSeconds = 2.0f;
  static constexpr float kLastWaitSeconds = 3.0f;
  // The unit states of the sequence.
  static constexpr int32_t kStateReady = 0;
  static constexpr int32_t kStateFallen = 4;
  static constexpr int32_t kStateAdvancing = 5;

  engine::Ref<Label2D> titleLabel;
  engine::Ref<Button2D> closeButton;
  engine::Ref<engine::GameObject> sceneRoot;
  engine::Ref<engine::GameObject> secondSceneObject;
  engine::Ref<engine::Animator> sceneAnimator;
  std::vector<engine::Ref<engine::GameObject>> leftSpawnPoints;
  std::vector<engine::Ref<engine::GameObject>> rightSpawnPoints;
  std::vector<engine::Ref<engine::GameObject>> leftUnits;
  std::vector<engine::Ref<engine::GameObject>> rightUnits;
  // The spawned units' battle entities (those the prefab carries), which
  // the window steps: their own stepping is off while the scene holds them.
  std::vector<engine::Ref<CombatEntity>> leftBattleUnits;
  std::vector<engine::Ref<CombatEntity>> rightBattleUnits;
  std::vector<std::string> leftPrefabNames;
  std::vector<std::string> rightPrefabNames;
  bool sceneWon = false;
  // The scene's sequence runs from this real time; negative when idle.
  float sceneStart = -1.0f;
  // The sequence's step (0: the first frame, 1: ready, 2: advancing, 3: the
  // right side falling one by one, 4: the last wait) and the real time, from
  // sceneStart, at which it goes on.
  int32_t sceneStep = 0;
  float sceneWaitUntil = 0.0f;
  size_t nextFalling = 0;

  static engine::GameObject* BuildPrefab(engine::Transform* parent);
  static void RegisterWindow();

  // The random commanders of a side: `count` ids from 1 to 12, each drawn
  // at random and moved on past ids drawn before.
  static std::vector<int32_t> DrawCommanders(int32_t count);

  void Show() override;
  using Screen2DHandler::Open;
  void Open(bool flag) override;
  // Gives the base back; the scene's units are destroyed and their lists
  // cleared, so a later scene starts empty.
  using Screen2DHandler::Close;
  void Close(bool flag) override;
  void Update() override;

  // The won entry waits for its garrison: it becomes the board's pending
  // garrison entry, and the entry board window, marked as reached from a
  // battle, opens on top in its garrison view.
  void OpenGarrisonChoice();
  // The garrison is confirmed: builds the two rows of commander models and
  // starts the sequence; the close button lets the player leave at once.
  void PlayScene();
  // Closes and returns home.
  void OnClose(const UiEvent&);

 private:
  void SpawnRow(const std::vector<std::string>& names, const std::vector<engine::Ref<engine::GameObject>>& points,
                std::vector<engine::Ref<engine::GameObject>>& units, std::vector<engine::Ref<CombatEntity>>& battleUnits);
  // Every unit of both sides (or of one) to the state, taken at once.
  void SetUnitStates(int32_t state, bool left = true, bool right = true);
  // The sequence's next step when its wait is over.
  void StepScene(float elapsed);
  void ClearUnits();
  void EndScene();
};

}  // namespace game
