// SQL query dataset on SQLite: opening and walking 100,000 rows, and posting 10,000 edits,
// each beside bare QSqlQuery doing the same on the same file in the same run. The
// "ratio" counter is the dataset's CPU time over the bare road's; "peak_mb" is the
// process's peak resident memory after the run.
#include "bench/common/pairedrun.h"
#include "platform/data/sqlconnection.h"
#include "platform/data/sqlquery.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <ctime>

namespace {

constexpr int kRows = 100'000;
constexpr int kEdits = 10'000;

struct Database {
    QTemporaryDir dir;
    QString file;
    data::SqlConnection conn;

    Database()
    {
        file = dir.filePath(QStringLiteral("bench.db"));
        data::SqlConnectionSettings s;
        s.database = file;
        conn.setSettings(s);
        (void)conn.open();
        QSqlQuery q(bare());
        q.exec(QStringLiteral("CREATE TABLE Pieces (Id INTEGER PRIMARY KEY, Name VARCHAR(40), Width DOUBLE, "
                              "Height DOUBLE, Qty INTEGER, Material VARCHAR(20))"));
        bare().transaction();
        q.prepare(QStringLiteral("INSERT INTO Pieces VALUES (?, ?, ?, ?, ?, ?)"));
        for (int i = 1; i <= kRows; ++i) {
            q.addBindValue(i);
            q.addBindValue(QStringLiteral("piece %1").arg(i));
            q.addBindValue(i * 0.5);
            q.addBindValue(i * 0.25);
            q.addBindValue(i % 17);
            q.addBindValue(QStringLiteral("MDF %1").arg(i % 9));
            q.exec();
        }
        bare().commit();
        // Both connections read the table once, so that neither road pays for a cold
        // page cache in the timed runs.
        for (const QSqlDatabase &c : {conn.database(), bare()}) {
            QSqlQuery warm(c);
            warm.setForwardOnly(true);
            warm.exec(QStringLiteral("SELECT * FROM Pieces"));
            while (warm.next()) {
            }
        }
    }

    QSqlDatabase bare()
    {
        if (!QSqlDatabase::contains(QStringLiteral("bare"))) {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bare"));
            db.setDatabaseName(file);
            db.open();
        }
        return QSqlDatabase::database(QStringLiteral("bare"));
    }
};

Database &db()
{
    static Database d;
    return d;
}

// Both roads timed in turn, with the process's peak memory after them.
template <typename Ours, typename Bound>
void paired(benchmark::State &state, Ours ours, Bound bound)
{
    // One untimed round of each first: the allocator's and the engine's caches start
    // warm for both roads.
    ours();
    bound();
    bench::paired(state, ours, bound);
    state.counters["peak_mb"] = bench::peakMegabytes();
}

void BM_OpenAndWalk100k(benchmark::State &state)
{
    Database &d = db();
    paired(
        state,
        [&] {
            data::SqlQuery q;
            q.setConnection(&d.conn);
            q.setSql(QStringLiteral("SELECT * FROM Pieces"));
            q.open();
            data::Field &width = q.fieldByName(QStringLiteral("Width"));
            data::Field &name = q.fieldByName(QStringLiteral("Name"));
            double sum = 0;
            qsizetype chars = 0;
            for (q.first(); !q.eof(); q.next()) {
                sum += width.asFloat();
                chars += name.asString().size();
            }
            benchmark::DoNotOptimize(sum);
            benchmark::DoNotOptimize(chars);
        },
        [&] {
            QSqlQuery q(d.bare());
            q.setForwardOnly(true);
            q.exec(QStringLiteral("SELECT * FROM Pieces"));
            double sum = 0;
            qsizetype chars = 0;
            // Every column is read, as opening a dataset must; two are used.
            QVariant row[6];
            while (q.next()) {
                for (int i = 0; i < 6; ++i)
                    row[i] = q.value(i);
                sum += row[2].toDouble();
                chars += row[1].toString().size();
            }
            benchmark::DoNotOptimize(sum);
            benchmark::DoNotOptimize(chars);
        });
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_OpenAndWalk100k)->Unit(benchmark::kMillisecond)->Iterations(5);

// Each edit is its own statement, as a user's posts are; both sides run in one
// transaction each so the disk's sync does not hide the difference.
void BM_Post10kEdits(benchmark::State &state)
{
    Database &d = db();
    int round = 0;
    paired(
        state,
        [&] {
            data::SqlQuery q;
            q.setConnection(&d.conn);
            q.setSql(QStringLiteral("SELECT * FROM Pieces WHERE Id <= :last"));
            q.paramByName(QStringLiteral("last")).value = data::Variant(kEdits);
            q.setUpdateTable(QStringLiteral("Pieces"));
            q.open();
            ++round;
            data::SqlTransaction t(d.conn);
            data::Field &qty = q.fieldByName(QStringLiteral("Qty"));
            for (q.first(); !q.eof(); q.next()) {
                q.edit();
                qty.setAsInteger(round);
                q.post();
            }
            t.commit();
        },
        [&] {
            QSqlDatabase b = d.bare();
            b.transaction();
            QSqlQuery sel(b);
            sel.setForwardOnly(true);
            sel.prepare(QStringLiteral("SELECT * FROM Pieces WHERE Id <= ?"));
            sel.addBindValue(kEdits);
            sel.exec();
            std::vector<int> ids;
            while (sel.next())
                ids.push_back(sel.value(0).toInt());
            QSqlQuery upd(b);
            for (int id : ids) {
                upd.prepare(QStringLiteral("UPDATE \"Pieces\" SET \"Qty\" = ? WHERE \"Id\" = ?"));
                upd.addBindValue(round);
                upd.addBindValue(id);
                upd.exec();
            }
            b.commit();
        });
    state.SetItemsProcessed(state.iterations() * kEdits);
}
BENCHMARK(BM_Post10kEdits)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
