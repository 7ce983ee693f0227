// The parameter prompt: every "[prompt]" of a command asked for in turn and
// replaced by the answer; proposals after "^"; Esc; stray brackets; answers
// that would change the command's shape refused.
#include "service_screen.h"

#include "startup/services.h"
#include "ui/dialog.h"

using namespace svctest;

namespace {

class Parameters : public ServiceScreen {
  protected:
    // Runs the prompt after the script; answers the final command, or
    // "<cancelled>" when the prompt answered false.
    std::string Ask(const std::vector<std::string>& script, std::string_view command,
                    bool noAt = true) {
        Start(script);
        LineText final = "<untouched>";
        bool ok = features::AskParameters("C:\\WP", command, final, noAt);
        if (!ok) {
            EXPECT_EQ(final.view(), "<untouched>") << command;
            return "<cancelled>";
        }
        return final.str();
    }
};

} // namespace

// Each bracket is one input box, in order, showing its prompt; a "^" splits
// the prompt from the proposed answer, which Enter takes as it stands.
TEST_F(Parameters, PromptsInTurnWithProposals) {
    EXPECT_EQ(Ask({"key Esc"}, "copy [Source file] [Target^A:\\]"), "<cancelled>");
    EXPECT_EQ(ui::Dialog.Controls[1].Text.view(), "Source file");
    EXPECT_EQ(ui::Dialog.Controls[2].Text.view(), "");
    Stop();

    EXPECT_EQ(Ask({"type x.txt", "key Enter", "key Esc"}, "copy [Source file] [Target^A:\\]"),
              "<cancelled>");
    EXPECT_EQ(ui::Dialog.Controls[1].Text.view(), "Target");
    EXPECT_EQ(ui::Dialog.Controls[2].Text.view(), "A:\\");
    Stop();

    EXPECT_EQ(Ask({"type x.txt", "key Enter", "key Enter"}, "copy [Source file] [Target^A:\\]"),
              "copy x.txt A:\\");
    EXPECT_EQ(Beeps(), 0);
    Stop();

    EXPECT_EQ(Ask({"type  x.txt ", "key Enter", "key Backspace", "key Backspace", "key Backspace",
                   "type B:", "key Enter"},
                  "copy [Source file] [Target^A:\\]"),
              "copy x.txt B:");
    Stop();

    // Text around and between the prompts stays; an empty answer is nothing.
    EXPECT_EQ(Ask({"key Enter", "type 2", "key Enter", "type 3", "key Enter"},
                  "[One]x[Two] [Three]~echo done"),
              "x2 3~echo done");
}

// "[]" asks with the prompt "Parameter"; a "]" outside a prompt and a "["
// that no "]" follows are ordinary characters and ask nothing.
TEST_F(Parameters, EmptyAndStrayBrackets) {
    EXPECT_EQ(Ask({"type a", "key Enter"}, "run []"), "run a");
    EXPECT_EQ(ui::Dialog.Controls[1].Text.view(), "Parameter");
    Stop();

    EXPECT_EQ(Ask({"key Enter"}, "run [^-v]"), "run -v");
    EXPECT_EQ(ui::Dialog.Controls[1].Text.view(), "Parameter");
    Stop();

    // A "[" inside a prompt is prompt text; the first "]" ends it.
    EXPECT_EQ(Ask({"type z", "key Enter"}, "run [[x]]"), "run z]");
    EXPECT_EQ(ui::Dialog.Controls[1].Text.view(), "[x");
    Stop();

    for (std::string_view command : {"echo a]b", "echo a [b", "echo ] [", "echo a]b [c"}) {
        EXPECT_EQ(Ask({}, command), command);
        EXPECT_EQ(ui::Dialog.ControlCount, 0) << command;
        EXPECT_FALSE(ui::Dialog.DialogOpen) << command;
        Stop();
    }
}

// Esc at any prompt cancels the launch and leaves the final command as it
// was; the box stays on the screen for the caller.
TEST_F(Parameters, EscCancels) {
    EXPECT_EQ(Ask({"type a", "key Enter", "type b", "key Enter", "key Esc"}, "x [1] [2] [3] y"),
              "<cancelled>");
    EXPECT_TRUE(ui::Dialog.DialogOpen);
    EXPECT_EQ(ui::Dialog.Controls[1].Text.view(), "3");
}

