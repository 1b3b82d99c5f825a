/*
 * Shows a CDataPoint's picture, set buttons, point list and texts, and turns mouse actions on the
 * picture into calls to the logic. HashPointPicture draws the logic's words at exactly their size.
 * It emits moved, pressed and left with positions in picture pixels, and the dialog sends these on
 * to CellAt and ClickAt. RefreshState is EditorDialog's callback. It checks the button for the
 * current point set, rebuilds the list only when its text changed, and replaces the picture. While
 * the window is visible it also grows the window the first time each new picture size appears.
 */
#include "dialogs/c_data_point_dialog.h"

#include "dialogs/fixed_pitch_font.h"
#include "dialogs/pixel_words.h"
#include "dialogs/qt_text.h"
#include "dialogs/screen_fit.h"
#include "editing/c_data_point.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QStyle>
#include <QVBoxLayout>

HashPointPicture::HashPointPicture(QWidget* parent) : QWidget(parent) {
    // Tracking makes moves arrive without a button held, so CellAt follows the pointer while it
    // hovers.
    setMouseTracking(true);
    // Zero size until a picture arrives.
    setFixedSize(0, 0);
}

void HashPointPicture::SetPicture(const std::vector<std::uint32_t>& words, int width, int height) {
    // Rejects a non-positive size or too few words; the product is taken in size_t. A 10x4 picture
    // needs 40 words, so 39 words clear it.
    if (width <= 0 || height <= 0 || words.size() < static_cast<std::size_t>(width) * height) {
        image_ = QImage();
        setFixedSize(0, 0);
    } else {
        image_ = PixelWordsImage(words.data(), width, height);
        // Widget size equals picture size, so mouse positions are picture pixels.
        setFixedSize(width, height);
    }
    update();
}

void HashPointPicture::paintEvent(QPaintEvent*) {
    if (image_.isNull()) return;
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), image_);
}

void HashPointPicture::mouseMoveEvent(QMouseEvent* event) {
    // position() is fractional; toPoint rounds it to a whole pixel.
    Q_EMIT moved(event->position().toPoint());
}

void HashPointPicture::mousePressEvent(QMouseEvent* event) {
    Q_EMIT pressed(event->position().toPoint(), event->button());
}

void HashPointPicture::leaveEvent(QEvent*) {
    Q_EMIT left();
}

CDataPointDialog::CDataPointDialog(CDataPoint& point, QWidget* mainFrame)
    : EditorDialog(point, mainFrame, [this] { RefreshState(); }), point_(point) {
    setWindowTitle(QStringLiteral("Data Point Editor"));
    // Set before BuildControls, whose widths are measured with this font.
    setFont(FixedPitchFont(10));
    BuildControls();

    point_.OnInitDialog();
}

