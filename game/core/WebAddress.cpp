#include "game/core/WebAddress.h"

#include <cctype>
#include <string>

namespace game {

bool IsWebAddress(std::string_view address) {
  std::string scheme(address.substr(0, 8));
  for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const std::string_view s(scheme);
  return (s.starts_with("https://") && address.size() > 8) || (s.starts_with("http://") && address.size() > 7);
}

}  // namespace game
