// The command line as the program and the launch-file runner read it: the
// saved switches, the user name's check and the command interpreter's name.
// Kept apart from the rest of the start-up, so that the runner links only
// these, the DOS layer and the path helpers (no display, no sound).
#include <string_view>

#include "platform/dos/dos.h"
#include "screen/paths.h"
#include "startup/globals.h"
#include "startup/launch.h"
#include "startup/startup.h"

namespace startup {

bool FindSwitch(char letter, PromptText& out) {
    out.clear();
    for (int i = 1; i <= SwitchCount; ++i) {
        std::string_view entry = SwitchList[i].view();
        bool match;
        if (letter == '?')
            match = entry.find('/') == std::string_view::npos || entry.substr(0, 2) == "/?";
        else
            match = entry.size() >= 2 && entry[0] == '/' && entry[1] == letter;
        if (match) out = entry;
    }
    return !out.empty();
}

void ReadSwitches(int argc, const char* const* argv) {
    int count = argc - 1;
    if (count < 0) count = 0;
    if (count > MaxSwitches) count = MaxSwitches;
    SwitchCount = static_cast<std::uint8_t>(count);
    for (int i = 1; i <= MaxSwitches; ++i)
        SwitchList[i].clear();
    for (int i = 1; i <= count; ++i)
        SwitchList[i] = screen::UpperCase(argv[i]);
}

bool ValidUserName(std::string_view name) {
    if (name.empty() || name.size() > 8) return false;
    for (unsigned char c : name) {
        if (c < 33 || c == 127) return false;
        // Besides what DOS names refuse, "~": through the !USER macro it would
        // split a command in two.
        if (std::string_view("\"*+,./:;<=>?[\\]|~").find(static_cast<char>(c)) !=
            std::string_view::npos)
            return false;
    }
    return true;
}

PathText ShellName() {
    LineText comspec = dos::GetEnv("COMSPEC");
    std::string_view v = comspec.view();
    return PathText(v.substr(0, v.find('.')));
}

} // namespace startup
