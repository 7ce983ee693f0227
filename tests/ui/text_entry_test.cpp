// The text entry field: filters, sideways scrolling, the caret, word wrap in
// a multi-line field, and the focus moving between fields.
#include "dialog_fixture.h"

#include "common/table.h"
#include "platform/graph/graph.h"
#include "screen/layout.h"
#include "screen/pointer.h"
#include "screen/settings.h"
#include "ui/dialog.h"
#include "ui/events.h"
#include "ui/text_entry.h"

using namespace dlgtest;

namespace {

class TextEntry : public DialogTest {
  protected:
    // A dialog with one text entry control (focused) and an Enter button.
    void Field(std::uint8_t kind, std::int16_t maxLen, std::int16_t style, std::int16_t wCells,
               std::int16_t hCells, std::string_view text = "") {
        Start();
        ui::BeginDialog(1, 60, 16);
        ui::AddControl({.Kind = kind,
                        .Value = maxLen,
                        .Aux = 1,
                        .Style = style,
                        .X = 2,
                        .Y = 2,
                        .W = wCells,
                        .H = hCells,
                        .Text = text});
        ui::AddControl({.Kind = ui::CtlPushButton,
                        .X = 2,
                        .Y = 12,
                        .W = 10,
                        .H = 2,
                        .Text = "OK",
                        .ActivateKey = ui::KeyEnter});
    }
    // Lines 1.. of a multi-line field, with the cursor at (col, row).
    void Memo(std::int16_t maxLen, std::int16_t hCells, std::vector<std::string> lines, int col,
              int row) {
        Field(ui::CtlMemo, maxLen, 0, 30, hCells);
        for (std::size_t i = 0; i < lines.size(); ++i)
            ui::Dialog.MemoLines[i + 1] = lines[i];
        ui::Dialog.Controls[1].CursorCol = static_cast<std::int16_t>(col);
        ui::Dialog.Controls[1].CursorRow = static_cast<std::int16_t>(row);
        Open();
    }
    void Open() {
        ui::DrawDialog("", true);
        ui::BeginEdit();
        Beeps();
    }
    void Key(std::uint8_t code, bool extended = false) {
        ui::Event.EventKeyCode = code;
        ui::Event.EventKeyExtended = extended;
        ui::Event.EventShift = false;
        ui::EditKey(run_);
    }
    void Type(std::string_view text) {
        for (char c : text)
            Key(static_cast<std::uint8_t>(c));
    }
    static std::vector<std::string> Lines(int n) {
        std::vector<std::string> out;
        for (int i = 1; i <= n; ++i)
            out.push_back(At(ui::Dialog.MemoLines, i).str());
        return out;
    }
    static const ui::Control& C() { return ui::Dialog.Controls[1]; }

    ui::DialogRun run_;
};

// The pixels of a field's text row (the cell rows of line 1), for comparing
// what two fields show.
std::vector<std::uint8_t> TextRow(int n, int fromCol, int cols) {
    const ui::Control& c = At(ui::Dialog.Controls, n);
    int x0 = ui::Dialog.DialogX + c.X + fromCol * 8, y0 = ui::Dialog.DialogY + c.Y + 8 - 4;
    std::vector<std::uint8_t> out;
    for (int y = y0; y < y0 + 8; ++y)
        for (int x = x0; x < x0 + cols * 8; ++x)
            out.push_back(static_cast<std::uint8_t>(Pixel(x, y)));
    return out;
}

} // namespace

// --- Filters ------------------------------------------------------------------------------

