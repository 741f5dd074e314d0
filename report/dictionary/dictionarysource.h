#pragma once
// The dictionary as a generated source unit whose code rebuilds the model, and the
// registry of dictionary loaders that the program's compiled-in dictionaries register.
#include <QString>

#include <functional>

class TKCustomDBStructure;
class TKDBStructure;

/// The text of the generated unit for the dictionary (CR LF line ends). Clears the
/// modified mark. Every quote inside a quoted text is doubled.
QString WriteDictionarySource(TKCustomDBStructure &dict);

/// Builds a dictionary's model; true when it was built.
using TDictionaryLoader = std::function<bool(TKDBStructure &)>;

/// One registered loader.
struct TDictionaryFunctions {
    QString name;
    TDictionaryLoader loader;
    TKDBStructure *dictionary = nullptr;
};

/// Adds (or replaces) the loader of name.
void RegisterDictionary(const QString &name, TDictionaryLoader loader);
/// Removes the loader of name.
void UnRegisterDictionary(const QString &name);
/// The entry whose name equals name exactly (case counts); nullptr when none.
TDictionaryFunctions *FindDictionaryLoader(const QString &name);
/// Runs the loader of name on dictionary: false for no dictionary, no entry or no
/// loader, and at design time; otherwise DoReadFromPAS.
bool LoadDictionaryFromCode(const QString &name, TKDBStructure *dictionary);
/// Runs loader on dictionary and, when it answers true, makes the templates.
bool DoReadFromPAS(TKDBStructure *dictionary, const TDictionaryLoader &loader);

/// Whether the program runs as a designer (the persistence forms differ); false here.
bool DictionaryDesignTime();
void SetDictionaryDesignTime(bool designTime);
