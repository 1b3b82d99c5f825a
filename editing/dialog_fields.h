// How an editor's logic reaches the fields of its dialog window: by control id. The Qt dialog implements
// it; tests fake it. Every text here is UTF-8.
#pragma once

#include <string>

class DialogFields {
public:
    virtual ~DialogFields() = default;

    // An edit's text; a drop-down list's or a list box's selected item (empty when none is selected).
    virtual std::string GetText(int control) = 0;
    // An edit takes the text; a drop-down list or a list box selects the first item that begins with it,
    // letter case ignored, and keeps its selection when none does (an empty text names no item).
    virtual void SetText(int control, const std::string& text) = 0;
    // A check box: 1 checked, 0 not.
    virtual int GetCheck(int control) = 0;
    virtual void SetCheck(int control, int checked) = 0;
    // Puts the keyboard focus on the control (after a failed validation).
    virtual void Focus(int control) = 0;
    // The logic's state beyond the fields changed (title, enabled controls, lists, pictures): show it.
    virtual void StateChanged() = 0;
};
