// The DOS printer ports on the host. TS_LPT1..TS_LPT3 (and TS_COM1..TS_COM4
// for a printer on a serial port) say what each port is: "|command", a host
// command that receives the text on its standard input, or a file that the
// text is appended to. LPT1 without TS_LPT1 is the command "lp" when one is
// found on the PATH. The setting is the administrator's; nothing the user of
// the menu types ever becomes part of the command.
#pragma once

#include <string>
#include <string_view>

namespace printer {

// The answer of Print when the port leads nowhere.
constexpr int NotSetUp = -2;

enum TargetKind : unsigned char { TargetNone = 0, TargetCommand = 1, TargetFile = 2 };

struct Target {
    TargetKind Kind = TargetNone;
    std::string Where; // the command or the file
};

// What port ("LPT1".."LPT3", "COM1".."COM4", any letter case, an optional ":")
// leads to.
Target Resolve(std::string_view port);

// Sends text to the port: 0, NotSetUp, or a DOS error code (5 when the file
// cannot be opened, 160 when the command could not be run or failed, 101
// when the file could not take all of it).
int Print(std::string_view port, std::string_view text);

} // namespace printer
