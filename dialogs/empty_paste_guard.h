// A paste with no text to paste does nothing in any of the program's text fields. Without this a line edit
// replaces its selection with the empty text, and Qt's own paste into an editable text edit of data that
// offers no format at all ends the program.
#pragma once

#include <QObject>
#include <QPlainTextEdit>

class QMimeData;

// Whether the data has a text to paste: null data, data without text and an empty text have none.
bool OffersText(const QMimeData* data);

// Installed once on the application, it sees every paste key before the line edit it goes to.
class EmptyPasteGuard : public QObject {
public:
    explicit EmptyPasteGuard(QObject* parent = nullptr) : QObject(parent) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// A multi-line edit that takes text only: every route that brings in data (the paste keys, the context
// menu's Paste, a middle click, a drop) refuses data without text and inserts the plain text of the rest.
class TextOnlyEdit : public QPlainTextEdit {
public:
    explicit TextOnlyEdit(QWidget* parent = nullptr) : QPlainTextEdit(parent) {}

protected:
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
};
