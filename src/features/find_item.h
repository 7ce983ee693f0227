// F3, finding an item: what was looked for last and where it was found, so
// that the next F3 proposes the same text and goes on after that item.
#pragma once

#include "common/text.h"

namespace features {

struct FindState {
    PathText Text; // the piece of label looked for last
    int Page = 0;  // where it was found: page (0 none) and place in its list from 0
    int Position = 0;
};

extern FindState Find;
void ResetFind();

} // namespace features
