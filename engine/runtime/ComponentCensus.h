#pragma once
// A count, per component kind (the component's class), of the instances the
// live runtime created and of the frames in which at least one of them ran
// (a behaviour awake, enabled and active in the hierarchy when the frame
// ended). A view that nothing creates, or that stops running, shows here as
// a kind missing or with no frames. Plain components (renderers, meshes)
// have no enabled state of their own: they count the frames in which one
// was alive. The census costs a map entry per component, so it counts only
// where someone reads it: whoever wants it opens it right after making the
// runtime (the main job does), and the runtime drops it with itself.
//
//   if (const ComponentCensus* census = ComponentCensus::Current())
//     for (const ComponentKind* kind : census->Kinds()) ...

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

class Component;

struct ComponentKind {
  std::string name;  // the class's name, without the engine's or the game's namespace
  bool behaviour = false;
  int64_t created = 0;
  int64_t frames = 0;
  int64_t live = 0;     // instances that exist now
  int64_t running = 0;  // behaviours between their OnEnable and OnDisable now
  // The census's count of ended frames when an instance began to run and
  // none ran before: the frames since then are added to `frames` as the
  // last one stops or the kind is read, so that the end of a frame costs
  // the same however many kinds there are.
  int64_t runningSince = 0;
};

class ComponentCensus {
 public:
  // The census of this thread's runtime; null when none runs.
  static ComponentCensus* Current();

  // ---- kept by the engine's object classes ----
  void Created(const Component* component, bool behaviour);
  // A behaviour began (true) or ended (false) its run between OnEnable and
  // OnDisable; a repeat of the same state counts nothing.
  void Running(const Component* component, bool on);
  void Destroyed(const Component* component);
  // A frame ended: every kind with an instance running counts it.
  void EndFrame() { ++framesEnded_; }

  // A prefab asked for by a path that no builder serves: what its caller
  // meant to show never appears. Counted by path.
  void PrefabMissing(const std::string& path) { ++missingPrefabs_[path]; }
  const std::map<std::string, int64_t>& MissingPrefabs() const { return missingPrefabs_; }

  // By name; their `frames` count every frame ended before the call.
  std::vector<const ComponentKind*> Kinds() const;
  const ComponentKind* Find(const std::string& name) const;

  // The class name of a type as the census shows it.
  static std::string KindName(const std::type_info& type);

  // Opens this thread's census (it counts what is created from now on); the
  // runtime's end closes it.
  static void Open();
  static void Close();

 private:
  struct Entry {
    ComponentKind* kind = nullptr;
    bool running = false;
  };
  // The count of running (behaviours) or live (plain) instances of the kind
  // moves by `step`: from none it starts the kind's run of frames, to none
  // it closes it.
  void Move(ComponentKind& kind, int64_t ComponentKind::*count, int64_t step);
  // Adds the frames of the runs still open to their kinds.
  void Settle() const;

  std::vector<std::unique_ptr<ComponentKind>> kinds_;
  int64_t framesEnded_ = 0;
  std::unordered_map<std::type_index, ComponentKind*> byType_;
  std::unordered_map<const Component*, Entry> instances_;
  std::map<std::string, int64_t> missingPrefabs_;
};

}  // namespace engine
