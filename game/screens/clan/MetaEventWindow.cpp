/*
 * Draws a clan event's window from the server's state: a level panel beside either a task page or
 * a ranking page. RegisterWindow comes first, as it registers the prefab and the steps that handle
 * the replies. A state reply opens or refreshes the window: SetEventData copies it into fields,
 * and the page methods draw from those fields and the game's tables. Update runs the countdown,
 * the task cooldown, the periodic state requests and the counting up of gained points. A sent
 * state request raises stateRequestSent and a drawn state lowers it, so requests do not pile up.
 */
#include "game/screens/clan/MetaEventWindow.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/assets/Instantiate.h"
#include "engine/assets/Prefabs.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Time.h"
#include "game/api/ServerApi.h"
#include "game/api/ServerApiCalls.h"
#include "game/api/ServerApiTimed.h"
#include "game/models/ClanModel.h"
#include "game/base/SoundPlayer.h"
#include "game/core/DurationFormatter.h"
#include "game/core/LocalizedStringTable.h"
#include "game/core/SafeFormat.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/ResourceLoader.h"
#include "game/data/rows/EventRows.h"
#include "game/core/EnumCode.h"
#include "game/data/rows/ItemType.h"
#include "game/models/SceneRefs.h"
#include "game/net/messages/meta_event/MetaEventEntryRequest.h"
#include "game/net/messages/meta_event/MetaEventStateRequest.h"
#include "game/net/messages/meta_event/MetaEventTextRequest.h"
#include "game/platform/AccountSession.h"
#include "game/screens/clan/MetaEventCompanionWindow.h"
#include "game/tween/TweenArgs.h"
#include "game/tween/TweenEngine.h"
#include "game/tween/TweenKeys.h"
#include "game/ui/kit/BlankImage.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/IconSheet.h"
#include "game/ui/kit/ClickBinding.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/ListItem2D.h"
#include "game/ui/kit/ListView2D.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/ProgressBar2D.h"
#include "game/ui/windows/Screen2D.h"
#include "game/ui/kit/Toggle2D.h"
#include "game/ui/kit/UiEvent.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/TimescaleIndependentAnimation.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

constexpr int32_t kWindowRow = 173;
// The ranking stands left of the level panel, inside the window.
constexpr engine::Vector2 kCellSize = {650, 60};
constexpr int32_t kLevelText = 3417;
constexpr int32_t kScoreText = 3415;
constexpr int32_t kRunningCountdownText = 3596;
constexpr int32_t kClaimCountdownText = 3597;
constexpr int32_t kMultiplierText = 3664;
// The flying copies both start and end at this depth, so they move only across the screen and not
// towards or away from it.
constexpr float kCopyDepth = -1.0f;
constexpr float kAnimationSeconds = 0.6f;
constexpr std::string_view kPulseClip = "event_pulse";
constexpr std::string_view kCopyTweenName = "event_points";
// The icons of task types 1 to 4.
constexpr std::string_view kTaskTypeIcons[] = {"icon_event_battle", "icon_event_donate", "icon_event_train",
                                              "icon_event_collect"};
constexpr std::string_view kTopRewardIcon = "icon_event_reward_gold";
constexpr std::string_view kThirdRewardIcon = "icon_event_reward_silver";
const engine::Color kOwnNameColour = {0.0f, 1.0f, 0.0f, 1.0f};

const std::string& Text(int32_t id) { return LocalizedStringTable::Instance().GetText(id); }

// Turns a reference into a plain pointer that can be null; the small setters below test it, so
// callers can pass the result straight on.
template <class T>
T* Live(const engine::Ref<T>& ref) {
  return ref.Get();
}

void SetShown(Element2D* element, bool shown) {
  if (element != nullptr) element->SetVisible(shown);
}

void SetText(Label2D* label, const std::string& text) {
  if (label != nullptr) label->SetText(text);
}

// The enabled look is set before the selection, so the selected state is the last thing applied to
// the tab.
void SetTab(Toggle2D* tab, bool enabled, bool selected) {
  if (tab == nullptr) return;
  // A toggle's disable shows its greyed look, its enable the normal one.
  if (enabled) {
    tab->Enable();
  } else {
    tab->Disable();
  }
  tab->SetSelected(selected);
}

TimescaleIndependentAnimation* AnimationOf(Element2D* element) {
  return element != nullptr ? element->gameObject()->GetComponent<TimescaleIndependentAnimation>() : nullptr;
}

// Finds a cell's part by its index and then the wanted component on it. The result is null for a
// cell of another type, an index past the end, an empty part or a missing component, so callers
// need no checks of their own before SetShown or SetText.
template <class T>
T* PartOf(Element2D* cell, size_t index) {
  auto* item = dynamic_cast<ListItem2D*>(cell);
  if (item == nullptr || index >= item->parts.size() || !item->parts[index]) return nullptr;
  return item->parts[index]->GetComponent<T>();
}

// The order of the add calls is a contract: ShowRankingPage reaches the parts by index through
// PartOf, so a part inserted in the middle shifts every later one. The three medals must stay next
// to each other, because the medal of place i is looked up as kMedal1 + i.
engine::GameObject* BuildCell(engine::Transform* parent) {
  PrefabBuilder b("Rank", parent);
  auto* cell = b.ListCell<ListItem2D>(kCellSize);
  const auto add = [&](Element2D* element) { cell->parts.emplace_back(element->gameObject()); };
  // The place ends where the name begins: the two read as one.
  add(b.Label("Position", {30, -30}, {50, 28}).AlignInBox(2));
  add(b.Label("Name", {164, -30}, {200, 28}).Fit().AlignInBox(0));
  add(b.Label("Rank", {325, -30}, {110, 28}).Fit());
  add(b.LeadingIcon(b.Label("Score", {445, -30}, {110, 28}), Icon::Star));
  // The presence light: nothing drawn for a player away without its art.
  add(BlankImage::Apply(b.Image("Offline", {515, -30}, {20, 20}).get()));
  add(b.Image("Online", {515, -30}, {20, 20}).Hidden());
  // A top place's medal: the star of the first three places.
  add(b.Pictogram("Medal1", {30, -30}, {50, 50}, Icon::Star).Hidden());
  add(b.Pictogram("Medal2", {30, -30}, {50, 50}, Icon::Star).Hidden());
  add(b.Pictogram("Medal3", {30, -30}, {50, 50}, Icon::Star).Hidden());
  add(b.Image("RewardIcon", {555, -30}, {40, 40}).Hidden());
  add(b.Label("RewardAmount", {610, -30}, {60, 28}).AlignInBox(0).Hidden());
  return b.root();
}

}  // namespace

