// File list windows: up to four framed, scrollable lists of drives,
// directories, files, empty rows or the lines of a text file, stacked front to
// back; the front one takes the keys and mouse presses that GetEvent hands it.
//
// Index:
//   kinds, parts, entries and windows       (the records)
//   the state record                         (Lists, ResetFileLists)
//   the store (file_list_store.cpp)          filling, entries, text pages, choice
//   the windows (file_list_window.cpp)       opening, stacking, layout, drawing
//   interaction (file_list_input.cpp)        keys, clicks, scrolling, tagging
//   hooks                                    what the dialogs and GetEvent call
//
// Entries are heap records owned by their window, in a doubly linked list in
// display order. A fill keeps them sorted as each one arrives; the place of a
// new entry is found through a search tree threaded through the entries, so a
// list of n entries costs n log n comparisons, and the order is the one of
// inserting each entry in front of the first entry with a greater name.
// Names hold the DOS 8.3 names (aliases for host names DOS cannot hold), so
// the order follows the DOS names.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "common/text.h"
#include "filelist/walker.h"

namespace filelist {

// --- Kinds, parts, entries and windows ------------------------------------------------

enum ListKind : std::uint8_t {
    ListDirectories = 1, // drives, "\" and "..", subdirectories (and files matching Mask)
    ListText = 2,        // the lines of the text file Directory, wrapped
    ListMatching = 3,    // as ListDirectories with a mask
    ListDriveSearch = 4, // drives and every matching file of the drive, by path
    ListPrograms = 5,    // drives, directories, .EXE, .COM and .BAT files
    ListRows = 6,        // BlankCount empty rows
    ListPanel = 7,       // an empty panel with a scroll bar
    ListNames = 8,       // matching files without their extensions
    ListDrives = 9,      // the drives only
    ListTree = 10,       // the drive's tree: the subdirectories of the root, of TreeOpen and
                         // of each directory on the way to it
    ListFiles = 11,      // the files of Directory that match Mask (all when empty)
};

// FileListEvent's answer when the input went to another window (Tab, or a
// press on a window behind the front one) or a window's choice was shown in
// its follower: the window acted, nothing was chosen.
constexpr std::uint8_t ListInputMoved = 8;

enum PartId : std::uint8_t {
    SortButton = 1,
    TitleBar = 2,
    ScrollTrack = 3,
    ScrollThumb = 4,
    ScrollUpButton = 5,
    ScrollDownButton = 6,
    ListArea = 7,
};

// Entry types beyond the DOS attribute byte of a file.
constexpr std::uint8_t TypeDirectory = 0x10; // also "\" and ".."
constexpr std::uint8_t TypeDrive = 0x80;
constexpr std::uint8_t TypePseudo = 0x20; // "< NEW >" and the empty rows

constexpr std::string_view NewEntryName = "< NEW >";

struct WindowPart {
    std::int16_t Id = 0; // the part's number; 0 when the window has no such part
    std::int16_t X = 0;
    std::int16_t Y = 0;
    std::int16_t W = 0;
    std::int16_t H = 0;
    PromptText Label;
};

struct FileListEntry {
    Text<80> Name;
    std::uint8_t Type = 0;
    bool Tag = false;
    FileListEntry* Next = nullptr;
    FileListEntry* Prev = nullptr;
    // The search tree of a fill in progress (by name, then by arrival).
    FileListEntry* Left = nullptr;
    FileListEntry* Right = nullptr;
    std::uint32_t Priority = 0;
};

constexpr int WindowCount = 4;
constexpr int TextPageLineCount = 60;
constexpr std::size_t TextLineLength = 128;

struct FileListWindow {
    bool InUse = false;
    bool OfferNew = false;    // the list offers "< NEW >"
    bool MultiSelect = false; // entries may be tagged
    PathText Directory;       // C:\ or C:\UTIL; for ListText the file
    PathText Mask;
    std::uint8_t Kind = 0;
    std::uint8_t Rows = 0; // rows the list area shows
    std::uint8_t BlankCount = 0;
    std::uint8_t ListColour = 0;
    std::uint8_t ListTextColour = 0;
    std::uint8_t TrackColour = 0;
    std::uint8_t TitleColour = 0;
    std::uint8_t TitleTextColour = 0;
    std::int16_t RowHeight = 10;
    std::int16_t X = 0;
    std::int16_t Y = 0;
    std::int16_t Width = 0;
    std::int16_t Height = 0;
    std::int32_t Count = 0; // entries; ListText: display lines plus one
    std::int32_t Top = 0;   // entry in the first row
    std::int32_t Current = 0;
    FileListEntry* Head = nullptr;
    std::array<WindowPart, 8> Parts{}; // 1..7
    FileListEntry* Tail = nullptr;     // the last entry
    FileListEntry* Tree = nullptr;     // the search tree while the list fills
    // The window that lists what this one's chosen entry names: a drive list
    // feeds a tree, a tree a file list. 0: none.
    std::uint8_t Follower = 0;
    // A tree: the directory opened in it. A fill takes a Directory longer
    // than a root as the one to open; Directory becomes the drive's root.
    PathText TreeOpen;
};

// A remembered place in a text file: display line Line begins at byte Offset
// with the start of a file line.
struct TextLineStart {
    std::int32_t Line = 0;
    std::uint32_t Offset = 0;
};

// --- The state record --------------------------------------------------------------------

struct FileListState {
    std::array<FileListWindow, WindowCount + 1> Windows{}; // 1..4
    // Windows, front to back: Stack[0] is ActiveFileList.
    std::uint8_t ActiveFileList = 0;
    std::array<std::uint8_t, WindowCount> FileListStack{};
    std::uint8_t StackDepth = 0;
    std::int16_t ListButtonSize = 19; // 2 * CellWidth + 3

