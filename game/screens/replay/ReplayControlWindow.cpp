/*
 * Builds the control bar laid over a replayed battle and keeps it in step with the playback. The
 * battle flow reaches it through three hooks placed in FlowScreens::steps: one shows and resets
 * the bar, one applies a list of orders to it, one reports its state. The player's clicks go the
 * other way, into BattleCommandLog for speed and pause and into GameFlowController for leaving or
 * starting over. ResetForReplay loads the stop percentage that caps later destruction figures, so
 * it has to run before a replay's orders arrive.
 */
#include "game/screens/replay/ReplayControlWindow.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

#include "engine/assets/Prefabs.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/math/Convert.h"
#include "engine/runtime/Time.h"
#include "game/flow/FlowBattleView.h"
#include "game/flow/FlowScreens.h"
#include "game/battle/core/BattleCommandLog.h"
#include "game/battle/core/BattleWorld.h"
#include "game/battle/units/CombatDataRegistry.h"
#include "game/battle/units/PathLineRenderer.h"
#include "game/core/DeviceUtil.h"
#include "game/core/DurationFormatter.h"
#include "game/core/LocalizedStringTable.h"
#include "game/core/SafeFormat.h"
#include "game/flow/GameFlowController.h"
#include "game/screens/loading/ServerWaitWindow.h"
#include "game/ui/kit/BlankImage.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/ClickBinding.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/LayoutArea.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/ProgressBar2D.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/TimescaleIndependentAnimation.h"
#include "game/ui/windows/WindowBackdrop.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

constexpr int32_t kWindowRow = 192;
constexpr std::string_view kPercentSuffix = "%";
// Handed to AttachOneShot as the length of each animated star's clip.
constexpr float kStarClipSeconds = 0.4f;

// An unbound label is skipped, so callers may set texts without testing each element; SetShown
// does the same for visibility.
void SetText(const engine::Ref<Label2D>& label, const std::string& text) {
  if (label) label->SetText(text);
}

void SetShown(const engine::Ref<Element2D>& element, bool shown) {
  if (element) element->SetVisible(shown);
}

std::string Text(int32_t id) { return LocalizedStringTable::Instance().GetText(id); }

}  // namespace

