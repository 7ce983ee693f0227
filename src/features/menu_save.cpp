// The menu file service of the editor: saving the menu.
#include "startup/services.h"
#include "menu/menu_file.h"
#include "menu/menu_writer.h"

namespace features {

int SaveMenu(std::string_view fileName) {
    return menu::SaveMenuFile(fileName);
}

} // namespace features
