// The calls of the daily reward, the timed boost, the timed offer, the meta
// event with the buff track entries, and the avatar.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/log/Debug.h"
#include "engine/runtime/Time.h"
#include "game/api/ServerApi.h"
#include "game/api/ServerApiCalls.h"
#include "game/api/ServerApiTimed.h"
#include "game/api/ServerCall.h"
#include "game/platform/PlayLink.h"
#include "game/models/TimedList.h"
#include "game/models/BuffModel.h"
#include "game/models/RewardCalendarModel.h"
#include "game/net/messages/AttendanceTrack.h"
#include "game/net/messages/meta_event/MetaEventEntryRequest.h"
#include "game/net/messages/meta_event/MetaEventStateRequest.h"
#include "game/net/messages/meta_event/MetaEventTextRequest.h"
#include "game/net/messages/player/PlayerOptionSetRequest.h"
#include "game/net/messages/buffs/SlotFeatureStateRequest.h"
#include "game/net/messages/buffs/SlotPairReportRequest.h"
#include "game/net/messages/buffs/SlotValueReportRequest.h"
#include "game/net/messages/store/StoreStatusRequest.h"
#include "game/net/messages/buffs/TaskPointsClaimRequest.h"
#include "game/net/messages/store/TimedStoreRequest.h"
#include "game/net/messages/buffs/TwoCountersRequest.h"
#include "game/platform/AchievementService.h"
#include "game/models/PlayerWallet.h"
#include "game/models/PlayerData.h"
#include "game/ui/windows/MessageBoxStyle.h"
#include "game/ui/windows/PopupManager.h"

