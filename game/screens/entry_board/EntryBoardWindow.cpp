/*
 * Builds the entry board window's prefab in code, fills the detail of one entry from
 * PlayerStateModel, and keeps the models, markers and labels on the board up to date.
 * RegisterWindow has to run before the window can be opened. FillEntryDetail writes the texts,
 * then hands the entry to the commander panel, the battle buttons and the slots. ShowEntryDetail
 * wraps that fill and turns the view into a picking view when the entry waits for commanders. The
 * restore flags it sets let RestoreView bring the same view back later, and the board objects are
 * held in maps by entry id.
 */
#include "game/screens/entry_board/EntryBoardWindow.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>
#include <utility>

#include "engine/assets/Instantiate.h"
#include "engine/assets/Prefabs.h"
#include "engine/math/Convert.h"
#include "engine/media/Animation.h"
#include "engine/media/AnimationClip.h"
#include "engine/media/Camera.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Time.h"
#include "engine/text/NumberText.h"
#include "game/base/presentation/CameraMover.h"
#include "game/base/presentation/TouchCameraController.h"
#include "game/core/DurationFormatter.h"
#include "game/core/EnumCode.h"
#include "game/core/LocalizedStringTable.h"
#include "game/core/NumberFormatter.h"
#include "game/core/SafeFormat.h"
#include "game/data/GameConstants.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/PrefabSpawner.h"
#include "game/data/ResourceLoader.h"
#include "game/data/rows/EntryLevelRow.h"
#include "game/models/CommanderGrowthModel.h"
#include "game/models/PlayerStateModel.h"
#include "game/models/ProgressRecordManager.h"
#include "game/net/messages/board/BoardState.h"
#include "game/platform/AccountSession.h"
#include "game/scene/MainSceneController.h"
#include "game/ui/kit/LayoutArea.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/MessageBoxStyle.h"
#include "game/ui/windows/PopupManager.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

constexpr int32_t kWindowRow = 190;
// Owner models live under this folder, one per two-character side code.
constexpr std::string_view kOwnerModelPrefix = "Board/Owners/Side";
// Put in front of a one-character side code, because the model names use two characters: code 7
// leads to Board/Owners/Side07.
constexpr char kSideCodeFill = '0';
// The board camera looks down at this pitch.
constexpr float kBoardCameraPitch = 75.0f;
// The countdown's pulse while little time is left.
constexpr std::string_view kUrgentClip = "BoardUrgentPulse";
// The detail's opening and closing clips.
constexpr float kDetailClipSeconds = 0.3f;

// An unbound label is skipped, so the fill code can write its texts without checking each part of
// the prefab first.
void SetLabel(const engine::Ref<Label2D>& label, const std::string& text) {
  if (label) label->SetText(text);
}

// Same tolerance for objects: a part the prefab lacks is passed over.
void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

std::string Text(int32_t textId) { return LocalizedStringTable::Instance().GetText(textId); }

// The sides' totals' band: the left column, under the tab panels' width.
constexpr float kSideTotalsWidth = 346.0f;


}  // namespace

void EntryBoardWindow::BuildBoardCamera(PrefabBuilder& b, EntryBoardWindow* w) {
  // The board's own camera on its rig: the rig glides over the board, the
  // camera looks down on it and its touch control takes taps on entries.
  engine::GameObject* rig = engine::GameObject::Create("BoardCameraRig", b.root()->transform());
  // The position is static and so survives the window. A newly built board starts where the camera
  // was last saved, not at the default.
  rig->transform()->SetLocalPosition(savedBoardCameraPosition);
  // The camera is a child of the rig, so moving the rig carries it along while its downward pitch
  // stays fixed. It takes its name from CameraMover's constant; do not replace that with a
  // literal.
  engine::GameObject* view = engine::GameObject::Create(CameraMover::kCameraName, rig->transform());
  view->transform()->SetLocalEulerAngles({kBoardCameraPitch, 0.0f, 0.0f});
  auto* camera = view->AddComponent<engine::Camera>();
  w->boardCameraRig = rig;
  w->cameraMover = rig->AddComponent<CameraMover>();
  auto* control = view->AddComponent<TouchCameraController>();
  // The touch control sits on the camera but moves the rig, so it needs both references. They are
  // wired here, after the mover has been created.
  control->camera = camera;
  control->cameraMover = w->cameraMover;
  w->boardCameraControl = control;
}

// Builds the result notice with its row of commander slots. Parts placed between Into and Out
// become children of the element entered, so the two calls have to stay paired.
void EntryBoardWindow::BuildNotice(PrefabBuilder& b, EntryBoardWindow* w) {
  engine::Ref<Element2D> notice;
  b.Element<Element2D>("Notice", {300, 363}).Bind(notice);
  w->noticePanel = notice->gameObject();
  b.Into(notice.Get());
  b.Label("NoticeTitle", {0, 120}, {420, 44}).Bind(w->noticeTitleLabel);
  b.Label("NoticeCount", {0, 80}, {420, 36}).Bind(w->noticeCountLabel);
  b.Label("NoticeResult", {0, -80}, {420, 36}).Bind(w->noticeResultLabel);
  b.Button("NoticeOk", {0, -130}, {160, 56}).Bind(w->noticeOkButton);
  for (int32_t i = 0; i < kNoticeSlots; ++i) {
    engine::Ref<Element2D> slot;
    // Slots stand 100 apart starting at -150, so slot 1 is at -50 and slot 2 at 50.
    b.Element<Element2D>("NoticeSlot" + std::to_string(i), {-150.0f + 100.0f * static_cast<float>(i), 0}).Bind(slot);
    w->noticeSlotObjects.emplace_back(slot->gameObject());
    b.Into(slot.Get());
    // A new empty reference is appended and bound in the same expression. The slot lists grow in
    // step this way, so index i means the same slot in each of them. Bind writes at once, which
    // matters because a growing list may move its elements.
    b.Image("Picture", {0, 5}, {50, 50}).Bind(w->noticeSlotPictures.emplace_back());
    b.Image("Rank", {-30, 30}, {24, 24}).Bind(w->noticeSlotRankIcons.emplace_back());
    b.Label("Gain", {0, -40}, {90, 30}).Bind(w->noticeSlotValueLabels.emplace_back());
    engine::Ref<Element2D> mark;
    b.Image("Growth", {30, 30}, {24, 24}).Bind(mark);
    w->noticeSlotGrowthMarks.emplace_back(mark->gameObject());
    // The same local can be bound again because its object was already stored for the growth mark.
    // Both marks share one place in the slot.
    b.Image("Max", {30, 30}, {24, 24}).Bind(mark);
    w->noticeSlotMaxMarks.emplace_back(mark->gameObject());
    b.Out();
  }
  // Left active so that the screen's set-up reaches its labels; each
  // refresh hides it.
  b.Out();
}

