// The directory tree walker: the entries of one directory, or of a whole tree,
// through the DOS find first / find next services, each handed to a callback.
//
// ScanDirectory searches one pattern (C:\UTIL\*.EXE); WalkTree searches a
// directory and then every subdirectory below it, depth first and pre-order
// (a directory's matching entries, then each subdirectory completely, in the
// order DOS lists them); MeasureTree totals the entries and sizes of a tree.
// Nothing here draws, shows a message or changes the current drive or
// directory. One walk runs at a time (its state is in Lists.Walk); a callback
// may scan, never walk.
#pragma once

#include <cstdint>
#include <string_view>

#include "common/text.h"

namespace filelist {

// One directory entry as find first / find next deliver it.
struct FindRecord {
    std::uint8_t Attr = 0;  // DOS attribute byte
    std::uint32_t Time = 0; // packed DOS date and time
    std::uint32_t Size = 0; // bytes; 0 for directories
    Text<12> Name;          // 8.3 name, upper case; "." and ".." in subdirectories
};

// Receives each entry found and the directory part of the pattern searched
// (up to and including its last "\" or ":"), so that directory + name is the
// entry's path.
using WalkCallback = void (*)(FindRecord& record, std::string_view directory);

// Every entry but the volume label: read-only, hidden, system, directory,
// archive.
constexpr std::uint8_t AttrAllEntries = 0x37;
constexpr std::uint8_t AttrDirectoryBit = 0x10;

// Searches one pattern; status 0 when the search ran to its end, otherwise the
// DOS error that ended it (2, 3 or 18 when nothing was found, without any
// callback).
void ScanDirectory(std::string_view pattern, std::uint8_t attributes, WalkCallback callback,
                   std::uint8_t& status);

// Searches startDir + mask, then every subdirectory below startDir (when the
// attributes include the directory bit), hidden and system ones included.
// startDir ends with "\" (C:\ or C:\UTIL\). The status is 0 when the start
// directory could be searched, otherwise the DOS error (3: it does not exist);
// subdirectories that cannot be searched are skipped.
void WalkTree(std::string_view startDir, std::string_view mask, std::uint8_t attributes,
              WalkCallback callback, std::uint8_t& status);

// The number of entries below directory (given without a trailing "\": C: or
// C:\UTIL), subdirectories counted, and the sum of their sizes.
void MeasureTree(std::string_view directory, std::uint32_t& bytes, std::uint32_t& count);

} // namespace filelist
