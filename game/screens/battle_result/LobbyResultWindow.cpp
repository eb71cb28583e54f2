/*
 * Presents the outcome of a lobby battle, reading the lobby's figures from the shared
 * FeatureLobbyModel and the win or loss from GameFlowController. Registration comes first: it ties
 * the window to its prefab builder and gives the game flow a step that opens it. Each opening
 * refills the reward rows and then picks the layout, the sound and, on a win, the title and
 * banner. Two events drive the rest: the end of the intro animation reveals the next stage, and
 * the home button closes the window and hands control back to the flow.
 */
#include "game/flow/GameFlowController.h"
#include "game/flow/FlowScreens.h"
#include "game/screens/battle_result/LobbyResultWindow.h"

#include <string>

#include "engine/assets/Prefabs.h"
#include "game/models/FeatureLobbyModel.h"
#include "game/base/SoundPlayer.h"
#include "game/platform/ClientSettings.h"
#include "game/core/LocalizedStringTable.h"
#include "game/core/SafeFormat.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/ResourceLoader.h"
#include "game/data/rows/CommanderRow.h"
#include "game/data/rows/LobbyBattleRow.h"
#include "game/data/rows/TroopRow.h"
#include "game/flow/MusicPlayer.h"
#include "game/models/ProgressRecordManager.h"
#include "game/models/SceneRefs.h"
#include "game/screens/battle_result/CountUpRewardPanel.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

constexpr int32_t kWindowRow = 141;
// The level number is appended to this text, whereas the stage title text is a format that takes
// the stage's name.
constexpr int32_t kLevelText = 1302;
constexpr int32_t kStageTitleText = 2306;
constexpr int32_t kWonSound = 105;
constexpr int32_t kLostSound = 106;

// An element the prefab did not bind is skipped, so callers need no check of their own.
template <class T>
void SetShown(const engine::Ref<T>& element, bool shown) {
  if (element) element->SetVisible(shown);
}

// Gives null for an unbound row; callers also test the result before they use it.
Label2D* Child(const engine::Ref<Element2D>& row, std::string_view name) {
  return row ? row->GetChildComponent<Label2D>(name) : nullptr;
}

void PlaySound(int32_t id) {
  if (SoundPlayer* sounds = SceneRefs::soundPlayer.Get()) sounds->Play(id);
}

// The stage row of the stage list's entry (its second value the row id).
std::shared_ptr<const LobbyBattleRow> LobbyStageRowOf(const LobbyStageEntry& entry) {
  return GameDataRegistry::Instance().GetLobbyBattleRow(entry.value2);
}

}  // namespace

// Builds the element tree and binds its parts to the window's fields. Into and Out must stay
// paired, as they set the parent of what follows. The children inside rows are not bound: the fill
// methods find them by the name constants, so both sides must use the same ones.
engine::GameObject* LobbyResultWindow::BuildPrefab(engine::Transform* parent) {
  PrefabBuilder b("LobbyResult", parent);
  auto* w = b.Window<LobbyResultWindow>();
  b.Modal(w->screen.Get());
  b.Image("Panel", {0, 0}, {900, 600});
  b.Button("Home", {0, -250}, {220, 64}).Text("OK").Bind(w->homeButton);
  b.Element<Element2D>("LostLayout", {0, 220}).Bind(w->lostLayout);
  b.Element<Element2D>("WonLayout", {0, 220}).Bind(w->wonLayout);
  b.Label("StageTitle", {0, 220}, {500, 40}).Bind(w->stageTitleLabel);
  b.Element<Element2D>("LossHidden", {0, 170}).Bind(w->lossHiddenElement);
  // Pictures bind to Label2D references too, which is why the banner and icons are later set
  // through SetTexture on a label.
  b.Image("Banner", {300, 220}, {160, 64}).Bind(w->bannerLabel);
  b.Image("Intro", {0, 0}, {8, 8}).Bind(w->introAnimation);
  auto units = b.Element<Element2D>("Units", {-300, 80}).Bind(w->unitSection);
  b.Into(units);
  for (size_t i = 0; i < kUnitRows; ++i) {
    // Names count from 1 and rows stand 100 apart: i = 5 gives "Unit6" at x = 500 within the
    // section.
    auto row = b.Element<Element2D>("Unit" + std::to_string(i + 1), {100.0f * static_cast<float>(i), 0})
                   .Bind(w->unitRows[i]);
    b.Into(row);
    b.Image(std::string(kIconName), {0, 0}, {72, 72});
    b.Label(std::string(kCountName), {0, -50}, {80, 24});
    b.Label(std::string(kLevelName), {0, 40}, {80, 20});
    b.Out();
  }
  b.Out();
  auto commanders = b.Element<Element2D>("Commanders", {-300, -80}).Bind(w->commanderSection);
  b.Into(commanders);
  for (size_t i = 0; i < kCommanderRows; ++i) {
    auto row = b.Element<Element2D>("Commander" + std::to_string(i + 1), {160.0f * static_cast<float>(i), 0})
                   .Bind(w->commanderRows[i]);
    b.Into(row);
    b.Image(std::string(kPortraitName), {0, 0}, {96, 96});
    b.Label(std::string(kNameName), {0, -60}, {150, 24});
    b.Label(std::string(kLevelName), {0, 60}, {150, 20});
    b.Out();
  }
  b.Out();
  auto next = b.Element<Element2D>("NextStage", {320, -80}).Bind(w->nextStagePanel);
  b.Into(next);
  b.Image(std::string(kIconName), {0, 0}, {96, 96});
  b.Out();
  return b.root();
}

