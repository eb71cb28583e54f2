/*
 * Shows the standings of clans and players on five pages, with reward tables, claims, a season
 * countdown and a panel for a tapped player. The prefabs are built in code, and the elements bound
 * there are the ones the rest of the class fills and toggles. OnElementClicked turns a tap on a
 * tab or toggle into a call of ShowPage, which stores page, subTab and category and runs the
 * method for that page. Server work is not awaited: Request and StartClaim raise a pending flag
 * and a wait indicator, and Update polls the shared CategoryTrackModel until the answer is in,
 * then redraws or credits the reward. Row taps read the model's list again by the selected index,
 * so they must pick the same list that the fill used.
 */
#include "game/core/EnumCode.h"
#include "game/screens/ranking/CategoryTrackWindow.h"
#include "game/screens/profile/ClanProfileWindow.h"

#include <string>

#include "engine/assets/Prefabs.h"
#include "game/api/ServerApi.h"
#include "game/models/ClanModel.h"
#include "game/base/SoundPlayer.h"
#include "game/core/AnalyticsBridge.h"
#include "game/core/DurationFormatter.h"
#include "game/core/GameClock.h"
#include "game/core/LocalizedStringTable.h"
#include "game/core/PlayerSummary.h"
#include "game/core/SafeFormat.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/ResourceLoader.h"
#include "game/data/rows/PlayerLevelRow.h"
#include "game/models/FriendListService.h"
#include "game/models/RankModel.h"
#include "game/models/SceneRefs.h"
#include "game/models/CategoryTrackModel.h"
#include "game/platform/ProfilePictureCache.h"
#include "game/platform/AccountSession.h"
#include "game/scene/MainSceneController.h"
#include "game/models/PlayerData.h"
#include "game/screens/loading/ServerWaitWindow.h"
#include "game/scene/FrameGuard.h"
#include "game/ui/kit/IconSheet.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/ClickBinding.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/ItemCell2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/ListView2D.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/Toggle2D.h"
#include "game/ui/kit/UiEvent.h"
#include "game/ui/kit/UiEventHandler.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/PopupManager.h"
#include "game/ui/windows/TimescaleIndependentAnimation.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

constexpr int32_t kWindowRow = 2330;
// The list's cell size, the row prefab's cell and its backgrounds share this value. Child
// positions in the row prefab assume it as well: {280, -30} is the centre of a 560 by 60 cell.
constexpr engine::Vector2 kRowSize{560.0f, 60.0f};
constexpr engine::Vector2 kRewardSize{260.0f, 50.0f};

using Window = CategoryTrackWindow;

CategoryTrackModel& Model() { return CategoryTrackModel::Instance(); }
std::string Text(int32_t id) { return LocalizedStringTable::Instance().GetText(id); }

// Accepts null, so callers can pass elements that were not bound or a lookup that found nothing.
void SetShown(Element2D* element, bool shown) {
  if (element != nullptr) element->SetVisible(shown);
}
template <class T>
void SetShown(const engine::Ref<T>& element, bool shown) {
  // The cast picks the pointer overload above; without it the call would match this template's own
  // name with the wrong argument. T has to derive from Element2D.
  SetShown(static_cast<Element2D*>(element.Get()), shown);
}
template <class T>
void SetText(const engine::Ref<T>& label, std::string_view text) {
  if (label) label->SetText(text);
}
void Select(const engine::Ref<Toggle2D>& toggle, bool on) {
  if (toggle) toggle->SetSelected(on);
}
bool IsOn(const engine::Ref<Toggle2D>& toggle) { return toggle && toggle->IsOn(); }

// The kit's enable or disable, each with its look.
void SwitchEnabled(Element2D* element, bool enabled) {
  if (element == nullptr) return;
  if (enabled) {
    element->Enable();
  } else {
    element->Disable();
  }
  // Only a Button2D has a disabled look to set; another kind of element is just enabled or
  // disabled.
  if (auto* button = dynamic_cast<Button2D*>(element)) button->SetDisabledLook(!enabled);
}

// The element under a fixed child of the element's parent.
Element2D* Companion(Element2D* element) {
  // The lookup goes up to the parent and down again by name, so it works only where the element
  // and its companion share a holder of their own. BuildPrefab makes such holders for the two
  // season labels and for the view-clan button. A missing link in the chain gives null, which
  // SetShown and SwitchEnabled accept.
  if (element == nullptr) return nullptr;
  engine::Transform* parent = element->transform()->parent();
  if (parent == nullptr) return nullptr;
  engine::Transform* child = parent->Find(std::string(Window::kCompanionChild));
  return child != nullptr ? child->GetComponent<Element2D>() : nullptr;
}

// What the ranking reply carries under each of the rows' roles.
int32_t MemberCount(const RankedClanEntry& e) { return e.figures[0]; }
int32_t MemberMaximum(const RankedClanEntry& e) { return e.figures[1]; }
int32_t Change(const RankedClanEntry& e) { return e.figures[2]; }
int32_t Trend(const RankedClanEntry& e) { return e.figures[3]; }
// The same field, sharedValue2, has another meaning in each entry type: here it is the score
// printed in a clan row, while in a player entry it is the points from which the rank is computed.
int32_t CategoryScore(const RankedClanEntry& e) { return e.sharedValue2; }
const std::string& Picture(const RankedPlayerEntry& e) { return e.text2; }
int32_t Level(const RankedPlayerEntry& e) { return e.figure; }
int32_t Change(const RankedPlayerEntry& e) { return e.figureB; }
int32_t RankPoints(const RankedPlayerEntry& e) { return e.sharedValue2; }

// The rank and reward amount of each reward panel type 1-4: the clan, the
// player, category 4 and category 5 (the model's rewards A to D).
int32_t OwnRank(TrackRewardPanel type) {
  const CategoryTrackModel& m = Model();
  switch (type) {
    case TrackRewardPanel::Clan: return m.rewardAId;
    case TrackRewardPanel::Player: return m.rewardBId;
    case TrackRewardPanel::Category4: return m.rewardCId;
    case TrackRewardPanel::Category5: return m.rewardDId;
    default: return 0;
  }
}
// Reads the fields that Update sets to -1 once a claim has been credited, so the number is the
// amount to claim only until then.
int32_t OwnAmount(TrackRewardPanel type) {
  const CategoryTrackModel& m = Model();
  switch (type) {
    case TrackRewardPanel::Clan: return m.rewardAState;
    case TrackRewardPanel::Player: return m.rewardBState;
    case TrackRewardPanel::Category4: return m.rewardCState;
    case TrackRewardPanel::Category5: return m.rewardDState;
    default: return 0;
  }
}

// The tier element of a rank: 1-3 the first ... 16 and above the sixth.
size_t TierOf(int32_t rank) { return static_cast<size_t>(rank >= 16 ? 5 : (rank - 1) / 3); }

void SetCellText(Label2D* label, std::string_view text) {
  if (label != nullptr) label->SetText(text);
}

template <class Entry>
void FillCommon(ItemCell2D& cell, const Entry& entry, int32_t change) {
  // Cells are reused for other entries, so the whole group is hidden before one variant is shown.
  // The loop walks by index and therefore needs the fall, no-change and rise constants to stay
  // consecutive, from kFallMarker up to kRiseAmount.
  for (size_t i = Window::kFallMarker; i <= Window::kRiseAmount; ++i) cell.SetElementVisible(i, false);
  if (change < 0) {
    cell.SetElementVisible(Window::kFallMarker, true);
    cell.SetElementVisible(Window::kFallAmount, true);
    // A fall brings its own minus sign from to_string, so -3 prints as "-3". A rise of 3 would
    // print as a bare "3", which is why that branch puts kRisePrefix in front.
    SetCellText(cell.GetElementAs<Label2D>(static_cast<int32_t>(Window::kFallAmount)), std::to_string(change));
  } else if (change == 0) {
    cell.SetElementVisible(Window::kNoChangeMarker, true);
  } else {
    cell.SetElementVisible(Window::kRiseMarker, true);
    cell.SetElementVisible(Window::kRiseAmount, true);
    if (auto* e = cell.GetElementAs<Label2D>(static_cast<int32_t>(Window::kRiseAmount))) {
      e->SetText(std::string(Window::kRisePrefix) + std::to_string(change));
    }
  }
  for (size_t i = 0; i < 4; ++i) cell.SetElementVisible(Window::kMedal1 + i, false);
  const int32_t position = entry.position;
  // Positions 1 to 3 map to slots 0 to 2, and everything else, including the unplaced position,
  // maps to slot 3. Position 2 gives slot 1; position 7 gives slot 3.
  const size_t medal = position >= 1 && position <= 3 ? static_cast<size_t>(position - 1) : 3;
  cell.SetElementVisible(Window::kMedal1 + medal, true);
  if (auto* e = cell.GetElementAs<Label2D>(static_cast<int32_t>(Window::kPositionLabel))) {
    // kUnplacedPosition is a marker value, not a place, so it is replaced by a fixed text and its
    // number never reaches the player.
    e->SetText(position == Window::kUnplacedPosition ? std::string(Window::kUnplacedText) : std::to_string(position));
  }
  SetCellText(cell.GetElementAs<Label2D>(static_cast<int32_t>(Window::kScoreLabel)), std::to_string(entry.score));
}

