// The page stepping of the page keys and arrows.
#include "common/table.h"
#include "menu/menu_file.h"
#include "startup/services.h"

namespace features {

// The page keys and arrows walk into a page only with its password, as a
// page-jump item does: a page whose password differs from the one shown asks
// for it, and the page shown stays when the password is refused.
int StepPage(int wanted, int current, int last) {
    if (wanted > last) wanted = last;
    if (wanted < 1) wanted = 1;
    if (wanted == current || current < 1 || current > menu::PageCount) return wanted;
    if (At(menu::Model.PagePassword, wanted).view() == At(menu::Model.PagePassword, current).view())
        return wanted;
    screen::StoredPassword stored;
    stored.plain = At(menu::Model.PagePassword, wanted);
    return CheckPassword("Page is Protected", 1, stored, 0, 0) ? wanted : current;
}

} // namespace features
