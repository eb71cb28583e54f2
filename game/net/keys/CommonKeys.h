#pragma once
// Wire keys of parameter and reply roles shared by many commands.

#include <string_view>

namespace game::ProtocolKeys {

// ---- parameter and reply roles shared by many commands ----
// The four wallet amounts (resource 1, 2, 3, premium).
inline constexpr std::string_view kWallet1 = "res1";
inline constexpr std::string_view kWallet2 = "res2";
inline constexpr std::string_view kWallet3 = "res3";
inline constexpr std::string_view kPremium = "premium";
inline constexpr std::string_view kCounterPoints = "counter_points";
inline constexpr std::string_view kCappedPoints = "capped_points";
// A kind or mode; also the report type of the error report.
inline constexpr std::string_view kKind = "kind";
// The text of an error report.
inline constexpr std::string_view kReportText = "report";

}  // namespace game::ProtocolKeys
