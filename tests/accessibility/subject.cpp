// The programs as the accessibility bus tests meet them: one process per scenario, on the
// real window system (the harness gives it an X server and a bus of its own), left running
// until the harness closes its standard input.
//
//   accessibility_subject corvane    Corvane against its own simulated instrument (a Tavix
//                                    in slot 1, a Kintor in slot 2), both modules' windows
//                                    open, the Tavix's active.
//   accessibility_subject drenlo MODE
//                                    Drenlo against its own simulated instrument, a folder of
//                                    five files shown in the list in MODE ("icons" or
//                                    "report"), the first file current and the list focused.
//
// "ready" on standard output tells the harness that the windows are up. The program ends by
// itself after a bound, so that a harness that died leaves nothing behind.
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMainWindow>
#include <QSocketNotifier>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "corvane/core/CorvaneApp.h"
#include "corvane/core/MainFrame.h"
#include "drenlo/app/DrenloApp.h"
#include "drenlo/comm/QuarnComm.h"
#include "drenlo/ui/MainFrame.h"
#include "drenlo/ui/UiListView.h"
#include "drenlo/ui/UiTreeView.h"
#include "platform/BlockingWait.h"
#include "platform/Dialog.h"
#include "platform/MessageBox.h"
#include "platform/Numbers.h"
#include "platform/Profile.h"
#include "quarnsim/Simulator.h"
#include "resources/corvane/Resource.h"
#include "resources/drenlo/Resource.h"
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

bool WriteFile(const QString& path, int size) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(QByteArray(size, 'x')) == size;
}

int RunDrenlo(QApplication& application, const QTemporaryDir& temp, const std::string& mode) {
    int view = 0;
    if (mode == "icons")
        view = drenlo::ID_VIEW_LARGE_ICONS;
    else if (mode == "report")
        view = drenlo::ID_VIEW_DETAILS;
    else
        return Fail("unknown list mode " + mode);
    const QString folder = temp.filePath("instrument/SIGNAL");
    if (!QDir().mkpath(folder) || !QDir().mkpath(temp.filePath("pc")))
        return Fail("no instrument folder");
    // Sizes apart from the names, so an item read by its size column shows.
    for (const char* name : {"A.DNL", "BARS-100.CMP", "LINE UP.PST", "Ramp Y.CMP", "ZONE.PIC"})
        if (!WriteFile(folder + "/" + name, 100 + 7 * int(std::strlen(name))))
            return Fail(std::string("cannot write ") + name);
    quarnsim::Options options;
    options.root = temp.filePath("instrument").toStdString();
    std::string address;
    std::unique_ptr<quarnsim::Simulator> sim =
        testsupport::StartLoopbackSimulator(options, address);
    if (sim == nullptr)
        return Fail("no loopback address to bind the simulator on");
    platform::Profile profile("Harnoq", "Drenlo");
    profile.WriteString("Settings", "TargetHost", address);
    profile.WriteString("Settings", "Path", temp.filePath("pc").toStdString());
    platform::SetModalDialogHook([](platform::CDialog& dialog) {
        if (dialog.GetTemplateId() == drenlo::IDD_ETHERNET)
            dialog.ClickButton(platform::IDOK);
    });
    auto app = std::make_unique<drenlo::CDrenloApp>();
    if (!app->InitInstance() || app->GetMainFrame() == nullptr || app->GetComm() == nullptr ||
        !app->GetComm()->IsConnected())
        return Fail("Drenlo did not start connected");
    platform::SetModalDialogHook({});
    drenlo::CMainFrame* frame = app->GetMainFrame();
    drenlo::CUiTreeView* tree = frame->TreeView();
    platform::HTREEITEM root = tree->GetRootFolder();
    tree->GetTreeCtrl().ExpandByOperator(root);
    platform::HTREEITEM signal = tree->FindChild(root, "SIGNAL");
    if (signal == nullptr || !tree->GetTreeCtrl().ClickItem(signal))
        return Fail("the folder SIGNAL is not in the tree");
    if (!frame->ExecuteCommand(view))
        return Fail("the list mode was refused");
    platform::CListCtrl& list = frame->ListView()->GetListCtrl();
    if (list.GetItemCount() != 5)
        return Fail("the list shows " + std::to_string(list.GetItemCount()) + " items, not 5");
    frame->SetActiveView(frame->ListView());
    list.SetItemState(0, platform::LVIS_SELECTED | platform::LVIS_FOCUSED,
                      platform::LVIS_SELECTED | platform::LVIS_FOCUSED);
    if (!Activate(frame->Window()))
        return Fail("Drenlo's window did not become active");
    // The operator has moved into the list, as Tab from the tree does.
    list.ActiveView()->setFocus(Qt::TabFocusReason);
    if (QApplication::focusWidget() != list.ActiveView())
        return Fail("the list takes no focus");
    std::puts("ready");
    std::fflush(stdout);
    const int status = application.exec();
    app->GetComm()->AbortJobAndWait();
    app.reset();
    sim->Stop();
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    platform::UseCNumericLocale();
    platform::InstallUiBlockingHook();
    if (argc < 2)
        return Fail("usage: accessibility_subject corvane | drenlo MODE");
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

    if (std::strcmp(argv[1], "corvane") == 0 && argc == 2)
        return RunCorvane(application, temp);
    if (std::strcmp(argv[1], "drenlo") == 0 && argc == 3)
        return RunDrenlo(application, temp, argv[2]);
    return Fail(std::string("unknown scenario ") + argv[1]);
}
