#pragma once
// The kit's container: collects the elements of its direct child objects
// when it is set up, becomes their parent, passes the element's visual and
// state operations down to them, and hears of every touch of every element
// below it through five child hooks (source: the element the notification
// started from; via: the container it came through, null for a direct child).

#include <cstdint>
#include <vector>

#include "engine/object/Ref.h"
#include "game/ui/kit/InteractiveElement2D.h"

namespace game {

class ComplexComponent2D : public InteractiveElement2D {
 public:
  void Init() override;

  const std::vector<engine::Ref<Element2D>>& GetChildren() const { return children_; }
  int32_t GetChildCount() const { return childCount_; }
  // Parents the element's object here at (x, y, z) and collects it; it is
  // not set up by this.
  void AddChild(Element2D* element, float x, float y, float z);
  void AddChildKeepOffset(Element2D* element);
  // Forgets the element; its object stays where it is.
  void RemoveChild(Element2D* element);
  void SetChildrenVisible(bool visible);

  void SetActive(bool active) override;
  void SetColor(float r, float g, float b, float a) override;
  void SetOverlayColor(float r, float g, float b, float a) override;
  void ResetColor() override;
  void SetAlpha(float a) override;
  void SetSelected(bool selected) override;
  void ShowUnavailable() override;
  void ShowAvailable() override;
  void ClipHitRect(float x, float y, float width, float height) override;
  void Enable() override;
  void Disable() override;
  void SetLayer(int32_t layer) override;

  virtual void OnChildPress(InteractiveElement2D* /*source*/, ComplexComponent2D* /*via*/, float /*x*/,
                            float /*y*/) {}
  virtual void OnChildRelease(InteractiveElement2D* /*source*/, ComplexComponent2D* /*via*/, float /*x*/,
                              float /*y*/) {}
  virtual void OnChildCancel(InteractiveElement2D* /*source*/, ComplexComponent2D* /*via*/) {}
  virtual void OnChildHold(InteractiveElement2D* /*source*/, ComplexComponent2D* /*via*/) {}
  virtual void OnChildMove(InteractiveElement2D* /*source*/, ComplexComponent2D* /*via*/, float /*x*/,
                           float /*y*/, float /*dx*/, float /*dy*/) {}

 private:
  // Runs f on every child that still exists, in list order.
  template <class F>
  void ForChildren(F&& f) {
    for (size_t i = 0; i < children_.size(); ++i) {
      if (Element2D* child = children_[i].Get()) f(*child);
    }
  }

  std::vector<engine::Ref<Element2D>> children_;
  int32_t childCount_ = 0;
};

// The plain container that scroll views derive from.
class Frame2D : public ComplexComponent2D {
 public:
  void Init() override {
    if (!initialised_) ComplexComponent2D::Init();
  }
};

}  // namespace game
