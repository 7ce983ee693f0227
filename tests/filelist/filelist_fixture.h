// A temporary drive C: and the headless program screen for the file list
// tests: files made on the host, windows opened on the screen, and an input
// script for the keys, clicks and drags that GetEvent hands the front window.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "common/session.h"
#include "filelist/file_list.h"
#include "support/headless_screen.h"
#include "support/input_script.h"
#include "support/screen_pixels.h"
#include "support/temp_drive.h"
#include "ui/dialog.h"
#include "ui/events.h"

namespace fltest {

class FileListTest : public ::testing::Test, protected TempDrive {
  protected:
    void TearDown() override {
        filelist::ResetFileLists();
        ui::MouseShutDown();
        ui::FileListEventHook = nullptr;
        ui::FileListRedrawHook = nullptr;
        ui::FileListControlHook = nullptr;
        ui::FileListDrawHook = nullptr;
        ui::ResetDialog();
        testsupport::CloseProgramScreen();
        session::Reset();
        unsetenv("TS_INPUT");
        if (!scriptDir_.empty()) std::filesystem::remove_all(scriptDir_);
    }

    // Opens the screen with the script as what the user does, the drives
    // A: and C: listed, C:\ current, the windows and their hooks ready.
    void Start(const std::vector<std::string>& script = {}) {
        scriptDir_ = testsupport::UseTestScript("filelist", script);
        ASSERT_TRUE(testsupport::OpenProgramScreen("2026-03-02 09:15:00"));
        ui::MouseStartUp();
        session::State.AvailableDrives = "AC";
        session::State.StartDirectory = "C:\\";
        filelist::ResetFileLists();
        filelist::InitFileLists();
        filelist::InstallFileListHooks();
        testsupport::MarkBeeps();
    }

    void File(const std::string& relative, std::size_t size = 0) const {
        Write(relative, std::string(size, 'x'));
    }
    void Dir(const std::string& relative) const {
        std::filesystem::create_directories(Host(relative));
    }

    // A window of the kind at (20, 60), 300 x 200 pixels.
    static std::uint8_t Open(std::uint8_t kind, std::string_view dir, std::string_view mask = "",
                             bool offerNew = false, bool multi = false, std::int16_t height = 200) {
        filelist::OpenRequest q;
        q.Kind = kind;
        q.ListColour = 3;
        q.ListTextColour = 0;
        q.TrackColour = 7;
        q.TitleColour = 1;
        q.TitleTextColour = 15;
        q.Directory = dir;
        q.Mask = mask;
        q.X = 20;
        q.Y = 60;
        q.Width = 300;
        q.Height = height;
        q.OfferNew = offerNew;
        q.MultiSelect = multi;
        return filelist::OpenFileList(q);
    }

    static filelist::FileListWindow& Win(std::uint8_t w) { return filelist::Lists.Windows[w]; }

    // The names of the window's entries in display order.
    static std::vector<std::string> Names(std::uint8_t w) {
        std::vector<std::string> out;
        for (auto* e = Win(w).Head; e != nullptr; e = e->Next)
            out.push_back(e->Name.str());
        return out;
    }
    static std::vector<bool> Tags(std::uint8_t w) {
        std::vector<bool> out;
        for (auto* e = Win(w).Head; e != nullptr; e = e->Next)
            out.push_back(e->Tag);
        return out;
    }

    // Script coordinates of a window opened by Open with a title row: the
    // middle of visible row r, and of the small buttons.
    static std::string Row(int r) { return "60 " + std::to_string(86 + 10 * r); }
    static constexpr const char* SortPoint = "30 70";
    static constexpr const char* UpPoint = "311 89";

    // Script lines at the middle of a visible row (from 0) of window w, and
    // at the middle of a part.
    static std::string RowPoint(std::uint8_t w, int row) {
        const auto& a = Win(w).Parts[filelist::ListArea];
        return std::to_string(a.X + 40) + " " +
               std::to_string(a.Y + 2 + row * Win(w).RowHeight + Win(w).RowHeight / 2);
    }
    static std::string PartPoint(std::uint8_t w, std::uint8_t id) {
        const auto& p = Win(w).Parts[id];
        return std::to_string(p.X + p.W / 2) + " " + std::to_string(p.Y + p.H / 2);
    }

    // One event through GetEvent (and so through the front window).
    static std::uint8_t Event(std::uint8_t& detail) { return ui::GetEvent(detail); }
    // The part the front window answered for the next event (0: none).
    // Releases and moves on their own are passed over.
    static std::uint8_t NextPart() {
        std::uint8_t detail = 0;
        std::uint8_t e = 0;
        do
            e = ui::GetEvent(detail);
        while (e == ui::EvLeftUp || e == ui::EvRightUp || e == ui::EvMoved);
        return e == ui::EvListAction ? detail : 0;
    }

    std::filesystem::path scriptDir_;
};

} // namespace fltest
