// The system's sounds on the PC speaker: the two-tone beep for errors and
// warnings, the sweeps that accompany the zooms and the page-change tone.
// All but TwoToneBeep are silent when the SOUND setting (SoundOn) is off.
#pragma once

namespace screen {

// 840 Hz for 40 ms, 20 ms of silence, 680 Hz for 40 ms. Sounds whatever the
// SOUND setting: the mail poll gates it with its own.
void TwoToneBeep();
// The error and warning sound: TwoToneBeep when SoundOn.
void Beep();
// Every frequency from 1000 up to 2000 Hz in steps of 1 with no wait between,
// then silence. When SoundOn.
void RisingSweep();
// The same from 2000 down to 1000 Hz. When SoundOn.
void FallingSweep();
// The short tone of a page change: 200 Hz for 30 ms. When SoundOn.
void PageTone();

} // namespace screen
