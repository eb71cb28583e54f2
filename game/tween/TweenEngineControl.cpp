// Stopping, pausing, resuming and counting tweens from outside, on one
// object (optionally with its descendants) or over every recorded tween.
#include <functional>

#include "engine/object/GameObject.h"
#include "game/tween/TweenEngine.h"
#include "game/tween/TweenKeys.h"

namespace game {
namespace {

using Filter = std::function<bool(const TweenEngine&)>;
using Action = void (*)(TweenEngine&);

// Null is tested first because alive() is a member call; a non-null pointer whose object is no
// longer alive counts as absent too.
bool Present(const engine::GameObject* object) { return object != nullptr && object->alive(); }

void StopOne(TweenEngine& t) { t.Dispose(); }
// Pause ends by disabling the component, so enabling it is the counterpart. No test for a paused
// state is made here.
void ResumeOne(TweenEngine& t) { t.SetEnabled(true); }

// The object's components as they are when the call begins, then (with
// children) each direct child's subtree in child order. Objects that are
// gone are skipped.
void ForEachTween(engine::GameObject* object, bool children, const Filter& filter,
                  const std::function<void(TweenEngine&)>& action) {
  if (!Present(object)) return;
  // An action may end up destroying the object, so this reference is tested again after the loop,
  // before object is used for its transform.
  engine::Ref<engine::GameObject> keep(object);
  for (TweenEngine* t : object->GetComponents<TweenEngine>()) {
    // StopTweens and the like pass nullptr for "no filter", which becomes an empty std::function.
    // Calling that would throw, so emptiness is tested first and lets each tween through.
    if (!filter || filter(*t)) action(*t);
  }
  if (!children || !keep) return;
  // Held by value, so an action that changes the hierarchy does not alter the list being walked.
  const std::vector<engine::Transform*> kids = object->transform()->children();
  for (engine::Transform* child : kids) {
    engine::Ref<engine::Transform> alive(child);
    // Depth first: for A with children B and C, where B has child D, the order is A, B, D, C.
    if (alive) ForEachTween(child->gameObject(), true, filter, action);
  }
}

Filter KindFilter(const std::string& kind) {
  // The text is captured by value, so the filter owns its copy. Kind "move" with mode "to" is
  // tested as "moveto": "move" and "MOVET" match, "movetox" does not.
  return [kind](const TweenEngine& t) { return TweenEngine::MatchesKindPrefix(t.Kind, t.Mode, kind); };
}

// A record without the entry (a clip tween has no mode) reads as no text.
std::optional<std::string> RecordText(const TweenArgs& record, const std::string& key) {
  const TweenValue* v = record.Find(key);
  if (v == nullptr || v->IsNone()) return std::nullopt;
  return v->As<std::string>();
}

// The target of every record present now, in registry order (an object
// with several tweens is listed once per tween).
std::vector<engine::Ref<engine::GameObject>> RecordedTargets() {
  // A snapshot, because disposing a tween takes its table out of the registry, and that would
  // upset a loop running over the deque itself.
  std::vector<engine::Ref<engine::GameObject>> targets;
  for (const TweenArgsPtr& record : TweenEngine::RunningTweens()) {
    const TweenValue& target = record->At(TweenKeys::Target);
    targets.push_back(target.IsNone() ? engine::Ref<engine::GameObject>() : target.As<TweenValue::GameObjectRef>());
  }
  return targets;
}

}  // namespace

// ---- stop ----

void TweenEngine::StopTweens(engine::GameObject* object) { StopTweens(object, false); }
void TweenEngine::StopTweens(engine::GameObject* object, bool children) {
  ForEachTween(object, children, nullptr, StopOne);
}
void TweenEngine::StopTweens(engine::GameObject* object, const std::string& kind) { StopTweens(object, kind, false); }
void TweenEngine::StopTweens(engine::GameObject* object, const std::string& kind, bool children) {
  ForEachTween(object, children, KindFilter(kind), StopOne);
}

void TweenEngine::StopTweensByName(engine::GameObject* object, const std::optional<std::string>& name) {
  StopTweensByName(object, name, false);
}
void TweenEngine::StopTweensByName(engine::GameObject* object, const std::optional<std::string>& name,
                                   bool children) {
  // The name must match exactly, case included, unlike the kind prefix. An empty optional equals
  // an empty optional, so passing no name selects the unnamed tweens.
  ForEachTween(object, children, [&name](const TweenEngine& t) { return t.TweenName == name; }, StopOne);
}
void TweenEngine::StopTweensByName(const std::optional<std::string>& name) {
  for (const auto& target : RecordedTargets()) StopTweensByName(target.Get(), name, false);
}

void TweenEngine::StopAllTweens() {
  for (const auto& target : RecordedTargets()) StopTweens(target.Get());
  // Clearing comes last, since the targets are read from these records; it also drops records
  // whose target is gone. The overload by kind leaves the list alone because tweens of other kinds
  // keep running.
  RunningTweens().clear();
}
void TweenEngine::StopAllTweens(const std::string& kind) {
  for (const auto& target : RecordedTargets()) StopTweens(target.Get(), kind, false);
}

// ---- pause ----

void TweenEngine::PauseTweens(engine::GameObject* object) { PauseTweens(object, false); }
void TweenEngine::PauseTweens(engine::GameObject* object, bool children) {
  ForEachTween(object, children, nullptr, [](TweenEngine& t) { t.Pause(); });
}
void TweenEngine::PauseTweens(engine::GameObject* object, const std::string& kind) {
  PauseTweens(object, kind, false);
}
void TweenEngine::PauseTweens(engine::GameObject* object, const std::string& kind, bool children) {
  ForEachTween(object, children, KindFilter(kind), [](TweenEngine& t) { t.Pause(); });
}
// Paused tweens are not disposed and keep their records, which is how ResumeAllTweens finds their
// objects later.
void TweenEngine::PauseAllTweens() {
  for (const auto& target : RecordedTargets()) PauseTweens(target.Get());
}
void TweenEngine::PauseAllTweens(const std::string& kind) {
  // The records only supply the objects; the kind is tested on each component. An object with one
  // move and one scale tween is visited twice, and its scale tween is passed over both times for
  // "move".
  for (const auto& target : RecordedTargets()) PauseTweens(target.Get(), kind, false);
}

// ---- resume ----

void TweenEngine::ResumeTweens(engine::GameObject* object) { ResumeTweens(object, false); }
void TweenEngine::ResumeTweens(engine::GameObject* object, bool children) {
  // Paused components are disabled, so this depends on GetComponents returning disabled ones as
  // well.
  ForEachTween(object, children, nullptr, ResumeOne);
}
void TweenEngine::ResumeTweens(engine::GameObject* object, const std::string& kind) {
  ResumeTweens(object, kind, false);
}
void TweenEngine::ResumeTweens(engine::GameObject* object, const std::string& kind, bool children) {
  ForEachTween(object, children, KindFilter(kind), ResumeOne);
}
void TweenEngine::ResumeAllTweens() {
  for (const auto& target : RecordedTargets()) ResumeTweens(target.Get());
}
void TweenEngine::ResumeAllTweens(const std::string& kind) {
  for (const auto& target : RecordedTargets()) ResumeTweens(target.Get(), kind, false);
}

// ---- count ----

int32_t TweenEngine::CountTweens() { return static_cast<int32_t>(RunningTweens().size()); }

int32_t TweenEngine::CountTweens(const std::string& kind) {
  int32_t count = 0;
  for (const TweenArgsPtr& record : RunningTweens()) {
    // Reads the shared tables rather than the components, so no target object has to be looked up.
    if (MatchesKindPrefix(RecordText(*record, TweenKeys::Kind), RecordText(*record, TweenKeys::Mode), kind)) {
      ++count;
    }
  }
  return count;
}

int32_t TweenEngine::CountTweens(engine::GameObject* object) {
  if (!Present(object)) return 0;
  // Counts components, not records: a disposed tween's component lives until the end of the frame
  // and can still be included.
  return static_cast<int32_t>(object->GetComponents<TweenEngine>().size());
}

int32_t TweenEngine::CountTweens(engine::GameObject* object, const std::string& kind) {
  if (!Present(object)) return 0;
  int32_t count = 0;
  for (TweenEngine* t : object->GetComponents<TweenEngine>()) {
    if (MatchesKindPrefix(t->Kind, t->Mode, kind)) ++count;
  }
  return count;
}

}  // namespace game
