/*
 * Holds one RGB32 image of fixed size that SetPixels and Fill replace and paintEvent draws inside
 * the sunken frame, while sizeHint sizes the frame to the image at the screen's pixel ratio.
 */
#include "dialogs/pixel_picture.h"

#include "dialogs/pixel_words.h"

#include <QPainter>
#include <cmath>

PixelPicture::PixelPicture(int width, int height, QWidget* parent)
    : QFrame(parent), image_(width, height, QImage::Format_RGB32) {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    image_.fill(Qt::black);
}

void PixelPicture::SetPixels(const std::uint32_t* words) {
    // The words must hold width x height entries, the size given at construction.
    image_ = PixelWordsImage(words, image_.width(), image_.height());
    update();
}

void PixelPicture::Fill(std::uint32_t word) {
    image_.fill(QColor::fromRgb(0xFF000000u | word));
    update();
}

QSize PixelPicture::sizeHint() const {
    // One word per device pixel: fewer logical pixels on a scaled screen.
    const qreal ratio = devicePixelRatioF();
    const int frame = 2 * frameWidth();
    // For a 100 x 50 image at ratio 1.5 with a 1-pixel frame: ceil(66.7) + 2 = 69 across,
    // ceil(33.3) + 2 = 36 down.
    return QSize(static_cast<int>(std::ceil(image_.width() / ratio)) + frame,
                 static_cast<int>(std::ceil(image_.height() / ratio)) + frame);
}

void PixelPicture::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    // The ratio is set at every paint, so the image follows the scale of whichever screen the
    // widget is on now.
    image_.setDevicePixelRatio(devicePixelRatioF());
    QPainter painter(this);
    painter.setClipRect(contentsRect());
    painter.drawImage(contentsRect().topLeft(), image_);
}
