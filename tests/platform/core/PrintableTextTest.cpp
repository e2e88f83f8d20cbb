#include "platform/core/PrintableText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::printableText;
using engine::quotedText;

// What a terminal must never be sent raw is written out; printable text, UTF-8 included, stays.
TEST(PrintableText, WritesOutWhatCouldSteerTheTerminal) {
    const struct {
        std::string text;
        std::string shown;
    } cases[] = {
        {"plain text 123 {}[]\"'", "plain text 123 {}[]\"'"},
        {"a\\b", "a\\\\b"},
        {"line\nbreak\r\ttab", "line\\nbreak\\r\\ttab"},
        {"\x1b[2J\x1b]0;title\x07", "\\x1b[2J\\x1b]0;title\\x07"},
        {std::string("nul\0byte", 8), "nul\\x00byte"},
        {"del\x7f", "del\\x7f"},
        {"LevelGe\xc3\xa7tin \xe2\x9c\x93 \xf0\x9f\x90\xb1", "LevelGe\xc3\xa7tin \xe2\x9c\x93 \xf0\x9f\x90\xb1"},
        {"\xc2\x9b"
         "31m",
         "\\u{009b}31m"},                           // the 8-bit escape sequence introducer
        {"abc\xe2\x80\xaeuvw", "abc\\u{202e}uvw"},  // right-to-left override
        {"\xe2\x80\xa8", "\\u{2028}"},              // line separator
        {"\xff\xfe", "\\xff\\xfe"},                 // not UTF-8
        {"\xc3", "\\xc3"},                          // cut short
        {"\xc0\xaf", "\\xc0\\xaf"},                 // overlong '/'
        {"\xed\xa0\x80", "\\xed\\xa0\\x80"},        // a surrogate
        {"\x80"
         "abc",
         "\\x80abc"},  // a lone continuation byte
    };
    for (const auto& c : cases) EXPECT_EQ(printableText(c.text), c.shown) << c.shown;
}

TEST(PrintableText, QuotedTextIsBoundedAtAWholeCharacter) {
    EXPECT_EQ(quotedText("key\n"), "\"key\\n\"");
    EXPECT_EQ(quotedText(std::string(100, 'x'), 10), "\"xxxxxxxxxx...\"");
    EXPECT_EQ(quotedText("abcdefghi\xc3\xa7z", 10), "\"abcdefghi...\"") << "the two-byte character is not cut";
    EXPECT_EQ(quotedText("", 10), "\"\"");
}

}  // namespace
