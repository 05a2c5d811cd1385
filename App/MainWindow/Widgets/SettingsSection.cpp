/*
 * Builds a settings group as one column: an optional bold header, a framed panel whose layout
 * holds the rows, and a smaller wrapped footer hidden while empty. The warning line is made on the
 * first non-empty warning and put just above the frame.
 */
#include "App/MainWindow/Widgets/SettingsSection.h"

#include "App/MainWindow/Widgets/SymbolLabel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace ondravell {

namespace {
constexpr int rowMargin = 10;
constexpr int rowSpacing = 4;
const QColor warningColor(0xD9, 0x48, 0x1C);
} // namespace

SettingsSection::SettingsSection(const QString& header, const QString& footer, QWidget* parent)
    : QWidget(parent), frame_(new QFrame), rows_(new QVBoxLayout), footer_(new QLabel) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    if (!header.isEmpty()) {
        auto* title = new QLabel(header);
        QFont font = title->font();
        font.setBold(true);
        title->setFont(font);
        column->addWidget(title);
    }
    frame_->setFrameShape(QFrame::StyledPanel);
    frame_->setBackgroundRole(QPalette::Base);
    frame_->setAutoFillBackground(true);
    // Top and bottom margins reuse the row spacing, so the edge rows sit as far from the frame as
    // rows sit from each other.
    rows_->setContentsMargins(rowMargin, rowSpacing, rowMargin, rowSpacing);
    rows_->setSpacing(rowSpacing);
    frame_->setLayout(rows_);
    column->addWidget(frame_);

    footer_->setWordWrap(true);
    footer_->setForegroundRole(QPalette::PlaceholderText);
    QFont small = footer_->font();
    small.setPointSizeF(small.pointSizeF() * 0.9);
    footer_->setFont(small);
    column->addWidget(footer_);
    // Runs after the footer joins the column, so an empty footer starts hidden.
    setFooter(footer);
}

void SettingsSection::addRow(QWidget* row) {
    // A separator precedes every row but the first: rows A and B give A, line, B, so count()
    // includes lines.
    if (rows_->count() > 0) {
        auto* line = new QFrame;
        line->setFrameShape(QFrame::HLine);
        line->setFrameShadow(QFrame::Plain);
        line->setForegroundRole(QPalette::Midlight);
        rows_->addWidget(line);
    }
    rows_->addWidget(row);
}

QWidget* SettingsSection::addLabelledRow(const QString& text, QWidget* control) {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 2, 0, 2);
    layout->addWidget(new QLabel(text));
    layout->addStretch(1);
    layout->addWidget(control);
    addRow(row);
    return row;
}

void SettingsSection::setFooter(const QString& footer) {
    footer_->setText(footer);
    footer_->setVisible(!footer.isEmpty());
}

void SettingsSection::setWarning(const QString& warning) {
    if (!warning_) {
        if (warning.isEmpty())
            return;
        // Made at the first warning: most sections never show one.
        warning_ = new QLabel;
        warning_->setWordWrap(true);
        // The constructor gave this widget a QVBoxLayout, which the cast relies on.
        auto* column = static_cast<QVBoxLayout*>(layout());
        // Over the rows, where a long list does not push it out of sight.
        column->insertWidget(column->indexOf(frame_), makeWarningLine(warning_));
    }
    warning_->setText(warning);
    // Visibility is set on the label's parent widget, so an empty text hides the whole line, not
    // just the text.
    warning_->parentWidget()->setVisible(!warning.isEmpty());
}

QWidget* SettingsSection::makeWarningLine(QLabel* text) {
    return makeSymbolLabel("exclamationmark.triangle.fill", text, warningColor);
}

QString SettingsSection::warning() const {
    // isVisibleTo(this) ignores whether the section itself is shown, so a hidden section still
    // reports its warning.
    return warning_ && warning_->parentWidget()->isVisibleTo(this) ? warning_->text() : QString();
}

} // namespace ondravell
