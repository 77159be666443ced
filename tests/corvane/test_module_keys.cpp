// A module window worked from the keyboard alone: Enter presses the focused push button or the
// window's default one, Escape is Cancel, and the page keys move between the tab pages from
// any control without changing it.
#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QTabBar>
#include <functional>
#include <string>
#include <vector>

#include "corvane/modules/common/ModuleView.h"
#include "platform/MessageBox.h"
#include "tests/corvane/KeyboardOperator.h"
#include "tests/corvane/TavixFixture.h"

namespace corvane::testing {
namespace {

constexpr platform::UINT kQuestion = platform::MB_YESNOCANCEL | platform::MB_ICONEXCLAMATION;
const char* const kApplyQuestion = "Apply changes to Tavix?";

class ModuleWindowKeys : public TavixFixture {
protected:
    ModuleWindowKeys() {
        // A second window behind, so that a key moving between windows would show.
        m_others = {{"Kintor", 2}};
    }
    void SetUp() override {
        TavixFixture::SetUp();
        // Frame reset 1 present and chosen: the delay field is enabled.
        Instrument().SetFrameReset(1, "25", {});
        Seed("OUTP:AUD:SYNC", "FRAME_ONE");
    }
    // The Kintor window first, then the Tavix window in front of it.
    CTavixView* OpenBoth() {
        Frame()->ExecuteCommand(ID_OPEN_SLOT_FIRST + 1);
        CTavixView* view = OpenQuiet();
        if (view == nullptr || Frame()->Children().size() != 2u)
            return nullptr;
        return view;
    }
    static bool Focus(platform::ControlsHost& host, int id) {
        return KeyboardOperator::Focus(host.GetDlgItem(id));
    }
    static void Type(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        KeyboardOperator::Type(key, modifiers);
    }
};

TEST_F(ModuleWindowKeys, EnterOnAFocusedApplyAppliesAndOnAFocusedCancelClosesAsSpaceDoes) {
    CTavixView* view = OpenQuiet();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->m_frequencyPage.ChooseComboItem(IDC_TAVIX_FREQUENCY_CH1, 14));  // 1.2 kHz
    ASSERT_TRUE(Doc()->IsModified());
    ASSERT_TRUE(Focus(*view, IDC_MODULE_APPLY));
    Type(Qt::Key_Return);
    EXPECT_FALSE(Doc()->IsModified());
    const std::vector<std::string> sent = TakeLines();
    EXPECT_NE(std::find(sent.begin(), sent.end(), "OUTP:AUD:CHAN1:FREQ 1200"), sent.end());
    ASSERT_TRUE(WindowOpen());

    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
        if (!WindowOpen())
            view = OpenQuiet();
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(Focus(*view, IDC_MODULE_CANCEL));
        Type(key);
        EXPECT_TRUE(WaitUntilClosed()) << key;
    }
    EXPECT_TRUE(m_boxes.Records().empty());
}

