// The account's smaller calls: campaign progress and social messages, the
// base layout slots and their copies, the two cost percents, item and
// placement reports, the chat notice, the slot swap, the nickname and item
// use on a target. Each call is one declaration; a reply step with logic of
// its own is a small function beside it.

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/api/ServerApi.h"
#include "game/api/ServerApiAccount.h"
#include "game/api/ServerCall.h"
#include "game/models/CampaignProgressModel.h"
#include "game/platform/PlayLink.h"
#include "game/core/AnalyticsBridge.h"
#include "game/core/BuildConfig.h"
#include "game/core/DebugLog.h"
#include "game/core/LocalizedStringTable.h"
#include "game/models/FlowLink.h"
#include "game/models/DailyTimeModel.h"
#include "game/models/FriendListService.h"
#include "game/models/ModeSlotModel.h"
#include "game/net/keys/ItemKeys.h"
#include "game/net/messages/base/BaseLayoutPartSaveRequest.h"
#include "game/net/messages/base/BaseLayoutSaveRequest.h"
#include "game/net/messages/base/BaseLayoutSlotSaveRequest.h"
#include "game/net/messages/battles/BattleMessageRequest.h"
#include "game/net/messages/campaign/CampaignNotifyRequest.h"
#include "game/net/messages/campaign/CampaignProgressRequest.h"
#include "game/net/messages/player/CounterPointsPurchaseRequest.h"
#include "game/net/messages/service/ErrorReportRequest.h"
#include "game/net/messages/battles/FriendBattleRefreshRequest.h"
#include "game/net/messages/items/ItemActionRequest.h"
#include "game/net/messages/items/ItemIdKindRequest.h"
#include "game/net/messages/base/LayoutSaveRequest.h"
#include "game/net/messages/store/LocalizedNoticeRequest.h"
#include "game/net/messages/base/ModeSlotLayoutRequest.h"
#include "game/net/messages/player/NicknameChangeRequest.h"
#include "game/net/messages/player/NicknameSetRequest.h"
#include "game/net/messages/battles/ProfileValueRequest.h"
#include "game/net/messages/player/PushSettingsRequest.h"
#include "game/net/messages/base/SettingValueRequest.h"
#include "game/net/messages/base/SlotValueAssignRequest.h"
#include "game/net/messages/state_flow/StateFlowValueRequest.h"
#include "game/platform/AccountSession.h"
#include "game/platform/ClientSettings.h"
#include "game/models/PlayerData.h"
#include "game/models/BonusItemList.h"
#include "game/ui/windows/PopupManager.h"
#include "game/data/rows/BuildingKind.h"
#include "game/core/EnumCode.h"

