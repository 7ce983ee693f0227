// The time log's window: the log shown in the Time Log colours over the page
// area, read by page (see time_log_screen.cpp).
#pragma once

#include <cstdint>
#include <string_view>

namespace features {

// Opens the window of the log file over the page area and draws it; its
// number, 0 when none could be opened.
std::uint8_t OpenLogWindow(std::string_view path);

// The first display line from `from` (from 1) of the window that holds the
// text (letter case aside), going round to the top once; 0 when none does.
std::int32_t FindInLog(std::uint8_t w, std::int32_t from, std::string_view what);

} // namespace features
