/*
 * Shows a points track with milestone rewards, a task panel and a list of timed buffs, drawn from
 * BuffModel. Opening requests the track; the reply step calls RefreshFromServer, which prunes and
 * sorts the buffs into the window's own copy, and UpdateTrack then redraws track and list. List
 * row 0 is the task panel and buff n sits in row n + 1, an offset that FillList and Tick share.
 * Click handlers read their subject from data stored on the clicked element. Update renews
 * countdowns and asks for a new track once the reset time has passed.
 */
#include "game/screens/buffs/BuffDetailWindow.h"

#include <algorithm>
#include <any>
#include <charconv>
#include <cmath>
#include <string>
#include <utility>

#include "engine/assets/Instantiate.h"
#include "engine/assets/Prefabs.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Time.h"
#include "game/core/EnumCode.h"
#include "game/api/ServerApiStore.h"
#include "game/api/ServerApiTimed.h"
#include "game/base/SoundPlayer.h"
#include "game/battle/units/CombatDataRegistry.h"
#include "game/core/DurationFormatter.h"
#include "game/core/FormatCheck.h"
#include "game/core/GameClock.h"
#include "game/core/LocalizedStringTable.h"
#include "game/core/SafeFormat.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/ResourceLoader.h"
#include "game/models/ProgressRecordManager.h"
#include "game/models/SceneRefs.h"
#include "game/models/SceneStateController.h"
#include "game/net/NetworkManager.h"
#include "game/net/messages/commanders/RosterDataRequest.h"
#include "game/platform/AnalyticsListener.h"
#include "game/platform/ClientSettings.h"
#include "game/scene/MainSceneController.h"
#include "game/screens/store/HubScreen.h"
#include "game/screens/commanders/UnitDetailWindow.h"
#include "game/tween/TweenArgs.h"
#include "game/tween/TweenEngine.h"
#include "game/tween/TweenKeys.h"
#include "game/ui/kit/BlankImage.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/ItemCell2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/ListView2D.h"
#include "game/ui/kit/LayoutArea.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/ProgressBar2D.h"
#include "game/ui/kit/UiEvent.h"
#include "game/ui/kit/UiEventHandler.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/MessageBoxStyle.h"
#include "game/ui/windows/PopupManager.h"
#include "game/ui/windows/TimescaleIndependentAnimation.h"
#include "game/ui/windows/WindowManager.h"
#include "game/api/ServerApi.h"

