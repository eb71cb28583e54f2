// The clan window's founding and settings form (pages 2 and 5): its page
// entries, the requirement rows and their limits, the emblem picker, the
// join-mode toggles, the founding and settings requests, and the paid
// renaming of the own clan with its confirmation and retries.

#include <string>

#include "engine/assets/Prefabs.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/text/Ascii.h"
#include "game/api/ServerApiCalls.h"
#include "game/core/AnalyticsBridge.h"
#include "game/core/LocalizedStringTable.h"
#include "game/core/SafeFormat.h"
#include "game/data/ResourceLoader.h"
#include "game/models/SceneRefs.h"
#include "game/scene/MainSceneController.h"
#include "game/screens/clan/ClanWindow.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/ClickBinding.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/ListItem2D.h"
#include "game/ui/kit/ListView2D.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/TextField2D.h"
#include "game/ui/kit/Toggle2D.h"
#include "game/ui/kit/TouchKeyboardService.h"
#include "game/ui/kit/UiEvent.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/MessageBoxStyle.h"
#include "game/ui/windows/PopupManager.h"

namespace game {
namespace {

// Analytics names (ours to choose).
constexpr std::string_view kMembershipEvent = "clan_join";
constexpr std::string_view kFoundingEvent = "clan_found";

// Text ids looked up in LocalizedStringTable. OnRenameSubmitted uses 0 for "no refusal", so a text
// that refuses a name needs an id other than 0.
constexpr int32_t kCreatedTitleText = 0;
constexpr int32_t kCreatedText = 68;
constexpr int32_t kNameTakenTitle = 1;
constexpr int32_t kNameTakenText = 123;
constexpr int32_t kRefusedTitle = 4352;
constexpr int32_t kRefusedFourText = 4359;
constexpr int32_t kRefusedFiveText = 4360;
constexpr int32_t kBlankNameText = 4361;
constexpr int32_t kLongNameText = 4362;
constexpr int32_t kForbiddenNameText = 4388;
constexpr int32_t kSameNameText = 2328;
constexpr int32_t kRenameTitle = 2330;
constexpr int32_t kRenameConfirmText = 2467;
constexpr int32_t kDefaultKeyboard = 0;

// What the founding reply reports back.
enum class FoundOutcome : int32_t { Founded = 1, NameTaken = 2, RefusedFour = 4, RefusedFive = 5 };

const std::string& Text(int32_t id) { return LocalizedStringTable::Instance().GetText(id); }

void Notice(int32_t textId) {
  PopupManager::Instance().ShowMessageBox(MessageBoxStyle::Notice, std::string(), Text(textId));
}

void SetText(Label2D* label, std::string_view text) {
  if (label != nullptr) label->SetText(text);
}

// Turns a ClanWindow method into a handler at compile time: the method is a template argument of
// ClanWindow::Run, so the binding itself holds just the window pointer.
template <void (ClanWindow::*Action)()>
UiEventHandler On(ClanWindow* w) {
  return UiEventHandler::Bind(w, &ClanWindow::Run<Action>);
}

void SetToggle(Toggle2D* toggle, bool on) {
  if (toggle != nullptr) toggle->SetOn(on);
}

// Erases each match, searches on from the same position so that back-to-back repeats go too, and
// trims last, since an erasure can expose blanks at the ends. The loop ends because every pass
// shortens the text, which requires kForbiddenClanText to be non-empty.
std::string CleanName(std::string text) {
  const std::string_view forbidden = ClanWindow::kForbiddenClanText;
  for (size_t at = text.find(forbidden); at != std::string::npos; at = text.find(forbidden, at)) {
    text.erase(at, forbidden.size());
  }
  return std::string(engine::AsciiTrim(text));
}

std::shared_ptr<engine::Texture> EmblemIcon(int32_t id) {
  return ResourceLoader::Instance().LoadPrefixedIcon(std::to_string(id));
}

// The icon goes in as parts[0], and FillEmblemPicker looks for it at that index when it sets the
// textures.
engine::GameObject* BuildEmblemCell(engine::Transform* parent) {
  PrefabBuilder b("EmblemCell", parent);
  auto* cell = b.ListCell<ListItem2D>({90, 90});
  cell->parts.emplace_back(b.Image("Icon", {45, -45}, {80, 80})->gameObject());
  return b.root();
}

}  // namespace

// ---- prefab ----

void ClanWindow::BuildForm(PrefabBuilder& b, ClanWindow* w) {
  // The two header blocks occupy the same place. The edit block starts hidden, and ShowCreatePage
  // and ShowEditPage each show one and hide the other.
  b.Element<Element2D>("CreateBlock", {0, 180}, {1000, 60}).Bind(w->createBlock);
  b.Element<Element2D>("EditBlock", {0, 180}, {1000, 60}).Hidden().Bind(w->editBlock);
  // Elements built between Into and Out become children of that block and are shown or hidden with
  // it, so each Into needs its Out before the shared controls continue.
  b.Into(w->editBlock.Get());
  BuildHeader(b, w->editHeader, {0, 0});
  b.Out();
  b.Element<Element2D>("SharedTop", {0, 140}, {1000, 30}).Bind(w->formShared[0]);
  b.Element<Element2D>("SharedBottom", {0, -240}, {1000, 30}).Bind(w->formShared[1]);
  b.Label("Title", {-300, 200}, {300, 40}).Bind(w->formTitleLabel);
  b.Image("TitleIcon", {-480, 200}, {60, 60}).Bind(w->formTitleIcon);
  b.TextField("Name", {-250, 120}, {360, 50}).Bind(w->nameField);
  // Lies exactly over the name field: founding types a name into the field, while the settings
  // page shows the existing name in this label.
  b.Label("ClanName", {-250, 120}, {360, 50}).Hidden().Bind(w->clanNameLabel);
  b.TextField("Description", {-250, 40}, {360, 100}).Bind(w->descriptionField);
  if (TextField2D* field = w->descriptionField.Get()) field->maxLength = 128;
  b.Element<Element2D>("EmblemGroup", {350, 100}, {200, 200}).Bind(w->emblemGroup);
  b.Into(w->emblemGroup.Get());
  b.Image("Emblem", {0, 20}, {120, 120}).Bind(w->emblemPreview);
  b.Button("ChooseEmblem", {0, -80}, {160, 50}).TextKey("clan_form_emblem").Bind(w->emblemButton);
  b.Out();
  b.Element<Element2D>("EmblemPicker", {0, 0}, {1000, 400}).Hidden().Bind(w->emblemPickerPanel);
  b.Into(w->emblemPickerPanel.Get());
  // The prefab registry is keyed by path and shared between windows, so a window built later finds
  // the cell already registered and skips this.
  if (!engine::Prefabs::Contains(std::string(kEmblemRowPath))) {
    engine::Prefabs::Register(std::string(kEmblemRowPath), &BuildEmblemCell);
  }
  // Ten cells of 90 fill the 900 width, and the 360 height shows four rows; further rows need
  // scrolling.
  b.List("Emblems", {-450, 180}, {900, 360},
         {.viewSize = {900, 360}, .cellSize = {90, 90}, .cellPrefab = std::string(kEmblemRowPath),
          .cellsPerLine = 10}).Bind(w->emblemPicker);
  b.Out();
  b.Toggle("OpenJoin", {-250, -80}, {160, 50}).TextKey("clan_form_open").Bind(w->openJoinToggle);
  b.Toggle("RequestJoin", {-80, -80}, {160, 50}).TextKey("clan_form_request").Bind(w->requestJoinToggle);
  // One submit button serves both pages; OnSubmitClanForm tells them apart by currentPage.
  b.Button("Submit", {0, -240}, {220, 60}).TextKey("clan_form_submit").Bind(w->submitButton);
  b.Button("Further", {300, -240}, {160, 60}).TextKey("clan_close").Bind(w->formFurtherButton);
  b.Element<Element2D>("RenamePanel", {0, 0}, {500, 240}).Hidden().Bind(w->renamePanel);
  b.Into(w->renamePanel.Get());
  b.TextField("NewName", {0, 20}, {400, 50}).Bind(w->renameField);
  b.Button("Close", {200, 90}, {50, 50}).Text("X").Bind(w->renameCloseButton);
  b.Out();
}

void ClanWindow::WireFormHandlers() {
  BindClick(landingButton, On<&ClanWindow::OnCreateClanClicked>(this));
  BindClick(editClanButton, On<&ClanWindow::OnEditClanClicked>(this));
  BindClick(emblemButton, On<&ClanWindow::OpenEmblemPicker>(this));
  BindClick(openJoinToggle, On<&ClanWindow::OnOpenJoinModeClicked>(this));
  BindClick(requestJoinToggle, On<&ClanWindow::OnRequestJoinModeClicked>(this));
  BindClick(submitButton, On<&ClanWindow::OnSubmitClanForm>(this));
  BindClick(renameButton, On<&ClanWindow::OnRenameClicked>(this));
  BindClick(renameCloseButton, On<&ClanWindow::CloseRenamePanel>(this));
  // The picker reports through Changed rather than a click, and that event can also come from code
  // selecting a cell, hence the fillingEmblemPicker check in OnEmblemPicked.
  BindEvent(emblemPicker, UiEventKind::Changed, this, &ClanWindow::OnEmblemPicked);
}

// ---- page entries ----

void ClanWindow::ShowCreatePage() {
  // Page numbers count from 1 and the pages array from 0, so page 2 is pages[1].
  for (Element2D* shown : {pages[kCreatePage - 1].Get(), createBlock.Get(), formShared[0].Get(), formShared[1].Get(),
                           emblemGroup.Get()}) {
    SetShown(shown, true);
  }
  SetShown(editBlock.Get(), false);
  SetShown(emblemPickerPanel.Get(), false);
  // The field has to be made visible again because ShowEditPage hides it on the same shared form.
  if (TextField2D* name = nameField.Get()) {
    name->SetVisible(true);
    name->SetText("");
  }
  if (TextField2D* description = descriptionField.Get()) description->SetText("");
  SetShown(clanNameLabel.Get(), false);
  // Unlike the join mode and requirements below, the emblem draft is not reset here; the preview
  // shows its current value.
  if (Label2D* preview = emblemPreview.Get()) preview->SetTexture(EmblemIcon(emblemDraft));
  SetText(formTitleLabel.Get(), Text(kFormTitleText));
  if (Label2D* icon = formTitleIcon.Get()) icon->SetTexture(ResourceLoader::Instance().LoadCategory24Icon(kFormTitleIconName));
  // The toggles are display only. joinModeDraft is what the requests send, so toggles and draft
  // have to change together.
  SetToggle(openJoinToggle.Get(), true);
  SetToggle(requestJoinToggle.Get(), false);
  joinModeDraft = ClanJoinMode::Open;
  minLevelDraft = ClanModel::kRequiredLevelLowest;
  minScoreDraft = ClanModel::kRequiredScoreLowest;
  // Runs after the drafts are set, because the labels and the greying of the steppers are computed
  // from them.
  UpdateLevelRequirement();
  UpdateScoreRequirement();
}

void ClanWindow::ShowEditPage() {
  for (Element2D* shown : {pages[kEditPage - 1].Get(), editBlock.Get(), formShared[0].Get(), formShared[1].Get(),
                           emblemGroup.Get()}) {
    SetShown(shown, true);
  }
  SetShown(createBlock.Get(), false);
  SetShown(emblemPickerPanel.Get(), false);
  // The settings are copied into drafts, so edits stay on the form and the model keeps the old
  // values until OnEditClanResult.
  const ClanInfo& own = ClanModel::Instance().ownClan;
  emblemDraft = own.emblem;
  joinModeDraft = own.joinMode;
  minLevelDraft = own.requiredLevel;
  minScoreDraft = own.requiredScore;
  if (Label2D* preview = emblemPreview.Get()) preview->SetTexture(EmblemIcon(emblemDraft));
  SetText(formTitleLabel.Get(), Text(kFormTitleText));
  SetToggle(openJoinToggle.Get(), joinModeDraft == ClanJoinMode::Open);
  // Every mode other than Open appears as "on request", but the draft keeps the exact mode, so
  // submitting without touching the toggles sends it back unchanged.
  SetToggle(requestJoinToggle.Get(), joinModeDraft != ClanJoinMode::Open);
  SetShown(formFurtherButton.Get(), false);
  if (TextField2D* description = descriptionField.Get()) description->SetText(own.description);
  if (Label2D* name = clanNameLabel.Get()) {
    name->SetVisible(true);
    // The name is player text, so its colour tags are escaped to appear literally instead of
    // styling the label.
    name->SetText(EscapeColourTags(own.name));
  }
  SetShown(nameField.Get(), false);
  FillEditHeader();
  UpdateLevelRequirement();
  UpdateScoreRequirement();
}

// ---- requirement rows ----

namespace {

// A stepper at its limit is greyed and stops repeating; otherwise usable.
void Limit(Button2D* button, bool atLimit, bool& repeat) {
  if (button == nullptr) return;
  if (atLimit) {
    ClanWindow::DisableGreyed(button);
    // The flag is the caller's stepperRepeat entry. It is cleared only at the limit; away from it
    // the flag is left alone, so a held stepper keeps repeating.
    repeat = false;
  } else {
    ClanWindow::EnableNormal(button);
  }
}

}  // namespace

// Stepper 0 is limited by the highest level and stepper 1 by the lowest. The comparison is for
// equality, so code that changes the draft must land exactly on a bound: a value beyond it would
// leave the button usable.
void ClanWindow::UpdateLevelRequirement() {
  SetText(minLevelLabel.Get(), SafeFormat::Format(Text(kLevelFormatText), minLevelDraft));
  Limit(stepperButtons[0].Get(), minLevelDraft == ClanModel::kRequiredLevelHighest, stepperRepeat[0]);
  Limit(stepperButtons[1].Get(), minLevelDraft == ClanModel::kRequiredLevelLowest, stepperRepeat[1]);
}

// Same scheme as the level row, with steppers 2 (highest) and 3 (lowest).
void ClanWindow::UpdateScoreRequirement() {
  SetText(minScoreLabel.Get(), std::to_string(minScoreDraft));
  Limit(stepperButtons[2].Get(), minScoreDraft == ClanModel::kRequiredScoreHighest, stepperRepeat[2]);
  Limit(stepperButtons[3].Get(), minScoreDraft == ClanModel::kRequiredScoreLowest, stepperRepeat[3]);
}

// ---- emblems and join mode ----

void ClanWindow::FillEmblemPicker() {
  ListView2D* list = emblemPicker.Get();
  if (list == nullptr) return;
  // The list is refilled on each opening, so it is cleared first or the emblems would pile up.
  list->Clear();
  list->AddItems(kEmblemCount);
  for (int32_t k = 0; k < kEmblemCount; ++k) {
    auto* cell = dynamic_cast<ListItem2D*>(list->GetItem(k));
    if (cell == nullptr || cell->parts.empty() || !cell->parts[0]) continue;
    // Emblem ids start at 1 and cells at 0: cell 0 shows icon "1", and the last cell shows icon
    // kEmblemCount.
    if (auto* icon = cell->parts[0]->GetComponent<Label2D>()) icon->SetTexture(EmblemIcon(k + 1));
  }
  // Marks the selection as made by code. Without the flag, a Changed event from SelectItem would
  // count as the player's pick and close the picker as it opens.
  fillingEmblemPicker = true;
  list->SelectItem(emblemDraft - 1);
  fillingEmblemPicker = false;
}

// Swaps the preview group for the picker; OnEmblemSelected swaps them back once a valid cell is
// chosen.
void ClanWindow::OpenEmblemPicker() {
  SetShown(emblemGroup.Get(), false);
  SetShown(emblemPickerPanel.Get(), true);
  FillEmblemPicker();
}

void ClanWindow::OnEmblemPicked(const UiEvent& event) {
  if (fillingEmblemPicker) return;
  const auto* list = event.GetSenderAs<ListView2D>();
  if (list != nullptr) OnEmblemSelected(list->GetSelectedIndex());
}

void ClanWindow::OnEmblemSelected(int32_t index) {
  // An index outside the emblem range, such as a negative one for no selection, leaves the draft
  // unchanged and the picker open.
  if (index < 0 || index >= kEmblemCount) return;
  emblemDraft = index + 1;
  SetShown(emblemGroup.Get(), true);
  SetShown(emblemPickerPanel.Get(), false);
  if (Label2D* preview = emblemPreview.Get()) preview->SetTexture(EmblemIcon(emblemDraft));
}

void ClanWindow::OnOpenJoinModeClicked() {
  // Both toggles are set explicitly, so tapping the one already on leaves it on and exactly one
  // stays lit.
  SetToggle(requestJoinToggle.Get(), false);
  SetToggle(openJoinToggle.Get(), true);
  joinModeDraft = ClanJoinMode::Open;
  // All four steppers are enabled first and the two updates then grey those at a limit. In the
  // reverse order a stepper at its limit would become usable again.
  for (auto& button : stepperButtons) SetControlEnabled(button.Get(), true);
  UpdateLevelRequirement();
  UpdateScoreRequirement();
}

void ClanWindow::OnRequestJoinModeClicked() {
  SetToggle(openJoinToggle.Get(), false);
  SetToggle(requestJoinToggle.Get(), true);
  // The level and score drafts are kept and still go out with the form in this mode.
  joinModeDraft = ClanJoinMode::OnRequest;
}

void ClanWindow::OnEditClanClicked() {
  SetMemberCard(false);
  SetPage(kEditPage);
}

// ---- founding and settings ----

void ClanWindow::OnSubmitClanForm() {
  if (currentPage == kCreatePage) {
    SubmitCreateClan();
    return;
  }
  PopupManager::Instance().ShowWaitIndicator();
  // The reply can arrive after the window is gone, so the callback holds a Ref and tests it before
  // use.
  ServerApi::EditClan(ClanModel::Instance().GetClanId(), joinModeDraft, minLevelDraft, minScoreDraft, emblemDraft,
                      descriptionField ? descriptionField->GetText() : std::string(),
                      [window = engine::Ref<ClanWindow>(this)] {
                        if (ClanWindow* w = window.Get()) w->OnEditClanResult();
                      });
}

void ClanWindow::SubmitCreateClan() {
  const std::string name = CleanName(nameField ? nameField->GetText() : std::string());
  // CheckClanName answers 0 for too long, 1 for blank and 2 for forbidden text; any other value
  // lets the name through. A refused name returns before anything is sent, leaving the form as
  // typed.
  switch (CheckClanName(name)) {
    case 0: Notice(kLongNameText); return;
    case 1: Notice(kBlankNameText); return;
    case 2: Notice(kForbiddenNameText); return;
    default: break;
  }
  ServerApi::CreateClan(name, emblemDraft, descriptionField ? descriptionField->GetText() : std::string(), joinModeDraft,
                        minLevelDraft, minScoreDraft);
  // The success callback carries no value: OnCreateClanResult reads the outcome from
  // ClanModel::lastOutcome.
  ClanModel::Instance().BeginRequest([this] { OnCreateClanResult(); }, [this](int64_t code) { OnClanRequestFailed(code); });
}

void ClanWindow::OnCreateClanResult() {
  ClanModel& clan = ClanModel::Instance();
  PopupManager& popups = PopupManager::Instance();
  const std::string typed = nameField ? nameField->GetText() : std::string();
  // An outcome without a case here, such as 3, matches nothing and leaves the page as it is.
  switch (static_cast<FoundOutcome>(clan.lastOutcome)) {
    case FoundOutcome::Founded: {
      popups.HideWaitIndicator();
      popups.ShowMessageBox(MessageBoxStyle::OneButton, Text(kCreatedTitleText),
                            SafeFormat::Format(Text(kCreatedText), typed));
      // The model gets the new clan before SetPage, so the clan page opens on filled data, and the
      // id for the analytics is read after that.
      clan.CreateOwnClanLocally(typed, emblemDraft, descriptionField ? descriptionField->GetText() : std::string(),
                                joinModeDraft, minLevelDraft, minScoreDraft);
      SetPage(kClanPage);
      const std::string id = std::to_string(clan.GetClanId());
      // Founding also counts as joining, so both events are sent; only the founding one carries
      // the emblem.
      AnalyticsBridge::TrackCustomEvent(kMembershipEvent, {{"name", typed}, {"clan_id", id}});
      AnalyticsBridge::TrackCustomEvent(kFoundingEvent,
                                        {{"name", typed}, {"clan_id", id}, {"emblem", std::to_string(emblemDraft)}});
      break;
    }
    // The refusals only show a box; the page and its drafts stay, so the player can change the
    // name and submit again.
    case FoundOutcome::NameTaken: popups.ShowMessageBoxById(MessageBoxStyle::OneButton, kNameTakenTitle, kNameTakenText); break;
    case FoundOutcome::RefusedFour: popups.ShowMessageBoxById(MessageBoxStyle::OneButton, kRefusedTitle, kRefusedFourText); break;
    case FoundOutcome::RefusedFive: popups.ShowMessageBoxById(MessageBoxStyle::OneButton, kRefusedTitle, kRefusedFiveText); break;
  }
}

// The reply hands over no data, so the description and join settings are copied from the form into
// the model before the clan page is shown.
void ClanWindow::OnEditClanResult() {
  ClanModel& clan = ClanModel::Instance();
  clan.SetOwnDescription(descriptionField ? descriptionField->GetText() : std::string());
  clan.SetOwnJoinSettings(joinModeDraft, minLevelDraft, minScoreDraft);
  SetPage(kClanPage);
}

// ---- renaming ----

void ClanWindow::OnRenameClicked() {
  MainSceneController* scene = SceneRefs::sceneController.Get();
  // The price is checked before any typing, and a failed check opens nothing. The rename itself is
  // requested only in OnRenameConfirmed.
  if (scene == nullptr || !scene->CheckPremiumAmount(RenamePrice(), this)) return;
  SetShown(renamePanel.Get(), true);
  BeginRenameInput();
}

void ClanWindow::BeginRenameInput() {
  SetShown(renamePanel.Get(), true);
  TextField2D* field = renameField.Get();
  if (field == nullptr) return;
  // An empty pendingClanName means the player is still typing; a filled one means a name awaits
  // confirmation or its result. OnRenameSubmitted ignores submits in the second state, so every
  // fresh start must clear it.
  pendingClanName.clear();
  TouchKeyboardService::Instance().Open(field, "", kDefaultKeyboard, ClanModel::kMaxNameLength, false);
  field->SetSubmitAction([window = engine::Ref<ClanWindow>(this)] {
    if (ClanWindow* w = window.Get()) w->OnRenameSubmitted();
  });
}

void ClanWindow::OnRenameSubmitted() {
  TextField2D* field = renameField.Get();
  if (field == nullptr || !pendingClanName.empty()) return;
  const std::string name = CleanName(field->GetText());
  int32_t refusal = 0;
  // Blank is tested first, which covers CheckClanName's code 1, so only 0 and 2 are asked for
  // below. The comparison with the current name uses the cleaned text, so added outer blanks do
  // not make a name new.
  if (name.empty()) {
    refusal = kBlankNameText;
  } else if (CheckClanName(name) == 0) {
    refusal = kLongNameText;
  } else if (CheckClanName(name) == 2) {
    refusal = kForbiddenNameText;
  } else if (name == ClanModel::Instance().ownClan.name) {
    refusal = kSameNameText;
  }
  TouchKeyboardService& keyboard = TouchKeyboardService::Instance();
  if (refusal != 0) {
    Notice(refusal);
    // pendingClanName is still empty here, so the next submit is accepted. The keyboard closes now
    // and the retry routine opens it again after kRenameRetrySeconds.
    StartRenameRetry();
    keyboard.Close();
    return;
  }
  PopupManager::Instance().ShowMessageBox(
      MessageBoxStyle::TwoButtons, Text(kRenameTitle),
      SafeFormat::FormatArgs(Text(kRenameConfirmText), {std::to_string(RenamePrice()), name}),
      On<&ClanWindow::OnRenameConfirmed>(this), On<&ClanWindow::OnRenameCancelled>(this));
  // Set before the keyboard closes, so a submit raised by the closing meets the check at the top
  // and cannot open a second confirmation.
  pendingClanName = name;
  keyboard.Close();
}

void ClanWindow::OnRenameConfirmed() {
  if (!renameField) return;
  // The pending name is kept after the request, which blocks further submits until
  // ReopenRenameKeyboard, ResetRenamePanel or another clearing step empties it.
  ClanModel::Instance().RequestRename(pendingClanName);
}

void ClanWindow::OnRenameCancelled() {
  // Puts the cleaned name back for further editing; it has to be copied before the clear on the
  // next line.
  if (TextField2D* field = renameField.Get()) field->SetText(pendingClanName);
  pendingClanName.clear();
}

void ClanWindow::CloseRenamePanel() {
  pendingClanName.clear();
  if (TextField2D* field = renameField.Get()) field->SetText("");
  SetShown(renamePanel.Get(), false);
}

void ClanWindow::StartRenameRetry() { StartCoroutine(RenameRetryRoutine()); }

engine::IEnumerator ClanWindow::RenameRetryRoutine() {
  co_await engine::WaitForSeconds{kRenameRetrySeconds};
  // The field is fetched only after the wait, since it may have gone in the meantime. The submit
  // action set in BeginRenameInput is not set again here.
  if (TextField2D* field = renameField.Get()) {
    TouchKeyboardService::Instance().Open(field, "", kDefaultKeyboard, ClanModel::kMaxNameLength, false);
  }
}

// Offers another try at once, without the retry delay. Clearing the pending name is what lets the
// next submit through.
void ClanWindow::ReopenRenameKeyboard() {
  pendingClanName.clear();
  if (TextField2D* field = renameField.Get()) {
    TouchKeyboardService::Instance().Open(field, "", kDefaultKeyboard, ClanModel::kMaxNameLength, false);
  }
}

void ClanWindow::ResetRenamePanel() {
  // The header takes its name from the model, so the model must already hold the name to be shown
  // when this runs.
  if (Label2D* name = clanHeader.nameLabel.Get()) name->SetText(EscapeColourTags(ClanModel::Instance().ownClan.name));
  pendingClanName.clear();
  if (TextField2D* field = renameField.Get()) field->SetText("");
  SetShown(renamePanel.Get(), false);
}

}  // namespace game
