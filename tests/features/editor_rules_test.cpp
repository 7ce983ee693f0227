// The editor's rules: snapping to the grid, the steps of the arrow keys,
// keeping items inside the page area, speed keys and the values the item
// dialog refuses.
#include <gtest/gtest.h>

#include "features/editor/editor.h"
#include "menu/item_store.h"
#include "screen/layout.h"
#include "service_screen.h"

using namespace svctest;

TEST(EditorRules, SnapToTheNearestGridLine) {
    const struct {
        int v, snapped;
    } cases[] = {{0, 0},   {3, 0},  {4, 8},   {11, 8},   {12, 16},
                 {16, 16}, {-3, 0}, {-5, -8}, {637, 640}};
    for (const auto& c : cases)
        EXPECT_EQ(features::SnapToGrid(c.v), c.snapped) << c.v;
}

TEST(EditorRules, ArrowStepsByEightOnTheGridOrByOne) {
    const struct {
        int v, direction;
        bool fine, snap;
        int to;
    } cases[] = {
        {13, 1, true, true, 14},   {13, -1, true, true, 12},  // Shift: one pixel
        {13, 1, false, false, 21}, {13, -1, false, false, 5}, // no SNAP: 8 pixels
        {13, 1, false, true, 16},  {13, -1, false, true, 8},  // SNAP: the next grid line
        {16, 1, false, true, 24},  {16, -1, false, true, 8},  // from a grid line
        {0, -1, false, true, -8},  {-3, 1, false, true, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(features::StepFrom(c.v, c.direction, c.fine, c.snap), c.to)
            << c.v << " " << c.direction << " " << c.fine << " " << c.snap;
}

TEST(EditorRules, ItemsStayInsideThePageArea) {
    const struct {
        int pos, size, extent, to;
    } positions[] = {{-5, 100, 639, 0},
                     {600, 100, 639, 539},
                     {539, 100, 639, 539},
                     {10, 700, 639, 0},
                     {20, 100, 639, 20}};
    for (const auto& c : positions)
        EXPECT_EQ(features::ClampPosition(c.pos, c.size, c.extent), c.to) << c.pos << " " << c.size;
    const struct {
        int size, least, pos, extent, to;
    } extents[] = {{50, 80, 0, 639, 80},      // not below the label
                   {1000, 80, 100, 639, 539}, // not past the page's edge
                   {200, 80, 100, 639, 200},
                   {100, 120, 600, 639, 120}}; // the label wins; the caller moves the item
    for (const auto& c : extents)
        EXPECT_EQ(features::ClampExtent(c.size, c.least, c.pos, c.extent), c.to) << c.size;
}

TEST(EditorRules, SpeedKeyAlphabet) {
    for (char c : std::string_view("AZ09@#$%&*()+{}[]:;<>?!/|\\^-_~.,='\"`"))
        EXPECT_TRUE(features::IsSpeedKey(c)) << c;
    for (char c : std::string_view(" a\t\x7F\x80"))
        EXPECT_FALSE(features::IsSpeedKey(c)) << int(c);
    EXPECT_FALSE(features::IsSpeedKey('\0'));
}

class EditorValues : public ServiceScreen {};

// The item dialog refuses pages outside 1..40 and speed keys that are taken
// on the item's page or are no speed keys; the original item's own key is
// its own.
TEST_F(EditorValues, RefusedValuesSayWhy) {
    Start();
    menu::MenuItem* editor = menu::Model.PageItems[1];
    menu::MenuItem* mail = editor->Next;
    mail->SpeedKey = 'M';
    struct Case {
        const char* page;
        std::uint8_t kind;
        const char* target;
        bool previous;
        const char* key;
        const menu::MenuItem* original;
        const char* message; // "" when taken
    };
    const Case cases[] = {
        {"1", features::ChoiceProgram, "", false, "E", editor, ""},
        {"2", features::ChoiceProgram, "", false, "M", editor, ""}, // M is used on page 1 only
        {"1", features::ChoiceProgram, "", false, "M", mail, ""},   // its own key
        {"1", features::ChoiceProgram, "", false, "m", editor,
         "Speed key M is taken by another item of page 1."},
        {"1", features::ChoiceProgram, "", false, " ", editor,
         "That character cannot be a speed key."},
        {"0", features::ChoiceProgram, "", false, "", editor,
         "The item's page must be a number from 1 to 40."},
        {"41", features::ChoiceProgram, "", false, "", editor,
         "The item's page must be a number from 1 to 40."},
        {"", features::ChoiceProgram, "", false, "", nullptr,
         "The item's page must be a number from 1 to 40."},
        {"3", features::ChoicePageJump, "40", false, "", nullptr, ""},
        {"3", features::ChoicePageJump, "", true, "", nullptr, ""}, // the page shown before
        {"3", features::ChoicePageJump, "41", false, "", nullptr,
         "The page to go to must be a number from 1 to 40."},
        {"3", features::ChoicePageJump, "-1", false, "", nullptr,
         "The page to go to must be a number from 1 to 40."},
        {"3", features::ChoiceProgram, "99", false, "", nullptr, ""}, // not a page jump
    };
    for (const Case& c : cases) {
        features::ItemFields f;
        f.page = c.page;
        f.kind = c.kind;
        f.target = c.target;
        f.previous = c.previous;
        f.speedKey = c.key;
        int page = 0;
        PromptText message;
        const bool taken = features::CheckItemFields(f, c.original, page, message);
        EXPECT_EQ(taken, *c.message == '\0') << c.page << " " << c.key << " " << c.target;
        if (!taken) {
            EXPECT_EQ(message.view(), c.message);
        } else {
            EXPECT_EQ(page, std::atoi(c.page));
        }
    }
}

// A label too large for the page at its size gets a smaller size, with a
// message; one too large even at size 1 is cut.
TEST_F(EditorValues, LabelTooLargeForThePageIsMadeToFit) {
    Start();
    const auto& l = screen::ScreenLayout;
    menu::MenuItem item = features::NewItemDefaults();
    item.FontName = "TRIP";
    item.FontSize = 120;
    item.Label = "A label of many words~that is set in a very large size";
    PromptText message;
    ASSERT_TRUE(features::FitLabelToPage(item, message));
    EXPECT_LT(item.FontSize, 120);
    EXPECT_EQ(message.view(), "The label was too large for the page: its size is now " +
                                  std::to_string(item.FontSize) + ".");
    int w = 0, h = 0;
    features::LabelSize(item, w, h);
    EXPECT_LE(w, l.PageWidth);
    EXPECT_LE(h, l.PageHeight);
    // One size larger would not have fitted.
    menu::MenuItem larger = item;
    ++larger.FontSize;
    features::LabelSize(larger, w, h);
    EXPECT_TRUE(w > l.PageWidth || h > l.PageHeight);

    // A label that fits is left alone.
    menu::MenuItem small = features::NewItemDefaults();
    small.Label = "Mail";
    EXPECT_FALSE(features::FitLabelToPage(small, message));
    EXPECT_EQ(small.FontSize, features::NewItemDefaults().FontSize);

    // Seventy characters at the smallest size and too tall: cut.
    menu::MenuItem tall = features::NewItemDefaults();
    tall.FontName = "LITT";
    tall.FontSize = 1;
    tall.Label = "~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~X";
    const bool changed = features::FitLabelToPage(tall, message);
    features::LabelSize(tall, w, h);
    EXPECT_LE(h, l.PageHeight);
    if (changed) {
        EXPECT_EQ(message.view(), "The label was too large for the page: it was cut.");
    }
}

// A new item starts with the DEF... settings; values outside the item
// record's ranges give way to its own.
TEST_F(EditorValues, NewItemsTakeTheDefaultSettings) {
    Start();
    auto& s = screen::Settings;
    s.DefFillColour = 9;
    s.DefTextColour = 15;
    s.DefLineColour = 4;
    s.DefFontName = "sans";
    s.DefFontSize = 22;
    s.DefButtonShape = 3;
    s.DefButtonAlign = 0;
    menu::MenuItem item = features::NewItemDefaults();
    EXPECT_EQ(item.Kind, menu::KindProgram);
    EXPECT_EQ(item.FillColour, 9);
    EXPECT_EQ(item.TextColour, 15);
    EXPECT_EQ(item.LineColour, 4);
    EXPECT_EQ(item.FontName.view(), "SANS");
    EXPECT_EQ(item.FontSize, 22);
    EXPECT_EQ(item.Shape, 3);
    EXPECT_EQ(item.Align, 0);

    s.DefFontName = "NONE";
    s.DefButtonShape = 9;
    s.DefButtonAlign = 7;
    item = features::NewItemDefaults();
    EXPECT_EQ(item.FontName.view(), "LITT");
    EXPECT_EQ(item.Shape, 0);
    EXPECT_EQ(item.Align, 1);
}