namespace game {
namespace {

// For calls that go out without the wait indicator, such as SetAvatar, so the screen stays usable
// until the reply.
constexpr CallTraits kUrgent{.urgent = true};
// Urgent calls that also hold the wait indicator, used where the player has to see the outcome
// before going on.
constexpr CallTraits kUrgentWaiting{.urgent = true, .waiting = true};

// Tells a reply handler whether the result is one of its table's codes. The same table is given to
// call::MessageBox in the call's declaration, so a row added there also makes the handler stop.
// With kChoiceBoxes, -3 gives true and 1 gives false.
template <size_t N>
bool Listed(const call::ResultBoxes<N>& table, int32_t result) {
  return std::any_of(table.begin(), table.end(), [result](const call::ResultBox& line) { return line.result == result; });
}

// A plain function without parameters, so that its address can serve as a call::Chain argument as
// well as being called directly.
void RequestKeyedListsAgain() { PlayLink::RequestKeyedLists(); }

// Kept for the process, as the screens' steps are.
std::function<void(const AttendanceTrack&)>& AttendanceTrackStep() {
  // Built on first use, so it can be set during start-up whatever the order of static
  // initialisation. It stays empty until SetAttendanceTrackStep fills it.
  static std::function<void(const AttendanceTrack&)> step;
  return step;
}

// ---- daily reward and timed boost ----

void OnDailyRewards(SlotFeatureStateRequest& message) {
  // An empty reply leaves the calendar as it was, and back() below needs at least one entry.
  if (message.entries.empty()) return;
  RewardCalendarModel& calendar = RewardCalendarModel::Instance();
  calendar.finalRewardId = message.entries.back().entryId;
  const int32_t day = message.CurrentDay();
  // Days 1 to 7 are the running calendar; day 0 or day 8 marks it as over and opens nothing.
  if (day >= 1 && day <= 7) {
    calendar.calendarOver = false;
    if (message.ShowSuppress() < 1) {
      ServerApi::RunScreenSteps("RequestDailyRewards.Open", message);
      return;
    }
  } else {
    calendar.calendarOver = true;
  }
  if (message.FollowUpCount() >= 1) ServerApi::RequestFollowUpOffer(0);
}

// The boost is stored before any screen step runs, so the steps find the new values in PlayerData.
// The second set of steps runs after ReloadOwnedItems has returned; steps that depend on that
// reload belong there.
void OnPremiumBoost(TwoCountersRequest& message) {
  PlayerData::SetBoost(message.counter1, message.counter2);
  ServerApi::RunScreenSteps("ActivatePremiumBoost", message);
  ServerApi::ReloadOwnedItems(message);
  ServerApi::RunScreenSteps("ActivatePremiumBoost.Listed", message);
}

// Premium the caller took off the wallet before sending, given back when
// the purchase fails, so a refused or lost request costs nothing.
void RestorePaidPremium(ServerRequest& message, int32_t amount) {
  // Calls that cost nothing pass 0 and end here, without a wallet change or a screen step.
  if (amount <= 0) return;
  PlayerWallet::AddPremiumResource(amount);
  ServerApi::RunScreenSteps("RestorePaidPremium", message);
}

// A template because Send returns a pointer to the concrete message type, while the failure step
// only needs the ServerRequest base.
template <class M>
void RestorePremiumWhenDropped(const std::shared_ptr<M>& message, int32_t premiumPaid) {
  if (message == nullptr || premiumPaid <= 0) return;
  // The amount is captured by value, as the step may run long after the caller has returned. A
  // boost paid with 50 premium gives those 50 back here.
  ServerApi::AddFailureStep(*message, [premiumPaid](ServerRequest& dropped) { RestorePaidPremium(dropped, premiumPaid); });
}

// ---- the timed offer ----

void ShowStoreEntries(TimedStoreRequest& message) {
  // The hub case is tested first, so a hub refresh leaves catalogueOpenPending set and the next
  // ordinary reply still opens the catalogue.
  if (message.refreshHub) {
    ServerApi::RunScreenSteps("RequestStoreEntries.Hub", message);
    return;
  }
  // The HUD's catalogue button waits for these entries to open the catalogue.
  if (TimedList& list = TimedList::Instance(); list.catalogueOpenPending) {
    // Cleared before the steps run, so one press of the button opens the catalogue once and later
    // replies take the ordinary path.
    list.catalogueOpenPending = false;
    ServerApi::RunScreenSteps("RequestStoreEntries.Catalogue", message);
    return;
  }
  ServerApi::RunScreenSteps("RequestStoreEntries", message);
}

void OnTimedListClaimed(StoreStatusRequest& message) {
  if (message.status != 1) {
    // The amount travelled on the message from ClaimTimedList, because the reply has no other
    // record of what the caller took off.
    RestorePaidPremium(message, message.premiumPaid);
    PopupManager::Instance().ShowMessageBoxById(MessageBoxStyle::OneButton, 3401, 3402);
    return;
  }
  // Marked before the screen steps, so that a step reading TimedList already finds the offer
  // claimed.
  TimedList::Instance().offerClaimed = true;
  ServerApi::RunScreenSteps("ClaimTimedList", message);
  PlayerData::RequestData();
  ServerApi::ReloadOwnedItems(message);
  PopupManager::Instance().ShowMessageBoxById(MessageBoxStyle::OneButton, 3399, 3400);
}

// ---- the meta event and the track entries ----

constexpr int32_t kNoClan = -9;

void OnMetaEvent(MetaEventStateRequest& message) {
  // A player without a clan is offered the clan window instead.
  ServerApi::RunScreenSteps(message.status == kNoClan ? "RequestMetaEvent.NoClan" : "RequestMetaEvent", message);
}

constexpr call::ResultBoxes<5> kChoiceBoxes{{
    {-1, 3221, 3659},
    {-2, 3221, 3660},
    {-3, 3221, 3661},
    {-4, 3221, 3662},
    {-9, 3221, 3663},
}};

// A listed refusal ends here, so the screen steps run for the remaining results only.
void OnMetaEventChoice(MetaEventEntryRequest& message) {
  if (Listed(kChoiceBoxes, message.status)) return;
  ServerApi::RunScreenSteps("SendMetaEventChoice", message);
}

constexpr call::ResultBoxes<6> kRewardBoxes{{
    {-1, 3221, 3633},
    {-2, 3221, 3634},
    {-6, 3221, 3636},
    {-7, 3221, 3637},
    {-8, 3221, 3635},
    {-9, 3221, 3632},
}};

void OnMetaEventReward(MetaEventTextRequest& message) {
  if (Listed(kRewardBoxes, message.status)) return;
  // Set in the shared model and not in the window, so the claim is remembered even when no window
  // is there to show it.
  BuffModel::Instance().eventRewardClaimed = true;
  // The rest belongs to the open event window only; a claim answered while
  // it is closed (the window is kept for the run) only marks the reward claimed.
  ServerApi::RunScreenSteps("ClaimMetaEventReward", message);
}

constexpr call::ResultBoxes<2> kTrackEntryBoxes{{
    {-2, 3221, 3639},
    {-1, 3221, 3638},
}};

// pointTotal carries either a refusal code or the new total. A reply of -2 returns before
// SetProgress, so that code never becomes the progress; a reply of 120 sets the progress to 120
// and marks the row.
void OnTrackEntryClaimed(TaskPointsClaimRequest& message) {
  if (Listed(kTrackEntryBoxes, message.pointTotal)) return;
  BuffModel& model = BuffModel::Instance();
  model.SetProgress(message.pointTotal);
  // The list may have been replaced since the call: an index it no longer
  // holds marks nothing.
  if (message.taskRow >= 0 && static_cast<size_t>(message.taskRow) < model.tasks.size()) {
    model.tasks[static_cast<size_t>(message.taskRow)].SetState(BuffTaskState::Claimed);
  }
  ServerApi::RunScreenSteps("ClaimTrackEntry", message);
  // Reached for accepted claims only, even when the row was no longer in the list.
  AchievementService::Instance().ReportEvent(55, 0, 1);
}

// ---- the avatar ----

void OnAvatarSet(PlayerOptionSetRequest& message) {
  // With any other result the stored avatar and the screens stay unchanged.
  if (message.result != 1) return;
  // The avatar is the player's icon id; the account's picture reference is
  // another value and stays.
  PlayerData::avatarId = message.option;
  ServerApi::RunScreenSteps("SetAvatar", message);
}

}  // namespace

void ServerApi::RequestDailyRewards() {
  ServerCall<"RequestDailyRewards", SlotFeatureStateRequest, kUrgentWaiting,
             call::Reply<call::Apply<&OnDailyRewards>>>::Send();
}

void ServerApi::RequestFollowUpOffer(int32_t /*value*/) {}

void ServerApi::ClaimDailyRewardDay(int32_t day) {
  ServerCall<"ClaimDailyRewardDay", SlotValueReportRequest, kUrgent,
             call::Reply<call::Chain<&RequestKeyedListsAgain>>>::Send([day](auto& m) { m.reportValue = day; });
}

// Sends the pair and, when premium was paid, registers its return on failure. The caller must
// already have taken premiumPaid off the wallet, or a failure would add premium that was never
// spent.
void ServerApi::ClaimOwnedItemReward(int32_t mode, int32_t entryId, int32_t premiumPaid) {
  auto message = ServerCall<"ClaimOwnedItemReward", SlotPairReportRequest, kUrgent,
                            call::Reply<call::Chain<&RequestKeyedListsAgain>>>::Send([mode, entryId](auto& m) {
    m.pairValue1 = mode;
    m.pairValue2 = entryId;
  });
  RestorePremiumWhenDropped(message, premiumPaid);
}

void ServerApi::OnAttendanceTrack(const AttendanceTrack& track) {
  // Hidden before the checks, so none of the early returns below leaves the indicator standing.
  HideWaitIndicator();
  if (track.days.empty()) {
    engine::Debug::Log("attendance track: no days");
    return;
  }
  // A track requested at start-up is shown only when there is something to claim: nextDay 3 with
  // todayClaimed 0 goes on, while todayClaimed 1 stops here. A track requested otherwise is shown
  // either way.
  if (AttendanceTrack::requestedAtStartup && (track.nextDay <= 0 || track.todayClaimed > 0)) return;
  // Calling an empty std::function throws, hence the test before the call.
  if (AttendanceTrackStep()) AttendanceTrackStep()(track);
}

// Holds one step only: a new one replaces the last, and an empty function switches the display
// off.
void ServerApi::SetAttendanceTrackStep(std::function<void(const AttendanceTrack&)> step) {
  AttendanceTrackStep() = std::move(step);
}

void ServerApi::ReloadOwnedItems(ServerRequest& message) {
  RunScreenSteps("ReloadOwnedItems", message);
  RequestKeyedListsAgain();
}

// Waiting but not urgent, unlike the other calls here. The premium must be off the wallet before
// the call.
void ServerApi::ActivatePremiumBoost(int32_t premiumPaid) {
  auto message = ServerCall<"ActivatePremiumBoost", TwoCountersRequest, CallTraits{.waiting = true},
                            call::Reply<call::Apply<&OnPremiumBoost>>>::Send();
  RestorePremiumWhenDropped(message, premiumPaid);
}

// The reply is applied in two steps, OnTimedList and then ShowStoreEntries, which picks the screen
// from the forHub value kept on the message.
void ServerApi::RequestStoreEntries(bool forHub) {
  ServerCall<"RequestStoreEntries", TimedStoreRequest, kUrgentWaiting,
             call::Reply<call::Apply<&ServerApi::OnTimedList>, call::Apply<&ShowStoreEntries>>>::Send(
      [forHub](auto& m) { m.refreshHub = forHub; });
}

void ServerApi::ClaimTimedList(bool forHub, int32_t premiumPaid) {
  auto message = ServerCall<"ClaimTimedList", StoreStatusRequest, kUrgentWaiting,
                            call::Reply<call::Apply<&OnTimedListClaimed>>>::Send([forHub, premiumPaid](auto& m) {
    m.openStore = forHub;
    // Kept on the message for a reply that refuses the claim; the failure step registered below
    // has its own copy.
    m.premiumPaid = premiumPaid;
  });
  RestorePremiumWhenDropped(message, premiumPaid);
}

void ServerApi::RequestMetaEvent() {
  ServerCall<"RequestMetaEvent", MetaEventStateRequest, kUrgentWaiting,
             call::Reply<call::Apply<&OnMetaEvent>>>::Send();
}

void ServerApi::SendMetaEventChoice(int32_t choice) {
  ServerCall<"SendMetaEventChoice", MetaEventEntryRequest, kUrgentWaiting,
             call::Reply<call::MessageBox<kChoiceBoxes, &MetaEventEntryRequest::status>,
                         call::Apply<&OnMetaEventChoice>>>::Send([choice](auto& m) { m.entryId = choice; });
}

void ServerApi::ClaimMetaEventReward() {
  ServerCall<"ClaimMetaEventReward", MetaEventTextRequest, kUrgentWaiting,
             call::Reply<call::MessageBox<kRewardBoxes, &MetaEventTextRequest::status>,
                         call::Apply<&OnMetaEventReward>>>::Send();
}

// entryValue identifies the entry in the request, while entryIndex is its row in BuffModel's
// tasks, kept so that the reply can mark that row.
void ServerApi::ClaimTrackEntry(int32_t entryValue, int32_t entryIndex) {
  ServerCall<"ClaimTrackEntry", TaskPointsClaimRequest, kUrgentWaiting,
             call::Reply<call::MessageBox<kTrackEntryBoxes, &TaskPointsClaimRequest::pointTotal>,
                         call::Apply<&OnTrackEntryClaimed>>>::Send([entryValue, entryIndex](auto& m) {
    m.taskId = entryValue;
    m.taskRow = entryIndex;
  });
}

// PlayerData changes only once the server accepts; until then the chosen id lives on the message,
// where OnAvatarSet reads it back.
void ServerApi::SetAvatar(int32_t avatarId) {
  ServerCall<"SetAvatar", PlayerOptionSetRequest, kUrgent, call::Reply<call::Apply<&OnAvatarSet>>>::Send(
      [avatarId](auto& m) { m.option = avatarId; });
}

}  // namespace game