namespace game {
namespace {

// Declares each account call as one ServerCall: a name, a message type, send traits and, where the
// reply matters, a list of reply steps. The public functions only fill the message; the handlers
// beside them write the answer into the models, the settings or the session. Handlers read request
// fields such as the slot number back from the same message object, so a field filled at sending
// is also an input to the reply. The fill lambdas that capture by reference use the caller's
// arguments, so they must have run before Send returns.
constexpr CallTraits kUrgent{.urgent = true};
constexpr CallTraits kBatched{};

// The family-34 reports stay on the client while the build suppresses them.
bool ItemReportsAllowed() { return !BuildConfig::SuppressItemReports; }

// Falls back to an empty string when no target profile is selected, so a caller still sends its
// request, with an empty id. The id is returned by value and does not depend on the profile
// staying selected.
std::string TargetProfileId() {
  const PlayerSummary* profile = FriendListService::Instance().GetTargetProfile();
  return profile != nullptr ? profile->userId : std::string();
}

// ---- statistics and social ----

void OnCampaignProgress(CampaignProgressRequest& message) {
  CampaignProgressModel& model = CampaignProgressModel::Instance();
  // A reply without locations leaves the model's progress as it is, yet the next line still marks
  // it loaded. So isLoaded means that an answer was handled, not that it contained any progress.
  if (message.locations) model.ApplyProgress(*message.locations);
  model.isLoaded = true;
}


// ---- base layout slots ----

constexpr int32_t kLayoutTitle = 3221;
// Each row holds a result, then the title and the text of its box. The same result can need
// another text per call: -1 gives 3648 here but 3652 in the table for saving an edited slot, so
// the tables are not interchangeable.
constexpr call::ResultBoxes<2> kSaveToSlotBoxes{{{-4, kLayoutTitle, 3658}, {-1, kLayoutTitle, 3648}}};
constexpr call::ResultBoxes<2> kSaveSlotBoxes{{{-4, kLayoutTitle, 3658}, {-1, kLayoutTitle, 3652}}};
// Also read by TrackSlotActivated: a result added here gets a box and at the same time stops the
// activation event.
constexpr call::ResultBoxes<4> kActivateBoxes{
    {{-4, kLayoutTitle, 3658}, {-3, kLayoutTitle, 3652}, {-2, kLayoutTitle, 3654}, {-1, kLayoutTitle, 3651}}};
// Also decides in CompleteLayoutCopy whether the copy is finished on screen. Rows are matched by
// result, so their order, which differs from the table above, has no effect on that lookup.
constexpr call::ResultBoxes<4> kCopyBoxes{
    {{-1, kLayoutTitle, 3649}, {-2, kLayoutTitle, 3650}, {-3, kLayoutTitle, 3652}, {-4, kLayoutTitle, 3658}}};

// Tells whether a result has a box in the table, by exact match and not by sign. With kCopyBoxes,
// -3 matches the third row and gives true, while 1 runs through all four rows and gives false.
template <size_t N>
bool Lists(const call::ResultBoxes<N>& table, int32_t result) {
  for (const call::ResultBox& line : table) {
    if (line.result == result) return true;
  }
  return false;
}

constexpr std::string_view kActivateEvent = "layout_slot_activate";
constexpr std::string_view kActivateGroupKey = "group";
constexpr std::string_view kActivateSlotKey = "slot";
constexpr std::string_view kOwnBaseGroup = "home";
constexpr std::string_view kSecondGroup = "second";

// The boundary belongs to the upper group: slot 5 gives 1, slot 6 gives 2. TrackSlotActivated
// relies on 1 being the first group.
int32_t GroupOfSlot(int32_t slot) { return slot < 6 ? 1 : 2; }

// Sends the event only for a status that has no refusal box. The group comes from the mode that
// ActivateLayoutSlot derived from the slot: slot 3 was sent with mode 1 and is reported as "home",
// slot 7 with mode 2 as "second".
void TrackSlotActivated(BaseLayoutSlotSaveRequest& message) {
  if (Lists(kActivateBoxes, message.status)) return;
  AnalyticsBridge::TrackCustomEvent(
      kActivateEvent, {{std::string(kActivateGroupKey), std::string(message.mode == 1 ? kOwnBaseGroup : kSecondGroup)},
                       {std::string(kActivateSlotKey), std::to_string(message.slotNumber)}});
}

// Flattens editor entries into the plain form the messages carry: building id, then the cell's x
// and y. Order and count are kept, and an empty input gives an empty list.
std::vector<LayoutPlacement> PlacementsOf(const std::vector<LayoutSlotEntry>& entries) {
  std::vector<LayoutPlacement> placements;
  placements.reserve(entries.size());
  for (const LayoutSlotEntry& entry : entries) placements.push_back({entry.buildingId, entry.cell.x, entry.cell.y});
  return placements;
}

// The screen steps are run by hand here instead of being listed in the call's reply, because they
// must be skipped when the result is one of the refusals in kCopyBoxes.
void CompleteLayoutCopy(ModeSlotLayoutRequest& message) {
  if (Lists(kCopyBoxes, message.result)) return;
  ServerApi::RunScreenSteps("CopyBaseLayout", message);
}

// A refused save or activation puts the slot's layout and warning mark
// back as they were before the editor changed them for it.
void RestoreRefusedSlot(int32_t status, int32_t slot) {
  // Only negative values count as a refusal; 0 and above keep the editor's changes. The three
  // wrappers below exist because the messages name the slot differently: layoutNumber for the two
  // saves, slotNumber for the activation.
  if (status < 0) ModeSlotModel::Instance().RestoreSlot(slot);
}
void RestoreRefusedPartSave(BaseLayoutPartSaveRequest& message) {
  RestoreRefusedSlot(message.status, message.layoutNumber);
}
void RestoreRefusedSave(BaseLayoutSaveRequest& message) { RestoreRefusedSlot(message.status, message.layoutNumber); }
void RestoreRefusedActivation(BaseLayoutSlotSaveRequest& message) {
  RestoreRefusedSlot(message.status, message.slotNumber);
}

// ---- the two percents ----

// The percents are the settings'; the action bar marks them fetched in its
// step of the reply (call::ScreenSteps).
void OnCostPercent(SettingValueRequest& message) { ClientSettings::Instance().SetCostPercent(message.result); }

void OnFlowAmountPercent(StateFlowValueRequest& message) {
  ClientSettings::Instance().SetSecondCostPercent(message.value);
}

// ---- account ----

void OnCounterPoints(CounterPointsPurchaseRequest& message) { PlayerData::SetCounterPoints(message.counterPoints); }

void OnChannelNotice(LocalizedNoticeRequest& message) {
  DailyTimeModel::Instance().SetNoticeText(message.noticeText);
}

// The reader accepted the reply only when it repeated the request, so the
// sent values are the ones to apply.
void OnSlotsSwapped(SlotValueAssignRequest& message) {
  // Both flags serve only the log lines at the end. A key without a matching item is logged and
  // does not stop the other key from being applied.
  bool foundA = false;
  bool foundB = false;
  // The slot keys are bonus item ids; every item of a key takes its value.
  for (BonusItem& item : BonusItemList::Instance().GetItems()) {
    if (item.GetId() == message.slotA) {
      item.SetValue(message.valueA);
      foundA = true;
    }
    // A separate test rather than an else, and no early exit from the loop, since several items
    // can share one key. If both keys were equal, an item would take valueA first and end with
    // valueB.
    if (message.hasSlotB() && item.GetId() == message.slotB) {
      item.SetValue(message.valueB);
      foundB = true;
    }
  }
  if (!foundA) DebugLog::Info("ServerApi: no bonus item " + std::to_string(message.slotA));
  if (message.hasSlotB() && !foundB) DebugLog::Info("ServerApi: no bonus item " + std::to_string(message.slotB));
}

constexpr std::string_view kNicknameEvent = "nickname_change";
constexpr std::string_view kOldNicknameKey = "old_name";
constexpr std::string_view kNewNicknameKey = "new_name";
constexpr int32_t kNicknameTakenText = 4351;

// Handles three outcomes. Status -1 shows the taken-name box and runs the screen steps without
// touching the session, 1 renames, and any other status returns with no effect. The screen steps
// are called from here because they belong to only two of these outcomes and must come at a set
// point in each.
void OnNicknameChanged(NicknameChangeRequest& message) {
  // The HUD's name entry takes the answer in its step: asked again after a
  // taken name, closed once the new name is the session's.
  if (message.status == -1) {
    PopupManager::Instance().ShowMessageBox(MessageBoxStyle::Notice, std::string(),
                                            LocalizedStringTable::Instance().GetText(kNicknameTakenText));
    ServerApi::RunScreenSteps("ChangeNickname", message);
    return;
  }
  if (message.status != 1) return;
  AccountSession& session = AccountSession::Instance();
  // Must be a copy taken before SetNickname, because the event at the end reports the old name
  // beside the new one.
  const std::string oldNickname = session.GetNickname();
  // Has to come before the screen steps: the name entry closes only when it finds the new name in
  // the session.
  session.SetNickname(message.nickname);
  ServerApi::RunScreenSteps("ChangeNickname", message);
  const std::optional<std::string> texts[4] = {message.replyWallet1, message.replyWallet2, message.replyWallet3,
                                               message.replyWallet4};
  // The wallet is checked against the amounts sent with the request only if the four reply texts
  // can be parsed. Otherwise that step is skipped, while the rename stands and the event is still
  // sent.
  if (auto returned = ServerApi::ParseReturned(texts, message.command)) {
    ServerApi::ApplyWallet(WalletRule::Check,
                           {message.sentWallet1, message.sentWallet2, message.sentWallet3, message.sentWallet4},
                           *returned);
  }
  AnalyticsBridge::TrackCustomEvent(
      kNicknameEvent, {{std::string(kOldNicknameKey), oldNickname}, {std::string(kNewNicknameKey), message.nickname}});
}

void ReloadItemsOnSuccess(ItemActionRequest& message) {
  // Any result other than 1 requests nothing, so the items already held stay as they are.
  if (message.result == 1) PlayLink::RequestItems();
}

}  // namespace

// ---- statistics and social ----

void ServerApi::RequestCampaignProgress() {
  ServerCall<"RequestCampaignProgress", CampaignProgressRequest, kBatched,
             call::Reply<call::Apply<&OnCampaignProgress>>>::Send();
}

void ServerApi::SendClientValue(int64_t value) {
  // The number travels in the message's nickname field as decimal text, so 42 goes out as "42".
  // The session's nickname is not involved.
  ServerCall<"SendClientValue", NicknameSetRequest, kUrgent>::Send(
      [&](auto& m) { m.nickname = std::to_string(value); });
}

void ServerApi::SendLanguage(const std::string& reference) {
  ServerCall<"SendLanguage", PushSettingsRequest, kBatched, call::Reply<>>::Send([&](auto& m) {
    const int32_t language = ClientSettings::Instance().GetLanguageIndex();
    const auto& codes = LocalizedStringTable::kLanguageCodes;
    // The index is tested for both ends before use, since a negative one would turn into a huge
    // value in the size_t cast. With 10 codes, indexes 0 to 9 pick their own code, while -1 and 10
    // both fall back to the first.
    m.languageCode = std::string(language >= 0 && static_cast<size_t>(language) < codes.size() ? codes[language]
                                                                                                : codes[0]);
    m.pushToken = reference;
  });
}

void ServerApi::SendFeedback(const std::string& text) {
  ServerCall<"SendFeedback", ErrorReportRequest, kBatched>::Send([&](auto& m) {
    m.errorReportText = text;
    // The yes kind tells the player's feedback from the transport's error reports.
    m.reportType = std::string(ProtocolKeys::kYesText);
  });
}

void ServerApi::RequestAttackValue() {
  // No Apply step is listed, so the value is not stored by this call; it reaches the player only
  // through the screen steps registered under the same name.
  ServerCall<"RequestAttackValue", ProfileValueRequest, kUrgent, call::Reply<call::ScreenSteps<"RequestAttackValue">>>::Send(
      [](auto& m) { m.profileText = TargetProfileId(); });
}

void ServerApi::SendBattleMessage(const std::string& text) {
  ServerCall<"SendBattleMessage", BattleMessageRequest, kBatched, call::Reply<>>::Send([&](auto& m) {
    // The user id and the battle id come from two sources, the selected profile and the flow
    // state. Both must still refer to the same opponent when this is called.
    m.opponentUserId = TargetProfileId();
    m.battleId = FlowLink::Get().OpponentBattleId();
    m.messageText = text;
  });
}

void ServerApi::SendClientState() {
  ServerCall<"SendClientState", CampaignNotifyRequest, kBatched, call::Reply<>>::Send();
}

// ---- base layout slots ----

void ServerApi::SaveBaseLayoutToSlot(int32_t slot, const std::vector<LayoutSlotEntry>& placements) {
  // The box step reads the status through LayoutSaveRequest, the type all three slot calls use for
  // it. The restore step then takes the slot from layoutNumber, so that field must hold the slot
  // whose editor state is to be put back.
  ServerCall<"SaveBaseLayoutToSlot", BaseLayoutPartSaveRequest, kUrgent,
             call::Reply<call::MessageBox<kSaveToSlotBoxes, &LayoutSaveRequest::status>,
                         call::Apply<&RestoreRefusedPartSave>>>::Send([&](auto& m) {
    m.layoutNumber = slot;
    m.placements = PlacementsOf(placements);
  });
}

// Only the first list comes in the editor's form and needs converting; the second and third are
// already plain placements and are copied as they are.
void ServerApi::SaveSlotLayout(int32_t slot, const std::vector<LayoutSlotEntry>& placements,
                               const std::vector<LayoutPlacement>& second, const std::vector<LayoutPlacement>& third) {
  ServerCall<"SaveSlotLayout", BaseLayoutSaveRequest, kUrgent,
             call::Reply<call::MessageBox<kSaveSlotBoxes, &LayoutSaveRequest::status>,
                         call::Apply<&RestoreRefusedSave>>>::Send([&](auto& m) {
    m.layoutNumber = slot;
    m.placements1 = PlacementsOf(placements);
    m.placements2 = second;
    m.placements3 = third;
  });
}

void ServerApi::ActivateLayoutSlot(int32_t slot, const std::vector<LayoutPlacement>* placements) {
  ServerCall<"ActivateLayoutSlot", BaseLayoutSlotSaveRequest, kUrgent,
             call::Reply<call::MessageBox<kActivateBoxes, &LayoutSaveRequest::status>,
                         call::Analytics<&TrackSlotActivated>, call::Apply<&RestoreRefusedActivation>>>::Send(
      [&](auto& m) {
    m.mode = GroupOfSlot(slot);
    m.slotNumber = slot;
    // A null pointer and an empty list differ: null clears the field so that no list is set, while
    // an empty list is stored as a list with no placements.
    if (placements != nullptr) {
      m.placements = *placements;
    } else {
      m.placements.reset();
    }
  });
}

void ServerApi::CopyBaseLayout(int32_t sourceSlot, int32_t targetSlot, const std::vector<LayoutPlacement>* placements) {
  ServerCall<"CopyBaseLayout", ModeSlotLayoutRequest, kBatched,
             call::Reply<call::MessageBox<kCopyBoxes, &ModeSlotLayoutRequest::result>,
                         call::Apply<&CompleteLayoutCopy>>>::Send([&](auto& m) {
    // The message's mode field carries the source slot here, not a group as in ActivateLayoutSlot.
    m.mode = sourceSlot;
    m.layoutSlot = targetSlot;
    if (placements == nullptr) {
      m.positions.reset();
      return;
    }
    // Creates the list before the loop, so an empty input still yields a present, empty list.
    // Without this line, push_back would act on an optional that holds no value.
    m.positions.emplace();
    for (const LayoutPlacement& p : *placements) m.positions->push_back({p.objectId, p.x, p.y});
  });
}

void ServerApi::RequestCostPercent() {
  // The value is listed ahead of the screen steps so that the action bar finds the new percent in
  // the settings when it marks it fetched.
  ServerCall<"RequestCostPercent", SettingValueRequest, kBatched,
             call::Reply<call::Apply<&OnCostPercent>, call::ScreenSteps<"RequestCostPercent">>>::Send();
}

void ServerApi::RequestFlowAmountPercent() {
  ServerCall<"RequestFlowAmountPercent", StateFlowValueRequest, kBatched,
             call::Reply<call::Apply<&OnFlowAmountPercent>, call::ScreenSteps<"RequestFlowAmountPercent">>>::Send();
}

// ---- item reports and account ----

void ServerApi::ReportPlacement(int32_t id, int32_t kind) {
  // The last template argument is the condition for sending; with reports suppressed, the
  // placement is not reported.
  ServerCall<"ReportPlacement", ItemIdKindRequest, kBatched, call::Reply<>, &ItemReportsAllowed>::Send([&](auto& m) {
    m.userId = AccountSession::Instance().GetUserId();
    m.pairId = id;
    m.pairKind = kind;
  });
}

void ServerApi::ReportCounterPointsPurchase(const std::string& offerKey) {
  // Records the whole wallet with the request, which gives the WalletCheck step something to
  // compare the reply with.
  ServerCall<"ReportCounterPointsPurchase", CounterPointsPurchaseRequest, CallTraits{.wallet = WalletRecord::All},
             call::Reply<call::WalletCheck, call::Apply<&OnCounterPoints>>>::Send(
      [&](auto& m) { m.offerId = offerKey; });
}

void ServerApi::RequestChannelNotice(int32_t channel) {
  ServerCall<"RequestChannelNotice", LocalizedNoticeRequest, kUrgent, call::Reply<call::Apply<&OnChannelNotice>>>::Send(
      [&](auto& m) {
        m.languageName = std::string(ClientSettings::LanguageName(ClientSettings::Instance().GetLanguageIndex()));
        m.noticeKind = channel;
      });
}

// Mind the argument order: valueB stands before valueA. SwapSlotAssignments(5, 30, 40, 8) gives
// the items of key 5 the value 40 and those of key 8 the value 30.
void ServerApi::SwapSlotAssignments(int32_t slotA, int32_t valueB, int32_t valueA, int32_t slotB) {
  ServerCall<"SwapSlotAssignments", SlotValueAssignRequest, kBatched, call::Reply<call::Apply<&OnSlotsSwapped>>>::Send(
      [&](auto& m) {
        m.slotA = slotA;
        m.valueB = valueB;
        m.valueA = valueA;
        // Zero and negative keys are all turned into -1, the single form used for "no second
        // slot".
        m.slotB = slotB > 0 ? slotB : -1;
      });
}

void ServerApi::ChangeNickname(const std::string& nickname) {
  ServerCall<"ChangeNickname", NicknameChangeRequest, CallTraits{.urgent = true, .wallet = WalletRecord::All},
             call::Reply<call::Apply<&OnNicknameChanged>>>::Send([&](auto& m) { m.nickname = nickname; });
}

void ServerApi::UseItemOnTarget(int32_t targetId, int32_t itemId, int32_t mode) {
  // The reload is placed in a Chain step because it issues a further request after this reply.
  // Target, item and mode go into commanderId, value1 and kind.
  ServerCall<"UseItemOnTarget", ItemActionRequest, CallTraits{.urgent = true, .waiting = true},
             call::Reply<call::Chain<&ReloadItemsOnSuccess>>>::Send([&](auto& m) {
    m.commanderId = targetId;
    m.value1 = itemId;
    m.kind = mode;
  });
}

void ServerApi::CollectFriendBattleRewards() {
  ServerCall<"CollectFriendBattleRewards", FriendBattleRefreshRequest, kBatched, call::Reply<>>::Send();
}

}  // namespace game
