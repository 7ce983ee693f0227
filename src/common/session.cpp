/*
 * Holds the single shared session record and puts it back to its defaults.
 */
#include "common/session.h"

namespace session {

SessionState State;

void Reset() {
    State = SessionState{};
}

} // namespace session
