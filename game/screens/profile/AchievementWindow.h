#pragma once
// The player's achievements with their progress: a completed one's reward
// is claimed from its row, and a short reward panel follows the claim. The
// list shows each achievement's next tier only once its predecessor is
// done, completed ones first. Created once and kept for the run.

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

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
class ProgressBar2D;
class UiEvent;
struct AchievementRow;

class AchievementWindow : public Screen2DHandler {
 public:
  static constexpr std::string_view kPrefabPath = "UI/Windows/Achievements";
  static constexpr std::string_view kRowPath = "UI/Windows/Achievements/Row";
  static constexpr std::string_view kSeparator = "/";
  static constexpr float kRewardPanelSeconds = 3.0f;
  static constexpr int32_t kFailTitleText = 1230;
  static constexpr int32_t kFailText = 1238;
  static constexpr int32_t kClaimedInfoText = 3986;
  static constexpr int32_t kClaimSound = 88;
  static constexpr int32_t kClaimSecondSound = 107;
  // The parts of a row, in the row's part order.
  enum RowPart : size_t {
    kName, kDescription, kIcon, kBar, kProgressText, kClaimButton, kClaimedButton, kReward, kClaimedMark1,
    kClaimedMark2, kUnclaimedElement, kFixedLabel, kDoneElement, kRowPartCount
  };

  // The tier an achievement follows (0: a first tier, always listed).
  static int32_t PredecessorOf(int32_t id);
  // Completed and unclaimed first, then by state, then by id.
  static bool RowComparer(const AchievementRow& x, const AchievementRow& y);

  static engine::GameObject* BuildPrefab(engine::Transform* parent);
  static void RegisterWindow();

  void Show() override;
  using Screen2DHandler::Open;
  void Open(bool flag) override;
  void Refresh();
  void Update() override;
  using Screen2DHandler::Close;
  void Close() override;
  void FillList();
  void OnClaimClicked(int32_t id);
  void OnClaimedClicked(int32_t id);

  engine::Ref<Button2D> closeButton;
  engine::Ref<ListView2D> achievementList;
  engine::Ref<Label2D> completionLabel;
  engine::Ref<ProgressBar2D> completionBar;
  engine::Ref<Label2D> pointsLabel;
  engine::Ref<Element2D> rewardPanel;
  engine::Ref<Label2D> rewardIcon;
  engine::Ref<Label2D> rewardName;
  engine::Ref<Label2D> rewardAmount;
  engine::Ref<Element2D> extraElement;

  float rewardPanelTimer = 0.0f;
  bool waitingForLoad = false;
  bool waitingForClaim = false;
  bool waitingForEvent = false;
  // The claim in flight, set back to claimable when it fails.
  int32_t claimedId = 0;
  std::vector<std::shared_ptr<const AchievementRow>> rows;
  // The ids of the listed rows, in list order.
  std::vector<int32_t> shownIds;

 private:
  void OnClose(const UiEvent&) { Close(); }
  void OnClaimEvent(const UiEvent& event);
  void OnClaimedEvent(const UiEvent& event);
};

}  // namespace game
