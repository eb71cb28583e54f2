/*
 * Builds and runs the ranking window: the player's rank and claimable reward on the left, a list
 * of ranks with one rank's detail on the right, the wallet at the foot. BuildPrefab lays out the
 * elements and binds them to the window's fields, Show wires the clicks and the RankModel
 * listener, and Open calls Refresh to request the status and draw what the model holds. A change
 * in RankModel leads back to RefreshRank or RefreshWallet, while Update runs down
 * SeasonSecondsLeft and drives the timed shop button. FillLadder rebuilds cells_, among which
 * ShowRankDetail then moves the highlight. Ranks count from 1 and list positions from 0, so cell c
 * stands for rank c + 1.
 */
#include "game/api/ServerApi.h"
#include "game/screens/ranking/RankWindow.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <vector>

#include "engine/assets/Prefabs.h"
#include "engine/runtime/Time.h"
#include "game/base/PlayerProfile.h"
#include "game/base/SoundPlayer.h"
#include "game/core/DeviceUtil.h"
#include "game/core/DurationFormatter.h"
#include "game/core/FormatCheck.h"
#include "game/core/GameClock.h"
#include "game/core/LocalizedStringTable.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/ResourceLoader.h"
#include "game/data/rows/RankRow.h"
#include "game/data/rows/RankTierRow.h"
#include "game/flow/TutorialManager.h"
#include "game/models/RankModel.h"
#include "game/models/SceneRefs.h"
#include "game/platform/ProfilePictureCache.h"
#include "game/platform/AccountSession.h"
#include "game/scene/MainSceneController.h"
#include "game/models/PlayerData.h"
#include "game/screens/store/HubScreen.h"
#include "game/screens/hud/MainHudWindow.h"
#include "game/scene/FrameGuard.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/ClickBinding.h"
#include "game/ui/kit/LayoutArea.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/ItemCell2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/ListView2D.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/ProgressBar2D.h"
#include "game/ui/kit/UiEvent.h"
#include "game/ui/kit/UiEventHandler.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

constexpr int32_t kWindowRow = 2340;
// The side menu's page, and the ladder's rows as wide as its right column.
constexpr engine::Vector2 kWindowSize{560.0f, 520.0f};
// The width follows from BuildPrefab: 560 less an inset of 8 on both sides is 544, and the left
// column's 260 with its gap of 12 leaves 272. A change to one of these needs the others checked.
constexpr engine::Vector2 kCellSize{272.0f, 56.0f};
// Three rows of 56 are in view at once; further ranks are reached by scrolling.
constexpr float kLadderHeight = 168.0f;

std::string Text(int32_t id) { return LocalizedStringTable::Instance().GetText(id); }

// Elements that were not bound are skipped, so the drawing methods need no check of their own. The
// pointer overload below does the same for what Child returns.
template <class T>
void SetShown(const engine::Ref<T>& element, bool shown) {
  if (element) element->SetVisible(shown);
}
void SetShown(Element2D* element, bool shown) {
  if (element != nullptr) element->SetVisible(shown);
}
template <class T>
void SetText(const engine::Ref<T>& label, std::string_view text) {
  if (label) label->SetText(text);
}

// The kit's enable or disable of a button, each with its look.
void SwitchEnabled(Button2D* button, bool enabled) {
  if (button == nullptr) return;
  if (enabled) {
    button->Enable();
  } else {
    button->Disable();
  }
  button->SetDisabledLook(!enabled);
}

// A named child's element of an element's object; null without one.
template <class T = Element2D>
T* Child(Element2D* element, std::string_view name) {
  if (element == nullptr) return nullptr;
  engine::Transform* child = element->transform()->Find(std::string(name));
  return child != nullptr ? child->GetComponent<T>() : nullptr;
}

// The tier (0-5) of a rank 1..: 1-3 the first ... 16 and above the sixth.
size_t TierIndex(int32_t rank) { return static_cast<size_t>(std::clamp((rank - 1) / 3, 0, 5)); }

std::shared_ptr<const RankRow> Row(int32_t rank) { return GameDataRegistry::Instance().GetRankRow(rank); }

// A table that is not there counts as 0 rows, which leaves the ladder without cells.
int32_t RowCount() {
  auto table = GameDataRegistry::Instance().GetRankTable();
  return table ? static_cast<int32_t>(table->size()) : 0;
}

// A rank without a row reads as 0, so callers can compare and subtract thresholds without a check.
// They must still guard a division, as a difference can be 0.
int32_t Threshold(int32_t rank) {
  std::shared_ptr<const RankRow> row = Row(rank);
  return row ? row->threshold : 0;
}

// The five reward slots in two lines, three over two, each wide enough for
// an amount after its mark.
std::vector<LayoutArea> RewardSlotAreas(LayoutArea area, float gap) {
  // TakeTop cuts the upper line out of the area and leaves the lower one in it, which is why the
  // area is split again below.
  LayoutArea top = area.TakeTop((area.size.y - gap) / 2.0f, gap);
  std::vector<LayoutArea> slots = top.Row(3, gap);
  const std::vector<LayoutArea> bottom = area.Row(3, gap);
  // The lower line is also divided by three so that its slots are as wide as the upper ones; the
  // third place stays empty.
  slots.insert(slots.end(), bottom.begin(), bottom.begin() + 2);
  return slots;
}

// The pictograms of the reward columns, in kRewardIcons' order.
constexpr std::array<Icon, 5> kRewardKinds = {Icon::Resource1, Icon::Resource2, Icon::Resource3, Icon::CappedPoints,
                                              Icon::CounterPoints};

// The fifth amount comes from a column of its own. The order must match kRewardKinds and
// kRewardIcons, since FillRewardSlots indexes all three with the same number.
std::array<int32_t, 5> RewardsOf(const RankRow& row) {
  return {row.rewards[0], row.rewards[1], row.rewards[2], row.rewards[3], row.column10};
}

