// The rules of the mail's texts, and sending, deleting and copying a
// message through the mail store.
#include <algorithm>
#include <cstdio>

#include "common/session.h"
#include "features/dos_text.h"
#include "features/mail/mail.h"
#include "platform/clock/clock.h"
#include "platform/dos/dos.h"
#include "screen/frame.h"
#include "screen/paths.h"

namespace features {

// The one state the reading and sending screens share: the list, the chosen row and scroll tops,
// the chosen text's lines, the dialog's choice, the copy file name and whether a send succeeded.
MailState Mail;

// OpenMail calls this as the mail closes, so the next opening starts from every field's default.
void ResetMail() {
    Mail = MailState{};
}

namespace {

// The cast keeps bytes 128 to 255, negative when char is signed, counted as text; only bytes below
// 32 and 127 are control.
bool Control(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u < 32 || u == 127;
}

// Only ASCII a to z change, so names compare without case in A to Z alone.
char Upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// Lengths must match first, so "ann" matches "ANN" but not "ann ".
bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return Upper(x) == Upper(y); });
}

std::string_view TrimRight(std::string_view s) {
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    return s;
}

} // namespace

// A CR, an LF or a CR-LF pair each end one line, control bytes (tabs too) are dropped, trailing
// spaces and trailing empty lines go, and every kept line ends in CR-LF. For example, "hi  \n\n"
// gives "hi\r\n", and text of only blanks gives an empty string, which callers take as nothing
// typed.
std::string CleanMailText(std::string_view text) {
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            // The LF of a CR-LF is skipped so the pair makes one break, not a blank line.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            lines.emplace_back(TrimRight(line));
            line.clear();
        } else if (!Control(c)) {
            line += c;
        }
    }
    // The text after the last break is a line too, even without an ending.
    lines.emplace_back(TrimRight(line));
    while (!lines.empty() && lines.back().empty())
        lines.pop_back();
    std::string out;
    for (const std::string& l : lines)
        out += l + "\r\n";
    return out;
}

Text<network::MailSubjectLength> CleanSubject(std::string_view text) {
    std::string s;
    for (char c : text)
        if (!Control(c)) s += c;
    return Text<network::MailSubjectLength>(screen::TrimmedBlanks(s));
}

// The test is on the cleaned subject and without case, so "re:x" stays as it is, "Hello" becomes
// "Re: Hello" and an empty subject becomes "Re: ".
Text<network::MailSubjectLength> ReplySubject(std::string_view subject) {
    const auto s = CleanSubject(subject);
    if (s.size() >= 3 && SameName(s.view().substr(0, 3), "Re:")) return s;
    Text<network::MailSubjectLength> r = "Re: ";
    r += s.view();
    return r;
}

// Words are split on spaces and commas, and a name already taken (without case) is not added
// again. For example, "ann, BOB ann" gives ann and BOB. The first word that is neither "*" nor a
// valid name is put in bad, and names is emptied. Input of only separators returns false with bad
// empty.
bool ParseRecipients(std::string_view typed, std::vector<Text<8>>& names, Text<80>& bad) {
    names.clear();
    bad.clear();
    auto add = [&names](std::string_view n) {
        for (const auto& have : names)
            if (SameName(have.view(), n)) return;
        names.emplace_back(n);
    };
    std::size_t i = 0;
    while (i < typed.size()) {
        if (typed[i] == ' ' || typed[i] == ',') {
            ++i;
            continue;
        }
        std::size_t j = i;
        while (j < typed.size() && typed[j] != ' ' && typed[j] != ',')
            ++j;
        const std::string_view word = typed.substr(i, j - i);
        i = j;
        // "*" adds every mail user, through the same duplicate check.
        if (word == "*") {
            for (const auto& u : network::MailUsers())
                add(u.view());
        } else if (network::MailNameValid(word)) {
            add(word);
        } else {
            bad = word;
            names.clear();
            return false;
        }
    }
    return !names.empty();
}

// Only the month, day, hour and minute are range-checked. The year and seconds pass as unpacked.
Text<40> SentText(std::uint32_t sent) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    dos::UnpackDateTime(sent, y, mo, d, h, mi, s);
    if (mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59) return "(no date)";
    Text<40> t = screen::FormatDate(static_cast<std::uint16_t>(mo), static_cast<std::uint16_t>(d),
                                    static_cast<std::uint16_t>(y));
    t += ' ';
    t += screen::FormatTime(static_cast<std::uint16_t>(h), static_cast<std::uint16_t>(mi), true)
             .view();
    return t;
}

// The sender is padded to ten columns, then an mm/dd/yy date and the time right-aligned in six
// columns. A bad stamp keeps "--/--/--" plus seven spaces, so the subject column lines up either
// way. An empty subject shows the message's first line.
Text<80> ListRow(const network::MailEntry& e) {
    if (e.Damaged) return "(damaged entry)";
    char stamp[24] = "--/--/--";
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    dos::UnpackDateTime(e.Sent, y, mo, d, h, mi, s);
    Text<80> row = e.Sender.view();
    while (row.size() < 10)
        row += ' ';
    if (mo >= 1 && mo <= 12 && d >= 1 && d <= 31 && h <= 23 && mi <= 59) {
        std::snprintf(stamp, sizeof stamp, "%02d/%02d/%02d", mo, d, y % 100);
        row += stamp;
        row += ' ';
        const auto t = screen::FormatTime(static_cast<std::uint16_t>(h),
                                          static_cast<std::uint16_t>(mi), false);
        for (std::size_t k = t.size(); k < 6; ++k)
            row += ' ';
        row += t.view();
    } else {
        row += stamp;
        row += "       ";
    }
    row += "  ";
    row += e.Subject.empty() ? e.FirstLine.view() : e.Subject.view();
    return row;
}

