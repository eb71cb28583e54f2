#pragma once
// Wire keys of squads.

#include <string_view>

namespace game::ProtocolKeys {

// ---- squads: the squad value keys (a first number and six values) ----
inline constexpr std::string_view kSquadFirst = "squad_first";
inline constexpr std::string_view kSquadValues[6] = {"squad_value1", "squad_value2", "squad_value3",
                                                     "squad_value4", "squad_value5", "squad_value6"};
inline constexpr std::string_view kResultKind = "result_kind";
inline constexpr std::string_view kSquadExtra1 = "squad_extra1";
inline constexpr std::string_view kSquadExtra2 = "squad_extra2";

}  // namespace game::ProtocolKeys