TEST(TextEntryFilter, EveryStyle) {
    struct Case {
        std::int16_t style;
        std::uint8_t code;
        bool taken;
        char stored;
    };
    const Case cases[] = {
        {0, 'a', true, 'a'}, {0, 1, true, 1},       {0, 254, true, '\xFE'}, {0, 255, false, 0},
        {1, '7', true, '7'}, {1, '-', true, '-'},   {1, '.', true, '.'},    {1, ',', true, ','},
        {1, 'e', false, 0},  {1, ' ', false, 0},    {2, 'q', true, 'Q'},    {2, ' ', true, ' '},
        {2, '9', true, '9'}, {2, '-', false, 0},    {3, 'x', true, 'X'},    {4, 'q', true, 'q'},
        {4, 'Q', true, 'Q'}, {4, '|', true, '|'},   {4, '\\', true, '\\'},  {4, '"', true, '"'},
        {4, '`', true, '`'}, {4, '\'', true, '\''}, {4, '~', true, '~'},    {4, ' ', false, 0},
        {4, 0x84, false, 0}, {5, 'a', false, 0},    {-1, 'a', false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "style " << c.style << " code " << int(c.code));
        char stored = 0;
        EXPECT_EQ(ui::FilterKey(c.style, c.code, stored), c.taken);
        if (c.taken) {
            EXPECT_EQ(stored, c.stored);
        }
    }
}

// The 68 characters of style 4: letters, digits and 32 others.
TEST(TextEntryFilter, Style4HoldsSixtyEightCharacters) {
    int taken = 0;
    for (int code = 1; code < 256; ++code) {
        char stored = 0;
        if (code >= 'a' && code <= 'z') continue; // the same keys as A..Z
        taken += ui::FilterKey(4, static_cast<std::uint8_t>(code), stored);
    }
    EXPECT_EQ(taken, 68);
}

TEST_F(TextEntry, NumberFieldRefusesLettersWithABeep) {
    Field(ui::CtlEditLine, 0, 1, 20, 2);
    Open();
    Type("-1x.5");
    EXPECT_EQ(C().Text.view(), "-1.5");
    EXPECT_EQ(Beeps(), 1);
}

// Style 2 stores upper case; style 3 too, and shows only stars.
TEST_F(TextEntry, PasswordFieldShowsStars) {
    Field(ui::CtlEditLine, 0, 3, 20, 2);
    Open();
    Type("ab");
    EXPECT_EQ(C().Text.view(), "AB");
    std::vector<std::uint8_t> first = TextRow(1, 1, 1), second = TextRow(1, 2, 1);
    EXPECT_EQ(first, second); // the same glyph for A and B
    int ink = 0;
    for (std::uint8_t p : first)
        ink += p != screen::Colour(screen::RoleDialogEditBox);
    EXPECT_GT(ink, 4);
}

// --- One-line field --------------------------------------------------------------------------

// 50 columns show; the text scrolls sideways once the cursor passes them and
// shows the same as a field holding only the visible part; the maximum
// length ends typing with a beep.
TEST_F(TextEntry, SidewaysScrollingBeyondTheVisibleColumns) {
    Start();
    ui::BeginDialog(1, 60, 16);
    ui::AddControl(
        {.Kind = ui::CtlEditLine, .Value = 79, .Aux = 1, .X = 2, .Y = 2, .W = 52, .H = 2});
    std::string text;
    for (int i = 0; i < 85; ++i)
        text += static_cast<char>('A' + i % 26);
    ui::AddControl({.Kind = ui::CtlEditLine,
                    .Aux = 1,
                    .X = 2,
                    .Y = 6,
                    .W = 52,
                    .H = 2,
                    .Text = text.substr(10, 50)});
    Open();
    EXPECT_EQ(ui::EditColumns(), 50);

    Type(text.substr(0, 50));
    EXPECT_EQ(C().Aux, 1);
    Type(text.substr(50, 10));
    EXPECT_EQ(C().CursorCol, 60);
    EXPECT_EQ(C().Aux, 11);
    EXPECT_EQ(TextRow(1, 1, 50), TextRow(2, 1, 50));
    EXPECT_EQ(Beeps(), 0);

    Key(ui::KeyHome, true);
    EXPECT_EQ(C().Aux, 1);
    EXPECT_EQ(C().CursorCol, 0);
    Key(ui::KeyEnd, true);
    EXPECT_EQ(C().Aux, 11);
    EXPECT_EQ(TextRow(1, 1, 50), TextRow(2, 1, 50));

    Type(text.substr(60));
    EXPECT_EQ(C().Text.view(), text.substr(0, 79));
    EXPECT_EQ(Beeps(), 6);
    SaveScreen("sideways_scrolled");
}