namespace game {
namespace {

constexpr int32_t kWindowRow = 7771;
constexpr engine::Vector2 kRowSize{820.0f, 150.0f};
constexpr float kFlyDepth = -90.0f;
constexpr float kFlySeconds = 0.5f;
constexpr int32_t kFlyEase = 3;
// Links two places: FlyPoints names this message as the end of its tween, and Show registers the
// handler that destroys the finished copy.
constexpr std::string_view kDestroyFlyingMessage = "DestroyFlyingItem";

// Buff types whose description names something.
enum class BuffType : int32_t {
  TierA = 2, Troop = 3, CommanderA = 10, CombatData = 11, TroopB = 20, BuildingType = 21, TierB = 28,
  HubLink = 33, CommanderLinkA = 34, CommanderLinkB = 35, TierC = 38, Building = 42, OwnName = 57,
  TargetAndValue = 68, CommanderB = 69,
};
bool IsType(int32_t type, BuffType t) { return type == static_cast<int32_t>(t); }
// Building types named by a type-42 buff's target.
constexpr int32_t kBuildingByTarget[] = {2, 2, 3, 62};

const std::string& Text(int32_t id) { return LocalizedStringTable::Instance().GetText(id); }
const std::string& TextByKey(std::string_view key) { return LocalizedStringTable::Instance().GetTextByKey(key); }

void SetShown(Element2D* element, bool shown) {
  if (element != nullptr) element->SetVisible(shown);
}
template <class T>
void SetShown(const engine::Ref<T>& element, bool shown) {
  // An empty reference arrives as a null pointer, which the overload above ignores, so callers
  // need no check of their own.
  SetShown(static_cast<Element2D*>(element.Get()), shown);
}
// The cast gives null for a null element as well as for one that is not a label, so both are
// skipped without a sign. A wrong part index therefore shows up as a text that does not change.
void SetLabel(Element2D* element, const std::string& text) {
  if (auto* label = dynamic_cast<Label2D*>(element)) label->SetText(text);
}

void Wire(Element2D* element, BuffDetailWindow* window, void (BuffDetailWindow::*handler)(const UiEvent&)) {
  if (element == nullptr) return;
  // Show can run repeatedly on the same elements. Clearing first leaves one click handler, so a
  // click is not handled once per Show.
  element->RemoveAllListeners(UiEventKind::Click);
  element->AddListener(UiEventKind::Click, UiEventHandler::Bind(window, handler));
}

// A missing row gives an empty name, so a description that needs the name still gets its argument.
std::string CommanderName(int32_t id) {
  const auto row = GameDataRegistry::Instance().GetCommanderRow(id);
  return row ? row->GetName() : std::string();
}
std::string TroopName(int32_t id) {
  const auto row = GameDataRegistry::Instance().GetTroopRow(id);
  return row ? row->GetName() : std::string();
}
std::string BuildingTypeName(int32_t id) {
  const auto row = GameDataRegistry::Instance().GetBuildingTypeRow(id);
  return row ? row->GetName() : std::string();
}

// An item text "key_count" split; false without the underscore.
bool SplitItem(const std::string& item, std::string& key, std::string& count) {
  // The first underscore decides: "101_5" gives "101" and "5", while "a_b_2" gives "a" and "b_2".
  // Without one, key and count keep their former contents, so callers must not read them after
  // false.
  const size_t split = item.find('_');
  if (split == std::string::npos) return false;
  key = item.substr(0, split);
  count = item.substr(split + 1);
  return true;
}

std::shared_ptr<engine::Texture> ItemIcon(const DataItemRow& row) {
  ResourceLoader& loader = ResourceLoader::Instance();
  return row.itemType == BuffDetailWindow::kSpecialItemType ? loader.LoadCategory2Icon(row.iconName)
                                                            : loader.LoadCategory14Icon(row.iconName);
}

bool IsProgressKind(int32_t kind) {
  return kind == BuffDetailWindow::kProgressKind || kind == BuffDetailWindow::kNamedProgressKind;
}
// current value at the buff's value (TimedBuffEntry: percent is the value, value2 the current value)
bool AtValue(const BuffModel::TimedBuff& b) { return b.value2 == b.percent; }

// Negative once the moment has passed. The clamp comes before the narrowing cast, so an end
// 3000000000 seconds away becomes 2147483647 instead of wrapping to a negative number.
int32_t SecondsLeft(int64_t until) {
  const int64_t left = until - GameClock::NowSeconds();
  return static_cast<int32_t>(std::clamp<int64_t>(left, INT32_MIN, INT32_MAX));
}

}  // namespace

// ---- prefab ----

engine::GameObject* BuffDetailWindow::BuildPrefab(engine::Transform* parent) {
  PrefabBuilder b("BuffDetail", parent);
  auto* w = b.Window<BuffDetailWindow>();
  b.Modal(w->screen.Get());
  b.Image("Panel", {0, 0}, {960, 640});
  b.Button("Close", {440, 280}, {60, 60}).Text("X").Bind(w->closeButton);
  b.LeadingIcon(b.Label("Points", {-300, 250}, {200, 30}).Bind(w->pointsText), Icon::Star);
  auto bar = b.Bar("Track", {0, 200}, {600, 24});
  w->pointsBar = bar.get();
  for (size_t i = 0; i < kMilestones; ++i) {
    // The first three columns stand at -100, 100 and 300. Button, threshold, claimed mark and icon
    // of one milestone share this x and so stay under each other.
    const float x = -100.0f + 200.0f * static_cast<float>(i);
    b.Button("Milestone" + std::to_string(i + 1), {x, 150}, {120, 50}).TextKey("buff_milestone_claim")
        .Bind(w->milestoneButtons[i]);
    b.LeadingIcon(b.Label("Threshold" + std::to_string(i + 1), {x, 230}, {80, 24}).Bind(w->milestoneTexts[i]), Icon::Star);
    b.Image("Claimed" + std::to_string(i + 1), {x, 150}, {40, 40}).Bind(w->claimedMarks[i]);
    auto icon = b.Element<InteractiveElement2D>("MilestoneIcon" + std::to_string(i + 1), {x, 190}, {60, 60});
    // UpdateMilestoneButtons looks this component up on the icon and switches it on while the
    // milestone can be claimed; without it the icon has no animation to play.
    icon->gameObject()->AddComponent<TimescaleIndependentAnimation>();
    w->milestoneIcons[i] = icon.get();
  }
  // The pattern for FlyPoints, which clones it for the points in flight and activates the clones.
  b.Image("FlyingPoint", {0, 0}, {24, 24}).Hidden().Bind(w->flyingItem);
  b.Label("Empty", {0, -40}, {400, 40}).TextKey("buff_empty").Bind(w->emptyMarker);
  b.Label("ClaimNotice", {0, 100}, {400, 40}).TextKey("buff_claimed_notice").Bind(w->claimNotice);
  // Two whole rows: the view cuts none of its cells.
  auto list = b.List("Buffs", {-410, 110}, {kRowSize.x, 2 * kRowSize.y},
                     {.viewSize = {kRowSize.x, 2 * kRowSize.y}, .cellSize = kRowSize,
                      .cellPrefab = std::string(kRowPrefabPath), .hitsInView = true});
  w->buffList = list.get();
  b.Image("Spare", {0, 0}, {10, 10}).Bind(w->spareElement);
  return b.root();
}

engine::GameObject* BuffDetailWindow::BuildRowPrefab(engine::Transform* parent) {
  PrefabBuilder b("BuffRow", parent);
  engine::GameObject* root = b.root();
  auto* row = b.ListCell<ItemCell2D>(kRowSize);
  auto& e = row->elements;
  // Fill code finds parts by these indices and casts them to the type it expects. A slot left
  // empty or holding another type makes the cast null, and that part is then quietly skipped.
  e.resize(kRowParts);
  e[kName] = b.Label("Name", {200, -20}, {360, 28}).get();
  e[kDescription] = b.Label("Description", {200, -55}, {360, 40}).get();
  e[kTimeLeft] = b.Label("TimeLeft", {620, -20}, {160, 24}).get();
  e[kProgressText] = b.LeadingIcon(b.Label("Progress", {220, -95}, {200, 24}), Icon::Star);
  e[kProgressBar] = b.Bar("Bar", {200, -120}, {300, 16}).get();
  // The icon in its panel, hidden with it.
  auto iconPanel = b.Image("IconPanel", {60, -75}, {100, 100});
  e[kIconPanel] = iconPanel.get();
  b.Into(iconPanel);
  e[kIcon] = b.Image("Icon", {0, 0}, {80, 80}).get();
  b.Out();
  e[kOpenButton] = b.Button("Open", {700, -100}, {140, 50}).get();
  // The reward slots stand in their panel: a row that hides the panel (the
  // task panel's) hides them with it.
  auto rewards = b.Image("Rewards", {520, -75}, {240, 80});
  e[kRewardPanel] = rewards.get();
  b.Into(rewards);
  for (size_t k = 0; k < kRewardIcons; ++k) {
    auto icon = b.Image("Reward" + std::to_string(k + 1), {-90.0f + 45.0f * static_cast<float>(k), 0}, {40, 40});
    b.Into(icon);
    // FillBuffRow finds this label by its child name, so both places have to use kCountChild.
    b.Label(std::string(kCountChild), {0, -25}, {40, 16});
    b.Out();
    e[kFirstReward + k] = icon.get();
  }
  e[kSpecialIcon] = b.Image("Special", {-40, 0}, {60, 60}).get();
  e[kSpecialCount] = b.Label("SpecialCount", {-40, -40}, {60, 20}).get();
  b.Out();
  e[kPoints] = b.LeadingIcon(b.Label("Points", {60, -130}, {80, 20}), Icon::Star);
  e[kClaimButton] = b.Button("Claim", {700, -100}, {140, 50}).get();
  e[kFlySource] = b.Image("FlySource", {60, -75}, {4, 4}).get();
  e[kMarker] = BlankImage::Apply(b.Image("Marker", {20, -20}, {24, 24}).get());
  // The task panel: four task rows and the refreshes-left text.
  auto panel = b.Element<ItemCell2D>("Tasks", {0, 0}, kRowSize);
  b.Into(panel.get());
  // One slot more than there are tasks: the slot at index kTaskRows holds the refreshes-left
  // label.
  panel->elements.resize(kTaskRows + 1);
  for (size_t i = 0; i < kTaskRows; ++i) {
    auto task = b.Element<ItemCell2D>("Task" + std::to_string(i + 1), {0, -30.0f * static_cast<float>(i)},
                                      {kRowSize.x, 30});
    b.Into(task.get());
    auto& t = task->elements;
    t.resize(kTaskParts);
    // Left to right: the mark, the task's text, its progress and bar, the
    // reward, the claim and the refresh.
    LayoutArea line = LayoutArea::Of({kRowSize.x, 30}, {kRowSize.x / 2.0f, -15}).Inset(1);
    // Strips are cut off from the outside in, so the order of these calls is the order on screen,
    // with the refresh at the far right. The six fixed widths take 20 + 90 + 110 + 50 + 90 + 120 =
    // 480 of the row's 820, and the text lives on what remains.
    const LayoutArea mark = line.TakeLeft(20, 6);
    const LayoutArea refresh = line.TakeRight(90, 6);
    const LayoutArea claim = line.TakeRight(110, 6);
    const LayoutArea reward = line.TakeRight(50, 6);
    const LayoutArea bar = line.TakeRight(90, 6);
    const LayoutArea progress = line.TakeRight(120, 6);
    // The task's text ends where its progress begins: the two read as one.
    t[kTaskText] = b.Label("Text", line.centre, line.size).Fit().AlignInBox(2).get();
    t[kTaskProgressText] = b.Label("Progress", progress.centre, progress.size).Fit().AlignInBox(0).get();
    auto taskBar = b.Bar("Bar", bar.centre, {bar.size.x, 12});
    // Taken from the strip, so a change to the bar's width above carries over to its full length.
    taskBar->maxLength = bar.size.x;
    t[kTaskBar] = taskBar.get();
    t[kTaskClaim] = b.Button("Claim", claim.centre, claim.size).TextKey("buff_task_claim").Fit().get();
    t[kTaskReward] = b.LeadingIcon(b.Label("Reward", reward.centre, reward.size).Fit(), Icon::Star);
    t[kTaskRefresh] = b.Button("Refresh", refresh.centre, refresh.size).TextKey("buff_task_refresh").Fit().get();
    // Shares the text's box. FillTaskPanel hides the text when it shows the countdown of a claimed
    // task, which keeps the two from overlapping.
    t[kTaskCountdown] = b.Label("Countdown", line.centre, line.size).Fit().get();
    // Its art's ornament: nothing beside the task without it.
    t[kTaskDecoration] = BlankImage::Apply(b.Image("Decoration", mark.centre, {20, 20}).get());
    b.Out();
    panel->elements[i] = task.get();
  }
  panel->elements[kTaskRows] = b.Label("RefreshesLeft", {600, -135}, {220, 24}).get();
  b.Out();
  e[kTaskPanel] = panel.get();
  return root;
}

namespace {
// The window's part of its calls' replies: given when it registers and
// again when it shows, as a window made without its registration shows too.
void GiveReplySteps() {
  // The track's replies redraw the window from the model while it exists;
  // a tier claim that brings no reward scene gives it back.
  for (const char* call : {"RequestRewardTrack", "BuyTrackItem", "ClaimTrackEntry"}) {
    // The step holds no window pointer but looks the window up when the reply arrives, so a window
    // destroyed in the meantime is passed over.
    ServerApi::SetScreenStep(call, "BuffDetailWindow", [](ServerRequest&) {
      if (auto* detail = WindowManager::Instance().Get<BuffDetailWindow>()) detail->RefreshFromServer();
    });
  }
  // Undoes the Suspend of OnMilestoneClicked. Where a scene does follow, the listener added in
  // Show resumes the window instead.
  ServerApi::SetScreenStep("ClaimTrackTier.NoScene", "BuffDetailWindow", [](ServerRequest&) {
    if (auto* detail = WindowManager::Instance().Get<BuffDetailWindow>()) detail->Resume();
  });
}
}  // namespace

void BuffDetailWindow::RegisterWindow() {
  GiveReplySteps();
  // The list built in BuildPrefab names this same path as its cell prefab, so its rows come from
  // BuildRowPrefab.
  engine::Prefabs::Register(std::string(kRowPrefabPath), &BuffDetailWindow::BuildRowPrefab);
  WindowManager::Instance().AddRow<BuffDetailWindow>(kWindowRow, std::string(kPrefabPath),
                                                     WindowLifetime::KeepForProcess);
  engine::Prefabs::Register(std::string(kPrefabPath), &BuffDetailWindow::BuildPrefab);
}

// ---- pure rules ----

float BuffDetailWindow::BarValue(int32_t p, const std::array<int32_t, kMilestones>& t) {
  // Equal thresholds leave a segment without length: its share is full.
  const auto part = [](int32_t from, int32_t to, int32_t value) {
    return to > from ? static_cast<float>(value - from) / static_cast<float>(to - from) : 1.0f;
  };
  // With thresholds 100, 200 and 300, 50 points give 0.5 * 0.25 = 0.125, 150 give 0.25 + 0.5 *
  // 0.39 = 0.445, 250 give 0.64 + 0.5 * 0.36 = 0.82, and 300 or more give 1. Each share starts
  // where the one before ends (0.25, then 0.64), so a change to one factor must be matched in the
  // next line's offset. The test on the first threshold avoids a division by zero.
  if (p < t[0]) return t[0] > 0 ? static_cast<float>(p) / static_cast<float>(t[0]) * 0.25f : 0.0f;
  if (p < t[1]) return 0.25f + part(t[0], t[1], p) * 0.39f;
  if (p < t[2]) return 0.64f + part(t[1], t[2], p) * 0.36f;
  return 1.0f;
}

// Finished progress buffs come first, and within both groups the later start wins. Buffs of the
// named progress kind do not count as finished here, even at their value. Two equal buffs give
// false in both directions, which the sort needs.
bool BuffDetailWindow::BuffOrder(const BuffModel::TimedBuff& a, const BuffModel::TimedBuff& b) {
  const bool doneA = a.category == kProgressKind && AtValue(a);
  const bool doneB = b.category == kProgressKind && AtValue(b);
  if (doneA != doneB) return doneA;
  return a.startTime > b.startTime;
}

std::string BuffDetailWindow::GetTierText(const BuffModel::TimedBuff& buff) {
  // Targets 1 to 3 map to entries 0 to 2. The check guards the array index, and other targets get
  // an empty text.
  if (buff.refId < 1 || buff.refId > 3) return {};
  return Text(kTierTexts[buff.refId - 1]);
}

bool BuffDetailWindow::HasSpecialItem(const std::vector<std::string>& items) {
  GameDataRegistry& data = GameDataRegistry::Instance();
  for (const std::string& item : items) {
    std::string key, count;
    if (!SplitItem(item, key, count)) continue;
    int32_t number = 0;
    const auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), number);
    // The whole key has to be a number: "12" passes, while "12a" stops before the end and is
    // skipped. The lookup uses the number written out again, so "007" searches for "7".
    if (ec != std::errc() || end != key.data() + key.size()) continue;
    const auto row = data.GetRowByKey(std::to_string(number));
    if (row && row->itemType == kSpecialItemType) return true;
  }
  return false;
}