    // The fill in progress.
    std::uint8_t FillingList = 0;
    bool ListOutOfMemory = false;
    bool AcceptDirectories = false;
    bool FilesFirst = false; // files before directories and drives
    // The entries one fill may allocate before memory counts as exhausted;
    // negative: no limit. Tests set it to make memory run out.
    std::int64_t EntryLimit = -1;
    std::int64_t FillAllocations = 0; // entries allocated by the fill in progress
    std::uint32_t TreeSeed = 0x9E3779B9u;

    // The page of the text window read last, lines 1..60.
    std::array<Text<TextLineLength>, TextPageLineCount + 1> TextPageLines{};
    // Line starts of the text file read last, for paging without reading it
    // from its start: valid for that file at that size, time and width.
    PathText TextFile;
    std::uint32_t TextFileSize = 0;
    std::uint32_t TextFileTime = 0;
    int TextWidth = 0;
    std::vector<TextLineStart> TextStarts;
    // Bytes read from text files (measured by the benchmarks and tests).
    std::uint64_t TextBytesRead = 0;

    // The press being handled brought its window to the front: for that
    // window it is a first press, even on the row that was current.
    bool PressFocused = false;

    // The DOS error of the last drive or directory that could not be
    // entered (0 when the last one was entered).
    int EnterError = 0;