// The offer with its cost and button lies inside the commander panel, so hiding the panel hides
// the offer as well, while the offer can be hidden alone.
void EntryBoardWindow::BuildCommanderPanel(PrefabBuilder& b, EntryBoardWindow* w) {
  engine::Ref<Element2D> panel;
  b.Element<Element2D>("CommanderPanel", {-200, -240}).Bind(panel);
  w->commanderPanel = panel->gameObject();
  b.Into(panel.Get());
  b.Button("Frame", {0, 0}, {80, 80}).Bind(w->commanderFrame);
  b.Image("Placeholder", {0, 0}, {72, 72}).Bind(w->commanderPlaceholder);
  b.Image("RankFrame", {30, 30}, {32, 32}).Bind(w->commanderRankFrame);
  b.Image("Extra", {-30, 30}, {24, 24}).Bind(w->commanderExtra);
  engine::Ref<Element2D> alt;
  b.Element<Element2D>("Offer", {110, 0}).Bind(alt);
  w->commanderPanelAlt = alt->gameObject();
  b.Into(alt.Get());
  engine::Ref<Element2D> emptyIcon;
  b.Image("EmptyIcon", {-20, 30}, {28, 28}).Bind(emptyIcon);
  w->commanderEmptyIcon = emptyIcon->gameObject();
  b.Label("Cost", {20, 30}, {80, 28}).Bind(w->commanderCostLabel);
  b.Label("Premium", {20, 0}, {80, 28}).Bind(w->premiumAmountLabel);
  b.Button("Take", {0, -36}, {120, 44}).TextKey("board_take_place").Bind(w->commanderActionButton);
  b.Out();
  b.Out();
}

// Builds the detail view of one entry. Several parts share a place and depend on the fill code to
// show one at a time.
void EntryBoardWindow::BuildDetail(PrefabBuilder& b, EntryBoardWindow* w) {
  engine::Ref<Element2D> detail;
  b.Element<Element2D>("Detail", {kDetailPlaceX, 0}).Bind(detail);
  w->detailRoot = detail->gameObject();
  {
    // The board animation: the detail's opening and closing clips.
    auto* clips = detail->gameObject()->AddComponent<engine::Animation>();
    // The clips must wait until the view is opened or closed; with automatic play the detail would
    // animate as soon as it became active.
    clips->SetPlayAutomatically(false);
    for (const auto* names : {&kDetailOpenClips, &kDetailCloseClips}) {
      for (const std::string_view name : *names) {
        clips->AddClip(engine::AnimationClip::Create(std::string(name), kDetailClipSeconds, engine::WrapMode::Once),
                       std::string(name));
      }
    }
    // ShowEntryDetail plays the opening clip through this component, not through the Animation
    // that holds the clips.
    w->boardAnimation = detail->gameObject()->AddComponent<TimescaleIndependentAnimation>();
  }
  b.Into(detail.Get());
  b.Label("EntryName", {0, 200}, {520, 48}).Font(13).Bind(w->entryNameLabel);
  b.Label("EntryLevel", {0, 150}, {320, 40}).Bind(w->entryLevelLabel);
  b.Label("Hourly", {0, 110}, {320, 40}).Bind(w->rateLabel);
  b.Label("Rate", {0, 70}, {320, 40}).Bind(w->detailRateLabel);
  b.Label("Holder", {0, 30}, {420, 40}).Bind(w->holderLabel);
  b.Label("OwnerLine", {-220, 30}, {300, 40}).Bind(w->ownerLineLabel);
  b.Label("HolderSide", {0, -10}, {420, 40}).Bind(w->holderSideLabel);
  b.Label("Commanders", {0, -50}, {320, 40}).Bind(w->commanderCountLabel);
  b.Label("Timer", {0, -90}, {320, 40}).Bind(w->timerLabel);
  b.Label("BonusA", {-200, 150}, {200, 36}).Bind(w->bonusLabelA);
  b.Label("BonusB", {-200, 110}, {200, 36}).Bind(w->bonusLabelB);
  b.Label("GrowthA", {-200, -160}, {200, 36}).Bind(w->growthLabelA);
  b.Label("GrowthB", {-200, -200}, {200, 36}).Bind(w->growthLabelB);
  b.Button("Previous", {-250, 200}, {56, 56}).Text("<").Bind(w->previousEntryButton);
  b.Button("Next", {250, 200}, {56, 56}).Text(">").Bind(w->nextEntryButton);
  b.Button("CloseDetail", {250, 250}, {56, 56}).Text("X").Bind(w->closeDetailButton);
  b.Label("HoldStatus", {-200, -90}, {260, 40}).Bind(w->holdStatusLabel);
  b.Label("HoldTimer", {-200, -120}, {260, 40}).Bind(w->holdTimerLabel);
  b.Label("HoldLine", {-200, -150}, {260, 40}).Bind(w->detailLineC);
  engine::Ref<Element2D> effect;
  b.Element<Element2D>("Effect", {0, -150}).Bind(effect);
  w->effectPanel = effect->gameObject();
  b.Into(effect.Get());
  b.Label("EffectName", {0, 20}, {320, 36}).Bind(w->effectNameLabel);
  b.Label("EffectGroup", {0, -20}, {320, 36}).Bind(w->effectGroupLabel);
  b.Image("EffectFlag", {180, 0}, {32, 32}).Bind(w->effectFlagElement);
  b.Out();
  b.Label("Hint", {0, -120}, {420, 36}).Bind(w->hintLabel);
  b.Button("Attack", {160, -200}, {150, 56}).TextKey("board_attack").Bind(w->detailElementD);
  b.Button("DirectBattle", {160, -260}, {150, 56}).TextKey("board_direct_battle").Bind(w->detailElementF);
  // Stands exactly where the attack button stands. ShowEntryDetail hides both battle buttons
  // before it shows this one, and that has to stay so or the two would overlap.
  b.Button("ConfirmGarrison", {160, -200}, {150, 56}).TextKey("ok").Bind(w->confirmGarrisonButton);
  BuildCommanderPanel(b, w);
  // The picture and the rank icon belong to the detail, not to the commander panel, so hiding the
  // panel leaves them on screen. FillCommanderPanel therefore resets them itself. The rank icon's
  // place is the panel's origin plus 30 each way, the same point as the panel's rank frame: -200 +
  // 30 = -170 and -240 + 30 = -210.
  b.Image("CommanderPicture", {-200, -240}, {72, 72}).Bind(w->commanderPicture);
  b.Image("CommanderRank", {-170, -210}, {28, 28}).Bind(w->commanderRankIcon);
  for (int32_t i = 0; i < kDetailSlots; ++i) {
    engine::Ref<Element2D> slot;
    // Slots stand 60 apart starting at -150, so slot 2 is at -30.
    b.Element<Element2D>("Slot" + std::to_string(i), {-150.0f + 60.0f * static_cast<float>(i), -250}).Bind(slot);
    w->slotObjects.emplace_back(slot->gameObject());
    b.Into(slot.Get());
    // The lists below are filled once per slot and in the same order, because FillSlots reads them
    // with one shared index.
    b.Image("Picture", {0, 0}, {56, 56}).Bind(w->slotPictures.emplace_back());
    b.Image("Taken", {0, 0}, {56, 56}).Bind(w->slotElementA.emplace_back());
    b.Image("Free", {0, 0}, {56, 56}).Bind(w->slotElementB.emplace_back());
    b.Image("Rank", {20, 20}, {24, 24}).Bind(w->slotRankIcons.emplace_back());
    b.Image("MarkC", {-20, 20}, {20, 20}).Bind(w->slotElementC.emplace_back());
    b.Image("MarkD", {-20, -20}, {20, 20}).Bind(w->slotElementD.emplace_back());
    b.Image("MarkE", {20, -20}, {20, 20}).Bind(w->slotElementE.emplace_back());
    b.Out();
  }
  w->detailElementG = engine::GameObject::Create("SlotsExtra", detail->transform());
  w->detailElementG->SetActive(false);
}

