/*
 * Tests a registry-style query that reads the bot's per-user settings, stored by QSettings as an
 * INI file in user scope under the "Bruskavel" organisation. QueryRegistryValue gives -1 when no
 * settings exist at all. It gives -2 when the value is absent or does not fit the caller's buffer,
 * and in that case it writes the room needed into *size. ReadRegistryString returns an empty
 * string on any of these failures. The fixture deletes the settings file before and after each
 * test, so every test starts with nothing stored.
 */
#include "shell/registry_reader.h"

#include <QFile>
#include <QSettings>
#include <gtest/gtest.h>
#include <string>

namespace {

// The bot's settings of the current user (the test program keeps them in a private folder).
class RegistryReader : public ::testing::Test {
protected:
    // Removing it first as well as last keeps a file left by an earlier run or a failed test from
    // leaking in.
    void SetUp() override { Remove(); }
    void TearDown() override { Remove(); }

    // A throwaway QSettings with the same format, scope and organisation yields the path of the
    // file that Store writes and that the hand-written test replaces.
    static QString FileName() {
        return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Bruskavel"), QString())
            .fileName();
    }
    static void Remove() { QFile::remove(FileName()); }
    static void Store(const char* name, const std::string& value) {
        QSettings settings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Bruskavel"),
                           QString());
        settings.setValue(QString::fromLatin1(name), QString::fromStdString(value));
        // Flushes to disk now, so the file exists before the next read.
        settings.sync();
    }
};

TEST_F(RegistryReader, MissingKeyAndMissingValue) {
    // 260 bytes, the same size the length test fills exactly.
    char data[260];
    std::uint32_t size = sizeof data;
    std::uint32_t type = 0;
    EXPECT_EQ(QueryRegistryValue(RegistryRoot::CurrentUser, "Software\\Bruskavel\\", "InstallFolder", &type,
                                 data, &size),
              -1);
    EXPECT_EQ(ReadRegistryString("InstallFolder"), "");

    Store("Other", "x");
    // Reset because the call writes back into size.
    size = sizeof data;
    EXPECT_EQ(QueryRegistryValue(RegistryRoot::CurrentUser, "Software\\Bruskavel\\", "InstallFolder", &type,
                                 data, &size),
              -2);
    EXPECT_EQ(ReadRegistryString("InstallFolder"), "");
}

TEST_F(RegistryReader, ValueLengthsAroundTheBuffer) {
    // "/opt/" is 5 characters and the padding is 254, giving 259; with the terminating zero that
    // is exactly 260 bytes.
    const std::string fits = "/opt/" + std::string(254, 'a'); // 259 characters and the zero: 260 bytes
    ASSERT_EQ(fits.size(), 259u);
    Store("InstallFolder", fits);
    EXPECT_EQ(ReadRegistryString("InstallFolder"), fits);

    // 260 characters plus the zero need 261 bytes, one more than fits.
    Store("InstallFolder", fits + "b"); // 260 characters do not fit with their zero
    EXPECT_EQ(ReadRegistryString("InstallFolder"), "");
    // A second read fails the same way, so nothing from the first failure carries over.
    EXPECT_EQ(ReadRegistryString("InstallFolder"), "");

    char data[8];
    std::uint32_t size = sizeof data;
    std::uint32_t type = 0;
    EXPECT_EQ(QueryRegistryValue(RegistryRoot::CurrentUser, "Software\\Bruskavel\\", "InstallFolder", &type,
                                 data, &size),
              -2);
    // 260 characters plus the zero: the call reports the full need even though the buffer held
    // only 8 bytes.
    EXPECT_EQ(size, 261u); // the room it would need
}

TEST_F(RegistryReader, HandWrittenTextWithCommasComesBackWhole) {
    QFile file(FileName());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // QSettings reads an unquoted INI value that contains a comma as a string list; the test
    // expects the text back as one string with its comma.
    file.write("[General]\nInstallFolder=/home/me/bot,v2\n");
    file.close();
    EXPECT_EQ(ReadRegistryString("InstallFolder"), "/home/me/bot,v2");
}

} // namespace
