// The menu file services of the editor and the loader: saving the menu and
// reading menu files of other versions.
#include "features/services.h"
#include "menu/menu_file.h"
#include "menu/menu_writer.h"

namespace features {

void ConvertMenu(std::string_view fileName, int& resultCode) {
    resultCode = menu::ConvertMenuFile(fileName);
}

int SaveMenu(std::string_view fileName) {
    return menu::SaveMenuFile(fileName);
}

} // namespace features
