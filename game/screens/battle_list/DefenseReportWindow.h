#pragma once
// What happened to the player's base while the player was away, from the
// friendly-battle record's report values: the events reported, the three
// resource amounts taken, the change of the points, three rewards to
// collect, and the placed paid-line pieces that need restoring with their
// total restore cost in resource 1. While the tab-6 timer runs the window
// offers the restore; once it ran out a timer-out panel takes the restore
// section's place. The home popup sequence opens it once per report; its
// closing operations move the sequence on. Kept for the process.

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/object/Ref.h"
#include "game/ui/windows/Screen2DHandler.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class Button2D;
class Element2D;
class Label2D;
class ListView2D;
class UiEvent;
struct MapObjectData;

class DefenseReportWindow : public Screen2DHandler {
 public:
  static constexpr std::string_view kPrefabPath = "UI/Windows/DefenseReport";
  static constexpr const char* kCellPrefabPath = "UI/Cells/DefenseReportRestore";

  static constexpr int32_t kRewardText = 2174;        // "... {0}% ..."
  static constexpr int32_t kTimerOutPercentText = 3323;
  static constexpr int32_t kTimerOutAmountsText = 3324;  // three amounts
  static constexpr int32_t kTooLittleText = 3952;
  // Fixed texts and icons.
  static constexpr std::string_view kTakenPrefix = "-";
  static constexpr std::string_view kGainPrefix = "+";
  static constexpr std::string_view kAmountSeparator = " ";
  static constexpr std::string_view kIconA = "report_attacks", kIconB = "report_resource1",
                                    kIconC = "report_resource2", kIconD = "report_restore";
  static constexpr std::string_view kBundleOwner = "defense_report";
  static constexpr std::array<std::string_view, 3> kCollectEvents = {"report_collect_resource1",
                                                                     "report_collect_resource2",
                                                                     "report_collect_resource3"};

  static engine::GameObject* BuildPrefab(engine::Transform* parent);
  static engine::GameObject* BuildCellPrefab(engine::Transform* parent);
  static void RegisterWindow();

  void Show() override;
  using Screen2DHandler::Open;
  void Open(bool flag) override;
  // Redraws the report from the record's values; the home popup sequence
  // runs it after opening the window.
  void ShowReport() { Refresh(); }
  void Refresh();
  void RefreshRestoreList();
  // One cell per building type: its icon and how many pieces need restoring.
  void FillRestoreList(const std::vector<std::pair<int32_t, int32_t>>& counts);
  // The restore's answer or its failure: the button takes taps again.
  void OnRestoreAnswered();

  // ---- operations ----
  void OnRestoreAll(const UiEvent&);
  void OnClose(const UiEvent&);
  void OnCollect(const UiEvent&);
  void OnOpenShop(const UiEvent&);
  // The battle list of the players who attacked; its close moves the home
  // sequence on.
  void OnShowAttackers(const UiEvent&);
  void OnCloseQuiet(const UiEvent&) { Screen2DHandler::Close(false); }

  // ---- elements ----
  engine::Ref<Label2D> iconA;
  engine::Ref<Element2D> restoreSection;
  engine::Ref<Element2D> nothingToRestore;
  engine::Ref<Label2D> iconA2;
  engine::Ref<Label2D> iconB;
  engine::Ref<Label2D> iconC;
  engine::Ref<Label2D> iconD;
  engine::Ref<Label2D> countLabel;
  std::array<engine::Ref<Label2D>, 3> takenLabels;
  engine::Ref<Label2D> pointsGainLabel;
  engine::Ref<Label2D> pointsLossLabel;
  // taken amount 1, taken amount 2, points change
  std::array<engine::Ref<Label2D>, 3> colourTargets;
  std::array<engine::Ref<Button2D>, 4> buttons;
  engine::Ref<Element2D> subPanel;
  engine::Ref<Label2D> restoreCostLabel;
  engine::Ref<Button2D> restoreButton;
  engine::Ref<Button2D> collectButton;
  engine::Ref<Element2D> rewardGroup;
  std::array<engine::Ref<Label2D>, 3> rewardLabels;
  engine::Ref<Label2D> rewardTextLabel;
  engine::Ref<ListView2D> restoreList;
  engine::Ref<Element2D> timerOutPanel;
  engine::Ref<Button2D> timerOutShopButton;
  engine::Ref<Button2D> attackersButton;
  engine::Ref<Button2D> timerOutCloseButton;
  engine::Ref<Element2D> timerOutRestoreSection;
  engine::Ref<Button2D> timerOutRestoreButton;
  engine::Ref<Label2D> restoreCostLabel2;
  engine::Ref<Label2D> timerOutAmountsLabel;
  engine::Ref<Label2D> timerOutPercentLabel;

  engine::Color normalColour{0.69f, 0.95f, 1.0f, 1.0f};
  std::vector<std::shared_ptr<MapObjectData>> toRestore;
  int32_t restoreCost = 0;
  // Set while a restore is on its way to the server.
  bool restoreInFlight = false;

 private:
  bool TimerOut() const;
  void ShowTimerOutPanel();
};

}  // namespace game