void SetRowName(ItemCell2D& cell, const std::string& name, bool own) {
  if (auto* label = cell.GetElementAs<Label2D>(static_cast<int32_t>(Window::kNameLabel))) {
    label->SetText(name);
    // With red and blue at 0 the own row's name turns green; with both at 1 it is white. The
    // colour is written in both cases because a reused cell may still be green from an earlier
    // entry.
    const float rb = own ? 0.0f : 1.0f;
    label->SetColor(rb, 1.0f, rb, 1.0f);
  }
}

void SetBackground(ItemCell2D& cell, int32_t position) {
  // One background of the four stays visible: the first three belong to places 1 to 3, the fourth
  // to all other positions. All are hidden first, as the cell may have held a different place
  // before.
  for (size_t i = 0; i < 4; ++i) cell.SetElementVisible(Window::kBackground1 + i, false);
  const size_t shown = position >= 1 && position <= 3 ? static_cast<size_t>(position - 1) : 3;
  cell.SetElementVisible(Window::kBackground1 + shown, true);
}

std::string MemberText(const RankedClanEntry& e) {
  // With 12 members out of 30 the text is 12, the separator and 30.
  return std::to_string(MemberCount(e)) + std::string(Window::kMemberSeparator) + std::to_string(MemberMaximum(e));
}

void SetEmblem(ItemCell2D& cell, int32_t emblem) {
  if (auto* label = cell.GetElementAs<Label2D>(static_cast<int32_t>(Window::kPictureLabel))) {
    label->SetTexture(ResourceLoader::Instance().LoadPrefixedIcon(std::to_string(emblem)));
  }
}

// Cells kept across fills: added or removed at the end to the entries'
// count, then filled in order.
template <class Entry, class Fill>
void FillKept(ListView2D& list, const std::vector<Entry>& entries, Fill fill) {
  // The fill callback must write or hide each element it cares about, since a kept cell still
  // shows its former entry. That is the price for not rebuilding the list.
  const auto count = static_cast<int32_t>(entries.size());
  int32_t cells = list.GetItemCount();
  if (cells < count) list.AddItems(count - cells);
  // After a growth, cells still holds the old and smaller count, so this loop does not run. For
  // shrinking from 5 cells to 3 it removes index 4 and then index 3, which leaves the earlier
  // cells in place.
  for (; cells > count; --cells) list.RemoveItemAt(list.GetItemCount() - 1);
  // Bounded by both counts, so neither the list nor the entries are read past their end if the
  // list holds a different number of cells than asked for.
  for (int32_t i = 0; i < list.GetItemCount() && i < count; ++i) {
    if (auto* cell = dynamic_cast<ItemCell2D*>(list.GetItem(i))) fill(*cell, entries[static_cast<size_t>(i)]);
  }
}

}  // namespace

CategoryTrackWindow::CategoryTrackWindow() = default;

// ---- prefab ----

engine::GameObject* CategoryTrackWindow::BuildPrefab(engine::Transform* parent) {
  // Into makes an element the parent of what follows and Out steps back, so the two must stay
  // paired. Each page marker is bound before Into reads it. Hiding a marker is how ShowPage takes
  // a whole page off the screen.
  PrefabBuilder b("CategoryTrack", parent);
  auto* w = b.Window<CategoryTrackWindow>();
  b.Modal(w->screen.Get());
  b.Image("Panel", {0, 0}, {960, 620});
  b.Button("Close", {450, 280}, {60, 60}).Text("X").Bind(w->closeButton);
  // Text ids in tab order. The first three are the same ids that the category buttons use further
  // down.
  static constexpr int32_t kTabTexts[5] = {1152, 4055, 4056, 4751, 2717};
  for (size_t i = 0; i < 5; ++i) {
    // The step of 150 puts the tabs at x = -380, -230, -80, 70 and 220. The order matters beyond
    // layout: OnElementClicked decides by the index in tabButtons which page opens.
    b.Toggle("Tab" + std::to_string(i + 1), {-380.0f + 150.0f * static_cast<float>(i), 250}, {140, 50})
        .Text(Text(kTabTexts[i]))
        .Bind(w->tabButtons[i]);
  }
  b.Image("BannerRoot", {0, 200}, {500, 44}).Bind(w->titleBanner);
  b.Into(w->titleBanner.Get());
  b.Label("Title", {0, 0}, {480, 40}).Bind(w->currentTitle);
  b.Out();
  // Each page: a marker holding its lists and labels.
  const auto list = [&](const std::string& name, engine::Vector2 at, const char* cell, engine::Vector2 cellSize,
                        engine::Ref<ListView2D>& field) {
    // The view is as wide as a single cell, so each list is one column. At a height of 300 it
    // shows five rows of 60 or six reward cells of 50 at once.
    auto l = b.List(name, at, {cellSize.x, 300},
                    {.viewSize = {cellSize.x, 300.0f}, .cellSize = cellSize, .cellPrefab = std::string(cell),
                     .hitsInView = true});
    field = l.get();
  };
  const auto seasonLabel = [&](engine::Ref<Label2D>& field) {
    // The time label and its companion get a holder to themselves. Companion searches the label's
    // parent by child name, and ShowSeasonPair uses that to switch both together.
    auto holder = b.Image("Season", {280, -250}, {240, 40});
    b.Into(holder);
    b.Label("Time", {0, 0}, {220, 30}).Bind(field);
    b.Image(std::string(kCompanionChild), {0, -30}, {30, 30});
    b.Out();
  };
  const auto subTabs = [&](const std::string& page, engine::Ref<Toggle2D>& first, engine::Ref<Toggle2D>& second) {
    // The first toggle stands for subTab 1 and the model's A lists, the second for subTab 2 and
    // the B lists. The page methods and the tap handlers all depend on this pairing.
    b.Toggle(page + "Sub1", {-380, 150}, {140, 44}).TextKey("track_subtab_current").Bind(first);
    b.Toggle(page + "Sub2", {-230, 150}, {140, 44}).TextKey("track_subtab_season").Bind(second);
  };
  const auto categories = [&](const std::string& page, std::array<engine::Ref<Toggle2D>, 3>& buttons) {
    static constexpr int32_t kCategoryTexts[3] = {1152, 4055, 4056};
    for (size_t i = 0; i < 3; ++i) {
      // The buttons sit at x = 40, 190 and 340, to the right of the two sub-tabs. Their index
      // fixes the category: 0 is First, 1 is Second and 2 is Third.
      b.Toggle(page + "Category" + std::to_string(i + 1), {40.0f + 150.0f * static_cast<float>(i), 150}, {140, 44})
          .Text(Text(kCategoryTexts[i]))
          .Bind(buttons[i]);
    }
  };
  // page 1
  b.Image("Page1", {0, 0}, {10, 10}).Bind(w->pageMarkers[0]);
  // The marker slots do not follow the page numbers in the names: slot 0 is Page1, 1 is Page4, 2
  // is Page3, 3 is Page5 and 4 is Page6. kMarkerPages in ShowPage lists the page constants in this
  // same order, so a change here needs one there.
  b.Into(w->pageMarkers[0].Get());
  subTabs("Page1", w->page1SubTab1, w->page1SubTab2);
  list("Page1List1", {-440, 110}, kRowPrefabPath, kRowSize, w->page1List1);
  list("Page1List2", {-440, 110}, kRowPrefabPath, kRowSize, w->page1List2);
  list("Page1Rewards", {160, 110}, kRewardPrefabPath, kRewardSize, w->page1RewardList);
  seasonLabel(w->page1SeasonLabel);
  b.Out();
  b.Image("Page1Extra", {0, -280}, {200, 20}).Bind(w->page1Extra);
  // page 4
  b.Image("Page4", {0, 0}, {10, 10}).Bind(w->pageMarkers[1]);
  b.Into(w->pageMarkers[1].Get());
  b.Label("Page4Title", {0, 200}, {480, 40}).Bind(w->page4Title);
  subTabs("Page4", w->page4SubTab1, w->page4SubTab2);
  categories("Page4", w->page4Categories);
  list("Page4List1", {-440, 110}, kRowPrefabPath, kRowSize, w->page4List1);
  list("Page4List2", {-440, 110}, kRowPrefabPath, kRowSize, w->page4List2);
  list("Page4Rewards", {160, 110}, kRewardPrefabPath, kRewardSize, w->page4RewardList);
  seasonLabel(w->page4SeasonLabel);
  b.Out();
  // page 3
  b.Image("Page3", {0, 0}, {10, 10}).Bind(w->pageMarkers[2]);
  b.Into(w->pageMarkers[2].Get());
  b.Label("Page3Title", {0, 200}, {480, 40}).Bind(w->page3Title);
  categories("Page3", w->page3Categories);
  list("Page3List", {-440, 110}, kRowPrefabPath, kRowSize, w->page3List);
  b.Out();
  // pages 5 and 6
  const auto clanScorePage = [&](const std::string& name, size_t marker, engine::Ref<Label2D>& title,
                                 engine::Ref<Toggle2D>& sub1, engine::Ref<Toggle2D>& sub2,
                                 engine::Ref<ListView2D>& list1, engine::Ref<ListView2D>& list2,
                                 engine::Ref<ListView2D>& rewards, engine::Ref<Label2D>& season,
                                 engine::Ref<Element2D>& seasonSecond) {
    b.Image(name, {0, 0}, {10, 10}).Bind(w->pageMarkers[marker]);
    b.Into(w->pageMarkers[marker].Get());
    b.Label(name + "Title", {0, 200}, {480, 40}).Bind(title);
    subTabs(name, sub1, sub2);
    list(name + "List1", {-440, 110}, kRowPrefabPath, kRowSize, list1);
    list(name + "List2", {-440, 110}, kRowPrefabPath, kRowSize, list2);
    list(name + "Rewards", {160, 110}, kRewardPrefabPath, kRewardSize, rewards);
    // Unlike pages 1 and 4, the season label has no holder here, and its second element is bound
    // to a field. OnElementClicked therefore toggles the two one by one and does not go through
    // ShowSeasonPair.
    b.Label(name + "Season", {280, -250}, {220, 30}).Bind(season);
    b.Image(name + "SeasonSecond", {280, -280}, {30, 30}).Bind(seasonSecond);
    b.Out();
  };
  clanScorePage("Page5", 3, w->page5Title, w->page5SubTab1, w->page5SubTab2, w->page5List1, w->page5List2,
                w->page5RewardList, w->page5SeasonLabel, w->page5SeasonSecond);
  clanScorePage("Page6", 4, w->page6Title, w->page6SubTab1, w->page6SubTab2, w->page6List1, w->page6List2,
                w->page6RewardList, w->page6SeasonLabel, w->page6SeasonSecond);
  // The banner's two animation elements end the title's flourish.
  b.Image("BannerFlourish1", {-260, 200}, {20, 20}).Bind(w->bannerAnimation1);
  b.Image("BannerFlourish2", {260, 200}, {20, 20}).Bind(w->bannerAnimation2);
  // reward panel
  b.Image("RewardPanel", {280, -150}, {300, 160}).Bind(w->rewardPanel);
  b.Into(w->rewardPanel.Get());
  b.Image("RankIcon", {-110, 30}, {60, 60}).Bind(w->rewardRankIcon);
  b.Label("Title", {30, 50}, {220, 30}).Fit().Bind(w->rewardTitle);
  // A claimed reward is paid in the premium currency: its amount after its
  // mark. The second label is the amount's look in the game's art (a shadow
  // under the first); drawn without it, it only wrote the amount again
  // below: it stays hidden, written as the first.
  b.LeadingIcon(b.Label("Amount", {30, 10}, {120, 30}).Bind(w->rewardAmount), Icon::Premium);
  b.LeadingIcon(b.Label("Amount2", {30, -20}, {120, 30}).Hidden().Bind(w->rewardAmount2), Icon::Premium);
  b.Button("Claim", {-60, -60}, {140, 44}).TextKey("track_claim").Bind(w->claimButton);
  b.Button("RankInfo", {90, -60}, {60, 44}).Text("?").Bind(w->rankInfoButton);
  b.Out();
  // profile panel
  b.Image("Profile", {0, 0}, {420, 320}).Bind(w->profilePanel);
  b.Into(w->profilePanel.Get());
  // As large as the panel itself, so a tap on its bare area closes the profile just as the X
  // button does.
  b.Button("Hide1", {0, 0}, {420, 320}).Bind(w->profileHide1);
  b.Button("Hide2", {190, 140}, {40, 40}).Text("X").Bind(w->profileHide2);
  b.Label("Name", {0, 120}, {380, 30}).Bind(w->profileName);
  b.Label("Level", {-120, 60}, {140, 60}).Bind(w->profileLevel);
  b.Label("LevelTitle", {60, 60}, {200, 30}).Bind(w->profileLevelTitle);
  b.Label("Clan", {0, 10}, {380, 30}).Bind(w->profileClan);
  b.Image("Badge", {120, -40}, {60, 60}).Bind(w->profileBadge);
  for (size_t i = 0; i < w->profileTiers.size(); ++i) {
    // The tier images lie on the very spot of the badge, one over another, which is why
    // ShowProfilePanel hides them all before it shows the one that fits the rank.
    b.Image("Tier" + std::to_string(i + 1), {120, -40}, {60, 60}).Bind(w->profileTiers[i]);
  }
  b.Label("RankName", {120, -80}, {160, 26}).Bind(w->profileRankName);
  // This holder exists for Companion: the view-clan button and the child named kCompanionChild
  // need a parent of their own to be found as a pair. The child is a button too, so SwitchEnabled
  // gives it the disabled look as well.
  auto viewClan = b.Image("ViewClanHolder", {-100, -120}, {10, 10});
  b.Into(viewClan);
  b.Button("ViewClan", {0, 0}, {160, 44}).TextKey("track_view_clan").Bind(w->viewClanButton);
  b.Button(std::string(kCompanionChild), {0, -30}, {30, 20});
  b.Out();
  b.Button("Visit1", {100, -120}, {160, 44}).TextKey("track_visit").Bind(w->visitButton1);
  // Lies exactly over the level label, which also carries the player's picture, so tapping the
  // picture starts a visit like the labelled button.
  b.Button("Visit2", {-120, 60}, {140, 60}).Bind(w->visitButton2);
  b.Out();
  for (size_t i = 0; i < w->noticeMarkers.size(); ++i) {
    // Each marker stands 60 to the right and 25 above the centre of the tab with the same index:
    // -320 against -380, and 275 against 250.
    b.Image("Notice" + std::to_string(i + 1), {-320.0f + 150.0f * static_cast<float>(i), 275}, {16, 16})
        .Bind(w->noticeMarkers[i]);
  }
  // The frame's own elements.
  b.Button("Login", {-380, -280}, {160, 44}).TextKey("frame_login").Bind(w->loginButton);
  b.Button("Share", {-380, -280}, {160, 44}).TextKey("frame_share").Bind(w->shareButton);
  return b.root();
}

