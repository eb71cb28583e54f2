#pragma once
// Wire keys of profiles, packages, the store and notices.

#include <string_view>

namespace game::ProtocolKeys {

// ---- profiles, packages, store and notices (families 21, 25, 27) ----
inline constexpr std::string_view kProfileValue = "profile_value";
inline constexpr std::string_view kCounter1 = "counter1";
inline constexpr std::string_view kCounter2 = "counter2";
inline constexpr std::string_view kCounter3 = "counter3";
inline constexpr std::string_view kCounter4 = "counter4";
inline constexpr std::string_view kCounter5 = "counter5";
inline constexpr std::string_view kDetail = "detail";
inline constexpr std::string_view kCounter6 = "counter6";
inline constexpr std::string_view kCounter7 = "counter7";
inline constexpr std::string_view kCounter8 = "counter8";
inline constexpr std::string_view kPackage = "package";
inline constexpr std::string_view kState = "state";
// The start key: a start time in seconds.
inline constexpr std::string_view kStart = "start";
inline constexpr std::string_view kStorePercents[10] = {"percent1", "percent2", "percent3", "percent4",
                                                        "percent5", "percent6", "percent7", "percent8",
                                                        "percent9", "percent10"};
inline constexpr std::string_view kNumberA = "number_a";
inline constexpr std::string_view kNumberB = "number_b";
inline constexpr std::string_view kMark1 = "mark1";
inline constexpr std::string_view kMark2 = "mark2";
inline constexpr std::string_view kExtra1 = "extra1";
inline constexpr std::string_view kExtra2 = "extra2";
// The notice keys: its id, the title, text, picture and link keys, the
// active key, and the latest notice's id.
inline constexpr std::string_view kNoticeId = "notice_id";
inline constexpr std::string_view kTitle = "title";
inline constexpr std::string_view kNoticeText = "notice_text";
inline constexpr std::string_view kPicture = "picture";
inline constexpr std::string_view kLink = "link";
inline constexpr std::string_view kActive = "active";
inline constexpr std::string_view kLatestId = "latest_id";

}  // namespace game::ProtocolKeys
