/*
 * Reads and writes the user's settings file through one table of fields, where each entry pairs,
 * by position, a key of screen::SettingsKeys with a global setting and the kind that says how its
 * text is parsed and written. ReadSettingsFile first restores the defaults, then reads the file
 * and passes it to ParseSettings, which keeps only values that pass ApplyValue's checks; anything
 * malformed leaves the default in place. FormatSettings writes every key in table order, hashing
 * any password still held in plain text on the way, and WriteSettingsFile stores the result whole.
 * ReadSettings and ShowPalette then bring the layout and colours on the screen in line with what
 * was read.
 */
#include "features/settings_file.h"
#include "common/session.h"
#include "common/table.h"

#include <sodium.h>

#include <cstdio>
#include <string>

#include "platform/dos/dos.h"
#include "platform/graph/graph.h"
#include "screen/layout.h"
#include "screen/paths.h"
#include "startup/globals.h"
#include "startup/services.h"
#include "ui/dialog.h"
#include "ui/messages.h"

namespace features {

namespace {

// How one key's value is kept and converted.
enum FieldKind : std::uint8_t { KindText, KindBool, KindNumber, KindPalette, KindPassword };

// One key's storage: target is the setting itself. assign and get are set only for KindText, since
// only they know the Text<N> size; low and high matter only for KindNumber.
struct Field {
    FieldKind kind;
    void* target;
    int low = 0, high = 255; // KindNumber: the accepted range
    void (*assign)(void*, std::string_view) = nullptr;
    std::string_view (*get)(const void*) = nullptr;
};

// The lambdas keep N, so the untyped target can be assigned and read as its own Text<N>.
template <std::size_t N>
Field TextField(Text<N>& t) {
    return Field{KindText,
                 &t,
                 0,
                 0,
                 [](void* p, std::string_view v) { static_cast<Text<N>*>(p)->assign(v); },
                 [](const void* p) { return static_cast<const Text<N>*>(p)->view(); }};
}
Field BoolField(bool& b) {
    return Field{KindBool, &b};
}
// The target is one byte, so a high above 255 could not be stored.
Field NumberField(std::uint8_t& n, int low = 0, int high = 255) {
    return Field{KindNumber, &n, low, high};
}
Field ColourField(std::uint8_t& n) {
    return NumberField(n, 0, 15);
}

// The fields in the order of screen::SettingsKeys.
const std::array<Field, screen::SettingsKeyCount>& Fields() {
    using namespace screen;
    // Built once on the first call. ParseSettings and FormatSettings pair entry i with
    // SettingsKeys[i], so a key added or moved must be changed in both lists in the same place.
    static const std::array<Field, SettingsKeyCount> fields = [] {
        std::array<Field, SettingsKeyCount> f{};
        std::size_t i = 0;
        f[i++] = TextField(startup::State.MenuFileName);
        f[i++] = ColourField(Settings.DefFillColour);
        f[i++] = ColourField(Settings.DefTextColour);
        f[i++] = ColourField(Settings.DefLineColour);
        f[i++] = TextField(Settings.DefFontName);
        f[i++] = NumberField(Settings.DefFontSize);
        f[i++] = NumberField(Settings.DefButtonShape);
        f[i++] = NumberField(Settings.DefButtonAlign, 0, 2);
        f[i++] = BoolField(Settings.Use3D);
        f[i++] = BoolField(Settings.SoundOn);
        f[i++] = BoolField(Settings.Confirm);
        f[i++] = BoolField(Settings.SpeedKeys);
        f[i++] = BoolField(Settings.Grid);
        f[i++] = BoolField(Settings.Snap);
        f[i++] = BoolField(Settings.MilitaryTime);
        f[i++] = NumberField(session::State.CurrentPage);
        f[i++] = NumberField(session::State.PreviousPage);
        // Nine command passwords come first, then ten show flags; AccessLoad, AccessDos and others
        // appear in both loops, each time for a different member.
        for (auto a : {AccessLoad, AccessDos, AccessFile, AccessLaunch, AccessUtility, AccessLog,
                       AccessPhoneBook, AccessMail, AccessExit})
            f[i++] = Field{KindPassword, &Settings.CommandAccessTable[a].password};
        for (auto a : {AccessInfo, AccessLoad, AccessModify, AccessPage, AccessPageArrows,
                       AccessDos, AccessFile, AccessUtility, AccessExit, AccessHelp})
            f[i++] = BoolField(Settings.CommandAccessTable[a].show);
        f[i++] = TextField(Settings.PrinterPort);
        f[i++] = BoolField(Settings.PrintPause);
        f[i++] = NumberField(Settings.MouseSpeed);
        f[i++] = NumberField(Settings.BlankInterval);
        f[i++] = NumberField(Settings.ScreenBlankType);
        f[i++] = BoolField(Settings.ScreenShuffle);
        f[i++] = BoolField(Settings.Backdrop);
        f[i++] = TextField(Settings.BackdropFile);
        f[i++] = BoolField(Settings.KeepLog);
        f[i++] = TextField(Settings.LogFile);
        f[i++] = TextField(Settings.LogReportTitle);
        f[i++] = TextField(Settings.LogSearchString);
        f[i++] = TextField(Settings.LogUser);
        f[i++] = NumberField(Settings.LogSort);
        f[i++] = BoolField(Settings.LogTime);
        f[i++] = BoolField(Settings.LogTask);
        f[i++] = TextField(Settings.LogStartDate);
        f[i++] = TextField(Settings.LogEndDate);
        f[i++] = BoolField(Settings.UtilityStartFlag);
        f[i++] = TextField(Settings.CalendarFile);
        f[i++] = TextField(Settings.DefaultItemDirectory);
        f[i++] = TextField(Settings.MailDirectory);
        f[i++] = BoolField(Settings.CheckMail);
        f[i++] = BoolField(Settings.BeepOnMail);
        f[i++] = TextField(Settings.PhoneFile);
        f[i++] = NumberField(Settings.ComPort, 1, 4);
        f[i++] = NumberField(Settings.ComMode);
        for (auto& colour : Settings.RoleColours)
            f[i++] = ColourField(colour);
        for (auto& entry : Settings.Palette)
            f[i++] = Field{KindPalette, &entry};
        return f;
    }();
    return fields;
}

// Only blanks and tabs are trimmed; the line ends were already cut off.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

// A decimal number within [low, high]; false when malformed or out of range.
bool ParseNumber(std::string_view s, int low, int high, int& out) {
    // At most five digits keeps v within 99999, so it cannot overflow an int. "007" gives 7; "-1"
    // or "+3" are refused.
    if (s.empty() || s.size() > 5) return false;
    int v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    if (v < low || v > high) return false;
    out = v;
    return true;
}

bool ParseBool(std::string_view s, bool& out) {
    // Case is ignored, so "yes", "Y" and "true" all give true.
    for (auto yes : {"YES", "Y", "TRUE", "1"})
        if (EqualNoCase(s, yes)) return out = true, true;
    for (auto no : {"NO", "N", "FALSE", "0"})
        if (EqualNoCase(s, no)) return out = false, true;
    return false;
}

bool HasControlCharacters(std::string_view s) {
    for (char ch : s) {
        auto c = static_cast<unsigned char>(ch);
        // Bytes below 32 and DEL count; bytes from 128 up pass.
        if (c < 32 || c == 127) return true;
    }
    return false;
}

bool LooksLikeHash(std::string_view s) {
    // A value starting with libsodium's password-hash prefix and shorter than the 128 characters
    // of the stored hash is taken as a hash; anything else is a password typed into the file.
    return s.size() < 128 && s.substr(0, sizeof(crypto_pwhash_STRPREFIX) - 1) ==
                                 std::string_view(crypto_pwhash_STRPREFIX);
}

// A value that fails its check is dropped silently, so the setting keeps its default or an earlier
// line's value.
void ApplyValue(const Field& f, std::string_view value) {
    switch (f.kind) {
    case KindText:
        if (!HasControlCharacters(value)) f.assign(f.target, value);
        break;
    case KindBool: {
        bool b;
        if (ParseBool(value, b)) *static_cast<bool*>(f.target) = b;
        break;
    }
    case KindNumber: {
        int n;
        if (ParseNumber(value, f.low, f.high, n))
            *static_cast<std::uint8_t*>(f.target) = static_cast<std::uint8_t>(n);
        break;
    }
    case KindPalette: {
        // Three numbers 0..63 separated by commas or blanks.
        std::array<int, 3> rgb{};
        // Traced with "10, 20,63": commas and blanks are skipped before each run of digits, giving
        // 10, 20 and 63. "10,20" fails at the third, empty number, and "1,2,3x" fails on the
        // leftover "x"; in both cases the entry is left unchanged.
        std::size_t pos = 0;
        for (std::size_t c = 0; c < 3; ++c) {
            while (pos < value.size() && (value[pos] == ',' || value[pos] == ' '))
                ++pos;
            std::size_t end = pos;
            while (end < value.size() && value[end] >= '0' && value[end] <= '9')
                ++end;
            if (!ParseNumber(value.substr(pos, end - pos), 0, 63, rgb[c])) return;
            pos = end;
        }
        if (!Trim(value.substr(pos)).empty()) return;
        auto& entry = *static_cast<screen::PaletteEntry*>(f.target);
        for (std::size_t c = 0; c < 3; ++c)
            entry[c] = static_cast<std::uint8_t>(rgb[c]);
        break;
    }
    case KindPassword: {
        if (HasControlCharacters(value)) break;
        auto& pw = *static_cast<screen::StoredPassword*>(f.target);
        // Both halves are cleared so that only the one just read is set.
        pw.clear();
        if (LooksLikeHash(value))
            pw.hash = value;
        else
            pw.plain = value; // written in the clear by hand: hashed on the next write
        break;
    }
    }
}

void AppendNumber(std::string& out, int n) {
    out += std::to_string(n);
}

} // namespace

void ParseSettings(std::string_view text) {
    const auto& fields = Fields();
    // Ctrl-Z marks the end of a DOS text file; nothing after it is read.
    std::size_t ctrlZ = text.find('\x1A');
    if (ctrlZ != std::string_view::npos) text = text.substr(0, ctrlZ);
    while (!text.empty()) {
        // A CR LF pair leaves an empty line after the CR; it has no "=" and is skipped.
        std::size_t eol = text.find_first_of("\r\n");
        std::string_view line = text.substr(0, eol);
        text = eol == std::string_view::npos ? std::string_view() : text.substr(eol + 1);
        std::size_t eq = line.find('=');
        if (eq == std::string_view::npos) continue;
        std::string_view key = Trim(line.substr(0, eq));
        std::string_view value = Trim(line.substr(eq + 1));
        // The first matching key is used. A key that appears twice in the file is applied twice,
        // so the later line wins.
        for (std::size_t i = 0; i < fields.size(); ++i) {
            std::string_view k = screen::SettingsKeys[i];
            // The stored key ends in one more character, which FormatSettings writes before the
            // value; it is left out for this comparison.
            if (EqualNoCase(key, k.substr(0, k.size() - 1))) {
                ApplyValue(fields[i], value);
                break;
            }
        }
    }
}

// Passwords are typed in capitals: the hash is of the upper-cased text, and
// matching ignores the letter case of both sides.
bool HashPassword(std::string_view plain, Text<128>& hash) {
    // libsodium must be initialised before hashing; repeated calls are allowed.
    if (sodium_init() < 0) return false;
    LineText upper = screen::UpperCase(plain);
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, upper.c_str(), upper.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        return false;
    std::string_view s(out);
    // The hash must fit the Text<128> that keeps it.
    if (s.size() > 128) return false;
    hash = s;
    return true;
}

bool PasswordMatches(const screen::StoredPassword& stored, std::string_view typed) {
    LineText upper = screen::UpperCase(typed);
    if (!stored.hash.empty()) {
        // A stored hash takes precedence over plain text; since both sides were upper-cased, "abc"
        // matches a hash made from "ABC".
        if (sodium_init() < 0) return false;
        std::string h = stored.hash.str();
        return crypto_pwhash_str_verify(h.c_str(), upper.c_str(), upper.size()) == 0;
    }
    return screen::UpperCase(stored.plain).view() == upper.view();
}

// Passwords are changed in place through the table's pointers. An empty result means a hash
// failed, and callers take it as the signal not to write.
std::string FormatSettings() {
    const auto& fields = Fields();
    std::string out;
    out.reserve(4096);
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const Field& f = fields[i];
        out += screen::SettingsKeys[i];
        switch (f.kind) {
        case KindText:
            // A control character (a line break above all) would end the
            // line and could start another key: it is left out.
            for (char c : f.get(f.target))
                if (!HasControlCharacters(std::string_view(&c, 1))) out += c;
            break;
        case KindBool:
            out += *static_cast<const bool*>(f.target) ? "Yes" : "No";
            break;
        case KindNumber:
            AppendNumber(out, *static_cast<const std::uint8_t*>(f.target));
            break;
        case KindPalette: {
            const auto& e = *static_cast<const screen::PaletteEntry*>(f.target);
            AppendNumber(out, e[0]);
            out += ',';
            AppendNumber(out, e[1]);
            out += ',';
            AppendNumber(out, e[2]);
            break;
        }
        case KindPassword: {
            auto& pw = *static_cast<screen::StoredPassword*>(f.target);
            // A plain password is hashed before writing and then forgotten in memory, so the file
            // holds only hashes from then on.
            if (!pw.plain.empty()) {
                Text<128> hash;
                // One failure abandons the whole text, so that a password is never written in the
                // clear.
                if (!HashPassword(pw.plain.view(), hash)) return std::string();
                pw.hash = hash;
                pw.plain.clear();
            }
            out += pw.hash.view();
            break;
        }
        }
        out += "\r\n";
    }
    return out;
}

