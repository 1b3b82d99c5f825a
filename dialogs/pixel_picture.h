// Pictures of pixel words for the editors' previews and swatches.
#pragma once

#include <QFrame>
#include <QImage>
#include <cstdint>

// A bordered picture of pixel words (0x00RRGGBB, top row first), drawn one word per device pixel so that
// the preview shows the frame's pixels as the capture view does, at any scale factor.
class PixelPicture : public QFrame {
    Q_OBJECT

public:
    PixelPicture(int width, int height, QWidget* parent = nullptr);

    void SetPixels(const std::uint32_t* words);
    void Fill(std::uint32_t word);
    // What is painted: width x height, Format_RGB32.
    const QImage& Image() const { return image_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage image_;
};
