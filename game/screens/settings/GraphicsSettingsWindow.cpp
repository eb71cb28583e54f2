/*
 * Lets the player pick graphics levels and switches as pending values and writes them to
 * ClientSettings on apply. Opening runs Refresh, which copies the stored settings into the saved
 * and pending fields and sets the tabs to match. A tab change updates its pending field, and
 * CheckDirty then enables the apply button if something differs from the saved copy. OnApply
 * either writes at once or first asks for a restart, and both ways end in ApplyAndSave. The HUD
 * toggle skips the pending stage and goes straight to ClientSettings.
 */
#include "game/screens/settings/GraphicsSettingsWindow.h"

#include <string>

#include "engine/assets/Prefabs.h"
#include "game/platform/ClientSettings.h"
#include "game/platform/ResolutionScaler.h"
#include "game/screens/settings/SettingsPageGuard.h"
#include "game/screens/hud/MainHudWindow.h"
#include "game/screens/side_menu/ModeFrameWindow.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/TabView2D.h"
#include "game/ui/kit/UiEventHandler.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/PopupManager.h"
#include "game/ui/windows/SceneSwitcher.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

constexpr int32_t kWindowRow = 2353;

// Keeps the button's clickable state and its greyed look in step, so callers need not set them
// separately. An unbound button is ignored.
void SwitchApply(const engine::Ref<Button2D>& button, bool enabled) {
  if (!button) return;
  if (enabled) {
    button->Enable();
  } else {
    button->Disable();
  }
  button->SetDisabledLook(!enabled);
}

// Falls back to index 0, the first tab, when the event did not come from a tab view.
int32_t Selected(const UiEvent& event) {
  const auto* tabs = event.GetSenderAs<TabView2D>();
  return tabs != nullptr ? tabs->GetSelectedIndex() : 0;
}

void Select(const engine::Ref<TabView2D>& tabs, int32_t index) {
  if (tabs) tabs->SelectTab(index);
}

}  // namespace

engine::GameObject* GraphicsSettingsWindow::BuildPrefab(engine::Transform* parent) {
  PrefabBuilder b("GraphicsSettings", parent);
  auto* w = b.Window<GraphicsSettingsWindow>();
  // A touch on the window's empty places stays with it, not the HUD or base behind.
  b.Modal(w->screen.Get());
  b.Image("Panel", {0, 0}, {640, 480});
  // Each switch: its caption and its tabs (two or three).
  const auto tabs = [&](const std::string& name, float y, const char* caption,
                        std::initializer_list<const char*> tabKeys, engine::Ref<TabView2D>& field) {
    b.Label(name + "Caption", {-180, y}, {200, 36}).TextKey(caption);
    b.Element<TabView2D>(name, {100, y}, {360, 44}).Bind(field);
    b.Into(field.Get());
    // Three tabs land at x -120, 0 and 120; a switch with two tabs uses only the first two places.
    float x = -120.0f;
    for (const char* key : tabKeys) {
      engine::Ref<Button2D> tab;
      // The name takes the tab count before this tab is added, so the first effects tab is
      // "Effects0" and the next "Effects1".
      b.Button(name + std::to_string(field->tabs.size()), {x, 0}, {110, 40}).TextKey(key).Bind(tab);
      // The order of adding fixes the tab index, and the change handlers turn that index into a
      // level or a flag.
      field->tabs.emplace_back(tab.Get());
      x += 120.0f;
    }
    b.Out();
  };
  tabs("Effects", 170, "graphics_effects", {"graphics_low", "graphics_high"}, w->effectsSwitch);
  // Texture and graphics level list their tabs from high to low while effects goes from low to
  // high, so only those two need the 2 - index conversion. Reordering the captions means changing
  // SelectTabs and the handlers as well.
  tabs("Texture", 110, "graphics_texture", {"graphics_high", "graphics_medium", "graphics_low"}, w->textureSwitch);
  tabs("Level", 50, "graphics_level", {"graphics_high", "graphics_medium", "graphics_low"}, w->graphicsLevelSwitch);
  tabs("EffectsFlag", -10, "graphics_effects_flag", {"settings_off", "settings_on"}, w->effectsFlagSwitch);
  tabs("Hud", -70, "graphics_hud", {"settings_off", "settings_on"}, w->hudSwitch);
  b.Label("Hint", {0, -130}, {560, 30}).TextKey("graphics_hint").Bind(w->hintElement);
  b.Button("Apply", {120, -200}, {180, 56}).TextKey("graphics_apply").Bind(w->applyButton);
  b.Button("OtherPage", {-120, -200}, {180, 56}).TextKey("settings_options").Bind(w->settingsPageButton);
  return b.root();
}

