#pragma once
// Base of every kit widget. Interfaces are laid out once in design units for
// a 960 x 640 screen; when the kit root has adapted to another screen size,
// each element moves itself at set-up towards the screen edge it is anchored
// to by the root's margins, adds an extra offset on wide or tall screens and
// can stretch over the margins.
//
// The virtual drawing and state operations do nothing here: drawn elements
// implement them and containers pass them down to their children.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "game/ui/kit/EventDispatcher.h"

namespace game {

class ComplexComponent2D;

// Screen edge or corner an element follows (values as stored in prefabs).
enum class ScreenAnchor : int32_t {
  TopLeft = 0,
  Top = 1,
  TopRight = 2,
  Left = 3,
  Center = 4,
  Right = 5,
  BottomLeft = 6,
  Bottom = 7,
  BottomRight = 8,
};

// How an element stretches over the margins; other values act as None.
enum class ScaleMode : int32_t { None = 0, StretchHeight = 1, StretchWidth = 2, StretchBoth = 3, Fill = 4 };

class Element2D : public EventDispatcher {
 public:
  // The component T of the child found by name (a path of child names);
  // null when either is missing. Windows find a row's parts this way.
  template <class T>
  T* GetChildComponent(std::string_view name) const {
    engine::Transform* child = transform()->Find(std::string(name));
    return child != nullptr ? child->template GetComponent<T>() : nullptr;
  }

  // Prefab settings.
  ScreenAnchor anchor = ScreenAnchor::Center;
  engine::Vector2 offset{0.0f, 0.0f};  // y counts downwards
  ScaleMode scaleMode = ScaleMode::None;
  engine::Vector2 size{0.0f, 0.0f};    // design units; grows when a stretch is applied
  int32_t index = -1;                  // the element's place in the list that holds it

  void Awake() override { Init(); }

  // One-time set-up and anchoring. Overrides call the base first and return
  // when the element was already set up.
  virtual void Init();
  virtual void SetActive(bool active);
  // What containers call on their children.
  virtual void ApplyVisible(bool visible) { SetActive(visible); }
  virtual void SetColor(float /*r*/, float /*g*/, float /*b*/, float /*a*/) {}
  virtual void SetOverlayColor(float /*r*/, float /*g*/, float /*b*/, float /*a*/) {}
  virtual void ResetColor() {}
  virtual void SetAlpha(float /*a*/) {}
  virtual void ClipHitRect(float /*x*/, float /*y*/, float /*width*/, float /*height*/) {}
  virtual void SetSelected(bool /*selected*/) {}
  virtual void Enable() {}
  virtual void Disable() {}
  virtual void SetLayer(int32_t layer);
  virtual void ShowUnavailable() {}
  virtual void ShowAvailable() {}
  // One line of the widget's state for the interface dump ("" for none);
  // never a password's text.
  virtual std::string DumpState() const { return {}; }

  // Stores the flag, then SetActive. IsVisible is false until first set,
  // whatever the object's activation.
  void SetVisible(bool visible);
  bool IsVisible() const { return visible_; }
  // Built hidden: a container showing its children leaves it hidden until
  // it is shown by itself (SetVisible, or its object activated).
  void HoldHidden() { heldHidden_ = true; }
  bool heldHidden() const { return heldHidden_; }
  // Whether a container's show passes it by; an element activated by its
  // own code since is let go.
  bool KeepsHidden();

  // Transform operations; they need Init to have run (MissingReference otherwise).
  void SetLocalScale(float x, float y, float z);
  engine::Vector3 GetLocalScale() const;
  void Translate(float x, float y, float z);
  void SetLocalXY(float x, float y);
  void SetLocalPosition(float x, float y, float z);
  engine::Vector3 GetLocalPosition() const;
  void SetPosition(bool local, float x, float y, float z);
  engine::Transform* GetCachedTransform() const { return cachedTransform_; }

  void RaiseAnimationEnd();

  // Looping effects: Halt takes the element off the screen, Restart shows
  // it again when it was halted; a hidden element stays hidden.
  void Halt();
  void Restart();
  bool IsHalted() const { return halted_; }

  // The container that collected the element (set by the container).
  ComplexComponent2D* GetParentContainer() const { return parent_.Get(); }
  void SetParentContainer(ComplexComponent2D* container);
  bool IsInitialised() const { return initialised_; }

 protected:
  void ApplyAnchor();
  void ApplyAnchorOffset();
  void ApplyScaleMode();
  engine::Transform& CheckedTransform() const;

  bool visible_ = false;
  engine::Transform* cachedTransform_ = nullptr;  // the element's own transform
  engine::Ref<ComplexComponent2D> parent_;
  bool initialised_ = false;
  bool halted_ = false;
  bool heldHidden_ = false;
};

}  // namespace game