// Each Take call cuts a strip off an area and leaves the rest for the next call, so the order of
// the cuts decides where everything lands. Moving one shifts all the areas taken after it.
engine::GameObject* ReplayControlWindow::BuildPrefab(engine::Transform* parent) {
  PrefabBuilder b("ReplayControl", parent);
  auto* w = b.Window<ReplayControlWindow>();
  // A bar over the replayed battle: names and the leave button along the
  // top, the stars and loot below them, the playback controls at the bottom.
  LayoutArea area = LayoutArea::Of({1136, 640}).Inset(12);
  LayoutArea top = area.TakeTop(48, 8);
  // Placed before the leave button and the names are cut from the strip, so it is centred on the
  // full width rather than on what remains.
  const LayoutArea destruction = top.Anchored({120, 40}, 0, 0);
  const LayoutArea leave = top.TakeRight(120, 12);
  b.Button("Leave", leave.centre, leave.size).TextKey("replay_leave").Fit().Bind(w->leaveButton);
  const LayoutArea firstName = top.TakeLeft(300, 12);
  b.Label("FirstName", firstName.centre, {firstName.size.x, 36}).Fit().Bind(w->firstNameLabel);
  const LayoutArea secondName = top.TakeRight(300, 12);
  b.Label("SecondName", secondName.centre, {secondName.size.x, 36}).Fit().Bind(w->secondNameLabel);
  // The share of the base destroyed, after a building's mark.
  b.LeadingIcon(b.Label("Destruction", destruction.centre, destruction.size).Fit().Bind(w->destructionLabel), Icon::Building);
  const LayoutArea time = area.TakeTop(32, 8).Anchored({120, 32}, 0, 0);
  b.LeadingIcon(b.Label("Time", time.centre, time.size).Fit().Bind(w->timeLabel), Icon::Clock);
  const LayoutArea starRow = area.TakeTop(56, 8);
  for (int32_t i = 0; i < kStarCount; ++i) {
    const std::string n = std::to_string(i + 1);
    // With starRow.centre.x at 0 the first three stars stand at -60, 0 and 60.
    const engine::Vector2 at{starRow.centre.x - 60.0f + 60.0f * static_cast<float>(i), starRow.centre.y};
    b.Image("Star" + n, at, {48, 48}).Hidden().Bind(w->stars[static_cast<size_t>(i)]);
    // Sits on the same spot as the plain star but slightly larger, and stays hidden until
    // ShowAnimatedStars reveals it and plays the clip attached here.
    auto star = b.Image("AnimatedStar" + n, at, {56, 56}).Hidden();
    star.Bind(w->animatedStars[static_cast<size_t>(i)]);
    w->animatedStarClips[static_cast<size_t>(i)] =
        TimescaleIndependentAnimation::AttachOneShot(star.get()->gameObject(), std::string(kStarClip),
                                                     kStarClipSeconds);
  }
  b.Image("StarEffect", starRow.centre, {200, 56}).Hidden().Bind(w->starEffect);
  const LayoutArea controls = area.TakeBottom(90, 8);
  // Cut after the controls, so it lies directly above them. The width is four cells of 50 with
  // three gaps of 10, 230 in all, and must match the Row(4, 10) split further down.
  const LayoutArea extras = area.TakeBottom(50, 8).Anchored({4 * 50 + 3 * 10, 50}, -1, 0);
  // The loot taken and left, by resource, in a column at the left.
  LayoutArea loot = area.TakeLeft(300);
  // Three rows of 32 with two gaps of 8 need a height of 112; the same row count and gap go to
  // Column. The loop below indexes the loot label arrays by row, so more rows would need larger
  // arrays.
  const std::vector<LayoutArea> rows = loot.TakeTop(3 * 32 + 2 * 8, 16).Column(3, 8);
  for (size_t i = 0; i < rows.size(); ++i) {
    LayoutArea row = rows[i];
    const LayoutArea taken = row.TakeLeft(140, 8);
    // Resource ids start at 1 while rows start at 0.
    const Icon kind = IconSheet::ForResource(static_cast<int32_t>(i) + 1);
    b.LeadingIcon(b.Label("LootTaken" + std::to_string(i + 1), taken.centre, taken.size).Fit().Bind(w->lootTakenLabels[i]),
                  kind);
    const LayoutArea left = row.TakeLeft(140);
    b.LeadingIcon(b.Label("LootLeft" + std::to_string(i + 1), left.centre, left.size).Fit().Bind(w->lootLeftLabels[i]),
                  kind);
  }
  const LayoutArea percent = loot.TakeTop(32, 8).Anchored({200, 32}, -1, 0);
  b.Label("LootLeftPercent", percent.centre, percent.size).Fit().Bind(w->lootLeftPercentLabel);
  const LayoutArea bar = loot.TakeTop(20).Anchored({220, 20}, -1, 0);
  b.Bar("LootLeftBar", bar.centre, bar.size).Bind(w->lootLeftBar);
  auto notice = b.Image("Notice", {0, 160}, {520, 48}).Hidden();
  notice.Bind(w->noticePanel);
  // Elements built between Into and Out become children of the notice image, so hiding the panel
  // hides its text as well.
  b.Into(notice.get());
  b.Label("NoticeText", {0, 0}, {500, 40}).Fit().Bind(w->noticeLabel);
  b.Out();
  auto play = b.Image("PlayPanel", controls.centre, {900, controls.size.y});
  play.Bind(w->playPanel);
  b.Into(play.get());
  // The speed's text stands on its button, as the battle's does.
  auto speed = b.Button("Speed", {-120, 0}, {140, 64});
  speed.Bind(w->speedButton);
  b.Label("SpeedText", {-120, 0}, {140, 40}).Fit().Bind(w->speedLabel);
  auto pause = b.Button("Pause", {40, 0}, {80, 64});
  pause.Bind(w->pauseButton);
  b.Into(pause.get());
  b.Pictogram("PauseIcon", {0, 0}, {40, 40}, Icon::Pause).Bind(w->pauseIcon);
  // Shares its place with the pause icon. ResetForReplay and OnPauseClicked set the two oppositely
  // so that one shows at a time.
  b.Pictogram("PlayIcon", {0, 0}, {40, 40}, Icon::Replay).Hidden().Bind(w->playIcon);
  b.Out();
  b.Out();
  // The running replay's effect: nothing beside the controls without its art.
  BlankImage::Apply(
      b.Image("RunningExtra", {controls.centre.x + 380.0f, controls.centre.y}, {120, 60}).Bind(w->runningExtra).get());
  const std::vector<LayoutArea> extraCells = extras.Row(4, 10);
  for (size_t i = 0; i < extraCells.size(); ++i) {
    b.Image("Extra" + std::to_string(i + 1), extraCells[i].centre, extraCells[i].size)
        .Bind(w->ordinaryReplayExtras[i]);
  }
  // Covers the same area as the play panel and starts hidden; SetEndState swaps the two.
  auto end = b.Image("EndPanel", controls.centre, {900, controls.size.y}).Hidden();
  end.Bind(w->endPanel);
  b.Into(end.get());
  b.Button("ReplayAgain", {-120, 0}, {220, 64}).TextKey("replay_again").Fit().Bind(w->replayAgainButton);
  b.Out();
  // Its texts float over the battle: each stands on a chip of its own.
  WindowBackdrop::FillUnderTexts(*b.root()->transform());
  return b.root();
}