TEST_F(ModuleWindowKeys, EnterInAFieldPressesOkButTheDelayFieldKeepsIt) {
    struct Field {
        const char* name;
        int tab;
        std::function<QWidget*(CTavixView&)> control;
    };
    const std::vector<Field> fields{
        {"frequency combo", 0,
         [](CTavixView& v) { return v.m_frequencyPage.GetDlgItem(IDC_TAVIX_FREQUENCY_CH1); }},
        {"amplitude field", 1,
         [](CTavixView& v) { return v.m_amplitudePage.GetDlgItem(IDC_TAVIX_AMPLITUDE_CH1); }},
        {"link box", 1, [](CTavixView& v) { return v.m_amplitudePage.GetDlgItem(IDC_LINK_CH2); }},
        {"sync combo", 0, [](CTavixView& v) { return v.GetDlgItem(IDC_TAVIX_SYNC); }},
        {"resolution radio", 0, [](CTavixView& v) { return v.GetDlgItem(IDC_TAVIX_BITS24); }},
        {"tabs", 0,
         [](CTavixView& v) { return v.GetDlgItem(IDC_MODULE_TAB)->findChild<QTabBar*>(); }},
    };
    for (const Field& field : fields) {
        CTavixView* view = OpenQuiet();
        ASSERT_NE(view, nullptr) << field.name;
        if (field.tab != 0) {
            ASSERT_TRUE(view->ChooseTab(IDC_MODULE_TAB, field.tab));
        }
        ASSERT_TRUE(KeyboardOperator::Focus(field.control(*view))) << field.name;
        Type(Qt::Key_Return);
        EXPECT_TRUE(WaitUntilClosed()) << field.name;
    }

    // A changed window asks through the frame's close, as OK does.
    CTavixView* view = OpenQuiet();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->ChooseTab(IDC_MODULE_TAB, 1));
    ASSERT_TRUE(view->m_amplitudePage.TypeText(IDC_TAVIX_AMPLITUDE_CH1, "-12"));
    ASSERT_TRUE(Doc()->IsModified());
    ASSERT_TRUE(Focus(view->m_amplitudePage, IDC_TAVIX_AMPLITUDE_CH1));
    m_boxes.Expect(kApplyQuestion, kQuestion, platform::IDNO);
    Type(Qt::Key_Return);
    EXPECT_TRUE(WaitUntilClosed());
    EXPECT_EQ(m_boxes.Pending(), 0u);
    EXPECT_TRUE(TakeLines().empty());

    // Enter in the delay field only ends the number there.
    view = OpenQuiet();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(Focus(*view, IDC_TAVIX_DELAY));
    Type(Qt::Key_Return);
    Type(Qt::Key_Enter);
    RunPendingEvents();
    EXPECT_TRUE(WindowOpen());
    EXPECT_TRUE(m_boxes.Records().size() == 1u);  // only the question above
}

// The Resolution buttons are one Tab stop, entered on the one the instrument holds; an arrow
// chooses the other, which the next Apply sends.
TEST_F(ModuleWindowKeys, TabEntersTheResolutionOnItsChoiceAndAnArrowChoosesTheOther) {
    CTavixView* view = OpenQuiet();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->IsDlgButtonChecked(IDC_TAVIX_BITS24), 1);
    ASSERT_TRUE(Focus(*view, IDC_TAVIX_SYNC));
    Type(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(view->GetFocusId(), IDC_TAVIX_BITS24);
    TakeLines();

    Type(Qt::Key_Down);  // round the group to the first button
    EXPECT_EQ(view->GetFocusId(), IDC_TAVIX_BITS20);
    EXPECT_EQ(view->IsDlgButtonChecked(IDC_TAVIX_BITS20), 1);
    EXPECT_EQ(view->IsDlgButtonChecked(IDC_TAVIX_BITS24), 0);
    EXPECT_TRUE(Doc()->IsModified());
    Type(Qt::Key_Tab);
    EXPECT_EQ(view->GetFocusId(), IDC_TAVIX_SYNC);

    ASSERT_TRUE(Focus(*view, IDC_MODULE_APPLY));
    Type(Qt::Key_Return);
    const std::vector<std::string> sent = TakeLines();
    EXPECT_NE(std::find(sent.begin(), sent.end(), "OUTP:AUD:NBIT 20"), sent.end());
    EXPECT_TRUE(m_boxes.Records().empty());
}

TEST_F(ModuleWindowKeys, EscapeIsCancel) {
    CTavixView* view = OpenQuiet();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->m_frequencyPage.ChooseComboItem(IDC_TAVIX_FREQUENCY_CH1, 14));
    ASSERT_TRUE(Focus(view->m_frequencyPage, IDC_TAVIX_FREQUENCY_CH1));
    // Cancel in the question keeps the window and the change.
    m_boxes.Expect(kApplyQuestion, kQuestion, platform::IDCANCEL);
    Type(Qt::Key_Escape);
    RunPendingEvents();
    EXPECT_EQ(m_boxes.Pending(), 0u);
    ASSERT_TRUE(WindowOpen());
    EXPECT_TRUE(Doc()->IsModified());
    EXPECT_EQ(view->m_frequencyPage.GetCurSel(IDC_TAVIX_FREQUENCY_CH1), 14);
    // No drops it and closes without a second question.
    ASSERT_TRUE(Focus(*view, IDC_TAVIX_SYNC));
    m_boxes.Expect(kApplyQuestion, kQuestion, platform::IDNO);
    Type(Qt::Key_Escape);
    EXPECT_TRUE(WaitUntilClosed());
    EXPECT_EQ(m_boxes.Records().size(), 2u);
    EXPECT_TRUE(TakeLines().empty());
}

