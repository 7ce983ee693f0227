// The NetWare shell's share of interrupt 21h: the broadcast mode (DEh),
// broadcast messages (E1h) and the bindery and server services (E3h) that
// the program uses, over the spool directory:
//
//   NETWARE/CONN/n            connection n: the login name, host and process
//   NETWARE/USERS/NAME/       the inbox of login NAME
//   NETWARE/USERS/NAME.MOD    the broadcast mode of NAME's shell
//
// A station logs in with its first call: it takes the lowest free connection
// number by creating that file exclusively, and gives it up at its end (a
// process of this host that has ended leaves one that the next login takes).
// A broadcast to connections goes to the inboxes of their logins, once per
// login however many of its connections it names.
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "platform/net/internal.h"

namespace net::detail {

namespace {

constexpr int MaxConnections = 250;
constexpr std::size_t MaxBroadcastText = 55;
constexpr std::size_t MaxReturnedConnections = 100;
constexpr std::uint8_t ResultDelivered = 0x00;
constexpr std::uint8_t ResultRejected = 0xFC;  // the message could not be stored
constexpr std::uint8_t ResultNoStation = 0xFD; // no such connection
constexpr std::uint16_t UserObject = 1;

struct Station {
    int connection = 0;    // this station's connection number; 0 not logged in yet
    std::uint8_t mode = 0; // the broadcast mode when nobody is logged in
};
Station station;

std::string NetWareDir() {
    return Join(config.spool, "NETWARE");
}
std::string ConnectionDir() {
    return Join(NetWareDir(), "CONN");
}
std::string UserInbox(const std::string& login) {
    return Join(Join(NetWareDir(), "USERS"), SafeName(login));
}
std::string ModeFile(const std::string& login) {
    return UserInbox(login) + ".MOD";
}

// A connection file: its login, and whether a process of this host that
// holds it has ended.
struct Connection {
    std::string login;
    bool ended = false;
};

bool ReadConnection(int number, Connection& c) {
    std::string text;
    if (!ReadSmall(Join(ConnectionDir(), std::to_string(number)), text, 256)) return false;
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at <= text.size() && lines.size() < 3) {
        std::size_t nl = text.find('\n', at);
        if (nl == std::string::npos) nl = text.size();
        lines.push_back(text.substr(at, nl - at));
        at = nl + 1;
    }
    lines.resize(3);
    c.login = lines[0];
    c.ended =
        lines[1] == config.host &&
        !ProcessRunning(static_cast<std::uint32_t>(std::strtoul(lines[2].c_str(), nullptr, 10)));
    return !c.login.empty();
}

// The connection numbers in use, in order.
std::vector<int> ConnectionNumbers() {
    std::vector<int> numbers;
    DIR* d = ::opendir(ConnectionDir().c_str());
    if (!d) return numbers;
    while (dirent* e = ::readdir(d)) {
        char* end = nullptr;
        long n = std::strtol(e->d_name, &end, 10);
        if (end != e->d_name && *end == '\0' && n >= 1 && n <= MaxConnections)
            numbers.push_back(static_cast<int>(n));
    }
    ::closedir(d);
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

// Logs the station in: the lowest connection number whose file this process
// creates first.
void LogIn() {
    if (station.connection != 0 || !config.loggedIn || !MakeDirs(ConnectionDir())) return;
    std::string record =
        config.login + "\n" + config.host + "\n" + std::to_string(config.process) + "\n";
    for (int n = 1; n <= MaxConnections; ++n) {
        std::string path = Join(ConnectionDir(), std::to_string(n));
        for (int attempt = 0; attempt < 2; ++attempt) {
            int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fd >= 0) {
                bool ok = ::write(fd, record.data(), record.size()) ==
                          static_cast<ssize_t>(record.size());
                ::close(fd);
                if (ok) {
                    station.connection = n;
                    return;
                }
                ::unlink(path.c_str());
                return;
            }
            if (errno != EEXIST) return;
            // A connection of a process of this host that has ended is free:
            // it is renamed away first, so that of two stations taking it one
            // wins.
            Connection c;
            if (!ReadConnection(n, c) || !c.ended) break;
            std::string gone = Join(ConnectionDir(), "." + UniqueName() + ".OFF");
            if (::rename(path.c_str(), gone.c_str()) != 0) break;
            ::unlink(gone.c_str());
        }
    }
}

// The login's broadcast mode (0 when never set).
std::uint8_t GetMode() {
    if (!config.loggedIn) return station.mode;
    std::string text;
    if (!ReadSmall(ModeFile(config.login), text, 16)) return 0;
    return static_cast<std::uint8_t>(std::strtoul(text.c_str(), nullptr, 10) & 0xFF);
}

void SetMode(std::uint8_t mode) {
    if (!config.loggedIn) {
        station.mode = mode;
        return;
    }
    if (MakeDirs(Join(NetWareDir(), "USERS")))
        WriteWhole(ModeFile(config.login), std::to_string(mode) + "\n");
}

std::uint8_t* Bytes(void* p) {
    return static_cast<std::uint8_t*>(p);
}

// The reply's length word, cut to the memory given.
std::size_t ReplyRoom(const Registers& r) {
    if (r.EsBuffer == nullptr || r.EsSize < 2) return 0;
    const std::uint8_t* reply = Bytes(r.EsBuffer);
    std::size_t announced = static_cast<std::size_t>(reply[0] | reply[1] << 8);
    return std::min(announced, r.EsSize - 2);
}

std::size_t RequestLength(const Registers& r) {
    if (r.DsBuffer == nullptr || r.DsSize < 3) return 0;
    const std::uint8_t* request = Bytes(r.DsBuffer);
    return std::min(static_cast<std::size_t>(request[0] | request[1] << 8), r.DsSize - 2);
}

// The object ID of a login: any number but 0 and FFFFFFFFh.
std::uint32_t ObjectId(const std::string& login) {
    std::uint32_t h = 2166136261u;
    for (char c : login)
        h = (h ^ static_cast<std::uint8_t>(c)) * 16777619u;
    if (h == 0 || h == 0xFFFFFFFFu) h = 1;
    return h;
}

void PutHighLow16(std::uint8_t* p, unsigned v) {
    p[0] = static_cast<std::uint8_t>(v >> 8);
    p[1] = static_cast<std::uint8_t>(v & 0xFF);
}

// E3h 46h: the bindery access level and the object ID of the login.
void AccessLevel(Registers& r, std::uint8_t* reply, std::size_t room) {
    if (room < 5) return;
    std::uint32_t id = config.loggedIn ? ObjectId(config.login) : 0xFFFFFFFFu;
    if (config.loggedIn) LogIn();
    reply[2] = config.loggedIn ? 0x11 : 0x00; // read and write as a logged-in user
    for (int i = 0; i < 4; ++i)
        reply[3 + i] = static_cast<std::uint8_t>(id >> (24 - 8 * i));
    SetLow(r.AX, 0);
}

// E3h 11h: the file server's information, 128 bytes.
void ServerInformation(Registers& r, std::uint8_t* reply, std::size_t room) {
    std::uint8_t info[128] = {};
    std::string name = config.spool;
    while (name.size() > 1 && name.back() == '/')
        name.pop_back();
    name = SafeName(name.substr(name.rfind('/') + 1)).substr(0, 47);
    std::copy(name.begin(), name.end(), info);
    info[48] = 3; // NetWare 3.12
    info[49] = 12;
    auto inUse = static_cast<unsigned>(ConnectionNumbers().size());
    PutHighLow16(info + 50, MaxConnections);
    PutHighLow16(info + 52, inUse);
    PutHighLow16(info + 54, 32); // volumes
    info[57] = 2;                // SFT level
    info[58] = 1;                // TTS level
    PutHighLow16(info + 59, inUse);
    std::copy(info, info + std::min(room, sizeof info), reply + 2);
    SetLow(r.AX, 0);
}

// E3h 15h: the connections of an object of the bindery (users only).
void ObjectConnections(Registers& r, const std::uint8_t* request, std::size_t length,
                       std::uint8_t* reply, std::size_t room) {
    if (room < 1 || length < 4) return;
    unsigned type = static_cast<unsigned>(request[3] << 8 | request[4]);
    std::size_t nameLength = std::min<std::size_t>(request[5], 47);
    nameLength = std::min(nameLength, length - 4);
    std::string name(reinterpret_cast<const char*>(request + 6), nameLength);
    std::uint8_t count = 0;
    if (type == UserObject && !name.empty()) {
        for (int n : ConnectionNumbers()) {
            Connection c;
            if (count >= MaxReturnedConnections || static_cast<std::size_t>(count) + 1 >= room)
                break;
            if (ReadConnection(n, c) && !c.ended && c.login == name)
                reply[3 + count++] = static_cast<std::uint8_t>(n);
        }
    }
    reply[2] = count;
    SetLow(r.AX, 0);
}

// E1h 00h: sends a message to connections; one result byte each.
void SendBroadcast(Registers& r, const std::uint8_t* request, std::size_t length,
                   std::uint8_t* reply, std::size_t room) {
    if (length < 2 || room < 1) return;
    std::size_t n = request[3];
    if (length < 2 + n + 1) n = length >= 3 ? length - 3 : 0;
    std::size_t textAt = 4 + n;
    std::size_t textLength = length >= 3 + n ? request[textAt] : 0;
    textLength = std::min({textLength, MaxBroadcastText, length >= 3 + n ? length - 3 - n : 0});
    std::string message(1, static_cast<char>(textLength));
    message.append(reinterpret_cast<const char*>(request + textAt + 1), textLength);

    std::set<std::string> reached;
    std::size_t results = std::min(n, room - 1);
    reply[2] = static_cast<std::uint8_t>(results);
    for (std::size_t i = 0; i < results; ++i) {
        Connection c;
        std::uint8_t result = ResultNoStation;
        if (ReadConnection(request[4 + i], c) && !c.ended) {
            result = ResultDelivered;
            if (reached.insert(c.login).second && !Deliver(UserInbox(c.login), message))
                result = ResultRejected;
        }
        reply[3 + i] = result;
    }
    SetLow(r.AX, 0);
}

// E1h 01h: the next message for this login, or an empty text.
void GetBroadcast(Registers& r, std::uint8_t* reply, std::size_t room) {
    if (room < 1) return;
    reply[2] = 0;
    std::string message;
    if (config.loggedIn && TakeNext(UserInbox(config.login), message, 1 + MaxBroadcastText) &&
        !message.empty()) {
        std::size_t length =
            std::min({static_cast<std::size_t>(static_cast<std::uint8_t>(message[0])),
                      message.size() - 1, room - 1});
        reply[2] = static_cast<std::uint8_t>(length);
        std::copy(message.begin() + 1, message.begin() + 1 + static_cast<std::ptrdiff_t>(length),
                  reply + 3);
    }
    SetLow(r.AX, 0);
}

} // namespace

