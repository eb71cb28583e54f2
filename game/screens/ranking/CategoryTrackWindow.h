#pragma once
// The seasonal rankings of CategoryTrackModel in five categories: a clan
// page (category 1), a page of one player list per category 1-3, a player
// ranking page (categories 1-3) and a clan page each for categories 4 and
// 5, with the rewards by rank, the player's own claimable reward and the
// time left in the season. A category is asked of the server when its lists
// were never loaded or the refresh interval has passed; the window polls
// the model's request state each frame and shows the page once the reply
// is applied. Tapping a player row shows the player's profile panel, from
// which the player's clan is viewed or the player's base visited; tapping a
// clan row views the clan. Opened by the HUD's category-track button; kept
// for the process (page, sub-tab, category and filled lists survive).

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/object/Ref.h"
#include "game/models/CategoryTrackModel.h"
#include "game/screens/social/FramedWindow.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class Button2D;
class Element2D;
class ItemCell2D;
class Label2D;
class ListView2D;
class Toggle2D;
class UiEvent;

// The reward panels: the clan's, the player's, and the two further
// categories' (the model's rewards A to D).
enum class TrackRewardPanel : int32_t { Clan = 1, Player = 2, Category4 = 3, Category5 = 4 };

class CategoryTrackWindow : public FramedWindow {
 public:
  static constexpr std::string_view kPrefabPath = "UI/Windows/CategoryTrack";
  static constexpr const char* kRowPrefabPath = "UI/Cells/CategoryTrackRow";
  static constexpr const char* kRewardPrefabPath = "UI/Cells/CategoryTrackReward";

  // The pages; 2 is numbered but shows nothing.
  static constexpr int32_t kClanPage = 1;
  static constexpr int32_t kEmptyPage = 2;
  static constexpr int32_t kPlayerListPage = 3;
  static constexpr int32_t kPlayerRankingPage = 4;
  static constexpr int32_t kCategory4Page = 5;
  static constexpr int32_t kCategory5Page = 6;

  // Row cells' elements by position.
  static constexpr size_t kFallMarker = 0, kFallAmount = 1, kNoChangeMarker = 2, kRiseMarker = 3, kRiseAmount = 4;
  static constexpr size_t kMedal1 = 5, kPositionLabel = 8, kScoreLabel = 9;
  static constexpr size_t kTrend3 = 10, kTrend2 = 11, kTrend1 = 12;
  static constexpr size_t kNameLabel = 13, kDetailLabel = 14, kPictureLabel = 15, kBackground1 = 16;
  static constexpr size_t kRowElements = 20;
  // Reward cells' elements.
  static constexpr size_t kRewardIcon = 0, kRewardAmount = 1, kRewardRankText = 2, kRewardElements = 3;

  // The position the server gives a player or clan outside the ranking.
  static constexpr int32_t kUnplacedPosition = 10001;

  static constexpr int32_t kCategoryTitles[5] = {1152, 4055, 4056, 4751, 2717};
  static constexpr int32_t kRankTextBase = 1675;  // + rank 1..10: "1st" ...
  static constexpr int32_t kLevelText = 1302;
  static constexpr int32_t kCategory5ScoreText = 2718;
  static constexpr int32_t kCategory4ScoreText = 5018;
  static constexpr int32_t kClanRankInfoText = 3987;
  static constexpr int32_t kPlayerRankInfoText = 3988;
  static constexpr int32_t kClaimSoundA = 107;
  static constexpr int32_t kClaimSoundB = 88;

  // Fixed texts of the rows and the season label.
  static constexpr std::string_view kRankSuffix = "th";
  static constexpr std::string_view kRisePrefix = "+";
  static constexpr std::string_view kUnplacedText = "-";
  static constexpr std::string_view kMemberSeparator = "/";
  static constexpr std::string_view kScoreSeparator = " ";
  static constexpr std::string_view kSeasonOverText = "--:--";
  // The child of a season label's parent that holds its companion element,
  // and the companion of the view-clan button.
  static constexpr std::string_view kCompanionChild = "Companion";

