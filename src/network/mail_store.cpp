// The mail lists' records, their lock, appends and rewrites, and the message
// text files of the mail directory.
#include "network/mail_store.h"

#include <algorithm>
#include <cstring>

#include "platform/clock/clock.h"
#include "platform/net/net.h"
#include "screen/paths.h"
#include "screen/settings.h"

namespace network {

namespace {

// Offsets of the record's fields.
constexpr std::size_t AtMark = 0;
constexpr std::size_t AtSender = 1;
constexpr std::size_t AtSent = 18;
constexpr std::size_t AtSubject = 22;
constexpr std::size_t AtTextFile = 83;
constexpr std::size_t AtFirstLine = 96;
constexpr std::size_t AtTextLength = 137;
constexpr std::size_t TextFileLength = 12;

// Region locks wait about a second each; this many waits in all.
constexpr int LockWaits = 10;
// Where region locks are not kept: lock file attempts, this far apart.
constexpr int FallbackTries = 2000;
// With 2000 tries 5 ms apart, the fallback waits at least about ten seconds before it gives up.
constexpr std::uint32_t FallbackPauseMs = 5;

void PutText(MailRecordBytes& r, std::size_t at, std::size_t field, std::string_view s) {
    // Longer text is cut to fit the field; the bytes after the copied characters stay as the
    // record had them.
    const std::size_t n = std::min(s.size(), field);
    r[at] = static_cast<std::uint8_t>(n);
    std::memcpy(&r[at + 1], s.data(), n);
}

// The text at offset at; damaged is set when its length is beyond field.
template <std::size_t N>
Text<N> GetText(const MailRecordBytes& r, std::size_t at, bool& damaged) {
    std::size_t n = r[at];
    // A length beyond the field marks the record damaged and is clamped, so no bytes past the
    // field are read.
    if (n > N) {
        damaged = true;
        n = N;
    }
    return Text<N>(std::string_view(reinterpret_cast<const char*>(&r[at + 1]), n));
}

void PutWord(MailRecordBytes& r, std::size_t at, std::uint32_t v) {
    for (std::size_t i = 0; i < 4; ++i)
        r[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

std::uint32_t GetWord(const MailRecordBytes& r, std::size_t at) {
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < 4; ++i)
        v |= static_cast<std::uint32_t>(r[at + i]) << (8 * i);
    return v;
}

PathText MailFile(std::string_view user, std::string_view extension) {
    // Only the first eight characters of the user make the name, so "ABCDEFGHIJ" with ".MLK" gives
    // ABCDEFGH.MLK in the mail directory.
    PathText name = user.substr(0, 8);
    name += extension;
    return screen::JoinPath(screen::Settings.MailDirectory, name);
}

// The only names a record may give its text file: eight hexadecimal digits
// and ".MSG", as WriteMailText makes them. Anything else (another user's
// list, a settings file, a path) is never read or erased through a record.
bool MailTextName(std::string_view name) {
    // For example "0A1B2C3D.MSG" passes, while "USER.LST" or "..\X.MSG" fails.
    if (name.size() != 12 || name.substr(8) != ".MSG") return false;
    for (char c : name.substr(0, 8))
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f')))
            return false;
    return true;
}

int OpenLockFile(std::string_view path, dos::Handle& h) {
    int rc = dos::Open(path, dos::OpenReadWrite, h);
    if (rc != result::FileNotFound) return rc;
    // Creating exclusively keeps two writers from both making the lock file.
    rc = dos::CreateNew(path, h);
    // Another writer made it first.
    if (rc == dos::FileExists) rc = dos::Open(path, dos::OpenReadWrite, h);
    return rc;
}

int TakeFallbackLock(std::string_view user, MailLock& lock) {
    lock.FallbackFile = MailFile(user, ".MLF");
    net::LockOwner owner;
    for (int i = 0; i < FallbackTries; ++i) {
        const int rc = net::TakeLock(lock.FallbackFile, State.UserName, owner);
        if (rc == result::Ok) return rc;
        // Only FileExists, meaning another user holds the lock file, leads to another try; any
        // other failure ends the attempts.
        if (rc != dos::FileExists) break;
        const net::LockOwner seen = owner;
        // The lock is taken over only when its owner has ended and it still matches what was seen,
        // so a lock taken meanwhile by someone else is left alone.
        if (owner.Ended &&
            net::TakeOverLock(lock.FallbackFile, State.UserName, seen, owner) == result::Ok)
            return result::Ok;
        sysclock::Sleep(FallbackPauseMs);
    }
    // Cleared so that DropMailLock releases no lock file that is not held.
    lock.FallbackFile.clear();
    return dos::LockViolation;
}

// The whole records of the open list, and its size.
int ReadRecords(dos::Handle h, std::string& data) {
    std::uint32_t size = 0;
    int rc = dos::FileSize(h, size);
    if (rc != result::Ok) return rc;
    // Sized to whole records only: with 151-byte records, a 400-byte list reads 302 bytes.
    data.assign(size - size % MailRecordSize, '\0');
    if (data.empty()) return result::Ok;
    rc = dos::Seek(h, 0);
    std::uint32_t done = 0;
    if (rc == result::Ok)
        rc = dos::Read(h, data.data(), static_cast<std::uint32_t>(data.size()), done);
    // A short read is also cut back to whole records.
    data.resize(done - done % MailRecordSize);
    return rc;
}

} // namespace

MailRecordBytes EncodeMailRecord(const MailEntry& e) {
    // Zero-filled, so every unused byte of each field is zero.
    MailRecordBytes r{};
    r[AtMark] = MailRecordMark;
    PutText(r, AtSender, MailSenderLength, e.Sender.view());
    PutWord(r, AtSent, e.Sent);
    PutText(r, AtSubject, MailSubjectLength, e.Subject.view());
    PutText(r, AtTextFile, TextFileLength, e.TextFile.view());
    PutText(r, AtFirstLine, MailFirstLineLength, e.FirstLine.view());
    PutWord(r, AtTextLength, e.TextLength);
    return r;
}

MailEntry DecodeMailRecord(const MailRecordBytes& raw) {
    MailEntry e;
    // The raw bytes are kept so that RemoveMailRecord can find this exact record again.
    e.Raw = raw;
    // Damaged starts from the mark byte, and each GetText can only set it, never clear it.
    e.Damaged = raw[AtMark] != MailRecordMark;
    e.Sender = GetText<MailSenderLength>(raw, AtSender, e.Damaged);
    e.Sent = GetWord(raw, AtSent);
    e.Subject = GetText<MailSubjectLength>(raw, AtSubject, e.Damaged);
    e.TextFile = GetText<TextFileLength>(raw, AtTextFile, e.Damaged);
    e.FirstLine = GetText<MailFirstLineLength>(raw, AtFirstLine, e.Damaged);
    e.TextLength = GetWord(raw, AtTextLength);
    // A damaged record names no text file: its name may be anything.
    if (e.Damaged || !MailTextName(e.TextFile.view())) e.TextFile.clear();
    return e;
}

bool MailNameValid(std::string_view name) {
    // A name has one to eight letters, digits, underscores or hyphens and is not a DOS device name
    // in any case; "com1" is refused because its upper case is COM1.
    if (name.empty() || name.size() > 8) return false;
    for (char c : name)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
              c == '_' || c == '-'))
            return false;
    constexpr std::string_view Devices[] = {"CON",  "NUL",  "PRN",  "AUX",  "COM1", "COM2",
                                            "COM3", "COM4", "LPT1", "LPT2", "LPT3"};
    const LineText upper = screen::UpperCase(name);
    return std::find(std::begin(Devices), std::end(Devices), upper.view()) == std::end(Devices);
}

