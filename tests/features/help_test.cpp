// The help box: complete (every key of the key tables with its meaning in
// each mode, every command button of both menu bars), paged by keys and by
// its buttons, and shown by /H at the start.
#include "service_screen.h"

#include <set>
#include <span>

#include "features/help.h"
#include "screen/frame.h"
#include "startup/keys.h"
#include "startup/services.h"
#include "ui/dialog.h"

using namespace svctest;

namespace {

bool Lists(const std::vector<features::HelpLine>& lines, std::string_view key,
           std::string_view meaning) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].heading || lines[i].key != key) continue;
        // A long meaning goes on in the lines below.
        std::string whole = lines[i].meaning;
        for (std::size_t j = i + 1; j < lines.size() && lines[j].key.empty() && !lines[j].heading &&
                                    !lines[j].meaning.empty();
             ++j)
            whole += " " + lines[j].meaning;
        if (whole == meaning) return true;
    }
    return false;
}

// The number of the first line shown, from "Lines a-b of n".
int FirstShown(const std::string& texts) {
    const std::size_t at = texts.find("Lines ");
    return at == std::string::npos ? -1 : std::atoi(texts.c_str() + at + 6);
}

} // namespace

TEST(HelpText, EveryKeyAndButtonOfBothModes) {
    for (bool modifyFirst : {false, true}) {
        const auto lines = features::HelpLines(modifyFirst);
        for (bool modify : {false, true}) {
            // Each mode's meaning of the keys of every mode: F8 means one
            // thing in run mode and another in modify mode.
            for (const auto& b : startup::EveryModeKeys)
                EXPECT_TRUE(Lists(lines, b.name,
                                  modify && !b.modifyMeaning.empty() ? b.modifyMeaning : b.meaning))
                    << b.name << " " << modify;
            for (const auto& b : modify
                                     ? std::span<const startup::KeyBinding>(startup::ModifyModeKeys)
                                     : std::span<const startup::KeyBinding>(startup::RunModeKeys))
                EXPECT_TRUE(Lists(lines, b.name, b.meaning)) << b.name;
            // Every button of the bar, by its number.
            screen::SetDefaultSettings();
            screen::SetMenuBar(modify ? screen::BarModify : screen::BarRun, "");
            std::set<int> described;
            for (const auto& c :
                 modify ? std::span<const startup::ButtonHelp>(startup::ModifyModeButtons)
                        : std::span<const startup::ButtonHelp>(startup::RunModeButtons)) {
                described.insert(c.command);
                EXPECT_TRUE(Lists(lines, c.name, c.meaning)) << c.name;
            }
            for (int n = 1; n <= screen::Frame.CommandButtonCount; ++n)
                EXPECT_TRUE(described.count(n)) << "button " << n << " of mode " << modify;
        }
        // The mode shown comes first.
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines[0].meaning, modifyFirst ? "Keys of modify mode" : "Keys of run mode");
        for (const auto& l : lines)
            EXPECT_LE(l.meaning.size(), features::HelpMeaningWidth) << l.meaning;
        // More than one box full: the help pages.
        EXPECT_GT(lines.size(), static_cast<std::size_t>(2 * features::HelpVisibleLines));
    }
    screen::ResetFrame();
}

class Help : public ServiceScreen {};

TEST_F(Help, PagedByKeysAndButtons) {
    const int page = features::HelpVisibleLines - 1;
    const int last =
        static_cast<int>(features::HelpLines(false).size()) - features::HelpVisibleLines + 1;
    // The PgUp and PgDn buttons, where the box lays them out.
    Start({"key Enter"});
    features::ShowHelp();
    auto click = [](std::string_view caption) {
        for (int i = 1; i <= ui::Dialog.ControlCount; ++i) {
            const ui::Control& c = ui::Dialog.Controls[static_cast<std::size_t>(i)];
            if (c.ControlKind == ui::CtlPushButton && c.Text.view() == caption)
                return "click " + std::to_string(ui::Dialog.DialogX + c.X + c.W / 2) + " " +
                       std::to_string(ui::Dialog.DialogY + c.Y + c.H / 2);
        }
        return std::string();
    };
    const std::string pgUp = click("PgUp"), pgDn = click("PgDn");
    Stop();
    ASSERT_FALSE(pgDn.empty());
    struct Case {
        std::vector<std::string> keys;
        int first;
    };
    const Case cases[] = {
        {{}, 1},
        {{"key PgDn"}, 1 + page},
        {{"key PgDn", "key PgDn", "key PgUp"}, 1 + page},
        {{"key Down", "key Down", "key Up"}, 2},
        {{"key End"}, last},
        {{"key End", "key PgDn"}, last}, // no further
        {{"key End", "key Home"}, 1},
        {{"key Up"}, 1},
        {{pgDn}, 1 + page},
        {{pgDn, pgDn, pgUp}, 1 + page},
    };
    for (const Case& c : cases) {
        std::vector<std::string> script = c.keys;
        script.push_back("key Enter");
        Start(script);
        features::ShowHelp();
        EXPECT_EQ(FirstShown(DialogTexts()), c.first) << (c.keys.empty() ? "" : c.keys[0]);
        EXPECT_FALSE(ui::Dialog.DialogOpen);
        Stop();
    }
    // Esc closes it as Enter does.
    Start({"key Esc"});
    features::ShowHelp();
    EXPECT_FALSE(ui::Dialog.DialogOpen);
}

// What is shown is what the lines say: the last page ends with the last
// line.
TEST_F(Help, TheLastPageShowsTheLastLines) {
    Start({"key End", "key Enter"});
    features::ShowHelp();
    const auto lines = features::HelpLines(false);
    const std::string texts = DialogTexts();
    EXPECT_NE(texts.find(lines.back().key + "\n" + lines.back().meaning + "\n"), std::string::npos)
        << texts;
    EXPECT_EQ(texts.find("F1\nHelp\n"), std::string::npos);
}

// /H at a fresh start: the same help.
TEST_F(Help, StartServiceShowsTheHelp) {
    Start({"key Enter"});
    features::StartServiceH();
    const std::string texts = DialogTexts();
    EXPECT_NE(texts.find(": help"), std::string::npos) << texts;
    EXPECT_NE(texts.find("F1\nHelp\n"), std::string::npos) << texts;
    EXPECT_FALSE(ui::Dialog.DialogOpen);
    EXPECT_EQ(Beeps(), 0);
}
