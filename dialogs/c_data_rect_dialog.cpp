/*
 * Builds the region editor's window over a CDataRect and keeps it in step with the logic. Every
 * control is bound to a CDataRect id through Fields(), and each button sends its id to
 * rect_.OnButton. Picks in the list go to OnSelChangeList by name. After the logic's OnInitDialog,
 * the constructor applies the enabled states and pictures once. RefreshState, EditorDialog's
 * callback, updates the title, enabled states, list and pictures from the logic in that order.
 * Showing and hiding are passed on to the logic, and showing also refreshes the list.
 */
#include "dialogs/c_data_rect_dialog.h"

#include "dialogs/empty_paste_guard.h"
#include "dialogs/fixed_pitch_font.h"
#include "dialogs/pick_list.h"
#include "dialogs/qt_text.h"
#include "editing/c_data_rect.h"
#include "editing/field_exchange.h"
#include "editing/ui_text.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <cmath>

CDataRectDialog::CDataRectDialog(CDataRect& rect, QWidget* mainFrame)
    : EditorDialog(rect, mainFrame, [this] { RefreshState(); }), rect_(rect) {
    setWindowTitle(ToQString(CDataRect::kCaption));
    SetLongestTitle(ToQString(CDataRect::LongestTitle()));
    // The fixed-pitch font is set before BuildControls, which measures its widths with it.
    setFont(FixedPitchFont(10));
    BuildControls();

    rect_.OnInitDialog();
    // Enabled states and pictures are applied once right after init, not left until the first
    // refresh.
    RefreshEnabled();
    RefreshPictures();
}

