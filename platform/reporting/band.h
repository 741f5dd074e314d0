#pragma once
// Bands of a report: horizontal strips placed down the page by the engine. A band's
// parent is its report; its controls are its children.
#include "platform/components/classregistry.h"
#include "platform/components/event.h"

#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>

namespace reporting {

class Report;
class ReportControl;
class ReportDataSet;

/// Runs the handler of control's event (named control name + event, "L1Print"); an
/// exception it throws ends the run of report with an error naming the handler and the
/// control (rethrown when there is no report).
void runReportHandler(QObject *control, Report *report, QLatin1StringView event, const std::function<void()> &body);

/// Where the engine prints a band.
enum class BandType { PageHeader, ColumnHeader, Detail, Summary, PageFooter, GroupHeader, GroupFooter, Child, SubDetail };

/// A band: enabled, height, forced new page and its two print events. Controls that a
/// form text or layout file creates inside it become its children.
class Band : public QObject, public components::ChildContainer {
    Q_OBJECT
    Q_INTERFACES(components::ChildContainer)
    Q_PROPERTY(int BandType READ bandTypeOrdinal WRITE setBandTypeOrdinal)
    Q_PROPERTY(QString Name READ objectName WRITE setObjectName)
    Q_PROPERTY(bool Enabled READ isEnabled WRITE setEnabled)
    Q_PROPERTY(double Height READ height WRITE setHeight)
    Q_PROPERTY(bool ForceNewPage READ forceNewPage WRITE setForceNewPage)
    Q_PROPERTY(components::Event BeforePrint READ beforePrintEvent WRITE setBeforePrintEvent)
    Q_PROPERTY(components::Event AfterPrint READ afterPrintEvent WRITE setAfterPrintEvent)
    Q_CLASSINFO("BeforePrint.parameters", "QObject*,bool&")
    Q_CLASSINFO("AfterPrint.parameters", "QObject*,bool")

public:
    /// Before print: the band and whether to print it (true on entry); the handler may
    /// change the height, the controls, or start a new page.
    using BeforePrintHandler = std::function<void(Band &sender, bool &print)>;
    /// After print: the band and whether it was printed.
    using AfterPrintHandler = std::function<void(Band &sender, bool printed)>;

    explicit Band(BandType type = BandType::Detail, QObject *parent = nullptr);

    BandType bandType() const { return m_type; }
    /// The band type as its ordinal (form texts).
    int bandTypeOrdinal() const { return int(m_type); }
    void setBandTypeOrdinal(int type);

    void insertChild(QObject *child) override;
    QList<QObject *> childComponents() const override;
    /// The report the band belongs to (its parent), or null.
    Report *report() const;

    /// A disabled band is skipped with its events; its child bands are not reached.
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled) { m_enabled = enabled; }
    /// Height in millimetres.
    double height() const { return m_height; }
    void setHeight(double mm) { m_height = mm; }
    /// Start a new page before the band unless the page holds nothing but its headers.
    bool forceNewPage() const { return m_forceNewPage; }
    void setForceNewPage(bool force) { m_forceNewPage = force; }

    void setBeforePrint(BeforePrintHandler handler) { m_beforePrint = std::move(handler); }
    void setAfterPrint(AfterPrintHandler handler) { m_afterPrint = std::move(handler); }
    /// The handlers a form text names: methods (sender, print flag in/out) and (sender, printed).
    components::Event beforePrintEvent() const { return m_beforePrintEvent; }
    void setBeforePrintEvent(const components::Event &event);
    components::Event afterPrintEvent() const { return m_afterPrintEvent; }
    void setAfterPrintEvent(const components::Event &event);

    /// The controls of the band in creation order.
    QList<ReportControl *> controls() const;
    /// The child band that follows this one, or null.
    Band *childBand() const;

    /// Runs the before-print handler (print is true on entry).
    void runBeforePrint(bool &print);
    /// Runs the after-print handler.
    void runAfterPrint(bool printed);

private:
    BandType m_type;
    bool m_enabled = true;
    double m_height = 10.0;
    bool m_forceNewPage = false;
    BeforePrintHandler m_beforePrint;
    AfterPrintHandler m_afterPrint;
    components::Event m_beforePrintEvent;
    components::Event m_afterPrintEvent;
};

