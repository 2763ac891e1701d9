#pragma once
// The invoice's page on screen: the page's nodes (invoice_page.h), laid out at the width the view
// is given and painted exactly as they go to the PDF and the printer. No widget stands for a part
// of the page; the view is as high as the page at its width.
#include <QFrame>
#include <map>
#include <memory>

namespace InvoicePrint {
class NodePage;
}

class InvoicePageView : public QFrame {
    Q_OBJECT
public:
    explicit InvoicePageView(std::shared_ptr<InvoicePrint::NodePage> page, QWidget* parent = nullptr);
    ~InvoicePageView() override;

    // The page, laid out at the view's width once the view has one.
    const InvoicePrint::NodePage& page() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::shared_ptr<InvoicePrint::NodePage> m_page;
    // The page's height at each width asked for: a layout asks for a few widths in turn, and each
    // answer is a layout of the whole page.
    mutable std::map<int, int> m_heights;
};
