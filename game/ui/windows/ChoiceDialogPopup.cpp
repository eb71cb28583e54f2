/*
 * Runs a choice dialog whose contents are stored by Setup or SetupQuantity and written to the
 * elements in Open. The caller also wires the buttons and picks a layout. The layout depends on
 * the quantity mode, so it has to be chosen after the setup call. Count changes go through one
 * label update that shows the count and the total. A click on a confirm or cancel button closes
 * the dialog, which destroys its game object, and passes on to the caller's handler.
 */
#include "game/ui/windows/ChoiceDialogPopup.h"

#include <algorithm>
#include <stdexcept>

#include "engine/object/GameObject.h"
#include "game/core/LocalizedStringTable.h"
#include "game/core/SafeFormat.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/UiEventKind.h"

namespace game {
namespace {

template <class T>
void SetShown(engine::Ref<T>& element, bool shown) {
  if (element) element->SetVisible(shown);
}

// For elements the dialog cannot work without: throws with the element's name, where the optional
// ones are simply skipped.
template <class T>
T& Required(const engine::Ref<T>& element, const char* what) {
  if (!element) throw engine::MissingReference(std::string("ChoiceDialogPopup: no ") + what);
  return *element.Get();
}

}  // namespace

engine::GameObject* ChoiceDialogPopup::BuildPrefab(engine::Transform* parent) {
  PrefabBuilder b("ChoiceDialog", parent);
  auto* d = b.Window<ChoiceDialogPopup>();
  b.Modal(d->screen.Get());
  b.Image("Panel", {0, 0}, {620, 420});
  b.Label("Title", {0, 160}, {540, 40}).Bind(d->titleLabel);
  b.Label("Text", {0, 60}, {540, 120}).Overflow(1, 540).Bind(d->textLabel);
  b.Image("IconA", {-220, 60}, {96, 96}).Bind(d->iconHolderA);
  b.Image("IconB", {0, 100}, {128, 128}).Bind(d->iconHolderB);
  auto panel = b.Image("CostPanel", {0, -140}, {560, 80}).Bind(d->layoutPanel);
  // The cost buttons are built inside the panel, so showing or hiding the panel covers both; that
  // is why the layout code does not name them.
  b.Into(panel);
  b.Button("Cost", {-130, 0}, {220, 64}).Bind(d->costButton);
  b.Button("CostCancel", {130, 0}, {220, 64}).Text("Cancel").Bind(d->costCancelButton);
  b.Out();
  b.Button("PairConfirm", {-140, -140}, {220, 64}).Text("OK").Bind(d->pairConfirmButton);
  b.Button("PairCancel", {140, -140}, {220, 64}).Text("Cancel").Bind(d->pairCancelButton);
  b.Button("SingleConfirm", {0, -140}, {220, 64}).Text("OK").Bind(d->singleConfirmButton);
  auto quantity = b.Image("QuantityPanel", {0, 20}, {560, 200}).Bind(d->quantityPanel);
  b.Into(quantity);
  b.Label("QuantityText", {0, 70}, {520, 40}).Bind(d->quantityTextLabel);
  b.Label("Maximum", {0, 30}, {520, 30}).Bind(d->maximumLabel);
  b.Button("Minus", {-180, -30}, {64, 64}).Text("-").Bind(d->minusButton);
  b.Label("Count", {0, -30}, {200, 40}).Bind(d->countLabel);
  b.Button("Plus", {180, -30}, {64, 64}).Text("+").Bind(d->plusButton);
  b.Button("Max", {250, -30}, {80, 64}).Text("MAX").Bind(d->maximumButton);
  b.Label("Total", {0, -80}, {300, 40}).Bind(d->totalLabel);
  b.Out();
  return b.root();
}

// Turns quantity mode off, so a dialog set up for a quantity before goes back to the plain text in
// Open.
void ChoiceDialogPopup::Setup(std::optional<std::string> title, std::optional<std::string> text, int32_t value,
                              std::shared_ptr<engine::Texture> icon, bool useIconHolderB) {
  title_ = std::move(title);
  text_ = std::move(text);
  value_ = value;
  icon_ = std::move(icon);
  useIconHolderB_ = useIconHolderB;
  quantityMode_ = false;
}

void ChoiceDialogPopup::SetupQuantity(std::optional<std::string> title, std::optional<std::string> text,
                                      int32_t maximum, int32_t unitValue, std::shared_ptr<engine::Texture> icon,
                                      bool useIconHolderB) {
  title_ = std::move(title);
  text_ = std::move(text);
  maximum_ = maximum;
  unitValue_ = unitValue;
  icon_ = std::move(icon);
  useIconHolderB_ = useIconHolderB;
  quantityMode_ = true;
  // Pairs each button reference with its handler and the name used in the error, so that one loop
  // wires all three. The click listeners are removed first, so a second setup does not make one
  // tap count twice.
  const struct {
    engine::Ref<Button2D>* button;
    void (ChoiceDialogPopup::*handler)(const UiEvent&);
    const char* what;
  } buttons[] = {{&minusButton, &ChoiceDialogPopup::OnDecrease, "minus button"},
                 {&plusButton, &ChoiceDialogPopup::OnIncrease, "plus button"},
                 {&maximumButton, &ChoiceDialogPopup::OnMaximum, "maximum button"}};
  for (const auto& entry : buttons) {
    Button2D& button = Required(*entry.button, entry.what);
    button.RemoveAllListeners(UiEventKind::Click);
    button.AddListener(UiEventKind::Click, UiEventHandler::Bind(this, entry.handler));
  }
}

// Missing buttons are skipped. With an empty callback the button only closes the dialog.
void ChoiceDialogPopup::WireGroup(std::initializer_list<Button2D*> group, const UiEventHandler& close,
                                  const UiEventHandler& callback) {
  for (Button2D* button : group) {
    if (button == nullptr) continue;
    button->RemoveAllListeners(UiEventKind::Click);
    button->AddListener(UiEventKind::Click, close);
    if (callback) button->AddListener(UiEventKind::Click, callback);
  }
}

void ChoiceDialogPopup::ShowCostEnabled(Button2D* costButton, bool enabled) {
  if (costButton == nullptr) return;
  if (enabled) {
    costButton->ShowAvailable();
  } else {
    costButton->ShowUnavailable();  // still tappable
  }
}

void ChoiceDialogPopup::ShowLayoutElements(Element2D* panel, Button2D* pairConfirm, Button2D* pairCancel,
                                           Button2D* singleConfirm, bool showPanel, bool pair, bool single) {
  if (panel != nullptr) panel->SetVisible(showPanel);
  if (pairConfirm != nullptr) pairConfirm->SetVisible(pair);
  if (pairCancel != nullptr) pairCancel->SetVisible(pair);
  if (singleConfirm != nullptr) singleConfirm->SetVisible(single);
}

// Both groups share one close handler and differ only in the caller's handler, so the same pair of
// handlers serves whichever layout is shown.
void ChoiceDialogPopup::WireButtons(const UiEventHandler& confirm, const UiEventHandler& cancel) {
  const UiEventHandler close = UiEventHandler::Bind(this, &ChoiceDialogPopup::OnClose);
  WireGroup({costButton.Get(), pairConfirmButton.Get(), singleConfirmButton.Get()}, close, confirm);
  WireGroup({costCancelButton.Get(), pairCancelButton.Get()}, close, cancel);
}

void ChoiceDialogPopup::SetCostButtonEnabled(bool enabled) { ShowCostEnabled(costButton.Get(), enabled); }

void ChoiceDialogPopup::ApplyLayout(bool panel, bool pair, bool single) {
  ShowLayoutElements(layoutPanel.Get(), pairConfirmButton.Get(), pairCancelButton.Get(), singleConfirmButton.Get(),
                     panel, pair, single);
  // The quantity panel takes the place of the text only when the pair layout meets quantity mode;
  // the cost and single layouts show the text in either mode.
  SetShown(textLabel, !(pair && quantityMode_));
  SetShown(quantityPanel, pair && quantityMode_);
}

void ChoiceDialogPopup::ShowCostLayout() { ApplyLayout(true, false, false); }
void ChoiceDialogPopup::ShowPairLayout() { ApplyLayout(false, true, false); }
void ChoiceDialogPopup::ShowSingleLayout() { ApplyLayout(false, false, true); }

// With a count of 1 and a maximum of 5, min(0, 5) gives 0 and the lower bound lifts it back to 1.
void ChoiceDialogPopup::DecreaseCount() {
  // The lower bound wins: a maximum below 1 still gives 1.
  count_ = std::max(std::min(count_ - 1, maximum_), 1);
  UpdateQuantityLabels();
}

void ChoiceDialogPopup::IncreaseCount() {
  // At the maximum the count stays put: 5 of 5 gives min(6, 5) = 5.
  count_ = std::max(std::min(count_ + 1, maximum_), 1);
  UpdateQuantityLabels();
}

void ChoiceDialogPopup::SetCountToMax() {
  count_ = maximum_;
  UpdateQuantityLabels();
}

// A count of 3 with a maximum of 10 and a unit value of 250 shows "3/10" and a total of 750.
// Either label missing throws, and by then the count has already changed.
void ChoiceDialogPopup::UpdateQuantityLabels() {
  Required(countLabel, "count label").SetText(SafeFormat::Format2(kCountFormat, count_, maximum_));
  Required(totalLabel, "total label").SetText(std::to_string(total()));
}

void ChoiceDialogPopup::Open() {
  Screen2DHandler::Open();
  // A text that was not given leaves the labels as the prefab made them, whereas a title that was
  // not given hides its label.
  if (text_) {
    if (quantityMode_) {
      if (quantityTextLabel) quantityTextLabel->SetText(*text_);
      if (maximumLabel) {
        // The maximum is filled into a localized text, so the wording comes from the string table
        // and not from the prefab.
        maximumLabel->SetText(SafeFormat::Format(LocalizedStringTable::Instance().GetText(kMaximumTextId), maximum_));
      }
    } else if (textLabel) {
      textLabel->SetText(*text_);
    }
  }
  if (titleLabel) {
    if (title_) {
      titleLabel->SetText(*title_);
    } else {
      titleLabel->SetVisible(false);
    }
  }
  if (costButton) costButton->SetText(std::to_string(value_));
  // Both holders are needed though only one shows the icon, because the other has to be hidden.
  Label2D& a = Required(iconHolderA, "icon holder A");
  Label2D& b = Required(iconHolderB, "icon holder B");
  a.SetVisible(!useIconHolderB_);
  b.SetVisible(useIconHolderB_);
  (useIconHolderB_ ? b : a).SetTexture(icon_);
  // Shows the starting count and total before any of the quantity buttons is tapped.
  if (quantityMode_) UpdateQuantityLabels();
}

// Lets go of the texts and the icon but leaves count_ and unitValue_ alone: the confirm handler is
// wired after the closing one and still reads the count.
void ChoiceDialogPopup::Close(bool flag) {
  Screen2DHandler::Close(flag);
  title_.reset();
  text_.reset();
  icon_.reset();
  engine::Object::Destroy(gameObject());
}

}  // namespace game
