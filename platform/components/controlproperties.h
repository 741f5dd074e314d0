/*
 * Defines one macro that gives a Qt widget class the common published control properties together
 * with their accessors and backing fields. Position and size map onto the widget's own geometry,
 * Hint onto its tool tip and Name onto objectName, while Tag, ShowHint, TabOrder and the Visible
 * flag live in fields the macro adds. The macro ends in a private section, so anything written
 * after it in the class stays private until another access specifier appears.
 */
#pragma once
// The published properties every control shares (Name, Tag, position and size in
// pixels relative to the parent, Enabled, Visible, Hint), for controls built on the
// different Qt widget classes. Put COMPONENTS_CONTROL_PROPERTIES first in the class
// body, right after Q_OBJECT, so the properties come ancestor-first as in a control
// that derives them.
#include <QString>
#include <QWidget>

// Visible is kept apart from QWidget visibility: setShownFlag stores the value and only calls
// setVisible when the widget has a parent, so setting it on a top-level window does not show or
// hide it, and isShownFlag returns the stored flag rather than whether the widget is on screen.
// Width and Height read QWidget's own width() and height(). setLeft and setTop keep the other
// coordinate, e.g. setLeft(10) on a widget at (3, 7) moves it to (10, 7). TabOrder starts at -1.
#define COMPONENTS_CONTROL_PROPERTIES                                                       \
    Q_PROPERTY(QString Name READ objectName WRITE setObjectName)                            \
    Q_PROPERTY(int Tag READ tag WRITE setTag)                                               \
    Q_PROPERTY(int Left READ left WRITE setLeft)                                            \
    Q_PROPERTY(int Top READ top WRITE setTop)                                               \
    Q_PROPERTY(int Width READ width WRITE setWidth)                                         \
    Q_PROPERTY(int Height READ height WRITE setHeight)                                      \
    Q_PROPERTY(bool Enabled READ isEnabled WRITE setEnabled)                                \
    Q_PROPERTY(bool Visible READ isShownFlag WRITE setShownFlag)                            \
    Q_PROPERTY(QString Hint READ hint WRITE setHint)                                        \
    Q_PROPERTY(bool ShowHint READ showHint WRITE setShowHint)                               \
    Q_PROPERTY(int TabOrder READ tabOrder WRITE setTabOrder)                                \
    Q_CLASSINFO("Default.Tag", "0")                                                         \
    Q_CLASSINFO("Default.Enabled", "true")                                                  \
    Q_CLASSINFO("Default.Visible", "true")                                                  \
                                                                                            \
public:                                                                                     \
    int tag() const { return m_tag; }                                                       \
    void setTag(int value) { m_tag = value; }                                               \
    int left() const { return x(); }                                                        \
    void setLeft(int value) { move(value, y()); }                                           \
    int top() const { return y(); }                                                         \
    void setTop(int value) { move(x(), value); }                                            \
    void setWidth(int value) { resize(value, height()); }                                   \
    void setHeight(int value) { resize(width(), value); }                                   \
    bool isShownFlag() const { return m_shown; }                                            \
    void setShownFlag(bool value) { m_shown = value; if (parentWidget()) setVisible(value); } \
    QString hint() const { return toolTip(); }                                              \
    void setHint(const QString &value) { setToolTip(value); }                               \
    bool showHint() const { return m_showHint; }                                            \
    void setShowHint(bool value) { m_showHint = value; }                                    \
    int tabOrder() const { return m_tabOrder; }                                             \
    void setTabOrder(int value) { m_tabOrder = value; }                                     \
                                                                                            \
private:                                                                                    \
    int m_tag = 0;                                                                          \
    int m_tabOrder = -1;                                                                    \
    bool m_shown = true;                                                                    \
    bool m_showHint = false;
