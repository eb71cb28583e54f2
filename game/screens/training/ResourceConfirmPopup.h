#pragma once
// A title, a text and up to three resource amounts, each with its icon, in
// the same three button layouts as the choice dialog. The resources that
// take part (amount 1 or more) fill the working slots in order; slots left
// over are hidden. Compact selects the compact slot set; otherwise the full
// set, beside the list of the units in production. Made per use by the
// popup manager; destroys itself when it closes.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/media/Texture.h"
#include "engine/object/Ref.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/ListView2D.h"
#include "game/ui/kit/UiEventHandler.h"
#include "game/ui/windows/Screen2DHandler.h"

namespace game {

class ResourceConfirmPopup : public Screen2DHandler {
 public:
  struct Slot {
    engine::Ref<Label2D> amount;
    engine::Ref<Label2D> icon;
  };
  // One resource as the caller passes it.
  struct Resource {
    std::shared_ptr<engine::Texture> icon;
    std::string amount;  // decimal text
    bool red = false;
  };

  // Prefab settings; any may be missing unless said otherwise.
  engine::Ref<Button2D> costButton;
  engine::Ref<Button2D> costCancelButton;
  engine::Ref<Label2D> titleLabel;
  engine::Ref<Label2D> textLabel;
  std::array<Slot, 3> compactSlots;  // required when not compact (hidden then)
  std::array<Slot, 3> fullSlots;     // required when compact (hidden then)
  engine::Ref<Element2D> layoutPanel;
  engine::Ref<Button2D> pairConfirmButton;
  engine::Ref<Button2D> pairCancelButton;
  engine::Ref<Button2D> singleConfirmButton;
  // The units in production, shown with the full slot set (cells of at
  // least five parts: the icon on part 0, the count on part 4).
  engine::Ref<ListView2D> unitList;

  static constexpr std::string_view kUnitCellPath = "UI/Cells/UnitCount";
  static constexpr std::string_view kPrefabPath = "UI/Popups/ResourceConfirm";

  // Through the popup manager's prefab path: set up and wired, not opened;
  // none without a prefab.
  static ResourceConfirmPopup* Create(std::optional<std::string> title, std::optional<std::string> text,
                                      std::array<Resource, 3> resources, bool compact, const UiEventHandler& confirm,
                                      const UiEventHandler& cancel);
  // Created, opened in its pair layout; false without a prefab.
  static bool Show(std::optional<std::string> title, std::optional<std::string> text,
                   std::array<Resource, 3> resources, bool compact, const UiEventHandler& confirm,
                   const UiEventHandler& cancel);

  static engine::GameObject* BuildPrefab(engine::Transform* parent);
  static engine::GameObject* BuildUnitCellPrefab(engine::Transform* parent);

  void Setup(std::optional<std::string> title, std::optional<std::string> text, std::array<Resource, 3> resources,
             bool compact);
  void WireButtons(const UiEventHandler& confirm, const UiEventHandler& cancel);
  void SetCostButtonEnabled(bool enabled);
  void ShowCostLayout();
  void ShowPairLayout();
  void ShowSingleLayout();
  void FillUnitList();

  using Screen2DHandler::Open;
  void Open() override;
  using Screen2DHandler::Close;
  void Close(bool flag) override;

  // The slots the last fill wrote to.
  const std::array<Slot, 3>& workingSlots() const { return working_; }

 private:
  void OnClose(const UiEvent&) { Close(false); }
  void ApplyLayout(bool panel, bool pair, bool single);

  std::array<Slot, 3> working_;
  std::optional<std::string> title_;
  std::optional<std::string> text_;
  std::array<Resource, 3> resources_;
  bool compact_ = true;
};

}  // namespace game
