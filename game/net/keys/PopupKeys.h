#pragma once
// Wire keys of interface popups and the text entry panel.

#include <string_view>

namespace game::ProtocolKeys {

// ---- interface popups and the text entry panel ----
// 420008: the text popup's target and the typed text; the refusal is kStatus.
inline constexpr std::string_view kTarget = "target";
inline constexpr std::string_view kText = "text";
// 320005: the registration flag.
inline constexpr std::string_view kRegistrationFlag = "registration";
// 410019: the prompt goes under kPlayerId, the answer here; the status is kStatus.
inline constexpr std::string_view kAnswer = "answer";

}  // namespace game::ProtocolKeys
