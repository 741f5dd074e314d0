#pragma once
// Section-and-key access to settings and language files over the support library's
// parsed chains (corlith_setup.h). A plain file owns its chain; the language file and
// the product settings file share the chains the support library holds, so what is
// written through them is seen by the support library at once. Every object holds a
// reference to its chain, so a chain never dangles when the support library reads
// another file; such an object then keeps working on the chain it took.
#include "platform/corlith/corlith_setup.h"

#include <QString>
#include <QStringList>

/// Section and key access over one chain; reads never raise.
class TXelSetup {
public:
    /// Takes over one reference to root (may be null).
    explicit TXelSetup(CorlithSetup *root = nullptr);
    virtual ~TXelSetup();
    TXelSetup(const TXelSetup &) = delete;
    TXelSetup &operator=(const TXelSetup &) = delete;

    /// One "name=value" line per key of the section, in file order; comment lines
    /// (names beginning with '#', '-', '/' or ';') and empty names are skipped; names
    /// are cut to 255 characters. An absent section gives an empty list.
    void ReadSection(const QString &section, QStringList &list);
    /// The value of the key, or def.
    void ReadString(const QString &section, const QString &key, QString &value, const QString &def);
    QString ReadString(const QString &section, const QString &key, const QString &def);
    /// As ReadString, through the support library's language reader; section and key
    /// are cut to 255 characters.
    void ReadLangString(const QString &section, const QString &key, QString &value, const QString &def);
    QString ReadLangString(const QString &section, const QString &key, const QString &def);
    /// true exactly when the text upper-cased is "TRUE"; an absent key gives def.
    bool ReadBool(const QString &section, const QString &key, bool def);
    /// The key's integer; absent or malformed gives def.
    int ReadInteger(const QString &section, const QString &key, int def);
    /// Stores the value, creating section and key when absent; Modified only when the
    /// value changes (exact comparison).
    void WriteString(const QString &section, const QString &key, const QString &value);
    void WriteBool(const QString &section, const QString &key, bool b);
    void WriteInteger(const QString &section, const QString &key, int n);
    /// The chain holds at least one section.
    bool IsLoaded() const;

    bool Modified() const { return m_modified; }
    /// The chain (borrowed; valid while this object lives).
    CorlithSetup *Root() const { return m_root; }

protected:
    /// Drops the chain held and takes over a reference to a new one; clears the caches.
    void setRoot(CorlithSetup *root);
    void setModified(bool modified) { m_modified = modified; }

private:
    CorlithSection *sectionFor(const QString &section);

    QString m_sectionName;
    CorlithSection *m_section = nullptr;
    CorlithSection *m_globalSection = nullptr;
    CorlithSetup *m_root = nullptr;
    bool m_modified = false;
};

/// A settings file by name: Load parses it, Save writes it when modified.
class TXelFileSetup : public TXelSetup {
public:
    /// An empty name stands for the support library's own settings file.
    explicit TXelFileSetup(const QString &fileName);
    ~TXelFileSetup() override;

    /// When name differs: Save, take the name, Load.
    void SetFileName(const QString &name);
    /// Reads the file into a fresh chain (nothing for an empty name).
    virtual void Load();
    /// Writes the chain when modified (nothing for an empty name). False when writing failed.
    virtual bool Save();
    /// Save.
    bool Update() { return Save(); }

    const QString &FileName() const { return m_fileName; }

protected:
    struct NoLoad {};
    /// Sets the name without loading: the caller loads once its own part is ready.
    TXelFileSetup(const QString &fileName, NoLoad);
    /// Where Save writes: the file name, or for a shared chain the file it was read from.
    virtual QString savePath() const;
    void setFileNameOnly(const QString &name) { m_fileName = name; }

private:
    QString m_fileName;
};

/// A plain settings file with a chain of its own, saved on destruction.
class TXelIniFile : public TXelFileSetup {
public:
    explicit TXelIniFile(const QString &fileName);
    ~TXelIniFile() override;
};

/// The current language file: works on the support library's language chain.
class TXelLangIniFile : public TXelFileSetup {
public:
    explicit TXelLangIniFile(const QString &fileName);
    ~TXelLangIniFile() override;

    void Load() override;
    /// The Windows font character set of a standard constant name (ignoring case);
    /// 1 (DEFAULT_CHARSET) for any other text.
    static unsigned char CharsetFromName(const QString &name);

    unsigned char Charset = 1;

protected:
    QString savePath() const override;
};

/// The product settings file "velmora.ini": works on the support library's options
/// chain (made to read this file first when it exists and is not the support
/// library's own); saved on destruction, to the file the chain was read from.
class TXelVelmoraIniFile : public TXelFileSetup {
public:
    explicit TXelVelmoraIniFile(const QString &fileName);
    ~TXelVelmoraIniFile() override;

    void Load() override;

protected:
    QString savePath() const override;
};
