// Result codes shared by every subsystem: 0 is success, positive values are
// DOS error codes or the system's own, negative values are internal failures.
#pragma once

namespace result {

constexpr int Ok = 0;
constexpr int FileNotFound = 2;
constexpr int PathNotFound = 3;
constexpr int AccessDenied = 5;
constexpr int InvalidDrive = 15;
constexpr int NoMoreFiles = 18;
constexpr int DiskFull = 101;
constexpr int InvalidFormat = 106;
constexpr int ReadOnlyMedia = 150;
constexpr int ReadFault = 152;
constexpr int WriteFault = 160;
constexpr int NoFileName = 254;
constexpr int Cancelled = 255;
constexpr int OutOfMemory = -100;

} // namespace result
