/*
 * Builds the About box: the text as a plain, top-left aligned label spanning both grid rows on the
 * left, and the icon above OK on the right, with OK closing the dialog through accept. A null icon
 * leaves its label empty.
 */
#include "dialogs/about_dialog.h"

#include "dialogs/qt_text.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

CAboutDlg::CAboutDlg(const std::string& text, const QIcon& icon, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("About scrape"));
    auto* shown = new QLabel(this);
    shown->setTextFormat(Qt::PlainText);
    shown->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    shown->setText(ToQString(text));
    shown->setMinimumWidth(180);
    auto* iconLabel = new QLabel(this);
    if (!icon.isNull()) iconLabel->setPixmap(icon.pixmap(32, 32));
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    // OK is the default button, so Enter accepts. Auto-default is off, so focus moving onto
    // another button never takes that role from it.
    ok->setAutoDefault(false);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QGridLayout(this);
    layout->addWidget(shown, 0, 0, 2, 1);
    layout->addWidget(iconLabel, 0, 1, Qt::AlignHCenter);
    layout->addWidget(ok, 1, 1, Qt::AlignBottom);
}