void CDataRectDialog::BuildControls() {
    // The width of "NW" plus 14 pixels, shared by every compass and icon button.
    const int narrow = fontMetrics().horizontalAdvance(QStringLiteral("NW")) + 14;
    // Six digits plus 12 pixels for each coordinate edit.
    const int coordinate = fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 12;

    // No default button: Enter must not press anything.
    auto button = [this](int id, const QString& text, int width = 0) {
        QPushButton* pushButton = Fields().BindButton(id, text, this, [this, id] { rect_.OnButton(id); });
        if (width > 0) pushButton->setFixedWidth(width);
        return pushButton;
    };
    // Icon-only toggle buttons; the tip doubles as the accessible name because the button has no
    // text.
    auto checkButton = [&](int id, const char* icon, const QString& tip) {
        QPushButton* pushButton = button(id, QString(), narrow);
        pushButton->setCheckable(true);
        pushButton->setIcon(QIcon(QString::fromLatin1(icon)));
        pushButton->setToolTip(tip);
        pushButton->setAccessibleName(tip);
        return pushButton;
    };
    // maxLength 0 keeps QLineEdit's own default limit.
    auto edit = [this](int id, int maxLength = 0) {
        auto* lineEdit = new QLineEdit(this);
        if (maxLength > 0) lineEdit->setMaxLength(maxLength);
        Fields().Bind(id, lineEdit);
        return lineEdit;
    };
    auto readOnly = [&](int id) {
        QLineEdit* lineEdit = edit(id);
        lineEdit->setReadOnly(true);
        return lineEdit;
    };
    // One validator, parented to the dialog, serves all four coordinate edits; it accepts digits
    // only and the empty text.
    auto digits = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this);
    auto coordinateEdit = [&](int id) {
        QLineEdit* lineEdit = edit(id);
        lineEdit->setValidator(digits);
        lineEdit->setAlignment(Qt::AlignCenter);
        lineEdit->setFixedWidth(coordinate);
        return lineEdit;
    };
    auto label = [this](const char* text) { return new QLabel(QString::fromLatin1(text), this); };

    // The callback gets the picked entry's name.
    list_ = new PickList(this, 16, [this](const std::string& name) { rect_.OnSelChangeList(name); });
    Fields().Bind(CDataRect::kList, list_);

    auto* nameBox = new QGroupBox(QStringLiteral("Name"), this);
    auto* nameLayout = new QGridLayout(nameBox);
    // The name edit spans three columns, above the Load, Save and Erase buttons.
    nameLayout->addWidget(edit(CDataRect::kName, kNameChars), 0, 0, 1, 3);
    nameLayout->addWidget(checkButton(CDataRect::kCaution, ":/icons/caution.xpm", QStringLiteral("Caution")),
                          0, 3);
    nameLayout->addWidget(button(CDataRect::kLoad, QStringLiteral("&Load")), 1, 0);
    nameLayout->addWidget(button(CDataRect::kSave, QStringLiteral("&Save")), 1, 1);
    nameLayout->addWidget(button(CDataRect::kErase, QStringLiteral("&Erase")), 1, 2);

    auto* typeBox = new QGroupBox(QStringLiteral("Type"), this);
    auto* typeLayout = new QHBoxLayout(typeBox);
    auto* type = new QComboBox(this);
    for (const char* item : CDataRect::kTypeItems)
        type->addItem(QString::fromLatin1(item));
    // No type is shown until the logic sets one.
    type->setCurrentIndex(-1);
    Fields().Bind(CDataRect::kType, type);
    typeLayout->addWidget(type);

    auto* sizeBox = new QGroupBox(QStringLiteral("Size"), this);
    auto* sizeLayout = new QHBoxLayout(sizeBox);
    auto* sizeLabel = new QLabel(QStringLiteral("128x128"), this);
    // The starting text is shown only until the logic writes the size through the field.
    Fields().Bind(CDataRect::kSizeLabel, sizeLabel);
    sizeLayout->addWidget(sizeLabel, 1);
    sizeLayout->addWidget(
        checkButton(CDataRect::kLock, ":/icons/padlock.xpm", QStringLiteral("Lock the size")));

    auto* resultBox = new QGroupBox(QStringLiteral("Result"), this);
    auto* resultLayout = new QHBoxLayout(resultBox);
    resultLayout->addWidget(readOnly(CDataRect::kResult), 1);
    resultLayout->addWidget(button(CDataRect::kScrape, QStringLiteral("Scrape")));

    // A compass: each edge's edit between its grow button (outside) and shrink button (inside), the moves
    // around the rim.
    auto* rectBox = new QGroupBox(QStringLiteral("Rectangle"), this);
    // A 9x9 grid. The top edge takes rows 1 to 3 of column 4 and the bottom edge rows 5 to 7. The
    // left edge takes columns 1 to 3 of row 4 and the right edge columns 5 to 7. The corners and
    // mid-sides hold the moves.
    auto* rectLayout = new QGridLayout(rectBox);
    rectLayout->addWidget(button(CDataRect::kMoveNW, QStringLiteral("&NW"), narrow), 0, 0);
    rectLayout->addWidget(button(CDataRect::kMoveN, QStringLiteral("&N"), narrow), 0, 4, Qt::AlignHCenter);
    rectLayout->addWidget(button(CDataRect::kMoveNE, QStringLiteral("&NE"), narrow), 0, 8);
    rectLayout->addWidget(button(CDataRect::kGrowTop, QStringLiteral("="), narrow), 1, 4, Qt::AlignHCenter);
    rectLayout->addWidget(coordinateEdit(CDataRect::kTop), 2, 4, Qt::AlignHCenter);
    rectLayout->addWidget(button(CDataRect::kShrinkTop, QStringLiteral("-"), narrow), 3, 4, Qt::AlignHCenter);
    rectLayout->addWidget(button(CDataRect::kMoveW, QStringLiteral("&W"), narrow), 4, 0);
    rectLayout->addWidget(button(CDataRect::kGrowLeft, QStringLiteral("||"), narrow), 4, 1);
    rectLayout->addWidget(coordinateEdit(CDataRect::kLeft), 4, 2);
    rectLayout->addWidget(button(CDataRect::kShrinkLeft, QStringLiteral("|"), narrow), 4, 3);
    auto* allLayout = new QHBoxLayout;
    allLayout->addWidget(button(CDataRect::kGrowAll, QStringLiteral("O"), narrow));
    allLayout->addWidget(button(CDataRect::kShrinkAll, QStringLiteral("o"), narrow));
    // The middle cell (4,4) holds both whole-rectangle buttons, side by side.
    rectLayout->addLayout(allLayout, 4, 4, Qt::AlignHCenter);
    rectLayout->addWidget(button(CDataRect::kShrinkRight, QStringLiteral("|"), narrow), 4, 5);
    rectLayout->addWidget(coordinateEdit(CDataRect::kRight), 4, 6);
    rectLayout->addWidget(button(CDataRect::kGrowRight, QStringLiteral("||"), narrow), 4, 7);
    rectLayout->addWidget(button(CDataRect::kMoveE, QStringLiteral("&E"), narrow), 4, 8);
    rectLayout->addWidget(button(CDataRect::kShrinkBottom, QStringLiteral("-"), narrow), 5, 4,
                          Qt::AlignHCenter);
    rectLayout->addWidget(coordinateEdit(CDataRect::kBottom), 6, 4, Qt::AlignHCenter);
    rectLayout->addWidget(button(CDataRect::kGrowBottom, QStringLiteral("="), narrow), 7, 4,
                          Qt::AlignHCenter);
    rectLayout->addWidget(button(CDataRect::kMoveSW, QStringLiteral("&SW"), narrow), 8, 0);
    rectLayout->addWidget(button(CDataRect::kMoveS, QStringLiteral("&S"), narrow), 8, 4, Qt::AlignHCenter);
    rectLayout->addWidget(button(CDataRect::kMoveSE, QStringLiteral("&SE"), narrow), 8, 8);

    auto* colorBox = new QGroupBox(QStringLiteral("Color"), this);
    auto* colorLayout = new QGridLayout(colorBox);
    // Both swatches are 16x16 and are filled with a single colour.
    colorSwatch_ = new PixelPicture(16, 16, this);
    sampledSwatch_ = new PixelPicture(16, 16, this);
    Fields().Bind(CDataRect::kColorSwatch, colorSwatch_);
    Fields().Bind(CDataRect::kSampledSwatch, sampledSwatch_);
    colorLayout->addWidget(label("Color"), 0, 0);
    // The colour text is capped at 10 characters.
    colorLayout->addWidget(edit(CDataRect::kColor, 10), 0, 1);
    colorLayout->addWidget(colorSwatch_, 0, 2);
    colorLayout->addWidget(button(CDataRect::kUseSampledColor, QStringLiteral("="), narrow), 0, 3);
    colorLayout->addWidget(label("Sampled"), 1, 0);
    colorLayout->addWidget(readOnly(CDataRect::kSampledColor), 1, 1);
    colorLayout->addWidget(sampledSwatch_, 1, 2);
    colorLayout->addWidget(label("Distance"), 2, 0);
    colorLayout->addWidget(readOnly(CDataRect::kDistance), 2, 1);
    colorLayout->addWidget(label("Radius"), 3, 0);
    colorLayout->addWidget(edit(CDataRect::kRadius), 3, 1);

    auto* imageBox = new QGroupBox(QStringLiteral("Image"), this);
    auto* imageLayout = new QGridLayout(imageBox);
    preview_ = new PixelPicture(CDataRect::kPreviewWidth, CDataRect::kPreviewHeight, this);
    Fields().Bind(CDataRect::kPreview, preview_);
    imageLayout->addWidget(preview_, 0, 0, 1, 2);
    imageLayout->addWidget(edit(CDataRect::kImageName, kNameChars), 1, 0);
    imageLayout->addWidget(button(CDataRect::kSaveImage, QStringLiteral("Save")), 1, 1);

    auto* textBox = new QGroupBox(QStringLiteral("Text Foreground"), this);
    auto* textLayout = new QVBoxLayout(textBox);
    // The person may type over the drawn picture (split glyphs that touch, wipe stray ink) before Collect
    // Text reads it.
    auto* picture = new TextOnlyEdit(this);
    QFont tiny = font();
    // A 4-point copy of the fixed-pitch font, so the picture's columns still line up.
    tiny.setPointSizeF(4);
    picture->setFont(tiny);
    // No wrapping, so each line of the picture stays on one row.
    picture->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Tab goes on to the next control: a picture has no use for tab characters.
    picture->setTabChangesFocus(true);
    Fields().Bind(CDataRect::kTextPicture, picture);
    textLayout->addWidget(picture, 1);
    textLayout->addWidget(button(CDataRect::kCollectText, QStringLiteral("Collect Text")));

    auto* right = new QGridLayout;
    auto* leftColumn = new QVBoxLayout;
    leftColumn->addWidget(nameBox);
    leftColumn->addWidget(typeBox);
    leftColumn->addWidget(sizeBox);
    leftColumn->addWidget(resultBox);
    leftColumn->addStretch(1);
    right->addLayout(leftColumn, 0, 0);
    // The rectangle box spans columns 1 and 2 of the top row; the bottom row holds the colour,
    // image and text boxes.
    right->addWidget(rectBox, 0, 1, 1, 2);
    right->addWidget(colorBox, 1, 0);
    right->addWidget(imageBox, 1, 1);
    right->addWidget(textBox, 1, 2);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(list_);
    // Stretch 1 gives extra width to the controls; the list keeps its natural width.
    layout->addLayout(right, 1);
}