engine::GameObject* CategoryTrackWindow::BuildRowPrefab(engine::Transform* parent) {
  PrefabBuilder b("CategoryTrackRow", parent);
  engine::GameObject* root = b.root();
  auto* cell = b.ListCell<ItemCell2D>(kRowSize);
  // The vector gets its full size first because the elements below are stored by constant index
  // and not appended. A new element needs its own index below kRowElements.
  cell->elements.resize(kRowElements);
  // Backgrounds first, so the rest draws over them.
  for (size_t i = 0; i < 4; ++i) {
    cell->elements[kBackground1 + i] = b.Image("Background" + std::to_string(i + 1), {280, -30}, kRowSize).get();
  }
  // The fall, no-change and rise elements overlap on the left edge. They can share the space
  // because FillCommon shows the variant for one direction only.
  cell->elements[kFallMarker] = b.Pictogram("Fall", {20, -20}, {16, 16}, Icon::Fall).get();
  cell->elements[kFallAmount] = b.Label("FallAmount", {20, -42}, {40, 18}).get();
  cell->elements[kNoChangeMarker] = b.Pictogram("Same", {20, -30}, {16, 16}, Icon::Steady).get();
  cell->elements[kRiseMarker] = b.Pictogram("Rise", {20, -20}, {16, 16}, Icon::Rise).get();
  cell->elements[kRiseAmount] = b.Label("RiseAmount", {20, -42}, {40, 18}).get();
  for (size_t i = 0; i < 3; ++i) {
    // A top place's medal: the star of the first three places.
    cell->elements[kMedal1 + i] = b.Pictogram("Medal" + std::to_string(i + 1), {70, -30}, {40, 40}, Icon::Star).get();
  }
  cell->elements[kPositionLabel] = b.Label("Position", {70, -30}, {60, 30}).get();
  cell->elements[kScoreLabel] = b.LeadingIcon(b.Label("Score", {480, -30}, {100, 30}), Icon::Star);
  // Three images in one place; in a clan row at most one of them is visible, chosen by the entry's
  // trend value.
  cell->elements[kTrend3] = b.Image("Trend3", {530, -30}, {16, 16}).get();
  cell->elements[kTrend2] = b.Image("Trend2", {530, -30}, {16, 16}).get();
  cell->elements[kTrend1] = b.Image("Trend1", {530, -30}, {16, 16}).get();
  cell->elements[kNameLabel] = b.Label("Name", {250, -20}, {220, 26}).get();
  cell->elements[kDetailLabel] = b.Label("Detail", {250, -44}, {220, 22}).get();
  // SetEmblem and FillPlayerRow fetch this element as a Label2D in order to put a texture on it,
  // so its type has to allow that.
  cell->elements[kPictureLabel] = b.Image("Picture", {130, -30}, {48, 48}).get();
  return root;
}

engine::GameObject* CategoryTrackWindow::BuildRewardPrefab(engine::Transform* parent) {
  PrefabBuilder b("CategoryTrackReward", parent);
  engine::GameObject* root = b.root();
  root->transform()->SetLocalPosition({0, 0, -1});
  auto* cell = root->AddComponent<ItemCell2D>();
  cell->hitRect = {0, 0, kRewardSize.x, kRewardSize.y};
  // The index constants of the reward cell are separate from those of a row; FillRewardList is the
  // code that writes to them.
  cell->elements.resize(kRewardElements);
  cell->elements[kRewardIcon] = b.Image("RankIcon", {30, -25}, {40, 40}).get();
  cell->elements[kRewardAmount] = b.LeadingIcon(b.Label("Amount", {180, -25}, {100, 30}), Icon::Premium);
  cell->elements[kRewardRankText] = b.Label("RankText", {90, -25}, {80, 30}).get();
  return root;
}