    // The walk in progress (WalkTree).
    Text<12> WalkMask;
    std::uint8_t WalkAttributes = 0;
    WalkCallback WalkProc = nullptr;
    std::uint8_t WalkStatus = 0;
    std::vector<Text<12>>* WalkSubdirs = nullptr; // the directory being searched
    // MeasureTree's totals.
    std::uint32_t MeasureBytes = 0;
    std::uint32_t MeasureCount = 0;
};

extern FileListState Lists;
// Frees every window's entries and returns to the values before start-up.
void ResetFileLists();

// --- The store ---------------------------------------------------------------------------

// Rebuilds the window's entries from its kind, directory, mask, OfferNew and
// BlankCount. False when memory ran out: the list is then empty.
bool FillFileList(std::uint8_t w);
// Releases all entries; Count, Top and Current become 0.
void FreeEntries(std::uint8_t w);
// The entry at index (from 0); null at or past the end; the first below 0.
FileListEntry* EntryAt(std::uint8_t w, std::int32_t index);
// Reads the text window's page that begins with display line first (from 1)
// into TextPageLines; sets Count when the file's end was reached.
void ReadTextPage(std::uint8_t w, std::int32_t first);
// The byte offset of the file line that holds display line (from 1) of the
// text window, and the display line at which the file line beginning at
// offset starts. Both read only from the nearest remembered line start.
std::uint32_t TextOffsetOfLine(std::uint8_t w, std::int32_t line);
std::int32_t TextLineAtOffset(std::uint8_t w, std::uint32_t offset);
// Makes path the current directory and replaces it by its full form; a path
// that cannot be entered (or an empty one) becomes the current drive's root.
void ResolveDirectory(PathText& path);
// The window's directory and its current entry's name; isNew for "< NEW >".
void GetFileListChoice(std::uint8_t w, PathText& directory, PathText& name, bool& isNew);

// The fill's callback for every entry found (exposed for the tests).
void AddEntry(FindRecord& record, std::string_view directory);

// --- The windows -------------------------------------------------------------------------

// Sets the button size from the character cell and closes every window.
void InitFileLists();

struct OpenRequest {
    std::uint8_t Kind = ListPrograms;
    std::uint8_t ListColour = 0;
    std::uint8_t ListTextColour = 0;
    std::uint8_t TrackColour = 0;
    std::uint8_t TitleColour = 0;
    std::uint8_t TitleTextColour = 0;
    std::uint8_t BlankCount = 0;
    std::string_view Directory{};
    std::string_view Mask{};
    std::int16_t X = 0;
    std::int16_t Y = 0;
    std::int16_t Width = 0;
    std::int16_t Height = 0;
    bool OfferNew = false;
    bool MultiSelect = false;
};

// Opens a window in the lowest free slot, fills and draws it and puts it in
// front; answers its number, 0 when all four are in use.
std::uint8_t OpenFileList(const OpenRequest& request);
// Frees the window; the next one of the stack comes to the front, undrawn.
void CloseFileList(std::uint8_t w);
void ActivateFileList(std::uint8_t w, bool closing, bool full);
void DrawFileList(std::uint8_t w, bool full);
void DrawWindowPart(std::uint8_t w, std::uint8_t id, bool flag);
void DrawListArea(std::uint8_t w);
void DrawEntryRow(std::uint8_t w, const FileListEntry& e, std::int32_t row);
void DrawEntry(std::uint8_t w, std::int16_t x, std::int16_t y, std::int16_t width, std::int16_t h,
               const FileListEntry& e);
// Draws or removes (exclusive-or) the dotted frame round the current row.
void ToggleFocusFrame(std::uint8_t w);
// Places the thumb for Top within Count - Rows; redraws track and thumb.
void UpdateThumb(std::uint8_t w, bool redraw);
// The title: directory and mask, and the number of files of a drive search.
void SetFileListTitle(std::uint8_t w);
void DefinePart(std::uint8_t w, std::uint8_t id, std::int16_t x, std::int16_t y, std::int16_t wd,
                std::int16_t h, std::string_view label);

// --- Interaction -------------------------------------------------------------------------

// The front window's answer to a press (2 or 8) or key (32): 0, or the part
// acted on (7: an entry was chosen, or a text or panel area was clicked).
std::uint8_t FileListEvent(std::uint8_t event, std::uint8_t keyCode);
void SetCurrentEntry(std::uint8_t w, std::int32_t index);
// how: 1 line up, 2 line down, 3 page up, 4 page down.
void ScrollFileList(std::uint8_t w, int how);
// Scrolls line (from 1) to the top, or as near as the last page allows.
void ScrollToLine(std::uint8_t w, std::int32_t line);
void DragThumb(std::uint8_t w);
void SpeedSearch(char c);
bool ChooseEntry(std::int32_t index, bool byMouse);
bool DragSelect();
void LocateDirectory(std::uint8_t w, std::string_view path);
std::int32_t CountTagged(std::uint8_t w);
void TagAll(std::uint8_t w, bool tag);

// --- Windows side by side -------------------------------------------------------------------

// The open window whose frame holds (x, y), the front-most one when several
// do; 0 when none does.
std::uint8_t WindowAt(int x, int y);
// Brings the next open window (by number; the previous one with back) to the
// front. False when fewer than two are open.
bool FocusNextWindow(bool back);
// The full path that an entry of a tree window names.
PathText TreePath(std::uint8_t w, const FileListEntry& e);
// Lists the directory path in window w as its kind shows it (a tree: the
// drive's tree with path current; a drive list: path's drive current; other
// kinds: path's entries), draws it, and goes on to its follower. A directory
// that cannot be entered is left for the current drive's root; its error is
// kept in EnterError.
void ShowDirectory(std::uint8_t w, std::string_view path);
// Makes entry index current, moving the focus frame with it.
void MoveToEntry(std::uint8_t w, std::int32_t index);

// --- Hooks -------------------------------------------------------------------------------

// Gives GetEvent, the page drawing and the dialogs' file list controls their
// way to the windows. Called at start.
void InstallFileListHooks();

} // namespace filelist
