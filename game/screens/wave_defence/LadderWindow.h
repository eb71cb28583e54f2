#pragma once
// The lobby of the wave-defence mode (game mode 7): the entries left with
// the time to the next one, the best and the start stage, the base health a
// stage must keep to become the checkpoint, and the way in: the start while
// an entry is left, else an entry bought for premium currency, which enters
// at once. The mode's values live in BattleState; the window asks for them
// on every opening and waits, behind the wait indicator, until both the
// lobby values (280002) and the entry price (280013) are in. Created once
// and kept for the process.
//
// Beside the way in: the ranking list with a card of the tapped player, the
// season panel with the rewards by position and the claim of a finished
// season's reward (StageRankingModel holds both), the resource bar with its
// info panel, a first-visit hint and the table of the mode's battles
// (LadderBattleTableWindow).

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/object/Ref.h"
#include "game/net/messages/home_battle/StageRankingEntry.h"
#include "game/screens/training/ResourceInfoPanel.h"
#include "game/ui/windows/Screen2DHandler.h"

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

class LadderWindow : public Screen2DHandler {
 public:
  static constexpr std::string_view kPrefabPath = "UI/Windows/Ladder";
  static constexpr std::string_view kRowPrefabPath = "UI/Windows/LadderRow";
  static constexpr std::string_view kRewardRowPrefabPath = "UI/Windows/LadderRewardRow";
  static constexpr int32_t kScoreTextId = 4081;
  static constexpr int32_t kPercentTextId = 4082;
  static constexpr int32_t kPointsTextId = 4084;
  static constexpr int32_t kNotEnoughTextId = 3921;
  static constexpr int32_t kBuyTitleId = 1672;
  static constexpr int32_t kBuyTextId = 1673;
  static constexpr int32_t kLegendFirstTextId = 2344;
  static constexpr int32_t kLegendSecondTextId = 2345;
  static constexpr int32_t kRowLevelTextId = 8;
  static constexpr int32_t kCardLevelTextId = 1302;
  static constexpr int32_t kSeasonResultTextId = 4496;
  // The position texts of the reward list: ten from each base, positions
  // 1 to 10 and 11 to 20.
  static constexpr int32_t kFirstPositionTextId = 1676;
  static constexpr int32_t kSecondPositionTextId = 4718;
  static constexpr int32_t kPositionTexts = 20;
  static constexpr int32_t kClaimSound = 107;
  static constexpr int32_t kClaimSecondSound = 88;
  static constexpr float kRewardPopupSeconds = 5.0f;
  // The entries are redrawn on every frame whose counter had reached this.
  static constexpr int32_t kRedrawFrames = 11;
  // The four battle values of the legend and of the battle table, in order.
  static constexpr std::array<std::string_view, 4> kValueIcons = {"battle_value_1", "battle_value_2",
                                                                  "battle_value_3", "battle_value_4"};
  static constexpr std::string_view kFirstVisitKey = "ladder_hint_seen";
  // Cell children found by name: number C beside number A, the clan
  // button's companion.
  static constexpr std::string_view kNumberCName = "NumberC";
  static constexpr std::string_view kClanCompanionName = "ClanMark";
  static constexpr std::string_view kNumberCSuffix = "%";
  // The ranking row's elements in its cell's array.
  enum RowElement : int32_t { kRowPosition, kRowName, kRowPicture, kRowLevel, kRowNumberA, kRowNumberB, kRowElements };
  // The reward row's elements: the reward, then the position.
  static constexpr int32_t kRewardRowReward = 1;
  static constexpr int32_t kRewardRowPosition = 2;

  static engine::GameObject* BuildPrefab(engine::Transform* parent);
  static engine::GameObject* BuildRowPrefab(engine::Transform* parent);
  static engine::GameObject* BuildRewardRowPrefab(engine::Transform* parent);
  static void RegisterWindow();

  LadderWindow();

  using Screen2DHandler::Open;
  void Show() override;
  void Open() override;
  void Update() override;

  // Both replies are in: the status shows, with the best and start stage.
  void OnStatusLoaded();
  // The entries, the time to the next one (crediting those earned since)
  // and the way in.
  void RefreshAttempts();
  // The start group while an entry is left, else the buy group, whose
  // button takes touches only while the premium covers the price.
  void RefreshEntry();
  void ShowStatus(bool shown);
  // The resource bar from the wallet and the point counters (the counter
  // points lowered to their maximum first).
  void RefreshBar();
  void ShowHint();
  // Called by the claim's reply while the window is open.
  void OnWalletChanged();

  void OnStartClicked(const UiEvent&);
  void StartAfterPayment();
  void OnBuyAttemptClicked(const UiEvent&);
  void OnBuyAttemptConfirmed(const UiEvent&);
  void EnterLadderBattle();
  void OnCloseClicked(const UiEvent&);
  void OnBackClicked(const UiEvent&);
  void OnRewardTableClicked(const UiEvent&);
  void OnHintTapped(const UiEvent&);

  // ---- the ranking list, the card and the season (LadderWindowList.cpp) ----
  // Showing the loading element hides the list and the reward panel.
  void ShowLoading(bool shown);
  void FillList(const std::vector<StageRankingEntry>& list);
  static void FillRow(ItemCell2D& row, const StageRankingEntry& entry);
  void SelectTab(bool listTab);
  void OnListTabClicked(const UiEvent&);
  void OnRewardTabClicked(const UiEvent&);
  void RefreshSeason();
  void FillPositionRewards();
  void OnRowTapped(const UiEvent&);
  void OnListSelectionChanged(const UiEvent&);
  void ShowPlayerCard(bool shown);
  void OnCardClosed(const UiEvent&);
  void OnVisitClicked(const UiEvent&);
  void OnClanClicked(const UiEvent&);
  void OnClaimClicked(const UiEvent&);

