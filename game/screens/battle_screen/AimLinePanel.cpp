/*
 * Runs the panel shown while an aiming line is drawn, working on the line, texts and flag that
 * each kind supplies through Kind and the virtual accessors. Open raises the kind's flag and
 * resets the state, and Update then fades the hint and keeps the guide up while there is no line.
 * The cancel button leads through AskToCancel to OnCancelConfirmed, which ends the ability.
 */
#include "game/screens/battle_screen/AimLinePanel.h"

#include "engine/math/Mathf.h"
#include "engine/object/GameObject.h"
#include "game/battle/abilities/AbilityRegistry.h"
#include "game/battle/abilities/BattleAbility.h"
#include "game/flow/FlowBattleView.h"
#include "game/ui/kit/ClickBinding.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/VeskerUI.h"
#include "game/ui/windows/MessageBoxPopup.h"
#include "game/ui/windows/PopupManager.h"

namespace game {

void AimLinePanel::PlaceParts(PrefabBuilder& b, AimLinePanel& panel, const PartNames& names,
                              engine::Ref<Label2D>& text, engine::Ref<Label2D>& hint, engine::Ref<Button2D>& second) {
  b.Label(names.text, {0, 280}, {700, 48}).Bind(text);
  b.Image(names.hint, {0, 0}, {600, 200}).Bind(hint);
  b.Button("Cancel", {420, -280}, {160, 64}).Text("X").Bind(panel.cancelButton);
  b.Button(names.second, {-420, -280}, {160, 64}).Bind(second);
}

void AimLinePanel::Show() {
  AbilityPanel::Show();
  BindClick(cancelButton, this, &AimLinePanel::AskToCancel);
}

void AimLinePanel::Open(bool flag) {
  AbilityPanel::Open(flag);
  RegisterExclusiveFlag(kind_.showing);
  *kind_.showing = true;
  fadeTime = 0.0f;
  cancelled = false;
  fading = true;
  ShowMapChild(kind_.guideName);
  // A line left from an earlier aim would keep Update from showing the guide.
  DestroyAimLine();
  if (Label2D* label = TextLabel()) label->SetTextById(kind_.textId);
}

void AimLinePanel::Update() {
  if (fading) {
    fadeTime += VeskerUI::realDelta();
    if (fadeTime > kFadeSeconds) {
      fading = false;
      if (Label2D* hint = Hint()) hint->SetVisible(false);
    } else if (Label2D* hint = Hint()) {
      // The factor 2 fits the half second of kFadeSeconds: alpha is 0.5 after 0.25 s and reaches 0
      // at 0.5 s, just before the hint is hidden.
      hint->SetAlpha(engine::Mathf::Lerp(1.0f, 0.0f, 2.0f * fadeTime));
    }
  }
  // Checked at every update, because the ability may still put a new line in place after the
  // cancel.
  if (cancelled) DestroyAimLine();
  if (!Line()) ShowMapChild(kind_.guideName);
}

void AimLinePanel::AskToCancel(const UiEvent& /*event*/) {
  DestroyAimLine();
  PopupManager& popups = PopupManager::Instance();
  popups.ShowMessageBoxById(MessageBoxStyle::TwoButtons, kCancelTitleTextId, kind_.cancelMessageTextId,
                            UiEventHandler::Bind(this, &AimLinePanel::OnCancelConfirmed));
  // Kept so that AbilityPanel::Close can take the question down with the panel.
  confirmBox = popups.GetMessageBox();
}

void AimLinePanel::OnCancelConfirmed(const UiEvent& /*event*/) {
  // The flag has to drop before EndAbility, since an ability that ends while a flag is set leaves
  // the view to the panel. The box reference is let go first too, so closing the panel does not
  // close the box being answered. The marks are cleared while the owner still exists.
  cancelled = true;
  *kind_.showing = false;
  confirmBox.Reset();
  BattleAbility* owner = GetAbility();
  ClearAbilityMarks(owner);
  // Ends the ability, whose end closes and destroys this panel.
  AbilityRegistry::Instance().EndAbility(owner);
  FlowBattleView::ShowAbilityEnds();
}

void AimLinePanel::DestroyAimLine() {
  // Line returns a reference to the kind's own field, so the reset empties that field and not a
  // copy.
  engine::Ref<engine::GameObject>& line = Line();
  if (engine::GameObject* drawn = line.Get()) engine::Object::Destroy(drawn);
  line.Reset();
}

void AimLinePanel::RemoveOwnAbility() {
  AbilityRegistry::Instance().RemoveAbility(GetAbility());
  FlowBattleView::ShowAbilityEnds();
}

}  // namespace game
