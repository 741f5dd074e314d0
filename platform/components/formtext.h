#pragma once
// Form texts: the components of a form, their properties and event handlers by name,
// in the text kept beside each form class:
//
//     object frmMain: TfrmMain          (or "inherited Name: TClass", "inline ...")
//       Caption = 'Main'                a string: quotes doubled, #nn for a character,
//       Left = 10                         pieces joined by "+"
//       Ratio = 1.5                     integer ($ for hex) or float
//       Visible = True                  identifier: enumeration member, True/False,
//       OnClick = btnOkClick              handler name, component reference, nil
//       Options = [opA, opB]            set
//       Items.Strings = ('a' 'b')       list of values
//       Picture.Data = {0A0BFF}         binary data in hex
//       Columns = <                     collection of items
//         item
//           Width = 10
//         end>
//       object btnOk: TXBitBtn          nested component (a child control, or a
//       end                               component of the form)
//     end
//
// The text is parsed into a FormObject tree, which also is what the binary form stream
// (formstream.h) stores.
#include "platform/system/result.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

namespace components {

struct FormProperty;

/// One property value of a form text.
struct FormValue {
    enum class Kind { Integer, Float, String, Identifier, Binary, Set, List, Collection };
    Kind kind = Kind::Integer;
    qint64 integer = 0;
    double number = 0;
    QString text;                               ///< String and Identifier
    QByteArray binary;                          ///< Binary
    QStringList members;                        ///< Set
    std::vector<FormValue> items;               ///< List
    std::vector<std::vector<FormProperty>> collection; ///< Collection: one property list per item

    static FormValue makeInteger(qint64 v);
    static FormValue makeFloat(double v);
    static FormValue makeString(const QString &v);
    static FormValue makeIdentifier(const QString &v);
    static FormValue makeBinary(const QByteArray &v);

    /// The value as the text form shows it on one line (lists and collections summarised).
    QString toText() const;
    friend bool operator==(const FormValue &, const FormValue &);
};

/// A property of an object: a name, possibly dotted ("Font.Name"), and a value.
struct FormProperty {
    QString name;
    FormValue value;
    friend bool operator==(const FormProperty &, const FormProperty &) = default;
};

/// One object of a form text and its nested objects.
struct FormObject {
    enum class Kind { Object, Inherited, Inline };
    Kind kind = Kind::Object;
    QString name;
    QString className;
    std::vector<FormProperty> properties;
    std::vector<FormObject> children;

    /// The first property of that name (exact), nullptr when none.
    const FormProperty *property(const QString &name) const;
    friend bool operator==(const FormObject &, const FormObject &) = default;
};

/// Deepest nesting of objects, lists and collections a reader accepts.
constexpr int maxFormDepth = 64;

/// Parses a form text (UTF-8). Fails with BadFormat naming line and column.
sys::Result<FormObject> parseFormText(const QByteArray &text);

/// Writes the tree back as form text (UTF-8); parseFormText gives the same tree.
QByteArray formToText(const FormObject &form);

} // namespace components