std::string BuffDetailWindow::NameOf(const BuffModel::TimedBuff& b) {
  // This kind brings its own name in the buff, so the type table is not consulted.
  if (b.category == kNamedProgressKind) return b.name;
  const auto type = GameDataRegistry::Instance().GetBuffTypeRow(b.type);
  std::string name = type ? TextByKey(type->nameKey) : std::string();
  if (IsType(b.type, BuffType::CommanderLinkA) || IsType(b.type, BuffType::CommanderLinkB)) {
    // Formatted when the text has exactly one placeholder; otherwise it stays as it stands in the
    // table.
    if (FormatCheck::CountPlaceholders(name) == 1) name = SafeFormat::Format(name, CommanderName(b.refId));
  } else if (IsType(b.type, BuffType::OwnName)) {
    if (FormatCheck::CountPlaceholders(name) == 1) name = SafeFormat::Format(name, b.name);
  }
  return name;
}

// The category is settled before the type. Link kinds are described with the percentage, progress
// and value kinds with the whole-number value, and the remaining kinds show the description that
// came with the buff.
std::string BuffDetailWindow::DescribeBuff(const BuffModel::TimedBuff& b) {
  const auto type = GameDataRegistry::Instance().GetBuffTypeRow(b.type);
  const std::string d = type ? TextByKey(type->descriptionKey) : std::string();
  // Despite its name this field is a whole-number value, and for progress kinds also the goal that
  // value2 is compared with. The real percentage comes from categoryNumber, a fraction: 0.15
  // becomes 15.
  const int32_t value = b.percent;
  const float percent = b.categoryNumber * 100.0f;
  const auto with = [&d](std::vector<FormatArg> args) { return FormatCheck::FormatIfMatching(d, args); };
  if (b.category == kLinkKind) {
    if (IsType(b.type, BuffType::CommanderLinkA) || IsType(b.type, BuffType::CommanderLinkB)) {
      return with({CommanderName(b.refId), percent});
    }
    if (IsType(b.type, BuffType::HubLink)) return with({GetTierText(b), percent});
    return d;
  }
  if (b.category != kProgressKind && b.category != kValueKind) return b.description;
  // Below 1 there is no target to name, so the value is the sole argument. From here on refId is
  // at least 1.
  if (b.refId < 1) return with({value});
  const int32_t t = b.type;
  if (IsType(t, BuffType::TierA) || IsType(t, BuffType::TierB) || IsType(t, BuffType::TierC)) {
    return with({value, GetTierText(b)});
  }
  if (IsType(t, BuffType::Troop) || IsType(t, BuffType::TroopB)) return with({value, TroopName(b.refId)});
  if (IsType(t, BuffType::BuildingType)) return with({value, BuildingTypeName(b.refId)});
  // The name comes before the value here, while tiers, troops and buildings put it after. The
  // order has to follow the placeholders of the type's text.
  if (IsType(t, BuffType::CommanderA) || IsType(t, BuffType::CommanderB)) return with({CommanderName(b.refId), value});
  // Formatted whatever its placeholders, up to the two arguments it has.
  if (IsType(t, BuffType::TargetAndValue)) return FormatCheck::FormatUpTo(d, {b.refId, value}, 2);
  if (IsType(t, BuffType::CombatData)) {
    return with({CombatDataRegistry::Instance().GetCombatDataName(b.refId), value, CommanderName(b.value3)});
  }
  if (IsType(t, BuffType::Building)) {
    // Targets 1 to 3 pick their own entry, and a larger one falls back to entry 0 so that the
    // index stays inside the table: target 3 gives building type 62, target 7 gives 2.
    const int32_t target = b.refId >= 0 && b.refId <= 3 ? b.refId : 0;
    return with({value, BuildingTypeName(kBuildingByTarget[target])});
  }
  return d;
}

