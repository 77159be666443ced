#include "tests/support/FileDialogOperator.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>

namespace testsupport {

namespace {

QtMessageHandler g_previous = nullptr;

// The offscreen platform's note that it cannot size a window to its hints is no fault of the
// program under test.
void QuietAboutSizeHints(QtMsgType type, const QMessageLogContext& context,
                         const QString& message) {
    if (!message.contains("does not support propagateSizeHints") && g_previous != nullptr)
        g_previous(type, context, message);
}

}  // namespace

FileDialogOperator::FileDialogOperator() {
    m_previous = qInstallMessageHandler(QuietAboutSizeHints);
    g_previous = m_previous;
    QObject::connect(&m_timer, &QTimer::timeout, [this] { Act(); });
    m_timer.start(20);
}

FileDialogOperator::~FileDialogOperator() {
    m_timer.stop();
    qInstallMessageHandler(m_previous);
    g_previous = nullptr;
}

void FileDialogOperator::Act() {
    QWidget* modal = QApplication::activeModalWidget();
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        ++replaceQuestions;
        Click(box->button(QMessageBox::Yes));
        return;
    }
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    if (dialog == nullptr || !dialog->isVisible())
        return;
    auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
    auto* buttons = dialog->findChild<QDialogButtonBox*>("buttonBox");
    if (name == nullptr || buttons == nullptr)
        return;
    // A dialog that will not take its own suggestion (a folder that does not exist) is
    // closed with Cancel after a few tries, so the test fails rather than waits for ever.
    if (dialog == m_last && ++m_tries > kTries) {
        QMetaObject::invokeMethod(dialog, &QDialog::reject, Qt::QueuedConnection);
        return;
    }
    if (dialog != m_last) {
        m_last = dialog;
        m_tries = 0;
        shown.push_back(name->text());
    }
    for (QAbstractButton* button : buttons->buttons())
        if (buttons->buttonRole(button) == QDialogButtonBox::AcceptRole)
            Click(button);
}

// A click runs the next modal loop (Qt's own question) after this tick, so the timer still
// reaches it.
void FileDialogOperator::Click(QAbstractButton* button) {
    QMetaObject::invokeMethod(button, &QAbstractButton::click, Qt::QueuedConnection);
}

}  // namespace testsupport
