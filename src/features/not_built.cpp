// Services that are not built yet. Each one sounds Beep and does nothing
// else, so that the user hears that the command is not available; none of
// them pretends to have done its work. The README lists them.
#include "features/utilities/utilities.h"
#include "screen/sounds.h"
#include "startup/services.h"

namespace features {

void TimeLogTool() {
    screen::Beep();
}
void PhoneBookTool() {
    screen::Beep();
}
void CalendarTool() {
    screen::Beep();
}

} // namespace features