engine::GameObject* EntryBoardWindow::BuildPrefab(engine::Transform* parent) {
  PrefabBuilder b("EntryBoard", parent);
  auto* w = b.Window<EntryBoardWindow>();
  // Along the top: the clan's name, the board's status, the score and the
  // close; under them one cell per side's total. The tab panels, the main
  // tabs and the production buttons take the rest (BuildTabPanels).
  LayoutArea area = LayoutArea::Of(kBoardWindowSize).Inset(kBoardInset);
  // Taking a strip also shrinks the area it is taken from, so the order of these calls is the
  // layout: the close button gets the right edge, the score stands to its left, the clan name
  // takes the left end, and the status label later uses what is left in the middle.
  LayoutArea top = area.TakeTop(kTitleBandHeight, 4);
  const LayoutArea close = top.TakeRight(64, 8);
  const LayoutArea score = top.TakeRight(80, 8);
  const LayoutArea clanName = top.TakeLeft(280, 8);
  b.Image("Panel", {0, 0}, kBoardWindowSize);
  b.Label("Status", top.centre, top.size).Fit().Bind(w->boardStatusLabel);
  engine::Ref<Element2D> urgent;
  b.Element<Element2D>("Urgent", {0, 270}).Bind(urgent);
  {
    auto* pulse = urgent->gameObject()->AddComponent<engine::Animation>();
    pulse->SetPlayAutomatically(false);
    // The clip is set as the default and also added under its name, because ShowPhaseCountdown
    // starts it by name. It loops until it is stopped.
    pulse->SetClip(engine::AnimationClip::Create(std::string(kUrgentClip), 1.0f, engine::WrapMode::Loop));
    pulse->AddClip(pulse->clip(), std::string(kUrgentClip));
    w->phaseUrgentAnim = urgent->gameObject()->AddComponent<TimescaleIndependentAnimation>();
  }
  b.Button("Close", close.centre, close.size).Text("X").Bind(w->closeButton);
  b.Button("Score", score.centre, score.size).TextKey("board_score").Fit().Bind(w->scoreButton);
  b.Label("ClanName", clanName.centre, clanName.size).Fit().Bind(w->clanNameLabel);
  // The totals keep to the left, clear of the entry detail's header (its
  // arrows and name) that opens at the right.
  const std::vector<LayoutArea> totals =
      area.TakeTop(kSideTotalsHeight).TakeLeft(kSideTotalsWidth).Row(PlayerStateModel::kSlotCount, 4);
  // Each total with its side's icon at its left end.
  const auto sideIcon = [&b](Label2D* total) {
    // The icon is as high as the total but at most 24, and its centre lies half its width inside
    // the left edge. In a total 60 wide and 30 high it is 24 wide and stands at -30 + 12 = -18.
    const float side = std::min(total->size.y, 24.0f);
    b.Into(total).Image(std::string(kSideIconChild), {-total->size.x / 2.0f + side / 2.0f, 0.0f}, {side, side});
    // Leaves the total again; otherwise the next part would become a child of this label.
    b.Out();
  };
  // The first cell belongs to the own side. The other sides follow from cell 1 on, so
  // sideTotalLabels[0] is the second cell of the row.
  sideIcon(b.Label("OwnSideTotal", totals[0].centre, totals[0].size).Fit().Bind(w->ownSideTotalLabel).get());
  for (int32_t i = 0; i < PlayerStateModel::kSlotCount - 1; ++i) {
    const LayoutArea& cell = totals[static_cast<size_t>(i) + 1];
    sideIcon(
        b.Label("SideTotal" + std::to_string(i), cell.centre, cell.size).Fit().Bind(w->sideTotalLabels.emplace_back()).get());
  }
  b.Image("ProductionIdle", {-420, -200}, {48, 48}).Bind(w->productionIconIdle);
  b.Image("ProductionReady", {-420, -200}, {48, 48}).Bind(w->productionIconReady);
  b.Image("ProductionSkip", {-420, -200}, {48, 48}).Bind(w->productionIconSkip);
  b.Label("ProductionTime", {-360, -200}, {120, 36}).Bind(w->productionTimeLabel);
  // Placed along the bottom with the production buttons (BuildTabPanels).
  b.Element<TabView2D>("MainTabs", {0, 0}).Bind(w->mainTabs);
  w->boardParent = engine::GameObject::Create("BoardParent", b.root()->transform());
  w->boardModelParent = engine::GameObject::Create("BoardModelParent", b.root()->transform());
  BuildBoardCamera(b, w);
  w->overviewBackdrop = engine::GameObject::Create("OverviewBackdrop", b.root()->transform());
  w->finishedObject = engine::GameObject::Create("Finished", b.root()->transform());
  // The finished mark, the info panel and the detail backdrop start hidden and are shown when
  // there is something to say.
  w->finishedObject->SetActive(false);
  w->infoPanel = engine::GameObject::Create("Info", b.root()->transform());
  w->infoPanel->SetActive(false);
  w->detailBackdrop = engine::GameObject::Create("DetailBackdrop", b.root()->transform());
  w->detailBackdrop->SetActive(false);
  BuildNotice(b, w);
  // Comes after the main tabs have been bound, since the tabs are placed in here.
  BuildTabPanels(b, w);
  BuildDetail(b, w);
  return b.root();
}

// The window row and the prefab builder have to use the same path, as that is how an opening finds
// the builder. The window is kept for the whole process once made, so its fields and listeners
// carry over from one opening to the next.
void EntryBoardWindow::RegisterWindow() {
  GiveReplySteps();
  WindowManager::Instance().AddRow<EntryBoardWindow>(kWindowRow, std::string(kPrefabPath), WindowLifetime::KeepForProcess);
  engine::Prefabs::Register(std::string(kPrefabPath), &EntryBoardWindow::BuildPrefab);
}

