// A speaker on the virtual clock with the dummy audio driver and a tone log
// file of its own.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/clock/clock.h"
#include "platform/speaker/speaker.h"
#include "screen/settings.h"

class SpeakerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("TS_CLOCK", "2024-03-01 12:00:00", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        logPath = std::string(TS_BINARY_DIR) + "/speaker_test_" + std::to_string(getpid()) + ".log";
        std::remove(logPath.c_str());
        setenv("TS_SPEAKER_LOG", logPath.c_str(), 1);
        sysclock::Init();
        speaker::Init();
        savedSoundOn = screen::Settings.SoundOn;
        screen::Settings.SoundOn = true;
        // Away from 0, so that a start time of 0 shows a fault.
        speaker::Delay(1000);
    }

    void TearDown() override {
        speaker::Shutdown();
        screen::Settings.SoundOn = savedSoundOn;
        std::remove(logPath.c_str());
        unsetenv("TS_SPEAKER_LOG");
        unsetenv("TS_CLOCK");
        sysclock::Init();
    }

    std::vector<std::string> LogLines() const {
        std::vector<std::string> lines;
        std::ifstream in(logPath);
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }

    std::string logPath;
    bool savedSoundOn = true;
};

namespace speaker {

inline std::ostream& operator<<(std::ostream& os, const Tone& t) {
    return os << "{" << t.startMs << " ms, " << t.hz << " Hz, " << t.lengthMs << " ms}";
}

} // namespace speaker