// Must run before the window is first requested, since the window row and the prefab path
// registered here are what it is created from.
void LobbyResultWindow::RegisterWindow() {
  WindowManager::Instance().AddRow<LobbyResultWindow>(kWindowRow, std::string(kPrefabPath));
  engine::Prefabs::Register(std::string(kPrefabPath), &LobbyResultWindow::BuildPrefab);
  // The window fills itself from the lobby's figures as it opens.
  FlowScreens::steps.openLobbyResult = [] {
    if (LobbyResultWindow* window = WindowManager::Instance().GetOrCreate<LobbyResultWindow>()) window->Open();
  };
}

// Connects the two events the window reacts to. ShowNextStage is what reveals the panel, so
// without the animation's end event it would stay hidden.
void LobbyResultWindow::Show() {
  Screen2DHandler::Show();
  if (homeButton) homeButton->AddListener(UiEventKind::Click, UiEventHandler::Bind(this, &LobbyResultWindow::OnHomeClick));
  if (introAnimation) {
    introAnimation->AddListener(UiEventKind::AnimationEnd, UiEventHandler::Bind(this, &LobbyResultWindow::ShowNextStage));
  }
  SetShown(nextStagePanel, false);
}

void LobbyResultWindow::Open() {
  Screen2DHandler::Open();
  FillUnitRows();
  FillCommanderRows();
  // The music is stopped only while sound is switched on, ahead of the outcome's own sound.
  if (ClientSettings::Instance().IsSoundOn()) {
    if (MusicPlayer* music = MusicPlayer::Instance.Get()) music->Stop();
  }
  const FeatureLobbyModel& model = FeatureLobbyModel::Instance();
  // The same window can be opened again, so a panel revealed during an earlier opening has to be
  // hidden anew.
  SetShown(nextStagePanel, false);
  if (GameFlowController::Instance().HasWon()) {
    PlaySound(kWonSound);
    SetShown(lostLayout, false);
    SetShown(wonLayout, true);
    // SelectedStage counts from 1, so stage 3 reads index 2. A value of 0 would wrap to a huge
    // index here, but the check below rejects it before the list is read. The title is then set
    // with an empty name.
    const size_t stage = static_cast<size_t>(model.SelectedStage - 1);
    std::string name;
    if (model.SelectedStage >= 1 && stage < model.stageList.size()) {
      if (auto row = LobbyStageRowOf(model.stageList[stage])) name = LocalizedStringTable::Instance().GetTextByKey(row->nameKey);
    }
    if (stageTitleLabel) {
      stageTitleLabel->SetText(SafeFormat::Format(LocalizedStringTable::Instance().GetText(kStageTitleText), name));
    }
    if (bannerLabel) {
      // The banner's resource name is the current language's name plus a suffix; a language
      // without such a picture falls back to the default banner.
      const std::string banner = std::string(ClientSettings::LanguageName(ClientSettings::Instance().GetLanguageIndex())) +
                                 std::string(CountUpRewardPanel::kBannerSuffix);
      std::shared_ptr<engine::Texture> texture = ResourceLoader::Instance().LoadScaledPrefab(banner);
      if (!texture) texture = ResourceLoader::Instance().LoadScaledPrefab(CountUpRewardPanel::kDefaultBanner);
      bannerLabel->SetTexture(texture);
    }
  } else {
    PlaySound(kLostSound);
    SetShown(lostLayout, true);
    SetShown(wonLayout, false);
    SetShown(lossHiddenElement, false);
  }
}

