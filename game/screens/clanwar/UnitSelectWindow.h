#pragma once
// The clan war's reinforcement window: units and a commander sent into a
// participant's war base (member mode), or the reinforcements of the own war
// base shown with remove buttons (own mode). Its data comes from 320011 (a
// war base's reinforcements) and its withdrawals go out as 320012; the
// replies reach it while it is registered. Kept for the process.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/text/OrderedMap.h"
#include "game/data/rows/TroopType.h"
#include "game/net/messages/clan_war/ClanWarLineupRequest.h"
#include "game/screens/clanwar/CommanderRowBinder.h"
#include "game/screens/clanwar/DonatedCommanderRowBinder.h"
#include "game/screens/clanwar/MemberRowBinder.h"
#include "game/screens/clanwar/UnitCountRowBinder.h"
#include "game/screens/clanwar/UnitGroupRowBinder.h"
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
class Toggle2D;
class UiEvent;
struct ClanWarParticipant;
class ProgressRecord;

// One reinforcement held by a war base.
struct ReinforcementItem {
  int32_t unitType = 0;  // units
  int32_t commanderId = 0;  // commanders
  // A commander as the reply gives it (id, level, variant, skill levels).
  std::shared_ptr<ProgressRecord> commander;
  int32_t level = 0;
  int32_t count = 0;  // units only
  std::string donorUserId;
  std::string donationId;
  int32_t kind = 0;  // 0 a unit, 1 a commander
};

class UnitSelectWindow : public Screen2DHandler {
 public:
  static constexpr std::string_view kPrefabPath = "UI/Windows/UnitSelect";
  static constexpr int32_t kMemberTitleText = 4717;
  static constexpr int32_t kOwnTitleText = 4544;
  static constexpr std::string_view kGroupSeparator = "_";
  static constexpr std::string_view kCapacitySeparator = "/";
  static constexpr std::string_view kCapacityChild = "Value";
  static constexpr std::string_view kLeftHalf = "Left";
  static constexpr std::string_view kRightHalf = "Right";
  // The withdrawal kinds of 320012.
  static constexpr int32_t kWithdrawUnit = 1;
  static constexpr int32_t kWithdrawCommander = 2;

  static engine::GameObject* BuildPrefab(engine::Transform* parent);
  static void RegisterWindow();

  void Show() override;
  using Screen2DHandler::Open;
  // Every opening hides the mode elements; the open operations then set
  // the mode.
  void Open(bool flag) override;

  void OpenForMember(std::shared_ptr<ClanWarParticipant> participant);
  void OpenOwn();
  void SetCapacity(int32_t unitsUsedValue, int32_t unitsMaxValue, int32_t commandersUsedValue,
                   int32_t commandersMaxValue);
  void ShowReinforcements(const std::vector<ClanWarLineupEntry>& units,
                          const std::vector<ClanWarLineupEntry>& commanders);
  std::vector<RowEntry> BuildUnitGroups() const;
  void FillUnitGroupRows(const std::vector<RowEntry>& entries);
  void ShowDonatedCommander(const std::vector<RowEntry>& entries);
  static std::string MakeGroupKey(int32_t unitType, int32_t level);

  // The 320010 reply: every participant with its war base's fill.
  void ShowParticipants(const std::vector<std::shared_ptr<ClanWarParticipant>>& list);
  void OnParticipantClick(MatchFlowRowBinder& row);

  void BeginWait();
  void EndWait();
  void SetWaiting(bool waiting);

  void OnWithdrawUnitClick(MatchFlowRowBinder& row);
  void OnWithdrawCommanderClick(MatchFlowRowBinder& row);
  // The 320012 reply: the pending withdrawal taken out of the counts.
  void OnWithdrawResult();
  void OnCloseClick(const UiEvent& event);

