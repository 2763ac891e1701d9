#pragma once
// The interface texts a screen shows, each under a key of its kind, place and object name: its
// labels, buttons and their tooltips, fields' placeholders and the first table's column captions.
// Two looks at one screen compare key by key (before and after a language switch).
#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPlainTextEdit>
#include <QTableView>

inline QMap<QString, QString> interfaceTexts(QWidget* root)
{
    QMap<QString, QString> out;
    int n = 0;
    const auto key = [&n](const char* kind, QObject* o) { return QStringLiteral("%1 %2 %3").arg(kind).arg(n++).arg(o->objectName()); };
    for (QLabel* l : root->findChildren<QLabel*>())
        out.insert(key("label", l), l->text());
    for (QAbstractButton* b : root->findChildren<QAbstractButton*>()) {
        out.insert(key("button", b), b->text());
        out.insert(key("tooltip", b), b->toolTip());
    }
    for (QLineEdit* e : root->findChildren<QLineEdit*>())
        out.insert(key("placeholder", e), e->placeholderText());
    for (QPlainTextEdit* e : root->findChildren<QPlainTextEdit*>())
        out.insert(key("placeholder", e), e->placeholderText());
    if (auto* table = root->findChild<QTableView*>(); table && table->model())
        for (int c = 0; c < table->model()->columnCount(); ++c)
            out.insert(QStringLiteral("column %1").arg(c), table->model()->headerData(c, Qt::Horizontal).toString());
    return out;
}