// Follows a quarter circle, slow at first and fast at the end. From 100 to 200 at t = 0.6 the root
// is 0.8, so the result is 100 + 100 * 0.2 = 120. A t above 1 would take the root of a negative
// number, so the caller must cap it first.
float MetaEventWindow::EaseIn(float a, float b, float t) { return a + (b - a) * (1.0f - std::sqrt(1.0f - t * t)); }

// Elements made between Into and Out belong to the element named in Into, so hiding a page or the
// level panel hides its contents as well. Each Into needs its Out before the next sibling is
// built.
engine::GameObject* MetaEventWindow::BuildPrefab(engine::Transform* parent) {
  PrefabBuilder b("MetaEvent", parent);
  auto* w = b.Window<MetaEventWindow>();
  b.Modal(w->screen.Get());
  b.Image("Panel", {0, 0}, {1000, 640});
  b.Button("Close", {470, 290}, {70, 70}).Text("X").Bind(w->closeButton);
  b.Button("Companion", {-440, 290}, {90, 60}).TextKey("event_companion").Fit().Bind(w->companionButton);
  b.Label("Countdown", {0, 290}, {400, 30}).Bind(w->countdownLabel);
  b.Toggle("TaskTab", {-300, 230}, {200, 50}).TextKey("event_tab_tasks").Bind(w->taskTab);
  b.Toggle("RankingTab", {-80, 230}, {200, 50}).TextKey("event_tab_ranking").Bind(w->rankingTab);

  b.Element<Element2D>("LevelPanel", {330, 60}, {300, 420}).Hidden().Bind(w->levelPanel);
  b.Into(w->levelPanel.Get());
  b.LeadingIcon(b.Label("Points", {0, 160}, {120, 30}).Bind(w->pointsLabel), Icon::Star);
  b.Label("Level", {0, 120}, {260, 30}).Bind(w->levelLabel);
  b.Label("Score", {0, -160}, {260, 30}).Bind(w->scoreLabel);
  b.Button("LevelIconButton", {0, 20}, {140, 140}).Bind(w->levelIconButton);
  b.Image("LevelIcon", {0, 20}, {120, 120}).Bind(w->levelIcon);
  b.Image("Claimed", {40, -20}, {50, 50}).Hidden().Bind(w->claimedMarker);
  // A glow over the claim: without its picture it draws nothing, so it
  // never stands over the level's icon as a plain frame.
  BlankImage::Apply(b.Image("Claimable", {0, 20}, {150, 150}).Bind(w->claimableEffect));
  TimescaleIndependentAnimation::AttachOneShot(w->claimableEffect->gameObject(), std::string(kPulseClip),
                                               kAnimationSeconds);
  b.Bar("LevelBar", {0, -80}, {240, 16}).Bind(w->levelBar);
  b.Button("Info", {110, -120}, {50, 50}).Text("i").Bind(w->infoButton);
  b.Image("PointsIcon", {-110, 160}, {40, 40}).Bind(w->pointsIcon);
  b.Out();

  b.Element<Element2D>("TaskPage", {-170, 0}, {620, 440}).Hidden().Bind(w->taskPage);
  b.Into(w->taskPage.Get());
  for (size_t i = 0; i < kTaskRows; ++i) {
    const std::string n = std::to_string(i + 1);
    // Five tasks stand in a row, 120 apart from -240 to 240. Index 7 gives column 2, so x = 0, and
    // falls in the second row at y = 40. There are only two rows: an index of 10 would land on top
    // of index 5.
    const float x = -240.0f + static_cast<float>(i % 5) * 120.0f;
    const float y = i < 5 ? 150.0f : 40.0f;
    b.Toggle("Task" + n, {x, y}, {110, 100}).Bind(w->taskTabs[i]);
    b.Bar("TaskBar" + n, {x, y - 35}, {90, 10}).Bind(w->taskBars[i]);
    b.Image("TaskType" + n, {x, y + 15}, {50, 50}).Bind(w->taskTypeIcons[i]);
    b.Label("TaskProgress" + n, {x, y - 20}, {100, 22}).Bind(w->taskProgressLabels[i]);
    b.Image("TaskDone" + n, {x, y}, {110, 100}).Hidden().Bind(w->completionEffects[i]);
    b.Image("TaskFlash" + n, {x, y}, {110, 100}).Bind(w->completionAnimations[i]);
    // The flash is played through its animation component, which AnimationOf finds later on this
    // same object.
    TimescaleIndependentAnimation::AttachOneShot(w->completionAnimations[i]->gameObject(), std::string(kPulseClip),
                                                 kAnimationSeconds);
    b.Element<Element2D>("Badge" + n, {x + 40, y + 40}, {40, 30}).Hidden().Bind(w->badges[i]);
    b.Into(w->badges[i].Get());
    b.Label("BadgeText", {0, 0}, {40, 30}).Bind(w->badgeLabels[i]);
    b.Out();
  }
  b.Label("TaskName", {0, -40}, {560, 30}).Bind(w->taskNameLabel);
  b.Label("TaskDescription", {0, -80}, {560, 50}).Bind(w->taskDescriptionLabel);
  b.Label("PerUnitValue", {-200, -130}, {120, 30}).Bind(w->perUnitValueLabel);
  b.Label("ShownValue", {0, -130}, {120, 30}).Bind(w->shownValueLabel);
  b.Label("Multiplier1", {-120, -130}, {80, 30}).Bind(w->multiplierLabels[0]);
  b.Label("Multiplier2", {80, -130}, {80, 30}).Bind(w->multiplierLabels[1]);
  b.Button("TaskAction", {200, -180}, {180, 56}).Bind(w->taskActionButton);
  b.Label("TaskActionCooldown", {200, -220}, {180, 24}).Bind(w->cooldownLabel);
  b.Out();

  b.Element<Element2D>("RankingPage", {-170, 0}, {620, 440}).Hidden().Bind(w->rankingPage);
  b.Into(w->rankingPage.Get());
  // The window's prefab can be built more than once, while the cell's builder needs to be
  // registered only the first time.
  if (!engine::Prefabs::Contains(std::string(kCellPath))) engine::Prefabs::Register(std::string(kCellPath), &BuildCell);
  // The view is exactly six cells high, 6 * 60 = 360, and as wide as one cell; longer rankings run
  // past it.
  b.List("Ranking", {-315, 200}, {kCellSize.x, kCellSize.y * 6},
         {.viewSize = {kCellSize.x, kCellSize.y * 6}, .cellSize = kCellSize, .cellPrefab = std::string(kCellPath)})
      .Bind(w->rankingList);
  b.Out();

  b.Button("RewardInfo", {0, 0}, {420, 260}).Hidden().Bind(w->rewardInfoPopup);
  b.Into(w->rewardInfoPopup.Get());
  b.Label("Caption", {0, 90}, {380, 30}).Bind(w->rewardCaptionLabel);
  for (size_t i = 0; i < 3; ++i) {
    b.Label("Amount" + std::to_string(i + 1), {0, 40.0f - 50.0f * static_cast<float>(i)}, {300, 30})
        .Bind(w->rewardAmountLabels[i]);
  }
  b.Out();
  return b.root();
}