// Backspace at the left edge of a scrolled field scrolls back one column.
TEST_F(TextEntry, BackspaceScrollsBack) {
    Field(ui::CtlEditLine, 40, 0, 12, 2, "abcdefghijklmnop");
    Open(); // cols 10: the cursor after 16 characters shows columns 7..16
    EXPECT_EQ(C().Aux, 7);
    for (int i = 0; i < 3; ++i)
        Key(ui::KeyLeft, true);
    EXPECT_EQ(C().CursorCol, 13);
    Key(ui::KeyHome, true);
    Key(ui::KeyEnd, true);
    for (int i = 0; i < 10; ++i)
        Key(ui::KeyBackspace);
    // The cursor rests at the left edge: columns 7 on show, the text is left of them.
    EXPECT_EQ(C().Text.view(), "abcdef");
    EXPECT_EQ(C().CursorCol, 6);
    EXPECT_EQ(C().Aux, 7);
    Key(ui::KeyBackspace);
    EXPECT_EQ(C().Aux, 6);
}

// A full one-line field beeps at another character; Enter goes to the
// dialog and ends it with the Enter button.
TEST_F(TextEntry, FullFieldBeepsAndEnterReachesTheButton) {
    Field(ui::CtlEditLine, 5, 0, 20, 2, "abcde");
    Open();
    Type("f");
    EXPECT_EQ(C().Text.view(), "abcde");
    EXPECT_EQ(Beeps(), 1);
    Key(ui::KeyEnter);
    EXPECT_TRUE(run_.Done);
    EXPECT_EQ(run_.Chosen, 2);
}

// Characters whose codes equal Shift-Tab, Up and Down as extended keys are
// typed and leave the focus where it is.
TEST_F(TextEntry, HighCharactersAreTypedNotTakenForKeys) {
    Field(ui::CtlEditLine, 0, 0, 20, 2);
    Open();
    for (std::uint8_t code : std::initializer_list<std::uint8_t>{143, 200, 208}) {
        Key(code);
        EXPECT_EQ(ui::Event.EventKeyCode, 0);
    }
    EXPECT_EQ(C().Text.view(), "\x8F\xC8\xD0");
    Key(ui::KeyShiftTab, true);
    EXPECT_EQ(ui::Event.EventKeyCode, ui::KeyShiftTab);
}

// The caret is two white exclusive-or lines just left of the character
// after the cursor; a second toggle removes it.
TEST_F(TextEntry, CaretIsDrawnAndRemoved) {
    Field(ui::CtlEditLine, 0, 0, 20, 2, "abc");
    Open();
    std::vector<std::uint8_t> before = Screen();
    ui::ToggleCaret();
    int x = ui::Dialog.DialogX + C().X + (3 - 1 + 2) * 8 - 1, y = ui::Dialog.DialogY + C().Y;
    auto was = [&](int px, int py) { return before[static_cast<std::size_t>(py * 640 + px)]; };
    EXPECT_EQ(Pixel(x, y), was(x, y) ^ 15);
    EXPECT_EQ(Pixel(x + 1, y + 15), was(x + 1, y + 15) ^ 15);
    EXPECT_EQ(Pixel(x, y + 16), was(x, y + 16));
    EXPECT_EQ(Pixel(x + 2, y + 8), was(x + 2, y + 8));
    EXPECT_NE(Screen(), before);
    ui::ToggleCaret();
    EXPECT_TRUE(ScreenEquals(before, "caret_removed"));
}

// --- Multi-line field -------------------------------------------------------------------------

// m = 10, line 1 "abcd efghi": typing "j" at its end moves "efghij" to line
// 2, and the cursor follows to line 2, column 6.
TEST_F(TextEntry, TypingAtTheEndOfAFullLineWraps) {
    Memo(10, 6, {"abcd efghi"}, 10, 1);
    EXPECT_EQ(ui::EditRows(), 3);
    Type("j");
    EXPECT_EQ(Lines(3), (std::vector<std::string>{"abcd", "efghij", ""}));
    EXPECT_EQ(C().CursorRow, 2);
    EXPECT_EQ(C().CursorCol, 6);
    Type("k");
    EXPECT_EQ(ui::Dialog.MemoLines[2].view(), "efghijk");
    EXPECT_EQ(Beeps(), 0);
}

