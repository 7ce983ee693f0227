// The help box's text: every key and command button of run mode and modify
// mode, the mouse, the keys of dialogs, the internal commands of items and
// the start switches, in sections, the mode shown first.
#pragma once

#include <string>
#include <vector>

namespace features {

struct HelpLine {
    std::string key;     // the key, button or command; empty under a heading
    std::string meaning; // what it does; a heading's text
    bool heading = false;
};

// The lines of the help, the sections of modify mode first when modifyFirst.
std::vector<HelpLine> HelpLines(bool modifyFirst);

// Lines the help box shows at once, and the characters of a meaning on one.
constexpr int HelpVisibleLines = 24;
constexpr std::size_t HelpMeaningWidth = 44;

} // namespace features
