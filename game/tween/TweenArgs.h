#pragma once
// The argument table of a tween: lower-case key texts (TweenKeys.h) to boxed
// values. Game code builds one from alternating keys and values
// (FromPairs); the entry points normalise it (numbers to 32-bit floats, keys
// to lower case) and start the tween on the normalised copy, which the
// registry of running tweens and the tween's component then share.
//
// A value is one of the types the engine puts in tables; reading it as
// another type throws TweenCastError, so a wrong type surfaces where the
// entry is read, not up front.

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/text/OrderedMap.h"
#include "game/tween/EasingCurve.h"

namespace engine {
class AudioClip;
class AudioSource;
class GameObject;
}  // namespace engine

namespace game {

// What a tween does when a run completes.
enum class TweenLoopMode : int32_t { None = 0, Restart = 1, Alternate = 2 };

// The material colour property a colour tween reads and writes; the member
// names are the shader property names.
enum class TweenColorProperty : int32_t { _Color = 0, _SpecColor = 1, _EmissionColor = 2, _TintColor = 3 };

// ---- errors ----
class TweenArgsError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
// A value read as a type it does not have (or a key that is not text).
class TweenCastError : public TweenArgsError {
 public:
  using TweenArgsError::TweenArgsError;
};
// A required key the table lacks.
class TweenKeyNotFound : public TweenArgsError {
 public:
  using TweenArgsError::TweenArgsError;
};
// A key added twice (also two keys equal after lower-casing).
class TweenDuplicateKey : public TweenArgsError {
 public:
  using TweenArgsError::TweenArgsError;
};
// A missing table, key, value or object where one is required.
class TweenNullReference : public TweenArgsError {
 public:
  using TweenArgsError::TweenArgsError;
};

class TweenValue {
 public:
  using GameObjectRef = engine::Ref<engine::GameObject>;
  using TransformRef = engine::Ref<engine::Transform>;
  using AudioSourceRef = engine::Ref<engine::AudioSource>;
  using AudioClipPtr = std::shared_ptr<engine::AudioClip>;
  using Points = std::vector<engine::Vector3>;
  using Transforms = std::vector<TransformRef>;
  using Storage = std::variant<std::monostate, float, int32_t, int64_t, double, bool, std::string, engine::Vector2,
                               engine::Vector3, engine::Color, engine::Rect, GameObjectRef, TransformRef,
                               AudioSourceRef, AudioClipPtr, Points, Transforms, EasingCurve, TweenLoopMode,
                               engine::Space, TweenColorProperty>;

  TweenValue() = default;  // none
  TweenValue(std::monostate) {}
  TweenValue(float v) : v_(v) {}
  TweenValue(int32_t v) : v_(v) {}
  TweenValue(int64_t v) : v_(v) {}
  TweenValue(double v) : v_(v) {}
  TweenValue(bool v) : v_(v) {}
  TweenValue(const char* v) : v_(std::string(v)) {}
  TweenValue(std::string v) : v_(std::move(v)) {}
  TweenValue(const engine::Vector2& v) : v_(v) {}
  TweenValue(const engine::Vector3& v) : v_(v) {}
  TweenValue(const engine::Color& v) : v_(v) {}
  TweenValue(const engine::Rect& v) : v_(v) {}
  TweenValue(engine::GameObject* v);
  TweenValue(GameObjectRef v) : v_(std::move(v)) {}
  TweenValue(engine::Transform* v) : v_(TransformRef(v)) {}
  TweenValue(TransformRef v) : v_(std::move(v)) {}
  TweenValue(engine::AudioSource* v);
  TweenValue(AudioSourceRef v) : v_(std::move(v)) {}
  TweenValue(AudioClipPtr v) : v_(std::move(v)) {}
  TweenValue(Points v) : v_(std::move(v)) {}
  TweenValue(Transforms v) : v_(std::move(v)) {}
  TweenValue(EasingCurve v) : v_(v) {}
  TweenValue(TweenLoopMode v) : v_(v) {}
  TweenValue(engine::Space v) : v_(v) {}
  TweenValue(TweenColorProperty v) : v_(v) {}

  bool IsNone() const { return std::holds_alternative<std::monostate>(v_); }
  template <class T>
  bool Is() const {
    return std::holds_alternative<T>(v_);
  }
  // The value as a T; throws TweenCastError (TweenNullReference for none).
  template <class T>
  const T& As() const {
    if (const T* p = std::get_if<T>(&v_)) return *p;
    ThrowCast(TypeName(Storage(std::in_place_type<T>)));
  }
  template <class T>
  const T* TryAs() const {
    return std::get_if<T>(&v_);
  }

  const Storage& storage() const { return v_; }
  // The name of the value's type, for error texts ("float", "text", ...).
  const char* typeName() const { return TypeName(v_); }

  // The value's own equality: numbers, vectors, colours, texts and arrays
  // by value (exactly), objects by identity; values of two types differ.
  friend bool operator==(const TweenValue& a, const TweenValue& b);

 private:
  static const char* TypeName(const Storage& v);
  [[noreturn]] void ThrowCast(const char* wanted) const;
  Storage v_;
};

class TweenArgs {
 public:
  using Map = engine::OrderedMap<std::string, TweenValue>;

  TweenArgs() = default;

  // A new table from alternating keys and values; nullptr (and a log line)
  // for an odd count. A key that is not text throws TweenCastError, a none
  // key TweenNullReference, a repeated key TweenDuplicateKey.
  static std::shared_ptr<TweenArgs> FromPairs(std::initializer_list<TweenValue> items);
  static std::shared_ptr<TweenArgs> FromPairs(const std::vector<TweenValue>& items);
  static std::shared_ptr<TweenArgs> Make() { return std::make_shared<TweenArgs>(); }

  // A new table with the keys lower-cased (ASCII). As a side effect the
  // 32-bit integer and 64-bit float values of `args` itself become 32-bit
  // floats, in table order, up to a none value, which throws
  // TweenNullReference. Two keys equal after lower-casing throw
  // TweenDuplicateKey. A missing table throws TweenNullReference.
  static std::shared_ptr<TweenArgs> Normalize(const std::shared_ptr<TweenArgs>& args);
  // The number conversion alone, in place.
  static void ConvertNumbers(TweenArgs& args);

  size_t size() const { return map_.size(); }
  bool empty() const { return map_.empty(); }
  bool Contains(const std::string& key) const { return map_.contains(key); }
  const TweenValue* Find(const std::string& key) const { return map_.find(key); }
  TweenValue* Find(const std::string& key) { return map_.find(key); }
  // Throws TweenKeyNotFound when the key is missing.
  const TweenValue& At(const std::string& key) const;
  // The value under a present key as a T (TweenKeyNotFound, TweenCastError).
  template <class T>
  const T& Get(const std::string& key) const {
    return At(key).As<T>();
  }
  // Throws TweenDuplicateKey when the key is present.
  void Add(const std::string& key, TweenValue value);
  // Replaces the value, or adds the entry at the end.
  void Set(const std::string& key, TweenValue value);
  bool Remove(const std::string& key);

  Map::const_iterator begin() const { return map_.begin(); }
  Map::const_iterator end() const { return map_.end(); }

  // Changes whenever a key is added or removed (not when a value is
  // replaced), so per-frame readers can keep what they learnt of the key set.
  uint64_t keyVersion() const { return keyVersion_; }

 private:
  Map map_;
  uint64_t keyVersion_ = 0;
};

using TweenArgsPtr = std::shared_ptr<TweenArgs>;

}  // namespace game
