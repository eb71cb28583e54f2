/*
 * Runs tweens as components attached to the objects they change. StartTween records an argument
 * table in a per-thread registry and adds the component, whose intake finds that table again by
 * its target. After an optional delay BeginTween settles conflicts with tweens already on the
 * object and prepares the targets; then Update, or FixedUpdate for objects with a rigid body,
 * applies one step per call until the fraction reaches its end. Completion either loops through a
 * restart routine or disposes the tween, which also takes its table out of the registry.
 */
#include "game/tween/TweenEngine.h"

#include <any>
#include <cmath>
#include <string_view>

#include "engine/media/AudioClip.h"
#include "engine/media/AudioSource.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/Time.h"
#include "engine/text/Ascii.h"
#include "game/core/ClientSession.h"
#include "game/core/DebugLog.h"
#include "game/core/RandomService.h"
#include "game/tween/TweenDefaults.h"
#include "game/tween/TweenKeys.h"

namespace game {

// ---- registry ----

// Each thread's own, as the objects the tweens move belong to its runtime:
// battles stepped on several threads at once each keep their own tweens.
std::deque<TweenArgsPtr>& TweenEngine::RunningTweens() {
  thread_local std::deque<TweenArgsPtr> tweens;
  return tweens;
}

engine::Ref<engine::GameObject>& TweenEngine::FadeOverlay() {
  thread_local engine::Ref<engine::GameObject> overlay;
  return overlay;
}

// Both stores are thread-local, so this clears only those of the calling thread.
void TweenEngine::ResetToStart() {
  RunningTweens().clear();
  FadeOverlay().Reset();
}

// Compares pointers, not contents, so an equal table of another tween stays. Dispose and OnDestroy
// both call this for the same tween; the second call finds nothing and does no harm.
void TweenEngine::RemoveFromRegistry() {
  if (!Args) return;
  auto& tweens = RunningTweens();
  for (auto it = tweens.begin(); it != tweens.end(); ++it) {
    if (*it == Args) {
      tweens.erase(it);
      return;
    }
  }
}

// ---- curves ----

float TweenEngine::AngleLerp(float start, float end, float fraction) {
  // Turns the short way round. From 350 to 10, d is -340, so the way is 360 - 350 + 10 = 20
  // degrees and half of it gives 360. The result is not wrapped back into 0 to 360.
  const float d = end - start;
  if (d < -180.0f) return start + (360.0f - start + end) * fraction;
  if (d > 180.0f) return start - (360.0f - end + start) * fraction;
  return start + d * fraction;
}

float TweenEngine::PunchCurve(float amplitude, float fraction) {
  // The formula does not end at zero by itself: at fraction 1 it still leaves about 0.0008 of the
  // amplitude. The exact ends let the object return to where it started.
  if (fraction == 0.0f || fraction == 1.0f) return 0.0f;
  constexpr float kTwoPi = 6.2831855f;
  // A sine with a period of 0.3, so a little over three swings per run, under a factor that halves
  // with each tenth of the fraction.
  return (std::pow(2.0f, -10.0f * fraction) * amplitude) * std::sin(fraction * kTwoPi / 0.3f);
}

float TweenEngine::Ease(float start, float end, float fraction) const {
  return EaseFunction != nullptr ? EaseFunction(start, end, fraction) : game::Easing::Linear(start, end, fraction);
}

// ---- starting ----

std::string TweenEngine::GenerateId() {
  static constexpr std::string_view kAlphabet = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ012345678";
  static_assert(kAlphabet.size() == 61);
  RandomService& random = RandomService::Instance();
  std::string id;
  id.reserve(15);
  for (int i = 0; i < 15; ++i) {
    // Only the first sixty characters are meant to come up, as the id test expects, so the closing
    // '8' stays out. With random numbers off all ids are the same.
    const int32_t index = random.enabled() ? random.RangeInt(0, 60) : 0;
    id += kAlphabet[static_cast<size_t>(index)];
  }
  return id;
}

TweenEngine* TweenEngine::StartTween(engine::GameObject* target, const TweenArgsPtr& args) {
  if (!args) throw TweenNullReference("no tween table");
  // Checked before anything is recorded: a refused start leaves no table
  // behind in the registry.
  if (target == nullptr || !target->alive()) throw TweenNullReference("no object to tween");
  // Fills the gaps in the passed table itself, so the caller's pointer sees the id and target too.
  // An id already present is kept.
  if (!args->Contains(TweenKeys::TweenId)) args->Set(TweenKeys::TweenId, GenerateId());
  if (!args->Contains(TweenKeys::Target)) args->Set(TweenKeys::Target, TweenValue(target));
  // Must come before AddComponent, because the component's Awake looks its table up in the
  // registry. Placed at the front, the newest table for an object is found before older ones with
  // the same target.
  RunningTweens().push_front(args);
  return target->AddComponent<TweenEngine>();
}

// ---- intake ----

namespace {

// Three outcomes: a missing key throws TweenKeyNotFound, a none value gives nullopt, and a value
// that is not text throws TweenCastError. Callers with an optional key test Contains first.
std::optional<std::string> ReadText(const TweenArgs& args, const std::string& key) {
  const TweenValue& v = args.At(key);
  if (v.IsNone()) return std::nullopt;
  return v.As<std::string>();
}

// Member name (ASCII case ignored) or decimal text of a value.
template <class E>
std::optional<int32_t> ParseEnumText(std::string_view text, const char* (*nameOf)(int32_t), int32_t memberCount) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  if (text.empty()) return std::nullopt;
  // Names are tried before digits, so "restart" gives 1 for the loop mode.
  for (int32_t v = 0; v < memberCount; ++v) {
    if (engine::OrdinalIgnoreCaseEquals(text, nameOf(v))) return v;
  }
  const bool digitStart = (text.front() >= '0' && text.front() <= '9') || text.front() == '-' || text.front() == '+';
  if (!digitStart) return std::nullopt;
  int64_t value = 0;
  size_t i = (text.front() == '-' || text.front() == '+') ? 1 : 0;
  if (i == text.size()) return std::nullopt;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    value = value * 10 + (text[i] - '0');
    // Stopping here keeps the 64-bit sum from overflowing on long digit strings. The limit is one
    // above the largest int32_t so that -2147483648 can still pass; the check after the sign is
    // applied turns away +2147483648.
    if (value > 2147483648LL) return std::nullopt;
  }
  if (text.front() == '-') value = -value;
  if (value > 2147483647LL || value < -2147483648LL) return std::nullopt;
  // The number is not held to memberCount: "7" comes back as 7, and the code using the setting has
  // to cope with values outside the enumeration.
  return static_cast<int32_t>(value);
}

