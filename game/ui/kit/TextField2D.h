#pragma once
// The kit's text entry: a toggle whose on state means editing. A tap
// switches it on and opens the on-screen keyboard; while the keyboard is up
// the field copies its text into the label every frame; when the keyboard
// goes away the field ends editing, runs its callbacks and switches off.
// A password field shows a mask character per character and keeps the real
// text only in its entered text.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "game/ui/kit/Toggle2D.h"

namespace game {

class TextField2D : public Toggle2D {
 public:
  static constexpr std::string_view kMaskText = "*";
  static constexpr int32_t kDefaultInput = 0;
  static constexpr int32_t kPasswordInput = 1;
  static constexpr int32_t kEmailInput = 2;

  using Action = std::function<void()>;
  using FieldCallback = std::function<void(TextField2D*)>;

  // Prefab settings.
  int32_t inputKind = kDefaultInput;
  int32_t maxLength = 16;

  void Init() override;
  void Start() override;
  void Update() override;

  const std::string& GetText() const { return text_; }
  void SetText(std::string_view text) override;
  bool IsPassword() const { return inputKind == kPasswordInput; }

  void SetSubmitAction(Action action) { submit_ = std::move(action); }
  const Action& GetSubmitAction() const { return submit_; }
  void SetBeginEditCallback(FieldCallback callback) { begin_ = std::move(callback); }
  void SetEndEditCallback(FieldCallback callback) { end_ = std::move(callback); }
  void SetExtraCallback(FieldCallback callback) { extra_ = std::move(callback); }

  // The keyboard is active and this field owns it.
  bool IsEditing();
  // The on or off look by the flag; the highlight stays.
  void SetSelected(bool selected) override;
  void EndEdit();

  std::string DumpState() const override;

  const std::string& initialText() const { return initialText_; }
  engine::Rect screenRect() const { return screenRect_; }

 protected:
  void OnRelease() override { Toggle(); }

 private:
  void Toggle();
  // One mask character per character of the text.
  std::string Masked() const;

  engine::Rect screenRect_;
  std::string initialText_;
  std::string text_;
  engine::Color normalTextColor_{1.0f, 1.0f, 1.0f, 1.0f};
  Action submit_;
  FieldCallback begin_;
  FieldCallback end_;
  FieldCallback extra_;
  bool started_ = false;
};

}  // namespace game