// The claim's reply redraws the markers of the window standing.
static void GiveReplySteps() {
  // The step looks the window up when it runs and keeps no pointer to it, so a reply that arrives
  // with no window present does nothing.
  ServerApi::SetScreenStep("SetCategoryTrackMode", "CategoryTrackWindow", [](ServerRequest&) {
    if (auto* track = WindowManager::Instance().Get<CategoryTrackWindow>()) track->UpdateNoticeMarkers();
  });
}

// Cell prefabs are registered under the same paths that BuildPrefab hands to its lists, so the two
// must change together. The wait window is registered here too because OnVisit opens it.
void CategoryTrackWindow::RegisterWindow() {
  GiveReplySteps();
  engine::Prefabs::Register(kRowPrefabPath, &CategoryTrackWindow::BuildRowPrefab);
  engine::Prefabs::Register(kRewardPrefabPath, &CategoryTrackWindow::BuildRewardPrefab);
  WindowManager::Instance().AddRow<CategoryTrackWindow>(kWindowRow, std::string(kPrefabPath),
                                                        WindowLifetime::KeepForProcess);
  engine::Prefabs::Register(std::string(kPrefabPath), &CategoryTrackWindow::BuildPrefab);
  ServerWaitWindow::RegisterWindow();
}

// ---- window base ----

void CategoryTrackWindow::OnDestroy() {
  // The listener's lambda holds this object's address. It has to be removed before the object is
  // gone, or the next model change would call into freed memory. An id of 0 means that no listener
  // is set.
  if (trackListener_ != 0) CategoryTrackModel::RemoveListener(trackListener_);
  trackListener_ = 0;
  FramedWindow::OnDestroy();
}

void CategoryTrackWindow::Show() {
  FramedWindow::Show();
  GiveReplySteps();
  // Show can run again on the same window. The id check keeps it at one listener; a second one
  // would play the claim sounds twice for one reply.
  if (trackListener_ == 0) {
    trackListener_ = CategoryTrackModel::AddListener([this](CategoryTrackModel::Change change) {
      if (change == CategoryTrackModel::Change::ClaimReplied) PlayClaimSounds();
    });
  }
  BindClick(closeButton.Get(), this, &Window::OnClose);
  // Tabs, sub-tabs and category buttons share one handler, which tells them apart by comparing the
  // sender with the bound fields.
  for (auto& tab : tabButtons) BindClick(tab.Get(), this, &Window::OnElementClicked);
  for (Toggle2D* toggle : {page4SubTab1.Get(), page1SubTab1.Get(), page4SubTab2.Get(), page1SubTab2.Get(),
                           page5SubTab1.Get(), page6SubTab1.Get(), page5SubTab2.Get(), page6SubTab2.Get()}) {
    BindClick(toggle, this, &Window::OnElementClicked);
  }
  for (auto& button : page4Categories) BindClick(button.Get(), this, &Window::OnElementClicked);
  for (auto& button : page3Categories) BindClick(button.Get(), this, &Window::OnElementClicked);
  // Both lists of a page lead to the same handler. It learns from subTab, not from the event,
  // which of the two was tapped.
  BindEvent(page1List1.Get(), UiEventKind::ItemClicked, this, &Window::OnClanRowTapped);
  BindEvent(page1List2.Get(), UiEventKind::ItemClicked, this, &Window::OnClanRowTapped);
  BindEvent(page5List1.Get(), UiEventKind::ItemClicked, this, &Window::OnCategory4RowTapped);
  BindEvent(page5List2.Get(), UiEventKind::ItemClicked, this, &Window::OnCategory4RowTapped);
  BindEvent(page6List1.Get(), UiEventKind::ItemClicked, this, &Window::OnCategory5RowTapped);
  BindEvent(page6List2.Get(), UiEventKind::ItemClicked, this, &Window::OnCategory5RowTapped);
  // The player lists listen for two events: ItemClicked opens or closes the profile for a row, and
  // the plain click closes it when the selected row is the one shown.
  for (ListView2D* list : {page4List1.Get(), page4List2.Get()}) {
    BindClick(list, this, &Window::OnPlayerListClicked);
    BindEvent(list, UiEventKind::ItemClicked, this, &Window::OnPlayerRowTapped);
  }
  BindClick(page3List.Get(), this, &Window::OnPlayerListCClicked);
  BindEvent(page3List.Get(), UiEventKind::ItemClicked, this, &Window::OnPlayerListCRowTapped);
  BindClick(profileHide1.Get(), this, &Window::OnHideProfile);
  BindClick(profileHide2.Get(), this, &Window::OnHideProfile);
  BindClick(viewClanButton.Get(), this, &Window::OnViewClan);
  BindClick(claimButton.Get(), this, &Window::OnClaim);
  BindClick(rankInfoButton.Get(), this, &Window::OnRankInfo);
  BindEvent(bannerAnimation1.Get(), UiEventKind::AnimationEnd, this, &Window::OnBannerAnimationEnd);
  BindEvent(bannerAnimation2.Get(), UiEventKind::AnimationEnd, this, &Window::OnBannerAnimationEnd);
  BindClick(visitButton1.Get(), this, &Window::OnVisit);
  BindClick(visitButton2.Get(), this, &Window::OnVisit);
}

// Puts the window into its starting state with all pages, the reward panel and the banner hidden,
// then either shows category First from the data at hand or asks the server for it.
void CategoryTrackWindow::Refresh() {
  FramedWindow::Refresh();
  for (size_t i = 0; i < 3; ++i) SetShown(pageMarkers[i], false);
  SetShown(rewardPanel, false);
  SetShown(pageMarkers[3], false);
  SetShown(pageMarkers[4], false);
  SetShown(titleBanner, false);
  ShowProfilePanel(false);
  // When data is due, no page is shown yet. subTab and category are set in advance so that Update
  // can open the right view once the answer has come; otherwise the page opens at once, for clan
  // members the clan page and for others the player ranking.
  if (IsRefreshDue(Category::First)) {
    Request(Category::First, true);
    subTab = 2;
    category = Category::First;
  } else {
    ShowPage(ClanModel::Instance().GetClanId() != 0 ? kClanPage : kPlayerRankingPage, 2, Category::First);
  }
  // The main camera is off and the screen covered as long as the window stands. Close undoes both,
  // so a way out that skips Close would leave the scene dark.
  SceneRefs::SetMainCameraEnabled(false);
  CoverScreen(true);
  SetShown(profileBadge, false);
  UpdateNoticeMarkers();
}

void CategoryTrackWindow::Close() {
  SceneRefs::SetMainCameraEnabled(true);
  CoverScreen(false);
  // The qualified name calls this base version directly, so an override of Close in a class
  // between the two would not run.
  Screen2DHandler::Close(false);
  if (FrameGuard* guard = SceneRefs::frameGuard.Get()) guard->Engage();
}

void CategoryTrackWindow::Update() {
  CategoryTrackModel& model = Model();
  // The counter is compared before it is raised, so the block runs on each twelfth call: the
  // values 0 to 10 fail and 11 passes. That is often enough for a countdown in seconds and spares
  // the text work on the other frames.
  if (frameCounter++ > 10) {
    frameCounter = 0;
    if (model.loaded[0]) {
      // An end of 0 counts as not known and triggers nothing. Once the season has ended, loaded[0]
      // is cleared along with the new request, so this block stays idle until the reply sets the
      // flag again. The request goes to the model directly and leaves the category's timestamp as
      // it was.
      if (model.seasonEnd > 0 && model.seasonEnd < GameClock::NowSeconds()) {
        model.RequestCategory(Category::First, true);
        listRequestPending = true;
        requestedCategory = Category::First;
        model.loaded[0] = false;
        PopupManager::Instance().ShowWaitIndicator();
      }
      UpdateSeasonTime();
    }
  }
  // A poll state of 0 is taken as finished. The pending flag is dropped first so that one answer
  // is handled once.
  if (listRequestPending && model.PollState() == 0) {
    listRequestPending = false;
    // The flags say that a list already shows the current data. They have to fall before ShowPage
    // runs below, or the lists would keep their rows from before the reply.
    page3ListFilled = page1List1Filled = page1List2Filled = page4List1Filled = page4List2Filled = false;
    // Category codes start at 1 and the arrays at 0, so code 1 marks loaded[0]. A code out of
    // range marks nothing.
    if (const int32_t at = Code(requestedCategory); at >= 1 && at <= CategoryTrackModel::kCategoryCount) {
      model.loaded[static_cast<size_t>(at - 1)] = true;
    }
    PopupManager::Instance().HideWaitIndicator();
    int32_t shown = page;
    // Page 0 means that no page has been opened yet, as after a Refresh that had to wait for data.
    // The choice is the same as in Refresh: the clan page for members, the player ranking for
    // others.
    if (shown == 0) shown = ClanModel::Instance().GetClanId() != 0 ? kClanPage : kPlayerRankingPage;
    ShowPage(shown, subTab, requestedCategory);
    ShowTitle(category);
  }
  // Claims share the poll state with list requests but have a flag of their own, so each kind of
  // answer is handled by its own block.
  if (claimPending && model.PollState() == 0) {
    claimPending = false;
    PopupManager::Instance().HideWaitIndicator();
    // The result is the claim reply's own: a failed claim clears it, so a
    // result left by an earlier claim never credits again.
    if (model.GetClaimResult() == 1) {
      const int32_t amount = model.GetClaimAmount();
      MainSceneController::AddPremiumResource(amount);
      // Cleared right after the amount has been added, so the same result cannot be credited
      // again.
      model.claimResult = 0;
      using Kind = CategoryTrackModel::ClaimKind;
      const Kind kind = claimKind;
      // Picks the model field that held the paid amount, by reference, so that the -1 below is
      // written into the model itself and not into a copy. These are the fields that OwnAmount
      // reads.
      int32_t& claimed = kind == Kind::Player   ? model.rewardBState
                         : kind == Kind::Clan   ? model.rewardAState
                         : kind == Kind::Category5 ? model.rewardDState
                                                   : model.rewardCState;
      claimed = -1;
      // Category 4 and category 5 claims are both reported as "category".
      const std::string_view detail = kind == Kind::Player ? "player" : kind == Kind::Clan ? "clan" : "category";
      AnalyticsBridge::TrackEvent(kClaimEvent, kClaimEvent, kClaimEventCategory, amount, detail);
    }
  }
}