const char* EasingName(int32_t v) { return game::Easing::Name(static_cast<EasingCurve>(v)); }
const char* LoopModeName(int32_t v) {
  static constexpr const char* kNames[] = {"None", "Restart", "Alternate"};
  return kNames[v];
}
const char* SpaceName(int32_t v) {
  static constexpr const char* kNames[] = {"World", "Self"};
  return kNames[v];
}
const char* ColorPropertyName(int32_t v) {
  static constexpr const char* kNames[] = {"_Color", "_SpecColor", "_EmissionColor", "_TintColor"};
  return kNames[v];
}

// The enumeration rule of the intake: a value of the enumeration is taken;
// otherwise the value must be text naming a member (or a value's decimal
// text); anything else logs `diagnostic` and gives `fallback`.
template <class E>
int32_t ReadEnum(const TweenArgs& args, const std::string& key, int32_t absent, int32_t fallback,
                 const char* (*nameOf)(int32_t), int32_t memberCount, const char* diagnostic) {
  // `absent` serves a missing key and `fallback` a value that is not understood. A plain number
  // counts as not understood, since only the enumeration itself or text is read: an int32_t 1 as
  // loop mode logs and gives the fallback.
  const TweenValue* v = args.Find(key);
  if (v == nullptr) return absent;
  if (v->IsNone()) throw TweenNullReference("tween setting '" + key + "' has no value");
  if (const E* e = v->TryAs<E>()) return static_cast<int32_t>(*e);
  if (const std::string* text = v->TryAs<std::string>()) {
    if (auto parsed = ParseEnumText<E>(*text, nameOf, memberCount)) return *parsed;
  }
  DebugLog::Log(diagnostic);
  return fallback;
}