void GraphicsSettingsWindow::RegisterWindow() {
  WindowManager::Instance().AddRow<GraphicsSettingsWindow>(kWindowRow, std::string(kPrefabPath),
                                                           WindowLifetime::KeepForProcess);
  engine::Prefabs::Register(std::string(kPrefabPath), &GraphicsSettingsWindow::BuildPrefab);
}

void GraphicsSettingsWindow::Show() {
  Screen2DHandler::Show();
  using Handler = void (GraphicsSettingsWindow::*)(const UiEvent&);
  // Holds pointers to the member references, so the loop below tests and wires the window's own
  // switches rather than copies.
  const std::pair<engine::Ref<TabView2D>*, Handler> switches[] = {
      {&effectsSwitch, &GraphicsSettingsWindow::OnEffectsChanged},
      {&textureSwitch, &GraphicsSettingsWindow::OnTextureChanged},
      {&graphicsLevelSwitch, &GraphicsSettingsWindow::OnGraphicsLevelChanged},
      {&effectsFlagSwitch, &GraphicsSettingsWindow::OnEffectsFlagChanged},
      {&hudSwitch, &GraphicsSettingsWindow::OnHudChanged}};
  for (const auto& [tabs, handler] : switches) {
    if (*tabs) (*tabs)->AddListener(UiEventKind::Changed, UiEventHandler::Bind(this, handler));
  }
  if (applyButton) applyButton->AddListener(UiEventKind::Click, UiEventHandler::Bind(this, &GraphicsSettingsWindow::OnApply));
  SwitchApply(applyButton, false);
  if (settingsPageButton) {
    settingsPageButton->AddListener(UiEventKind::Click, UiEventHandler::Bind(this, &GraphicsSettingsWindow::OnSettingsPage));
  }
}

void GraphicsSettingsWindow::Open(bool flag) {
  Screen2DHandler::Open(flag);
  Refresh();
}

// ReadSaved runs first so that, if selecting a tab reports a change, CheckDirty already compares
// with fresh values. Disabling the apply button after SelectTabs leaves it off whatever the
// selection caused. Picks that were not applied are dropped here.
void GraphicsSettingsWindow::Refresh() {
  ReadSaved();
  SelectTabs();
  SwitchApply(applyButton, false);
  if (hintElement) hintElement->SetVisible(false);
}

// Makes the pending values equal to the saved ones, so NeedsRestart is false afterwards. The HUD
// toggle has no pending copy, because OnHudChanged writes it directly.
void GraphicsSettingsWindow::ReadSaved() {
  const ClientSettings& settings = ClientSettings::Instance();
  savedHudToggle = settings.GetHudToggle();
  savedEffectsFlag = settings.IsBloomOn();
  savedEffectsLevel = settings.GetEffectsLevel();
  savedTextureLevel = settings.GetTextureLevel();
  savedGraphicsLevel = settings.GetGraphicsLevel();
  pendingEffectsFlag = savedEffectsFlag;
  pendingEffectsLevel = savedEffectsLevel;
  pendingTextureLevel = savedTextureLevel;
  pendingGraphicsLevel = savedGraphicsLevel;
}

void GraphicsSettingsWindow::SelectTabs() {
  const ClientSettings& settings = ClientSettings::Instance();
  Select(effectsSwitch, settings.GetEffectsLevel());
  // Level 2 selects tab 0 (high), level 1 tab 1 and level 0 tab 2 (low). OnTextureChanged applies
  // the same formula to get the level back.
  Select(textureSwitch, 2 - settings.GetTextureLevel());
  Select(graphicsLevelSwitch, 2 - settings.GetGraphicsLevel());
  Select(effectsFlagSwitch, settings.IsBloomOn() ? 1 : 0);
  Select(hudSwitch, settings.GetHudToggle() ? 1 : 0);
}

