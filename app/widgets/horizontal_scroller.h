#pragma once
#include <QScrollArea>

// A sideways scroller exactly as high as its content at the width it shows it (plus the scroll bar
// when it shows), for tables wider than a narrow window.
class HorizontalScroller : public QScrollArea {
public:
    explicit HorizontalScroller(QWidget* content, QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void fitHeight();
};
