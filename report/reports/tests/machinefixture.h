/*
 * Gives each test its own machines file by swapping the support library's settings path for a
 * temporary folder and loading the given JSON from it. The constructor reads the current path
 * before replacing it, so the destructor can restore exactly that path. The two static helpers
 * only build JSON: one reads the example file from the source tree, the other composes a park
 * array in slot order.
 */
#pragma once
// Points the support library's settings folder at a temporary folder holding a machines
// file for one test, and back afterwards.
#include "platform/corlith/corlith_setup.h"
#include "platform/corlith/corlith_text.h"
#include "platform/corlith/machinepark.h"
#include "testsupport/testfiles.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

class MachineFolder {
public:
    explicit MachineFolder(const QByteArray &json)
    {
        // Read before SetIniPathSETUP below; reading after would capture the temporary folder and
        // the destructor would restore nothing.
        m_previous = corlith::text([](char *b, int n) { return GetIniPathSETUP(b, n); });
        SetIniPathSETUP(m_dir.path().toUtf8().constData());
        const QString file = m_dir.filePath(QStringLiteral("machines.json"));
        // EXPECT rather than ASSERT: gtest's fatal assertions cannot be used in a constructor, so
        // a failed write is recorded and construction goes on.
        EXPECT_TRUE(testsupport::writeAll(file, json));
        (void)corlith::loadMachinesFile(file);
    }
    // Runs before the members are destroyed, so the path is restored while the temporary folder
    // still exists.
    ~MachineFolder() { SetIniPathSETUP(m_previous.toUtf8().constData()); }

    static QByteArray example()
    {
        return testsupport::readAll(testsupport::sourcePath(QStringLiteral("examples/settings/machines.json")));
    }

    /// A park of machines given as (type, DescrParco, DescrCostr); empty type 0 = empty slot.
    static QByteArray park(const std::vector<std::tuple<int, const char *, const char *>> &machines)
    {
        // Ids count from 1 across every entry, null ones included, so id n is slot n - 1; NumDec
        // takes the id and MaxLasX the id followed by ".5", e.g. the second entry gets NumDec 2
        // and MaxLasX 2.5.
        QByteArray json = "{\"park\": [";
        int id = 1;
        for (const auto &[type, parco, costr] : machines) {
            if (id > 1)
                json += ",";
            // Type 0 writes a JSON null, which the park reads as an empty slot.
            if (type == 0)
                json += "null";
            else
                json += QStringLiteral("{\"ID_REC\": %1, \"TipoMacchina\": %2, \"DescrParco\": \"%3\", \"DescrCostr\": \"%4\", "
                                       "\"NumDec\": %1, \"MaxLasX\": %1.5}")
                            .arg(id).arg(type).arg(QLatin1String(parco), QLatin1String(costr)).toUtf8();
            ++id;
        }
        return json + "]}";
    }

private:
    QTemporaryDir m_dir;
    QString m_previous;
};
