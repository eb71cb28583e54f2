#pragma once
// The window shown when a battle ends: the outcome, the stars, up to four
// reward amounts counted up to their targets in about a second, the
// commanders that fought with what they gained, and the actions: continue
// home, buy back the losses with premium currency, watch the daily video
// bonus, post a comment. The game flow opens it (every opening resets it)
// and then calls one fill entry for the battle's mode.

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/runtime/Coroutine.h"
#include "engine/text/OrderedMap.h"
#include "game/data/rows/TroopType.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/ListView2D.h"
#include "game/ui/kit/TextField2D.h"
#include "game/ui/windows/Screen2DHandler.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class Element3D;
class PrefabBuilder;
class ProgressBar2D;
class UiEvent;

// What the experience fill still has to add for one commander row.
struct CommanderGainRecord {
  static constexpr int32_t kNothing = 0;
  static constexpr int32_t kCounting = 1;
  static constexpr int32_t kLevelReached = 2;
  static constexpr int32_t kAtCap = 3;

  int32_t state = kNothing;
  int32_t commanderId = 0;
  int32_t totalGain = 0;
  int32_t gainLeft = 0;
  bool flag = false;
  float value = 0.0f;
};

class CountUpRewardPanel : public Screen2DHandler {
 public:
  using TroopCounts = engine::OrderedMap<TroopType, int32_t>;

  static constexpr std::string_view kPrefabPath = "UI/Windows/CountUpReward";
  static constexpr std::string_view kRowPrefabPath = "UI/Cells/ResultCommanderRow";
  static constexpr std::string_view kEntryCellPath = "UI/Cells/ResultEntry";
  static constexpr std::string_view kTroopCellPath = "UI/Cells/ResultTroop";
  static constexpr std::array<std::string_view, 3> kStarNames = {"Star1", "Star2", "Star3"};
  static constexpr std::string_view kStarClip = "star_pop";
  static constexpr std::string_view kPopClip = "label_pop";
  static constexpr std::string_view kBannerSuffix = "_result_banner";
  static constexpr std::string_view kDefaultBanner = "en_result_banner";
  static constexpr std::string_view kLevelUpSuffix = "_levelup_banner";
  static constexpr std::string_view kDefaultLevelUp = "en_levelup_banner";
  static constexpr std::string_view kBarChild = "Bar";
  static constexpr std::string_view kBarTextChild = "BarText";
  static constexpr std::string_view kPlus = "+";
  static constexpr std::string_view kMinus = "-";
  static constexpr std::string_view kPercentSuffix = "%";
  static constexpr std::string_view kRowHiddenChild = "Highlight";
  static constexpr std::string_view kBadgeSuffix = "star";
  static constexpr std::string_view kBadgePlural = "s";
  static constexpr std::string_view kLevelUpEvent = "commander_level_up";
  // The won battle's model, taken from the object pool into the 3D element.
  static constexpr std::string_view kVictoryModel = "result_victory_model";
  static constexpr std::string_view kVictoryModelLayer = "UI3D";
  static constexpr float kVictoryCameraSize = 5.0f;
  static constexpr float kHeaderFlashSeconds = 0.33f;
  static constexpr float kHealthRevealSeconds = 5.2f;
  // The win and loss colours of the amount labels.
  static constexpr std::array<float, 4> kWinColour = {0.251f, 0.937f, 0.816f, 1.0f};
  static constexpr std::array<float, 4> kLossColour = {0.91f, 0.184f, 0.059f, 1.0f};

  // One set of amount labels: A1 to A4 (any may be empty), the item count
  // and icon of the item layouts, and the bonus labels B1 to B3.
  struct AmountLayout {
    engine::Ref<Element2D> root;
    std::array<engine::Ref<Label2D>, 4> amounts;
    engine::Ref<Label2D> itemCount;
    engine::Ref<Label2D> itemIcon;
    std::array<engine::Ref<Label2D>, 3> bonus;
  };
  // The player-battle layouts.
  static constexpr size_t kTwoResource = 0;
  static constexpr size_t kThreeResource = 1;
  static constexpr size_t kTwoResourceItem = 2;
  static constexpr size_t kThreeResourceItem = 3;

  static engine::GameObject* BuildPrefab(engine::Transform* parent);
  static engine::GameObject* BuildRowPrefab(engine::Transform* parent);
  static engine::GameObject* BuildEntryCellPrefab(engine::Transform* parent);
  static engine::GameObject* BuildTroopCellPrefab(engine::Transform* parent);
  static void RegisterWindow();
  // What the main scene does to this window, given when it registers
  // and when it shows.
  static void GiveSceneSteps();

  // ---- frame ----
  void Show() override;
  using Screen2DHandler::Open;
  // Every opening, before the fill: every optional element hidden, the
  // counters cleared, the outcome's sound and marker.
  void Open() override;
  using Screen2DHandler::Close;
  void Close() override;
  bool IsCommentPanelShown() const;
  // Comment field, count-up, daily countdown, experience fill.
  void Update() override;

