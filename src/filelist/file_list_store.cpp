// The file list store: the window records, filling a list by its kind,
// sorted insertion, the pages of a text window and the read-out of a choice.
#include <climits>
#include <new>

#include "common/session.h"
#include "filelist/file_list.h"
#include "platform/dos/dos.h"
#include "screen/layout.h"
#include "screen/paths.h"
#include "screen/pointer.h"

namespace filelist {

FileListState Lists;

void ResetFileLists() {
    for (std::uint8_t w = 1; w <= WindowCount; ++w)
        FreeEntries(w);
    Lists = FileListState{};
}

namespace {

// Grouping characters: put in front of names while a list fills so that the
// byte order of names sorts the groups; removed by FinishEntries.
constexpr char NewGroup = 4;
char DriveGroup() {
    return Lists.FilesFirst ? static_cast<char>(255) : static_cast<char>(5);
}
char DirectoryGroup() {
    return Lists.FilesFirst ? static_cast<char>(254) : static_cast<char>(6);
}
// A tree's names are paths below the root whose backslashes are this
// character while the list fills, so that a directory sorts before its
// subdirectories and those before the next directory; the root is the
// separator alone, first of all.
constexpr char TreeSeparator = 1;

bool IsGroupChar(char c) {
    auto u = static_cast<unsigned char>(c);
    return u == 4 || u == 5 || u == 6 || u == 254 || u == 255;
}

FileListWindow& Win(std::uint8_t w) {
    return Lists.Windows[w];
}

// Byte order, unsigned, the shorter of two names that begin alike first.
bool NameLess(const Text<80>& a, const Text<80>& b) {
    return a.view() < b.view();
}

std::uint32_t NextPriority() {
    auto& g = Lists;
    // xorshift: priorities need only be spread, not secret.
    std::uint32_t x = g.TreeSeed;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    g.TreeSeed = x;
    return x;
}

// Puts e into the fill's search tree (a treap by name; an equal name goes
// right, after the entries already there). successor receives the entry with
// the smallest name greater than e's: e belongs in front of it in the list.
FileListEntry* TreeInsert(FileListEntry* node, FileListEntry* e, FileListEntry*& successor) {
    if (node == nullptr) return e;
    if (NameLess(e->Name, node->Name)) {
        successor = node;
        node->Left = TreeInsert(node->Left, e, successor);
        if (node->Left->Priority > node->Priority) {
            FileListEntry* l = node->Left;
            node->Left = l->Right;
            l->Right = node;
            return l;
        }
    } else {
        node->Right = TreeInsert(node->Right, e, successor);
        if (node->Right->Priority > node->Priority) {
            FileListEntry* r = node->Right;
            node->Right = r->Left;
            r->Left = node;
            return r;
        }
    }
    return node;
}

void LinkBefore(FileListWindow& win, FileListEntry* e, FileListEntry* next) {
    e->Next = next;
    if (next == nullptr) {
        e->Prev = win.Tail;
        if (win.Tail)
            win.Tail->Next = e;
        else
            win.Head = e;
        win.Tail = e;
        return;
    }
    e->Prev = next->Prev;
    if (next->Prev)
        next->Prev->Next = e;
    else
        win.Head = e;
    next->Prev = e;
}

// In front of the first entry whose name is greater, at the end when none is.
void InsertSorted(FileListWindow& win, FileListEntry* e) {
    e->Priority = NextPriority();
    FileListEntry* successor = nullptr;
    win.Tree = TreeInsert(win.Tree, e, successor);
    LinkBefore(win, e, successor);
}

FileListEntry* NewEntry() {
    auto& g = Lists;
    if (g.EntryLimit >= 0 && g.FillAllocations >= g.EntryLimit) return nullptr;
    auto* e = new (std::nothrow) FileListEntry;
    if (e != nullptr) ++g.FillAllocations;
    return e;
}

void AddPseudoEntry(std::string_view text, std::uint8_t type) {
    FindRecord r;
    r.Name = text.substr(0, 8);
    r.Attr = type;
    AddEntry(r, "");
}

void AddDriveEntries() {
    for (char letter : session::State.AvailableDrives.view()) {
        const char name[] = {letter, ':'};
        AddPseudoEntry(std::string_view(name, 2), TypeDrive);
    }
}

void Scan(std::string_view pattern) {
    std::uint8_t status = 0;
    ScanDirectory(pattern, AttrAllEntries, AddEntry, status);
}

void Walk(const FileListWindow& win, std::string_view mask) {
    std::uint8_t status = 0;
    WalkTree(win.Directory.view(), mask, AttrAllEntries, AddEntry, status);
}

bool HasEntry(const FileListWindow& win, std::string_view name) {
    for (const FileListEntry* e = win.Head; e != nullptr; e = e->Next)
        if (e->Name.view() == name) return true;
    return false;
}

// Below a root, "." and ".." are made sure of (not in the lists of one sort
// of entry); then the grouping characters go, and "." shows as "\" (the
// drive's root). A tree's separators become backslashes again.
void FinishEntries(std::uint8_t w) {
    auto& g = Lists;
    FileListWindow& win = Win(w);
    if (win.Kind == ListTree) {
        for (FileListEntry* e = win.Head; e != nullptr; e = e->Next)
            for (std::size_t i = 0; i < e->Name.size(); ++i)
                if (e->Name[i] == TreeSeparator) e->Name[i] = '\\';
        return;
    }
    if (win.Directory.size() > 3 && win.Kind != ListDrives && win.Kind != ListFiles) {
        Text<80> dot, dotdot;
        dot += DirectoryGroup();
        dot += '.';
        dotdot = dot;
        dotdot += '.';
        bool haveDot = HasEntry(win, dot.view()), haveDotDot = HasEntry(win, dotdot.view());
        g.AcceptDirectories = true;
        if (!haveDot) AddPseudoEntry(".", TypeDirectory);
        if (!haveDotDot) AddPseudoEntry("..", TypeDirectory);
    }
    for (FileListEntry* e = win.Head; e != nullptr; e = e->Next) {
        if (!e->Name.empty() && IsGroupChar(e->Name[0])) e->Name.erase(0, 1);
        if (e->Name == ".") e->Name = "\\";
    }
}

// --- Text files ------------------------------------------------------------------------------

constexpr std::size_t TextBufferSize = 10240;
constexpr std::size_t FileLineLength = 255;
constexpr char CtrlZ = 0x1A;
// A line start is remembered every so many display lines.
constexpr std::int32_t LineStartSpacing = 64;

// A DOS text file read through the 10,240-byte buffer: lines end with CR LF
// (a lone CR or LF ends one too), Ctrl-Z ends the file.
struct TextReader {
    dos::Handle File = -1;
    std::array<char, TextBufferSize> Buffer{};
    std::uint32_t Start = 0; // file offset of Buffer[0]
    std::uint32_t Pos = 0;
    std::uint32_t Len = 0;

