#pragma once
// The resource requests other members of the player's clan posted: the
// player picks one and pays its amount plus the clan's bonus percentage in
// the requested resource (command 220030). The requests are the clan
// model's request texts (command 220029), whose reply also opens this
// window on one request. Created once and kept for the run.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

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
class ListView2D;
class UiEvent;

// The resource a member's request asks for, as the request text carries it.
enum class RequestedResource : int32_t { First = 1, Second = 2, Third = 3 };

class ClanResourceRequestWindow : public Screen2DHandler {
 public:
  static constexpr std::string_view kPrefabPath = "UI/Windows/ClanResourceRequest";
  static constexpr std::string_view kRowPath = "UI/Windows/ClanResourceRequest/Row";
  static constexpr std::string_view kRowKey = "requester";
  static constexpr int32_t kHeaderText = 3281;
  static constexpr int32_t kBonusText = 3284;
  static constexpr int32_t kCannotPayText = 3287;
  static constexpr std::string_view kBonusOpen = "(";
  static constexpr std::string_view kBonusClose = ")";
  static constexpr std::array<std::string_view, 3> kResourceIcons = {"resource_1", "resource_2", "resource_3"};

  // One request text: requester, resource kind, amount, name, picture.
  struct Request {
    std::string requester;
    RequestedResource kind{};
    std::string amountText;
    int32_t amount = 0;
    std::string name;
    std::string picture;
  };
  // The five "|"-joined parts; none for a text of fewer parts.
  static std::optional<Request> ParseRequest(std::string_view text);
  // The amount's bonus and total at the percentage, in whole units.
  static int32_t Bonus(int32_t amount, int32_t percent);
  static int32_t Total(int32_t amount, int32_t percent);

  static engine::GameObject* BuildPrefab(engine::Transform* parent);
  static void RegisterWindow();

  void Show() override;
  // Every opening redraws.
  using Screen2DHandler::Open;
  void Open(bool flag) override;
  void Refresh();
  void FillRequestList();
  void ShowRequestDetail();
  void OnRequestSelected(int32_t index);
  void OnPayClicked();

  // The requester whose request shows; set by the 220029 reply before it
  // opens the window, and by the list.
  std::string entryKey;

  engine::Ref<Button2D> closeButton;
  engine::Ref<Button2D> payButton;
  engine::Ref<ListView2D> requestList;
  engine::Ref<Label2D> headerLabel;
  engine::Ref<Label2D> resourceIcon;
  engine::Ref<Label2D> amountLabel;
  engine::Ref<Element2D> detailPanel;
  engine::Ref<Label2D> bonusLabel;
  engine::Ref<Label2D> totalLabel;
  engine::Ref<Label2D> bonusTextLabel;

 private:
  void OnClose(const UiEvent&) { Close(false); }
  void OnPay(const UiEvent&) { OnPayClicked(); }
  void OnRowTapped(const UiEvent& event);
  std::optional<Request> SelectedRequest() const;
};

}  // namespace game
