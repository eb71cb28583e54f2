/*
 * Shows a seven-day gift track that runs through three cycles, and lets the player claim the next
 * gift once its wait is over. The state lives in PlayerData's timed gift and in TimedGiftModel,
 * and the popup draws from both. When the gift period has ended it asks the server for a new
 * status; the reply just stores data and raises a flag, and Update does the redraw. Update also
 * redraws at intervals, which moves the countdown. A claim goes out through ServerApi, and its
 * reply step pushes the frame counter up so that the rows are redrawn soon after.
 */
#include "game/screens/rewards/DailyGiftPopup.h"

#include <memory>

#include "engine/object/Ref.h"
#include "engine/runtime/Time.h"
#include "game/api/ServerApiStore.h"
#include "game/base/SoundPlayer.h"
#include "game/models/SceneRefs.h"
#include "game/core/DebugLog.h"
#include "game/core/GameClock.h"
#include "game/net/NetworkManager.h"
#include "game/net/ServerRequest.h"
#include "game/net/messages/service/ServiceStatusRequest.h"
#include "game/models/PlayerData.h"
#include "game/models/TimedGiftModel.h"
#include "game/ui/kit/ClickBinding.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/base/BaseView.h"
#include "game/core/DurationFormatter.h"
#include "game/core/LocalizedStringTable.h"
#include "game/core/SafeFormat.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/ResourceLoader.h"
#include "game/ui/windows/TimescaleIndependentAnimation.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/PopupManager.h"
#include "game/ui/windows/WindowManager.h"
#include "game/api/ServerApi.h"
#include "engine/assets/Prefabs.h"

