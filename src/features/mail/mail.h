// Mail between the users of the mail directory: the reading screen (the
// user's list, newest first, and the chosen message; Reply, Forward Mail,
// Copy to File, Print, Delete, Done) and the sending screen (recipients,
// subject and an eight-line text; Send, ESC=Cancel). The list files and the
// message text files are network/mail_store's.
//
// Index:
//   the state record
//   rules of the texts (mail_text.cpp)
//   the screens (mail_read.cpp, mail_send.cpp)
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/text.h"
#include "network/mail_store.h"

namespace features {

// --- The state record ------------------------------------------------------------------

struct MailState {
    // The user's list, newest first, as last read.
    std::vector<network::MailEntry> Entries;
    std::int32_t Current = 0; // the chosen message
    std::int32_t Top = 0;     // the first row of the list shown
    std::int32_t TextTop = 0; // the first line of the message shown
    // The chosen message's text, as lines.
    std::vector<std::string> TextLines;
    // The file named last for Copy to File.
    PathText CopyFile;
    // What the sending screen ended with: true when sent.
    bool Sent = false;
    // How its dialog ended: 1 Send, 2 Cancel, 0 not yet.
    std::uint8_t SendChoice = 0;
};

extern MailState Mail;
void ResetMail();

// --- Rules of the texts ----------------------------------------------------------------

// The text without control characters: line breaks (CR LF, CR, LF) become
// CR LF, every other code below 32 and 127 goes; blanks at the line ends
// and empty lines at the end go too.
std::string CleanMailText(std::string_view text);
// One line (a subject) without control characters and outer blanks.
Text<network::MailSubjectLength> CleanSubject(std::string_view text);
// The subject of a reply: "Re: " before it, once.
Text<network::MailSubjectLength> ReplySubject(std::string_view subject);

// The recipients typed (names separated by blanks or commas; "*" stands for
// every user whose mail list exists), each once. Answers the first name
// that cannot name a mail list in bad (then false); empty input is false
// with bad empty.
bool ParseRecipients(std::string_view typed, std::vector<Text<8>>& names, Text<80>& bad);

// "March 2, 1994 9:05 AM" for a packed DOS date and time.
Text<40> SentText(std::uint32_t sent);
// A row of the list: sender, date, time, subject (or the first line).
Text<80> ListRow(const network::MailEntry& entry);
// The header lines shown above a message and written with it.
std::vector<std::string> HeaderLines(const network::MailEntry& entry);
// The message as DOS text: its header, a blank line, the text, a blank line.
std::string MessageAsDosText(const network::MailEntry& entry, std::string_view text);
// The text of a forwarded message: the note, then the message quoted.
std::string ForwardedText(std::string_view note, const network::MailEntry& entry,
                          std::string_view text);

// Stores a message for each recipient: a text file of its own and a record
// in their list. 0 or the first DOS error; those before it stay sent, and
// done (when given) gets their number.
int SendMail(const std::vector<Text<8>>& recipients, std::string_view subject,
             std::string_view text, std::size_t* done = nullptr);
// Removes the message: its record, then its text file. 0 or a DOS error.
int DeleteMail(const network::MailEntry& entry);
// Appends the message as DOS text to the file; 0 or a DOS error.
int CopyMailToFile(const network::MailEntry& entry, std::string_view text, std::string_view path);

// --- The screens -------------------------------------------------------------------------

// The sending screen: to, subject and the note proposed; quoted (may be
// empty) goes below the note as it is. Answers true when sent.
bool SendScreen(std::string_view title, std::string_view to, std::string_view subject,
                std::string_view quoted);

} // namespace features
