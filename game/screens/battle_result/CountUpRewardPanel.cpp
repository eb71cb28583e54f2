/*
 * Builds, fills and animates the window that shows how a battle ended, and leaves it for the next
 * screen. RegisterWindow hands out a step that creates the window, calls Open to wipe the state of
 * the last battle, and then calls the result method for the kind of battle; the order matters,
 * because Open clears what the result methods set. Those methods pick an amount layout, store the
 * targets and fill the lists, and Update then moves the amounts and experience bars towards them
 * frame by frame. Experience waits for the intro animation's end event. Server replies find the
 * window through the window manager, and Continue closes it and chooses where to go.
 */
#include "game/net/messages/state_flow/DailyActionRequest.h"
#include "game/net/messages/production/CountUpPanelPaymentRequest.h"
#include "game/scene/MainSceneScreens.h"
#include "game/flow/FlowScreens.h"
#include "game/screens/battle_result/CountUpRewardPanel.h"

#include <cmath>
#include <memory>
#include <string>

#include "engine/assets/Prefabs.h"
#include "engine/log/Debug.h"
#include "engine/math/Convert.h"
#include "engine/media/Animation.h"
#include "engine/media/Camera.h"
#include "engine/object/LayerMask.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Time.h"
#include "engine/text/Utf16.h"
#include "game/api/ServerApiAccount.h"
#include "game/api/ServerApiBattle.h"
#include "game/api/ServerApi.h"
#include "game/api/ServerApiCalls.h"
#include "game/models/CampaignProgressModel.h"
#include "game/base/PlayerProfile.h"
#include "game/base/SoundPlayer.h"
#include "game/battle/units/BattleUnit.h"
#include "game/battle/units/PathLineRenderer.h"
#include "game/core/AnalyticsBridge.h"
#include "game/platform/AnalyticsListener.h"
#include "game/core/BuildConfig.h"
#include "game/platform/ClientSettings.h"
#include "game/core/DeviceUtil.h"
#include "game/core/DurationFormatter.h"
#include "game/core/GameClock.h"
#include "game/core/LocalizedStringTable.h"
#include "game/core/SafeFormat.h"
#include "game/data/GameDataRegistry.h"
#include "game/models/InventoryCounts.h"
#include "game/data/PrefabSpawner.h"
#include "game/data/ResourceLoader.h"
#include "game/data/rows/ChapterRow.h"
#include "game/data/rows/ExchangeCatalogueRow.h"
#include "game/data/rows/CommanderRow.h"
#include "game/data/rows/StageRow.h"
#include "game/data/rows/TroopRow.h"
#include "game/models/FriendBattleList.h"
#include "game/flow/GameFlowController.h"
#include "game/flow/MusicPlayer.h"
#include "game/flow/TutorialManager.h"
#include "game/models/CommanderGrowthModel.h"
#include "game/models/DailyUsageModel.h"
#include "game/models/ExchangeModel.h"
#include "game/models/FriendListService.h"
#include "game/models/PlayerStateModel.h"
#include "game/models/ProgressRecord.h"
#include "game/models/ProgressRecordManager.h"
#include "game/models/SceneRefs.h"
#include "game/models/TimedEntry.h"
#include "game/models/TimedEntryRegistry.h"
#include "game/models/UnitStatsModel.h"
#include "game/scene/BootstrapService.h"
#include "game/scene/MainSceneController.h"
#include "game/models/PlayerData.h"
#include "game/screens/entry_board/EntryAssignWindow.h"
#include "game/ui/kit/IconSheet.h"
#include "game/ui/kit/BlankImage.h"
#include "game/ui/kit/Element3D.h"
#include "game/ui/kit/ListItem2D.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/ProgressBar2D.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/PopupManager.h"
#include "game/ui/windows/VeskerUIAnimation.h"
#include "game/ui/windows/WindowManager.h"
#include "game/core/EnumCode.h"
#include "game/net/messages/RunState.h"