int TakeMailLock(std::string_view user, MailLock& lock) {
    // Reset first, so that a failed call leaves no handle or fallback file for DropMailLock to
    // release.
    lock = MailLock{};
    if (!MailNameValid(user)) return result::FileNotFound;
    int rc = OpenLockFile(MailFile(user, ".MLK"), lock.Handle);
    if (rc != result::Ok) return rc;
    for (int i = 0; i < LockWaits; ++i) {
        // One byte at offset 0 is the lock; it is tried again while the answer is a lock
        // violation, up to ten times.
        rc = dos::LockRegion(lock.Handle, 0, 1);
        if (rc != dos::LockViolation) break;
    }
    if (rc == result::Ok) return rc;
    // The handle is closed on every failure, including before the fallback is tried.
    dos::Close(lock.Handle);
    lock.Handle = -1;
    // A file system that keeps no region locks: an exclusive lock file.
    return rc == 1 ? TakeFallbackLock(user, lock) : rc;
}

void DropMailLock(MailLock& lock) {
    // The handle and the fallback file are each released only if held, so this is harmless on a
    // lock that was never taken.
    if (lock.Handle >= 0) {
        dos::UnlockRegion(lock.Handle, 0, 1);
        dos::Close(lock.Handle);
    }
    if (!lock.FallbackFile.empty()) net::ReleaseLock(lock.FallbackFile);
    lock = MailLock{};
}