void ReplayControlWindow::RegisterWindow() {
  WindowManager::Instance().AddRow<ReplayControlWindow>(kWindowRow, std::string(kPrefabPath));
  engine::Prefabs::Register(std::string(kPrefabPath), &ReplayControlWindow::BuildPrefab);
  // A bar that is already open does not pass through Open again, so the reset is called here to
  // prepare it for the next replay.
  FlowScreens::steps.showReplayBar = [] {
    ReplayControlWindow* window = GetOpen();
    if (window == nullptr) {
      window = WindowManager::Instance().GetOrCreate<ReplayControlWindow>();
      if (window == nullptr) return;
      window->Open();
    }
    window->ResetForReplay();
  };
  // Applies the orders in the sequence given. With no open bar it returns false and none of them
  // is applied. Which fields of an order count depends on its call: SetLootRow reads value as the
  // row, second as the amount available and third as the amount taken, while SetLootLeftShare
  // reads only share.
  FlowScreens::steps.replayBar = [](const std::vector<FlowScreens::ReplayOrder>& orders) {
    ReplayControlWindow* window = GetOpen();
    if (window == nullptr) return false;
    using Call = FlowScreens::ReplayCall;
    for (const FlowScreens::ReplayOrder& order : orders) {
      switch (order.call) {
        case Call::SetDestructionPercent: window->SetDestructionPercent(order.value); break;
        case Call::ShowStars: window->ShowStars(order.value); break;
        case Call::SetLootLeftShare: window->SetLootLeftShare(order.share); break;
        case Call::SetLootRow: window->SetLootRow(order.value, order.second, order.third); break;
        case Call::SetEndState: window->SetEndState(order.value != 0); break;
        case Call::ShowAbilityNotice: window->ShowAbilityNotice(order.value); break;
      }
    }
    return true;
  };
  FlowScreens::steps.replayBarState = [] {
    FlowScreens::ReplayBarState state;
    // Uses Get rather than GetOpen so that a bar which was made but is now closed still reports
    // exists as true with open false. Without any bar the default state is returned.
    const ReplayControlWindow* bar = WindowManager::Instance().Get<ReplayControlWindow>();
    if (bar == nullptr) return state;
    state.exists = true;
    state.open = bar->IsOpen();
    state.stopReached = bar->IsStopReached();
    return state;
  };
}

ReplayControlWindow* ReplayControlWindow::GetOpen() {
  ReplayControlWindow* window = WindowManager::Instance().Get<ReplayControlWindow>();
  return window != nullptr && window->IsOpen() ? window : nullptr;
}

// Connects the handlers and reads both names from the command log, so the log must already hold
// the replay's names. A missing name leaves its label blank.
void ReplayControlWindow::Show() {
  Screen2DHandler::Show();
  BindClick(leaveButton, this, &ReplayControlWindow::OnLeaveClicked);
  BindClick(replayAgainButton, this, &ReplayControlWindow::OnReplayAgainClicked);
  BindClick(speedButton, this, &ReplayControlWindow::OnSpeedClicked);
  BindClick(pauseButton, this, &ReplayControlWindow::OnPauseClicked);
  BindEvent(starEffect, UiEventKind::AnimationEnd, this, &ReplayControlWindow::OnStarEffectFinished);
  const BattleCommandLog& log = BattleCommandLog::Instance();
  SetText(firstNameLabel, log.PlayerName.value_or(""));
  SetText(secondNameLabel, log.OpponentName.value_or(""));
}

