// The calls of the daily reward, the timed boost, the timed offer, the meta
// event with the buff track entries, and the avatar.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/log/Debug.h"
#include "engine/runtime/Time.h"
#include "game/api/ServerApiCalls.h"
#include "game/api/ServerApiTimed.h"
#include "game/api/ServerCall.h"
#include "game/base/PlayerDataLoader.h"
#include "game/core/EnumCode.h"
#include "game/base/TimedList.h"
#include "game/models/BuffModel.h"
#include "game/models/KeyedListRegistry.h"
#include "game/net/messages/AttendanceTrack.h"
#include "game/net/messages/MetaEventEntryRequest.h"
#include "game/net/messages/MetaEventStateRequest.h"
#include "game/net/messages/MetaEventTextRequest.h"
#include "game/net/messages/PlayerOptionSetRequest.h"
#include "game/net/messages/SlotFeatureStateRequest.h"
#include "game/net/messages/SlotPairReportRequest.h"
#include "game/net/messages/SlotValueReportRequest.h"
#include "game/net/messages/StoreStatusRequest.h"
#include "game/net/messages/TaskPointsClaimRequest.h"
#include "game/net/messages/TimedStoreRequest.h"
#include "game/net/messages/TwoCountersRequest.h"
#include "game/platform/AchievementService.h"
#include "game/scene/MainSceneController.h"
#include "game/scene/PlayerData.h"
#include "game/screens/catalogue/HubScreen.h"
#include "game/screens/clan/ClanWindow.h"
#include "game/screens/features/BuffDetailWindow.h"
#include "game/screens/features/RewardCalendarWindow.h"
#include "game/screens/hud/MainHudWindow.h"
#include "game/screens/menus/TimedListWindow.h"
#include "game/screens/shop_items/AttendanceRewardWindow.h"
#include "game/base/ClanModel.h"
#include "game/screens/shared/MetaEventWindow.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/windows/MessageBoxPopup.h"
#include "game/ui/windows/PopupManager.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

constexpr CallTraits kUrgent{.urgent = true};
constexpr CallTraits kUrgentWaiting{.urgent = true, .waiting = true};

template <class W>
W* Registered() {
  return WindowManager::Instance().Get<W>();
}

// The window when it is open; otherwise a new one from its prefab, opened.
// The flag says whether it was open already. Null without a prefab.
template <class W>
W* OpenedWindow(bool& wasOpen) {
  W* window = Registered<W>();
  wasOpen = window != nullptr && window->IsOpen();
  if (wasOpen) return window;
  window = WindowManager::Instance().GetOrCreate<W>();
  if (window != nullptr) window->Open();
  return window;
}

template <size_t N>
bool Listed(const call::ResultBoxes<N>& table, int32_t result) {
  return std::any_of(table.begin(), table.end(), [result](const call::ResultBox& line) { return line.result == result; });
}

void RequestKeyedListsAgain() { PlayerDataLoader::Instance().RequestKeyedLists(); }

// The owned-items marker of the keyed lists, on the HUD when it is open.
void ShowHudMarker() {
  if (MainHudWindow* hud = MainHudWindow::GetOpen()) {
    KeyedListRegistry::Instance().SetHudMarker(true);
    hud->SetMarkerVisible(true);
  }
}

// ---- daily reward and timed boost ----

void OnDailyRewards(SlotFeatureStateRequest& message) {
  if (message.entries.empty()) return;
  RewardCalendarWindow::finalRewardId = message.entries.back().entryId;
  const int32_t day = message.CurrentDay();
  if (day >= 1 && day <= 7) {
    RewardCalendarWindow::calendarOver = false;
    if (message.ShowSuppress() < 1) {
      if (RewardCalendarWindow* window = WindowManager::Instance().GetOrCreate<RewardCalendarWindow>()) {
        window->Open(message);
      }
      return;
    }
  } else {
    RewardCalendarWindow::calendarOver = true;
  }
  if (message.FollowUpCount() >= 1) ServerApi::RequestFollowUpOffer(0);
}

void OnPremiumBoost(TwoCountersRequest& message) {
  PlayerData::boostValue = message.counter1;
  PlayerData::boostStamp = engine::Time::realtimeSinceStartup();
  PlayerData::boostSeconds = message.counter2;
  if (HubScreen* hub = Registered<HubScreen>()) hub->RefreshTabContent();
  ShowHudMarker();
  RequestKeyedListsAgain();
  if (TimedListWindow* window = Registered<TimedListWindow>()) {
    window->FillMainPage();
    window->FillResourceLabels();
    PopupManager::Instance().ShowMessageBoxById(MessageBoxStyle::OneButton, 3395, 3396);
  }
}

