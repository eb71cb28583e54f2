/*
 * Implements the boxed values of a tween's argument table and the table itself. FromPairs checks
 * and boxes alternating keys and values, and Normalize then narrows numbers in the source table
 * before copying its entries under lower-case keys, so the copy receives values that are already
 * converted. Reads go through typed access that throws when the stored type differs. Changes to
 * the key set raise a version counter, which lets readers cache which keys are present.
 */
#include "game/tween/TweenArgs.h"

#include <cmath>
#include <limits>

#include "engine/media/AudioClip.h"
#include "engine/media/AudioSource.h"
#include "engine/object/GameObject.h"
#include "engine/text/Ascii.h"
#include "game/core/DebugLog.h"

namespace game {

// The header only forward-declares AudioSource and GameObject, so these two constructors sit here,
// where the full types are included.
TweenValue::TweenValue(engine::AudioSource* v) : v_(AudioSourceRef(v)) {}
TweenValue::TweenValue(engine::GameObject* v) : v_(GameObjectRef(v)) {}

// The names stand in the order of the Storage alternatives, because index() picks the entry. The
// static_assert catches a differing count but not a differing order, so a new alternative needs
// its name at the same position.
const char* TweenValue::TypeName(const Storage& v) {
  static constexpr const char* kNames[] = {
      "none",      "float",          "int32",   "int64",      "double",       "bool",         "text",
      "Vector2",   "Vector3",        "Color",   "Rect",       "GameObject",   "Transform",    "AudioSource",
      "AudioClip", "Vector3 array",  "Transform array", "EasingCurve", "TweenLoopMode", "Space",
      "TweenColorProperty"};
  static_assert(std::size(kNames) == std::variant_size_v<Storage>);
  return kNames[v.index()];
}

void TweenValue::ThrowCast(const char* wanted) const {
  const std::string text = std::string("tween value of type ") + typeName() + " read as " + wanted;
  // A none value counts as missing rather than mistyped, so callers can tell the two cases apart
  // by the exception type.
  if (IsNone()) throw TweenNullReference(text);
  throw TweenCastError(text);
}

namespace {

// Exact equality; NaN equals NaN, as boxed numbers compare.
bool SameFloat(float a, float b) { return a == b || (std::isnan(a) && std::isnan(b)); }
bool SameDouble(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

// Overload resolution does the type check. Two floats take the exact float overload, while a float
// and a double would need a conversion there, so the two-type template fits better and gives
// false. Types without an overload of their own fall to the one-type template and its ==.
struct Equal {
  bool operator()(std::monostate, std::monostate) const { return true; }
  bool operator()(float a, float b) const { return SameFloat(a, b); }
  bool operator()(double a, double b) const { return SameDouble(a, b); }
  bool operator()(const engine::Vector2& a, const engine::Vector2& b) const {
    return SameFloat(a.x, b.x) && SameFloat(a.y, b.y);
  }
  bool operator()(const engine::Vector3& a, const engine::Vector3& b) const {
    return SameFloat(a.x, b.x) && SameFloat(a.y, b.y) && SameFloat(a.z, b.z);
  }
  bool operator()(const engine::Color& a, const engine::Color& b) const {
    return SameFloat(a.r, b.r) && SameFloat(a.g, b.g) && SameFloat(a.b, b.b) && SameFloat(a.a, b.a);
  }
  bool operator()(const engine::Rect& a, const engine::Rect& b) const {
    return SameFloat(a.x, b.x) && SameFloat(a.y, b.y) && SameFloat(a.width, b.width) &&
           SameFloat(a.height, b.height);
  }
  bool operator()(const TweenValue::Points& a, const TweenValue::Points& b) const {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
      // Goes through the Vector3 overload instead of the vector's own ==, so NaN coordinates
      // compare equal here too.
      if (!(*this)(a[i], b[i])) return false;
    }
    return true;
  }
  template <class T>
  bool operator()(const T& a, const T& b) const {
    return a == b;
  }
  template <class T, class U>
  bool operator()(const T&, const U&) const {
    return false;
  }
};

// The nearest float; values beyond the float range round to the infinities
// (a plain cast of those would be undefined).
float NarrowDouble(double d) {
  constexpr double kMax = std::numeric_limits<float>::max();
  constexpr double kHalfUlp = 0x1p103;  // half the float spacing at the top of the range
  constexpr float kInf = std::numeric_limits<float>::infinity();
  if (std::isnan(d)) return std::numeric_limits<float>::quiet_NaN();
  // The largest float is 2^128 - 2^104, so this limit is 2^128 - 2^103, exact in a double and
  // halfway to the next step. A tie rounds to infinity, hence >=; 1e300 lands here.
  if (d >= kMax + kHalfUlp) return kInf;
  if (d <= -(kMax + kHalfUlp)) return -kInf;
  // Above the largest float but short of the halfway point, the nearest float is still the largest
  // one.
  if (d > kMax) return std::numeric_limits<float>::max();
  if (d < -kMax) return -std::numeric_limits<float>::max();
  return static_cast<float>(d);
}

}  // namespace

bool operator==(const TweenValue& a, const TweenValue& b) { return std::visit(Equal{}, a.v_, b.v_); }

// ---- the table ----

const TweenValue& TweenArgs::At(const std::string& key) const {
  if (const TweenValue* v = map_.find(key)) return *v;
  throw TweenKeyNotFound("tween table has no key '" + key + "'");
}

void TweenArgs::Add(const std::string& key, TweenValue value) {
  // Checked before the insert, so a refused key leaves both the table and keyVersion_ as they
  // were.
  if (map_.contains(key)) throw TweenDuplicateKey("tween table already has the key '" + key + "'");
  map_.insert_or_assign(key, std::move(value));
  ++keyVersion_;
}

void TweenArgs::Set(const std::string& key, TweenValue value) {
  // Replacing a value through the found pointer leaves the key set alone, so keyVersion_ must not
  // move and cached key lookups stay valid.
  if (TweenValue* v = map_.find(key)) {
    *v = std::move(value);
    return;
  }
  map_.insert_or_assign(key, std::move(value));
  ++keyVersion_;
}

bool TweenArgs::Remove(const std::string& key) {
  if (!map_.erase(key)) return false;
  ++keyVersion_;
  return true;
}

std::shared_ptr<TweenArgs> TweenArgs::FromPairs(std::initializer_list<TweenValue> items) {
  return FromPairs(std::vector<TweenValue>(items));
}

std::shared_ptr<TweenArgs> TweenArgs::FromPairs(const std::vector<TweenValue>& items) {
  if (items.size() % 2 != 0) {
    DebugLog::Log("tween arguments need an even count of keys and values");
    return nullptr;
  }
  auto table = std::make_shared<TweenArgs>();
  for (size_t i = 0; i + 1 < items.size(); i += 2) {
    const TweenValue& key = items[i];
    if (key.IsNone()) throw TweenNullReference("tween argument key is none");
    const auto* text = key.TryAs<std::string>();
    // Keys are tested one pair at a time, so a bad key throws after earlier pairs were added; the
    // half-built table is local and goes away with the exception.
    if (text == nullptr) throw TweenCastError(std::string("tween argument key of type ") + key.typeName());
    table->Add(*text, items[i + 1]);
  }
  return table;
}

void TweenArgs::ConvertNumbers(TweenArgs& args) {
  for (auto& [key, value] : args.map_) {
    if (value.IsNone()) throw TweenNullReference("tween table value under '" + key + "' is none");
    // Floats hold whole numbers exactly only up to 2^24, so 16777217 becomes 16777216. An int64_t
    // matches neither branch and keeps its type.
    if (const auto* i = value.TryAs<int32_t>()) {
      value = TweenValue(static_cast<float>(*i));
    } else if (const auto* d = value.TryAs<double>()) {
      value = TweenValue(NarrowDouble(*d));
    }
  }
}

std::shared_ptr<TweenArgs> TweenArgs::Normalize(const std::shared_ptr<TweenArgs>& args) {
  if (!args) throw TweenNullReference("no tween table");
  // Runs before the copy, so a later duplicate-key failure still leaves the source table
  // converted.
  ConvertNumbers(*args);
  auto result = std::make_shared<TweenArgs>();
  // Add rather than Set: "Key" and "kEY" both become "key", and the second must throw instead of
  // silently replacing the first.
  for (const auto& [key, value] : args->map_) result->Add(engine::AsciiToLower(key), value);
  return result;
}

}  // namespace game
