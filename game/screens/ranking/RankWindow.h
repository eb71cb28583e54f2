#pragma once
// The player's competitive rank from RankModel: its name, points, tier
// emblem and the reward of the current rank, claimed once per cooldown; a
// timed shop button that counts down the rank timer; the resource bar with
// its information panel; and the rank ladder, one cell per rank row with
// the player's progress, beside the detail of one chosen rank (its rewards,
// the points still needed and the amounts at the player's main-building
// level). Opened by the HUD's level-reward button and as a page of the side
// menu; kept for the process. The rank record and the claim reply redraw it
// while it is registered; the rank-info reply runs its timed countdown.

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/object/Ref.h"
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
class UiEvent;

class RankWindow : public Screen2DHandler {
 public:
  static constexpr std::string_view kPrefabPath = "UI/Windows/Rank";
  static constexpr const char* kLadderCellPrefabPath = "UI/Cells/RankLadder";
  static constexpr size_t kRewardSlots = 5;
  static constexpr size_t kTiers = 6;

  static constexpr int32_t kCaptionA = 2033, kCaptionB = 2034;
  static constexpr int32_t kDetailCaptions[3] = {2043, 2044, 2045};
  static constexpr int32_t kCooldownText = 2035;
  static constexpr int32_t kReachedText = 2036;
  static constexpr int32_t kLadderCaption = 2037;
  static constexpr int32_t kClaimText = 1305;
  static constexpr int32_t kClaimedText = 1582;
  static constexpr int32_t kNoRankText = 4483;
  static constexpr int32_t kTimedShopText = 4653;
  static constexpr int32_t kTimedShopRunningText = 4654;
  static constexpr int32_t kLevelAmountsText = 4788;  // "{0} ... level {1}"
  static constexpr int32_t kTopLevelText = 4789;
  static constexpr float kClaimCooldownSeconds = 86400.0f;
  static constexpr std::array<int32_t, 4> kClaimSounds = {86, 87, 117, 88};
  // The catalogue's tutorial step at which its openers do nothing.
  static constexpr int32_t kTutorialStep = 140;
  static constexpr float kBarLength = 133.0f;

  // Ladder cells' elements by position.
  static constexpr size_t kCellTier1 = 0, kCellDivision1 = 6, kCellName = 9, kCellThreshold = 10;
  static constexpr size_t kCellHighlight = 12, kCellMark1 = 13, kCellCaption = 16, kCellElements = 17;

  // Fixed names and texts.
  static constexpr std::string_view kSlotPrefix = "Slot";
  static constexpr std::string_view kHeaderChild = "Header";
  static constexpr std::string_view kCountdownChild = "Countdown";
  static constexpr std::string_view kCountdownExtraChild = "Extra";
  static constexpr std::string_view kTimedExtraChild = "Badge";
  static constexpr std::string_view kBarChild = "Bar";
  static constexpr std::string_view kDetailHiddenA = "HiddenA", kDetailHiddenB = "HiddenB";
  static constexpr std::array<std::string_view, 3> kLevelAmountChildren = {"Level1", "Level2", "Level3"};
  static constexpr std::string_view kLevelTextChild = "LevelText";
  static constexpr std::string_view kCooldownSeparator = " ";
  // The icons of the five reward columns (category 7).
  static constexpr std::array<std::string_view, 5> kRewardIcons = {"reward_resource1", "reward_resource2",
                                                                   "reward_resource3", "reward_capped",
                                                                   "reward_counter"};
  static constexpr char kKeySeparator = '_';

  static engine::GameObject* BuildPrefab(engine::Transform* parent);
  static engine::GameObject* BuildCellPrefab(engine::Transform* parent);
  static void RegisterWindow();

  void Show() override;
  using Screen2DHandler::Open;
  void Open(bool flag) override;
  void Refresh();
  void Update() override;

  // ---- called from outside ----
  void RefreshRank();
  void RefreshWallet();
  void RefreshTimedButton();

  void ShowCurrentReward();
  void RefreshRankInfo();
  void RefreshClaimButton();
  void UpdateTimedButton();
  void FillLadder();
  void ShowRankDetail(int32_t rank);

