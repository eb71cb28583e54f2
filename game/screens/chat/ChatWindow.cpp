#include "game/screens/chat/ChatWindow.h"

#include <charconv>
#include <string>
#include <system_error>

#include "game/api/ServerApiBattle.h"
#include "game/core/LocalizedStringTable.h"
#include "game/platform/AccountSession.h"
#include "game/ui/kit/EventDispatcher.h"
#include "game/ui/kit/UiEvent.h"
#include "game/ui/windows/PopupManager.h"

namespace game {

namespace {

// One run of decimal digits as an int32; none for an empty run, a sign or
// any other character, or a value past int32.
std::optional<int32_t> ParseDigits(std::string_view run) {
  if (run.empty()) return std::nullopt;
  for (const char c : run) {
    if (c < '0' || c > '9') return std::nullopt;
  }
  int32_t value = 0;
  const auto [end, error] = std::from_chars(run.data(), run.data() + run.size(), value);
  if (error != std::errc() || end != run.data() + run.size()) return std::nullopt;
  return value;
}

void ShowNotice(int32_t textId) {
  PopupManager::Instance().ShowMessageBox(MessageBoxStyle::Notice, std::string(),
                                          LocalizedStringTable::Instance().GetText(textId));
}

}  // namespace

std::optional<ChatWindow::ChallengeLink> ChatWindow::ParseChallengeLink(std::string_view text) {
  int32_t values[4] = {};
  size_t from = 0;
  for (int i = 0; i < 4; ++i) {
    const size_t underscore = text.find('_', from);
    const bool last = i == 3;
    // Three separators exactly: the last run runs to the end.
    if (last != (underscore == std::string_view::npos)) return std::nullopt;
    const std::string_view run = text.substr(from, last ? std::string_view::npos : underscore - from);
    const std::optional<int32_t> value = ParseDigits(run);
    if (!value) return std::nullopt;
    values[i] = *value;
    from = underscore + 1;
  }
  if (values[0] <= 0) return std::nullopt;
  return ChallengeLink{values[0], values[1], values[2], values[3]};
}

void ChatWindow::AcceptChallenge(const UiEvent& event) {
  const auto* element = event.GetSenderAs<EventDispatcher>();
  AcceptChallengeLink(element != nullptr ? element->GetData<std::string>(kChallengeLinkKey) : std::string());
}

void ChatWindow::AcceptChallengeLink(std::string_view text) {
  const std::optional<ChallengeLink> link = ParseChallengeLink(text);
  if (!link) {
    ShowNotice(kBadLinkTextId);
    return;
  }
  if (std::to_string(link->challengerId) == AccountSession::Instance().GetUserId()) {
    ShowNotice(kOwnChallengeTextId);
    return;
  }
  ServerApi::AcceptChallenge(link->challengerId, link->stage, link->messageId, link->challengeId);
}

}  // namespace game