// Packs the rewards into the rows from the front. All rows are hidden first, so none survives from
// an earlier opening. Counts of 0, 4, 0 and 7 fill the first two rows with 4 and 7 and leave k at
// 2.
void LobbyResultWindow::FillUnitRows() {
  const FeatureLobbyModel& model = FeatureLobbyModel::Instance();
  for (const engine::Ref<Element2D>& row : unitRows) SetShown(row, false);
  size_t k = 0;
  for (const LobbyTroopEntry& entry : model.troopList) {
    if (entry.count <= 0) continue;
    // Rewards beyond the prefab's rows are not shown.
    if (k < unitRows.size() && unitRows[k]) {
      const engine::Ref<Element2D>& row = unitRows[k];
      row->SetVisible(true);
      if (Label2D* count = Child(row, kCountName)) count->SetText(std::to_string(entry.count));
      if (Label2D* level = Child(row, kLevelName)) {
        level->SetText(LocalizedStringTable::Instance().GetText(kLevelText) + std::to_string(entry.level));
      }
      if (Label2D* icon = Child(row, kIconName)) {
        if (auto troop = GameDataRegistry::Instance().GetTroopRow(entry.troopTypeId)) {
          IconSheet::ShowOr(icon, ResourceLoader::Instance().LoadCategory3Icon(troop->iconName), IconSheet::ForTroop(troop.get()));
        }
      }
    }
    // Entries beyond the last row are counted as well; the section's visibility depends only on
    // whether k is above zero.
    ++k;
  }
  SetShown(unitSection, k > 0);
}

// Works like the unit rows, except that i advances only when a row was filled. Entries with a
// value below 1 are passed over, and once all three rows are taken the remaining entries are
// skipped.
void LobbyResultWindow::FillCommanderRows() {
  const FeatureLobbyModel& model = FeatureLobbyModel::Instance();
  for (const engine::Ref<Element2D>& row : commanderRows) SetShown(row, false);
  size_t i = 0;
  for (const LobbyCommanderEntry& entry : model.commanderList) {
    // The bounds test has to come first, because it guards the array access after it.
    if (i >= commanderRows.size() || !commanderRows[i] || entry.value < 1) continue;
    const engine::Ref<Element2D>& row = commanderRows[i];
    if (Label2D* name = Child(row, kNameName)) name->SetText(ProgressRecordManager::GetUnitName(entry.commanderId));
    if (Label2D* level = Child(row, kLevelName)) {
      level->SetText(LocalizedStringTable::Instance().GetText(kLevelText) + std::to_string(entry.level));
    }
    row->SetVisible(true);
    // The player's own commander shows in the variant it wears.
    if (Label2D* portrait = Child(row, kPortraitName)) {
      // A commander without a record in the roster leaves the portrait's picture untouched.
      if (const auto record = ProgressRecordManager::Instance().FindRecord(entry.commanderId)) {
        portrait->SetTexture(record->LoadVariantImage());
      }
    }
    ++i;
  }
  SetShown(commanderSection, i > 0);
}

void LobbyResultWindow::Close() { Screen2DHandler::Close(); }

// The window closes before the flow is told to go home, so it is already gone when the flow
// changes state.
void LobbyResultWindow::OnHomeClick(const UiEvent&) {
  Close();
  GameFlowController::Instance().ReturnHome();
}

// Reveals the panel whether or not a stage is left. The icon comes from the first entry in list
// order whose state is Open; with none, it is not changed.
void LobbyResultWindow::ShowNextStage(const UiEvent&) {
  if (!nextStagePanel) return;
  nextStagePanel->SetVisible(true);
  const FeatureLobbyModel& model = FeatureLobbyModel::Instance();
  for (const LobbyStageEntry& entry : model.stageList) {
    if (entry.state != LobbyStageState::Open) continue;
    if (auto row = LobbyStageRowOf(entry)) {
      if (Label2D* icon = nextStagePanel->GetChildComponent<Label2D>(kIconName)) {
        icon->SetTexture(ResourceLoader::Instance().LoadCategory14Icon(row->column3));
      }
    }
    // Ends the search at the first open stage, even when that stage has no data row.
    return;
  }
}

}  // namespace game
