// The number of mail messages waiting for the user, shown in the title bar
// in network mode.
#pragma once

namespace network {

extern int MailCount;

} // namespace network
