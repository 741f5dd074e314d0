#pragma once
// Fixtures of the window tests: a program folder of their own, English texts, answered
// prompts, a configuration with a value tree and a small workbook.
#include "importer/core/settingsstore.h"
#include "importer/core/startup.h"
#include "importer/core/texttable.h"
#include "testsupport/scriptedprompts.h"

#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>
#include <xlsxwriter.h>

#include <ostream>

inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace gridwell::test {

/// Country and city form a chain: the city list follows the country's fixed value.
inline const QByteArray kOrders = "[XNI_GENERAL]\r\nTITLE=Orders\r\nFORMAT=ORDERS\r\n"
                                  "[XNI_FIELDS]\r\nCOUNTRY=Country|S2\r\nCITY=City|S3\r\n"
                                  "CODE=Code|S6|KEY\r\nQTY=Qty|ON5+2\r\n"
                                  "[XNI_TREE_FIELDS]\r\nGEO=COUNTRY|CITY\r\n"
                                  "[XNI_VALUES]\r\nV1=COUNTRY|IT|FR\r\nV2=GEO|IT|MI\r\nV3=GEO|IT|RM\r\nV4=GEO|FR|PAR\r\n";
inline const QByteArray kSmall = "[XNI_GENERAL]\r\nTITLE=Small\r\n[XNI_FIELDS]\r\nA=Alpha|S4\r\nB=Beta|N3\r\n";

class WindowTest : public ::testing::Test {
protected:
    WindowTest()
    {
        settingsStore().clear();
        settingsStore().setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
        ResetSettingsToDefaults();
        setProgramFolder(m_dir.path());
        setCommandLine(QString());
        SetLanguage(kEnglish);
    }
    ~WindowTest() override
    {
        settingsStore().clear();
        setCommandLine(QString());
    }
    /// The child control of that name, which must exist.
    template <typename T>
    T *control(QWidget &window, const char *name)
    {
        T *found = window.findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QString path(const QString &name) const { return m_dir.filePath(name); }
    QString write(const QString &name, const QByteArray &bytes) const
    {
        QFile file(path(name));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            ADD_FAILURE() << "cannot write " << name.toStdString();
        return path(name);
    }
    /// Three rows from B2: country, city, code, quantity.
    QString writeOrdersSheet(const QString &name = QStringLiteral("orders.xlsx")) const
    {
        const QString file = path(name);
        lxw_workbook *book = workbook_new(QFile::encodeName(file).constData());
        lxw_worksheet *sheet = workbook_add_worksheet(book, "Orders");
        const char *rows[3][3] = {{"IT", "MI", "A1"}, {"FR", "PAR", "B2"}, {"IT", "RM", "C3"}};
        for (int r = 0; r < 3; ++r) {
            for (int c = 0; c < 3; ++c)
                worksheet_write_string(sheet, r + 1, c + 1, rows[r][c], nullptr);
            worksheet_write_number(sheet, r + 1, 4, 5 + r, nullptr);
        }
        workbook_close(book);
        return file;
    }

    testsupport::ScriptedPrompts prompts;

private:
    QTemporaryDir m_dir;
};

} // namespace gridwell::test