  // ---- unit sends (member mode) ----
  static constexpr int32_t kNoSpaceTitleText = 4336;
  static constexpr int32_t kNoSpaceText = 136;
  static constexpr int32_t kOwnUnitTypes = 19;
  // Taps and a hold's sends are this far apart at least, in game seconds.
  static constexpr float kSendInterval = 0.8f;
  // The results of 320009.
  static constexpr int32_t kSendTaken = 1;
  static constexpr int32_t kUnitsFull = 2;
  static constexpr int32_t kCommandersFull = 3;
  static constexpr int32_t kSendRefused = 4;
  static constexpr int32_t kRefusedTitleText = 2;
  static constexpr int32_t kRefusedText = 4698;
  void FillOwnUnits();
  void RefreshOwnUnitCounts();
  void OnUnitClick(const UiEvent& event);
  void OnUnitLongPress(const UiEvent& event);
  void OnUnitLongPressEnd(const UiEvent& event);
  void SendHeldUnit();
  void Update() override;
  // The 320009 reply, booked by the kind of its own request (a commander
  // send or a unit send), whatever tab shows when it arrives.
  void OnReinforceResult(int32_t unitsUsedValue, int32_t unitsMaxValue, int32_t commandersUsedValue,
                         int32_t commandersMaxValue, int32_t result, int32_t busyUntil, const std::string& donationId,
                         bool commanderSend);
  static void ShowNoSpaceMessage();
  // The server's refusal of a send (result 4).
  static void ShowRefusedMessage();

  engine::Ref<ListView2D> ownUnitList;
  engine::OrderedMap<TroopType, engine::Ref<Toggle2D>> unitToggles;
  int32_t heldUnit = -1;
  bool holdStopped = false;
  float lastTapTime = -10.0f;
  float lastSendTime = -10.0f;
  int32_t pendingUnit = -1;
  int32_t tab = 0;

  // ---- the commander tab (member mode) ----
  static constexpr int32_t kUnitTab = 0;
  static constexpr int32_t kCommanderTab = 1;
  static constexpr int32_t kUsedCommanderTitleText = 2;
  static constexpr int32_t kUsedCommanderText = 2444;
  void SetTab(int32_t value);
  void OnCommanderTabClick(const UiEvent& event);
  void OnUnitTabClick(const UiEvent& event);
  // One row per available commander; one the war used already answers with
  // the used-commander message.
  void FillCommanderRows();
  void OnCommanderClick(MatchFlowRowBinder& row);
  void OnUsedCommanderClick(MatchFlowRowBinder& row);
  void RefreshCommanderTimers();
  // A commander's row record: name, id, level, picture and badge.
  static RowEntry CommanderEntry(const ProgressRecord& record, int32_t index);

  engine::Ref<ListView2D> commanderList;
  engine::Ref<Toggle2D> commanderTabToggle;
  engine::Ref<Toggle2D> unitTabToggle;
  engine::Ref<Element2D> commanderTabPanel;
  engine::Ref<Element2D> unitTabPanel;
  std::shared_ptr<ProgressRecord> pendingCommander;
  std::vector<std::unique_ptr<CommanderRowBinder>> commanderRows;
  // One per row of the own unit list.
  std::vector<std::unique_ptr<UnitCountRowBinder>> ownUnitRows;

  engine::Ref<ListView2D> memberList;
  engine::Ref<ListView2D> unitGroupList;
  engine::Ref<Button2D> closeButton;
  engine::Ref<Element2D> ownModeElement1;
  engine::Ref<Label2D> titleLabel;
  engine::Ref<Element2D> emptyNotice;
  engine::Ref<Element2D> ownModeElement2;
  engine::Ref<Element2D> memberModeElement1;
  engine::Ref<Element2D> unitCapacity;
  engine::Ref<Element2D> commanderCapacity;
  engine::Ref<Element2D> donatedCommanderHolder;
  engine::Ref<Element2D> memberModeElement2;

  std::shared_ptr<ClanWarParticipant> selectedParticipant;
  ReinforcementItem pendingWithdrawal;
  DonatedCommanderRowBinder donatedCommanderRow;
  int32_t unitsUsed = 0;
  int32_t unitsMax = 0;
  int32_t commandersUsed = 0;
  int32_t commandersMax = 0;
  bool ownMode = false;
  std::vector<std::unique_ptr<UnitGroupRowBinder>> unitGroupRows;
  std::vector<std::unique_ptr<MemberRowBinder>> memberRows;
  std::vector<std::shared_ptr<ClanWarParticipant>> participants;
  // Group key, then donation id, to the item.
  engine::OrderedMap<std::string, engine::OrderedMap<std::string, ReinforcementItem>> unitGroups;
  engine::OrderedMap<std::string, ReinforcementItem> donatedCommanders;
  int32_t waitCounter = 0;
};

}  // namespace game