namespace game {
namespace {

constexpr int32_t kWindowRow = 121;
constexpr int32_t kDays = 7;

constexpr int32_t kCycles = 3;
constexpr int32_t kMainBuildingType = 1;
constexpr int32_t kBattleGiftKind = 9;
constexpr int32_t kBattleGiftTextId = 4366;

// The end time is in milliseconds, like the clock. The exact end moment still counts as running,
// and an end time of 0 counts as over, which leads to a status request.
bool PeriodOver() { return PlayerData::GetTimedGift().endTime < GameClock::NowMilliseconds(); }

}  // namespace

// Builds the window's objects and hands them to its lists. The order matters: cycleLabels,
// cycleMarkers and rows are later read by position, with index 0 as cycle or day 1. FillRow finds
// a row's parts by the child names given here.
engine::GameObject* DailyGiftPopup::BuildPrefab(engine::Transform* parent) {
  PrefabBuilder b("DailyGift", parent);
  auto* w = b.Window<DailyGiftPopup>();
  b.Modal(w->screen.Get());
  b.Image("Panel", {0, 0}, {860, 520});
  b.Button("Close", {400, 230}, {48, 48}).Text("X").Bind(w->closeButton);
  for (int32_t cycle = 1; cycle <= kCycles; ++cycle) {
    // Centres the three cycles: x is -200, 0 and 200.
    const float x = -200.0f + 200.0f * static_cast<float>(cycle - 1);
    engine::Ref<Label2D> label;
    b.Label("CycleLabel" + std::to_string(cycle), {x, 200}, {180, 30}).Bind(label);
    w->cycleLabels.push_back(label);
    engine::Ref<Label2D> marker;
    b.Image("CycleMarker" + std::to_string(cycle), {x, 170}, {40, 40}).Bind(marker);
    // FillHeader looks this component up to animate the current cycle's marker.
    marker->gameObject()->AddComponent<TimescaleIndependentAnimation>();
    w->cycleMarkers.push_back(engine::Ref<Element2D>(marker.Get()));
  }
  for (int32_t day = 1; day <= kDays; ++day) {
    // Centres the seven days: day 1 at -360, day 4 at 0, day 7 at 360.
    const float x = -360.0f + 120.0f * static_cast<float>(day - 1);
    engine::Ref<Label2D> row;
    b.Image("Day" + std::to_string(day), {x, 0}, {110, 300}).Bind(row);
    // What follows up to Out goes under this row, which FillRow needs for its lookup by name.
    // Without Out the next day would be built inside this one.
    b.Into(row.Get());
    b.Image(std::string(kNextChild), {0, 130}, {40, 24});
    b.Image(std::string(kStateChild), {0, 0}, {100, 280});
    engine::Ref<Label2D> icon;
    b.Image(std::string(kIconChild), {0, 50}, {64, 64}).Bind(icon);
    icon->gameObject()->AddComponent<TimescaleIndependentAnimation>();
    b.Label(std::string(kAmountChild), {0, 0}, {100, 30});
    b.Label(std::string(kBonusChild), {0, -30}, {100, 24});
    b.Image(std::string(kClaimedChild), {0, 50}, {64, 64});
    b.Image(std::string(kLockedChild), {0, -70}, {40, 40});
    b.Label(std::string(kCountdownChild), {0, -95}, {100, 24});
    b.Button(std::string(kClaimChild), {0, -120}, {100, 48}).Text("Claim");
    b.Out();
    w->rows.push_back(engine::Ref<Element2D>(row.Get()));
  }
  return b.root();
}

namespace {
// The window's part of its calls' replies: given when it registers and
// again when it shows, as a window made without its registration shows too.
void GiveReplySteps() {
  // The claimed gift redraws and reports the claim.
  ServerApi::SetScreenStep("ClaimDailyReward", "DailyGiftPopup", [](ServerRequest&) {
    // Looked up when the reply comes, not captured, since the popup may be gone by then.
    if (auto* popup = WindowManager::Instance().Get<DailyGiftPopup>()) {
      // Does not redraw here: a counter above kRedrawFrames makes the next Update do it, so 100
      // must stay above that limit.
      popup->SetFrameCounter(100);
      popup->ReportClaim();
    }
  });
}
}  // namespace

void DailyGiftPopup::RegisterWindow() {
  GiveReplySteps();
  // The timed gift poll rests while the window stands. It polls every frame:
  // the key is worked out once.
  TimedGiftModel::giftWindowStep = [] {
    static const std::string key = WindowManager::WindowKey<DailyGiftPopup>();
    return WindowManager::Instance().Get(key) != nullptr;
  };
  // The window row and the prefab builder meet through kPrefabPath, so both must be given the same
  // path.
  WindowManager::Instance().AddRow<DailyGiftPopup>(kWindowRow, std::string(kPrefabPath));
  engine::Prefabs::Register(std::string(kPrefabPath), &DailyGiftPopup::BuildPrefab);
}

void DailyGiftPopup::Show() {
  GiveReplySteps();
  Screen2DHandler::Show();
  // Just the close button is bound here; the claim buttons get their handler in FillRow when their
  // gift can be claimed.
  if (closeButton) closeButton->AddListener(UiEventKind::Click, UiEventHandler::Bind(this, &DailyGiftPopup::OnClose));
}

// While the period runs, the stored data is good enough to draw. Once it is over, nothing is
// redrawn until the new status arrives. refreshPending is set before sending so that Update does
// not send a second request.
void DailyGiftPopup::Open() {
  Screen2DHandler::Open();
  if (!PeriodOver()) {
    Redraw();
    return;
  }
  TimedGiftModel::Instance().refreshPending = true;
  SendStatusRequest();
}

void DailyGiftPopup::SendStatusRequest() {
  // The callback reaches the popup through a Ref and tests it, so a reply that finds no popup does
  // nothing.
  auto self = engine::Ref<DailyGiftPopup>(this);
  auto callback = std::make_shared<ServerRequestCallback>([self](ServerRequest& message) {
    if (auto* reply = dynamic_cast<ServiceStatusRequest*>(&message)) {
      if (DailyGiftPopup* popup = self.Get()) popup->OnStatus(*reply);
    }
  });
  NetworkManager::Instance().Enqueue(std::make_shared<ServiceStatusRequest>(callback), true);
  // Stays up until Update has seen the reply.
  PopupManager::Instance().ShowWaitIndicator();
}

// Stores the status before raising refreshReplied, because Update redraws from the stored data
// when it finds that flag.
void DailyGiftPopup::OnStatus(ServiceStatusRequest& reply) {
  TimedGiftModel::StoreStatus(reply);
  TimedGiftModel& model = TimedGiftModel::Instance();
  model.refreshReplied = true;
  // ClaimIndex refuses a tap while now minus this time is below kClaimInterval. With the negative
  // interval here, even a now of 0 gives exactly kClaimInterval, which passes.
  model.lastNoticeTime = -kClaimInterval;  // the next tap is taken at once
}

void DailyGiftPopup::Redraw() {
  FillHeader();
  RefreshRows();
}

// Kind 8's icon comes from another category than the rest. An unknown kind gives null, which
// FillRow passes on to SetTexture.
std::shared_ptr<engine::Texture> DailyGiftPopup::KindIcon(int32_t kind) {
  ResourceLoader& loader = ResourceLoader::Instance();
  switch (kind) {
    case 1: case 2: case 4: case 5: case 6: case 7: case 9: case 10:
      return loader.LoadCategory7Icon("gift_kind_" + std::to_string(kind));
    case 3: return loader.LoadCategory7Icon("gift_kind_10");  // shares kind 10's icon
    case 8: return loader.LoadCategory24Icon("gift_kind_8");
    default: return nullptr;
  }
}

// Channels run from 0 to 1. Kinds 8, 9, 10 and unknown ones are white, so kinds 3 and 10 share an
// icon but not a colour.
engine::Color DailyGiftPopup::KindColour(int32_t kind) {
  switch (kind) {
    case 1: return {1.0f, 1.0f, 0.0f, 1.0f};
    case 2: return {0.824f, 0.486f, 1.0f, 1.0f};
    case 3: return {1.0f, 0.525f, 0.0f, 1.0f};
    case 4: return {0.7f, 0.94f, 0.96f, 1.0f};
    case 5: return {1.0f, 0.77f, 0.98f, 1.0f};
    case 6: return {130.0f / 255.0f, 0.8f, 116.0f / 255.0f, 1.0f};
    case 7: return {0.14f, 0.61f, 1.0f, 1.0f};
    default: return {1.0f, 1.0f, 1.0f, 1.0f};
  }
}

void DailyGiftPopup::FillHeader() {
  // statusCode is the number of the current cycle, counted from 1. In cycle 2, marker 1 is shown
  // still, marker 2 is animated and marker 3 is hidden.
  const int32_t cycle = PlayerData::GetTimedGift().statusCode;
  GameDataRegistry& registry = GameDataRegistry::Instance();
  const std::string& pattern = LocalizedStringTable::Instance().GetText(kCycleTextId);
  for (size_t i = 0; i < cycleLabels.size(); ++i) {
    const auto row = registry.GetPopupSlotRow(static_cast<int32_t>(i) + 1);
    // A missing row leaves the label with the text it had.
    if (row && cycleLabels[i]) cycleLabels[i]->SetText(SafeFormat::Format(pattern, row->value));
  }
  for (size_t n = 0; n < cycleMarkers.size(); ++n) {
    Element2D* marker = cycleMarkers[n].Get();
    if (marker == nullptr) continue;
    const auto i = static_cast<int32_t>(n) + 1;
    auto* animation = marker->gameObject()->GetComponent<TimescaleIndependentAnimation>();
    if (cycle < i) {
      marker->SetVisible(false);
    } else if (i < cycle) {
      marker->SetVisible(true);
      if (animation != nullptr && animation->IsPlaying()) animation->Stop();
    } else {
      marker->SetVisible(true);
      if (animation != nullptr) animation->PlayDefault();
    }
  }
}

void DailyGiftPopup::RefreshRows() {
  for (size_t i = 0; i < rows.size(); ++i) {
    if (rows[i]) FillRow(*rows[i], static_cast<int32_t>(i) + 1);
  }
}

// Works out the state of one gift, then sets the row's parts from it. With claimedCount 2, gifts 1
// and 2 are claimed, gift 3 is next and either waits or can be claimed, and gifts 4 to 7 are
// locked. It runs again at each redraw, so each part is set both ways, not just switched on.
void DailyGiftPopup::FillRow(Element2D& row, int32_t index) {
  const PlayerData::TimedGift& gift = PlayerData::GetTimedGift();
  TimedGiftModel& model = TimedGiftModel::Instance();
  GameDataRegistry& registry = GameDataRegistry::Instance();
  const int32_t level = BaseView::Instance().GetHighestLevelOfType(kMainBuildingType);
  const int32_t cycle = gift.statusCode;
  // The amount shown is that of cycle 1; the current cycle's row gives the bonus on top.
  const auto cycleRow = registry.GetLevelStepPairsRow(level, cycle);
  const auto baseRow = registry.GetLevelStepPairsRow(level, 1);

  const bool claimed = gift.claimedCount >= index;
  bool next = false;
  bool claimable = false;
  int32_t wait = 0;
  if (!claimed && index == gift.claimedCount + 1) {
    claimable = true;
    // The first gift has no wait. For the others a missing table row means a wait of 0 seconds.
    if (index != 1) {
      const auto waitRow = registry.GetTimedGiftRow(index);
      wait = waitRow ? waitRow->waitSeconds : 0;
      const int32_t elapsed = GameClock::SecondsSince(gift.timerStart);
      if (elapsed < wait) {
        // What is left for the countdown: a wait of 300 with 120 seconds elapsed leaves 180.
        wait -= elapsed;
        claimable = false;
      } else {
        wait = 0;
        // The sound is armed below whenever a countdown is shown and disarmed here, so it plays
        // once when a wait runs out and not at each redraw after that.
        if (model.readySoundArmed) {
          model.readySoundArmed = false;
          if (SceneRefs::soundPlayer) SceneRefs::soundPlayer->Play(kReadySound);
        }
      }
    }
    next = true;
  }
  // Without data for this level and cycle the row keeps its last look. The ready sound above does
  // not depend on it.
  if (!cycleRow) return;

  if (auto* marker = row.GetChildComponent<Element2D>(kNextChild)) marker->SetVisible(next);
  if (auto* state = row.GetChildComponent<Element2D>(kStateChild)) {
    if (claimed) {
      state->SetVisible(true);
      state->ShowUnavailable();
    } else {
      // Hidden just for the next gift while it is still waiting; shown for one that can be claimed
      // and for later ones.
      state->SetVisible(!(next && !claimable));
    }
  }
  if (auto* claim = row.GetChildComponent<Button2D>(kClaimChild)) {
    claim->SetVisible(claimable);
    if (claimable) {
      const UiEventHandler handler = UiEventHandler::Bind(this, &DailyGiftPopup::Claim);
      BindClick(claim, handler);
      // The seven buttons share one handler, so each carries its own day. Claim reads it back with
      // the same key and as int32_t.
      claim->SetData(kIndexKey, index);
    }
  }
  if (auto* mark = row.GetChildComponent<Element2D>(kClaimedChild)) {
    mark->SetVisible(claimed);
    if (claimed) mark->ShowUnavailable();
  }
  auto* countdown = row.GetChildComponent<Label2D>(kCountdownChild);
  if (auto* locked = row.GetChildComponent<Element2D>(kLockedChild)) {
    // Includes the next gift while it waits, so that row shows the lock and the countdown
    // together.
    locked->SetVisible(!(claimed || claimable));
  }
  if (countdown != nullptr) {
    const bool shown = !(claimed || claimable) && next;
    countdown->SetVisible(shown);
    if (shown) {
      countdown->SetText(DurationFormatter::FormatClock(wait));
      model.readySoundArmed = true;
    }
  }

  // The state parts are already set by now; kind and amount are left alone when the table has no
  // entry for this day. The seconds lists of both rows are read with the same index, so they must
  // be as long as firsts.
  if (!baseRow || index < 1 || static_cast<size_t>(index) > baseRow->firsts.size()) return;
  const auto day = static_cast<size_t>(index - 1);
  const int32_t kind = baseRow->firsts[day];
  const int32_t amount = baseRow->seconds[day];
  const engine::Color colour = KindColour(kind);
  if (auto* icon = row.GetChildComponent<Label2D>(kIconChild)) {
    icon->SetTexture(KindIcon(kind));
    if (auto* animation = icon->gameObject()->GetComponent<TimescaleIndependentAnimation>()) {
      if (claimable) {
        animation->PlayDefault();
      } else {
        animation->Stop();
      }
    }
  }
  if (auto* label = row.GetChildComponent<Label2D>(kAmountChild)) {
    label->SetText(std::to_string(amount));
    label->SetTextColor(colour.r, colour.g, colour.b, colour.a);
  }
  if (auto* bonus = row.GetChildComponent<Label2D>(kBonusChild)) {
    if (cycle == 1) {
      bonus->SetVisible(false);
    } else {
      bonus->SetVisible(true);
      // The bonus is the difference to cycle 1: 150 in this cycle against a base of 100 shows 50.
      // In cycle 1 it would be 0, so the label is hidden.
      bonus->SetText(std::string(kBonusPrefix) + std::to_string(cycleRow->seconds[day] - amount));
      bonus->SetTextColor(colour.r, colour.g, colour.b, colour.a);
    }
  }
}

// Finishes a refresh first, then checks the period, then counts frames. With this order a new
// status is stored, drawn and judged in the same call, and a request still under way blocks both a
// second one and the timed redraw.
void DailyGiftPopup::Update() {
  TimedGiftModel& model = TimedGiftModel::Instance();
  // refreshPending is set by the sender and refreshReplied by OnStatus. Both are cleared together,
  // so one reply gives one redraw here.
  if (model.refreshPending && model.refreshReplied) {
    model.refreshPending = false;
    model.refreshReplied = false;
    PopupManager::Instance().HideWaitIndicator();
    Redraw();
  }
  if (PeriodOver() && !model.refreshPending) {
    model.refreshPending = true;  // one request at a time
    SendStatusRequest();
  }
  // Compares the count before the increment. From 0, the values up to kRedrawFrames return early
  // and the next one redraws, which is the call numbered kRedrawFrames + 2.
  const int32_t taken = frameCounter_++;
  if (taken <= kRedrawFrames) return;
  frameCounter_ = 0;
  if (!model.refreshPending) {
    PopupManager::Instance().HideWaitIndicator();
    Redraw();
  }
}

void DailyGiftPopup::Claim(const UiEvent& event) {
  auto* sender = event.GetSenderAs<EventDispatcher>();
  if (sender == nullptr) return;
  ClaimIndex(sender->GetData<int32_t>(kIndexKey));
}

// Sends at most one claim per kClaimInterval. The index chooses just the sound; the request
// carries no day. giftReady is cleared even when the tap comes too soon.
void DailyGiftPopup::ClaimIndex(int32_t index) {
  TimedGiftModel& model = TimedGiftModel::Instance();
  model.giftReady = false;
  const float now = engine::Time::realtimeSinceStartup();
  if (now - model.lastNoticeTime < kClaimInterval) return;
  model.lastNoticeTime = now;
  // 0 means no sound, as for days 6 and 7.
  int32_t sound = 0;
  switch (index) {
    case 1: sound = 86; break;
    case 2: sound = 87; break;
    case 3: sound = 117; break;
    case 4: sound = 123; break;
    case 5: sound = 88; break;
    default: break;
  }
  if (sound != 0 && SceneRefs::soundPlayer) SceneRefs::soundPlayer->Play(sound);
  ServerApi::ClaimDailyReward();
  // A gift of kind 9 while the battle toggle is off tells the player where it went.
  const int32_t day = PlayerData::GetTimedGift().claimedCount;
  const auto baseRow =
      GameDataRegistry::Instance().GetLevelStepPairsRow(BaseView::Instance().GetHighestLevelOfType(kMainBuildingType), 1);
  // The size check also covers a full track: a count of 7 against seven entries shows no message.
  if (baseRow && day >= 0 && static_cast<size_t>(day) < baseRow->firsts.size() &&
      baseRow->firsts[static_cast<size_t>(day)] == kBattleGiftKind && !PlayerData::GetBattleToggle()) {
    PopupManager::Instance().ShowMessageBox(MessageBoxStyle::Notice, "",
                                            LocalizedStringTable::Instance().GetText(kBattleGiftTextId));
  }
}

// Runs from the claim's reply step and logs the stored gift as it stands at that moment.
void DailyGiftPopup::ReportClaim() {
  const PlayerData::TimedGift& gift = PlayerData::GetTimedGift();
  DebugLog::Info("DailyGiftPopup: gift " + std::to_string(gift.claimedCount) + " of cycle " +
                 std::to_string(gift.statusCode) + " claimed");
}

void DailyGiftPopup::OnClose(const UiEvent&) {
  Screen2DHandler::Close();
  // The flag sits in PlayerData, not in the popup, so it can be set after the window has closed.
  PlayerData::GetTimedGift().active = true;
}

}  // namespace game
