/*
 * Forms get either the scanner a test installed or, when none is set, one shared scanner whose
 * every scan finishes at once with nullopt.
 */
#include "services/barcode_scanner.h"

namespace {
std::shared_ptr<BarcodeScanner>& overrideScanner()
{
    static std::shared_ptr<BarcodeScanner> scanner;
    return scanner;
}
} // namespace

BarcodeScanner& BarcodeScanner::platform()
{
    if (const auto& s = overrideScanner())
        return *s;
    static UnavailableBarcodeScanner none;
    return none;
}

void BarcodeScanner::setPlatformForTesting(std::shared_ptr<BarcodeScanner> scanner) { overrideScanner() = std::move(scanner); }

QFuture<std::optional<QString>> UnavailableBarcodeScanner::scan(QWidget*)
{
    // The future is already finished with nullopt, so the caller treats the scan as failed without
    // any camera or widget being shown.
    return QtFuture::makeReadyFuture(std::optional<QString>());
}
