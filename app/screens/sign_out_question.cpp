// Signing out ends the counter session and with it the sales parked at the counter, so while any
// are parked the shell asks first.
#include "screens/gatekeeper.h"
#include "screens/pos/held_bills.h"
#include "services/counter_session.h"
#include "widgets/modal_sheet.h"
#include "widgets/transient_messages.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// Signs out at once when no sale is parked. Otherwise it opens a sheet that states how many parked
// sales would be lost, and it signs out only from that sheet's confirm button.
void MainGatekeeper::requestLogout()
{
    // With no counter session nothing can be parked, so the count is taken as zero and the
    // question is skipped.
    const int parked = m_counterSession ? m_counterSession->heldBills()->count() : 0;
    if (parked == 0) {
        _handleLogout();
        return;
    }
    auto* dialog = new QWidget;
    dialog->setObjectName(QStringLiteral("signOutQuestion"));
    auto* l = new QVBoxLayout(dialog);
    l->setContentsMargins(24, 20, 24, 20);
    auto* title = new QLabel(QStringLiteral("Sign Out?"), dialog);
    title->setProperty("textStyle", "titleLarge");
    // %1 is the parked count, so 2 parked sales read "2 parked sale(s) at the counter will be lost
    // when you sign out."
    auto* text = new QLabel(QStringLiteral("%1 parked sale(s) at the counter will be lost when you sign out.").arg(parked), dialog);
    text->setObjectName(QStringLiteral("signOutQuestionText"));
    text->setWordWrap(true);
    l->addWidget(title);
    l->addWidget(text);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), dialog);
    cancel->setObjectName(QStringLiteral("signOutCancel"));
    cancel->setProperty("variant", "text");
    auto* yes = new QPushButton(QStringLiteral("Sign Out"), dialog);
    yes->setObjectName(QStringLiteral("signOutConfirm"));
    yes->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; }").arg(MessageColors::danger().name()));
    buttons->addWidget(cancel);
    buttons->addWidget(yes);
    l->addLayout(buttons);
    ModalSheet* sheet = ModalSheet::openDialog(this, dialog, 440);
    // The sheet may already be gone when a button fires. Both handlers reach it through this
    // pointer, which turns null once the sheet is destroyed.
    QPointer<ModalSheet> guard(sheet);
    QObject::connect(cancel, &QPushButton::clicked, dialog, [guard] {
        if (guard)
            guard->done(0);
    });
    QObject::connect(yes, &QPushButton::clicked, this, [this, guard] {
        if (guard)
            guard->done(1);
        // Runs whether or not the sheet still exists, so a press on Sign Out always signs out.
        _handleLogout();
    });
}
