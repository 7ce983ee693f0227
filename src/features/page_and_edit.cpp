// The menu edit session and the page stepping of the page keys and arrows.
#include "features/services.h"

namespace features {

// A single user has nothing to lock: editing may always begin.
bool BeginMenuEdit(std::string_view, int) {
    return true;
}

void EndMenuEdit(std::string_view, int) {}

int StepPage(int wanted, int, int last) {
    if (wanted > last) wanted = last;
    if (wanted < 1) wanted = 1;
    return wanted;
}

} // namespace features
