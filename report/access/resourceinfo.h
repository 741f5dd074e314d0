#pragma once
// Reads the stored forms of another program or library file without running it: the
// file's resource section is read from disk (elfsection.h), every form stream in it is
// turned into its text form and parsed into a tree of objects with named properties. The
// security manager scans these trees for the actions marked for security.
#include "platform/components/formresourceblob.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace components {
struct FormObject;
}

class TResourceInfo;

/// Skip flags of a reader and its forms: what the property parser leaves out.
enum TResourceSkipFlag : quint8 {
    SkipBinaryValues = 1, ///< binary values read "<skipped>"
    SkipListValues = 2,   ///< list values read "<skipped>"
};

/// One property of a parsed object; Value is the property's text with blanks and line
/// breaks removed outside single quotes.
class TVCLProperty {
public:
    enum Kind : quint8 { Plain = 0, Binary = 1, List = 2, Collection = 3 };
    QString Name;
    QString Value;
    quint8 Kind = Plain;
};

/// The properties of one object, parsed from its property block.
class TVCLProperyList {
public:
    /// Stores text and parses every "name = value" in it, honouring the skip flags.
    /// Any text is accepted; what does not look like a property is passed over.
    void Parse(const QString &text, quint8 skipFlags);
    /// The first property whose name equals name ignoring case; nullptr when none.
    TVCLProperty *Find(const QString &name) const;
    int Count() const { return int(m_items.size()); }
    /// Property i (0-based), nullptr outside the list.
    TVCLProperty *Items(int i) const;
    /// The property block as it was parsed.
    const QString &Text() const { return m_text; }

private:
    QString m_text;
    std::vector<std::unique_ptr<TVCLProperty>> m_items;
};

/// One object of a form: name, class, properties and nested objects (owned).
class TVCLObject {
public:
    TVCLObject() = default;
    TVCLObject(const TVCLObject &) = delete;
    TVCLObject &operator=(const TVCLObject &) = delete;
    virtual ~TVCLObject();

    virtual void SetName(const QString &name) { m_name = name; }
    virtual void SetClassName(const QString &className) { m_className = className; }
    /// Itself when its name equals name exactly, else the first match depth-first among
    /// the children in order; nullptr when none.
    virtual TVCLObject *FindObject(const QString &name);
    /// Takes child, makes this its parent and appends it; answers its position.
    virtual int AddChild(std::unique_ptr<TVCLObject> child);

    TVCLObject *Parent() const { return m_parent; }
    const QString &Name() const { return m_name; }
    const QString &ClassName() const { return m_className; }
    TVCLProperyList &Properties() { return m_properties; }
    const TVCLProperyList &Properties() const { return m_properties; }
    int ChildCount() const { return int(m_children.size()); }
    /// Child i (0-based), nullptr outside the list.
    TVCLObject *Children(int i) const;
    /// True when the object was written with "inherited".
    bool Inherited() const { return m_inherited; }
    void SetInherited(bool value) { m_inherited = value; }

protected:
    /// Name, class, inherited flag and properties from tree, then its children as objects.
    void fill(const components::FormObject &tree, quint8 skipFlags);

private:
    TVCLObject *m_parent = nullptr;
    QString m_name;
    QString m_className;
    TVCLProperyList m_properties;
    std::vector<std::unique_ptr<TVCLObject>> m_children;
    bool m_inherited = false;
};

/// One parsed form: the form object with its components as children, and its text.
class TDfm : public TVCLObject {
public:
    TDfm(TResourceInfo *owner, const QByteArray &text, quint8 skipFlags);

    TResourceInfo *Owner() const { return m_owner; }
    /// The form's text form (UTF-8).
    const QByteArray &Text() const { return m_text; }
    quint8 SkipFlags() const { return m_skipFlags; }
    /// Parses the text into this object and its children. Throws BaseError naming the
    /// place when the text is no form text.
    void Parse();

private:
    TResourceInfo *m_owner;
    QByteArray m_text;
    quint8 m_skipFlags;
};

/// Reader of the forms stored in a program or library file.
class TResourceInfo {
public:
    /// Called for each form stream found, with its resource name, before it is parsed.
    using FormEvent = std::function<void(TResourceInfo *sender, const QString &resourceName)>;

    TResourceInfo() = default;
    TResourceInfo(const TResourceInfo &) = delete;
    TResourceInfo &operator=(const TResourceInfo &) = delete;
    ~TResourceInfo();

    QString FileName;
    FormEvent OnForm;
    /// SkipBinaryValues at creation.
    quint8 SkipFlags = SkipBinaryValues;

    /// Reads FileName's resources as data (nothing of the file runs). Throws BaseError
    /// "An error ocurred loading file <name>, it may not be an executable module; Err: <n>"
    /// when the file cannot be read or is no program file (n: the system's error number).
    void Open();
    /// With a file open: turns every RCDATA resource that is a form stream into its text
    /// form and adds it (AddForm). A broken stream throws BaseError; the scan stops there.
    void EnumerateForms();
    /// Adds a form made from text, named and classed after name until parsed; runs OnForm.
    void AddForm(const QString &name, const QByteArray &text);
    /// Empties the list and forgets the file's resources.
    void Close();
    void Clear();
    bool IsOpen() const { return m_open; }
    int Count() const { return int(m_forms.size()); }
    /// Form i (0-based), nullptr outside the list.
    TDfm *Forms(int i) const;

private:
    bool m_open = false;
    std::vector<components::ResourceEntry> m_resources;
    std::vector<std::unique_ptr<TDfm>> m_forms;
};