int AppendMailRecord(std::string_view user, const MailEntry& entry) {
    MailLock lock;
    int rc = TakeMailLock(user, lock);
    if (rc != result::Ok) return rc;
    // The lock is held across opening, trimming, appending and closing; OpenMailList creates the
    // list when there is none.
    rc = OpenMailList(user);
    if (rc == result::Ok) {
        const dos::Handle h = State.MailList.Handle;
        std::uint32_t size = 0;
        rc = dos::FileSize(h, size);
        // A torn last record would put every later one out of step.
        if (rc == result::Ok && size % MailRecordSize != 0)
            rc = dos::SetFileSize(h, size - size % static_cast<std::uint32_t>(MailRecordSize));
        const MailRecordBytes r = EncodeMailRecord(entry);
        if (rc == result::Ok) rc = dos::AppendWrite(h, r.data(), MailRecordSize);
        const int closed = CloseMailList();
        // A failure to close is reported only when every step before it succeeded.
        if (rc == result::Ok) rc = closed;
    }
    DropMailLock(lock);
    return rc;
}

int ReadMailList(std::string_view user, std::vector<MailEntry>& entries) {
    entries.clear();
    // Reads without the mail lock; the result of the read is returned even when some records were
    // decoded.
    if (!MailNameValid(user)) return result::FileNotFound;
    int rc = OpenMailList(user);
    if (rc != result::Ok) return rc;
    std::string data;
    rc = ReadRecords(State.MailList.Handle, data);
    CloseMailList();
    for (std::size_t at = 0; at + MailRecordSize <= data.size(); at += MailRecordSize) {
        MailRecordBytes raw;
        std::memcpy(raw.data(), data.data() + at, MailRecordSize);
        entries.push_back(DecodeMailRecord(raw));
    }
    return rc;
}

int RemoveMailRecord(std::string_view user, const MailRecordBytes& raw) {
    MailLock lock;
    int rc = TakeMailLock(user, lock);
    if (rc != result::Ok) return rc;
    rc = OpenMailList(user);
    std::string data;
    if (rc == result::Ok) {
        rc = ReadRecords(State.MailList.Handle, data);
        CloseMailList();
    }
    if (rc == result::Ok) {
        std::string kept;
        kept.reserve(data.size());
        for (std::size_t at = 0; at + MailRecordSize <= data.size(); at += MailRecordSize)
            if (std::memcmp(data.data() + at, raw.data(), MailRecordSize) != 0)
                kept.append(data, at, MailRecordSize);
        // The list is rewritten only when something was removed.
        if (kept.size() != data.size()) rc = dos::WriteWholeFile(MailListName(user), kept);
    }
    DropMailLock(lock);
    return rc;
}

