#pragma once
// Builds the element tree of a window or popup prefab in a few readable
// lines: each adder makes one kit element by name at a position (design
// units, local to the current parent) with a size, and returns a small
// handle to set it up further and bind it to the window's field:
//
//   PrefabBuilder b("MessageBox", parent);
//   auto* box = b.Window<MessageBoxPopup>();
//   b.Label("Title", {0, 120}, {520, 40}).Font(13).Bind(box->titleLabel);
//   b.Button("Ok", {0, -110}, {180, 64}).Text("OK").Bind(box->singleButton);
//   return b.root();
//
// Everything is put on the interface layer. Builders run under the
// inactive holder the prefab registry gives them, so no element wakes
// before the whole tree and its fields are in place.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/media/Material.h"
#include "engine/media/Mesh.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/IconSheet.h"
#include "game/ui/kit/ComplexComponent2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/ListView2D.h"
#include "game/ui/kit/Quad2D.h"
#include "game/ui/kit/ScrollBar2D.h"
#include "game/ui/kit/TextField2D.h"
#include "game/ui/kit/Toggle2D.h"
#include "game/ui/kit/Sprite2D.h"
#include "game/ui/kit/UITextInstance.h"

namespace game {

class ProgressBar2D;

class PrefabBuilder;
class Screen2D;

// One placed element, for further set-up.
template <class T>
class Placed {
 public:
  // The text layout's overflow modes a fitted text takes.
  static constexpr int32_t kWrapWords = 1;
  static constexpr int32_t kCutWithEllipsis = 4;

  Placed(PrefabBuilder& builder, T* element) : builder_(builder), element_(element) {}

  T* get() const { return element_; }
  T* operator->() const { return element_; }
  operator T*() const { return element_; }  // NOLINT: a placed element is the element

  // The text settings of a label, button or any element with a text child.
  Placed& Text(std::string text) {
    if (UITextInstance* t = TextOf()) t->SetConfiguredText(std::move(text));
    return *this;
  }
  Placed& TextKey(std::string key) {
    if constexpr (std::is_base_of_v<Label2D, T>) element_->textKey = std::move(key);
    return *this;
  }
  Placed& Font(int32_t fontNumber) {
    if (UITextInstance* t = TextOf()) t->fontNumber = fontNumber;
    return *this;
  }
  // 0 left / top, 1 centre / middle, 2 right / bottom.
  Placed& Align(int32_t horizontal, int32_t vertical) {
    if (UITextInstance* t = TextOf()) {
      t->horizontalAlignment = horizontal;
      t->verticalAlignment = vertical;
    }
    return *this;
  }
  // The text against an edge of the element's box (0 left, 1 centre, 2
  // right): Align alone lines it up on the box's centre.
  Placed& AlignInBox(int32_t horizontal) {
    if (UITextInstance* t = TextOf()) {
      t->horizontalAlignment = horizontal;
      const engine::Vector3 at = t->transform()->localPosition();
      const float edge = horizontal == 0 ? -element_->size.x / 2.0f : horizontal == 2 ? element_->size.x / 2.0f : 0.0f;
      t->transform()->SetLocalPosition({edge, at.y, at.z});
    }
    return *this;
  }
  Placed& Overflow(int32_t mode, float boxWidth) {
    if (UITextInstance* t = TextOf()) {
      t->overflowMode = mode;
      t->boxWidth = boxWidth;
    }
    return *this;
  }
  // The text fitted to the element's field: a longer text is cut with an
  // ellipsis (wrapped at the field's width with `wrap`), never scaled down.
  Placed& Fit(bool wrap = false) {
    if (UITextInstance* t = TextOf()) {
      t->overflowMode = wrap ? kWrapWords : kCutWithEllipsis;
      if (element_->size.x > 0.0f) t->boxWidth = element_->size.x;
      if (element_->size.y > 0.0f) t->boxHeight = element_->size.y;
    }
    return *this;
  }
  Placed& Anchor(ScreenAnchor anchor) {
    element_->anchor = anchor;
    return *this;
  }
  Placed& Hidden() {
    element_->gameObject()->SetActive(false);
    element_->HoldHidden();
    return *this;
  }
  template <class U>
  Placed& Bind(engine::Ref<U>& field) {
    field = element_;
    return *this;
  }

 private:
  UITextInstance* TextOf() const {
    if constexpr (std::is_base_of_v<Label2D, T>) {
      if (engine::Transform* child = element_->transform()->Find(std::string(Label2D::kTextChildName))) {
        return child->template GetComponent<UITextInstance>();
      }
    }
    return nullptr;
  }

  PrefabBuilder& builder_;
  T* element_;
};

class PrefabBuilder {
 public:
  static constexpr int32_t kDefaultFont = 13;

  PrefabBuilder(std::string name, engine::Transform* parent);

  engine::GameObject* root() const { return root_; }
  // The kit's quad: one unit square centred on its origin.
  static std::shared_ptr<engine::Mesh> UnitQuadMesh();

  // The window's handler and its Screen2D on the root; the handler's screen
  // field is set.
  template <class T>
  T* Window() {
    Screen2D* screen = AddScreen();
    T* handler = root_->AddComponent<T>();
    handler->screen = screen;
    return handler;
  }

