#pragma once
// The list of the player's timed buffs beside the detail of the selected
// one: its name and description with its values, the time left, the
// progress towards its target, up to four reward items (or one special
// item with its picture) and its claim; a buff of kind 4 shows its picture
// and a button to the screen it leads to. Each opening asks the server for
// the buffs; their reply rebuilds the list while the window is open. Kept
// for the process.

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/runtime/Coroutine.h"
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
class ServerRequest;
class Toggle2D;
class UiEvent;

class BuffListWindow : public Screen2DHandler {
 public:
  static constexpr std::string_view kPrefabPath = "UI/Windows/BuffList";
  static constexpr std::string_view kCellPrefabPath = "UI/Windows/BuffListCell";
  static constexpr size_t kRewardSlots = 4;
  // A cell's parts, by index.
  static constexpr size_t kCellName = 1;
  static constexpr size_t kCellIcon = 2;
  static constexpr size_t kCellTime = 3;
  static constexpr size_t kCellId = 5;
  static constexpr size_t kCellParts = 6;
  static constexpr std::string_view kSelectMarkChild = "Select";
  static constexpr std::string_view kCountChild = "Count";
  // The kind icons (category 21): kinds 1 and 6, 2 and 4, and 3.
  static constexpr std::string_view kProgressIcon = "buff_kind_progress";
  static constexpr std::string_view kValueIcon = "buff_kind_value";
  static constexpr std::string_view kTimedIcon = "buff_kind_timed";
  static constexpr std::string_view kCaptionKey = "buff_rewards_caption";
  static constexpr std::string_view kCommanderScope = "buff_list_commander";
  static constexpr int32_t kTickFrames = 22;

  static engine::GameObject* BuildPrefab(engine::Transform* parent);
  static engine::GameObject* BuildCellPrefab(engine::Transform* parent);
  static void RegisterWindow();

  // Complete buffs (kind 1 at their target) first, then the later start.
  static bool BuffOrder(const BuffModel::TimedBuff& a, const BuffModel::TimedBuff& b);

  void Show() override;
  using Screen2DHandler::Open;
  void Open(bool flag) override;
  void Refresh();
  void Update() override;
  void RefreshFromServer();
  void FillList();
  void ShowDetail();
  void Tick();
  void OnCellClicked(const UiEvent& event);
  void OnClaimClicked(const UiEvent& event);
  void OnOpenClicked(const UiEvent& event);
  void OnCloseClicked(const UiEvent& event);
  void Close() override;
  using Screen2DHandler::Close;

  engine::Ref<Button2D> closeButton;
  engine::Ref<Button2D> claimButton;
  engine::Ref<Button2D> goButton;
  engine::Ref<Label2D> nameLabel;
  engine::Ref<Label2D> descriptionLabel;
  engine::Ref<Label2D> captionLabel;
  engine::Ref<ListView2D> buffList;
  engine::Ref<Label2D> timeLabel;
  engine::Ref<Label2D> progressLabel;
  engine::Ref<ProgressBar2D> progressBar;
  std::array<engine::Ref<Label2D>, kRewardSlots> rewardSlots;
  engine::Ref<Label2D> specialPicture;
  engine::Ref<Element2D> claimNotice;
  engine::Ref<Element2D> hiddenElement;
  engine::Ref<Label2D> buffPicture;

  int32_t selectedId = -1;
  std::vector<BuffModel::TimedBuff> buffs;  // in display order
  int32_t frameCounter = 0;
  bool filled = false;

 private:
  const BuffModel::TimedBuff* Selected() const;
  void HideDetail();
  void OnRosterReply(ServerRequest& reply);
  engine::IEnumerator HideNoticeLater(float seconds);
  static Toggle2D* SelectMark(ItemCell2D* cell);
  static int32_t CellId(ItemCell2D* cell);
};

}  // namespace game
