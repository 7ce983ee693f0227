// The mail outside network mode: there is no user to have mail, so it says
// so and leaves the page as it was.
#include "service_screen.h"

#include "startup/services.h"
#include "ui/dialog.h"

using namespace svctest;

namespace {

class MailScreen : public ServiceScreen {};

} // namespace

TEST_F(MailScreen, OutsideNetworkModeItSaysSo) {
    Start({"key Enter"});
    const auto page = Screen();
    features::OpenMail();
    EXPECT_NE(DialogTexts().find("Mail is for the users of a network"), std::string::npos)
        << DialogTexts();
    EXPECT_EQ(Beeps(), 1);
    EXPECT_FALSE(ui::Dialog.DialogOpen);
    EXPECT_TRUE(SamePixels(Screen(), page));
}
