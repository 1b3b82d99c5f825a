// The hash point editor's window: a thin modeless dialog over CDataPoint. The set buttons, the point list,
// the cell and pixel texts, and the magnified picture in a scroll area, whose mouse moves and clicks go to
// the logic in picture pixels. A picture of a new size grows the window to show it whole, as far as the
// screen allows; the rest scrolls. It starts hidden and is only ever shown and hidden, never closed.
#pragma once

#include "dialogs/editor_dialog.h"

#include <QDialog>
#include <QImage>
#include <QWidget>
#include <cstdint>
#include <vector>

class CDataPoint;
class QButtonGroup;
class QListWidget;
class QScrollArea;

// The picture as the logic drew it, one word per widget pixel, at the top-left of a widget of its size.
class HashPointPicture : public QWidget {
    Q_OBJECT

public:
    explicit HashPointPicture(QWidget* parent = nullptr);

    // width x height words 0x00RRGGBB, top row first.
    void SetPicture(const std::vector<std::uint32_t>& words, int width, int height);
    const QImage& Image() const { return image_; }

Q_SIGNALS:
    void moved(QPoint position);
    void pressed(QPoint position, Qt::MouseButton button);
    void left();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QImage image_;
};

class CDataPointDialog : public EditorDialog {
    Q_OBJECT

public:
    // mainFrame owns the window (the dialog stays on top of it and goes with it); point must outlive it.
    CDataPointDialog(CDataPoint& point, QWidget* mainFrame);

    HashPointPicture* Picture() const { return picture_; }

protected:
    void Shown() override;

private:
    void BuildControls();
    void RefreshState();
    // Once for each new size of the picture, and only while shown (before, the window has no layout).
    void GrowToShowPicture();
    void RefreshSetButtons();
    void RefreshList();
    void OnPicturePressed(QPoint position, Qt::MouseButton button);

    CDataPoint& point_;
    QButtonGroup* sets_ = nullptr;
    QListWidget* list_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    HashPointPicture* picture_ = nullptr;
    QSize grownFor_; // the picture size the window last grew for
};