int ReadSettingsFile(std::string_view fileName) {
    // Defaults are restored first, so a missing file, a missing key or a bad value all leave a
    // working setting.
    screen::SetDefaultSettings();
    startup::State.MenuFileName = screen::JoinPath(screen::ProgramDirectory(), "TS.MNU");
    session::State.CurrentPage = 1;
    session::State.PreviousPage = 1;

    dos::Handle h;
    int rc = dos::Open(fileName, dos::OpenRead, h);
    if (rc != result::Ok) return rc;
    std::string text(MaxSettingsFileSize, '\0');
    std::uint32_t total = 0;
    // A file longer than MaxSettingsFileSize is cut at that size, and only what was read is
    // parsed.
    while (total < MaxSettingsFileSize) {
        std::uint32_t done = 0;
        rc = dos::Read(h, text.data() + total, static_cast<std::uint32_t>(text.size() - total),
                       done);
        if (rc != result::Ok || done == 0) break;
        total += done;
    }
    dos::Close(h);
    text.resize(total);
    ParseSettings(text);
    // Read errors still parse what arrived; the code of the last read is returned, which is Ok at
    // the end of the file.
    return rc;
}

int WriteSettingsFile(std::string_view fileName) {
    std::string text = FormatSettings();
    // Every key writes at least its name, so empty text can only come from a failed hash, and it
    // is reported as OutOfMemory.
    if (text.empty()) return result::OutOfMemory;

    return dos::WriteWholeFile(fileName, text);
}

