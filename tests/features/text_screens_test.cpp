// The editor's text: DOS text read into lines and written back.
#include <gtest/gtest.h>

#include <string>

#include "features/files/text_screens.h"

namespace {

TEST(EditText, DosTextReadsIntoLinesAndWritesBackAsDosText) {
    struct Case {
        std::string in;
        std::size_t lines;
        std::string out; // written back
    };
    const Case cases[] = {
        {"", 1, ""},
        {"one\r\ntwo\r\n", 2, "one\r\ntwo\r\n"},
        {"one\r\ntwo", 2, "one\r\ntwo"},             // no final line end: none added
        {"one\ntwo\n", 2, "one\r\ntwo\r\n"},         // host line ends become CR LF
        {"one\rtwo\r\n", 2, "one\r\ntwo\r\n"},       // a lone CR ends a line too
        {"one\r\n\r\n", 2, "one\r\n\r\n"},           // an empty last line stays
        {"one\r\n\x1a", 1, "one\r\n\x1a"},           // the Ctrl-Z end is kept
        {"one\r\n\x1ajunk after", 1, "one\r\n\x1a"}, // what follows it is not text
        {std::string("a\0b\r\n", 5), 1, std::string("a\0b\r\n", 5)}, // NUL is a character
    };
    for (const Case& c : cases) {
        const features::EditText t = features::ParseText(c.in);
        EXPECT_EQ(t.Lines.size(), c.lines) << c.in;
        EXPECT_EQ(features::JoinText(t), c.out) << c.in;
    }
}

TEST(EditText, AnEditedLineIsWrittenWithItsNeighbours) {
    features::EditText t = features::ParseText("alpha\r\nbravo\r\n\x1a");
    t.Lines[1] += "!";
    t.Lines.insert(t.Lines.begin(), "start");
    EXPECT_EQ(features::JoinText(t), "start\r\nalpha\r\nbravo!\r\n\x1a");
}

} // namespace
