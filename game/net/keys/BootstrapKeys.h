#pragma once
// Wire keys of the bootstrap requests (endpoints, links, versions) and their replies.

#include <string_view>

namespace game::ProtocolKeys {

// ---- bootstrap requests (endpoints, links, versions) and their replies ----
inline constexpr std::string_view kBootPlatform = "platform";  // also an endpoint entry's platform
inline constexpr std::string_view kBootVersion = "version";    // the client's, or a bundle's
inline constexpr std::string_view kBootOs = "os";
inline constexpr std::string_view kBootOsName = "os_name";
inline constexpr std::string_view kBootHost = "host";
inline constexpr std::string_view kBootAddress = "address";
inline constexpr std::string_view kBootType = "type";
inline constexpr std::string_view kBootSize = "size";
inline constexpr std::string_view kBootSetting = "setting";
inline constexpr std::string_view kBootLinkA = "link_a";
inline constexpr std::string_view kBootLinkB = "link_b";
inline constexpr std::string_view kBootLinkC = "link_c";
inline constexpr std::string_view kBootLinkD = "link_d";
inline constexpr std::string_view kBootLinkE = "link_e";
inline constexpr std::string_view kBootLinkF = "link_f";
inline constexpr std::string_view kBootLinkG = "link_g";
inline constexpr std::string_view kBootCompressionMask = "compress_mask";
inline constexpr std::string_view kBootCompressionSwitch = "compress_switch";
// The versions reply's entry that names the lowest client version accepted.
inline constexpr std::string_view kBootClientVersionName = "client";

}  // namespace game::ProtocolKeys
