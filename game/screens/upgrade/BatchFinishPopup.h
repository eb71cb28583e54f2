#pragma once
// Lists the base's pending paid-line buildings, shows their total finish cost
// and, once the payment check passes, finishes them all with one server call
// (210018). The base action bar opens it through Setup, passing how it
// finishes its own selected building; the window stays with the window
// manager and keeps its list from the fill until a finish or a cancel.

#include <array>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/object/Ref.h"
#include "game/base/Building.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/windows/Screen2DHandler.h"

namespace game {

class BatchFinishPopup : public Screen2DHandler {
 public:
  static constexpr std::string_view kPrefabPath = "UI/Windows/BatchFinish";
  // The children of a type slot.
  static constexpr std::string_view kSlotIconChild = "Icon";
  static constexpr std::string_view kSlotCountChild = "Count";

  engine::Ref<Label2D> costSentenceLabel;  // its text key holds the sentence
  engine::Ref<Label2D> costLabel;
  engine::Ref<Button2D> payButton;     // required
  engine::Ref<Button2D> cancelButton;  // required
  engine::Ref<Element2D> slotDepthElement;
  std::array<engine::Ref<Element2D>, 3> typeSlots;

  static engine::GameObject* BuildPrefab(engine::Transform* parent);
  static void RegisterWindow();

  // Stores the owner's finish of its selected building (may be empty) and
  // opens the popup.
  void Setup(std::function<void()> owner);

  void Pay();
  void Finish();
  void Cancel();

  void Show() override;
  using Screen2DHandler::Open;
  void Open() override;
  using Screen2DHandler::Close;
  void Close(bool flag) override { Screen2DHandler::Close(flag); }

  const std::vector<engine::Ref<Building>>& pendingBuildings() const { return pending_; }
  int32_t cost() const { return cost_; }

 private:
  void OnPay(const UiEvent&) { Pay(); }
  void OnCancel(const UiEvent&) { Cancel(); }

  std::vector<engine::Ref<Building>> pending_;
  int32_t cost_ = 0;
  std::function<void()> owner_;
};

}  // namespace game
