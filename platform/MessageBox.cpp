#include "platform/MessageBox.h"

#include <QApplication>
#include <QPushButton>
#include <QStyle>
#include <QThread>
#include <future>
#include <utility>

#include "platform/MessageBoxDialog.h"
#include "platform/WaitCursor.h"
#include "platform/Wnd.h"

namespace platform {

namespace {

struct BoxState {
    std::string title;
    MessageBoxAnswerer answerer;
    bool beepSincePreviousBox = false;
};

BoxState& State() {
    static BoxState state;
    return state;
}

// The longest text a box shows; a longer one (an instrument's reply can be megabytes) is cut,
// so a box is never slow to lay out. The programs' own texts are far shorter.
constexpr size_t kMaxShownText = 4096;

std::string ShownText(const std::string& text) {
    if (text.size() <= kMaxShownText)
        return text;
    return text.substr(0, kMaxShownText) + "...";
}

// The style's pixmap for the icon, or -1 for none.
int IconOf(UINT type) {
    switch (type & MB_ICONMASK) {
        case MB_ICONSTOP:
            return QStyle::SP_MessageBoxCritical;
        case MB_ICONQUESTION:
            return QStyle::SP_MessageBoxQuestion;
        case MB_ICONEXCLAMATION:
            return QStyle::SP_MessageBoxWarning;
        case MB_ICONINFORMATION:
            return QStyle::SP_MessageBoxInformation;
        default:
            return -1;
    }
}

// The texts are the system box's own, whatever the desktop's theme would call the buttons:
// their access letters ("&Yes") answer the box (MessageBoxDialog.h). OK and Cancel have none;
// Return and Escape answer them.
struct ButtonSpec {
    QDialogButtonBox::StandardButton button;
    int id;
    const char* text;
};

const ButtonSpec kOk{QDialogButtonBox::Ok, IDOK, "OK"};
const ButtonSpec kCancel{QDialogButtonBox::Cancel, IDCANCEL, "Cancel"};
const ButtonSpec kAbort{QDialogButtonBox::Abort, IDABORT, "&Abort"};
const ButtonSpec kRetry{QDialogButtonBox::Retry, IDRETRY, "&Retry"};
const ButtonSpec kIgnore{QDialogButtonBox::Ignore, IDIGNORE, "&Ignore"};
const ButtonSpec kYes{QDialogButtonBox::Yes, IDYES, "&Yes"};
const ButtonSpec kNo{QDialogButtonBox::No, IDNO, "&No"};

std::vector<ButtonSpec> ButtonsOf(UINT type) {
    switch (type & MB_TYPEMASK) {
        case MB_OKCANCEL:
            return {kOk, kCancel};
        case MB_ABORTRETRYIGNORE:
            return {kAbort, kRetry, kIgnore};
        case MB_YESNOCANCEL:
            return {kYes, kNo, kCancel};
        case MB_YESNO:
            return {kYes, kNo};
        case MB_RETRYCANCEL:
            return {kRetry, kCancel};
        default:
            return {kOk};
    }
}

// The answer Escape gives: Cancel where there is one, else No, else the only button.
int EscapeAnswer(const std::vector<ButtonSpec>& buttons) {
    for (const ButtonSpec& b : buttons)
        if (b.id == IDCANCEL)
            return IDCANCEL;
    for (const ButtonSpec& b : buttons)
        if (b.id == IDNO)
            return IDNO;
    if (buttons.size() == 1)
        return buttons.front().id;
    return IDCANCEL;
}

int ShowRealBox(CWnd* owner, const std::string& text, const std::string& caption, UINT type,
                bool pathText) {
    QWidget* parent = owner != nullptr ? owner->GetWidget() : nullptr;
    if (parent == nullptr)
        parent = QApplication::activeWindow();
    detail::MessageBoxDialog box(parent, IconOf(type), ToQString(caption),
                                 pathText ? PathToQString(text) : ToQString(text));
    const std::vector<ButtonSpec> buttons = ButtonsOf(type);
    std::vector<std::pair<QPushButton*, int>> map;
    for (const ButtonSpec& b : buttons) {
        QPushButton* button = box.AddButton(b.button);
        button->setText(QString::fromLatin1(b.text));
        map.emplace_back(button, b.id);
    }
    const size_t defaultIndex = (type & MB_DEFMASK) >> 8;
    QPushButton* defaultButton = map[defaultIndex < map.size() ? defaultIndex : 0].first;
    defaultButton->setDefault(true);
    defaultButton->setFocus();
    const int escape = EscapeAnswer(buttons);
    box.FitToScreen();
    if ((type & MB_ICONMASK) != 0)
        QApplication::beep();
    box.exec();
    QPushButton* clicked = box.Clicked();
    for (const auto& [button, id] : map)
        if (button == clicked)
            return id;
    return escape;
}

bool OnUserInterfaceThread() {
    QCoreApplication* app = QCoreApplication::instance();
    return app == nullptr || QThread::currentThread() == app->thread();
}

// A box asked for by a worker thread is shown by the user-interface thread: widgets live
// there, and so do the box records tests read. The request travels as a posted message, so
// it waits, like every posted message, until no blocking exchange is in progress; the worker
// waits for the answer.
struct WorkerBoxRequest {
    std::string text;
    std::string caption;
    UINT type;
    bool pathText;
    std::promise<int> answer;
};

int ShowBox(CWnd* owner, const std::string& text, const std::string& caption, UINT type,
            bool pathText);

class WorkerBoxRelay : public CWnd {
public:
    WorkerBoxRelay() {
        OnMessage(WM_USER, [](WPARAM, LPARAM lParam) -> LRESULT {
            auto* request = reinterpret_cast<WorkerBoxRequest*>(lParam);
            request->answer.set_value(ShowBox(nullptr, request->text, request->caption,
                                              request->type, request->pathText));
            return 0;
        });
    }
};

int ShowFromWorker(const std::string& text, const std::string& caption, UINT type, bool pathText) {
    static WorkerBoxRelay relay;
    WorkerBoxRequest request{text, caption, type, pathText, {}};
    std::future<int> answer = request.answer.get_future();
    if (!relay.PostMessage(WM_USER, 0, reinterpret_cast<LPARAM>(&request)))
        return EscapeAnswer(ButtonsOf(type));
    return answer.get();
}

int ShowBox(CWnd* owner, const std::string& text, const std::string& caption, UINT type,
            bool pathText) {
    // The owner is a window of the user-interface thread; a worker's box has none.
    if (!OnUserInterfaceThread())
        return ShowFromWorker(text, caption, type, pathText);
    BoxState& state = State();
    MessageBoxRecord record{ShownText(text), caption.empty() ? state.title : caption, type,
                            state.beepSincePreviousBox, pathText};
    state.beepSincePreviousBox = false;
    PushModalArrowCursor();
    int answer;
    if (state.answerer) {
        // A copy: the answerer may replace itself while it runs.
        MessageBoxAnswerer answerer = state.answerer;
        answer = answerer(record);
    } else {
        answer = ShowRealBox(owner, record.text, record.caption, type, pathText);
    }
    PopModalArrowCursor();
    return answer;
}

}  // namespace

int MessageBox(CWnd* owner, const std::string& text, const std::string& caption, UINT type) {
    return ShowBox(owner, text, caption, type, false);
}

int PathMessageBox(CWnd* owner, const std::string& text, const std::string& caption, UINT type) {
    return ShowBox(owner, text, caption, type, true);
}

std::string InstrumentTextInPathText(const std::string& text) {
    return PathFromQString(ToQString(text));
}

int AfxMessageBox(const std::string& text, UINT type) {
    if ((type & MB_ICONMASK) == 0) {
        switch (type & MB_TYPEMASK) {
            case MB_OK:
            case MB_OKCANCEL:
                type |= MB_ICONEXCLAMATION;
                break;
            case MB_YESNO:
            case MB_YESNOCANCEL:
                type |= MB_ICONQUESTION;
                break;
            default:
                break;
        }
    }
    return MessageBox(nullptr, text, State().title, type);
}

void SetApplicationTitle(const std::string& title) {
    State().title = title;
}

const std::string& ApplicationTitle() {
    return State().title;
}

void MessageBeep(UINT) {
    State().beepSincePreviousBox = true;
    QApplication::beep();
}

MessageBoxAnswerer SetMessageBoxAnswerer(MessageBoxAnswerer answerer) {
    return std::exchange(State().answerer, std::move(answerer));
}

}  // namespace platform
