/*
 * Keeps the running wait's number and status text, both stored even when the prefab has no element
 * to show them.
 */
#include "game/screens/base_layout/ServerWaitWindow.h"

#include "game/core/LocalizedStringTable.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/Label2D.h"

namespace game {

void ServerWaitWindow::BeginWait(int32_t kind) {
  waitKind = kind;
  // Shown again here because HideCloseElement may have hidden it in an earlier wait.
  if (closeElement) closeElement->SetVisible(true);
}

void ServerWaitWindow::BeginBoardSync() {
  SetStatusText(LocalizedStringTable::Instance().GetText(kBoardSyncText));
  waitKind = kWaitBoardSync;
}

void ServerWaitWindow::HideCloseElement() {
  if (closeElement) closeElement->SetVisible(false);
}

void ServerWaitWindow::SetStatusText(const std::string& text) {
  statusText = text;
  if (statusLabel) statusLabel->SetText(text);
}

void ServerWaitWindow::Finish() {
  if (IsOpen()) Close();
}

}  // namespace game