namespace {
// The window's part of the event's replies; it is kept for the run.
void GiveReplySteps() {
  // The event's state opens the window, or refreshes the open one.
  ServerApi::SetScreenStep("RequestMetaEvent", "MetaEventWindow", [](ServerRequest& reply) {
    // The cast is unchecked, so the request name given above must stay paired with this message
    // type. The same holds for the other steps below.
    auto& message = static_cast<MetaEventStateRequest&>(reply);
    MetaEventWindow* window = WindowManager::Instance().Get<MetaEventWindow>();
    // Read before Open is called, because afterwards the window counts as open and the first
    // drawing could not be told from a refresh.
    const bool wasOpen = window != nullptr && window->IsOpen();
    if (!wasOpen) {
      window = WindowManager::Instance().GetOrCreate<MetaEventWindow>();
      if (window == nullptr) return;
      window->Open();
    }
    // The fields must be filled before either page is drawn, since both pages and the level panel
    // read them.
    window->SetEventData(message);
    // Asks for the presence of everyone in the ranking. The answer comes later: Update notices the
    // changed reply count and has the ranking redrawn.
    std::vector<std::string> members;
    for (const EventRankEntry& entry : window->ranking) members.push_back(entry.userId);
    ClanPresence::Instance().Request(&members);
    if (wasOpen) {
      // This also resets the request timer and flag, which the opening path below has to do for
      // itself.
      window->RefreshCurrentPage();
      return;
    }
    // A drawn state re-arms the window's own requests also when it opens: a
    // request left unanswered while it was closed would stop them for good.
    window->lastStateTime = engine::Time::realtimeSinceStartup();
    window->stateRequestSent = false;
    // A running event opens on its tasks; in any other phase the ranking is what the player sees
    // first.
    if (window->phase == MetaEventWindow::kPhaseRunning) {
      window->ShowTaskPage();
    } else {
      window->ShowRankingPage();
    }
  });
  // An accepted choice starts the task's cooldown.
  ServerApi::SetScreenStep("SendMetaEventChoice", "MetaEventWindow", [](ServerRequest& reply) {
    MetaEventWindow* window = WindowManager::Instance().Get<MetaEventWindow>();
    if (window == nullptr) return;
    // The length comes from the server but is measured from the local moment the reply arrives, on
    // the same clock that UpdateTaskAction reads.
    window->taskActionCooldown = static_cast<MetaEventEntryRequest&>(reply).value;
    window->taskActionCooldownStart = engine::Time::realtimeSinceStartup();
    window->RefreshCurrentPage();
  });
  // The claimed reward is shown from the open window, which closes.
  ServerApi::SetScreenStep("ClaimMetaEventReward", "MetaEventWindow", [](ServerRequest& reply) {
    MetaEventWindow* window = WindowManager::Instance().Get<MetaEventWindow>();
    if (window == nullptr || !window->IsOpen()) return;
    // The window goes away before the reward is opened, so the two do not stand over each other.
    window->Close();
    ServerApi::OpenRewardItem(static_cast<MetaEventTextRequest&>(reply).text);
    ServerApi::ReloadOwnedItems(reply);
  });
}
}  // namespace

void MetaEventWindow::RegisterWindow() {
  // The window object is kept after closing, so its fields outlive a visit. That is why Show and
  // Open reset the state that must not carry over.
  WindowManager::Instance().AddRow<MetaEventWindow>(kWindowRow, std::string(kPrefabPath),
                                                    WindowLifetime::KeepForProcess);
  engine::Prefabs::Register(std::string(kPrefabPath), &MetaEventWindow::BuildPrefab);
  // The steps have to be in place before the window is first shown, because it is the state reply
  // itself that creates and opens it.
  GiveReplySteps();
}