// Each page key from each kind of control, on the form and on the pages: the page changes and
// the control does not, and nothing is left to apply.
TEST_F(ModuleWindowKeys, PageKeysMoveBetweenThePagesFromAnyControlAndChangeNone) {
    CTavixView* view = OpenBoth();
    ASSERT_NE(view, nullptr);
    platform::CMDIChildWnd* tavixWindow = Frame()->MDIGetActive();
    ASSERT_EQ(tavixWindow, view->GetParentFrame());

    struct Control {
        const char* name;
        int tab;  // the page it lies on, -1 for the form
        platform::ControlsHost* host;
        int id;
        std::function<std::string()> value;
    };
    auto selection = [](platform::ControlsHost* host, int id) {
        return [host, id] { return std::to_string(host->GetCurSel(id)); };
    };
    auto text = [](platform::ControlsHost* host, int id) {
        return [host, id] { return host->GetDlgItemText(id); };
    };
    auto checked = [](platform::ControlsHost* host, int id) {
        return [host, id] { return std::to_string(host->IsDlgButtonChecked(id)); };
    };
    platform::CDialog* frequency = &view->m_frequencyPage;
    platform::CDialog* amplitude = &view->m_amplitudePage;
    platform::CDialog* click = &view->m_clickPage;
    const std::vector<Control> controls{
        {"frequency combo", 0, frequency, IDC_TAVIX_FREQUENCY_CH1,
         selection(frequency, IDC_TAVIX_FREQUENCY_CH1)},
        {"click combo", 2, click, IDC_TAVIX_CLICK_CH2, selection(click, IDC_TAVIX_CLICK_CH2)},
        {"amplitude spin field", 1, amplitude, IDC_TAVIX_AMPLITUDE_CH1,
         text(amplitude, IDC_TAVIX_AMPLITUDE_CH1)},
        {"link box", 1, amplitude, IDC_LINK_CH2, checked(amplitude, IDC_LINK_CH2)},
        {"sync combo", -1, view, IDC_TAVIX_SYNC, selection(view, IDC_TAVIX_SYNC)},
        {"delay field", -1, view, IDC_TAVIX_DELAY, text(view, IDC_TAVIX_DELAY)},
        {"resolution radio", -1, view, IDC_TAVIX_BITS20, checked(view, IDC_TAVIX_BITS20)},
        {"OK button", -1, view, IDC_MODULE_OK, [] { return std::string(); }},
    };
    struct Key {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int step;
    };
    const Key keys[] = {
        {"Ctrl+Tab", Qt::Key_Tab, Qt::ControlModifier, 1},
        {"Ctrl+Shift+Tab", Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, -1},
        {"Ctrl+Page Down", Qt::Key_PageDown, Qt::ControlModifier, 1},
        {"Ctrl+Page Up", Qt::Key_PageUp, Qt::ControlModifier, -1},
    };
    const int pages = view->GetTabCount(IDC_MODULE_TAB);
    ASSERT_EQ(pages, 3);
    for (const Control& control : controls) {
        for (const Key& key : keys) {
            const int from = control.tab >= 0 ? control.tab : view->GetTabCurSel(IDC_MODULE_TAB);
            if (view->GetTabCurSel(IDC_MODULE_TAB) != from) {
                ASSERT_TRUE(view->ChooseTab(IDC_MODULE_TAB, from));
            }
            ASSERT_EQ(view->ShownPage(), from);
            const std::string before = control.value();
            ASSERT_TRUE(Focus(*control.host, control.id)) << control.name;
            Type(key.key, key.modifiers);
            const int expected = (from + key.step + pages) % pages;
            EXPECT_EQ(view->GetTabCurSel(IDC_MODULE_TAB), expected)
                << key.name << " on " << control.name;
            EXPECT_EQ(view->ShownPage(), expected) << key.name << " on " << control.name;
            EXPECT_EQ(control.value(), before) << key.name << " on " << control.name;
            EXPECT_EQ(Frame()->MDIGetActive(), tavixWindow) << key.name << " on " << control.name;
        }
    }
    // Nothing was changed, so there is nothing to apply.
    EXPECT_FALSE(Doc()->IsModified());
    EXPECT_FALSE(view->IsDlgItemEnabled(IDC_MODULE_APPLY));
    EXPECT_TRUE(TakeLines().empty());
    EXPECT_TRUE(m_boxes.Records().empty());
}

