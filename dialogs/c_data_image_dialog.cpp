/*
 * Builds the image editor's window over a CDataImage and keeps it in step with that logic. Each
 * control is bound to a CDataImage id through Fields(); buttons pass their id to image_.OnButton
 * and picks in the list pass the entry's name to image_.OnSelChange. RefreshState is handed to
 * EditorDialog as the callback that redraws what the fields do not carry: the title, the list and
 * the picture. The logic's OnInitDialog runs only after every control is bound. Showing and hiding
 * the window are passed on to the logic.
 */
#include "dialogs/c_data_image_dialog.h"

#include "dialogs/pick_list.h"
#include "dialogs/pixel_picture.h"
#include "dialogs/qt_text.h"
#include "editing/c_data_image.h"
#include "editing/field_exchange.h"
#include "editing/ui_text.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QVBoxLayout>

CDataImageDialog::CDataImageDialog(CDataImage& image, QWidget* mainFrame)
    : EditorDialog(image, mainFrame, [this] { RefreshState(); }), image_(image) {
    setWindowTitle(ToQString(CDataImage::kCaption));
    SetLongestTitle(ToQString(CDataImage::LongestTitle()));
    BuildControls();

    // Runs last, so every control the logic may fill through the fields is already bound.
    image_.OnInitDialog();
}

void CDataImageDialog::BuildControls() {
    // No default button: Enter must not press anything.
    auto button = [this](int id, const QString& text) {
        // Each button captures its own id, so a single OnButton in the logic tells the buttons
        // apart by id.
        return Fields().BindButton(id, text, this, [this, id] { image_.OnButton(id); });
    };
    // The size edits only show the shown image's size.
    auto digits = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this);
    // Five zeros plus 12 pixels of margin: room for sizes up to 99999.
    const int sizeWidth = fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 12;
    auto sizeEdit = [&](int id) {
        auto* edit = new QLineEdit(this);
        edit->setReadOnly(true);
        edit->setValidator(digits);
        edit->setAlignment(Qt::AlignCenter);
        edit->setFixedWidth(sizeWidth);
        Fields().Bind(id, edit);
        return edit;
    };

    // The callback receives the picked entry's name, not its row.
    list_ = new PickList(this, 12, [this](const std::string& name) { image_.OnSelChange(name); });
    Fields().Bind(CDataImage::kList, list_);

    auto* name = new QLineEdit(this);
    // Names longer than kNameChars cannot be typed or pasted.
    name->setMaxLength(kNameChars);
    Fields().Bind(CDataImage::kName, name);

    auto* buttons = new QGridLayout;
    buttons->addWidget(button(CDataImage::kLoad, QStringLiteral("&Load")), 0, 0);
    buttons->addWidget(button(CDataImage::kSave, QStringLiteral("&Save")), 0, 1);
    buttons->addWidget(button(CDataImage::kDelete, QStringLiteral("&Delete")), 0, 2);
    buttons->addWidget(button(CDataImage::kSort, QStringLiteral("Sort")), 1, 0);
    buttons->addWidget(button(CDataImage::kHash, QStringLiteral("Hash")), 1, 1);

    // The picture widget has the fixed size kPictureWidth x kPictureHeight; SetPixels later fills
    // it from the logic's buffer.
    picture_ = new PixelPicture(CDataImage::kPictureWidth, CDataImage::kPictureHeight, this);
    Fields().Bind(CDataImage::kPicture, picture_);

    auto* size = new QHBoxLayout;
    size->addStretch(1);
    size->addWidget(sizeEdit(CDataImage::kWidth));
    size->addWidget(new QLabel(QStringLiteral("x"), this));
    size->addWidget(sizeEdit(CDataImage::kHeight));
    size->addStretch(1);

    auto* right = new QVBoxLayout;
    right->addWidget(new QLabel(QStringLiteral("Name"), this));
    right->addWidget(name);
    right->addLayout(buttons);
    right->addWidget(picture_, 0, Qt::AlignHCenter);
    right->addLayout(size);
    right->addStretch(1);

    auto* layout = new QHBoxLayout(this);
    // Stretch 1 gives all extra width to the list; the right column keeps its natural width.
    layout->addWidget(list_, 1);
    layout->addLayout(right);
}

void CDataImageDialog::RefreshState() {
    setWindowTitle(ToQString(image_.Title()));
    RefreshList();
    // SetPixels reads straight from the logic's pixel buffer, so the buffer must hold a full
    // kPictureWidth x kPictureHeight picture.
    picture_->SetPixels(image_.Picture().data());
}

void CDataImageDialog::RefreshList() {
    // Blocks the list's signals until the end of this method, so refilling and reselecting it
    // raise no selection signals.
    const QSignalBlocker blocker(list_);
    // Rebuilt only after a fill, as the logic's list was: a push also runs inside the list's own selection
    // handling, and a rebuild there would pull the items from under it.
    if (!listFilled_ || listGeneration_ != image_.ListGeneration()) {
        listFilled_ = true;
        listGeneration_ = image_.ListGeneration();
        list_->Fill(image_.ListEntries());
    }
    // The entry of the name loaded or stored last is the selected one, and in view once it moved there.
    const int entry = image_.SelectedEntry();
    // A negative entry means that nothing is selected: both the current row and the selection are
    // cleared.
    if (entry < 0) {
        list_->setCurrentRow(-1);
        list_->clearSelection();
    } else if (entry != list_->currentRow() || !list_->item(entry)->isSelected()) {
        list_->setCurrentRow(entry);
        list_->scrollToItem(list_->item(entry));
    }
}

void CDataImageDialog::Shown() {
    image_.OnShowWindow(true);
}

void CDataImageDialog::Hidden() {
    image_.OnShowWindow(false);
}
