// File list interaction: the front window's keys and presses, moving the
// current row, scrolling by keys, buttons, track and thumb, the speed search,
// choosing and entering entries, tagging one by one, by range and all at
// once. Also the hooks through which GetEvent, the page drawing and the
// dialogs' file list controls reach the windows.
//
// The drags (thumb, range of rows, held scroll buttons) follow the mouse
// words that the mouse handler writes while the display waits for input, so
// their loops wait on the display between looks, never spin.
#include <cmath>
#include <vector>

#include "common/session.h"
#include "filelist/file_list.h"
#include "platform/display/display.h"
#include "platform/dos/dos.h"
#include "platform/graph/graph.h"
#include "screen/drawing.h"
#include "screen/layout.h"
#include "screen/paths.h"
#include "screen/pointer.h"
#include "screen/settings.h"
#include "screen/sounds.h"
#include "ui/dialog.h"
#include "ui/events.h"
#include "ui/page_render.h"

namespace filelist {

// A held button repeats its action or follows the pointer in steps of this
// long: the wait returns sooner when input comes.
constexpr std::uint32_t HeldWaitMs = 50;

namespace {

FileListWindow& Win(std::uint8_t w) {
    return Lists.Windows[w];
}

bool Inside(const WindowPart& p, int x, int y) {
    return p.X <= x && x <= p.X + p.W && p.Y <= y && y <= p.Y + p.H;
}

bool IsProgramName(std::string_view name) {
    return name.find(".EXE") != std::string_view::npos ||
           name.find(".COM") != std::string_view::npos ||
           name.find(".BAT") != std::string_view::npos;
}

// Top follows Current into the visible rows.
void KeepCurrentVisible(FileListWindow& win) {
    if (win.Current > win.Top + win.Rows - 1)
        win.Top = win.Current - win.Rows + 1;
    else if (win.Current < win.Top)
        win.Top = win.Current;
}

// The scroll buttons repeat while a button is held, at the pace of the
// display's wait.
void RepeatWhileHeld(std::uint8_t w, int how) {
    for (;;) {
        ScrollFileList(w, how);
        if (ui::Event.MouseButtons == 0) break;
        display::Wait(HeldWaitMs);
        if (ui::Event.MouseButtons == 0) break;
    }
}

// Enters the drive or directory e of the front window (it becomes the
// current one) and lists it. A drive or directory that cannot be entered, or
// whose entries cannot be read, leaves the window on its own directory (or,
// when that has gone, the start-up drive's root); its DOS error is kept in
// EnterError and a beep tells the user.
void EnterEntry(std::uint8_t w, const FileListEntry& e) {
    auto& g = Lists;
    FileListWindow& win = Win(w);
    screen::SetPointerShape(screen::WatchPointer);
    PathText saved = win.Directory;
    int rc = dos::ChangeDir(win.Directory.view());
    if (rc == 0) rc = dos::ChangeDir(e.Name.view());
    if (rc == 0) {
        // A directory that may be entered but not read would list as empty.
        dos::SearchRec probe;
        int found = dos::FindFirst("*.*", AttrAllEntries, probe);
        dos::FindClose(probe);
        if (found != 0 && found != 2 && found != 18) rc = found;
    }
    g.EnterError = rc;
    if (rc != 0) {
        screen::Beep();
        if (dos::ChangeDir(win.Directory.view()) != 0) {
            const char root[] = {session::State.StartDirectory[0], ':', '\\'};
            dos::ChangeDir(std::string_view(root, 3));
        }
    }
    if (win.Kind == ListDriveSearch) dos::ChangeDir("\\");
    PathText current;
    if (dos::GetCurrentDir(0, current) == 0) win.Directory = current;
    FillFileList(w);
    LocateDirectory(w, saved);
    SetFileListTitle(w);
    UpdateThumb(w, true);
    DrawWindowPart(w, ListArea, true);
}

void ShowIn(std::uint8_t w, std::string_view path, bool framed);

// Shows the drive or directory e of window w in w's follower. A drive that
// cannot be entered beeps and leaves the follower as it was.
void ShowChoice(std::uint8_t w, const FileListEntry& e) {
    FileListWindow& win = Win(w);
    PathText path;
    if (win.Kind == ListTree) {
        path = TreePath(w, e);
        Lists.EnterError = 0;
    } else {
        PathText current;
        int rc = dos::ChangeDir(e.Name.view());
        if (rc == 0) rc = dos::GetCurrentDir(0, current);
        Lists.EnterError = rc;
        if (rc != 0) {
            screen::Beep();
            return;
        }
        path = current;
    }
    // A tree opens the chosen directory in itself; the focus frame is the
    // event's to draw.
    if (win.Kind == ListTree)
        ShowIn(w, path.view(), false);
    else if (win.Follower != 0)
        ShowIn(win.Follower, path.view(), true);
    else {
        PathText dir = path;
        ResolveDirectory(dir);
    }
}

// Applies the dragged range: rows lo..hi of the last pass take v between the
// anchor a and the pointer r, and the opposite value elsewhere.
void ApplyRange(std::uint8_t w, std::int32_t lo, std::int32_t hi, std::int32_t a, std::int32_t r,
                bool v) {
    FileListWindow& win = Win(w);
    std::int32_t from = a < r ? a : r, to = a < r ? r : a;
    FileListEntry* e = EntryAt(w, lo);
    for (std::int32_t row = lo; row <= hi && e != nullptr; ++row, e = e->Next) {
        if (e->Type == TypeDrive || e->Name == "\\" || e->Name == "..") continue;
        bool tag = (row >= from && row <= to) ? v : !v;
        if (tag == e->Tag) continue;
        e->Tag = tag;
        if (row >= win.Top && row <= win.Top + win.Rows - 1) DrawEntryRow(w, *e, row - win.Top);
    }
}

} // namespace

// --- Moving and scrolling ----------------------------------------------------------------

void SetCurrentEntry(std::uint8_t w, std::int32_t index) {
    FileListWindow& win = Win(w);
    std::int32_t top = win.Top;
    if (index >= win.Count)
        index = win.Count - 1;
    else if (index < 0)
        index = 0;
    win.Current = index;
    KeepCurrentVisible(win);
    if (win.Top != top) {
        UpdateThumb(w, true);
        DrawWindowPart(w, ListArea, false);
    }
}

void ScrollToLine(std::uint8_t w, std::int32_t line) {
    FileListWindow& win = Win(w);
    const std::int32_t last = std::max<std::int32_t>(0, win.Count - win.Rows);
    win.Top = std::min(line - 1, last);
    UpdateThumb(w, true);
    DrawWindowPart(w, ListArea, false);
}

void ScrollFileList(std::uint8_t w, int how) {
    FileListWindow& win = Win(w);
    const std::int32_t top = win.Top, rows = win.Rows;
    switch (how) {
    case 1:
        if (win.Top > 0) --win.Top;
        break;
    case 2:
        if (win.Count - rows > win.Top) ++win.Top;
        break;
    case 3:
        win.Top = win.Top - rows > 0 ? win.Top - rows : 0;
        break;
    case 4:
        if (win.Top + rows <= win.Count - rows)
            win.Top += rows;
        else if (rows < win.Count)
            win.Top = win.Count - rows;
        break;
    default:
        break;
    }
    if (win.Top != top) {
        UpdateThumb(w, true);
        win.Current += win.Top - top;
        if (win.Kind != ListPanel) DrawWindowPart(w, ListArea, false);
    }
}

void DragThumb(std::uint8_t w) {
    FileListWindow& win = Win(w);
    auto& ev = ui::Event;
    const std::int32_t t0 = win.Top;
    const std::int16_t b = Lists.ListButtonSize;
    const WindowPart track = win.Parts[ScrollTrack];
    const int tx = win.Parts[ScrollThumb].X - 2, ty = win.Parts[ScrollThumb].Y - 3;
    int tw = b - 2;
    const int th = b;
    const int dx = ev.EventX - tx, dy = ev.EventY - ty;
    screen::MouseSetYRange(static_cast<std::int16_t>(track.Y + dy),
                           static_cast<std::int16_t>(track.Y + track.H - th + dy));
    screen::MouseSetXRange(static_cast<std::int16_t>(track.X + dx),
                           static_cast<std::int16_t>(track.X + dx));
    const int maxX = screen::ScreenLayout.MaxX;
    if (tx + tw > maxX) tw = maxX - tx;

    screen::MouseHide();
    std::vector<std::uint8_t> image(graph::ImageSize(tx, ty, tx + tw, ty + th));
    graph::GetImage(tx, ty, tx + tw, ty + th, image.data());
    do {
        graph::PutImage(ev.EventX - dx, ev.EventY - dy, image.data(), graph::CopyPut);
        if (win.Count > win.Rows) {
            win.Parts[ScrollThumb].Y = static_cast<std::int16_t>(ev.EventY - dy + 3);
            const double share =
                static_cast<double>(win.Parts[ScrollThumb].Y - 3 - track.Y) / (track.H - b);
            const auto top = static_cast<std::int32_t>(std::lround((win.Count - win.Rows) * share));
            if (top != win.Top) {
                win.Current += top - win.Top;
                win.Top = top;
                if (win.Kind != ListText && win.Kind != ListPanel)
                    DrawWindowPart(w, ListArea, false);
            }
        }
        // Until the pointer moves or a button changes.
        screen::MouseShow();
        ev.MouseEventMask = 0;
        const std::int16_t startY = ev.EventY;
        for (;;) {
            const auto stop = static_cast<std::uint8_t>(ev.MouseEventMask & 0xFF);
            ev.EventY = ev.MouseY;
            ev.EventButtons = static_cast<std::uint8_t>(ev.MouseButtons & 0xFF);
            if (stop != 0 || ev.EventY != startY || ev.EventButtons == 0) break;
            display::Wait(HeldWaitMs);
        }
        screen::MouseHide();
        screen::SelectFill(win.TrackColour);
        graph::Bar(track.X + 1, track.Y + 1, track.X + track.W - 1, track.Y + track.H - 1);
    } while (ev.EventButtons != 0);
    screen::MouseShow();
    screen::MouseSetYRange(0, screen::ScreenLayout.MaxY);
    screen::MouseSetXRange(0, screen::ScreenLayout.MaxX);
    ev.MouseEventMask = 0;
    DrawWindowPart(w, ScrollThumb, false);
    // A text view reads its file for every drawing: it is drawn once, now.
    if (win.Kind == ListText && win.Top != t0) DrawWindowPart(w, ListArea, false);
}

void SpeedSearch(char c) {
    const std::uint8_t w = Lists.ActiveFileList;
    FileListWindow& win = Win(w);
    FileListEntry* e = EntryAt(w, win.Current);
    if (e == nullptr) return;
    std::int32_t i = win.Current;
    bool found = false;
    do {
        e = e->Next;
        ++i;
        if (e == nullptr) {
            e = win.Head;
            i = 0;
        }
        // A tree's entry goes by its last name, as it is shown.
        std::string_view name = e->Name.view();
        if (win.Kind == ListTree && name.rfind('\\') != std::string_view::npos)
            name = name.substr(name.rfind('\\') + 1);
        found = !name.empty() && name[0] == c;
    } while (!found && i != win.Current);
    if (!found) {
        screen::Beep();
        return;
    }
    const std::int32_t top = win.Top;
    win.Current = i;
    KeepCurrentVisible(win);
    if (win.Top != top) {
        UpdateThumb(w, true);
        DrawWindowPart(w, ListArea, false);
    }
}

void LocateDirectory(std::uint8_t w, std::string_view path) {
    FileListWindow& win = Win(w);
    std::int32_t n = 0;
    for (const FileListEntry* e = win.Head; e != nullptr; e = e->Next) {
        ++n;
        if (e->Type == TypeDirectory &&
            screen::JoinPath(win.Directory, e->Name.view()).view() == path) {
            win.Current = n - 1;
            KeepCurrentVisible(win);
            return;
        }
    }
}

// --- Windows side by side -----------------------------------------------------------------

std::uint8_t WindowAt(int x, int y) {
    const auto& g = Lists;
    for (std::uint8_t i = 0; i < g.StackDepth; ++i) {
        const FileListWindow& win = Win(g.FileListStack[i]);
        if (x >= win.X - 2 && x <= win.X + win.Width + 2 && y >= win.Y - 2 &&
            y <= win.Y + win.Height + 2)
            return g.FileListStack[i];
    }
    return 0;
}

bool FocusNextWindow(bool back) {
    const auto& g = Lists;
    if (g.StackDepth < 2) return false;
    std::uint8_t w = g.ActiveFileList;
    do {
        w = back ? static_cast<std::uint8_t>(w == 1 ? WindowCount : w - 1)
                 : static_cast<std::uint8_t>(w == WindowCount ? 1 : w + 1);
    } while (!Win(w).InUse);
    ActivateFileList(w, false, true);
    return true;
}

PathText TreePath(std::uint8_t w, const FileListEntry& e) {
    const FileListWindow& win = Win(w);
    if (e.Name == "\\") return win.Directory;
    return screen::JoinPath(win.Directory, e.Name.view());
}

void ShowDirectory(std::uint8_t w, std::string_view path) {
    Lists.EnterError = 0;
    ShowIn(w, path, true);
}

namespace {

void ShowIn(std::uint8_t w, std::string_view path, bool framed) {
    if (w < 1 || w > WindowCount || !Win(w).InUse) return;
    FileListWindow& win = Win(w);
    PathText dir = path;
    const int rc = path.empty() ? 0 : dos::ChangeDir(path);
    if (rc != 0) { // gone since it was listed
        Lists.EnterError = rc;
        screen::Beep();
    }
    ResolveDirectory(dir);
    if (win.Kind == ListTree || win.Kind == ListDrives) {
        const std::string_view root = dir.view().substr(0, 3);
        if (win.Kind == ListDrives) {
            win.Directory = root;
            if (win.Count == 0) FillFileList(w);
        } else {
            win.Directory = dir; // the tree opens it
            win.TreeOpen = dir;
            FillFileList(w);
        }
        std::int32_t n = 0;
        for (const FileListEntry* e = win.Head; e != nullptr; e = e->Next, ++n) {
            const bool match = win.Kind == ListTree ? TreePath(w, *e) == dir
                                                    : !e->Name.empty() && e->Name[0] == dir[0];
            if (match) {
                win.Current = n;
                KeepCurrentVisible(win);
                break;
            }
        }
        // The walk of the tree leaves the current directory elsewhere.
        dos::ChangeDir(dir.view());
    } else {
        win.Directory = dir;
        FillFileList(w);
    }
    UpdateThumb(w, false);
    DrawFileList(w, false);
    DrawWindowPart(w, ListArea, true);
    if (framed) ToggleFocusFrame(w);
    SetFileListTitle(w);
    if (win.Follower != 0 && win.Follower != w) ShowIn(win.Follower, dir.view(), true);
}

} // namespace

void MoveToEntry(std::uint8_t w, std::int32_t index) {
    FileListWindow& win = Win(w);
    if (!win.InUse) return;
    const bool framed = win.Kind != ListText && win.Kind != ListPanel;
    if (framed) ToggleFocusFrame(w);
    SetCurrentEntry(w, index);
    if (framed) ToggleFocusFrame(w);
}

// --- Choosing and tagging --------------------------------------------------------------------

std::int32_t CountTagged(std::uint8_t w) {
    std::int32_t n = 0;
    for (const FileListEntry* e = Win(w).Head; e != nullptr; e = e->Next)
        n += e->Tag ? 1 : 0;
    return n;
}

void TagAll(std::uint8_t w, bool tag) {
    FileListWindow& win = Win(w);
    screen::MouseHide();
    std::int32_t k = 0;
    for (FileListEntry* e = win.Head; e != nullptr; e = e->Next, ++k) {
        bool file = e->Type != TypeDirectory && e->Type != TypeDrive;
        if ((tag && file) || (!tag && e->Tag)) {
            e->Tag = tag;
            if (k >= win.Top && k < win.Top + win.Rows) DrawEntryRow(w, *e, k - win.Top);
        }
    }
    screen::MouseShow();
}

bool DragSelect() {
    const std::uint8_t w = Lists.ActiveFileList;
    FileListWindow& win = Win(w);
    auto& ev = ui::Event;
    bool moved = false;
    if (!ev.EventShift) TagAll(w, false);
    bool anchored = false;
    std::int32_t a = 0, lo = 0, hi = 0;
    bool v = true;
    for (;;) {
        const WindowPart& area = win.Parts[ListArea];
        std::int32_t r = (ev.MouseY - (area.Y + 2)) / win.RowHeight + win.Top;
        if (r != win.Current) {
            SetCurrentEntry(w, r);
            r = win.Current;
        }
        FileListEntry* e = EntryAt(w, r);
        if (!anchored) {
            anchored = true;
            a = lo = hi = r;
            if (e != nullptr) v = !e->Tag;
        }
        if (moved || lo != hi) {
            ApplyRange(w, lo, hi, a, r, v);
            moved = true;
        }
        lo = a < r ? a : r;
        hi = a < r ? r : a;
        if (ev.MouseButtons == 0) break;
        display::Wait(HeldWaitMs);
    }
    return moved;
}

bool ChooseEntry(std::int32_t index, bool byMouse) {
    const std::uint8_t w = Lists.ActiveFileList;
    FileListWindow& win = Win(w);
    auto& ev = ui::Event;
    bool chosen = false;
    const std::int32_t c0 = win.Current;
    if (byMouse) SetCurrentEntry(w, index);
    FileListEntry* e = EntryAt(w, index);
    if (e == nullptr) return false;
    if (win.Kind == ListDrives || win.Kind == ListTree) {
        // The chosen drive or directory goes to the follower.
        ShowChoice(w, *e);
        return false;
    }
    bool proceed = true;
    const bool t0 = e->Tag;
    if (win.MultiSelect) {
        if (byMouse) proceed = !DragSelect();
        if (proceed) {
            const bool again = c0 == win.Current && !Lists.PressFocused;
            const bool special = e->Type == TypeDrive || e->Name == "\\" || e->Name == "..";
            if (ev.EventShift) {
                if (!special) e->Tag = !e->Tag;
            } else if (!again) {
                TagAll(w, false);
            } else if (special || e->Type == TypeDirectory) {
                e->Tag = true;
            } else if (IsProgramName(e->Name.view())) {
                chosen = true;
            } else {
                TagAll(w, false);
            }
        }
    } else {
        e->Tag = true;
        ev.EventShift = false;
    }
    if (e->Tag != t0) DrawEntryRow(w, *e, index - win.Top);
    if (proceed && (e->Type == TypeDirectory || e->Type == TypeDrive) && !ev.EventShift) {
        if (c0 == win.Current || !win.MultiSelect) EnterEntry(w, *e);
        return false;
    }
    if (!win.MultiSelect) chosen = true;
    return chosen && !ev.EventShift;
}

// --- The event handler --------------------------------------------------------------------------

std::uint8_t FileListEvent(std::uint8_t event, std::uint8_t keyCode) {
    const std::uint8_t w = Lists.ActiveFileList;
    if (w == 0) return 0;
    FileListWindow& win = Win(w);
    auto& ev = ui::Event;
    const bool framed = win.Kind != ListText && win.Kind != ListPanel;
    if (framed) ToggleFocusFrame(w);

    std::uint8_t part = 0;
    const bool key = event == ui::EvKey;
    if (key) {
        const bool extended = ev.EventKeyExtended;
        if (win.Kind == ListPanel) {
            // keys do nothing in a panel
        } else if (extended && keyCode == ui::KeyPgUp) {
            ScrollFileList(w, 3);
        } else if (extended && keyCode == ui::KeyPgDn) {
            ScrollFileList(w, 4);
        } else if (extended && keyCode == ui::KeyHome) {
            SetCurrentEntry(w, 0);
        } else if (extended && keyCode == ui::KeyEnd) {
            SetCurrentEntry(w, win.Count - 1);
        } else if (win.Kind == ListText) {
            // nothing else acts in a text view
        } else if (extended && keyCode == ui::KeyUp) {
            SetCurrentEntry(w, win.Current - 1);
        } else if (extended && keyCode == ui::KeyDown) {
            SetCurrentEntry(w, win.Current + 1);
        } else if (!extended && keyCode == ui::KeyEnter) {
            part = ListArea;
        } else if (!extended && keyCode == ui::KeySpace) {
            part = TitleBar;
        } else if (!extended && keyCode == '*') {
            part = SortButton;
        } else if (!extended && keyCode >= 33 && keyCode <= 126) {
            char c = static_cast<char>(keyCode);
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
            SpeedSearch(c);
        }
    } else {
        for (std::uint8_t id = SortButton; id <= ListArea; ++id)
            if (win.Parts[id].Id != 0 && Inside(win.Parts[id], ev.EventX, ev.EventY)) part = id;
    }

    std::uint8_t result = 0;
    if (part != 0 && win.Parts[part].Id != 0) {
        const bool button = part == SortButton || part == ScrollUpButton ||
                            part == ScrollDownButton ||
                            (part == ScrollThumb && screen::Settings.Use3D);
        if (button) DrawWindowPart(w, part, true);
        result = part;
        switch (part) {
        case SortButton:
            Lists.FilesFirst = !Lists.FilesFirst;
            FillFileList(w);
            UpdateThumb(w, true);
            DrawWindowPart(w, ListArea, true);
            break;
        case TitleBar:
            if (win.MultiSelect) TagAll(w, CountTagged(w) == 0);
            break;
        case ScrollTrack:
            ScrollFileList(w, ev.EventY < win.Parts[ScrollThumb].Y ? 3 : 4);
            break;
        case ScrollThumb:
            DragThumb(w);
            break;
        case ScrollUpButton:
            RepeatWhileHeld(w, 1);
            break;
        case ScrollDownButton:
            RepeatWhileHeld(w, 2);
            break;
        default: // ListArea
            if (win.Kind == ListText || win.Kind == ListPanel) break;
            if (!key) {
                std::int32_t row =
                    (ev.EventY - win.Parts[ListArea].Y - 2) / win.RowHeight + win.Top;
                result = row < win.Count && ChooseEntry(row, true) ? ListArea : 0;
            } else {
                result = ChooseEntry(win.Current, false) ? ListArea : 0;
            }
            break;
        }
        if (part == SortButton || part == ScrollUpButton || part == ScrollDownButton)
            DrawWindowPart(w, part, false);
    }
    if (framed) ToggleFocusFrame(w);
    return result;
}

// --- Hooks
// ----------------------------------------------------------------------------------------

namespace {

// Whether the open dialog's focus is a text entry control being edited.
bool DialogFieldHasFocus() {
    const auto& d = ui::Dialog;
    if (!d.DialogOpen || d.FocusControl < 1 || d.FocusControl > d.ControlCount) return false;
    const std::uint8_t kind = d.Controls[d.FocusControl].ControlKind;
    return kind == ui::CtlEditLine || kind == ui::CtlMemo;
}

// GetEvent's share: only while no dialog is open, or the open one holds a
// file list control. While a text field of the dialog has the focus the keys
// are the field's (typing a name must not search the list); presses still
// reach the list.
//
// With windows side by side, Tab (Shift-Tab back) brings the next one to the
// front, and a press goes to the window under the pointer, which comes to
// the front first.
std::uint8_t EventForLists(std::uint8_t event, std::uint8_t keyCode) {
    if (Lists.ActiveFileList == 0) return 0;
    if (ui::Dialog.DialogOpen && !ui::Dialog.DialogHasList) return 0;
    if (event == ui::EvKey && DialogFieldHasFocus()) return 0;
    auto& ev = ui::Event;
    std::uint8_t part = 0;
    if (event == ui::EvKey && !ev.EventKeyExtended && keyCode == ui::KeyTab) {
        part = FocusNextWindow(ev.EventShift) ? ListInputMoved : 0;
    } else if (event == ui::EvKey && ev.EventKeyExtended && keyCode == ui::KeyShiftTab) {
        part = FocusNextWindow(true) ? ListInputMoved : 0;
    } else {
        const std::uint8_t under = event == ui::EvKey ? 0 : WindowAt(ev.EventX, ev.EventY);
        const bool moved = under != 0 && under != Lists.ActiveFileList;
        if (moved) ActivateFileList(under, false, true);
        Lists.PressFocused = moved;
        part = FileListEvent(event, keyCode);
        Lists.PressFocused = false;
        if (part == 0 && moved) part = ListInputMoved;
    }
    ev.EventListWindow = part != 0 ? Lists.ActiveFileList : 0;
    return part;
}

void RedrawFrontList() {
    if (Lists.ActiveFileList != 0) DrawFileList(Lists.ActiveFileList, true);
}

void RedrawList(std::int16_t window) {
    if (window >= 1 && window <= WindowCount && Win(static_cast<std::uint8_t>(window)).InUse)
        DrawFileList(static_cast<std::uint8_t>(window), true);
}

// The window of a file list control, by its Style (and Aux), at the
// control's place on the screen.
std::int16_t OpenControlList(const ui::Control& c, std::int16_t x, std::int16_t y) {
    PathText directory, mask;
    if (c.Text.empty()) {
        PathText current;
        dos::GetCurrentDir(0, current);
        directory = current.view().substr(0, 3);
    } else {
        screen::SplitDirectory(c.Text.view(), directory, mask);
    }
    OpenRequest q;
    q.ListColour = screen::Colour(screen::RoleListBoxInterior);
    q.ListTextColour = screen::Colour(screen::RoleListBoxText);
    q.TrackColour = screen::Colour(screen::RoleListBoxScrollBar);
    q.TitleColour = screen::Colour(screen::RoleListBoxTitleBar);
    q.TitleTextColour = screen::Colour(screen::RoleListBoxTitleText);
    q.X = x;
    q.Y = y;
    q.Width = c.W;
    q.Height = c.H;
    q.OfferNew = c.ControlKind == ui::CtlFileListNew;
    q.MultiSelect = c.ControlKind == ui::CtlFileListMulti;
    q.Directory = directory.view();
    q.Mask = mask.view();
    switch (c.Style) {
    case 0:
        q.Kind = c.Aux == 1 ? ListDriveSearch : !mask.empty() ? ListMatching : ListPrograms;
        if (q.Kind == ListPrograms) q.Mask = {};
        break;
    case 1:
        q.Kind = ListRows;
        q.BlankCount = static_cast<std::uint8_t>(c.Aux);
        q.Directory = {};
        q.Mask = {};
        q.OfferNew = q.MultiSelect = false;
        break;
    case 2:
    case 3:
        q.Kind = c.Style == 2 ? ListText : ListDirectories;
        q.Directory = c.Text.view();
        q.Mask = {};
        q.OfferNew = q.MultiSelect = false;
        break;
    case 4:
        q.Kind = ListNames;
        q.OfferNew = q.MultiSelect = false;
        break;
    case 5: // the drives
        q.Kind = ListDrives;
        q.Directory = c.Text.view();
        q.Mask = {};
        q.OfferNew = q.MultiSelect = false;
        break;
    case 6: // the tree of the drive of Text
        q.Kind = ListTree;
        q.Directory = c.Text.view();
        q.Mask = {};
        q.OfferNew = q.MultiSelect = false;
        break;
    case 7: // the files of Text's directory matching its mask
        q.Kind = ListFiles;
        q.OfferNew = false;
        break;
    default:
        return 0;
    }
    return OpenFileList(q);
}

} // namespace

void InstallFileListHooks() {
    ui::FileListEventHook = EventForLists;
    ui::FileListRedrawHook = RedrawFrontList;
    ui::FileListControlHook = OpenControlList;
    ui::FileListDrawHook = RedrawList;
}

} // namespace filelist