std::vector<std::string> HeaderLines(const network::MailEntry& e) {
    return {"From: " + e.Sender.str(), "Date: " + SentText(e.Sent).str(),
            "Subject: " + e.Subject.str()};
}

std::string MessageAsDosText(const network::MailEntry& e, std::string_view text) {
    std::string out;
    for (const std::string& l : HeaderLines(e))
        out += l + "\r\n";
    out += "\r\n";
    for (std::string_view l : DosTextLines(text))
        out += std::string(l) + "\r\n";
    // The closing blank line parts one message from the next when CopyMailToFile appends several
    // to one file.
    out += "\r\n";
    return out;
}

// The note comes first, then a blank line and the marker. The headers and text follow, each behind
// "> ", and an empty line becomes a lone ">". A last CleanMailText drops trailing empty lines.
std::string ForwardedText(std::string_view note, const network::MailEntry& e,
                          std::string_view text) {
    std::string out = CleanMailText(note);
    if (!out.empty()) out += "\r\n";
    out += "----- Forwarded message -----\r\n";
    for (const std::string& l : HeaderLines(e))
        out += "> " + l + "\r\n";
    out += ">\r\n";
    for (std::string_view l : DosTextLines(text))
        out += (l.empty() ? std::string(">") : "> " + std::string(l)) + "\r\n";
    return CleanMailText(out);
}

// The record is built once, and each recipient gets a text file of its own and a record appended.
// The loop stops at the first failure. done counts only recipients whose record was added, which
// SendScreen uses to keep the others in the To field.
int SendMail(const std::vector<Text<8>>& recipients, std::string_view subject,
             std::string_view text, std::size_t* done) {
    const std::string clean = CleanMailText(text);
    const auto lines = DosTextLines(clean);
    network::MailEntry e;
    e.Sender = network::State.UserName.view();
    const sysclock::DateTime now = sysclock::Now();
    e.Sent = dos::PackDateTime(now.year, now.month, now.day, now.hour, now.minute, now.second);
    e.Subject = CleanSubject(subject);
    e.FirstLine = lines.empty() ? std::string_view{} : lines.front();
    e.TextLength = static_cast<std::uint32_t>(clean.size());
    if (done != nullptr) *done = 0;
    for (const auto& to : recipients) {
        // A text file for each: deleting one's message leaves the others'.
        int rc = network::WriteMailText(clean, e.TextFile);
        if (rc != result::Ok) return rc;
        rc = network::AppendMailRecord(to.view(), e);
        if (rc != result::Ok) {
            // The text just written is erased when its record could not be added.
            network::EraseMailText(e.TextFile.view());
            return rc;
        }
        if (done != nullptr) ++*done;
    }
    return result::Ok;
}

// The record, matched by its raw bytes, goes first. If removing it fails, the text file is left
// alone, and an entry with no text file name erases nothing.
int DeleteMail(const network::MailEntry& e) {
    const int rc = network::RemoveMailRecord(network::State.UserName.view(), e.Raw);
    if (rc != result::Ok) return rc;
    if (!e.TextFile.empty()) network::EraseMailText(e.TextFile.view());
    return result::Ok;
}

// An existing file is opened and appended to, and a missing one is created.
int CopyMailToFile(const network::MailEntry& e, std::string_view text, std::string_view path) {
    dos::Handle h = -1;
    int rc = dos::Open(path, dos::OpenReadWrite, h);
    if (rc == result::FileNotFound) rc = dos::Create(path, h);
    if (rc != result::Ok) return rc;
    std::uint32_t size = 0;
    rc = dos::FileSize(h, size);
    std::string data = MessageAsDosText(e, text);
    // A file that ends with Ctrl-Z takes the message before it.
    if (rc == result::Ok && size > 0) {
        char last = 0;
        std::uint32_t done = 0;
        rc = dos::Seek(h, size - 1);
        if (rc == result::Ok) rc = dos::Read(h, &last, 1, done);
        if (rc == result::Ok && done == 1 && last == '\x1a') rc = dos::SetFileSize(h, size - 1);
    }
    // The size is read again because taking off a Ctrl-Z shortened the file.
    if (rc == result::Ok) rc = dos::FileSize(h, size);
    if (rc == result::Ok) rc = dos::Seek(h, size);
    if (rc == result::Ok) rc = dos::Write(h, data.data(), static_cast<std::uint32_t>(data.size()));
    // The file is closed even after a failure. The close's result is returned only when every step
    // before it succeeded.
    const int closed = dos::Close(h);
    return rc == result::Ok ? closed : rc;
}

} // namespace features