// The name key's part at the position (from 0) as a number; 0 for a part
// that is missing or not a number.
int32_t KeyPart(const std::string& key, size_t position) {
  size_t begin = 0;
  // Passes one separator for each part to skip: position 2 in a key with the parts a, b, 4, 2
  // begins behind the second separator and gives 4.
  for (size_t i = 0; i < position; ++i) {
    begin = key.find(RankWindow::kKeySeparator, begin);
    if (begin == std::string::npos) return 0;
    // Steps over a single character, so the separator has to be one character long.
    ++begin;
  }
  // The last part has no separator after it; the search then gives npos, which the minimum turns
  // into the end of the key.
  const size_t end = std::min(key.find(RankWindow::kKeySeparator, begin), key.size());
  int32_t value = 0;
  const auto [ptr, error] = std::from_chars(key.data() + begin, key.data() + end, value);
  // The number must fill the whole part: "4" gives 4, but "4a", an empty part or a value too large
  // for 32 bits gives 0.
  return error == std::errc() && ptr == key.data() + end ? value : 0;
}

}  // namespace

// ---- prefab ----

engine::GameObject* RankWindow::BuildPrefab(engine::Transform* parent) {
  PrefabBuilder b("Rank", parent);
  auto* w = b.Window<RankWindow>();
  b.Modal(w->screen.Get());
  // Laid out in the side menu's page: the player's rank and its reward on
  // the left, the ladder and one rank's detail on the right, the wallet at
  // the foot.
  b.Image("Panel", {0, 0}, kWindowSize);
  // Each Take call cuts a strip from the area and leaves the rest, so the order of the calls is
  // the layout. Moving one shifts what is cut after it.
  LayoutArea area = LayoutArea::Of(kWindowSize).Inset(8);
  LayoutArea top = area.TakeTop(40, 8);
  const LayoutArea foot = area.TakeBottom(32, 8);
  LayoutArea left = area.TakeLeft(260, 12);
  LayoutArea right = area;
  const LayoutArea back = top.TakeLeft(40, 8), close = top.TakeRight(40, 8);
  b.Button("Close", close.centre, close.size).Text("X").Bind(w->closeButton);
  b.Button("Back", back.centre, back.size).Text("<").Bind(w->quietCloseButton);
  const std::vector<LayoutArea> toggles = top.TakeRight(230).Row(2, 10);
  b.Button("ShowAlternative", toggles[0].centre, toggles[0].size)
      .TextKey("rank_alternative")
      .Fit()
      .Bind(w->alternativeButton);
  b.Button("ShowLadder", toggles[1].centre, toggles[1].size).TextKey("rank_ladder").Fit().Bind(w->ladderButton);

  // The player's rank: picture, three lines, the tier's emblem.
  LayoutArea head = left.TakeTop(64, 8);
  // Of the 260 width, the picture takes 64 and the emblem 56, each with a gap of 8, which leaves
  // 124 for the lines of text between them.
  const LayoutArea picture = head.TakeLeft(64, 8), emblem = head.TakeRight(56, 8);
  b.Label("Picture", picture.centre, picture.size).Bind(w->pictureLabel);
  const std::vector<LayoutArea> lines = head.Column(3, 2);
  b.Label("RankName", lines[0].centre, lines[0].size).Fit().Bind(w->rankNameLabel);
  b.LeadingIcon(b.Label("Points", lines[1].centre, lines[1].size).Fit().Bind(w->pointsLabel), Icon::Star);
  b.LeadingIcon(b.Label("RankValue", lines[2].centre, lines[2].size).Fit().Bind(w->rankValueLabel), Icon::Rank);
  b.Label("Hidden", {0, 0}, {10, 10}).Bind(w->hiddenLabel);
  b.Image("RefreshHidden", {0, 0}, {10, 10}).Bind(w->refreshHidden);
  // The emblems lie on top of each other in one place; RefreshRank hides them and shows the one of
  // the player's tier.
  for (size_t i = 0; i < kTiers; ++i) {
    b.Image("Tier" + std::to_string(i + 1), emblem.centre, emblem.size).Bind(w->tierEmblems[i]);
  }
  const LayoutArea captionA = left.TakeTop(22, 6);
  b.Label("CaptionA", captionA.centre, captionA.size).Fit().Bind(w->captionA);
  // The current reward and its claim.
  const LayoutArea reward = left.TakeTop(90, 8);
  b.Image("Reward", reward.centre, reward.size).Bind(w->rewardContainer);
  // What is added from here to Out becomes a child of the reward container. ShowCurrentReward and
  // FillRewardSlots find these children by name, so the names must stay in step with the
  // constants.
  b.Into(w->rewardContainer.Get());
  LayoutArea inReward = LayoutArea::Of(reward.size).Inset(2);
  const LayoutArea header = inReward.TakeTop(14, 4);
  b.Image(std::string(kHeaderChild), header.centre, header.size);
  const std::vector<LayoutArea> slots = RewardSlotAreas(inReward, 2);
  // The slots start with the first kind's mark as a placeholder. FillRewardSlots packs the amounts
  // without gaps, so a slot's kind is known only when a rank is drawn.
  for (size_t i = 0; i < kRewardSlots; ++i) {
    b.LeadingIcon(b.Label(std::string(kSlotPrefix) + std::to_string(i + 1), slots[i].centre, slots[i].size).Fit(),
                  kRewardKinds[0]);
  }
  b.Out();
  // Lies in the same place as the reward; ShowCurrentReward shows it when the player has no rank
  // and hides the reward's children.
  b.Image("Unranked", reward.centre, reward.size).Bind(w->unrankedElement);
  const LayoutArea claim = left.TakeTop(44, 4).Anchored({180, 44}, 0, 0);
  b.Button("Claim", claim.centre, claim.size).Fit().Bind(w->claimButton);
  const LayoutArea cooldown = left.TakeTop(24, 8);
  b.Label("Cooldown", cooldown.centre, cooldown.size).Fit().Bind(w->cooldownLabel);
  // The timed shop's button with its countdown under it, the catalogue beside.
  LayoutArea shops = left.TakeTop(44, 0);
  const LayoutArea timedArea = shops.TakeLeft(160, 10), catalogue = shops.TakeLeft(90);
  auto timed = b.Button("TimedShop", timedArea.centre, timedArea.size).Fit();
  timed.Bind(w->timedButton);
  b.Into(timed);
  // The button is 44 high, so its lower edge is at -22. A strip 20 high around -34 reaches from
  // -24 to -44 and stays 2 clear of it. Refresh looks this holder up by its name.
  auto holder = b.Image("TimedHolder", {0, -34}, {timedArea.size.x, 20});
  b.Into(holder);
  b.Label(std::string(kCountdownChild), {0, 0}, {timedArea.size.x - 20, 20}).Fit();
  // The third level of nesting: button, holder, countdown. The Out calls below must match the Into
  // calls, or later elements would land inside the button.
  b.Into(Child<Label2D>(holder, kCountdownChild));
  b.Image(std::string(kCountdownExtraChild), {timedArea.size.x / 2 - 8, 0}, {16, 16});
  b.Out();
  b.Out();
  b.Image(std::string(kTimedExtraChild), {timedArea.size.x / 2 - 8, 14}, {16, 16});
  b.Out();
  b.Button("Catalogue", catalogue.centre, catalogue.size).TextKey("rank_catalogue").Fit().Bind(w->catalogueButton);

  // The wallet, each amount under its info button, and the battle mark.
  LayoutArea wallet = foot;
  const LayoutArea toggle = wallet.TakeRight(24, 8).Anchored({24, 24}, 0, 0);
  // The icon list below and the values in RefreshWallet have six entries, so walletLabels must not
  // grow beyond six without them.
  const std::vector<LayoutArea> amounts = wallet.Row(static_cast<int>(w->walletLabels.size()), 4);
  for (size_t i = 0; i < w->walletLabels.size(); ++i) {
    // In RefreshWallet's order.
    constexpr Icon kWalletIcons[] = {Icon::Resource1, Icon::Resource2,    Icon::Resource3,
                                     Icon::CounterPoints, Icon::CappedPoints, Icon::Premium};
    b.LeadingIcon(b.Label("Wallet" + std::to_string(i + 1), amounts[i].centre, amounts[i].size).Fit().Bind(w->walletLabels[i]),
                  kWalletIcons[i]);
  }
  for (size_t i = 0; i < w->infoButtons.size() && i < amounts.size(); ++i) {
    b.Button("Info" + std::to_string(i + 1), amounts[i].centre, amounts[i].size).Bind(w->infoButtons[i]);
  }
  b.Image("BattleToggle", toggle.centre, toggle.size).Bind(w->battleToggleMark);

  // The ladder: the caption, the tier tabs, the list of ranks.
  const LayoutArea captionB = right.TakeTop(22, 6);
  b.Label("CaptionB", captionB.centre, captionB.size).Fit().Bind(w->captionB);
  const std::vector<LayoutArea> tabs = right.TakeTop(36, 6).Row(static_cast<int>(kTiers), 4);
  // A tab carries the first rank of its tier: 1, 4, 7, 10, 13, 16. OnTierTab uses the same formula
  // to pick the rank to show.
  for (size_t i = 0; i < kTiers; ++i) {
    b.Button("TierTab" + std::to_string(i + 1), tabs[i].centre, tabs[i].size)
        .Text(std::to_string(1 + 3 * i))
        .Fit()
        .Bind(w->tierTabs[i]);
  }
  const LayoutArea ladder = right.TakeTop(kLadderHeight, 8);
  // A list stands at its view's upper left corner.
  auto list = b.List("Ladder", {ladder.Left(), ladder.Top()}, {kCellSize.x, kLadderHeight},
                     {.viewSize = {kCellSize.x, kLadderHeight}, .cellSize = kCellSize,
                      .cellPrefab = std::string(kLadderCellPrefabPath), .hitsInView = true});
  w->ladder = list.get();
  // Covers the ladder's area; OnShowAlternative and OnShowLadder show one of the two and hide the
  // other.
  b.Image("Alternative", ladder.centre, ladder.size).Bind(w->alternativeView);

  // One rank's detail: its rewards, its line, its three pairs of texts.
  // The rewards in two lines, the level's amounts, the level's line.
  const LayoutArea detail = right.TakeTop(90, 4);
  b.Image("DetailReward", detail.centre, detail.size).Bind(w->detailRewardContainer);
  b.Into(w->detailRewardContainer.Get());
  b.Image(std::string(kDetailHiddenA), {0, 0}, {10, 10});
  b.Image(std::string(kDetailHiddenB), {0, 0}, {10, 10});
  LayoutArea inDetail = LayoutArea::Of(detail.size);
  const std::vector<LayoutArea> detailSlots = RewardSlotAreas(inDetail.TakeTop(44, 2), 4);
  // Same child names as in the reward container, so FillRewardSlots can fill either one.
  for (size_t i = 0; i < kRewardSlots; ++i) {
    b.LeadingIcon(b.Label(std::string(kSlotPrefix) + std::to_string(i + 1), detailSlots[i].centre, detailSlots[i].size).Fit(),
                  kRewardKinds[0]);
  }
  const std::vector<LayoutArea> levelAmounts =
      inDetail.TakeTop(20, 2).Row(static_cast<int>(kLevelAmountChildren.size()), 4);
  // Unlike the slots above, these labels belong to fixed kinds, the first three, so their marks
  // can be set here for good.
  for (size_t i = 0; i < kLevelAmountChildren.size(); ++i) {
    b.LeadingIcon(b.Label(std::string(kLevelAmountChildren[i]), levelAmounts[i].centre, levelAmounts[i].size).Fit(),
                  kRewardKinds[i]);
  }
  // Takes the rest of the detail: 90 less 44 + 2 and 20 + 2 leaves a line of 22.
  b.Label(std::string(kLevelTextChild), inDetail.centre, inDetail.size).Fit();
  b.Out();
  LayoutArea rowLine = right.TakeTop(20, 2);
  const LayoutArea detailEmblem = rowLine.TakeRight(20, 4);
  b.Label("DetailRowText", rowLine.centre, rowLine.size).Fit().Bind(w->detailRowText);
  b.Image("DetailHidden", {0, 0}, {10, 10}).Bind(w->detailHidden);
  for (size_t i = 0; i < kTiers; ++i) {
    b.Image("DetailTier" + std::to_string(i + 1), detailEmblem.centre, detailEmblem.size)
        .Bind(w->detailTierEmblems[i]);
  }
  // The right column is 416 high once the top and foot are cut off, and 362 of it is used by now.
  // The remaining 54 makes three lines of about 17 with gaps of 2.
  const std::vector<LayoutArea> pairs = right.Column(3, 2);
  const auto pair = [&](size_t row) { return pairs[row].Row(2, 8); };
  b.Label("DetailCaption2045", pair(0)[0].centre, pair(0)[0].size).Fit().Bind(w->detailCaption2045);
  b.Label("DetailShown", pair(0)[1].centre, pair(0)[1].size).Fit().Bind(w->detailShown);
  b.Label("DetailCaption2044", pair(1)[0].centre, pair(1)[0].size).Fit().Bind(w->detailCaption2044);
  b.Label("DetailCaption2043", pair(1)[1].centre, pair(1)[1].size).Fit().Bind(w->detailCaption2043);
  b.Label("DetailRankName", pair(2)[0].centre, pair(2)[0].size).Fit().Bind(w->detailRankName);
  b.Label("DetailPointsNeeded", pair(2)[1].centre, pair(2)[1].size).Fit().Bind(w->detailPointsNeeded);
  w->infoPanel.AddTo(b, true);
  return b.root();
}

