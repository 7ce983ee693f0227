// The sending screen: a dialog over the page area with the recipients, the
// subject and an eight-line text, and the menu bar's Send and ESC=Cancel
// (Alt-S and Esc from the keyboard). A forwarded message follows the typed
// text, quoted. Cancel asks before typed text is thrown away; a recipient
// that cannot name a user is refused with a message and the dialog comes
// back as it was.
#include <array>

#include "features/mail/mail.h"
#include "platform/dos/dos.h"
#include "platform/graph/graph.h"
#include "screen/drawing.h"
#include "screen/frame.h"
#include "screen/layout.h"
#include "screen/pointer.h"
#include "screen/settings.h"
#include "ui/dialog.h"
#include "ui/events.h"
#include "ui/messages.h"
#include "ui/page_render.h"

namespace features {

namespace {

enum SendChoice : std::uint8_t { ChoiceNone = 0, ChoiceSend = 1, ChoiceCancel = 2 };

// What the dialog holds between its runs (a message box closes it).
struct Draft {
    PromptText To;
    Text<network::MailSubjectLength> Subject;
    std::array<Text<ui::MemoLineLength>, ui::MemoLineCount + 1> Lines{};
    // The field to take the keyboard next time; 0: the first still empty.
    std::uint8_t Focus = 0;
};

// The memo's control follows a caption, which a short screen leaves out.
constexpr std::uint8_t ToField = 2, SubjectField = 4, TextField = 6, TextFieldShort = 5;
// The dialog's height in cells, and the short screen's without the caption
// and the blank rows between the fields.
constexpr std::int16_t TallHeight = 23, ShortHeight = 17;

// True when the tall dialog does not fit in the page area (a 200-line screen).
bool ShortScreen() {
    const auto& l = screen::ScreenLayout;
    return l.PageHeight < TallHeight * l.CellHeight + 16;
}

// Ends the dialog on the menu bar's buttons, Alt-S and Esc.
void WatchStep(ui::DialogRun& run) {
    const auto& ev = ui::Event;
    auto& choice = Mail.SendChoice;
    if (run.Event == ui::EvMenuBar && (run.Detail == ChoiceSend || run.Detail == ChoiceCancel))
        choice = run.Detail;
    else if (run.Event == ui::EvKey && !ev.EventKeyExtended && ev.EventKeyCode == ui::KeyEsc)
        choice = ChoiceCancel;
    else if (run.Event == ui::EvKey && ui::CommandButtonForKey() == ChoiceSend)
        choice = ChoiceSend;
    if (choice != ChoiceNone) run.Done = true;
}

std::string NoteOf(const Draft& d) {
    std::string note;
    for (int i = 1; i <= ui::MemoLineCount; ++i)
        note += d.Lines[static_cast<std::size_t>(i)].str() + "\r\n";
    return CleanMailText(note);
}

// Runs the dialog once over the draft; the choice it ended with.
SendChoice RunSendDialog(Draft& d, bool quoted) {
    constexpr std::int16_t Width = 46;
    const bool tall = !ShortScreen();
    const std::uint8_t textField = tall ? TextField : TextFieldShort;
    const std::int16_t subjectY = tall ? 4 : 3, memoY = tall ? 9 : 5;
    // The field named, or the first still to fill, takes the keyboard.
    const std::uint8_t focus = d.Focus == TextField ? textField
                               : d.Focus != 0       ? d.Focus
                               : d.To.empty()       ? ToField
                               : d.Subject.empty()  ? SubjectField
                                                    : textField;
    d.Focus = 0;
    ui::BeginDialog(focus, Width, tall ? TallHeight : ShortHeight);
    ui::AddControl({.Kind = ui::CtlStaticText, .X = 2, .Y = 1, .W = 9, .H = 2, .Text = "To:"});
    ui::AddControl({.Kind = ui::CtlEditLine,
                    .Value = 80,
                    .X = 11,
                    .Y = 1,
                    .W = 33,
                    .H = 2,
                    .Text = d.To.view()});
    ui::AddControl(
        {.Kind = ui::CtlStaticText, .X = 2, .Y = subjectY, .W = 9, .H = 2, .Text = "Subject:"});
    ui::AddControl({.Kind = ui::CtlEditLine,
                    .Value = static_cast<std::int16_t>(network::MailSubjectLength),
                    .X = 11,
                    .Y = subjectY,
                    .W = 33,
                    .H = 2,
                    .Text = d.Subject.view()});
    const std::string_view caption = quoted ? "Text (the forwarded message follows it):" : "Text:";
    if (tall)
        ui::AddControl(
            {.Kind = ui::CtlStaticText, .X = 2, .Y = 7, .W = 42, .H = 1, .Text = caption});
    ui::AddControl({.Kind = ui::CtlMemo, .X = 2, .Y = memoY, .W = 42, .H = 12});
    // The text typed before comes back with the cursor after it.
    ui::Control& text = ui::Dialog.Controls[textField];
    for (int i = 1; i <= ui::MemoLineCount; ++i) {
        const auto& line = d.Lines[static_cast<std::size_t>(i)];
        ui::Dialog.MemoLines[static_cast<std::size_t>(i)] = line;
        if (!line.empty()) {
            text.CursorRow = static_cast<std::int16_t>(i);
            text.CursorCol = static_cast<std::int16_t>(line.size());
        }
    }
    ui::Dialog.StepWatch = WatchStep;
    Mail.SendChoice = ChoiceNone;
    ui::Event.MenuBarWithDialog = true;
    // Without the caption the status line tells of the forwarded message.
    ui::RunDialog(tall || !quoted
                      ? "Tab moves between the fields; Alt-S sends, ESC cancels"
                      : "Type a note; the forwarded message follows it. Alt-S sends, ESC cancels",
                  true);
    ui::Event.MenuBarWithDialog = false;
    d.To = ui::Dialog.Controls[ToField].Text.view();
    d.Subject = ui::Dialog.Controls[SubjectField].Text.view();
    for (int i = 1; i <= ui::MemoLineCount; ++i)
        d.Lines[static_cast<std::size_t>(i)] = ui::Dialog.MemoLines[static_cast<std::size_t>(i)];
    return static_cast<SendChoice>(Mail.SendChoice);
}

void Say(std::string_view text) {
    ui::ShowMessage(text);
    ui::CloseDialog();
}

void ClearPage() {
    const auto& l = screen::ScreenLayout;
    screen::MouseHide();
    screen::SelectFill(screen::Colour(screen::RoleMenuBackground));
    graph::Bar(l.PageX, l.PageY, l.PageX + l.PageWidth, l.PageY + l.PageHeight);
    screen::MouseShow();
}

// What the screen shows under its form, drawn again when the whole screen
// is repainted.
void RedrawPage(const void*) {
    ClearPage();
}

} // namespace

bool SendScreen(std::string_view title, std::string_view to, std::string_view subject,
                std::string_view quoted) {
    screen::SetMenuBar(screen::BarMailSend, title);
    screen::DrawFrame();
    ClearPage();
    // The reading screen may be under this one: its hook comes back after.
    const auto outerHook = ui::FeatureScreenHook;
    const void* const outerState = ui::FeatureScreenState;
    ui::FeatureScreenHook = RedrawPage;
    ui::FeatureScreenState = nullptr;
    Draft d;
    d.To = to;
    d.Subject = subject;
    const Draft proposed = d;
    Mail.Sent = false;
    for (;;) {
        const SendChoice c = RunSendDialog(d, !quoted.empty());
        ui::CloseDialog();
        ClearPage();
        const std::string note = NoteOf(d);
        if (c == ChoiceCancel) {
            const bool typed = !note.empty() || d.To.view() != proposed.To.view() ||
                               d.Subject.view() != proposed.Subject.view();
            if (!typed) break;
            const bool drop = ui::AskYesNo("Throw away this message?");
            ui::CloseDialog();
            if (drop) break;
            continue;
        }
        std::vector<Text<8>> names;
        Text<80> bad;
        if (!ParseRecipients(d.To.view(), names, bad)) {
            if (bad.empty()) {
                Say("Type the name of the user the message is for.");
            } else {
                // A long name is cut, so that the reason stays in the box.
                constexpr std::size_t Shown = 20;
                PromptText m = "\"";
                m += bad.view().substr(0, Shown);
                if (bad.size() > Shown) m += "...";
                m += "\" cannot name a user.";
                Say(m.view());
            }
            d.Focus = ToField;
            continue;
        }
        std::string text = note;
        if (!quoted.empty()) text += (text.empty() ? "" : "\r\n") + std::string(quoted);
        if (text.empty() && CleanSubject(d.Subject.view()).empty()) {
            Say("The message is empty.");
            d.Focus = TextField;
            continue;
        }
        std::size_t done = 0;
        const int rc = SendMail(names, d.Subject.view(), text, &done);
        if (rc != result::Ok) {
            // Those who have it leave the form, so that Send again reaches
            // only the others.
            d.To.clear();
            for (std::size_t i = done; i < names.size(); ++i) {
                if (!d.To.empty()) d.To += ' ';
                d.To += names[i].view();
            }
            if (rc == dos::LockViolation) {
                PromptText m = "The mail list of ";
                m += names[done].view();
                m += " is in use; send again later.";
                Say(m.view());
            } else {
                ui::ShowIOError(static_cast<std::int16_t>(rc), true);
            }
            ClearPage();
            continue;
        }
        Mail.Sent = true;
        break;
    }
    ui::FeatureScreenHook = outerHook;
    ui::FeatureScreenState = outerState;
    return Mail.Sent;
}

} // namespace features