void ReplayControlWindow::Open(bool flag) {
  Screen2DHandler::Open(flag);
  ResetForReplay();
  // ResetForReplay does not touch the notice, so one left from an earlier replay is hidden here.
  SetShown(noticePanel, false);
  // A challenge replay is fetched with the playback extras hidden.
  const bool ordinary = BattleCommandLog::Instance().ReplaySource == 0;
  for (const engine::Ref<Element2D>& extra : ordinaryReplayExtras) SetShown(extra, ordinary);
}

void ReplayControlWindow::Update() {
  // A negative remainder is shown as zero.
  SetTimeText(std::max(0, BattleCommandLog::Instance().GetRemainingSeconds()));
  if (noticeTimer > 0.0f) {
    // Scaled: three seconds of replay time, shorter when fast, held while paused.
    noticeTimer -= engine::Time::deltaTime();
    if (noticeTimer <= 0.0f) SetShown(noticePanel, false);
  }
}

// Puts the bar back to the start of a replay: controls in place of the end panel, normal time
// scale, no destruction, no plain stars and all loot still untaken.
void ReplayControlWindow::ResetForReplay() {
  SetShown(playPanel, true);
  ShowSpeedFactor(1);
  engine::Time::SetTimeScale(1.0f);
  SetShown(endPanel, false);
  SetDestructionPercent(0);
  for (const engine::Ref<Element2D>& star : stars) SetShown(star, false);
  const GameFlowController& flow = GameFlowController::Instance();
  // Summed in 64 bits so that three large 32-bit amounts cannot overflow.
  int64_t available = 0;
  for (int32_t i = 0; i < 3; ++i) {
    const int32_t amount = flow.GetLootAvailable(static_cast<size_t>(i));
    available += amount;
    SetLootRow(i, amount, 0);
  }
  // With nothing to loot the share starts at zero instead of showing a full bar over empty rows.
  SetLootLeftShare(available > 0 ? 1.0f : 0.0f);
  SetShown(pauseIcon, true);
  SetShown(playIcon, false);
  // Zero, also the default when the key is absent, means no cap in SetDestructionPercent.
  stopPercent = engine::PlayerPrefs::GetInt(kStopPercentKey, 0);
}

// A non-zero stopPercent caps the figure: with a stop at 50, a report of 73 is shown and stored as
// 50. With a stop of 0 it stays 73.
void ReplayControlWindow::SetDestructionPercent(int32_t percent) {
  if (stopPercent != 0 && stopPercent < percent) percent = stopPercent;
  destructionPercent = percent;
  SetText(destructionLabel, std::to_string(percent) + std::string(kPercentSuffix));
}

// A count of 2 shows the first two stars and hides the rest; zero or less hides all of them.
void ReplayControlWindow::ShowStars(int32_t count, int32_t /*extra*/) {
  for (int32_t i = 0; i < kStarCount; ++i) SetShown(stars[static_cast<size_t>(i)], i < count);
}

// Shows the amount taken and the difference still left: 500 available with 120 taken gives 120 and
// 380. A row outside 0 to 2 is ignored, which protects the label arrays from a bad order.
void ReplayControlWindow::SetLootRow(int32_t index, int32_t available, int32_t taken) {
  if (index < 0 || index > 2) return;
  const size_t i = static_cast<size_t>(index);
  SetText(lootTakenLabels[i], DeviceUtil::FormatCount(taken));
  // The subtraction is done in 64 bits and clamped afterwards, since a negative taken could push a
  // large available past the 32-bit range.
  SetText(lootLeftLabels[i], DeviceUtil::FormatCount(static_cast<int32_t>(
                                              std::clamp<int64_t>(int64_t{available} - taken, INT32_MIN, INT32_MAX))));
}

void ReplayControlWindow::SetLootLeftShare(float share) {
  // Truncates rather than rounds, so 0.756 reads as 75 while the bar below gets the exact share. A
  // NaN or infinite share counts as zero in both.
  const int32_t percent = std::isfinite(share) ? engine::SaturateToInt32(std::trunc(share * 100.0f)) : 0;
  SetText(lootLeftPercentLabel,
          SafeFormat::Format(Text(kLootLeftText), std::to_string(percent)) + std::string(kPercentSuffix));
  if (lootLeftBar) lootLeftBar->SetValue(std::isfinite(share) ? share : 0.0f);
}

void ReplayControlWindow::SetEndState(bool ended) {
  SetShown(endPanel, ended);
  SetShown(playPanel, !ended);
  SetShown(runningExtra, !ended);
}