engine::GameObject* RankWindow::BuildCellPrefab(engine::Transform* parent) {
  PrefabBuilder b("RankLadderCell", parent);
  engine::GameObject* root = b.root();
  auto* cell = b.ListCell<ItemCell2D>(kCellSize);
  // The elements are stored by index below, so the list needs its full size first. FillLadder
  // reads them back through the same kCell constants, whose tier, division and mark groups must
  // stay consecutive.
  cell->elements.resize(kCellElements);
  // Places from the cell's upper left corner.
  for (size_t i = 0; i < kTiers; ++i) {
    // Down is negative from the corner, so -28 is the middle of a row 56 high.
    cell->elements[kCellTier1 + i] = b.Pictogram("Tier" + std::to_string(i + 1), {24, -28}, {40, 40}, Icon::Rank).get();
  }
  for (size_t i = 0; i < 3; ++i) {
    cell->elements[kCellDivision1 + i] = b.Image("Division" + std::to_string(i + 1), {54, -28}, {14, 32}).get();
  }
  cell->elements[kCellName] = b.Label("Name", {122, -15}, {104, 22}).Fit().get();
  cell->elements[kCellThreshold] = b.LeadingIcon(b.Label("Threshold", {224, -15}, {84, 22}).Fit(), Icon::Star);
  cell->elements[kCellHighlight] = b.Image("Highlight", {kCellSize.x / 2, -kCellSize.y / 2}, kCellSize).get();
  for (size_t i = 0; i < 3; ++i) {
    // The three marks share one spot, and FillLadder shows or hides them together.
    cell->elements[kCellMark1 + i] = b.Image("Mark" + std::to_string(i + 1), {264, -40}, {12, 12}).get();
  }
  cell->elements[kCellCaption] = b.Label("Caption", {132, -35}, {124, 16}).Fit().get();
  // The bar is not among the cell's indexed elements; FillLadder finds it by this name.
  auto bar = b.Bar(std::string(kBarChild), {132, -49}, {kBarLength, 6});
  bar->maxLength = kBarLength;
  return root;
}