  // The resource bar's taps (the info panel and the premium info box).
  void ShowResourceInfo1(const UiEvent&) { resourceInfo.ShowResourceInfo(1); }
  void ShowResourceInfo2(const UiEvent&) { resourceInfo.ShowResourceInfo(2); }
  void ShowResourceInfo3(const UiEvent&) { resourceInfo.ShowResourceInfo(3); }
  void ShowCappedPointsInfo(const UiEvent&);
  void ShowCounterPointsInfo(const UiEvent&) { resourceInfo.ShowCounterPointsInfo(); }
  void CloseResourceInfo(const UiEvent&) { resourceInfo.CloseResourceInfo(); }
  void OnResourceInfoTapped(const UiEvent&) { resourceInfo.OnResourceInfoTapped(); }
  void ShowPremiumInfo(const UiEvent&);
  void HidePremiumInfo(const UiEvent&);

  engine::Ref<Button2D> closeButton;
  engine::Ref<Button2D> backButton;
  engine::Ref<Button2D> battleTableButton;
  engine::Ref<Button2D> hintButton;
  engine::Ref<Button2D> cardCloseButton;
  engine::Ref<Button2D> visitButton;
  engine::Ref<Button2D> infoCloseButton;
  // Inside the resource info panel: the element that runs its action.
  engine::Ref<Button2D> resourceInfoAction;
  engine::Ref<Label2D> scoreLabel;
  engine::Ref<Label2D> pointsLabel;
  engine::Ref<Label2D> percentLabel;
  engine::Ref<Label2D> secondPercentLabel;
  engine::Ref<ListView2D> battleList;
  engine::Ref<Element2D> loadingElement;
  engine::Ref<Element2D> statusGroup;
  engine::Ref<Element2D> startGroup;
  engine::Ref<Button2D> startButton;
  engine::Ref<Label2D> entryCostLabel;
  engine::Ref<Element2D> buyGroup;
  engine::Ref<Button2D> buyButton;
  engine::Ref<Label2D> refillPriceLabel;
  engine::Ref<Label2D> attemptsLabel;
  engine::Ref<Element2D> refillGroup;
  engine::Ref<Label2D> refillTimeLabel;
  engine::Ref<Toggle2D> listTab;
  engine::Ref<Toggle2D> rewardTab;
  engine::Ref<ListView2D> playerList;
  // The season: the rewards by position, the running season's time left,
  // the finished season's result with its claim.
  engine::Ref<Element2D> rewardPanel;
  engine::Ref<ListView2D> positionRewardList;
  engine::Ref<Element2D> seasonRunningGroup;
  engine::Ref<Label2D> timeLeftLabel;
  engine::Ref<Element2D> resultGroup;
  engine::Ref<Label2D> resultTextLabel;
  engine::Ref<Button2D> claimButton;
  engine::Ref<Element2D> claimElement;
  engine::Ref<Label2D> rewardAmountLabel;
  engine::Ref<Element2D> rewardPopup;
  engine::Ref<Label2D> rewardPopupAmountLabel;
  // The player card.
  engine::Ref<Element2D> cardPanel;
  engine::Ref<Label2D> cardNameLabel;
  engine::Ref<Label2D> cardLevelLabel;
  engine::Ref<Label2D> cardPlayerLevelLabel;
  engine::Ref<Label2D> cardClanLabel;
  engine::Ref<Button2D> clanButton;
  engine::Ref<Element2D> rankGroup;
  engine::Ref<Label2D> rankNameLabel;
  std::array<engine::Ref<Element2D>, 6> rankInsignia;
  // The resource bar.
  engine::Ref<Element2D> battleToggleMark;
  engine::Ref<Label2D> resource1Label;
  engine::Ref<Label2D> resource2Label;
  engine::Ref<Label2D> resource3Label;
  engine::Ref<Label2D> cappedPointsLabel;
  engine::Ref<Label2D> counterPointsLabel;
  engine::Ref<Label2D> premiumLabel;
  std::array<engine::Ref<Button2D>, 5> counterButtons;  // resources 1-3, capped, counter points
  std::array<engine::Ref<Button2D>, 2> premiumButtons;
  engine::Ref<Button2D> premiumInfoBox;
  ResourceInfoPanel resourceInfo;
  engine::Ref<Label2D> legendLabel;
  std::array<engine::Ref<Label2D>, 4> legendIcons;
  engine::Ref<Element2D> firstVisitHint;

  // From the two requests of an opening until both replies are in.
  bool waitingForStatus = false;
  int32_t frameCounter = 0;
  // What the start costs in resource 2: the mode's price of an entry, which
  // is nothing while one is left.
  int32_t entryCost = 0;
  bool cardShown = false;
  StageRankingEntry selectedEntry;
  int32_t cardRow = -1;
  std::vector<StageRankingEntry> entries;
  // The season was asked for again after its end; cleared by a season that
  // runs and by every opening.
  bool seasonAskedAgain = false;

 private:
  // The ranking's replies redraw the window while it is open, from its
  // making to its end.
  void Awake() override;
  void OnDestroy() override;
  int64_t rankingListener_ = 0;
};

}  // namespace game
