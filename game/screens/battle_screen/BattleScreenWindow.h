#pragma once
// The screen of a battle run by the battle runner. What stands are the
// members the battle's server replies and the battle state call: the screen
// code's message, the selection offer, the bought and shown selections and
// the counters, the ability slots and points, the resource bar, the base's
// health, the wave countdown and the stage's end. Each keeps what it shows;
// the screen's redraw and its tabs come with
// pending(BattleScreenWindow::Refresh) and
// pending(BattleScreenWindow::SelectTab).

#include <array>
#include <cstdint>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/text/OrderedMap.h"
#include "game/ui/windows/Screen2DHandler.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class Element2D;
class Label2D;
class ProgressBar2D;
class TimescaleIndependentAnimation;

class BattleScreenWindow : public Screen2DHandler {
 public:
  // The elements of the ability slots, the points, the pick hint and the
  // result and unlock panels; the unit and commander tabs come with
  // pending(BattleScreenWindow::SelectTab).
  static engine::GameObject* BuildPrefab(engine::Transform* parent);

  // Hides the action items and shows the code's message.
  void ShowScreenCode(int32_t code);
  // The offer shows while BattleState has selections to sell.
  void RefreshSelectionOffer();
  void MarkSelectionBought(int32_t selectionId);
  // The wallet's premium and the battle's token.
  void RefreshCounters();
  // The selectable ids of BattleState.
  void OnLoadoutReceived();
  void ShowSelection(int32_t selectionId);

  // ---- ability slots, battle points and targeting ----
  static constexpr size_t kSlotCount = 3;
  // "Not enough battle points".
  static constexpr int32_t kNoPointsText = 2339;
  // The one highlight of the slot shows; none for a slot outside 0 to 2.
  void BeginAbilityTargeting(int32_t shape, int32_t slot);
  // Ends the ability targeting: no item selected, no ability waiting for a
  // tap, no slot highlighted. Unless cancelOnly, the use is charged and the
  // targeted slot shows the next use's cost.
  void EndAbilityTargeting(int32_t abilityType, bool cancelOnly);
  // Charges one use of a selected ability; the cost of the next use, 0 for
  // an ability not in the slots, -1 when the points do not cover a first
  // use. A use never raises the cost past the points maximum.
  int32_t ChargeAbility(int32_t abilityType);
  // "points/maximum" and the bar, then the slot states.
  void RefreshPoints();
  // Each slot's icon enabled when the points cover the cost its label shows.
  void RefreshAbilityButtonStates();
  // Nothing while the results show; otherwise the battle state's speed and
  // the engine's time scale.
  void SetGameSpeed(float speed);
  // An ability gave the window back: the points redrawn and what targeting
  // left shown (slot highlights, pick hint, unlock panel) hidden.
  void RefreshAfterAbility();

  // ---- the fight: resources, base health, waves, the stage's end ----
  // "Wave in %d", "Final wave in %d" and the final wave's banner text.
  static constexpr int32_t kWaveCountdownText = 2340;
  static constexpr int32_t kFinalWaveCountdownText = 2341;
  static constexpr int32_t kFinalWaveText = 2342;
  // The pick hints of the battle items 1 to 3.
  static constexpr int32_t kPickHintTexts[3] = {4091, 4092, 4093};
  static constexpr int32_t kFinalWaveSound = 133;
  static constexpr int32_t kVictorySound = 105;
  static constexpr int32_t kDefeatSound = 106;
  static constexpr const char* kHealthSuffix = "%";
  // The wallet's amounts, the counter points and the battle points; nothing
  // while the scene has no main-scene controller.
  void RefreshResourceBar();
  // The base's health left: 100 below 1 % destruction, else 100 minus it.
  void ShowBaseHealth(int32_t destructionPercent);
  void PlayPointsGainEffect();
  // The fight's controls over the stage overlay, then the pick hint.
  void ShowBattleControls();
  // The selected battle item's hint; the restart offered while the wallet
  // covers the stage's restart price.
  void RefreshPickHint();
  // The seconds to the next wave, counted down by the window's step; 0 when
  // the final wave begins: its banner for a few seconds of game time.
  void ShowWaveCountdown(float seconds);
  // Counts the wave countdown down by the frame's game time and writes it,
  // and takes the final wave's banner down when its time is up.
  void StepWaveCountdown(float delta);
  void Update() override;
  // The stage's end: the result panel over hidden controls, the game speed
  // back to 1, every ability ended and the end's sound.
  void ShowVictory();
  void ShowDefeat();
  void ShowResults();
  void ResetGameSpeed();

  float waveCountdown = 0.0f;
  float waveBannerTimer = 0.0f;
  bool battleEnded = false;
  bool battleWon = false;
  bool finalStageReached = false;
  bool countdownStopped = false;
  engine::Ref<Label2D> resource1Label;
  engine::Ref<ProgressBar2D> resource1Bar;
  engine::Ref<Label2D> resource2Label;
  engine::Ref<ProgressBar2D> resource2Bar;
  engine::Ref<Label2D> premiumLabel;
  engine::Ref<Label2D> counterPointsLabel;
  engine::Ref<Label2D> baseHealthLabel;
  engine::Ref<TimescaleIndependentAnimation> pointsGainEffect;
  engine::Ref<Element2D> battleControlsPanel;
  engine::Ref<Element2D> stageOverlay;
  engine::Ref<Element2D> restartButton;
  engine::Ref<Element2D> wavePanel;
  engine::Ref<Element2D> waveElementA;
  engine::Ref<Element2D> waveElementB;
  engine::Ref<Element2D> waveElementC;
  engine::Ref<Label2D> waveCountdownLabel;
  engine::Ref<Element2D> waveBanner;

  bool targeting = false;
  int32_t targetingShape = 0;
  int32_t targetingSlot = -1;
  // The cost of the next use of each ability used in this stage.
  engine::OrderedMap<int32_t, int32_t> abilityCostByType;

  // Elements of the prefab; each may be empty.
  engine::Ref<Element2D> resultPanel;
  engine::Ref<Element2D> unlockPanel;
  engine::Ref<Label2D> pickHintLabel;
  engine::Ref<Label2D> pointsLabel;
  engine::Ref<ProgressBar2D> pointsBar;
  std::array<engine::Ref<Label2D>, kSlotCount> slotCostLabels;
  std::array<engine::Ref<Element2D>, kSlotCount> slotIcons;
  std::array<engine::Ref<Element2D>, kSlotCount> slotHighlights;
  std::vector<engine::Ref<Element2D>> slotButtonArray;

  int32_t shownScreenCode = 0;
  bool actionItemsShown = true;
  bool offerShown = false;
  std::vector<int32_t> boughtSelections;
  int32_t shownPremium = 0;
  int32_t shownToken = 0;
  std::vector<int32_t> shownSelections;
  int32_t shownSelection = 0;
};

}  // namespace game
