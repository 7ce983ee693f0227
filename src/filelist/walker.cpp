// The directory tree walker on the DOS find services.
#include "filelist/walker.h"

#include <vector>

#include "filelist/file_list.h"
#include "platform/dos/dos.h"
#include "screen/paths.h"

namespace filelist {

namespace {

// A pattern taken apart as DOS splits a path: the directory (up to its last
// "\" or ":", at most 67 characters), the name (8) and the extension with its
// dot (4).
struct SplitPattern {
    Text<67> Dir;
    Text<8> Name;
    Text<4> Ext;
};

SplitPattern Split(std::string_view pattern) {
    SplitPattern s;
    std::size_t cut = pattern.find_last_of("\\:");
    std::string_view rest = pattern;
    if (cut != std::string_view::npos) {
        s.Dir = pattern.substr(0, cut + 1);
        rest = pattern.substr(cut + 1);
    }
    std::size_t dot = rest.find_last_of('.');
    if (dot == std::string_view::npos) {
        s.Name = rest;
    } else {
        s.Name = rest.substr(0, dot);
        s.Ext = rest.substr(dot);
    }
    return s;
}

void DescendInto(FindRecord& record, std::string_view directory) {
    auto& g = Lists;
    if (record.Name == "." || record.Name == "..") return;
    if ((record.Attr & AttrDirectoryBit) == 0) return;
    PathText d = directory;
    d += record.Name.view();
    PathText pattern = d;
    pattern += '\\';
    pattern += g.WalkMask.view();
    ScanDirectory(pattern, g.WalkAttributes, g.WalkProc, g.WalkStatus);
    pattern = d;
    pattern += "\\*.*";
    ScanDirectory(pattern, AttrAllEntries, DescendInto, g.WalkStatus);
}

// The single search of a directory: entries that match the mask (with the
// walk's attributes) go to the caller at once; subdirectories are kept to be
// walked when the search is over.
void LevelEntry(FindRecord& record, std::string_view directory) {
    auto& g = Lists;
    constexpr std::uint8_t special = dos::AttrHidden | dos::AttrSystem | dos::AttrDirectory;
    if ((record.Attr & special & ~g.WalkAttributes) == 0 &&
        dos::WildcardMatch(g.WalkMask.view(), record.Name.view())) {
        FindRecord copy = record;
        g.WalkProc(copy, directory);
    }
    if ((record.Attr & AttrDirectoryBit) != 0 && record.Name != "." && record.Name != "..")
        g.WalkSubdirs->push_back(record.Name);
}

// Walks directory (ending in "\") with one search of "*.*": the same entries,
// in the same order, as a search for the mask followed by a search for the
// subdirectories, at half the cost of reading the directory.
void WalkLevel(std::string_view directory, std::uint8_t attributes, std::uint8_t& status) {
    auto& g = Lists;
    std::vector<Text<12>> subdirs;
    std::vector<Text<12>>* outer = g.WalkSubdirs;
    g.WalkSubdirs = &subdirs;
    PathText pattern = directory;
    pattern += "*.*";
    ScanDirectory(pattern, attributes, LevelEntry, status);
    g.WalkSubdirs = outer;
    for (const auto& name : subdirs) {
        PathText d = directory;
        d += name.view();
        d += '\\';
        WalkLevel(d.view(), AttrAllEntries, g.WalkStatus);
    }
}

void TallyEntry(FindRecord& record, std::string_view) {
    auto& g = Lists;
    if (record.Name.back() == '.') return; // "." and ".."
    g.MeasureBytes += record.Size;
    ++g.MeasureCount;
}

} // namespace

void ScanDirectory(std::string_view pattern, std::uint8_t attributes, WalkCallback callback,
                   std::uint8_t& status) {
    PathText copy = pattern;
    SplitPattern s = Split(copy);
    PathText search = s.Dir.view();
    search += s.Name.view();
    search += s.Ext.view();

    dos::SearchRec rec;
    int rc = dos::FindFirst(search, attributes, rec);
    if (rc != 0) {
        status = static_cast<std::uint8_t>(rc);
        return;
    }
    // Every scan keeps its own record, so callbacks may scan in turn.
    FindRecord found;
    do {
        found.Attr = rec.attr;
        found.Time = rec.time;
        found.Size = rec.size;
        found.Name = rec.name.view();
        callback(found, s.Dir.view());
        rc = dos::FindNext(rec);
    } while (rc == 0);
    status = rc == 18 ? 0 : static_cast<std::uint8_t>(rc);
}

void WalkTree(std::string_view startDir, std::string_view mask, std::uint8_t attributes,
              WalkCallback callback, std::uint8_t& status) {
    auto& g = Lists;
    g.WalkMask = mask;
    g.WalkAttributes = attributes;
    g.WalkProc = callback;
    g.WalkStatus = 0;
    // A mask with wildcards is matched here, on one search per directory; a
    // literal name (which may name a host entry by its own name) is searched
    // for as it is.
    bool literal = mask.find_first_of("*?") == std::string_view::npos;
    if (!literal && (attributes & dos::AttrVolumeId) == 0) {
        WalkLevel(startDir, attributes, status);
        if (status == 2 || status == 18) status = 0;
        return;
    }
    PathText pattern = startDir;
    pattern += g.WalkMask.view();
    ScanDirectory(pattern, attributes, callback, status);
    // The status tells whether the start directory could be searched at all:
    // 0 when it could (an empty directory included), otherwise the DOS error
    // (3 for a missing directory). Subdirectories that could not be searched
    // are skipped; WalkStatus keeps the last of their scans.
    pattern = startDir;
    pattern += "*.*";
    ScanDirectory(pattern, attributes, DescendInto, status);
    if (status == 2 || status == 18) status = 0;
}

void MeasureTree(std::string_view directory, std::uint32_t& bytes, std::uint32_t& count) {
    auto& g = Lists;
    g.MeasureBytes = 0;
    g.MeasureCount = 0;
    PathText start = directory;
    start += '\\';
    std::uint8_t status = 0;
    WalkTree(start, "*.*", AttrAllEntries, TallyEntry, status);
    bytes = g.MeasureBytes;
    count = g.MeasureCount;
}

} // namespace filelist
