/*
 * Sets up a headless run screen driven by an input script, with page 1 of a three-item menu drawn
 * before each dialog test, and helpers for pictures and clicks. Start must run before anything
 * reads the screen. Stop closes the screen and deletes the test's picture directory only when the
 * test passed.
 */
#include "dialog_fixture.h"

#include "menu/menu_file.h"
#include "screen/layout.h"
#include "support/input_script.h"
#include "support/menu_screen.h"

namespace dlgtest {

namespace {

void AddItem(int x, int y, int w, int h, int fill, const char* label) {
    // Sets the fill only when an item was added.
    if (menu::MenuItem* item = testsupport::AddShownItem(1, x, y, w, h, label))
        item->FillColour = static_cast<std::uint8_t>(fill);
}

} // namespace

void DialogTest::Start(const std::vector<std::string>& script) {
    dir_ = testsupport::UseTestScript("dialogs", script);
    ASSERT_TRUE(testsupport::OpenRunScreen("1994-01-05 10:23:05"));
    menu::Model.PageTitle[1] = "Main Menu";
    AddItem(40, 30, 200, 120, 14, "Editor");
    AddItem(300, 160, 260, 200, 10, "Games~and more");
    AddItem(20, 300, 120, 60, 12, "Mail");
    testsupport::ShowRunScreen();
}

void DialogTest::Stop() {
    testsupport::CloseRunScreen();
    // An empty dir_ means Start never ran, so nothing is removed.
    if (!dir_.empty() && !HasFailure()) std::filesystem::remove_all(dir_);
}

std::filesystem::path PictureDir() {
    return testsupport::TestDirectory("dialogs");
}

std::string PicturePath(const std::string& name) {
    return (PictureDir() / name).string();
}

std::string SaveScreen(const std::string& name) {
    return testsupport::SaveSnapshot(PictureDir(), name);
}

::testing::AssertionResult ScreenEquals(const std::vector<std::uint8_t>& expected,
                                        const std::string& name) {
    return testsupport::ScreenEquals(expected, name, PictureDir());
}

// Cells are 8 pixels, so half a cell is 4. For a 30x10 dialog, a control at (2,2) of 10x1 is
// centred at (dx+56, dy+20).
Point CellCentre(int widthCells, int heightCells, int xCells, int yCells, int wCells, int hCells) {
    auto l = screen::ComputeScreenLayout(639, 479);
    int dw = widthCells * 8, dh = heightCells * 8;
    int dx = l.PageX + l.PageWidth / 2 - dw / 2;
    int dy = l.PageY + l.PageHeight / 2 - dh / 2;
    return {dx + xCells * 8 + wCells * 4, dy + yCells * 8 + hCells * 4};
}

std::string Click(Point p) {
    return "click " + std::to_string(p.x) + " " + std::to_string(p.y);
}

} // namespace dlgtest
