#pragma once
// The report control that draws cutting layouts in a grid of Rows x Columns cells from
// its optimisation cursor: into its own picture on screen, and straight into the page
// (at the page's resolution) when the report prints.
#include "platform/reporting/reportcontrols.h"
#include "report/reports/optimization.h"

#include <QPointer>
#include <QRect>

#include <functional>
#include <memory>

class TQRXOptimization;

/// Registers TOptimization and TQRXOptimization for form texts and layout files.
void RegisterOptimizationClasses();

/// The link through which a drawing control follows its cursor.
class TQRXMemDataLink : public TXMemDataLink {
public:
    explicit TQRXMemDataLink(TQRXOptimization *control) : m_control(control) {}
    /// mpActive -> the control's SetActive; mpChanged, mpChangedElaborato -> DataChanged.
    TXCustomMemProviderEvent ProviderEvent(TXCustomMemProviderEvent event, std::intptr_t info) override;
    /// Clears the control's drawing area.
    void DataChanged() override;

private:
    TQRXOptimization *m_control;
};

class TQRXOptimization : public reporting::Image {
    Q_OBJECT
    Q_PROPERTY(bool Active READ Active WRITE SetActive)
    Q_PROPERTY(bool Box READ Box WRITE SetBox)
    Q_PROPERTY(int Rows READ Rows WRITE SetRows)
    Q_PROPERTY(int Columns READ Columns WRITE SetColumns)
    Q_PROPERTY(int Pos READ Pos WRITE SetPos)
    Q_PROPERTY(TDisplay *Display READ Display)
    Q_PROPERTY(int Description READ Description WRITE SetDescription)
    Q_PROPERTY(int Options READ Options WRITE SetOptions)
    Q_PROPERTY(int Shape READ Shape WRITE SetShape)
    Q_PROPERTY(TOptimization *Optimization READ Optimization WRITE SetOptimization)

public:
    /// A 100 x 100 pixel control on its band (parent).
    explicit TQRXOptimization(QObject *parent = nullptr);
    ~TQRXOptimization() override;

    bool Active() const { return m_active; }
    /// Follows the cursor's Active (the argument is not used), then clears the area.
    void SetActive(bool value);
    bool Box() const { return m_box; }
    void SetBox(bool value);
    int Rows() const { return m_rows; }
    void SetRows(int value);
    int Columns() const { return m_columns; }
    void SetColumns(int value);
    int Pos() const { return m_pos; }
    void SetPos(int value) { m_pos = value; }
    /// Owned drawing options; a change clears the drawing area.
    TDisplay *Display() const { return m_display.get(); }
    TDescription Description() const { return m_description; }
    void SetDescription(TDescription value);
    TOptions Options() const { return m_options; }
    void SetOptions(TOptions value);
    TShapeKindSet Shape() const { return m_shape; }
    void SetShape(TShapeKindSet value);
    TOptimization *Optimization() const { return m_optimization; }
    void SetOptimization(TOptimization *cursor);

    /// Client rectangle of the picture: (0, 0, width - 1, height - 1) in pixels.
    QRect DrawRect() const { return m_drawRect; }
    /// Fills DrawRect of the picture with the background brush.
    void ClearArea();
    /// Resizes the control to a size in screen pixels (96 per inch) and its picture with it.
    void Resize(int width, int height);
    /// Screen painting: the cursor draws into the picture when active.
    void Paint();
    /// A click at a point of the picture: the click event, then the cursor's hit test.
    void Click(const QPoint &clientPos);
    std::function<void(TQRXOptimization &)> OnClick;

    /// Report output: the inherited picture print, then, when active, the cursor's
    /// drawing into the control's rectangle of the page.
    void print(reporting::PrintContext &context) override;

private:
    /// Stores an option and clears the drawing area, as every option setter does.
    template <typename T>
    void storeAndClear(T &field, T value);

    bool m_active = false;
    bool m_box = true;
    int m_rows = 1;
    int m_columns = 1;
    int m_pos = 1;
    TDescription m_description = 0;
    TOptions m_options = 0;
    TShapeKindSet m_shape = 0;
    QPointer<TOptimization> m_optimization;
    std::unique_ptr<TDisplay> m_display;
    TQRXMemDataLink m_link{this};
    QRect m_drawRect;
};