namespace {
// The window's part of its calls' replies: given when it registers and
// again when it shows, as a window made without its registration shows too.
void GiveReplySteps() {
  // The rank status reply redraws the timed button.
  ServerApi::SetScreenStep("RequestRankStatus", "RankWindow", [](ServerRequest&) {
    // The window is looked up when the reply arrives instead of being captured, because it may not
    // exist at that moment.
    if (auto* window = WindowManager::Instance().Get<RankWindow>()) window->RefreshTimedButton();
  });
}
}  // namespace

void RankWindow::RegisterWindow() {
  GiveReplySteps();
  engine::Prefabs::Register(kLadderCellPrefabPath, &RankWindow::BuildCellPrefab);
  WindowManager::Instance().AddRow<RankWindow>(kWindowRow, std::string(kPrefabPath), WindowLifetime::KeepForProcess);
  engine::Prefabs::Register(std::string(kPrefabPath), &RankWindow::BuildPrefab);
}

// ---- window base ----

void RankWindow::Show() {
  Screen2DHandler::Show();
  GiveReplySteps();
  // Show can run more than once on the same window, and a second listener would draw everything
  // twice. The callback holds this window's pointer, so OnDestroy has to remove it.
  if (rankListener_ == 0) {
    rankListener_ = RankModel::AddListener([this](RankModel::Change change) {
      // A changed rank touches every part of the window, a claim just the amounts in the wallet.
      if (change == RankModel::Change::Rank) RefreshRank();
      if (change == RankModel::Change::Claimed) RefreshWallet();
    });
  }
  using Handler = void (RankWindow::*)(const UiEvent&);
  BindClick(closeButton.Get(), this, &RankWindow::OnClose);
  BindClick(quietCloseButton.Get(), this, &RankWindow::OnCloseQuiet);
  BindClick(claimButton.Get(), this, &RankWindow::OnClaim);
  BindClick(catalogueButton.Get(), this, &RankWindow::OnCatalogue);
  BindClick(timedButton.Get(), this, &RankWindow::OnTimedShop);
  // Button i gets handler i, so infoButtons must not hold more than these five.
  static constexpr std::array<Handler, 5> kInfo = {&RankWindow::OnResource1Info, &RankWindow::OnResource2Info,
                                                   &RankWindow::OnResource3Info, &RankWindow::OnCappedPointsInfo,
                                                   &RankWindow::OnCounterPointsInfo};
  for (size_t i = 0; i < infoButtons.size(); ++i) BindClick(infoButtons[i].Get(), this, kInfo[i]);
  // The tabs share one handler, which tells them apart by the event's sender.
  for (auto& tab : tierTabs) BindClick(tab.Get(), this, &RankWindow::OnTierTab);
  BindClick(alternativeButton.Get(), this, &RankWindow::OnShowAlternative);
  BindClick(ladderButton.Get(), this, &RankWindow::OnShowLadder);
  BindEvent(ladder.Get(), UiEventKind::Changed, this, &RankWindow::OnLadderSelected);
  infoPanel.Wire(UiEventHandler::Bind(this, &RankWindow::HideInfoPanel),
                 UiEventHandler::Bind(this, &RankWindow::OnInfoAction));
}