void MetaEventWindow::Show() {
  Screen2DHandler::Show();
  GiveReplySteps();
  BindClick(Live(closeButton), this, &MetaEventWindow::OnCloseClicked);
  BindClick(Live(companionButton), this, &MetaEventWindow::OnCompanionClicked);
  BindClick(Live(levelIconButton), this, &MetaEventWindow::OnClaimEvent);
  BindClick(Live(infoButton), this, &MetaEventWindow::OnInfoEvent);
  BindClick(Live(rewardInfoPopup), this, &MetaEventWindow::OnPopupEvent);
  BindClick(Live(taskTab), this, &MetaEventWindow::OnTaskTabClicked);
  BindClick(Live(rankingTab), this, &MetaEventWindow::OnRankingTabClicked);
  BindClick(Live(taskActionButton), this, &MetaEventWindow::OnTaskActionEvent);
  for (size_t i = 0; i < kTaskRows; ++i) {
    Toggle2D* tab = Live(taskTabs[i]);
    if (tab == nullptr) continue;
    // All task tabs share one click method, which reads this index back to learn which of them was
    // tapped.
    tab->SetData(kTaskIndexKey, static_cast<int32_t>(i));
    BindClick(tab, this, &MetaEventWindow::OnTaskSelected);
  }
  // Showing the window again must not add a second handler for the same message.
  if (!HasHandler(std::string(kDestroyCopyMessage))) {
    RegisterMessage(std::string(kDestroyCopyMessage), [](const engine::MessageArg& arg) {
      // The pointer form of any_cast gives null for an argument of another type instead of
      // throwing. The reference inside is tested as well, since the copy may already be gone when
      // its flight ends.
      if (const auto* copy = std::any_cast<engine::Ref<engine::GameObject>>(&arg)) {
        if (*copy) engine::Object::Destroy(copy->Get());
      }
    });
  }
  // Drops gains left from an earlier visit, so an old animation neither resumes nor starts again.
  gain = 0;
  completedTasks.reset();
  animating = false;
  const float now = engine::Time::realtimeSinceStartup();
  lastStateTime = now;
  taskActionCooldownStart = now;
  // The level icons come in three sizes; the tenth is the large one again.
  static constexpr float kScales[] = {0.85f, 1.0f, 1.15f, 0.85f, 1.0f, 1.15f, 0.85f, 1.0f, 1.15f, 1.15f};
  // One scale per level, with level 1 at entry 0. The lower bound of 0 matters because a negative
  // count cast to size_t would ask for an enormous vector.
  iconScales.assign(static_cast<size_t>(std::max(GameDataRegistry::Instance().GetEventLevelCount(), 0)), 0.0f);
  for (size_t i = 0; i < iconScales.size() && i < std::size(kScales); ++i) iconScales[i] = kScales[i];
}

// Clears what a kept window might still show from its last visit: the countdown text, the reward
// popup and the marks of completed tasks.
void MetaEventWindow::Open(bool flag) {
  Screen2DHandler::Open(flag);
  SetText(Live(countdownLabel), "");
  SetShown(Live(rewardInfoPopup), false);
  for (const auto& effect : completionEffects) SetShown(Live(effect), false);
}

// Replaces the whole event state and draws nothing; the caller redraws afterwards. The lists are
// cleared before they are filled, so an entry missing from the new reply does not linger.
void MetaEventWindow::SetEventData(const MetaEventStateRequest& reply) {
  tasks.clear();
  for (const MetaEventEntry& e : reply.entries) {
    tasks.push_back({.taskId = e.id, .current = e.second, .target = e.third, .value = e.progress,
                     .multiplier = e.last});
  }
  score = reply.progressValue;
  claimed = reply.progressFlag;
  // The counters are read by position: 0 is the points, 1 the phase, 2 the seconds left and 3 the
  // task cooldown.
  points = reply.counters[0];
  phase = reply.counters[1];
  countdown = reply.counters[2];
  // The countdown is not decremented. Update subtracts the time passed since this stamp, so the
  // length and the stamp must be set together.
  countdownReceived = engine::Time::realtimeSinceStartup();
  ranking.clear();
  for (const MetaEventPlayerEntry& p : reply.players) {
    ranking.push_back(
        {.userId = p.userId, .name = p.text, .rank = p.values[0], .score = p.values[1], .position = p.values[2]});
  }
  gain = reply.further;
  // An absent list is kept apart from an empty one: ShowTaskPage starts the gain animation only
  // when a list was given and the gain is positive.
  if (reply.idsGiven) {
    completedTasks = reply.ids;
  } else {
    completedTasks.reset();
  }
  taskActionCooldown = reply.counters[3];
}

// Does nothing while the window is closed, so a kept window sends no requests in the background.
void MetaEventWindow::Update() {
  if (!IsOpen()) return;
  const float now = engine::Time::realtimeSinceStartup();
  // With 90 seconds received at 1000, a clock of 1030.5 leaves 59.5, which is shown as 59 whole
  // seconds. The lower bound keeps an overdue countdown at 0.
  const float remaining = std::max(0.0f, static_cast<float>(countdown) - (now - countdownReceived));
  if (remaining > 0.0f) {
    const int32_t text = phase == kPhaseRunning ? kRunningCountdownText : kClaimCountdownText;
    SetText(Live(countdownLabel),
            SafeFormat::Format(Text(text), DurationFormatter::Format(static_cast<int32_t>(remaining))));
  } else {
    SetText(Live(countdownLabel), std::string(kCountdownEnded));
    // At zero the state is asked for again, as the phase may have moved on. The flag holds this to
    // one request until a state has been drawn, instead of one per frame.
    if (!stateRequestSent) {
      ServerApi::RequestMetaEvent();
      stateRequestSent = true;
    }
  }
  // Refreshes a window that stays open for long. If the ended countdown has just sent a request,
  // the raised flag stops a second one in the same frame.
  if (now - lastStateTime >= kStateRequestSeconds && !stateRequestSent) {
    ServerApi::RequestMetaEvent();
    stateRequestSent = true;
  }
  UpdateTaskAction(now);
  if (animating) {
    // The gain runs on Time::time, unlike the countdowns, so animationStart must be stamped from
    // that same clock.
    float t = (engine::Time::time() - animationStart) / kGainSeconds;
    // Capping t at 1 keeps EaseIn in its range and makes the last step land on the real points and
    // score, even when a long frame overshoots the end.
    if (t >= 1.0f) {
      animating = false;
      t = 1.0f;
    }
    currentPoints = EaseIn(startPoints, static_cast<float>(points), t);
    currentScore = EaseIn(startScore, static_cast<float>(score), t);
    ShowAnimatedLevel();
  }
  // Presence replies are noticed by comparing counts, so several replies between two frames cause
  // a single redraw.
  const int32_t replies = ClanPresence::Instance().replyCount;
  if (replies != seenPresenceReplies_) {
    seenPresenceReplies_ = replies;
    OnPresenceChanged();
  }
}

