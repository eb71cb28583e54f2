/*
 * Lays out the battle screen in code, fills it from BattleState and the game data tables, and
 * turns slot taps into ability casts. Refresh puts the phase panels away and asks the server for
 * the selections; server replies, the battle logic and the timers in StepFrame then bring panels
 * back. A tapped slot either charges and casts at once or starts targeting, and a targeted ability
 * is charged only when EndAbilityTargeting runs without cancelOnly. Points, selected abilities and
 * game speed live in BattleState, while the grown cost of each ability is kept in the window. The
 * battle logic reaches the screen through ScreenLink, which looks the window up on each call.
 */
#include "game/api/ServerApi.h"
#include "game/screens/battle_screen/BattleAbilityScreens.h"
#include "game/screens/battle_screen/BattleScreenWindow.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/assets/Prefabs.h"
#include "engine/io/Paths.h"
#include "engine/media/Animation.h"
#include "engine/math/Convert.h"
#include "engine/math/Random.h"
#include "engine/runtime/Time.h"
#include "game/api/ServerApiBattle.h"
#include "game/base/SoundPlayer.h"
#include "game/models/BattleScreenLink.h"
#include "game/battle/control/BattleItemModel.h"
#include "game/models/BattleState.h"
#include "game/battle/units/CombatDataEntry.h"
#include "game/battle/units/CombatDataRegistry.h"
#include "game/core/DeviceUtil.h"
#include "game/net/messages/SelectionUseMode.h"
#include "game/net/messages/home_battle/HomeBattleSelectRequest.h"
#include "game/net/messages/home_battle/BattleResultChoiceRequest.h"
#include "game/data/AssetBundleManager.h"
#include "game/data/CombatDataKind.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/ResourceBundle.h"
#include "game/data/ResourceLoader.h"
#include "game/models/SceneRefs.h"
#include "game/platform/ProfilePictureCache.h"
#include "game/platform/AccountSession.h"
#include "game/platform/ClientSettings.h"
#include "game/scene/MainSceneController.h"
#include "game/models/PlayerData.h"
#include "game/screens/battle_screen/BattleScreenWindowSupport.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/ClickBinding.h"
#include "game/ui/kit/ListItem2D.h"
#include "game/ui/kit/LayoutArea.h"
#include "game/ui/kit/ListView2D.h"
#include "game/ui/kit/IconSheet.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/ProgressBar2D.h"
#include "game/ui/kit/ScrollView2D.h"
#include "game/ui/kit/UiEvent.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/MessageBoxStyle.h"
#include "game/ui/windows/PopupManager.h"
#include "game/ui/windows/TimescaleIndependentAnimation.h"
#include "game/ui/windows/VeskerUIAnimation.h"
#include "game/ui/windows/WindowBackdrop.h"
#include "game/ui/windows/WindowManager.h"

