/*
 * Finds a font whose characters are all drawn equally wide by measuring a sample rather than
 * trusting the font's own flag.
 */
#include "dialogs/fixed_pitch_font.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QStringList>
#include <cmath>

bool DrawsFixedPitch(const QFont& font) {
    const QFontMetricsF metrics(font);
    // Mixes narrow and wide letters, digits, marks and the blank, where proportional fonts differ
    // most.
    const QString sample = QStringLiteral("iWl.M0 _#x");
    const qreal advance = metrics.horizontalAdvance(sample.front());
    if (advance <= 0) return false;
    for (const QChar c : sample) {
        // The 0.01 tolerance absorbs rounding in fractional advances.
        if (std::abs(metrics.horizontalAdvance(c) - advance) > 0.01) return false;
    }
    return true;
}

QFont FixedPitchFont(qreal pointSize) {
    return FixedPitchFont(QFontDatabase::systemFont(QFontDatabase::FixedFont), pointSize);
}

QFont FixedPitchFont(QFont preferred, qreal pointSize) {
    preferred.setPointSizeF(pointSize);
    if (DrawsFixedPitch(preferred)) return preferred;
    // The families that say they are fixed-pitch first, then any that draws like one.
    const QStringList families = QFontDatabase::families();
    // Two passes: families that declare themselves fixed-pitch first, then the undeclared ones.
    for (const bool declared : {true, false}) {
        for (const QString& family : families) {
            if (QFontDatabase::isFixedPitch(family) != declared) continue;
            QFont candidate(family);
            candidate.setPointSizeF(pointSize);
            if (DrawsFixedPitch(candidate)) return candidate;
        }
    }
    // When no family passes, the preferred font is returned anyway, at the requested size.
    return preferred;
}
