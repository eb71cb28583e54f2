/*
 * Holds one shared gizmo state and fills it during a draw pass. RunDrawPass clears the lists,
 * opens recording and calls the behaviours' hooks, whose DrawLine and DrawIcon calls append
 * entries. The lists stay readable through lines() and icons() until the next pass or a reset.
 */
#include "engine/media/Gizmos.h"

#include "engine/object/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Services.h"

namespace engine {
namespace {

struct GizmoState {
  Color color = Color::white;
  bool drawing = false;
  std::vector<Gizmos::Line> lines;
  std::vector<Gizmos::Icon> icons;
};

GizmoState& State() {
  static GizmoState state;
  return state;
}

}  // namespace

Color Gizmos::color() { return State().color; }
void Gizmos::SetColor(const Color& color) { State().color = color; }
bool Gizmos::drawing() { return State().drawing; }

void Gizmos::DrawLine(const Vector3& from, const Vector3& to) {
  GizmoState& s = State();
  // The colour is stored by value, so a later SetColor affects only what is drawn after it.
  if (s.drawing) s.lines.push_back({from, to, s.color});
}

void Gizmos::DrawIcon(const Vector3& center, const std::string& name, bool allowScaling) {
  GizmoState& s = State();
  if (s.drawing) s.icons.push_back({center, name, allowScaling, s.color});
}

void Gizmos::RunDrawPass() {
  GizmoState& s = State();
  s.lines.clear();
  s.icons.clear();
  s.color = Color::white;
  s.drawing = true;
  // A copy of the object list: a gizmo hook must not change the scene, but
  // one that does cannot break the walk.
  const std::vector<GameObject*> objects = GameObject::All();
  for (GameObject* go : objects) {
    Ref<GameObject> alive(go);
    if (!alive || !go->activeInHierarchy()) continue;
    // The size and the element are read afresh each round, as a hook may change the component
    // list.
    for (size_t i = 0; i < go->components().size(); ++i) {
      auto* b = AsMonoBehaviour(go->components()[i].get());
      if (b == nullptr || !b->enabled()) continue;
      Runtime::Guard(b, "OnDrawGizmos", [b] { b->OnDrawGizmos(); });
      // The hook may have destroyed its own object, and then go must not be touched again.
      if (!alive) break;
    }
  }
  s.drawing = false;
}

const std::vector<Gizmos::Line>& Gizmos::lines() { return State().lines; }
const std::vector<Gizmos::Icon>& Gizmos::icons() { return State().icons; }

void Gizmos::ResetToStart() { State() = GizmoState{}; }

// Enters the engine's services.
namespace {
const Services::Entry kService(Service::Gizmos, &Gizmos::ResetToStart);
}  // namespace

}  // namespace engine