  // ---- handlers ----
  void OnClose(const UiEvent&);
  void OnCloseQuiet(const UiEvent&);
  void OnClaim(const UiEvent&);
  void OnCatalogue(const UiEvent&);
  void OnTimedShop(const UiEvent&);
  void OnResource1Info(const UiEvent&) { infoPanel.ShowResourceInfo(1); }
  void OnResource2Info(const UiEvent&) { infoPanel.ShowResourceInfo(2); }
  void OnResource3Info(const UiEvent&) { infoPanel.ShowResourceInfo(3); }
  void OnCappedPointsInfo(const UiEvent&) { infoPanel.ShowCappedPointsInfo(); }
  void OnCounterPointsInfo(const UiEvent&) { infoPanel.ShowCounterPointsInfo(); }
  void HideInfoPanel(const UiEvent&) { infoPanel.CloseResourceInfo(); }
  void OnInfoAction(const UiEvent&);
  void OnTierTab(const UiEvent& event);
  void OnLadderSelected(const UiEvent&);
  void OnShowAlternative(const UiEvent&);
  void OnShowLadder(const UiEvent&);

  // ---- elements ----
  engine::Ref<Button2D> closeButton;
  engine::Ref<Button2D> claimButton;
  engine::Ref<Label2D> cooldownLabel;
  engine::Ref<Label2D> rankNameLabel;
  engine::Ref<Label2D> pointsLabel;
  engine::Ref<Label2D> hiddenLabel;
  engine::Ref<Element2D> refreshHidden;
  engine::Ref<Element2D> unrankedElement;
  engine::Ref<Label2D> rankValueLabel;
  std::array<engine::Ref<Element2D>, kTiers> tierEmblems;
  // resource 1, 2, 3, capped points, counter points, premium
  std::array<engine::Ref<Label2D>, 6> walletLabels;
  // resource 1, 2, 3, capped points, counter points
  std::array<engine::Ref<Button2D>, 5> infoButtons;
  engine::Ref<Element2D> battleToggleMark;
  engine::Ref<Button2D> catalogueButton;
  engine::Ref<Button2D> quietCloseButton;
  // The detail view: row text, caption 2045, shown-only label, captions
  // 2044 and 2043, rank name, points needed; and the element it hides.
  engine::Ref<Label2D> detailRowText, detailCaption2045, detailShown, detailCaption2044, detailCaption2043,
      detailRankName, detailPointsNeeded;
  engine::Ref<Element2D> detailHidden;
  engine::Ref<Element2D> rewardContainer;
  engine::Ref<Element2D> detailRewardContainer;
  std::array<engine::Ref<Button2D>, kTiers> tierTabs;
  engine::Ref<ListView2D> ladder;
  engine::Ref<Button2D> alternativeButton;
  engine::Ref<Element2D> alternativeView;
  engine::Ref<Button2D> ladderButton;
  engine::Ref<Label2D> captionA;
  engine::Ref<Label2D> captionB;
  engine::Ref<Label2D> pictureLabel;
  std::array<engine::Ref<Element2D>, kTiers> detailTierEmblems;
  engine::Ref<Button2D> timedButton;

  // The information panel over the resource bar: counter points against
  // the game constants' maximum; its action leads to the catalogue's store
  // tab or the ladder.
  ResourceInfoPanel infoPanel{ResourceInfoPanel::CounterLimit::Configured,
                              [this] { ResourceInfoPanel::OpenLadderOrExplain(*this); },
                              [this] { ResourceInfoPanel::OpenCatalogueStore(*this); }};


 private:
  // Fills the container's slots from a rank row's five amounts.
  static void FillRewardSlots(Element2D* container, int32_t rank);
  std::vector<engine::Ref<ItemCell2D>> cells_;
  engine::Ref<Label2D> countdownLabel_;
  // The rank model's replies redraw the rank and, after a claim, the wallet.
  void OnDestroy() override;
  int64_t rankListener_ = 0;
};

}  // namespace game
