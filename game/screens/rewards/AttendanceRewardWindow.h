#pragma once
// The daily attendance track, seven days to a row: one item reward per day,
// the claimed days marked, today's day lit, and two buttons: claim today's
// reward, or once today's is taken catch up the next day for premium. Each
// claim sends 360009 and shows the reward in the reward grid; the items go
// to the inventory, so the HUD's new-items marker comes on. Kept for the
// process; every track reply fills it anew (ShowTrack).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/Ref.h"
#include "game/models/KeyedListRegistry.h"
#include "game/net/messages/AttendanceTrack.h"
#include "game/ui/windows/Screen2DHandler.h"

namespace engine {
class GameObject;
class Transform;
}

namespace game {

class Button2D;
class Element2D;
class Label2D;
class ListView2D;
class UiEvent;

class AttendanceRewardWindow : public Screen2DHandler {
 public:
  static constexpr std::string_view kPrefabPath = "UI/Windows/AttendanceReward";
  static constexpr std::string_view kCellPrefabPath = "UI/Cells/AttendanceDay";
  static constexpr int32_t kProgressText = 2135;
  static constexpr int32_t kClaimedDaysText = 2136;
  static constexpr int32_t kThresholdText = 2137;
  static constexpr int32_t kCatchUpText = 2139;
  static constexpr int32_t kClaimSound = 123;
  // Our texts: between the two progress texts, and the catch-up box.
  static constexpr std::string_view kProgressSeparator = "  ";
  static constexpr std::string_view kCatchUpTitle = "Catch up";
  static constexpr std::string_view kCatchUpQuestion = "Claim the next day's reward now?";
  static constexpr int32_t kDaysPerRow = 7;
  static constexpr float kRowHeight = 105.0f;
  static constexpr float kMaxScroll = 185.0f;
  // A threshold shows its text only from 1 to 98.
  static constexpr int32_t kShownThresholdMax = 98;

  // The indexes of a day cell's children.
  enum CellChild : size_t {
    kThresholdLabel = 0,
    kThresholdMark = 1,
    kAmountLabel = 2,
    kIcon = 3,
    kTodayMark = 4,
    kClaimedMarkA = 5,
    kClaimedMarkB = 6,
    kCellChildren = 7,
  };

  static engine::GameObject* BuildPrefab(engine::Transform* parent);
  static engine::GameObject* BuildCellPrefab(engine::Transform* parent);
  static void RegisterWindow();

  // The list's scroll offset for the next day to claim of a track of
  // dayCount days: rows of seven, the last rows kept in view.
  static float ScrollOffsetFor(int32_t nextDay, int32_t dayCount);

  // Opens the window and fills it from the track.
  void ShowTrack(const AttendanceTrack& track);
  void BindDayCell(Element2D* cell, int32_t day, int32_t threshold, const OwnedItemEntry& entry);

  void Show() override;
  using Screen2DHandler::Open;
  void Open(bool flag) override;
  void OnListSelected(const UiEvent&) {}
  void OnCloseClicked(const UiEvent&);
  void OnClaimClicked(const UiEvent&);
  void OnCatchUpClicked(const UiEvent&);
  void OnCatchUpConfirmed(const UiEvent&);

  engine::Ref<Button2D> closeButton;
  engine::Ref<ListView2D> dayList;
  engine::Ref<Button2D> claimButton;
  engine::Ref<Button2D> catchUpButton;
  engine::Ref<Label2D> progressLabel;
  std::vector<engine::Ref<Element2D>> cells;
  AttendanceTrack track;
  int32_t nextDay = 0;
  int32_t catchUpCost = 0;
  std::vector<OwnedItemEntry> dayEntries;
  // The offset last given to the list.
  float scrollOffset = 0.0f;

 private:
  // The claimed day's reward in the reward grid, doubled by its threshold.
  void ShowClaimedReward();
  // The cell of nextDay marked claimed, nextDay advanced, the progress
  // redrawn and the HUD's new-items marker on.
  void MarkClaimedDay();
  void SetTodayMark(int32_t day, bool shown);
  void WriteProgress();
  void Listen(const engine::Ref<Button2D>& button, void (AttendanceRewardWindow::*handler)(const UiEvent&));
  void StopListening(const engine::Ref<Button2D>& button, void (AttendanceRewardWindow::*handler)(const UiEvent&));
  Element2D* CellOf(int32_t day) const;
};

}  // namespace game