// The button changes only when the cooldown starts or ends; taskActionLive remembers which side it
// is on. Without it the click listener would be added again on each frame, while the remaining
// time is rewritten every time.
void MetaEventWindow::UpdateTaskAction(float now) {
  Button2D* button = Live(taskActionButton);
  const float elapsed = now - taskActionCooldownStart;
  const UiEventHandler handler = UiEventHandler::Bind(this, &MetaEventWindow::OnTaskActionEvent);
  // The exact end still counts as cooling down, and OnTaskActionClicked uses the same boundary.
  // With a cooldown of 30 and 12.4 seconds gone, 17.6 remain and 17 is shown.
  if (elapsed <= static_cast<float>(taskActionCooldown)) {
    if (taskActionLive) {
      if (button != nullptr) {
        button->RemoveListener(UiEventKind::Click, handler);
        button->Disable();
      }
      taskActionLive = false;
    }
    SetText(Live(cooldownLabel),
            DurationFormatter::Format(static_cast<int32_t>(static_cast<float>(taskActionCooldown) - elapsed)));
  } else {
    if (!taskActionLive) {
      if (button != nullptr) {
        BindClick(button, handler);
        button->Enable();
      }
      taskActionLive = true;
    }
    SetText(Live(cooldownLabel), "");
  }
}

// Draws the panel for the points and score it is given rather than the stored ones, so it serves
// both the settled state and the in-between values of the gain animation. If no level row fits the
// points, the panel stays as it was.
void MetaEventWindow::ShowLevelOf(int32_t shownPoints, int32_t shownScore) {
  GameDataRegistry& data = GameDataRegistry::Instance();
  const auto row = data.GetEventLevelForPoints(shownPoints);
  if (!row) return;
  int32_t span = row->threshold;
  int32_t progress = shownPoints;
  // The bar measures progress inside the current level only. If level 3 ends at 500, level 2 at
  // 200 and the points are 350, then the span is 300, the progress 150 and the bar half full.
  // Level 1 has no row before it and is measured from 0.
  if (row->level > 1) {
    if (const auto prev = data.GetEventLevelRow(row->level - 1)) {
      span = row->threshold - prev->threshold;
      progress = shownPoints - prev->threshold;
    }
  }
  SetShown(Live(levelPanel), true);
  SetText(Live(pointsLabel), std::to_string(shownPoints) + std::string(kSeparator) + std::to_string(row->threshold));
  SetText(Live(levelLabel), SafeFormat::Format(Text(kLevelText), std::to_string(row->level)));
  SetText(Live(scoreLabel), SafeFormat::Format(Text(kScoreText), std::to_string(shownScore)));
  auto icon = ResourceLoader::Instance().LoadCategory14Icon(row->iconName);
  // The button the claim is tapped on wears the level's icon too.
  // Without the level's icon in the content, the points' star.
  if (Button2D* button = Live(levelIconButton)) IconSheet::ShowOr(button, icon, Icon::Star);
  if (Label2D* image = Live(levelIcon)) {
    image->SetTexture(icon);
    // A level of 0 would wrap round to a huge index here, which the size test on the next line
    // catches.
    const size_t at = static_cast<size_t>(row->level - 1);
    const float s = at < iconScales.size() ? iconScales[at] : 0.0f;
    image->transform()->SetLocalScale({s, s, s});
  }
  if (ProgressBar2D* bar = Live(levelBar)) {
    // A span of 0 shows a full bar and avoids dividing by zero.
    bar->SetValue(span != 0 ? static_cast<float>(progress) / static_cast<float>(span) : 1.0f);
  }
}

// During the claim phase the icon button and the info button take turns: a claimable reward
// enables the icon and hides the info, otherwise the reverse. While the event runs there is
// nothing to claim, so the info always shows. Another phase leaves both buttons as they are.
void MetaEventWindow::ShowClaimState(int32_t level) {
  Button2D* icon = Live(levelIconButton);
  if (phase == kPhaseClaim) {
    const bool claimable = !claimed && score >= 1 && level >= 2;
    SetShown(Live(infoButton), !claimable);
    if (icon != nullptr) {
      if (claimable) {
        icon->Enable();
      } else {
        icon->Disable();
      }
    }
  } else if (phase == kPhaseRunning) {
    SetShown(Live(infoButton), true);
    if (icon != nullptr) icon->Disable();
  }
}

