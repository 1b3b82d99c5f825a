#include "dialogs/result_dialog.h"

#include "dialogs/fixed_pitch_font.h"
#include "editing/result_dialog_logic.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Dialog units in pixels of the dialog's font: a quarter of the average letter width across, an
// eighth of the line height down.
struct DialogUnits {
    explicit DialogUnits(const QFontMetrics& metrics) {
        const int letters =
            metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
        baseX = (letters / 26 + 1) / 2;
        baseY = metrics.height();
    }

    int X(int units) const { return (units * baseX + 2) / 4; }
    int Y(int units) const { return (units * baseY + 4) / 8; }

    int baseX = 0;
    int baseY = 0;
};

} // namespace

ResultDialog::ResultDialog(ResultDialogLogic& logic, QWidget* mainFrame, const QString& caption,
                           QSize clientSize)
    : EditorDialog(logic, mainFrame, [this] { notice_->setVisible(!notice_->text().isEmpty()); }),
      logic_(logic) {
    setWindowTitle(caption);
    setFont(FixedPitchFont(10));
    const DialogUnits units(fontMetrics());
    const ResultDialogLogic::Controls& ids = logic_.ControlIds();

    // No default button: Enter must not press anything.
    auto button = [&](int id, const QString& text) {
        QPushButton* pushButton = Fields().BindButton(id, text, this, [this, id] { logic_.OnButton(id); });
        pushButton->setMinimumSize(units.X(40), units.Y(12));
        return pushButton;
    };

    result_ = new QPlainTextEdit(this);
    result_->setReadOnly(true);
    result_->setLineWrapMode(QPlainTextEdit::NoWrap);
    result_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    result_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Fields().Bind(ids.result, result_);

    notice_ = new QLabel(this);
    notice_->setWordWrap(true);
    notice_->setContentsMargins(units.X(4), 0, units.X(4), units.Y(2));
    notice_->hide();
    Fields().Bind(ids.notice, notice_);

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(units.X(4), units.Y(4), 0, units.Y(4));
    buttons->setSpacing(units.X(4));
    buttons->addWidget(button(ids.reScrape, QStringLiteral("&ReScrape")));
    buttons->addWidget(button(ids.reCalc, QStringLiteral("&ReCalc")));
    buttons->addStretch(1);

    // The field keeps its corner at the left edge and reaches the right and bottom edges with the same
    // margin as on its left, however the window is sized.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(buttons);
    layout->addWidget(notice_);
    layout->addWidget(result_, 1);
    resize(units.X(clientSize.width()), units.Y(clientSize.height()));

    logic_.OnInitDialog();
}
