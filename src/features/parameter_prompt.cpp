// The parameter prompt: the bracketed parts of an item's command are asked
// for and replaced by the answers.
//
//   copy [Source file] [Target^A:\]
//
// Read from left to right, a "[" opens a prompt that runs to the next "]";
// the text between is shown above an input box. A "^" in it ends the prompt
// text and starts the proposed answer. "[]" asks with the prompt
// "Parameter". A "]" outside a prompt, and a "[" that no "]" follows, are
// ordinary characters of the command. The answers are not searched again
// for brackets or macros.
//
// An answer is text for the command, never more. The launch file is read by a
// command interpreter (and on this host by a POSIX shell), where "|", "<",
// ">", "%", ";", "&", "$", quotes and the like start another command,
// redirect or expand. An answer may therefore hold only letters, digits,
// blanks and the characters of AnswerPunctuation: what file names and
// ordinary arguments use. Not "~" either, which separates the commands, one
// launch file line each. In a program's command it may not make the command
// begin with "@" (which would turn it into an internal command). Such an
// answer is refused with a message naming the character and asked for again,
// with the answer proposed.
#include <string>

#include "startup/services.h"
#include "ui/dialog.h"
#include "ui/messages.h"

namespace features {

namespace {

constexpr std::string_view EmptyPrompt = "Parameter";
constexpr std::string_view AnswerPunctuation = ".,_-+=:\\/*?@!^{}";

bool AllowedInAnswer(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == ' ' ||
           AnswerPunctuation.find(static_cast<char>(c)) != std::string_view::npos;
}

// Why the answer cannot go into the command; empty when it can.
PromptText AnswerFault(std::string_view answer, bool startsProgramCommand) {
    for (char ch : answer) {
        auto c = static_cast<unsigned char>(ch);
        if (AllowedInAnswer(c)) continue;
        if (c < 32 || c >= 127) return "An answer cannot hold control or special characters.";
        PromptText fault = "An answer cannot hold \"";
        fault += std::string_view(reinterpret_cast<const char*>(&c), 1);
        fault += "\".";
        return fault;
    }
    if (startsProgramCommand && !answer.empty() && answer[0] == '@')
        return "A program's command cannot begin with \"@\".";
    return {};
}

// Asks for one prompt (the text between the brackets); false on Esc.
bool AskOne(std::string_view inside, bool startsProgramCommand, PathText& answer) {
    std::string_view prompt = inside;
    answer.clear();
    std::size_t caret = inside.find('^');
    if (caret != std::string_view::npos) {
        prompt = inside.substr(0, caret);
        answer = inside.substr(caret + 1);
    }
    if (prompt.empty()) prompt = EmptyPrompt;
    for (;;) {
        if (!ui::InputBox(prompt, answer)) return false;
        PromptText fault = AnswerFault(answer.view(), startsProgramCommand);
        if (fault.empty()) return true;
        ui::ShowMessage(fault.view());
        // The message box is wider than the prompt: it goes before the prompt
        // comes back, so that no part of its frame is left beside it.
        ui::CloseDialog();
    }
}

} // namespace

// The item's directory is not needed: answers are taken as typed.
bool AskParameters(std::string_view, std::string_view command, LineText& finalCommand, bool noAt) {
    std::string out;
    std::size_t i = 0;
    while (i < command.size()) {
        std::size_t close = command[i] == '[' ? command.find(']', i + 1) : std::string_view::npos;
        if (close == std::string_view::npos) {
            out += command[i++];
            continue;
        }
        PathText answer;
        if (!AskOne(command.substr(i + 1, close - i - 1), noAt && out.empty(), answer))
            return false;
        out += answer.view();
        i = close + 1;
    }
    // A command cut short could run something else than was asked for.
    if (out.size() > LineText::Capacity) {
        ui::ShowMessage("The command is longer than 255 characters.");
        return false;
    }
    finalCommand = out;
    return true;
}

} // namespace features