  // ---- fill entries ----
  void ShowCampaignResult(int32_t stars, int32_t a1, int32_t a2, int32_t percent,
                          const std::vector<int32_t>& commanderIds, const std::vector<int32_t>& entryIds,
                          const std::vector<int32_t>& newCommanderIds);
  void ShowBoardBattleResult(int32_t stars, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t percent,
                             const std::vector<int32_t>& commanderIds, const std::vector<int32_t>& entryIds,
                             const std::vector<int32_t>& newCommanderIds);
  void ShowPlayerBattleResult(int32_t stars, int32_t a1, int32_t a2, int32_t a3, int32_t scoreChange,
                              int32_t percent, const std::vector<int32_t>& commanderIds,
                              const std::vector<int32_t>& entryIds, const std::vector<int32_t>& newCommanderIds,
                              int32_t plusValue, int32_t commanderBonusValue, int32_t b1, int32_t b2, int32_t b3,
                              int32_t c1, int32_t c2, int32_t c3, int32_t lineValue, int32_t itemId,
                              int32_t itemCountValue, bool attackExtras, int32_t a4, const TroopCounts* lostTroops);
  void ShowStars(int32_t stars);
  engine::IEnumerator FlashHeader();
  // The victory model in the 3D element, framed by its preview camera.
  void ShowRewardModel();
  void FillCommanderRows(const std::vector<int32_t>& ids);
  void FillBoardCommanderRows(const std::vector<int32_t>& ids);
  void FillRestoreCommanderRows(const std::vector<int32_t>& ids);
  void FillEntryRows(const std::vector<int32_t>& ids);
  void ShowNewCommander(const std::vector<int32_t>& ids);
  void SetupVideoBonus(int32_t stars);
  void FillLostTroops(const TroopCounts* lostTroops);
  // The premium price of the commanders' remaining times and of training
  // the lost troops again (time and resources).
  static int32_t ComputeRestoreCost(const std::vector<int32_t>& commanderIds, const TroopCounts* lostTroops);
  static engine::IEnumerator RevealHealthBar(engine::Ref<ProgressBar2D> bar, float fraction);

  // While any of its amounts still counts up.
  bool IsCounting() const {
    for (bool on : counting) {
      if (on) return true;
    }
    return false;
  }

  // ---- actions ----
  void OnContinueClicked(const UiEvent&);
  void Continue();
  void OnRestoreClicked(const UiEvent&);
  void OnRestoreConfirmed(const UiEvent&);
  // The reply of the restore payment: result 1 continues.
  void OnRestorePaid(int32_t result);
  void OnWatchVideoClicked(const UiEvent&);
  void OnStarAnimationFinished(const UiEvent& event);
  void OnIntroAnimationFinished(const UiEvent&);
  void ShowBonusAmounts(const UiEvent&);
  void OpenCommentPanel(const UiEvent&);
  void CloseCommentPanel(const UiEvent&);
  void SendComment(const UiEvent&);
  void ShowResultInfo(const UiEvent&);
  void HideNotice(const UiEvent&);
  void OnNothing(const UiEvent&) {}
  // The daily run reply: from two remaining uses on, the watch button again.
  void RefreshVideoBonusCount();
  // The granted video bonus (after the 440002 reply).
  void OnVideoBonusGranted();
  // The video ended, failed or was cancelled without a grant: music and
  // sound come back as they were.
  void RestoreVideoSound();

