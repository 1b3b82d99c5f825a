// The font for texts whose columns must line up (the result dialogs, the record editors): the system's
// fixed font when it really draws every character equally wide, else the first installed family that
// does. Some monospaced fonts do not declare themselves fixed-pitch, so what counts is what the font draws.
#pragma once

#include <QFont>

QFont FixedPitchFont(qreal pointSize);
// The same with `preferred` in place of the system's fixed font.
QFont FixedPitchFont(QFont preferred, qreal pointSize);

// Whether the font gives letters, digits, marks and the blank the same advance.
bool DrawsFixedPitch(const QFont& font);
