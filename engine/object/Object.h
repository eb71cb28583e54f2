#pragma once
// Base of everything the engine can destroy: scene objects, components and
// assets. Each object has a lifeline that handles (Ref<T>) share; destroying
// the object cuts the lifeline, so every handle then tests false.
//
// Property naming: a getter keeps the game's property name (`name()`), its
// setter is `SetName(...)`.

#include <memory>
#include <stdexcept>
#include <string>

namespace engine {

class Object;

// Thrown when code reaches through a handle whose object was destroyed.
class MissingReference : public std::runtime_error {
 public:
  explicit MissingReference(const std::string& what) : std::runtime_error(what) {}
};

struct Lifeline {
  Object* object = nullptr;
};

class Object {
 public:
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  virtual const std::string& name() const { return name_; }
  virtual void SetName(std::string name) { name_ = std::move(name); }
  int GetInstanceID() const { return instanceId_; }
  // Editor and save flags of the engine (bit set); kept for the game to read.
  int hideFlags() const { return hideFlags_; }
  void SetHideFlags(int flags) { hideFlags_ = flags; }

  // False from the moment the object is destroyed.
  bool alive() const { return lifeline_->object != nullptr; }
  const std::shared_ptr<Lifeline>& lifeline() const { return lifeline_; }

  // At the end of the current frame (or after `delay` seconds of scaled time).
  static void Destroy(Object* object, float delay = 0.0f);
  // At once: OnDisable / OnDestroy run inside the call.
  static void DestroyImmediate(Object* object);
  // Keeps the object's root across single-mode scene loads.
  static void DontDestroyOnLoad(Object* object);

 protected:
  friend class Runtime;
  Object();
  explicit Object(std::string name);

  // Carries out the destruction. Scene objects detach and free themselves;
  // the default (assets) only cuts the lifeline, since their memory is held
  // by whoever shares them.
  virtual void DestroyNow();
  void CutLifeline() { lifeline_->object = nullptr; }

 private:
  std::string name_;
  int instanceId_;
  int hideFlags_ = 0;
  std::shared_ptr<Lifeline> lifeline_;
};

}  // namespace engine
