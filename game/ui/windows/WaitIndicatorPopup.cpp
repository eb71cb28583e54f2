/*
 * Builds a modal window from a cover, a busy image and a retry label, and puts their visibility
 * back to a known state at each opening.
 */
#include "game/ui/windows/WaitIndicatorPopup.h"

#include "game/ui/kit/BlankImage.h"
#include "game/ui/kit/PrefabBuilder.h"

namespace game {

engine::GameObject* WaitIndicatorPopup::BuildPrefab(engine::Transform* parent) {
  PrefabBuilder b("WaitIndicator", parent);
  auto* popup = b.Window<WaitIndicatorPopup>();
  b.Modal(popup->screen.Get());
  // Takes the touches; the popup's dimming is all that shows of it.
  BlankImage::Apply(b.Image("Cover", {0, 0}, {2048, 2048}).Bind(popup->cover));
  b.Image("Busy", {0, 0}, {96, 96}).Bind(popup->busy);
  b.Label("Retry", {0, -90}, {400, 40}).Text("Reconnecting...").Bind(popup->retry);
  return b.root();
}

void WaitIndicatorPopup::Open() {
  Screen2DHandler::Open();
  if (cover) cover->SetVisible(true);
  // Clears what the previous show left visible, so SetBusyVisible(true) has to come after Open()
  // to last.
  if (retry) retry->SetVisible(false);
  if (busy) busy->SetVisible(false);
}

void WaitIndicatorPopup::SetBusyVisible(bool visible) {
  if (busy) busy->SetVisible(visible);
}

}  // namespace game