void BuffDetailWindow::SetButtonEnabled(Element2D* element, bool on) {
  auto* button = dynamic_cast<InteractiveElement2D*>(element);
  if (button == nullptr) return;
  // Acts on a change of state alone, so the repeated calls that Tick makes through ApplyTimeRule
  // do not set the same look again and again.
  if (on && !button->IsEnabled()) {
    button->ShowAvailable();
    button->Enable();
  } else if (!on && button->IsEnabled()) {
    button->ShowUnavailable();
    button->Disable();
  }
}

// ---- life cycle ----

void BuffDetailWindow::OnDestroy() {
  // The listener captured this window, so it has to go before the window does, or a later scene
  // change would call into a destroyed object. An id of 0 stands for no listener, here and in
  // Show.
  if (milestoneListener_ != 0) SceneStateController::RemoveListener(milestoneListener_);
  milestoneListener_ = 0;
  Screen2DHandler::OnDestroy();
}

void BuffDetailWindow::Show() {
  GiveReplySteps();
  Screen2DHandler::Show();
  // The window can be shown many times in its life; the stored id keeps it to a single listener.
  if (milestoneListener_ == 0) {
    milestoneListener_ = SceneStateController::AddListener([this](SceneStateController::Change change) {
      Resume();
      // A claimed milestone alters the track but not the buffs, so the list is not rebuilt.
      if (change == SceneStateController::Change::MilestoneClaimed) UpdateTrack(false);
    });
  }
  Wire(closeButton.Get(), this, &BuffDetailWindow::OnCloseClicked);
  for (size_t i = 0; i < kMilestones; ++i) {
    Button2D* button = milestoneButtons[i].Get();
    if (button == nullptr) continue;
    Wire(button, this, &BuffDetailWindow::OnMilestoneClicked);
    // One handler serves the milestones; this index tells it which button was clicked.
    button->SetData(kMilestoneKey, static_cast<int32_t>(i));
    // Off until UpdateMilestoneButtons has read the reward states from the model and enables those
    // that can be claimed.
    button->Disable();
  }
  if (!HasHandler(std::string(kDestroyFlyingMessage))) {
    RegisterMessage(std::string(kDestroyFlyingMessage), [](const engine::MessageArg& arg) {
      // The pointer form of any_cast gives null for an argument of another type instead of
      // throwing. The reference is tested as well, because the copy may already be gone when its
      // tween ends.
      if (const auto* copy = std::any_cast<engine::Ref<engine::GameObject>>(&arg)) {
        if (*copy) engine::Object::Destroy(copy->Get());
      }
    });
  }
}

void BuffDetailWindow::Open(bool flag) {
  Screen2DHandler::Open(flag);
  // Runs on each opening, so a window kept from earlier starts again from a cleared track and a
  // new request.
  Refresh();
}

void BuffDetailWindow::Refresh() {
  BuffModel& model = BuffModel::Instance();
  SetShown(spareElement, false);
  if (pointsBar) pointsBar->SetValue(0.0f);
  if (pointsText) pointsText->SetText(std::string(kZeroProgress) + std::to_string(model.thresholds[2]));
  SetShown(claimNotice, false);
  for (size_t j = 0; j < kMilestones; ++j) {
    SetShown(claimedMarks[j], false);
    if (milestoneTexts[j]) milestoneTexts[j]->SetText(std::to_string(model.thresholds[j]));
  }
  // What was drawn above bridges the wait: zero points against the thresholds the model already
  // has. The reply then fills in the real progress through RefreshFromServer.
  ServerApi::RequestRewardTrack();
  model.pendingCount = 0;
  SetShown(emptyMarker, false);
}

float BuffDetailWindow::RemainingResetSeconds() const {
  const BuffModel& model = BuffModel::Instance();
  // The countdown was right at the moment it arrived, so the time since then is taken off. 100
  // seconds received at 40 leave 75 at time 65. The result goes below zero after the reset, which
  // Update waits for.
  return model.countdownSeconds - (engine::Time::realtimeSinceStartup() - model.countdownReceivedAt);
}

