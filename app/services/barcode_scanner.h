#pragma once
// The camera barcode scanner of the platform: one scan request yields the scanned text or fails.
// Forms never talk to a camera themselves; they ask BarcodeScanner::platform(). On a machine
// without a camera scanner (Windows, and the desktop builds here) every request fails, and the
// form then changes nothing.
#include <QFuture>
#include <QString>
#include <memory>
#include <optional>

class QWidget;

class BarcodeScanner {
public:
    virtual ~BarcodeScanner() = default;

    // One scan request. The future finishes on the UI thread with the scanned text (which may be
    // empty), or with nullopt when the scan failed or was cancelled.
    virtual QFuture<std::optional<QString>> scan(QWidget* parent) = 0;

    // Whether a camera scanner exists at all.
    virtual bool isAvailable() const = 0;

    // The scanner of this platform.
    static BarcodeScanner& platform();
    // Tests put a scanner of their own in place; null restores the platform's.
    static void setPlatformForTesting(std::shared_ptr<BarcodeScanner> scanner);
};

// The scanner of a platform without a camera scanner: every request fails at once.
class UnavailableBarcodeScanner : public BarcodeScanner {
public:
    QFuture<std::optional<QString>> scan(QWidget* parent) override;
    bool isAvailable() const override { return false; }
};