void NetWareCall(Registers& r) {
    std::uint8_t ah = High(r.AX);
    if (ah == 0xDE) {
        if (config.loggedIn) LogIn();
        std::uint8_t dl = Low(r.DX);
        if (dl == 0x04)
            SetLow(r.AX, GetMode());
        else if (dl <= 0x03)
            SetMode(dl);
        return;
    }
    std::size_t length = RequestLength(r);
    std::size_t room = ReplyRoom(r);
    if (length < 1 || room == 0) return;
    const std::uint8_t* request = Bytes(r.DsBuffer);
    std::uint8_t* reply = Bytes(r.EsBuffer);
    std::uint8_t sub = request[2];
    if (ah == 0xE1) {
        if (sub == 0x00) SendBroadcast(r, request, length, reply, room);
        if (sub == 0x01) GetBroadcast(r, reply, room);
    } else if (ah == 0xE3) {
        if (sub == 0x46) AccessLevel(r, reply, room);
        if (sub == 0x11) ServerInformation(r, reply, room);
        if (sub == 0x15) ObjectConnections(r, request, length, reply, room);
    }
}

void ReleaseConnection() {
    // A forked child leaves its parent's connection alone.
    if (station.connection != 0 && config.process == static_cast<std::uint32_t>(::getpid())) {
        std::string path = Join(ConnectionDir(), std::to_string(station.connection));
        std::string text;
        std::string record =
            config.login + "\n" + config.host + "\n" + std::to_string(config.process) + "\n";
        if (ReadSmall(path, text, 256) && text == record) ::unlink(path.c_str());
    }
    station = Station{};
}

} // namespace net::detail
