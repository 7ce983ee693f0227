// The services of network mode that talk to the user: the user name asked
// for when none was given, the network message shown, and the notice of
// waiting mail at a fresh start.
#include <algorithm>
#include <string>

#include "common/banner.h"
#include "common/session.h"
#include "network/network.h"
#include "platform/graph/graph.h"
#include "screen/frame.h"
#include "screen/layout.h"
#include "screen/paths.h"
#include "screen/pointer.h"
#include "screen/settings.h"
#include "startup/globals.h"
#include "startup/services.h"
#include "startup/startup.h"
#include "ui/dialog.h"
#include "ui/events.h"
#include "ui/messages.h"
#include "ui/page_render.h"

namespace features {

namespace {

// The screen for a question before the settings are read: the start's
// graphics driver and mode with the default look, and the frame with the
// banner over an empty page, as the start shows it while the menu loads;
// the mouse. False when graphics cannot start.
bool OpenPlainScreen() {
    std::int16_t driver = startup::State.GraphDriver;
    std::int16_t mode = startup::State.GraphMode;
    graph::InitGraph(driver, mode, session::State.StartDirectory.view());
    if (graph::GraphResult() != graph::grOk) return false;
    screen::ColourDisplay = graph::GetMaxColor() > 1;
    screen::SetDefaultSettings();
    screen::ScreenLayout = screen::ComputeScreenLayout(graph::GetMaxX(), graph::GetMaxY());
    if (screen::ColourDisplay) {
        for (int i = 0; i < 16; ++i) {
            const auto& e = screen::Settings.Palette[static_cast<std::size_t>(i)];
            graph::SetPalette(i, i);
            graph::SetRGBPalette(i, e[0], e[1], e[2]);
        }
    } else {
        graph::SetTwoColorMap(screen::TwoColourShades());
    }
    graph::SetTextJustify(graph::LeftText, graph::CenterText);
    ui::MouseStartUp();
    const auto& l = screen::ScreenLayout;
    screen::SetMenuBar(screen::BarRun, Banner);
    screen::DrawFrame();
    ui::RedrawRegion(l.PageX, l.PageY, l.PageWidth, l.PageHeight, true);
    screen::MouseShow();
    return true;
}

void ClosePlainScreen() {
    ui::MouseShutDown();
    graph::CloseGraph();
}

} // namespace

// The name names the user's settings, launch file and mail list: it is asked
// for before the settings are read, and a name that could not name those
// files is refused and asked for again. Esc leaves the name empty, which ends
// the start.
void AskUserName() {
    const bool opened = !graph::GraphActive();
    if (opened && !OpenPlainScreen()) return;
    for (;;) {
        PathText answer;
        if (!ui::InputBox("Please type your user name:", answer)) break;
        LineText name = screen::UpperCase(answer.view());
        if (startup::ValidUserName(name.view())) {
            startup::State.UserName = name.view();
            break;
        }
        ui::ShowMessage("Invalid user name! Use 1 to 8 letters, digits, _ or -.");
    }
    if (ui::Dialog.DialogOpen) ui::CloseDialog();
    if (opened) ClosePlainScreen();
}

// The message waiting to be shown, with its sender for a LANtastic message.
// It is taken at once, so that the next one can be fetched while this one is
// read. A text longer than a line of the box is shown on two.
void ShowNetworkMessage() {
    constexpr std::size_t LineWidth = 60;
    auto& n = network::State;
    const PromptText text = n.PendingMessage;
    n.PendingMessage.clear();
    PromptText heading = "Network message:";
    if (n.NetworkKind == network::KindLantastic && !n.MessageSender.empty()) {
        heading = "Message from ";
        heading += screen::TrimmedBlanks(n.MessageSender.view());
        heading += ":";
    }
    std::string_view first = text.view(), second;
    if (first.size() > LineWidth) {
        std::size_t cut = first.rfind(' ', LineWidth);
        if (cut == std::string_view::npos || cut == 0) cut = LineWidth;
        second = screen::TrimmedBlanks(first.substr(cut));
        first = first.substr(0, cut);
    }
    const auto w = static_cast<std::int16_t>(
        std::max<std::size_t>({first.size(), second.size(), heading.size(), 20}) + 10);
    ui::BeginDialog(0, w, 13);
    ui::AddControl({.Kind = ui::CtlSymbol, .X = 2, .Y = 2, .W = 4, .H = 3, .Text = "!"});
    ui::AddControl({.Kind = ui::CtlStaticText, .X = 8, .Y = 2, .H = 1, .Text = heading.view()});
    ui::AddControl({.Kind = ui::CtlStaticText, .X = 8, .Y = 4, .H = 1, .Text = first});
    ui::AddControl({.Kind = ui::CtlStaticText, .X = 8, .Y = 5, .H = 1, .Text = second});
    ui::AddOkButton(static_cast<std::int16_t>(w / 2 - 5), 8, 10);
    ui::RunDialog("Press ENTER after you have read the message", true);
    ui::CloseDialog();
}

void MailNotice() {
    const int count = session::State.MailCount;
    PromptText text = "You have ";
    text += std::to_string(count);
    text += count == 1 ? " mail entry waiting." : " mail entries waiting.";
    ui::ShowMessage(text.view());
    ui::CloseDialog();
}

} // namespace features
