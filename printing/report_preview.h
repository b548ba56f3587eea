#pragma once
// The modal preview window of a report: one page at a time, zoom, paging, printing, and a PDF copy.
#include <QDialog>

#include "printing/display_list.h"

class QComboBox;
class QLabel;
class QToolButton;
class QScrollArea;

namespace corvanta::printing {

class Report;
class PageCanvas;

class ReportPreview : public QDialog {
    Q_OBJECT
public:
    ReportPreview(Report& report, RenderedReport rendered, QWidget* parent = nullptr);
    ~ReportPreview() override;

    const RenderedReport& rendered() const { return rendered_; }
    int currentPage() const { return page_; }
    // Pixels per twip at 100 %.
    double zoom() const;

public slots:
    void showPage(int page);
    void firstPage() { showPage(1); }
    void previousPage() { showPage(page_ - 1); }
    void nextPage() { showPage(page_ + 1); }
    void lastPage() { showPage(rendered_.pageCount()); }
    void printReport();
    void savePdf();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void applyZoom();

    Report& report_;
    RenderedReport rendered_;
    int page_ = 1;
    PageCanvas* canvas_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QComboBox* zoomBox_ = nullptr;
    QLabel* pageLabel_ = nullptr;
    QToolButton *first_ = nullptr, *previous_ = nullptr, *next_ = nullptr, *last_ = nullptr;
};

}  // namespace corvanta::printing