// Turns an effect code into the id of its name, or 0 for a code without one. Codes 101 to 133
// share the names of 1 to 33. The ids are not consecutive: 4 gives 2683 but 5 gives 2685, and 18
// gives 2698 while 19 gives 2701.
int32_t EntryBoardWindow::EffectTextId(int32_t code) {
  const int32_t c = code > 100 ? code - 100 : code;
  // Both valid ranges are checked here. Code 50 is above 33 and below 101 and gives 0; code 134
  // becomes 34 and gives 0 as well.
  if (code < 1 || c < 1 || c > 33 || (code > 33 && code < 101)) return 0;
  if (c <= 4) return 2680 + (c - 1);
  if (c <= 18) return 2685 + (c - 5);
  if (c <= 27) return 2701 + (c - 19);
  // Codes 28 and 29 take the ids 2699 and 2700, the two left between the ranges above; from 30 on
  // the ids continue at 2710.
  if (c == 28) return 2699;
  if (c == 29) return 2700;
  return 2710 + (c - 30);
}

// Turns a side's code into the path of its owner model. An empty code, one longer than two
// characters, or one with anything but letters and digits has no model, so a slash or a dot cannot
// lead to another folder.
std::optional<std::string> EntryBoardWindow::OwnerModelPath(std::string_view sideCode) {
  if (sideCode.empty() || sideCode.size() > 2) return std::nullopt;
  for (char ch : sideCode) {
    // The cast is needed because isalnum is undefined for negative values, which a plain char can
    // have.
    if (std::isalnum(static_cast<unsigned char>(ch)) == 0) return std::nullopt;
  }
  std::string path(kOwnerModelPrefix);
  if (sideCode.size() == 1) path += kSideCodeFill;
  path += sideCode;
  return path;
}

void EntryBoardWindow::FillEntryDetail(int32_t entryId) {
  // Stored even when the fill below returns early, so a later call without an id uses this entry.
  shownEntryId = entryId;
  FillEntryDetail();
}

// Fills the view for shownEntryId and can be called again whenever the board's data changes. An
// entry the model does not know hides the whole view.
void EntryBoardWindow::FillEntryDetail() {
  const PlayerStateModel& board = PlayerStateModel::Instance();
  // An operation on an entry is under way: its own view stays.
  if (board.commitEntryId > 0 || board.singleEntryId > 0) return;
  const BoardEntry* entry = board.FindEntry(shownEntryId);
  SetShown(detailRoot, entry != nullptr);
  if (entry == nullptr) return;
  if (detailRoot) {
    // The chosen entry's view stands at its own place across the board;
    // only its height and depth follow the prefab.
    engine::Transform* t = detailRoot->transform();
    const engine::Vector3 at = t->localPosition();
    t->SetLocalPosition({kDetailPlaceX, at.y, at.z});
  }
  // pending(EntryBoardWindow::detailSecondButton): the view also shows the
  // two overview shortcuts and the second detail button with its operation;
  // the board's click operations have no design yet.
  SetLabel(entryNameLabel, LocalizedStringTable::Instance().GetTextByKey(entry->name));
  // The level row may be missing. Texts taken from it are then emptied, so nothing of the entry
  // shown before remains.
  const std::shared_ptr<const EntryLevelRow> row = board.GetEntryRow(shownEntryId);
  SetLabel(entryLevelLabel, row != nullptr ? std::to_string(row->level) : std::string());
  SetLabel(rateLabel, row != nullptr ? SafeFormat::Format(Text(kHourlyText), NumberFormatter::Hours(row->column12)) : std::string());
  SetLabel(detailRateLabel, SafeFormat::Format(Text(kRateText), static_cast<int64_t>(board.GetEntryRate(shownEntryId))));
  const int32_t side = entry->ownerSlot;
  // Checked against both ends because the slot is used as an index further down; a free entry has
  // a negative one.
  const bool held = side >= 0 && side < PlayerStateModel::kSlotCount;
  SetLabel(holderLabel, entry->ownerName);
  SetLabel(ownerLineLabel, held ? SafeFormat::Format(Text(kHoldingSideText), entry->ownerName) : Text(kFreeEntryText));
  SetLabel(holderSideLabel, held ? board.slotDescriptors[static_cast<size_t>(side)] : std::string());
  SetLabel(commanderCountLabel, std::to_string(entry->commanders.size()));
  // The fill seconds as sent, counted down from their arrival.
  const float left = entry->remainingSeconds - (engine::Time::realtimeSinceStartup() - entry->fillReceivedAt);
  // A fill of 90 s that arrived 30 s ago shows 60 s. Once the time has passed the difference turns
  // negative, and the text stays at zero.
  SetLabel(timerLabel, DurationFormatter::Format(std::max(0, engine::SaturateToInt32(left))));
  // The stationed commanders' growth bonuses, in percent.
  std::vector<GrowthEntry> growth;
  growth.reserve(entry->commanders.size());
  // The growth sum takes the first three values of a stationed commander; the slots further down
  // take the values at 0, 4 and 2 of the same list.
  for (const auto& c : entry->commanders) growth.push_back({c[0], c[1], c[2]});
  const GrowthBonus sums = CommanderGrowthModel::Instance().LoadAndSumBonuses(growth);
  // The sums come in hundredths of a percent, so 1250 is shown as 12.5.
  const float firstSum = sums.first / 100.0f;
  const float secondSum = sums.second / 100.0f;
  // For a free entry the bonuses are replaced by the placeholder, although the sums are still
  // handed to the battle buttons below.
  SetLabel(bonusLabelA, held ? SafeFormat::Format(Text(kPercentText), firstSum) : std::string(kPlaceholderText));
  SetLabel(bonusLabelB, held ? SafeFormat::Format(Text(kPercentText), secondSum) : std::string(kPlaceholderText));
  // The hold line starts neutral: the frame step writes the held entry's
  // countdowns while the battle runs.
  for (const auto* label : {&holdStatusLabel, &holdTimerLabel}) {
    if (*label) (*label)->SetVisible(true);
  }
  SetLabel(holdStatusLabel, std::string(kPlaceholderText));
  SetLabel(holdTimerLabel, std::string());
  if (detailLineC) detailLineC->SetVisible(false);
  // Written before the commander panel is filled, because the panel replaces this hint with the
  // defender's name when a guest holds the entry. The other way round that name would be lost.
  SetLabel(hintLabel, SafeFormat::Format(Text(kHintText), std::to_string(BoardShownConstant())));
  FillCommanderPanel(*entry, row.get());
  FillDetailActions(*entry, firstSum, secondSum);
  // The entry shown is the one whose timers the frame step counts down.
  detailEntryId = shownEntryId;
  FillDetailCommanders(*entry, row != nullptr ? row->column15 : 0);

  const int32_t code = board.GetEntryKind(shownEntryId);
  // Without an effect of its own the entry shows its base level, and the panel disappears for an
  // entry below level 1. The flag then tells whether the entry is held, not whether a bonus is
  // active.
  if (code < 1) {
    SetShown(effectPanel, entry->level >= 1);
    SetLabel(effectGroupLabel, Text(kBaseLevelGroupText));
    SetLabel(effectNameLabel, Text(kBaseLevelNameText));
    if (effectFlagElement) effectFlagElement->SetVisible(held);
    return;
  }
  SetShown(effectPanel, true);
  const int32_t nameId = EffectTextId(code);
  SetLabel(effectNameLabel, nameId != 0 ? Text(nameId) : std::string());
  // Code 5 and code 105 have the same name, 2685, but a different group line. A code without a
  // name empties both lines.
  SetLabel(effectGroupLabel, nameId == 0 ? std::string() : Text(code <= 33 ? kEffectGroupText : kOwnEffectGroupText));
  if (effectFlagElement) effectFlagElement->SetVisible(entry->bonusActive);
}

