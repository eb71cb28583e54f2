#include "engine/object/Object.h"

#include <atomic>

#include "engine/object/GameObject.h"
#include "engine/runtime/Runtime.h"

namespace engine {
namespace {
int NextInstanceId() {
  // Negative like the engine's ids of objects created at run time; unique
  // in the process, whichever thread's runtime makes the object.
  static std::atomic<int> next{0};
  return next.fetch_sub(1, std::memory_order_relaxed) - 1;
}
}  // namespace

Object::Object() : instanceId_(NextInstanceId()), lifeline_(std::make_shared<Lifeline>()) {
  lifeline_->object = this;
}

Object::Object(std::string name) : Object() { name_ = std::move(name); }

Object::~Object() { lifeline_->object = nullptr; }

void Object::DestroyNow() { CutLifeline(); }

void Object::Destroy(Object* object, float delay) {
  if (object == nullptr || !object->alive()) return;
  if (Runtime::Exists()) {
    Runtime::Current().ScheduleDestroy(object, delay);
  } else {
    object->DestroyNow();
  }
}

void Object::DestroyImmediate(Object* object) {
  if (object == nullptr || !object->alive()) return;
  object->DestroyNow();
}

void Object::DontDestroyOnLoad(Object* object) {
  if (object == nullptr || !object->alive()) return;
  GameObject* go = dynamic_cast<GameObject*>(object);
  if (go == nullptr) {
    if (auto* c = dynamic_cast<Component*>(object)) go = c->gameObject();
  }
  if (go == nullptr) return;  // assets are not part of a scene
  go->transform()->root()->gameObject()->dontDestroyOnLoad_ = true;
}

}  // namespace engine
