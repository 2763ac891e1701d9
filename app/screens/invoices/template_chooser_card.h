#pragma once
#include <QFrame>
#include <QString>
#include <vector>

class QPushButton;

// The card under the page with one section each for template, paper size and print language.
class TemplateChooserCard : public QFrame {
    Q_OBJECT
public:
    explicit TemplateChooserCard(QWidget* parent = nullptr);
    void setSelection(const QString& templateName, const QString& paperSize, const QString& printLanguage);
    // The chip of a choice: object names "templateChip:<name>", "paperChip:<name>", "languageChip:<value>".
    QPushButton* chip(const QString& objectName) const;

signals:
    void templateChosen(const QString& name);
    void paperSizeChosen(const QString& name);
    void printLanguageChosen(const QString& value);

private:
    void styleChips();
    QString m_template;
    QString m_paper;
    QString m_language;
    std::vector<QPushButton*> m_chips;
};
