// What assistive technology reads for the controls of the programs' own templates: a control
// without text of its own is named after the label before it, a spin after its field, and
// controls that read alike are told apart.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QLineEdit>
#include <memory>
#include <string>

#include "platform/Dialog.h"
#include "resources/corvane/QuarnForm.h"
#include "resources/corvane/Resource.h"
#include "resources/corvane/TavixForms.h"
#include "resources/drenlo/Resource.h"
#include "resources/gorrel/Resource.h"
#include "resources/mirrak/Resource.h"
#include "resources/stowen/Resource.h"

namespace {

using platform::CDialog;
using platform::DialogTemplate;

// Pages are built here as dialogs of their own; their controls are built the same way.
std::unique_ptr<CDialog> Build(const DialogTemplate& source) {
    DialogTemplate t = source;
    t.style &= ~platform::WS_CHILD;
    auto dialog = std::make_unique<CDialog>(t, nullptr);
    EXPECT_EQ(dialog->Create(nullptr), platform::TRUE);
    return dialog;
}

QAccessibleInterface* Interface(QObject* object) {
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(object);
    EXPECT_NE(i, nullptr);
    return i;
}

// What a screen reader says the control is: a combo box's label is the object that labels it
// (its name is its value), every other control's its name.
std::string LabelOf(QAccessibleInterface* i) {
    if (i->role() != QAccessible::ComboBox)
        return i->text(QAccessible::Name).toStdString();
    const auto labels = i->relations(QAccessible::Label);
    if (labels.isEmpty())
        return "<no label>";
    return labels.front().first->text(QAccessible::Name).toStdString();
}

TEST(ControlNames, EachControlReadsTheLabelItStandsBeside) {
    struct Case {
        const char* where;
        const DialogTemplate& (*dialog)();
        int id;
        QAccessible::Role role;
        const char* name;
    };
    const Case cases[] = {
        {"Mirrak source", mirrak::MirrakDialogTemplate, mirrak::IDC_SOURCE_IP,
         QAccessible::Grouping, "Source IP addr."},
        {"Mirrak target", mirrak::MirrakDialogTemplate, mirrak::IDC_TARGET_IP,
         QAccessible::Grouping, "Target IP addr."},
        {"Corvane Ethernet", corvane::EthernetDialogTemplate, corvane::IDC_IPADDRESS,
         QAccessible::Grouping, "IP Address"},
        {"Corvane Rename", corvane::RenameDialogTemplate, corvane::IDC_NEW_NAME,
         QAccessible::EditableText, "New Name"},
        {"Tavix timing", corvane::TavixFormTemplate, corvane::IDC_TAVIX_DELAY,
         QAccessible::EditableText, "Audio timing"},
        {"Tavix sync", corvane::TavixFormTemplate, corvane::IDC_TAVIX_SYNC, QAccessible::ComboBox,
         "Audio-Video Sync"},
        {"Tavix frequency", corvane::TavixFrequencyPageTemplate,
         corvane::IDC_TAVIX_FREQUENCY_CH1 + 1, QAccessible::ComboBox, "Ch 2"},
        {"Tavix link 2", corvane::TavixFrequencyPageTemplate, corvane::IDC_LINK_CH2,
         QAccessible::CheckBox, "Ch 2: Link to Ch1"},
        {"Tavix link 8", corvane::TavixClickPageTemplate, corvane::IDC_LINK_CH2 + 6,
         QAccessible::CheckBox, "Ch 8: Link to Ch1"},
        {"Tavix amplitude spin", corvane::TavixAmplitudePageTemplate,
         corvane::IDC_TAVIX_AMPLITUDE_SPIN1 + 2, QAccessible::SpinBox, "Ch 3"},
        {"Quarn contrast", corvane::QuarnFormTemplate, corvane::IDC_CONTRAST,
         QAccessible::EditableText, "Display Contrast"},
        {"Quarn contrast spin", corvane::QuarnFormTemplate, corvane::IDC_CONTRAST_SPIN,
         QAccessible::SpinBox, "Display Contrast"},
        {"Quarn slot mark", corvane::QuarnFormTemplate, corvane::IDC_FRAME_USE_FIRST + 3 + 2,
         QAccessible::StaticText, "Reset 3 used by Slot 2"},
        {"Drenlo editor", drenlo::OptionsDialogTemplate, drenlo::IDC_EDITOR_PATH,
         QAccessible::EditableText, "Editor"},
        {"Stowen folder", stowen::StowenDialogTemplate, stowen::IDC_SOURCE_PATH,
         QAccessible::EditableText, "Save directory"},
        {"Gorrel folder", gorrel::GorrelDialogTemplate, gorrel::IDC_SOURCE_PATH,
         QAccessible::EditableText, "Restore directory"},
        {"Stowen browse", stowen::StowenDialogTemplate, stowen::IDC_BROWSE, QAccessible::Button,
         "Save directory ...."},
        {"Drenlo browse", drenlo::OptionsDialogTemplate, drenlo::IDC_BROWSE_EDITOR,
         QAccessible::Button, "Editor ...."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        auto dialog = Build(c.dialog());
        QWidget* control = dialog->GetDlgItem(c.id);
        ASSERT_NE(control, nullptr);
        QAccessibleInterface* i = Interface(control);
        ASSERT_NE(i, nullptr);
        EXPECT_EQ(i->role(), c.role);
        EXPECT_EQ(LabelOf(i), c.name);
    }

    // A combo box is named by what it shows, as Qt's own are on Linux, and keeps its label as
    // the object that labels it, which points back at it.
    auto tavix = Build(corvane::TavixFormTemplate());
    tavix->AddString(corvane::IDC_TAVIX_SYNC, "Frame");
    tavix->SetCurSel(corvane::IDC_TAVIX_SYNC, 0);
    QAccessibleInterface* sync = Interface(tavix->GetDlgItem(corvane::IDC_TAVIX_SYNC));
    ASSERT_NE(sync, nullptr);
    EXPECT_EQ(sync->text(QAccessible::Name).toStdString(), "Frame");
    EXPECT_EQ(sync->text(QAccessible::Value).toStdString(), "Frame");
    EXPECT_EQ(LabelOf(sync), "Audio-Video Sync");
    const auto labelled =
        sync->relations(QAccessible::Label).front().first->relations(QAccessible::Labelled);
    ASSERT_EQ(labelled.size(), 1);
    EXPECT_EQ(labelled.front().first, sync);

    // Each part of an address says which part it is of which address.
    auto mirrakDialog = Build(mirrak::MirrakDialogTemplate());
    const QList<QLineEdit*> parts =
        mirrakDialog->GetDlgItem(mirrak::IDC_TARGET_IP)->findChildren<QLineEdit*>();
    ASSERT_EQ(parts.size(), 4);
    for (int p = 0; p < 4; ++p) {
        QAccessibleInterface* part = Interface(parts[p]);
        ASSERT_NE(part, nullptr);
        EXPECT_EQ(part->text(QAccessible::Name).toStdString(),
                  "Target IP addr. part " + std::to_string(p + 1) + " of 4");
    }
}

// A read-only field says so and does not say editable, which a screen reader would speak; its
// text still reads. A field that takes typing says editable.
TEST(ControlNames, ReadOnlyFieldsReadAsReadOnly) {
    struct Case {
        const char* where;
        const DialogTemplate& (*dialog)();
        int id;
        bool readOnly;
    };
    const Case cases[] = {
        {"Stowen folder", stowen::StowenDialogTemplate, stowen::IDC_SOURCE_PATH, true},
        {"Gorrel folder", gorrel::GorrelDialogTemplate, gorrel::IDC_SOURCE_PATH, true},
        {"Corvane current name", corvane::RenameDialogTemplate, corvane::IDC_CURRENT_NAME, true},
        {"Drenlo download confirmation",
         []() -> const DialogTemplate& {
             return drenlo::FileConfirmDialogTemplate(drenlo::IDD_DOWNLOAD_FILE);
         },
         drenlo::IDC_FILE_NAME, true},
        {"Corvane new name", corvane::RenameDialogTemplate, corvane::IDC_NEW_NAME, false},
        {"Drenlo editor", drenlo::OptionsDialogTemplate, drenlo::IDC_EDITOR_PATH, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        auto dialog = Build(c.dialog());
        dialog->SetDlgItemText(c.id, "/home/op/Quarn");
        QAccessibleInterface* i = Interface(dialog->GetDlgItem(c.id));
        ASSERT_NE(i, nullptr);
        EXPECT_EQ(i->role(), QAccessible::EditableText);
        EXPECT_EQ(bool(i->state().readOnly), c.readOnly);
        EXPECT_EQ(bool(i->state().editable), !c.readOnly);
        QAccessibleTextInterface* text = i->textInterface();
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->text(0, text->characterCount()).toStdString(), "/home/op/Quarn");
        EXPECT_EQ(i->text(QAccessible::Value).toStdString(), "/home/op/Quarn");
    }
}

// Every button of the programs' dialogs can be reached with Tab, among them the only button of
// an about box, whatever else its template says of it (it starts a group).
TEST(ControlNames, EveryPushButtonOfTheProgramsDialogsIsATabStop) {
    struct Case {
        const char* where;
        const DialogTemplate& (*dialog)();
    };
    const Case cases[] = {
        {"Corvane about", corvane::AboutDialogTemplate},
        {"Corvane ethernet", corvane::EthernetDialogTemplate},
        {"Corvane rename", corvane::RenameDialogTemplate},
        {"Drenlo about", drenlo::AboutDialogTemplate},
        {"Drenlo ethernet", drenlo::EthernetDialogTemplate},
        {"Drenlo options", drenlo::OptionsDialogTemplate},
        {"Drenlo errors", drenlo::QuarnErrorDialogTemplate},
        {"Drenlo copy", drenlo::CopyProgressDialogTemplate},
        {"Drenlo download confirmation",
         []() -> const DialogTemplate& {
             return drenlo::FileConfirmDialogTemplate(drenlo::IDD_DOWNLOAD_FILE);
         }},
        {"Gorrel", gorrel::GorrelDialogTemplate},
        {"Gorrel mismatch", gorrel::ModuleMismatchDialogTemplate},
        {"Mirrak", mirrak::MirrakDialogTemplate},
        {"Mirrak copy", mirrak::CopyProgressDialogTemplate},
        {"Stowen", stowen::StowenDialogTemplate},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        auto dialog = Build(c.dialog());
        int buttons = 0;
        for (const platform::ControlTemplate& t : c.dialog().controls) {
            if (t.kind != platform::ControlKind::PushButton &&
                t.kind != platform::ControlKind::DefPushButton)
                continue;
            ++buttons;
            SCOPED_TRACE(t.text);
            QWidget* button = dialog->GetDlgItem(t.id);
            ASSERT_NE(button, nullptr);
            EXPECT_NE(button->focusPolicy() & Qt::TabFocus, 0);
        }
        EXPECT_GT(buttons, 0);
    }
}

}  // namespace