template <class T>
T ReadOr(const TweenArgs& args, const std::string& key, T absent) {
  // Only a missing key gives the default. A present value of another type throws, so a
  // whole-number duration reads as a float only after the table's numbers were converted.
  const TweenValue* v = args.Find(key);
  return v == nullptr ? absent : v->As<T>();
}

}  // namespace

void TweenEngine::ReadArgs() {
  engine::GameObject* own = gameObject();
  // Takes the first table whose target is this object, which is the newest, as StartTween adds at
  // the front. Tables with a none target are passed over.
  for (const TweenArgsPtr& table : RunningTweens()) {
    const TweenValue& target = table->At(TweenKeys::Target);
    if (target.IsNone()) continue;
    if (target.As<TweenValue::GameObjectRef>().Get() == own) {
      Args = table;
      break;
    }
  }
  if (!Args) throw TweenNullReference("no recorded tween table names this object");
  const TweenArgs& args = *Args;

  // The id and the kind are required: without either key the intake throws. The name and the mode
  // may be missing.
  Id = ReadText(args, TweenKeys::TweenId);
  Kind = ReadText(args, TweenKeys::Kind);
  TweenName = args.Contains(TweenKeys::TweenName) ? ReadText(args, TweenKeys::TweenName) : std::nullopt;
  // A clip tween carries no mode: its absence reads as no mode.
  Mode = args.Contains(TweenKeys::Mode) ? ReadText(args, TweenKeys::Mode) : std::nullopt;
  Duration = ReadOr<float>(args, TweenKeys::Duration, TweenDefaults::Duration);
  // Decides which hook drives the tween: FixedUpdate with a rigid body, Update without one.
  if (own->GetComponent<engine::Rigidbody>() != nullptr) UsesPhysics = true;
  Delay = ReadOr<float>(args, TweenKeys::Delay, TweenDefaults::Delay);
  ColorProperty = ReadEnum<TweenColorProperty>(args, TweenKeys::ColorProperty, TweenDefaults::ColorProperty, 0,
                                               &ColorPropertyName, 4, "tween colour property not understood");
  LoopMode = ReadEnum<TweenLoopMode>(args, TweenKeys::LoopMode, 0, 0, &LoopModeName, 3,
                                     "tween loop mode not understood");
  Easing = ReadEnum<EasingCurve>(args, TweenKeys::Easing, TweenDefaults::Easing, TweenDefaults::Easing, &EasingName,
                                 33, "tween easing not understood");
  Space = ReadEnum<engine::Space>(args, TweenKeys::Space, TweenDefaults::Space, TweenDefaults::Space, &SpaceName, 2,
                                  "tween space not understood");
  LocalSpace = ReadOr<bool>(args, TweenKeys::LocalSpace, TweenDefaults::LocalSpace);
  RealTime = ReadOr<bool>(args, TweenKeys::RealTime, TweenDefaults::RealTime);
  SelectEasing();
}

void TweenEngine::SelectEasing() {
  // Outside 0..31 the curve bound before stays (none on a first intake);
  // Ease runs Linear then.
  if (EasingFunction f = game::Easing::ForSelector(Easing)) EaseFunction = f;
}

// ---- hooks ----

void TweenEngine::Awake() {
  ReadArgs();
  LastRealTime = engine::Time::realtimeSinceStartup();
}

void TweenEngine::Start() {
  if (!Args) return;  // the intake failed: this tween does not work
  // Without a delay the start routine would begin at once in this call;
  // beginning directly spares a coroutine per tween.
  if (Delay > 0.0f) {
    StartCoroutine(StartRoutine());
  } else {
    BeginTween();
  }
}

void TweenEngine::OnEnable() {
  // Being enabled for the first time does nothing here; only Pause sets the flag.
  if (!IsPaused) return;
  IsPaused = false;
  if (Delay > 0.0f) {
    // Tells DelayRoutine to begin the tween itself when the wait is over. In a first run the flag
    // is off and StartRoutine, which awaits that routine, does it.
    ResumeAfterDelay = true;
    RestartDelay();
  }
}

