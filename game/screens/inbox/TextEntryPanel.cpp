/*
 * Polls the field in Update and rewrites the counter only when the length differs from the one
 * last shown. Both buttons end in Hide, which closes the owner; confirm also submits a non-empty
 * text.
 */
#include "game/screens/inbox/TextEntryPanel.h"

#include <string>

#include "engine/text/Utf16.h"
#include "game/api/ServerApiLobby.h"
#include "game/core/DebugLog.h"
#include "game/ui/kit/ClickBinding.h"
#include "game/ui/kit/UiEventKind.h"

namespace game {

void TextEntryPanel::Setup() {
  const UiEventHandler confirm = UiEventHandler::Bind(this, &TextEntryPanel::Confirm);
  const UiEventHandler cancel = UiEventHandler::Bind(this, &TextEntryPanel::Cancel);
  if (ConfirmButton) {
    BindClick(ConfirmButton, confirm);
  }
  if (CancelButton) {
    BindClick(CancelButton, cancel);
  }
  if (EntryField) EntryField->SetText("");
  // Zeroed here rather than left to Update, so the label matches the emptied field at once.
  SetCounter(0);
}

void TextEntryPanel::Show() {
  if (PanelObject) PanelObject->SetActive(true);
}

void TextEntryPanel::Update() {
  if (!EntryField) return;
  const auto length = static_cast<int32_t>(engine::Utf16Length(EntryField->GetText()));
  if (length != ShownLength) SetCounter(length);
}

void TextEntryPanel::SetCounter(int32_t length) {
  ShownLength = length;
  if (CounterLabel) CounterLabel->SetText(std::to_string(length) + std::string(kCounterSuffix));
}

void TextEntryPanel::Hide() {
  if (PanelObject) PanelObject->SetActive(false);
  if (OwnerHandler) OwnerHandler->Close();
}

void TextEntryPanel::Confirm(const UiEvent&) {
  // Copied before Hide, so whatever closing the owner does to the field cannot change what is
  // submitted. A missing field counts as empty text.
  const std::string text = EntryField ? EntryField->GetText() : std::string();
  DebugLog::Log("TextEntryPanel: " + text);
  Hide();
  if (!text.empty()) ServerApi::SubmitCode(EntrySubject, text);
}

void TextEntryPanel::Cancel(const UiEvent&) { Hide(); }

}  // namespace game
