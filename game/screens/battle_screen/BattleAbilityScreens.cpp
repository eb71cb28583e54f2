/*
 * Carries out an ability's requests to the battle screens: suspending and resuming the hub and the
 * battle window, opening and closing the ability's panel, and passing aim, time and firing cues on
 * to it. GiveBattleAbilityScreens hands the implementation to AbilityScreens, and abilities reach
 * it through that interface. No state is kept here: windows are looked up again on each call, and
 * the panel is read from the AbilityView and cast to the kind the call concerns. A missing window
 * or a panel of another kind turns the call into a no-op, or into false where the method reports
 * back.
 */
#include "game/screens/battle_screen/BattleAbilityScreens.h"

#include <memory>
#include <string>

#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/object/GameObject.h"
#include "game/battle/abilities/BattleAbility.h"
#include "game/flow/AbilityScreens.h"
#include "game/screens/battle_screen/AbilityPanel.h"
#include "game/screens/battle_screen/BattleScreenWindow.h"
#include "game/screens/battle_screen/BombingRunPanel.h"
#include "game/screens/battle_screen/GuidedStrikePanel.h"
#include "game/screens/battle_screen/GunshipPanel.h"
#include "game/screens/battle_screen/HomeHubWindow.h"
#include "game/screens/battle_screen/LineStrikePanel.h"
#include "game/screens/battle_screen/MarkedStrikePanel.h"
#include "game/ui/windows/WindowManager.h"

namespace game {

namespace {

// The windows the ability suspends and resumes: registered with the window
// manager and alive (a suspended window is still registered).
HomeHubWindow* HubWindow() { return WindowManager::Instance().Get<HomeHubWindow>(); }

BattleScreenWindow* BattleWindow() { return WindowManager::Instance().Get<BattleScreenWindow>(); }

// Null comes back both for an empty panel reference and for a panel of another class, so callers
// need a single test.
template <class P>
P* PanelOf(const AbilityView& view) {
  return dynamic_cast<P*>(view.panel.Get());
}

class BattleAbilityScreens final : public AbilityScreens {
 public:
  void SuspendHub() override {
    if (Screen2DHandler* hub = HubWindow()) hub->Suspend();
  }
  void SuspendBattleWindow() override {
    if (Screen2DHandler* window = BattleWindow()) window->Suspend();
  }
  // False tells the caller that there was no hub to resume.
  bool ResumeHub() override {
    Screen2DHandler* hub = HubWindow();
    if (hub == nullptr) return false;
    hub->Resume();
    return true;
  }
  void ResumeBattleWindow() override {
    if (BattleScreenWindow* window = BattleWindow()) {
      window->Resume();
      // Refreshed after Resume, so the refresh works on a window that is running again.
      window->RefreshAfterAbility();
    }
  }
  // Without a battle window the speed is dropped; nothing here keeps it for a window opened later.
  void SetBattleSpeed(float speed) override {
    if (BattleScreenWindow* window = BattleWindow()) window->SetGameSpeed(speed);
  }

  // The ability must already have its view: it names the prefab and receives the panel.
  void OpenPanel(BattleAbility& ability) override {
    engine::GameObject* prefab =
        engine::Resources::Load<engine::GameObject>(BattleAbility::kPanelFolder + ability.view->panelPrefabName);
    if (!prefab) return;
    engine::GameObject* instance = engine::Instantiate(prefab);
    AbilityPanel* panel = instance ? instance->GetComponent<AbilityPanel>() : nullptr;
    // Stored before SetAbility and Open, so code they reach can already find the panel through the
    // view.
    ability.view->panel = panel;
    if (AbilityPanel* p = PanelOf<AbilityPanel>(*ability.view)) {
      p->SetAbility(&ability);
      p->Open();
    }
  }
  void ClosePanel(AbilityView& view) override {
    AbilityPanel* p = PanelOf<AbilityPanel>(view);
    if (p == nullptr) return;
    p->Close();
    // Close may already have removed the panel, so the view is asked again instead of reusing p.
    if (AbilityPanel* still = PanelOf<AbilityPanel>(view)) engine::Object::DestroyImmediate(still->gameObject());
  }
  bool AnyExclusivePanelShowing() const override { return AbilityPanel::AnyExclusiveShowing(); }
  void ReleasePanels() override { AbilityPanel::ClearExclusiveFlags(); }

  void ShowAimArrow(AbilityView& view, FixedVector to, FixedVector from) override {
    if (LineStrikePanel* p = PanelOf<LineStrikePanel>(view)) {
      p->ShowArrow(to, from);
    } else if (BombingRunPanel* b = PanelOf<BombingRunPanel>(view)) {
      // The line takes its start first, the reverse of ShowArrow's order.
      b->DrawLine(from, to, 1);
    }
  }
  void HideAimArrow(AbilityView& view) override {
    if (LineStrikePanel* p = PanelOf<LineStrikePanel>(view)) {
      p->DestroyArrow();
    } else if (BombingRunPanel* b = PanelOf<BombingRunPanel>(view)) {
      b->DestroyLine();
    }
  }
  void ConfirmAimArrow(AbilityView& view) override {
    if (LineStrikePanel* p = PanelOf<LineStrikePanel>(view)) {
      p->MarkArrowConfirmed();
    } else if (BombingRunPanel* b = PanelOf<BombingRunPanel>(view)) {
      b->ConfirmLine();
    }
  }
  // The marked strike's panel, and those of its family (the artillery
  // strike's among them).
  void ShowAimCount(AbilityView& view, int32_t points) override {
    if (MarkedStrikePanel* p = PanelOf<MarkedStrikePanel>(view)) p->UpdateCounter(points);
  }
  void EndAiming(AbilityView& view) override {
    if (LineStrikePanel* p = PanelOf<LineStrikePanel>(view)) {
      p->OnStrikesLaunched();
    } else if (MarkedStrikePanel* m = PanelOf<MarkedStrikePanel>(view)) {
      m->RestoreView();
    } else if (BombingRunPanel* b = PanelOf<BombingRunPanel>(view)) {
      b->RestoreView();
    }
  }
  void ShowTimeLeft(AbilityView& view, float seconds) override {
    if (GunshipPanel* p = PanelOf<GunshipPanel>(view)) p->SetTimeLeft(seconds);
  }
  void PlayFiring(AbilityView& view, bool firing) override {
    GunshipPanel* p = PanelOf<GunshipPanel>(view);
    if (p == nullptr) return;
    if (firing) {
      p->PlayFiring();
    } else {
      p->PlayIdle();
    }
  }
  // Only a guided strike's panel has this flash; false tells the caller that none was started.
  bool PlayClosingFlash(AbilityView& view) override {
    GuidedStrikePanel* p = PanelOf<GuidedStrikePanel>(view);
    if (p == nullptr) return false;
    p->StartClosingFlash();
    return true;
  }
};

}  // namespace

// Ownership passes to AbilityScreens. The object has no fields, so giving a fresh one again loses
// nothing.
void GiveBattleAbilityScreens() { AbilityScreens::Give(std::make_unique<BattleAbilityScreens>()); }

}  // namespace game