void CDataPointDialog::BuildControls() {
    // Eight zeros plus 16 pixels: the shared width of the list and both texts.
    const int textWidth = fontMetrics().horizontalAdvance(QStringLiteral("00000000")) + 16;

    sets_ = new QButtonGroup(this);
    sets_->setExclusive(true);
    auto* setRow = new QHBoxLayout;
    const struct {
        int id;
        const char* text;
    } setButtons[] = {{CDataPoint::kH1, "H1"}, {CDataPoint::kH2, "H2"}, {CDataPoint::kH3, "H3"}};
    // No default button: Enter must not press anything.
    for (const auto& set : setButtons) {
        QPushButton* button = Fields().BindButton(set.id, QString::fromLatin1(set.text), this,
                                                  [this, id = set.id] { point_.OnButton(id); });
        button->setCheckable(true);
        button->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("H1")) + 14);
        sets_->addButton(button, set.id);
        setRow->addWidget(button);
    }
    setRow->addStretch(1);

    list_ = new QListWidget(this);
    // The list is display only: rows cannot be selected.
    list_->setSelectionMode(QAbstractItemView::NoSelection);
    list_->setSortingEnabled(false);
    list_->setFixedWidth(textWidth);
    Fields().Bind(CDataPoint::kList, list_);

    auto text = [&](int id) {
        auto* label = new QLabel(this);
        label->setAlignment(Qt::AlignCenter);
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        label->setFixedWidth(textWidth);
        Fields().Bind(id, label);
        return label;
    };

    picture_ = new HashPointPicture;
    Fields().Bind(CDataPoint::kPicture, picture_);
    connect(picture_, &HashPointPicture::moved, this,
            [this](QPoint position) { point_.CellAt(position.x(), position.y()); });
    connect(picture_, &HashPointPicture::pressed, this, &CDataPointDialog::OnPicturePressed);
    // Away from the picture there is no cell.
    connect(picture_, &HashPointPicture::left, this, [this] { point_.CellAt(-1, -1); });
    scroll_ = new QScrollArea(this);
    scroll_->setWidget(picture_);
    // Not resizable: the picture keeps its own size and the area scrolls over it.
    scroll_->setWidgetResizable(false);
    scroll_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    scroll_->setMinimumSize(16 * 12, 16 * 12);

    auto* leftColumn = new QVBoxLayout;
    leftColumn->addLayout(setRow);
    leftColumn->addWidget(list_, 1);
    leftColumn->addWidget(text(CDataPoint::kCellText));
    leftColumn->addWidget(text(CDataPoint::kPixelText));

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(leftColumn);
    layout->addWidget(scroll_, 1);
    // At least 480x360, or larger when the controls need more.
    resize(sizeHint().expandedTo(QSize(480, 360)));
}

void CDataPointDialog::RefreshState() {
    RefreshSetButtons();
    RefreshList();
    picture_->SetPicture(point_.Picture(), point_.PictureWidth(), point_.PictureHeight());
    if (isVisible()) GrowToShowPicture();
}

void CDataPointDialog::Shown() {
    GrowToShowPicture();
}

void CDataPointDialog::GrowToShowPicture() {
    const QSize picture = picture_->size();
    // grownFor_ starts as an invalid QSize of -1x-1, so the first call always passes, even for an
    // empty 0x0 picture.
    if (picture == grownFor_) return;
    grownFor_ = picture;
    // Brings the layout up to date before the window and scroll area sizes are read.
    layout()->activate();
    // The scroll area takes what the window gains; the rest of the window stays as it is.
    const int frame = 2 * scroll_->frameWidth();
    // The room taken by everything except the scroll area.
    const QSize besides = size() - scroll_->size();
    // The picture plus the area's frame on both sides, the room the screen allows and the scroll
    // bar thickness decide the area's new size.
    const QSize area = ScrolledSize(picture + QSize(frame, frame), RoomOnScreen(*this, scroll_->size()),
                                    style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroll_));
    // expandedTo lets the window only grow, never shrink.
    PlaceOnScreen(*this, size().expandedTo(besides + area));
}

void CDataPointDialog::RefreshSetButtons() {
    // Group 0 has no button: none is checked then, which an exclusive group would refuse.
    sets_->setExclusive(false);
    for (QAbstractButton* button : sets_->buttons()) {
        const QSignalBlocker blocker(button);
        // Maps a button id to a set number: kH1 is 1, the next id is 2, and so on. With PointSet 2
        // only the second button is checked; with 0, none is.
        button->setChecked(sets_->id(button) - CDataPoint::kH1 + 1 == point_.PointSet());
    }
    sets_->setExclusive(true);
}

void CDataPointDialog::RefreshList() {
    QStringList entries;
    for (const std::string& entry : point_.ListEntries())
        entries.append(ToQString(entry));
    // An unchanged list is left alone, so it keeps its scroll position.
    bool same = list_->count() == entries.size();
    for (int i = 0; same && i < entries.size(); ++i)
        same = list_->item(i)->text() == entries[i];
    if (same) return;
    const QSignalBlocker blocker(list_);
    list_->clear();
    list_->addItems(entries);
}

void CDataPointDialog::OnPicturePressed(QPoint position, Qt::MouseButton button) {
    // Left click passes true and right click passes false; other buttons do nothing.
    if (button == Qt::LeftButton)
        point_.ClickAt(position.x(), position.y(), true);
    else if (button == Qt::RightButton)
        point_.ClickAt(position.x(), position.y(), false);
}