void RankWindow::OnDestroy() {
  // An id of 0 means no listener was added, as for a window destroyed before its first Show.
  if (rankListener_ != 0) RankModel::RemoveListener(rankListener_);
  rankListener_ = 0;
  Screen2DHandler::OnDestroy();
}

void RankWindow::Open(bool flag) {
  Screen2DHandler::Open(flag);
  Refresh();
}

void RankWindow::Refresh() {
  // The drawing below uses the values the model already holds; a rank change reported later
  // redraws through the listener.
  RankModel::RequestStatus();
  SetShown(refreshHidden, false);
  SetShown(hiddenLabel, false);
  SetShown(alternativeView, false);
  infoPanel.Hide();
  SetText(captionA, Text(kCaptionA));
  SetText(captionB, Text(kCaptionB));
  SetText(detailCaption2043, Text(kDetailCaptions[0]));
  SetText(detailCaption2044, Text(kDetailCaptions[1]));
  SetText(detailCaption2045, Text(kDetailCaptions[2]));
  for (auto& emblem : detailTierEmblems) SetShown(emblem, false);
  // Has to run before the timed button is set up: it decides whether the claim button is visible,
  // and that is read further down.
  RefreshRank();
  if (timedButton) {
    SetShown(Child(timedButton.Get(), kTimedExtraChild), false);
    Element2D* holder = Child(timedButton.Get(), "TimedHolder");
    // Kept for UpdateTimedButton and RefreshTimedButton. Child passes a missing holder on as null,
    // and both methods cope with an empty label.
    countdownLabel_ = Child<Label2D>(holder, kCountdownChild);
    // Starts disabled; UpdateTimedButton enables it once the period and the pass are both over.
    SwitchEnabled(timedButton.Get(), false);
    SetShown(countdownLabel_, false);
    // The claim button is hidden while the player has no rank, and the timed shop button goes with
    // it.
    if (!claimButton || !claimButton->IsVisible()) {
      SetShown(countdownLabel_, false);
      timedButton->SetVisible(false);
    }
  }
}

void RankWindow::Update() {
  RankModel& model = RankModel::Instance();
  // Without a rank the timed button stays as Refresh left it.
  if (claimButton && claimButton->IsVisible()) UpdateTimedButton();
  if (model.SeasonSecondsLeft > 0.0f) {
    // Runs down the model's own count, which RefreshClaimButton reads too, so both agree on
    // whether a claim is possible.
    model.SeasonSecondsLeft -= engine::Time::deltaTime();
    // The last step can pass below zero: 0.01 left and a frame of 0.016 gives -0.006, which is
    // shown as 0. Fractions are cut off, so 59.9 reads as 59 seconds.
    SetText(cooldownLabel, Text(kCooldownText) + std::string(kCooldownSeparator) +
                               DurationFormatter::Format(static_cast<int32_t>(std::max(0.0f, model.SeasonSecondsLeft))));
  } else {
    // Reached on each update without time left, so the button is enabled again when the wait ends,
    // without a reply from the server.
    if (claimButton) {
      claimButton->Enable();
      claimButton->SetDisabledLook(false);
    }
    SetShown(cooldownLabel, false);
  }
}

// ---- the rank ----

void RankWindow::RefreshRank() {
  ShowCurrentReward();
  RefreshRankInfo();
  RefreshClaimButton();
  RefreshWallet();
  // Ends in ShowRankDetail for the player's own rank, so a redraw replaces the detail of a rank
  // picked in the list.
  FillLadder();
  const bool all = std::all_of(tierEmblems.begin(), tierEmblems.end(), [](const auto& e) { return bool(e); });
  // With one emblem missing, none of them is changed.
  if (!all) return;
  for (auto& emblem : tierEmblems) SetShown(emblem, false);
  const int32_t rank = RankModel::Instance().Rank;
  // Rank 5 gives (5 - 1) / 3 = 1, the second emblem. The check matters because rank 0 would also
  // light the first: (0 - 1) / 3 is cut to 0.
  if (rank > 0) SetShown(tierEmblems[TierIndex(rank)], true);
}

