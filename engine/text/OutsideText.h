#pragma once
// Text from outside the client (a server's reply, a downloaded or a user's
// file) quoted in a log line or in a message the client prints. A terminal
// acts on some bytes: ESC starts a sequence that can clear the screen or set
// the window's title, BEL rings, a line feed starts a line that can pass for
// one of the client's own. So none reaches it raw: every control byte
// (0x00..0x1F, 0x7F), every C1 control character (U+0080..U+009F, which some
// terminals act on too) and every byte of invalid UTF-8 is written as \xNN
// (two lower-case hex digits), and a backslash as \\, so that each escape in
// the result stands for bytes of the text and nothing else.

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// How much of an outside text a message quotes, in bytes of the text.
inline constexpr std::size_t kExcerptBytes = 200;

// The whole text, escaped.
std::string EscapeOutsideText(std::string_view text);

// At most the first `maxBytes` bytes of the text (cut before a character,
// never inside one), escaped; a longer text ends in "... (<n> bytes)".
std::string Excerpt(std::string_view text, std::size_t maxBytes = kExcerptBytes);

// For a line about to be written to a terminal, whatever it quotes: the
// control bytes and invalid UTF-8 escaped as above, the rest (backslashes
// included, so an excerpt inside is not escaped twice) as it is.
std::string TerminalSafe(std::string_view line);

}  // namespace engine
