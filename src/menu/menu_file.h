// The menu document: the page table, the item record and the menu file
// loader.
//
// A menu is a title and an optional password for each of 40 pages, the
// password of the Modify command and any number of items, each on one page.
// On disk it is a DOS text file (".MNU"):
//
//   Tessaron-1.07                     identification line
//   <Modify password>
//   <page count N>
//   <title>[FFh<password>]            N page lines, pages 1..N
//   <page> <Kind> <FillColour> <LineColour> <TextColour> <SpeedKey> <FontSize>
//   <X> <Y> <Width> <Height> <Argument> <Protected> <Extra> <Shape> <Align>
//   <FontName>                        per item: sixteen numbers (any layout),
//   <Label>                           then five text lines
//   <Directory>
//   <Command>
//   <Password>
//
// The writer (menu_writer.h) produces exactly what LoadMenu reads.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "common/text.h"

namespace menu {

constexpr int PageCount = 40; // pages are numbered 1..PageCount
constexpr std::string_view IdentificationLine = "Tessaron-1.07";
constexpr std::string_view UntitledPage = "Untitled";
constexpr std::size_t MenuReadBufferSize = 10240;

enum ItemKind : std::uint8_t {
    KindProgram = 4,  // write the launch batch file and end
    KindPageJump = 5, // go to another page
};

enum ItemShape : std::uint8_t {
    ShapePlain = 0,
    ShapeRounded = 1,
    ShapeDouble = 2,
    ShapeShadow = 3,
    ShapeRaised = 4,
};

using FontNameText = Text<8>;

// One button of a page. Owned by the item store (item_store.h).
struct MenuItem {
    std::uint8_t Kind = 0;       // KindProgram, KindPageJump; others only flash
    std::uint8_t Shape = 0;      // ItemShape
    std::uint8_t FillColour = 0; // palette indices
    std::uint8_t LineColour = 0;
    std::uint8_t TextColour = 0;
    std::uint8_t SpeedKey = 0; // character code compared with the upper-cased key; 0 none
    std::uint8_t FontSize = 0;
    std::uint8_t Protected = 0; // 1: the item's password is asked first
    std::uint8_t Extra = 0;     // kept in the file, not interpreted
    std::uint8_t Align = 0;     // label: 0 left, 1 centre, 2 right
    std::int16_t X = 0;         // top left, relative to the page area
    std::int16_t Y = 0;
    std::int16_t Width = 0;
    std::int16_t Height = 0;
    std::int16_t Argument = 0; // program: 1 = pause; page jump: page 1..40, -1 previous
    ItemText Label;            // "~" separates lines
    ItemText Directory;
    ItemText Command; // "~" separates commands
    PasswordText Password;
    bool Shown = false; // false: not drawn, sized from its label
    FontNameText FontName;
    MenuItem* Prev = nullptr;
    MenuItem* Next = nullptr;
};

// --- The page table (index 0 is unused) ----------------------------------------

// The menu model: the page table, the item lists' heads and the file's state.
struct MenuModel {
    std::array<PageTitleText, PageCount + 1> PageTitle{};
    std::array<PasswordText, PageCount + 1> PagePassword{};
    std::array<MenuItem*, PageCount + 1> PageItems{}; // first item of each page's list
    // Set by every change of the item lists and by editing actions that change
    // the menu; cleared by LoadMenu (and by a successful save).
    bool MenuModified = false;
    // Packed DOS date (high word) and time (low word) of the menu file when it
    // was loaded; 0 after a failed load and for a new menu.
    std::uint32_t MenuFileTime = 0;
    // The file's version as the host keeps it (dos::FileVersion), taken with
    // MenuFileTime: it tells another user's save apart also within the two
    // seconds of one time stamp. 0 with MenuFileTime 0.
    std::uint64_t MenuFileVersion = 0;
    // Records allocated by NewItem and not yet freed by DisposeItem.
    std::int32_t ItemCount = 0;
};

extern MenuModel Model;
// Frees every item and sets the page table to its defaults: the model before
// a menu is loaded.
void ResetModel();

// --- Hooks for what the interaction toolkit shows ------------------------------

// Called by LoadMenu with the result code of a failed load, where the message
// for that code is to be shown ("Invalid file format.", "Not enough memory!"
// ...). nullptr: nothing is shown. The message box code sets it at start.
extern void (*LoadErrorHook)(int code);
// Called with true when LoadMenu begins (the busy pointer) and with false when
// it ends (the normal pointer). nullptr: the pointer is left alone.
extern void (*BusyPointerHook)(bool busy);

// --- Loading -------------------------------------------------------------------

// Sets the page table and the Modify password to their defaults: page 1 titled
// with the banner, pages 2..40 "Untitled", no passwords.
void ResetPageTable();

// Loads a menu file into the page table and the item lists, which must be
// empty (ClearMenu). A file that does not exist gives a new, empty menu. A file
// whose first line is not the identification line goes to ConvertMenuFile.
// On failure every item is freed, LoadErrorHook receives the code (a DOS error
// code, 106 invalid format, -100 no memory) and MenuFileTime and MenuFileVersion are 0; the page
// titles keep what was read before the failure. MenuModified is false after.
bool LoadMenu(std::string_view fileName);

// Loads a menu file that LoadMenu did not recognise, in the forms this version
// still reads: the menu format under an identification line "Tessaron-" with
// any version number (digits, a point, digits; trailing blanks allowed), with
// lines ending in CR LF, LF or CR alone, and optionally a UTF-8 byte order mark
// in front. The result code: 0 with the model loaded; 106 for anything else.
// The item lists must be empty; on failure the caller frees what was read.
int ConvertMenuFile(std::string_view fileName);

} // namespace menu