// An answer is text for the command and nothing more: a "~" would start a
// second command and is refused (a message, then the box again with the
// answer proposed); in a program's command an answer may not make the
// command begin with "@"; brackets and macros in an answer stay as typed.
TEST_F(Parameters, AnswersCannotChangeTheCommand) {
    EXPECT_EQ(Ask({"type a~b", "key Enter", "key Enter", "key Backspace", "key Backspace",
                   "key Backspace", "type ab", "key Enter"},
                  "type [File]"),
              "type ab");
    EXPECT_EQ(Beeps(), 1);
    Stop();

    EXPECT_EQ(Ask({"type a~del *.*", "key Enter", "key Enter", "key Esc"}, "type [File]"),
              "<cancelled>");
    // The refused answer was proposed again.
    EXPECT_EQ(ui::Dialog.Controls[2].Text.view(), "a~del *.*");
    Stop();

    EXPECT_EQ(Ask({"type @QUIT", "key Enter", "key Enter", "key Esc"}, "[Program] /x"),
              "<cancelled>");
    EXPECT_EQ(Beeps(), 1);
    Stop();

    // An earlier empty answer does not open the way.
    EXPECT_EQ(Ask({"key Enter", "type @QUIT", "key Enter", "key Enter", "key Esc"}, "[A][B]"),
              "<cancelled>");
    Stop();

    EXPECT_EQ(Ask({"type @x", "key Enter"}, "run [Arg]"), "run @x");
    Stop();

    EXPECT_EQ(Ask({"type 3", "key Enter"}, "@PAGE [Which page?]", false), "@PAGE 3");
    Stop();

    EXPECT_EQ(Ask({"type b", "key Enter", "type !USER!BYE", "key Enter"}, "[a] [b]"),
              "b !USER!BYE");
    EXPECT_EQ(Beeps(), 0);
}

// Only letters, digits, blanks and the punctuation of file names and plain
// arguments go into a command; any other character is refused with a message
// that names it, and the box comes back with the answer proposed.
TEST_F(Parameters, AnswersHoldOnlyWhatNamesAndArgumentsUse) {
    EXPECT_EQ(Ask({R"(type A:\x_y-1.txt, /q +=*?@!^{} z)", "key Enter"}, "do [x]"),
              R"(do A:\x_y-1.txt, /q +=*?@!^{} z)");
    EXPECT_EQ(Beeps(), 0);
    Stop();
    for (char c : std::string("|<>%;&$`'\"()[]#~")) {
        std::string answer = std::string("a") + c + "b";
        EXPECT_EQ(Ask({"type " + answer, "key Enter", "key Enter", "key Esc"}, "x [p]"),
                  "<cancelled>")
            << answer;
        EXPECT_EQ(Beeps(), 1) << answer;
        EXPECT_EQ(ui::Dialog.Controls[2].Text.view(), answer) << answer; // proposed again
        Stop();
    }
}

// The refusal's message box is wider than the prompt; none of it stays
// beside the prompt that comes back.
TEST_F(Parameters, RefusalLeavesNoFrameBesideThePrompt) {
    Start({"type a", "key Esc"});
    LineText final;
    EXPECT_FALSE(features::AskParameters("C:\\", "x [p]", final, true));
    std::vector<std::uint8_t> asked = Screen();
    Stop();
    Start({"type a|b", "key Enter", "key Enter", "key Backspace", "key Backspace", "key Esc"});
    EXPECT_FALSE(features::AskParameters("C:\\", "x [p]", final, true));
    EXPECT_TRUE(SamePixels(Screen(), asked));
}

// A command that the answers would make longer than a command line holds is
// not cut short: the prompt says so and cancels.
TEST_F(Parameters, TooLongACommand) {
    std::string head(250, 'a');
    EXPECT_EQ(Ask({"type 1234", "key Enter"}, head + " [p]"), head + " 1234");
    Stop();

    EXPECT_EQ(Ask({"type 12345", "key Enter", "key Enter"}, head + " [p]"), "<cancelled>");
    EXPECT_EQ(Beeps(), 1);
    EXPECT_EQ(ui::Dialog.Controls[2].Text.view(), "The command is longer than 255 characters.");
}
