#include "game/screens/battle_screen/BattleScreenWindow.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "engine/math/Convert.h"
#include "engine/runtime/Time.h"
#include "game/base/SoundPlayer.h"
#include "game/battle/abilities/AbilityRegistry.h"
#include "game/battle/control/BattleItemModel.h"
#include "game/battle/control/BattleState.h"
#include "game/core/DeviceUtil.h"
#include "game/core/LocalizedStringTable.h"
#include "game/core/SafeFormat.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/ResourceBundle.h"
#include "game/models/SceneRefs.h"
#include "game/scene/MainSceneController.h"
#include "game/scene/PlayerData.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/ProgressBar2D.h"
#include "game/ui/windows/PopupManager.h"
#include "game/ui/windows/TimescaleIndependentAnimation.h"

namespace game {

engine::GameObject* BattleScreenWindow::BuildPrefab(engine::Transform* parent) {
  PrefabBuilder b("BattleScreenWindow", parent);
  auto* w = b.Window<BattleScreenWindow>();
  b.Label("Points", {-360, 300}, {200, 40}).Bind(w->pointsLabel);
  b.Element<ProgressBar2D>("PointsBar", {-360, 260}, {240, 20}).Bind(w->pointsBar);
  b.Label("PickHint", {0, 200}, {600, 40}).Hidden().Bind(w->pickHintLabel);
  for (size_t i = 0; i < kSlotCount; ++i) {
    const float x = -200.0f + 200.0f * static_cast<float>(i);
    const std::string n = std::to_string(i);
    w->slotButtonArray.emplace_back(b.Button("Slot" + n, {x, -300}, {160, 160}).get());
    b.Image("SlotIcon" + n, {x, -300}, {128, 128}).Bind(w->slotIcons[i]);
    b.Image("SlotHighlight" + n, {x, -300}, {176, 176}).Hidden().Bind(w->slotHighlights[i]);
    b.Label("SlotCost" + n, {x, -390}, {120, 32}).Bind(w->slotCostLabels[i]);
  }
  b.Label("Resource1", {-500, 420}, {160, 32}).Bind(w->resource1Label);
  b.Element<ProgressBar2D>("Resource1Bar", {-500, 390}, {160, 16}).Bind(w->resource1Bar);
  b.Label("Resource2", {-300, 420}, {160, 32}).Bind(w->resource2Label);
  b.Element<ProgressBar2D>("Resource2Bar", {-300, 390}, {160, 16}).Bind(w->resource2Bar);
  b.Label("Premium", {-100, 420}, {160, 32}).Bind(w->premiumLabel);
  b.Label("CounterPoints", {100, 420}, {160, 32}).Bind(w->counterPointsLabel);
  b.Label("BaseHealth", {400, 420}, {160, 32}).Hidden().Bind(w->baseHealthLabel);
  b.Element<Element2D>("BattleControls", {0, -300}, {700, 200}).Hidden().Bind(w->battleControlsPanel);
  b.Element<Element2D>("StageOverlay", {0, 0}, {1200, 800}).Hidden().Bind(w->stageOverlay);
  b.Button("Restart", {400, -300}, {160, 64}).Bind(w->restartButton);
  b.Element<Element2D>("WavePanel", {0, 340}, {400, 60}).Hidden().Bind(w->wavePanel);
  b.Image("WaveA", {-150, 340}, {48, 48}).Bind(w->waveElementA);
  b.Image("WaveB", {-100, 340}, {48, 48}).Bind(w->waveElementB);
  b.Image("WaveC", {-50, 340}, {48, 48}).Hidden().Bind(w->waveElementC);
  b.Label("WaveCountdown", {80, 340}, {240, 40}).Hidden().Bind(w->waveCountdownLabel);
  b.Element<Element2D>("WaveBanner", {0, 100}, {800, 120}).Hidden().Bind(w->waveBanner);
  b.Element<Element2D>("ResultPanel", {0, 0}, {900, 600}).Hidden().Bind(w->resultPanel);
  b.Element<Element2D>("UnlockPanel", {0, 0}, {600, 300}).Hidden().Bind(w->unlockPanel);
  return b.root();
}

void BattleScreenWindow::ShowScreenCode(int32_t code) {
  actionItemsShown = false;
  shownScreenCode = code;
}

void BattleScreenWindow::RefreshSelectionOffer() {
  if (BattleState::Instance().loadoutEndTime > 0) offerShown = true;
}

void BattleScreenWindow::MarkSelectionBought(int32_t selectionId) { boughtSelections.push_back(selectionId); }

void BattleScreenWindow::RefreshCounters() {
  shownPremium = MainSceneController::GetWallet().GetPremium();
  shownToken = BattleState::Instance().attemptId;
}

void BattleScreenWindow::OnLoadoutReceived() { shownSelections = BattleState::Instance().selectedAbilities; }

void BattleScreenWindow::ShowSelection(int32_t selectionId) { shownSelection = selectionId; }

namespace {

void Hide(const engine::Ref<Element2D>& element) {
  if (Element2D* e = element.Get()) e->SetVisible(false);
}

void HideLabel(const engine::Ref<Label2D>& label) {
  if (Label2D* l = label.Get()) l->SetVisible(false);
}

// The number a cost label shows; an empty or non-numeric label (an empty
// slot) counts as no cost.
int32_t ParseCost(const engine::Ref<Label2D>& label) {
  const Label2D* l = label.Get();
  if (l == nullptr) return 0;
  const std::string text = l->GetText();
  int32_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size() ? value : 0;
}

// cost × growth / 100, halves to the even neighbour.
int32_t GrownCost(int32_t cost, float growthPercent) {
  return engine::SaturateToInt32(std::nearbyint(static_cast<float>(cost) * growthPercent / 100.0f));
}

}  // namespace

void BattleScreenWindow::BeginAbilityTargeting(int32_t shape, int32_t slot) {
  targeting = true;
  targetingShape = shape;
  targetingSlot = slot;
  for (size_t i = 0; i < kSlotCount; ++i) {
    if (Element2D* highlight = slotHighlights[i].Get()) highlight->SetVisible(static_cast<int32_t>(i) == slot);
  }
}

void BattleScreenWindow::EndAbilityTargeting(int32_t abilityType, bool cancelOnly) {
  targeting = false;
  for (const auto& button : slotButtonArray) {
    if (Element2D* b = button.Get()) b->SetSelected(false);
  }
  for (const auto& highlight : slotHighlights) Hide(highlight);
  BattleItemModel::Instance().SetSelectedKind(BattleItemModel::kNone);
  BattleState::Instance().targetedAbilityType = 0;
  HideLabel(pickHintLabel);
  if (cancelOnly) return;
  const int32_t next = ChargeAbility(abilityType);
  if (abilityCostByType.contains(abilityType) && targetingSlot >= 0 &&
      targetingSlot < static_cast<int32_t>(kSlotCount)) {
    if (Label2D* cost = slotCostLabels[static_cast<size_t>(targetingSlot)].Get()) cost->SetText(std::to_string(next));
  }
  RefreshPoints();
  targetingSlot = -1;
}

int32_t BattleScreenWindow::ChargeAbility(int32_t abilityType) {
  BattleState& battle = BattleState::Instance();
  const auto& selected = battle.selectedAbilities;
  if (std::find(selected.begin(), selected.end(), abilityType) == selected.end()) return 0;
  const auto row = GameDataRegistry::Instance().GetBattleFlowRow(abilityType);
  const float growth = row ? row->column5 : 100.0f;
  const int32_t points = battle.GetPoints();
  if (const int32_t* stored = abilityCostByType.find(abilityType)) {
    const int32_t cost = *stored;
    if (points < cost) {
      // The slot handlers charge only what the points cover; should one not,
      // nothing is spent and the cost stays.
      PopupManager::Instance().ShowNotice(LocalizedStringTable::Instance().GetText(kNoPointsText));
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
  if (points < base) {
    PopupManager::Instance().ShowNotice(LocalizedStringTable::Instance().GetText(kNoPointsText));
    return -1;
  }
  const int32_t next = GrownCost(base, growth);
  abilityCostByType.insert_or_assign(abilityType, next);
  battle.SpendBattlePoints(base);
  return next;
}

void BattleScreenWindow::RefreshPoints() {
  if (ProgressBar2D* bar = pointsBar.Get()) {
    const BattleState& battle = BattleState::Instance();
    const int32_t points = battle.GetPoints();
    const int32_t maximum = BattleState::GetPointsMaximum();
    if (Label2D* label = pointsLabel.Get()) {
      label->SetText(std::to_string(std::min(points, maximum)) + "/" + std::to_string(maximum));
    }
    const float fraction =
        maximum > 0 ? static_cast<float>(points) / static_cast<float>(maximum) : 1.0f;
    bar->SetValue(points < 0 ? 0.01f : fraction);
  }
  RefreshAbilityButtonStates();
}

void BattleScreenWindow::RefreshAbilityButtonStates() {
  const BattleState& battle = BattleState::Instance();
  const size_t slots = std::min(battle.selectedAbilities.size(), kSlotCount);
  for (size_t i = 0; i < slots; ++i) {
    Element2D* icon = slotIcons[i].Get();
    if (icon == nullptr) continue;
    if (battle.GetPoints() < ParseCost(slotCostLabels[i])) {
      icon->Disable();
    } else {
      icon->Enable();
    }
  }
}

namespace {

void ShowElement(const engine::Ref<Element2D>& element, bool shown) {
  if (Element2D* e = element.Get()) e->SetVisible(shown);
}

void ShowLabel(const engine::Ref<Label2D>& label, bool shown) {
  if (Label2D* l = label.Get()) l->SetVisible(shown);
}

void SetLabelText(const engine::Ref<Label2D>& label, const std::string& text) {
  if (Label2D* l = label.Get()) l->SetText(text);
}

void PlaySound(int32_t sound) {
  if (SoundPlayer* sounds = SceneRefs::soundPlayer.Get()) sounds->Play(sound);
}

// An amount over its capacity; an empty bar for no capacity.
float Share(int32_t amount, int32_t capacity) {
  return capacity != 0 ? static_cast<float>(amount) / static_cast<float>(capacity) : 0.0f;
}

int32_t RestartPrice() {
  const auto row = GameDataRegistry::Instance().GetBattleRow(BattleState::Instance().GetStage());
  return row ? row->RestartPrice() : 0;
}

}  // namespace

void BattleScreenWindow::RefreshResourceBar() {
  if (!SceneRefs::sceneController) return;
  const ResourceBundle& wallet = MainSceneController::GetWallet();
  SetLabelText(resource1Label, DeviceUtil::FormatCount(wallet.GetResource1()));
  if (ProgressBar2D* bar = resource1Bar.Get()) bar->SetValue(Share(wallet.GetResource1(), PlayerData::GetCapacity1()));
  SetLabelText(resource2Label, DeviceUtil::FormatCount(wallet.GetResource2()));
  if (ProgressBar2D* bar = resource2Bar.Get()) bar->SetValue(Share(wallet.GetResource2(), PlayerData::GetCapacity2()));
  SetLabelText(premiumLabel, DeviceUtil::FormatCount(wallet.GetPremium()));
  SetLabelText(counterPointsLabel, std::to_string(PlayerData::GetCounterPoints()));
  const BattleState& battle = BattleState::Instance();
  SetLabelText(pointsLabel, std::to_string(battle.GetPoints()));
  // The bar's current/maximum form replaces the plain number; the slots'
  // states are left as they are.
  if (ProgressBar2D* bar = pointsBar.Get()) {
    const int32_t points = battle.GetPoints();
    const int32_t maximum = BattleState::GetPointsMaximum();
    SetLabelText(pointsLabel, std::to_string(std::min(points, maximum)) + "/" + std::to_string(maximum));
    bar->SetValue(points < 0 ? 0.01f : maximum > 0 ? static_cast<float>(points) / static_cast<float>(maximum) : 1.0f);
  }
}

void BattleScreenWindow::ShowBaseHealth(int32_t destructionPercent) {
  Label2D* label = baseHealthLabel.Get();
  if (label == nullptr) return;
  label->SetVisible(true);
  const int32_t health = destructionPercent < 1 ? 100 : 100 - std::min(destructionPercent, 100);
  label->SetText(std::to_string(health) + kHealthSuffix);
}

void BattleScreenWindow::PlayPointsGainEffect() {
  if (TimescaleIndependentAnimation* effect = pointsGainEffect.Get()) effect->PlayDefault();
}

void BattleScreenWindow::ShowBattleControls() {
  ShowElement(battleControlsPanel, true);
  ShowElement(stageOverlay, false);
  RefreshPickHint();
}

void BattleScreenWindow::RefreshPickHint() {
  const int32_t kind = BattleItemModel::Instance().GetSelectedKind();
  if (kind >= BattleItemModel::kRepair && kind <= BattleItemModel::kHeal) {
    SetLabelText(pickHintLabel, LocalizedStringTable::Instance().GetText(kPickHintTexts[kind - 1]));
    ShowLabel(pickHintLabel, true);
  } else {
    ShowLabel(pickHintLabel, false);
  }
  if (Element2D* restart = restartButton.Get()) {
    if (MainSceneController::GetWallet().HasPremium(RestartPrice())) {
      restart->Enable();
    } else {
      restart->Disable();
    }
  }
}

void BattleScreenWindow::ShowWaveCountdown(float seconds) {
  ShowElement(wavePanel, true);
  if (seconds != 0.0f) {
    if (BattleState::Instance().GetWave() <= 4) {
      ShowElement(waveElementC, true);
      ShowElement(waveElementA, false);
      ShowElement(waveElementB, false);
      ShowLabel(waveCountdownLabel, true);
    }
    waveCountdown = seconds;
    return;
  }
  waveCountdown = -1.0f;
  ShowElement(waveElementC, false);
  ShowElement(waveElementA, false);
  ShowElement(waveElementB, false);
  ShowLabel(waveCountdownLabel, false);
  SetLabelText(waveCountdownLabel, LocalizedStringTable::Instance().GetText(kFinalWaveText));
  ShowElement(waveBanner, true);
  PlaySound(kFinalWaveSound);
  // Seconds of game time: about three seconds of real time at each speed.
  const float speed = BattleState::Instance().gameSpeed;
  if (speed == 1.0f) {
    waveBannerTimer = 3.0f;
  } else if (speed == 2.0f) {
    waveBannerTimer = 7.0f;
  } else if (speed == 4.0f) {
    waveBannerTimer = 12.0f;
  }
}

void BattleScreenWindow::StepWaveCountdown(float delta) {
  if (waveBannerTimer > 0.0f) {
    waveBannerTimer -= delta;
    if (waveBannerTimer <= 0.0f) {
      waveBannerTimer = 0.0f;
      ShowElement(waveBanner, false);
    }
  }
  if (waveCountdown <= 0.0f) return;
  waveCountdown -= delta;
  const int32_t wave = BattleState::Instance().GetWave();
  if (wave > 4) return;
  const int32_t text = wave <= 3 ? kWaveCountdownText : kFinalWaveCountdownText;
  SetLabelText(waveCountdownLabel, SafeFormat::Format(LocalizedStringTable::Instance().GetText(text),
                                                      engine::SaturateToInt32(waveCountdown)));
}

void BattleScreenWindow::Update() { StepWaveCountdown(engine::Time::deltaTime()); }

void BattleScreenWindow::ShowVictory() {
  battleEnded = true;
  battleWon = true;
  finalStageReached = false;
  countdownStopped = false;
  ShowElement(battleControlsPanel, false);
  ShowResults();
  ResetGameSpeed();
  AbilityRegistry::Instance().Reset();
  PlaySound(kVictorySound);
}

void BattleScreenWindow::ShowDefeat() {
  battleEnded = true;
  battleWon = false;
  finalStageReached = false;
  ShowElement(battleControlsPanel, false);
  ShowResults();
  ResetGameSpeed();
  AbilityRegistry::Instance().Reset();
  PlaySound(kDefeatSound);
}

// So far only the panel; its counters, rewards and countdown come with the
// results' own members.
void BattleScreenWindow::ShowResults() { ShowElement(resultPanel, true); }

void BattleScreenWindow::ResetGameSpeed() {
  BattleState::Instance().gameSpeed = 1.0f;
  engine::Time::SetTimeScale(1.0f);
}

void BattleScreenWindow::SetGameSpeed(float speed) {
  if (const Element2D* results = resultPanel.Get(); results != nullptr && results->IsVisible()) return;
  BattleState::Instance().gameSpeed = speed;
  engine::Time::SetTimeScale(speed);
}

void BattleScreenWindow::RefreshAfterAbility() {
  RefreshPoints();
  for (const auto& highlight : slotHighlights) Hide(highlight);
  HideLabel(pickHintLabel);
  Hide(unlockPanel);
}

}  // namespace game