  Placed<Label2D> Label(std::string name, engine::Vector2 position, engine::Vector2 size,
                        int32_t font = kDefaultFont);
  Placed<Button2D> Button(std::string name, engine::Vector2 position, engine::Vector2 size,
                          int32_t font = kDefaultFont);
  // A toggle (image, on image, text) and a text field, the hit rectangle
  // centred as for the button.
  Placed<Toggle2D> Toggle(std::string name, engine::Vector2 position, engine::Vector2 size,
                          int32_t font = kDefaultFont);
  Placed<TextField2D> TextField(std::string name, engine::Vector2 position, engine::Vector2 size,
                                int32_t font = kDefaultFont);
  Placed<Sprite2D> Sprite(std::string name, engine::Vector2 position, engine::Vector2 size, int32_t frameCount);
  // A plain element with an image and no text (a cover, a backdrop).
  Placed<Label2D> Image(std::string name, engine::Vector2 position, engine::Vector2 size);
  // An image showing one of the kit's pictograms.
  Placed<Label2D> Pictogram(std::string name, engine::Vector2 position, engine::Vector2 size, Icon icon);
  // A button's face: its pictogram above and a one-word caption below (the
  // text of the string-table key), both inside the button's box. Gives the
  // caption (null for no button).
  Label2D* IconAndCaption(Element2D* button, Icon icon, std::string captionKey);
  // An amount's pictogram at the left of its label's box, the amount's text
  // starting right after it: what the number counts reads beside it. It
  // shows while the label has a text. Gives the label back.
  Label2D* LeadingIcon(Label2D* label, Icon icon);
  // A bar that reads at any fraction: a sunk track over its whole box and a
  // lit fill growing from the track's left edge to the fraction (0 shows
  // the empty track).
  Placed<ProgressBar2D> Bar(std::string name, engine::Vector2 position, engine::Vector2 size);
  // An element of any kit class with nothing in it yet.
  template <class T>
  Placed<T> Element(std::string name, engine::Vector2 position, engine::Vector2 size = {}) {
    engine::GameObject* go = MakeObject(std::move(name), position);
    T* element = go->AddComponent<T>();
    element->size = size;
    return Placed<T>(*this, element);
  }
  // A list view set up from one description: what a window would set on it
  // field by field. Its cells come from the registered prefab named.
  struct ListSetup {
    engine::Vector2 viewSize{100.0f, 100.0f};
    engine::Vector2 cellSize{150.0f, 70.0f};
    std::string cellPrefab;
    int32_t direction = ListView2D::kVertical;
    int32_t cellsPerLine = 1;
    int32_t initialCount = 0;
    bool paging = true;
    // The list's hit rectangle is its view, so its cells take no touch
    // outside it.
    bool hitsInView = false;
  };
  Placed<ListView2D> List(std::string name, engine::Vector2 position, engine::Vector2 size, const ListSetup& setup);
  // A list's cell on the root, in front of the list's own collider, taking
  // touches over its whole size (a row prefab's first step) behind the
  // row's own buttons.
  template <class Cell>
  Cell* ListCell(engine::Vector2 size) {
    const engine::Vector3 at = root_->transform()->localPosition();
    root_->transform()->SetLocalPosition({at.x, at.y, -1.0f});
    Cell* cell = root_->AddComponent<Cell>();
    cell->hitRect = {0.0f, 0.0f, size.x, size.y};
    cell->colliderDepth = kCellColliderDepth;
    return cell;
  }
  // Half a unit behind the row's elements, still in front of the list.
  static constexpr float kCellColliderDepth = 0.5f;
  // An image quad of its own (a button's extra image, a slot highlight).
  Quad2D* Quad(std::string name, engine::Transform* parent, engine::Vector2 size, float z = 0.0f);
  // A vertical scroll bar whose track hangs down from the given top point:
  // a track and a thumb, both measured from the top, as the bar places its
  // thumb. Hand it to the scrolling view it follows.
  Placed<ScrollBar2D> ScrollBar(std::string name, engine::Vector2 top, float trackLength, float thickness = 8.0f);

  // Stands a panel that opens over a list (a card, an info panel) in front
  // of the list's cells: a scrolling list stands its rows in the depth its
  // clip camera sees, far in front of the window, and they would take the
  // touches meant for the panel's buttons.
  static void OverCells(Element2D& panel);
  static constexpr float kOverCellsDepth = -32.0f;

  // Makes an element (a popup's screen) take every touch that reaches it
  // and lies behind its own elements: nothing under a modal popup is hit.
  void Modal(InteractiveElement2D* element);

  // Later elements go under the given element's object, until Out().
  PrefabBuilder& Into(Element2D* element);
  PrefabBuilder& Out();

 private:
  Screen2D* AddScreen();
  engine::GameObject* MakeObject(std::string name, engine::Vector2 position);
  UITextInstance* AddText(engine::GameObject* owner, engine::Vector2 size, int32_t font);
  engine::Transform* current() const;
  template <class T>
  T* AddToggle(std::string name, engine::Vector2 position, engine::Vector2 size, int32_t font);

  engine::GameObject* root_;
  std::vector<engine::Transform*> stack_;
  std::shared_ptr<engine::Mesh> quadMesh_;
  std::shared_ptr<engine::Material> placeholder_;
};

}  // namespace game
