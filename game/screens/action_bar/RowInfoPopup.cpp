/*
 * Shows a one-off offer and reports the player's choice to whoever asked for it. The static Show
 * creates the popup, opens it, stores the callback and then fills in the caller's row, price and
 * text. Open loads the icons that do not depend on the caller, while Setup loads the rest and
 * picks which choice button is visible. A tap on either choice button runs the callback and closes
 * the popup; the third button closes it without a callback. StateFlowMachine gets its way in
 * through a function stored during static initialisation.
 */
#include "game/screens/action_bar/RowInfoPopup.h"

#include "engine/assets/Prefabs.h"
#include "engine/object/GameObject.h"
#include "game/base/BaseView.h"
#include "game/base/Building.h"
#include "game/base/PlayerProfile.h"
#include "game/core/LocalizedStringTable.h"
#include "game/models/StateFlowMachine.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/ResourceLoader.h"
#include "game/data/rows/TextValueLevelRow.h"
#include "game/ui/kit/ComplexComponent2D.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/PopupManager.h"

namespace game {
namespace {

// A button's container, or the button itself when it has none.
void ShowContainer(const engine::Ref<Button2D>& button, bool shown) {
  if (!button) return;
  if (ComplexComponent2D* container = button->GetParentContainer()) {
    container->SetVisible(shown);
  } else {
    button->SetVisible(shown);
  }
}

}  // namespace

engine::GameObject* RowInfoPopup::BuildPrefab(engine::Transform* parent) {
  PrefabBuilder b("RowInfo", parent);
  auto* w = b.Window<RowInfoPopup>();
  b.Modal(w->screen.Get());
  b.Image("Panel", {0, 0}, {640, 460});
  b.Image("LevelIcon", {-240, 170}, {80, 80}).Bind(w->levelIcon);
  for (size_t i = 0; i < 4; ++i) {
    // The four rows sit at y 100, 50, 0 and -50, top to bottom.
    const float y = 100.0f - 50.0f * static_cast<float>(i);
    const std::string n = std::to_string(i + 1);
    b.Image("FixedIcon" + n, {-240, y}, {40, 40}).Bind(w->fixedIcons[i]);
    b.Image("LineIcon" + n, {-180, y}, {40, 40}).Bind(w->lineIcons[i]);
    b.Label("Line" + n, {40, y}, {380, 40}).Bind(w->lineLabels[i]);
  }
  b.Label("Text", {0, -110}, {560, 40}).Bind(w->textLabel);
  auto value = b.Element<ComplexComponent2D>("ValueBox", {-120, -180}, {240, 70});
  b.Into(value).Button("Value", {0, 0}, {220, 64}).Bind(w->valueButton);
  b.Out();
  // Takes the same place as ValueBox. That works because Setup shows at most one of the two boxes.
  auto alternative = b.Element<ComplexComponent2D>("AlternativeBox", {-120, -180}, {240, 70});
  b.Into(alternative).Button("Alternative", {0, 0}, {220, 64}).Text("Free").Bind(w->alternativeButton);
  b.Out();
  b.Button("Later", {140, -180}, {220, 64}).Text("Later").Bind(w->thirdButton);
  return b.root();
}

void RowInfoPopup::Show() {
  Screen2DHandler::Show();
  const UiEventHandler choice = UiEventHandler::Bind(this, &RowInfoPopup::OnChoice);
  if (valueButton) valueButton->AddListener(UiEventKind::Click, choice);
  if (thirdButton) thirdButton->AddListener(UiEventKind::Click, UiEventHandler::Bind(this, &RowInfoPopup::OnCloseOnly));
  if (alternativeButton) alternativeButton->AddListener(UiEventKind::Click, choice);
}

void RowInfoPopup::OnChoice(const UiEvent& event) {
  // The call runs on a local copy, so it does not depend on callback_ staying unchanged while the
  // callback runs. With no callback set, the tap just closes the popup.
  const UiEventHandler callback = callback_;
  if (callback) callback(event);
  Close();
}

void RowInfoPopup::Open() {
  Screen2DHandler::Open();
  ResourceLoader& loader = ResourceLoader::Instance();
  for (size_t i = 0; i < fixedIcons.size(); ++i) {
    if (fixedIcons[i]) fixedIcons[i]->SetTexture(loader.LoadCategory14Icon(kFixedIconNames[i]));
  }
  if (!levelIcon) return;
  Building* building = nullptr;
  // The first building of the type wins; later ones are not looked at.
  for (const engine::Ref<Building>& b : BaseView::Instance().GetBuildings()) {
    if (b && b->GetTypeId() == kLevelBuildingType) {
      building = b.Get();
      break;
    }
  }
  // Without such a building the level icon keeps what the prefab gave it.
  if (building == nullptr) return;
  // Only the level rows of type 13 name an icon (their first text).
  const std::shared_ptr<BuildingLevelTable> table = PlayerProfile::Instance().GetSharedLevelTable(building->GetTypeId());
  // The cast gives null for a missing table as well as for one with another row type, and the icon
  // is then left alone.
  if (const auto* levels = dynamic_cast<const TextValueLevelTable*>(table.get())) {
    if (auto row = levels->FindRow(building->GetLevel())) levelIcon->SetTexture(loader.LoadCategory21Icon(row->text1));
  }
}

// An unknown row id leaves the four lines as they are, but the buttons and the text are still set.
void RowInfoPopup::Setup(int32_t rowId, int32_t value, const std::string& text) {
  if (auto row = GameDataRegistry::Instance().GetIconLabelSetRow(rowId)) {
    ResourceLoader& loader = ResourceLoader::Instance();
    const LocalizedStringTable& strings = LocalizedStringTable::Instance();
    for (size_t i = 0; i < lineIcons.size(); ++i) {
      if (lineIcons[i]) lineIcons[i]->SetTexture(loader.LoadCategory14Icon(row->iconNames[i]));
      if (lineLabels[i]) lineLabels[i]->SetText(strings.GetTextByKey(row->labelKeys[i]));
    }
  }
  // Only -1 means the free choice; 0 would show the value button with "0". With -1 during the
  // cooldown both boxes are hidden and just the third button remains.
  if (value == -1) {
    ShowContainer(alternativeButton, !StateFlowMachine::Instance().ContentCooldown);
    ShowContainer(valueButton, false);
  } else {
    ShowContainer(valueButton, true);
    if (valueButton) valueButton->SetText(std::to_string(value));
    ShowContainer(alternativeButton, false);
  }
  if (textLabel) textLabel->SetText(text);
}

// Destroys the whole object after the base class has closed it, so the popup cannot be reopened
// and pointers to it must not be kept.
void RowInfoPopup::Close() {
  Screen2DHandler::Close();
  engine::Object::Destroy(gameObject());
}

void RowInfoPopup::RegisterPrefab() {
  engine::Prefabs::Register(std::string(kPrefabPath), &RowInfoPopup::BuildPrefab);
}

void RowInfoPopup::Show(const UiEventHandler& callback, int32_t rowId, int32_t number, const std::string& text) {
  auto* popup = PopupManager::CreatePopup<RowInfoPopup>(kPrefabPath);
  // If no popup could be made, the call ends quietly and the callback never runs.
  if (popup == nullptr) return;
  popup->Open();
  popup->SetCallback(callback);
  popup->Setup(rowId, number, text);
}

namespace {

// The logic reaches this window only through the steps it gives as the
// program loads; each finds the window as the window manager holds it.
[[maybe_unused]] const bool stepsGiven = [] {
  StateFlowMachine::offerPopupStep = [](void (*choice)(), int32_t rowId, int32_t number, const std::string& text) {
    // Wraps the plain function in a handler, dropping the click event it has no parameter for. The
    // pointer is captured by value because the popup runs it long after this step has returned.
    RowInfoPopup::Show([choice](const UiEvent&) { choice(); }, rowId, number, text);
  };
  return true;
}();

}  // namespace

}  // namespace game
