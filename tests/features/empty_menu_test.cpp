// A menu without items: the status bar tells how to add the first one,
// without waiting for an answer; the next command clears it.
#include "service_screen.h"

#include "menu/item_store.h"
#include "screen/frame.h"
#include "startup/main_loop.h"
#include "startup/services.h"
#include "ui/dialog.h"

using namespace svctest;

class EmptyMenu : public ServiceScreen {};

TEST_F(EmptyMenu, TellsHowToAddTheFirstItem) {
    Start();
    menu::ClearMenu();
    const std::vector<std::uint8_t> before = testsupport::Screen();
    features::EmptyMenuService("C:\\MENU\\NEW.MNU");
    EXPECT_EQ(screen::Frame.StatusText.view(),
              "NEW.MNU has no items: Modify (Alt-M), then Add (Alt-A) adds the first");
    EXPECT_TRUE(screen::Frame.StatusTextShown);
    EXPECT_FALSE(SamePixels(testsupport::Screen(), before));
    EXPECT_FALSE(ui::Dialog.DialogOpen);
    EXPECT_EQ(screen::Frame.BarMode, screen::BarRun);
    // The next command clears it.
    startup::RunCommand(screen::CommandPageAfter);
    EXPECT_TRUE(screen::Frame.StatusText.empty());
    EXPECT_FALSE(screen::Frame.StatusTextShown);
}