// Packs the amounts above zero into the leading slots. Amounts of 100, 0, 50, 0, 5 fill slots 1 to
// 3 with the kinds of columns 0, 2 and 4, and slots 4 and 5 are hidden.
void RankWindow::FillRewardSlots(Element2D* container, int32_t rank) {
  if (container == nullptr) return;
  std::shared_ptr<const RankRow> row = Row(rank);
  // A rank without a row leaves the slots as they were.
  if (!row) return;
  const std::array<int32_t, 5> amounts = RewardsOf(*row);
  size_t slot = 0;
  for (size_t column = 0; column < amounts.size(); ++column) {
    if (amounts[column] <= 0) continue;
    auto* label = Child<Label2D>(container, std::string(kSlotPrefix) + std::to_string(slot + 1));
    // Counted on even if the label is missing, so that one absent child does not shift the hiding
    // of the rest.
    ++slot;
    if (label == nullptr) continue;
    label->SetVisible(true);
    label->SetText(std::to_string(amounts[column]));
    label->SetTexture(ResourceLoader::Instance().LoadCategory7Icon(kRewardIcons[column]));
    // The amount reads after its kind's mark.
    if (auto* mark = label->GetChildComponent<Label2D>(Label2D::kLeadingIconName)) IconSheet::Show(mark, kRewardKinds[column]);
  }
  // Hides what an earlier rank with more rewards may have left visible.
  for (; slot < kRewardSlots; ++slot) {
    SetShown(Child(container, std::string(kSlotPrefix) + std::to_string(slot + 1)), false);
  }
}

void RankWindow::ShowCurrentReward() {
  const int32_t rank = RankModel::Instance().Rank;
  Element2D* container = rewardContainer.Get();
  if (rank > 0) {
    SetShown(unrankedElement, false);
    SetShown(claimButton, true);
    // Update hides the label again if no seconds are left.
    SetShown(cooldownLabel, true);
    SetShown(Child(container, kHeaderChild), true);
    FillRewardSlots(container, rank);
    return;
  }
  // Rank 0 means no rank: the children are hidden one by one and the unranked element takes their
  // place.
  for (size_t i = 0; i < kRewardSlots; ++i) {
    SetShown(Child(container, std::string(kSlotPrefix) + std::to_string(i + 1)), false);
  }
  SetShown(Child(container, kHeaderChild), false);
  SetShown(unrankedElement, true);
  SetShown(claimButton, false);
  SetShown(cooldownLabel, false);
}

void RankWindow::RefreshRankInfo() {
  const RankModel& model = RankModel::Instance();
  if (pictureLabel) {
    ProfilePictureCache::Instance().ShowPictureEx(pictureLabel.Get(), AccountSession::Instance().GetAvatarId(), false);
  }
  SetText(rankNameLabel, model.Rank > 0 ? LocalizedStringTable::Instance().GetTextByKey(model.RankNameKey)
                                        : Text(kNoRankText));
  SetText(pointsLabel, std::to_string(model.Points));
  // Below the first rank's threshold a 0 stands in for DisplayValue. If rank 1 has no row the
  // threshold is 0, and DisplayValue shows from 0 points on.
  SetText(rankValueLabel,
          model.Points < Threshold(1) ? DeviceUtil::FormatCount(0) : std::to_string(model.DisplayValue));
}

void RankWindow::RefreshClaimButton() {
  Button2D* button = claimButton.Get();
  if (button == nullptr) return;
  // The same condition as in Update, but here the button's text is set as well.
  if (RankModel::Instance().SeasonSecondsLeft > 0.0f) {
    button->Disable();
    button->SetTextById(kClaimedText);
    button->SetDisabledLook(true);
  } else {
    button->Enable();
    button->SetDisabledLook(false);
    button->SetTextById(kClaimText);
  }
}

void RankWindow::RefreshWallet() {
  const ResourceBundle& wallet = MainSceneController::GetWallet();
  // Must come before the values are read, so that the counter points shown are the clamped ones.
  MainSceneController::ClampCounterPoints();
  const int32_t values[6] = {wallet.GetResource1(),         wallet.GetResource2(),        wallet.GetResource3(),
                             PlayerData::GetCounterPoints(), PlayerData::GetCappedPoints(), wallet.GetPremium()};
  for (size_t i = 0; i < walletLabels.size(); ++i) SetText(walletLabels[i], DeviceUtil::FormatCount(values[i]));
  SetShown(battleToggleMark, PlayerData::GetBattleToggle());
}

// ---- the timed shop button ----

void RankWindow::UpdateTimedButton() {
  const int64_t now = GameClock::NowSeconds();
  const int64_t remaining = int64_t{PlayerData::GetRankPeriodEnd()} - now;
  SetShown(countdownLabel_, remaining > 0);
  Button2D* button = timedButton.Get();
  if (remaining > 0) {
    // While the period runs the countdown is the text to read, and the button's own text is
    // emptied below.
    SetText(countdownLabel_, DurationFormatter::Format(static_cast<int32_t>(remaining)));
    SetShown(Child(countdownLabel_.Get(), kCountdownExtraChild), false);
    if (button != nullptr) button->SetText(std::string());
    return;
  }
  if (button == nullptr) return;
  // The comparison is strict: a pass ending at 1000 still counts as running at 1000 and is over at
  // 1001.
  if (PlayerData::GetTimedPassEnd() < now) {
    SwitchEnabled(button, true);
    button->SetTextById(kTimedShopText);
  } else {
    button->SetTextById(kTimedShopRunningText);
  }
}

// Called when the rank status reply arrives, to bring the countdown's text up to date with the new
// period end. Visibility and the button's state are left to UpdateTimedButton.
void RankWindow::RefreshTimedButton() {
  const int64_t remaining = int64_t{PlayerData::GetRankPeriodEnd()} - GameClock::NowSeconds();
  // The label is found in Refresh, so a reply that comes before the first opening has nothing to
  // draw on.
  if (!countdownLabel_) return;
  if (remaining > 0) {
    countdownLabel_->SetText(DurationFormatter::Format(static_cast<int32_t>(remaining)));
    SetShown(Child(countdownLabel_.Get(), kCountdownExtraChild), false);
  } else {
    countdownLabel_->SetText(std::string());
  }
}

