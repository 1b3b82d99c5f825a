// The image editor's window: a thin modeless dialog over CDataImage. It lays out the controls, moves values
// through WidgetFields and shows the state the logic keeps beyond its fields (title, the image list and the
// picture). It starts hidden and is only ever shown and hidden, never closed.
#pragma once

#include "dialogs/editor_dialog.h"

#include <QDialog>
#include <functional>

class CDataImage;
class PixelPicture;
class PickList;

class CDataImageDialog : public EditorDialog {
    Q_OBJECT

public:
    // mainFrame owns the window (the dialog stays on top of it and goes with it); image must outlive it.
    CDataImageDialog(CDataImage& image, QWidget* mainFrame);

protected:
    void Shown() override;
    void Hidden() override;

private:
    void BuildControls();
    void RefreshState();
    void RefreshList();

    CDataImage& image_;
    PickList* list_ = nullptr;
    PixelPicture* picture_ = nullptr;
    unsigned listGeneration_ = 0;
    bool listFilled_ = false;
};
