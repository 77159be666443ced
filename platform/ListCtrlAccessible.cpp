// What assistive technology reads of the list control's icon, small-icon and list modes.
//
// Qt reads a list view as a table of every model column, so the control's report columns
// (a file's size beside its name) showed up as list items of their own, and the view's focus
// and selection events, which count items by row, landed on the wrong one: the second file's
// focus named the first file's size. Here the list has one item per row, named by its label;
// Qt's events then name the item they mean.
#include <QAbstractItemModel>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QItemSelectionModel>
#include <QListView>
#include <QPointer>
#include <algorithm>
#include <vector>

#include "platform/ListCtrlPrivate.h"

namespace platform::detail {

namespace {

constexpr char kListItemsByRow[] = "platformListItemsByRow";

QModelIndex RowIndex(const QListView* view, int row) {
    const QAbstractItemModel* model = view->model();
    return model != nullptr ? model->index(row, view->modelColumn(), view->rootIndex())
                            : QModelIndex();
}

int RowCount(const QListView* view) {
    const QAbstractItemModel* model = view->model();
    return model != nullptr ? model->rowCount(view->rootIndex()) : 0;
}

// One row of the list. It names whatever item stands at its row, as the view's events do.
class ListItemAccessible : public QAccessibleInterface {
public:
    ListItemAccessible(QListView* view, int row) : m_view(view), m_row(row) {}

    bool isValid() const override { return m_view != nullptr && m_row < RowCount(m_view); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override {
        return m_view != nullptr ? m_view->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface* parent() const override {
        return m_view != nullptr ? QAccessible::queryAccessibleInterface(m_view) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text t) const override {
        if (!isValid())
            return QString();
        const QModelIndex index = RowIndex(m_view, m_row);
        switch (t) {
            case QAccessible::Name:
                return index.data(Qt::DisplayRole).toString();
            case QAccessible::Description:
                return index.data(Qt::AccessibleDescriptionRole).toString();
            default:
                return QString();
        }
    }
    void setText(QAccessible::Text, const QString&) override {}

    QRect rect() const override {
        if (!isValid())
            return QRect();
        const QRect area = m_view->visualRect(RowIndex(m_view, m_row));
        return QRect(m_view->viewport()->mapToGlobal(area.topLeft()), area.size());
    }

    QAccessible::Role role() const override { return QAccessible::ListItem; }

    QAccessible::State state() const override {
        QAccessible::State state;
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        const QModelIndex index = RowIndex(m_view, m_row);
        const QItemSelectionModel* selection = m_view->selectionModel();
        state.selectable = m_view->selectionMode() != QAbstractItemView::NoSelection;
        state.selected = selection != nullptr && selection->isSelected(index);
        state.focusable = true;
        state.focused = m_view->hasFocus() && m_view->currentIndex() == index;
        const QRect shown = m_view->viewport()->rect();
        state.invisible = !m_view->isVisible();
        state.offscreen = !shown.intersects(m_view->visualRect(index));
        return state;
    }

    int Row() const { return m_row; }
    const QListView* View() const { return m_view; }

private:
    QPointer<QListView> m_view;
    int m_row;
};

class ListViewAccessible : public QAccessibleWidget {
public:
    explicit ListViewAccessible(QListView* view) : QAccessibleWidget(view, QAccessible::List) {}
    ~ListViewAccessible() override {
        Unwatch();
        DropItems();
    }

    int childCount() const override { return RowCount(View()); }

    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= childCount())
            return nullptr;
        Watch();
        const auto slot = static_cast<size_t>(index);
        if (m_items.size() <= slot)
            m_items.resize(slot + 1, 0);
        if (m_items[slot] != 0) {
            if (QAccessibleInterface* made = QAccessible::accessibleInterface(m_items[slot]))
                return made;
        }
        auto* item = new ListItemAccessible(View(), index);
        m_items[slot] = QAccessible::registerAccessibleInterface(item);
        return item;
    }