// ---- the ladder and the detail ----

void RankWindow::FillLadder() {
  if (!ladder) return;
  const RankModel& model = RankModel::Instance();
  const int32_t n = RowCount();
  // The list and cells_ are emptied together; old entries in cells_ would put the highlight on the
  // wrong rank.
  ladder->Clear();
  cells_.clear();
  // A cell of another type is stored as null rather than left out, so the position in cells_ stays
  // the list position.
  for (Element2D* cell : ladder->AddItems(n)) cells_.emplace_back(dynamic_cast<ItemCell2D*>(cell));
  const std::string caption = Text(kLadderCaption);
  for (size_t c = 0; c < cells_.size(); ++c) {
    ItemCell2D* cell = cells_[c].Get();
    if (cell == nullptr) continue;
    const auto i = static_cast<int32_t>(c);
    if (auto* label = cell->GetElementAs<Label2D>(static_cast<int32_t>(kCellCaption))) label->SetText(caption);
    // Gives the same tier as TierIndex(i + 1): position 14, rank 15, is in the fifth tier, and
    // position 15 onwards in the sixth.
    const size_t tier = i < 15 ? static_cast<size_t>(i / 3) : 5;
    for (size_t t = 0; t < kTiers; ++t) cell->SetElementVisible(kCellTier1 + t, t == tier);
    // The divisions repeat within a tier: positions 0, 1, 2 show the first, second and third, and
    // position 3 starts again with the first.
    for (size_t d = 0; d < 3; ++d) cell->SetElementVisible(kCellDivision1 + d, d == static_cast<size_t>(i % 3));
    if (std::shared_ptr<const RankRow> row = Row(i + 1)) {
      if (auto* name = cell->GetElementAs<Label2D>(static_cast<int32_t>(kCellName))) {
        name->SetText(LocalizedStringTable::Instance().GetTextByKey(row->code));
      }
      if (auto* threshold = cell->GetElementAs<Label2D>(static_cast<int32_t>(kCellThreshold))) {
        threshold->SetText(std::to_string(row->threshold));
      }
    }
    if (auto* bar = Child<ProgressBar2D>(cell, kBarChild)) {
      // The part of the way from the rank below to this one.
      float fraction = 0.0f;
      // The first rank has none below it, so its way starts at 0 points. A threshold of 0 gives no
      // bar instead of a division by zero.
      if (i == 0) {
        const int32_t first = Threshold(1);
        fraction = first != 0 ? static_cast<float>(model.Points) / static_cast<float>(first) : 0.0f;
      } else if (model.Points >= Threshold(i)) {
        // As i counts from 0, Threshold(i) belongs to the rank below this cell's. With thresholds
        // 100 and 200 and 130 points the bar is 30 / 100 = 0.3 long; under 100 points the fraction
        // stays 0.
        const int32_t span = Threshold(i + 1) - Threshold(i);
        // Equal thresholds span nothing: no bar.
        fraction = span > 0 ? static_cast<float>(model.Points - Threshold(i)) / static_cast<float>(span)
                            : 0.0f;
      }
      if (fraction <= 0.0f) {
        bar->SetVisible(false);
      } else {
        bar->SetVisible(true);
        float length = fraction * kBarLength;
        // Progress that is tiny but not zero still shows at least one unit of bar.
        if (length < 1.0f) length = 1.0f;
        // A rank already passed gives more than 1: 300 points between 100 and 200 make 2.0, which
        // is cut to the full length.
        if (length >= kBarLength) length = kBarLength;
        bar->maxLength = length;
      }
    }
    // Marks the player's own rank. With rank 0 the comparison is against -1, which fits no cell.
    for (size_t m = 0; m < 3; ++m) cell->SetElementVisible(kCellMark1 + m, i == model.Rank - 1);
  }
  // A player without a rank starts with the detail of rank 1.
  ShowRankDetail(model.Rank > 0 ? model.Rank : 1);
}

