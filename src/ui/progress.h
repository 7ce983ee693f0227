// The progress box of long operations and the poll for the user's wish to
// stop them: a box with a line of text (a label and a directory), an
// optional progress bar and an "ESC=Cancel" button, and a poll that takes
// Esc or a click on the button, optionally confirmed with a question.
//
// A long operation calls StartProgress(steps, or 0 for no bar), then for
// every step ShowProgress and PollInterrupt, and stops when PollInterrupt
// answers true. At the end the caller closes the box (CloseDialog) or
// repaints the screen; a cancelled operation leaves the question or the box
// on the screen for it.
#pragma once

#include <cstdint>
#include <string_view>

#include "common/text.h"

namespace ui {

struct ProgressState {
    bool ProgressShown = false;     // the box is on the screen and only needs updating
    std::int16_t ProgressTotal = 0; // steps; 0 or less: no progress bar
    std::int16_t ProgressDone = 0;  // steps done so far
    PromptText ProgressText;        // the line shown in the box
};

extern ProgressState Progress;
// Back to the values before start-up.
void ResetProgress();

// A new operation of total steps: the box is built at the next ShowProgress.
// Answers total.
std::int16_t StartProgress(std::int16_t total);
// The next ShowProgress builds a new box.
void EndProgress();
// Builds the box, or updates it: a label that is not empty makes the line
// the label and the directory of path; done moves the bar.
void ShowProgress(std::string_view label, std::string_view path, std::int16_t done);
// True when the user asked to stop: Esc, or a click on "ESC=Cancel" while the
// box shows (every key waiting is read; the last counts). With confirm, the
// question "Do you want to cancel this function?" decides; No brings the box
// back as it was.
bool PollInterrupt(bool confirm);
// The box is to be rebuilt; with confirm the user is asked, and Yes sets
// cancel (the question stays on the screen for the caller); No closes the
// question and draws the box again when one was shown. Without confirm,
// cancel is set at once.
void ConfirmCancel(bool confirm, bool& cancel);
// Forgets the mouse event and the driver's press counts of both buttons.
void ResetMouseClicks();

} // namespace ui
