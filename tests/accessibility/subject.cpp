// The programs as the accessibility bus tests meet them: one process per scenario, on the
// real window system (the harness gives it an X server and a bus of its own), left running
// until the harness closes its standard input.
//
//   accessibility_subject corvane    Corvane against its own simulated instrument (a Tavix
//                                    in slot 1, a Kintor in slot 2), both modules' windows
//                                    open, the Tavix's active.
//
// "ready" on standard output tells the harness that the windows are up. The program ends by
// itself after a bound, so that a harness that died leaves nothing behind.
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QSocketNotifier>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "corvane/core/CorvaneApp.h"
#include "corvane/core/MainFrame.h"
#include "platform/BlockingWait.h"
#include "platform/Dialog.h"
#include "platform/MessageBox.h"
#include "platform/Numbers.h"
#include "platform/Profile.h"
#include "quarnsim/Simulator.h"
#include "resources/corvane/Resource.h"
#include "tests/support/LoopbackSimulator.h"

namespace {

constexpr int kLifetimeMs = 180000;

int Fail(const std::string& why) {
    std::fprintf(stderr, "accessibility_subject: %s\n", why.c_str());
    return 2;
}

// Changes the checks made are dropped when the run ends: a question then would wait for an
// operator who is not there.
void EndRun(int status) {
    platform::SetMessageBoxAnswerer([](const platform::MessageBoxRecord& box) {
        const platform::UINT buttons = box.type & 0x0F;
        return buttons == platform::MB_YESNO || buttons == platform::MB_YESNOCANCEL
                   ? platform::IDNO
                   : platform::IDOK;
    });
    QCoreApplication::exit(status);
}

// No window manager runs on the harness's display: the program's window takes the keyboard
// itself, as a desktop would give it when the program starts.
bool Activate(QWidget* window) {
    window->raise();
    window->activateWindow();
    QElapsedTimer timer;
    timer.start();
    while (QApplication::activeWindow() != window && timer.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return QApplication::activeWindow() == window;
}

int RunCorvane(QApplication& application, const QTemporaryDir& temp) {
    quarnsim::Options options;
    options.root = temp.filePath("instrument").toStdString();
    options.modules = {{"Tavix", 1}, {"Kintor", 2}};
    std::string address;
    std::unique_ptr<quarnsim::Simulator> sim =
        testsupport::StartLoopbackSimulator(options, address);
    if (sim == nullptr)
        return Fail("no loopback address to bind the simulator on");
    platform::Profile("Harnoq", "Corvane").WriteString("Settings", "TargetHost", address);
    // The Ethernet dialog of the start-up is answered as the operator answers it: OK with the
    // address it shows.
    platform::SetModalDialogHook([](platform::CDialog& dialog) {
        if (dialog.GetTemplateId() == 219)
            dialog.ClickButton(platform::IDOK);
    });
    auto app = std::make_unique<corvane::CCorvaneApp>();
    if (!app->InitInstance() || app->GetMainFrame() == nullptr)
        return Fail("Corvane did not start");
    platform::SetModalDialogHook({});
    corvane::CMainFrame* frame = app->GetMainFrame();
    frame->ExecuteCommand(corvane::ID_OPEN_SLOT_FIRST + 1);
    frame->ExecuteCommand(corvane::ID_OPEN_SLOT_FIRST + 0);
    if (frame->Children().size() != 2)
        return Fail("the module windows did not open");
    if (!Activate(frame->GetWidget()->window()))
        return Fail("Corvane's window did not become active");
    std::puts("ready");
    std::fflush(stdout);
    const int status = application.exec();
    app.reset();
    sim->Stop();
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    platform::UseCNumericLocale();
    platform::InstallUiBlockingHook();
    if (argc != 2)
        return Fail("usage: accessibility_subject corvane");
    QTemporaryDir temp;
    if (!temp.isValid())
        return Fail("no temporary folder");
    platform::Profile::SetRootForTests(temp.filePath("settings").toStdString());

    // The harness closes standard input when it is done; the bound ends a run it forgot.
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &application, [&] {
        char buffer[256];
        if (read(STDIN_FILENO, buffer, sizeof buffer) <= 0)
            EndRun(0);
    });
    QTimer::singleShot(kLifetimeMs, &application, [&] {
        std::fputs("accessibility_subject: no end from the harness\n", stderr);
        EndRun(3);
    });

    if (std::strcmp(argv[1], "corvane") == 0)
        return RunCorvane(application, temp);
    return Fail(std::string("unknown scenario ") + argv[1]);
}
