/*
 * Shows the newly chosen language and lets the player restart into it or go back. The caller
 * supplies the texts and both language indexes through SetTexts and SetLanguages. Restart has the
 * options page save and then switches to scene 0, while revert writes the previous language to
 * ClientSettings and corrects the row marked on the options page.
 */
#include "game/screens/settings/LanguageChangeWindow.h"

#include "engine/assets/Prefabs.h"
#include "game/core/LocalizedStringTable.h"
#include "game/data/ResourceLoader.h"
#include "game/platform/ClientSettings.h"
#include "game/screens/settings/OptionsWindow.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/UiEventHandler.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/SceneSwitcher.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

constexpr int32_t kWindowRow = 2332;

}  // namespace

engine::GameObject* LanguageChangeWindow::BuildPrefab(engine::Transform* parent) {
  PrefabBuilder b("LanguageChange", parent);
  auto* w = b.Window<LanguageChangeWindow>();
  b.Modal(w->screen.Get());
  b.Image("Panel", {0, 0}, {520, 360});
  b.Label("Title", {0, 130}, {480, 40}).Bind(w->titleLabel);
  b.Label("Message", {0, 60}, {480, 80}).Bind(w->messageLabel);
  b.Label("Language", {0, -20}, {300, 60}).Bind(w->languageLabel);
  b.Button("Restart", {120, -120}, {200, 56}).TextKey("language_restart").Bind(w->restartButton);
  b.Button("Revert", {-120, -120}, {200, 56}).TextKey("language_revert").Bind(w->revertButton);
  return b.root();
}

void LanguageChangeWindow::RegisterWindow() {
  WindowManager::Instance().AddRow<LanguageChangeWindow>(kWindowRow, std::string(kPrefabPath),
                                                         WindowLifetime::KeepForProcess);
  engine::Prefabs::Register(std::string(kPrefabPath), &LanguageChangeWindow::BuildPrefab);
}

void LanguageChangeWindow::SetTexts(const std::string& title, const std::string& message) {
  if (titleLabel) titleLabel->SetText(title);
  if (messageLabel) messageLabel->SetText(message);
}

// Stores the previous language before the label check, so OnRevert has its value even when no
// label is bound.
void LanguageChangeWindow::SetLanguages(int32_t previous, int32_t next) {
  previousLanguage = previous;
  if (!languageLabel) return;
  const auto& codes = LocalizedStringTable::kLanguageCodes;
  // The options page passes only indexes of its own list; any other has no flag.
  if (next >= 0 && next < static_cast<int32_t>(codes.size())) {
    languageLabel->SetTexture(ResourceLoader::Instance().LoadCategory10SuffixedIcon(codes[static_cast<size_t>(next)]));
  }
  // An index outside the name list, such as 11, shows the first name text, 1474, and the label's
  // texture is left as it was.
  languageLabel->SetTextById(LanguageNameText(next));
}

void LanguageChangeWindow::Show() {
  Screen2DHandler::Show();
  if (restartButton) restartButton->AddListener(UiEventKind::Click, UiEventHandler::Bind(this, &LanguageChangeWindow::OnRestart));
  if (revertButton) revertButton->AddListener(UiEventKind::Click, UiEventHandler::Bind(this, &LanguageChangeWindow::OnRevert));
}

void LanguageChangeWindow::Open(bool flag) {
  Screen2DHandler::Open(flag);
  // Clears restartDone. The window is kept for the whole process, so without this a restart in one
  // opening would make OnRestart ignore clicks in the next.
  Refresh();
}

void LanguageChangeWindow::OnRestart(const UiEvent&) {
  // A second click after the scene switch was requested does nothing.
  if (restartDone) return;
  // Saving comes before the scene switch. With no options window there is nothing to save from
  // here, and the restart goes ahead.
  if (OptionsWindow* options = WindowManager::Instance().Get<OptionsWindow>()) options->SaveIfChanged();
  SceneSwitcher::Instance().SwitchTo(0);
  restartDone = true;
}

void LanguageChangeWindow::OnRevert(const UiEvent&) {
  ClientSettings::Instance().SetLanguage(previousLanguage);
  Close();
  if (OptionsWindow* options = WindowManager::Instance().Get<OptionsWindow>()) {
    // The index is read back from the settings after SetLanguage, so the marked row follows what
    // is stored there.
    options->MarkLanguageRowFromOutside(ClientSettings::Instance().GetLanguageIndex());
  }
}

}  // namespace game
