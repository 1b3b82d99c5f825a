// What every editor with a dialog window shares: the window's fields (none until the window exists), the
// ordered exchange between them and the editor's members, and the services that tell a failed validation.
//
// A handler the person starts (a button, a list pick, a click in the view) pulls first and stops when the
// pull fails: the message has been shown and the focus put on the field, so nothing is stored or changed
// from a form the person was just told is wrong. The calls that bring an editor up to date after the tables
// changed elsewhere (reset, refill, being shown) never stop at a field: they show the tables as they are,
// and what a reset takes from the form it takes quietly, field by field.
#pragma once

#include "editing/dialog_fields.h"
#include "editing/field_exchange.h"

class UiServices;

class FieldEditor {
public:
    virtual ~FieldEditor() = default;
    FieldEditor(const FieldEditor&) = delete;
    FieldEditor& operator=(const FieldEditor&) = delete;

    // The dialog's fields; null while there is no window (then only the members change).
    void SetFields(DialogFields* fields) { fields_ = fields; }

    // Every field to its member in exchange order, then what the editor does after a pull. False when a field
    // fails its validation: its message is shown, the focus is on it, that member and the later ones keep
    // their values and the caller stops. Without a window only the editor's follow-up runs.
    bool Pull();
    // Every field that passes its validation to its member, without a message, then the editor's follow-up:
    // for a call that must go on whatever the form holds.
    void PullValid();
    // What the editor derives from its members for the window, every member to its field, then the window
    // shows the rest of the state. Without a window only the derived state changes.
    void Push();

protected:
    explicit FieldEditor(UiServices& ui) : ui_(ui) {}

    // The bindings, made in the editor's constructor.
    FieldExchange& Exchange() { return exchange_; }
    UiServices& Ui() { return ui_; }
    bool HasWindow() const { return fields_ != nullptr; }
    // Every member to its field and nothing else: for changes that must not redraw the window.
    void PushFields();
    // One member to its field, the others left as the person typed them.
    void PushField(int control);
    // Only the state beyond the fields (title, lists, pictures) to the window.
    void ShowState();

    // After the fields were read (the region editor snaps its rectangle).
    virtual void Pulled() {}
    // Before the members go to the fields: labels, pictures and counts that follow from them.
    virtual void PreparePush() {}

private:
    UiServices& ui_;
    DialogFields* fields_ = nullptr;
    FieldExchange exchange_;
};