// ---- called from outside ----

void CategoryTrackWindow::PlayClaimSounds() {
  // Runs when the model announces the reply to a claim, not when the button is pressed. Without a
  // sound player the claim goes on silently.
  if (SoundPlayer* sound = SceneRefs::soundPlayer.Get()) {
    sound->Play(kClaimSoundA);
    sound->Play(kClaimSoundB);
  }
}

void CategoryTrackWindow::UpdateNoticeMarkers() {
  // The six notice flags are the player data's switches 1 to 6.
  const auto flag = [](int32_t n) { return PlayerData::GetFeatureSwitch(n); };
  // Switch numbers and marker slots do not line up, because the second marker gathers three
  // switches. If only switch 4 is on, the second marker alone is lit; switch 5 lights the third
  // and switch 6 the fourth.
  SetShown(noticeMarkers[0], flag(1));
  SetShown(noticeMarkers[1], flag(3) || flag(4) || flag(2));
  SetShown(noticeMarkers[2], flag(5));
  SetShown(noticeMarkers[3], flag(6));
}

// Decides whether a category must be fetched again: it was never loaded, or its last request is
// older than the configured cooldown.
bool CategoryTrackWindow::IsRefreshDue(Category category) {
  const int32_t number = Code(category);
  // A code outside the range counts as due and returns before it can be used as an index into
  // loaded or timeStamps.
  if (number < 1 || number > CategoryTrackModel::kCategoryCount) return true;
  const CategoryTrackModel& model = Model();
  const auto index = static_cast<size_t>(number - 1);
  if (!model.loaded[index]) return true;
  // Stands in when the registry has no constants, so the cooldown then comes from the struct's
  // default value.
  static const GameConstants kDefaults;
  const GameConstants* constants = GameDataRegistry::Instance().GetGameConstants();
  const int32_t interval = (constants != nullptr ? *constants : kDefaults).CategoryCooldownSeconds;
  // The stamps are stored in milliseconds by Request, while SecondsSince gives seconds to match
  // the interval. The limit itself counts as due: with a cooldown of 60, an age of 59 is not due
  // and 60 is.
  return GameClock::SecondsSince(model.timeStamps[index]) >= interval;
}

// Starts a fetch and returns at once; Update finishes it. One request is tracked at a time, since
// requestedCategory holds a single value and names the category that the reply will mark as
// loaded.
void CategoryTrackWindow::Request(Category wanted, bool storeTime) {
  CategoryTrackModel& model = Model();
  const int32_t number = Code(wanted);
  if (storeTime && number >= 1 && number <= CategoryTrackModel::kCategoryCount) {
    // The stamp is taken when the request leaves, not when the reply arrives, so the cooldown
    // includes the waiting time.
    model.timeStamps[static_cast<size_t>(number - 1)] = GameClock::NowMilliseconds();
  }
  model.RequestCategory(wanted, true);
  listRequestPending = true;
  requestedCategory = wanted;
  PopupManager::Instance().ShowWaitIndicator();
}

// ---- pages ----

void CategoryTrackWindow::SelectTitleLabel(int32_t shown) {
  // Chooses the label that ShowTitle writes to. The clan page has no case and leaves currentTitle
  // as it is; BuildPrefab first binds it to the label in the banner.
  switch (shown) {
    case kPlayerListPage: currentTitle = page3Title; break;
    case kPlayerRankingPage: currentTitle = page4Title; break;
    case kCategory4Page: currentTitle = page5Title; break;
    case kCategory5Page: currentTitle = page6Title; break;
    default: break;
  }
}

// The one place where page, subTab and category change together. The order inside matters: the
// title label is chosen before ShowTitle writes to it, and the old category is compared before it
// is overwritten.
void CategoryTrackWindow::ShowPage(int32_t shown, int32_t sub, Category wanted) {
  SelectTitleLabel(shown);
  // The filled flags hold for one category only, so a new category makes the lists of the first
  // three pages refill. The category 4 and 5 pages need no flag because their lists are rebuilt on
  // each showing.
  if (wanted != category) {
    page1List1Filled = page1List2Filled = page4List1Filled = page4List2Filled = page3ListFilled = false;
  }
  ShowTitle(wanted);
  // Must match the slot order in which BuildPrefab binds pageMarkers. Exactly the marker whose
  // page equals the wanted one stays visible.
  static constexpr int32_t kMarkerPages[5] = {kClanPage, kPlayerRankingPage, kPlayerListPage, kCategory4Page,
                                              kCategory5Page};
  for (size_t i = 0; i < pageMarkers.size(); ++i) SetShown(pageMarkers[i], shown == kMarkerPages[i]);
  page = shown;
  subTab = sub;
  category = wanted;
  switch (shown) {
    case kClanPage: ShowClanPage(sub, wanted); break;
    case kPlayerListPage: ShowPlayerListPage(wanted); break;
    case kPlayerRankingPage: ShowPlayerRankingPage(sub, wanted); break;
    case kCategory4Page: ShowCategory4Page(sub); break;
    case kCategory5Page: ShowCategory5Page(sub); break;
    default: break;
  }
}

void CategoryTrackWindow::ShowTitle(Category shown) {
  if (titleBanner) {
    // OnBannerAnimationEnd hides the banner after the flourish, so each change of title has to
    // show it anew and start the animation again.
    titleBanner->SetVisible(false);
    titleBanner->SetVisible(true);
    if (auto* animation = titleBanner->gameObject()->GetComponent<TimescaleIndependentAnimation>()) {
      animation->PlayDefault();
    }
  }
  const int32_t number = Code(shown);
  // Codes 1 to 5 read entries 0 to 4 of kCategoryTitles. A code outside that range leaves the old
  // text standing.
  if (number >= 1 && number <= 5 && currentTitle) currentTitle->SetTextById(kCategoryTitles[number - 1]);
}

void CategoryTrackWindow::HighlightTab(int32_t tab) {
  // Tabs are counted from 1 and the array from 0, so tab 3 selects index 2. A number that fits no
  // tab would switch them all off.
  for (size_t i = 0; i < tabButtons.size(); ++i) Select(tabButtons[i], static_cast<int32_t>(i) + 1 == tab);
}

// Works on the currentSubTab references, which the page methods point at their own toggles. They
// must be set before this call, or the toggles of another page would change.
void CategoryTrackWindow::HighlightSubTab(int32_t sub) {
  Select(currentSubTab1, false);
  Select(currentSubTab2, false);
  if (sub == 1) Select(currentSubTab1, true);
  if (sub == 2) Select(currentSubTab2, true);
}

void CategoryTrackWindow::HighlightCategory(Category shown) {
  // All three are switched off first, so the Fourth and Fifth categories, which have no button,
  // end with none selected.
  Select(currentCategory1, false);
  Select(currentCategory2, false);
  Select(currentCategory3, false);
  if (shown == Category::First) Select(currentCategory1, true);
  if (shown == Category::Second) Select(currentCategory2, true);
  if (shown == Category::Third) Select(currentCategory3, true);
}

void CategoryTrackWindow::ShowClanPage(int32_t sub, Category shown) {
  CategoryTrackModel& model = Model();
  currentSubTab1 = page1SubTab1;
  currentSubTab2 = page1SubTab2;
  HighlightTab(1);
  HighlightSubTab(sub);
  HighlightCategory(shown);
  SetShown(pageMarkers[0], true);
  SetShown(page1Extra, true);
  // The reward table is rebuilt on each showing, while the ranking lists below are filled only if
  // their flag is down. Switching back and forth between the sub-tabs thus costs no refill of the
  // rows.
  FillRewardList(TrackRewardPanel::Clan, shown);
  // A sub-tab of 2 means the B list; any other value falls to the A list. OnClanListTapped draws
  // the same line, so an index always meets the entries it was drawn from.
  if (sub == 2) {
    SetShown(page1List1, false);
    SetShown(page1List2, true);
    if (!page1List2Filled) {
      FillClanList(page1List2.Get(), model.GetClanListB(shown));
      page1List2Filled = true;
    }
  } else {
    SetShown(page1List2, false);
    SetShown(page1List1, true);
    if (!page1List1Filled) {
      FillClanList(page1List1.Get(), model.GetClanListA(shown));
      page1List1Filled = true;
    }
  }
  if (model.HasRewardA()) ShowRewardPanel(TrackRewardPanel::Clan);
}

void CategoryTrackWindow::ShowPlayerListPage(Category shown) {
  // These references let OnElementClicked and HighlightCategory serve several pages with one piece
  // of code. This page has no sub-tabs, hence only the category buttons are set.
  currentCategory1 = page3Categories[0];
  currentCategory2 = page3Categories[1];
  currentCategory3 = page3Categories[2];
  HighlightTab(2);
  HighlightCategory(shown);
  SetShown(pageMarkers[2], true);
  if (!page3ListFilled) {
    FillPlayerListC(shown);
    page3ListFilled = true;
  }
}