void MetaEventWindow::ShowLevelPanel() {
  ShowLevelOf(points, score);
  const auto row = GameDataRegistry::Instance().GetEventLevelForPoints(points);
  // Without a level row the level is 0, which fails each test for a claim.
  const int32_t level = row ? row->level : 0;
  SetShown(Live(claimedMarker), false);
  TimescaleIndependentAnimation* pulse = AnimationOf(Live(claimableEffect));
  if (claimed) {
    if (phase == kPhaseClaim) {
      SetShown(Live(claimedMarker), true);
    } else if (pulse != nullptr) {
      pulse->Stop();
    }
  } else if (pulse != nullptr) {
    // Level 1 earns no claim. The glow asks for the same level and score as ShowClaimState and
    // OnClaimClicked, so these three must change together or it would point at a button that does
    // nothing.
    if (phase == kPhaseClaim && level > 1 && score > 0) {
      pulse->PlayDefault();
    } else {
      pulse->Stop();
    }
  }
  ShowClaimState(level);
}

// Fractions are cut off, so the shown numbers climb in whole steps. The level is looked up anew on
// each frame, so its icon and bar move on as soon as the points reach the next level.
void MetaEventWindow::ShowAnimatedLevel() {
  const int32_t shownPoints = static_cast<int32_t>(currentPoints);
  ShowLevelOf(shownPoints, static_cast<int32_t>(currentScore));
  const auto row = GameDataRegistry::Instance().GetEventLevelForPoints(shownPoints);
  ShowClaimState(row ? row->level : 0);
}

void MetaEventWindow::ShowTaskPage() {
  SetTab(Live(taskTab), true, true);
  if (Toggle2D* tab = Live(rankingTab)) tab->SetSelected(false);
  // With no tasks the page stays hidden. RefreshCurrentPage goes by this visibility, so its next
  // call then draws the ranking.
  SetShown(Live(taskPage), !tasks.empty());
  SetShown(Live(rankingPage), false);
  ShowLevelPanel();
  GameDataRegistry& data = GameDataRegistry::Instance();
  // Bounded by both the list and the fixed number of widgets: surplus tasks are not drawn, and
  // widgets past the end of a short list are left untouched.
  for (size_t i = 0; i < tasks.size() && i < kTaskRows; ++i) {
    const EventTaskState& task = tasks[i];
    const auto row = data.GetEventTaskRow(task.taskId);
    if (ProgressBar2D* bar = Live(taskBars[i])) {
      // A target of 0 counts as complete, which also avoids the division.
      bar->SetValue(task.target != 0 ? static_cast<float>(task.current) / static_cast<float>(task.target) : 1.0f);
    }
    // A task without a table row gets type 0. That lies outside 1 to 4, so the icon name is empty
    // and the icon array is not read out of range.
    const int32_t type = row ? row->taskType : 0;
    const std::string_view iconName = type >= 1 && type <= 4 ? kTaskTypeIcons[type - 1] : std::string_view();
    if (Label2D* icon = Live(taskTypeIcons[i])) icon->SetTexture(ResourceLoader::Instance().LoadCategory30Icon(iconName));
    SetText(Live(taskProgressLabels[i]),
            std::to_string(task.current) + std::string(kSeparator) + std::to_string(task.target));
    if (Toggle2D* tab = Live(taskTabs[i])) tab->SetSelected(false);
    const bool badge = task.multiplier >= 2;
    SetShown(Live(badges[i]), badge);
    if (badge) SetText(Live(badgeLabels[i]), SafeFormat::Format(Text(kMultiplierText), std::to_string(task.multiplier)));
  }
  for (const auto& effect : completionEffects) SetShown(Live(effect), false);
  // Must follow the loop, which deselects the tabs it draws; this puts the remembered selection
  // back.
  SelectTask(selectedTask);
  // Comes last because the marks it shows for completed tasks are hidden just above, and because
  // the level panel must already be drawn before the counting starts.
  if (gain > 0 && completedTasks.has_value()) StartGainAnimation();
}

// Marks the chosen tab and fills the details below the tabs. It does not deselect the tab chosen
// before, so callers do that first.
void MetaEventWindow::SelectTask(int32_t index) {
  if (tasks.empty()) return;
  // A selection past the current task list (the list shrank) falls back to
  // the first task rather than reading past it.
  if (index < 0 || static_cast<size_t>(index) >= tasks.size()) index = 0;
  selectedTask = index;
  if (static_cast<size_t>(index) < kTaskRows) {
    if (Toggle2D* tab = Live(taskTabs[static_cast<size_t>(index)])) tab->SetSelected(true);
  }
  const EventTaskState& task = tasks[static_cast<size_t>(index)];
  const auto row = GameDataRegistry::Instance().GetEventTaskRow(task.taskId);
  const LocalizedStringTable& strings = LocalizedStringTable::Instance();
  // A task without a table row shows no name, description or shown value.
  SetText(Live(taskNameLabel), row ? strings.GetTextByKey(row->nameKey) : std::string());
  SetText(Live(taskDescriptionLabel),
          row ? SafeFormat::Format(strings.GetTextByKey(row->descriptionKey), std::to_string(row->descriptionNumber))
              : std::string());
  // The task's value already includes the multiplier, so it is divided out again: 60 at a
  // multiplier of 3 shows 20. This is whole-number division, and a multiplier of 0 shows 0.
  SetText(Live(perUnitValueLabel), std::to_string(task.multiplier != 0 ? task.value / task.multiplier : 0));
  SetText(Live(shownValueLabel), row ? std::to_string(row->shownValue) : std::string());
  const std::string multiplier =
      task.multiplier >= 2 ? SafeFormat::Format(Text(kMultiplierText), std::to_string(task.multiplier)) : std::string();
  for (const auto& label : multiplierLabels) SetText(Live(label), multiplier);
}

void MetaEventWindow::OnTaskSelected(const UiEvent& event) {
  const auto* sender = event.GetSenderAs<Element2D>();
  if (sender == nullptr || !sender->HasData(kTaskIndexKey)) return;
  const int32_t index = sender->GetData<int32_t>(kTaskIndexKey);
  // The old tab is deselected before SelectTask overwrites selectedTask, the only record of which
  // tab it was. Tapping the selected tab again therefore leaves it selected.
  if (selectedTask >= 0 && static_cast<size_t>(selectedTask) < kTaskRows) {
    if (Toggle2D* tab = Live(taskTabs[static_cast<size_t>(selectedTask)])) tab->SetSelected(false);
  }
  SelectTask(index);
}