    bool Fill() {
        Start += Len;
        Pos = 0;
        Len = 0;
        std::uint32_t done = 0;
        if (dos::Read(File, Buffer.data(), TextBufferSize, done) != 0) return false;
        Len = done;
        Lists.TextBytesRead += done;
        return done > 0;
    }
    bool AtEnd() {
        if (Pos >= Len && !Fill()) return true;
        return Buffer[Pos] == CtrlZ;
    }
    std::uint32_t Offset() const { return Start + Pos; }
    bool SeekTo(std::uint32_t offset) {
        if (dos::Seek(File, offset) != 0) return false;
        Start = offset;
        Pos = 0;
        Len = 0;
        return true;
    }
    // The next line, at most 255 characters (the rest of a longer line is
    // skipped), and past its line end.
    void ReadLine(Text<FileLineLength>& line) {
        line.clear();
        while (!AtEnd()) {
            char c = Buffer[Pos++];
            if (c == '\n') return;
            if (c == '\r') {
                if (!AtEnd() && Buffer[Pos] == '\n') ++Pos;
                return;
            }
            if (line.size() < FileLineLength) line += c;
        }
    }
};

void TrimTrailingBlanks(Text<FileLineLength>& s) {
    while (!s.empty() && s.back() == ' ')
        s.erase(s.size() - 1, 1);
}

// The next display line of at most width characters from the rest of the
// current file line (a new file line when it is used up), broken after the
// last blank that fits.
Text<FileLineLength> NextPiece(TextReader& r, Text<FileLineLength>& rest, int width) {
    if (rest.empty()) r.ReadLine(rest);
    TrimTrailingBlanks(rest);
    Text<FileLineLength> piece;
    auto w = static_cast<std::size_t>(width);
    if (rest.size() > w) {
        std::size_t k = rest.view().substr(0, w).find_last_of(' ');
        k = k == std::string_view::npos ? w : k + 1;
        piece = rest.view().substr(0, k);
        rest.erase(0, k);
    } else {
        piece = rest;
        rest.clear();
    }
    TrimTrailingBlanks(rest);
    return piece;
}

// Keeps the remembered line starts only while they belong to this file as it
// is now, wrapped at this width.
void CheckLineStarts(std::string_view file, dos::Handle h, int width) {
    auto& g = Lists;
    std::uint32_t size = 0, time = 0;
    dos::FileSize(h, size);
    dos::GetFileTime(h, time);
    if (g.TextFile.view() == file && g.TextFileSize == size && g.TextFileTime == time &&
        g.TextWidth == width)
        return;
    g.TextFile = file;
    g.TextFileSize = size;
    g.TextFileTime = time;
    g.TextWidth = width;
    g.TextStarts.clear();
}

void RememberLineStart(std::int32_t line, std::uint32_t offset) {
    auto& starts = Lists.TextStarts;
    std::int32_t last = starts.empty() ? 1 : starts.back().Line;
    if (line >= last + LineStartSpacing) starts.push_back({line, offset});
}

} // namespace

// --- Filling ----------------------------------------------------------------------------------

void AddEntry(FindRecord& record, std::string_view directory) {
    auto& g = Lists;
    FileListWindow& win = Win(g.FillingList);
    constexpr std::uint8_t dirOrDrive = TypeDirectory | TypeDrive;
    if (g.AcceptDirectories ? (record.Attr & dirOrDrive) == 0 : (record.Attr & TypeDirectory) != 0)
        return;
    // A tree lists each directory once, under its own name.
    if (win.Kind == ListTree && !directory.empty() &&
        (record.Name.view() == "." || record.Name.view() == ".."))
        return;
    FileListEntry* e = NewEntry();
    if (e == nullptr) {
        g.ListOutOfMemory = true;
        return;
    }
    if (record.Attr & TypeDirectory)
        e->Type = TypeDirectory;
    else if (record.Attr & TypeDrive)
        e->Type = TypeDrive;
    else
        e->Type = record.Attr;

    switch (win.Kind) {
    case ListDriveSearch:
        if (e->Type == TypeDrive) {
            e->Name += DriveGroup();
            e->Name += record.Name.view();
        } else if (directory.size() == 3) {
            e->Name += DirectoryGroup();
            e->Name += record.Name.view();
        } else {
            e->Name = screen::JoinPath(directory.size() > 3 ? directory.substr(3) : "",
                                       record.Name.view())
                          .view();
        }
        break;
    case ListRows:
        e->Name = directory;
        break;
    case ListTree: {
        const std::string_view name = record.Name.view();
        if (directory.empty()) { // the root
            e->Name = name;
            break;
        }
        e->Name = screen::JoinPath(directory.size() > 3 ? directory.substr(3) : "", name).view();
        for (std::size_t i = 0; i < e->Name.size(); ++i)
            if (e->Name[i] == '\\') e->Name[i] = TreeSeparator;
        break;
    }
    case ListNames: {
        std::string_view name = record.Name.view();
        std::size_t dot = name.find('.');
        e->Name = name.substr(0, dot);
        if (dot != std::string_view::npos && dot + 4 < name.size()) e->Name += name.substr(dot + 4);
        break;
    }
    default:
        if (e->Type == TypeDirectory)
            e->Name += DirectoryGroup();
        else if (e->Type == TypeDrive)
            e->Name += DriveGroup();
        e->Name += record.Name.view();
        break;
    }
    e->Tag = false;
    ++win.Count;
    if (win.Kind == ListRows)
        LinkBefore(win, e, nullptr);
    else
        InsertSorted(win, e);
}

bool FillFileList(std::uint8_t w) {
    auto& g = Lists;
    screen::SetPointerShape(screen::WatchPointer);
    g.ListOutOfMemory = false;
    g.FillAllocations = 0;
    g.FillingList = w;
    FreeEntries(w);
    FileListWindow& win = Win(w);
    bool finish = true;
    switch (win.Kind) {
    case ListText:
        // The counting pass reads the whole text (and remembers its line
        // starts on the way).
        ReadTextPage(w, INT32_MAX);
        finish = false;
        break;
    case ListRows:
        g.AcceptDirectories = false;
        for (int i = 0; i < win.BlankCount; ++i)
            AddPseudoEntry("", TypePseudo);
        finish = false;
        break;
    case ListPrograms:
        g.AcceptDirectories = true;
        AddDriveEntries();
        Scan(screen::JoinPath(win.Directory, "*.*"));
        g.AcceptDirectories = false;
        for (std::string_view mask : {"*.EXE", "*.COM", "*.BAT"})
            Scan(screen::JoinPath(win.Directory, mask));
        break;
    case ListDriveSearch:
        g.AcceptDirectories = false;
        AddDriveEntries();
        if (win.Mask.empty()) {
            for (std::string_view mask : {"*.EXE", "*.COM", "*.BAT"})
                Walk(win, mask);
        } else {
            Walk(win, win.Mask.view());
        }
        break;
    case ListNames:
        g.AcceptDirectories = false;
        Scan(screen::JoinPath(win.Directory, win.Mask));
        finish = false;
        break;
    case ListPanel:
        finish = false;
        break;
    case ListDrives:
        g.AcceptDirectories = true;
        AddDriveEntries();
        break;
    case ListTree: {
        // Only the way to the open directory is read, never the whole drive.
        g.AcceptDirectories = true;
        if (win.Directory.size() > 3 ||
            win.TreeOpen.view().substr(0, 3) != win.Directory.view().substr(0, 3))
            win.TreeOpen = win.Directory;
        win.Directory = win.Directory.view().substr(0, 3);
        const char root[] = {TreeSeparator};
        AddPseudoEntry(std::string_view(root, 1), TypeDirectory);
        const std::string_view open = win.TreeOpen.view();
        for (std::size_t i = 3; win.Directory.size() == 3 && i <= open.size();) {
            Scan(screen::JoinPath(open.substr(0, i), "*.*"));
            if (i == open.size()) break;
            const std::size_t next = open.find('\\', i + 1);
            i = next == std::string_view::npos ? open.size() : next;
        }
        break;
    }
    case ListFiles:
        g.AcceptDirectories = false;
        Scan(screen::JoinPath(win.Directory, win.Mask.empty() ? "*.*" : win.Mask.view()));
        break;
    default: // ListDirectories, ListMatching
        g.AcceptDirectories = true;
        AddDriveEntries();
        Scan(screen::JoinPath(win.Directory, "*.*"));
        g.AcceptDirectories = false;
        Scan(screen::JoinPath(win.Directory, win.Mask));
        break;
    }
    if (finish) {
        if (win.OfferNew) {
            Text<8> item;
            item += NewGroup;
            item += NewEntryName;
            AddPseudoEntry(item.view(), TypePseudo);
        }
        FinishEntries(w);
    }
    win.Tree = nullptr;
    bool filled = !g.ListOutOfMemory;
    if (!filled) FreeEntries(w);
    screen::SetPointerShape(screen::ArrowPointer);
    return filled;
}

void FreeEntries(std::uint8_t w) {
    if (w < 1 || w > WindowCount) return;
    FileListWindow& win = Win(w);
    FileListEntry* e = win.Head;
    while (e != nullptr) {
        FileListEntry* next = e->Next;
        delete e;
        e = next;
    }
    win.Head = nullptr;
    win.Tail = nullptr;
    win.Tree = nullptr;
    win.Count = 0;
    win.Top = 0;
    win.Current = 0;
}

FileListEntry* EntryAt(std::uint8_t w, std::int32_t index) {
    FileListEntry* e = Win(w).Head;
    for (std::int32_t i = 0; e != nullptr && i < index; ++i)
        e = e->Next;
    return e;
}

// --- Text pages -------------------------------------------------------------------------------

namespace {

// The characters of a display line of text window w; below 1 none fit.
int TextWidth(const FileListWindow& win) {
    return (win.Parts[ListArea].W - 8) / screen::ScreenLayout.CellWidth;
}

// Opens the text window's file at the nearest remembered line start at or
// before display line first (or byte offset, when first is 0); n receives
// that start's display line. False when the file cannot be opened.
bool OpenTextAt(const FileListWindow& win, TextReader& r, int width, std::int32_t first,
                std::uint32_t offset, std::int32_t& n) {
    auto& g = Lists;
    if (dos::Open(win.Directory.view(), dos::OpenRead, r.File) != 0) return false;
    CheckLineStarts(win.Directory.view(), r.File, width);
    n = 1;
    for (auto it = g.TextStarts.rbegin(); it != g.TextStarts.rend(); ++it) {
        const bool before = first > 0 ? it->Line <= first : it->Offset <= offset;
        if (before && r.SeekTo(it->Offset)) {
            n = it->Line;
            break;
        }
    }
    return true;
}

} // namespace

std::uint32_t TextOffsetOfLine(std::uint8_t w, std::int32_t line) {
    const FileListWindow& win = Win(w);
    const int width = TextWidth(win);
    TextReader r;
    std::int32_t n = 1;
    if (width < 1 || !OpenTextAt(win, r, width, line < 1 ? 1 : line, 0, n)) return 0;
    Text<FileLineLength> rest;
    std::uint32_t lineStart = r.Offset();
    while (!(rest.empty() && r.AtEnd()) && n < line) {
        if (rest.empty()) {
            lineStart = r.Offset();
            RememberLineStart(n, lineStart);
        }
        NextPiece(r, rest, width);
        ++n;
    }
    const std::uint32_t at = rest.empty() ? r.Offset() : lineStart;
    dos::Close(r.File);
    return at;
}

std::int32_t TextLineAtOffset(std::uint8_t w, std::uint32_t offset) {
    const FileListWindow& win = Win(w);
    const int width = TextWidth(win);
    TextReader r;
    std::int32_t n = 1;
    if (width < 1 || !OpenTextAt(win, r, width, 0, offset, n)) return 0;
    Text<FileLineLength> rest;
    while (!(rest.empty() && (r.AtEnd() || r.Offset() >= offset))) {
        if (rest.empty()) RememberLineStart(n, r.Offset());
        NextPiece(r, rest, width);
        ++n;
    }
    dos::Close(r.File);
    return n;
}

void ReadTextPage(std::uint8_t w, std::int32_t first) {
    auto& g = Lists;
    FileListWindow& win = Win(w);
    for (auto& line : g.TextPageLines)
        line.clear();
    const int width = TextWidth(win);
    // A list area too narrow for one character shows no text.
    if (width < 1) return;

    TextReader r;
    std::int32_t n = 1;
    if (!OpenTextAt(win, r, width, first, 0, n)) return;
    Text<FileLineLength> rest;
    auto finished = [&] { return rest.empty() && r.AtEnd(); };
    while (!finished() && n < first) {
        if (rest.empty()) RememberLineStart(n, r.Offset());
        NextPiece(r, rest, width);
        ++n;
    }
    for (int p = 1; !finished() && p <= win.Rows && p <= TextPageLineCount; ++p) {
        if (rest.empty()) RememberLineStart(n, r.Offset());
        g.TextPageLines[static_cast<std::size_t>(p)] = NextPiece(r, rest, width).view();
        ++n;
    }
    if (r.AtEnd()) win.Count = n;
    dos::Close(r.File);
}

// --- Directories and the choice ------------------------------------------------------------

void ResolveDirectory(PathText& path) {
    screen::SetPointerShape(screen::WatchPointer);
    if (!path.empty()) {
        PathText full;
        if (dos::ChangeDir(path.view()) != 0 || dos::GetCurrentDir(0, full) != 0)
            path.clear();
        else
            path = full;
    }
    if (path.empty()) {
        PathText current;
        dos::GetCurrentDir(0, current);
        path = current.view().substr(0, 3);
    }
    screen::SetPointerShape(screen::ArrowPointer);
}

void GetFileListChoice(std::uint8_t w, PathText& directory, PathText& name, bool& isNew) {
    const FileListWindow& win = Win(w);
    name.clear();
    directory = win.Directory;
    if (const FileListEntry* e = EntryAt(w, win.Current)) name = e->Name.view();
    isNew = name.view() == NewEntryName;
}

} // namespace filelist