namespace {
// A reversed run counts down from 1 to 0, so its end is at the bottom.
bool FractionLeft(const TweenEngine& t) { return t.Reversed ? t.Fraction > 0.0f : t.Fraction < 1.0f; }
bool FacesPerFrame(const std::optional<std::string>& kind) {
  return kind == TweenKind::Move || kind == TweenKind::Shake || kind == TweenKind::Punch;
}
}  // namespace

void TweenEngine::Update() {
  if (!IsRunning || UsesPhysics) return;
  // UpdateTween advances the fraction after applying it, so an overshoot is not shown. At 0.96
  // with 0.08 added, the fraction is 1.04, and the next call goes to CompleteTween, which snaps it
  // to 1.
  if (FractionLeft(*this)) {
    UpdateTween();
  } else {
    CompleteTween();
  }
}

void TweenEngine::FixedUpdate() {
  if (!IsRunning || !UsesPhysics) return;
  if (FractionLeft(*this)) {
    UpdateTween();
  } else {
    CompleteTween();
  }
}

const TweenEngine::KeyCache& TweenEngine::Keys() {
  // Only the presence of keys is cached, so a replaced value needs no refresh. The table pointer
  // is compared too, because another table may carry the same version number. Args must be set.
  if (keys_.table != Args.get() || keys_.version != Args->keyVersion()) {
    keys_.table = Args.get();
    keys_.version = Args->keyVersion();
    keys_.start = Args->Contains(TweenKeys::StartMessage);
    keys_.update = Args->Contains(TweenKeys::UpdateMessage);
    keys_.complete = Args->Contains(TweenKeys::CompleteMessage);
    keys_.mute = Args->Contains(TweenKeys::MuteMessages);
    keys_.faceTarget = Args->Contains(TweenKeys::FaceTarget);
  }
  return keys_;
}

void TweenEngine::LateUpdate() {
  // Args is tested before Keys(), which dereferences it.
  if (!IsRunning || !Args || !FacesPerFrame(Kind) || !Keys().faceTarget) return;
  SmoothLook(gameObject(), Args);
}

void TweenEngine::OnDestroy() {
  // An object destroyed mid-tween takes its table out of the registry too.
  RemoveFromRegistry();
}

// ---- routines ----

engine::IEnumerator TweenEngine::StartRoutine() {
  if (Delay > 0.0f) {
    // The handle is kept so that Pause can stop the wait.
    delayRoutine_ = StartCoroutine(DelayRoutine());
    co_await delayRoutine_;
  }
  BeginTween();
}

engine::IEnumerator TweenEngine::DelayRoutine() {
  // Pause subtracts the time since this moment to learn how much of the delay is left.
  DelayStartTime = engine::Time::time();
  co_await engine::WaitForSeconds{Delay};
  if (ResumeAfterDelay) {
    ResumeAfterDelay = false;
    BeginTween();
  }
}

engine::IEnumerator TweenEngine::RestartRoutine() {
  if (Delay > 0.0f) {
    DelayStartTime = engine::Time::time();
    co_await engine::WaitForSeconds{Delay};
  }
  // Makes BeginTween skip the conflict check and the targets, so a looping tween runs again
  // between the values worked out for its first run.
  Restarted = true;
  BeginTween();
}

void TweenEngine::RestartDelay() { delayRoutine_ = StartCoroutine(DelayRoutine()); }

// ---- the run ----

void TweenEngine::BeginTween() {
  // Sent for each run, loops included, and before conflicts are settled.
  SendTweenMessage(TweenKeys::StartMessage);
  if (!Restarted) {
    // This tween is not yet running here, so the search for running tweens passes over it.
    ResolveConflicts();
    GenerateTargets();
  }
  if (Kind == TweenKind::PlayClip && AudioSource) AudioSource->PlayOneShot(AudioSource->clip(), 1.0f);
  // Both the start message and the conflict check can dispose this tween; it must then not begin
  // to run.
  IsRunning = !disposed_;
}

namespace {

// Boxes the value under its own type, so a receiver has to cast to exactly that type. A none value
// becomes an empty any, the same as a missing parameter.
struct ToAny {
  std::any operator()(std::monostate) const { return {}; }
  template <class T>
  std::any operator()(const T& v) const {
    return v;
  }
};

}  // namespace

