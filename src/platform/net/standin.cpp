// The stand-in's configuration and the interrupt calls that need no spool:
// the installation checks of NetBIOS, the redirector, interrupt 2Ah and IPX,
// the machine name and the DOS version; the rest is handed to the NetWare
// shell and to LANtastic.
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/dos/dos.h"
#include "platform/net/internal.h"
#include "platform/net/net.h"

namespace net {

namespace detail {
Config config;
} // namespace detail

namespace {

using detail::config;

// Where the stand-in's drivers pretend to live; any segment outside the ROM.
constexpr std::uint16_t NetBiosSegment = 0x0C80;
constexpr std::uint16_t IpxSegment = 0x0D00;
constexpr std::uint16_t DriverOffset = 0x0100;
// NetBIOS's return code for a command it does not know.
constexpr std::uint8_t NcbErrorInvalidCommand = 0x03;
constexpr std::size_t NcbSize = 64;

std::string Upper(std::string_view s) {
    std::string u(s);
    for (char& c : u)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return u;
}

std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

// The words of TS_NETWORK, separated by commas, blanks or "+".
void ReadNetworkWords(const std::string& value) {
    std::size_t at = 0;
    while (at < value.size()) {
        std::size_t end = value.find_first_of(", +", at);
        if (end == std::string::npos) end = value.size();
        std::string word = Upper(std::string_view(value).substr(at, end - at));
        if (word == "NETWARE") {
            config.netware = config.loggedIn = config.ipx = true;
        } else if (word == "LANTASTIC") {
            config.redirector = config.int2a = config.netbios = true;
        } else if (word == "NETBIOS") {
            config.netbios = true;
        } else if (word == "REDIRECTOR") {
            config.redirector = true;
        } else if (word == "NOLOGIN") {
            config.loggedIn = false;
        }
        at = end + 1;
    }
}

// Function 5E00h: the machine name, 15 characters padded with blanks and a
// zero, and its NetBIOS name number. Defined only where a network is loaded.
void GetMachineName(Registers& r) {
    r.Flags &= static_cast<std::uint16_t>(~CarryFlag);
    bool defined = config.netware || config.redirector || config.netbios;
    SetHigh(r.CX, defined ? 1 : 0);
    SetLow(r.CX, defined ? 1 : 0);
    if (!defined || r.DsBuffer == nullptr) return;
    auto* buf = static_cast<std::uint8_t*>(r.DsBuffer);
    for (std::size_t i = 0; i < r.DsSize && i < 16; ++i)
        buf[i] = i < 15 ? (i < config.machine.size() ? static_cast<std::uint8_t>(config.machine[i])
                                                     : ' ')
                        : 0;
}

void Dos(Registers& r) {
    std::uint8_t ah = High(r.AX);
    if (ah == 0x30) {
        r.AX = dos::Version();
        return;
    }
    if (r.AX == 0x5E00) {
        GetMachineName(r);
        return;
    }
    if (r.AX >= 0x5F98 && r.AX <= 0x5F9B) {
        if (detail::LantasticPresent()) detail::LantasticCall(r);
        return;
    }
    if (ah == 0xDE || ah == 0xE1 || ah == 0xE3) {
        if (config.netware) detail::NetWareCall(r);
    }
}

void Multiplex(Registers& r) {
    if (r.AX == 0xB800) {
        if (config.redirector) {
            SetLow(r.AX, 1);
            SetLow(r.BX, 0x08); // the redirector component
        }
    } else if (r.AX == 0x7A00) {
        if (config.ipx) {
            SetLow(r.AX, 0xFF);
            r.ES = IpxSegment;
            r.DI = DriverOffset;
        }
    }
}

void NetBios(Registers& r) {
    if (!config.netbios || r.EsBuffer == nullptr || r.EsSize < NcbSize) return;
    auto* ncb = static_cast<std::uint8_t*>(r.EsBuffer);
    // Only the presence check (command 7Fh) is served: every command is
    // one NetBIOS does not know.
    ncb[1] = NcbErrorInvalidCommand;
    SetLow(r.AX, NcbErrorInvalidCommand);
}

void ShutdownAtExit() {
    Shutdown();
}

} // namespace

void Init() {
    static bool exitHandler = false;
    Shutdown();
    config = detail::Config{};
    config.process = static_cast<std::uint32_t>(::getpid());
    char host[256] = {};
    if (::gethostname(host, sizeof host - 1) == 0) config.host = host;
    config.spool = Env("TS_NETDIR");
    if (!config.spool.empty()) ReadNetworkWords(Env("TS_NETWORK"));

    std::string login = Env("TS_NETUSER");
    if (login.empty()) login = Env("LOGNAME");
    if (login.empty()) login = Env("USER");
    config.login = Upper(login).substr(0, 47);
    std::string machine = Env("TS_MACHINE");
    if (machine.empty()) machine = std::string(dos::MachineName().view());
    config.machine = Upper(machine).substr(0, 15);
    if (!exitHandler) {
        std::atexit(ShutdownAtExit);
        exitHandler = true;
    }
}

void Shutdown() {
    detail::ReleaseAllLocks();
    detail::ReleaseConnection();
    detail::ResetLantastic();
}

void Intr(std::uint8_t number, Registers& r) {
    switch (number) {
    case 0x21:
        Dos(r);
        break;
    case 0x2A:
        if (High(r.AX) == 0x00 && config.int2a) SetHigh(r.AX, 0x01);
        break;
    case 0x2F:
        Multiplex(r);
        break;
    case 0x5C:
        NetBios(r);
        break;
    default:
        break;
    }
}

void GetIntVec(std::uint8_t number, std::uint16_t& segment, std::uint16_t& offset) {
    segment = 0;
    offset = 0;
    if (number == 0x5C && config.netbios) {
        segment = NetBiosSegment;
        offset = DriverOffset;
    }
}

} // namespace net
