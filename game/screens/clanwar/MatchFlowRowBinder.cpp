/*
 * Puts one display record on a row's widgets and turns clicks on its buttons into callbacks. Fill
 * keeps its own copy of the record, so a callback that receives the binder can read back which
 * entry was tapped. Each widget is tested before use, so a row without some part still shows the
 * others.
 */
#include "game/screens/clanwar/MatchFlowRowBinder.h"

#include "engine/object/GameObject.h"
#include "game/core/LocalizedStringTable.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/Toggle2D.h"
#include "game/ui/kit/UiEvent.h"
#include "game/ui/kit/UiEventKind.h"

namespace game {

void MatchFlowRowBinder::Bind(engine::Component* holder) { RowBinder::Bind(holder); }

void MatchFlowRowBinder::SetVisible(bool visible) {
  if (root) root->gameObject()->SetActive(visible);
  // The visibility flag is set only when the root really is an Element2D; another component just
  // has its object switched.
  if (auto* element = root ? dynamic_cast<Element2D*>(root.Get()) : nullptr) element->SetVisible(visible);
}

void MatchFlowRowBinder::ResetToggle() {
  if (rowButton) rowButton->SetOn(false);
}

void MatchFlowRowBinder::Fill(const RowEntry& e) {
  entry = e;
  if (levelLabel) {
    levelLabel->SetText(LocalizedStringTable::Instance().GetText(kLevelText) + std::to_string(entry.level));
  }
  if (nameLabel) nameLabel->SetText(entry.name);
  if (pictureLabel) pictureLabel->SetTexture(entry.picture);
}

void MatchFlowRowBinder::SetLevelVisible(bool visible) {
  if (levelLabel) levelLabel->SetVisible(visible);
}

void MatchFlowRowBinder::SetWaiting(bool waiting) {
  if (!removeButton) return;
  if (waiting) {
    removeButton->Disable();
  } else {
    removeButton->Enable();
  }
}

void MatchFlowRowBinder::ListenClick(Element2D* button, bool remove) {
  if (button == nullptr) return;
  std::weak_ptr<bool> alive = alive_;
  button->AddListener(UiEventKind::Click, [this, alive, remove](const UiEvent&) {
    // The listener holds a bare this, so the lifeline is tested before any member is read. The
    // callback is picked at click time, so one set after binding still works.
    if (alive.expired()) return;
    const RowBinderCallback& callback = remove ? removeCallback : clickCallback;
    if (callback) callback(*this);
  });
}

}  // namespace game
