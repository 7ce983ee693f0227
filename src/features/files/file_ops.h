// The file manager's work on files: names DOS can hold, copying through a
// temporary name, moving, deleting, and the state of the file manager.
#pragma once

#include <cstdint>
#include <string_view>

#include "common/text.h"

namespace features {

// --- The state record -------------------------------------------------------------

struct FilesState {
    PathText Directory;  // the file manager's directory, kept between its runs
    PathText Mask;       // the file manager's file mask
    PathText Target;     // the target last typed for Copy and Move
    PathText SearchText; // the viewer's search text
    PathText CopyTemp;   // the temporary file of the copy in progress ("" when none)
    // Called between the blocks of a copy with the bytes done and the
    // total; true stops the copy. Null: copies run to their end.
    bool (*CopyPoll)(std::uint64_t done, std::uint64_t total) = nullptr;
    std::uint32_t CopyBlock = 8u << 20; // bytes copied between two polls
    std::uint64_t CopiedBytes = 0;      // bytes copied by the last CopyFile
    // The copy or move of the file manager in progress: the bytes of all its
    // files, those of the files done, and whether the progress box shows.
    std::uint64_t CopyTotal = 0;
    std::uint64_t CopyBefore = 0;
    bool CopyBox = false;
};

extern FilesState Files;
void ResetFiles();

// --- Names ------------------------------------------------------------------------

// True for a name DOS can hold: one to eight characters, optionally a dot and
// one to three more, of the characters DOS allows in names, and not a device.
bool ValidDosName(std::string_view name);

// --- Operations -------------------------------------------------------------------

// Copies the file from to the file to (full DOS paths): the data goes to a
// temporary file in to's directory, which takes to's place (replacing one
// that exists, unless that one is read-only: 5) only when all of it was written; the copy keeps
// from's date, time and read-only attribute. 0, 255 when CopyPoll stopped it, or the DOS error; on
// a failure or a stop no temporary file is left and to is as it was.
int CopyFile(std::string_view from, std::string_view to);

// Moves the file: a rename on the same drive (replacing an existing to that
// is not read-only), otherwise a copy and the erasing of from.
int MoveFile(std::string_view from, std::string_view to);

// Erases the file; with force a read-only file loses that attribute first.
int DeleteFile(std::string_view path, bool force);

// True when path names an existing file (not a directory).
bool IsFile(std::string_view path);
// True when path names an existing directory.
bool IsDirectory(std::string_view path);
// True when path names an existing read-only file.
bool IsReadOnlyFile(std::string_view path);
// True when the directory holds no entries.
bool DirectoryEmpty(std::string_view path);

} // namespace features
