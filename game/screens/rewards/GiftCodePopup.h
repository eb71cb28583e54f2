#pragma once
// The player types a gift code and submits it (290006); the reply shows an
// error text or up to five reward slots, an icon and an amount per reward
// kind.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/object/Ref.h"
#include "engine/text/OrderedMap.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/TextField2D.h"
#include "game/ui/windows/Screen2DHandler.h"

namespace game {

class GiftCodePopup : public Screen2DHandler {
 public:
  static constexpr std::string_view kPrefabPath = "UI/Windows/GiftCode";
  static constexpr std::string_view kSlotPrefix = "Slot";
  static constexpr std::string_view kAmountChild = "Amount";
  static constexpr int32_t kMaxRewards = 5;
  static constexpr int32_t kRewardSound = 68;
  // The result's buttons' colliders, in front of the code entry's.
  static constexpr float kResultButtonDepth = -0.5f;

  engine::Ref<Label2D> errorLabel;
  engine::Ref<Button2D> submitButton;
  engine::Ref<TextField2D> codeField;
  engine::Ref<Element2D> resultPanel;
  std::array<engine::Ref<Element2D>, kMaxRewards> rewardLayouts;
  // The two dismiss buttons: OK under the result and the corner's X.
  engine::Ref<Button2D> okButton;
  engine::Ref<Button2D> cornerCloseButton;

  static engine::GameObject* BuildPrefab(engine::Transform* parent);
  static void RegisterWindow();
  // The error text of a non-zero result code.
  static int32_t ErrorTextId(int32_t resultCode);

  void Show() override;
  using Screen2DHandler::Open;
  void Open() override;

  // The submit button: the code field's text, trimmed. A code of only
  // spaces sends nothing and leaves the error as it is.
  void Submit();
  void SubmitCode(std::string_view code);
  // The submit button is available only for a code that is not blank.
  void CheckCodeText();
  // Called by the reply handler of 290006 on the open popup.
  void ShowResult(int32_t resultCode, const std::array<int32_t, 8>& amounts);
  void ShowRewards();
  void HideError();
  void HideResult();

  const engine::OrderedMap<int32_t, int32_t>& rewards() const { return rewards_; }

 private:
  void ShowRewardSlot(Label2D& slot, int32_t kind, int32_t amount);
  void OnDismiss(const UiEvent&) { HideResult(); }
  void OnSubmit(const UiEvent&) { Submit(); }
  void OnFieldTapped(const UiEvent&) { CheckCodeText(); }

  engine::OrderedMap<int32_t, int32_t> rewards_;
};

}  // namespace game