int32_t EntryBoardWindow::BoardShownConstant() {
  const GameConstants* constants = GameDataRegistry::Instance().GetGameConstants();
  // Yields 0 when the game constants are not available, so the hint can still be written.
  return constants != nullptr ? constants->BoardShownValue : 0;
}

// Sorts the entry into one of four views: free or held by another side without a guest, which
// hides the panel; held by another side with a guest defender; the own side's entry after the
// board has ended; and the own side's entry while it runs, with the offer to take the place.
void EntryBoardWindow::FillCommanderPanel(const BoardEntry& entry, const EntryLevelRow* row) {
  const PlayerStateModel& board = PlayerStateModel::Instance();
  // A generic lambda, because the parts are references to different element types.
  const auto show = [](const auto& element, bool shown) {
    if (element) element->SetVisible(shown);
  };
  const auto growthText = [](float percent) {
    return std::string(kGrowthPrefix) + engine::FloatToString(percent) + std::string(kGrowthSuffix);
  };
  const bool held = entry.ownerSlot >= 0;
  // The check for a holder comes first: a free entry has a negative slot, and so may a player
  // without a side, and the two must not count as a match.
  const bool ownSide = held && entry.ownerSlot == board.ownSlot;
  // No commander: the placeholder and no rank or growth.
  const auto showNoCommander = [&] {
    if (commanderPicture) commanderPicture->SetTexture(PictureOf(nullptr));
    show(commanderRankFrame, false);
    show(commanderRankIcon, false);
    show(commanderExtra, false);
    show(commanderPlaceholder, true);
    SetLabel(growthLabelA, std::string(kPlaceholderText));
    SetLabel(growthLabelB, std::string(kPlaceholderText));
  };
  // Goes further than showNoCommander by hiding the frame and the cost icon too, for the views in
  // which nothing can be taken.
  const auto showEmpty = [&] {
    show(commanderFrame, false);
    SetShown(commanderEmptyIcon, false);
    showNoCommander();
  };
  if (!ownSide) {
    if (!entry.guest || !held) {
      SetShown(commanderPanel, false);
      SetShown(commanderPanelAlt, false);
      showEmpty();
      return;
    }
    // The guest's values lie one place further on than those of a stationed commander: 1, 5 and 3
    // here correspond to 0, 4 and 2 there, and the growth takes 1 to 3 instead of 0 to 2.
    const auto& g = *entry.guest;
    SetShown(commanderPanel, true);
    SetShown(commanderPanelAlt, false);
    show(commanderFrame, true);
    ShowPanelCommander(SlotCommander{g[1], g[5], g[3]});
    SetShown(commanderEmptyIcon, false);
    // Hidden again after the commander was put in: a guest is shown with picture and rank icon,
    // but without the rank frame and the extra mark.
    show(commanderRankFrame, false);
    show(commanderExtra, false);
    show(commanderPlaceholder, false);
    SetLabel(hintLabel, SafeFormat::Format(Text(kDefenderHintText), entry.guestName));
    const GrowthBonus bonus = CommanderGrowthModel::Instance().LoadAndSumBonuses({{g[1], g[2], g[3]}});
    SetLabel(growthLabelA, growthText(bonus.first / 100.0f));
    SetLabel(growthLabelB, growthText(bonus.second / 100.0f));
    return;
  }
  SetShown(commanderPanel, true);
  if (board.state == BoardState::SwitchesWithSide) {
    SetShown(commanderPanelAlt, false);
    // The panel stays on screen after the end of the board, but empty and without the offer.
    showEmpty();
    return;
  }
  SetShown(commanderPanelAlt, true);
  if (Button2D* action = commanderActionButton.Get()) {
    // The detail is filled again and again on the same window. Without the removal the handlers
    // would pile up and one click would run several times.
    action->RemoveAllListeners(UiEventKind::Click);
    // Another player of the side holds it: the player may take the place.
    if (entry.ownerUserId != AccountSession::Instance().GetUserId()) {
      action->Enable();
      action->AddListener(UiEventKind::Click, UiEventHandler::Bind(this, &EntryBoardWindow::OnEnterClicked));
      // The handler gets no entry of its own, so the id travels with the button and has to be
      // renewed with each fill.
      action->SetData(kEntryIdKey, entry.entryId);
    } else {
      // The player already holds this place, so the button is disabled and its handler leads to
      // the information message instead of the take-over.
      action->Disable();
      action->AddListener(UiEventKind::Click, UiEventHandler::Bind(this, &EntryBoardWindow::OnHeldEntryClicked));
    }
  }
  if (Button2D* frame = commanderFrame.Get()) {
    frame->SetVisible(true);
    frame->RemoveAllListeners(UiEventKind::Click);
    frame->AddListener(UiEventKind::Click, UiEventHandler::Bind(this, &EntryBoardWindow::OnHeldEntryClicked));
  }
  if (commanderCostLabel) {
    commanderCostLabel->SetVisible(true);
    // Without a level row the cost is shown as 0.
    commanderCostLabel->SetText(std::to_string(row != nullptr ? row->column14 : 0));
  }
  SetShown(commanderEmptyIcon, true);
  if (premiumAmountLabel) {
    premiumAmountLabel->SetVisible(true);
    premiumAmountLabel->SetText(std::to_string(MainSceneController::GetWallet().GetPremium()));
  }
  // Also needed on the own side's entry, because the picture and rank icon may still show the
  // guest of the entry viewed before. The frame made visible above stays, as this helper does not
  // touch it.
  showNoCommander();
}