// A page key from a control on the page it takes away leaves the focus on the tabs, where the
// next key goes on from.
TEST_F(ModuleWindowKeys, PageKeysLeaveTheFocusOnTheTabsWhenItsPageGoes) {
    CTavixView* view = OpenQuiet();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(Focus(view->m_frequencyPage, IDC_TAVIX_FREQUENCY_CH1));
    Type(Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(view->ShownPage(), 1);
    QWidget* tabs = view->GetDlgItem(IDC_MODULE_TAB);
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_TRUE(tabs->isAncestorOf(QApplication::focusWidget()));
    Type(Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(view->ShownPage(), 2);
    Type(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(view->ShownPage(), 0);
}

// A combo box's open list is a window of its own over the form: the page keys there are the
// list's, and the page stays.
TEST_F(ModuleWindowKeys, PageKeysInAnOpenListAreTheLists) {
    CTavixView* view = OpenQuiet();
    ASSERT_NE(view, nullptr);
    auto* combo =
        qobject_cast<QComboBox*>(view->m_frequencyPage.GetDlgItem(IDC_TAVIX_FREQUENCY_CH1));
    ASSERT_TRUE(KeyboardOperator::Focus(combo));
    combo->showPopup();
    QWidget* list = combo->view();
    ASSERT_TRUE(testsupport::WaitUntil([&] {
        QCoreApplication::processEvents();
        return list->isVisible();
    }));
    QTest::keyClick(list, Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(view->ShownPage(), 0);
    combo->hidePopup();
}

// Every model's window, on the demonstration instrument: Ctrl+Page Down on the first page's
// first combo box shows the next page and leaves the combo as it was, and Enter on the focused
// Cancel closes the window.
class EveryModuleWindowKeys : public DemoModuleFixture {
protected:
    platform::CDocument* Doc() const { return Frame()->m_slotDoc[0]; }
};

TEST_P(EveryModuleWindowKeys, PageKeyOnAComboChangesThePageAndEnterOnCancelCloses) {
    ASSERT_TRUE(Frame()->ExecuteCommand(ID_OPEN_SLOT_FIRST));
    ASSERT_NE(Doc(), nullptr);
    auto* view = dynamic_cast<CModuleView*>(Doc()->GetViews().front());
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->ShownPage(), 0);
    const bool modified = Doc()->IsModified();
    TakeLines();

    QComboBox* combo = nullptr;
    for (QComboBox* candidate : view->Page(0)->GetWidget()->findChildren<QComboBox*>())
        if (combo == nullptr && candidate->isVisible() && candidate->isEnabled())
            combo = candidate;
    ASSERT_NE(combo, nullptr);
    const int before = combo->currentIndex();
    ASSERT_TRUE(KeyboardOperator::Focus(combo));
    KeyboardOperator::Type(Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(view->ShownPage(), 1);
    EXPECT_EQ(combo->currentIndex(), before);
    EXPECT_EQ(Doc()->IsModified(), modified);

    ASSERT_TRUE(KeyboardOperator::Focus(view->GetDlgItem(IDC_MODULE_CANCEL)));
    KeyboardOperator::Type(Qt::Key_Return);
    for (int i = 0; i < 20 && Doc() != nullptr; ++i) QCoreApplication::processEvents();
    EXPECT_EQ(Doc(), nullptr);
    EXPECT_TRUE(m_boxes.Records().empty());
    EXPECT_TRUE(TakeLines().empty());
}

INSTANTIATE_TEST_SUITE_P(EveryModel, EveryModuleWindowKeys, ::testing::ValuesIn(kEveryModel));

}  // namespace
}  // namespace corvane::testing
