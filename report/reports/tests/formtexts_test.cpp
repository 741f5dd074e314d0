// The form texts of the reports: each reads without error, and every handler a form text
// names is bound to the report's method of that name, so a mistyped name fails here
// instead of printing a blank.
#include "report/reports/ottimizza1lastraqr.h"
#include "report/reports/ottimizzaqr.h"

#include "platform/components/formresources.h"
#include "platform/components/formstream.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

struct ReportForm {
    const char *name;
    std::function<std::unique_ptr<TBaseQR>()> make;
    std::vector<const char *> forms; ///< its class's form and its ancestors'
};

class ReportFormTexts : public testing::TestWithParam<ReportForm> {};

// Every event property of node and its nested objects, with the object it belongs to.
void checkHandlers(const components::FormObject &node, QObject *object, const QObject *root, int &bound)
{
    static const char *const events[] = {"OnPrint", "BeforePrint", "AfterPrint", "AfterPreview", "OnNeedData"};
    for (const components::FormProperty &property : node.properties) {
        for (const char *event : events) {
            if (property.name != QLatin1String(event))
                continue;
            const auto bound_ = object->property(event).value<components::Event>();
            const std::string where = node.name.toStdString() + "." + event;
            if (property.value.text.compare(QLatin1String("nil"), Qt::CaseInsensitive) == 0) {
                EXPECT_FALSE(bound_.isAssigned()) << where;
                continue;
            }
            EXPECT_TRUE(bound_.isAssigned()) << where << " = " << property.value.text.toStdString();
            EXPECT_EQ(bound_.target(), root) << where;
            EXPECT_EQ(bound_.methodName(), property.value.text) << where;
            ++bound;
        }
    }
    for (const components::FormObject &child : node.children) {
        QObject *found = root->findChild<QObject *>(child.name);
        ASSERT_NE(found, nullptr) << child.name.toStdString();
        checkHandlers(child, found, root, bound);
    }
}

} // namespace

TEST_P(ReportFormTexts, ReadWithEveryHandlerBound)
{
    const ReportForm &c = GetParam();
    std::unique_ptr<TBaseQR> report = c.make();
    ASSERT_TRUE(report->formLoaded()) << report->formLoaded().error().toString().toStdString();
    int bound = 0;
    for (const char *name : c.forms) {
        const QByteArray stream = components::findFormResource(QLatin1String(name));
        ASSERT_FALSE(stream.isEmpty()) << name;
        auto form = components::readFormStream(stream);
        ASSERT_TRUE(form) << form.error().toString().toStdString();
        // The base form binds to the base class's methods; the report's own form rebinds
        // the report events it handles itself, so only its own form is checked on the root.
        if (QLatin1String(name) == QLatin1String(c.forms.back()))
            checkHandlers(*form, report.get(), report.get(), bound);
    }
    EXPECT_GT(bound, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Reports, ReportFormTexts,
    testing::Values(ReportForm{"Base", [] { return std::make_unique<TBaseQR>(); }, {"TBaseQR"}},
                    ReportForm{"Full", [] { return std::make_unique<TOttimizzaQR>(); }, {"TBaseQR", "TOttimizzaQR"}},
                    ReportForm{"OneSheet", [] { return std::make_unique<TOttimizza1LastraQR>(); },
                               {"TBaseQR", "TOttimizza1LastraQR"}}),
    [](const testing::TestParamInfo<ReportForm> &row) { return std::string(row.param.name); });
