#pragma once
// A help window with three links (the first behind a one-time consent: its
// first press only stores the consent and opens the consent window, the
// address opens from the second press on), a button to the external links
// window and an inquiry panel whose text goes to the server.

#include <cstdint>
#include <string_view>

#include "engine/object/Ref.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/TextField2D.h"
#include "game/ui/windows/Screen2DHandler.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class UiEvent;

class LinkConsentWindow : public Screen2DHandler {
 public:
  static constexpr std::string_view kPrefabPath = "UI/Windows/LinkConsent";
  static constexpr std::string_view kConsentKey = "link_consent";
  static constexpr std::string_view kConsentValue = "given";
  static constexpr int32_t kRemainingText = 1186;  // "{0}": characters left
  static constexpr int32_t kInquirySentTitle = 1216;
  static constexpr int32_t kInquirySentText = 1217;
  // The links of the server configuration the three link buttons open.
  static constexpr int kFirstLink = 0;
  static constexpr int kSecondLink = 1;
  static constexpr int kThirdLink = 2;

  engine::Ref<Button2D> closeButton;
  engine::Ref<Element2D> inquiryButtonPanel;
  engine::Ref<Button2D> firstLinkButton;
  engine::Ref<Button2D> secondWindowButton;
  engine::Ref<Button2D> secondLinkButton;
  engine::Ref<Button2D> thirdLinkButton;
  engine::Ref<Element2D> inquiryPanel;
  engine::Ref<TextField2D> inquiryField;
  engine::Ref<Button2D> inquiryBackButton;
  engine::Ref<Button2D> sendInquiryButton;
  engine::Ref<Label2D> remainingLabel;
  engine::Ref<Button2D> closeButton2;

  static engine::GameObject* BuildPrefab(engine::Transform* parent);
  static void RegisterWindow();

  void Show() override;
  void Open(bool flag) override;
  using Screen2DHandler::Open;
  // The inquiry panel hidden.
  void Refresh();
  // While the inquiry panel shows: the characters still free.
  void UpdateRemaining();
  // The characters the inquiry field still takes, counted as the field
  // counts them (UTF-16 units); never below 0.
  int64_t RemainingCharacters() const;
  void Update() override { UpdateRemaining(); }

  void OnFirstLink(const UiEvent&);
  void OnSecondWindow(const UiEvent&);
  void OnLink2(const UiEvent&);
  void OnLink3(const UiEvent&);
  void OnInquiry(const UiEvent&);
  void OnSendInquiry(const UiEvent&);
  void OnClose(const UiEvent&) { Close(); }
};

}  // namespace game
