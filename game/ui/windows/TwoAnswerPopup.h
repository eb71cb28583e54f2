#pragma once
// The layout the clan's yes-or-no popups share: a modal panel with a close
// button and two answer buttons, bound to the popup's closeButton,
// firstButton and secondButton; and the wiring of those buttons to its
// OnClose, OnFirst and OnSecond. A button the prefab lacks is skipped.

#include "engine/object/GameObject.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/UiEventKind.h"

namespace game {

// The answer buttons show the string-table texts of the two keys.
template <typename Popup>
engine::GameObject* BuildTwoAnswerPrefab(const char* name, engine::Transform* parent, const char* firstKey,
                                         const char* secondKey) {
  PrefabBuilder b(name, parent);
  auto* w = b.Window<Popup>();
  b.Modal(w->screen.Get());
  b.Image("Panel", {0, 0}, {560, 320});
  b.Button("Close", {250, 130}, {48, 48}).Text("X").Bind(w->closeButton);
  b.Button("First", {-130, -100}, {220, 64}).TextKey(firstKey).Bind(w->firstButton);
  b.Button("Second", {130, -100}, {220, 64}).TextKey(secondKey).Bind(w->secondButton);
  return b.root();
}

template <typename Popup>
void BindTwoAnswerButtons(Popup* popup) {
  if (popup->closeButton) {
    popup->closeButton->AddListener(UiEventKind::Click, UiEventHandler::Bind(popup, &Popup::OnClose));
  }
  if (popup->firstButton) {
    popup->firstButton->AddListener(UiEventKind::Click, UiEventHandler::Bind(popup, &Popup::OnFirst));
  }
  if (popup->secondButton) {
    popup->secondButton->AddListener(UiEventKind::Click, UiEventHandler::Bind(popup, &Popup::OnSecond));
  }
}

}  // namespace game
