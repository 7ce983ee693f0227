// Find first / find next. A search takes a snapshot of the matching entries of
// one directory at find first and hands them out one by one. DOS keeps its
// search state in the caller's record, so any number of searches may be left
// unfinished; here the state lives in a pool of slots, and when the pool is
// used up the search touched longest ago gives its slot away.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/table.h"
#include "platform/dos/dos.h"
#include "platform/dos/internal.h"

namespace dos {

namespace {

struct Found {
    std::uint8_t attr;
    std::uint32_t time;
    std::uint32_t size;
    std::string name;
};

struct Slot {
    bool used = false;
    int serial = 0;
    std::uint64_t lastUse = 0;
    std::vector<Found> entries;
    std::size_t next = 0;
};

constexpr int SlotCount = 64;

struct State {
    std::array<Slot, SlotCount> slots;
    int serial = 0;
    std::uint64_t clock = 0;
};
State state;

// The record's slot number carries the search's serial, so that a record
// whose slot was given away is recognised.
Slot* SlotOf(const SearchRec& rec) {
    if (rec.slot < 0) return nullptr;
    Slot& s = At(state.slots, rec.slot % SlotCount);
    return (s.used && s.serial == rec.slot / SlotCount) ? &s : nullptr;
}

int TakeSlot() {
    auto& g = state;
    int pick = 0;
    for (int i = 0; i < SlotCount; ++i) {
        if (!At(g.slots, i).used) {
            pick = i;
            break;
        }
        if (At(g.slots, i).lastUse < At(g.slots, pick).lastUse) pick = i;
    }
    g.serial = g.serial >= 1000000 ? 1 : g.serial + 1;
    Slot& s = At(g.slots, pick);
    s = Slot{};
    s.used = true;
    s.serial = g.serial;
    return pick;
}

// Entries without the hidden, system or directory bits are always found; those
// bits must be asked for.
bool AttrWanted(std::uint8_t entry, std::uint8_t asked) {
    constexpr std::uint8_t special = AttrHidden | AttrSystem | AttrDirectory;
    return (entry & special & ~asked) == 0;
}

Found FoundOf(std::uint8_t attr, const struct stat& st, std::string name) {
    Found f;
    f.attr = attr;
    f.time = detail::PackHostTime(st.st_mtime);
    f.size = (f.attr & AttrDirectory)  ? 0
             : st.st_size > 0xFFFFFFFF ? 0xFFFFFFFFu
                                       : static_cast<std::uint32_t>(st.st_size);
    f.name = std::move(name);
    return f;
}

void Deliver(const Found& f, SearchRec& rec) {
    rec.attr = f.attr;
    rec.time = f.time;
    rec.size = f.size;
    rec.name = f.name;
}

} // namespace

int FindFirst(std::string_view pattern, std::uint8_t attr, SearchRec& rec) {
    // A record may be a copy of another search's: its slot is left alone and
    // goes back to the pool in time.
    rec.slot = -1;
    // The directory part ends at the last "\" or ":"; the rest is the mask.
    std::size_t cut = pattern.find_last_of("\\/:");
    std::string dir, mask;
    if (cut == std::string_view::npos) {
        dir = ".";
        mask = pattern;
    } else {
        dir = pattern.substr(0, cut + 1);
        mask = pattern.substr(cut + 1);
        bool driveOnly = dir.size() == 2 && dir[1] == ':';
        bool rootOnly = dir.size() == 1 || (dir.size() == 3 && dir[1] == ':');
        if (driveOnly)
            dir += '.';
        else if (!rootOnly)
            dir.pop_back();
    }

    detail::Walk w;
    int rc = detail::Resolve(dir, w);
    if (rc != result::Ok) return rc;
    if (w.found != w.parts.size() || !w.foundIsDir) return result::PathNotFound;
    // The volume-label bit alone asks for the label only, and host drives
    // have none.
    if (attr == AttrVolumeId) return result::NoMoreFiles;
    // A mask without wildcards finds the one entry that opening the name
    // would open; a mask with wildcards the entries whose DOS names match.
    bool literal = !detail::HasWildcards(mask);
    std::vector<detail::DirEntry> entries;
    if (literal) {
        detail::DirEntry e;
        if (!mask.empty() && detail::LookUp(w.host, mask, e) == result::Ok) entries.push_back(e);
    } else if ((rc = detail::ListDirectory(w.host, entries)) != result::Ok) {
        return rc;
    }
    std::vector<Found> found;
    // Entries are looked at relative to the directory, opened once.
    int dirFd = ::open(w.host.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    for (const auto& e : entries) {
        if (!literal && !WildcardMatch(mask, e.dos)) continue;
        struct stat st;
        std::uint8_t entryAttr = 0;
        if (dirFd >= 0) {
            if (::fstatat(dirFd, e.host.c_str(), &st, 0) != 0) continue; // a dangling link
            entryAttr = detail::AttrOfAt(st, dirFd, e.host);
        } else {
            std::string host = detail::JoinHost(w.host, e.host);
            if (::stat(host.c_str(), &st) != 0) continue;
            entryAttr = detail::AttrOf(st, host, e.host);
        }
        if (AttrWanted(entryAttr, attr)) found.push_back(FoundOf(entryAttr, st, e.dos));
    }
    if (dirFd >= 0) ::close(dirFd);
    std::sort(found.begin(), found.end(),
              [](const Found& a, const Found& b) { return a.name < b.name; });

    // A subdirectory lists itself as "." and its parent as "..".
    if (!w.parts.empty() && AttrWanted(AttrDirectory, attr)) {
        std::vector<Found> dots;
        std::string parent = w.host.substr(0, w.host.rfind('/'));
        if (parent.empty()) parent = "/";
        for (const auto& [name, host] : {std::pair<std::string, std::string>{".", w.host},
                                         std::pair<std::string, std::string>{"..", parent}}) {
            struct stat st;
            if (WildcardMatch(mask, name) && ::stat(host.c_str(), &st) == 0)
                dots.push_back(FoundOf(detail::AttrOf(st, host, ""), st, name));
        }
        found.insert(found.begin(), dots.begin(), dots.end());
    }

    if (found.empty()) return result::NoMoreFiles;
    Deliver(found.front(), rec);
    if (found.size() > 1) {
        int index = TakeSlot();
        Slot& s = At(state.slots, index);
        s.entries = std::move(found);
        s.next = 1;
        s.lastUse = ++state.clock;
        rec.slot = s.serial * SlotCount + index;
    }
    return result::Ok;
}

int FindNext(SearchRec& rec) {
    Slot* s = SlotOf(rec);
    if (!s) {
        rec.slot = -1;
        return result::NoMoreFiles;
    }
    if (s->next >= s->entries.size()) {
        FindClose(rec);
        return result::NoMoreFiles;
    }
    Deliver(s->entries[s->next++], rec);
    s->lastUse = ++state.clock;
    if (s->next >= s->entries.size()) FindClose(rec);
    return result::Ok;
}

void FindClose(SearchRec& rec) {
    if (Slot* s = SlotOf(rec)) *s = Slot{};
    rec.slot = -1;
}

} // namespace dos
