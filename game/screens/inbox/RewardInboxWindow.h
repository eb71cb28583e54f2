#pragma once
// Pages through the reward inbox one entry at a time: its name and icon,
// and by its state a buy button with the store price, a claim button or the
// claimed mark. The window copies the entries and their states when it
// opens and changes its copy only when its own purchase or claim has ended,
// which its per-frame step follows: a purchase through the platform store
// (given up after 300 s of waiting), a claim through the model's request.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/Ref.h"
#include "game/ui/windows/Screen2DHandler.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class Button2D;
class Element2D;
class Label2D;
class UiEvent;
struct InboxRow;

class RewardInboxWindow : public Screen2DHandler {
 public:
  static constexpr std::string_view kPrefabPath = "UI/Windows/RewardInbox";
  static constexpr float kPurchaseWaitLimit = 300.0f;
  static constexpr int32_t kClaimSound = 88;

  static engine::GameObject* BuildPrefab(engine::Transform* parent);
  static void RegisterWindow();

  engine::Ref<Button2D> inboxCloseButton;
  engine::Ref<Label2D> inboxIconLabel;
  engine::Ref<Label2D> inboxNameLabel;
  engine::Ref<Button2D> previousButton;
  engine::Ref<Button2D> nextButton;
  engine::Ref<Button2D> buyButton;
  engine::Ref<Label2D> priceLabel;
  engine::Ref<Button2D> claimButton;
  engine::Ref<Element2D> claimedMark;

  bool purchaseInFlight = false;
  float purchaseWaitSeconds = 0.0f;
  bool claimInFlight = false;
  int32_t currentIndex = 0;
  std::vector<std::string> entryKeys;
  std::vector<std::string> entryStates;

  void Show() override;
  // Every opening: the model's entries copied, the first shown; without
  // entries every element of an entry is hidden.
  using Screen2DHandler::Open;
  void Open(bool flag) override;
  // Closes quietly, redraws the HUD's inbox button and keeps the closing tap
  // from the base scene.
  using Screen2DHandler::Close;
  void Close() override;
  void Update() override;

  void ShowCurrentEntry();

  void OnCloseClicked(const UiEvent&);
  void OnBuyClicked(const UiEvent&);
  void OnClaimClicked(const UiEvent&);
  void OnPreviousClicked(const UiEvent&);
  void OnNextClicked(const UiEvent&);

 private:
  void ShowOffered(const InboxRow& row);
  void HideEntry();
  void StepPurchase(float deltaSeconds);
  void StepClaim();
};

}  // namespace game
