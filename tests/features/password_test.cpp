// The password prompt: no box for an empty password; plain passwords of the
// menu file and hashed ones of the settings file; Esc; several tries; the
// typed text never drawn and never kept.
#include "service_screen.h"

#include "features/settings_file.h"
#include "startup/services.h"
#include "ui/dialog.h"
#include "ui/text_entry.h"

using namespace svctest;

namespace {

class Password : public ServiceScreen {};

screen::StoredPassword Plain(std::string_view text) {
    screen::StoredPassword p;
    p.plain = text;
    return p;
}

screen::StoredPassword Hashed(std::string_view text) {
    screen::StoredPassword p;
    EXPECT_TRUE(features::HashPassword(text, p.hash));
    return p;
}

} // namespace

// An empty password lets the user go on at once: no box is drawn, nothing
// is read (the script is empty: a box waiting for a key would end the run).
TEST_F(Password, EmptyPasswordAsksNothing) {
    Start();
    std::vector<std::uint8_t> before = Screen();
    EXPECT_TRUE(features::CheckPassword("Load is Protected", 1, {}, 0, 1));
    EXPECT_TRUE(features::CheckPassword("Page is Protected", 1, {}, 0, 0));
    EXPECT_FALSE(ui::Dialog.DialogOpen);
    EXPECT_EQ(ui::Dialog.ControlCount, 0);
    EXPECT_EQ(Beeps(), 0);
    EXPECT_TRUE(SamePixels(Screen(), before));
}

// Plain passwords (the menu file's) are compared without regard to case, as
// the field types capitals; hashed ones (the settings file's) are verified.
// A wrong password beeps and refuses; Esc refuses in silence.
TEST_F(Password, PlainAndHashedPasswords) {
    struct Case {
        const char* name;
        screen::StoredPassword stored;
        std::vector<std::string> script;
        bool allowed;
        int beeps;
    };
    const Case cases[] = {
        {"plain right", Plain("KEY"), {"type key", "key Enter"}, true, 0},
        {"plain right, written small", Plain("key 7"), {"type KEY 7", "key Enter"}, true, 0},
        {"plain wrong", Plain("KEY"), {"type kex", "key Enter"}, false, 1},
        {"plain, nothing typed", Plain("KEY"), {"key Enter"}, false, 1},
        {"plain, longer", Plain("KEY"), {"type keys", "key Enter"}, false, 1},
        {"plain, Esc", Plain("KEY"), {"type key", "key Esc"}, false, 0},
        {"hashed right", Hashed("SECRET"), {"type secret", "key Enter"}, true, 0},
        {"hashed wrong", Hashed("SECRET"), {"type secreT1", "key Enter"}, false, 1},
        {"hashed by hand in small letters",
         Hashed("secret"),
         {"type SECRET", "key Enter"},
         true,
         0},
        {"hashed in mixed case", Hashed("Secret"), {"type secret", "key Enter"}, true, 0},
        {"hashed, Esc", Hashed("SECRET"), {"type secret", "key Esc"}, false, 0},
    };
    for (const Case& c : cases) {
        Start(c.script);
        EXPECT_EQ(features::CheckPassword("Load is Protected", 1, c.stored, 0, 0), c.allowed)
            << c.name;
        EXPECT_EQ(Beeps(), c.beeps) << c.name;
        // The box stays for the caller; its field has forgotten the typing.
        EXPECT_TRUE(ui::Dialog.DialogOpen) << c.name;
        EXPECT_EQ(ui::Dialog.Controls[2].Text.view(), "Load is Protected") << c.name;
        EXPECT_TRUE(ui::Dialog.Controls[4].Text.empty()) << c.name;
        for (const auto& line : ui::Dialog.EditLines)
            EXPECT_TRUE(line.empty()) << c.name;
        Stop();
    }
}

// With two tries a wrong password is asked again; the right one then lets
// the user go on. After the last wrong try the answer is no.
TEST_F(Password, Tries) {
    Start({"type kex", "key Enter", "type key", "key Enter"});
    EXPECT_TRUE(features::CheckPassword("Modify is Protected", 2, Plain("KEY"), 1, 0));
    EXPECT_EQ(Beeps(), 1);
    Stop();

    Start({"type a", "key Enter", "type b", "key Enter", "type key", "key Enter"});
    EXPECT_FALSE(features::CheckPassword("Modify is Protected", 2, Plain("KEY"), 1, 0));
    EXPECT_EQ(Beeps(), 2);
    // The third line of the script was not read: a third box would take it.
    Stop();

    Start({"type a", "key Esc"});
    EXPECT_FALSE(features::CheckPassword("Modify is Protected", 3, Plain("KEY"), 1, 0));
    EXPECT_EQ(Beeps(), 0);
}

// A menu-bar command's box is closed before the command runs, and the page
// under it is back; other callers close it themselves.
TEST_F(Password, CommandBoxIsClosed) {
    Start({"type key", "key Enter"});
    std::vector<std::uint8_t> before = Screen();
    EXPECT_TRUE(features::CheckPassword("File is Protected", 1, Plain("KEY"), 0, 1));
    EXPECT_FALSE(ui::Dialog.DialogOpen);
    EXPECT_TRUE(SamePixels(Screen(), before));
}

// The field shows one star per character and nothing of the text itself:
// two passwords of the same length leave the same pixels, one of another
// length does not.
TEST_F(Password, TypedTextIsNeverDrawn) {
    auto typed = [this](const char* text, const std::string& name) {
        Start({std::string("type ") + text, "key Enter"});
        EXPECT_FALSE(features::CheckPassword("Activate this Item?", 1, Plain("RIGHT1"), 0, 0));
        std::vector<std::uint8_t> shot = Screen();
        SaveScreen(name);
        Stop();
        return shot;
    };
    std::vector<std::uint8_t> a = typed("wrong9", "password_wrong9");
    std::vector<std::uint8_t> b = typed("XXXXXX", "password_xxxxxx");
    std::vector<std::uint8_t> c = typed("wrong", "password_wrong");
    EXPECT_TRUE(SamePixels(a, b));
    EXPECT_FALSE(SamePixels(a, c));
}