void BuffDetailWindow::Update() {
  // Counted from 0, 31 calls return here and the 32nd does the work, so countdowns are renewed by
  // frames and not by seconds.
  if (frameCounter++ < 31) return;
  frameCounter = 0;
  Tick();
  if (RemainingResetSeconds() < 0.0f) {
    // Allows one request per reset. The flag falls back when the remaining time is no longer
    // negative, that is after a new countdown has arrived; without it a request would go out on
    // each pass while the reply is under way.
    if (!resetRequested) {
      resetRequested = true;
      ServerApi::RequestRewardTrack();
    }
  } else {
    resetRequested = false;
  }
}

void BuffDetailWindow::Tick() {
  if (!buffList) return;
  const std::vector<engine::Ref<Element2D>>& rows = buffList->GetItemList();
  for (size_t i = 0; i < rows.size(); ++i) {
    auto* row = dynamic_cast<ItemCell2D*>(rows[i].Get());
    if (row == nullptr) continue;  // its object is gone
    if (i == 0) {
      FillTaskPanel(row);
      continue;
    }
    // Row i shows buffs[i - 1]: with three buffs, rows 1 to 3 are renewed and a row beyond them is
    // left alone.
    if (BuffModel::Instance().buffs.empty() || i - 1 >= buffs.size()) continue;
    const BuffModel::TimedBuff& b = buffs[i - 1];
    SetLabel(row->GetElement(kTimeLeft), DurationFormatter::Format(SecondsLeft(b.endTime)));
    // For a buff at its value and not yet claimed, the passing of time can open or close the claim
    // button, so the rule is applied again here.
    if (AtValue(b) && !b.flag2) ApplyTimeRule(*row, b);
  }
}

void BuffDetailWindow::RefreshFromServer() {
  BuffModel& model = BuffModel::Instance();
  if (!model.buffs.empty()) {
    SetShown(emptyMarker, false);
    const int64_t now = GameClock::NowSeconds();
    // Removes entries from the model itself, not just from this window: claimed ones at their
    // value, ones not yet started and ones past displayEnd. A buff between endTime and displayEnd
    // stays, because ApplyTimeRule still lets its reward be claimed.
    std::erase_if(model.buffs, [now](const auto& entry) {
      const BuffModel::TimedBuff& b = entry.second;
      return (AtValue(b) && b.flag2) || now < b.startTime || b.displayEnd < now;
    });
    // The window sorts a copy, since row numbers need a fixed order. It is rebuilt from the pruned
    // model, so nothing removed above comes back.
    buffs.clear();
    for (const auto& [id, buff] : model.buffs) buffs.push_back(buff);
    // Stable: buffs equal by the order keep the model's id order.
    std::stable_sort(buffs.begin(), buffs.end(), &BuffDetailWindow::BuffOrder);
  } else {
    SetShown(emptyMarker, true);
  }
  UpdateTrack(true);
}

void BuffDetailWindow::UpdateTrack(bool rebuildList) {
  const BuffModel& model = BuffModel::Instance();
  if (pointsText) {
    // The third threshold is the end of the track, so 120 points against a last threshold of 300
    // show 120 and 300 around the separator.
    pointsText->SetText(std::to_string(model.progress) + std::string(kSeparator) + std::to_string(model.thresholds[2]));
  }
  UpdateMilestoneButtons();
  if (pointsBar) pointsBar->SetValue(BarValue(model.progress, model.thresholds));
  if (rebuildList) FillList();
}

void BuffDetailWindow::UpdateMilestoneButtons() {
  const BuffModel& model = BuffModel::Instance();
  for (size_t i = 0; i < kMilestones; ++i) {
    const int32_t s = model.GetRewardState(static_cast<int32_t>(i));
    tierStates[i] = s;
    if (Button2D* button = milestoneButtons[i].Get()) {
      // Enabling follows the state in both directions, so a button that was claimable goes dead
      // again after the claim.
      if (s == BuffModel::kClaimable) {
        button->Enable();
      } else {
        button->Disable();
      }
      if (auto* anim = button->gameObject()->GetComponent<TimescaleIndependentAnimation>()) {
        anim->SetEnabled(s == BuffModel::kClaimable);
      }
    }
    SetShown(claimedMarks[i], s == BuffModel::kClaimed);
    if (Element2D* icon = milestoneIcons[i].Get()) {
      // Claimed and claimable icons both look available, and the locked state alone dims them. The
      // animation below tells the two apart by running just for the claimable one.
      if (s != BuffModel::kLocked) {
        icon->ShowAvailable();
      } else {
        icon->ShowUnavailable();
      }
      if (auto* anim = icon->gameObject()->GetComponent<TimescaleIndependentAnimation>()) {
        anim->SetEnabled(s == BuffModel::kClaimable);
        if (s == BuffModel::kClaimable) anim->PlayDefault();
      }
    }
  }
}

// ---- the task panel ----

