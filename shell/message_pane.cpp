/*
 * A status-bar label that shows its plain-text message cut off with an ellipsis at the right when
 * the pane is too narrow for it, and then offers the whole message as its tool tip. Cut decides
 * both, and a new message or a resize refreshes the tip.
 */
#include "shell/message_pane.h"

#include <QPainter>
#include <QStyle>

MessagePane::MessagePane(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    // Whatever its message, the pane takes what the status bar has free, no more.
    setSizePolicy(QSizePolicy::Ignored, sizePolicy().verticalPolicy());
}

void MessagePane::SetMessage(const QString& message) {
    setText(message);
    UpdateToolTip();
}

bool MessagePane::Cut() const {
    return fontMetrics().horizontalAdvance(text()) > contentsRect().width();
}

void MessagePane::paintEvent(QPaintEvent* event) {
    if (!Cut()) {
        QLabel::paintEvent(event);
        return;
    }
    // Only the frame comes from the base painter; the elided text is drawn in place of QLabel's
    // own.
    QFrame::paintEvent(event);
    QPainter painter(this);
    const QRect area = contentsRect();
    const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, area.width());
    style()->drawItemText(&painter, area, QStyle::visualAlignment(layoutDirection(), alignment()), palette(),
                          isEnabled(), shown, foregroundRole());
}

void MessagePane::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    UpdateToolTip();
}

void MessagePane::UpdateToolTip() {
    setToolTip(Cut() ? text() : QString());
}
