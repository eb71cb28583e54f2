#pragma once
// Base of the row binders of the clan war's reinforcement lists: a cell (or
// half a cell) whose picture, name and level labels, row button and remove
// button it keeps, fills from one display record and whose taps it reports
// through two callbacks. Created per list fill, dropped with the list.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/object/Ref.h"
#include "game/ui/kit/RowBinder.h"

namespace engine {
class Texture;
}  // namespace engine

namespace game {

class Button2D;
class Element2D;
class Label2D;
class Toggle2D;
class UiEvent;

// One record a row shows.
struct RowEntry {
  int32_t id = 0;       // unit type id or commander id
  std::string key;      // group key or donation id
  std::string name;
  int32_t kindFlag = 0;  // 0 a unit group, 1 a commander
  int32_t level = 0;
  int32_t count = 0;
  int32_t index = 0;    // position in the source list
  std::shared_ptr<engine::Texture> picture;
  std::shared_ptr<engine::Texture> badge;
};

class MatchFlowRowBinder;
using RowBinderCallback = std::function<void(MatchFlowRowBinder&)>;

class MatchFlowRowBinder : public RowBinder {
 public:
  static constexpr int32_t kLevelText = 1302;
  static constexpr std::string_view kPictureChild = "Picture";
  static constexpr std::string_view kNameChild = "Name";
  static constexpr std::string_view kLevelChild = "Level";
  static constexpr std::string_view kButtonChild = "Button";
  static constexpr std::string_view kRemoveChild = "Remove";

  // Keeps the holder when it is alive; subclasses then find their widgets.
  virtual void Bind(engine::Component* holder);
  virtual void SetVisible(bool visible);
  virtual void ResetToggle();
  // Keeps the entry; level, name and picture on the widgets bound.
  virtual void Fill(const RowEntry& entry);

  void SetRemoveCallback(RowBinderCallback callback) { removeCallback = std::move(callback); }
  void SetClickCallback(RowBinderCallback callback) { clickCallback = std::move(callback); }
  const RowEntry& GetEntry() const { return entry; }
  void SetLevelVisible(bool visible);
  // The remove button takes no touch while the window waits for a reply.
  void SetWaiting(bool waiting);

  engine::Ref<Label2D> pictureLabel;
  engine::Ref<Label2D> nameLabel;
  engine::Ref<Label2D> levelLabel;
  engine::Ref<Toggle2D> rowButton;
  engine::Ref<Button2D> removeButton;
  RowBinderCallback removeCallback;
  RowBinderCallback clickCallback;
  RowEntry entry;

 protected:
  // The button's click runs the callback with this binder, while the binder
  // lives (a listener may outlive a rebuilt list).
  void ListenClick(Element2D* button, bool remove);
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // the listeners' lifeline
};

}  // namespace game
