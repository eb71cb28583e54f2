/*
 * Ties a key object to the scene object and line component that show its route, in a flat list
 * owned by the current battle. Setting a line looks the key up by a linear scan, builds the object
 * when the scan gives no live line, and then overwrites its points. A line object can be destroyed
 * from elsewhere, so references are resolved on each use.
 */
#include "game/battle/units/PathLineRenderer.h"

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/media/LineRenderer.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/battle/core/Battle.h"

namespace game {

PathLineRenderer& PathLineRenderer::Instance() { return Battle::Current().pathLines(); }

void PathLineRenderer::ResetForTesting() { Instance() = PathLineRenderer(); }

engine::LineRenderer* PathLineRenderer::CreateLine() {
  engine::GameObject* parent = engine::GameObject::Find(kParentName);
  engine::GameObject* object =
      parent ? engine::GameObject::Create(kLineName, parent->transform()) : engine::GameObject::Create(kLineName);
  object->transform()->SetLocalPosition(engine::Vector3::zero);
  object->transform()->SetLocalRotation(engine::Quaternion::identity);
  auto* line = object->AddComponent<engine::LineRenderer>();
  // Points are taken relative to the line object, so moving the parent moves the drawn routes with
  // it.
  line->SetUseWorldSpace(false);
  line->SetColors(engine::Color::blue, engine::Color::green);
  line->SetWidth(0.1f, 0.1f);
  return line;
}

void PathLineRenderer::SetLine(engine::GameObject* key, const std::vector<engine::Vector3>& points) {
  if (key == nullptr) return;
  engine::LineRenderer* line = GetLine(key);
  // Null means either an unseen key or an entry whose line is gone. The stale entry must go first,
  // or GetLine would keep stopping at it and never reach the new one.
  if (line == nullptr) {
    // Drop an entry whose line object went away with its parent.
    for (size_t i = 0; i < lines_.size(); ++i) {
      if (lines_[i].key.Get() == key) {
        lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(i));
        break;
      }
    }
    line = CreateLine();
    lines_.push_back({engine::Ref<engine::GameObject>(key), engine::Ref<engine::GameObject>(line->gameObject()),
                      engine::Ref<engine::LineRenderer>(line)});
  }
  // The count is set first so that a shorter route drops the old tail; an empty route leaves the
  // entry with no points.
  line->SetPositionCount(static_cast<int>(points.size()));
  for (size_t i = 0; i < points.size(); ++i) line->SetPosition(static_cast<int>(i), points[i]);
}

void PathLineRenderer::RemoveLine(engine::GameObject* key) {
  if (key == nullptr) return;
  for (size_t i = 0; i < lines_.size(); ++i) {
    if (lines_[i].key.Get() != key) continue;
    // Copied out because the erase below destroys the entry that holds it.
    engine::Ref<engine::GameObject> object = lines_[i].object;
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(i));
    if (object) engine::Object::Destroy(object.Get());
    return;
  }
}

void PathLineRenderer::ClearAll() {
  for (auto& entry : lines_) {
    if (entry.object) engine::Object::Destroy(entry.object.Get());
  }
  lines_.clear();
}

engine::LineRenderer* PathLineRenderer::GetLine(engine::GameObject* key) const {
  if (key == nullptr) return nullptr;
  for (const auto& entry : lines_) {
    if (entry.key.Get() == key) return entry.line.Get();
  }
  return nullptr;
}

}  // namespace game