void CategoryTrackWindow::ShowPlayerRankingPage(int32_t sub, Category shown) {
  CategoryTrackModel& model = Model();
  // Both sets of references are needed here, as this page has category buttons and sub-tabs. They
  // are set before the highlight calls, which act on whatever the references point at.
  currentCategory1 = page4Categories[0];
  currentCategory2 = page4Categories[1];
  currentCategory3 = page4Categories[2];
  currentSubTab1 = page4SubTab1;
  currentSubTab2 = page4SubTab2;
  HighlightTab(3);
  HighlightSubTab(sub);
  HighlightCategory(shown);
  SetShown(pageMarkers[1], true);
  FillRewardList(TrackRewardPanel::Player, shown);
  if (sub == 2) {
    SetShown(page4List1, false);
    SetShown(page4List2, true);
    if (!page4List2Filled) {
      FillPlayerList(page4List2.Get(), model.GetPlayerListB(shown));
      page4List2Filled = true;
    }
  } else {
    SetShown(page4List2, false);
    SetShown(page4List1, true);
    if (!page4List1Filled) {
      FillPlayerList(page4List1.Get(), model.GetPlayerListA(shown));
      page4List1Filled = true;
    }
  }
  if (model.HasRewardB()) ShowRewardPanel(TrackRewardPanel::Player);
}

void CategoryTrackWindow::ShowCategory4Page(int32_t sub) {
  CategoryTrackModel& model = Model();
  currentSubTab1 = page5SubTab1;
  currentSubTab2 = page5SubTab2;
  HighlightSubTab(sub);
  FillRewardList(TrackRewardPanel::Category4, Category::Fourth);
  // Only the list that is not wanted gets hidden here; FillClanScoreList makes the other one
  // visible itself. No filled flag is kept, so each showing reads the model afresh.
  if (sub == 2) {
    SetShown(page5List1, false);
    FillClanScoreList(page5List2.Get(), model.GetClanListB(Category::Fourth), true, false);
  } else {
    SetShown(page5List2, false);
    FillClanScoreList(page5List1.Get(), model.GetClanListA(Category::Fourth), false, false);
  }
  if (model.HasRewardC()) ShowRewardPanel(TrackRewardPanel::Category4);
}

void CategoryTrackWindow::ShowCategory5Page(int32_t sub) {
  CategoryTrackModel& model = Model();
  currentSubTab1 = page6SubTab1;
  currentSubTab2 = page6SubTab2;
  HighlightSubTab(sub);
  FillRewardList(TrackRewardPanel::Category5, Category::Fifth);
  if (sub == 2) {
    SetShown(page6List1, false);
    // The last argument selects the wording of the score line for category 5; the one before it
    // tells the row that it belongs to the second list.
    FillClanScoreList(page6List2.Get(), model.GetClanListB(Category::Fifth), true, true);
  } else {
    SetShown(page6List2, false);
    FillClanScoreList(page6List1.Get(), model.GetClanListA(Category::Fifth), false, true);
  }
  if (model.HasRewardD()) ShowRewardPanel(TrackRewardPanel::Category5);
}

// For labels that share a holder with their companion, as on pages 1 and 4.
void CategoryTrackWindow::ShowSeasonPair(Label2D* label, bool shown) {
  SetShown(label, shown);
  SetShown(Companion(label), shown);
}

// The player's profile closes on each of these taps, even when the sender turns out not to be a
// toggle. Season labels are adjusted first, and the chain further down then opens the page.
void CategoryTrackWindow::OnElementClicked(const UiEvent& event) {
  ShowProfilePanel(false);
  if (subTab == 0) subTab = 2;
  auto* sender = event.GetSenderAs<Toggle2D>();
  if (sender == nullptr) return;
  if (sender == page4SubTab2.Get()) {
    ShowSeasonPair(page4SeasonLabel.Get(), true);
  } else if (sender == page1SubTab2.Get()) {
    ShowSeasonPair(page1SeasonLabel.Get(), true);
  }
  if (sender == page5SubTab2.Get() || sender == page5SubTab1.Get()) {
    const bool shown = sender == page5SubTab2.Get();
    SetShown(page5SeasonLabel, shown);
    SetShown(page5SeasonSecond, shown);
  }
  if (sender == page6SubTab2.Get() || sender == page6SubTab1.Get()) {
    const bool shown = sender == page6SubTab2.Get();
    SetShown(page6SeasonLabel, shown);
    SetShown(page6SeasonSecond, shown);
  }
  // The first sub-tab of either page hides the season pair of both, so a label left visible on the
  // other page does not stay behind.
  if (sender == page1SubTab1.Get() || sender == page4SubTab1.Get()) {
    ShowSeasonPair(page1SeasonLabel.Get(), false);
    ShowSeasonPair(page4SeasonLabel.Get(), false);
  }
  const auto clanScoreTab = [&](int32_t tab, int32_t shownPage, Category shownCategory,
                                const engine::Ref<Toggle2D>& first, const engine::Ref<Toggle2D>& second,
                                const engine::Ref<Label2D>& season, const engine::Ref<Element2D>& seasonSecond) {
    HighlightTab(tab);
    ShowPage(shownPage, subTab, shownCategory);
    // Checked after ShowPage, because that call sets the toggles through HighlightSubTab. The
    // season elements follow the second toggle, and stay as they are if neither is on.
    if (IsOn(second) || IsOn(first)) {
      const bool shown = IsOn(second);
      SetShown(season, shown);
      SetShown(seasonSecond, shown);
    }
    // The page is drawn at once from what the model holds, and a due refresh follows behind it.
    // Update draws the page again when the reply is in.
    if (IsRefreshDue(shownCategory)) Request(shownCategory, true);
  };
  if (sender == tabButtons[0].Get()) {
    HighlightTab(1);
    ShowPage(kClanPage, subTab, Category::First);
    if (IsOn(page1SubTab2)) ShowSeasonPair(page1SeasonLabel.Get(), true);
  } else if (sender == tabButtons[1].Get()) {
    HighlightTab(2);
    ShowPage(kPlayerListPage, subTab, category);
  } else if (sender == tabButtons[2].Get()) {
    HighlightTab(3);
    // The player ranking has buttons for three categories only, so 4 and 5 fall back to First.
    // Setting category here makes ShowPage see no change and leave the filled flags alone; that is
    // fine, as they were already cleared when category 4 or 5 was opened.
    if (category == Category::Fourth || category == Category::Fifth) category = Category::First;
    ShowPage(kPlayerRankingPage, subTab, category);
    if (IsOn(page4SubTab2)) ShowSeasonPair(page4SeasonLabel.Get(), true);
  } else if (sender == tabButtons[3].Get()) {
    clanScoreTab(4, kCategory4Page, Category::Fourth, page5SubTab1, page5SubTab2, page5SeasonLabel, page5SeasonSecond);
  } else if (sender == tabButtons[4].Get()) {
    clanScoreTab(5, kCategory5Page, Category::Fifth, page6SubTab1, page6SubTab2, page6SeasonLabel, page6SeasonSecond);
  } else if (sender == currentSubTab1.Get()) {
    HighlightSubTab(1);
    // HighlightSubTab and ShowPage act on the page last stored, so this branch serves all pages
    // with sub-tabs without knowing which one is open.
    ShowPage(page, 1, category);
  } else if (sender == currentSubTab2.Get()) {
    HighlightSubTab(2);
    ShowPage(page, 2, category);
  } else if (sender == currentCategory1.Get()) {
    HighlightCategory(Category::First);
    // First is shown straight from the model with no check of its age, as Refresh already sees to
    // that. The Second and Third categories are checked below because they may never have been
    // fetched.
    ShowPage(page, subTab, Category::First);
  } else if (sender == currentCategory2.Get() || sender == currentCategory3.Get()) {
    const Category wanted = sender == currentCategory2.Get() ? Category::Second : Category::Third;
    HighlightCategory(wanted);
    // While data is due the old page stays and ShowPage is not called; Update opens the wanted
    // category when the reply arrives.
    if (IsRefreshDue(wanted)) {
      Request(wanted, true);
    } else {
      ShowPage(page, subTab, wanted);
    }
  }
}

void CategoryTrackWindow::UpdateSeasonTime() {
  // There is one season end for all pages; only the label differs. Pages without a season label of
  // their own write to the one on page 1.
  Label2D* label = page == kCategory5Page        ? page6SeasonLabel.Get()
                   : page == kCategory4Page      ? page5SeasonLabel.Get()
                   : page == kPlayerRankingPage ? page4SeasonLabel.Get()
                                                : page1SeasonLabel.Get();
  if (label == nullptr) return;
  // The subtraction is done in 64 bits. With an end of 1000 and a clock of 970 there are 30
  // seconds left to format; at 1000 the rest is 0 and the season-over text appears.
  const int64_t left = int64_t{Model().seasonEnd} - GameClock::NowSeconds();
  label->SetText(left < 1 ? std::string(kSeasonOverText) : DurationFormatter::Format(static_cast<int32_t>(left)));
}