// The words pushed down keep a space before the words already on the next
// line, wherever the cursor is.
TEST_F(TextEntry, WrappedWordsStayApartFromTheNextLine) {
    Memo(10, 6, {"abcd efghi", "klm"}, 10, 1);
    Type("j");
    EXPECT_EQ(Lines(3), (std::vector<std::string>{"abcd", "efghij klm", ""}));
    Key(ui::KeyHome, true);
    Type("x"); // line 2 overflows into line 3
    EXPECT_EQ(Lines(3), (std::vector<std::string>{"abcd", "xefghij", "klm"}));
    EXPECT_EQ(C().CursorRow, 2);
    EXPECT_EQ(C().CursorCol, 1);
}

// One word longer than the line is broken after m characters.
TEST_F(TextEntry, LongWordIsBroken) {
    Memo(10, 6, {"abcdefghij"}, 10, 1);
    Type("k");
    EXPECT_EQ(Lines(2), (std::vector<std::string>{"abcdefghij", "k"}));
    EXPECT_EQ(C().CursorRow, 2);
    EXPECT_EQ(C().CursorCol, 1);
}

// A character that would push the last visible line past m is refused.
TEST_F(TextEntry, WrapRefusedWhenTheLastLineIsFull) {
    Memo(10, 5, {"abcd efghi", "klmno pqrs"}, 10, 1);
    EXPECT_EQ(ui::EditRows(), 2);
    Type("j");
    EXPECT_EQ(Lines(2), (std::vector<std::string>{"abcd efghi", "klmno pqrs"}));
    EXPECT_EQ(Beeps(), 1);
    // On the last visible line a full line simply beeps.
    Key(ui::KeyDown, true);
    Type("t");
    EXPECT_EQ(ui::Dialog.MemoLines[2].view(), "klmno pqrs");
    EXPECT_EQ(Beeps(), 1);
}

// Backspace at the start of line 2 joins line 2 to the end of line 1
// without a space, as far as whole words fit; the rest stays on line 2.
TEST_F(TextEntry, BackspaceAtTheStartOfLine2PullsWordsUp) {
    Memo(12, 6, {"abc", "def ghij klmno"}, 0, 2);
    Key(ui::KeyBackspace);
    EXPECT_EQ(Lines(3), (std::vector<std::string>{"abcdef ghij", "klmno", ""}));
    EXPECT_EQ(C().CursorRow, 1);
    EXPECT_EQ(C().CursorCol, 3);
    SaveScreen("memo_pulled_up");
}

// The words that fit are pulled up even when the whole next line is one
// character too long to follow.
TEST_F(TextEntry, PullUpTakesTheWordsThatFit) {
    Memo(10, 6, {"abc", "defg hij"}, 0, 2); // "abcdefg hij" would be 11
    Key(ui::KeyBackspace);
    EXPECT_EQ(Lines(2), (std::vector<std::string>{"abcdefg", "hij"}));
}

// Del at the end of a line pulls the next line's words up; the line after
// moves up into the line that emptied, and words join a line that keeps
// text with a space.
TEST_F(TextEntry, DelAtTheEndPullsUpAndRefillsBelow) {
    Memo(10, 6, {"ab", "cd ef", "gh"}, 2, 1);
    Key(ui::KeyDel, true);
    EXPECT_EQ(Lines(3), (std::vector<std::string>{"abcd ef", "gh", ""}));
    EXPECT_EQ(C().CursorCol, 2);
    Stop();

    Memo(10, 6, {"ab", "cd efghij", "kl mn"}, 2, 1);
    Key(ui::KeyDel, true);
    EXPECT_EQ(Lines(3), (std::vector<std::string>{"abcd", "efghij kl", "mn"}));
}

