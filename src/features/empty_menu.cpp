// A menu without items: the status bar tells how to add the first one
// until the next command clears it. Nothing waits for an answer, so the
// first key the user presses already works.
#include <string>

#include "screen/paths.h"
#include "startup/services.h"
#include "ui/dialog.h"

namespace features {

void EmptyMenuService(std::string_view menuFileName) {
    const std::string advice = screen::FileNameOf(menuFileName).str() +
                               " has no items: Modify (Alt-M), then Add (Alt-A) adds the first";
    ui::ShowPrompt(advice, true);
}

} // namespace features