int WriteMailText(std::string_view text, Text<12>& name) {
    auto& g = State;
    // A zero serial means none has been made yet. The seed mixes the clock, the user name, the
    // machine name and the time of day, and setting the low bit keeps the serial from being zero.
    if (g.MailTextSerial == 0) {
        // A start of its own for each user and machine, so that names seldom
        // meet; creating exclusively makes them unique.
        std::uint32_t seed = static_cast<std::uint32_t>(sysclock::NowMs()) * 2654435761u;
        for (char c : g.UserName.view())
            seed = (seed ^ static_cast<std::uint8_t>(c)) * 16777619u;
        const Text<15> machine = dos::MachineName();
        for (char c : machine.view())
            seed = (seed ^ static_cast<std::uint8_t>(c)) * 16777619u;
        const sysclock::DateTime now = sysclock::Now();
        seed ^= static_cast<std::uint32_t>(now.second * 100 + now.hundredths) * 40503u;
        g.MailTextSerial = seed | 1u;
    }
    constexpr char Hex[] = "0123456789ABCDEF";
    for (int tries = 0; tries < 1000; ++tries) {
        g.MailTextSerial = g.MailTextSerial * 1664525u + 1013904223u;
        std::uint32_t v = g.MailTextSerial;
        name.clear();
        // The digits come low nibble first, so 0x12345678 becomes "87654321.MSG".
        for (int i = 0; i < 8; ++i, v >>= 4)
            name += Hex[v & 15];
        name += ".MSG";
        dos::Handle h = -1;
        int rc = dos::CreateNew(screen::JoinPath(screen::Settings.MailDirectory, name), h);
        // A name already in use is skipped for the next serial, up to 1000 times.
        if (rc == dos::FileExists) continue;
        if (rc != result::Ok) return rc;
        rc = dos::Write(h, text.data(), static_cast<std::uint32_t>(text.size()));
        const int closed = dos::Close(h);
        if (rc == result::Ok) rc = closed;
        // A text file that could not be written and closed is erased, so that no partial file
        // stays.
        if (rc != result::Ok) dos::Erase(screen::JoinPath(screen::Settings.MailDirectory, name));
        return rc;
    }
    return dos::FileExists;
}

int ReadMailText(std::string_view name, std::string& text) {
    text.clear();
    if (!MailTextName(name)) return result::FileNotFound;
    dos::Handle h = -1;
    int rc = dos::Open(screen::JoinPath(screen::Settings.MailDirectory, name), dos::OpenRead, h);
    if (rc != result::Ok) return rc;
    std::uint32_t size = 0;
    rc = dos::FileSize(h, size);
    if (rc == result::Ok) {
        // At most MailTextLimit bytes are read, and larger files are cut there.
        text.resize(std::min(size, MailTextLimit));
        std::uint32_t done = 0;
        if (!text.empty())
            rc = dos::Read(h, text.data(), static_cast<std::uint32_t>(text.size()), done);
        // Only the bytes actually read are kept.
        text.resize(done);
    }
    dos::Close(h);
    return rc;
}

int EraseMailText(std::string_view name) {
    if (!MailTextName(name)) return result::FileNotFound;
    return dos::Erase(screen::JoinPath(screen::Settings.MailDirectory, name));
}

bool InMailDirectory(std::string_view path) {
    PathText file, dir;
    if (dos::FullPath(path, file) != result::Ok ||
        dos::FullPath(screen::Settings.MailDirectory.view(), dir) != result::Ok)
        return false;
    // The parent is everything before the last backslash: "C:\MAIL\A.MSG" gives "C:\MAIL".
    const std::size_t cut = file.view().rfind('\\');
    if (cut == std::string_view::npos) return false;
    // "C:\" is the root itself; any other directory has no backslash at its end.
    const std::string_view parent = file.view().substr(0, cut == 2 ? 3 : cut);
    if (parent == dir.view()) return true;
    // Two drives or names for one host directory.
    std::string hostParent, hostDir;
    // Both paths are turned into host paths and compared; if either lookup fails, the answer is
    // false.
    return dos::HostPath(parent, hostParent) == result::Ok &&
           dos::HostPath(dir.view(), hostDir) == result::Ok && hostParent == hostDir;
}

std::vector<Text<8>> MailUsers() {
    std::vector<Text<8>> users;
    dos::SearchRec rec;
    int rc = dos::FindFirst(screen::JoinPath(screen::Settings.MailDirectory, "*.LST"), 0, rec);
    while (rc == result::Ok) {
        const std::string_view n = rec.name.view();
        // The base name, up to the first dot, is kept only if it is a valid user name.
        const std::string_view base = n.substr(0, n.find('.'));
        if (MailNameValid(base)) users.emplace_back(base);
        rc = dos::FindNext(rec);
    }
    return users;
}

} // namespace network