void BuffDetailWindow::FillTaskPanel(ItemCell2D* row) {
  if (row == nullptr) return;
  // Rows are built from one prefab that holds the parts of both uses, so the buff parts are
  // switched off before the task panel is switched on.
  for (size_t part : {kName, kDescription, kTimeLeft, kProgressText, kProgressBar, kIconPanel, kRewardPanel}) {
    row->SetElementVisible(part, false);
  }
  row->SetElementVisible(kTaskPanel, true);
  auto* panel = row->GetElementAs<ItemCell2D>(kTaskPanel);
  if (panel == nullptr) return;
  BuffModel& model = BuffModel::Instance();
  // Holds the number of refreshes already used, whatever the field's name suggests;
  // OnTaskRefreshClicked picks the price from the same number.
  const int32_t used = model.premiumMode;
  const bool refreshable = used != kMaxRefreshes;
  SetLabel(panel->GetElement(kTaskRows), SafeFormat::Format(Text(kRefreshesLeftText), kMaxRefreshes - used));
  // Held at zero, so between the reset and the new track the countdown does not turn negative.
  const float resetLeft = std::trunc(std::max(RemainingResetSeconds(), 0.0f));
  for (size_t i = 0; i < model.tasks.size() && i < kTaskRows; ++i) {
    auto* task = panel->GetElementAs<ItemCell2D>(static_cast<int32_t>(i));
    if (task == nullptr) continue;
    // The five task values: id, target count, progress, reward points, state.
    const int32_t* v = model.tasks[i].values;
    const int32_t id = v[0], target = v[1], progress = v[2], reward = v[3];
    const BuffTaskState state = model.tasks[i].State();
    const bool claimed = state == BuffTaskState::Claimed;
    const auto taskRow = GameDataRegistry::Instance().GetBuffTaskRow(id);
    if (auto* refresh = task->GetElementAs<InteractiveElement2D>(kTaskRefresh)) {
      // Tick fills this panel again and again, so the old listener goes before a new one is added;
      // otherwise one click would send several requests.
      refresh->RemoveAllListeners(UiEventKind::Click);
      if (refreshable) {
        refresh->SetData(kTaskKey, static_cast<int32_t>(i));
        refresh->AddListener(UiEventKind::Click, UiEventHandler::Bind(this, &BuffDetailWindow::OnTaskRefreshClicked));
      }
      // Hidden first and shown again below for unclaimed tasks while refreshes are left, which
      // leaves a claimed task without the button.
      refresh->SetVisible(false);
    }
    for (size_t part : {kTaskBar, kTaskClaim, kTaskProgressText, kTaskReward, kTaskDecoration}) {
      task->SetElementVisible(part, true);
    }
    auto* claim = task->GetElementAs<InteractiveElement2D>(kTaskClaim);
    if (claimed) {
      for (size_t part : {kTaskDecoration, kTaskReward, kTaskProgressText, kTaskClaim, kTaskBar}) {
        task->SetElementVisible(part, false);
      }
      if (claim != nullptr) {
        claim->ShowUnavailable();
        claim->SetText(Text(kClaimedText));
      }
    } else if (progress < target || state != BuffTaskState::Open) {
      // Covers an open task short of its target and also states other than open and claimed. Such
      // a task can still be exchanged, but not claimed.
      task->SetElementVisible(kTaskRefresh, refreshable);
      if (claim != nullptr) {
        claim->ShowUnavailable();
        claim->SetText(Text(kNotReadyText));
      }
    } else {
      task->SetElementVisible(kTaskRefresh, refreshable);
      if (claim != nullptr) {
        claim->SetText(Text(kClaimText));
        claim->ShowAvailable();
        // The handler gets the task's position, not its id, and reads the current values from the
        // model when the click comes.
        claim->SetData(kTaskKey, static_cast<int32_t>(i));
        claim->RemoveAllListeners(UiEventKind::Click);
        claim->AddListener(UiEventKind::Click, UiEventHandler::Bind(this, &BuffDetailWindow::OnTaskClaimClicked));
      }
    }
    SetLabel(task->GetElement(kTaskReward), std::to_string(reward));
    if (taskRow) {
      SetLabel(task->GetElement(kTaskText),
               SafeFormat::Format3(TextByKey(taskRow->descriptionKey), std::to_string(target),
                                   TextByKey(taskRow->firstArgumentKey), TextByKey(taskRow->secondArgumentKey)));
    }
    if (auto* bar = task->GetElementAs<ProgressBar2D>(kTaskBar)) {
      // A target of 0 gives an empty bar instead of a division by zero; 3 of 4 gives 0.75.
      bar->SetValue(target > 0 ? static_cast<float>(progress) / static_cast<float>(target) : 0.0f);
    }
    SetLabel(task->GetElement(kTaskProgressText), std::to_string(progress) + std::string(kSeparator) +
                                                      std::to_string(target));
    task->SetElementVisible(kTaskCountdown, false);
    if (claimed) {
      task->SetElementVisible(kTaskText, false);
      task->SetElementVisible(kTaskCountdown, true);
      SetLabel(task->GetElement(kTaskCountdown),
               SafeFormat::Format(Text(kTaskCountdownText), DurationFormatter::Format(static_cast<int32_t>(resetLeft))));
    }
  }
}

void BuffDetailWindow::OnTaskClaimClicked(const UiEvent& event) {
  const auto* sender = event.GetSenderAs<Element2D>();
  if (sender == nullptr) return;
  const auto index = static_cast<size_t>(std::max(sender->GetData<int32_t>(kTaskKey), 0));
  const BuffModel& model = BuffModel::Instance();
  if (index >= model.tasks.size()) return;
  const int32_t* v = model.tasks[index].values;
  // Tested again at the click, because the model may have changed since the panel was drawn.
  // Values 7, 5, 5, 20, 0 pass; a progress of 4 or a state other than 0 ends the call.
  if (v[2] < v[1] || v[4] != 0) return;
  ServerApi::ClaimTrackEntry(v[0], static_cast<int32_t>(index));
}

void BuffDetailWindow::OnTaskRefreshClicked(const UiEvent& event) {
  const auto* sender = event.GetSenderAs<Element2D>();
  if (sender == nullptr) return;
  // Kept in the window because a paid refresh goes on later, from the message box's callback, and
  // SendTaskRefresh reads the task from here.
  pendingTask = sender->GetData<int32_t>(kTaskKey);
  const int32_t used = BuffModel::Instance().premiumMode;
  // The first refresh is free and goes out without a question.
  if (used == 0) {
    SendTaskRefresh();
    return;
  }
  const GameConstants* constants = GameDataRegistry::Instance().GetGameConstants();
  int32_t price = 0;
  // The second refresh costs BuffShownValue and the third BuffPrice.
  if (constants != nullptr && used == 1) price = constants->BuffShownValue;
  if (constants != nullptr && used == 2) price = constants->BuffPrice;
  MainSceneController* main = SceneRefs::sceneController.Get();
  // The amount is checked before the question is asked, so a player who fails the check does not
  // get to confirm.
  if (main == nullptr || !main->CheckPremiumAmount(price, this)) return;
  PopupManager::Instance().ShowMessageBox(MessageBoxStyle::TwoButtons, Text(kConfirmTitleText),
                                          SafeFormat::Format(Text(kRefreshPriceText), price),
                                          [](const UiEvent&) {
                                            // Looked up when the box is answered, not captured, as
                                            // the window may have gone while the box was open.
                                            if (auto* w = WindowManager::Instance().Get<BuffDetailWindow>()) {
                                              w->SendTaskRefresh();
                                            }
                                          });
}

void BuffDetailWindow::SendTaskRefresh() {
  const BuffModel& model = BuffModel::Instance();
  // The index was stored at the click, and the task list may have been replaced since, so it is
  // held against the current one.
  if (pendingTask < 0 || static_cast<size_t>(pendingTask) >= model.tasks.size()) return;
  ServerApi::BuyTrackItem(model.tasks[static_cast<size_t>(pendingTask)].values[0], pendingTask);
}

void BuffDetailWindow::OnMilestoneClicked(const UiEvent& event) {
  const auto* sender = event.GetSenderAs<Element2D>();
  if (sender == nullptr) return;
  // Buttons count from 0 and the call counts from 1, so the first button claims tier 1.
  ServerApi::ClaimTrackTier(sender->GetData<int32_t>(kMilestoneKey) + 1);
  // Keeps the window still while the claim is under way. The scene listener of Show or the
  // no-scene reply step resumes it.
  Suspend();
}

// ---- the buff rows ----

void BuffDetailWindow::FillList() {
  // Stays up just when there is no list to fill. Otherwise it is hidden again below, since the
  // task row is added even without buffs.
  SetShown(emptyMarker, true);
  if (!buffList) return;
  buffList->Clear();
  SetShown(emptyMarker, false);
  // One row more than there are buffs, for the task panel on top: three buffs make four rows.
  const std::vector<Element2D*> rows = buffList->AddItems(static_cast<int32_t>(buffs.size() + 1));
  for (size_t i = 0; i < rows.size(); ++i) {
    auto* row = dynamic_cast<ItemCell2D*>(rows[i]);
    if (row == nullptr) continue;
    row->Enable();
    if (i == 0) {
      FillTaskPanel(row);
    } else if (i - 1 < buffs.size()) {
      FillBuffRow(*row, buffs[i - 1]);
    }
  }
}

