// Shared inside the network stand-in: what TS_NETWORK and its companions
// chose, the spool directory's files, and the drivers' halves of the calls.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/net/net.h"

namespace net::detail {

// --- The configuration (standin.cpp) ----------------------------------------------------

struct Config {
    bool netware = false;    // a NetWare shell answers
    bool loggedIn = false;   // ... with a user logged in
    bool netbios = false;    // NetBIOS on interrupt 5Ch
    bool redirector = false; // the DOS network redirector (interrupt 2Fh B800h)
    bool int2a = false;      // a network on interrupt 2Ah (LANtastic)
    bool ipx = false;        // the IPX driver
    std::string spool;       // TS_NETDIR; empty: no network
    std::string login;       // the NetWare login, upper case
    std::string machine;     // the network machine name, upper case, at most 15
    std::string host;        // the host's own name, for telling local processes
    std::uint32_t process = 0;
};

extern Config config;

// LANtastic's message service: the redirector with its interrupt 2Ah.
inline bool LantasticPresent() {
    return config.redirector && config.int2a;
}

// --- The spool directory (spool.cpp) -------------------------------------------------------

// A name as a file name of the spool directory: upper case, letters, digits,
// "_" and "-" as they are, every other byte as "%" and two hexadecimal digits,
// so that no name can reach outside its folder. Empty for an empty name.
std::string SafeName(std::string_view name);
std::string Join(const std::string& dir, std::string_view name);
// Makes the directory and those above it; true when it exists afterwards.
bool MakeDirs(const std::string& dir);
// A name no other process on any machine gives: the host's time in
// nanoseconds (so that names sort in the order they were made), the host, the
// process and a count.
std::string UniqueName();
// A small file written whole under a temporary name beside it and renamed
// into place: readers find the old contents or the new, never a part.
bool WriteWhole(const std::string& path, std::string_view data);
// At most most bytes of a file; false when it cannot be read.
bool ReadSmall(const std::string& path, std::string& data, std::size_t most);
// Puts a message into an inbox directory (made when missing). False when it
// could not be delivered; nothing is then left behind.
bool Deliver(const std::string& inbox, std::string_view message);
// Takes the oldest message of an inbox (at most most bytes of it): false when
// none waits. A message taken here is taken by no other reader.
bool TakeNext(const std::string& inbox, std::string& message, std::size_t most);
// Whether a process of this host still runs.
bool ProcessRunning(std::uint32_t pid);

// --- The drivers (netware.cpp, lantastic.cpp, locks.cpp) --------------------------------------

// Interrupt 21h functions DEh, E1h and E3h of the NetWare shell.
void NetWareCall(Registers& r);
// Interrupt 21h functions 5F98h to 5F9Bh of LANtastic.
void LantasticCall(Registers& r);
// This station's NetWare connection ends; the LANtastic state is forgotten.
void ReleaseConnection();
void ResetLantastic();
// Gives up every lock file this process holds.
void ReleaseAllLocks();

} // namespace net::detail
