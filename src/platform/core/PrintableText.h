#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// Text from a file (or any outside source) made safe to show in a message on a terminal: printable
// ASCII and well-formed UTF-8 characters stay as they are; everything else is written out, so no
// byte can move the cursor, split the line, change the terminal's state or hide the text around it:
//   - a backslash as \\, a newline as \n, a carriage return as \r, a tab as \t;
//   - any other control byte (0x00-0x1f, 0x7f) and any byte that is not part of a well-formed
//     UTF-8 character as \xHH;
//   - the C1 controls (U+0080-U+009F), the line and paragraph separators and the bidirectional
//     overrides and isolates as \u{HHHH}.
// Every message that quotes file content goes through here.
std::string printableText(std::string_view text);

// `text` made printable and in double quotes (or `quote`), for a message; at most `maxBytes` bytes
// of it are shown (cut at a character's start), followed by "..." when there is more.
std::string quotedText(std::string_view text, size_t maxBytes = 256, char quote = '"');

}  // namespace engine
