// The command line as the program and the launch-file runner read it: the
// saved switches, the user name's check and the command interpreter's name.
// Kept apart from the rest of the start-up, so that the runner links only
// these, the DOS layer and the path helpers (no display, no sound).
#include <string_view>

#include "common/table.h"
#include "platform/dos/dos.h"
#include "screen/paths.h"
#include "startup/globals.h"
#include "startup/launch.h"
#include "startup/startup.h"

namespace startup {

bool FindSwitch(char letter, PromptText& out) {
    out.clear();
    for (int i = 1; i <= State.SwitchCount; ++i) {
        std::string_view entry = At(State.SwitchList, i).view();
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
    State.SwitchCount = static_cast<std::uint8_t>(count);
    for (int i = 1; i <= MaxSwitches; ++i)
        At(State.SwitchList, i).clear();
    for (int i = 1; i <= count; ++i)
        At(State.SwitchList, i) = screen::UpperCase(argv[i]);
}

// A user name names per-user files and reaches commands through !USER, so it
// holds only letters, digits, "_" and "-": nothing a file name, a path or a
// command interpreter reads as more than a name.
bool ValidUserName(std::string_view name) {
    if (name.empty() || name.size() > 8) return false;
    for (char c : name)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
              c == '_' || c == '-'))
            return false;
    return true;
}

PathText ShellName() {
    LineText comspec = dos::GetEnv("COMSPEC");
    std::string_view v = comspec.view();
    // Only the last component's extension goes: "C:\DOS.6\COMMAND.COM" is "C:\DOS.6\COMMAND".
    std::size_t name = v.find_last_of("\\/:");
    name = name == std::string_view::npos ? 0 : name + 1;
    return PathText(v.substr(0, v.find('.', name)));
}

} // namespace startup