// The display is known before the file is read: its defaults depend on it.
void ReadSettings() {
    // The defaults set inside ReadSettingsFile depend on whether the display has colour.
    screen::ColourDisplay = graph::GetMaxColor() > 1;
    ReadSettingsFile(startup::State.SettingsPath);
    int maxX = graph::GetMaxX();
    int maxY = graph::GetMaxY();
    // The layout depends on the screen size, which reading the file does not change.
    screen::ScreenLayout = screen::ComputeScreenLayout(maxX, maxY);
    ShowPalette(screen::Settings.Palette);
}

void ShowPalette(const std::array<screen::PaletteEntry, 16>& palette) {
    if (screen::ColourDisplay) {
        for (int i = 0; i < 16; ++i) {
            const auto& e = palette[static_cast<std::size_t>(i)];
            graph::SetPalette(i, i);
            graph::SetRGBPalette(i, e[0], e[1], e[2]);
        }
    } else {
        // Without colour, each palette entry is reduced to a two-colour shade.
        std::array<std::uint8_t, 16> shades{};
        for (std::size_t i = 0; i < shades.size(); ++i)
            shades[i] = screen::TwoColourShade(palette[i]);
        graph::SetTwoColorMap(shades);
    }
}

void WriteSettings() {
    int rc = WriteSettingsFile(startup::State.SettingsPath);
    // The user learns that the changes of this run are lost.
    if (rc != result::Ok && graph::GraphActive()) {
        LineText text = "Settings NOT saved: ";
        text += ui::IOErrorText(static_cast<std::int16_t>(rc)).view();
        ui::ShowMessage(text.view());
        ui::CloseDialog();
    }
}

} // namespace features
