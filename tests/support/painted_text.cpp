#include "painted_text.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <algorithm>
#include <memory>

namespace PaintedText {

namespace {

class RecordingEngine : public QPaintEngine {
public:
    explicit RecordingEngine(QList<Run>* runs) : QPaintEngine(QPaintEngine::AllFeatures), m_runs(runs) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    Type type() const override { return QPaintEngine::User; }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
    void drawPath(const QPainterPath&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawRects(const QRectF*, int) override {}
    void drawLines(const QLineF*, int) override {}
    void drawEllipse(const QRectF&) override {}
    void drawTextItem(const QPointF& at, const QTextItem& item) override
    {
        const QRectF local(at.x(), at.y() - item.ascent(), item.width(), item.ascent() + item.descent());
        m_runs->push_back({item.text(), state->transform().mapRect(local)});
    }

private:
    QList<Run>* m_runs;
};

class RecordingDevice : public QPaintDevice {
public:
    RecordingDevice(const QSize& size, QList<Run>* runs) : m_size(size), m_engine(runs) {}
    QPaintEngine* paintEngine() const override { return &m_engine; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth: return m_size.width();
        case PdmHeight: return m_size.height();
        case PdmWidthMM: return qRound(m_size.width() * 25.4 / 96);
        case PdmHeightMM: return qRound(m_size.height() * 25.4 / 96);
        case PdmNumColors: return 0x7fffffff;
        case PdmDepth: return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return 96;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(QPaintDevice::devicePixelRatioFScale());
        default: return 0;
        }
    }

private:
    QSize m_size;
    mutable RecordingEngine m_engine;
};

} // namespace

QList<Run> record(const QSize& size, const std::function<void(QPainter&)>& paint)
{
    QList<Run> runs;
    RecordingDevice device(size, &runs);
    QPainter painter(&device);
    paint(painter);
    painter.end();
    return runs;
}

QString letters(const QString& text)
{
    QString out;
    for (const QChar c : text) {
        if (c.isSpace() || c.category() == QChar::Other_Format || c == QChar(0x200E) || c == QChar(0x200F))
            continue;
        out += c;
    }
    std::sort(out.begin(), out.end());
    return out;
}

QStringList faults(const QList<Run>& runs, const QSizeF& page)
{
    QStringList out;
    for (const Run& r : runs) {
        if (r.text.contains(QChar(0x2026)))
            out << QStringLiteral("cut: \"%1\"").arg(r.text);
        if (r.box.left() < -1 || r.box.right() > page.width() + 1)
            out << QStringLiteral("past the page's edge: \"%1\" at %2..%3").arg(r.text).arg(r.box.left()).arg(r.box.right());
    }
    for (int i = 0; i < runs.size(); ++i)
        for (int j = i + 1; j < runs.size(); ++j) {
            const QRectF both = runs[i].box.intersected(runs[j].box);
            if (both.width() > 1 && both.height() > 1 && !letters(runs[i].text).isEmpty() && !letters(runs[j].text).isEmpty())
                out << QStringLiteral("\"%1\" drawn over \"%2\"").arg(runs[i].text, runs[j].text);
        }
    return out;
}

} // namespace PaintedText