void CategoryTrackWindow::ShowRewardPanel(TrackRewardPanel type) {
  SetShown(rewardPanel, true);
  // By panel, Clan to Category5.
  static constexpr int32_t kTitles[4] = {74, 75, 4749, 77};
  const int32_t panel = Code(type);
  if (panel < 1 || panel > 4) return;
  const int32_t rank = OwnRank(type);
  const int32_t amount = OwnAmount(type);
  // Panel codes start at 1, so Category4 with code 3 reads kTitles[2], which is 4749. The title
  // text is a pattern into which the rank's own text is put.
  SetText(rewardTitle, SafeFormat::Format(Text(kTitles[panel - 1]), Text(kRankTextBase + rank)));
  SetText(rewardAmount, std::to_string(amount));
  SetText(rewardAmount2, std::to_string(amount));
  if (rewardRankIcon) rewardRankIcon->SetTexture(ResourceLoader::Instance().LoadCategory23PrefixedIcon(std::to_string(rank)));
}

void CategoryTrackWindow::OnClaim(const UiEvent&) {
  // The panel goes away before any answer is in, so the claim button cannot be pressed a second
  // time while the first claim is waiting.
  SetShown(rewardPanel, false);
  using Kind = CategoryTrackModel::ClaimKind;
  Kind kind{};
  switch (page) {
    case kClanPage: kind = Kind::Clan; break;
    case kPlayerRankingPage: kind = Kind::Player; break;
    case kCategory4Page: kind = Kind::Category4; break;
    case kCategory5Page: kind = Kind::Category5; break;
    // The player list page has no reward, so nothing is claimed from it.
    default: return;
  }
  StartClaim(kind, category);
}

void CategoryTrackWindow::StartClaim(ClaimKind kind, Category claimed) {
  // Kept for Update, which handles the reply later and could not rely on page by then, because
  // another page may be open.
  claimKind = kind;
  // The result of an earlier claim must not stand for this one.
  Model().claimResult = 0;
  // The pending flag and the wait indicator come after this call; Update looks at the answer only
  // once claimPending is set.
  Model().SelectKind(kind, claimed);
  claimPending = true;
  PopupManager::Instance().ShowWaitIndicator();
}

void CategoryTrackWindow::OnRankInfo(const UiEvent&) {
  std::string text;
  if (page == kClanPage) {
    text = SafeFormat::Format(Text(kClanRankInfoText), OwnRank(TrackRewardPanel::Clan));
  } else if (page == kPlayerRankingPage) {
    text = SafeFormat::Format(Text(kPlayerRankInfoText), OwnRank(TrackRewardPanel::Player));
  } else {
    // The other pages have no explanation text, so no popup opens there.
    return;
  }
  PopupManager::Instance().ShowInfoPopup(text);
}

// Bound to both flourish elements. Whichever ends first hides the banner, and the second event
// changes nothing more.
void CategoryTrackWindow::OnBannerAnimationEnd(const UiEvent&) { SetShown(titleBanner, false); }

// ---- lists and rows ----

void CategoryTrackWindow::FillRewardList(TrackRewardPanel type, Category shown) {
  GameDataRegistry& data = GameDataRegistry::Instance();
  ListView2D* list = nullptr;
  int32_t rows = 0;
  switch (type) {
    // The clan table has a length of its own; the other three take the shorter count.
    case TrackRewardPanel::Clan: list = page1RewardList.Get(), rows = data.GetCategoryTrackCount(); break;
    case TrackRewardPanel::Player: list = page4RewardList.Get(), rows = data.GetCategoryTrackShortCount(); break;
    case TrackRewardPanel::Category4: list = page5RewardList.Get(), rows = data.GetCategoryTrackShortCount(); break;
    case TrackRewardPanel::Category5: list = page6RewardList.Get(), rows = data.GetCategoryTrackShortCount(); break;
    default: return;
  }
  if (list == nullptr) return;
  // Rebuilt from nothing on each call, since both the number of rows and the amounts depend on the
  // page and the category.
  list->Clear();
  const std::vector<Element2D*> cells = list->AddItems(rows);
  for (size_t j = 0; j < cells.size(); ++j) {
    auto* cell = dynamic_cast<ItemCell2D*>(cells[j]);
    if (cell == nullptr) continue;
    // Row 0 is rank 1. The rank serves as key for the amount, the icon and the text alike.
    const auto rank = static_cast<int32_t>(j + 1);
    // Only the player table reads its amounts from the short table. Categories 4 and 5 take their
    // row count from it but their amounts from the same table as the clans.
    const int32_t amount =
        type == TrackRewardPanel::Player ? data.GetCategoryTrackShortValue(rank, Code(shown))
                                         : data.GetCategoryTrackValue(rank, Code(shown));
    if (auto* icon = cell->GetElementAs<Label2D>(static_cast<int32_t>(kRewardIcon))) {
      icon->SetTexture(ResourceLoader::Instance().LoadCategory23PrefixedIcon(std::to_string(rank)));
    }
    SetCellText(cell->GetElementAs<Label2D>(static_cast<int32_t>(kRewardAmount)), std::to_string(amount));
    if (auto* e = cell->GetElementAs<Label2D>(static_cast<int32_t>(kRewardRankText))) {
      // Ranks 1 to 10 have texts of their own, found by adding the rank to kRankTextBase. Rank 11
      // and above are put together from the number and a suffix, so 11 becomes "11" plus
      // kRankSuffix.
      e->SetText(rank <= 10 ? Text(kRankTextBase + rank) : std::to_string(rank) + std::string(kRankSuffix));
    }
  }
}

void CategoryTrackWindow::FillClanList(ListView2D* list, const std::vector<RankedClanEntry>& entries) {
  if (list == nullptr) return;
  // The page method has hidden the other list of the pair but may call this for a list that is
  // still hidden, so visibility is set here again.
  list->SetVisible(true);
  FillKept(*list, entries, [this](ItemCell2D& cell, const RankedClanEntry& e) { FillClanRow(cell, e); });
}

void CategoryTrackWindow::FillPlayerList(ListView2D* list, const std::vector<RankedPlayerEntry>& entries) {
  if (list == nullptr) return;
  list->SetVisible(true);
  FillKept(*list, entries, [this](ItemCell2D& cell, const RankedPlayerEntry& e) { FillPlayerRow(cell, e); });
}

void CategoryTrackWindow::FillPlayerListC(Category shown) {
  // Page 3 has a single list that is never hidden apart from its page, so there is no visibility
  // to set as in the other fill methods.
  if (!page3List) return;
  FillKept(*page3List, Model().GetPlayerListC(shown),
           [this](ItemCell2D& cell, const RankedPlayerEntry& e) { FillPlayerRow(cell, e); });
}

void CategoryTrackWindow::FillClanScoreList(ListView2D* list, const std::vector<RankedClanEntry>& entries,
                                            bool secondList, bool category5) {
  if (list == nullptr) return;
  list->SetVisible(true);
  // These lists are cleared and built anew, in contrast to FillKept, so no content of an earlier
  // row can remain in the cells.
  list->Clear();
  const std::vector<Element2D*> cells = list->AddItems(static_cast<int32_t>(entries.size()));
  for (size_t i = 0; i < cells.size() && i < entries.size(); ++i) {
    if (auto* cell = dynamic_cast<ItemCell2D*>(cells[i])) FillClanScoreRow(*cell, entries[i], secondList, category5);
  }
}

void CategoryTrackWindow::FillClanRow(ItemCell2D& cell, const RankedClanEntry& entry) {
  FillCommon(cell, entry, Change(entry));
  const int32_t trend = Trend(entry);
  // The trend value picks one image by number; a value other than 1, 2 or 3 leaves all three
  // hidden.
  cell.SetElementVisible(kTrend3, trend == 3);
  cell.SetElementVisible(kTrend2, trend == 2);
  cell.SetElementVisible(kTrend1, trend == 1);
  // The player's own clan is found by id, not by name, and gets the green name.
  SetRowName(cell, entry.name, entry.clanId == ClanModel::Instance().GetClanId());
  SetCellText(cell.GetElementAs<Label2D>(static_cast<int32_t>(kDetailLabel)), MemberText(entry));
  SetEmblem(cell, entry.emblemId);
  SetBackground(cell, entry.position);
}

void CategoryTrackWindow::FillPlayerRow(ItemCell2D& cell, const RankedPlayerEntry& entry) {
  FillCommon(cell, entry, Change(entry));
  // Player rows carry no trend of their own.
  cell.SetElementVisible(kTrend3, false);
  cell.SetElementVisible(kTrend2, false);
  cell.SetElementVisible(kTrend1, false);
  // The own row is told by the account's user id.
  SetRowName(cell, entry.name, entry.userId == AccountSession::Instance().GetUserId());
  SetCellText(cell.GetElementAs<Label2D>(static_cast<int32_t>(kDetailLabel)), Text(kLevelText) + std::to_string(Level(entry)));
  if (auto* label = cell.GetElementAs<Label2D>(static_cast<int32_t>(kPictureLabel))) {
    ProfilePictureCache::Instance().ShowPicture(label, Picture(entry));
  }
  SetBackground(cell, entry.position);
}

