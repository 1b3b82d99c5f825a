#include "dialogs/about_dialog.h"

#include "dialogs/qt_text.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

CAboutDlg::CAboutDlg(const std::string& text, const QIcon& icon, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("About scrape"));
    text_ = new QLabel(this);
    text_->setTextFormat(Qt::PlainText);
    text_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    text_->setText(ToQString(text));
    text_->setMinimumWidth(180);
    auto* iconLabel = new QLabel(this);
    if (!icon.isNull()) iconLabel->setPixmap(icon.pixmap(32, 32));
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setAutoDefault(false);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QGridLayout(this);
    layout->addWidget(text_, 0, 0, 2, 1);
    layout->addWidget(iconLabel, 0, 1, Qt::AlignHCenter);
    layout->addWidget(ok, 1, 1, Qt::AlignBottom);
}

QString CAboutDlg::ShownText() const {
    return text_->text();
}
