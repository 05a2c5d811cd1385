/*
 * Stacks row widgets vertically and lets the user reorder them by dragging a row or through its
 * context menu. It reports each requested move through onMove or onMoveBy rather than moving
 * anything itself, and the owner hands back the new order with setRows. The list watches each
 * row's mouse and menu events through an event filter, carries the dragged row's index in private
 * mime data, and draws a thin highlight bar where a drop would land. While a drag or menu runs,
 * busy_ is set and onIdle fires when it ends, so the owner can hold back changes to the rows until
 * then.
 */
#include "App/MainWindow/Widgets/ReorderableRowList.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDrag>
#include <QFrame>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <algorithm>

namespace ondravell {

namespace {
// The dragged row's place, private to this process: a drop from elsewhere is refused.
const QString rowMimeType = QStringLiteral("application/x-ondravell-row");
// Thickness of the drop bar in pixels; showIndicator centres it on the gap, one pixel above and
// one below.
constexpr int indicatorHeight = 2;
} // namespace

ReorderableRowList::ReorderableRowList(QWidget* parent)
    : QWidget(parent), layout_(new QVBoxLayout(this)), indicator_(new QFrame(this)) {
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(0);
    setAcceptDrops(true);
    indicator_->setFrameShape(QFrame::NoFrame);
    indicator_->setAutoFillBackground(true);
    indicator_->setBackgroundRole(QPalette::Highlight);
    indicator_->hide();
}

void ReorderableRowList::setRows(const std::vector<QWidget*>& rows) {
    // Rows left out are unhooked and deleted later rather than at once, so a row whose own click
    // led to this call is not destroyed while that call is still running.
    for (QWidget* old : rows_) {
        if (std::find(rows.begin(), rows.end(), old) == rows.end()) {
            old->removeEventFilter(this);
            old->deleteLater();
        }
    }
    // Only the layout items are deleted; the widgets stay and are added again below in the new
    // order.
    while (layout_->count() > 0)
        delete layout_->takeAt(0);
    for (QWidget* row : rows) {
        // Only rows new to the list get the filter, so a kept row is not hooked twice.
        if (std::find(rows_.begin(), rows_.end(), row) == rows_.end())
            row->installEventFilter(this);
        row->setParent(this);
        layout_->addWidget(row);
        row->show();
    }
    rows_ = rows;
}

std::size_t ReorderableRowList::indexOf(const QObject* row) const {
    // A widget that is not in the list gives rows_.size(), which eventFilter takes as not a row.
    auto found = std::find(rows_.begin(), rows_.end(), row);
    return static_cast<std::size_t>(found - rows_.begin());
}

std::size_t ReorderableRowList::destinationAt(int y) const {
    // Returns the first row whose vertical centre lies below y: with centres at 10, 30 and 50, y =
    // 35 gives 2 and y = 60 gives 3, past the last row.
    for (std::size_t i = 0; i < rows_.size(); ++i)
        if (y < rows_[i]->geometry().center().y())
            return i;
    return rows_.size();
}

bool ReorderableRowList::eventFilter(QObject* watched, QEvent* event) {
    std::size_t index = indexOf(watched);
    if (index >= rows_.size())
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* press = static_cast<QMouseEvent*>(event);
        if (press->button() == Qt::LeftButton) {
            // The press point is kept in the row's own coordinates, and later sets where the drag
            // picture sits under the cursor.
            pressedRow_ = watched;
            pressPosition_ = press->position().toPoint();
        }
        break;
    }
    case QEvent::MouseMove: {
        auto* move = static_cast<QMouseEvent*>(event);
        // A drag starts only from the pressed row, with the left button held, after a Manhattan
        // movement of at least the system's drag distance; the move event is consumed so the row
        // does not act on it.
        if (pressedRow_ == watched && (move->buttons() & Qt::LeftButton) &&
            (move->position().toPoint() - pressPosition_).manhattanLength() >=
                QApplication::startDragDistance()) {
            pressedRow_ = nullptr;
            startDrag(index);
            return true;
        }
        break;
    }
    case QEvent::MouseButtonRelease:
        pressedRow_ = nullptr;
        break;
    case QEvent::ContextMenu:
        // Any row's context menu event opens the list's own move menu and is consumed.
        showContextMenu(index, static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void ReorderableRowList::whileBusy(const std::function<void()>& work) {
    // drag->exec and menu.exec run their own event loops, so outside changes can arrive midway;
    // busy_ tells the owner to wait, and onIdle runs once the work returns.
    busy_ = true;
    work();
    busy_ = false;
    if (onIdle)
        onIdle();
}

void ReorderableRowList::startDrag(std::size_t index) {
    auto* drag = new QDrag(this);
    auto* data = new QMimeData;
    // The index is stored as decimal text; dropEvent parses it back and checks it against the
    // current rows.
    data->setData(rowMimeType, QByteArray::number(static_cast<qulonglong>(index)));
    drag->setMimeData(data);
    drag->setPixmap(rows_[index]->grab());
    drag->setHotSpot(pressPosition_);
    whileBusy([drag] { drag->exec(Qt::MoveAction); });
}

void ReorderableRowList::showContextMenu(std::size_t index, const QPoint& globalPosition) {
    whileBusy([&] {
        QMenu menu(this);
        QAction* up = menu.addAction(QStringLiteral("上移"));
        // Up is disabled on the first row and down on the last; a dismissed menu returns no action
        // and moves nothing.
        up->setEnabled(index > 0);
        QAction* down = menu.addAction(QStringLiteral("下移"));
        down->setEnabled(index + 1 < rows_.size());
        QAction* chosen = menu.exec(globalPosition);
        if (chosen && onMoveBy)
            onMoveBy(index, chosen == up ? -1 : 1);
    });
}

void ReorderableRowList::showIndicator(std::size_t destination) {
    int y = destination < rows_.size() ? rows_[destination]->geometry().top() : height();
    // The bar sits at the top of the destination row, or at the list's bottom past the last row,
    // clamped inside the widget: at y = 0 it would start at -1 and is placed at 0 instead.
    indicator_->setGeometry(0, std::clamp(y - indicatorHeight / 2, 0, height() - indicatorHeight), width(),
                            indicatorHeight);
    indicator_->raise();
    indicator_->show();
}

void ReorderableRowList::dragEnterEvent(QDragEnterEvent* event) {
    // Only drags started by this list and carrying its own data are accepted; any other drag is
    // not accepted.
    if (event->source() == this && event->mimeData()->hasFormat(rowMimeType))
        event->acceptProposedAction();
}

void ReorderableRowList::dragMoveEvent(QDragMoveEvent* event) {
    if (event->source() != this)
        return;
    showIndicator(destinationAt(event->position().toPoint().y()));
    event->acceptProposedAction();
}

void ReorderableRowList::dragLeaveEvent(QDragLeaveEvent*) {
    indicator_->hide();
}

void ReorderableRowList::dropEvent(QDropEvent* event) {
    indicator_->hide();
    if (event->source() != this)
        return;
    bool ok = false;
    auto source = event->mimeData()->data(rowMimeType).toULongLong(&ok);
    // An index that fails to parse or no longer names a row is ignored.
    if (!ok || source >= rows_.size())
        return;
    event->acceptProposedAction();
    if (onMove)
        onMove({static_cast<std::size_t>(source)}, destinationAt(event->position().toPoint().y()));
}

} // namespace ondravell