    int indexOfChild(const QAccessibleInterface* child) const override {
        const auto* item = dynamic_cast<const ListItemAccessible*>(child);
        if (item == nullptr || item->View() != View() || item->Row() >= childCount())
            return -1;
        return item->Row();
    }

    QAccessibleInterface* childAt(int x, int y) const override {
        QListView* view = View();
        const QModelIndex index = view->indexAt(view->viewport()->mapFromGlobal(QPoint(x, y)));
        return index.isValid() ? child(index.row()) : nullptr;
    }

    QAccessibleInterface* focusChild() const override {
        QListView* view = View();
        if (!view->hasFocus() || !view->currentIndex().isValid())
            return nullptr;
        return child(view->currentIndex().row());
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        const auto mode = View()->selectionMode();
        state.multiSelectable = mode == QAbstractItemView::MultiSelection ||
                                mode == QAbstractItemView::ExtendedSelection;
        state.extSelectable = mode == QAbstractItemView::ExtendedSelection;
        return state;
    }

private:
    QListView* View() const { return static_cast<QListView*>(widget()); }

    // A screen reader keeps what it read of an item until it is told otherwise. An item stands
    // for its row, so once the rows are listed again (another folder, a new folder, a sort) the
    // item a reader holds would name another file: those items go, and the rows get new ones
    // that the reader reads afresh. A label changed in its row is told as a name change.
    void Watch() const {
        QAbstractItemModel* model = View()->model();
        if (model == m_watched)
            return;
        Unwatch();
        DropItems();
        m_watched = model;
        if (model == nullptr)
            return;
        auto* self = const_cast<ListViewAccessible*>(this);
        const auto drop = [self] { self->DropItems(); };
        m_connections = {
            QObject::connect(model, &QAbstractItemModel::modelReset, View(), drop),
            QObject::connect(model, &QAbstractItemModel::rowsInserted, View(), drop),
            QObject::connect(model, &QAbstractItemModel::rowsRemoved, View(), drop),
            QObject::connect(model, &QAbstractItemModel::rowsMoved, View(), drop),
            QObject::connect(model, &QAbstractItemModel::layoutChanged, View(), drop),
            QObject::connect(model, &QAbstractItemModel::dataChanged, View(),
                             [self](const QModelIndex& top, const QModelIndex& bottom) {
                                 self->TellNamesChanged(top.row(), bottom.row());
                             }),
        };
    }

    void Unwatch() const {
        for (const QMetaObject::Connection& connection : m_connections)
            QObject::disconnect(connection);
        m_connections.clear();
        m_watched = nullptr;
    }

    void DropItems() const {
        for (QAccessible::Id id : m_items)
            if (id != 0 && QAccessible::accessibleInterface(id) != nullptr)
                QAccessible::deleteAccessibleInterface(id);
        m_items.clear();
    }

    void TellNamesChanged(int first, int last) const {
        for (int row = std::max(first, 0); row <= last; ++row) {
            const auto slot = static_cast<size_t>(row);
            if (slot >= m_items.size() || m_items[slot] == 0)
                continue;
            if (QAccessibleInterface* item = QAccessible::accessibleInterface(m_items[slot])) {
                QAccessibleEvent changed(item, QAccessible::NameChanged);
                QAccessible::updateAccessibility(&changed);
            }
        }
    }

    mutable std::vector<QAccessible::Id> m_items;  // by row; 0 where none was asked for yet
    mutable QAbstractItemModel* m_watched = nullptr;
    mutable std::vector<QMetaObject::Connection> m_connections;
};

QAccessibleInterface* MakeListInterface(const QString&, QObject* object) {
    auto* view = qobject_cast<QListView*>(object);
    if (view == nullptr || !view->property(kListItemsByRow).toBool())
        return nullptr;
    return new ListViewAccessible(view);
}

}  // namespace

void AccessibleAsItemsByRow(QListView* view) {
    QAccessible::installFactory(&MakeListInterface);  // a factory installed is kept
    // An interface Qt made while it constructed the view goes; the next query makes ours.
    if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(view))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
    view->setProperty(kListItemsByRow, true);
}

}  // namespace platform::detail
