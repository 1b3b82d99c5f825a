// A paste with nothing on the clipboard does nothing in any of the program's text fields. Without it a line
// edit replaces its selection with the empty text, and Qt's paste of a clipboard that offers no data at all
// into a text edit ends the program. Installed once on the application, it sees every key before the field
// does.
#pragma once

#include <QObject>

class EmptyPasteGuard : public QObject {
public:
    explicit EmptyPasteGuard(QObject* parent = nullptr) : QObject(parent) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