// A second notice during the first replaces its text and restarts the timer; Update hides the
// panel once the time is used up.
void ReplayControlWindow::ShowAbilityNotice(int32_t combatDataId) {
  noticeTimer = kNoticeSeconds;
  const std::string ability = CombatDataRegistry::Instance().GetCombatDataName(combatDataId);
  SetText(noticeLabel, SafeFormat::Format2(Text(kAbilityNoticeText),
                                           BattleCommandLog::Instance().PlayerName.value_or(""), ability));
  SetShown(noticePanel, true);
}

void ReplayControlWindow::SetTimeText(int32_t seconds) { SetText(timeLabel, DurationFormatter::FormatClock(seconds)); }

// Changes only the label; the playback speed is set by the callers. A factor of 2 puts "x2" into
// the localized text.
void ReplayControlWindow::ShowSpeedFactor(int32_t factor) {
  SetText(speedLabel, SafeFormat::Format(Text(kSpeedText), "x" + std::to_string(factor)));
}

void ReplayControlWindow::OnSpeedClicked(const UiEvent&) {
  BattleCommandLog& log = BattleCommandLog::Instance();
  int32_t factor = 0;
  // The log's mode is the only record of the current speed, so each click steps on from it:
  // normal, double, quadruple, then normal again. An unknown mode returns before the label is
  // touched.
  switch (log.GetSpeedMode()) {
    case ReplaySpeed::Normal:
      log.SetSpeedMode(ReplaySpeed::Double);
      factor = 2;
      break;
    case ReplaySpeed::Double:
      log.SetSpeedMode(ReplaySpeed::Quadruple);
      factor = 4;
      break;
    case ReplaySpeed::Quadruple:
      log.SetSpeedMode(ReplaySpeed::Normal);
      factor = 1;
      break;
    default:
      return;
  }
  ShowSpeedFactor(factor);
}

void ReplayControlWindow::OnPauseClicked(const UiEvent&) {
  BattleCommandLog& log = BattleCommandLog::Instance();
  log.TogglePause();
  // Read after the toggle, so the button shows what the next click will do: pause while running,
  // play while paused.
  SetShown(pauseIcon, !log.Paused);
  SetShown(playIcon, log.Paused);
}

void ReplayControlWindow::OnLeaveClicked(const UiEvent&) {
  PathLineRenderer::Instance().ClearAll();
  // Not while the wait window covers a departure already under way. Kept
  // windows stay registered once made: only an open one holds the bar.
  const ServerWaitWindow* wait = WindowManager::Instance().Get<ServerWaitWindow>();
  if (wait != nullptr && wait->IsOpen()) return;
  // The bar closes and the battle world is stopped before the log ends the replay. The flow
  // controller is told last, once the replay's own state has been wound up.
  Close();
  BattleWorld::Instance().stopped = true;
  BattleCommandLog::Instance().EndReplay();
  FlowBattleView::ShowAbilityEnds();
  GameFlowController::Instance().OnBattleFinished();
}

void ReplayControlWindow::OnReplayAgainClicked(const UiEvent&) {
  PathLineRenderer::Instance().ClearAll();
  // The wait window is prepared before the mode starts. If it cannot be created, the replay is
  // still started again.
  if (ServerWaitWindow* wait = WindowManager::Instance().GetOrCreate<ServerWaitWindow>()) {
    wait->Open();
    wait->Finish();
    wait->BeginReplayByUser(false);
  }
  GameFlowController::Instance().StartMode(GameMode::Replay);
  SetEndState(false);
}

// Runs when the effect's animation ends, through the binding made in Show, and hands over to the
// animated stars using the count stored in pendingStarCount.
void ReplayControlWindow::OnStarEffectFinished(const UiEvent&) {
  SetShown(starEffect, false);
  pendingStarEffect = false;
  ShowAnimatedStars(pendingStarCount);
}

// Reveals stars up to the count and hides those beyond it; a negative count hides all.
void ReplayControlWindow::ShowAnimatedStars(int32_t count) {
  for (int32_t i = 0; i < kStarCount; ++i) {
    const engine::Ref<Element2D>& star = animatedStars[static_cast<size_t>(i)];
    if (!star) continue;
    if (count < 0 || count < i + 1) {
      star->SetVisible(false);
    } else if (!star->IsVisible()) {
      star->SetVisible(true);
      if (TimescaleIndependentAnimation* clip = animatedStarClips[static_cast<size_t>(i)].Get()) {
        clip->Play(std::string(kStarClip));
      }
    }
  }
}

}  // namespace game
