// The input script of a headless run (TS_INPUT): one command a line.
//
//   key NAME             one key (see display::KeyByName)
//   type TEXT            the rest of the line, one key per character
//   click X Y [right]    press and release a button at a pixel
//   press X Y [right]    press a button there
//   release X Y [right]  release it there
//   move X Y             move the pointer
//   shift down|up        hold or release Shift
//   wait MS              let that much time pass
//   snapshot FILE.png [X Y WIDTH HEIGHT]
//                        write the screen now, or that part of it
//   # ...                a comment; empty lines are skipped too
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/display/keys.h"

namespace display::script {

enum class Op : std::uint8_t {
    None, // a comment or an empty line
    Key,
    Type,
    Click,
    Press,
    Release,
    Move,
    ShiftDown,
    ShiftUp,
    Wait,
    Snapshot,
};

struct Command {
    Op op = Op::None;
    BiosKey key; // Key: as typed, and with Shift held
    BiosKey shiftedKey;
    std::string text; // Type: the characters in code page 437; Snapshot: the file
    int x = 0;        // Click, Press, Release, Move; Snapshot: the region's corner
    int y = 0;
    int width = 0; // Snapshot: the region, 0 for the whole screen
    int height = 0;
    int button = 1;       // 1 left, 2 right
    std::uint32_t ms = 0; // Wait
};

// Reads one line of the script. False, with the reason in error, when the
// line is no command.
bool Parse(std::string_view line, Command& out, std::string& error);

} // namespace display::script
