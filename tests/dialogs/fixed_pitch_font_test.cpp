// The font of the result dialogs and the record editors, judged by what it draws rather than by what it
// declares: some monospaced fonts do not say they are fixed-pitch.
#include "dialogs/fixed_pitch_font.h"

#include <QFontInfo>
#include <gtest/gtest.h>

namespace {

QFont Family(const char* family) {
    QFont font(QString::fromLatin1(family));
    font.setPointSize(10);
    return font;
}

TEST(FixedPitchFont, TellsFontsApartByTheirAdvances) {
    // Both come with the build's packages.
    const QFont sans = Family("DejaVu Sans");
    const QFont mono = Family("DejaVu Sans Mono");
    ASSERT_EQ(QFontInfo(sans).family(), QStringLiteral("DejaVu Sans"));
    ASSERT_EQ(QFontInfo(mono).family(), QStringLiteral("DejaVu Sans Mono"));
    EXPECT_FALSE(DrawsFixedPitch(sans));
    EXPECT_TRUE(DrawsFixedPitch(mono));
}

TEST(FixedPitchFont, GivesAFontThatDrawsFixedPitchAtTheAskedSize) {
    for (const qreal size : {4.0, 10.0}) {
        SCOPED_TRACE(size);
        const QFont system = FixedPitchFont(size);
        EXPECT_TRUE(DrawsFixedPitch(system)) << QFontInfo(system).family().toStdString();
        EXPECT_EQ(system.pointSizeF(), size);
        // A proportional font in place of the system's is replaced by one that lines up.
        const QFont replaced = FixedPitchFont(Family("DejaVu Sans"), size);
        EXPECT_TRUE(DrawsFixedPitch(replaced)) << QFontInfo(replaced).family().toStdString();
        EXPECT_EQ(replaced.pointSizeF(), size);
    }
}

} // namespace
