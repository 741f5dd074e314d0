#pragma once
// The base of the library's report forms: the shared page header (title, date and time
// with the page number, user, program version), translated static labels, the report
// option word, printing only listed bookmarks, and switching controls by Tag. Each
// report's layout is its form text (TBaseQR.dfm and the inherited forms of the reports),
// its handlers the published methods below, bound by name.
#include "platform/data/dataset.h"
#include "platform/reporting/datasetsource.h"
#include "platform/reporting/report.h"
#include "platform/reporting/reportcontrols.h"
#include "platform/system/result.h"

#include <QDateTime>
#include <QList>
#include <QPointer>

#include <cstdint>
#include <functional>

class TBaseQR : public reporting::Report {
    Q_OBJECT
    Q_PROPERTY(int Options READ Options WRITE SetOptions)

public:
    explicit TBaseQR(QObject *parent = nullptr);

    /// Bits the base report reads: every detail record on a new page, listed records only.
    static constexpr std::int32_t kOptNewPagePerRecord = 256;
    static constexpr std::int32_t kOptBookmarksOnly = 512;
    /// Tags the print dialog switches before every run: fields of job datasets and of
    /// the machine park are disabled, kTagPrinted controls enabled.
    static constexpr int kTagMachinePark = 97;
    static constexpr int kTagPrinted = 98;
    static constexpr int kTagJobDataSet = 99;

    std::int32_t Options() const { return m_options; }
    void SetOptions(std::int32_t options) { m_options = options; }
    int RecordCount() const { return m_recordCount; }

    /// The report's dataset (borrowed); records print from it unless detached.
    data::DataSet *DataSet() const { return m_source.dataSet(); }
    void SetDataSet(data::DataSet *dataSet);
    data::DataSet *SavedDataSet() const { return m_savedDataSet; }
    /// Records to print when bit 512 is set (borrowed, may be null).
    void SetBookmarkList(const QList<data::Bookmark> *list) { m_bookmarks = list; }
    const QList<data::Bookmark> *BookmarkList() const { return m_bookmarks; }
    /// Optional dataset through which the bookmarks are taken, and the key shared with the report's.
    void SetLinkDataSet(data::DataSet *dataSet, const QString &keyField);

    /// Applies the settings folder's prefix + "custom.xml" to the report (traced when
    /// missing). A file the XML reader refuses ends the run with its error; answers false then.
    bool LoadCustomXml();
    /// Enables or disables a band and its chain of child bands.
    void EnableBandChain(reporting::Band *band, bool enabled);
    /// Enables or disables every control of the report whose Tag equals tag.
    void EnableControlsByTag(int tag, bool enabled);
    /// Applies the current language's font character set to the report and its controls.
    void SetLangFonts();
    /// Replaces the clock of the header's date and time (null: the system clock), for tests.
    static void setClock(std::function<QDateTime()> clock);
    /// Whether the form texts of the report's classes were read; the error names the
    /// form, the object and the property (a mistyped handler name, for example).
    const sys::Result<void> &formLoaded() const { return m_formLoaded; }

    // Published handlers, bound by name from the form texts (a derived report's method of
    // the same name takes over where its own form names it).
    Q_INVOKABLE void HeaderLabPrint(QObject *sender, QString &value);
    Q_INVOKABLE void FooterLabPrint(QObject *sender, QString &value);
    Q_INVOKABLE void LangLabelPrint(QObject *sender, QString &value);
    Q_INVOKABLE void ColumnLabPrint(QObject *sender, QString &value);
    Q_INVOKABLE void ClienteLabPrint(QObject *sender, QString &value);
    Q_INVOKABLE void VersionLabPrint(QObject *sender, QString &value);
    Q_INVOKABLE void RecordCountEditPrint(QObject *sender, QString &value);
    Q_INVOKABLE void BaseQRBeforePrint(QObject *sender, bool &print);
    Q_INVOKABLE void BaseQRAfterPriontOrPreview(QObject *sender);
    Q_INVOKABLE void QuickRepNeedData(QObject *sender, bool &more);
    Q_INVOKABLE void DetailBandBeforePrint(QObject *sender, bool &print);
    /// A band that never prints (the bands a derived report does not use).
    Q_INVOKABLE void RefusePrint(QObject *sender, bool &print);

    reporting::Band *PageHeaderBand = nullptr;
    reporting::Label *HeaderLab = nullptr;
    reporting::Label *TitleLab = nullptr;
    reporting::Label *ClienteLab = nullptr;
    reporting::Label *VersionLab = nullptr;
    reporting::Shape *QRShape3 = nullptr;
    reporting::Shape *QRShape4 = nullptr;
    reporting::Band *ColumnHeaderBand = nullptr;
    reporting::Shape *QRShape1 = nullptr;
    reporting::Band *DetailBand = nullptr;
    reporting::Band *SummaryBand = nullptr;
    reporting::Shape *QRShape2 = nullptr;
    reporting::Label *RecordCountEdit = nullptr;

protected:
    /// Reads the form text of class meta (a form resource of this library) onto the
    /// report; a failure is kept in formLoaded() and logged.
    void loadOwnForm(const QMetaObject &meta);
    /// The component of the report called name (null when the form has none).
    template <class T>
    T *component(const char *name) const
    {
        return findChild<T *>(QLatin1String(name));
    }

private:
    sys::Result<void> m_formLoaded;
    reporting::DataSetSource m_source;
    QPointer<data::DataSet> m_savedDataSet;
    data::Bookmark m_savedBookmark = 0;
    bool m_hasSavedBookmark = false;
    const QList<data::Bookmark> *m_bookmarks = nullptr;
    QPointer<data::DataSet> m_linkDataSet;
    QString m_linkKeyField;
    std::int32_t m_options = 0;
    int m_recordCount = 0;
};
