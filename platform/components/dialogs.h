#pragma once
// File dialogs as components: their texts come from the form text, Execute asks through
// the prompt service.
#include "platform/components/component.h"

namespace components {

/// What the open and save dialogs share.
class FileDialogBase : public Component {
    Q_OBJECT
    Q_PROPERTY(QString DefaultExt READ defaultExt WRITE setDefaultExt)
    Q_PROPERTY(QString FileName READ fileName WRITE setFileName)
    Q_PROPERTY(QString Filter READ filter WRITE setFilter)
    Q_PROPERTY(QString InitialDir READ initialDir WRITE setInitialDir)
    Q_PROPERTY(QString Title READ title WRITE setTitle)
public:
    explicit FileDialogBase(QObject *owner = nullptr) : Component(owner) {}
    QString defaultExt() const { return m_defaultExt; }
    void setDefaultExt(const QString &value) { m_defaultExt = value; }
    QString fileName() const { return m_fileName; }
    void setFileName(const QString &value) { m_fileName = value; }
    /// Pairs of description and patterns separated by "|" ("Text|*.txt|All|*.*").
    QString filter() const { return m_filter; }
    void setFilter(const QString &value) { m_filter = value; }
    QString initialDir() const { return m_initialDir; }
    void setInitialDir(const QString &value) { m_initialDir = value; }
    QString title() const { return m_title; }
    void setTitle(const QString &value) { m_title = value; }

    /// Asks for the file; true and FileName set when one was chosen.
    bool execute();

    /// The filter in Qt's form ("Text (*.txt);;All (*.*)").
    static QString qtFilter(const QString &filter);

protected:
    virtual bool saving() const = 0;

private:
    QString m_defaultExt;
    QString m_fileName;
    QString m_filter;
    QString m_initialDir;
    QString m_title;
};

/// Asks for a file to open.
class TOpenDialog : public FileDialogBase {
    Q_OBJECT
public:
    explicit TOpenDialog(QObject *owner = nullptr) : FileDialogBase(owner) {}

protected:
    bool saving() const override { return false; }
};

/// Asks for a file to save to.
class TSaveDialog : public FileDialogBase {
    Q_OBJECT
public:
    explicit TSaveDialog(QObject *owner = nullptr) : FileDialogBase(owner) {}

protected:
    bool saving() const override { return true; }
};

} // namespace components