// Lays out one of two faces of the same row. Kinds without progress show an icon and perhaps a
// link button and leave by the early returns; progress kinds go on to the rewards, the points and
// the claim button. Each face hides the other's panel.
void BuffDetailWindow::FillBuffRow(ItemCell2D& row, const BuffModel::TimedBuff& b) {
  row.SetElementVisible(kTaskPanel, false);
  const auto type = GameDataRegistry::Instance().GetBuffTypeRow(b.type);
  row.SetElementVisible(kName, true);
  SetLabel(row.GetElement(kName), NameOf(b));
  SetLabel(row.GetElement(kDescription), DescribeBuff(b));
  const bool progress = IsProgressKind(b.category);
  row.SetElementVisible(kProgressText, progress);
  row.SetElementVisible(kProgressBar, progress);
  if (progress) {
    SetLabel(row.GetElement(kProgressText), std::to_string(b.value2) + std::string(kSeparator) + std::to_string(b.percent));
    if (auto* bar = row.GetElementAs<ProgressBar2D>(kProgressBar)) {
      // A goal of 0 gives an empty bar instead of a division by zero; 3 of 10 gives 0.3.
      bar->SetValue(b.percent != 0 ? static_cast<float>(b.value2) / static_cast<float>(b.percent) : 0.0f);
    }
  }
  SetLabel(row.GetElement(kTimeLeft), DurationFormatter::Format(SecondsLeft(b.endTime)));
  auto* open = row.GetElementAs<InteractiveElement2D>(kOpenButton);
  if (!progress) {
    row.SetElementVisible(kIconPanel, true);
    row.SetElementVisible(kRewardPanel, false);
    row.SetElementVisible(kClaimButton, false);
    if (auto* icon = row.GetElementAs<Label2D>(kIcon)) {
      icon->SetTexture(type ? ResourceLoader::Instance().LoadCategory30Icon(type->iconName) : nullptr);
    }
    row.SetElementVisible(kMarker, type && type->iconName == kMarkedIcon);
    if (open == nullptr) return;
    // Link kinds alone lead somewhere, so the button is hidden for the others.
    if (b.category != kLinkKind) {
      open->SetVisible(false);
      return;
    }
    open->SetVisible(true);
    open->RemoveAllListeners(UiEventKind::Click);
    open->RemoveData(kBuffKey);
    // The button carries the whole buff, so OnOpenClicked does not have to work out which row was
    // clicked.
    open->SetData(kBuffKey, b);
    open->AddListener(UiEventKind::Click, UiEventHandler::Bind(this, &BuffDetailWindow::OnOpenClicked));
    if (IsType(b.type, BuffType::CommanderLinkB)) open->SetText(Text(kCommanderLinkTexts[1]));
    if (IsType(b.type, BuffType::CommanderLinkA)) open->SetText(Text(kCommanderLinkTexts[0]));
    if (IsType(b.type, BuffType::HubLink)) open->SetText(Text(kHubLinkText));
    return;
  }
  if (open != nullptr) open->SetVisible(false);
  row.SetElementVisible(kIconPanel, false);
  row.SetElementVisible(kRewardPanel, true);
  // Relies on the order of the part constants: the reward slots and the special icon must form one
  // unbroken range. A part placed between them would be hidden here too.
  for (size_t k = kFirstReward; k <= kSpecialIcon; ++k) row.SetElementVisible(k, false);
  GameDataRegistry& data = GameDataRegistry::Instance();
  if (!b.pairs.empty()) {
    std::string key, count;
    // One special item among the rewards is enough to replace the small slots with the single
    // large one.
    if (HasSpecialItem(b.pairs)) {
      if (SplitItem(b.pairs.front(), key, count)) {
        row.SetElementVisible(kSpecialIcon, true);
        const auto item = data.GetRowByKey(key);
        if (auto* icon = row.GetElementAs<Label2D>(kSpecialIcon)) {
          icon->SetTexture(item ? ResourceLoader::Instance().FindIconInAnyFolder(item->iconName) : nullptr);
        }
        SetLabel(row.GetElement(kSpecialCount), std::string(kCountPrefix) + count);
      }
    } else {
      // Ends at the slots or at the rewards, whichever run out first, and the slots left over stay
      // hidden from the loop above.
      for (size_t k = 0; k < kRewardIcons && k < b.pairs.size(); ++k) {
        if (!SplitItem(b.pairs[k], key, count)) continue;  // a malformed reward text shows no slot
        const auto item = data.GetRowByKey(key);
        if (!item) continue;
        row.SetElementVisible(kFirstReward + k, true);
        auto* icon = row.GetElementAs<Label2D>(static_cast<int32_t>(kFirstReward + k));
        if (icon == nullptr) continue;
        IconSheet::ShowOr(icon, ItemIcon(*item), Icon::Item);
        if (auto* label = icon->GetChildComponent<Label2D>(kCountChild)) label->SetText(std::string(kCountPrefix) + count);
      }
    }
  }
  SetLabel(row.GetElement(kPoints), std::to_string(b.extraValue));
  auto* claim = row.GetElementAs<InteractiveElement2D>(kClaimButton);
  if (claim == nullptr) return;
  // Without items and with fewer than 1 point there is nothing to give, and an inactive buff gives
  // nothing either, so no button is shown.
  if ((b.pairs.empty() && b.extraValue < 1) || !b.active) {
    claim->SetVisible(false);
    return;
  }
  claim->SetVisible(true);
  claim->RemoveAllListeners(UiEventKind::Click);
  claim->RemoveData(kBuffKey);
  claim->RemoveData(kSourceKey);
  claim->AddListener(UiEventKind::Click, UiEventHandler::Bind(this, &BuffDetailWindow::OnBuffClaimClicked));
  claim->SetData(kBuffKey, b);
  // The place the points fly from. It is held as a reference so that FlyPoints can tell whether
  // the element still exists.
  claim->SetData(kSourceKey, engine::Ref<Element2D>(row.GetElement(kFlySource)));
  if (b.flag2) {
    claim->SetText(Text(kClaimedText));
    SetButtonEnabled(claim, false);
  } else if (!AtValue(b)) {
    claim->SetText(Text(kNotReadyText));
    SetButtonEnabled(claim, false);
  } else {
    claim->SetText(Text(kClaimText));
    // The text alone does not open the button. The time decides that here, and Tick asks again as
    // it passes.
    ApplyTimeRule(row, b);
  }
}

// Inside the buff's time the claim is open; past its end until the
// deadline it is open with the deadline's countdown; after that it closes.
// At exactly a boundary the button keeps its state.
void BuffDetailWindow::ApplyTimeRule(ItemCell2D& row, const BuffModel::TimedBuff& b) {
  Element2D* claim = row.GetElement(kClaimButton);
  const int64_t now = GameClock::NowSeconds();
  // With start 100, end 200 and displayEnd 260, the claim is open at 150; at 230 it is open and
  // the description counts the last 30 seconds; at 261 it is closed. Before the start no branch
  // applies and the button stays as it is.
  if (b.startTime < now && now < b.endTime) {
    SetButtonEnabled(claim, true);
  } else if (b.endTime < now && now < b.displayEnd) {
    SetButtonEnabled(claim, true);
    SetLabel(row.GetElement(kDescription),
             SafeFormat::Format(Text(kDeadlineText), DurationFormatter::Format(SecondsLeft(b.displayEnd))));
  } else if (b.displayEnd < now) {
    SetButtonEnabled(claim, false);
  }
}

