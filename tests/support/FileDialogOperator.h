// The operator at Qt's own file dialogs, for tests that go through the real dialog rather than
// an answerer: each dialog that opens is accepted with the name it shows (kept in `shown`), and
// Qt's question about replacing a file is answered Yes (counted in `replaceQuestions`). A
// dialog that stays open however often it is accepted is cancelled.
#pragma once

#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <QtGlobal>
#include <string>
#include <vector>

class QAbstractButton;

namespace testsupport {

class FileDialogOperator {
public:
    FileDialogOperator();
    ~FileDialogOperator();
    FileDialogOperator(const FileDialogOperator&) = delete;
    FileDialogOperator& operator=(const FileDialogOperator&) = delete;

    // The name field of each dialog as it was accepted, in the dialog's own characters.
    std::vector<QString> shown;
    int replaceQuestions = 0;

private:
    void Act();
    static void Click(QAbstractButton* button);

    static constexpr int kTries = 5;

    QTimer m_timer;
    QtMessageHandler m_previous = nullptr;
    QPointer<QWidget> m_last;  // the dialog accepted last, and how often
    int m_tries = 0;
};

}  // namespace testsupport
