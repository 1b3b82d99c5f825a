#include "dialogs/empty_paste_guard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>

bool OffersText(const QMimeData* data) {
    return data != nullptr && data->hasText() && !data->text().isEmpty();
}

bool EmptyPasteGuard::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::Paste)) {
            // The X11 keyboard scheme pastes the primary selection with Ctrl+Shift+Insert.
            const bool selection =
                key->key() == Qt::Key_Insert && key->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier);
            const QMimeData* data = QGuiApplication::clipboard()->mimeData(selection ? QClipboard::Selection
                                                                                     : QClipboard::Clipboard);
            // Every text field of ours takes plain text only: without text there is nothing to paste.
            if (!OffersText(data)) return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

bool TextOnlyEdit::canInsertFromMimeData(const QMimeData* source) const {
    return OffersText(source);
}

void TextOnlyEdit::insertFromMimeData(const QMimeData* source) {
    // Qt's own insertion is never reached: it is what fails on data without any format.
    if (!OffersText(source)) return;
    insertPlainText(source->text());
    ensureCursorVisible();
}