  static engine::GameObject* BuildPrefab(engine::Transform* parent);
  static engine::GameObject* BuildRowPrefab(engine::Transform* parent);
  static engine::GameObject* BuildRewardPrefab(engine::Transform* parent);
  static void RegisterWindow();

  using Category = CategoryTrackModel::Category;
  using ClaimKind = CategoryTrackModel::ClaimKind;

  CategoryTrackWindow();

  // ---- window base ----
  void Show() override;
  void Refresh() override;
  using Screen2DHandler::Close;
  // Main camera on, closed, then the frame guard keeps the tap from the
  // screen below.
  void Close() override;
  void Update() override;

  // ---- called from outside ----
  void PlayClaimSounds();
  void UpdateNoticeMarkers();
  // A category never loaded, or asked for at least the ranking refresh
  // interval ago; any number outside 1-5 is due.
  static bool IsRefreshDue(Category category);

  // ---- pages ----
  void ShowPage(int32_t page, int32_t subTab, Category category);
  void ShowClanPage(int32_t subTab, Category category);
  void ShowPlayerListPage(Category category);
  void ShowPlayerRankingPage(int32_t subTab, Category category);
  void ShowCategory4Page(int32_t subTab);
  void ShowCategory5Page(int32_t subTab);
  void SelectTitleLabel(int32_t page);
  void ShowTitle(Category category);
  void HighlightTab(int32_t tab);
  void HighlightSubTab(int32_t subTab);
  void HighlightCategory(Category category);
  void UpdateSeasonTime();
  void ShowRewardPanel(TrackRewardPanel type);
  void StartClaim(ClaimKind kind, Category category);

  // ---- lists, rows and the profile panel ----
  void FillRewardList(TrackRewardPanel type, Category category);
  void FillClanList(ListView2D* list, const std::vector<RankedClanEntry>& entries);
  void FillPlayerList(ListView2D* list, const std::vector<RankedPlayerEntry>& entries);
  void FillPlayerListC(Category category);
  void FillClanScoreList(ListView2D* list, const std::vector<RankedClanEntry>& entries, bool secondList,
                         bool category5);
  void FillClanRow(ItemCell2D& cell, const RankedClanEntry& entry);
  void FillPlayerRow(ItemCell2D& cell, const RankedPlayerEntry& entry);
  void FillClanScoreRow(ItemCell2D& cell, const RankedClanEntry& entry, bool secondList, bool category5);
  void ShowProfilePanel(bool show);

  // ---- handlers ----
  void OnClose(const UiEvent&) { Close(); }
  void OnElementClicked(const UiEvent& event);
  void OnClanRowTapped(const UiEvent&);
  void OnCategory4RowTapped(const UiEvent&);
  void OnCategory5RowTapped(const UiEvent&);
  void OnPlayerRowTapped(const UiEvent&);
  void OnPlayerListCRowTapped(const UiEvent&);
  void OnPlayerListClicked(const UiEvent&);
  void OnPlayerListCClicked(const UiEvent&);
  void OnHideProfile(const UiEvent&) { ShowProfilePanel(false); }
  // Opens the clan profile on ClanModel's viewed clan: by the clan id for
  // a clan row, by the viewed player for the profile panel's view button.
  void OpenClanProfile(bool byClanId);
  void OnViewClan(const UiEvent&);
  void OnClaim(const UiEvent&);
  void OnRankInfo(const UiEvent&);
  void OnBannerAnimationEnd(const UiEvent&);
  void OnVisit(const UiEvent&);

  // ---- elements ----
  engine::Ref<Button2D> closeButton;
  engine::Ref<Element2D> page1Extra;
  engine::Ref<Toggle2D> currentSubTab1;
  engine::Ref<Toggle2D> currentSubTab2;
  // page 4 first, page 1 first, page 4 second, page 1 second, page 5
  // first, page 6 first, page 5 second, page 6 second
  engine::Ref<Toggle2D> page4SubTab1, page1SubTab1, page4SubTab2, page1SubTab2;
  engine::Ref<Toggle2D> page5SubTab1, page6SubTab1, page5SubTab2, page6SubTab2;
  // pages 1, 4, 3, 5, 6
  std::array<engine::Ref<Element2D>, 5> pageMarkers;

