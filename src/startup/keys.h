// The keys of the main loop, one table for the keys of every mode and one
// per mode: what each key does and how the help box names it. HandleKey
// applies the first row that matches (every mode's rows first); the help box
// lists the same rows, so that a key added here appears in both.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "screen/frame.h"
#include "ui/events.h"

namespace startup {

enum KeyAction : std::uint8_t {
    KeyRunsCommand,     // RunCommand(command)
    KeyRunsLastCommand, // RunCommand(the last button of the bar shown): help
    KeyShowsInfo,       // the information box, without button feedback
    KeyFinds,           // the find service
    KeyBlanks,          // the screen blanker, then a full redraw
    KeyBringsToFront,   // the F8 service: run mode, the page before; modify mode, the
                        // picked item to the front
    KeyFirstPage,       // page 1, from page 2 or above
    KeyLastPage,        // the highest page that may be shown
    KeyFirstPageOrExit, // page 1; on page 1 the Exit command
    KeyPageBefore,      // the page before, without button feedback
    KeyPageAfter,       // the page after, without button feedback
    KeyEditsItem,       // the editor's key for the picked item
};

struct KeyBinding {
    std::uint8_t code;     // the key code: character, or 128 + scan code
    std::string_view name; // as the help box shows it
    KeyAction action;
    std::uint8_t command;     // for KeyRunsCommand
    std::string_view meaning; // as the help box shows it
    // In modify mode, when it means something else there.
    std::string_view modifyMeaning = {};
};

inline constexpr std::array EveryModeKeys = {
    KeyBinding{ui::FKey(1), "F1", KeyRunsLastCommand, 0, "Help"},
    KeyBinding{ui::FKey(2), "F2", KeyShowsInfo, 0, "Information"},
    KeyBinding{ui::FKey(3), "F3", KeyFinds, 0, "Find an item"},
    KeyBinding{ui::FKey(5), "F5", KeyBlanks, 0, "Screen blanker"},
    KeyBinding{ui::FKey(8), "F8", KeyBringsToFront, 0, "Back to the page shown before",
               "Picked item to the front"},
    KeyBinding{ui::KeyHome, "Home", KeyFirstPage, 0, "First page"},
    KeyBinding{ui::KeyEnd, "End", KeyLastPage, 0, "Last page"},
};

inline constexpr std::array RunModeKeys = {
    KeyBinding{ui::KeyEsc, "Esc", KeyFirstPageOrExit, 0, "Page 1; there, Exit"},
    KeyBinding{ui::AltKey('X'), "Alt-X", KeyRunsCommand, screen::CommandExit, "Exit"},
    KeyBinding{ui::AltKey('U'), "Alt-U", KeyRunsCommand, screen::CommandUtility, "Utility"},
    KeyBinding{ui::AltKey('I'), "Alt-I", KeyRunsCommand, screen::CommandInfo, "Info"},
    KeyBinding{ui::AltKey('O'), "Alt-O", KeyRunsCommand, screen::CommandDos, "DOS"},
    KeyBinding{ui::AltKey('P'), "Alt-P", KeyRunsCommand, screen::CommandPage, "Page"},
    KeyBinding{ui::AltKey('F'), "Alt-F", KeyRunsCommand, screen::CommandFile, "File"},
    KeyBinding{ui::AltKey('L'), "Alt-L", KeyRunsCommand, screen::CommandLoad, "Load"},
    KeyBinding{ui::AltKey('M'), "Alt-M", KeyRunsCommand, screen::CommandModify, "Modify"},
    KeyBinding{ui::KeyPgUp, "PgUp", KeyRunsCommand, screen::CommandPageBefore, "Page before"},
    KeyBinding{ui::KeyPgDn, "PgDn", KeyRunsCommand, screen::CommandPageAfter, "Page after"},
};

inline constexpr std::array ModifyModeKeys = {
    KeyBinding{ui::KeyEsc, "Esc", KeyRunsCommand, screen::CommandDone, "Done"},
    KeyBinding{ui::AltKey('D'), "Alt-D", KeyRunsCommand, screen::CommandDone, "Done"},
    KeyBinding{ui::AltKey('E'), "Alt-E", KeyRunsCommand, screen::CommandEdit, "Edit"},
    KeyBinding{ui::AltKey('T'), "Alt-T", KeyRunsCommand, screen::CommandTitle, "Title"},
    KeyBinding{ui::AltKey('P'), "Alt-P", KeyRunsCommand, screen::CommandProtect, "Protect"},
    KeyBinding{ui::AltKey('A'), "Alt-A", KeyRunsCommand, screen::CommandAdd, "Add"},
    KeyBinding{ui::AltKey('S'), "Alt-S", KeyRunsCommand, screen::CommandSetup, "Setup"},
    KeyBinding{ui::AltKey('L'), "Alt-L", KeyRunsCommand, screen::CommandDelete, "Delete"},
    KeyBinding{ui::AltKey('Z'), "Alt-Z", KeyRunsCommand, screen::CommandSize, "Size"},
    KeyBinding{ui::AltKey('C'), "Alt-C", KeyRunsCommand, screen::CommandCopy, "Copy"},
    KeyBinding{ui::AltKey('M'), "Alt-M", KeyRunsCommand, screen::CommandMove, "Move"},
    KeyBinding{ui::KeyPgUp, "PgUp", KeyPageBefore, 0, "Page before"},
    KeyBinding{ui::KeyPgDn, "PgDn", KeyPageAfter, 0, "Page after"},
    KeyBinding{ui::KeyEnter, "Enter", KeyEditsItem, 0, "Edit the picked item"},
    KeyBinding{ui::KeyUp, "Up", KeyEditsItem, 0, "Picked item up"},
    KeyBinding{ui::KeyDown, "Down", KeyEditsItem, 0, "Picked item down"},
    KeyBinding{ui::KeyLeft, "Left", KeyEditsItem, 0, "Picked item left"},
    KeyBinding{ui::KeyRight, "Right", KeyEditsItem, 0, "Picked item right"},
    KeyBinding{ui::KeyTab, "Tab", KeyEditsItem, 0, "Pick the next item"},
    KeyBinding{ui::KeyDel, "Del", KeyEditsItem, 0, "Delete the item"},
    KeyBinding{ui::KeyCtrlZ, "Ctrl-Z", KeyEditsItem, 0, "Undo"},
};

// The command buttons of each mode's menu bar and what they do, as the help
// box shows them.
struct ButtonHelp {
    std::uint8_t command;
    std::string_view name;
    std::string_view meaning;
};

inline constexpr std::array RunModeButtons = {
    ButtonHelp{screen::CommandInfo, "Info", "The user, menu file, page, items and date"},
    ButtonHelp{screen::CommandLoad, "Load", "Loads another menu file"},
    ButtonHelp{screen::CommandModify, "Modify", "Modify mode: edit this menu"},
    ButtonHelp{screen::CommandPageBefore, "Left arrow", "The page before"},
    ButtonHelp{screen::CommandPage, "Page", "Chooses a page from the list"},
    ButtonHelp{screen::CommandPageAfter, "Right arrow", "The page after"},
    ButtonHelp{screen::CommandDos, "DOS", "A shell; EXIT comes back"},
    ButtonHelp{screen::CommandFile, "File", "The file manager"},
    ButtonHelp{screen::CommandUtility, "Utility", "Time log, phone book, mail"},
    ButtonHelp{screen::CommandExit, "Exit", "Leaves Tessaron"},
    ButtonHelp{screen::CommandHelp, "F1=Help", "This help"},
};

inline constexpr std::array ModifyModeButtons = {
    ButtonHelp{screen::CommandAdd, "Add", "Adds an item to the page"},
    ButtonHelp{screen::CommandEdit, "Edit", "Changes an item's label and command"},
    ButtonHelp{screen::CommandCopy, "Copy", "Copies an item"},
    ButtonHelp{screen::CommandMove, "Move", "Moves an item, also to another page"},
    ButtonHelp{screen::CommandSize, "Size", "Changes an item's size"},
    ButtonHelp{screen::CommandDelete, "Delete", "Deletes an item"},
    ButtonHelp{screen::CommandTitle, "Title", "Changes the page's title"},
    ButtonHelp{screen::CommandProtect, "Protect", "Passwords of the page and the menu"},
    ButtonHelp{screen::CommandSetup, "Setup", "Colours, sounds, passwords, the blanker"},
    ButtonHelp{screen::CommandDone, "Done", "Saves the changes and goes back"},
    ButtonHelp{screen::CommandModifyHelp, "F1=Help", "This help"},
};

// What a speed key does in each mode, as the help box says it.
inline constexpr std::string_view RunSpeedKeys =
    "An item's speed key (letter, digit or sign) starts it.";
inline constexpr std::string_view ModifySpeedKeys =
    "A speed key picks its item; Shift+arrow moves it 1 pixel.";

} // namespace startup
