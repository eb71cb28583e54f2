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

template <class P>
P* PanelOf(const BattleAbility& ability) {
  return dynamic_cast<P*>(ability.panel.Get());
}

class BattleAbilityScreens final : public AbilityScreens {
 public:
  void SuspendHub() override {
    if (Screen2DHandler* hub = HubWindow()) hub->Suspend();
  }
  void SuspendBattleWindow() override {
    if (Screen2DHandler* window = BattleWindow()) window->Suspend();
  }
  bool ResumeHub() override {
    Screen2DHandler* hub = HubWindow();
    if (hub == nullptr) return false;
    hub->Resume();
    return true;
  }
  void ResumeBattleWindow() override {
    if (BattleScreenWindow* window = BattleWindow()) {
      window->Resume();
      window->RefreshAfterAbility();
    }
  }
  void SetBattleSpeed(float speed) override {
    if (BattleScreenWindow* window = BattleWindow()) window->SetGameSpeed(speed);
  }

  void OpenPanel(BattleAbility& ability) override {
    engine::GameObject* prefab =
        engine::Resources::Load<engine::GameObject>(BattleAbility::kPanelFolder + ability.panelPrefabName);
    if (!prefab) return;
    engine::GameObject* instance = engine::Instantiate(prefab);
    AbilityPanel* panel = instance ? instance->GetComponent<AbilityPanel>() : nullptr;
    ability.panel = panel;
    if (AbilityPanel* p = PanelOf<AbilityPanel>(ability)) {
      p->SetAbility(&ability);
      p->Open();
    }
  }
  void ClosePanel(BattleAbility& ability) override {
    AbilityPanel* p = PanelOf<AbilityPanel>(ability);
    if (p == nullptr) return;
    p->Close();
    if (AbilityPanel* still = PanelOf<AbilityPanel>(ability)) engine::Object::DestroyImmediate(still->gameObject());
  }
  bool AnyExclusivePanelShowing() const override { return AbilityPanel::AnyExclusiveShowing(); }
  void ReleasePanels() override { AbilityPanel::ClearExclusiveFlags(); }

  void ShowAimArrow(BattleAbility& ability, FixedVector to, FixedVector from) override {
    if (LineStrikePanel* p = PanelOf<LineStrikePanel>(ability)) {
      p->ShowArrow(to, from);
    } else if (BombingRunPanel* b = PanelOf<BombingRunPanel>(ability)) {
      b->DrawLine(from, to, 1);
    }
  }
  void HideAimArrow(BattleAbility& ability) override {
    if (LineStrikePanel* p = PanelOf<LineStrikePanel>(ability)) {
      p->DestroyArrow();
    } else if (BombingRunPanel* b = PanelOf<BombingRunPanel>(ability)) {
      b->DestroyLine();
    }
  }
  void ConfirmAimArrow(BattleAbility& ability) override {
    if (LineStrikePanel* p = PanelOf<LineStrikePanel>(ability)) {
      p->MarkArrowConfirmed();
    } else if (BombingRunPanel* b = PanelOf<BombingRunPanel>(ability)) {
      b->ConfirmLine();
    }
  }
  // The marked strike's panel, and those of its family (the artillery
  // strike's among them).
  void ShowAimCount(BattleAbility& ability, int32_t points) override {
    if (MarkedStrikePanel* p = PanelOf<MarkedStrikePanel>(ability)) p->UpdateCounter(points);
  }
  void EndAiming(BattleAbility& ability) override {
    if (LineStrikePanel* p = PanelOf<LineStrikePanel>(ability)) {
      p->OnStrikesLaunched();
    } else if (MarkedStrikePanel* m = PanelOf<MarkedStrikePanel>(ability)) {
      m->RestoreView();
    } else if (BombingRunPanel* b = PanelOf<BombingRunPanel>(ability)) {
      b->RestoreView();
    }
  }
  void ShowTimeLeft(BattleAbility& ability, float seconds) override {
    if (GunshipPanel* p = PanelOf<GunshipPanel>(ability)) p->SetTimeLeft(seconds);
  }
  void PlayFiring(BattleAbility& ability, bool firing) override {
    GunshipPanel* p = PanelOf<GunshipPanel>(ability);
    if (p == nullptr) return;
    if (firing) {
      p->PlayFiring();
    } else {
      p->PlayIdle();
    }
  }
  bool PlayClosingFlash(BattleAbility& ability) override {
    GuidedStrikePanel* p = PanelOf<GuidedStrikePanel>(ability);
    if (p == nullptr) return false;
    p->StartClosingFlash();
    return true;
  }
};

}  // namespace

void GiveBattleAbilityScreens() { AbilityScreens::Give(std::make_unique<BattleAbilityScreens>()); }

}  // namespace game