namespace game {

using battle_screen::Visible;
using battle_screen::kIdKey;
using battle_screen::AbilityPicture;
using battle_screen::ParseInt;
using battle_screen::SetDepth;
using battle_screen::SetElementEnabled;
using battle_screen::SetText;
using battle_screen::SetShown;
using battle_screen::Text;
using battle_screen::TextWith;

namespace {

// The language pictures: the language's name and a suffix, else a fallback.
constexpr std::string_view kLanguageSuffixB = "_banner";
constexpr std::string_view kLanguageFallbackB = "en_banner";
constexpr std::string_view kLanguageSuffixA = "_title";
constexpr std::string_view kLanguageFallbackA = "en_title";
constexpr int32_t kLanguageBundle = 3;
constexpr std::string_view kEmptySlotIcon = "ability_empty";
constexpr std::string_view kDropCellPrefabPath = "UI/Windows/BattleScreenDropCell";

// An amount over its capacity; an empty bar for no capacity.
float Share(int32_t amount, int32_t capacity) {
  // Both sides are cast before dividing: as integers, 300 over 1200 would give 0 instead of 0.25.
  return capacity != 0 ? static_cast<float>(amount) / static_cast<float>(capacity) : 0.0f;
}

// cost × growth / 100, halves to the even neighbour.
int32_t GrownCost(int32_t cost, float growthPercent) {
  // With a growth of 150, a cost of 5 gives 7.5 and becomes 8, while a cost of 3 gives 4.5 and
  // becomes 4. A growth of 100 leaves the cost as it is. The saturating conversion holds a result
  // too large for an int32 at the limit.
  return engine::SaturateToInt32(std::nearbyint(static_cast<float>(cost) * growthPercent / 100.0f));
}

void ShowNoPoints() { PopupManager::Instance().ShowNotice(Text(BattleScreenWindow::kNoPointsText)); }

// The label caps the points at the maximum but the bar gets the raw share: 12 points of 10 read as
// 10 on the label and set the bar to 1.2. The label may be null; the bar may not, so callers check
// it first.
void DrawPoints(Label2D* label, ProgressBar2D* bar) {
  const int32_t points = BattleState::Instance().GetPoints();
  const int32_t maximum = BattleState::GetPointsMaximum();
  if (label != nullptr) {
    label->SetText(std::to_string(std::min(points, maximum)) + BattleScreenWindow::kPointsSeparator +
                   std::to_string(maximum));
  }
  // A maximum of 0 or less gives a full bar and avoids the division. Negative points give 0.01
  // whatever the maximum is.
  const float fraction = maximum > 0 ? static_cast<float>(points) / static_cast<float>(maximum) : 1.0f;
  bar->SetValue(points < 0 ? 0.01f : fraction);
}

}  // namespace

// The name becomes part of a path, so one that is not a plain path component gives null before the
// loader is asked. AbilityPicture turns that null into its fallback icon, just as it does for a
// picture that fails to load.
std::shared_ptr<engine::Texture> battle_screen::LoadAbilityIcon(std::string_view name) {
  if (!engine::IsSafePathComponent(name)) return nullptr;
  return ResourceLoader::Instance().LoadCategory6Icon(name);
}

// Does nothing while the scene has no sound player, so callers need no check of their own.
void battle_screen::PlaySound(int32_t sound) {
  if (SoundPlayer* sounds = SceneRefs::soundPlayer.Get()) sounds->Play(sound);
}

// Reads the stage afresh on each call, so the price follows BattleState. A stage without a row
// costs 0.
int32_t battle_screen::StageRestartPrice() {
  const auto row = GameDataRegistry::Instance().GetBattleRow(BattleState::Instance().GetStage());
  return row ? row->RestartPrice() : 0;
}

std::shared_ptr<engine::Texture> battle_screen::AbilityPicture(std::string_view name, Icon fallback) {
  std::shared_ptr<engine::Texture> picture = LoadAbilityIcon(name);
  if (picture) return picture;
  return IconSheet::Texture(fallback);
}

std::shared_ptr<engine::Texture> battle_screen::LoadEntryIcon(std::string_view name) {
  if (!engine::IsSafePathComponent(name)) return nullptr;
  return ResourceLoader::Instance().LoadCategory19Icon(name);
}

// ---- prefab ----

namespace {
// Declared ahead because RegisterCellPrefabs takes its address, while the body stands further down
// beside the other cell builder.
engine::GameObject* BuildDropCellPrefab(engine::Transform* parent);
}  // namespace

// BuildPrefab calls this on each build, so both registrations are skipped once their path is
// known. The lists name their cells by path, which is why these paths have to be registered along
// with the window.
void BattleScreenWindow::RegisterCellPrefabs() {
  // The two lists' cells, wherever the window's own prefab is registered.
  if (!engine::Prefabs::Contains(kCellPrefabPath)) {
    engine::Prefabs::Register(std::string(kCellPrefabPath), &BattleScreenWindow::BuildCellPrefab);
  }
  if (!engine::Prefabs::Contains(kDropCellPrefabPath)) {
    engine::Prefabs::Register(std::string(kDropCellPrefabPath), &BuildDropCellPrefab);
  }
}

// Each Take call cuts its strip from what the earlier ones left, so the order of the calls is the
// layout: moving one moves everything after it. The return value is the middle height of the
// player band, which AddWaves uses to line the wave panel up with it.
float BattleScreenWindow::AddHeaderBand(PrefabBuilder& b, BattleScreenWindow* w) {
  // The header along the top: resources and stage, their bars under them;
  // the player and the points below at the left, the waves and the leave
  // button at the right.
  LayoutArea area = LayoutArea::Of({1136, 640}).Inset(12);
  const std::vector<LayoutArea> header = area.TakeTop(32, 4).Row(6, 8);
  // Six columns here as in the header row, so bars[i] lies under header[i]. Columns 0, 1 and 3 are
  // filled; the others stay empty.
  const std::vector<LayoutArea> bars = area.TakeTop(16, 8).Row(6, 8);
  b.LeadingIcon(b.Label("Resource1", header[0].centre, header[0].size).Fit().Bind(w->resource1Label), Icon::Resource1);
  b.Bar("Resource1Bar", bars[0].centre, bars[0].size).Bind(w->resource1Bar);
  b.LeadingIcon(b.Label("Resource2", header[1].centre, header[1].size).Fit().Bind(w->resource2Label), Icon::Resource2);
  b.Bar("Resource2Bar", bars[1].centre, bars[1].size).Bind(w->resource2Bar);
  b.LeadingIcon(b.Label("Premium", header[2].centre, header[2].size).Fit().Bind(w->premiumLabel), Icon::Premium);
  b.LeadingIcon(b.Label("Stage", header[3].centre, header[3].size).Fit().Bind(w->stageLabel), Icon::Campaign);
  b.Element<Element2D>("StageHeaderMarker", bars[3].centre, bars[3].size).Bind(w->stageHeaderMarker);
  b.LeadingIcon(b.Label("CounterPoints", header[4].centre, header[4].size).Fit().Bind(w->counterPointsLabel),
                Icon::CounterPoints);
  // The base's health left, after a building's mark.
  b.LeadingIcon(b.Label("BaseHealth", header[5].centre, header[5].size).Fit().Hidden().Bind(w->baseHealthLabel),
                Icon::Building);
  LayoutArea band = area.TakeTop(80, 8);
  const LayoutArea playerArea = band.TakeLeft(240, 16);
  auto player = b.Element<ComplexComponent2D>("PlayerPanel", playerArea.centre, playerArea.size).Bind(w->playerPanel);
  b.Into(player);
  b.Label("Nickname", {40, 18}, {152, 32}).Fit().Bind(w->nicknameLabel);
  b.Label("Level", {40, -18}, {152, 32}).Fit().Bind(w->levelLabel);
  b.Image("Avatar", {-80, 0}, {64, 64}).Bind(w->avatarLabel);
  b.Out();
  LayoutArea pointsArea = band.TakeLeft(240, 16);
  // Taken off the top of the points area, so the bar's own TakeTop further down lands beneath the
  // label.
  const LayoutArea points = pointsArea.TakeTop(40, 8);
  b.LeadingIcon(b.Label("Points", points.centre, {200, 40}).Fit().Bind(w->pointsLabel), Icon::Star);
  b.Bar("PointsBar", pointsArea.TakeTop(20).centre, {240, 20}).Bind(w->pointsBar);
  {
    // Lies on the centre of the points label. The window keeps the animation and not the image:
    // PlayPointsGainEffect starts it and Refresh stops it.
    auto gain = b.Image("PointsGain", points.centre, {64, 40});
    w->pointsGainEffect = gain->gameObject()->AddComponent<TimescaleIndependentAnimation>();
  }
  const LayoutArea leave = band.TakeRight(100, 16).Anchored({100, 64}, 0, 1);
  b.IconAndCaption(b.Button("Leave", leave.centre, leave.size).Hidden().Bind(w->leaveButton), Icon::Leave, "wave_leave");
  const LayoutArea toggle = band.TakeRight(40, 16).Anchored({40, 40}, 0, 1);
  b.Element<Element2D>("HudToggle", toggle.centre, toggle.size).Bind(w->hudToggleElement);
  return band.centre.y;
}

// Builds the pick hint and the three ability slots. The slots are children of the battle controls
// panel, so hiding that panel hides them whatever their own state; the hint stands outside it and
// is shown separately.
void BattleScreenWindow::AddSlots(PrefabBuilder& b, BattleScreenWindow* w) {
  // The slots.
  b.Label("PickHint", {0, 200}, {600, 40}).Hidden().Bind(w->pickHintLabel);
  auto controls =
      b.Element<ComplexComponent2D>("BattleControls", {0, -200}, {700, 200}).Hidden().Bind(w->battleControlsPanel);
  b.Into(controls);
  for (size_t i = 0; i < kSlotCount; ++i) {
    // Slots 0, 1 and 2 land at x -200, 0 and 200. With panels 180 wide that leaves a gap of 20
    // between them.
    const float x = -200.0f + 200.0f * static_cast<float>(i);
    const std::string n = std::to_string(i);
    auto panel = b.Element<ComplexComponent2D>("Slot" + n, {x, 0}, {180, 200}).Bind(w->slotPanels[i]);
    b.Into(panel);
    auto button = b.Button("SlotButton", {0, 0}, {160, 160}).Bind(w->slotButtons[i]);
    // A second list of the same buttons, which EndAbilityTargeting walks to clear their selected
    // state.
    w->slotButtonArray.emplace_back(button.get());
    b.Label("SlotName", {0, 90}, {160, 28}).Bind(w->slotNameLabels[i]);
    // The icon is a button lying over the slot's button, and the slot's button holds the ability
    // id and the click handlers. Touches have to pass through the icon to reach it.
    b.Button("SlotIcon", {0, 0}, {128, 128}).Bind(w->slotIcons[i])->SetPassThrough(true);
    // A use costs battle points, the mark the points show.
    b.LeadingIcon(b.Label("SlotCost", {0, -90}, {120, 32}).Bind(w->slotCostLabels[i]), Icon::Star);
    b.Image("SlotCover", {0, 0}, {160, 160}).Bind(w->slotCovers[i]);
    b.Image("SlotMarker", {0, 70}, {32, 32}).Hidden().Bind(w->slotMarkers[i]);
    b.Image("SlotHighlight", {0, 0}, {176, 176}).Hidden().Bind(w->slotHighlights[i]);
    b.Out();
  }
  b.Out();
}

// The speed text is a label laid over its button instead of the button's own caption, because
// ResetGameSpeed rewrites it through speedLabel.
void BattleScreenWindow::AddFightControls(PrefabBuilder& b, BattleScreenWindow* w) {
  // The fight.
  auto fight = b.Element<ComplexComponent2D>("Fight", {0, 0}, {1200, 800}).Hidden().Bind(w->fightPanel);
  b.Into(fight);
  b.Button("Speed", {460, -140}, {100, 64}).Bind(w->speedButton);
  b.Label("SpeedText", {460, -140}, {100, 40}).Fit().Bind(w->speedLabel);
  b.IconAndCaption(b.Button("Pause", {460, -60}, {100, 64}).Bind(w->pauseButton), Icon::Pause, "wave_pause");
  b.IconAndCaption(b.Button("Restart", {460, -220}, {160, 64}).Bind(w->restartButton), Icon::Restart, "wave_restart");
  b.LeadingIcon(b.Label("RestartPrice", {460, -270}, {120, 28}).Fit().Bind(w->restartPriceLabel), Icon::Premium);
  b.Out();
  // Made after leaving the fight panel, so the overlay is its sibling. Either can be shown or
  // hidden without the other.
  auto pause = b.Element<ComplexComponent2D>("PauseOverlay", {0, 0}, {1200, 800}).Hidden().Bind(w->pauseOverlay);
  b.Into(pause);
  b.IconAndCaption(b.Button("Resume", {0, 0}, {200, 80}).Bind(w->resumeButton), Icon::Replay, "wave_resume");
  b.Out();
}

// waveY comes from AddHeaderBand, so a change to the header's heights moves this panel as well.
void BattleScreenWindow::AddWaves(PrefabBuilder& b, BattleScreenWindow* w, float waveY) {
  // Waves.
  auto waves = b.Element<ComplexComponent2D>("WavePanel", {100, waveY}, {400, 60}).Hidden().Bind(w->wavePanel);
  b.Into(waves);
  b.Image("WaveA", {-150, 0}, {48, 48}).Bind(w->waveElementA);
  b.Image("WaveB", {-100, 0}, {48, 48}).Bind(w->waveElementB);
  b.Image("WaveC", {-50, 0}, {48, 48}).Hidden().Bind(w->waveElementC);
  b.Label("WaveCountdown", {80, 0}, {240, 40}).Hidden().Bind(w->waveCountdownLabel);
  b.Out();
  // Stands outside the wave panel, so waveBannerTimer can put it away without touching the
  // countdown.
  b.Element<Element2D>("WaveBanner", {0, 100}, {800, 120}).Hidden().Bind(w->waveBanner);
}

// Builds the panels shown between fights. All three start hidden; the summary and the bonus are
// among the phase panels Refresh puts away, the intro is not.
void BattleScreenWindow::AddStagePanels(PrefabBuilder& b, BattleScreenWindow* w) {
  // The stage intro, summary and bonus.
  auto intro = b.Element<ComplexComponent2D>("StageIntro", {0, 100}, {800, 200}).Hidden().Bind(w->stageIntroPanel);
  b.Into(intro);
  // The intro plays as it shows; its end brings the loadout or the summary.
  // The stage's number after its caption, and again under it after the
  // stage's mark.
  b.Label("StageIntroCaption", {-60, 30}, {200, 60}).TextKey("wave_stage_caption").AlignInBox(2);
  auto introText = b.Label("StageIntroText", {90, 30}, {100, 60}).AlignInBox(0).Bind(w->stageIntroLabel);
  // The clip sits on the number's label because Show listens for AnimationEnd on that same label.
  // Moving the animation to another element would leave OnStageIntroFinished without its event.
  auto* introClip = introText->gameObject()->AddComponent<engine::Animation>();
  introClip->SetClip(engine::AnimationClip::Create(std::string(kStageIntroClip), kStageIntroSeconds,
                                                   engine::WrapMode::Default));
  introClip->AddClip(introClip->clip(), std::string(kStageIntroClip));
  // ShowBattleStart only makes the panel visible and plays nothing itself. Becoming enabled is
  // what starts the clip.
  introText->gameObject()->AddComponent<VeskerUIAnimation>()->playOnEnable = true;
  b.LeadingIcon(b.Label("StageIntroSub", {0, -30}, {120, 40}).Bind(w->stageIntroSubLabel), Icon::Campaign);
  b.Out();
  auto summary = b.Element<ComplexComponent2D>("Summary", {0, 0}, {700, 400}).Hidden().Bind(w->summaryPanel);
  b.Into(summary);
  b.Label("SummaryTitle", {0, 160}, {600, 40}).Bind(w->summaryTitleLabel);
  b.Label("SummarySubtitle", {0, 120}, {600, 32}).Bind(w->summarySubtitleLabel);
  b.Label("SummaryFirst", {0, 60}, {200, 32}).Bind(w->summaryFirstLabel);
  b.Label("SummarySecond", {0, 20}, {200, 32}).Bind(w->summarySecondLabel);
  auto third = b.Element<ComplexComponent2D>("SummaryThirdRow", {0, -20}, {400, 32}).Bind(w->summaryThirdRow);
  b.Into(third);
  b.Label("SummaryThird", {0, 0}, {200, 32}).Bind(w->summaryThirdLabel);
  b.Out();
  auto fourth = b.Element<ComplexComponent2D>("SummaryFourthRow", {0, -60}, {400, 32}).Bind(w->summaryFourthRow);
  b.Into(fourth);
  b.Label("SummaryFourth", {0, 0}, {200, 32}).Bind(w->summaryFourthLabel);
  b.Out();
  b.Out();
  auto bonus = b.Element<ComplexComponent2D>("BonusBanner", {0, -100}, {500, 100}).Hidden().Bind(w->bonusBanner);
  b.Into(bonus);
  b.Label("BonusAmount", {0, 0}, {200, 40}).Bind(w->bonusAmountLabel);
  b.Out();
}

// The rewards come in two layouts, one for two rows and one for three, each with icons and labels
// of its own. Both are centred on {0, 100}, so showing them together would draw one over the
// other.
void BattleScreenWindow::AddResultPanel(PrefabBuilder& b, BattleScreenWindow* w) {
  // The results.
  auto results = b.Element<ComplexComponent2D>("ResultPanel", {0, 0}, {900, 600}).Hidden().Bind(w->resultPanel);
  b.Into(results);
  b.Element<Element2D>("Victory", {0, 240}, {600, 80}).Bind(w->victoryPanel);
  b.Element<Element2D>("Checkpoint", {300, 240}, {64, 64}).Bind(w->checkpointMarker);
  auto two = b.Element<ComplexComponent2D>("TwoRewards", {0, 100}, {600, 120}).Bind(w->twoRewardRows);
  b.Into(two);
  b.Image("Reward1Icon", {-200, 30}, {48, 48}).Bind(w->reward1Icon);
  b.Label("Reward1", {-100, 30}, {160, 40}).Bind(w->reward1Label);
  b.Image("Reward2Icon", {-200, -30}, {48, 48}).Bind(w->reward2Icon);
  b.Label("Reward2", {-100, -30}, {160, 40}).Bind(w->reward2Label);
  b.Out();
  auto three = b.Element<ComplexComponent2D>("ThreeRewards", {0, 100}, {600, 180}).Bind(w->threeRewardRows);
  b.Into(three);
  b.Image("Reward1IconWide", {-200, 60}, {48, 48}).Bind(w->reward1IconWide);
  b.Label("Reward1Wide", {-100, 60}, {160, 40}).Bind(w->reward1LabelWide);
  b.Image("Reward2IconWide", {-200, 0}, {48, 48}).Bind(w->reward2IconWide);
  b.Label("Reward2Wide", {-100, 0}, {160, 40}).Bind(w->reward2LabelWide);
  b.Image("Reward3Icon", {-200, -60}, {48, 48}).Bind(w->reward3Icon);
  b.Label("Reward3", {-100, -60}, {160, 40}).Bind(w->reward3Label);
  b.Label("Reward4", {100, -60}, {160, 40}).Bind(w->reward4Label);
  b.Out();
  // Placed by its top left corner: x -320 with a view 640 wide centres the list, and eight cells
  // of 80 fit in view. The cell size has to match the hit area in BuildDropCellPrefab.
  b.List("DroppedItems", {-320, -40}, {},
         {.viewSize = {640, 80}, .cellSize = {80, 80}, .cellPrefab = std::string(kDropCellPrefabPath),
          .direction = ListView2D::kHorizontal, .hitsInView = true}).Bind(w->droppedItemsList);
  b.IconAndCaption(b.Button("NextStage", {200, -240}, {240, 64}).Bind(w->nextStageButton), Icon::Replay, "wave_next");
  b.IconAndCaption(b.Button("ResultRestart", {-200, -240}, {200, 64}).Bind(w->resultRestartButton), Icon::Restart,
                   "wave_restart");
  // Below the button, clear of its caption.
  b.LeadingIcon(b.Label("ResultRestartPrice", {-200, -290}, {120, 28}).Bind(w->resultRestartPriceLabel), Icon::Premium);
  b.IconAndCaption(b.Button("Home", {0, -240}, {160, 64}).Hidden().Bind(w->homeButton), Icon::Building, "wave_home");
  b.Out();
}

void BattleScreenWindow::AddUnlockNotices(PrefabBuilder& b, BattleScreenWindow* w) {
  auto unlock = b.Element<ComplexComponent2D>("UnlockPanel", {0, 0}, {600, 300}).Hidden().Bind(w->unlockPanel);
  b.Into(unlock);
  b.Image("UnlockIcon", {0, 60}, {96, 96}).Bind(w->unlockIcon);
  // This label and the next are bound to no field of the window, so their constant child names are
  // the handle for reaching them.
  b.Label(std::string(kUnlockNameChild), {0, -20}, {400, 36});
  b.Label(std::string(kUnlockCostChild), {0, -60}, {200, 32});
  b.Button("UnlockClose", {0, -120}, {160, 56}).Bind(w->unlockPanelButton);
  b.Out();
  // This notice and the roll notice below are phase panels, and each goes away again when its own
  // timer ends in StepFrame.
  auto unlockNotice =
      b.Element<ComplexComponent2D>("UnlockNotice", {300, 200}, {200, 80}).Hidden().Bind(w->unlockNotice);
  b.Into(unlockNotice);
  b.Image("UnlockNoticeIcon", {0, 0}, {64, 64}).Bind(w->unlockNoticeIcon);
  b.Out();
  auto rollNotice = b.Element<ComplexComponent2D>("RollNotice", {-300, 200}, {200, 80}).Hidden().Bind(w->rollNotice);
  b.Into(rollNotice);
  b.Image("RollNoticeIcon", {0, 0}, {64, 64}).Bind(w->rollNoticeIcon);
  b.Out();
}

// Both buttons at the bottom start the fight: Show binds them to the same handler.
void BattleScreenWindow::AddLoadout(PrefabBuilder& b, BattleScreenWindow* w) {
  // The loadout: the collection and its info panel.
  auto loadout = b.Element<ComplexComponent2D>("Loadout", {0, 60}, {960, 480}).Hidden().Bind(w->loadoutPanel);
  b.Into(loadout);
  // The cell size repeats the 880 by 84 that BuildCellPrefab gives its row, and the two must stay
  // equal. A view 340 high shows four whole rows, 4 × 84 = 336.
  b.List("Collection", {-440, 200}, {},
         {.viewSize = {880, 340}, .cellSize = {880, 84}, .cellPrefab = std::string(kCellPrefabPath),
          .hitsInView = true}).Bind(w->collectionList);
  b.Button("Fight", {320, -200}, {200, 64}).Bind(w->loadoutFirstButton);
  b.Button("FightToo", {100, -200}, {200, 64}).Bind(w->loadoutSecondButton);
  b.Out();
}

// Builds the ability details: a head with icon and name, a scrolling text, and kInfoRowCount lines
// below. Each line exists in two forms at the same place, one with named children and one as a
// plain pair of labels.
void BattleScreenWindow::AddInfoPanel(PrefabBuilder& b, BattleScreenWindow* w) {
  auto info = b.Element<ComplexComponent2D>("Info", {0, 0}, {700, 500}).Hidden().Bind(w->infoPanel);
  b.Into(info);
  b.Image("InfoIcon", {-280, 180}, {96, 96}).Bind(w->infoIcon);
  b.Label("InfoName", {0, 200}, {400, 40}).Bind(w->infoNameLabel);
  b.Button("InfoClose", {320, 220}, {48, 48}).Text("X").Bind(w->infoCloseButton);
  // The scroll view is measured from its top left corner, so its content starts at 0, 0 there. The
  // text at x 320 is thus centred in a view 640 wide.
  auto scroll = b.Element<ScrollView2D>("InfoScroll", {-320, 120});
  scroll->viewSize = {640, 160};
  // Covers the same 640 by 160 as the view, so a drag is taken wherever the text can be seen.
  // Change both together.
  scroll->hitRect = {0, 0, 640, 160};
  scroll.Bind(w->infoScrollView);
  b.Into(scroll);
  b.Label("InfoText", {320, -40}, {600, 120}).Overflow(1, 600).Bind(w->infoTextLabel);
  b.Out();
  for (size_t i = 0; i < kInfoRowCount; ++i) {
    // Row 0 lies at -60, row 1 at -90 and so on. At 28 high the rows keep 2 units between them.
    const float y = -60.0f - 30.0f * static_cast<float>(i);
    const std::string n = std::to_string(i);
    // Bound to a local first and appended once filled, because infoLines has no element to bind to
    // until then. InfoRow needs no such step, as infoRows already holds its entries.
    engine::Ref<Element2D> line;
    b.Element<ComplexComponent2D>("InfoLine" + n, {0, y}, {600, 28}).Bind(line);
    b.Into(line.Get());
    b.Label(std::string(kInfoNameChild), {-200, 0}, {200, 28});
    b.Label(std::string(kInfoValueChild), {0, 0}, {120, 28});
    b.Label(std::string(kInfoIncrementChild), {100, 0}, {80, 28});
    b.Label(std::string(kInfoNoteChild), {160, 0}, {80, 28});
    b.Bar(std::string(kInfoBarChild), {220, 0}, {120, 12});
    b.Image(std::string(kInfoExtraChild), {280, 0}, {24, 24});
    b.Out();
    w->infoLines.push_back(line);
    InfoRow& row = w->infoRows[i];
    b.Element<ComplexComponent2D>("InfoRow" + n, {0, y}, {600, 28}).Bind(row.row);
    b.Into(row.row.Get());
    b.Label("First", {-100, 0}, {200, 28}).Bind(row.first);
    b.Label("Second", {100, 0}, {200, 28}).Bind(row.second);
    b.Out();
  }
  b.Element<Element2D>("InfoRowsEnd", {0, -280}, {600, 8}).Bind(w->infoRowsEnd);
  b.Out();
}

// The window component is made before the Add functions run, because each Bind writes into one of
// its fields. The backdrop step stays last: it walks the tree for texts, and a label added after
// it would get no chip.
engine::GameObject* BattleScreenWindow::BuildPrefab(engine::Transform* parent) {
  RegisterCellPrefabs();
  PrefabBuilder b("BattleScreenWindow", parent);
  auto* w = b.Window<BattleScreenWindow>();
  const float waveY = AddHeaderBand(b, w);
  b.Image("LanguageA", {0, 260}, {400, 80}).Bind(w->languageImageA);
  b.Image("LanguageB", {0, 180}, {400, 80}).Bind(w->languageImageB);
  b.IconAndCaption(b.Button("Intermission", {-460, -200}, {120, 64}).Bind(w->intermissionButton), Icon::Ability,
                   "wave_abilities");
  AddSlots(b, w);
  b.Element<Element2D>("StageOverlay", {0, 0}, {1200, 800}).Hidden().Bind(w->stageOverlay);
  AddFightControls(b, w);
  AddWaves(b, w, waveY);
  AddStagePanels(b, w);
  AddResultPanel(b, w);
  AddUnlockNotices(b, w);
  AddLoadout(b, w);
  AddInfoPanel(b, w);
  // Its texts float over the battle: each stands on a chip of its own.
  WindowBackdrop::FillUnderTexts(*b.root()->transform());
  return b.root();
}

// Positions count from the row's top left corner with y going down as negative, so -42 is the
// middle of a row 84 high.
engine::GameObject* BattleScreenWindow::BuildCellPrefab(engine::Transform* parent) {
  PrefabBuilder b("AbilityCell", parent);
  engine::GameObject* root = b.root();
  auto* cell = b.ListCell<ListItem2D>({880, 84});
  auto select = b.Button("Select", {760, -42}, {160, 60});
  auto name = b.Label("Name", {260, -42}, {240, 36});
  auto frame = b.Image("Frame", {440, -42}, {880, 84});
  auto shine = b.Image("Shine", {44, -42}, {72, 72});
  // Between the name and the Buy button, wrapped onto two lines: a long
  // condition ("Unlocks at stage 3") stays clear of the button.
  auto condition = b.Label("Condition", {470, -42}, {170, 48}).Fit(true);
  auto buy = b.Button("Buy", {620, -42}, {120, 60});
  auto icon = b.Button("Icon", {44, -42}, {64, 64});
  auto info = b.Button("Info", {140, -42}, {48, 48}).Text("?");
  auto marker = b.Image("Marker", {440, -42}, {880, 84});
  // The marker covers the whole row and starts out of sight by depth, not by being switched off.
  // Bringing it back means giving it a visible depth.
  SetDepth(marker.get(), kHiddenDepth);
  auto locked = b.Pictogram("Locked", {44, -42}, {40, 40}, Icon::Lock);
  // The cell's buttons in front of the cell's own hit area, or a touch on
  // them presses the cell.
  for (Element2D* button : {static_cast<Element2D*>(select.get()), static_cast<Element2D*>(buy.get()),
                            static_cast<Element2D*>(info.get())}) {
    SetDepth(button, kCellButtonDepth);
  }
  // The list holds no names, so a part is known by its place: select 0, name 1, frame 2, shine 3,
  // condition 4, buy 5, icon 6, info 7, marker 8, locked 9. Add a new part at the end, or those
  // behind it shift.
  cell->parts = {select->gameObject(), name->gameObject(),      frame->gameObject(), shine->gameObject(),
                 condition->gameObject(), buy->gameObject(),   icon->gameObject(),  info->gameObject(),
                 marker->gameObject(),  locked->gameObject()};
  WindowBackdrop::FillUnderTexts(*root->transform());
  return root;
}

namespace {

engine::GameObject* BuildDropCellPrefab(engine::Transform* parent) {
  PrefabBuilder b("DropCell", parent);
  engine::GameObject* root = b.root();
  root->transform()->SetLocalPosition({0, 0, -1});
  auto* cell = root->AddComponent<ListItem2D>();
  // The hit area starts at the cell's top left corner and fills the 80 by 80 that the dropped
  // items list gives each cell.
  cell->hitRect = {0, 0, 80, 80};
  auto text = b.Label("Text", {40, -70}, {80, 20});
  auto icon = b.Image("Icon", {40, -35}, {56, 56});
  // Known by place as in the ability cell: the text is 0 and the icon 1.
  cell->parts = {text->gameObject(), icon->gameObject()};
  return root;
}

}  // namespace

namespace {
// The window's part of its calls' replies: given when it registers and
// again when it shows, as a window made without its registration shows too.
void GiveReplySteps() {
  // The selections reply gives the window its loadout.
  ServerApi::SetScreenStep("RequestBattleSelections", "BattleScreenWindow", [](ServerRequest&) {
    // The window is looked up when the reply arrives, not held from when the step was given. A
    // reply that comes while no window exists does nothing.
    if (auto* window = WindowManager::Instance().Get<BattleScreenWindow>()) window->OnLoadoutReceived();
  });
  // A battle started with a screen code shows it.
  ServerApi::SetScreenStep("ShowBattleScreenCode", "BattleScreenWindow", [](ServerRequest&) {
    if (auto* window = WindowManager::Instance().Get<BattleScreenWindow>()) {
      window->ShowScreenCode(BattleState::Instance().screenCode);
    }
  });
  // A bought ability joins the loadout and the premium it cost leaves the bar.
  ServerApi::SetScreenStep("BuySelection", "BattleScreenWindow", [](ServerRequest& message) {
    if (auto* window = WindowManager::Instance().Get<BattleScreenWindow>()) {
      // The cast is unchecked, so the call name BuySelection and this message type belong
      // together. Changing the request's type means changing it here too.
      window->OnAbilityPurchased(static_cast<BattleResultChoiceRequest&>(message).firstValue);
      window->RefreshResourceBar();
    }
  });
  // A used ability's slots redraw; a tapped one is deselected.
  ServerApi::SetScreenStep("UseSelection", "BattleScreenWindow", [](ServerRequest& message) {
    auto* window = WindowManager::Instance().Get<BattleScreenWindow>();
    if (window == nullptr) return;
    const auto& used = static_cast<HomeBattleSelectRequest&>(message);
    window->RefreshAbilitySlots();
    // Comes after the redraw and only for the tapped mode; other uses of a selection leave the
    // window's deselection alone.
    if (Is(used.mode, SelectionUseMode::Tapped)) window->OnAbilityDeselected(used.itemId);
  });
}
}  // namespace

namespace {

// The battle logic's door onto the screen the window manager holds.
class ScreenLink final : public BattleScreenLink {
 public:
  // Can be null. The overrides below use it unchecked and rely on madeStep, which gives the link
  // out only while a window exists. A caller should ask for the link at each use instead of
  // keeping it.
  static BattleScreenWindow* Window() { return WindowManager::Instance().Get<BattleScreenWindow>(); }
  void Close() override { Window()->Close(); }
  void ShowBattleStart() override { Window()->ShowBattleStart(); }
  void ShowVictory() override { Window()->ShowVictory(); }
  void ShowDefeat() override { Window()->ShowDefeat(); }
  void ShowBaseHealth(int32_t destructionPercent) override { Window()->ShowBaseHealth(destructionPercent); }
  bool IsLeaveShown() const override {
    const BattleScreenWindow* screen = Window();
    // A leave button that was never bound counts as not shown.
    return screen->leaveButton.Get() != nullptr && screen->leaveButton->IsVisible();
  }
  void RefreshResourceBar() override { Window()->RefreshResourceBar(); }
  void ShowBattleControls() override { Window()->ShowBattleControls(); }
  void RefreshPoints() override { Window()->RefreshPoints(); }
  void PlayPointsGainEffect() override { Window()->PlayPointsGainEffect(); }
  void EndAbilityTargeting(int32_t abilityType, bool cancelOnly) override {
    Window()->EndAbilityTargeting(abilityType, cancelOnly);
  }
  void SetGameSpeed(float speed) override { Window()->SetGameSpeed(speed); }
  void EnterPickMode() override { Window()->EnterPickMode(); }
  void ShowWaveCountdown(float seconds) override { Window()->ShowWaveCountdown(seconds); }
};

void GiveBattleLink() {
  // One object serves for the whole process, as it holds no state and finds the window anew on
  // each call. Being static, it outlives the steps that hand out its address.
  static ScreenLink link;
  BattleScreenLink::madeStep = []() -> BattleScreenLink* { return ScreenLink::Window() != nullptr ? &link : nullptr; };
  // Open comes first because its Refresh resets the panels and requests the selections; the health
  // and the stage intro are then drawn on the clean screen. If the manager can make no window,
  // nothing happens.
  BattleScreenLink::openStep = [](int32_t destructionPercent) {
    if (BattleScreenWindow* screen = WindowManager::Instance().GetOrCreate<BattleScreenWindow>()) {
      screen->Open();
      screen->ShowBaseHealth(destructionPercent);
      screen->ShowBattleStart();
    }
  };
}

}  // namespace

// Has to run before the manager can build the screen from its row. The row and the prefab share
// one path, and the row keeps the window for the whole process, so its fields outlast a close and
// have to be reset by Refresh and ShowBattleStart.
void BattleScreenWindow::RegisterWindow() {
  GiveBattleAbilityScreens();
  GiveReplySteps();
  GiveBattleLink();
  WindowManager::Instance().AddRow<BattleScreenWindow>(kWindowRow, std::string(kPrefabPath),
                                                       WindowLifetime::KeepForProcess);
  engine::Prefabs::Register(std::string(kPrefabPath), &BattleScreenWindow::BuildPrefab);
}

// ---- framework ----

BattleScreenWindow::BattleScreenWindow() {
  // Only the lengths are set here; a timer counts once it is set running. The bonus timer's end
  // starts the loadout return timer, so the bonus banner appears after 3.1 seconds and goes about
  // 4 seconds later, some 7.1 seconds in all.
  bonusTimer.duration = 3.1f;
  loadoutReturnTimer.duration = 4.0f;
  rollNoticeTimer.duration = 2.5f;
  unlockNoticeTimer.duration = 2.5f;
  waveBannerTimer.duration = 2.5f;
  nextStageTimer.duration = 2.5f;
}

void BattleScreenWindow::Awake() { Screen2DHandler::Awake(); }

void BattleScreenWindow::Show() {
  Screen2DHandler::Show();
  GiveReplySteps();
  BindClick(intermissionButton.Get(), this, &BattleScreenWindow::ReturnToLoadout);
  BindClick(nextStageButton.Get(), this, &BattleScreenWindow::OnNextStageClicked);
  BindClick(resultRestartButton.Get(), this, &BattleScreenWindow::OfferRestartFromResults);
  BindClick(homeButton.Get(), this, &BattleScreenWindow::LeaveRun);
  // Each slot has a handler of its own, since that is how ClickSlot learns the slot's index. The
  // same three stand in kSlotHandlers for RewireSlot.
  BindClick(slotButtons[0].Get(), this, &BattleScreenWindow::OnSlotClicked);
  BindClick(slotButtons[1].Get(), this, &BattleScreenWindow::OnSlot1Clicked);
  BindClick(slotButtons[2].Get(), this, &BattleScreenWindow::OnSlot2Clicked);
  BindClick(speedButton.Get(), this, &BattleScreenWindow::ToggleGameSpeed);
  BindClick(restartButton.Get(), this, &BattleScreenWindow::OfferRestart);
  BindEvent(stageIntroLabel.Get(), UiEventKind::AnimationEnd, this, &BattleScreenWindow::OnStageIntroFinished);
  // Pairs of buttons share a handler: both loadout buttons start the fight, and pause and resume
  // both toggle the same state.
  BindClick(loadoutFirstButton.Get(), this, &BattleScreenWindow::StartFight);
  BindClick(loadoutSecondButton.Get(), this, &BattleScreenWindow::StartFight);
  BindClick(unlockPanelButton.Get(), this, &BattleScreenWindow::HideUnlockPanel);
  BindClick(infoCloseButton.Get(), this, &BattleScreenWindow::HideAbilityInfo);
  BindClick(pauseButton.Get(), this, &BattleScreenWindow::TogglePause);
  BindClick(resumeButton.Get(), this, &BattleScreenWindow::TogglePause);
  BindClick(leaveButton.Get(), this, &BattleScreenWindow::ConfirmLeave);
}

void BattleScreenWindow::Open(bool flag) {
  Screen2DHandler::Open(flag);
  Refresh();
}

// Gives the addresses of the fields, so callers act on the window's own references and not on
// copies. A panel listed here is put away by each Refresh. The stage intro, unlock and info panels
// are not in it and need their own handling.
std::array<engine::Ref<Element2D>*, 11> BattleScreenWindow::PhasePanels() {
  return {&resultPanel,  &battleControlsPanel, &summaryPanel, &bonusBanner,  &loadoutPanel, &rollNotice,
          &unlockNotice, &fightPanel,          &wavePanel,    &stageOverlay, &pauseOverlay};
}

// Brings the screen back to its empty state: phase panels, slots, highlights and the leave button
// go, while the resources and the player are drawn anew.
void BattleScreenWindow::Refresh() {
  RefreshResourceBar();
  SetShown(hudToggleElement, ClientSettings::Instance().GetHudToggle());
  for (const engine::Ref<Element2D>* e : PhasePanels()) SetShown(*e, false);
  SetShown(summaryTitleLabel, false);
  SetShown(summarySubtitleLabel, false);
  SetShown(leaveButton, false);
  if (TimescaleIndependentAnimation* effect = pointsGainEffect.Get()) effect->Stop();
  rollSlotIndex = -1;
  RefreshPlayerPanel();
  // The language pictures, each followed by letting bundle 3 go.
  const std::string language(ClientSettings::LanguageName(ClientSettings::Instance().GetLanguageIndex()));
  // Tries the player's language first and then the English picture. The texture is set before the
  // bundle is let go, and the release runs even if neither picture loaded.
  const auto picture = [&language](Label2D* image, std::string_view suffix, std::string_view fallback) {
    ResourceLoader& loader = ResourceLoader::Instance();
    std::shared_ptr<engine::Texture> texture = loader.LoadScaledPrefab(language + std::string(suffix));
    if (!texture) texture = loader.LoadScaledPrefab(fallback);
    if (image != nullptr) image->SetTexture(texture);
    AssetBundleManager::Instance().UnloadBundle(kLanguageBundle, false);
  };
  picture(languageImageB.Get(), kLanguageSuffixB, kLanguageFallbackB);
  picture(languageImageA.Get(), kLanguageSuffixA, kLanguageFallbackA);
  for (size_t i = 0; i < kSlotCount; ++i) {
    SetShown(slotPanels[i], false);
    SetShown(slotHighlights[i], false);
    SetShown(slotMarkers[i], false);
  }
  SetShown(infoPanel, false);
  // Asked last, so the reply finds the panels already reset and nothing above can undo what it
  // shows.
  ServerApi::RequestBattleSelections();
}

void BattleScreenWindow::Update() {
  const float delta = engine::Time::deltaTime();
  // The first kSettleFrames frames skip the stage countdown and the loadout's expiry, while
  // StepFrame runs from the first frame on.
  if (frameCount++ >= kSettleFrames) {
    // The next stage counts down only after a won battle that has a stage to follow, and it holds
    // while the loadout is open, a restart is on offer or the countdown was stopped.
    if (!Visible(loadoutPanel) && battleEnded && battleWon && !restartOfferOpen && !finalStageReached &&
        !countdownStopped) {
      StepNextStageCountdown(delta);
    }
    if (loadoutTimerActive) {
      loadoutRemainingText = BattleState::Instance().GetLoadoutRemainingText();
      // Expiry is acted on only while the loadout is in view. If the time runs out elsewhere, the
      // flag stays set and the message comes once the loadout shows.
      if (loadoutRemainingText == BattleState::kLoadoutExpiredText && Visible(loadoutPanel)) {
        PopupManager& popups = PopupManager::Instance();
        // Closes a box that is already up, so the expiry message takes its place.
        popups.CloseMessageBox();
        popups.ShowMessageBoxOfType(MessageBoxStyle::OneButton, Text(kLoadoutExpiredTitle), Text(kLoadoutExpiredText),
                                    UiEventHandler::Bind(this, &BattleScreenWindow::LeaveRunFromPrompt));
        // Cleared once the message is up; otherwise the next frame would close it and open it
        // again.
        loadoutTimerActive = false;
      }
    }
  }
  StepFrame(delta);
}

void BattleScreenWindow::StepFrame(float delta) {
  // Each counter reaches its target in about a second, at least 1 a frame.
  const auto count = [delta](bool& counting, int32_t& shown, int32_t target, const engine::Ref<Label2D>& label) {
    if (!counting) return;
    // A target of 500 at 0.02 seconds a frame moves 10 a frame and is done in 50 frames. A target
    // of 20 would move 0.4, so the floor of 1 takes over and it ends in 20 frames. A target of 0
    // ends on the first frame, showing 0.
    const int32_t step = std::max(1, engine::SaturateToInt32(delta * static_cast<float>(target)));
    shown += step;
    if (shown >= target) {
      shown = target;
      counting = false;
    }
    SetText(label, DeviceUtil::FormatCount(shown));
  };
  count(reward1Counting, reward1Shown, reward1Target, reward1CountLabel);
  count(reward2Counting, reward2Shown, reward2Target, reward2CountLabel);

  // The bonus banner comes up when its timer ends, and the loadout return timer started here
  // decides when it goes. A missing run record shows a count of 0.
  if (bonusTimer.Step(delta)) {
    ServerApi::FinishTimedRun();
    SetShown(bonusBanner, true);
    battle_screen::PlaySound(kBonusSound);
    battle_screen::PlaySound(kBonusSecondSound);
    const auto& record = BattleState::Instance().timedRun;
    SetText(bonusAmountLabel, std::to_string(record ? record->count : 0));
    loadoutReturnTimer.running = true;
  }
  if (nextStageTimer.Step(delta)) {
    ShowBattleControls();
    RefreshAbilitySlots();
  }
  // Restores the controls and slots before filling the collection, then hides the bonus banner.
  if (loadoutReturnTimer.Step(delta)) {
    stageRestarted = false;
    ShowBattleControls();
    RefreshAbilitySlots();
    FillAbilityCollection();
    SetShown(bonusBanner, false);
  }
  if (rollNoticeTimer.Step(delta)) SetShown(rollNotice, false);
  if (unlockNoticeTimer.Step(delta)) SetShown(unlockNotice, false);
  if (waveBannerTimer.Step(delta)) SetShown(waveBanner, false);

  if (waveCountdown > 0.0f) {
    waveCountdown -= delta;
    const int32_t wave = BattleState::Instance().GetWave();
    // Up to two waves before the last the ordinary text is used, and at one before the last the
    // final wave's text. On the last wave there is none to announce, so the label keeps its text
    // while the time still runs down.
    if (wave <= BattleState::kLastWave - 1) {
      const int32_t text = wave <= BattleState::kLastWave - 2 ? kWaveCountdownText : kFinalWaveCountdownText;
      SetText(waveCountdownLabel, TextWith(text, engine::SaturateToInt32(waveCountdown)));
    }
  }
}

// ---- display operations ----

void BattleScreenWindow::RefreshResourceBar() {
  // Without a scene controller there is no wallet to show, so the labels and bars keep what they
  // had.
  if (!SceneRefs::sceneController) return;
  const ResourceBundle& wallet = MainSceneController::GetWallet();
  SetText(resource1Label, DeviceUtil::FormatCount(wallet.GetResource1()));
  if (ProgressBar2D* bar = resource1Bar.Get()) bar->SetValue(Share(wallet.GetResource1(), PlayerData::GetCapacity1()));
  SetText(resource2Label, DeviceUtil::FormatCount(wallet.GetResource2()));
  if (ProgressBar2D* bar = resource2Bar.Get()) bar->SetValue(Share(wallet.GetResource2(), PlayerData::GetCapacity2()));
  SetText(premiumLabel, DeviceUtil::FormatCount(wallet.GetPremium()));
  SetText(counterPointsLabel, std::to_string(PlayerData::GetCounterPoints()));
  SetText(pointsLabel, std::to_string(BattleState::Instance().GetPoints()));
  // The bar's current/maximum form replaces the plain number; the slots'
  // states are left as they are.
  if (ProgressBar2D* bar = pointsBar.Get()) DrawPoints(pointsLabel.Get(), bar);
}

void BattleScreenWindow::RefreshPlayerPanel() {
  if (!playerPanel) return;
  const AccountSession& account = AccountSession::Instance();
  SetText(nicknameLabel, account.GetNickname());
  SetText(levelLabel, TextWith(kLevelText, MainSceneController::GetPlayerLevel()));
  if (Label2D* avatar = avatarLabel.Get()) {
    ProfilePictureCache::Instance().ShowPictureEx(avatar, account.GetAvatarId(), false);
  }
}

void BattleScreenWindow::CloseWindow() {
  // The time scale belongs to the whole engine, so it goes back to 1 before the window closes;
  // otherwise a sped-up fight would leave the next screen running fast.
  ResetGameSpeed();
  Close(false);
}

// Sets the speed in three places that have to agree: the battle's state, the label and the
// engine's time scale.
void BattleScreenWindow::ResetGameSpeed() {
  BattleState& battle = BattleState::Instance();
  battle.gameSpeed = 1.0f;
  SetText(speedLabel, TextWith(kSpeedText, std::string(kSpeedLiterals[0])));
  engine::Time::SetTimeScale(battle.gameSpeed);
}

void BattleScreenWindow::ShowBaseHealth(int32_t destructionPercent) {
  Label2D* label = baseHealthLabel.Get();
  if (label == nullptr) return;
  label->SetVisible(true);
  // A destruction of 0 or below reads as 100% health, 25 as 75% and anything from 100 up as 0%, so
  // the label never leaves the range 0 to 100.
  const int32_t health = destructionPercent < 1 ? 100 : 100 - std::min(destructionPercent, 100);
  label->SetText(std::to_string(health) + kHealthSuffix);
}

void BattleScreenWindow::PlayPointsGainEffect() {
  if (TimescaleIndependentAnimation* effect = pointsGainEffect.Get()) effect->PlayDefault();
}

// The restart price depends on the stage, so it is drawn here together with the stage's number.
void BattleScreenWindow::RefreshStageHeader() {
  SetText(stageLabel, std::to_string(BattleState::Instance().GetStage()));
  SetShown(stageHeaderMarker, false);
  SetText(restartPriceLabel, std::to_string(battle_screen::StageRestartPrice()));
}

// Clears what the last battle left: the ended flag that lets Update count down to the next stage,
// the reward counters StepFrame would go on raising, and the speed. It then shows the intro, whose
// end carries the screen on.
void BattleScreenWindow::ShowBattleStart() {
  battleEnded = false;
  reward1Counting = reward2Counting = false;
  reward1Shown = reward2Shown = 0;
  SetShown(resultPanel, false);
  SetShown(intermissionButton, true);
  RefreshStageHeader();
  ResetGameSpeed();
  SetShown(waveBanner, false);
  SetShown(stageIntroPanel, true);
  const std::string stage = std::to_string(BattleState::Instance().GetStage());
  SetText(stageIntroLabel, stage);
  SetText(stageIntroSubLabel, stage);
}

void BattleScreenWindow::OnLoadoutReceived() {
  const BattleState& battle = BattleState::Instance();
  // No end time means no limit, and Update then never asks for the remaining time.
  loadoutTimerActive = battle.loadoutEndTime > 0;
}

void BattleScreenWindow::EnterPickMode() {
  // The kind is set before the hint is refreshed, because RefreshPickHint takes its text from the
  // selected kind.
  BattleItemModel::Instance().SetSelectedKind(BattleItemModel::kRebuild);
  RefreshPickHint();
}

void BattleScreenWindow::RefreshPickHint() {
  const int32_t kind = BattleItemModel::Instance().GetSelectedKind();
  // Relies on the kinds from kRepair to kHeal being consecutive: kRepair takes text 0, the next
  // kind text 1. A kind added in between needs its text at the matching place. Outside the range,
  // with nothing selected for example, the hint is hidden.
  if (kind >= BattleItemModel::kRepair && kind <= BattleItemModel::kHeal) {
    SetText(pickHintLabel, Text(kPickHintTexts[kind - BattleItemModel::kRepair]));
    SetShown(pickHintLabel, true);
  } else {
    SetShown(pickHintLabel, false);
  }
  SetRestartOffer(restartButton.Get(), nullptr);
}

// Brings back the controls after a pause in the fight. An item that is still selected keeps its
// hint, since the hint is worked out again from the selected kind.
void BattleScreenWindow::ShowBattleControls() {
  SetShown(battleControlsPanel, true);
  SetShown(stageOverlay, false);
  RefreshPickHint();
}

void BattleScreenWindow::SetSlotMarkersShown(bool shown) {
  for (const auto& marker : slotMarkers) {
    Element2D* m = marker.Get();
    if (m == nullptr) continue;
    m->SetVisible(shown);
    if (shown) m->Enable();
  }
}

// ---- ability slots ----

namespace {

using SlotHandler = void (BattleScreenWindow::*)(const UiEvent&);
// The index is the slot's number, so the order must match slotButtons and the bindings in Show.
constexpr SlotHandler kSlotHandlers[BattleScreenWindow::kSlotCount] = {
    &BattleScreenWindow::OnSlotClicked, &BattleScreenWindow::OnSlot1Clicked, &BattleScreenWindow::OnSlot2Clicked};

}  // namespace

// Removes both listeners before adding them, so repeated refreshes leave one of each and a tap is
// handled once. With listen false the slot ends up without them.
void BattleScreenWindow::RewireSlot(size_t slot, bool listen) {
  Button2D* button = slotButtons[slot].Get();
  if (button == nullptr) return;
  const UiEventHandler click = UiEventHandler::Bind(this, kSlotHandlers[slot]);
  const UiEventHandler cancel = UiEventHandler::Bind(this, &BattleScreenWindow::OnSlotCancelled);
  button->RemoveListener(UiEventKind::Click, click);
  button->RemoveListener(UiEventKind::Cancel, cancel);
  if (!listen) return;
  button->AddListener(UiEventKind::Click, click);
  button->AddListener(UiEventKind::Cancel, cancel);
}

// Redraws each slot from the selected abilities: one with a table row gets its picture, cost, name
// and listeners, and one without gets the empty look and no listeners.
void BattleScreenWindow::RefreshAbilitySlots() {
  BattleState& battle = BattleState::Instance();
  GameDataRegistry& data = GameDataRegistry::Instance();
  std::vector<int32_t>& selected = battle.selectedAbilities;
  for (size_t i = 0; i < kSlotCount; ++i) {
    if (!slotPanels[i]) continue;
    slotPanels[i]->SetVisible(true);
    RewireSlot(i, false);
    // A slot beyond the end of the selection is shown without listeners, and its texts and picture
    // are left alone.
    if (selected.size() < i + 1) continue;
    const int32_t type = selected[i];
    // Type 0 means nothing chosen and takes the same empty branch as a type the table does not
    // know.
    std::shared_ptr<const BattleFlowRow> row = type != 0 ? data.GetBattleFlowRow(type) : nullptr;
    Button2D* button = slotButtons[i].Get();
    if (row) {
      SetShown(slotIcons[i], true);
      SetDepth(slotCovers[i].Get(), kHiddenDepth);
      int32_t shownType = type;
      // ClickSlot put a drawn ability in place of the roll and noted the slot. This redraw puts
      // the roll back, both on screen and in the selection, so a draw lasts only until the slots
      // are next redrawn.
      if (rollSlotIndex == static_cast<int32_t>(i)) {
        if (auto roll = data.GetBattleFlowRow(kRollAbilityType)) row = roll;
        shownType = kRollAbilityType;
        selected[i] = kRollAbilityType;
      }
      if (button != nullptr) button->SetData(kIdKey, shownType);
      if (Button2D* icon = slotIcons[i].Get()) icon->SetTexture(AbilityPicture(row->column12));
      SetText(slotCostLabels[i], std::to_string(row->column4));
      SetText(slotNameLabels[i], LocalizedStringTable::Instance().GetTextByKey(row->nameKey));
      // While the loadout is open the icon stays enabled whatever the points are, since nothing is
      // cast from there. In the fight the points have to cover the cost.
      SetElementEnabled(slotIcons[i].Get(), Visible(loadoutPanel) || row->column4 <= battle.GetPoints());
      RewireSlot(i, true);
    } else {
      SetDepth(slotCovers[i].Get(), kEmptySlotDepth);
      if (Button2D* icon = slotIcons[i].Get()) icon->SetTexture(AbilityPicture(kEmptySlotIcon, Icon::Add));
      SetText(slotNameLabels[i], "");
      SetText(slotCostLabels[i], "");
      // The id -1 replaces that of the ability the slot held before.
      if (button != nullptr) button->SetData(kIdKey, int32_t{-1});
    }
  }
  // The note serves for one redraw; kept longer, it would turn the slot back into the roll on each
  // later one.
  rollSlotIndex = -1;
}

// Lights the chosen slot and darkens the others, so at most one is lit. The highlight is more than
// decoration: ClickSlot reads it to tell that a second tap on the same slot means cancel.
void BattleScreenWindow::BeginAbilityTargeting(AimingStep shape, int32_t slot) {
  targeting = true;
  targetingShape = shape;
  targetingSlot = slot;
  for (size_t i = 0; i < kSlotCount; ++i) SetShown(slotHighlights[i], static_cast<int32_t>(i) == slot);
}

// Ends targeting both when the player backs out and when the target is taken. The first part is
// the same for both; only the second goes on to charge the ability, so backing out costs nothing.
void BattleScreenWindow::EndAbilityTargeting(int32_t abilityType, bool cancelOnly) {
  targeting = false;
  for (const auto& button : slotButtonArray) {
    if (Element2D* b = button.Get()) b->SetSelected(false);
  }
  for (const auto& highlight : slotHighlights) SetShown(highlight, false);
  BattleState::Instance().EndAbilityTargeting();
  SetShown(pickHintLabel, false);
  if (cancelOnly) return;
  const int32_t next = ChargeAbility(abilityType);
  // If a first use cannot be paid, ChargeAbility gives -1 and stores no cost. The contains check
  // then keeps that -1 off the label.
  if (abilityCostByType.contains(abilityType) && targetingSlot >= 0 &&
      targetingSlot < static_cast<int32_t>(kSlotCount)) {
    SetText(slotCostLabels[static_cast<size_t>(targetingSlot)], std::to_string(next));
  }
  // Comes after the label is written, because the icons' states are worked out from the numbers
  // the cost labels show.
  RefreshPoints();
  targetingSlot = -1;
}

// Spends an ability's cost and returns what the next use will cost. With a base of 4 and a growth
// of 150, the first use spends 4 and stores 6, and the second spends 6 and would store 9. If the
// points maximum is 8, a 9 could never be paid, so the stored cost stays at 6.
int32_t BattleScreenWindow::ChargeAbility(int32_t abilityType) {
  BattleState& battle = BattleState::Instance();
  const auto& selected = battle.selectedAbilities;
  // An ability outside the selection costs nothing and stores nothing.
  if (std::find(selected.begin(), selected.end(), abilityType) == selected.end()) return 0;
  const auto row = GameDataRegistry::Instance().GetBattleFlowRow(abilityType);
  // Without a row the growth is 100 percent, so the cost stays the same.
  const float growth = row ? row->column5 : 100.0f;
  const int32_t points = battle.GetPoints();
  if (const int32_t* stored = abilityCostByType.find(abilityType)) {
    const int32_t cost = *stored;
    if (points < cost) {
      // The slot handlers charge only what the points cover; should one not,
      // nothing is spent and the cost stays.
      ShowNoPoints();
      return cost;
    }
    const int32_t next = GrownCost(cost, growth);
    battle.SpendBattlePoints(cost);
    if (next <= BattleState::GetPointsMaximum()) {
      abilityCostByType.insert_or_assign(abilityType, next);
      return next;
    }
    return cost;
  }
  const int32_t base = row ? row->column4 : 0;
  // A first use that the points do not cover gives -1 and leaves no stored cost, so the next
  // attempt starts from the base again.
  if (points < base) {
    ShowNoPoints();
    return -1;
  }
  const int32_t next = GrownCost(base, growth);
  abilityCostByType.insert_or_assign(abilityType, next);
  battle.SpendBattlePoints(base);
  return next;
}

void BattleScreenWindow::RefreshPoints() {
  if (ProgressBar2D* bar = pointsBar.Get()) DrawPoints(pointsLabel.Get(), bar);
  RefreshAbilityButtonStates();
}

// Compares the points with the costs the labels show, so a label has to be up to date before this
// runs. A cost equal to the points can still be paid. Slots past the selection are left as they
// are.
void BattleScreenWindow::RefreshAbilityButtonStates() {
  const BattleState& battle = BattleState::Instance();
  const size_t slots = std::min(battle.selectedAbilities.size(), kSlotCount);
  for (size_t i = 0; i < slots; ++i) {
    // A label that shows no number (an empty slot) is not castable.
    const Label2D* label = slotCostLabels[i].Get();
    const std::optional<int32_t> cost = label != nullptr ? ParseInt(label->GetText()) : std::nullopt;
    SetElementEnabled(slotIcons[i].Get(), cost && battle.GetPoints() >= *cost);
  }
}

void BattleScreenWindow::RefreshAfterAbility() {
  for (const engine::Ref<Element2D>* e : PhasePanels()) SetShown(*e, Visible(*e));
  RefreshPoints();
  for (const auto& highlight : slotHighlights) SetShown(highlight, false);
  SetShown(pickHintLabel, false);
  SetShown(unlockPanel, false);
}

// ---- slot handlers ----

void BattleScreenWindow::OnSlotClicked(const UiEvent& event) { ClickSlot(0, event); }
void BattleScreenWindow::OnSlot1Clicked(const UiEvent& event) { ClickSlot(1, event); }
void BattleScreenWindow::OnSlot2Clicked(const UiEvent& event) { ClickSlot(2, event); }

void BattleScreenWindow::OnSlotCancelled(const UiEvent& /*event*/) {
  // The true makes this a cancel, so nothing is charged.
  EndAbilityTargeting(BattleState::Instance().targetedAbilityType, true);
}

// Handles a tap on any slot. Taps that cannot cast drop out first; then a roll draws an ability
// into the slot, a targeted ability starts its targeting, and the rest are charged and cast on the
// spot.
void BattleScreenWindow::ClickSlot(size_t slot, const UiEvent& event) {
  BattleState& battle = BattleState::Instance();
  if (battle.abilityInProgress) return;
  Element2D* button = event.GetSenderAs<Element2D>();
  if (button != nullptr) button->SetSelected(false);
  if (Visible(loadoutPanel)) return;
  // Read before the targeting ends, because ending it hides the highlights. A second tap on a lit
  // slot therefore cancels and stops there, while a tap on another slot cancels the first and goes
  // on with its own.
  const bool wasTargeted = Visible(slotHighlights[slot]);
  EndAbilityTargeting(0, true);
  if (wasTargeted) return;
  // A label without a number (an empty slot) casts nothing.
  const Label2D* costLabel = slotCostLabels[slot].Get();
  const std::optional<int32_t> cost = costLabel != nullptr ? ParseInt(costLabel->GetText()) : std::nullopt;
  if (!cost) return;
  if (*cost > battle.GetPoints()) {
    ShowNoPoints();
    return;
  }
  int32_t type = button != nullptr ? button->GetData<int32_t>(kIdKey) : 0;
  GameDataRegistry& data = GameDataRegistry::Instance();
  if (type == kRollAbilityType) {
    int32_t drawn = PickRollAbilityRow();
    // Slot 0 with nothing to draw skips this block and treats the roll as an ordinary ability
    // further down.
    const bool rolls = slot != 0 || drawn != 0;
    if (rolls) {
      // Slots 1 and 2 without a candidate have nothing to draw.
      if (drawn == 0) return;
      // In slots 1 and 2 a drawn reroll row is replaced by a new draw. Range leaves its upper
      // bound out, so this gives a row id from 1 to 10.
      if (slot != 0 && drawn == kRerollRowId) drawn = engine::Random::Range(1, 11);
      const auto drawnRow = data.GetBattleFlowRowById(drawn);
      if (!drawnRow) return;
      // Tells the next RefreshAbilitySlots which slot to turn back into the roll.
      rollSlotIndex = static_cast<int32_t>(slot);
      const int32_t ability = drawnRow->number;
      if (button != nullptr) button->SetData(kIdKey, ability);
      // The selection is updated with the button, because ChargeAbility charges nothing for a type
      // it does not find there.
      if (slot < battle.selectedAbilities.size()) battle.selectedAbilities[slot] = ability;
      if (const auto row = data.GetBattleFlowRow(ability)) {
        StartRollNoticeTimer(4.5f);
        SetShown(rollNotice, true);
        const auto icon = AbilityPicture(row->column12);
        if (Label2D* notice = rollNoticeIcon.Get()) notice->SetTexture(icon);
        if (Button2D* slotIcon = slotIcons[slot].Get()) slotIcon->SetTexture(icon);
        SetText(slotCostLabels[slot], std::to_string(row->column4));
        SetText(slotNameLabels[slot], LocalizedStringTable::Instance().GetTextByKey(row->nameKey));
        SetElementEnabled(slotIcons[slot].Get(), battle.GetPoints() >= row->column4);
      }
      const auto roll = data.GetBattleFlowRow(kRollAbilityType);
      // The draw costs the roll's own price and does not go through ChargeAbility, so the roll's
      // price does not grow here. The drawn ability is paid for separately, when its slot is
      // tapped.
      battle.SpendBattlePoints(roll ? roll->column4 : 0);
      return;
    }
  }
  // An ability without an entry, or with an untargeted one, passes over this block and is cast at
  // once.
  const CombatDataEntry* entry = CombatDataRegistry::Instance().Find(type);
  if (entry != nullptr && entry->Kind != CombatDataKind::Untargeted) {
    const auto row = data.GetBattleFlowRow(type);
    targetingShape = CombatDataRegistry::Instance().ChooseSkillQuiet(type, row ? row->column6 : 0);
    // Every step past the order targets, and so does a number below none.
    if (targetingShape != AimingStep::None && targetingShape != AimingStep::Ordered) {
      // Cast without a charge: the cost is taken when EndAbilityTargeting runs for the chosen
      // target, so a cancelled aim leaves the points alone.
      battle.CastAbility(SlotAbility{type});
      BeginAbilityTargeting(targetingShape, static_cast<int32_t>(slot));
      return;
    }
  }
  // No target is needed, so the charge comes now, ahead of the cast. The label and the icon then
  // go by the cost of the next use, not by the one just paid.
  const int32_t next = ChargeAbility(type);
  SetText(slotCostLabels[slot], std::to_string(next));
  SetElementEnabled(slotIcons[slot].Get(), battle.GetPoints() >= next);
  battle.CastAbility(SlotAbility{type});
}

// Gathers the rows that are neither the roll itself nor already in the selection, and draws one.
// The result is the row's id, not its ability number, so ClickSlot looks it up by id. A 0 means
// there was nothing to draw.
int32_t BattleScreenWindow::PickRollAbilityRow() {
  const auto& selected = BattleState::Instance().selectedAbilities;
  std::vector<int32_t> candidates;
  for (const auto& row : GameDataRegistry::Instance().GetBattleFlowRows()) {
    if (row->number == kRollAbilityType) continue;
    if (std::find(selected.begin(), selected.end(), row->number) != selected.end()) continue;
    candidates.push_back(row->id);
  }
  if (candidates.empty()) return 0;
  // The engine's draw of 0 to count - 2: the last candidate never comes.
  const int32_t index = engine::Random::Range(0, static_cast<int32_t>(candidates.size()) - 1);
  // A single candidate makes the draw Range(0, 0). The max keeps a negative index from reaching
  // the list.
  return candidates[static_cast<size_t>(std::max(index, 0))];
}

// ---- what the battle's server replies call ----

void BattleScreenWindow::ShowScreenCode(int32_t code) {
  // Only notes the code and marks its items as not yet shown; nothing is drawn here.
  actionItemsShown = false;
  shownScreenCode = code;
}

namespace {

// The logic reaches this window only through the steps it gives as the
// program loads; each finds the window as the window manager holds it.
[[maybe_unused]] const bool stepsGiven = [] {
  // Runs while the program loads, before any window exists. That works because it only stores the
  // steps, and the window is looked up when one is called. RegisterWindow gives the same steps
  // again, which simply replaces them.
  GiveBattleLink();
  return true;
}();

}  // namespace

}  // namespace game