void BuffDetailWindow::OnBuffClaimClicked(const UiEvent& event) {
  auto* sender = event.GetSenderAs<Element2D>();
  if (sender == nullptr || !sender->HasData(kBuffKey)) return;
  // Taken as a local copy, because the rest of the method still needs the buff after the list
  // holding the button has been rebuilt.
  BuffModel::TimedBuff b = sender->GetData<BuffModel::TimedBuff>(kBuffKey);
  const auto source = sender->GetData<engine::Ref<Element2D>>(kSourceKey);
  // Started before UpdateTrack below, which clears the list that the source row belongs to.
  if (source) StartCoroutine(FlyPoints(source, b.extraValue));
  if (SoundPlayer* sounds = SceneRefs::soundPlayer.Get()) sounds->Play(kClaimSound);
  // The message's five values: kind, type, value, target, id.
  ServerApi::ClaimBuffEntry(b.category, b.type, b.percent, b.refId, b.id);
  b.flag2 = true;
  SetButtonEnabled(sender, false);
  SetShown(claimNotice, true);
  StartCoroutine(HideNoticeLater(3.0f));
  // The buff leaves both the window's copy and the model at once, without waiting for the reply,
  // so a rebuild from either does not bring it back.
  std::erase_if(buffs, [&b](const BuffModel::TimedBuff& x) { return x.id == b.id; });
  BuffModel& model = BuffModel::Instance();
  model.buffs.erase(b.id);
  if (b.extraValue > 0) {
    // The points are added locally, so 40 points and a buff worth 10 show 50 before the server
    // answers. The rebuild that follows clears the clicked row, so sender must not be used after
    // it.
    model.SetProgress(model.progress + b.extraValue);
    UpdateTrack(true);
  }
}

engine::IEnumerator BuffDetailWindow::FlyPoints(engine::Ref<Element2D> source, int32_t points) {
  if (!pointsBar || !source) co_return;
  engine::Transform* barTransform = pointsBar->transform();
  // The start is worked out once in the bar's own space, ahead of the first wait, so later copies
  // do not depend on the row still being there.
  const engine::Vector3 local = barTransform->InverseTransformPoint(source->transform()->position());
  // One copy per point up to the limit; with 0 points the loop does not run.
  const int32_t n = std::min(points, kMaxFlyingItems);
  for (int32_t i = 0; i < n; ++i) {
    // Tested in each round, because the elements may have been destroyed during the wait at the
    // end of the last one.
    if (!flyingItem || !pointsBar) co_return;
    engine::GameObject* copy = engine::Instantiate(flyingItem->gameObject());
    if (copy == nullptr) continue;
    copy->transform()->SetParent(pointsBar->transform(), false);
    copy->transform()->SetLocalScale(flyingItem->transform()->localScale());
    copy->transform()->SetLocalPosition({local.x, local.y, kFlyDepth});
    copy->SetActive(true);
    // Flies to the bar's local origin at the same depth. The tween's name lets Close stop it, and
    // its completion message returns to this window with the copy as argument, where the handler
    // from Show destroys it.
    TweenEngine::MoveTo(copy, TweenArgs::FromPairs({TweenKeys::TweenName, std::string(kFlyTweenName),
                                                    TweenKeys::Duration, kFlySeconds, TweenKeys::Easing, kFlyEase,
                                                    TweenKeys::Position, engine::Vector3{0.0f, 0.0f, kFlyDepth},
                                                    TweenKeys::LocalSpace, true, TweenKeys::CompleteMessage,
                                                    std::string(kDestroyFlyingMessage),
                                                    TweenKeys::CompleteMessageTarget, gameObject(),
                                                    TweenKeys::CompleteMessageParam,
                                                    engine::Ref<engine::GameObject>(copy)}));
    // Spaces the copies out, so they leave one after another instead of on top of each other.
    co_await engine::WaitForSeconds{kFlyStepSeconds};
  }
}

engine::IEnumerator BuffDetailWindow::HideNoticeLater(float seconds) {
  co_await engine::WaitForSeconds{seconds};
  // Close may stop this coroutine before it gets here; Refresh then hides the notice at the next
  // opening.
  SetShown(claimNotice, false);
}

void BuffDetailWindow::OnOpenClicked(const UiEvent& event) {
  const auto* sender = event.GetSenderAs<Element2D>();
  if (sender == nullptr || !sender->HasData(kBuffKey)) return;
  const auto b = sender->GetData<BuffModel::TimedBuff>(kBuffKey);
  // The hub can open at once. The other links need the roster first, so RequestRoster keeps this
  // window up until the reply has come.
  if (IsType(b.type, BuffType::HubLink)) {
    if (HubScreen* hub = WindowManager::Instance().GetOrCreate<HubScreen>()) hub->Open();
    Close();
    return;
  }
  RequestRoster();
}

void BuffDetailWindow::RequestRoster() {
  PopupManager::Instance().ShowWaitIndicator();
  // The reply may come after this window is gone, so the callback holds a reference that it can
  // test instead of the bare pointer.
  engine::Ref<BuffDetailWindow> self(this);
  auto request = std::make_shared<RosterDataRequest>(
      std::make_shared<const ServerRequestCallback>([self](ServerRequest& reply) {
        // Done ahead of the early returns below, so the wait indicator goes away whichever way the
        // reply ends.
        PopupManager::Instance().HideWaitIndicator();
        auto* roster = dynamic_cast<RosterDataRequest*>(&reply);
        if (roster == nullptr) return;
        // The records are built before the detail window opens, so it has the new roster to show.
        // This happens even while input is locked, when no window is opened.
        ProgressRecordManager::Instance().BuildRecords(roster->records);
        if (ClientSettings::Instance().IsInputLocked()) return;
        if (auto* detail = WindowManager::Instance().GetOrCreate<UnitDetailWindow>()) detail->Open();
        ProgressRecordManager::Instance().unlockHappened = false;
        AnalyticsListener::RecordMilestone(kCommanderScope);
        if (BuffDetailWindow* window = self.Get()) window->Close();
      }));
  NetworkManager::Instance().Enqueue(request, true);
}

void BuffDetailWindow::OnCloseClicked(const UiEvent&) { Close(); }

void BuffDetailWindow::Close() {
  // The flying copies are children of the bar, so the stop is given the bar's object, and the name
  // spares its other tweens.
  if (pointsBar) TweenEngine::StopTweensByName(pointsBar->gameObject(), std::string(kFlyTweenName), true);
  // Ends FlyPoints and HideNoticeLater, which would otherwise go on launching copies and changing
  // the notice in a closed window.
  StopAllCoroutines();
  Screen2DHandler::Close();
}

}  // namespace game
