#pragma once
// The seven-day reward calendar over one calendar reply: a row per day with
// the reward's icon, amount and caption, a marker on the current day and a
// state caption on the days past. Its button claims the current day: the
// window closes, the claim goes to the server and the reward shows at once
// (an item in the reward grid, a commander in the portrait window). Opened
// by the calendar reply with each new reply; kept for the process.

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/object/Ref.h"
#include "game/net/messages/buffs/SlotFeatureStateRequest.h"
#include "game/ui/windows/Screen2DHandler.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class Button2D;
class DataItem;
class Element2D;
class Label2D;
class ProgressRecord;
class UiEvent;

class RewardCalendarWindow : public Screen2DHandler {
 public:
  static constexpr std::string_view kPrefabPath = "UI/Windows/RewardCalendar";
  static constexpr size_t kDays = 7;
  static constexpr int32_t kDayText = 2148;       // "Day {0}"
  static constexpr int32_t kClaimedText = 2143;   // a past day whose reward was taken
  static constexpr int32_t kMissedText = 2144;    // a past day whose reward was not
  static constexpr int32_t kClaimSound = 123;
  // The icon of a commander reward, from the category-14 folder.
  static constexpr std::string_view kCommanderRewardIcon = "reward_commander";

  // What the window keeps of the calendar reply.
  struct CalendarReply {
    int32_t currentDay = 0;
    int32_t showSuppress = 0;
    int32_t followUpCount = 0;
    std::vector<SlotEntryRecord> days;  // reward id, amount, claim state (value), item flag (type)
  };

  // One row's reward: the item of an item reward, the record of a
  // commander reward.
  struct CalendarDay {
    std::shared_ptr<DataItem> item;
    std::shared_ptr<ProgressRecord> record;
  };

  static engine::GameObject* BuildPrefab(engine::Transform* parent);
  static void RegisterWindow();

  // The reward of a day entry is an item (else a commander).
  static bool IsItemReward(const SlotEntryRecord& day) { return day.type != 0; }

  // Keeps the reply and opens the window, which redraws it.
  void Open(const SlotFeatureStateRequest& reply);
  using Screen2DHandler::Open;
  void Open(bool flag) override;
  void Show() override;
  void Refresh();
  using Screen2DHandler::Close;
  // Closes quietly.
  void Close() override;
  void OnClaim(const UiEvent& event);

  engine::Ref<Button2D> claimButton;
  std::array<engine::Ref<Label2D>, kDays> iconLabels;
  std::array<engine::Ref<Element2D>, kDays> dayMarkers;
  std::array<engine::Ref<Label2D>, kDays> amountLabels;
  std::array<engine::Ref<Label2D>, kDays> dayLabels;
  std::array<engine::Ref<Label2D>, kDays> stateLabels;
  std::vector<CalendarDay> dayHolders;
  CalendarReply reply;
};

}  // namespace game
