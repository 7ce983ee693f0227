// The viewer and the editor refuse what they cannot show: a file that is not
// there (gone since it was listed) and a file too large to edit; each says
// why and leaves the screen in run mode.
#include <string>

#include "features/files/text_screens.h"
#include "screen/frame.h"
#include "service_screen.h"

using namespace svctest;

namespace {

class FileScreens : public ServiceScreen {};

TEST_F(FileScreens, AFileThatIsGoneIsReportedWithItsErrorText) {
    Start({"key Enter", "key Enter"});
    features::ViewTextFile("C:\\GONE.TXT");
    EXPECT_NE(DialogTexts().find("File NOT found."), std::string::npos) << DialogTexts();
    EXPECT_EQ(screen::Frame.BarMode, 0);
    features::EditTextFile("C:\\NODIR\\GONE.TXT");
    EXPECT_NE(DialogTexts().find("Path does NOT exist."), std::string::npos) << DialogTexts();
    EXPECT_EQ(screen::Frame.BarMode, 0);
}

TEST_F(FileScreens, AFileGoneFromAnExistingDirectoryIsNotOpenedAsANewOne) {
    for (void (*open)(std::string_view) : {features::ViewTextFile, features::EditTextFile}) {
        // Opened as a new file, the editor would take Enter as a line break,
        // ask at Esc whether to save and save at Enter.
        Stop();
        Start({"key Enter", "key Esc", "key Enter"});
        open("C:\\GONE.TXT");
        EXPECT_NE(DialogTexts().find("File NOT found."), std::string::npos) << DialogTexts();
        EXPECT_EQ(screen::Frame.BarMode, 0);
        EXPECT_FALSE(drive.Exists("GONE.TXT"));
    }
}

TEST_F(FileScreens, AFileTooLargeToEditIsRefusedWhole) {
    drive.Write("BIG.TXT", std::string(features::MaxEditBytes + 1, 'x'));
    Start({"key Enter"});
    features::EditTextFile("C:\\BIG.TXT");
    EXPECT_NE(DialogTexts().find("The file is too large to edit."), std::string::npos)
        << DialogTexts();
    EXPECT_EQ(screen::Frame.BarMode, 0);
    EXPECT_EQ(drive.Read("BIG.TXT").size(), features::MaxEditBytes + 1);
}

} // namespace
