// DOS packed dates and times: the date in the high word (year - 1980 in bits
// 9-15, month in 5-8, day in 0-4), the time in the low word (hour in bits
// 11-15, minute in 5-10, seconds / 2 in 0-4).
#include <ctime>

#include "platform/dos/dos.h"
#include "platform/dos/internal.h"

namespace dos {

std::uint32_t PackDateTime(int year, int month, int day, int hour, int minute, int second) {
    auto field = [](int v, int lo, int hi) {
        return static_cast<std::uint32_t>(v < lo ? lo : v > hi ? hi : v);
    };
    std::uint32_t date =
        (field(year, 1980, 2107) - 1980) << 9 | field(month, 1, 12) << 5 | field(day, 1, 31);
    std::uint32_t time =
        field(hour, 0, 23) << 11 | field(minute, 0, 59) << 5 | field(second, 0, 59) / 2;
    return date << 16 | time;
}

void UnpackDateTime(std::uint32_t packed, int& year, int& month, int& day, int& hour, int& minute,
                    int& second) {
    std::uint32_t date = packed >> 16, time = packed & 0xFFFF;
    year = static_cast<int>(date >> 9) + 1980;
    month = static_cast<int>(date >> 5 & 0x0F);
    day = static_cast<int>(date & 0x1F);
    hour = static_cast<int>(time >> 11);
    minute = static_cast<int>(time >> 5 & 0x3F);
    second = static_cast<int>(time & 0x1F) * 2;
}

namespace detail {

std::uint32_t PackHostTime(std::time_t t) {
    std::tm tm{};
    if (!::localtime_r(&t, &tm)) return PackDateTime(1980, 1, 1, 0, 0, 0);
    // DOS dates run from 1980 to 2107; times outside are held at the ends.
    int year = tm.tm_year + 1900;
    if (year < 1980) return PackDateTime(1980, 1, 1, 0, 0, 0);
    if (year > 2107) return PackDateTime(2107, 12, 31, 23, 59, 58);
    return PackDateTime(year, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
}

} // namespace detail

} // namespace dos
