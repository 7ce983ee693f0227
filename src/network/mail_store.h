// The mail lists' records and the message texts beside them, shared by every
// user of the mail directory.
//
// A mail list holds one 151-byte record per message (the mail count is the
// number of records); the message's text is a file of its own in the mail
// directory, named in the record, so that the record and that file together
// are the message. The record (little-endian numbers, texts as a length byte
// and their characters, zero-padded):
//
//   offset size  field
//     0      1   mark 'M' (a record without it is shown as damaged)
//     1     17   sender: length, up to 16 characters
//    18      4   date and time sent, packed DOS date (high word) and time
//    22     61   subject: length, up to 60 characters
//    83     13   text file: length, up to 12 characters (XXXXXXXX.MSG)
//    96     41   first line of the text: length, up to 40 characters
//   137      4   length of the text file in bytes
//   141     10   zero (reserved)
//
// Every change of a list happens under the list's lock: a region lock on a
// lock file beside it (NAME.MLK, not .LCK, which names a menu's edit lock),
// which is never replaced, so a writer waiting for it always meets the list
// it then changes. A send appends one whole record in one write; a deletion
// writes the remaining records to a temporary file that takes the list's
// place. A list whose size is not a multiple of 151 (a writer that died
// half-way) is cut back to its whole records before the next append, so new
// records stay in step.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/text.h"
#include "network/network.h"

namespace network {

using MailRecordBytes = std::array<std::uint8_t, MailRecordSize>;

constexpr std::uint8_t MailRecordMark = 'M';
constexpr std::size_t MailSenderLength = 16;
constexpr std::size_t MailSubjectLength = 60;
constexpr std::size_t MailFirstLineLength = 40;
// The longest message text read back; longer files are cut here.
constexpr std::uint32_t MailTextLimit = 64u * 1024u;

// One mail list record, decoded.
struct MailEntry {
    bool Damaged = false; // no mark, or a length beyond its field
    Text<MailSenderLength> Sender;
    std::uint32_t Sent = 0; // packed DOS date and time
    Text<MailSubjectLength> Subject;
    Text<12> TextFile; // in the mail directory
    Text<MailFirstLineLength> FirstLine;
    std::uint32_t TextLength = 0;
    MailRecordBytes Raw{}; // the record as it stands in the list
};

MailRecordBytes EncodeMailRecord(const MailEntry& entry);
// Decodes a record; never reads outside it. A length byte beyond its field
// marks the record damaged and its text is cut to the field.
MailEntry DecodeMailRecord(const MailRecordBytes& raw);

// A name that may name a mail list: 1 to 8 letters, digits, "_" or "-", and
// no DOS device (CON, NUL, PRN, AUX, COM1..COM4, LPT1..LPT3).
bool MailNameValid(std::string_view name);

// The lock of a user's list, held from TakeMailLock to DropMailLock.
struct MailLock {
    dos::Handle Handle = -1;
    PathText FallbackFile; // a lock file taken where region locks are not kept
};
// Waits up to about ten seconds for the lock; 0 or a DOS error (33 when
// another holder kept it all that time).
int TakeMailLock(std::string_view user, MailLock& lock);
void DropMailLock(MailLock& lock);

// Appends the record to the user's list (created when missing), under its
// lock: 0 or a DOS error.
int AppendMailRecord(std::string_view user, const MailEntry& entry);
// The whole records of the user's list in file order (oldest first); a
// missing list is empty. 0 or a DOS error.
int ReadMailList(std::string_view user, std::vector<MailEntry>& entries);
// Removes from the user's list the records equal to raw, under its lock,
// through a temporary file; those appended meanwhile stay. 0 or a DOS error.
int RemoveMailRecord(std::string_view user, const MailRecordBytes& raw);

// Writes text as a new file of a name of its own in the mail directory;
// name gets its 8.3 name. 0 or a DOS error.
int WriteMailText(std::string_view text, Text<12>& name);
// Reads a message text file of the mail directory (up to MailTextLimit).
// Only names of the form WriteMailText makes (eight hexadecimal digits and
// ".MSG") are taken, here and in EraseMailText; a record naming anything
// else names no file.
int ReadMailText(std::string_view name, std::string& text);
// Removes a message text file.
int EraseMailText(std::string_view name);

// True when path names a file in the mail directory (its lists, locks and
// texts), in whatever form it is written: such files change only here.
bool InMailDirectory(std::string_view path);

// The users whose mail lists exist in the mail directory (their list names
// without ".LST"), in directory order.
std::vector<Text<8>> MailUsers();

} // namespace network