// Premium the caller took off the wallet before sending, given back when
// the purchase fails, so a refused or lost request costs nothing.
void RestorePaidPremium(int32_t amount) {
  if (amount <= 0) return;
  MainSceneController::AddPremiumResource(amount);
  if (TimedListWindow* window = Registered<TimedListWindow>()) window->FillResourceLabels();
}

template <class M>
void RestorePremiumWhenDropped(const std::shared_ptr<M>& message, int32_t premiumPaid) {
  if (message == nullptr || premiumPaid <= 0) return;
  ServerApi::AddFailureStep(*message, [premiumPaid](ServerRequest&) { RestorePaidPremium(premiumPaid); });
}

// ---- the timed offer ----

void ShowStoreEntries(TimedStoreRequest& message) {
  if (message.refreshHub) {
    if (HubScreen* hub = Registered<HubScreen>()) hub->BuildStoreList();
    return;
  }
  // The HUD's catalogue button waits for these entries to open the catalogue.
  if (MainHudWindow* hud = Registered<MainHudWindow>(); hud != nullptr && hud->catalogueOpenPending) {
    hud->catalogueOpenPending = false;
    if (HubScreen* hub = WindowManager::Instance().GetOrCreate<HubScreen>()) {
      hub->Open();
      hub->BuildStoreList();
    }
    return;
  }
  bool wasOpen = false;
  TimedListWindow* window = OpenedWindow<TimedListWindow>(wasOpen);
  if (window != nullptr && message.secondsLeft > 0 && !message.entryPairs.empty()) window->FillMainPage();
}

void OnTimedListClaimed(StoreStatusRequest& message) {
  if (message.status != 1) {
    RestorePaidPremium(message.premiumPaid);
    PopupManager::Instance().ShowMessageBoxById(MessageBoxStyle::OneButton, 3401, 3402);
    return;
  }
  TimedList::Instance().offerClaimed = true;
  if (message.openStore) {
    if (HubScreen* hub = Registered<HubScreen>()) hub->OnPremiumOfferBought();
  } else if (TimedListWindow* window = Registered<TimedListWindow>()) {
    window->FillMainPage();
  }
  PlayerData::RequestData();
  ShowHudMarker();
  RequestKeyedListsAgain();
  PopupManager::Instance().ShowMessageBoxById(MessageBoxStyle::OneButton, 3399, 3400);
}

// ---- the meta event and the track entries ----

constexpr int32_t kNoClan = -9;

void OpenClanWindow() {
  if (ClanWindow* window = WindowManager::Instance().GetOrCreate<ClanWindow>()) window->Open();
}

// The box of a player without a clan: its one button opens the clan window.
void ShowNoClanBox() {
  PopupManager& popups = PopupManager::Instance();
  popups.ShowMessageBoxById(MessageBoxStyle::OneButton, 3221, 3632, [](const UiEvent&) { OpenClanWindow(); });
  MessageBoxPopup* box = popups.GetMessageBox();
  if (box == nullptr) return;
  if (box->secondButton) box->secondButton->SetVisible(false);
  if (box->singleButton) {
    box->singleButton->SetVisible(true);
    if (auto* label = box->singleButton->gameObject()->GetComponentInChildren<Label2D>()) label->SetTextById(1347);
  }
}

void OnMetaEvent(MetaEventStateRequest& message) {
  if (message.status == kNoClan) {
    ShowNoClanBox();
    return;
  }
  bool wasOpen = false;
  MetaEventWindow* window = OpenedWindow<MetaEventWindow>(wasOpen);
  if (window == nullptr) return;
  window->SetEventData(message);
  std::vector<std::string> members;
  for (const EventRankEntry& entry : window->ranking) members.push_back(entry.userId);
  ClanPresence::Instance().Request(&members);
  if (wasOpen) {
    window->RefreshCurrentPage();
    return;
  }
  // A drawn state re-arms the window's own requests also when it opens: a
  // request left unanswered while it was closed would stop them for good.
  window->lastStateTime = engine::Time::realtimeSinceStartup();
  window->stateRequestSent = false;
  if (window->phase == MetaEventWindow::kPhaseRunning) {
    window->ShowTaskPage();
  } else {
    window->ShowRankingPage();
  }
}

constexpr call::ResultBoxes<5> kChoiceBoxes{{
    {-1, 3221, 3659},
    {-2, 3221, 3660},
    {-3, 3221, 3661},
    {-4, 3221, 3662},
    {-9, 3221, 3663},
}};

