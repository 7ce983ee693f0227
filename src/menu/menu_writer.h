// Writing the menu document in the menu file format (menu_file.h): what
// LoadMenu reads back into the same model, byte for byte the same file when
// saved again.
#pragma once

#include <string>
#include <string_view>

namespace menu {

// Appends the menu file for the current model to out: the identification line,
// the Modify password, all 40 page lines, then the items page by page in list
// order, each as one line of sixteen numbers and five text lines, every line
// ending in CR LF. Characters a line cannot carry (CR, Ctrl-Z; FFh in a page
// title) are written as blanks.
void FormatMenu(std::string& out);

// Writes the menu to fileName with dos::WriteWholeFile: through a temporary
// file of its own beside it that replaces the file in one step, keeping its
// owner, group and permission bits (in place where the directory refuses);
// on any failure the file is left as it was and the temporary file is removed.
// A read-only file is not replaced (5). The result code, 0 on success; then MenuModified
// is cleared and MenuFileTime and MenuFileVersion take the new file's, so that the change
// check does not take this save for another user's.
int SaveMenuFile(std::string_view fileName);

} // namespace menu
