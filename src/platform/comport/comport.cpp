#include "platform/comport/comport.h"

#include <array>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/ioctl.h>
#include <unistd.h>

#include "common/table.h"

namespace comport {

namespace {

// The receive side keeps a small first-in first-out buffer, as the UART's
// own does: a status poll reads ahead what the device holds, so that data
// ready can be answered without losing a character.
constexpr std::size_t FifoSize = 16;

struct Device {
    int fd = -1;
    std::string name; // host path the device was opened by
    std::array<std::uint8_t, FifoSize> fifo{};
    std::size_t head = 0, count = 0;
    std::uint8_t modemLines = 0; // CTS, DSR, RI, DCD as last reported

    Device() = default;
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;
    ~Device() { Close(); }

    void Close() {
        if (fd >= 0) ::close(fd);
        fd = -1;
        name.clear();
        head = count = 0;
        modemLines = 0;
    }
};

struct State {
    std::array<Device, PortCount> ports;
};
State state;

// The answer of a port that does not answer.
constexpr std::uint16_t NoAnswer = LineTimeOut << 8;

// BIOS speeds in the order of bits 7-5 of the line-settings byte.
constexpr std::array<speed_t, 8> Speeds = {B110, B150, B300, B600, B1200, B2400, B4800, B9600};
// Character sizes in the order of bits 1-0.
constexpr std::array<tcflag_t, 4> WordSizes = {CS5, CS6, CS7, CS8};

// Raw transparent I/O without touching speed or character format.
void MakeRaw(termios& t) {
    t.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL |
                                        IXON | IXOFF | IXANY | INPCK | IGNPAR);
    t.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    t.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    // No hardware flow control, modem lines ignored. Closing must not drop
    // DTR: DOS never hangs up a line when a program ends.
    t.c_cflag &= ~(CRTSCTS | HUPCL);
    t.c_cflag |= CREAD | CLOCAL;
    t.c_cc[VMIN] = 0;
    t.c_cc[VTIME] = 0;
}

// The device behind port, opened when needed; null when there is none.
// With rename set, TS_COMn is read again and a changed name reopens.
Device* Attach(int port, bool rename) {
    if (port < 0 || port >= PortCount) return nullptr;
    Device& d = At(state.ports, port);
    if (d.fd >= 0 && !rename) return &d;

    const std::string var = "TS_COM" + std::to_string(port + 1);
    const char* name = std::getenv(var.c_str());
    if (!name || !*name) {
        d.Close();
        return nullptr;
    }
    if (d.fd >= 0 && d.name == name) return &d;
    d.Close();

    int fd = ::open(name, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return nullptr;
    // Only a terminal device is a serial port; a plain file or anything else
    // named by mistake is left alone.
    if (!::isatty(fd)) {
        ::close(fd);
        return nullptr;
    }
    termios t;
    if (::tcgetattr(fd, &t) == 0) {
        MakeRaw(t);
        ::tcsetattr(fd, TCSANOW, &t);
    }
    d.fd = fd;
    d.name = name;
    return &d;
}

// Reads ahead what the device holds into the FIFO; true when it holds any.
bool Fill(Device& d) {
    while (d.count < FifoSize) {
        std::size_t tail = (d.head + d.count) % FifoSize;
        std::size_t room = tail >= d.head ? FifoSize - tail : d.head - tail;
        if (room > FifoSize - d.count) room = FifoSize - d.count;
        ssize_t n = ::read(d.fd, d.fifo.data() + tail, room);
        if (n > 0) {
            d.count += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        break; // nothing waiting, or the line is gone
    }
    return d.count > 0;
}

std::uint8_t LineStatus(Device& d) {
    std::uint8_t s = LineTransmitHoldingEmpty;
    int queued = 0;
    if (::ioctl(d.fd, TIOCOUTQ, &queued) != 0 || queued == 0) s |= LineTransmitShiftEmpty;
    if (Fill(d)) s |= LineDataReady;
    return s;
}

// The modem status register: the lines now and what changed since the last
// reading, which clears the change bits.
std::uint8_t ModemStatus(Device& d) {
    int bits = 0;
    if (::ioctl(d.fd, TIOCMGET, &bits) != 0) return 0;
    std::uint8_t lines = 0;
    if (bits & TIOCM_CTS) lines |= ModemCts;
    if (bits & TIOCM_DSR) lines |= ModemDsr;
    if (bits & TIOCM_RNG) lines |= ModemRing;
    if (bits & TIOCM_CAR) lines |= ModemCarrier;
    std::uint8_t changed = lines ^ d.modemLines;
    std::uint8_t s = lines;
    if (changed & ModemCts) s |= ModemDeltaCts;
    if (changed & ModemDsr) s |= ModemDeltaDsr;
    if (changed & ModemCarrier) s |= ModemDeltaCarrier;
    if ((d.modemLines & ModemRing) && !(lines & ModemRing)) s |= ModemTrailingRing;
    d.modemLines = lines;
    return s;
}

std::uint16_t Word(std::uint8_t high, std::uint8_t low) {
    return static_cast<std::uint16_t>(high << 8 | low);
}

} // namespace

void ApplySettings(std::uint8_t settings, termios& t) {
    MakeRaw(t);
    t.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | PARODD | CSTOPB);
    t.c_cflag |= WordSizes[settings & 0x03];
    if (settings & 0x04) t.c_cflag |= CSTOPB;
    // Bits 4-3: 01b odd, 11b even, 00b and 10b none; bit 3 alone enables it.
    if (settings & 0x08) {
        t.c_cflag |= PARENB;
        if (!(settings & 0x10)) t.c_cflag |= PARODD;
    }
    speed_t speed = Speeds[settings >> 5];
    ::cfsetispeed(&t, speed);
    ::cfsetospeed(&t, speed);
}

std::uint16_t Init(int port, std::uint8_t settings) {
    Device* d = Attach(port, true);
    if (!d) return NoAnswer;
    termios t;
    if (::tcgetattr(d->fd, &t) == 0) {
        ApplySettings(settings, t);
        ::tcsetattr(d->fd, TCSANOW, &t);
    }
    return Word(LineStatus(*d), ModemStatus(*d));
}

std::uint16_t Transmit(int port, std::uint8_t ch) {
    Device* d = Attach(port, false);
    if (!d) return NoAnswer | ch;
    bool waited = false;
    for (;;) {
        ssize_t n = ::write(d->fd, &ch, 1);
        if (n == 1) return Word(LineStatus(*d), ch);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno == EAGAIN && !waited) {
            // The device is full: wait for room once, as long as the BIOS
            // waits for the transmitter before it gives up.
            pollfd p{d->fd, POLLOUT, 0};
            waited = true;
            if (::poll(&p, 1, TransmitTimeOutMs) > 0 && (p.revents & POLLOUT)) continue;
        }
        return Word(LineStatus(*d) | LineTimeOut, ch);
    }
}

std::uint16_t Receive(int port) {
    Device* d = Attach(port, false);
    if (!d) return NoAnswer;
    if (!Fill(*d)) return Word(LineStatus(*d) | LineTimeOut, 0);
    std::uint8_t ch = d->fifo[d->head];
    d->head = (d->head + 1) % FifoSize;
    --d->count;
    return Word(LineStatus(*d), ch);
}

std::uint16_t Status(int port) {
    Device* d = Attach(port, false);
    if (!d) return NoAnswer;
    return Word(LineStatus(*d), ModemStatus(*d));
}

void CloseAll() {
    for (Device& d : state.ports)
        d.Close();
}

} // namespace comport