  // ---- elements (prefab settings; any may be empty) ----
  engine::Ref<Button2D> continueButton;
  engine::Ref<Button2D> restoreButton;
  engine::Ref<Element2D> restorePanel;
  engine::Ref<Button2D> pairContinueButton;
  engine::Ref<Button2D> watchButton;
  engine::Ref<Label2D> remainingUsesLabel;
  std::array<engine::Ref<Label2D>, 3> filledStars;
  std::array<engine::Ref<Label2D>, 3> emptyStars;
  std::array<engine::Ref<Label2D>, 3> starDetails;
  engine::Ref<Label2D> introAnimation;
  std::array<engine::Ref<Label2D>, 2> victoryAnimations;
  engine::Ref<Button2D> shareButton;
  engine::Ref<Element2D> commentPanel;
  engine::Ref<TextField2D> commentField;
  engine::Ref<Button2D> commentSendButton;
  engine::Ref<Button2D> commentCloseButton;
  engine::Ref<Label2D> charactersLeftLabel;
  engine::Ref<Button2D> infoButton;
  engine::Ref<Button2D> noticeElement;
  engine::Ref<Button2D> pressElement;  // the further pressable element: continues too
  engine::Ref<Button2D> emptyActionButton;
  engine::Ref<Button2D> presetHiddenButton;  // its first child hides in a preset battle
  engine::Ref<Element2D> hiddenElement;
  engine::Ref<ListView2D> commanderList;
  engine::Ref<Element2D> commanderListFrame;
  engine::Ref<ListView2D> restoreCommanderList;
  engine::Ref<ListView2D> entryList;
  engine::Ref<ListView2D> lostTroopList;
  engine::Ref<Label2D> wonMarker;
  engine::Ref<Label2D> lostMarker;
  engine::Ref<Label2D> bannerLabel;
  std::array<engine::Ref<Element2D>, 2> tutorialElements;
  engine::Ref<Element2D> winElement;
  engine::Ref<Element2D> switchElement;
  engine::Ref<Element2D> markerElement;
  engine::Ref<Element2D> boardHiddenElement;
  engine::Ref<Element2D> winFollowUp;
  engine::Ref<Element2D> scoreFrame;
  engine::Ref<Element2D> scorePanel;
  engine::Ref<Element2D> bonusElement;
  engine::Ref<Label2D> bonusLabel;
  engine::Ref<Element2D> extraPanel;
  std::array<engine::Ref<Label2D>, 3> extraLabels;
  std::array<engine::Ref<Element2D>, 3> extraHidden;
  engine::Ref<Element2D> noteElement;
  engine::Ref<Label2D> noteLineLabel;
  engine::Ref<Element2D> noteAfterOpen;  // the note hidden at every opening
  engine::Ref<Label2D> winTitleLabel;
  engine::Ref<Label2D> lossTitleLabel;
  engine::Ref<Element2D> winPanel;
  engine::Ref<Element2D> lossPanel;
  engine::Ref<Element2D> headerElement;
  engine::Ref<Element2D> victoryDecoration;
  engine::Ref<Element3D> rewardView;
  std::array<AmountLayout, 4> layouts;
  AmountLayout boardLayout;
  std::array<engine::Ref<Label2D>, 7> boardOtherLabels;
  std::array<engine::Ref<Element2D>, 3> bonusEffects;
  std::array<engine::Ref<Element2D>, 3> bonusGroups;
  engine::Ref<Label2D> plusValueLabel;
  engine::Ref<Label2D> winScoreLabel;
  engine::Ref<Label2D> lossScoreLabel;
  engine::Ref<Label2D> winLineLabel;
  engine::Ref<Label2D> lossLineLabel;
  // The new-commander panel.
  engine::Ref<Element2D> newCommanderNotice;
  engine::Ref<Element2D> newCommanderState;
  engine::Ref<Label2D> newCommanderStateValue;
  engine::Ref<Element2D> newCommanderLocked;
  engine::Ref<Label2D> newCommanderPortrait;
  engine::Ref<Label2D> newCommanderName;
  engine::Ref<Label2D> newCommanderTitle;
  engine::Ref<Label2D> newCommanderSubtitle;

  // ---- window values ----
  std::array<bool, 4> counting{};
  std::array<int32_t, 4> shownAmounts{};
  std::array<int32_t, 4> targets{};
  std::array<int32_t, 3> bonusValues{};
  int32_t commanderBonus = 0;
  int32_t restoreCost = 0;
  bool boardResult = false;
  bool introFinished = false;
  bool videoBonus = false;
  std::vector<bool> rowFirstDisplay;
  std::map<int32_t, CommanderGainRecord> records;
  // The slots the chosen layout gives: amounts 1 to 4 (3 and 4 may be
  // empty), the item labels and the bonus labels.
  std::array<engine::Ref<Label2D>, 4> amountLabels;
  engine::Ref<Label2D> itemCountLabel;
  engine::Ref<Label2D> itemIconLabel;
  std::array<engine::Ref<Label2D>, 3> bonusLabels;
  engine::Ref<Label2D> titleLabel;
  // Music and sound are muted for a video in progress.
  bool videoMuted = false;
  // The one daily-usage request of the countdown went out.
  bool dailyRequestSent = false;

 private:
  void TakeLayout(const AmountLayout& layout);
  void ColourAmounts(bool won);
  // The win or loss elements, panels and title.
  void ShowOutcome(bool won);
  // The first count amounts show their counters and count up.
  void StartCounting(size_t count);
  void SetTitle(int32_t percent);
  void StepComment();
  void StepCountUp();
  void StepDailyCountdown();
  void StepExperienceFill();
  void ShowRowGains(Element2D* const* children, size_t childCount, const CommanderGainRecord& record,
                    int32_t level);
  void FillRows(ListView2D* list, const std::vector<int32_t>& ids, int32_t kind);
  std::shared_ptr<engine::Texture> LoadBanner(std::string_view suffix, std::string_view fallback) const;
  // The prefab's groups of parts, in the order it builds them.
  // The three stars with their details and bonuses, and the victory animations.
  static void AddStars(PrefabBuilder& b, CountUpRewardPanel* w);
  // The amount layouts and the board's.
  static void AddAmountLayouts(PrefabBuilder& b, CountUpRewardPanel* w);
  // The score panel, the notes, the extra counts and the bonus.
  static void AddScoreAndExtras(PrefabBuilder& b, CountUpRewardPanel* w);
  // The commander lists, the won entries and the lost troops.
  static void AddLists(PrefabBuilder& b, CountUpRewardPanel* w);
  // The new commander.
  static void AddNewCommander(PrefabBuilder& b, CountUpRewardPanel* w);
  // The actions and the tutorial's marks.
  static void AddActions(PrefabBuilder& b, CountUpRewardPanel* w);
  // The comment on a replay: its field, send and close.
  static void AddCommentPanel(PrefabBuilder& b, CountUpRewardPanel* w);
};

}  // namespace game