namespace game {
namespace {

constexpr int32_t kWindowRow = 140;
constexpr int32_t kWonSound = 105;
constexpr int32_t kLostSound = 106;
constexpr int32_t kGainSound = 107;
constexpr int32_t kBonusSound = 88;
constexpr int32_t kCharactersLeftText = 1186;
constexpr int32_t kLevelText = 1302;
constexpr int32_t kCapText = 87;
constexpr int32_t kGainText = 4330;
constexpr int32_t kBoardGainText = 2720;
constexpr int32_t kBoardRateGainText = 2625;
constexpr int32_t kBonusText = 3919;
constexpr int32_t kUsesText = 4744;
constexpr int32_t kTitleText = 4319;
constexpr int32_t kNoteText = 3272;
constexpr int32_t kForeignText = 4383;
constexpr int32_t kRestoreTitle = 3409;
constexpr int32_t kRestoreText = 3410;
constexpr int32_t kRestoreRefused = 592;
constexpr int32_t kAttackInfoText = 3984;
constexpr int32_t kCampaignInfoText = 3985;
// ShowRowGains stops at exactly this level, so such a commander's row gets neither the level-up
// badge nor the banner, whatever it gained.
constexpr int32_t kBadgeLevel = 40;
// The main building level from which the extra panel shows.
constexpr int32_t kExtraPanelLevel = 6;
// The video bonus's content scope of the marketing service.
constexpr std::string_view kVideoScope = AnalyticsBridge::kMarketingScopes[2];
// A won item's report: its event, label and detail prefix, then a word per
// item kind (1 to 3; another kind has none) and the id after a separator.
constexpr std::string_view kItemWonEvent = "battle_item_won";
constexpr std::string_view kItemWonLabel = "battle_result";
constexpr std::string_view kItemWonDetail = "item";
constexpr std::array<std::string_view, 4> kItemKindWords = {"", "_gear", "_material", "_blueprint"};
constexpr std::string_view kItemWonSeparator = "_";

// Row cell children, by index.
constexpr size_t kRowName = 0;
constexpr size_t kRowPortrait = 1;
constexpr size_t kRowLevel = 2;
constexpr size_t kRowForeignMark = 3;
constexpr size_t kRowBadges = 4;
constexpr size_t kRowBar = 5;
constexpr size_t kRowLevelUpBadge = 6;
constexpr size_t kRowGain = 7;
constexpr size_t kRowBonus = 8;
constexpr size_t kRowHealth = 9;
constexpr size_t kRowGainHolder = 10;
constexpr size_t kRowBonusHolder = 11;
constexpr size_t kRowBanner = 12;
constexpr size_t kRowFlash = 13;
constexpr size_t kRowRateHolder = 14;
constexpr size_t kRowRate = 15;
// This is one more than the highest row index. BuildRowPrefab sizes the cell's parts with it
// before writing any slot, so a new child needs both its own index and a higher count here.
constexpr size_t kRowChildren = 16;

// FillRows kinds.
constexpr int32_t kPlainRows = 0;
// Board rows take their gain from battleGainB alone and their cap from the growth model, where the
// other kinds add both gains and use the rank's level cap.
constexpr int32_t kBoardRows = 1;
// Restore rows go into their own list, and the cell of a commander with no health left is disabled
// there.
constexpr int32_t kRestoreRows = 2;

const std::string& Text(int32_t id) { return LocalizedStringTable::Instance().GetText(id); }

// A missing element is passed over, so the result methods can address parts that the chosen layout
// or prefab does not have.
template <class T>
void SetShown(const engine::Ref<T>& element, bool shown) {
  if (element) element->SetVisible(shown);
}
// The same for the raw pointers that At returns for a row's children, which are null for a missing
// part.
void SetShown(Element2D* element, bool shown) {
  if (element != nullptr) element->SetVisible(shown);
}

void SetLabel(const engine::Ref<Label2D>& label, std::string_view text) {
  if (label) label->SetText(text);
}

void SetButtonEnabled(const engine::Ref<Button2D>& button, bool enabled) {
  if (!button) return;
  if (enabled) {
    button->Enable();
  } else {
    button->Disable();
  }
}

void PlaySound(int32_t id) {
  if (SoundPlayer* sounds = SceneRefs::soundPlayer.Get()) sounds->Play(id);
}

// The cell's elements by index, missing ones null.
std::vector<Element2D*> CellChildren(Element2D* cell) {
  std::vector<Element2D*> out;
  // A null cell or one of another type gives an empty vector. At then answers null for any index,
  // so callers need no check of their own.
  auto* item = dynamic_cast<ListItem2D*>(cell);
  if (item == nullptr) return out;
  for (const engine::Ref<engine::GameObject>& part : item->parts) {
    out.push_back(part ? part->GetComponent<Element2D>() : nullptr);
  }
  return out;
}

// An index past the end reads as null, which lets the row code use the kRow indexes on a cell with
// fewer parts.
Element2D* At(const std::vector<Element2D*>& children, size_t index) {
  return index < children.size() ? children[index] : nullptr;
}
// Pictures come through here too: the portrait, the banner and the entry and troop icons are read
// as Label2D to set their texture. An element of another type gives null.
Label2D* LabelAt(const std::vector<Element2D*>& children, size_t index) {
  return dynamic_cast<Label2D*>(At(children, index));
}

// The sum is taken in 64 bits and then clamped, so a large reward stops at the limit instead of
// wrapping to a negative number: 2147483600 + 100 gives 2147483647.
int32_t SaturatingAdd(int32_t a, int32_t b) {
  const int64_t sum = int64_t{a} + b;
  return static_cast<int32_t>(sum > INT32_MAX ? INT32_MAX : sum < INT32_MIN ? INT32_MIN : sum);
}

// The commander's portrait: its row's image from the commander icons.
std::shared_ptr<engine::Texture> CommanderPortrait(int32_t commanderId) {
  // An unknown commander gives a null texture. The rows pass it on to IconSheet::ShowOr together
  // with a pictogram to use in its place.
  const std::shared_ptr<const CommanderRow> row = GameDataRegistry::Instance().GetCommanderRow(commanderId);
  return row ? ResourceLoader::Instance().LoadCategory5Icon(row->imageName) : nullptr;
}

// The whole hierarchy is walked because a layer belongs to one object and is not inherited by its
// children.
void SetLayerOfTree(engine::Transform* t, int layer) {
  t->gameObject()->SetLayer(layer);
  for (int i = 0; i < t->childCount(); ++i) SetLayerOfTree(t->GetChild(i), layer);
}

// Space, tab, carriage return and line feed are cut from both ends, and text made of nothing else
// gives an empty string. For "  hi " first is 2 and last is 3, so two characters are kept.
std::string Trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  const size_t last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

}  // namespace

// ---- prefab ----

void CountUpRewardPanel::AddStars(PrefabBuilder& b, CountUpRewardPanel* w) {
  for (size_t i = 0; i < 3; ++i) {
    // The three stars stand at x = -120, 0 and 120, and their details and bonus effects use the
    // same column.
    const float x = -120.0f + 120.0f * static_cast<float>(i);
    const std::string n = std::to_string(i + 1);
    b.Image("Frame" + n, {x, 200}, {96, 96}).Bind(w->emptyStars[i]);
    // The filled star covers the empty one at the same spot. Its object name must come from
    // kStarNames, because OnStarAnimationFinished finds the star's index by comparing that name.
    auto star = b.Image(std::string(kStarNames[i]), {x, 200}, {96, 96}).Bind(w->filledStars[i]);
    star->gameObject()->AddComponent<engine::Animation>()->AddClip(std::string(kStarClip), 0.4f);
    star->gameObject()->AddComponent<VeskerUIAnimation>();
    b.Image("StarDetail" + n, {x, 140}, {96, 32}).Bind(w->starDetails[i]);
    b.Element<Element2D>("BonusEffect" + n, {x, 60}).Bind(w->bonusEffects[i]);
    b.Element<Element2D>("BonusGroup" + n, {x, 60}).Bind(w->bonusGroups[i]);
  }
  for (size_t i = 0; i < 2; ++i) {
    // The end of either animation calls ShowBonusAmounts, which brings out the percentages beside
    // the amounts.
    b.Image("VictoryAnimation" + std::to_string(i + 1), {0, 100}, {8, 8}).Bind(w->victoryAnimations[i]);
  }
}

void CountUpRewardPanel::AddAmountLayouts(PrefabBuilder& b, CountUpRewardPanel* w) {
  // The amount layouts: two and three resources, each plain and with an
  // item. The two-resource item layout has no fourth amount label, so the
  // fourth amount never counts into the second one's.
  const std::array<std::string_view, 4> layoutNames = {"TwoResource", "ThreeResource", "TwoResourceItem",
                                                       "ThreeResourceItem"};
  // One index runs over the names, the layouts and the kTwoResource to kThreeResourceItem
  // constants, so the order of all three has to agree.
  for (size_t l = 0; l < w->layouts.size(); ++l) {
    AmountLayout& layout = w->layouts[l];
    auto root = b.Element<Element2D>(std::string(layoutNames[l]), {0, 40}).Bind(layout.root);
    b.Into(root);
    const bool three = l == kThreeResource || l == kThreeResourceItem;
    const bool item = l == kTwoResourceItem || l == kThreeResourceItem;
    for (size_t a = 0; a < 4; ++a) {
      // A slot skipped here keeps an empty reference, and StepCountUp passes over the third and
      // fourth amounts when they have no label. The plain two-resource layout therefore holds
      // amounts 0, 1 and 3.
      if (a == 2 && !three) continue;
      if (a == 3 && l == kTwoResourceItem) continue;
      // The lines go down by 40: y is 40, 0, -40 and -80 for the four amounts. A skipped third
      // line leaves its gap, so the fourth stays at -80.
      const float y = 40.0f - 40.0f * static_cast<float>(a);
      // The loot of resources 1 to 3, each after its icon.
      Label2D* amount = b.Label("Amount" + std::to_string(a + 1), {-80, y}, {200, 36}).Bind(layout.amounts[a]);
      if (a < 3) b.LeadingIcon(amount, IconSheet::ForResource(static_cast<int32_t>(a) + 1));
      // Bonus labels go by the same index as bonusValues, which has three entries, so the fourth
      // amount gets none.
      if (a < 3 && (a < 2 || three)) {
        b.Label("Bonus" + std::to_string(a + 1), {80, y}, {120, 36}).Bind(layout.bonus[a]);
      }
    }
    if (item) {
      b.Label("ItemCount", {220, 0}, {80, 36}).Bind(layout.itemCount);
      b.Image("ItemIcon", {300, 0}, {56, 56}).Bind(layout.itemIcon);
    }
    b.Out();
  }
  // The board layout has four amounts but no bonus labels and no item. Those references stay
  // empty, and the code that fills them later skips them.
  auto board = b.Element<Element2D>("BoardLayout", {0, 40}).Bind(w->boardLayout.root);
  b.Into(board);
  for (size_t a = 0; a < 4; ++a) {
    b.Label("Amount" + std::to_string(a + 1), {-80, 40.0f - 40.0f * static_cast<float>(a)}, {200, 36})
        .Bind(w->boardLayout.amounts[a]);
  }
  for (size_t i = 0; i < w->boardOtherLabels.size(); ++i) {
    b.Label("Other" + std::to_string(i + 1), {200, 60.0f - 20.0f * static_cast<float>(i)}, {100, 20})
        .Bind(w->boardOtherLabels[i]);
  }
  b.Out();
}

void CountUpRewardPanel::AddScoreAndExtras(PrefabBuilder& b, CountUpRewardPanel* w) {
  auto score = b.Element<Element2D>("ScorePanel", {300, 40}).Bind(w->scorePanel);
  b.Into(score);
  b.Element<Element2D>("ScoreFrame", {0, 0}).Bind(w->scoreFrame);
  // The win and loss versions of the score and of the line below it lie on the same spot.
  // ShowPlayerBattleResult must show one of each pair and hide the other, or the texts overlap.
  b.Label("WinScore", {0, 40}, {160, 36}).Bind(w->winScoreLabel);
  b.Label("LossScore", {0, 40}, {160, 36}).Bind(w->lossScoreLabel);
  b.Label("WinLine", {0, 0}, {160, 36}).Bind(w->winLineLabel);
  b.Label("LossLine", {0, 0}, {160, 36}).Bind(w->lossLineLabel);
  b.Label("NoteLine", {0, -40}, {240, 36}).Bind(w->noteLineLabel);
  b.Label("PlusValue", {0, -80}, {160, 36}).Bind(w->plusValueLabel);
  b.Out();
  b.Element<Element2D>("Note", {300, -120}).Bind(w->noteElement);
  b.Element<Element2D>("NoteAfterOpen", {300, -160}).Bind(w->noteAfterOpen);
  auto extra = b.Element<Element2D>("ExtraPanel", {-300, -120}).Bind(w->extraPanel);
  b.Into(extra);
  for (size_t i = 0; i < 3; ++i) {
    const std::string n = std::to_string(i + 1);
    b.Label("Count" + n, {-80.0f + 80.0f * static_cast<float>(i), 0}, {72, 36}).Bind(w->extraLabels[i]);
    // These markers sit above the counts, and a won player battle hides all three.
    b.Element<Element2D>("Further" + n, {-80.0f + 80.0f * static_cast<float>(i), 30}).Bind(w->extraHidden[i]);
  }
  b.Out();
  b.Element<Element2D>("BonusElement", {0, -60}).Bind(w->bonusElement);
  b.Label("BonusAmount", {0, -60}, {200, 36}).Bind(w->bonusLabel);
}

void CountUpRewardPanel::AddLists(PrefabBuilder& b, CountUpRewardPanel* w) {
  // The commander lists, the won entries and the lost troops.
  const auto list = [&b](std::string name, engine::Vector2 at, engine::Vector2 cell, std::string_view cellPath) {
    // The view is 640 wide and one cell high, so it holds a single row that scrolls sideways: 640
    // / 160 gives room for four commanders, and 640 / 80 for eight entries or troops.
    auto l = b.List(std::move(name), at, {},
                    {.viewSize = {640, cell.y}, .cellSize = cell, .cellPrefab = std::string(cellPath),
                     .direction = ListView2D::kHorizontal, .hitsInView = true});
    return l;
  };
  b.Element<Element2D>("CommanderFrame", {0, -100}).Bind(w->commanderListFrame);
  list("Commanders", {-320, -40}, {160, 140}, kRowPrefabPath).Bind(w->commanderList);
  // This list shares its place and row prefab with the one above. ShowPlayerBattleResult fills one
  // of the two for a given result.
  list("RestoreCommanders", {-320, -40}, {160, 140}, kRowPrefabPath).Bind(w->restoreCommanderList);
  list("Entries", {-320, -190}, {80, 80}, kEntryCellPath).Bind(w->entryList);
  list("LostTroops", {-320, -190}, {80, 80}, kTroopCellPath).Bind(w->lostTroopList);
}

void CountUpRewardPanel::AddNewCommander(PrefabBuilder& b, CountUpRewardPanel* w) {
  // The new commander.
  b.Element<Element2D>("NewCommanderNotice", {380, -40}).Bind(w->newCommanderNotice);
  b.Element<Element2D>("NewCommanderState", {380, -60}).Bind(w->newCommanderState);
  b.Label("NewCommanderStateValue", {380, -60}, {60, 30}).Bind(w->newCommanderStateValue);
  b.Element<Element2D>("NewCommanderLocked", {380, -80}).Bind(w->newCommanderLocked);
  b.Image("NewCommanderPortrait", {380, 0}, {96, 96}).Bind(w->newCommanderPortrait);
  b.Label("NewCommanderName", {380, -100}, {200, 30}).Bind(w->newCommanderName);
  b.Label("NewCommanderTitle", {380, 60}, {200, 30}).Bind(w->newCommanderTitle);
  b.Label("NewCommanderSubtitle", {380, 30}, {200, 30}).Bind(w->newCommanderSubtitle);
}

void CountUpRewardPanel::AddActions(PrefabBuilder& b, CountUpRewardPanel* w) {
  // Actions.
  b.Button("Continue", {300, -280}, {220, 64}).Text("OK").Bind(w->continueButton);
  // A touch anywhere on the panel goes on; its collider lies one unit behind
  // the panel's buttons, which keep their own touches.
  b.Button("Press", {0, 0}, {1000, 640}).Bind(w->pressElement)->colliderDepth = 1.0f;
  auto restore = b.Element<Element2D>("RestorePanel", {0, -240}).Bind(w->restorePanel);
  b.Into(restore);
  // The button is a child of the restore panel, so both have to be shown for it to appear. Open
  // hides both, and a lost battle with something to restore shows both again.
  b.Button("Restore", {-120, 0}, {220, 64}).Bind(w->restoreButton);
  b.Out();
  // This stands in for the single continue button whenever a second choice is offered beside it,
  // either the restore or the video.
  b.Button("PairContinue", {120, -280}, {200, 64}).Text("OK").Bind(w->pairContinueButton);
  b.Button("Watch", {340, -280}, {200, 64}).Bind(w->watchButton);
  b.Label("RemainingUses", {340, -230}, {220, 30}).Bind(w->remainingUsesLabel);
  b.Button("Share", {-300, -280}, {160, 64}).Bind(w->shareButton);
  b.Button("Info", {440, 280}, {56, 56}).Text("i").Bind(w->infoButton);
  b.Button("Notice", {0, 240}, {400, 40}).Bind(w->noticeElement);
  // Two corner buttons that do nothing and have no picture in the demo:
  // they keep their touches and draw no empty frame.
  BlankImage::Apply(b.Button("Empty", {-440, 280}, {56, 56}).Bind(w->emptyActionButton));
  auto preset = b.Button("Preset", {-440, -280}, {56, 56}).Bind(w->presetHiddenButton);
  BlankImage::Apply(preset);
  b.Into(preset);
  // Open hides the first child of this button that has an Element2D when the result has preset
  // values, so the badge has to stay ahead of any other child element.
  BlankImage::Apply(b.Image("Badge", {20, 20}, {20, 20}));
  b.Out();
  b.Element<Element2D>("TutorialA", {0, -280}).Bind(w->tutorialElements[0]);
  b.Element<Element2D>("TutorialB", {-300, -280}).Bind(w->tutorialElements[1]);
}

void CountUpRewardPanel::AddCommentPanel(PrefabBuilder& b, CountUpRewardPanel* w) {
  auto comment = b.Element<Element2D>("CommentPanel", {0, 0}).Bind(w->commentPanel);
  // It opens over the commander and entry lists, whose rows would take the
  // touches meant for its field and buttons.
  PrefabBuilder::OverCells(*comment.get());
  b.Into(comment);
  b.Image("CommentBack", {0, 0}, {600, 300});
  auto field = b.TextField("CommentField", {0, 40}, {520, 120}).Bind(w->commentField);
  // StepComment works out the characters left from this limit, so the shown count follows a change
  // made here.
  field->maxLength = 100;
  b.Button("CommentSend", {120, -100}, {180, 60}).Text("Send").Bind(w->commentSendButton);
  b.Button("CommentClose", {260, 120}, {48, 48}).Text("X").Bind(w->commentCloseButton);
  b.Label("CharactersLeft", {-160, -100}, {160, 30}).Bind(w->charactersLeftLabel);
  b.Out();
}

engine::GameObject* CountUpRewardPanel::BuildPrefab(engine::Transform* parent) {
  PrefabBuilder b("CountUpReward", parent);
  auto* w = b.Window<CountUpRewardPanel>();
  b.Modal(w->screen.Get());
  b.Image("Panel", {0, 0}, {1000, 640});
  b.Element<Element2D>("Header", {0, 280}).Bind(w->headerElement);
  b.Label("WinTitle", {0, 280}, {600, 50}).Bind(w->winTitleLabel);
  b.Label("LossTitle", {0, 280}, {600, 50}).Bind(w->lossTitleLabel);
  b.Image("WonMarker", {-380, 280}, {96, 96}).Bind(w->wonMarker);
  b.Image("LostMarker", {-380, 280}, {96, 96}).Bind(w->lostMarker);
  b.Image("Banner", {380, 280}, {160, 64}).Bind(w->bannerLabel);
  b.Element<Element2D>("Win", {0, 200}).Bind(w->winElement);
  b.Element<Element2D>("VictoryDecoration", {0, 200}).Bind(w->victoryDecoration);
  {
    // The camera is made as a child of the view and handed to it. ShowRewardModel later sets its
    // size and places the model on the layer it draws.
    auto view = b.Element<Element3D>("RewardView", {0, 40}).Bind(w->rewardView);
    engine::GameObject* camera = engine::GameObject::Create("PreviewCamera", view->transform());
    view->previewCamera = camera->AddComponent<engine::Camera>();
    view->previewCamera->SetOrthographic(true);
  }
  b.Element<Element2D>("WinPanel", {0, 120}).Bind(w->winPanel);
  b.Element<Element2D>("LossPanel", {0, 120}).Bind(w->lossPanel);
  b.Element<Element2D>("Switch", {420, -280}).Bind(w->switchElement);
  b.Element<Element2D>("Marker", {-420, 200}).Bind(w->markerElement);
  b.Element<Element2D>("BoardHidden", {420, 200}).Bind(w->boardHiddenElement);
  b.Element<Element2D>("WinFollowUp", {0, -200}).Bind(w->winFollowUp);
  b.Element<Element2D>("Hidden", {0, 0}).Bind(w->hiddenElement);
  // The end of this animation sets introFinished. Without that event the experience bars do not
  // start to fill and the daily bonus is not claimed.
  b.Image("Intro", {0, 0}, {8, 8}).Bind(w->introAnimation);
  AddStars(b, w);
  AddAmountLayouts(b, w);
  AddScoreAndExtras(b, w);
  AddLists(b, w);
  AddNewCommander(b, w);
  AddActions(b, w);
  AddCommentPanel(b, w);
  return b.root();
}

engine::GameObject* CountUpRewardPanel::BuildRowPrefab(engine::Transform* parent) {
  PrefabBuilder b("CommanderRow", parent);
  engine::GameObject* root = b.root();
  root->transform()->SetLocalPosition({0, 0, -1});
  auto* cell = root->AddComponent<ListItem2D>();
  cell->hitRect = {0, 0, 160, 140};
  // The slots must exist before the part helper below writes to them by index.
  cell->parts.resize(kRowChildren);
  const auto part = [&cell](size_t i, Element2D* e) { cell->parts[i] = e->gameObject(); };
  part(kRowName, b.Label("Name", {80, -10}, {150, 20}));
  part(kRowPortrait, b.Pictogram("Portrait", {80, -50}, {64, 64}, Icon::Commanders));
  part(kRowLevel, b.Label("Level", {80, -90}, {150, 20}));
  // The marks in their pictograms: another player's commander, a grade's
  // stars, a level gained.
  part(kRowForeignMark, b.Pictogram("Foreign", {20, -20}, {20, 20}, Icon::Players));
  auto badges = b.Element<Element2D>("Badges", {80, -110});
  part(kRowBadges, badges);
  b.Into(badges);
  // The names are the number, the suffix and, from 2 up, the plural ending. FillRows builds the
  // same names to find the marks again, so both places must change together.
  for (int32_t n = 1; n <= 5; ++n) {
    b.Pictogram(std::to_string(n) + std::string(kBadgeSuffix) + (n >= 2 ? std::string(kBadgePlural) : std::string()),
                {-40.0f + 20.0f * static_cast<float>(n), 0}, {16, 16}, Icon::Star);
  }
  b.Out();
  auto bar = b.Element<Element2D>("Experience", {80, -125});
  part(kRowBar, bar);
  b.Into(bar);
  // The bar and its text are not in the cell's parts. StepExperienceFill looks them up by these
  // names under the element at kRowBar.
  b.Bar(std::string(kBarChild), {0, 0}, {140, 10});
  b.Label(std::string(kBarTextChild), {0, 0}, {140, 14});
  b.Out();
  part(kRowLevelUpBadge, b.Pictogram("LevelUp", {140, -20}, {24, 24}, Icon::Rise));
  part(kRowGain, b.Label("Gain", {80, -145}, {150, 20}));
  part(kRowBonus, b.Label("Bonus", {80, -165}, {150, 20}));
  auto health = b.Bar("Health", {80, -70}, {140, 8});
  part(kRowHealth, health);
  part(kRowGainHolder, b.Element<Element2D>("GainHolder", {80, -145}));
  part(kRowBonusHolder, b.Element<Element2D>("BonusHolder", {80, -165}));
  // Over the name, inside the row: above it, it stood in the row before.
  part(kRowBanner, b.Image("LevelUpBanner", {80, -15}, {140, 30}));
  // Effects with no picture in the demo: no empty frame over the row.
  part(kRowFlash, BlankImage::Apply(b.Image("Flash", {80, -70}, {160, 140})));
  part(kRowRateHolder, b.Element<Element2D>("RateHolder", {80, -185}));
  part(kRowRate, b.Label("Rate", {80, -185}, {150, 20}));
  // This child has no slot in the parts either. FillRows finds it by name and hides it in plain
  // rows.
  BlankImage::Apply(b.Image(std::string(kRowHiddenChild), {80, -70}, {160, 140}));
  return root;
}

engine::GameObject* CountUpRewardPanel::BuildEntryCellPrefab(engine::Transform* parent) {
  PrefabBuilder b("EntryCell", parent);
  engine::GameObject* root = b.root();
  root->transform()->SetLocalPosition({0, 0, -1});
  auto* cell = root->AddComponent<ListItem2D>();
  cell->hitRect = {0, 0, 80, 80};
  // FillEntryRows reads the name from part 0 and the icon from part 1, so this order must hold.
  cell->parts = {b.Label("Name", {40, -70}, {80, 20})->gameObject(), b.Image("Icon", {40, -35}, {56, 56})->gameObject()};
  return root;
}

engine::GameObject* CountUpRewardPanel::BuildTroopCellPrefab(engine::Transform* parent) {
  PrefabBuilder b("TroopCell", parent);
  engine::GameObject* root = b.root();
  root->transform()->SetLocalPosition({0, 0, -1});
  auto* cell = root->AddComponent<ListItem2D>();
  cell->hitRect = {0, 0, 80, 80};
  auto icon = b.Image("Icon", {40, -35}, {56, 56});
  auto count = b.Label("Count", {40, -70}, {80, 20});
  // Three empty slots keep the count at index 4, where FillLostTroops reads it. That method also
  // skips a cell with fewer than five parts.
  cell->parts = {icon->gameObject(), {}, {}, {}, count->gameObject()};
  return root;
}

namespace {
// The window's part of its calls' replies: given when it registers and
// again when it shows, as a window made without its registration shows too.
void GiveReplySteps() {
  // The doubled loot's reply: granted, or a refused bonus that still ends
  // the video, so the sound comes back.
  ServerApi::SetScreenStep("RequestFreeUse", "CountUpRewardPanel", [](ServerRequest& message) {
    // The window is looked up when the reply arrives and not captured beforehand, so a reply that
    // comes with no window held does nothing.
    CountUpRewardPanel* panel = WindowManager::Instance().Get<CountUpRewardPanel>();
    if (panel == nullptr) return;
    // The cast holds because the step is registered under the name of the call that sends this
    // message type. Registering it under another name would make the cast invalid.
    if (static_cast<DailyActionRequest&>(message).result == 1) {
      panel->OnVideoBonusGranted();
    } else {
      panel->RestoreVideoSound();
    }
  });
  // The restore payment's reply: result 1 leaves the result window.
  ServerApi::SetScreenStep("SendCountUpPanelPayment", "CountUpRewardPanel", [](ServerRequest& message) {
    if (auto* panel = WindowManager::Instance().Get<CountUpRewardPanel>()) {
      panel->OnRestorePaid(static_cast<CountUpPanelPaymentRequest&>(message).result);
    }
  });
  // The daily run reply redraws the panel's video bonus count.
  ServerApi::SetScreenStep("RequestDailyRun", "CountUpRewardPanel", [](ServerRequest&) {
    if (auto* window = WindowManager::Instance().Get<CountUpRewardPanel>()) window->RefreshVideoBonusCount();
  });
}
}  // namespace

// A return from the background may take longer while the rewards count up.
void CountUpRewardPanel::GiveSceneSteps() {
  MainSceneScreens::awayStretches.battleResult = [] {
    const CountUpRewardPanel* result = WindowManager::Instance().Get<CountUpRewardPanel>();
    // The longer stretch applies while IsCounting reports true. A window that was never created
    // takes the short one, as Get does not create it.
    return result != nullptr && result->IsCounting() ? 9.0f : 1.0f;
  };
}

// Gives the flow and the server calls their ways into the window and registers its prefabs. The
// flow's step creates the window on demand, opens it and forwards the figures to the method for
// their kind of battle.
void CountUpRewardPanel::RegisterWindow() {
  GiveSceneSteps();
  GiveReplySteps();
  FlowScreens::steps.showResult = [](const FlowScreens::ResultFigures& f) {
    CountUpRewardPanel* panel = WindowManager::Instance().GetOrCreate<CountUpRewardPanel>();
    // False tells the flow that no result window could be made, and nothing has been opened or
    // changed by then.
    if (panel == nullptr) return false;
    // Open has to come first. It zeroes the targets, records, bonus values and restore cost that
    // the result methods below set, and would wipe them if called afterwards.
    panel->Open();
    switch (f.kind) {
      case FlowScreens::ResultFigures::Kind::Campaign:
        panel->ShowCampaignResult(f.stars, f.a1, f.a2, f.percent, f.commanderIds, f.entryIds, f.newCommanderIds);
        break;
      case FlowScreens::ResultFigures::Kind::Board:
        panel->ShowBoardBattleResult(f.stars, f.a1, f.a2, f.a3, f.a4, f.percent, f.commanderIds, f.entryIds,
                                     f.newCommanderIds);
        break;
      case FlowScreens::ResultFigures::Kind::Player:
        // The lost troops go in as a pointer into the caller's figures. They are read during this
        // call for the cost and the list and are not stored, so the figures need not outlive it.
        panel->ShowPlayerBattleResult(f.stars, f.a1, f.a2, f.a3, f.scoreChange, f.percent, f.commanderIds, f.entryIds,
                                      f.newCommanderIds, f.plusValue, f.commanderBonusValue, f.b1, f.b2, f.b3, f.c1,
                                      f.c2, f.c3, f.lineValue, f.itemId, f.itemCountValue, f.attackExtras, f.a4,
                                      &f.lostTroops);
        break;
    }
    return true;
  };
  engine::Prefabs::Register(std::string(kRowPrefabPath), &CountUpRewardPanel::BuildRowPrefab);
  engine::Prefabs::Register(std::string(kEntryCellPath), &CountUpRewardPanel::BuildEntryCellPrefab);
  engine::Prefabs::Register(std::string(kTroopCellPath), &CountUpRewardPanel::BuildTroopCellPrefab);
  // The window is registered to be kept for the process, so its fields carry over from one battle
  // to the next. That is why Open resets them one by one.
  WindowManager::Instance().AddRow<CountUpRewardPanel>(kWindowRow, std::string(kPrefabPath),
                                                       WindowLifetime::KeepForProcess);
  engine::Prefabs::Register(std::string(kPrefabPath), &CountUpRewardPanel::BuildPrefab);
}

// ---- frame ----

void CountUpRewardPanel::Show() {
  // Connects the prefab's buttons and animations to this window's handlers. The pair and watch
  // buttons are left out here, as the result methods connect them when they offer them.
  Screen2DHandler::Show();
  GiveReplySteps();
  GiveSceneSteps();
  const auto bind = [this](auto method) { return UiEventHandler::Bind(this, method); };
  if (continueButton) continueButton->AddListener(UiEventKind::Press, bind(&CountUpRewardPanel::OnContinueClicked));
  if (pressElement) pressElement->AddListener(UiEventKind::Press, bind(&CountUpRewardPanel::OnContinueClicked));
  if (shareButton) shareButton->AddListener(UiEventKind::Click, bind(&CountUpRewardPanel::OpenCommentPanel));
  if (commentCloseButton) {
    commentCloseButton->AddListener(UiEventKind::Click, bind(&CountUpRewardPanel::CloseCommentPanel));
  }
  if (commentSendButton) commentSendButton->AddListener(UiEventKind::Click, bind(&CountUpRewardPanel::SendComment));
  if (infoButton) infoButton->AddListener(UiEventKind::Click, bind(&CountUpRewardPanel::ShowResultInfo));
  if (noticeElement) noticeElement->AddListener(UiEventKind::Click, bind(&CountUpRewardPanel::HideNotice));
  if (emptyActionButton) emptyActionButton->AddListener(UiEventKind::Click, bind(&CountUpRewardPanel::OnNothing));
  if (presetHiddenButton) presetHiddenButton->AddListener(UiEventKind::Click, bind(&CountUpRewardPanel::OnNothing));
  for (const engine::Ref<Label2D>& star : filledStars) {
    // All three stars share one handler, which tells them apart by the sender's name.
    if (star) star->AddListener(UiEventKind::AnimationEnd, bind(&CountUpRewardPanel::OnStarAnimationFinished));
  }
  if (introAnimation) {
    introAnimation->AddListener(UiEventKind::AnimationEnd, bind(&CountUpRewardPanel::OnIntroAnimationFinished));
  }
  for (const engine::Ref<Label2D>& animation : victoryAnimations) {
    // Both animations lead to the same handler, so it can run twice for one victory. The second
    // run writes the same texts and plays the pop clip again.
    if (animation) animation->AddListener(UiEventKind::AnimationEnd, bind(&CountUpRewardPanel::ShowBonusAmounts));
  }
  if (restoreButton) restoreButton->AddListener(UiEventKind::Click, bind(&CountUpRewardPanel::OnRestoreClicked));
}

// Puts every reused part back to its starting look and clears the figures of the battle before.
// What depends on the kind of battle is left to the result method that follows.
void CountUpRewardPanel::Open() {
  Screen2DHandler::Open();
  // A result starts with the single continue button. The result methods swap it for the pair when
  // there is a restore or a video to offer.
  SetShown(continueButton, true);
  SetShown(restorePanel, false);
  SetShown(pairContinueButton, false);
  SetShown(watchButton, false);
  SetShown(restoreButton, false);
  for (size_t i = 0; i < 3; ++i) {
    // The effects are switched off as whole objects, not just hidden. OnVideoBonusGranted
    // activates the bonus effects the same way once the server grants the bonus.
    if (bonusEffects[i]) bonusEffects[i]->gameObject()->SetActive(false);
    if (bonusGroups[i]) bonusGroups[i]->gameObject()->SetActive(false);
  }
  SetShown(pressElement, true);
  for (Element2D* e : {hiddenElement.Get(), winElement.Get(), switchElement.Get(), commentPanel.Get(),
                       winFollowUp.Get(), scoreFrame.Get(), bonusElement.Get(), extraPanel.Get()}) {
    SetShown(e, false);
  }
  SetShown(shareButton, false);
  for (const engine::Ref<Label2D>& detail : starDetails) SetShown(detail, false);
  // All five layouts are hidden with their labels, since the last battle may have used a different
  // one. TakeLayout then shows the one chosen.
  for (AmountLayout* layout : {&layouts[0], &layouts[1], &layouts[2], &layouts[3], &boardLayout}) {
    SetShown(layout->root, false);
    for (const engine::Ref<Label2D>& label : layout->amounts) SetShown(label, false);
    for (const engine::Ref<Label2D>& label : layout->bonus) SetShown(label, false);
  }
  // With no counter running, Update leaves the amounts alone until StartCounting. The zeroes here
  // are also the starting values that it writes to the labels.
  counting = {};
  shownAmounts = {};
  targets = {};
  introFinished = false;
  SetShown(noticeElement, false);
  for (size_t i = 0; i < 3; ++i) {
    SetShown(filledStars[i], false);
    SetShown(emptyStars[i], false);
    if (filledStars[i]) {
      // The clip is stopped as well as hidden, so that ShowStars begins it afresh for the stars
      // won this time.
      if (auto* animation = filledStars[i]->GetComponent<TimescaleIndependentAnimation>()) animation->Stop();
    }
  }
  // The music is stopped when the sound is on, before the win or loss sound plays.
  if (ClientSettings::Instance().IsSoundOn()) {
    if (MusicPlayer* music = MusicPlayer::Instance.Get()) music->Stop();
  }
  const bool won = GameFlowController::Instance().HasWon();
  PlaySound(won ? kWonSound : kLostSound);
  SetShown(wonMarker, won);
  SetShown(lostMarker, !won);
  const GameFlowController& flow = GameFlowController::Instance();
  if (flow.IsAttackMode()) SetShown(markerElement, flow.GetOpponentMarker() == 1);
  if (flow.IsBoardBattleMode()) SetShown(boardHiddenElement, false);
  // A won player battle is the one result that sets these percentages. Left over, they would
  // appear beside the amounts of a later campaign or board win.
  bonusValues = {};
  commanderBonus = 0;
  restoreCost = 0;
  // FillBoardCommanderRows alone sets this flag. Left true, it would make the next battle's rows
  // count growth instead of experience.
  boardResult = false;
  // FillRows writes no records for a campaign battle, so old ones would otherwise stay and move
  // the wrong commanders' experience.
  records.clear();
  rowFirstDisplay.clear();
  const TutorialManager& tutorial = TutorialManager::Instance();
  if (!tutorial.IsDone()) {
    // An early step hides both elements and a later one just the second: step 10 hides both, while
    // step 100 hides only tutorialElements[1].
    if (tutorial.GetStep() <= 15) SetShown(tutorialElements[0], false);
    if (tutorial.GetStep() <= 140) SetShown(tutorialElements[1], false);
  }
  if (bannerLabel) bannerLabel->SetTexture(LoadBanner(kBannerSuffix, kDefaultBanner));
  if (GameFlowController::Instance().GetResultAndHome().presetValues && presetHiddenButton) {
    if (engine::Transform* t = presetHiddenButton->transform(); t != nullptr && t->childCount() > 0) {
      for (int32_t i = 0; i < t->childCount(); ++i) {
        // The first child with an Element2D is hidden and the search ends there, so any further
        // children stay as they are.
        if (auto* first = t->GetChild(i)->GetComponent<Element2D>()) {
          first->SetVisible(false);
          break;
        }
      }
    }
  }
  // StepDailyCountdown runs only while this is set. SetupVideoBonus sets it again if this result
  // offers the video.
  videoBonus = false;
  dailyRequestSent = false;
  SetShown(noteAfterOpen, false);
}

void CountUpRewardPanel::Close() { Screen2DHandler::Close(); }

bool CountUpRewardPanel::IsCommentPanelShown() const { return commentPanel && commentPanel->IsVisible(); }

// Runs the window's steps once a frame. The flash of each commander row is hidden before
// StepExperienceFill, which may show it again, so a flash lasts a single frame unless it is
// renewed.
void CountUpRewardPanel::Update() {
  StepComment();
  StepCountUp();
  if (commanderList) {
    for (const engine::Ref<Element2D>& cell : commanderList->GetItemList()) {
      SetShown(At(CellChildren(cell.Get()), kRowFlash), false);
    }
  }
  StepDailyCountdown();
  StepExperienceFill();
}

void CountUpRewardPanel::StepComment() {
  // The checks below cost something each frame, so they run only while the panel is open.
  if (!IsCommentPanelShown() || !commentField) return;
  const std::string& text = commentField->GetText();
  // Text made only of blanks keeps the send button off, by the same rule that SendComment applies
  // before sending.
  SetButtonEnabled(commentSendButton, !Trimmed(text).empty());
  if (charactersLeftLabel) {
    // The length is counted in UTF-16 units and not in bytes, so an accented letter counts once
    // and most emoji count twice. With a limit of 100 and 30 units typed, 70 are left.
    const int32_t left = commentField->maxLength - static_cast<int32_t>(engine::Utf16Length(text));
    charactersLeftLabel->SetText(SafeFormat::Format(Text(kCharactersLeftText), left));
  }
}

// Raises the shown amounts towards their targets and writes them to the labels of the chosen
// layout. Each amount stops by itself when it arrives.
void CountUpRewardPanel::StepCountUp() {
  for (size_t i = 0; i < 4; ++i) {
    if (i >= 2 && !amountLabels[i]) continue;
    if (!counting[i]) continue;
    // The step is the target's share of the frame time, so amounts of any size take about one
    // second: a target of 3000 at 0.02 s a frame moves by 60 and arrives after 50 frames.
    int32_t step = engine::SaturateToInt32(engine::Time::deltaTime() * static_cast<float>(targets[i]));
    // Small targets would give a step of 0 and never arrive. A target of 20 at 0.02 s gives 0.4,
    // is raised to 1 and takes 20 frames.
    if (step <= 1) step = 1;
    shownAmounts[i] = SaturatingAdd(shownAmounts[i], step);
    // The last step may overshoot, so the value is set to the exact target. A target of 0 goes to
    // 1 and back to 0 within one frame and ends there.
    if (shownAmounts[i] >= targets[i]) {
      shownAmounts[i] = targets[i];
      counting[i] = false;
    }
    SetLabel(amountLabels[i], DeviceUtil::FormatCount(shownAmounts[i]));
  }
}

void CountUpRewardPanel::StepDailyCountdown() {
  // The countdown is needed while the video is offered but no use is left today. With a use left,
  // the label shows the number of uses instead.
  if (!videoBonus || DailyUsageModel::Instance().freeUseCount >= 1) return;
  const int32_t left = GameClock::SecondsToServerDayEnd();
  // Above two seconds the time left is shown. At two or less the countdown ends early and the
  // server is asked for the new day's state.
  if (left > 2) {
    SetLabel(remainingUsesLabel, DurationFormatter::Format(left));
    return;
  }
  // Clearing this makes the next frame return at the top, so the request is not sent again every
  // frame. Its reply reaches RefreshVideoBonusCount, which redraws the label.
  videoBonus = false;
  if (!dailyRequestSent) {
    dailyRequestSent = true;
    ServerApi::RequestDailyRun();
  }
}

// Advances every row's gain by one step a frame through its record's state. Counting adds a
// portion until the gain is used up or a level is reached; a reached level updates the text and
// goes on counting or to the cap; the cap fills the bar once and ends the row.
void CountUpRewardPanel::StepExperienceFill() {
  // The bars wait for the intro animation. A campaign result has no records, so it returns here
  // for good.
  if (!introFinished || !commanderList || records.empty()) return;
  const int32_t rows = commanderList->GetItemCount();
  for (int32_t i = 0; i < rows; ++i) {
    // Records are keyed by row index and not by commander. A row whose commander had no progress
    // record when it was filled has no entry and is skipped.
    auto found = records.find(i);
    if (found == records.end()) continue;
    CommanderGainRecord& r = found->second;
    const std::vector<Element2D*> children = CellChildren(commanderList->GetItem(i));
    const ProgressRecordManager::RecordPtr p = ProgressRecordManager::Instance().FindRecord(r.commanderId);
    // The progress record is looked up anew each frame, and a row whose commander is no longer
    // found is ended.
    if (p == nullptr) {
      r.state = CommanderGainRecord::kNothing;
    } else if (r.state == CommanderGainRecord::kCounting) {
      int32_t step = 1;
      // Experience moves by a hundredth of the distance to the next level, so a level takes about
      // 100 frames: a distance of 5000 gives 50 a frame, and one of 60 gives 0, raised to 1. Board
      // growth moves by 1.
      if (!boardResult) step = std::max(1, p->GetThresholdDistance(p->level + 1) / 100);
      // The last portion is whatever remains: with a step of 50 and 30 left, 30 is added.
      int32_t amount = r.gainLeft <= step ? r.gainLeft : step;
      SetShown(At(children, kRowFlash), false);
      if (boardResult) {
        // The question is asked before the counter is raised, as it needs the value before the
        // step together with the amount to be added.
        if (CommanderGrowthModel::Instance().WillStageChange(r.commanderId, p->GetCounterA(), amount)) {
          SetShown(At(children, kRowFlash), true);
          PlaySound(kGainSound);
        }
      } else {
        const int32_t next = GameDataRegistry::Instance().GetCommanderLevelThreshold(r.commanderId, p->level + 1);
        // A step stops exactly at the threshold and keeps the rest for the next level. With 980
        // experience, a step of 50 and a threshold of 1000, the amount is cut to 20 and the other
        // 30 stay in gainLeft.
        if (SaturatingAdd(p->GetExperience(), amount) >= next) {
          amount = next - p->GetExperience();
          r.state = CommanderGainRecord::kLevelReached;
          PlaySound(kGainSound);
        }
      }
      // Nothing left to add ends the row, but the bar below is still drawn in this pass. A lost
      // battle relies on this: its gain of 0 draws the current progress once and then stops.
      if (amount < 1) r.state = CommanderGainRecord::kNothing;
      r.gainLeft -= amount;
      if (boardResult) {
        // Never past the growth the commander's track holds.
        p->SetCounterA(std::min(SaturatingAdd(p->GetCounterA(), amount),
                                CommanderGrowthModel::Instance().GetGrowthCap(r.commanderId)));
      } else {
        // The animation writes into the commander's progress record itself. Later frames read the
        // experience back from there, so the bar and the record move together.
        p->SetExperience(SaturatingAdd(p->GetExperience(), amount));
      }
      // FillRows hides this holder, and it appears with the first step of the count.
      if (Element2D* holder = At(children, kRowBar)) {
        holder->SetVisible(true);
        if (auto* bar = holder->GetChildComponent<ProgressBar2D>(kBarChild)) {
          bar->SetValue(boardResult ? CommanderGrowthModel::Instance().GetGrowthProgress(r.commanderId)
                                    : p->GetLevelProgress());
        }
        if (auto* text = holder->GetChildComponent<Label2D>(kBarTextChild)) {
          text->SetText(boardResult ? CommanderGrowthModel::Instance().GetGrowthProgressText(r.commanderId)
                                    : p->GetLevelProgressText());
        }
      }
    } else if (r.state == CommanderGainRecord::kLevelReached) {
      if (Label2D* level = LabelAt(children, kRowLevel)) level->SetText(Text(kLevelText) + std::to_string(p->level));
      if (boardResult) {
        r.state = CommanderGrowthModel::Instance().IsGrowthMaxed(r.commanderId, p->GetCounterA())
                      ? CommanderGainRecord::kAtCap
                      : CommanderGainRecord::kCounting;
      } else {
        // At the rank's level cap the count stops and any gain still left in the record is not
        // added. Otherwise the next frame goes on with the remainder.
        r.state = p->IsAtRankLevelCap() ? CommanderGainRecord::kAtCap : CommanderGainRecord::kCounting;
        // This runs once for each level reached, so a gain that spans three levels reports three
        // events.
        AnalyticsBridge::TrackCustomEvent(kLevelUpEvent, {{"commander", std::string(p->GetAnalyticsName())},
                                                          {"level", std::to_string(p->level)}});
      }
    } else if (r.state == CommanderGainRecord::kAtCap) {
      if (Element2D* holder = At(children, kRowBar)) {
        holder->SetVisible(true);
        if (auto* bar = holder->GetChildComponent<ProgressBar2D>(kBarChild)) bar->SetValue(1.0f);
        if (auto* text = holder->GetChildComponent<Label2D>(kBarTextChild)) text->SetText(Text(kCapText));
      }
      // The full bar and the cap text need drawing just once, so the row is ended here.
      r.state = CommanderGainRecord::kNothing;
    }
    const size_t row = static_cast<size_t>(i);
    // The gain texts are shown once per row, after its first step. Later frames find the flag
    // cleared and leave them alone.
    if (row < rowFirstDisplay.size() && rowFirstDisplay[row]) {
      rowFirstDisplay[row] = false;
      if (r.totalGain >= 1 && p != nullptr) ShowRowGains(children.data(), children.size(), r, p->level);
    }
  }
}

// Writes a row's total gain, the rate or commander bonus on top of it and, if the gain reaches the
// next level, the level-up badge and banner. StepExperienceFill calls it once for a row with a
// gain of at least 1.
void CountUpRewardPanel::ShowRowGains(Element2D* const* children, size_t childCount,
                                      const CommanderGainRecord& record, int32_t level) {
  const std::vector<Element2D*> c(children, children + childCount);
  const ProgressRecordManager::RecordPtr p = ProgressRecordManager::Instance().FindRecord(record.commanderId);
  if (p == nullptr) return;
  std::string format = Text(kGainText);
  SetShown(At(c, kRowRateHolder), false);
  if (boardResult) {
    format = Text(kBoardGainText);
    // A board rate above 100 % shows what it adds.
    const float rate = PlayerStateModel::Instance().percentA;
    if (rate > 100.0f) {
      format = Text(kBoardRateGainText);
      SetShown(At(c, kRowRateHolder), true);
      if (Label2D* label = LabelAt(c, kRowRate)) {
        // A rate of 125 shows 25, as the first 100 % is the plain gain.
        label->SetText(SafeFormat::Format(Text(kBonusText), engine::SaturateToInt32(rate - 100.0f)));
      }
    }
  }
  if (Label2D* gain = LabelAt(c, kRowGain)) gain->SetText(std::string(kPlus) + SafeFormat::Format(format, record.totalGain));
  SetShown(At(c, kRowGainHolder), true);
  // The bonus is shown for the player's own commanders and not for another player's. It is above
  // zero only after a player battle, since Open resets it and the other results leave it so.
  if (commanderBonus > 0 && !p->IsForeign()) {
    if (Label2D* bonus = LabelAt(c, kRowBonus)) {
      bonus->SetText(SafeFormat::Format(Text(kBonusText), commanderBonus));
      SetShown(At(c, kRowBonusHolder), true);
    }
  }
  // A row that has just reached a level gets the badge at once. Otherwise the remaining gain must
  // be enough to get there: 900 experience with 150 left passes a threshold of 1000, while 900
  // with 50 left returns here.
  if (record.state != CommanderGainRecord::kLevelReached) {
    const int32_t next = GameDataRegistry::Instance().GetCommanderLevelThreshold(record.commanderId, level + 1);
    if (SaturatingAdd(p->GetExperience(), record.gainLeft) < next) return;
  }
  if (level == kBadgeLevel) return;
  SetShown(At(c, kRowLevelUpBadge), true);
  if (Label2D* banner = LabelAt(c, kRowBanner)) banner->SetTexture(LoadBanner(kLevelUpSuffix, kDefaultLevelUp));
}

// The banner's name is the current language's name followed by the suffix. A language without a
// picture of its own gets the fallback.
std::shared_ptr<engine::Texture> CountUpRewardPanel::LoadBanner(std::string_view suffix,
                                                                std::string_view fallback) const {
  const std::string name =
      std::string(ClientSettings::LanguageName(ClientSettings::Instance().GetLanguageIndex())) + std::string(suffix);
  std::shared_ptr<engine::Texture> texture = ResourceLoader::Instance().LoadScaledPrefab(name);
  if (!texture) texture = ResourceLoader::Instance().LoadScaledPrefab(fallback);
  return texture;
}

// ---- fill entries ----

void CountUpRewardPanel::TakeLayout(const AmountLayout& layout) {
  // The rest of the window works on amountLabels, bonusLabels and the item labels, without knowing
  // which layout they belong to. This has to run before anything writes or colours the amounts.
  SetShown(layout.root, true);
  for (size_t i = 0; i < 4; ++i) {
    amountLabels[i] = layout.amounts[i];
    SetShown(amountLabels[i], true);
  }
  // A layout without an item or bonus labels hands over empty references, which also drops those
  // of the layout used before.
  itemCountLabel = layout.itemCount;
  itemIconLabel = layout.itemIcon;
  bonusLabels = layout.bonus;
}

// The colour goes to the labels taken by TakeLayout, and those the layout lacks are skipped.
void CountUpRewardPanel::ColourAmounts(bool won) {
  const std::array<float, 4>& c = won ? kWinColour : kLossColour;
  for (const engine::Ref<Label2D>& label : amountLabels) {
    if (label) label->SetTextColor(c[0], c[1], c[2], c[3]);
  }
}

void CountUpRewardPanel::ShowOutcome(bool won) {
  if (won) {
    SetShown(winElement, true);
    StartCoroutine(FlashHeader());
    ShowRewardModel();
  } else {
    SetShown(victoryDecoration, false);
  }
  SetShown(winPanel, won);
  SetShown(lossPanel, !won);
  // SetTitle writes to the label chosen here, so ShowOutcome has to run before it.
  titleLabel = won ? winTitleLabel : lossTitleLabel;
}

// Writes the starting value, 0 after Open, and sets the first count amounts going. StepCountUp
// does the rest from the next Update on, so the targets must be set by then.
void CountUpRewardPanel::StartCounting(size_t count) {
  for (size_t i = 0; i < count; ++i) {
    SetLabel(amountLabels[i], std::to_string(shownAmounts[i]));
    counting[i] = true;
  }
}

void CountUpRewardPanel::SetTitle(int32_t percent) {
  if (titleLabel) titleLabel->SetText(SafeFormat::Format(Text(kTitleText), percent) + std::string(kPercentSuffix));
}

void CountUpRewardPanel::ShowCampaignResult(int32_t stars, int32_t a1, int32_t a2, int32_t percent,
                                            const std::vector<int32_t>& commanderIds,
                                            const std::vector<int32_t>& entryIds,
                                            const std::vector<int32_t>& newCommanderIds) {
  SetShown(switchElement, BuildConfig::DevelopmentAids);
  SetShown(markerElement, false);
  SetShown(scorePanel, false);
  TakeLayout(layouts[kTwoResource]);
  // The two-resource layout also has a fourth label. Dropping both references keeps later code
  // from counting or colouring anything beyond the two campaign amounts.
  amountLabels[2] = nullptr;
  amountLabels[3] = nullptr;
  ShowStars(stars);
  // TakeLayout has just shown the fourth label, so its text is blanked to leave nothing on the
  // screen.
  for (const AmountLayout& layout : layouts) SetLabel(layout.amounts[3], "");
  const bool won = GameFlowController::Instance().HasWon();
  ShowOutcome(won);
  ColourAmounts(won);
  targets[0] = a1;
  targets[1] = a2;
  StartCounting(2);
  SetTitle(percent);
  // The follow-up part is held back until the tutorial is finished, as in a board win. A won
  // player battle shows it without this condition.
  if (won && TutorialManager::Instance().IsFinished()) SetShown(winFollowUp, true);
  FillCommanderRows(commanderIds);
  FillEntryRows(entryIds);
  ShowNewCommander(newCommanderIds);
}

void CountUpRewardPanel::ShowBoardBattleResult(int32_t stars, int32_t a1, int32_t a2, int32_t a3, int32_t a4,
                                               int32_t percent, const std::vector<int32_t>& commanderIds,
                                               const std::vector<int32_t>& entryIds,
                                               const std::vector<int32_t>& newCommanderIds) {
  SetShown(switchElement, BuildConfig::DevelopmentAids);
  SetShown(markerElement, false);
  SetShown(scorePanel, false);
  TakeLayout(boardLayout);
  for (const engine::Ref<Label2D>& other : boardOtherLabels) SetShown(other, false);
  ShowStars(stars);
  const bool won = GameFlowController::Instance().HasWon();
  ShowOutcome(won);
  ColourAmounts(won);
  // The board layout has labels for all four amounts, so all four count.
  targets = {a1, a2, a3, a4};
  StartCounting(4);
  SetTitle(percent);
  if (won && TutorialManager::Instance().IsFinished()) SetShown(winFollowUp, true);
  // This call also marks the result as a board one, which switches the rows from experience to
  // growth.
  FillBoardCommanderRows(commanderIds);
  FillEntryRows(entryIds);
  ShowNewCommander(newCommanderIds);
}

void CountUpRewardPanel::ShowPlayerBattleResult(
    int32_t stars, int32_t a1, int32_t a2, int32_t a3, int32_t scoreChange, int32_t percent,
    const std::vector<int32_t>& commanderIds, const std::vector<int32_t>& entryIds,
    const std::vector<int32_t>& newCommanderIds, int32_t plusValue, int32_t commanderBonusValue, int32_t b1,
    int32_t b2, int32_t b3, int32_t c1, int32_t c2, int32_t c3, int32_t lineValue, int32_t itemId,
    int32_t itemCountValue, bool attackExtras, int32_t a4, const TroopCounts* lostTroops) {
  SetShown(switchElement, BuildConfig::DevelopmentAids);
  SetShown(markerElement, false);
  const bool preset = GameFlowController::Instance().GetResultAndHome().presetValues;
  const int32_t mainLevel = PlayerProfile::Instance().GetValue(1);
  // The note needs all of these at once: no star, the attack extras, no preset values and a main
  // level of at least 6.
  SetShown(noteElement, stars == 0 && attackExtras && !preset && mainLevel >= 6);
  const bool three = PlayerData::GetBattleToggle();
  // The item and the toggle together choose one of four layouts: an item with the toggle on takes
  // the three-resource item layout, and no item with it off takes the plain two-resource one.
  const size_t layout = itemId != 0 ? (three ? kThreeResourceItem : kTwoResourceItem)
                                    : (three ? kThreeResource : kTwoResource);
  TakeLayout(layouts[layout]);
  if (itemId != 0) {
    SetLabel(itemCountLabel, std::to_string(itemCountValue));
    if (itemIconLabel) {
      if (auto row = GameDataRegistry::Instance().GetRowByKey(std::to_string(itemId))) {
        itemIconLabel->SetTexture(ResourceLoader::Instance().LoadCategory14Icon(row->iconName));
      }
    }
    // The workshop's notice tells of the won item; a catalogued item is
    // reported with its kind.
    ExchangeModel::Instance().NoticeFlag = true;
    if (const auto kind = GameDataRegistry::Instance().GetExchangeCatalogueRow(itemId)) {
      // The kind is checked before it is used as an index, so a kind outside 1 to 3 gets the empty
      // word at 0 and cannot read past the array.
      const std::string_view word = kind->type >= 1 && kind->type <= 3 ? kItemKindWords[static_cast<size_t>(kind->type)]
                                                                       : kItemKindWords[0];
      // For item 12 of kind 2 the detail reads "item_material_12", and the number won goes along
      // as the event's value.
      AnalyticsBridge::TrackEvent(kItemWonEvent, kItemWonLabel, AnalyticsBridge::kCategoryNumber, itemCountValue,
                                  std::string(kItemWonDetail) + std::string(word) + std::string(kItemWonSeparator) +
                                      std::to_string(itemId));
    }
  }
  ShowStars(stars);
  SetShown(scorePanel, true);
  SetShown(scoreFrame, true);
  SetShown(noteLineLabel, false);
  const bool won = GameFlowController::Instance().HasWon();
  if (won) {
    // For a win this chooses between the single continue button and the pair with the video. The
    // restore branch further down needs a loss, so the two do not compete for the buttons.
    if (attackExtras) SetupVideoBonus(stars);
    SetShown(winScoreLabel, true);
    SetShown(lossScoreLabel, false);
    SetShown(lossLineLabel, false);
    SetShown(winLineLabel, true);
    SetLabel(winScoreLabel, std::string(kPlus) + std::to_string(scoreChange));
    SetLabel(plusValueLabel, std::string(kPlus) + std::to_string(plusValue));
    SetLabel(winLineLabel, std::string(kPlus) + std::to_string(lineValue));
    const int32_t factor = PlayerData::GetResultBonus();
    // The note on the factor appears only if there is a factor and it had something to work on, as
    // a line value of 0 has nothing to explain.
    if (factor >= 1 && lineValue >= 1 && noteLineLabel) {
      noteLineLabel->SetVisible(true);
      noteLineLabel->SetText(SafeFormat::FormatArgs(Text(kNoteText), {factor}));
    }
    // The percentages are just stored here. ShowBonusAmounts writes them when a victory animation
    // ends.
    bonusValues = {b1, b2, b3};
    for (const engine::Ref<Element2D>& further : extraHidden) SetShown(further, false);
    if (mainLevel >= kExtraPanelLevel && extraPanel) {
      extraPanel->SetVisible(true);
      const std::array<int32_t, 3> counts = {c1, c2, c3};
      for (size_t i = 0; i < 3; ++i) {
        SetShown(extraLabels[i], true);
        SetLabel(extraLabels[i], std::to_string(counts[i]));
      }
    }
  } else {
    SetShown(extraPanel, false);
    SetShown(winScoreLabel, false);
    SetShown(lossScoreLabel, true);
    // The change is written as it comes, without a sign added here, whereas a win puts a plus in
    // front.
    SetLabel(lossScoreLabel, std::to_string(scoreChange));
    SetLabel(plusValueLabel, "");
    SetShown(lossLineLabel, true);
    SetShown(winLineLabel, false);
    // The minus is added only to a value of at least 1, so no loss reads "0" and not "-0".
    SetLabel(lossLineLabel, (lineValue >= 1 ? std::string(kMinus) : std::string()) + std::to_string(lineValue));
  }
  ShowOutcome(won);
  ColourAmounts(won);
  targets = {a1, a2, a3, a4};
  commanderBonus = commanderBonusValue;
  StartCounting(4);
  SetShown(scorePanel, true);
  SetTitle(percent);
  const GameMode mode = GameFlowController::Instance().GetMode();
  // A clan war or a battle with preset values offers no share button, and so no way into the
  // comment panel.
  if (mode != GameMode::ClanWar && !preset) SetShown(shareButton, true);
  if (won) SetShown(winFollowUp, true);
  SetShown(restorePanel, false);
  // The cost is worked out before the branch below, which depends on it, and is kept for the
  // restore button's handler and the payment.
  restoreCost = ComputeRestoreCost(commanderIds, lostTroops);
  const bool playerMode = mode == GameMode::Attack || mode == GameMode::ClanWar;
  // The plain rows are the normal case. The restore is offered after a lost attack or clan war
  // battle without preset values, and only if restoring would cost something.
  if (preset || restoreCost < 1 || won || !playerMode) {
    FillCommanderRows(commanderIds);
  } else {
    SetShown(continueButton, false);
    SetShown(pairContinueButton, true);
    SetShown(restoreButton, true);
    if (pairContinueButton) {
      // The pair button is connected here because Show does not do it. Without this the player
      // could not go on from a lost battle by that button.
      pairContinueButton->AddListener(UiEventKind::Click,
                                      UiEventHandler::Bind(this, &CountUpRewardPanel::OnContinueClicked));
    }
    SetShown(restorePanel, true);
    SetShown(commanderListFrame, false);
    FillRestoreCommanderRows(commanderIds);
    FillLostTroops(lostTroops);
    // The offer stays visible to a player who cannot pay, but its button is off.
    SetButtonEnabled(restoreButton, MainSceneController::GetWallet().HasPremium(restoreCost) && restoreCost >= 1);
  }
  FillEntryRows(entryIds);
  ShowNewCommander(newCommanderIds);
}

// Shows earned stars over their empty frames and plays their clip. With 2 stars the first two are
// filled and the third stays an empty frame; a negative number leaves all three places bare, as
// Open hid the frames.
void CountUpRewardPanel::ShowStars(int32_t stars) {
  for (int32_t i = 1; i <= 3; ++i) {
    const size_t k = static_cast<size_t>(i - 1);
    if (stars < 0) {
      SetShown(filledStars[k], false);
    } else if (stars < i) {
      SetShown(filledStars[k], false);
      SetShown(emptyStars[k], true);
    } else {
      SetShown(emptyStars[k], true);
      SetShown(filledStars[k], true);
      if (filledStars[k]) {
        if (auto* animation = filledStars[k]->GetComponent<TimescaleIndependentAnimation>()) {
          animation->Play(std::string(kStarClip));
        }
      }
    }
  }
}

void CountUpRewardPanel::ShowRewardModel() {
  Element3D* view = rewardView.Get();
  if (view == nullptr) return;
  if (engine::Camera* camera = view->previewCamera.Get()) camera->SetOrthographicSize(kVictoryCameraSize);
  // The camera is fitted after its size is set, and before the model is put into the view.
  view->FitCameraToScreen();
  engine::GameObject* model = PrefabSpawner::GetPooled(kVictoryModel);
  if (model == nullptr) return;
  // The preview camera draws only its own layer.
  const int layer = engine::LayerMask::NameToLayer(std::string(kVictoryModelLayer));
  // An unknown layer name gives a negative number. The model then keeps the layer it has, as a
  // negative layer cannot be set.
  if (layer >= 0) SetLayerOfTree(model->transform(), layer);
  view->SetModel(model);
  // The model comes from a pool and may be inactive, so it is switched on once its layer and view
  // are set.
  model->SetActive(true);
}

engine::IEnumerator CountUpRewardPanel::FlashHeader() {
  SetShown(headerElement, false);
  // The header is hidden for this wait and then shown again, while the rest of the result carries
  // on.
  co_await engine::WaitForSeconds{kHeaderFlashSeconds};
  SetShown(headerElement, true);
}

void CountUpRewardPanel::FillCommanderRows(const std::vector<int32_t>& ids) { FillRows(commanderList.Get(), ids, kPlainRows); }

void CountUpRewardPanel::FillBoardCommanderRows(const std::vector<int32_t>& ids) {
  // StepExperienceFill and ShowRowGains read this flag in later frames to choose growth over
  // experience.
  boardResult = true;
  FillRows(commanderList.Get(), ids, kBoardRows);
}

void CountUpRewardPanel::FillRestoreCommanderRows(const std::vector<int32_t>& ids) {
  FillRows(restoreCommanderList.Get(), ids, kRestoreRows);
}

// Builds one row per commander for all three kinds and, outside the campaign, the gain record that
// StepExperienceFill works through. The kind decides which gain and cap apply and whether fallen
// commanders are disabled.
void CountUpRewardPanel::FillRows(ListView2D* list, const std::vector<int32_t>& ids, int32_t kind) {
  if (list == nullptr) return;
  // Each row gets its flag back, so its gain texts are shown once for this result too.
  rowFirstDisplay.assign(ids.size(), true);
  list->Clear();
  const std::vector<Element2D*> cells = list->AddItems(static_cast<int32_t>(ids.size()));
  const bool campaign = GameFlowController::Instance().IsCampaignMode();
  const bool won = GameFlowController::Instance().HasWon();
  ProgressRecordManager& manager = ProgressRecordManager::Instance();
  for (size_t i = 0; i < ids.size() && i < cells.size(); ++i) {
    const int32_t c = ids[i];
    const ProgressRecordManager::RecordPtr record = manager.FindRecord(c);
    BattleUnit* entity = manager.FindEntityByCommander(c);
    const std::vector<Element2D*> children = CellChildren(cells[i]);
    if (kind == kPlainRows) {
      if (auto* hidden = cells[i]->GetChildComponent<Element2D>(kRowHiddenChild)) hidden->SetVisible(false);
    } else if (kind == kRestoreRows) {
      SetShown(At(children, kRowFlash), false);
    }
    // A commander without a progress record keeps its cell, with the prefab's contents, so that
    // the row indexes still match the ids.
    if (record == nullptr) continue;
    const bool foreign = record->IsForeign();
    if (Label2D* name = LabelAt(children, kRowName)) name->SetText(record->GetName() + (foreign ? Text(kForeignText) : ""));
    SetShown(At(children, kRowForeignMark), foreign);
    // A commander without a portrait of its own shows the commanders' pictogram.
    if (Label2D* portrait = LabelAt(children, kRowPortrait)) {
      IconSheet::ShowOr(portrait, CommanderPortrait(c), Icon::Commanders);
    }
    if (Label2D* level = LabelAt(children, kRowLevel)) level->SetText(Text(kLevelText) + std::to_string(record->level));
    if (Element2D* badges = At(children, kRowBadges)) {
      badges->SetVisible(false);
      for (int32_t n = 1; n <= 5; ++n) {
        const std::string badge =
            std::to_string(n) + std::string(kBadgeSuffix) + (n >= 2 ? std::string(kBadgePlural) : std::string());
        if (auto* e = badges->GetChildComponent<Element2D>(badge)) e->SetVisible(n == record->rank);
      }
    }
    // These are the experience bar, the level-up badge and the holders of the rate, the gain and
    // the bonus. They start hidden, and StepExperienceFill and ShowRowGains bring back those that
    // apply.
    for (size_t hidden : {size_t{5}, size_t{6}, size_t{14}, size_t{10}, size_t{11}}) SetShown(At(children, hidden), false);
    if (entity != nullptr) {
      if (auto* bar = dynamic_cast<ProgressBar2D*>(At(children, kRowHealth))) {
        const float total = record->GetTotalHealth();
        // A record without health reads as an empty bar, never inf or NaN.
        const float fraction = total > 0.0f ? entity->GetHealth().ToFloat() / total : 0.0f;
        StartCoroutine(RevealHealthBar(bar, fraction));
        // The bar stays off until RevealHealthBar has waited and set its value, so it does not
        // show a wrong level in the meantime.
        bar->Disable();
      }
    }
    if (!campaign) {
      CommanderGainRecord gain;
      // Another player's commander gets a default record without an id or a gain, as the battle
      // brings this player no progress with it.
      if (!foreign) {
        gain.commanderId = c;
        const bool capped = kind == kBoardRows
                                ? CommanderGrowthModel::Instance().IsGrowthMaxed(c, record->GetCounterA())
                                : record->IsAtRankLevelCap();
        if (won) {
          // Board battles count battleGainB alone, while the others add both: gains of 200 and 50
          // make 250.
          gain.totalGain = kind == kBoardRows ? record->battleGainB
                                              : SaturatingAdd(record->battleGainA, record->battleGainB);
          gain.gainLeft = gain.totalGain;
          gain.state = capped ? CommanderGainRecord::kAtCap : CommanderGainRecord::kCounting;
        } else if (capped) {
          gain.state = CommanderGainRecord::kAtCap;
        } else {
          // A loss adds nothing but still counts once, because that first pass is what draws the
          // bar at the commander's present progress.
          gain.gainLeft = 0;
          gain.state = CommanderGainRecord::kCounting;
        }
      }
      records[static_cast<int32_t>(i)] = gain;
    }
    // A default Fixed is zero, so this finds the commanders who fell in the battle. Those without
    // a battle unit are left enabled.
    if (kind == kRestoreRows && entity != nullptr && entity->GetHealth() <= Fixed{}) {
      if (auto* cell = dynamic_cast<ComplexComponent2D*>(cells[i])) cell->Disable();
    }
  }
  list->CenterContent();
}

void CountUpRewardPanel::FillEntryRows(const std::vector<int32_t>& ids) {
  if (!entryList) return;
  entryList->Clear();
  const std::vector<Element2D*> cells = entryList->AddItems(static_cast<int32_t>(ids.size()));
  for (size_t i = 0; i < ids.size() && i < cells.size(); ++i) {
    TimedEntry* entry = TimedEntryRegistry::Instance().Find(ids[i]);
    // An entry that is no longer registered leaves its cell as the prefab made it, and the others
    // keep their places.
    if (entry == nullptr) continue;
    const std::vector<Element2D*> children = CellChildren(cells[i]);
    if (Label2D* name = LabelAt(children, 0)) name->SetText(entry->GetName());
    if (Label2D* icon = LabelAt(children, 1)) icon->SetTexture(ResourceLoader::Instance().LoadCategory19Icon(entry->GetIconName()));
  }
  entryList->CenterContent();
}

void CountUpRewardPanel::ShowNewCommander(const std::vector<int32_t>& ids) {
  if (ids.empty()) return;
  // The window has room for one new commander, so further ids in the list are not shown.
  const int32_t c = ids.front();
  SetShown(newCommanderNotice, false);
  const ProgressRecordManager::RecordPtr record = ProgressRecordManager::Instance().FindRecord(c);
  const std::shared_ptr<const CommanderRow> row = GameDataRegistry::Instance().GetCommanderRow(c);
  // A commander counts as new when there is no record yet or when its unlock marker is set. The
  // other texts are for one the player already had.
  const bool fresh = record == nullptr || record->unlockMarker;
  if (fresh) {
    if (newCommanderTitle) newCommanderTitle->SetTextById(159);
    if (newCommanderSubtitle) newCommanderSubtitle->SetTextById(1429);
    SetShown(newCommanderState, false);
    SetShown(newCommanderLocked, false);
  } else {
    if (newCommanderTitle) newCommanderTitle->SetTextById(158);
    if (newCommanderSubtitle) newCommanderSubtitle->SetTextById(1430);
    const int32_t state = record->UpdateState();
    if (state == ProgressRecord::kStateAvailable || state == ProgressRecord::kStateBusy) {
      SetShown(newCommanderLocked, false);
      SetShown(newCommanderState, true);
      if (row) SetLabel(newCommanderStateValue, std::to_string(row->id));
    }
  }
  if (record != nullptr && newCommanderPortrait) newCommanderPortrait->SetTexture(CommanderPortrait(c));
  if (row) SetLabel(newCommanderName, row->GetName());
  if (SoundPlayer* sounds = SceneRefs::soundPlayer.Get()) sounds->PlayUnitVoice(c, 2);
}

// Offers the video for doubling the loot or falls back to the plain continue button. It runs for a
// won player battle with the attack extras and connects the buttons it shows.
void CountUpRewardPanel::SetupVideoBonus(int32_t stars) {
  const auto onContinue = UiEventHandler::Bind(this, &CountUpRewardPanel::OnContinueClicked);
  const bool preset = GameFlowController::Instance().GetResultAndHome().presetValues;
  // The offer needs all three stars, the switch in the player's info and a battle without preset
  // values. Missing one of them leaves the single button.
  if (stars != 3 || !PlayerData::GetInfo().videoBonusOn || preset) {
    SetShown(continueButton, true);
    SetShown(pairContinueButton, false);
    SetShown(watchButton, false);
    if (continueButton) continueButton->AddListener(UiEventKind::Click, onContinue);
    return;
  }
  videoBonus = true;
  SetShown(continueButton, false);
  SetShown(pairContinueButton, true);
  SetButtonEnabled(watchButton, true);
  SetShown(watchButton, true);
  if (pairContinueButton) pairContinueButton->AddListener(UiEventKind::Click, onContinue);
  if (watchButton) {
    watchButton->AddListener(UiEventKind::Click, UiEventHandler::Bind(this, &CountUpRewardPanel::OnWatchVideoClicked));
  }
  const int32_t uses = DailyUsageModel::Instance().freeUseCount;
  SetLabel(remainingUsesLabel, SafeFormat::Format(Text(kUsesText), uses));
  // Without a use left the watch button is off and the label shows the time to the end of the
  // server's day. StepDailyCountdown then keeps that time current, as videoBonus is already set.
  if (uses < 1) {
    ServerApi::RequestDailyRun();
    SetButtonEnabled(watchButton, false);
    SetLabel(remainingUsesLabel, DurationFormatter::Format(GameClock::SecondsToServerDayEnd()));
  }
}

void CountUpRewardPanel::FillLostTroops(const TroopCounts* lostTroops) {
  if (!lostTroopList || lostTroops == nullptr) return;
  lostTroopList->Clear();
  const std::vector<Element2D*> cells = lostTroopList->AddItems(static_cast<int32_t>(lostTroops->size()));
  size_t i = 0;
  for (const auto& [type, count] : *lostTroops) {
    if (i >= cells.size()) break;
    const std::vector<Element2D*> children = CellChildren(cells[i++]);
    // The icon is part 0 and the count is part 4, so a cell needs at least five parts.
    if (children.size() < 5) continue;
    if (Label2D* icon = LabelAt(children, 0)) {
      if (auto row = GameDataRegistry::Instance().GetTroopRow(type)) {
        IconSheet::ShowOr(icon, ResourceLoader::Instance().LoadCategory3Icon(row->iconName), IconSheet::ForTroop(row.get()));
      }
    }
    if (Label2D* label = LabelAt(children, 4)) label->SetText(std::to_string(count));
  }
  lostTroopList->CenterContent();
}

// Adds up the premium price for making good the battle: the recovery time of the player's own
// commanders, and the training time and resources of the lost troops. A result of 0 means there is
// nothing to restore, and the offer is not made.
int32_t CountUpRewardPanel::ComputeRestoreCost(const std::vector<int32_t>& commanderIds,
                                               const TroopCounts* lostTroops) {
  const BootstrapService& bootstrap = BootstrapService::Instance();
  int32_t sum = 0;
  for (int32_t id : commanderIds) {
    const ProgressRecordManager::RecordPtr record = ProgressRecordManager::Instance().FindRecord(id);
    if (record == nullptr || record->IsForeign()) continue;
    const int32_t remaining = record->GetRemainingSeconds();
    // Each commander's time is priced on its own, while the training time of the troops is added
    // up first and priced once. Commanders who are ready cost nothing.
    if (remaining >= 1) sum = SaturatingAdd(sum, bootstrap.GetTimeSkipCost(remaining));
  }
  if (lostTroops == nullptr) return sum;
  const int32_t bonus = InventoryCounts::Instance().GetValue24();
  int32_t time = 0;
  std::array<int32_t, 3> resources{};
  const auto addCost = [&resources](int32_t kind, int32_t n, int32_t perUnit) {
    // A troop without a cost in this slot or with a resource outside 1 to 3 adds nothing, which
    // also keeps the index below within the array.
    if (perUnit < 1 || kind < 1 || kind > 3) return;
    // The product is taken in 64 bits and capped before it is added, so a large army cannot
    // overflow the sum.
    const int64_t total = int64_t{n} * perUnit;
    resources[static_cast<size_t>(kind - 1)] =
        SaturatingAdd(resources[static_cast<size_t>(kind - 1)], static_cast<int32_t>(std::min<int64_t>(total, INT32_MAX)));
  };
  for (const auto& [type, n] : *lostTroops) {
    if (auto row = GameDataRegistry::Instance().GetTroopRow(type)) {
      const float divisor = 100.0f + static_cast<float>(bonus);
      // The bonus shortens the training time and the result is rounded up per troop: 60 seconds
      // with a bonus of 25 gives 6000 / 125 = 48, so ten such troops add 480. A divisor of zero or
      // less counts as no time.
      const int32_t perUnit =
          divisor > 0.0f ? engine::SaturateToInt32(std::ceil(100.0f * static_cast<float>(row->trainingSeconds) / divisor))
                         : 0;
      time = SaturatingAdd(time, static_cast<int32_t>(std::min<int64_t>(int64_t{n} * perUnit, INT32_MAX)));
    }
    // A troop can cost two resources, and each goes into the sum of its own kind.
    addCost(UnitStatsModel::GetRowValueA(type), n, UnitStatsModel::GetStatAtCurrentLevel(type));
    addCost(UnitStatsModel::GetRowValueB(type), n, UnitStatsModel::GetStat2AtCurrentLevel(type));
  }
  if (time >= 1) sum = SaturatingAdd(sum, bootstrap.GetTimeSkipCost(time));
  if (resources[0] >= 1) sum = SaturatingAdd(sum, MainSceneController::GetResource1ShortfallCost(resources[0]));
  if (resources[1] >= 1) sum = SaturatingAdd(sum, MainSceneController::GetResource2ShortfallCost(resources[1]));
  if (resources[2] >= 1) sum = SaturatingAdd(sum, MainSceneController::GetResource3ShortfallCost(resources[2]));
  return sum;
}

engine::IEnumerator CountUpRewardPanel::RevealHealthBar(engine::Ref<ProgressBar2D> bar, float fraction) {
  co_await engine::WaitForSeconds{kHealthRevealSeconds};
  // The row may have been removed during the wait. The reference is taken by value, so it can be
  // tested here.
  if (!bar) co_return;
  bar->SetValue(fraction);
  bar->Enable();
}

// ---- actions ----

void CountUpRewardPanel::OnContinueClicked(const UiEvent&) { Continue(); }

// Leaves the result for the board's garrison choice or for home. It serves the continue buttons, a
// touch on the panel and a paid restore alike.
void CountUpRewardPanel::Continue() {
  PathLineRenderer::Instance().ClearAll();
  Close();
  // A battle with preset values changed the profile the server holds: the
  // player's profile goes to it again (120001).
  if (GameFlowController::Instance().GetResultAndHome().presetValues) {
    PlayerData::RequestPlayerInfo();
    // The preset values are dropped after the check above has used them, so that the next battle
    // does not start out as a preset one.
    GameFlowController::Instance().ClearPresetValues();
  }
  GameFlowController& flow = GameFlowController::Instance();
  if (flow.IsBoardBattleMode() && flow.HasWon()) {
    const PlayerStateModel& board = PlayerStateModel::Instance();
    const BoardEntry* entry = board.FindEntry(board.currentEntryId);
    // A won board battle goes back to the board when the entry had a holder
    // or the scene draws its opponents; a free entry, or one the board no
    // longer holds, returns home.
    if (entry != nullptr && (entry->ownerSlot >= 0 || board.openCount >= 1)) {
      // If the window cannot be made, the code falls through to ReturnHome, so the player is not
      // left without a screen.
      if (auto* assign = WindowManager::Instance().GetOrCreate<EntryAssignWindow>()) {
        assign->Open();
        assign->OpenGarrisonChoice();
        return;
      }
    }
  }
  flow.ReturnHome();
}

void CountUpRewardPanel::OnRestoreClicked(const UiEvent&) {
  if (restoreCost == 0) return;
  if (restoreCost > 0 && MainSceneController::GetWallet().HasPremium(restoreCost)) {
    // Nothing is paid yet: the request goes out from OnRestoreConfirmed once the player agrees to
    // the price shown.
    PopupManager::Instance().ShowMessageBoxWithOption(restoreCost, Text(kRestoreTitle), Text(kRestoreText),
                                                      UiEventHandler::Bind(this, &CountUpRewardPanel::OnRestoreConfirmed),
                                                      {});
  } else {
    PopupManager::Instance().ShowMessageBox(MessageBoxStyle::Notice, std::string(), Text(kRestoreRefused));
  }
}

void CountUpRewardPanel::OnRestoreConfirmed(const UiEvent&) { ServerApi::SendCountUpPanelPayment(restoreCost); }

void CountUpRewardPanel::OnRestorePaid(int32_t result) {
  // The player may have gone on before the reply came. Without the check for an open window,
  // Continue would then run again and change the screen a second time.
  if (result == 1 && IsOpen()) Continue();
}

void CountUpRewardPanel::OnWatchVideoClicked(const UiEvent&) {
  if (DailyUsageModel::Instance().freeUseCount < 1) return;
  // False silences the game for the video, and RestoreVideoSound passes true to bring the sound
  // back.
  ClientSettings::Instance().MuteAll(false);
  // The flag records that the window itself muted the sound, so that RestoreVideoSound acts just
  // for that case.
  videoMuted = true;
  AnalyticsListener::RecordMilestone(kVideoScope);
}

void CountUpRewardPanel::OnStarAnimationFinished(const UiEvent& event) {
  auto* sender = event.GetSenderAs<engine::Component>();
  if (sender == nullptr || sender->gameObject() == nullptr) return;
  const std::string& name = sender->gameObject()->name();
  for (size_t i = 0; i < kStarNames.size(); ++i) {
    // The names are those AddStars gave the filled stars, so the index found here also picks the
    // detail. A sender with another name is ignored.
    if (name == kStarNames[i]) {
      SetShown(starDetails[i], true);
      return;
    }
  }
}

void CountUpRewardPanel::OnIntroAnimationFinished(const UiEvent&) {
  // With preset values introFinished stays false, so the bars do not fill and no commander's
  // record gains from the battle.
  if (GameFlowController::Instance().GetResultAndHome().presetValues) return;
  // This comes before the check on the daily bonus, so the experience also fills in battles that
  // have no bonus to claim.
  introFinished = true;
  const GameFlowController& flow = GameFlowController::Instance();
  const DailyRunRecord* run = flow.GetDailyRun();
  // The daily run record is the battle bonus: finished once claimed.
  if (!flow.IsAttackMode() || !GameFlowController::Instance().HasWon() || run == nullptr ||
      run->state == RunState::Finished) {
    return;
  }
  // The claim goes to the server as the bonus is shown. A run already finished returned above, so
  // it is not claimed twice.
  ServerApi::FinishDailyRun();
  SetLabel(bonusLabel, std::to_string(run->count));
  SetShown(bonusElement, true);
  PlaySound(kGainSound);
  PlaySound(kBonusSound);
}

void CountUpRewardPanel::ShowBonusAmounts(const UiEvent&) {
  for (size_t i = 0; i < 3; ++i) {
    const engine::Ref<Label2D>& label = bonusLabels[i];
    // An amount without a bonus keeps its label hidden, as Open left it. The same goes for a
    // layout that has no such label.
    if (!label || bonusValues[i] <= 0) continue;
    label->SetVisible(true);
    label->SetText(std::string(kPlus) + std::to_string(bonusValues[i]) + std::string(kPercentSuffix));
    if (auto* animation = label->GetComponent<TimescaleIndependentAnimation>()) animation->Play(std::string(kPopClip));
  }
}

void CountUpRewardPanel::OpenCommentPanel(const UiEvent&) { SetShown(commentPanel, true); }
void CountUpRewardPanel::CloseCommentPanel(const UiEvent&) { SetShown(commentPanel, false); }

void CountUpRewardPanel::SendComment(const UiEvent&) {
  if (!commentField) return;
  // The text is copied, since it is still needed for the battle list after it has been sent and
  // the panel has closed.
  const std::string text = commentField->GetText();
  if (Trimmed(text).empty()) return;
  ServerApi::SendBattleMessage(text);
  SetShown(commentPanel, false);
  // With the share button gone the panel cannot be opened again, so one result takes one comment.
  SetShown(shareButton, false);
  FriendBattleList::Instance().SetLatestComment(text);
}

void CountUpRewardPanel::ShowResultInfo(const UiEvent&) {
  const GameFlowController& flow = GameFlowController::Instance();
  std::string text;
  if (flow.IsAttackMode()) {
    const PlayerSummary* opponent = FriendListService::Instance().GetTargetProfile();
    // An opponent whose profile is not loaded counts as 0, so the text keeps both of its numbers.
    text = SafeFormat::Format2(Text(kAttackInfoText), std::to_string(opponent ? opponent->extraNumber1 : 0),
                               std::to_string(PlayerData::GetInfo().infoNumber1));
  } else if (flow.IsCampaignMode()) {
    // The stage's title is its row's first text; a missing row gives an
    // empty title.
    const CampaignProgressModel& campaign = CampaignProgressModel::Instance();
    GameDataRegistry& data = GameDataRegistry::Instance();
    const auto stage = data.GetStageRow(campaign.currentChapter, campaign.currentStage);
    const auto chapter = data.GetChapterRow(campaign.currentChapter);
    text = SafeFormat::Format2(Text(kCampaignInfoText), stage ? stage->column2 : std::string(),
                               chapter ? chapter->GetName() : std::string());
  }
  // In any mode other than attack or campaign the text is still empty here, and the popup is
  // opened with it.
  PopupManager::Instance().ShowInfoPopup(text);
}

void CountUpRewardPanel::HideNotice(const UiEvent&) { SetShown(noticeElement, false); }

void CountUpRewardPanel::RefreshVideoBonusCount() {
  const int32_t uses = DailyUsageModel::Instance().freeUseCount;
  if (uses < 2) return;
  SetButtonEnabled(watchButton, true);
  SetLabel(remainingUsesLabel, SafeFormat::Format(Text(kUsesText), uses));
}

void CountUpRewardPanel::OnVideoBonusGranted() {
  // The loot of this battle has been doubled, so the button goes off and the label shows the uses
  // left after the grant.
  SetButtonEnabled(watchButton, false);
  SetLabel(remainingUsesLabel, SafeFormat::Format(Text(kUsesText), DailyUsageModel::Instance().freeUseCount));
  for (const engine::Ref<Element2D>& effect : bonusEffects) {
    if (effect) effect->gameObject()->SetActive(true);
  }
  // The grant also ends the video, so the sound returns here just as it does after a refusal.
  RestoreVideoSound();
}

void CountUpRewardPanel::RestoreVideoSound() {
  // The end of a video can be reported both by the server's reply and by the analytics step. The
  // first call restores the sound and clears the flag, and a later one does nothing.
  if (!videoMuted) return;
  videoMuted = false;
  ClientSettings::Instance().MuteAll(true);
}

namespace {

// The logic reaches this window only through the steps it gives as the
// program loads; each finds the window as the window manager holds it.
[[maybe_unused]] const bool stepsGiven = [] {
  AnalyticsListener::restoreVideoSoundStep = [] {
    // Get is used so that the step never creates the window: without one, nothing was muted by it
    // and there is nothing to restore.
    if (CountUpRewardPanel* panel = WindowManager::Instance().Get<CountUpRewardPanel>()) panel->RestoreVideoSound();
  };
  return true;
}();

}  // namespace

}  // namespace game