void TweenEngine::SendTweenMessage(const std::string& messageKey) {
  if (!Args) return;
  const KeyCache& keys = Keys();
  const std::string* targetKey = &TweenKeys::StartMessageTarget;
  const std::string* paramKey = &TweenKeys::StartMessageParam;
  bool present = keys.start;
  // The address test comes first because the usual callers pass the TweenKeys constants, which
  // spares a text comparison on per-frame messages. The text test still catches an equal copy.
  if (&messageKey == &TweenKeys::UpdateMessage || messageKey == TweenKeys::UpdateMessage) {
    targetKey = &TweenKeys::UpdateMessageTarget;
    paramKey = &TweenKeys::UpdateMessageParam;
    present = keys.update;
  } else if (&messageKey == &TweenKeys::CompleteMessage || messageKey == TweenKeys::CompleteMessage) {
    targetKey = &TweenKeys::CompleteMessageTarget;
    paramKey = &TweenKeys::CompleteMessageParam;
    present = keys.complete;
  } else if (&messageKey != &TweenKeys::StartMessage && messageKey != TweenKeys::StartMessage) {
    // A message key of another text: its receiver and argument keys follow
    // the same pattern.
    thread_local std::string otherTarget, otherParam;
    otherTarget = messageKey + TweenKeys::Target;
    otherParam = messageKey + TweenKeys::Param;
    targetKey = &otherTarget;
    paramKey = &otherParam;
    present = Args->Contains(messageKey);
  }
  if (!present || keys.mute) return;
  const TweenValue* method = Args->Find(messageKey);
  if (method == nullptr) return;
  // Without a receiver entry the message goes to the tween's own object.
  engine::GameObject* receiver = gameObject();
  if (const TweenValue* r = Args->Find(*targetKey)) {
    const auto& ref = r->As<TweenValue::GameObjectRef>();
    receiver = ref.operator->();  // a destroyed receiver throws MissingReference
  }
  const std::string* name = method->TryAs<std::string>();
  if (name == nullptr) {
    DebugLog::Log("tween message name is not text; the tween is disposed");
    Dispose();
    return;
  }
  // A copy: a receiver may change the table while it runs.
  const std::string methodName = *name;
  std::any arg;
  if (const TweenValue* p = Args->Find(*paramKey)) arg = std::visit(ToAny{}, p->storage());
  receiver->SendMessage(methodName, arg, engine::SendMessageOptions::DontRequireReceiver);
}

// Compares the newcomer with the running tweens of the same kind on its object. A match in kind
// and mode with other arguments disposes the running one, so the newcomer takes over; a full match
// disposes the newcomer. The search ends early at a value tween or at a running tween of the same
// kind with another mode.
void TweenEngine::ResolveConflicts() {
  for (TweenEngine* c : gameObject()->GetComponents<TweenEngine>()) {
    if (c->Kind == TweenKind::Value) return;
    if (!c->IsRunning || c->Kind != Kind) continue;
    if (c->Mode != Mode) return;
    // With equal counts and unique keys, looking up each of this table's keys in the other is
    // enough to prove that both have the same keys.
    if (!c->Args || c->Args->size() != Args->size()) {
      c->Dispose();
      return;
    }
    for (const auto& [key, value] : *Args) {
      const TweenValue* other = c->Args->Find(key);
      // Ids are generated per start, so two otherwise equal tweens differ there; comparing them
      // would keep any repeat from being recognised.
      if (other == nullptr || (!(*other == value) && key != TweenKeys::TweenId)) {
        c->Dispose();
        return;
      }
    }
    // An exact repeat of a running tween: the newcomer goes.
    Dispose();
  }
}

void TweenEngine::UpdateTween() {
  // Applies the fraction reached by the previous call, so receivers of the update message see the
  // object at that step before time moves on.
  if (ApplyStep != nullptr) (this->*ApplyStep)();
  SendTweenMessage(TweenKeys::UpdateMessage);
  AdvanceFraction();
}

void TweenEngine::AdvanceFraction() {
  const float now = engine::Time::realtimeSinceStartup();
  // The real-time clock is measured against the last call instead of using the engine's frame
  // time, so LastRealTime has to be refreshed each time.
  const float frame = RealTime ? now - LastRealTime : engine::Time::deltaTime();
  Elapsed += frame;
  // With a duration of 2 and 0.5 elapsed, the fraction is 0.25 forwards and 0.75 reversed.
  Fraction = Reversed ? 1.0f - Elapsed / Duration : Elapsed / Duration;
  LastRealTime = now;
}