void CategoryTrackWindow::FillClanScoreRow(ItemCell2D& cell, const RankedClanEntry& entry, bool secondList,
                                           bool category5) {
  FillCommon(cell, entry, Change(entry));
  cell.SetElementVisible(kTrend3, false);
  cell.SetElementVisible(kTrend2, false);
  SetRowName(cell, entry.name, entry.clanId == ClanModel::Instance().GetClanId());
  if (auto* e = cell.GetElementAs<Label2D>(static_cast<int32_t>(kDetailLabel))) {
    // The detail line has three forms: member count and maximum in the first list, the score set
    // into a pattern for category 5, and for category 4 a text, a separator and the score.
    const std::string score = std::to_string(CategoryScore(entry));
    if (!secondList) {
      e->SetText(MemberText(entry));
    } else if (category5) {
      e->SetText(SafeFormat::FormatArgs(Text(kCategory5ScoreText), {score}));
    } else {
      e->SetText(Text(kCategory4ScoreText) + std::string(kScoreSeparator) + score);
    }
  }
  SetEmblem(cell, entry.emblemId);
  SetBackground(cell, entry.position);
}

// Opens or closes the panel for selectedPlayer, which the caller must have set before passing
// true. Passing false is cheap and safe to repeat, so many handlers call it first.
void CategoryTrackWindow::ShowProfilePanel(bool show) {
  SetShown(profilePanel, false);
  SetShown(profilePanel, show);
  profileShown = show;
  if (!show) return;
  const RankedPlayerEntry& entry = selectedPlayer;
  // The entry carries points and not a rank, so the rank is worked out here before the badge and
  // tier are chosen.
  const int32_t rank = RankModel::RankForPoints(RankPoints(entry));
  // The rank display is all or nothing: if the badge or one of the tier elements is not bound,
  // none of them is touched.
  bool tiers = static_cast<bool>(profileBadge);
  for (const auto& tier : profileTiers) tiers = tiers && static_cast<bool>(tier);
  if (tiers) {
    SetShown(profileBadge, false);
    for (const auto& tier : profileTiers) SetShown(tier, false);
    // A rank of 0 shows no badge. The check also keeps TierOf within its range, since it expects
    // ranks from 1 upwards.
    if (rank > 0) {
      SetShown(profileBadge, true);
      SetText(profileRankName, RankModel::GetRankName(rank));
      // Three ranks share a tier up to 15, and the last tier takes the rest. Rank 5 gives (5 - 1)
      // / 3 = 1, the second element; rank 16 and rank 40 both give 5, the sixth.
      SetShown(profileTiers[TierOf(rank)], true);
    }
  }
  SetText(profileName, entry.name);
  if (profileLevel) {
    profileLevel->SetText(Text(kLevelText) + std::to_string(Level(entry)));
    // The picture is drawn on the level label itself, so one element carries both the level text
    // and the portrait.
    ProfilePictureCache::Instance().ShowPicture(profileLevel.Get(), Picture(entry));
  }
  if (profileLevelTitle) {
    if (std::shared_ptr<const PlayerLevelRow> row = GameDataRegistry::Instance().GetPlayerLevelRow(Level(entry))) {
      profileLevelTitle->SetText(row->GetTitle());
      profileLevelTitle->SetTexture(row->LoadIcon());
    }
  }
  if (profileClan) {
    // A clan id of 0 means no clan; the label is then hidden and its text and emblem are left
    // alone.
    const bool inClan = entry.clanId != 0;
    profileClan->SetVisible(inClan);
    if (inClan) {
      profileClan->SetText(entry.clanName);
      profileClan->SetTexture(ResourceLoader::Instance().LoadPrefixedIcon(std::to_string(entry.clanEmblemId)));
    }
  }
  // The button stays visible for players without a clan but is disabled together with its
  // companion. OnViewClan tests the same limit again.
  const bool viewable = entry.clanId >= 1;
  SwitchEnabled(viewClanButton.Get(), viewable);
  SwitchEnabled(Companion(viewClanButton.Get()), viewable);
}

// ---- row and panel actions ----

void CategoryTrackWindow::OnPlayerTapped(ListView2D* list, const std::vector<RankedPlayerEntry>& entries) {
  if (list == nullptr) return;
  const int32_t at = list->GetSelectedIndex();
  // The entry is copied, so the panel and the later visit or clan view do not depend on the
  // model's list, which a reply may replace. An index outside the list leaves the earlier
  // selection in place.
  if (at >= 0 && static_cast<size_t>(at) < entries.size()) selectedPlayer = entries[static_cast<size_t>(at)];
  // The player's own row opens no profile and closes one that is open.
  if (selectedPlayer.userId == AccountSession::Instance().GetUserId()) {
    ShowProfilePanel(false);
  } else if (profileShown && profileRow == at) {
    ShowProfilePanel(false);
  } else {
    ShowProfilePanel(true);
  }
  profileRow = at;
}

void CategoryTrackWindow::OnPlayerRowTapped(const UiEvent&) {
  CategoryTrackModel& model = Model();
  // The list element and the model's entries must come from the same side, 2 for B and otherwise
  // A, because the selected index of one is used to read the other.
  if (subTab == 2) {
    OnPlayerTapped(page4List2.Get(), model.GetPlayerListB(category));
  } else {
    OnPlayerTapped(page4List1.Get(), model.GetPlayerListA(category));
  }
}

void CategoryTrackWindow::OnPlayerListCRowTapped(const UiEvent&) {
  OnPlayerTapped(page3List.Get(), Model().GetPlayerListC(category));
}

void CategoryTrackWindow::OnPlayerListTouched(ListView2D* list) {
  if (list == nullptr) return;
  if (profileShown && profileRow == list->GetSelectedIndex()) {
    ShowProfilePanel(false);
    // No row has index -1, so the panel counts as belonging to no row after this.
    profileRow = -1;
  }
}

void CategoryTrackWindow::OnPlayerListClicked(const UiEvent&) {
  OnPlayerListTouched(subTab == 2 ? page4List2.Get() : page4List1.Get());
}

void CategoryTrackWindow::OnPlayerListCClicked(const UiEvent&) { OnPlayerListTouched(page3List.Get()); }

void CategoryTrackWindow::OnClanListTapped(ListView2D* first, ListView2D* second) {
  CategoryTrackModel& model = Model();
  ListView2D* list = subTab == 2 ? second : first;
  if (list == nullptr) return;
  // A reference into the model, chosen by the same test as the list, so the index fits the rows on
  // screen.
  const std::vector<RankedClanEntry>& entries =
      subTab == 2 ? model.GetClanListB(category) : model.GetClanListA(category);
  const int32_t at = list->GetSelectedIndex();
  // Without a selected row, or with an index beyond the entries, the tap is dropped and the viewed
  // clan stays as it was.
  if (at < 0 || static_cast<size_t>(at) >= entries.size()) return;
  selectedClan = entries[static_cast<size_t>(at)];
  // Must be written before the profile opens, as a lookup by clan id has this value to go by.
  ClanModel::Instance().viewedClanId = selectedClan.clanId;
  OpenClanProfile(true);
}

void CategoryTrackWindow::OnClanRowTapped(const UiEvent&) { OnClanListTapped(page1List1.Get(), page1List2.Get()); }
void CategoryTrackWindow::OnCategory4RowTapped(const UiEvent&) {
  OnClanListTapped(page5List1.Get(), page5List2.Get());
}
void CategoryTrackWindow::OnCategory5RowTapped(const UiEvent&) {
  OnClanListTapped(page6List1.Get(), page6List2.Get());
}

void CategoryTrackWindow::OnViewClan(const UiEvent&) {
  ShowProfilePanel(false);
  if (selectedPlayer.clanId < 1) return;
  ClanModel& clans = ClanModel::Instance();
  // Both ids are stored, but the call below passes false, so the profile finds the clan by way of
  // the player.
  clans.viewedUserId = selectedPlayer.userId;
  clans.viewedClanId = selectedPlayer.clanId;
  OpenClanProfile(false);
}

void CategoryTrackWindow::OpenClanProfile(bool byClanId) {
  // The profile comes back here; a clan row looks its clan up by id, a
  // player row by the player. This window waits suspended behind it.
  ClanProfileWindow* profile = WindowManager::Instance().GetOrCreate<ClanProfileWindow>();
  // Nothing has been changed up to here, so without a profile window the ranking simply stays
  // open.
  if (profile == nullptr) return;
  profile->SetReturnToCategoryTrack();
  // The return target and the kind of lookup are set before Open, so that they are in place when
  // the profile starts.
  profile->UseClanIdLookup(byClanId);
  profile->Open();
  Suspend();
}

void CategoryTrackWindow::OnVisit(const UiEvent&) {
  ShowProfilePanel(false);
  const RankedPlayerEntry& entry = selectedPlayer;
  // Turns the ranking entry into the summary that the friend service works with. The clan fields
  // are filled only for clan members; for others they keep their initial values.
  PlayerSummary profile;
  profile.userId = entry.userId;
  profile.nickname = entry.name;
  profile.avatar = Picture(entry);
  profile.extraText = entry.text3;
  profile.inClan = entry.clanId > 0;
  if (profile.inClan) {
    profile.clanId = entry.clanId;
    profile.clanName = entry.clanName;
    profile.clanBadge = std::to_string(entry.clanEmblemId);
  }
  FriendListService& friends = FriendListService::Instance();
  friends.SetSelectedPlayer(std::move(profile));
  // Asks the service back whether it holds a selection. If not, there is nobody to visit and the
  // window stays open.
  if (friends.GetSelectedPlayer() == nullptr) return;
  // Close gives the main camera and the screen back before the wait window for the visit appears.
  // Unlike OpenClanProfile, this does not keep the ranking suspended behind.
  Close();
  ServerWaitWindow::OpenForVisit();
}

}  // namespace game
