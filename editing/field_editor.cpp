/*
 * Runs each field exchange against the dialog only while a window is attached, and runs the
 * editor's hooks either way.
 */
#include "editing/field_editor.h"

bool FieldEditor::Pull() {
    // A failed pull returns before Pulled, so nothing follows from a refused form.
    if (fields_ != nullptr && !exchange_.Pull(*fields_, ui_)) return false;
    Pulled();
    return true;
}

void FieldEditor::PullValid() {
    if (fields_ != nullptr) exchange_.PullValid(*fields_);
    Pulled();
}

void FieldEditor::Push() {
    PreparePush();
    if (fields_ == nullptr) return;
    exchange_.Push(*fields_);
    fields_->StateChanged();
}

void FieldEditor::PushFields() {
    if (fields_ != nullptr) exchange_.Push(*fields_);
}

void FieldEditor::PushField(int control) {
    if (fields_ != nullptr) exchange_.Push(*fields_, control);
}

void FieldEditor::ShowState() {
    if (fields_ != nullptr) fields_->StateChanged();
}
