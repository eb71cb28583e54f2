#include "game/ui/windows/Screen2D.h"

#include "game/ui/kit/VeskerUI.h"
#include "game/ui/windows/AnimatedCamera.h"
#include "game/ui/windows/Screen2DHandler.h"
#include "game/ui/windows/WindowBackdrop.h"

namespace game {

void Screen2D::Init() {
  if (initialised_) return;
  ComplexComponent2D::Init();
  WindowBackdrop::Dress(*this);
  if (VeskerUI* root = VeskerUI::Find()) {
    if (engine::Camera* second = root->secondCamera.Get()) camera_ = second->gameObject()->GetComponent<AnimatedCamera>();
  }
}

void Screen2D::SetHandler(Screen2DHandler* handler) { handler_ = handler; }

void Screen2D::Show(bool animate) {
  if (transitionState_ == kShown) return;
  transitionState_ = kShown;
  if (animate && camera_ && camera_->PlayShow(this)) {
    transitionState_ = kShowing;
    return;
  }
  // The visible flag keeps its value: only the objects are activated.
  ApplyVisible(true);
}

void Screen2D::Hide(bool animate) {
  if (transitionState_ == kHidden) return;
  transitionState_ = kHidden;
  if (animate && camera_ && camera_->PlayHide(this)) {
    transitionState_ = kHiding;
    return;
  }
  FinishHide();
}

void Screen2D::FinishHide() {
  SetVisible(false);
  if (Screen2DHandler* handler = handler_.Get()) handler->InvokeClosedCallback();
}

void Screen2D::OnTransitionEnd() {
  // Shown or hidden at once while the transition ran: that already settled
  // the screen (and ran the closed callback of a hide).
  if (transitionState_ != kShowing && transitionState_ != kHiding) return;
  if (transitionState_ == kShowing) transitionState_ = kShown;
  if (transitionState_ == kHiding) transitionState_ = kHidden;
  if (Screen2DHandler* handler = handler_.Get()) handler->OnTransitionState(transitionState_);
  if (transitionState_ == kHidden) FinishHide();
}

}  // namespace game