void TweenEngine::CompleteTween() {
  IsRunning = false;
  // Snaps to the end that was passed: 1.04 becomes 1, and -0.03 on a reversed run becomes 0. The
  // step after it then lands exactly on the final value.
  Fraction = Fraction > 0.5f ? 1.0f : 0.0f;
  if (ApplyStep != nullptr) (this->*ApplyStep)();
  // The last step ran outside UpdateTween, so a value tween's receiver would otherwise miss the
  // final value.
  if (Kind == TweenKind::Value) SendTweenMessage(TweenKeys::UpdateMessage);
  if (LoopMode != static_cast<int32_t>(TweenLoopMode::None)) {
    LoopTween();
  } else {
    Dispose();
  }
  // Dispose leaves Args set, which this message still needs after the table has left the registry.
  SendTweenMessage(TweenKeys::CompleteMessage);
}

void TweenEngine::LoopTween() {
  if (LoopMode == static_cast<int32_t>(TweenLoopMode::Alternate)) {
    // Fraction stays at the end just reached. After a forward run it is 1, and with Elapsed at 0
    // the reversed formula also starts from 1, so the way back has no jump.
    Reversed = !Reversed;
    Elapsed = 0.0f;
  } else if (LoopMode == static_cast<int32_t>(TweenLoopMode::Restart)) {
    Elapsed = 0.0f;
    Fraction = 0.0f;
    // Puts the object back at its start right away, so it waits there during a delay and not at
    // its end.
    if (ApplyStep != nullptr) (this->*ApplyStep)();
  } else {
    return;  // stays attached, neither running nor disposed
  }
  StartCoroutine(RestartRoutine());
}

void TweenEngine::Dispose() {
  // A disposed tween stops running at once, so a tween started in its place
  // in the same frame does not take it for a running twin and drop itself.
  disposed_ = true;
  IsRunning = false;
  // Done now and not left to OnDestroy, so a later intake on the same object cannot pick up this
  // table.
  RemoveFromRegistry();
  engine::Object::Destroy(this);
}

void TweenEngine::JumpToFraction(float fraction) {
  ReadArgs();
  BeginTween();
  // Set after BeginTween and before UpdateTween, so the targets are ready and the step is applied
  // at the requested fraction.
  Fraction = fraction;
  UpdateTween();
  if (Args->Contains(TweenKeys::FaceTarget) && FacesPerFrame(Kind)) SmoothLook(gameObject(), Args);
}

void TweenEngine::Pause() {
  if (Delay > 0.0f) {
    // Keeps only the rest of the delay: 2 seconds paused after 0.5 leaves 1.5. Paused 5 seconds
    // after the delay began, it gives -3, so OnEnable starts no new wait and a running tween
    // simply goes on.
    Delay = Delay - (engine::Time::time() - DelayStartTime);
    StopCoroutine(delayRoutine_);
  }
  // Set before disabling, since OnEnable resumes only a tween that carries this flag.
  IsPaused = true;
  SetEnabled(false);
}

// Treats kind and mode as one joined text without building it, ignoring ASCII case; a missing part
// counts as empty. With kind "move" and mode "to", the prefix "MOVET" matches, its fifth character
// being compared with the first of the mode. An empty prefix matches everything.
bool TweenEngine::MatchesKindPrefix(const std::optional<std::string>& kind, const std::optional<std::string>& mode,
                                    const std::string& prefix) {
  const std::string_view k = kind ? std::string_view(*kind) : std::string_view();
  const std::string_view m = mode ? std::string_view(*mode) : std::string_view();
  // Also keeps the index into the mode in range in the loop below.
  if (prefix.size() > k.size() + m.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    const char c = i < k.size() ? k[i] : m[i - k.size()];
    if (engine::AsciiToLower(c) != engine::AsciiToLower(prefix[i])) return false;
  }
  return true;
}

// Enters the client session.
namespace {
const ClientSession::Part kSessionPart(SessionPart::TweenEngine, &TweenEngine::ResetToStart);
}  // namespace

}  // namespace game