  engine::Ref<Element2D> profilePanel;
  engine::Ref<Button2D> profileHide1;
  engine::Ref<Button2D> profileHide2;
  engine::Ref<Button2D> viewClanButton;
  engine::Ref<Label2D> profileName;
  engine::Ref<Label2D> profileLevel;
  engine::Ref<Label2D> profileLevelTitle;
  engine::Ref<Label2D> profileClan;
  engine::Ref<Button2D> visitButton1;
  engine::Ref<Button2D> visitButton2;

  engine::Ref<Label2D> page4SeasonLabel;
  engine::Ref<ListView2D> page4RewardList;
  engine::Ref<Label2D> page1SeasonLabel;
  engine::Ref<ListView2D> page1RewardList;
  engine::Ref<Label2D> page5SeasonLabel;
  engine::Ref<Element2D> page5SeasonSecond;
  engine::Ref<ListView2D> page5RewardList;
  engine::Ref<Label2D> page6SeasonLabel;
  engine::Ref<Element2D> page6SeasonSecond;
  engine::Ref<ListView2D> page6RewardList;

  engine::Ref<Element2D> rewardPanel;
  engine::Ref<Label2D> rewardRankIcon;
  engine::Ref<Label2D> rewardAmount;
  engine::Ref<Label2D> rewardTitle;
  engine::Ref<Button2D> claimButton;
  engine::Ref<Button2D> rankInfoButton;
  engine::Ref<Label2D> rewardAmount2;

  engine::Ref<Element2D> titleBanner;
  engine::Ref<Label2D> currentTitle;
  engine::Ref<Element2D> bannerAnimation1;
  engine::Ref<Label2D> page4Title;
  engine::Ref<Element2D> bannerAnimation2;
  engine::Ref<Label2D> page3Title;
  engine::Ref<Label2D> page5Title;
  engine::Ref<Label2D> page6Title;

  engine::Ref<ListView2D> page1List1, page1List2, page4List1, page4List2, page3List;
  engine::Ref<ListView2D> page5List1, page5List2, page6List1, page6List2;

  // Tabs and category buttons are toggles: their on state is the
  // highlight.
  engine::Ref<Toggle2D> currentCategory1, currentCategory2, currentCategory3;
  std::array<engine::Ref<Toggle2D>, 3> page4Categories;
  std::array<engine::Ref<Toggle2D>, 3> page3Categories;
  std::array<engine::Ref<Toggle2D>, 5> tabButtons;

  bool profileShown = false;
  int32_t profileRow = -1;
  // page 1 second, page 1 first, page 4 second, page 4 first, page 3
  bool page1List2Filled = false, page1List1Filled = false, page4List2Filled = false, page4List1Filled = false,
       page3ListFilled = false;

  engine::Ref<Element2D> profileBadge;
  std::array<engine::Ref<Element2D>, 6> profileTiers;
  engine::Ref<Label2D> profileRankName;
  std::array<engine::Ref<Element2D>, 4> noticeMarkers;

  int32_t frameCounter = 0;
  int32_t page = 0;
  int32_t subTab = 0;
  Category category{};
  RankedClanEntry selectedClan;
  RankedPlayerEntry selectedPlayer;
  bool listRequestPending = false;
  Category requestedCategory{};
  bool claimPending = false;
  ClaimKind claimKind{};

  // The analytics texts of a granted claim.
  static constexpr std::string_view kClaimEvent = "category_track_claim";
  static constexpr std::string_view kClaimEventCategory = "ranking";

 private:
  // Every claim reply sounds, whatever it holds.
  void OnDestroy() override;
  int64_t trackListener_ = 0;
  void Request(Category category, bool storeTime);
  void ShowSeasonPair(Label2D* label, bool shown);
  void OnClanListTapped(ListView2D* first, ListView2D* second);
  void OnPlayerTapped(ListView2D* list, const std::vector<RankedPlayerEntry>& entries);
  void OnPlayerListTouched(ListView2D* list);
};

}  // namespace game