// Rebuilds the list from the stored ranking on each call, which is why a new presence reply can
// simply run it again. It needs no request of its own.
void MetaEventWindow::ShowRankingPage() {
  if (Toggle2D* tab = Live(taskTab)) tab->SetSelected(false);
  if (Toggle2D* tab = Live(rankingTab)) tab->SetSelected(true);
  SetShown(Live(taskPage), false);
  SetShown(Live(rankingPage), true);
  const auto row = GameDataRegistry::Instance().GetEventLevelForPoints(points);
  const int32_t level = row ? row->level : 0;
  if (ListView2D* list = Live(rankingList)) {
    list->Clear();
    const std::vector<Element2D*> cells = list->AddItems(static_cast<int32_t>(ranking.size()));
    const std::string& ownId = AccountSession::Instance().GetUserId();
    ClanPresence& presence = ClanPresence::Instance();
    for (size_t i = 0; i < cells.size() && i < ranking.size(); ++i) {
      Element2D* cell = cells[i];
      const EventRankEntry& entry = ranking[i];
      // Starts with the medals and the reward hidden, so that only the first three cells turn
      // theirs on.
      for (size_t part = kMedal1; part <= kRewardAmount; ++part) SetShown(PartOf<Element2D>(cell, part), false);
      // The top three go by their order in the reply, while the printed place is the entry's own
      // position. The first two share one reward icon and the third has another.
      if (i < 3) {
        SetShown(PartOf<Element2D>(cell, kMedal1 + i), true);
        if (auto* icon = PartOf<Label2D>(cell, kRewardIcon)) {
          icon->SetVisible(true);
          IconSheet::ShowOr(icon, ResourceLoader::Instance().LoadCategory7Icon(i < 2 ? kTopRewardIcon : kThirdRewardIcon),
                            Icon::Premium);
        }
        if (auto* amount = PartOf<Label2D>(cell, kRewardAmount)) {
          amount->SetVisible(true);
          // Reading the row here relies on the level test before it: without a row the level is 0,
          // so the row is not touched. A player with no score gets the placeholder even in a top
          // place.
          amount->SetText(level > 1 && entry.score > 0 ? std::to_string(row->placeAmounts[i]) : std::string(kNoAmount));
        }
      }
      SetText(PartOf<Label2D>(cell, kPosition), std::to_string(entry.position));
      if (auto* name = PartOf<Label2D>(cell, kName)) {
        name->SetText(entry.name);
        if (entry.userId == ownId) {
          name->SetTextColor(kOwnNameColour.r, kOwnNameColour.g, kOwnNameColour.b, kOwnNameColour.a);
        }
      }
      SetText(PartOf<Label2D>(cell, kRank), ClanModel::GetRankText(entry.rank));
      SetText(PartOf<Label2D>(cell, kScore), std::to_string(entry.score));
      // While nobody is known to be online the lights are left alone, so that missing presence
      // data does not mark the whole clan as offline.
      if (presence.CountOnline() > 0) {
        const bool online = presence.IsOnline(entry.userId);
        SetShown(PartOf<Element2D>(cell, kOffline), !online);
        SetShown(PartOf<Element2D>(cell, kOnline), online);
      }
    }
  }
  ShowLevelPanel();
  // Done at the end, because it settles the tab's enabled look along with its selection: in the
  // claim phase the task page can no longer be chosen, and its tab is greyed.
  SetTab(Live(taskTab), phase != kPhaseClaim, false);
}

void MetaEventWindow::StartGainAnimation() {
  for (int32_t n : completedTasks.value_or(std::vector<int32_t>{})) {
    // The list counts tasks from 1 while the widgets count from 0, so 1 means index 0. Numbers
    // outside the window's rows are skipped.
    if (n < 1 || static_cast<size_t>(n) > kTaskRows) continue;
    const size_t i = static_cast<size_t>(n - 1);
    Element2D* flash = Live(completionAnimations[i]);
    if (TimescaleIndependentAnimation* animation = AnimationOf(flash)) animation->PlayDefault();
    SetShown(Live(completionEffects[i]), true);
    // The flash is handed over as a reference, so the coroutine can tell whether the object still
    // exists when it runs.
    if (flash != nullptr) StartCoroutine(FlightCoroutine(engine::Ref<engine::GameObject>(flash->gameObject()), kCopiesPerTask));
  }
  // Counting starts from the values before the gain: 120 points with a gain of 20 run from 100 to
  // 120. The same gain is taken off the score.
  startPoints = currentPoints = static_cast<float>(points - gain);
  startScore = currentScore = static_cast<float>(score - gain);
  // Uses up the list, so that drawing the task page again from the same state does not replay the
  // animation. The gain itself stays, but it starts nothing alone.
  completedTasks.reset();
  animating = true;
  animationStart = engine::Time::time();
}