// Ctrl-End empties the line and the lines below move up into it.
TEST_F(TextEntry, CtrlEndEmptiesTheLine) {
    Memo(10, 6, {"one", "two three", "four"}, 1, 2);
    Key(ui::KeyCtrlEnd, true);
    EXPECT_EQ(Lines(3), (std::vector<std::string>{"one", "four", ""}));
    EXPECT_EQ(C().CursorCol, 0);
}

// Enter breaks the line at the cursor; with the last visible line taken it
// beeps and changes nothing.
TEST_F(TextEntry, EnterBreaksTheLine) {
    Memo(20, 6, {"hello world", "second"}, 5, 1);
    Key(ui::KeyEnter);
    EXPECT_EQ(Lines(3), (std::vector<std::string>{"hello", " world", "second"}));
    EXPECT_EQ(C().CursorRow, 2);
    EXPECT_EQ(C().CursorCol, 0);
    EXPECT_FALSE(run_.Done);
    Key(ui::KeyEnter);
    EXPECT_EQ(Lines(3), (std::vector<std::string>{"hello", " world", "second"}));
    EXPECT_EQ(Beeps(), 1);
}

// Up and Down move between the lines and keep the focus; the cursor stays in
// its column as far as the line allows; Right at a line's end goes on to
// the next line, Left at the start back to the end of the one above.
TEST_F(TextEntry, CursorKeysBetweenLines) {
    Memo(20, 6, {"a long line", "short", "third line"}, 9, 1);
    Key(ui::KeyDown, true);
    EXPECT_EQ(ui::Event.EventKeyCode, 0);
    EXPECT_EQ(C().CursorRow, 2);
    EXPECT_EQ(C().CursorCol, 5);
    Key(ui::KeyRight, true);
    EXPECT_EQ(C().CursorRow, 3);
    EXPECT_EQ(C().CursorCol, 0);
    Key(ui::KeyLeft, true);
    EXPECT_EQ(C().CursorRow, 2);
    EXPECT_EQ(C().CursorCol, 5);
    Key(ui::KeyDown, true);
    Key(ui::KeyDown, true); // on the last line: the key is left for the focus
    EXPECT_EQ(ui::Event.EventKeyCode, ui::KeyDown);
    EXPECT_EQ(C().CursorRow, 3);
}

// --- Focus -----------------------------------------------------------------------------------

// Text entry controls 2 and 5: Tab moves the focus 2 -> 5 -> 2, Shift-Tab the
// other way, Up on the first line of 5 back to 2, Down on 2 to 5; a press
// on a field moves the focus there; Enter ends the dialog with its button.
TEST_F(TextEntry, FocusMovesBetweenFields) {
    Point second = CellCentre(40, 14, 2, 8, 20, 2);
    Start({"type aa", "key Tab", "type bb", "key Tab", "type cc", "key Shift-Tab", "type dd",
           "key Up", "type ee", "key Down", "type ff", Click(second), "key Home", "type gg",
           "key Enter"});
    ui::BeginDialog(2, 40, 14);
    ui::AddControl({.Kind = ui::CtlStaticText, .X = 2, .Y = 1, .H = 1, .Text = "First"});
    ui::AddControl({.Kind = ui::CtlEditLine, .Aux = 1, .X = 2, .Y = 2, .W = 20, .H = 2});
    ui::AddControl({.Kind = ui::CtlPushButton,
                    .X = 26,
                    .Y = 2,
                    .W = 10,
                    .H = 2,
                    .Text = "ENTER=Ok",
                    .ActivateKey = ui::KeyEnter});
    ui::AddControl({.Kind = ui::CtlStaticText, .X = 2, .Y = 7, .H = 1, .Text = "Second"});
    ui::AddControl({.Kind = ui::CtlEditLine, .Aux = 1, .X = 2, .Y = 8, .W = 20, .H = 2});
    EXPECT_EQ(ui::RunDialog("Two fields", true), 3);
    EXPECT_EQ(ui::Dialog.Controls[2].Text.view(), "aaccee");
    EXPECT_EQ(ui::Dialog.Controls[5].Text.view(), "ggbbddff");
    EXPECT_EQ(ui::Dialog.FocusControl, 5);
    EXPECT_EQ(screen::PointerHideCount(), 0);
    SaveScreen("two_fields");
}
