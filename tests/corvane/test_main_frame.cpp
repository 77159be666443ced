// The main frame's own commands: About, the status bar, status prompts while the pointer
// rests on a menu item, Exit, and the keys and menu items between the module windows.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QStatusBar>

#include "platform/Document.h"
#include "platform/MdiWindowList.h"
#include "quarnsim/Options.h"
#include "resources/corvane/Resource.h"
#include "tests/corvane/CorvaneFixture.h"
#include "tests/corvane/KeyboardOperator.h"

namespace corvane::testing {
namespace {

class MainFrameCommands : public CorvaneFixture {
protected:
    void SetUp() override {
        CorvaneFixture::SetUp();
        StartReady({{"Kintor", 2}});
    }
    QAction* Item(int id) const { return Frame()->GetMenu().FindAction(id); }
};

TEST_F(MainFrameCommands, AboutShowsTheAboutBox) {
    ExpectDialog(IDD_ABOUTBOX, [](platform::CDialog& dialog) {
        EXPECT_EQ(dialog.GetWidget()->windowTitle(), "About Corvane");
        CorvaneFixture::SaveScreenshot(dialog.GetWidget(), "corvane_about");
        dialog.ClickButton(platform::IDOK);
    });
    EXPECT_TRUE(Frame()->ExecuteCommand(platform::ID_APP_ABOUT));
}

TEST_F(MainFrameCommands, StatusBarCanBeHiddenAndShownAgain) {
    QWidget* bar = Frame()->m_wndStatusBar.GetWidget();
    ASSERT_TRUE(bar->isVisible());
    Frame()->ExecuteCommand(platform::ID_VIEW_STATUS_BAR);
    EXPECT_FALSE(bar->isVisible());
    Frame()->ExecuteCommand(platform::ID_VIEW_STATUS_BAR);
    EXPECT_TRUE(bar->isVisible());
}

TEST_F(MainFrameCommands, PromptFollowsThePointerAndReadyComesBackWhenTheMenuCloses) {
    auto* file = qobject_cast<QMenu*>(Frame()->GetMenu().GetSubMenu(0).GetWidget());
    file->popup(QPoint(0, 0));
    Item(ID_OPEN_SLOT_FIRST + 1)->hover();
    EXPECT_EQ(PaneText(), "Loads and edits Kintor parameters.");
    Item(ID_OPEN_SLOT_FIRST)->hover();
    EXPECT_EQ(PaneText(), "No module.");
    Item(ID_SAVE_PRESET_FIRST + 4)->hover();
    EXPECT_EQ(PaneText(), "Saves");
    file->hide();
    EXPECT_EQ(PaneText(), "Ready");
}

TEST_F(MainFrameCommands, ExitClosesTheMainWindow) {
    EXPECT_TRUE(Frame()->ExecuteCommand(platform::ID_APP_EXIT));
    for (int i = 0; i < 5 && MainWindowAlive(); ++i) QCoreApplication::processEvents();
    EXPECT_FALSE(MainWindowAlive());
}

class FourModuleWindows : public CorvaneFixture {
protected:
    void SetUp() override {
        CorvaneFixture::SetUp();
        // The demonstration instrument, so every model's window opens on its data.
        StartSimulator({{"Tavix", 1}, {"Pirvo", 2}, {"Kintor", 3}, {"Sormet", 4}},
                       [](quarnsim::Options& options) { quarnsim::ApplyDemo(options); });
        ASSERT_TRUE(StartCorvane());
        ASSERT_EQ(PaneText(), "Ready");
        for (int slot = 0; slot < 4; ++slot)
            ASSERT_TRUE(Frame()->ExecuteCommand(ID_OPEN_SLOT_FIRST + slot));
        ASSERT_EQ(Frame()->Children().size(), 4u);
        ASSERT_TRUE(Activate());
    }
    // The frame becomes the active window, as when the operator works in it.
    bool Activate() const { return KeyboardOperator::Activate(Frame()->GetWidget()); }
    std::string ActiveTitle() const {
        QMdiSubWindow* active = Frame()->MdiArea()->activeSubWindow();
        return active != nullptr ? active->windowTitle().toStdString() : "";
    }
    // The Window menu's items as it shows them when it opens; the checked item is marked "*".
    std::vector<std::string> WindowMenuItems() const {
        QMenu* menu = Frame()->WindowMenu();
        menu->popup(QPoint(0, 0));
        std::vector<std::string> items;
        for (QAction* action : menu->actions())
            items.push_back(action->isSeparator()
                                ? "-"
                                : action->text().toStdString() + (action->isChecked() ? " *" : ""));
        menu->hide();
        return items;
    }
};

TEST_F(FourModuleWindows, CtrlF6WalksTheWindowsTheWindowMenuListsThemCtrlF4ClosesTheActiveOne) {
    EXPECT_EQ(ActiveTitle(), "Sormet[4]");
    std::vector<std::string> walked;
    for (int i = 0; i < 4; ++i) {
        KeyboardOperator::Type(Qt::Key_F6, Qt::ControlModifier);
        walked.push_back(ActiveTitle());
    }
    EXPECT_EQ(walked, (std::vector<std::string>{"Tavix[1]", "Pirvo[2]", "Kintor[3]", "Sormet[4]"}));
    KeyboardOperator::Type(Qt::Key_F6, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(ActiveTitle(), "Kintor[3]");

    EXPECT_EQ(WindowMenuItems(),
              (std::vector<std::string>{"&Cascade", "&Tile", "&Arrange Icons", "-", "&1 Tavix[1]",
                                        "&2 Pirvo[2]", "&3 Kintor[3] *", "&4 Sormet[4]"}));
    QMenu* menu = Frame()->WindowMenu();
    menu->popup(QPoint(0, 0));
    QAction* first = Frame()->GetMenu().FindAction(platform::AFX_IDM_FIRST_MDICHILD);
    ASSERT_NE(first, nullptr);
    first->trigger();
    menu->hide();
    EXPECT_EQ(ActiveTitle(), "Tavix[1]");
    ASSERT_TRUE(Activate());  // the menu had the keyboard

    // A changed window asks, as its close box does; Cancel keeps it, No lets it go. The key
    // works from a combo box too, which takes every other F4 for itself.
    platform::CDocument* tavix = Frame()->m_slotDoc[0];
    tavix->SetModifiedFlag(true);
    QComboBox* combo = nullptr;
    for (QComboBox* shown : Frame()->MdiArea()->activeSubWindow()->findChildren<QComboBox*>())
        if (combo == nullptr && shown->isVisible() && shown->isEnabled())
            combo = shown;
    ASSERT_NE(combo, nullptr);
    combo->setFocus();
    ASSERT_TRUE(KeyboardOperator::Until([&] { return QApplication::focusWidget() == combo; }));
    m_boxes.ExpectAny(platform::IDCANCEL);
    KeyboardOperator::Type(Qt::Key_F4, Qt::ControlModifier);
    ASSERT_TRUE(KeyboardOperator::Until([&] { return m_boxes.Pending() == 0; }));
    EXPECT_EQ(m_boxes.Records().back().type,
              platform::MB_YESNOCANCEL | platform::MB_ICONEXCLAMATION);
    EXPECT_EQ(Frame()->Children().size(), 4u);
    m_boxes.ExpectAny(platform::IDNO);
    KeyboardOperator::Type(Qt::Key_F4, Qt::ControlModifier);
    ASSERT_TRUE(KeyboardOperator::Until([&] { return Frame()->Children().size() == 3u; }));
    EXPECT_EQ(Frame()->m_slotDoc[0], nullptr);
    EXPECT_EQ(m_boxes.Pending(), 0u);
}

}  // namespace
}  // namespace corvane::testing