engine::IEnumerator MetaEventWindow::FlightCoroutine(engine::Ref<engine::GameObject> source, int32_t copyCount) {
  if (SoundPlayer* sound = SceneRefs::soundPlayer.Get()) sound->Play(kFlightSound);
  if (!source || !pointsIcon || !screen) co_return;
  engine::Transform* space = screen->transform();
  // Both ends are converted into the screen's own space, because the copies become children of the
  // screen and are moved in local coordinates.
  const engine::Vector3 start = space->InverseTransformPoint(source->transform()->position());
  const engine::Vector3 end = space->InverseTransformPoint(pointsIcon->transform()->position());
  const int32_t n = std::min(copyCount, kCopiesPerTask);
  for (int32_t k = 0; k < n; ++k) {
    // Checked again on each round: the window may have been destroyed during the wait, and the
    // icon and the screen are both used below.
    if (!pointsIcon || !screen) co_return;
    engine::GameObject* copy = engine::Instantiate(pointsIcon->gameObject());
    if (copy != nullptr) {
      // The copy does not keep its world placement when it gets its new parent; the scale and
      // position are set explicitly right after.
      copy->transform()->SetParent(space, false);
      copy->transform()->SetLocalScale(pointsIcon->transform()->localScale());
      copy->transform()->SetLocalPosition({start.x, start.y, kCopyDepth});
      copy->SetActive(true);
      copyStartTimes.push_back(engine::Time::time());
      // When the move ends, the tween sends the destroy message to this window's object with the
      // copy as its argument, and the handler registered in Show removes it. The argument must
      // stay a Ref to a GameObject, since the handler ignores other types.
      TweenEngine::MoveTo(copy, TweenArgs::FromPairs({TweenKeys::TweenName, std::string(kCopyTweenName),
                                                      TweenKeys::Duration, kCopyFlightSeconds, TweenKeys::Easing,
                                                      kCopyEase, TweenKeys::Position,
                                                      engine::Vector3{end.x, end.y, kCopyDepth},
                                                      TweenKeys::LocalSpace, true, TweenKeys::CompleteMessage,
                                                      std::string(kDestroyCopyMessage),
                                                      TweenKeys::CompleteMessageTarget, gameObject(),
                                                      TweenKeys::CompleteMessageParam,
                                                      engine::Ref<engine::GameObject>(copy)}));
    }
    // Spaces the copies out in time, so they fly as a trail instead of on top of one another.
    co_await engine::WaitForSeconds{kCopyIntervalSeconds};
  }
}

// Follows the tables from the level's row to its reward item, from there to a group of ids, and
// from each id to its first entry, whose item type picks the line. If a link is missing before the
// group is found, the popup is not opened.
void MetaEventWindow::ShowRewardInfo() {
  GameDataRegistry& data = GameDataRegistry::Instance();
  const auto row = data.GetEventLevelForPoints(points);
  if (!row) return;
  const auto item = data.GetRowByKey(std::to_string(row->rewardItemKey));
  if (!item) return;
  // The keyed item's group text is its third column.
  const std::vector<int32_t>* group = data.GetRewardGroup(item->column2);
  if (group == nullptr) return;
  // Reset first, so a kind of reward this level does not give shows the placeholder and not the
  // amount of a level viewed before.
  for (const auto& label : rewardAmountLabels) SetText(Live(label), std::string(kNoAmount));
  SetText(Live(rewardCaptionLabel), std::string(kRewardCaption));
  for (int32_t id : *group) {
    const auto entries = data.GetRewardEntries(std::to_string(id));
    if (entries.empty()) continue;
    const auto entryItem = data.GetRowByKey(entries.front()->itemKey);
    if (!entryItem) continue;
    const std::string text = std::to_string(entries.front()->secondAmount) + std::string(kSeparator) +
                             std::to_string(entries.front()->firstAmount);
    // Only three item types have a line, and others are passed over. If two ids lead to the same
    // type, the later one is what remains.
    if (entryItem->itemType == ItemType::RewardPremium) {
      SetText(Live(rewardAmountLabels[0]), text);
    } else if (entryItem->itemType == ItemType::Reward22) {
      SetText(Live(rewardAmountLabels[1]), text);
    } else if (entryItem->itemType == ItemType::RewardCappedPoints) {
      SetText(Live(rewardAmountLabels[2]), text);
    }
  }
  SetShown(Live(rewardInfoPopup), true);
}

void MetaEventWindow::HideRewardInfo() { SetShown(Live(rewardInfoPopup), false); }

void MetaEventWindow::OnClaimClicked() {
  // Checks the claim again for itself and does not rely on the button having been disabled. The
  // level test below completes the same condition.
  if (phase != kPhaseClaim || claimed || score <= 0) return;
  const auto row = GameDataRegistry::Instance().GetEventLevelForPoints(points);
  if (!row || row->level < 2) return;
  ServerApi::ClaimMetaEventReward();
  // Set without waiting for the reply, so a second tap sends nothing and the panel shows the
  // claimed mark at once. The next state reply overwrites it with the server's answer.
  claimed = true;
  ShowLevelPanel();
}

void MetaEventWindow::OnTaskActionClicked() {
  const float now = engine::Time::realtimeSinceStartup();
  if (now - taskActionCooldownStart <= static_cast<float>(taskActionCooldown)) return;
  // The server is sent task numbers that start at 1, so the first tab, index 0, goes out as 1.
  ServerApi::SendMetaEventChoice(selectedTask + 1);
  ServerApi::RequestMetaEvent();
  // The state was requested directly here, so the flag is raised by hand to keep Update from
  // asking again before the answer.
  stateRequestSent = true;
}

// Called once new state has arrived, so it restarts the request interval and lets Update send
// again before it redraws whichever page is visible.
void MetaEventWindow::RefreshCurrentPage() {
  lastStateTime = engine::Time::realtimeSinceStartup();
  stateRequestSent = false;
  if (taskPage && taskPage->IsVisible()) {
    ShowTaskPage();
  } else {
    ShowRankingPage();
  }
}

void MetaEventWindow::OnPresenceChanged() {
  // Only the ranking shows presence lights, so the task page needs no redraw.
  if (rankingPage && rankingPage->IsVisible()) ShowRankingPage();
}

void MetaEventWindow::OnCloseClicked(const UiEvent&) { Close(); }

void MetaEventWindow::OnCompanionClicked(const UiEvent&) {
  if (auto* companion = WindowManager::Instance().GetOrCreate<MetaEventCompanionWindow>()) companion->Open();
}

}  // namespace game
