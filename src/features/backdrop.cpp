// The backdrop picture: loading, releasing and drawing it under the page.
#include "features/backdrop.h"

#include <vector>

#include "common/result.h"
#include "platform/dos/dos.h"
#include "platform/graph/graph.h"
#include "screen/drawing.h"
#include "screen/paths.h"
#include "screen/settings.h"
#include "startup/services.h"

namespace features {

BackdropState Backdrop;

void ResetBackdrop() {
    Backdrop = BackdropState{};
}

namespace {

// The colours the screen shows for the 16 colour numbers: on a two-colour
// screen each number shows black or white, and the picture is mapped to
// those.
void ShownColours(std::uint8_t (&colours)[16][3]) {
    const std::uint8_t(*shown)[3] = graph::ShownPalette();
    for (int i = 0; i < 16; ++i)
        for (int k = 0; k < 3; ++k)
            colours[i][k] = shown[graph::DrawnColor(i)][k];
}

// The whole file, or a result code: too large a file is refused unread.
int ReadWholeFile(std::string_view path, std::vector<std::uint8_t>& bytes) {
    dos::Handle h{};
    int rc = dos::Open(path, dos::OpenRead, h);
    if (rc != result::Ok) return rc;
    std::uint32_t size = 0;
    rc = dos::FileSize(h, size);
    if (rc == result::Ok && size > MaxBackdropBytes) rc = result::InvalidFormat;
    if (rc == result::Ok) {
        bytes.resize(size);
        std::uint32_t done = 0;
        rc = size == 0 ? result::Ok : dos::Read(h, bytes.data(), size, done);
        if (rc == result::Ok && done != size) rc = result::InvalidFormat;
    }
    dos::Close(h);
    return rc;
}

} // namespace

void LoadBackdrop(std::string_view fileName) {
    ResetBackdrop();
    const PathText path = screen::MakeFileName(screen::ProgramDirectory(), fileName, "");
    if (screen::TrimmedBlanks(fileName).empty() || path.empty()) {
        Backdrop.LastResult = result::NoFileName;
        return;
    }
    std::vector<std::uint8_t> bytes;
    int rc = ReadWholeFile(path.view(), bytes);
    if (rc == result::Ok) rc = imaging::DecodePcx(bytes, Backdrop.Picture);
    Backdrop.LastResult = rc;
    if (rc != result::Ok) {
        ResetBackdrop();
        Backdrop.LastResult = rc;
        return;
    }
    std::uint8_t colours[16][3];
    ShownColours(colours);
    imaging::MapToPalette(Backdrop.Picture, colours);
    Backdrop.Loaded = true;
}

void ReleaseBackdrop() {
    ResetBackdrop();
}

bool ShowBackdrop(std::int16_t sourceX, std::int16_t sourceY, std::int16_t x1, std::int16_t y1,
                  std::int16_t x2, std::int16_t y2) {
    if (!Backdrop.Loaded) return false;
    std::uint8_t colours[16][3];
    ShownColours(colours);
    if (!imaging::MappedToPalette(Backdrop.Picture, colours))
        imaging::MapToPalette(Backdrop.Picture, colours);
    const imaging::Picture& p = Backdrop.Picture;
    // Where the picture does not reach, the Menu Background colour.
    if (sourceX < 0 || sourceY < 0 || sourceX + (x2 - x1) >= p.Width ||
        sourceY + (y2 - y1) >= p.Height) {
        graph::ViewPortType view{};
        graph::GetViewSettings(view);
        screen::SelectFill(screen::Colour(screen::RoleMenuBackground));
        graph::Bar(x1 - view.x1, y1 - view.y1, x2 - view.x1, y2 - view.y1);
    }
    imaging::ShowPart(p, sourceX, sourceY, x1, y1, x2, y2);
    return true;
}

} // namespace features
