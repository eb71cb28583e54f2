#pragma once
// The graphics page of the settings frame: the effects, texture and
// graphics levels, the graphics effects flag and the HUD toggle. Changes
// wait as pending values for the apply button; a change of the graphics
// level needs the game restarted from its first scene, which the window
// asks for (and, once asked, asks again at every later apply). The HUD
// toggle is written the moment it is switched and reaches the HUD at the
// apply. Created once; every opening re-reads the settings.

#include <cstdint>
#include <string_view>

#include "engine/object/Ref.h"
#include "game/ui/windows/Screen2DHandler.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class Button2D;
class Element2D;
class TabView2D;
class UiEvent;

class GraphicsSettingsWindow : public Screen2DHandler {
 public:
  static constexpr std::string_view kPrefabPath = "UI/Windows/GraphicsSettings";

  static engine::GameObject* BuildPrefab(engine::Transform* parent);
  static void RegisterWindow();

  void Show() override;
  using Screen2DHandler::Open;
  void Open(bool flag) override;
  void Refresh();
  using Screen2DHandler::Close;
  void Close() override { Screen2DHandler::Close(false); }
  // This page in the settings frame; nothing while SettingsPagesBlocked.
  void OpenInSettingsFrame();

  void ReadSaved();
  void SelectTabs();
  void CheckDirty();
  bool NeedsRestart() const { return pendingGraphicsLevel != savedGraphicsLevel; }
  void ApplyAndSave();
  void ApplyPending();

  void OnEffectsChanged(const UiEvent&);
  void OnTextureChanged(const UiEvent&);
  void OnGraphicsLevelChanged(const UiEvent&);
  void OnEffectsFlagChanged(const UiEvent&);
  void OnHudChanged(const UiEvent&);
  void OnApply(const UiEvent&);
  void OnRestartConfirmed(const UiEvent&);
  void OnRestartDeclined(const UiEvent&) {}
  void OnSettingsPage(const UiEvent&) { OpenInSettingsFrame(); }

  engine::Ref<TabView2D> effectsSwitch;
  engine::Ref<TabView2D> textureSwitch;
  engine::Ref<TabView2D> graphicsLevelSwitch;
  engine::Ref<TabView2D> effectsFlagSwitch;
  engine::Ref<TabView2D> hudSwitch;
  engine::Ref<Element2D> hintElement;
  engine::Ref<Button2D> applyButton;
  engine::Ref<Button2D> settingsPageButton;

  bool savedHudToggle = false;
  bool savedEffectsFlag = false;
  int32_t savedEffectsLevel = 0;
  int32_t savedTextureLevel = 0;
  int32_t savedGraphicsLevel = 0;
  bool pendingEffectsFlag = false;
  int32_t pendingEffectsLevel = 0;
  int32_t pendingTextureLevel = 0;
  int32_t pendingGraphicsLevel = 0;
  // Set once the graphics level was changed; never cleared while the
  // window exists.
  bool restartNeeded = false;
};

}  // namespace game
