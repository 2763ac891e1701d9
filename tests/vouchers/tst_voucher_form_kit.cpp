#include "test_main.h"

#include "theme/app_theme_palette.h"
#include "widgets/searchable_picker_support.h"
#include "widgets/voucher_form_kit.h"

#include <QAbstractItemView>
#include <QLabel>

// The pieces the invoice and bill forms share.
class TestVoucherFormKit : public QObject {
    Q_OBJECT
private slots:
    // An English caption in the Arabic layout sits on the right, and follows a change of direction.
    void captionOnTheReadingSide()
    {
        QWidget form;
        QLabel* caption = FormKit::fieldLabel("Branch/Warehouse *");
        caption->setParent(&form);
        QVERIFY(caption->alignment() & Qt::AlignLeft);
        form.setLayoutDirection(Qt::RightToLeft);
        QVERIFY(caption->alignment() & Qt::AlignRight);
        QVERIFY(caption->alignment() & Qt::AlignAbsolute);
        form.setLayoutDirection(Qt::LeftToRight);
        QVERIFY(caption->alignment() & Qt::AlignLeft);
    }

    // A refused picker shows its mark as the inputs do: its frame turns to the danger colour, and
    // back once the mark is cleared.
    void refusedPickerIsOutlinedInDanger()
    {
        PickerField field(PickerIcons::Kind::Search);
        field.setDisplay(QStringLiteral("Search Product"), false);
        field.resize(240, 44);
        const auto frameColour = [&] { return field.grab().toImage().pixelColor(field.width() / 2, 0); };
        const QColor danger = QColor::fromRgba(AppThemePalette::kDanger);
        QVERIFY(frameColour() != danger);
        FormKit::markError(&field, true);
        QCOMPARE(frameColour(), danger);
        FormKit::markError(&field, false);
        QVERIFY(frameColour() != danger);
    }

    // The branch list opens showing every branch, not one and a half.
    void branchListOpensTall()
    {
        BranchList branches;
        for (const char* name : {"Dubai Main", "Sharjah Store", "Abu Dhabi Warehouse", "Ajman"}) {
            Branch b;
            b.id = QString::fromLatin1(name);
            b.name = b.id;
            branches.push_back(b);
        }
        QString chosen;
        BranchCombo combo([&](const QString& id) { chosen = id; });
        combo.setBranches(branches, "Sharjah Store");
        QCOMPARE(combo.currentText(), QStringLiteral("Sharjah Store"));
        QVERIFY(combo.maxVisibleItems() >= 4);
        QVERIFY(combo.view()->minimumHeight() >= 4 * combo.fontMetrics().height());
        emit combo.activated(2);
        QCOMPARE(chosen, QStringLiteral("Abu Dhabi Warehouse"));
    }

    void contrast()
    {
        QCOMPARE(qRound(FormKit::contrastRatio(Qt::black, Qt::white)), 21);
        QCOMPARE(FormKit::readableOn(QColor(0x1A, 0x23, 0x7E), QColor(0x12, 0x12, 0x12), Qt::white), QColor(Qt::white));
        QCOMPARE(FormKit::readableOn(QColor(0x1A, 0x23, 0x7E), Qt::white, Qt::black), QColor(0x1A, 0x23, 0x7E));
    }
};

KESTROVA_TEST_MAIN(TestVoucherFormKit)
#include "tst_voucher_form_kit.moc"
