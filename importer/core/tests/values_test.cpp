// Field chains, allowed values under paths, and dependency lists.
#include "importer/core/values.h"
#include "gridwelltest.h"

namespace gridwell {
namespace {

// Each key is stored as its own value.
TextList keyList(const QStringList &keys)
{
    TextList list;
    for (const QString &k : keys)
        list.add(k, k);
    return list;
}

TEST(clsTreeField, EveryPartMustBeAFieldKey)
{
    test::Environment env;
    const TextList keys = keyList({"A", "B", "C"});
    struct Row {
        const char *chain;
        bool ok;
        QStringList stored;
    };
    // A chain is split at "|", and every part must match a field key, ignoring case. Parts are
    // stored as written. An empty part, an unknown key, an empty chain, or a part with a space
    // refuses the whole chain and stores nothing. The tree key is set even when Define fails.
    for (const Row &r : {Row{"A|B", true, {"A", "B"}}, Row{"a|b", true, {"a", "b"}}, Row{"A||B", false, {}},
                         Row{"A|X", false, {}}, Row{"", false, {}}, Row{"A| B", false, {}}}) {
        clsTreeField tree;
        EXPECT_EQ(tree.Define(QStringLiteral("T"), QString::fromUtf8(r.chain), keys), r.ok) << r.chain;
        EXPECT_EQ(tree.GetData(), r.stored) << r.chain;
        EXPECT_EQ(tree.Key(), QStringLiteral("T"));
    }
}

TEST(clsValue, SinglesRefuseEmptyAndRepeatsInAnyCase)
{
    clsValue value;
    // An empty path and empty keys mean a single value, one not tied to earlier fields.
    EXPECT_TRUE(value.Add(QStringLiteral("x"), QString(), QString()));
    EXPECT_FALSE(value.Add(QStringLiteral("x"), QString(), QString()));
    EXPECT_FALSE(value.Add(QStringLiteral("X"), QString(), QString()));
    EXPECT_FALSE(value.Add(QString(), QString(), QString()));
    EXPECT_EQ(value.CountSingles(), 1);
    // Array items follow the same rules: "" and "Y" are skipped, so only y and z are added.
    value.AddArrayItemsToSingles({"y", "", "Y", "z"});
    EXPECT_EQ(value.CountSingles(), 3);
    EXPECT_TRUE(value.Contains(QStringLiteral("Z"), QString(), QString()));
}

TEST(clsValue, ValuesUnderAPathOfEarlierFields)
{
    test::Environment env;
    clsValue city;
    city.Define(QStringLiteral("CITY"));
    // BuildPath ends each part with "|", so "IT" becomes "IT|". The keys path is built the same
    // way.
    const QString values = BuildPath({"IT"});
    const QString keys = BuildPath({"COUNTRY"});
    EXPECT_EQ(values, QStringLiteral("IT|"));
    EXPECT_TRUE(city.Add(QStringLiteral("MI"), values, keys));
    EXPECT_TRUE(city.Add(QStringLiteral("RM"), values, keys));
    EXPECT_FALSE(city.Add(QStringLiteral("mi"), values, keys));
    // Both children sit under one node for the path, so the node count stays 1.
    EXPECT_EQ(city.Count(), 1) << "one node however many children";
    EXPECT_EQ(city.CountTree(), 1);
    const TextList under = city.ItemsOf(values, keys);
    EXPECT_EQ(under.count(), 2);
    EXPECT_TRUE(under.contains(QStringLiteral("MI")));
    EXPECT_TRUE(city.ItemsOf(QStringLiteral("FR|"), keys).isEmpty());
    EXPECT_TRUE(city.Contains(QStringLiteral("mi"), values, keys));
    // A value added under a path is not found as a single.
    EXPECT_FALSE(city.Contains(QStringLiteral("MI"), QString(), QString())) << "not a single value";
}

TEST(clsDepField, AppendsPairsWithoutRemovingRepeats)
{
    clsDepField dep;
    dep.Define(QStringLiteral("C"));
    // Positions and key names are added in parallel lists. The repeated A is kept, giving three
    // entries.
    dep.AddPrev({1, 2}, {"A", "B"});
    dep.AddPrev({1}, {"A"});
    dep.AddNext({4}, {"D"});
    QList<qint32> positions;
    QStringList keys;
    dep.GetDataPrev(positions, keys);
    EXPECT_EQ(positions, (QList<qint32>{1, 2, 1}));
    EXPECT_EQ(keys, (QStringList{"A", "B", "A"}));
    dep.GetDataNext(positions, keys);
    EXPECT_EQ(positions, QList<qint32>{4});
    EXPECT_EQ(keys, QStringList{"D"});
}

} // namespace
} // namespace gridwell