// Sets both battle buttons by phase and holder. The visible state, the enabled state, the handler
// and the carried amounts are decided together, because the buttons are reused and would otherwise
// keep parts of the entry shown before.
void EntryBoardWindow::FillDetailActions(const BoardEntry& entry, float firstSum, float secondSum) {
  const PlayerStateModel& board = PlayerStateModel::Instance();
  Button2D* first = detailElementD.Get();
  Button2D* second = detailElementF.Get();
  // The entry and its two bonus amounts are stored on the button, where the click handler can read
  // them.
  const auto carry = [&entry](Button2D* button, float amountA, float amountB) {
    if (button == nullptr) return;
    button->SetData(kEntryIdKey, entry.entryId);
    button->SetData(kAmountAKey, amountA);
    button->SetData(kAmountBKey, amountB);
  };
  const auto show = [](Button2D* button, bool shown, bool enabled) {
    if (button == nullptr) return;
    button->SetVisible(shown);
    if (enabled) {
      button->Enable();
    } else {
      button->Disable();
    }
  };
  const auto rewire = [this](Button2D* button, void (EntryBoardWindow::*handler)(const UiEvent&)) {
    if (button == nullptr) return;
    // Old handlers are removed before the new one is added. A null handler leaves the button
    // without one.
    button->RemoveAllListeners(UiEventKind::Click);
    if (handler != nullptr) button->AddListener(UiEventKind::Click, UiEventHandler::Bind(this, handler));
  };
  const bool ended = board.state == BoardState::SwitchesWithSide;
  const bool quiet = board.state == BoardState::Sides || ended;
  const bool free = entry.ownerSlot < 0;
  // Comes before the question of who holds the entry: after the end both buttons stay visible but
  // disabled, and their handler shows the refusal.
  if (ended) {
    for (Button2D* button : {first, second}) {
      show(button, true, false);
      rewire(button, &EntryBoardWindow::OnEndedBoardClicked);
    }
  } else if (free && !quiet) {
    show(first, true, true);
    rewire(first, &EntryBoardWindow::OnAttackEntry);
    // The second sum goes in as amount A and the first as amount B. With sums of 12.5 and 3, A is
    // 3 and B is 12.5.
    carry(first, secondSum, firstSum);
    show(second, true, true);
    carry(second, secondSum, firstSum);
  } else if (free) {
    // A free entry in the Sides phase: the first button is shown but disabled and loses its
    // handler, while the second stays enabled with zero amounts.
    show(first, true, false);
    rewire(first, nullptr);
    show(second, true, true);
    carry(second, 0.0f, 0.0f);
  } else if (entry.ownerSlot == board.ownSlot) {
    // A side does not fight for an entry it already holds, so both buttons disappear. They are
    // left enabled, and hiding alone keeps them out of reach.
    show(first, false, true);
    show(second, false, true);
  } else {
    show(first, true, true);
    rewire(first, &EntryBoardWindow::OnAttackEntry);
    // Held by another side: the amounts are set to zero explicitly, or those of a free entry
    // viewed earlier would still be on the buttons.
    carry(first, 0.0f, 0.0f);
    show(second, true, true);
    carry(second, 0.0f, 0.0f);
  }
}

void EntryBoardWindow::OnEndedBoardClicked(const UiEvent&) { ShowAttackRefused(); }

void EntryBoardWindow::OnHeldEntryClicked(const UiEvent&) { ShowEntryInfoMessage(); }

void EntryBoardWindow::ShowEntryInfoMessage() {
  PopupManager::Instance().ShowMessageBox(MessageBoxStyle::Notice, Text(kEnterTitle), Text(kEntryInfoText));
}

// Turns the stationed commanders into slot data. No free mark is asked for, since nothing can be
// picked in the plain view.
void EntryBoardWindow::FillDetailCommanders(const BoardEntry& entry, int32_t slotCount) {
  std::vector<SlotCommander> stationed;
  stationed.reserve(entry.commanders.size());
  for (const auto& c : entry.commanders) stationed.push_back({c[0], c[4], c[2]});
  FillSlots(stationed, slotCount, false);
}

std::shared_ptr<engine::Texture> EntryBoardWindow::PictureOf(const SlotCommander* commander) {
  // A variant without its row shows as an empty slot, not as the picture
  // the slot had before.
  std::shared_ptr<engine::Texture> image =
      commander != nullptr ? ProgressRecordManager::GetVariantImage(commander->commanderId, commander->variant) : nullptr;
  return image != nullptr ? image : ResourceLoader::Instance().LoadPictureIcon(kEmptySlotPicture);
}

// Fills the row of slots from the left. With two commanders and four places, slots 0 and 1 show
// them, 2 and 3 are empty and the rest are hidden. A commander beyond the number of places is
// still shown as long as the prefab has a slot for it.
void EntryBoardWindow::FillSlots(const std::vector<SlotCommander>& commanders, int32_t slotCount, bool freeMark) {
  // The part lists are looked up by the slot's index, and a shorter list gives null instead of
  // reading past its end.
  const auto at = [](auto& list, size_t j) { return j < list.size() ? list[j].Get() : nullptr; };
  const auto show = [](Element2D* element, bool shown) {
    if (element != nullptr) element->SetVisible(shown);
  };
  ResourceLoader& icons = ResourceLoader::Instance();
  for (size_t j = 0; j < slotObjects.size(); ++j) {
    engine::GameObject* slot = slotObjects[j].Get();
    if (slot == nullptr) continue;
    const bool taken = j < commanders.size();
    // The index is converted to a signed number before the comparison, so a count of zero or below
    // hides the empty slots instead of turning into a huge unsigned value.
    if (!taken && static_cast<int64_t>(j) >= slotCount) {
      slot->SetActive(false);
      continue;
    }
    slot->SetActive(true);
    if (Label2D* picture = at(slotPictures, j)) {
      picture->SetVisible(true);
      picture->SetTexture(PictureOf(taken ? &commanders[j] : nullptr));
    }
    show(at(slotElementA, j), false);
    // The mark tells the player that a commander can be put here, so it needs both an empty slot
    // and a caller that is picking.
    show(at(slotElementB, j), !taken && freeMark);
    if (Label2D* rank = at(slotRankIcons, j)) {
      rank->SetVisible(taken);
      if (taken) rank->SetTexture(icons.LoadNumberedIcon(commanders[j].rank));
    }
    // The remaining marks are switched off at each fill, so none is left from an earlier use of
    // the slot.
    show(at(slotElementC, j), false);
    show(at(slotElementD, j), false);
    show(at(slotElementE, j), false);
  }
  SetShown(detailElementG, false);
}

// With no commander the picture falls back to the empty slot and the rank icon is hidden. Its old
// texture stays but cannot be seen.
void EntryBoardWindow::ShowPanelCommander(const std::optional<SlotCommander>& commander) {
  ResourceLoader& icons = ResourceLoader::Instance();
  if (commanderPicture) commanderPicture->SetTexture(PictureOf(commander ? &*commander : nullptr));
  if (commanderRankIcon) {
    commanderRankIcon->SetVisible(commander.has_value());
    if (commander) commanderRankIcon->SetTexture(icons.LoadNumberedIcon(commander->rank));
  }
}

