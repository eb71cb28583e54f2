#pragma once
// The player's server inbox: the list of messages (unread first), the
// selected one's title, text, expiry countdown and up to five attached
// rewards, and its claim, delete and link buttons, with a button that
// receives every reward at once. Selecting an unread message sends its
// read mark; every change comes back through the inbox replies, which call
// the reply operations below by the entry id they were sent for. Opened by
// the inbox reply; kept for the process.

#include <array>
#include <cstdint>
#include <string>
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
class ItemCell2D;
class Label2D;
class ListView2D;
class UiEvent;
struct InboxMessage;

class InboxWindow : public Screen2DHandler {
 public:
  static constexpr std::string_view kPrefabPath = "UI/Windows/Inbox";
  static constexpr const char* kCellPrefabPath = "UI/Cells/InboxEntry";
  static constexpr size_t kRewardSlots = 5;
  // The entries' states: reward (none, unclaimed, claimed) and read.
  static constexpr int32_t kNoReward = 0;
  static constexpr int32_t kRewardUnclaimed = 1;
  static constexpr int32_t kRewardClaimed = 2;
  static constexpr int32_t kUnreadState = 1;
  static constexpr int32_t kReadState = 2;
  // Entries of this kind carry a link text.
  static constexpr int32_t kLinkKind = 7;
  // The list cells' elements by position.
  static constexpr size_t kCellTitle = 1;
  static constexpr size_t kCellStateIcon = 2;
  static constexpr size_t kCellDate = 3;
  static constexpr size_t kCellHidden = 4;
  static constexpr size_t kCellId = 5;
  static constexpr size_t kCellElements = 6;
  // The row state icons (category 16): unread without reward, unclaimed
  // reward, claimed reward, read without reward.
  static constexpr std::array<std::string_view, 4> kStateIcons = {"inbox_unread", "inbox_reward", "inbox_claimed",
                                                                  "inbox_read"};
  // The child of a reward slot that carries its amount.
  static constexpr std::string_view kAmountChild = "Amount";
  static constexpr int32_t kExpiryText = 2424;
  static constexpr int32_t kOverLimitTitleText = 4776;
  static constexpr int32_t kOverLimitText = 4801;
  static constexpr int32_t kReceiveAllTitleText = 3;
  static constexpr int32_t kReceiveAllText = 2489;
  static constexpr int32_t kUnclaimedDeleteText = 2490;
  static constexpr int32_t kClaimSound = 2003;
  // The item that the claim report counts, and the plain items that leave
  // the HUD's marker off.
  static constexpr int32_t kTrackedRewardKey = 99;
  static constexpr std::array<int32_t, 7> kPlainRewardKeys = {61, 62, 63, 64, 65, 66, 98};
  static constexpr std::string_view kClaimEvent = "inbox_claim";
  static constexpr std::string_view kClaimLabel = "inbox";
  static constexpr std::string_view kAllClaimDetail = "all";

  // An attachment's item key and amount ("99_50"); false for text that is
  // not two decimal numbers joined by '_'.
  static bool ParseAttachment(const std::string& text, int32_t& key, int32_t& amount);

  static engine::GameObject* BuildPrefab(engine::Transform* parent);
  static engine::GameObject* BuildCellPrefab(engine::Transform* parent);
  static void RegisterWindow();

  void Show() override;
  using Screen2DHandler::Open;
  void Open(bool flag) override;
  void Refresh();
  void Update() override;

  // ---- what the inbox replies call ----
  void FillList();
  void OnEntryMarkedRead(int32_t entryId);
  void OnEntryDeleted(int32_t entryId);
  void OnEntryClaimed(int32_t entryId);
  void OnAllClaimed();

  // ---- the buttons and the list ----
  void OnListClicked(const UiEvent& event);
  void OnClaimClicked(const UiEvent& event);
  void OnReceiveAllClicked(const UiEvent& event);
  void OnDeleteClicked(const UiEvent& event);
  void OnLinkClicked(const UiEvent& event);
  // The text entry about the selected entry: the player's answer to it.
  void OnReplyClicked(const UiEvent& event);
  void OnCloseClicked(const UiEvent& event);

  // Every reward of the selected entry still fits the player's stores.
  bool CanReceiveAll() const;
  void Claim();
  void ReceiveAll();
  void ShowSelectedEntry();
  void ShowEntryOfCell(int32_t index);
  void SetRowIcon(ItemCell2D& cell, const InboxMessage& entry) const;
  // The selected entry in the model's current list; null without one.
  InboxMessage* Selected() const;
  // The entry of that id in the current list; null without one.
  static InboxMessage* FindCurrent(int32_t entryId);
  ItemCell2D* CellOf(int32_t entryId) const;

  // The prefab's elements, in declaration order.
  engine::Ref<Button2D> closeButton;
  engine::Ref<Button2D> claimButton;
  engine::Ref<Label2D> titleLabel;
  engine::Ref<Label2D> textLabel;
  engine::Ref<Label2D> expiryLabel;
  std::array<engine::Ref<Label2D>, kRewardSlots> rewardSlots;
  engine::Ref<ListView2D> entryList;
  engine::Ref<Button2D> deleteButton;
  engine::Ref<Button2D> linkButton;
  engine::Ref<Button2D> replyButton;
  engine::Ref<Button2D> receiveAllButton;
  engine::Ref<Element2D> detailFrame;
  engine::Ref<Element2D> extraElement;

  int32_t selectedId = -1;  // the selected entry's id; -1 none
  int32_t selectedCell = -1;
  bool hudMarker = false;  // the claimed rewards held more than the plain items

 private:
  // The claim report: the tracked item's amount of the selected entry (or
  // of every unclaimed entry), and the HUD marker flag.
  void ReportClaim(bool all);
  void ShowEmptyState();
};

}  // namespace game
