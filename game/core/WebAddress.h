#pragma once
// Whether a text from the server is a web address (http or https, the
// scheme in any case): only those are downloaded or handed to the system
// browser, so a notice cannot make the client open another kind of address.

#include <string_view>

namespace game {

bool IsWebAddress(std::string_view address);

}  // namespace game
