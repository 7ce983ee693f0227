// The environment and the machine's identity: environment variables, the
// machine name and the DOS version.
#include <cstdlib>

#include <unistd.h>

#include "platform/dos/dos.h"
#include "platform/dos/internal.h"

namespace dos {

LineText GetEnv(std::string_view name) {
    const char* value = std::getenv(std::string(name).c_str());
    return LineText(value ? value : "");
}

Text<15> MachineName() {
    char buf[256] = {};
    if (::gethostname(buf, sizeof buf - 1) != 0) return Text<15>();
    // A network name of DOS has no domain part.
    std::string_view name = buf;
    return Text<15>(detail::UpperAscii(name.substr(0, name.find('.'))));
}

// MS-DOS 6.22 answers function 30h with AL = 6 and AH = 22.
std::uint16_t Version() {
    return 22 << 8 | 6;
}

} // namespace dos