void OnMetaEventChoice(MetaEventEntryRequest& message) {
  if (Listed(kChoiceBoxes, message.status)) return;
  if (MetaEventWindow* window = Registered<MetaEventWindow>()) {
    window->taskActionCooldown = message.value;
    window->taskActionCooldownStart = engine::Time::realtimeSinceStartup();
    window->RefreshCurrentPage();
  }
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
  BuffModel::Instance().eventRewardClaimed = true;
  // The rest belongs to the open event window only; a claim answered while
  // it is closed (the window is kept for the run) only marks the reward claimed.
  MetaEventWindow* window = Registered<MetaEventWindow>();
  if (window == nullptr || !window->IsOpen()) return;
  window->Close();
  ServerApi::OpenRewardItem(message.text);
  ShowHudMarker();
  RequestKeyedListsAgain();
}

constexpr call::ResultBoxes<2> kTrackEntryBoxes{{
    {-2, 3221, 3639},
    {-1, 3221, 3638},
}};

void OnTrackEntryClaimed(TaskPointsClaimRequest& message) {
  if (Listed(kTrackEntryBoxes, message.pointTotal)) return;
  BuffModel& model = BuffModel::Instance();
  model.SetProgress(message.pointTotal);
  // The list may have been replaced since the call: an index it no longer
  // holds marks nothing.
  if (message.taskRow >= 0 && static_cast<size_t>(message.taskRow) < model.tasks.size()) {
    model.tasks[static_cast<size_t>(message.taskRow)].values[BuffTaskEntry::kStateValue] = Code(BuffTaskState::Claimed);
  }
  if (BuffDetailWindow* window = Registered<BuffDetailWindow>()) window->RefreshFromServer();
  AchievementService::Instance().ReportEvent(55, 0, 1);
}

// ---- the avatar ----

void OnAvatarSet(PlayerOptionSetRequest& message) {
  if (message.result != 1) return;
  // The avatar is the player's icon id; the account's picture reference is
  // another value and stays.
  PlayerData::avatarId = message.option;
  if (MainHudWindow* hud = MainHudWindow::GetOpen()) hud->RefreshAvatarIcon();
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

void ServerApi::ClaimOwnedItemReward(int32_t mode, int32_t entryId, int32_t premiumPaid) {
  auto message = ServerCall<"ClaimOwnedItemReward", SlotPairReportRequest, kUrgent,
                            call::Reply<call::Chain<&RequestKeyedListsAgain>>>::Send([mode, entryId](auto& m) {
    m.pairValue1 = mode;
    m.pairValue2 = entryId;
  });
  RestorePremiumWhenDropped(message, premiumPaid);
}

void ServerApi::OnAttendanceTrack(const AttendanceTrack& track) {
  HideWaitIndicator();
  if (track.days.empty()) {
    engine::Debug::Log("attendance track: no days");
    return;
  }
  if (AttendanceTrack::requestedAtStartup && (track.nextDay <= 0 || track.todayClaimed > 0)) return;
  if (AttendanceRewardWindow* window = WindowManager::Instance().GetOrCreate<AttendanceRewardWindow>()) {
    window->ShowTrack(track);
  }
}

void ServerApi::ActivatePremiumBoost(int32_t premiumPaid) {
  auto message = ServerCall<"ActivatePremiumBoost", TwoCountersRequest, CallTraits{.waiting = true},
                            call::Reply<call::Apply<&OnPremiumBoost>>>::Send();
  RestorePremiumWhenDropped(message, premiumPaid);
}

void ServerApi::RequestStoreEntries(bool forHub) {
  ServerCall<"RequestStoreEntries", TimedStoreRequest, kUrgentWaiting,
             call::Reply<call::Apply<&ServerApi::OnTimedList>, call::Apply<&ShowStoreEntries>>>::Send(
      [forHub](auto& m) { m.refreshHub = forHub; });
}

void ServerApi::ClaimTimedList(bool forHub, int32_t premiumPaid) {
  auto message = ServerCall<"ClaimTimedList", StoreStatusRequest, kUrgentWaiting,
                            call::Reply<call::Apply<&OnTimedListClaimed>>>::Send([forHub, premiumPaid](auto& m) {
    m.openStore = forHub;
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

void ServerApi::ClaimTrackEntry(int32_t entryValue, int32_t entryIndex) {
  ServerCall<"ClaimTrackEntry", TaskPointsClaimRequest, kUrgentWaiting,
             call::Reply<call::MessageBox<kTrackEntryBoxes, &TaskPointsClaimRequest::pointTotal>,
                         call::Apply<&OnTrackEntryClaimed>>>::Send([entryValue, entryIndex](auto& m) {
    m.taskId = entryValue;
    m.taskRow = entryIndex;
  });
}

void ServerApi::SetAvatar(int32_t avatarId) {
  ServerCall<"SetAvatar", PlayerOptionSetRequest, kUrgent, call::Reply<call::Apply<&OnAvatarSet>>>::Send(
      [avatarId](auto& m) { m.option = avatarId; });
}

}  // namespace game
