// Network support: which network software is loaded, the user's message
// settings set up at start and restored at the end, the per-user mail lists
// in the mail directory, and the network messages that other users send,
// polled every five seconds while the program waits for input.
//
// The network software is reached through platform/net, with the function
// numbers, registers and request and reply layouts of the real drivers.
//
// Index:
//   network kinds and the IPX event block
//   the state record
//   detection and identity (detect.cpp)
//   mail lists and the poll (mail.cpp)
//   messages (messages.cpp)
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "common/text.h"
#include "platform/dos/dos.h"

namespace network {

// --- Network kinds and the IPX event block ----------------------------------------------

enum NetworkKinds : std::uint8_t {
    KindNetWare = 0,        // a NetWare shell with a user logged in, no NetBIOS
    KindNetWareNetBios = 1, // the same with NetBIOS
    KindNetBios = 2,        // NetBIOS only
    KindRedirector = 3,     // a DOS network redirector, no network on interrupt 2Ah
    KindNone = 4,           // nothing, or NetWare with nobody logged in
    KindLantastic = 5,      // a redirector and a network on interrupt 2Ah
};

constexpr std::size_t MailRecordSize = 151;
constexpr std::size_t ServerInfoSize = 130;
constexpr std::size_t LanBufferSize = 146;

// The byte queue that an IPX event block's owner keeps at its offset 104.
struct IpxByteQueue {
    std::uint8_t Capacity = 0;      // Q+0
    std::uint8_t* Bytes = nullptr;  // Q+7: the queue's bytes, Capacity of them
    std::uint8_t WritePosition = 1; // Q+11: the next byte goes here (from 1)
    std::uint8_t Count = 0;         // Q+12: bytes held
    bool Overflow = false;          // Q+14: the last push found the queue full
};

// The record that owns an event block: the features' own fields, then the queue.
struct IpxOwner {
    std::array<std::uint8_t, 104> Own{};
    IpxByteQueue Queue;
};

struct IpxEventBlock;
// Called once a byte has been queued: the owner, the completion code, the byte,
// byte 31 of the first fragment and the second fragment.
using IpxNotify = void (*)(IpxOwner& owner, std::uint8_t completionCode, std::uint8_t queued,
                           std::uint8_t fragmentByte, std::uint8_t* secondFragment);

// An IPX event block with two fragments, and the system's own fields after it.
struct IpxEventBlock {
    std::uint8_t CompletionCode = 0;        // offset 9
    std::uint8_t* FirstFragment = nullptr;  // offset 36 (at least 32 bytes)
    std::uint8_t* SecondFragment = nullptr; // offset 42
    IpxOwner* Owner = nullptr;              // offset 48
    std::uint8_t QueueByte = 0;             // offset 52
    IpxNotify Notify = nullptr;             // offset 54; null for none
};

// The mail list file, shared with the mail feature: a file of 151-byte records.
struct MailListFile {
    dos::Handle Handle = -1;
    bool Open = false;
};

// --- The state record ---------------------------------------------------------------------

struct NetworkState {
    std::uint8_t NetworkKind = KindNone;
    // The message setting found at start (the NetWare broadcast mode, or the
    // LANtastic message flags), written back at the end.
    std::uint8_t SavedMessageMode = 0;
    std::uint8_t DosMajor = 0;
    std::uint8_t DosMinor = 0;
    bool IpxPresent = false;
    std::uint32_t IpxEntry = 0; // segment:offset of the IPX driver; 0 when absent
    // A length word and NetWare's file server information reply.
    std::array<std::uint8_t, ServerInfoSize> ServerInfo{};
    // IpxCompletion from the start on, for the features' event blocks.
    void (*IpxCompletionHook)(IpxEventBlock& block) = nullptr;
    // The notification IpxCompletion called last.
    IpxNotify LastNotify = nullptr;
    // The user's name, which names the mail list (set by the start-up).
    Text<9> UserName;
    // The latest network message not yet shown, and the machine that sent it
    // (LANtastic only).
    PromptText PendingMessage;
    Text<16> MessageSender;
    MailListFile MailList;
    // The last message text file name made (mail_store.cpp); 0 before the first.
    std::uint32_t MailTextSerial = 0;
};

extern NetworkState State;
// Back to the values before the start; closes an open mail list.
void ResetState();

// --- Detection and identity -----------------------------------------------------------------

// The probes of the program's start: IPX, the NetWare shell (with its file
// server's information), the DOS version; then the kind is 4 and no message
// waits. Run in single-user mode too.
void ProgramStart();
// Network mode: finds the kind and, when the user is named, sets up message
// reception (the message setting saved, then changed). True when userName is
// not empty; the name is kept in State.UserName.
bool NetworkStart(std::string_view userName);
// The kind from the probes (steps 1 to 4 of NetworkStart), without setting
// anything up.
std::uint8_t DetectKind();
// In network mode: writes the saved message setting back. Always at the end.
void NetworkStop();

bool NetBiosPresent();
// A NetWare shell answered; loggedIn: a user is logged in.
bool NetWareCheck(bool& loggedIn);
// component: 4 server, 3 messenger, 2 receiver, 1 redirector, 0 none.
bool RedirectorPresent(std::uint8_t& component);
bool Int2APresent();
// The machine name (up to 16 characters, trailing blanks as DOS gives them)
// and its NetBIOS name number; false when the call failed.
bool GetMachineName(Text<16>& name, std::uint8_t& number);
std::uint8_t GetDosVersion(std::uint8_t& minor);
bool IpxCheck();
void GetServerInfo(std::array<std::uint8_t, ServerInfoSize>& record);
// Queues the block's byte for its owner and notifies.
void IpxCompletion(IpxEventBlock& block);

// --- Mail lists and the poll --------------------------------------------------------------------

// The mail directory (MAILDIR) joined with the first 8 characters of the
// user name and ".LST".
PathText MailListName(std::string_view user);
// Opens the user's mail list (created empty when missing): 0 or a DOS error.
int OpenMailList(std::string_view user);
int CloseMailList();
// The records in the current user's list; 0 when it cannot be opened.
int CountMail();
// MailCount := CountMail in network mode, 0 otherwise.
void ReadMailCount();
// The periodic poll: the mail count (the title bar redrawn when it changed),
// the next network message while none waits to be shown, the beeps.
void PollMail();
// The clock tick's network check: the shared-menu check while no dialog is
// open, the poll with CHECKMAIL, the lock files renewed. True while a
// message waits to be shown.
bool NetworkCheck();

// --- Messages ------------------------------------------------------------------------------------

// LANtastic: sends text (up to 80) to a machine (up to 16). Whether the
// network took it, which the program's own calls do not ask.
bool SendLanMessage(std::string_view destination, std::string_view text);
// LANtastic: the last message received, taken; text and sender unchanged when
// none waits.
void ReceiveLanMessage(PromptText& text, Text<16>& sender);
void ClearLastLanMessage();
std::uint8_t GetLanMessageFlags();
void SetLanMessageFlags(std::uint8_t flags);
// NetWare: the next broadcast message, empty when none waits.
void GetBroadcast(PromptText& text);
// NetWare: sends text (up to 55) to the connections (a count byte, then the
// numbers); results: a count byte, then one result byte per connection.
void SendBroadcast(std::string_view text, const std::uint8_t* connections,
                   std::array<std::uint8_t, 256>& results);
// NetWare: the first connection of the user between low and high; 0 when none.
std::uint8_t FindUserConnection(std::uint8_t low, std::uint8_t high, std::string_view name);
std::uint8_t GetBroadcastMode();
void SetBroadcastMode(std::uint8_t mode);

} // namespace network