void EntryBoardWindow::SetBoardObjectsActive(bool active) {
  // Remembered beyond this loop, because PlaceOwnerModel reads it when it creates a model while
  // the objects are hidden.
  boardObjectsVisible = active;
  for (auto* objects : {&ownerFlags, &busyMarkers, &levelModels, &alertMarkers}) {
    for (auto& [id, object] : *objects) {
      // An object may have been destroyed while its entry is still in the map, hence the first
      // check. Comparing the state first avoids switching objects that already match.
      if (object && object->activeSelf() != active) object->SetActive(active);
    }
  }
}

void EntryBoardWindow::HideBoardObjects() { SetBoardObjectsActive(false); }

void EntryBoardWindow::ShowBoardObjects() { SetBoardObjectsActive(true); }

void EntryBoardWindow::ShowEntryNameLabels() {
  for (auto& [id, label] : entryNameLabels) {
    if (label && !label->activeSelf()) label->SetActive(true);
  }
}

void EntryBoardWindow::HideEntryNameLabels() {
  for (auto& [id, label] : entryNameLabels) {
    if (label && label->activeSelf()) label->SetActive(false);
  }
}

// Swaps the detailed board objects for the name labels as the camera rises. The two comparisons
// differ on purpose of the limit itself: at exactly kLabelHeight both the objects and the labels
// are shown.
void EntryBoardWindow::ApplyCameraHeight(float height) {
  // An unchanged height returns at once, so the maps are not walked through in each frame of a
  // resting camera.
  if (lastCameraHeight == height) return;
  lastCameraHeight = height;
  if (height > kLabelHeight) {
    HideBoardObjects();
  } else {
    ShowBoardObjects();
  }
  if (height >= kLabelHeight) {
    ShowEntryNameLabels();
  } else {
    HideEntryNameLabels();
  }
}

void EntryBoardWindow::ShowPhaseCountdown(int32_t textId, float secondsLeft) {
  // The text uses whole seconds and does not go below zero, so a phase that has run over shows an
  // empty clock, not a negative one.
  const int32_t left = std::max(0, engine::SaturateToInt32(secondsLeft));
  if (TimescaleIndependentAnimation* anim = phaseUrgentAnim.Get()) {
    const bool urgent = secondsLeft <= static_cast<float>(kUrgentSeconds);
    // Started only when it is not already running: this runs repeatedly during the countdown, and
    // a fresh start each time would hold the pulse at its beginning.
    if (urgent && !anim->IsPlaying()) anim->Play(std::string(kUrgentClip));
    // Needed when the next phase begins with plenty of time while the pulse still runs.
    if (!urgent && anim->IsPlaying()) anim->Stop();
  }
  SetLabel(boardStatusLabel, SafeFormat::Format(Text(textId), DurationFormatter::FormatClock(left)));
}

// Opens the detail of an entry and decides from the two waiting ids which of three forms it takes:
// the plain view, the pick of a garrison, or the pick of one leader.
void EntryBoardWindow::ShowEntryDetail(int32_t entryId) {
  // One of the three restore flags is set at a time. Callers that want another one change them
  // after this call, not before it.
  restorePendingDetail = false;
  restoreChosenDetail = true;
  restoreOwnDetail = false;
  shownEntryId = entryId;
  SetShown(detailRoot, true);
  if (TimescaleIndependentAnimation* anim = boardAnimation.Get()) anim->Play(DetailClip(kDetailOpenClips));
  SetShown(commanderPanelList, false);
  // The chosen entry's view: FillEntryDetail leaves it alone while the
  // operation on it runs, so the texts are filled with the mark lifted.
  PlayerStateModel& board = PlayerStateModel::Instance();
  // FillEntryDetail returns at once while either id is positive, so both are set to -1 for the
  // fill and put back right after it. A return added between these lines would lose the running
  // operation.
  const int32_t chosen = std::exchange(board.commitEntryId, -1);
  const int32_t own = std::exchange(board.singleEntryId, -1);
  FillEntryDetail();
  board.commitEntryId = chosen;
  board.singleEntryId = own;
  // The chosen entry waits for the commanders the player picks: its slots
  // start free, neither battle button nor the commander panel shows, and
  // the commander list stays beside it with the confirm button.
  Button2D* confirm = confirmGarrisonButton.Get();
  // Hidden first, so the plain view does not inherit the button from an earlier pick.
  if (confirm != nullptr) confirm->SetVisible(false);
  // The waiting id must also be the entry being opened; looking at entry 7 while entry 4 waits
  // gives the plain view.
  if (chosen > 0 && chosen == entryId) {
    const std::shared_ptr<const EntryLevelRow> row = board.GetEntryRow(entryId);
    // Replaces the slots that the fill has just written: no commanders, as many places as the
    // level row allows, and the free mark on each. Without the row no slot is shown.
    FillSlots({}, row != nullptr ? row->column15 : 0, true);
    SetShown(commanderPanel, false);
    for (const engine::Ref<Button2D>& button : {detailElementD, detailElementF}) {
      if (button) button->SetVisible(false);
    }
    SetShown(commanderPanelList, true);
    if (confirm != nullptr) {
      // The garrison and the leader share this one button. Without the removal, a press could send
      // both.
      confirm->RemoveAllListeners(UiEventKind::Click);
      confirm->AddListener(UiEventKind::Click, UiEventHandler::Bind(this, &EntryBoardWindow::OnConfirmGarrison));
      confirm->SetVisible(true);
    }
  } else if (own > 0 && own == entryId) {
    // The side's entry waits for its one leader: the commander list beside
    // it to pick from, and the same confirm, which then sends the leader.
    for (const engine::Ref<Button2D>& button : {detailElementD, detailElementF}) {
      if (button) button->SetVisible(false);
    }
    SetShown(commanderPanelList, true);
    if (confirm != nullptr) {
      confirm->RemoveAllListeners(UiEventKind::Click);
      confirm->AddListener(UiEventKind::Click, UiEventHandler::Bind(this, &EntryBoardWindow::OnConfirmLeader));
      confirm->SetVisible(true);
    }
  }
}

void EntryBoardWindow::ShowOwnEntry() {
  ShowEntryDetail(PlayerStateModel::Instance().singleEntryId);
  // Corrected after the call, because ShowEntryDetail marks the view as a chosen entry.
  restoreChosenDetail = false;
  restoreOwnDetail = true;
}

void EntryBoardWindow::ShowPendingEntryDetail() {
  ShowEntryDetail(PlayerStateModel::Instance().commitEntryId);
  restoreChosenDetail = false;
  restorePendingDetail = true;
  // The commander rows read this flag when they are built, so it affects the next fill of the list
  // and not the rows already there.
  battleHandOver = true;
}

