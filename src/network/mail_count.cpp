#include "network/mail_count.h"

namespace network {

int MailCount = 0;

} // namespace network