void CDataRectDialog::RefreshState() {
    setWindowTitle(ToQString(rect_.Title()));
    RefreshEnabled();
    RefreshList();
    RefreshPictures();
}

void CDataRectDialog::RefreshEnabled() {
    // Every bound control is enabled or disabled as the logic says; entries with no widget are
    // skipped.
    for (const auto& [id, widget] : Fields().Controls()) {
        if (widget) widget->setEnabled(rect_.IsControlEnabled(id));
    }
}

void CDataRectDialog::RefreshList() {
    list_->Update(rect_.ListEntries());
    // After the entries, the selection is set by its text, converted from the logic's Latin-1
    // string to UTF-8.
    Fields().SetText(CDataRect::kList, Latin1ToUtf8(rect_.GetValues().listSelection));
}

void CDataRectDialog::RefreshPictures() {
    // Reads the preview straight from the logic's buffer, which must hold kPreviewWidth x
    // kPreviewHeight pixels.
    preview_->SetPixels(rect_.Preview().data());
    // Each swatch is filled with one colour.
    colorSwatch_->Fill(rect_.ColorSwatch());
    sampledSwatch_->Fill(rect_.SampledSwatch());
}

void CDataRectDialog::Shown() {
    rect_.OnShowWindow(true);
    // The list is refreshed after the logic hears of the showing, so it shows the entries as they
    // stand then.
    RefreshList();
}

void CDataRectDialog::Hidden() {
    rect_.OnShowWindow(false);
}