void EntryBoardWindow::ShowGarrisonView() {
  // A new pick starts without the commanders of an earlier one.
  chosenCommanders.clear();
  // The list's rows carry the garrison pick while the entry is pending.
  ShowCommanderList();
  // Comes after the list has been filled: this call shows the list's panel again beside the detail
  // and sets the hand-over flag.
  ShowPendingEntryDetail();
}

// Brings back the view that was open when the restore was asked for. The request is used up first,
// so a second call changes nothing.
void EntryBoardWindow::RestoreView() {
  if (!restorePending) return;
  restorePending = false;
  const PlayerStateModel& board = PlayerStateModel::Instance();
  // The flag alone is not enough, because the operation may have ended in the meantime. When the
  // id that belongs to the flag is gone, the commander list is shown instead.
  if (restorePendingDetail && board.commitEntryId > 0) {
    ShowPendingEntryDetail();
  } else if (restoreChosenDetail && board.commitEntryId > 0) {
    ShowEntryDetail(board.commitEntryId);
  } else if (restoreOwnDetail && board.singleEntryId > 0) {
    ShowOwnEntry();
  } else {
    ShowCommanderList();
  }
}

// Moves the selection material to another entry. An id without a renderer still takes the
// selection off the previous entry.
void EntryBoardWindow::SelectEntry(int32_t entryId) {
  if (selectedEntryId == entryId) return;
  if (selectedEntryId >= 1) {
    if (auto it = entryRenderers.find(selectedEntryId); it != entryRenderers.end() && it->second) {
      // The saved material goes back before the new one is read; there is a single place for it,
      // and the next lines overwrite it.
      it->second->SetSharedMaterial(selectedEntryMaterial);
    }
    selectedEntryId = -1;
    selectedEntryMaterial = nullptr;
  }
  selectedEntryId = entryId;
  auto it = entryRenderers.find(entryId);
  engine::Renderer* renderer = it != entryRenderers.end() ? it->second.Get() : nullptr;
  // Read before the renderer gets the selection material further down; afterwards the original
  // would no longer be known.
  selectedEntryMaterial = renderer != nullptr ? renderer->sharedMaterial() : nullptr;
  const PlayerStateModel& board = PlayerStateModel::Instance();
  const BoardEntry* entry = board.FindEntry(entryId);
  const int32_t owner = entry != nullptr ? entry->ownerSlot : -1;
  if (owner >= 0 && static_cast<size_t>(owner) < sideHighlightRenderers.size() &&
      board.SlotHasGroupBonusFor(owner, entryId) && sideHighlightRenderers[static_cast<size_t>(owner)]) {
    // If the holder has the group bonus for this entry, its highlight is saved instead of the
    // entry's current material, so taking the selection off shows the side's colour.
    selectedEntryMaterial = sideHighlightRenderers[static_cast<size_t>(owner)]->sharedMaterial();
  }
  if (renderer != nullptr) renderer->SetSharedMaterial(selectedMaterial);
}

// Puts the side's model on the entry. Calling it again with the same side keeps the existing
// model, so it can run at each refresh.
void EntryBoardWindow::PlaceOwnerModel(int32_t entryId, int32_t side) {
  if (side < 0 || side >= PlayerStateModel::kSlotCount) return;
  auto anchor = entryAnchors.find(entryId);
  if (anchor == entryAnchors.end() || !anchor->second) return;
  if (auto it = ownerFlags.find(entryId); it != ownerFlags.end()) {
    // A matching side is not enough; the model may have been destroyed with its scene, and then it
    // is made again.
    if (ownerFlagSides[entryId] == side && it->second) return;
    if (it->second) engine::Object::Destroy(it->second.Get());
    // The model and its side lie in two maps and are removed together, so the comparison above
    // cannot meet a side without a model.
    ownerFlags.erase(it);
    ownerFlagSides.erase(entryId);
  }
  const std::optional<std::string> path =
      OwnerModelPath(PlayerStateModel::Instance().slotTexts[static_cast<size_t>(side)]);
  // The old model is already gone here, so a side without a usable code leaves the entry bare
  // instead of showing the former owner.
  if (!path) return;
  engine::GameObject* model = PrefabSpawner::SpawnBundle5(*path);
  if (model == nullptr) return;
  engine::Transform* t = model->transform();
  // Attached without keeping its world position, so the local values set next place it on the
  // anchor.
  t->SetParent(anchor->second->transform(), false);
  t->SetLocalPosition({0.0f, 0.0f, 0.0f});
  t->SetLocalEulerAngles({26.83f, 90.0f, 90.0f});
  // A model created while the camera is high has to start hidden, because ApplyCameraHeight does
  // nothing until the height changes.
  if (!boardObjectsVisible) model->SetActive(false);
  ownerFlags[entryId] = model;
  ownerFlagSides[entryId] = side;
}

// An entry gets at most one marker, so an id that comes up twice adds nothing. Without the prefab
// or the entry's anchor nothing is created or stored.
void EntryBoardWindow::AddAlertMarker(int32_t entryId) {
  if (alertMarkers.contains(entryId) || !alertMarkerPrefab) return;
  auto anchor = entryAnchors.find(entryId);
  if (anchor == entryAnchors.end() || !anchor->second) return;
  engine::GameObject* marker = engine::Instantiate(alertMarkerPrefab, anchor->second->transform());
  if (marker == nullptr) return;
  marker->transform()->SetLocalPosition({0.0f, 0.0f, 0.6f});
  marker->transform()->SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
  alertMarkers[entryId] = marker;
}

void EntryBoardWindow::RemoveAlertMarker(int32_t entryId) {
  auto it = alertMarkers.find(entryId);
  if (it == alertMarkers.end()) return;
  // The object may already be gone while its map entry remains; the entry is erased in either
  // case, which allows a new marker later.
  if (it->second) engine::Object::Destroy(it->second.Get());
  alertMarkers.erase(it);
  if (BoardEntry* entry = PlayerStateModel::Instance().FindEntry(entryId)) entry->alert = false;
}

// Treats the list as the complete set of alerts. If entries 1 and 2 are marked and the list is 2
// and 3, then 3 gains a marker, 2 keeps its own and 1 loses it.
void EntryBoardWindow::ApplyAlertList(const std::vector<int32_t>& entryIds) {
  PlayerStateModel& board = PlayerStateModel::Instance();
  for (int32_t id : entryIds) {
    AddAlertMarker(id);
    // Set even if no marker could be created, so the model knows of the alert when the board has
    // nothing to attach one to.
    if (BoardEntry* entry = board.FindEntry(id)) entry->alert = true;
  }
  for (auto& [id, entry] : board.entries) {
    if (std::find(entryIds.begin(), entryIds.end(), id) != entryIds.end()) continue;
    // Erases from the marker map and not from the entries being walked through, so the loop stays
    // valid.
    RemoveAlertMarker(id);
    // Repeated here because RemoveAlertMarker returns early when there is no marker, which would
    // leave the flag of such an entry set.
    entry.alert = false;
  }
}

}  // namespace game
