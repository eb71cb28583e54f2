#pragma once
// The home-base window of the player's two battle lists: one list per tab
// as rows, and for the selected row an army panel with the other player's
// units and commanders, from which the player attacks again, replays the
// recorded battle, visits the base or sends a challenge. Each opening asks
// the server for the lists (until loaded) and then their states; the
// battle-check reply (210006) writes into the open window.

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/object/Ref.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/ListView2D.h"
#include "game/ui/kit/Toggle2D.h"
#include "game/ui/windows/Screen2DHandler.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class ServerRequest;
class UiEvent;
struct PlayerBattleData;

class PlayerRowsWindow : public Screen2DHandler {
 public:
  static constexpr std::string_view kPrefabPath = "UI/Windows/PlayerRows";
  static constexpr std::string_view kRowPrefabPath = "UI/Cells/BattleListRow";
  static constexpr std::string_view kArmyCellPath = "UI/Cells/BattleListArmy";
  static constexpr int32_t kRowChildren = 34;
  // Short texts of the rows.
  static constexpr std::string_view kSignFirst = "+";
  static constexpr std::string_view kSignSecond = "-";
  static constexpr std::string_view kZeroText = "0";
  static constexpr std::string_view kPointsSuffix = " pts";
  static constexpr std::string_view kCountPrefix = "x";
  static constexpr std::string_view kLevelFiller = "-";
  static constexpr std::string_view kLevelLabelName = "Level";
  static constexpr std::string_view kSecondElementName = "Extra";
  static constexpr std::string_view kToggleLabelName = "TypeLabel";
  static constexpr std::string_view kTypeLockedText = "Challenges of this type open at a higher main building level.";
  static constexpr std::string_view kReplayPointsKey = "battle_list_replay_points";
  static constexpr std::string_view kChallengeEvent = "battle_list_challenge";
  static constexpr int32_t kBattledState = 6;
  static constexpr int32_t kReplayDays = 86400;

  static engine::GameObject* BuildPrefab(engine::Transform* parent);
  static engine::GameObject* BuildRowPrefab(engine::Transform* parent);
  static engine::GameObject* BuildArmyCellPrefab(engine::Transform* parent);
  static void RegisterWindow();

  void Show() override;
  using Screen2DHandler::Open;
  // The panels hidden, the wait indicator up and the request chain started.
  void Open() override;
  using Screen2DHandler::Close;
  void Close() override;
  // The battle check's answer, the lists and states replies.
  void Update() override;
  void MarkOpenedFromPopup() { fromPopup = true; }
  // Its close moves the home sequence on (the defence report's attackers).
  void MarkResumeOnClose() { resumeOnClose = true; }
  // Message box of type 1, title text 3, text 4690 with the value.
  void ShowChallengeResult(int32_t value);
  // Null while nothing is selected.
  const PlayerBattleData* GetSelectedEntry() const;

  void SelectTab(bool first);
  void OnFirstTabClick(const UiEvent&);
  void OnSecondTabClick(const UiEvent&);
  void OnRowSelected(const UiEvent&);
  void OnDetailCloseClick(const UiEvent&);
  void SetOpponentProfile();
  void Leave();
  void OnLeaveClick(const UiEvent&) { Leave(); }
  void OnBackClick(const UiEvent&);
  void OnBattleClick(const UiEvent&);
  void StartSelectedBattle();
  void OnStartConfirmed(const UiEvent&) { StartSelectedBattle(); }
  void OnVisitClick(const UiEvent&);
  void OnReplayClick(const UiEvent&);
  void OnChallengeClick(const UiEvent&);
  void SetToggleEnabled(Toggle2D* toggle, bool enabled);
  void OnFirstTypeClick(const UiEvent&);
  void OnSecondTypeClick(const UiEvent&);
  void ShowTypeLocked();
  void OnChallengeCancelClick(const UiEvent&);
  void OnChallengeConfirmClick(const UiEvent&);
  void ShowChallengeRefused();
  void SendChallenge();

  // ---- rows and the army panel ----
  void FillFirstList();
  void FillSecondList();
  void BindRow(Element2D* cell, const PlayerBattleData& entry, int32_t listIndex);
  void ShowDetail();

  // ---- elements (prefab settings; any may be empty) ----
  engine::Ref<Toggle2D> firstTab;
  engine::Ref<Toggle2D> secondTab;
  engine::Ref<Button2D> leaveButton;
  engine::Ref<Button2D> backButton;
  engine::Ref<ListView2D> rowList;
  engine::Ref<Element2D> armyPanel;
  engine::Ref<Button2D> detailCloseButton;
  engine::Ref<ListView2D> commanderList;
  engine::Ref<ListView2D> unitList;
  engine::Ref<Button2D> battleButton;
  engine::Ref<Button2D> replayButton;
  engine::Ref<Button2D> visitButton;
  engine::Ref<Button2D> challengeButton;
  engine::Ref<Element2D> challengePanel;
  engine::Ref<Toggle2D> firstTypeToggle;
  engine::Ref<Toggle2D> secondTypeToggle;
  engine::Ref<Button2D> confirmButton;
  engine::Ref<Button2D> cancelButton;
  engine::Ref<Button2D> backdropButton;

  // ---- state ----
  int32_t challengeType = 1;
  int32_t selectedIndex = 0;
  bool checkPending = false;
  bool resumeOnClose = false;
  // Written by the battle check's reply: its answer and its code.
  bool attackValueReceived = false;
  int32_t attackValue = 0;
  bool listsPending = false;
  bool statesPending = false;
  bool fromPopup = false;
  bool replayStarting = false;

 private:
  // The action bar: the container two levels above the battle button.
  Element2D* ActionBar() const;
  bool FirstTabOn() const { return firstTab && firstTab->IsOn(); }
  void FillList(int32_t listIndex);
  void RequestLists();
  void RequestStates();
  // A dropped lists or states request ends the wait.
  void WatchForDrop(bool lists);
};

}  // namespace game