void RankWindow::ShowRankDetail(int32_t rank) {
  Element2D* container = detailRewardContainer.Get();
  SetShown(Child(container, kDetailHiddenA), false);
  SetShown(Child(container, kDetailHiddenB), false);
  // A tier tab can ask for a rank beyond the table: rank 16 with 14 rows shows rank 14. An empty
  // table gives 0, which highlights nothing.
  const int32_t shown = std::min(rank, RowCount());
  for (size_t c = 0; c < cells_.size(); ++c) {
    if (ItemCell2D* cell = cells_[c].Get()) {
      cell->SetElementVisible(kCellHighlight, shown == static_cast<int32_t>(c) + 1);
    }
  }
  SetShown(detailHidden, false);
  for (const auto* label : {&detailRowText, &detailCaption2045, &detailShown, &detailCaption2044,
                            &detailCaption2043, &detailRankName, &detailPointsNeeded}) {
    SetShown(*label, true);
  }
  FillRewardSlots(container, shown);
  for (auto& emblem : detailTierEmblems) SetShown(emblem, false);
  const RankModel& model = RankModel::Instance();
  // For a rank of 0 the texts fall back to row 1. Without a row the method ends here and the
  // earlier texts stay.
  std::shared_ptr<const RankRow> row = Row(shown > 0 ? shown : 1);
  if (!row) return;
  SetText(detailRankName, LocalizedStringTable::Instance().GetTextByKey(row->code));
  SetShown(hiddenLabel, false);
  // With a threshold of 500 and 420 points, 80 are still needed; from 500 points on the reached
  // text is shown instead.
  const int32_t needed = row->threshold - model.Points;
  SetText(detailPointsNeeded, needed < 1 ? Text(kReachedText) : std::to_string(needed));
  SetText(detailRowText, row->column11);
  SetShown(detailTierEmblems[TierIndex(std::max(shown, 1))], true);

  // The amounts of the rank at the main building's level.
  std::array<Label2D*, 3> amounts{};
  for (size_t i = 0; i < amounts.size(); ++i) {
    amounts[i] = Child<Label2D>(container, kLevelAmountChildren[i]);
    if (amounts[i] == nullptr) continue;
    // Shown again first, because a zero amount in an earlier rank may have hidden it below.
    amounts[i]->SetVisible(true);
    amounts[i]->SetTexture(ResourceLoader::Instance().LoadCategory7Icon(kRewardIcons[i]));
  }
  auto* text = Child<Label2D>(container, kLevelTextChild);
  // The row's code doubles as the text key of its name and carries tier and division as its third
  // and fourth parts. A missing part counts as 0 in the lookup key.
  const int32_t tier = KeyPart(row->code, 2);
  const int32_t division = KeyPart(row->code, 3);
  const int32_t level = PlayerProfile::Instance().GetValue(1);
  GameDataRegistry& data = GameDataRegistry::Instance();
  std::shared_ptr<const RankTierRow> levelRow = data.GetRankTierRow(RankTierRow::MakeKey(level, tier, division));
  const std::string format = Text(kLevelAmountsText);
  if (levelRow) {
    const int32_t values[3] = {levelRow->amount1, levelRow->amount2, levelRow->amount3};
    for (size_t i = 0; i < amounts.size(); ++i) {
      if (amounts[i] == nullptr) continue;
      amounts[i]->SetText(std::to_string(values[i]));
      // A zero amount is hidden here, while without a level row the labels stay visible and show
      // 0.
      if (values[i] == 0) amounts[i]->SetVisible(false);
    }
    if (text != nullptr) {
      // At the building's limit there is no next level to announce, so a fixed text replaces the
      // one that names level + 1.
      text->SetText(level == data.GetBuildingLimit(1)
                        ? Text(kTopLevelText)
                        : FormatCheck::FormatIfMatching(format, {levelRow->levelNumber, level + 1}));
    }
  } else {
    for (Label2D* amount : amounts) {
      if (amount != nullptr) amount->SetText(DeviceUtil::FormatCount(0));
    }
    if (text != nullptr) text->SetText(FormatCheck::FormatIfMatching(format, {DeviceUtil::FormatCount(0), level}));
  }
}

// ---- handlers ----

void RankWindow::OnClose(const UiEvent&) {
  Screen2DHandler::Close();
  if (MainHudWindow* hud = WindowManager::Instance().Get<MainHudWindow>()) hud->ClearRankChange();
}

// Unlike OnClose, this gives the main camera back and lifts the screen cover before closing, and
// it leaves the HUD's rank change as it is.
void RankWindow::OnCloseQuiet(const UiEvent&) {
  SceneRefs::SetMainCameraEnabled(true);
  CoverScreen(false);
  Screen2DHandler::Close(false);
  if (FrameGuard* guard = SceneRefs::frameGuard.Get()) guard->Engage();
}

void RankWindow::OnClaim(const UiEvent&) {
  // Disabled at once, before the claim is answered, so that a second tap cannot claim again.
  if (Button2D* button = claimButton.Get()) {
    button->Disable();
    button->SetDisabledLook(true);
    button->SetTextById(kClaimedText);
  }
  // Update hid this label when the previous wait ended.
  SetShown(cooldownLabel, true);
  RankModel& model = RankModel::Instance();
  // Set before the claim goes out: Update and RefreshClaimButton would enable the button again if
  // they found no seconds left.
  model.SeasonSecondsLeft = kClaimCooldownSeconds;
  model.ClaimRewards();
  if (SoundPlayer* sound = SceneRefs::soundPlayer.Get()) {
    for (int32_t id : kClaimSounds) sound->Play(id);
  }
}

void RankWindow::OnCatalogue(const UiEvent&) {
  const TutorialManager& tutorial = TutorialManager::Instance();
  // At this step of an unfinished tutorial the tap does nothing and the window stays open.
  if (!tutorial.IsDone() && tutorial.GetStep() == kTutorialStep) return;
  Screen2DHandler::Close(false);
  if (HubScreen* hub = WindowManager::Instance().GetOrCreate<HubScreen>()) hub->Open(HubScreen::kStoreTab);
}

void RankWindow::OnTimedShop(const UiEvent&) {
  Screen2DHandler::Close();
  if (HubScreen* hub = WindowManager::Instance().GetOrCreate<HubScreen>()) {
    // Tab 5's second list holds the timed items.
    hub->tab5Order = 1;
    hub->Open(5);
  }
}

void RankWindow::OnInfoAction(const UiEvent&) {
  const TutorialManager& tutorial = TutorialManager::Instance();
  // The same hold during the tutorial step as in OnCatalogue.
  if (!tutorial.IsDone() && tutorial.GetStep() == kTutorialStep) return;
  infoPanel.OnResourceInfoTapped();
}

void RankWindow::OnTierTab(const UiEvent& event) {
  for (size_t i = 0; i < tierTabs.size(); ++i) {
    // Tab 0 shows rank 1 and tab 2 shows rank 7, the first rank of the tier. ShowRankDetail brings
    // a number past the table back to the last row.
    if (event.GetSender() == tierTabs[i].Get()) ShowRankDetail(static_cast<int32_t>(1 + 3 * i));
  }
}

void RankWindow::OnLadderSelected(const UiEvent&) {
  // The list counts from 0, ranks from 1.
  if (ladder) ShowRankDetail(ladder->GetSelectedIndex() + 1);
}

void RankWindow::OnShowAlternative(const UiEvent&) {
  // Changes just what is visible; the ladder keeps its cells, so switching back needs no refill.
  SetShown(alternativeView, true);
  SetShown(ladder, false);
}

void RankWindow::OnShowLadder(const UiEvent&) {
  SetShown(alternativeView, false);
  SetShown(ladder, true);
}

}  // namespace game
