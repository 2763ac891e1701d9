#pragma once
// "Scan or Enter Barcode": one field that takes a typed or pasted code, or the keystrokes of a
// handheld scanner acting as a keyboard (which ends its code with Enter). Enter on a non-blank
// text writes it, trimmed, into the target field and closes; "Apply Barcode" writes a non-blank
// text and closes in any case; Cancel and a click outside close without writing. No length or
// check-digit test is made.
#include <QPointer>
#include <QWidget>
#include <functional>

class QLineEdit;

class BarcodeEntryDialog : public QWidget {
    Q_OBJECT
public:
    BarcodeEntryDialog(QLineEdit* target, std::function<void()> onWritten, QWidget* parent = nullptr);
    // Opens the dialog over the anchor's window, focused on its field.
    static BarcodeEntryDialog* open(QWidget* anchor, QLineEdit* target, std::function<void()> onWritten = {});

    QLineEdit* field() const { return m_field; }
    void enter();
    void apply();
    void cancel();

private:
    bool write();
    void close(int result);
    QPointer<QLineEdit> m_target;
    std::function<void()> m_onWritten;
    QLineEdit* m_field = nullptr;
    bool m_written = false;
};
