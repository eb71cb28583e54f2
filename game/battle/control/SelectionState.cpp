/*
 * Runs two independent selections, the main one and the group one, through the same Take and Drop
 * steps, which differ only in the slots and the pair of MapObject hooks handed in. The instance is
 * held by the client session and made on first use.
 */
#include "game/battle/control/SelectionState.h"

#include <memory>

#include "engine/object/Component.h"
#include "game/core/ClientSession.h"

namespace game {

namespace {

std::unique_ptr<SelectionState>& Slot() { return ClientSession::Held<SelectionState>(); }

}  // namespace

SelectionState& SelectionState::Instance() {
  std::unique_ptr<SelectionState>& slot = Slot();
  if (!slot) slot = std::make_unique<SelectionState>();
  return *slot;
}

// Destroys the instance without running a hook; the next Instance() call makes an empty one, so a
// reference must not be kept across this.
void SelectionState::ResetToStart() { Slot().reset(); }

namespace {

using Hook = void (MapObject::*)();

// The slot takes the object; the one it held, when it differs, becomes the
// previous one and is switched off first. The same object runs no hook.
void Take(engine::Ref<MapObject>& slot, engine::Ref<MapObject>& previous, MapObject* object, Hook on, Hook off) {
  // Null is ignored and does not deselect; that takes Drop.
  if (object == nullptr) return;
  MapObject* current = slot.Get();
  if (current != nullptr && current != object) {
    previous = slot;
    (current->*off)();
  }
  // The slot changes only after both hooks: going from A to B, GetSelected() still gives A while
  // B's OnSelected runs.
  if (current != object) (object->*on)();
  slot = engine::Ref<MapObject>(object);
}

void Drop(engine::Ref<MapObject>& slot, engine::Ref<MapObject>& previous, Hook off) {
  MapObject* current = slot.Get();
  if (current == nullptr) return;
  previous = slot;
  // Emptied before the hook, unlike in Take, so OnDeselected already finds nothing selected.
  slot.Reset();
  (current->*off)();
}

}  // namespace

void SelectionState::Select(MapObject* object) {
  Take(selected_, previous_, object, &MapObject::OnSelected, &MapObject::OnDeselected);
}

void SelectionState::Deselect() { Drop(selected_, previous_, &MapObject::OnDeselected); }

void SelectionState::SelectSecondary(MapObject* object) {
  Take(groupSelected_, previousGroup_, object, &MapObject::ShowGroupHighlight, &MapObject::HideGroupHighlight);
}

void SelectionState::DeselectSecondary() { Drop(groupSelected_, previousGroup_, &MapObject::HideGroupHighlight); }

// The group slots keep their objects here.
void SelectionState::Clear() {
  selected_.Reset();
  previous_.Reset();
}

engine::GameObject* SelectionState::GetGameObjectOf(const engine::Component* component) {
  return component != nullptr ? component->gameObject() : nullptr;
}

// Enters the client session.
namespace {
const ClientSession::Part kSessionPart(SessionPart::SelectionState, &SelectionState::ResetToStart);
}  // namespace

}  // namespace game
