#pragma once
// The buff window: a points track with three milestones claimed one by one,
// a panel of up to four daily tasks that earn points (row 0 of the list),
// and the player's timed buffs, one per further row, each with its time
// window and claim. Every opening asks the server for the buffs; the
// family-35 replies redraw it. A milestone claim suspends the window until
// the milestone's reward scene is left. Kept for the process.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/runtime/Coroutine.h"
#include "game/data/rows/ItemType.h"
#include "game/models/BuffModel.h"
#include "game/ui/windows/Screen2DHandler.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class Button2D;
class Element2D;
class ItemCell2D;
class Label2D;
class ListView2D;
class ProgressBar2D;
class UiEvent;
struct DataItemRow;

class BuffDetailWindow : public Screen2DHandler {
 public:
  static constexpr std::string_view kPrefabPath = "UI/Windows/BuffDetail";
  static constexpr std::string_view kRowPrefabPath = "UI/Windows/BuffDetailRow";
  static constexpr size_t kMilestones = 3;
  static constexpr size_t kTaskRows = 4;
  static constexpr size_t kRewardIcons = 5;

  // The kinds of TimedBuff::category the window tells apart.
  static constexpr int32_t kProgressKind = 1;
  static constexpr int32_t kValueKind = 2;
  static constexpr int32_t kLinkKind = 4;
  static constexpr int32_t kNamedProgressKind = 6;
  // An item type that the track shows alone, with its picture.
  static constexpr ItemType kSpecialItemType = ItemType::BuildingItem;

  // Texts.
  static constexpr int32_t kConfirmTitleText = 3;
  static constexpr int32_t kTaskCountdownText = 3594;
  static constexpr int32_t kRefreshesLeftText = 3595;
  static constexpr int32_t kRefreshPriceText = 3631;
  static constexpr int32_t kTierTexts[3] = {4217, 4218, 4219};
  static constexpr int32_t kClaimText = 4752;
  static constexpr int32_t kClaimedText = 4807;
  static constexpr int32_t kDeadlineText = 4848;
  static constexpr int32_t kNotReadyText = 4920;
  static constexpr int32_t kHubLinkText = 4416;
  static constexpr int32_t kCommanderLinkTexts[2] = {2440, 2441};  // types 34, 35
  static constexpr int32_t kClaimSound = 123;
  static constexpr int32_t kMaxRefreshes = 3;

  // Fixed texts and names.
  static constexpr std::string_view kZeroProgress = "0 / ";
  static constexpr std::string_view kSeparator = " / ";
  static constexpr std::string_view kCountPrefix = "x";
  static constexpr std::string_view kCountChild = "Count";
  static constexpr std::string_view kFlyTweenName = "buff_points";
  static constexpr std::string_view kMarkedIcon = "buff_icon_event";
  static constexpr std::string_view kCommanderScope = "buff_commander";
  static constexpr std::string_view kMilestoneKey = "milestone";
  static constexpr std::string_view kTaskKey = "task";
  static constexpr std::string_view kBuffKey = "buff";
  static constexpr std::string_view kSourceKey = "source";
  static constexpr float kFlyStepSeconds = 0.2f;
  static constexpr int32_t kMaxFlyingItems = 10;

  // A buff row's parts, by index.
  enum Part : size_t {
    kName = 0, kDescription = 1, kTimeLeft = 2, kProgressText = 3, kProgressBar = 4, kIconPanel = 5, kIcon = 6,
    kOpenButton = 7, kRewardPanel = 8, kFirstReward = 9, kSpecialIcon = 14, kSpecialCount = 15, kPoints = 16,
    kClaimButton = 17, kFlySource = 18, kMarker = 19, kTaskPanel = 20, kRowParts = 21,
  };
  // A task row's parts, by index; the panel's refreshes-left text follows the rows.
  enum TaskPart : size_t {
    kTaskText = 0, kTaskProgressText = 1, kTaskBar = 2, kTaskClaim = 3, kTaskReward = 4, kTaskRefresh = 5,
    kTaskCountdown = 6, kTaskDecoration = 7, kTaskParts = 8,
  };

  static engine::GameObject* BuildPrefab(engine::Transform* parent);
  static engine::GameObject* BuildRowPrefab(engine::Transform* parent);
  static void RegisterWindow();

  // The bar's value for the points against the three thresholds.
  static float BarValue(int32_t points, const std::array<int32_t, kMilestones>& thresholds);
  // Done buffs (kind 1 at their value) first, then the later start.
  static bool BuffOrder(const BuffModel::TimedBuff& a, const BuffModel::TimedBuff& b);
  // Text 4217, 4218 or 4219 for target 1, 2, 3; empty otherwise.
  static std::string GetTierText(const BuffModel::TimedBuff& buff);
  // Whether some reward text names an item of the special type.
  static bool HasSpecialItem(const std::vector<std::string>& items);
  // A buff's description with its values, by kind and type.
  static std::string DescribeBuff(const BuffModel::TimedBuff& buff);
  static std::string NameOf(const BuffModel::TimedBuff& buff);

  void Show() override;
  using Screen2DHandler::Open;
  void Open(bool flag) override;
  void Refresh();
  void Update() override;
  void RefreshFromServer();
  void UpdateTrack(bool rebuildList);
  void Close() override;
  using Screen2DHandler::Close;
  void OnCloseClicked(const UiEvent& event);
  void OnMilestoneClicked(const UiEvent& event);
  void OnTaskClaimClicked(const UiEvent& event);
  void OnTaskRefreshClicked(const UiEvent& event);
  void SendTaskRefresh();
  void OnBuffClaimClicked(const UiEvent& event);
  void OnOpenClicked(const UiEvent& event);
  void FillList();
  void FillTaskPanel(ItemCell2D* row);
  void Tick();
  static void SetButtonEnabled(Element2D* element, bool on);

  engine::Ref<Button2D> closeButton;
  engine::Ref<Label2D> pointsText;
  std::array<engine::Ref<Button2D>, kMilestones> milestoneButtons;
  std::array<engine::Ref<Label2D>, kMilestones> milestoneTexts;
  std::array<engine::Ref<Element2D>, kMilestones> claimedMarks;
  std::array<engine::Ref<Element2D>, kMilestones> milestoneIcons;
  engine::Ref<ProgressBar2D> pointsBar;
  engine::Ref<Element2D> flyingItem;
  engine::Ref<Element2D> emptyMarker;
  engine::Ref<Element2D> claimNotice;
  engine::Ref<ListView2D> buffList;
  engine::Ref<Element2D> spareElement;

  std::vector<BuffModel::TimedBuff> buffs;  // in display order
  int32_t frameCounter = 0;
  bool resetRequested = false;
  int32_t pendingTask = 0;
  // The milestone states as the track last drew them.
  std::array<int32_t, kMilestones> tierStates = {};

 private:
  // Leaving the milestone scene resumes the window; a claim redraws its track.
  void OnDestroy() override;
  int64_t milestoneListener_ = 0;
  void UpdateMilestoneButtons();
  void FillBuffRow(ItemCell2D& row, const BuffModel::TimedBuff& buff);
  void ApplyTimeRule(ItemCell2D& row, const BuffModel::TimedBuff& buff);
  void RequestRoster();
  float RemainingResetSeconds() const;
  engine::IEnumerator FlyPoints(engine::Ref<Element2D> source, int32_t points);
  engine::IEnumerator HideNoticeLater(float seconds);
};

}  // namespace game