/// A band printed right after its parent band (when that one printed); chains allowed.
class ChildBand : public Band {
    Q_OBJECT
    Q_PROPERTY(reporting::Band *ParentBand READ parentBand WRITE setParentBand)
public:
    explicit ChildBand(QObject *parent = nullptr);
    Band *parentBand() const { return m_parentBand; }
    void setParentBand(Band *band) { m_parentBand = band; }

private:
    QPointer<Band> m_parentBand;
};

/// A group (column) header of the report or of a sub-detail, printed before the
/// master's records; with reprintOnNewPage it repeats on every page they fill.
class GroupBand : public Band {
    Q_OBJECT
    Q_PROPERTY(bool ReprintOnNewPage READ reprintOnNewPage WRITE setReprintOnNewPage)
    Q_PROPERTY(QObject *Master READ master WRITE setMaster)
public:
    explicit GroupBand(QObject *parent = nullptr);
    /// The report or sub-detail the group belongs to.
    QObject *master() const { return m_master; }
    void setMaster(QObject *master) { m_master = master; }
    bool reprintOnNewPage() const { return m_reprint; }
    void setReprintOnNewPage(bool reprint) { m_reprint = reprint; }

private:
    QPointer<QObject> m_master;
    bool m_reprint = false;
};

/// A band printed once per record of its own data, for each record of its master
/// (the report or another sub-detail), with its header, groups and footer.
class SubDetail : public Band {
    Q_OBJECT
    Q_PROPERTY(bool PrintIfEmpty READ printIfEmpty WRITE setPrintIfEmpty)
    Q_PROPERTY(QObject *Master READ master WRITE setMaster)
    Q_PROPERTY(reporting::Band *HeaderBand READ headerBand WRITE setHeaderBand)
    Q_PROPERTY(reporting::Band *FooterBand READ footerBand WRITE setFooterBand)
    Q_PROPERTY(components::Event OnNeedData READ needDataEvent WRITE setNeedDataEvent)
    Q_CLASSINFO("OnNeedData.parameters", "QObject*,bool&")
public:
    /// Need data: set more to true for another record (false on entry).
    using NeedDataHandler = std::function<void(SubDetail &sender, bool &more)>;

    explicit SubDetail(QObject *parent = nullptr);
    /// The report or sub-detail whose records drive this one.
    QObject *master() const { return m_master; }
    void setMaster(QObject *master) { m_master = master; }
    /// Records come from the dataset when set and active, else from the need-data
    /// handler; with neither the band runs once.
    ReportDataSet *dataSet() const { return m_dataSet; }
    void setDataSet(ReportDataSet *dataSet) { m_dataSet = dataSet; }
    void setNeedData(NeedDataHandler handler) { m_needData = std::move(handler); }
    bool hasNeedData() const { return bool(m_needData); }
    /// The need-data handler a form text names: a method (sender, more-data flag in/out).
    components::Event needDataEvent() const { return m_needDataEvent; }
    void setNeedDataEvent(const components::Event &event);
    void runNeedData(bool &more);
    /// Header and footer bands (bands of the report, not owned by the sub-detail).
    Band *headerBand() const { return m_header; }
    void setHeaderBand(Band *band) { m_header = band; }
    Band *footerBand() const { return m_footer; }
    void setFooterBand(Band *band) { m_footer = band; }
    /// When false, no header and footer print without records.
    bool printIfEmpty() const { return m_printIfEmpty; }
    void setPrintIfEmpty(bool print) { m_printIfEmpty = print; }

private:
    QPointer<QObject> m_master;
    ReportDataSet *m_dataSet = nullptr;
    NeedDataHandler m_needData;
    components::Event m_needDataEvent;
    QPointer<Band> m_header;
    QPointer<Band> m_footer;
    bool m_printIfEmpty = true;
};

} // namespace reporting
