// The program's name and version as it presents itself: the title of page 1
// of a new menu and the banner of the start screen.
#pragma once

#include <string_view>

constexpr std::string_view Banner = "Tessaron 1.07";
