// The region editor's window: a thin modeless dialog over CDataRect. It lays out the controls, moves
// values through WidgetFields and shows the state the logic keeps beyond its fields (title, enabled
// controls, the region list, the preview and the colour swatches). It starts hidden and is only ever
// shown and hidden, never closed.
#pragma once

#include "dialogs/editor_dialog.h"
#include "dialogs/pixel_picture.h"

#include <QDialog>
#include <QFrame>
#include <QImage>
#include <cstdint>
#include <functional>

class CDataRect;
class PickList;

class CDataRectDialog : public EditorDialog {
    Q_OBJECT

public:
    // mainFrame owns the window (the dialog stays on top of it and goes with it); rect must outlive it.
    CDataRectDialog(CDataRect& rect, QWidget* mainFrame);

protected:
    void Shown() override;
    void Hidden() override;

private:
    void BuildControls();
    void RefreshState();
    void RefreshEnabled();
    void RefreshList();
    void RefreshPictures();

    CDataRect& rect_;
    PickList* list_ = nullptr;
    PixelPicture* preview_ = nullptr;
    PixelPicture* colorSwatch_ = nullptr;
    PixelPicture* sampledSwatch_ = nullptr;
};
