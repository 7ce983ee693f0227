// The network software as the program sees it: the NetWare shell, LANtastic,
// NetBIOS, the DOS network redirector and the IPX driver, each reached by a
// software interrupt with a register record, as the runtime's interrupt call
// passes it. The program's network code is written against the function
// numbers, registers and request and reply layouts that those drivers use.
//
// Here the drivers are stood in for, so that several users on several
// machines that share one directory (a file server, as on a DOS network)
// really meet:
//
//   TS_NETWORK  what the probes find: "netware" (a NetWare shell with a user
//               logged in, and the IPX driver), "lantastic" (the LANtastic
//               redirector with its interrupt 2Ah, and NetBIOS) or "none"
//               (nothing; also when unset). Further parts after commas add
//               "netbios" or "redirector", or make the NetWare shell one with
//               nobody logged in ("nologin"): "netware,netbios".
//   TS_NETDIR   the shared spool directory, a host path. Without it no
//               network is found, whatever TS_NETWORK says.
//   TS_NETUSER  the NetWare login name (default: the host user, LOGNAME).
//   TS_MACHINE  this machine's network name (default: the host name, as DOS
//               reports it).
//
// Messages are files in the spool directory, one inbox per user (NetWare
// broadcast messages, to the connections of a login) or per machine
// (LANtastic messages). A message is written under a temporary name and
// renamed into the inbox, so a reader never finds it half-written; a reader
// takes a message by renaming it out of the inbox first, so no message is
// delivered twice, also when several processes on several machines read one
// inbox. Each machine's message settings (the NetWare broadcast mode of a
// login, the LANtastic message flags of a machine) are kept there as well.
// docs/network.md describes the layout.
//
// Lock files, for what only one user may do at a time, are created
// exclusively and name their owner; see TakeLock.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "common/text.h"

namespace net {

// --- Interrupt calls --------------------------------------------------------------

// The register record of an interrupt call. A far pointer in DS or ES (with
// SI, DX, DI or BX as the offset) is given to the stand-in as the host memory
// it points at and the size of that memory, which no call reads or writes
// beyond.
struct Registers {
    std::uint16_t AX = 0;
    std::uint16_t BX = 0;
    std::uint16_t CX = 0;
    std::uint16_t DX = 0;
    std::uint16_t BP = 0;
    std::uint16_t SI = 0;
    std::uint16_t DI = 0;
    std::uint16_t DS = 0;
    std::uint16_t ES = 0;
    std::uint16_t Flags = 0;
    void* DsBuffer = nullptr; // DS:SI or DS:DX
    std::size_t DsSize = 0;
    void* EsBuffer = nullptr; // ES:DI or ES:BX
    std::size_t EsSize = 0;
};

constexpr std::uint16_t CarryFlag = 0x0001;

// Points DS and ES at the request and reply buffers of a call.
inline void SetBuffers(Registers& r, void* ds, std::size_t dsSize, void* es, std::size_t esSize) {
    r.DsBuffer = ds;
    r.DsSize = dsSize;
    r.EsBuffer = es;
    r.EsSize = esSize;
}

constexpr std::uint8_t High(std::uint16_t w) {
    return static_cast<std::uint8_t>(w >> 8);
}
constexpr std::uint8_t Low(std::uint16_t w) {
    return static_cast<std::uint8_t>(w & 0xFF);
}
constexpr void SetHigh(std::uint16_t& w, std::uint8_t b) {
    w = static_cast<std::uint16_t>((w & 0x00FF) | (b << 8));
}
constexpr void SetLow(std::uint16_t& w, std::uint8_t b) {
    w = static_cast<std::uint16_t>((w & 0xFF00) | b);
}

// Interrupts 21h (DOS, the NetWare shell, LANtastic's message service), 2Ah
// (the network installation check), 2Fh (the redirector and IPX installation
// checks) and 5Ch (NetBIOS). A function that no driver answers leaves the
// registers as they were, as DOS leaves them for an unknown function.
void Intr(std::uint8_t number, Registers& r);

// The vector of an interrupt: segment and offset (0:0 when no driver has
// hooked it).
void GetIntVec(std::uint8_t number, std::uint16_t& segment, std::uint16_t& offset);

// --- The stand-in itself --------------------------------------------------------------

// Reads TS_NETWORK, TS_NETDIR, TS_NETUSER and TS_MACHINE. Called when the
// program starts; may be called again (tests), which ends the earlier state
// as Shutdown does.
void Init();
// Logs this station's NetWare connection off and gives up the lock files it
// holds. Called at the end of the program, and at exit.
void Shutdown();

// --- Lock files -------------------------------------------------------------------------

// Who holds a lock file, as it names them.
struct LockOwner {
    Text<15> User;                // the user name given to TakeLock
    Text<15> Machine;             // the network machine name of the holder
    std::uint32_t AgeSeconds = 0; // since the holder last renewed it
    bool Ended = false;           // the holder's program has ended: the lock is stale
};

// A lock is stale when its program is known to have ended (on this host, its
// process is gone), or when it has not been renewed for this long.
constexpr std::uint32_t StaleLockSeconds = 120;

// Creates the lock file (a DOS path) exclusively, naming user, this machine
// and this process. 0 when taken; 80 when another holds it (owner then tells
// who); another DOS error code when it cannot be made. A taken lock is
// renewed by KeepLocks until ReleaseLock or Shutdown.
int TakeLock(std::string_view path, std::string_view user, LockOwner& owner);
// Replaces a stale lock whose holder was seen as seen: the lock is taken
// away from that holder only, in one step that a second process doing the
// same cannot also win. 0 when taken; 80 when the lock is no longer the stale
// one (owner tells who holds it now).
int TakeOverLock(std::string_view path, std::string_view user, const LockOwner& seen,
                 LockOwner& owner);
// Removes the lock file when it is still this process's own.
int ReleaseLock(std::string_view path);
// Renews the lock files this process holds, so that other machines see that
// their holder runs. Called by the periodic network check.
void KeepLocks();

} // namespace net
