#pragma once
// A title, a text, an icon and a confirm/cancel choice in one of three
// button layouts: cost (a cost button showing a number, which can look
// unavailable), pair, or single. In quantity mode the pair layout adds
// minus, plus and maximum buttons, a count between 1 and a maximum and the
// total (count x unit value); the caller keeps the dialog and reads the
// count in its confirm callback. Made per use by the popup manager;
// destroys itself when it closes.
//
// Wiring: every button of the confirm group (cost, confirm B, confirm C)
// gets, after its click listeners were removed, the dialog's close and then
// the caller's confirm; the cancel group (cancel A, cancel B) likewise.

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/media/Texture.h"
#include "engine/object/Ref.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/UiEventHandler.h"
#include "game/ui/windows/Screen2DHandler.h"

namespace game {

class ChoiceDialogPopup : public Screen2DHandler {
 public:
  static constexpr int32_t kMaximumTextId = 3365;
  static constexpr std::string_view kCountFormat = "{0}/{1}";

  // Prefab settings; any may be missing unless said otherwise.
  // The cost layout's confirm and cancel sit on layoutPanel; the pair layout
  // has a confirm and a cancel of its own, the single layout one confirm.
  engine::Ref<Button2D> costButton;
  engine::Ref<Button2D> costCancelButton;
  engine::Ref<Label2D> titleLabel;
  engine::Ref<Label2D> textLabel;
  engine::Ref<Label2D> iconHolderA;  // required
  engine::Ref<Label2D> iconHolderB;  // required
  engine::Ref<Element2D> layoutPanel;
  engine::Ref<Button2D> pairConfirmButton;
  engine::Ref<Button2D> pairCancelButton;
  engine::Ref<Button2D> singleConfirmButton;
  engine::Ref<Element2D> quantityPanel;
  engine::Ref<Label2D> quantityTextLabel;
  engine::Ref<Label2D> maximumLabel;
  engine::Ref<Label2D> countLabel;  // required in quantity mode
  engine::Ref<Label2D> totalLabel;  // required in quantity mode
  engine::Ref<Button2D> minusButton;
  engine::Ref<Button2D> plusButton;
  engine::Ref<Button2D> maximumButton;

  static engine::GameObject* BuildPrefab(engine::Transform* parent);

  void Setup(std::optional<std::string> title, std::optional<std::string> text, int32_t value,
             std::shared_ptr<engine::Texture> icon, bool useIconHolderB);
  void SetupQuantity(std::optional<std::string> title, std::optional<std::string> text, int32_t maximum,
                     int32_t unitValue, std::shared_ptr<engine::Texture> icon, bool useIconHolderB);
  void WireButtons(const UiEventHandler& confirm, const UiEventHandler& cancel);
  void SetCostButtonEnabled(bool enabled);
  void ShowCostLayout();
  void ShowPairLayout();
  void ShowSingleLayout();

  int32_t GetCount() const { return count_; }
  void DecreaseCount();
  void IncreaseCount();
  void SetCountToMax();

  using Screen2DHandler::Open;
  void Open() override;
  using Screen2DHandler::Close;
  void Close(bool flag) override;

  // Shared with the resource confirmation, which has the same button groups
  // and layouts: wires each present button of a group (its click listeners
  // removed, then close, then the callback), shows a cost button as
  // available or not, and shows the layout elements of one layout.
  static void WireGroup(std::initializer_list<Button2D*> group, const UiEventHandler& close,
                        const UiEventHandler& callback);
  static void ShowCostEnabled(Button2D* costButton, bool enabled);
  static void ShowLayoutElements(Element2D* panel, Button2D* pairConfirm, Button2D* pairCancel,
                                 Button2D* singleConfirm, bool showPanel, bool pair, bool single);

  bool quantityMode() const { return quantityMode_; }
  int32_t maximum() const { return maximum_; }
  // count x unit value, in 64 bits so a large count of a large unit never wraps.
  int64_t total() const { return static_cast<int64_t>(count_) * unitValue_; }

 private:
  void OnClose(const UiEvent&) { Close(false); }
  void OnDecrease(const UiEvent&) { DecreaseCount(); }
  void OnIncrease(const UiEvent&) { IncreaseCount(); }
  void OnMaximum(const UiEvent&) { SetCountToMax(); }
  void UpdateQuantityLabels();
  void ApplyLayout(bool panel, bool pair, bool single);

  std::optional<std::string> title_;
  std::optional<std::string> text_;
  std::shared_ptr<engine::Texture> icon_;
  int32_t value_ = 0;
  bool useIconHolderB_ = false;
  bool quantityMode_ = false;
  int32_t maximum_ = 1;
  int32_t count_ = 1;
  int32_t unitValue_ = 0;
};

}  // namespace game