// Compares the live HUD setting with its saved copy, but the pending fields for the rest, since
// the HUD toggle is already written by the time this runs.
void GraphicsSettingsWindow::CheckDirty() {
  const bool same = ClientSettings::Instance().GetHudToggle() == savedHudToggle &&
                    pendingEffectsFlag == savedEffectsFlag && pendingEffectsLevel == savedEffectsLevel &&
                    pendingTextureLevel == savedTextureLevel && pendingGraphicsLevel == savedGraphicsLevel;
  // Only a refresh disables the button again.
  if (!same) SwitchApply(applyButton, true);
}

void GraphicsSettingsWindow::OnEffectsChanged(const UiEvent& event) {
  pendingEffectsLevel = Selected(event);
  CheckDirty();
}
void GraphicsSettingsWindow::OnTextureChanged(const UiEvent& event) {
  pendingTextureLevel = 2 - Selected(event);
  CheckDirty();
}
void GraphicsSettingsWindow::OnGraphicsLevelChanged(const UiEvent& event) {
  // Tab 0 gives level 2 and tab 2 gives level 0, the reverse of the conversion in SelectTabs.
  pendingGraphicsLevel = 2 - Selected(event);
  CheckDirty();
}
void GraphicsSettingsWindow::OnEffectsFlagChanged(const UiEvent& event) {
  pendingEffectsFlag = Selected(event) == 1;
  CheckDirty();
}
void GraphicsSettingsWindow::OnHudChanged(const UiEvent& event) {
  // savedHudToggle is left at the old value on purpose of comparison: CheckDirty sees the change
  // through it, and ApplyPending uses it to decide whether the HUD must be told.
  ClientSettings::Instance().SetHudToggle(Selected(event) == 1);
  CheckDirty();
}

// Asks for a restart if the graphics level differs now or if an earlier apply already asked. With
// saved level 2 and pending level 1, the first apply asks; after a refusal and a return to level
// 2, NeedsRestart is false but askedBefore is true, so it asks again. Nothing pending is written
// until the player confirms.
void GraphicsSettingsWindow::OnApply(const UiEvent&) {
  const bool askedBefore = restartNeeded;
  restartNeeded = restartNeeded || NeedsRestart();
  if (!NeedsRestart() && !askedBefore) {
    ApplyAndSave();
    return;
  }
  PopupManager::Instance().ShowConfirm949(UiEventHandler::Bind(this, &GraphicsSettingsWindow::OnRestartConfirmed),
                                          UiEventHandler::Bind(this, &GraphicsSettingsWindow::OnRestartDeclined));
}

void GraphicsSettingsWindow::ApplyAndSave() {
  ApplyPending();
  ClientSettings::Instance().Save();
  // Has to come after ApplyPending, which still needs the old savedHudToggle. From here on the
  // values just written are the ones that later changes are compared with.
  ReadSaved();
}

void GraphicsSettingsWindow::ApplyPending() {
  ClientSettings& settings = ClientSettings::Instance();
  settings.SetBloomOn(pendingEffectsFlag);
  settings.SetEffectsLevel(pendingEffectsLevel);
  settings.SetTextureLevel(pendingTextureLevel);
  settings.SetGraphicsLevel(pendingGraphicsLevel);
  // The HUD is touched only when the toggle differs from the value last read. Without a HUD window
  // the setting itself still stands.
  if (settings.GetHudToggle() != savedHudToggle) {
    if (MainHudWindow* hud = WindowManager::Instance().Get<MainHudWindow>()) hud->SetHudToggleVisible(settings.GetHudToggle());
  }
}

void GraphicsSettingsWindow::OnRestartConfirmed(const UiEvent&) {
  // The new level must be in ClientSettings before the render scale is worked out and the scene is
  // switched.
  ApplyAndSave();
  // The render scale follows the new level before the first scene loads again.
  ResolutionScaler::Instance().ApplyQuality();
  SceneSwitcher::Instance().SwitchTo(0);
}

void GraphicsSettingsWindow::OpenInSettingsFrame() {
  if (SettingsPagesBlocked()) return;
  Open();
  // Without a frame window the page still opens, on its own.
  if (ModeFrameWindow* frame = WindowManager::Instance().Get<ModeFrameWindow>()) {
    frame->Open();
    frame->OpenSettingsSubPage0();
  }
}

}  // namespace game
